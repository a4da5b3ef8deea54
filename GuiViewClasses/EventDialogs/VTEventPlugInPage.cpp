/*
 * Runs one event plug-in's page in the event editor. It takes the stimulus controls from the
 * plug-in's editor or, where present, from named panel windows, and keeps the event's stimulus
 * files loaded into the plug-in instance. It also remembers the file dialog's filter per plug-in
 * key in the config. A preview adds temporary elements to the experiment, builds and runs it, then
 * removes them and restores the block selection, lock state and modified flag. All pages share one
 * process-wide callback that turns intensive tasks off for the preview and back on afterwards.
 */
#include "VTEventPlugInPage.h"

#include "VTEditEventDlg.h"

#include <UserInterface/Dialogs/ModalSheetSupport.h>
#include <VTCore/VTBlock.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTParticipantGroup.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTrial.h>
#include <VTPlugInCommon/VTSdkEventInstance.h>
#include <VTPlugInCommon/VTSdkEventPlugin.h>
#include <VTRuntime/DynamicRuntimeEnvironment.h>
#include <VTRuntime/VTCompiledExperiment.h>
#include <VTRuntime/VTEventSdkObject.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <exception>

namespace Vantrel {

namespace {

// Stays empty until SetIntensiveTasksSwitch fills it.
std::function<void(bool, bool)>& IntensiveTasksSwitch()
{
    static std::function<void(bool, bool)> toggle;
    return toggle;
}

void SwitchIntensiveTasks(bool allow, bool second)
{
    // When no callback has been set, the call does nothing.
    if (IntensiveTasksSwitch()) IntensiveTasksSwitch()(allow, second);
}

wxString FilterEntry(const wxString& key) { return "/EventEditDialog/" + key + "/DefaultStimFileFilter"; }

template <class W>
W* FindOnPanel(wxWindow& panel, const char* name)
{
    // Searches the panel and its children; the result is null if no window has the name or the
    // window is of another type.
    return dynamic_cast<W*>(wxWindow::FindWindowByName(name, &panel));
}

void ShowIf(wxWindow* window, bool show)
{
    if (window) window->Show(show);
}

}  // namespace

void VTEventPlugInPage::SetIntensiveTasksSwitch(std::function<void(bool, bool)> toggle)
{
    IntensiveTasksSwitch() = std::move(toggle);
}

VTEventPlugInPage::VTEventPlugInPage(VTEditEventDlg& dialog, VTExperiment& experiment,
                                     VantrelSDK::VTSdkEventInstance* instance, wxPanel& panel, wxXmlResource* resources)
    : m_Dialog(dialog), m_Experiment(experiment), m_Instance(instance), m_Panel(panel)
{
    // Hidden choice that GetFabricatedStimListChoice fills with the selected list for the
    // stimulus-list editor.
    m_ListChoiceForEditor = new wxChoice(&m_Panel, wxID_ANY);
    m_ListChoiceForEditor->Hide();
    VantrelSDK::VTSdkEventPlugin* plugin = GetPlugIn();
    if (plugin) m_Editor = plugin->MakeEditorForHost(this);
    m_Environment = experiment.FactoryFunction_CreateNewRuntimeEnvironment(false);

    // Controls from the plug-in's own editor come first; named windows found on the panel below
    // replace them.
    if (plugin && plugin->HasOwnStimulusControls() && m_Editor) {
        const VantrelSDK::VTSdkStimulusWindows windows = m_Editor->GetStimulusWindows();
        m_UseListOrFile = dynamic_cast<wxChoice*>(windows.useListOrFile);
        m_SelectList = dynamic_cast<wxChoice*>(windows.selectList);
        m_EditList = windows.editList;
        m_CreateList = windows.createList;
        m_SelectFile = windows.selectFile;
        m_ShowGrid = dynamic_cast<wxCheckBox*>(windows.showGrid);
    }
    if (auto* useListOrFile = FindOnPanel<wxChoice>(m_Panel, "ID_MN_USE_LIST_OR_FILE")) {
        m_UseListOrFile = useListOrFile;
        m_SelectList = FindOnPanel<wxChoice>(m_Panel, "ID_MN_SELECT_LIST");
        m_EditList = FindOnPanel<wxWindow>(m_Panel, "ID_BT_EDIT_STIM_LIST");
        m_CreateList = FindOnPanel<wxWindow>(m_Panel, "ID_BT_CREATE_LIST");
        m_SelectFile = FindOnPanel<wxButton>(m_Panel, "ID_BT_SELECT_FILE");
        if (m_SelectList) m_SelectList->Clear();
    }
    // Lists are made and edited in the stimulus-list editor; without its opener the
    // buttons that would open it are shown but not offered.
    for (wxWindow* listButton : {m_EditList, m_CreateList})
        if (listButton) listButton->Enable(VTEditEventDlg::HasStimListEditorOpener());
    if (auto* showGrid = FindOnPanel<wxCheckBox>(m_Panel, "ID_CB_SHOW_GRID")) m_ShowGrid = showGrid;
    // The grid box starts ticked; RunPreview reads it to decide whether to show the grid.
    if (m_ShowGrid) m_ShowGrid->SetValue(true);
    HandSettingsPack(resources);
}

VTEventPlugInPage::~VTEventPlugInPage()
{
    // The owning plug-in deletes the editor, and the instance is left with no loaded files.
    if (m_Editor && m_Instance) m_Instance->GetOwningPlugIn().DeleteEditor(m_Editor);
    m_Editor = nullptr;
    if (m_Instance) m_Instance->SetLoadedFiles(nullptr, 0);
    m_Instance = nullptr;
    m_UsedFiles.ClearAll();
}

VantrelSDK::VTSdkEventPlugin* VTEventPlugInPage::GetPlugIn() const
{
    return m_Instance ? &m_Instance->GetOwningPlugIn() : nullptr;
}

VTEvent& VTEventPlugInPage::Event() const { return m_Dialog.WorkingEvent(); }

VantrelSDK::VTSdkVarValueProviderBase* VTEventPlugInPage::GetVarValueProvider(bool otherKind)
{
    // Lazily makes one provider per kind and keeps it for the page's lifetime, so the returned
    // pointer stays valid until the page is destroyed.
    std::unique_ptr<VTVarValueProviderImpl>& provider = otherKind ? m_OtherProvider : m_VariableProvider;
    if (!provider)
        provider = std::make_unique<VTVarValueProviderImpl>(m_Experiment, otherKind ? ElementType::Reserved10
                                                                                    : ElementType::TrialVariable);
    return provider.get();
}

// Hands the editor the instance, the experiment parameters and the dialog's order form. Resources
// are passed only from the constructor; later calls pass null.
void VTEventPlugInPage::HandSettingsPack(wxXmlResource* resources)
{
    if (!m_Editor) return;
    VantrelSDK::VTSdkEditorSettingsPack pack;
    pack.instance = m_Instance;
    pack.resources = resources;
    pack.parameters = m_Experiment.GetParameters();
    pack.form = m_Dialog.GetSettingsOrderForm_OnlyCalledBy_VTEventPlugInPage().get();
    m_Editor->TakeSettingsPack(pack);
}

void VTEventPlugInPage::SetPageValues()
{
    // The menu is filled before SetListControlValues selects in it, and files are loaded after the
    // mode is set.
    if (HasStimulusControls()) {
        PopulateSelectStimListMenu();
        SetListControlValues();
        LoadUsedStimuliFiles();
    }
    HandSettingsPack(nullptr);
    UpdateStimuliControls();
}

void VTEventPlugInPage::GetPageValues(bool dropFiles)
{
    if (dropFiles) {
        DropInternalAndEventFiles();
        // Only list events record the selected list; with file mode selected that id is -1.
        if (Event().IsListEvent()) Event().SetStimListID(GetSelectedStimListID());
    }
    // The editor's unsaved panel state goes into the instance in either case.
    if (m_Editor && m_Instance) m_Editor->WriteStateIntoInstance(*m_Instance);
}

void VTEventPlugInPage::SetListControlValues()
{
    if (!HasStimulusControls()) return;
    const bool isList = Event().IsListEvent();
    // A list event has no files of its own, so any that are loaded are forgotten.
    if (isList) ForgetInternallyKnownFiles();
    // Entry 1 of the mode choice means list and entry 0 means file.
    m_UseListOrFile->SetSelection(isList ? 1 : 0);
    OnStaticOrListControl(isList ? 1 : 0);
    if (m_SelectList && !m_SelectList->IsEmpty()) {
        m_SelectList->SetSelection(0);
        for (unsigned i = 0; i < m_SelectList->GetCount(); ++i)
            if (int(reinterpret_cast<wxIntPtr>(m_SelectList->GetClientData(i))) == Event().GetStimListID())
                m_SelectList->SetSelection(int(i));
    }
}

void VTEventPlugInPage::PopulateSelectStimListMenu()
{
    if (!HasStimulusControls() || !m_SelectList) return;
    m_SelectList->Clear();
    const int plugInID = GetPlugIn() ? GetPlugIn()->GetPlugInID() : -1;
    VTElementsList& lists = m_Experiment.GetReadOnlyElementsOfType(ElementType::StimList);
    for (std::size_t i = 0; i < lists.Size(); ++i) {
        // Only lists whose plug-in id matches this page's plug-in are offered.
        auto* list = dynamic_cast<VTStimList*>(lists[i]);
        if (!list) continue;
        const int kind = list->GetPlugInID();
        // Rapid serial presentation shows the reading lists too.
        if (kind == plugInID || (plugInID == EventPlugIn::RSVP && kind == EventPlugIn::Reading))
            m_SelectList->Append(list->GetName(), reinterpret_cast<void*>(wxIntPtr(list->GetID())));
    }
    RestoreStimListSelection();
}

void VTEventPlugInPage::RestoreStimListSelection()
{
    if (!m_SelectList) return;
    // On the first pass, if the event's list is not in the menu and the editor's choice holds
    // exactly one other list, the event adopts that list and the search runs once more. For
    // example, missing list 7 with choice list 9 sets the event to 9 and the second pass finds 9.
    // An event with id -1, or a list still not found, selects the first entry.
    for (int pass = 0; pass < 2; ++pass) {
        const int eventList = Event().GetStimListID();
        if (eventList == -1) {
            if (!m_SelectList->IsEmpty()) m_SelectList->SetSelection(0);
            return;
        }
        for (unsigned i = 0; i < m_SelectList->GetCount(); ++i)
            if (int(reinterpret_cast<wxIntPtr>(m_SelectList->GetClientData(i))) == eventList) {
                m_SelectList->SetSelection(int(i));
                return;
            }
        // A list the stimulus-list editor just made or edited takes the event's place.
        if (pass == 0 && m_ListChoiceForEditor->GetCount() == 1) {
            auto* list = static_cast<VTStimList*>(m_ListChoiceForEditor->GetClientData(0));
            if (list && int(list->GetID()) != eventList) {
                Event().SetStimListID(int(list->GetID()));
                continue;
            }
        }
        break;
    }
    if (!m_SelectList->IsEmpty()) m_SelectList->SetSelection(0);
}

int VTEventPlugInPage::GetSelectedStimListID() const
{
    // Gives -1 without stimulus controls, in file mode, or with nothing selected.
    if (!HasStimulusControls() || m_UseListOrFile->GetSelection() != 1 || !m_SelectList) return -1;
    const int selection = m_SelectList->GetSelection();
    if (selection == wxNOT_FOUND) return -1;
    return int(reinterpret_cast<wxIntPtr>(m_SelectList->GetClientData(unsigned(selection))));
}

void VTEventPlugInPage::OnStaticOrListControl(int mode)
{
    if (!HasStimulusControls() || (mode != 0 && mode != 1)) return;
    // List mode drops the event's files.
    if (mode == 1) DropInternalAndEventFiles();
    const bool haveLists = m_SelectList && !m_SelectList->IsEmpty();
    // The list menu and the edit button show only when lists exist, and the create button only
    // when none do. The file button shows only in file mode, and only for plug-ins that take
    // files.
    ShowIf(m_SelectList, mode == 1 && haveLists);
    ShowIf(m_EditList, mode == 1 && haveLists);
    ShowIf(m_CreateList, mode == 1 && !haveLists);
    if (GetPlugIn() && GetPlugIn()->TakesStimulusFiles()) ShowIf(m_SelectFile, mode == 0);
    UpdateStimuliControls();
    m_Panel.Layout();
}

// Unloads, then clears the bookkeeping, and gives the instance an empty file list.
void VTEventPlugInPage::ForgetInternallyKnownFiles()
{
    m_UsedFiles.UnloadStimuliFiles();
    m_UsedFiles.ClearAll();
    if (m_Instance) m_Instance->SetLoadedFiles(nullptr, 0);
}

void VTEventPlugInPage::DropInternalAndEventFiles()
{
    ForgetInternallyKnownFiles();
    Event().RemoveAllStimFiles();
}

void VTEventPlugInPage::LoadUsedStimuliFiles()
{
    ForgetInternallyKnownFiles();
    m_UsedFiles.FillFromEvent(Event(), GetPlugIn());
    // If loading fails, the plug-in's own reporting stands in for these logs when it has any. The
    // files are then forgotten, so nothing half-loaded stays in the instance.
    if (LoadCurrentListOfFiles()) return;
    if (!GetPlugIn() || !GetPlugIn()->ReportsOwnLoadFailures()) {
        wxLogError(_("Failed to load a stimulus file."));
        for (const wxString& problem : m_UsedFiles.GetProblems()) wxLogError("%s", problem);
    }
    ForgetInternallyKnownFiles();
}

bool VTEventPlugInPage::LoadCurrentListOfFiles()
{
    // A non-zero result from LoadStimuliFiles means failure.
    if (m_UsedFiles.LoadStimuliFiles(true, false, false, false) != 0) return false;
    const std::vector<wxString>& files = m_UsedFiles.BuildSdkFilesList();
    // The instance gets a pointer and a count into m_UsedFiles' list; an empty list is passed as
    // null with zero.
    if (m_Instance) m_Instance->SetLoadedFiles(files.empty() ? nullptr : files.data(), int(files.size()));
    return true;
}

int VTEventPlugInPage::GetLastExtIndex(const wxString& key, const wxString& wildcard)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config) return 0;
    const wxString stored = config->Read(FilterEntry(key), wxString());
    if (stored.empty()) return 0;
    // The wildcard alternates descriptions and patterns, and the description is stored. With
    // "Images|*.png|All|*.*", a stored "All" is at position 2, which is filter 1. A missing or
    // unknown entry gives 0.
    const wxArrayString tokens = wxSplit(wildcard, '|', '\0');
    const int position = tokens.Index(stored);
    return position == wxNOT_FOUND ? 0 : position / 2;
}

void VTEventPlugInPage::SetLastExtIndex(const wxString& key, const wxString& wildcard, int index)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config) return;
    const wxArrayString tokens = wxSplit(wildcard, '|', '\0');
    // A negative index is clamped to 0. An index past the end stores an empty string, which
    // GetLastExtIndex reads as 0.
    const std::size_t position = std::size_t(std::max(0, index)) * 2;
    config->Write(FilterEntry(key), position < tokens.size() ? tokens[position] : wxString());
    config->Flush();
}

wxString VTEventPlugInPage::PromptForStimFile()
{
    VantrelSDK::VTSdkEventPlugin* plugin = GetPlugIn();
    if (!plugin) return wxString();
    // The title, wildcard and config key all come from the plug-in's strings.
    wxString title, wildcard, key;
    plugin->GetString(102, title);
    plugin->GetString(101, wildcard);
    plugin->GetString(5001, key);
    wxFileDialog chooser(&m_Dialog, title, wxString(), wxString(), wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    chooser.SetFilterIndex(GetLastExtIndex(key, wildcard));
    // A cancelled dialog returns an empty path and leaves the saved filter unchanged.
    if (chooser.ShowModal() != wxID_OK) return wxString();
    SetLastExtIndex(key, wildcard, chooser.GetFilterIndex());
    return chooser.GetPath();
}

wxString VTEventPlugInPage::OnSelectStimulusFile()
{
    wxString suggestion;
    // What is typed on the panel is kept: the settings pack below shows the instance.
    if (m_Editor && m_Instance) m_Editor->WriteStateIntoInstance(*m_Instance);
    if (m_Editor) m_Editor->OnBeforeFilePrompt();
    // The editor's before and after hooks bracket the prompt.
    const wxString path = PromptForStimFile();
    if (!path.empty() && GetPlugIn() && GetPlugIn()->TakesStimulusFiles()) {
        ForgetInternallyKnownFiles();
        Event().RemoveAllStimFilesAndStartFreshWithThisOne(path);
        LoadUsedStimuliFiles();
        // The suggestion is the file name without folder or extension. It is empty when nothing
        // was chosen or the plug-in takes no files.
        suggestion = wxFileName(path).GetName();
    }
    HandSettingsPack(nullptr);
    UpdateStimuliControls();
    if (m_Editor) m_Editor->OnAfterFilePrompt();
    return suggestion;
}

void VTEventPlugInPage::UpdateStimuliControls()
{
    if (!m_Instance) return;
    const bool isList = Event().IsListEvent();
    // The plug-in's editor may update its own controls; a false result skips the host's updates
    // below.
    if (m_Editor && !m_Editor->UpdateOwnStimulusControls(*m_Instance, 0, isList)) return;
    const bool hasFile = Event().GetNumberOfUsedStimFiles() > 0;
    if (wxWindow* attributes = FindOnPanel<wxWindow>(m_Panel, "ID_BT_EDIT_VISUAL_ATTRIBUTES"))
        attributes->Enable(isList || hasFile);
    if (m_SelectFile) m_SelectFile->Enable(!isList);
    const bool takesFiles = GetPlugIn() && GetPlugIn()->TakesStimulusFiles();
    if (wxWindow* preview = FindOnPanel<wxWindow>(m_Panel, "ID_BT_PREVIEW"))
        preview->Enable(!takesFiles || (isList ? Event().GetStimListID() >= 0 : hasFile));
}

wxChoice* VTEventPlugInPage::GetFabricatedStimListChoice()
{
    // The choice holds at most one entry, whose client data is the list itself;
    // RestoreStimListSelection reads it back.
    m_ListChoiceForEditor->Clear();
    const int selected = GetSelectedStimListID();
    if (selected >= 0)
        if (VTStimList* list = m_Experiment.GetStimListIfacePtr(std::uint32_t(selected))) {
            m_ListChoiceForEditor->Append(list->GetName(), static_cast<void*>(list));
            m_ListChoiceForEditor->SetSelection(0);
        }
    return m_ListChoiceForEditor;
}

void VTEventPlugInPage::UpdateEventEditorTab(int tab)
{
    if (m_Editor) m_Editor->OnEventEditorTabChanged(tab);
}

bool VTEventPlugInPage::ProcessPreviewEvent(bool onlyForListEvents)
{
    // Returns false without previewing while another preview is active, or for a non-list event
    // when only list events are wanted.
    if (VTEditEventDlg::IsAPreviewActiveIfSoWarn()) return false;
    if (onlyForListEvents && !Event().IsListEvent()) return false;
    PreviewInTheActualRuntime();
    return true;
}

void VTEventPlugInPage::PreviewInTheActualRuntime()
{
    m_LastPreviewProblem.clear();
    m_LastPreviewRanToItsEnd = false;
    if (VTEditEventDlg::IsAPreviewActiveIfSoWarn()) return;
    // The modified flag and minimal lock state are restored after the run.
    const bool wasModified = m_Experiment.IsModified();
    const bool wasMinimal = m_Experiment.m_LockStateMinimal;
    m_Experiment.SetLockStateMinimal_forUseInPreview(false);

    // The blocks the user had selected are selected again afterwards.
    std::vector<VTBlock*> selectedBlocks;
    VTElementsList& blocks = m_Experiment.GetReadOnlyElementsOfType(ElementType::Block);
    for (std::size_t i = 0; i < blocks.Size(); ++i)
        if (auto* block = dynamic_cast<VTBlock*>(blocks[i]); block && block->IsSelected()) {
            selectedBlocks.push_back(block);
            // The user's blocks are deselected so that only the temporary block is selected during
            // the run.
            block->SetSelected(false);
        }

    std::vector<Minimal_VTElement*> temporaries;
    wxString problem;
    {
        // The dialog is hidden and intensive tasks are off only inside this scope. An exception is
        // kept as the problem, so the cleanup below still runs.
        Orbisk::RAII_TemporaryHidingForOpenModalDialog hiding(&m_Dialog);
        SwitchIntensiveTasks(false, false);
        try {
            RunPreview(temporaries, problem);
        } catch (const std::exception& e) {
            problem = wxString::FromUTF8(e.what());
        }
        SwitchIntensiveTasks(true, true);
    }

    // Whatever happened, the experiment is left as it was.
    // A locked experiment refuses deletions through the manager; the preview's own
    // temporaries go all the same.
    wxString lockReason;
    // The temporaries are removed whether the preview ran, failed or threw.
    if (!temporaries.empty()) {
        if (m_Experiment.IsLocked(lockReason))
            m_Experiment.DeleteElementsAndTheirLinks(temporaries);
        else
            VTDeletionMgr(nullptr, &m_Experiment, temporaries).HandleDeletion(0, false, true);
    }
    for (VTBlock* block : selectedBlocks) block->SetSelected(true);
    m_Experiment.SetLockStateMinimal_forUseInPreview(wasMinimal);
    m_Experiment.Modify(wasModified);
    // Preview run options are reverted after the temporary group they point at has been removed.
    m_Experiment.GetRunOptions().RevertPreviewSettings();
    if (!problem.empty()) {
        m_LastPreviewProblem = problem;
        wxLogError(_("The preview could not run: %s"), problem);
    }
}

// Returns true only if the experiment was built, ran, and reported no failure.
bool VTEventPlugInPage::RunPreview(std::vector<Minimal_VTElement*>& temporaries, wxString& problem)
{
    VantrelSDK::VTSdkEventPlugin* plugin = GetPlugIn();
    if (!plugin || !m_Instance) {
        problem = _("the event has no event type.");
        return false;
    }
    VTEvent& event = Event();
    // A file that cannot be presented is named before anything is shown.
    if (!event.IsListEvent() && plugin->TakesStimulusFiles()) {
        if (event.GetNumberOfUsedStimFiles() == 0) {
            problem = _("the event has no stimulus file.");
            return false;
        }
        VTUsedStimuliFiles files(true);
        files.FillFromEvent(event, plugin);
        if (files.LoadStimuliFiles(true, false, false, false) != 0) {
            problem = wxJoin(wxArrayString(files.GetProblems().size(), files.GetProblems().data()), '\n', '\0');
            return false;
        }
    }

    // Each element is named, added to the experiment, and recorded, so the caller removes it even
    // if a later step fails.
    const auto add = [&](Minimal_VTElement* element, const wxString& name) {
        element->SetName(name);
        m_Experiment.GetElementsOfType(element->GetElementType()).AddElement(element, -1);
        temporaries.push_back(element);
    };
    auto* group = new VTParticipantGroup(&m_Experiment);
    add(group, "Temp Preview Group");
    // Applies the preview run settings for the temporary group.
    m_Experiment.GetRunOptions().ApplyPreviewSettings(int(group->GetID()));
    auto* block = new VTBlock(&m_Experiment);
    add(block, "Temp Preview Block");
    block->SetSelected(true);
    group->AddUsedBlock(block);
    // A plug-in that does not present visually gets an extra trial with a backdrop event, placed
    // in the block before the event's own trial.
    if (!plugin->PresentsVisually()) {
        auto* infoTrial = new VTTrial(&m_Experiment);
        add(infoTrial, "Temp Preview Info Trial");
        auto* backdrop = new VTEvent(&m_Experiment);
        add(backdrop, "Temp Preview Backdrop");
        ConfigureFakeBackdropEventForNonVisualTypedEventPreview(*backdrop);
        infoTrial->AddUsedEvent(backdrop);
        block->AddUsedTrial(infoTrial);
    }
    auto* trial = new VTTrial(&m_Experiment);
    add(trial, "Temp Preview Trial");
    auto* copy = new VTEvent(&m_Experiment);
    copy->CopySettingsFrom(event);
    // A temporary instance carries the editor's unsaved state into the copied event. It is deleted
    // once the copy is configured, before the event is named and added.
    VantrelSDK::VTSdkEventInstance* current = plugin->NewEventInstance_CallerMustDelete();
    current->CopySettingsFrom(*m_Instance);
    if (m_Editor) m_Editor->WriteStateIntoInstance(*current);
    ConfigureSelfForPreview(*copy, *current);
    plugin->DeleteEventInstance(current);
    add(copy, event.GetName());
    trial->AddUsedEvent(copy);
    block->AddUsedTrial(trial);

    const bool showGrid = m_ShowGrid && m_ShowGrid->GetValue();
    VTCompiledExperiment compiled([](bool allow, bool second) { SwitchIntensiveTasks(allow, second); });
    bool ran = false;
    if (!m_Experiment.InstructCompiledExperimentBuilderToBuild(compiled, true)) {
        problem = _("the experiment could not be built for the preview.");
    } else {
        // Whether the run reached its end is recorded separately from any failure in the report.
        m_LastPreviewRanToItsEnd = compiled.Run(true, showGrid);
        ran = true;
        if (!compiled.GetLastReport().failure.empty()) problem = compiled.GetLastReport().failure;
    }
    block->SetSelected(false);
    return ran && problem.empty();
}

}  // namespace Vantrel
