/*
 * Builds and runs the participant-input dialog. The constructor puts the keyboard (a null entry)
 * and every input plug-in into m_PlugIns, then fills the checkable device list and both page
 * switchers from that one vector. It pushes handlers that route check-box clicks and
 * responses-list buttons back into the dialog. Ticking a row goes through OnCheckedChanged, which
 * loads or removes the device in the experiment; DoSelectDevice then shows the settings page or
 * the picture and binds that page's responses list to the shared list adapter. PseudoDestructor
 * runs once, from Destroy or the destructor, pops the pushed handlers and stores ticked panels'
 * values into their plug-ins.
 */
#include "VTParticipantInputDlg.h"

#include "KeyboardDevice.h"
#include "VTEditResponseDlg.h"

#include <DialogClasses/ElementEditorCore.h>
#include <DialogClasses/EditVTElementT.h>
#include <UserInterface/Dialogs/ModalSheetSupport.h>
#include <UserInterface/Dialogs/ModalSheetWHyperlink.h>
#include <UserInterface/Dialogs/wxAlertBox.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTPlugInCommon/GeneralHelpers.h>
#include <VTPlugInCommon/VTListViews.h>
#include <VTPlugInCommon/VTPanels.h>
#include <VTPlugInCommon/VTPlugInKinds.h>
#include <VTPlugInCommon/VTPresenter.h>
#include <VTPlugInCommon/VTSdkInputPlugin.h>
#include <VTPlugInCommon/VTSdkWindowHelpers.h>
#include <VTRuntime/VTPlugIn.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <memory>

namespace Vantrel {

namespace {

// Looks a child up first by window name, then by the XRC id made from the same name; a null page
// gives null.
wxWindow* FindChildByName(wxWindow* page, const char* name)
{
    if (!page) return nullptr;
    if (wxWindow* byName = wxWindow::FindWindowByName(name, page)) return byName;
    return page->FindWindow(wxXmlResource::GetXRCID(name));
}

// A page for a device that brings none of its own, so rows and pages stay aligned.
wxWindow* PlaceholderPage(wxWindow* parent, const wxString& text)
{
    // Nothing adds the panel to the switcher explicitly: callers count on the new child becoming
    // the parent's next page, so the returned pointer may be dropped.
    auto* page = new wxPanel(parent);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(page, wxID_ANY, text), 0, wxALL, 12);
    page->SetSizer(sizer);
    return page;
}

// A second id that the Preview handlers are bound to, beside the layout's ID_PREVIEW.
constexpr int kPreviewButtonID = 29916;

}  // namespace

// Only left clicks and key presses are intercepted; every other event reaches the list, under
// which this handler is pushed.
wxBEGIN_EVENT_TABLE(VTCheckedChangedEvtHandler, wxEvtHandler)
    EVT_LEFT_DOWN(VTCheckedChangedEvtHandler::OnLeftClick)
    EVT_KEY_DOWN(VTCheckedChangedEvtHandler::OnKeyDown)
wxEND_EVENT_TABLE()

void VTCheckedChangedEvtHandler::OnLeftClick(wxMouseEvent& event)
{
    int flags = 0;
    const long row = m_List->HitTest(event.GetPosition(), flags);
    // A click anywhere but on a row's icon, which is the check mark image, is left to the list
    // untouched.
    if (row == wxNOT_FOUND || !(flags & wxLIST_HITTEST_ONITEMICON)) {
        event.Skip();
        return;
    }
    // Agreed: the list toggles the box as usual; refused: the click ends here.
    if (m_Dialog->OnCheckedChanged(int(row), !m_List->IsChecked(row))) event.Skip();
}

void VTCheckedChangedEvtHandler::OnKeyDown(wxKeyEvent& event)
{
    // The list toggles the selected row on Space; the device follows only when the dialog agrees.
    const long row = m_List->GetSelection();
    // Space with a modifier, no selected row, or greyed marks in a locked experiment pass through
    // as plain keys.
    if (event.GetKeyCode() != WXK_SPACE || event.HasAnyModifiers() || row < 0 || !m_List->ChecksEnabled()) {
        event.Skip();
        return;
    }
    if (m_Dialog->OnCheckedChanged(int(row), !m_List->IsChecked(row))) event.Skip();
}

// The dialog lives on the heap and is closed with Destroy after ShowModal returns, so
// PseudoDestructor runs while its windows still exist.
void VTParticipantInputDlg::LaunchModalParticipantInputDlg(wxWindow* parent, VTExperiment* experiment, int deviceID)
{
    auto* dialog = new VTParticipantInputDlg(parent, experiment, deviceID);
    dialog->ShowModal();
    dialog->Destroy();
}

VTParticipantInputDlg::VTParticipantInputDlg(wxWindow* parent, VTExperiment* experiment, int deviceID)
    : VTDialogBase(parent, experiment, "dlg_participant_input")
{
    // All three controls come from the XRC layout; if any is missing, the rest of the setup is
    // skipped and the dialog stays empty.
    m_MainSwitcher = dynamic_cast<VTPanelSwitcher*>(ElementEditorCore::FindByXrcName(this, "panel_switcher_main"));
    m_PictureSwitcher = dynamic_cast<VTPanelSwitcher*>(ElementEditorCore::FindByXrcName(this, "panel_switcher_bmp"));
    m_DevicesList = dynamic_cast<VTListCtrlCheckableSimple*>(ElementEditorCore::FindByXrcName(this, "list_available"));
    if (!m_MainSwitcher || !m_PictureSwitcher || !m_DevicesList) {
        wxLogError(_("The participant input dialog could not be built."));
        return;
    }
    m_DevicesList->InitColumns();
    // The layout's cancel button serves as Done; OnDone decides whether the dialog may close.
    if (wxWindow* done = ElementEditorCore::FindByXrcName(this, "wxID_CANCEL"))
        Bind(wxEVT_BUTTON, &VTParticipantInputDlg::OnDone, this, done->GetId());
    else
        wxLogError("Failed to locate button for button event.");

    // Row order is fixed here: index 0 is null for the keyboard, then the input plug-ins in the
    // order GetPlugInsList gives them; every row lookup goes through this vector.
    std::vector<VTPlugIn*> inputs;
    VTPlugIn::GetPlugInsList(inputs, VantrelSDK::VT_PLUGIN_KIND_INPUT);
    m_PlugIns.push_back(nullptr);  // the keyboard
    m_PlugIns.insert(m_PlugIns.end(), inputs.begin(), inputs.end());
    // Every help-text book starts on page 1; ResponsesFillList later picks the page for the shown
    // device.
    HideResponsesPriorityHelpText();

    const std::vector<int> used = m_Experiment->GetInputPlugInIDsInUse();
    // `first` is the row of the first used device, or 0 when none is used.
    int first = PopulateDevicesListbox(used);
    // In a locked experiment the devices are shown as they are, their marks greyed.
    m_DevicesList->EnableChecks(!ExperimentLocked());
    // The requested device wins over the first used one, but only when it is ticked. For example,
    // with rows 1 and 3 ticked and deviceID equal to row 3's id, `first` becomes 3. If row 3 is
    // not ticked, `first` stays 1.
    for (int row = 0; row < int(m_PlugIns.size()); ++row)
        if (deviceID >= 0 && DeviceID(row) == deviceID && m_DevicesList->IsChecked(row)) first = row;
    // PopulateNotebook walks m_PlugIns in the same order and gives each device one page in each
    // switcher, so page indices match rows.
    PopulateNotebook();

    // Pushed onto the list so it sees clicks and keys before the list toggles a mark;
    // PseudoDestructor removes and deletes it.
    m_CheckedChangedHandler = new VTCheckedChangedEvtHandler(this, m_DevicesList);
    m_DevicesList->PushEventHandler(m_CheckedChangedHandler);

    m_DevicesList->Bind(wxEVT_LIST_ITEM_SELECTED, &VTParticipantInputDlg::OnSelectDevice, this);
    Bind(VT_EVT_MODEL_CHANGED, &VTParticipantInputDlg::OnModelChanged, this);
    const int previewID = wxXmlResource::GetXRCID("ID_PREVIEW");
    // Both ids get the same update-UI and click handlers, so whichever Preview button the layout
    // holds works.
    for (int id : {previewID, kPreviewButtonID}) {
        Bind(wxEVT_UPDATE_UI, &VTParticipantInputDlg::OnUpdatePreviewButton, this, id);
        Bind(wxEVT_BUTTON, &VTParticipantInputDlg::ResponsesPreview, this, id);
    }

    // The dialog starts with the settings switcher shown, then is fitted to the minimum size
    // PopulateNotebook gave that switcher.
    UpdatePanelsVisibilty(true);
    if (GetSizer()) {
        GetSizer()->SetSizeHints(this);
        GetSizer()->Fit(this);
    }
    Layout();
    // An empty list has no row to select, so the default `first` of 0 would be out of range.
    if (m_DevicesList->GetItemCount() > 0) m_DevicesList->SetSelection(first);
}

// Both this and Destroy call PseudoDestructor; its flag turns the second call into a no-op.
VTParticipantInputDlg::~VTParticipantInputDlg() { PseudoDestructor(); }

bool VTParticipantInputDlg::Destroy()
{
    PseudoDestructor();
    return VTDialogBase::Destroy();
}

VTPlugIn* VTParticipantInputDlg::PlugInOf(int row) const
{
    // Out-of-range rows, and row 0 itself, give null; callers read null as the keyboard or as no
    // device.
    return row >= 0 && size_t(row) < m_PlugIns.size() ? m_PlugIns[size_t(row)] : nullptr;
}

int VTParticipantInputDlg::DeviceID(int row) const
{
    // Row 0 maps to the keyboard's fixed id; other rows map to their plug-in's id, or to -1 past
    // the end.
    if (row == kKeyboardRow) return InputPlugIn::Keyboard;
    VTPlugIn* plugin = PlugInOf(row);
    return plugin ? plugin->GetPlugInID() : -1;
}

int VTParticipantInputDlg::CurrentRow() const { return m_MainSwitcher ? m_MainSwitcher->GetSelectedPageIndex() : -1; }
wxWindow* VTParticipantInputDlg::CurrentPage() const
{
    return m_MainSwitcher ? m_MainSwitcher->GetSelectedPage() : nullptr;
}

bool VTParticipantInputDlg::ExperimentLocked() const
{
    // Only the locked state is needed here; the reason text is discarded.
    wxString reason;
    return m_Experiment->IsLocked(reason);
}

void VTParticipantInputDlg::ConfigurePanel(int row)
{
    // Loads the plug-in's current state into its existing panel, editable only when unlocked. The
    // keyboard is skipped, and so is a plug-in with no panel or no input interface.
    VTPlugIn* plugin = PlugInOf(row);
    wxWindow* panel = plugin ? plugin->GetConfigPanelNoCreate() : nullptr;
    VantrelSDK::VTSdkInputPlugin* input = plugin ? plugin->GetSdkBaseInputPtr() : nullptr;
    if (!panel || !input) return;
    if (auto helper = input->GetParticipantInputWindowHelper())
        helper->ConfigureWindowUsingCurrentPluginState(*panel, !ExperimentLocked());
}

int VTParticipantInputDlg::PopulateDevicesListbox(const std::vector<int>& used)
{
    // Rebuilds the rows from m_PlugIns. Each row gets its name, the keyboard's being a translated
    // "Keyboard", and a mark when its device id is in `used`. For example, `used` holding only row
    // 2's id ticks row 2 alone and returns 2.
    m_DevicesList->Clear();
    int first = -1;
    for (size_t i = 0; i < m_PlugIns.size(); ++i) {
        const int row = int(i);
        const wxString name = m_PlugIns[i] ? m_PlugIns[i]->GetName() : wxString(_("Keyboard"));
        m_DevicesList->Append(name);
        const bool isUsed = std::find(used.begin(), used.end(), DeviceID(row)) != used.end();
        m_DevicesList->Check(row, isUsed);
        if (isUsed) {
            ConfigurePanel(row);
            if (first < 0) first = row;
        }
    }
    // Showing the settings as they are is no change to the document.
    return first < 0 ? 0 : first;
}

void VTParticipantInputDlg::PopulateNotebook()
{
    // Each device adds exactly one page to each switcher, real or placeholder, so indices stay
    // aligned with rows.
    for (size_t i = 0; i < m_PlugIns.size(); ++i) {
        VTPlugIn* plugin = m_PlugIns[i];
        if (!plugin) {
            // The keyboard's settings page goes into the main switcher, and only a named
            // placeholder goes into the picture switcher.
            m_KeyboardPage = new KeyboardDevicePage(m_MainSwitcher);
            PlaceholderPage(m_PictureSwitcher, _("Keyboard"));
            continue;
        }
        // The reset comes before GetConfigPanel, so that PseudoDestructor can tell whether the
        // panel was seen during this dialog.
        if (auto* tracked = dynamic_cast<Orbisk::PanelWithVisibilityTracking*>(plugin->GetConfigPanelNoCreate()))
            tracked->ResetToNeverShown();
        wxWindow* panel = plugin->GetConfigPanel(m_MainSwitcher);
        // A plug-in with no panel still gets a page, so later plug-ins keep their row index.
        if (!panel) PlaceholderPage(m_MainSwitcher, wxString::Format(_("%s has no settings."), plugin->GetName()));
        // The page count is taken before the picture is tried, so the check below can see whether
        // anything was added.
        const int pictures = m_PictureSwitcher->GetPageCount();
        wxXmlResource* resources = plugin->GetResources();
        // Without resources, the plug-in may attach its own splash panel. With resources, its
        // "device_picture" panel is loaded only when the plug-in also has a settings panel.
        if (!resources) {
            if (VantrelSDK::VTSdkInputPlugin* input = plugin->GetSdkBaseInputPtr())
                input->AttachInputPluginSplashPanel(m_PictureSwitcher);
        } else if (panel && resources->GetResourceNode("device_picture")) {
            // A device without a picture of its own gets the placeholder below, without an error.
            resources->LoadPanel(m_PictureSwitcher, "device_picture");
        }
        if (m_PictureSwitcher->GetPageCount() == pictures) PlaceholderPage(m_PictureSwitcher, plugin->GetName());
    }
    // The switcher lays out no sizer of its own: it takes the largest page's size, so
    // that no page's controls are squeezed out of sight.
    wxSize largest = m_MainSwitcher->GetMinSize();
    // For example, pages with best sizes 300x200 and 250x400 give a minimum of 300x400, or more if
    // the switcher's own minimum is already larger.
    for (int i = 0; i < m_MainSwitcher->GetPageCount(); ++i) largest.IncTo(m_MainSwitcher->GetPage(i)->GetBestSize());
    m_MainSwitcher->SetMinSize(largest);
    AddListEventHandlingThroughoutNotebook();
}

void VTParticipantInputDlg::AddListEventHandlingThroughoutNotebook()
{
    for (int i = 0; i < m_MainSwitcher->GetPageCount(); ++i) {
        wxWindow* page = m_MainSwitcher->GetPage(i);
        // One handler per page: a second would answer every button twice.
        if (!page || !m_PagesWithHandler.insert(page).second) continue;
        // Each handler gets the shared editor adapter, whose methods call this dialog's Responses*
        // methods for the current device.
        page->PushEventHandler(new VTOrderedListEditorEvtHandler(&m_ResponsesEditorAdapter));
    }
}

void VTParticipantInputDlg::UpdatePanelsVisibilty(bool showSettings)
{
    // Exactly one switcher is visible: the settings for a ticked device, the picture otherwise.
    m_MainSwitcher->Show(showSettings);
    m_PictureSwitcher->Show(!showSettings);
    Layout();
}

void VTParticipantInputDlg::DoSelectDevice(int row, bool checked)
{
    // Both switchers move to the same row, so whichever one is shown matches the device.
    UpdatePanelsVisibilty(checked);
    m_MainSwitcher->SelectPage(row);
    m_PictureSwitcher->SelectPage(row);
    // A ticked device's tracked panel is registered as visible; PseudoDestructor reads
    // WasDisplayed when it decides whether to store the panel.
    if (auto* tracked = dynamic_cast<Orbisk::PanelWithVisibilityTracking*>(m_MainSwitcher->GetPage(row)))
        if (checked) tracked->ForceRegisterAsVisible();
    if (VTSimpleListView* list = GetResponsesListControl(row)) {
        // The columns are set up once, the first time the page is shown. The adapter is then
        // pointed at this page's list, so the editor handlers act on it.
        if (list->GetColumnCount() == 0) list->InitColumns();
        m_ResponsesListAdapter.Bind(list);
        ResponsesFillList();
    }
}

VTSimpleListView* VTParticipantInputDlg::GetResponsesListControl(int row)
{
    if (row < 0 || row >= m_MainSwitcher->GetPageCount()) {
        wxLogError("No such plugin index %d.", row);
        return nullptr;
    }
    // Each page's responses list is its child named "list"; a page without one, such as a
    // placeholder, gives null.
    return dynamic_cast<VTSimpleListView*>(FindChildByName(m_MainSwitcher->GetPage(row), "list"));
}

void VTParticipantInputDlg::ResponsesFillList()
{
    // Works on the shown page, not on a row passed in.
    const int row = CurrentRow();
    VTSimpleListView* list = row >= 0 ? GetResponsesListControl(row) : nullptr;
    if (!list) return;
    list->Clear();
    const int id = DeviceID(row);
    VTElementsList& responses = m_Experiment->GetElementsOfType(ElementType::Response);
    // Lists only the current device's responses that are not hidden from the participant, in the
    // experiment's element order. Each row carries its VTResponse pointer as item data, which
    // Delete and the moves read back.
    for (size_t i = 0; i < responses.Size(); ++i) {
        auto* response = dynamic_cast<VTResponse*>(responses[i]);
        if (response && response->GetPlugInID() == id && !response->IsHiddenFromParticipant())
            list->AppendWithData(response->GetName(), reinterpret_cast<wxUIntPtr>(response));
    }
    // The help-text page depends on whether the list shows more than one response.
    ShowOneResponsesPriorityHelpText(PlugInOf(row), list->GetItemCount() > 1);
}

wxWindow* VTParticipantInputDlg::ConfigPanelOf(VTPlugIn* plugin) const
{
    return plugin ? plugin->GetConfigPanelNoCreate() : m_KeyboardPage;
}

void VTParticipantInputDlg::ShowOneResponsesPriorityHelpText(VTPlugIn* plugin, bool manyResponses)
{
    wxWindow* panel = ConfigPanelOf(plugin);
    // The book is looked up inside the device's settings panel; if none is found, nothing changes.
    wxWindow* book = FindChildByName(panel, "book_for_helptext");
    // Panels made after the dialog hid the books' selectors have theirs still.
    if (auto* hidden = dynamic_cast<Orbisk::OrbiskChoiceBookWithHiddenCtrl*>(book)) hidden->ConcealChoiceControl();
    // Page 0 when more than one response is listed, page 1 otherwise.
    if (auto* any = dynamic_cast<wxBookCtrlBase*>(book)) any->SetSelection(manyResponses ? 0 : 1);
}

void VTParticipantInputDlg::HideResponsesPriorityHelpText()
{
    // Sets every device's book, the keyboard's included, to page 1, the same page
    // ShowOneResponsesPriorityHelpText picks for one response or none.
    for (VTPlugIn* plugin : m_PlugIns) {
        wxWindow* panel = ConfigPanelOf(plugin);
        wxWindow* book = FindChildByName(panel, "book_for_helptext");
        if (auto* hidden = dynamic_cast<Orbisk::OrbiskChoiceBookWithHiddenCtrl*>(book)) hidden->ConcealChoiceControl();
        if (auto* any = dynamic_cast<wxBookCtrlBase*>(book)) any->SetSelection(1);
    }
}

// An index of -1 asks the editor for a new response; any other value edits one in the current
// device's list.
bool VTParticipantInputDlg::ResponsesEditItem(int index)
{
    const int row = CurrentRow();
    VTPlugIn* plugin = PlugInOf(row);
    // The keyboard's editor comes from its own resources, as a plug-in's from the plug-in's.
    wxXmlResource* own = plugin ? plugin->GetResources() : KeyboardResponseResources();
    // wxXmlResource::Set returns the resources it replaces. The edit dialog therefore loads its
    // layout from the device's own resources, and `restore` puts the global set back on every
    // exit, exceptions included.
    wxXmlResource* previous = own ? wxXmlResource::Set(own) : nullptr;
    auto restore = [&] {
        if (own) wxXmlResource::Set(previous);
    };
    // Sets the experiment's id for new responses to the current device's id before the dialog
    // opens.
    m_Experiment->SetNewSDKResponsePlugInID(DeviceID(row));
    VTSimpleListView* list = GetResponsesListControl(row);
    if (!list) {
        restore();
        return false;
    }
    VantrelSDK::VTSdkInputPlugin* input = plugin ? plugin->GetSdkBaseInputPtr() : nullptr;
    // A plug-in with an input interface reports that interface's id; otherwise the row's device id
    // is used.
    const int reportedID = input ? input->GetPlugInID() : DeviceID(row);
    boost::shared_ptr<VantrelSDK::Interface_EditResponseWindowHelper> helper;
    // Only the keyboard gets the built-in helper; a plug-in without an input interface gets none.
    if (input)
        helper = input->GetEditResponseWindowHelper();
    else if (!plugin)
        helper = MakeKeyboardResponseHelper();
    bool ok = false;
    try {
        ok = FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditResponseDlg>(
            this, m_Experiment, list, index == -1, false, reportedID, 0, helper);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // The document is marked modified only when the dialog reports success.
    if (ok) m_Experiment->Modify(true);
    return ok;
}

void VTParticipantInputDlg::ResponsesDeleteItem(unsigned)
{
    VTSimpleListView* list = GetResponsesListControl(CurrentRow());
    if (!list) return;
    const int selected = list->GetSelection();
    // The selected row's item data is the response pointer stored by ResponsesFillList.
    auto* response = selected >= 0 ? reinterpret_cast<VTResponse*>(list->GetUserData(selected)) : nullptr;
    if (response) {
        // After a deletion the list is rebuilt; when the user declines, the same row is selected
        // again.
        if (ElementEditorCore::DeleteElementAfterAsking(this, m_Experiment, response)) {
            ResponsesFillList();
        } else {
            list->SetSelection(selected);
        }
    }
    m_DevicesList->SetFocus();
}

void VTParticipantInputDlg::DoMoveItem(int index, int direction)
{
    // A locked experiment's order is left alone, matching CanMoveItems.
    if (ExperimentLocked()) return;
    VTSimpleListView* list = GetResponsesListControl(CurrentRow());
    const int other = index + direction;
    // For example, index 0 with direction -1 gives `other` -1, so nothing moves; the last row
    // moving down is refused the same way.
    if (!list || index < 0 || other < 0 || other >= list->GetItemCount()) return;
    auto* a = reinterpret_cast<VTResponse*>(list->GetUserData(index));
    auto* b = reinterpret_cast<VTResponse*>(list->GetUserData(other));
    if (!a || !b) return;
    // The swap happens in the experiment's own response list, found by pointer; the document is
    // modified only when the exchange succeeds.
    if (m_Experiment->GetElementsOfType(ElementType::Response).ExchangeElementsByPointer(a, b))
        m_Experiment->Modify(true);
}

bool VTParticipantInputDlg::HasResponses(int deviceID) const
{
    // Counts hidden responses too, unlike ResponsesFillList.
    VTElementsList& responses = m_Experiment->GetReadOnlyElementsOfType(ElementType::Response);
    for (size_t i = 0; i < responses.Size(); ++i)
        if (auto* response = dynamic_cast<VTResponse*>(responses[i]); response && response->GetPlugInID() == deviceID)
            return true;
    return false;
}

bool VTParticipantInputDlg::IsResponseUsedInEvents(VTResponse& response)
{
    return m_Experiment->GetNumberOfEventsUsingResponse(&response) > 0;
}

void VTParticipantInputDlg::GetMemoryBitmap(const wxString& name, wxBitmap& out)
{
    // Opens the name through wxFileSystem. A missing file, missing stream or unreadable image
    // leaves `out` unchanged.
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(name));
    if (!file || !file->GetStream()) return;
    wxImage image(*file->GetStream(), wxBITMAP_TYPE_ANY);
    if (image.IsOk()) out = wxBitmap(image);
}

bool VTParticipantInputDlg::OnCheckedChanged(int row, bool checked)
{
    // A locked experiment refuses every change, so the mark stays as it was.
    if (ExperimentLocked()) return false;
    VTPlugIn* plugin = PlugInOf(row);
    if (!checked) {
        // Unticking removes the device from the experiment; the keyboard, having no plug-in, is
        // removed by id.
        const bool removed = plugin ? m_Experiment->RemoveInputPluginFromExperiment(this, plugin)
                                    : m_Experiment->RemoveInputPluginFromExperimentByID(this, DeviceID(row));
        // When the removal is refused, the row is ticked again and the click is refused.
        if (!removed) {
            m_DevicesList->Check(row, true);
            return false;
        }
    } else {
        // A conflict only warns; the device is loaded anyway.
        CheckConflicts(row);
        const bool loaded =
            plugin ? m_Experiment->LoadInputPlugin(plugin, true) : m_Experiment->LoadInputPluginByID(DeviceID(row));
        ConfigurePanel(row);
        if (!loaded) return false;
        // A device comes with its responses; one that still has some (a document that
        // kept them while the device was off) keeps those instead of gaining copies.
        if (plugin && !HasResponses(DeviceID(row))) m_Experiment->CreateDefaultResponsesOfPlugIn(plugin);
    }
    // Rechecks the pages, so any page not yet carrying a handler gets one; pages already handled
    // are skipped.
    AddListEventHandlingThroughoutNotebook();
    m_DevicesList->SetSelection(row);
    // The page is shown for the new state here; returning true then lets the list toggle the mark
    // itself.
    DoSelectDevice(row, checked);
    m_Experiment->Modify(true);
    return true;
}

void VTParticipantInputDlg::CheckConflicts(int row)
{
    VTPlugIn* plugin = PlugInOf(row);
    // The keyboard is not checked for conflicts. The plug-ins it is compared with leave out the
    // null keyboard entry at index 0, and an empty name back means no conflict.
    if (!plugin) return;
    std::vector<VTPlugIn*> inputs(m_PlugIns.begin() + 1, m_PlugIns.end());
    const wxString other = VTPlugIn::DoesThisPluginConflictWithSome_LOADED_and_USED_Plugin(
        plugin, m_Experiment->GetInputPlugInIDsInUse(), inputs);
    if (other.empty()) return;
    ModalSheetWHyperlinkBox(wxGetTopLevelParent(this),
                            wxString::Format(_("This input device may conflict with %s.  However, both can be used if "
                                               "they are each set to only look for input when a correct response "
                                               "has been defined."),
                                             other),
                            _("Click for additional information."),
                            _("https://support.studystation.example/input-devices/conflicts"), 22439, "wxART_HELP");
}

void VTParticipantInputDlg::OnSelectDevice(wxListEvent& event)
{
    // Skipped so the list still handles the selection. The adapter is unbound first, so no list
    // editor acts on the previous page during the switch.
    event.Skip();
    m_ResponsesListAdapter.Bind(nullptr);
    const int row = int(event.GetIndex());
    if (row >= 0 && row < m_DevicesList->GetItemCount()) DoSelectDevice(row, m_DevicesList->IsChecked(row));
}

void VTParticipantInputDlg::OnModelChanged(wxNotifyEvent& event)
{
    // On a model change, the current plug-in's responses are replaced by its defaults if the
    // experiment agrees to delete them; otherwise the change is vetoed. The keyboard row does
    // nothing.
    const int row = CurrentRow();
    VTPlugIn* plugin = PlugInOf(row);
    if (!plugin) return;
    if (m_Experiment->DeleteThePlugInsResponses(this, plugin)) {
        m_Experiment->CreateDefaultResponsesOfPlugIn(plugin);
        m_Experiment->Modify(true);
        ResponsesFillList();
    } else {
        event.Veto();
    }
}

void VTParticipantInputDlg::OnDone(wxCommandEvent& event)
{
    // Closing is allowed only with at least one device ticked, or at any time in a locked
    // experiment; Skip lets the button close the dialog.
    bool anyChecked = false;
    for (int row = 0; row < m_DevicesList->GetItemCount(); ++row)
        anyChecked = anyChecked || m_DevicesList->IsChecked(row);
    if (!anyChecked && !ExperimentLocked()) {
        wxAlertBox(wxGetTopLevelParent(this), 16491, wxString(),
                   _("Experiments must have at least one input device selected."), _("No participant input devices"), 0,
                   wxString(), _("OK"), "wxART_HELP");
    } else {
        event.Skip();
    }
    // The devices in use are written to the config on every Done, whether or not the dialog
    // closes.
    VTPlugIn::WriteUsedPluginsToConfig(wxConfigBase::Get(), m_Experiment->GetInputPlugInIDsInUse());
}

void VTParticipantInputDlg::OnUpdatePreviewButton(wxUpdateUIEvent& event)
{
    const int row = CurrentRow();
    // Preview is enabled only when the shown page's responses list has rows.
    VTSimpleListView* list = row >= 0 && row < m_MainSwitcher->GetPageCount() ? GetResponsesListControl(row) : nullptr;
    event.Enable(list && list->GetItemCount() > 0);
}

void VTParticipantInputDlg::ResponsesPreview(wxCommandEvent&)
{
    // This dialog, and a parent that is a dialog, are hidden during the preview and shown again
    // when the guards go out of scope.
    Orbisk::RAII_TemporaryHidingForOpenModalDialog hideThis(this);
    std::unique_ptr<Orbisk::RAII_TemporaryHidingForOpenModalDialog> hideParent;
    if (auto* parent = dynamic_cast<wxDialog*>(GetParent()))
        hideParent = std::make_unique<Orbisk::RAII_TemporaryHidingForOpenModalDialog>(parent);
    VantrelSDK::VTPresenter* presenter = VantrelSDK::GetPresenter();
    presenter->StartPresentation(true, true);
    VTPlugIn::BuildAllPlugInsListsOfSdkResponses();
    const int w = presenter->GetScreenWidth(), h = presenter->GetScreenHeight();
    // Each rectangle's x and y offset its centre from the screen centre. On a 1920x1080 screen,
    // x=100, y=0, 200x100 gives a rectangle at (960+100-100, 540+0-50) = (960, 490).
    for (const VTExperiment::OnScreenResponseRect& r : m_Experiment->GetOnScreenResponseRectsForPreview())
        presenter->AddLabelledRectangle(
            wxRect(w / 2 + r.x - r.width / 2, h / 2 + r.y - r.height / 2, r.width, r.height), r.label);
    // Pending events are dispatched while waiting for Escape; with nothing pending, each turn
    // waits up to 10 ms.
    while (!presenter->UserConfirmedEscapeKeyPress()) {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            if (loop->Pending())
                loop->Dispatch();
            else
                loop->DispatchTimeout(10);
        }
    }
    presenter->TerminatePresentation();
}

void VTParticipantInputDlg::PseudoDestructor()
{
    if (m_PseudoDestroyed) return;
    m_PseudoDestroyed = true;
    if (m_CheckedChangedHandler && m_DevicesList) {
        m_DevicesList->RemoveEventHandler(m_CheckedChangedHandler);
        delete m_CheckedChangedHandler;
        m_CheckedChangedHandler = nullptr;
    }
    // The list-editor handlers pushed on the pages are popped and deleted.
    for (wxWindow* page : m_PagesWithHandler)
        Orbisk::GeneralAppHelpers::PopRemoveDeleteAllCustomEventHandlers(page, false);
    m_PagesWithHandler.clear();
    bool anyTracked = false, anyDisplayed = false;
    // Each ticked plug-in's panel values go back into the plug-in, and every plug-in is told its
    // config dialog closed. Index i is also the plug-in's row, so the mark read belongs to it.
    for (size_t i = 0; i < m_PlugIns.size(); ++i) {
        VTPlugIn* plugin = m_PlugIns[i];
        if (!plugin) continue;
        wxWindow* panel = plugin->GetConfigPanelNoCreate();
        auto* tracked = dynamic_cast<Orbisk::PanelWithVisibilityTracking*>(panel);
        if (tracked) {
            anyTracked = true;
            anyDisplayed = anyDisplayed || tracked->WasDisplayed();
        }
        if (panel && m_DevicesList && m_DevicesList->IsChecked(long(i))) {
            // A panel never shown holds no edits of the user's: storing it could only do harm.
            if (!tracked || tracked->WasDisplayed())
                if (VantrelSDK::VTSdkInputPlugin* input = plugin->GetSdkBaseInputPtr())
                    if (auto helper = input->GetParticipantInputWindowHelper())
                        helper->ApplyWindowValuesToInputPlugin(*panel);
            if (tracked) tracked->OnValuesStored();
        }
        plugin->OnCloseConfigDlg();
    }
    // Warns when tracked panels exist but none of them was displayed.
    if (anyTracked && !anyDisplayed) wxLogWarning("Panel unable to save values.");
}

}  // namespace Vantrel
