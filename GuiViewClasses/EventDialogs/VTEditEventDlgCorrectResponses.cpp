// The event editor's Correct Response tab: which responses are correct for the
// event as a whole, or for the rows selected in its pool (the items of its
// stimulus list, or the tags of a chosen tag set), and the question asked on OK
// when the settings leave no response correct somewhere.

#include "VTEditEventDlg.h"
#include "VTEventPlugInPage.h"

#include <DialogClasses/ElementEditorCore.h>
#include <ResponseDialogs/VTListCtrlResponses.h>
#include <ResponseDialogs/VTParticipantInputDlg.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>
#include <VTPlugInCommon/VTSdkEventEditing.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace Vantrel {

namespace {

// The tag set an entry of the tag-set choice carries; -1 for the placeholder.
int TagSetIDAt(const wxChoice* choice, int index)
{
    if (!choice || index < 0 || unsigned(index) >= choice->GetCount() || !choice->HasClientUntypedData()) return -1;
    return int(wxPtrToUInt(choice->GetClientData(unsigned(index)))) - 1;
}

std::vector<int> SelectedRows(const VTSimpleListView& pool)
{
    wxArrayInt rows;
    pool.GetSelections(rows);
    return std::vector<int>(rows.begin(), rows.end());
}

wxString PoolLabelForPlugIn(int plugInID)
{
    switch (plugInID) {
        case EventPlugIn::Text: return _("For the following text item(s):");
        case EventPlugIn::SoundLabels: return _("For the following sound file(s):");
        case EventPlugIn::Audio: return _("For the following audio file(s):");
        case EventPlugIn::Movies: return _("For the following movie file(s):");
        default: return _("For the following picture file(s):");
    }
}

}  // namespace

// Wires up the tab in a fixed order. The responses list is built before it is filled. The tag-set
// choice is filled before the tag pool, because the pool reads the choice's selection. If the
// correct-kind choice or the pool panel is missing, it returns early, so no handler is bound and
// the responses list stays empty.
void VTEditEventDlg::InitCorrectResponseTab()
{
    m_CorrectKind = ElementEditorCore::FindByXrcName<wxChoice>(this, "choice_correct_response");
    m_ResponsePoolPanel = ElementEditorCore::FindByXrcName<wxPanel>(this, "panel_response_stim_list");
    // The responses list is made here on its placeholder, so the layout needs no
    // resource handler of this library.
    if (auto* holder = ElementEditorCore::FindByXrcName<wxPanel>(this, "panel_checklist_responses")) {
        // Create gives the list its holder as parent, so the holder's window tree destroys it
        // along with the dialog.
        m_Responses = new VTListCtrlResponses();
        // No header: its one column has no title, and an empty header row only takes room.
        m_Responses->Create(holder, wxID_ANY, wxDefaultPosition, wxSize(260, 140),
                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL, wxDefaultValidator, "checklist_responses");
        m_Responses->InitColumns();
        // Every change of a row's mark goes to OnCorrectResponseMarked with the row index and its
        // new checked state.
        m_Responses->SetMarkObserver([this](long row, bool correct) { OnCorrectResponseMarked(row, correct); });
        if (holder->GetSizer()) holder->GetSizer()->Add(m_Responses, 1, wxEXPAND);
    }
    // Everything below may assume both widgets exist, including the Bind on the choice's id
    // further down.
    if (!m_CorrectKind || !m_ResponsePoolPanel) return;
    m_ListItemPool = ElementEditorCore::FindByXrcName<VTSimpleListView>(m_ResponsePoolPanel, "listbox_stim_list_items");
    if (m_ListItemPool) m_ListItemPool->InitColumns();
    // Fills the responses list with one unchecked row per response before any settings are shown
    // on it.
    ReinitializeResponsesListBox_EverythingDeselected();
    m_TagSetChoice = ElementEditorCore::FindByXrcName<wxChoice>(this, "choice_tagsets");
    m_TagPool = ElementEditorCore::FindByXrcName<VTSimpleListView>(this, "listbox_tag_values");
    if (m_TagPool) m_TagPool->InitColumns();
    m_UseTags = ElementEditorCore::FindByXrcName<wxCheckBox>(this, "check_use_tag_values");
    m_PoolLabel = ElementEditorCore::FindByXrcName<wxStaticText>(this, "label_tag_value_list");
    PopulateTagsetsChoice();
    // Selects the first tag, if the chosen set has any, so tag mode starts with a row to edit.
    PopulateTagValuesListBox(true);
    // Pool visibility and enabling depend on the event, so they are set only when there is a
    // working event.
    if (TheTempObject()) {
        SetRightHandPoolToEitherShowListitemsOrShowTags(WorkingEvent());
        EnableOrDisableLeftHandSideOfCorrectResponses(WorkingEvent());
    }

    Bind(wxEVT_CHOICE, &VTEditEventDlg::OnChoiceTypeOfCorrectResponse, this, m_CorrectKind->GetId());
    Bind(wxEVT_BUTTON, &VTEditEventDlg::OnEditResponses, this, wxXmlResource::GetXRCID("ID_EDIT_RESPONSES"));
    if (m_ListItemPool) {
        m_ListItemPool->Bind(wxEVT_LIST_ITEM_SELECTED, &VTEditEventDlg::OnClickedStimListItem, this);
        m_ListItemPool->Bind(wxEVT_LIST_ITEM_DESELECTED, &VTEditEventDlg::OnClickedStimListItem, this);
    }
    if (m_TagPool) {
        m_TagPool->Bind(wxEVT_LIST_ITEM_SELECTED, &VTEditEventDlg::OnSelectTagValue, this);
        m_TagPool->Bind(wxEVT_LIST_ITEM_DESELECTED, &VTEditEventDlg::OnSelectTagValue, this);
        m_TagPool->Bind(wxEVT_UPDATE_UI, &VTEditEventDlg::OnUpdateTagValuesList, this);
    }
    if (m_TagSetChoice) {
        m_TagSetChoice->Bind(wxEVT_CHOICE, &VTEditEventDlg::OnSelectTagset, this);
        m_TagSetChoice->Bind(wxEVT_UPDATE_UI, &VTEditEventDlg::OnUpdateTagsetChoice, this);
    }
    if (m_UseTags) m_UseTags->Bind(wxEVT_CHECKBOX, &VTEditEventDlg::OnUseTagValuesCheckChanged, this);
}

// ---- Showing the settings

void VTEditEventDlg::SetCorrectResponsesOntoGUI()
{
    // Does nothing until the dialog is initialised and every needed widget is present. A non-list
    // event outside tag mode has one setting for the whole event; any other event has a setting
    // per pool row. The settings form then adapts to the pool now in use.
    if (!m_Initialised || !TheTempObject() || !m_CorrectKind || !m_Responses || !m_Experiment) return;
    VTEvent& event = WorkingEvent();
    if (!event.IsListEvent() && !GUI_StateIndicatesToStartUsingTagValuesForCorrectResponses())
        ShowCorrectResponsesForWholeEvent(event);
    else
        ShowCorrectResponsesForPool(event);
    EnableOrDisableLeftHandSideOfCorrectResponses(event);
    MiscEventSettingsOrderForm_AdaptToLatestResponsePool(*m_SettingsForm, m_Experiment);
}

void VTEditEventDlg::ShowCorrectResponsesForWholeEvent(VTEvent& event)
{
    // For a whole event the summary is expected to hold exactly one entry; only its front entry is
    // used.
    const auto summary = event.GetSummaryInformationForEventEditorGUI();
    if (summary.empty()) {
        wxLogError("The response info from the event is empty.");
        return;
    }
    if (summary.size() > 1) wxLogError("Unexpected items in response info from the event.");
    const ScoreTypeAndChosenResponsesForGUI& settings = *summary.front();
    m_CorrectKind->SetSelection(settings.kind);
    VTElementsList& responses = m_Experiment->GetReadOnlyElementsOfType(ElementType::Response);
    // Uses the smaller of the response count and the row count, so a list that is out of step is
    // never indexed past either end.
    const std::size_t rows = std::min(responses.Size(), std::size_t(m_Responses->GetItemCount()));
    for (std::size_t i = 0; i < rows; ++i) {
        const auto id = std::int32_t(responses[i]->GetID());
        const auto& chosen = settings.chosenResponseIDs;
        // Row i stands for the i-th response, as the list was filled in that order; a row is
        // checked only if that response's id is among the chosen ones.
        m_Responses->Check(long(i), std::find(chosen.begin(), chosen.end(), id) != chosen.end());
    }
}

void VTEditEventDlg::ShowCorrectResponsesForPool(VTEvent& event)
{
    VTSimpleListView* pool = GetCurrentResponsePoolWidgetOrNull(event);
    if (!pool) {
        wxLogError("Unable to select between responses-by-tag and responses-by-listitem.");
        return;
    }
    // Prunes stale settings before the rows are read, so the summary below matches the event's
    // current pool.
    event.RefreshAndPruneResponsesIfTheyArePoolBased();
    const int basis = event.GetResponsesBasis();
    const std::vector<int> selected = SelectedRows(*pool);

    // The kind shown is the one all selected rows share. Rows of kinds 2, 2 and 0 give -1, which
    // leaves the choice with no selection. With no row selected the kind stays Any.
    int kind = CorrectKind::Any;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const int rowKind = event.GetResponseType(basis, int(pool->GetUserData(selected[i])));
        if (i == 0) {
            kind = rowKind;
        } else if (rowKind != kind) {
            kind = -1;
            break;
        }
    }
    m_CorrectKind->SetSelection(kind);
    // Runs after the choice is set, because the responses list is enabled only when the shown kind
    // is Chosen.
    EnableOrDisableLeftHandSideOfCorrectResponses(event);

    // The settings of each selected row, found by its id.
    const auto summary = event.GetSummaryInformationForEventEditorGUI();
    std::vector<const ScoreTypeAndChosenResponsesForGUI*> selectedSettings;
    for (int row : selected) {
        const int id = int(pool->GetUserData(row));
        // Pool rows carry the pool element's id as user data, and summary entries are matched to
        // rows by that id.
        const auto found =
            std::find_if(summary.begin(), summary.end(), [id](const auto& entry) { return entry->poolRowID == id; });
        if (found == summary.end())
            wxLogError("Experiment data not found for a selected pool item.");
        else
            selectedSettings.push_back(found->get());
    }
    VTElementsList& responses = m_Experiment->GetReadOnlyElementsOfType(ElementType::Response);
    for (long i = 0; i < m_Responses->GetItemCount(); ++i) {
        // The list holds more rows than the experiment has responses; the rows from here on keep
        // whatever marks they had.
        if (std::size_t(i) >= responses.Size()) {
            wxLogError("The currently-shown list of responses appears to contain more responses than it should.");
            return;
        }
        const auto id = std::int32_t(responses[std::size_t(i)]->GetID());
        // Counts how many selected rows choose this response.
        const auto choosing = std::count_if(selectedSettings.begin(), selectedSettings.end(), [id](const auto* entry) {
            return std::find(entry->chosenResponseIDs.begin(), entry->chosenResponseIDs.end(), id) !=
                   entry->chosenResponseIDs.end();
        });
        // None gives unchecked and all gives checked. A mix gives the unknown mark; for example, 2
        // of 3 selected rows gives unknown.
        if (choosing == 0)
            m_Responses->Check(i, false);
        else if (std::size_t(choosing) == selected.size())
            m_Responses->Check(i, true);
        else
            m_Responses->CheckUnknown(int(i));
    }
}

void VTEditEventDlg::EnableOrDisableLeftHandSideOfCorrectResponses(VTEvent& event)
{
    if (!m_CorrectKind || !m_Responses) return;
    const bool tags = GUI_StateIndicatesToStartUsingTagValuesForCorrectResponses();
    const auto emptyOrUnselected = [](VTSimpleListView* pool) {
        return !pool || pool->GetItemCount() == 0 || pool->GetSelectedItemCount() == 0;
    };
    // Blocked when the pool that applies is empty or has nothing selected: the list-item pool for
    // a list event outside tag mode, or the tag pool in tag mode. A non-list event outside tag
    // mode is never blocked.
    const bool blocked =
        (event.IsListEvent() && !tags && emptyOrUnselected(m_ListItemPool)) || (tags && emptyOrUnselected(m_TagPool));
    // A locked dialog disables both widgets. The responses list also needs the Chosen kind.
    const bool editable = !blocked && !DialogIsLocked();
    m_CorrectKind->Enable(editable);
    m_Responses->Enable(editable && m_CorrectKind->GetSelection() == CorrectKind::Chosen);
}

// ---- The pools

VTSimpleListView* VTEditEventDlg::GetCurrentResponsePoolWidgetOrNull(VTEvent& event) const
{
    // Any basis other than tags or stimulus lists gives null, which ShowCorrectResponsesForPool
    // logs.
    switch (event.GetResponsesBasis()) {
        case ElementType::Tag: return m_TagPool;
        case ElementType::StimList: return m_ListItemPool;
        default: return nullptr;
    }
}

void VTEditEventDlg::SetRightHandPoolToEitherShowListitemsOrShowTags(VTEvent& event)
{
    if (!m_ResponsePoolPanel || !m_ListItemPool || !m_TagPool) return;
    // The tag pool is shown for a non-list event and whenever the use-tags box is ticked; only
    // list events without tags show the list items.
    const bool listItems = event.IsListEvent() && !(m_UseTags && m_UseTags->GetValue());
    m_TagPool->Show(!listItems);
    m_ListItemPool->Show(listItems);
    if (m_PoolLabel)
        m_PoolLabel->SetLabel(listItems ? PoolLabelForPlugIn(event.GetPlugInID()) : _("For the following tags:"));
    // Layout is needed because showing and hiding children changes what the panel's sizer must
    // place.
    m_ResponsePoolPanel->Layout();
}

// Fills the rows from the stimulus list selected on the active plug-in page; each row's user data
// is the item's id. It leaves visibility to SetRightHandPoolToEitherShowListitemsOrShowTags.
void VTEditEventDlg::PopulateStimListItemListBox_WithoutShowingOrHidingIt()
{
    if (!m_ListItemPool) return;
    m_ListItemPool->Clear();
    VTEventPlugInPage* page = ActivePlugInInfo().page;
    if (page && m_Experiment) {
        const int listID = page->GetSelectedStimListID();
        if (const VTStimList* list = listID >= 0 ? m_Experiment->GetStimListIfacePtr(std::uint32_t(listID)) : nullptr)
            for (const VTStimListItem& item : list->GetItems()) m_ListItemPool->AppendWithData(item.text, item.id);
        // A single item stays unselected.
        if (m_ListItemPool->GetItemCount() >= 2) m_ListItemPool->SetSelection(0);
    }
    // Enabled only if it has rows and the dialog is not locked.
    m_ListItemPool->Enable(m_ListItemPool->GetItemCount() > 0 && !DialogIsLocked());
}

void VTEditEventDlg::PopulateTagsetsChoice()
{
    if (!m_TagSetChoice || !m_Experiment) return;
    // Saves the set id of the current entry before Clear discards the entries, so the same set can
    // be chosen again.
    const int remembered = TagSetIDAt(m_TagSetChoice, m_TagSetChoice->GetSelection());
    m_TagSetChoice->Clear();
    VTElementsList& sets = m_Experiment->GetReadOnlyElementsOfType(ElementType::TagSet);
    int select = 0;
    for (std::size_t i = 0; i < sets.Size(); ++i) {
        const auto* set = dynamic_cast<const VTTagSet*>(sets[i]);
        // Only tag sets in the event-or-list-item context are offered.
        if (!set || set->GetContext() != VTTagSet::EventOrListItemContext) continue;
        // The id is stored plus one, so no real set is carried as a null pointer.
        const int entry = m_TagSetChoice->Append(set->GetName(), wxUIntToPtr(set->GetID() + 1));
        // If the saved set is no longer offered, the first entry is selected.
        if (int(set->GetID()) == remembered) select = entry;
    }
    // The placeholder carries no client data, which TagSetIDAt reads as -1.
    if (m_TagSetChoice->IsEmpty()) m_TagSetChoice->Append(_("(No tags created yet)"));
    m_TagSetChoice->SetSelection(select);
}

void VTEditEventDlg::PopulateTagValuesListBox(bool selectFirst)
{
    // Returns when nothing is selected in the choice, leaving the pool as it was.
    if (!m_TagSetChoice || !m_TagPool || !m_Experiment || m_TagSetChoice->GetSelection() == wxNOT_FOUND) return;
    m_TagPool->Clear();
    const int setID = TagSetIDAt(m_TagSetChoice, m_TagSetChoice->GetSelection());
    if (setID >= 0) {
        const auto* set =
            dynamic_cast<const VTTagSet*>(m_Experiment->LookupElementByTypeAndID(ElementType::TagSet, setID));
        if (!set) {
            wxLogError("Unable to retrieve Tag Set by id %d.", setID);
        } else {
            // Tags that can no longer be looked up are skipped; each row's user data is the tag's
            // element id.
            for (const auto& link : set->GetCollectionOfUsedTags_deprecated().Entries())
                if (const auto* tag = dynamic_cast<const VTTag*>(
                        m_Experiment->LookupElementByTypeAndID(ElementType::Tag, link.elementID)))
                    m_TagPool->AppendWithData(tag->GetName(), link.elementID);
        }
    }
    if (m_TagPool->GetItemCount() > 0) {
        // With selectFirst false the pool is left with no selection.
        if (selectFirst) m_TagPool->SetSelection(0);
    } else {
        // The placeholder row has user data 0, which
        // GUI_StateIndicatesToStartUsingTagValuesForCorrectResponses reads as "no tags".
        m_TagPool->AppendWithData(_("(No tags created yet)"), 0);
    }
}

// Rebuilds one unchecked row per response in experiment order. The show methods rely on row i
// matching the i-th response.
void VTEditEventDlg::ReinitializeResponsesListBox_EverythingDeselected()
{
    if (!m_Responses || !m_Experiment) return;
    m_Responses->Clear();
    VTElementsList& responses = m_Experiment->GetReadOnlyElementsOfType(ElementType::Response);
    for (std::size_t i = 0; i < responses.Size(); ++i) {
        const long row = m_Responses->Append(responses[i]->GetName());
        m_Responses->Check(row, false);
    }
}

// ---- Tag mode

bool VTEditEventDlg::GUI_StateIndicatesToStartUsingTagValuesForCorrectResponses() const
{
    // Tag mode needs the box ticked and a first tag row whose user data is non-zero, which the
    // placeholder row lacks.
    return m_UseTags && m_UseTags->GetValue() && m_TagPool && m_TagPool->GetItemCount() > 0 &&
           m_TagPool->GetUserData(0) != 0;
}

void VTEditEventDlg::InitUseTagValuesControls(VTEvent& event)
{
    if (!m_UseTags) return;
    m_UseTags->SetValue(event.IsUsingResponsesBasedOnTags());
    // Only an event that already uses tags moves the choice to the event's tag set; in either case
    // the box mirrors the event.
    if (!event.IsUsingResponsesBasedOnTags() || !m_TagSetChoice) return;
    for (unsigned i = 0; i < m_TagSetChoice->GetCount(); ++i)
        if (TagSetIDAt(m_TagSetChoice, int(i)) == event.GetTagSetIDUsedForCorrectResponses())
            m_TagSetChoice->SetSelection(int(i));
    PopulateTagValuesListBox(true);
}

// Writes the chosen set id to the event in tag mode, and -1 otherwise.
void VTEditEventDlg::DoSetTagsetForUsingByCorrectResponses()
{
    if (!TheTempObject()) return;
    const int selection = m_TagSetChoice ? m_TagSetChoice->GetSelection() : wxNOT_FOUND;
    const bool use = selection != wxNOT_FOUND && GUI_StateIndicatesToStartUsingTagValuesForCorrectResponses();
    WorkingEvent().SetTagSetID_ForCorrectResponses(use ? TagSetIDAt(m_TagSetChoice, selection) : -1);
}

void VTEditEventDlg::ReshowPoolAndCorrectResponses()
{
    if (!TheTempObject()) return;
    VTEvent& event = WorkingEvent();
    if (m_Responses)
        m_Responses->NotifyChangeResponseBasis(event.GetResponsesBasis(), GetCurrentResponsePoolWidgetOrNull(event));
    SetRightHandPoolToEitherShowListitemsOrShowTags(event);
    PopulateStimListItemListBox_WithoutShowingOrHidingIt();
    SetCorrectResponsesOntoGUI();
}

// ---- Handlers

void VTEditEventDlg::OnChoiceTypeOfCorrectResponse(wxCommandEvent& event)
{
    // Sets the chosen kind on the event, then reshows the settings, so the widgets reflect what
    // the event stored.
    if (!TheTempObject()) return;
    const int kind = event.GetSelection();
    // Chosen needs at least one response. Reshowing puts the choice back to the event's stored
    // kind.
    if (kind == CorrectKind::Chosen && m_Responses && m_Responses->GetItemCount() == 0) {
        wxMessageBox(_("This option cannot be selected because no responses have been created yet."), "Vantrel",
                     wxOK | wxICON_INFORMATION, this);
        SetCorrectResponsesOntoGUI();
        return;
    }
    VTEvent& working = WorkingEvent();
    const bool tags = GUI_StateIndicatesToStartUsingTagValuesForCorrectResponses();
    if (!working.IsListEvent() && !tags) {
        working.EditorRequestingSetResponseTypeInZeroethCollection(kind);
    } else if (VTSimpleListView* pool = tags ? m_TagPool : m_ListItemPool) {
        const int basis = tags ? ElementType::Tag : ElementType::StimList;
        // Each selected row of the active pool gets the kind, keyed by the basis that matches that
        // pool.
        for (int row : SelectedRows(*pool)) working.SetResponseType(basis, int(pool->GetUserData(row)), kind);
    }
    SetCorrectResponsesOntoGUI();
}

void VTEditEventDlg::OnClickedStimListItem(wxListEvent& event)
{
    // Skip lets the list control keep its default handling of the selection.
    event.Skip();
    SetCorrectResponsesOntoGUI();
}

void VTEditEventDlg::OnSelectTagValue(wxListEvent& event)
{
    event.Skip();
    if (m_Initialised) SetCorrectResponsesOntoGUI();
}

void VTEditEventDlg::OnSelectTagset(wxCommandEvent&)
{
    // The first fill lists the new set's tags, so the tag-mode check in
    // DoSetTagsetForUsingByCorrectResponses sees them. The second fill selects the first tag.
    PopulateTagValuesListBox(false);
    DoSetTagsetForUsingByCorrectResponses();
    PopulateTagValuesListBox(true);
    SetCorrectResponsesOntoGUI();
}

void VTEditEventDlg::OnUseTagValuesCheckChanged(wxCommandEvent&)
{
    DoSetTagsetForUsingByCorrectResponses();
    ReshowPoolAndCorrectResponses();
}

void VTEditEventDlg::OnUpdateTagValuesList(wxUpdateUIEvent& event)
{
    event.Enable(GUI_StateIndicatesToStartUsingTagValuesForCorrectResponses() && !DialogIsLocked());
}

void VTEditEventDlg::OnUpdateTagsetChoice(wxUpdateUIEvent& event)
{
    // Enabled only when the box is ticked, the first entry is a real set rather than the
    // placeholder, and the dialog is not locked.
    event.Enable(m_UseTags && m_UseTags->GetValue() && TagSetIDAt(m_TagSetChoice, 0) >= 0 && !DialogIsLocked());
}

void VTEditEventDlg::OnEditResponses(wxCommandEvent&)
{
    // The modal dialog can change the experiment's responses. The rebuild unchecks every row, and
    // the next call re-marks them from the event.
    VTParticipantInputDlg::LaunchModalParticipantInputDlg(this, m_Experiment, DeviceOfTheEvent());
    // Responses made, renamed, reordered or deleted there show at once.
    ReinitializeResponsesListBox_EverythingDeselected();
    SetCorrectResponsesOntoGUI();
    FillAcceptedResponses();
}

// ---- On OK

bool VTEditEventDlg::UserMustRemedyProblemsWithCorrectResponses()
{
    // Returns true only when a problem exists and the user does not answer Yes, which keeps the
    // editor open. It returns false when there is no problem, or after Yes resets the event's
    // response settings.
    VTEvent& event = WorkingEvent();
    wxString message;
    if (!event.CorrectResponseProblemsExistThatMeritWarningTheUser(message)) return false;
    // The event may report a problem without text; this default names the tab instead.
    if (message.empty()) message = _("A selection is required on the Correct Responses tab.");
    message += _("\n\nClick on \"Yes\" to close the editor anyway (the correct response option will revert to "
                 "\"None, any response is correct\"), or click on \"No\" to go back and select a correct response.");
    SwitchToTab(kCorrectResponseTab);
    // The user sees the tab the question is about before it is asked.
    Update();
    // Update repaints the switched tab, and the pause lets it show before the modal question
    // blocks the window.
    wxMilliSleep(400);
    if (wxMessageBox(message, "Vantrel", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES) return true;
    event.CleanUpResponseSettingsToPreventFreezingAtRuntime();
    return false;
}

}  // namespace Vantrel
