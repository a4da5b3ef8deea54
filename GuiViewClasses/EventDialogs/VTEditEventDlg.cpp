/*
 * Modal editor for one event. Each event plug-in gets its own SDK instance and a page in the
 * switcher, and the type choice's entries line up with m_PlugInInfos by index. SetDialogValues
 * loads the working event into every tab and activates the plug-in whose id matches.
 * GetDialogValues first checks the fixed time limit, the feedback actions and the correct
 * responses. It then writes the heading, the plug-in page, the SDK object, the Input tab, the tags
 * and the misc settings. OK, Previous/Next and Cancel do nothing while a presentation preview is
 * visible. The stimulus-list editor is reached through one callback that every instance shares.
 */
#include "VTEditEventDlg.h"

#include "VTEventPlugInPage.h"

#include <DialogClasses/ElementEditorCore.h>
#include <DialogClasses/BTEDlgHeadingPanelWithNote.h>
#include <RulesCriteriaActions/EventFeedbackPanel.h>
#include <ResponseDialogs/VTListCtrlResponses.h>
#include <TagSetDialogs/VTManageAllTagSetsDlg.h>
#include <TagSetDialogs/VTTagsGrid.h>
#include <TrialVariables/VTEditTrialVariableDlg.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrialVariable.h>
#include <VTPlugInCommon/VTPanels.h>
#include <VTPlugInCommon/VTPresenter.h>
#include <VTPlugInCommon/VTSdkEventInstance.h>
#include <VTPlugInCommon/VTSdkEventPlugin.h>
#include <VTRuntime/VTEventSdkObject.h>
#include <VTRuntime/VTPlugIn.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace Vantrel {

namespace {

// The variable of an entry of the time-limit variable choice; null for the placeholder.
VTTrialVariable* VariableAt(wxChoice* choice, int index)
{
    if (!choice || index < 0 || unsigned(index) >= choice->GetCount() || !choice->HasClientUntypedData())
        return nullptr;
    return static_cast<VTTrialVariable*>(choice->GetClientData(unsigned(index)));
}

void Warn(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, "Vantrel", wxOK | wxICON_WARNING, parent);
}

}  // namespace

VTEditEventDlg::PlugInInfo::~PlugInInfo()
{
    // The page is deleted before the instance it edits, and the instance goes back to its owning
    // plug-in for deletion.
    delete page;
    page = nullptr;
    if (instance) instance->GetOwningPlugIn().DeleteEventInstance(instance);
    instance = nullptr;
}

VTEditEventDlg::VTEditEventDlg(wxWindow* parent, VTExperiment* experiment, wxWindow* listWindow, bool isNew,
                               bool multiInsert)
    : VTEditElementBaseDlgT<VTEvent>(parent, experiment, "dlg_edit_event", listWindow, isNew, multiInsert,
                                     /*skipPageMemory*/ true, /*nameControlFromSubclass*/ true,
                                     /*deferSetup*/ false, /*leaveExperimentUnchanged*/ false)
{
    // One form for the dialog's lifetime: SetDialogValues fills it and GetDialogValues writes it
    // back.
    m_SettingsForm = std::make_shared<VantrelSDK::MiscEventSettingsOrderForm>();

    // The heading takes the place of the layout's name row.
    if (wxWindow* placeholder = FindWindowByName("HEADER_PANEL_DESTROYED_IMMEDIATELY", this)) {
        // Detached first, so the sizer keeps no item for the destroyed window.
        if (GetSizer()) GetSizer()->Detach(placeholder);
        placeholder->Destroy();
    }
    m_Heading = new BTEDlgHeadingPanelWithNote("Event", 2, this, this);
    // Inserting at index 0 places the heading at the top of the dialog.
    if (GetSizer()) GetSizer()->Insert(0, m_Heading, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    m_NameCtrl = m_Heading->GetNameCtrl();
    if (m_NameCtrl) {
        // Found by the name the layout gave the field it replaces.
        m_NameCtrl->SetName("text_name");
        // A locked dialog shows the name read-only.
        m_NameCtrl->Enable(!DialogIsLocked());
    }

    m_EventType = ElementEditorCore::FindByXrcName<wxChoice>(this, "ID_MN_EVENT_TYPE");
    m_PlugInPanels = ElementEditorCore::FindByXrcName<VTPanelSwitcher>(this, "panel_plugins");
    if (m_EventType && m_PlugInPanels) {
        // Recursive validation lets validation and data transfer reach the controls nested in the
        // plug-in panels.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
        m_PlugInPanels->SetExtraStyle(m_PlugInPanels->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
        InitEventTypes();
    }
    InitInputTab();
    InitCorrectResponseTab();
    InitAcceptedResponses();

    m_Notebook = ElementEditorCore::FindByXrcName<wxNotebook>(this, "notebook");
    if (m_Notebook) {
        m_FeedbackPanel = new EventFeedbackPanel(this, m_Experiment, m_Notebook, 10013, wxDefaultPosition,
                                                 wxSize(100, 80), wxTAB_TRAVERSAL);
        m_Notebook->InsertPage(kFeedbackTab, m_FeedbackPanel, _("Feedback"), false);
        // Feedback is inserted at kFeedbackTab, which the tab checks below rely on; a locked
        // dialog disables it.
        if (DialogIsLocked()) m_FeedbackPanel->Disable();
    }
    m_TagsPanel = ElementEditorCore::FindByXrcName<wxPanel>(this, "tagset_panel");
    if (m_TagsPanel && m_Experiment) {
        // The tags grid needs the experiment, so no grid is made without one.
        m_TagsGrid = new VTTagsGrid(m_TagsPanel, *m_Experiment, VTTagSet::EventOrListItemContext);
        if (m_TagsPanel->GetSizer()) m_TagsPanel->GetSizer()->Insert(0, m_TagsGrid, 1, wxEXPAND | wxALL, 5);
    }

    // Event types and their panels find the dialog's handlers by the standard names.
    const auto button = [this](const char* name, void (VTEditEventDlg::*handler)(wxCommandEvent&)) {
        // Binds the handler to the XRC id of the control's resource name.
        Bind(wxEVT_BUTTON, handler, this, wxXmlResource::GetXRCID(name));
    };
    button("wxID_CANCEL", &VTEditEventDlg::OnCancel);
    Bind(wxEVT_BUTTON, &VTEditEventDlg::OnCancel, this, wxID_CANCEL);
    button("ID_BT_SELECT_FILE", &VTEditEventDlg::OnSelectStimFile);
    button("ID_EDIT_VARIABLES", &VTEditEventDlg::OnEditTrialVariable);
    button("create_tagsets_btn", &VTEditEventDlg::OnCreateTag);
    button("ID_BT_EDIT_STIM_LIST", &VTEditEventDlg::OnEditStimList);
    button("ID_BT_CREATE_LIST", &VTEditEventDlg::OnCreateStimList);
    Bind(wxEVT_CHOICE, &VTEditEventDlg::OnSwitchEventType, this, wxXmlResource::GetXRCID("ID_MN_EVENT_TYPE"));
    Bind(wxEVT_CHOICE, &VTEditEventDlg::OnSwitchStimList, this, wxXmlResource::GetXRCID("ID_MN_SELECT_LIST"));
    Bind(wxEVT_CHOICE, &VTEditEventDlg::OnSelectStaticOrStimList, this,
         wxXmlResource::GetXRCID("ID_MN_USE_LIST_OR_FILE"));
    for (const char* name : {"check_immediately", "check_any_response", "check_correct_response", "check_time_limit",
                             "check_delay_fb_actions"})
        Bind(wxEVT_CHECKBOX, &VTEditEventDlg::OnEndEventCheckboxClicked, this, wxXmlResource::GetXRCID(name));
    for (const char* name : {"text_limit_fixed", "label_limit_fixed", "choice_time_limit", "check_delay_fb_actions"})
        Bind(wxEVT_UPDATE_UI, &VTEditEventDlg::OnUpdateTimeLimitControls, this, wxXmlResource::GetXRCID(name));
    if (m_Notebook) m_Notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &VTEditEventDlg::OnNotebookPageChanged, this);

    if (m_TimeLimitPanels) m_TimeLimitPanels->Layout();
    // The dialog's size hints are taken from the sizer's minimum size.
    if (GetSizer()) GetSizer()->SetSizeHints(this);
    Layout();
    if (m_TagsGrid) m_TagsGrid->DoCreateGrid();
    // The last used tab, recorded by OnOK, is restored only when it is still a valid page.
    if (m_Notebook && m_LastUsedPanelIndex >= 0 && std::size_t(m_LastUsedPanelIndex) < m_Notebook->GetPageCount())
        m_Notebook->SetSelection(std::size_t(m_LastUsedPanelIndex));
    if (m_Experiment) m_Experiment->RefreshAfterEditorConstruction();
}

VTEditEventDlg::~VTEditEventDlg()
{
    // Pages go before the panels they host and the instances they edit.
    m_PlugInInfos.clear();
    // Each plug-in is told that its configuration dialog is closing.
    for (VTPlugIn* plugin : m_PlugIns) plugin->OnCloseConfigDlg();
    // The switcher lets go of its choice while both still exist: the choice, its
    // sibling, may be destroyed first.
    if (m_TimeLimitPanels) m_TimeLimitPanels->BindManagingChoice(nullptr);
}

void VTEditEventDlg::InitEventTypes()
{
    // Without any plug-ins the type choice stays empty, and nothing is built.
    if (VTPlugIn::GetPlugInsList_SkippingObsoleteDLLs(m_PlugIns, 1) == 0) return;
    for (VTPlugIn* plugin : m_PlugIns) {
        wxXmlResource* resources = plugin->GetResources();
        auto* panel = dynamic_cast<wxPanel*>(plugin->GetConfigPanel(m_PlugInPanels));
        VantrelSDK::VTSdkEventPlugin* eventPlugIn = plugin->GetSdkBaseEventPtr();
        // A plug-in without a wxPanel config panel or without an event SDK interface is skipped,
        // before anything is appended. This keeps choice entry i and m_PlugInInfos[i] paired.
        if (!panel || !eventPlugIn) continue;
        m_EventType->Append(plugin->GetName(), static_cast<void*>(plugin));
        auto info = std::make_unique<PlugInInfo>();
        // The instance is owned by the PlugInInfo and freed through its plug-in.
        info->instance = eventPlugIn->NewEventInstance_CallerMustDelete();
        info->page = new VTEventPlugInPage(*this, *m_Experiment, info->instance, *panel, resources);
        m_PlugInInfos.push_back(std::move(info));
    }
    // No page shows before an event is loaded.
    for (int i = 0; i < m_PlugInPanels->GetPageCount(); ++i) m_PlugInPanels->GetPage(i)->Hide();
}

VTEditEventDlg::PlugInInfo& VTEditEventDlg::ActivePlugInInfo()
{
    // With no valid active index, the empty m_NoPlugIn is returned, with a null page and a null
    // instance; callers test those.
    if (m_CurrentPlugIn >= 0 && std::size_t(m_CurrentPlugIn) < m_PlugInInfos.size())
        return *m_PlugInInfos[std::size_t(m_CurrentPlugIn)];
    m_NoPlugIn.instance = nullptr;
    m_NoPlugIn.page = nullptr;
    return m_NoPlugIn;
}

void VTEditEventDlg::SwitchPlugIn(int index)
{
    // Negative, out-of-range and already-active indexes are ignored.
    if (index < 0 || index == m_CurrentPlugIn || std::size_t(index) >= m_PlugInInfos.size()) return;
    // The page being left writes its values back first.
    if (VTEventPlugInPage* leaving = ActivePlugInInfo().page) leaving->GetPageValues(true);
    VTEventPlugInPage* page = m_PlugInInfos[std::size_t(index)]->page;
    // The switcher's pages are the panels in the order they were made.
    for (int i = 0; i < m_PlugInPanels->GetPageCount(); ++i)
        if (m_PlugInPanels->GetPage(i) == page->GetPanel()) m_PlugInPanels->SelectPage(i);
    m_CurrentPlugIn = index;
    // A programmatic switch keeps the type choice in step.
    if (m_EventType) m_EventType->SetSelection(index);
    page->SetPageValues();
    // Mode 1 shows a stimulus list and mode 0 a static stimulus.
    DoSelectStaticOrStimList(WorkingEvent().IsListEvent() ? 1 : 0);
    RefreshTagsTab();
}

void VTEditEventDlg::SetDialogValues(VTEvent& event)
{
    m_Initialised = true;
    VTEditElementBaseDlgT<VTEvent>::SetDialogValues(event);
    // Responses that come from a pool are refreshed and pruned before the response list is loaded.
    event.RefreshAndPruneResponsesIfTheyArePoolBased();
    if (m_Heading) m_Heading->InitialHeadingSetup(event.GetName(), event.GetNotes());

    int index = -1;
    // The event's settings go into the instance of the matching plug-in. With no match the index
    // stays -1, so no plug-in becomes active and GetDialogValues refuses to save. If several
    // match, the last one is used.
    for (std::size_t i = 0; i < m_PlugInInfos.size(); ++i)
        if (m_PlugInInfos[i]->instance->GetPlugInID() == event.GetPlugInID()) {
            CopyEventSettingsIntoInstance(event, *m_PlugInInfos[i]->instance);
            index = int(i);
        }
    if (m_EventType) m_EventType->SetSelection(index);
    // Reset so that SwitchPlugIn reloads the page even when the index equals the one active
    // before.
    m_CurrentPlugIn = -1;
    SwitchPlugIn(index);

    LoadInputTab(event);
    InitUseTagValuesControls(event);
    SetRightHandPoolToEitherShowListitemsOrShowTags(event);
    if (m_Responses && m_Experiment)
        m_Responses->InitializeListWithProperExperimentInfo(
            &event, &m_Experiment->GetReadOnlyElementsOfType(ElementType::Response), event.GetResponsesBasis(),
            GetCurrentResponsePoolWidgetOrNull(event));
    PopulateStimListItemListBox_WithoutShowingOrHidingIt();
    SetCorrectResponsesOntoGUI();
    FillAcceptedResponses();
    if (m_FeedbackPanel) m_FeedbackPanel->PopulateControls();
    if (m_TagsGrid) m_TagsGrid->TransferDataToGrid(event.GetNonConstAccessToCodeValues());
    RefreshTagsTab();
    MiscEventSettings_PrepopulateOrderFormWithCurrentValues(*m_SettingsForm, m_Experiment, event);
}

bool VTEditEventDlg::GetDialogValues(VTEvent& event)
{
    if (!VTEditElementBaseDlgT<VTEvent>::GetDialogValues(event)) return false;
    // Without a selected type or an active instance, nothing is written.
    if (!m_EventType || m_EventType->GetSelection() == wxNOT_FOUND || !ActivePlugInInfo().instance) {
        wxLogError(_("Invalid selection for event type. Unable to save event object. Try re-selecting the type."));
        return false;
    }
    // Checked before anything is written, so a refusal leaves the event as it was.
    int milliseconds = 0;
    wxString problem;
    if (m_FixedLimit && !ParseFixedTimeLimit(m_FixedLimit->GetValue(), milliseconds, problem)) {
        // The problem is shown, and the Input tab with the field is brought forward so the user
        // can correct it.
        Warn(this, problem);
        SwitchToTab(kInputTab);
        m_FixedLimit->SetFocus();
        return false;
    }
    // A feedback action that names nothing its item needs: the Feedback page shows it.
    if (m_FeedbackPanel) {
        const wxString unfinished = m_FeedbackPanel->ProblemWithActions();
        if (!unfinished.empty()) {
            Warn(this, unfinished);
            SwitchToTab(kFeedbackTab);
            return false;
        }
    }
    // The heading writes the name and notes into the event.
    if (m_Heading) m_Heading->UsePanelStateToMutateActualGivenEvent(event);
    PlugInInfo& active = ActivePlugInInfo();
    active.page->GetPageValues(false);
    if (UserMustRemedyProblemsWithCorrectResponses()) return false;
    // Action rows changed since the last idle time reach the working copy before it is committed.
    if (m_FeedbackPanel) m_FeedbackPanel->IfPossibleCommitActionListToSelectedFeedback();
    if (event.GetPlugInID() != active.instance->GetPlugInID()) {
        // The client data that InitEventTypes appended gives the selected plug-in. When the
        // event's type changed, the event first gets a fresh instance of that plug-in, then the
        // dialog's own instance.
        auto* plugin = static_cast<VTPlugIn*>(m_EventType->GetClientData(unsigned(m_EventType->GetSelection())));
        if (VantrelSDK::VTSdkEventPlugin* eventPlugIn = VTPlugIn::GetSdkBaseEventPtr(VTPlugIn::GetPlugInID(plugin)))
            SetNewSdkObject(event, eventPlugIn->NewEventInstance_CallerMustDelete(), true);
    }
    SetNewSdkObject(event, active.instance, false);
    // The fixed limit has already been parsed above, so this only fails if the text changed in
    // between.
    if (!WriteInputTab(event)) return false;
    if (event.IsListEvent())
        event.GetNonConstAccessToCodeValues().RemoveAllElements();
    else if (m_TagsGrid)
        m_TagsGrid->TransferDataFromGrid(event.GetNonConstAccessToCodeValues());
    MiscEventSettings_PutOrderFormSettingsOntoVTEventForSaving(*m_SettingsForm, event);
    return true;
}

void VTEditEventDlg::OnOK(wxCommandEvent& event)
{
    if (IsAPreviewActiveIfSoWarn()) return;
    // The tab is read before the base OnOK, which may close the dialog.
    const int page = m_Notebook ? m_Notebook->GetSelection() : -1;
    VTEditElementBaseDlgT<VTEvent>::OnOK(event);
    // The tab is remembered only when the dialog is not modal at this point.
    if (!IsModal() && page >= 0) m_LastUsedPanelIndex = page;
}

void VTEditEventDlg::OnOKPrevOrNext(int buttonId)
{
    if (IsAPreviewActiveIfSoWarn()) return;
    VTEditElementBaseDlgT<VTEvent>::OnOKPrevOrNext(buttonId);
}

void VTEditEventDlg::OnCancel(wxCommandEvent& event)
{
    if (IsAPreviewActiveIfSoWarn()) return;
    // Skipping lets the default Cancel handling close the dialog.
    event.Skip();
}

bool VTEditEventDlg::IsAPreviewActiveIfSoWarn()
{
    VantrelSDK::VTPresenter* presenter = VantrelSDK::GetPresenter();
    // Only a presenter that exists and is visible blocks the editor.
    if (!presenter || !presenter->IsVisible()) return false;
    wxLogMessage(_("Looks like you currently have a preview active! Please exit the preview before working in the "
                   "Event Editor again."));
    return true;
}

// ---- Stimulus tab

void VTEditEventDlg::OnSwitchEventType(wxCommandEvent& event) { SwitchPlugIn(event.GetSelection()); }

void VTEditEventDlg::OnSelectStimFile(wxCommandEvent&)
{
    // The prompt's modal loop runs after the click has been handled: a loop run
    // inside the button's own handler leaves GTK's button holding the pointer.
    CallAfter(&VTEditEventDlg::SelectStimFile);
}

void VTEditEventDlg::SelectStimFile()
{
    VTEventPlugInPage* page = ActivePlugInInfo().page;
    if (!page) return;
    const wxString suggestion = page->OnSelectStimulusFile();
    // A suggested name is used only when the name field is empty, so a typed name is never
    // replaced.
    if (!suggestion.empty() && m_NameCtrl && m_NameCtrl->GetValue().empty()) m_NameCtrl->SetValue(suggestion);
}

void VTEditEventDlg::OnSwitchStimList(wxCommandEvent&)
{
    VTEventPlugInPage* page = ActivePlugInInfo().page;
    if (!page) return;
    // The working event takes the newly chosen list before the item list and the responses that
    // depend on it are refilled.
    WorkingEvent().SetStimListID(page->GetSelectedStimListID());
    PopulateStimListItemListBox_WithoutShowingOrHidingIt();
    SetCorrectResponsesOntoGUI();
    FillAcceptedResponses();
}

void VTEditEventDlg::OnSelectStaticOrStimList(wxCommandEvent& event)
{
    DoSelectStaticOrStimList(event.GetSelection());
    RefreshTagsTab();
}

void VTEditEventDlg::DoSelectStaticOrStimList(int mode)
{
    VTEventPlugInPage* page = ActivePlugInInfo().page;
    if (!page) return;
    // The page's static-or-list choice is set to `mode`, so calls from code match what the user
    // sees.
    if (page->GetUseListOrFileChoice()) page->GetUseListOrFileChoice()->SetSelection(mode);
    WorkingEvent().SetStimListID(page->GetSelectedStimListID());
    page->OnStaticOrListControl(mode);
    ReshowPoolAndCorrectResponses();
}

// ---- Input tab

void VTEditEventDlg::InitInputTab()
{
    m_Immediately = ElementEditorCore::FindByXrcName<wxCheckBox>(this, "check_immediately");
    m_AnyResponse = ElementEditorCore::FindByXrcName<wxCheckBox>(this, "check_any_response");
    m_CorrectResponse = ElementEditorCore::FindByXrcName<wxCheckBox>(this, "check_correct_response");
    m_TimeLimit = ElementEditorCore::FindByXrcName<wxCheckBox>(this, "check_time_limit");
    m_DelayFeedback = ElementEditorCore::FindByXrcName<wxCheckBox>(this, "check_delay_fb_actions");
    // The remaining Input-tab controls are looked up only when all five check boxes exist.
    if (!m_Immediately || !m_AnyResponse || !m_CorrectResponse || !m_TimeLimit || !m_DelayFeedback) return;
    m_Record = ElementEditorCore::FindByXrcName<wxCheckBox>(this, "check_record");
    m_ResetTimer = ElementEditorCore::FindByXrcName<wxCheckBox>(this, "check_reset_timer");
    m_TimeLimitPanels = ElementEditorCore::FindByXrcName<VTPanelSwitcher>(this, "panel_time_limit");
    m_TimeLimitKind = ElementEditorCore::FindByXrcName<wxChoice>(this, "choice_time_limit");
    if (!m_TimeLimitPanels || !m_TimeLimitKind) return;
    // Loaded in this order, page 0 is the fixed limit and page 1 the variable limit, which matches
    // kind 0 and kind 1.
    wxXmlResource::Get()->LoadPanel(m_TimeLimitPanels, "panel_time_limit_fixed");
    wxXmlResource::Get()->LoadPanel(m_TimeLimitPanels, "panel_time_limit_variable");
    // The switcher follows the kind choice from here on.
    m_TimeLimitPanels->BindManagingChoice(m_TimeLimitKind);
    m_TimeLimitPanels->SelectPage(0);
    m_FixedLimit = ElementEditorCore::FindByXrcName<wxTextCtrl>(this, "text_limit_fixed");
    m_TimeLimitVariable = ElementEditorCore::FindByXrcName<wxChoice>(this, "choice_limit_variable");
    PopulateTimeLimitVariablesControl();
}

void VTEditEventDlg::PopulateTimeLimitVariablesControl()
{
    if (!m_TimeLimitVariable || !m_Experiment) return;
    m_TimeLimitVariable->Clear();
    VTElementsList& variables = m_Experiment->GetReadOnlyElementsOfType(ElementType::TrialVariable);
    for (std::size_t i = 0; i < variables.Size(); ++i)
        if (auto* variable = dynamic_cast<VTTrialVariable*>(variables[i]);
            variable && variable->GetVariableType() == VariableType::TimeLimit)
            m_TimeLimitVariable->Append(variable->GetName(), static_cast<void*>(variable));
    const bool any = !m_TimeLimitVariable->IsEmpty();
    if (!any) {
        // The placeholder carries no client data, so VariableAt returns null for it. The choice
        // and the Edit button are disabled while it is shown.
        m_TimeLimitVariable->Append(_("(No time limit trial variable created yet)"));
        m_TimeLimitVariable->SetSelection(0);
    }
    m_TimeLimitVariable->Enable(any);
    if (wxWindow* edit = ElementEditorCore::FindByXrcName<wxWindow>(this, "ID_EDIT_VARIABLES")) edit->Enable(any);
}

EndOptions VTEditEventDlg::ShownEndOptions() const
{
    EndOptions options;
    // When the boxes are missing, all options read false.
    if (!m_Immediately) return options;
    options.immediately = m_Immediately->GetValue();
    options.anyResponse = m_AnyResponse->GetValue();
    options.correctResponse = m_CorrectResponse->GetValue();
    options.timeLimit = m_TimeLimit->GetValue();
    return options;
}

void VTEditEventDlg::ShowEndOptions(const EndOptions& options)
{
    if (!m_Immediately) return;
    m_Immediately->SetValue(options.immediately);
    m_AnyResponse->SetValue(options.anyResponse);
    m_CorrectResponse->SetValue(options.correctResponse);
    m_TimeLimit->SetValue(options.timeLimit);
}

void VTEditEventDlg::LoadInputTab(const VTEvent& event)
{
    if (!m_Immediately) return;
    bool record = false, resetTimer = false, immediately = false, any = false, correct = false, timeLimit = false,
         delay = false;
    int kind = -99, milliseconds = -99, variableID = -99;
    event.GetCopiedInputSettingsForEditor(record, resetTimer, immediately, any, correct, timeLimit, delay, kind,
                                          milliseconds, variableID);
    EndOptions options;
    options.immediately = immediately;
    options.anyResponse = any;
    options.correctResponse = correct;
    options.timeLimit = timeLimit;
    ShowEndOptions(options);
    m_DelayFeedback->SetValue(delay);
    if (m_Record) m_Record->SetValue(record);
    if (m_ResetTimer) m_ResetTimer->SetValue(resetTimer);
    if (m_FixedLimit) {
        m_FixedLimit->Clear();
        // The field shows the stored milliseconds as decimal text.
        m_FixedLimit->AppendText(wxString::Format("%d", milliseconds));
    }
    if (m_TimeLimitKind) {
        // Kind 1 selects the variable page; any other kind shows the fixed page.
        m_TimeLimitKind->SetSelection(kind == 1 ? 1 : 0);
        if (m_TimeLimitPanels) m_TimeLimitPanels->SelectPage(kind == 1 ? 1 : 0);
    }
    // Only applies when the choice holds real variables. A variable id of -1 selects the first
    // one. Otherwise the entry with the matching id is selected, and with no match the selection
    // is left as it was.
    if (VariableAt(m_TimeLimitVariable, 0)) {
        if (variableID == -1) {
            m_TimeLimitVariable->SetSelection(0);
        } else {
            for (unsigned i = 0; i < m_TimeLimitVariable->GetCount(); ++i)
                if (VTTrialVariable* variable = VariableAt(m_TimeLimitVariable, int(i));
                    variable && int(variable->GetID()) == variableID)
                    m_TimeLimitVariable->SetSelection(int(i));
        }
    }
    UpdateTimeLimitCheckboxLabel();
}

bool VTEditEventDlg::WriteInputTab(VTEvent& event)
{
    // Without the end boxes there is nothing to write, and saving goes on.
    if (!m_Immediately) return true;
    // The end options reach the event first.
    SyncEventEndThisEventAndMoveOnSettingsToInputTabCheckBoxes(event);
    // Missing record or reset boxes count as checked.
    const bool record = m_Record ? m_Record->GetValue() : true;
    const bool resetTimer = m_ResetTimer ? m_ResetTimer->GetValue() : true;
    int milliseconds = 0;
    wxString problem;
    // Fails quietly, because GetDialogValues has already warned about this text.
    if (m_FixedLimit && !ParseFixedTimeLimit(m_FixedLimit->GetValue(), milliseconds, problem)) return false;
    int variableID = -1;
    // The placeholder or no selection (index -1) leaves the variable id at -1.
    if (m_TimeLimitVariable)
        if (VTTrialVariable* variable = VariableAt(m_TimeLimitVariable, m_TimeLimitVariable->GetSelection()))
            variableID = int(variable->GetID());
    // Example: kind 1 with only the placeholder gives variable id -1. That reverts to the default
    // kind, and the user is warned.
    const TimeLimitChoice choice =
        ResolveTimeLimitChoice(m_TimeLimitKind ? m_TimeLimitKind->GetSelection() : 0, variableID);
    if (choice.reverted)
        Warn(this, _("You have selected a variable time limit. This option requires a trial variable for it to work. "
                     "\n\nVantrel will now revert to a fixed time limit instead."));
    event.AcceptInputSettingsForEditor(record, resetTimer, choice.kind, milliseconds, choice.variableID);
    return true;
}

void VTEditEventDlg::UpdateTimeLimitCheckboxLabel()
{
    if (!m_TimeLimit) return;
    const wxString label = TimeLimitCheckboxLabel(ShownEndOptions());
    if (m_TimeLimit->GetLabel() == label) return;
    m_TimeLimit->SetLabel(label);
    // The box takes the width of its new text only from a layout of its page; the
    // page may be hidden and laid out by nothing else until it is shown.
    for (wxWindow* w = m_TimeLimit->GetParent(); w; w = w->GetParent())
        if (w->GetSizer()) {
            w->Layout();
            break;
        }
}

void VTEditEventDlg::SyncEventEndThisEventAndMoveOnSettingsToInputTabCheckBoxes(VTEvent& event)
{
    const EndOptions options = ShownEndOptions();
    event.AcceptEndEventSettings(options.immediately, options.anyResponse, options.correctResponse, options.timeLimit);
    event.SetWhenToPresentFeedback(m_DelayFeedback && m_DelayFeedback->GetValue());
}

void VTEditEventDlg::OnEndEventCheckboxClicked(wxCommandEvent& event)
{
    if (!m_Immediately) return;
    // Matches the clicked box's id to its option. The delay box matches none, so the end options
    // stay as they are.
    const std::pair<wxCheckBox*, EndOptions::Which> boxes[] = {{m_Immediately, EndOptions::Immediately},
                                                               {m_AnyResponse, EndOptions::AnyResponse},
                                                               {m_CorrectResponse, EndOptions::CorrectResponse},
                                                               {m_TimeLimit, EndOptions::TimeLimit}};
    for (const auto& box : boxes) {
        if (box.first->GetId() != event.GetId()) continue;
        // The box has already toggled when the event arrives, so ShownEndOptions gives the state
        // after the click.
        const EndOptionsClick click = ApplyEndOptionClick(ShownEndOptions(), box.second);
        if (click.refused) Warn(this, _("At least one event ending option must be selected."));
        ShowEndOptions(click.result);
    }
    UpdateTimeLimitCheckboxLabel();
    // The working copy, when there is one, follows each click.
    if (TheTempObject()) SyncEventEndThisEventAndMoveOnSettingsToInputTabCheckBoxes(WorkingEvent());
    // The kind choice and the delay box stay usable only while the time-limit box is checked.
    if (m_TimeLimitKind) m_TimeLimitKind->Enable(m_TimeLimit->GetValue());
    m_DelayFeedback->Enable(m_TimeLimit->GetValue());
}

void VTEditEventDlg::OnUpdateTimeLimitControls(wxUpdateUIEvent& event)
{
    event.Enable(m_TimeLimit && m_TimeLimit->GetValue());
}

void VTEditEventDlg::OnEditTrialVariable(wxCommandEvent&)
{
    // The experiment is marked modified only when the launcher reports a change.
    if (VTEditTrialVariableDlg::EitherExplainThatCreationIsDisallowed_Or_LaunchTrialVarDialog(
            this, m_Experiment, m_TimeLimitVariable, false, false, 0))
        m_Experiment->Modify(true);
}

// ---- Correct responses and tags

void VTEditEventDlg::RefreshTagsTab()
{
    // Needs the tags panel and a working copy.
    if (!m_TagsPanel || !TheTempObject()) return;
    const bool linked = WorkingEvent().IsListEvent();
    const bool empty = !m_TagsGrid || m_TagsGrid->IsEmpty();
    // A linked list event hides the grid and the create button and shows the linked hint. An
    // unlinked event whose grid is empty shows the unlinked hint instead of the grid.
    if (m_TagsGrid) m_TagsGrid->Show(!linked && !empty);
    if (wxWindow* hint = ElementEditorCore::FindByXrcName<wxWindow>(this, "tags_hint_linked")) hint->Show(linked);
    if (wxWindow* hint = ElementEditorCore::FindByXrcName<wxWindow>(this, "tags_hint_unlinked"))
        hint->Show(empty && !linked);
    if (wxWindow* button = ElementEditorCore::FindByXrcName<wxWindow>(this, "create_tagsets_btn"))
        button->Show(!linked);
    m_TagsPanel->Layout();
}

namespace {
VTEditEventDlg::StimListEditorOpener& StimListOpener()
{
    // One function-local static that every event dialog shares; it stays empty until
    // SetStimListEditorOpener is called.
    static VTEditEventDlg::StimListEditorOpener opener;
    return opener;
}
}  // namespace

void VTEditEventDlg::SetStimListEditorOpener(StimListEditorOpener opener) { StimListOpener() = std::move(opener); }

bool VTEditEventDlg::HasStimListEditorOpener() { return bool(StimListOpener()); }

void VTEditEventDlg::OnEditStimList(wxCommandEvent&) { OpenStimListEditor(false); }

void VTEditEventDlg::OnCreateStimList(wxCommandEvent&) { OpenStimListEditor(true); }

void VTEditEventDlg::OpenStimListEditor(bool isNew)
{
    VTEventPlugInPage* page = ActivePlugInInfo().page;
    // Needs an active page, an experiment, an opener and the page's plug-in.
    if (!page || !m_Experiment || !StimListOpener() || !page->GetPlugIn()) return;
    wxChoice* launchingList = page->GetFabricatedStimListChoice();
    // Editing needs at least one list to pick from.
    if (!isNew && launchingList->IsEmpty()) return;
    const int kind = page->GetPlugIn()->GetDeclaredListKind();
    // When the opener reports no change, nothing is refreshed or marked modified.
    if (!StimListOpener()(this, m_Experiment, launchingList, isNew, kind)) return;
    // The list menu is filled again; a list just made becomes the event's.
    page->PopulateSelectStimListMenu();
    if (isNew) {
        // A new list switches the event to list mode, which takes the page's selected list.
        DoSelectStaticOrStimList(1);
        RefreshTagsTab();
    } else {
        WorkingEvent().SetStimListID(page->GetSelectedStimListID());
        ReshowPoolAndCorrectResponses();
    }
    m_Experiment->Modify(true);
}

void VTEditEventDlg::OnCreateTag(wxCommandEvent&)
{
    {
        // The scope destroys the manager dialog before the grids are refreshed.
        VTManageAllTagSetsDlg manager(this, m_Experiment);
        manager.ShowModal();
    }
    if (m_TagsGrid) {
        m_TagsGrid->RefreshGrid();
        // After the tag sets change, the grid is rebuilt and reloaded from the working event's
        // codes.
        m_TagsGrid->TransferDataToGrid(WorkingEvent().GetNonConstAccessToCodeValues());
    }
    RefreshTagsTab();
    PopulateTagsetsChoice();
    PopulateTagValuesListBox(true);
    SetCorrectResponsesOntoGUI();
}

void VTEditEventDlg::OnNotebookPageChanged(wxNotebookEvent& event)
{
    // Skipping lets the notebook finish its own handling of the change.
    event.Skip();
    const int page = event.GetSelection();
    if (VTEventPlugInPage* active = ActivePlugInInfo().page; active && page >= 0) active->UpdateEventEditorTab(page);
    // The correct-response controls are refreshed each time their tab is shown.
    if (page == kCorrectResponseTab) SetCorrectResponsesOntoGUI();
    if (page == kFeedbackTab && m_FeedbackPanel) m_FeedbackPanel->OnFocused();
}

}  // namespace Vantrel
