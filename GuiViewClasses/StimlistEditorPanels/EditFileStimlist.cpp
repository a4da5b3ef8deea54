/*
 * Provides the panel that edits a file-based stimulus list in place. It shows the files as rows,
 * with an icon for files that occur more than once, and shows the selected file either as a chain
 * of folders or as a preview. PopulateSelfWithThisList stores the list and looks for the event
 * plug-in of the list's plug-in id; that plug-in supplies the file filter, the key and the
 * previews. DoConfigSetupForFileDlg binds the row wrapper and pushes the ordered-list editor
 * handler, which sends delete and move actions to the AdapterMagic_ methods. Each of those changes
 * m_List directly and then rebuilds the rows and m_ItemCache from it. PutItemsInProvidedList
 * therefore has nothing to copy.
 */
#include "EditFileStimlist.h"

#include "FileStimlistItems.h"

#include <EventDialogs/VTEventPlugInPage.h>
#include <Resources/BitmapRsrc.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTStimList.h>
#include <VTPlugInCommon/GeneralHelpers.h>
#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>
#include <VTPlugInCommon/VTListViews.h>
#include <VTPlugInCommon/VTSdkEventPlugin.h>
#include <VTPlugInCommon/VTSdkPicturePreviewControl.h>
#include <VTRuntime/VTPlugIn.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace Vantrel {

namespace {

// Row icons: a file, and a file that occurs more than once in the list.
enum
{
    kFileIcon = 0,
    kDuplicateFileIcon = 1
};

// A missing image gives a blank 16x16 bitmap, a 16x16 image is used as it is, and any other size
// is rescaled. The image list built in DoConfigSetupForFileDlg takes only 16x16 icons.
wxBitmap IconOfSize16(const wxString& name)
{
    wxBitmap bitmap = GetBitmapRsrc(name);
    if (!bitmap.IsOk()) return wxBitmap(16, 16);
    if (bitmap.GetWidth() == 16 && bitmap.GetHeight() == 16) return bitmap;
    return wxBitmap(bitmap.ConvertToImage().Rescale(16, 16, wxIMAGE_QUALITY_HIGH));
}

// An empty `disabledImage` leaves the button without a disabled bitmap.
wxBitmapButton* ImageButton(wxWindow* parent, int id, const wxString& image, const wxString& disabledImage)
{
    auto* button = new wxBitmapButton(parent, id, GetBitmapRsrc(image));
    if (!disabledImage.empty()) button->SetBitmapDisabled(GetBitmapRsrc(disabledImage));
    return button;
}

}  // namespace

EditFileStimlist::EditFileStimlist(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The plug-in list is read once, before the controls exist. SetUpSomePointersForInternalUse
    // later searches it for the list's plug-in.
    VTPlugIn::GetPlugInsList(m_PlugIns, 1);
    Create(parent, id, pos, size, style);
    // The handlers are bound after Create, once the panel window exists.
    Bind(wxEVT_BUTTON, &EditFileStimlist::OnExtraOptions, this, ID_OPTIONS);
    Bind(wxEVT_LIST_ITEM_SELECTED, &EditFileStimlist::OnFileSelect, this, ID_FILE_LIST);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &EditFileStimlist::OnFileDeselect, this, ID_FILE_LIST);
    Bind(wxEVT_TREE_ITEM_COLLAPSING, &EditFileStimlist::OnPathTreeCollapse, this, ID_PATH_TREE);
    Bind(wxEVT_CHOICE, &EditFileStimlist::OnEventPreviewChoiceChange, this, ID_SHOW_CHOICE);
    Bind(wxEVT_IDLE, &EditFileStimlist::OnIdle, this);
}

EditFileStimlist::~EditFileStimlist()
{
    // Handlers are popped only if DoConfigSetupForFileDlg pushed one.
    if (m_HandlerPushed) Orbisk::GeneralAppHelpers::PopRemoveDeleteAllCustomEventHandlers(this, false);
}

void EditFileStimlist::CreateControls()
{
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(panelSizer);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    panelSizer->Add(columns, 1, wxEXPAND | wxRIGHT, 10);

    // Row 0 holds the file list and the move buttons, and row 1 holds the bottom button row and an
    // empty cell. Only the list's cell grows in both directions.
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    columns->Add(grid, 1, wxEXPAND | wxALL, 10);
    m_FileList = new VTSimpleListView(this, ID_FILE_LIST, wxDefaultPosition, wxDefaultSize,
                                      wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE);
    // Its column exists before the list is first filled.
    m_FileList->InitColumns();
    grid->Add(m_FileList, 1, wxEXPAND | wxBOTTOM, 5);
    auto* moveButtons = new wxBoxSizer(wxVERTICAL);
    grid->Add(moveButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    moveButtons->Add(ImageButton(this, ID_MOVE_UP, "icon_lb_move_up_std.png", "icon_lb_move_up_disabled.png"), 0,
                     wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    moveButtons->Add(ImageButton(this, ID_MOVE_DOWN, "icon_lb_move_dn_std.png", "icon_lb_move_dn_disabled.png"), 0,
                     wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_BottomRowSizer = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(m_BottomRowSizer, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 0);
    m_BottomRowSizer->Add(ImageButton(this, ID_NEW, "icon_lb_new_std.png", wxString()), 0, wxRIGHT, 5);
    wxBitmapButton* deleteButton =
        ImageButton(this, ID_DELETE, "icon_lb_delete_std.png", "icon_lb_delete_disabled.png");
    deleteButton->SetHelpText(_("Delete list item"));
    deleteButton->SetToolTip(_("Delete list item"));
    m_BottomRowSizer->Add(deleteButton, 0, wxLEFT | wxRIGHT, 5);
    m_BottomRowSizer->AddStretchSpacer();
    m_ItemCountLabel = new wxStaticText(this, wxID_STATIC, _("_ items"));
    m_BottomRowSizer->Add(m_ItemCountLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_BottomRowSizer->AddStretchSpacer();
    using Artwork = Orbisk::OrbiskImagesArtworkEtc;
    m_OptionsButton = new DropdownButton(&DropdownButton::Kept<&Artwork::GetListboxSupportIcon_New_DropDown_Basic>,
                                         this, ID_OPTIONS, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                         &DropdownButton::Kept<&Artwork::GetListboxSupportIcon_New_DropDown_Disabled>);
    m_BottomRowSizer->Add(m_OptionsButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    grid->AddSpacer(0);

    auto* viewColumn = new wxBoxSizer(wxVERTICAL);
    columns->Add(viewColumn, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 10);
    auto* showRow = new wxBoxSizer(wxHORIZONTAL);
    viewColumn->Add(showRow, 0, wxBOTTOM, 10);
    showRow->Add(new wxStaticText(this, ID_SHOW_LABEL, _("Show:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    const wxString views[] = {_("Location"), _("Preview")};
    // The choice's entries are in the same order as the view book's pages, because
    // UpdatePreviewChoice uses the choice's selection as the page index.
    m_ShowChoice = new wxChoice(this, ID_SHOW_CHOICE, wxDefaultPosition, wxDefaultSize, 2, views);
    m_ShowChoice->SetSelection(kLocationPage);
    showRow->Add(m_ShowChoice, 0, wxALIGN_CENTER_VERTICAL, 0);

    m_ViewBook =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_VIEW_BOOK, wxDefaultPosition, wxDefaultSize, 0, true);
    viewColumn->Add(m_ViewBook, 1, wxEXPAND | wxALL, 5);
    auto* locationPage = new wxPanel(m_ViewBook, ID_LOCATION_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* locationSizer = new wxBoxSizer(wxVERTICAL);
    locationPage->SetSizer(locationSizer);
    m_PathTree = new wxTreeCtrl(locationPage, ID_PATH_TREE, wxDefaultPosition, wxSize(100, 100));
    locationSizer->Add(m_PathTree, 1, wxEXPAND, 0);
    m_ViewBook->AddPage(locationPage, _("Location"), false, -1);
    m_PreviewPage =
        new wxPanel(m_ViewBook, ID_PREVIEW_PAGE, wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC | wxTAB_TRAVERSAL);
    auto* previewSizer = new wxBoxSizer(wxVERTICAL);
    m_PreviewPage->SetSizer(previewSizer);
    m_PreviewControl = new VantrelSDK::VTSdkPicturePreviewControl(m_PreviewPage);
    previewSizer->Add(m_PreviewControl, 1, wxEXPAND | wxALL, 5);
    m_ViewBook->AddPage(m_PreviewPage, _("Preview"), false, -1);
    m_ViewBook->SetSelection_NoExtraFocusLogic(kLocationPage);
}

wxSizer* EditFileStimlist::GetItemCountRowSizer() { return m_BottomRowSizer; }

// The panel edits the list in place, so there is nothing to copy and the call always succeeds.
bool EditFileStimlist::PutItemsInProvidedList(VTStimList*, bool) { return true; }

void EditFileStimlist::PopulateSelfWithThisList(VTStimList* list)
{
    // m_List must be set first, because the plug-in search matches its plug-in id.
    m_List = list;
    SetUpSomePointersForInternalUse();
    if (m_EventPlugIn) {
        // Both values are read from the plug-in by fixed numeric keys.
        m_EventPlugIn->GetString(101, m_FileFilter);
        m_EventPlugIn->GetString(5001, m_PlugInKey);
    } else {
        // Without the list's plug-in any file may be chosen; there is no preview.
        m_FileFilter = _("All Files (*.*)|*.*");
        m_PlugInName = _("Files");
    }
    // When no plug-in was found, or the plug-in offers no previews, the Preview page selected by
    // the plug-in search is undone. The view is pinned to Location and the choice is disabled.
    if (!m_EventPlugIn || !m_EventPlugIn->OffersPreviews()) {
        m_ShowChoice->SetSelection(kLocationPage);
        m_ViewBook->SetSelection_NoExtraFocusLogic(kLocationPage);
        m_ShowChoice->Disable();
    }
    // The rows are built last, once the plug-in state is known.
    AdapterMagic_FillList();
}

void EditFileStimlist::SetUpSomePointersForInternalUse()
{
    if (!m_List) return;
    // The first plug-in that is an event plug-in, is file-based and has the list's plug-in id is
    // used. The choice then switches to Preview.
    for (VTPlugIn* plugin : m_PlugIns) {
        VantrelSDK::VTSdkEventPlugin* eventPlugIn = VTPlugIn::GetSdkBaseEventPtr(plugin);
        if (!eventPlugIn || !eventPlugIn->IsFileBased() || VTPlugIn::GetPlugInID(plugin) != m_List->GetPlugInID())
            continue;
        m_EventPlugIn = eventPlugIn;
        m_PlugInName = VTPlugIn::GetName(plugin);
        m_ShowChoice->SetSelection(kPreviewPage);
        UpdatePreviewChoice();
        return;
    }
    // This is reached only when no plug-in matched. m_EventPlugIn keeps its earlier value.
    wxLogError("No file-based event type presents lists of kind %d; files are added without a check or preview.",
               m_List->GetPlugInID());
}

void EditFileStimlist::DoConfigSetupForFileDlg()
{
    // The flag is set before the push, so the destructor knows it has a handler to pop.
    m_HandlerPushed = true;
    m_ListWrapper.Bind(m_FileList);
    PushEventHandler(new VTOrderedListEditorEvtHandler(&m_EditorAdapter));
    // The icons are added in the order of kFileIcon (0) and kDuplicateFileIcon (1), so the enum
    // values index this image list.
    auto* icons = new wxImageList(16, 16, true, 2);
    icons->Add(IconOfSize16("icon_file.png"));
    icons->Add(IconOfSize16("icon_file_duplicate.png"));
    m_FileList->AssignImageList(icons, wxIMAGE_LIST_SMALL);
    // Clearing first restarts the menu ids. The ids returned here are what OnExtraOptions compares
    // against.
    m_OptionsButton->ClearDropdownMenu();
    m_AddFolderCommandID = m_OptionsButton->AddDropdownMenuItem("Add Folder...");
    m_ImportCommandID = m_OptionsButton->AddDropdownMenuItem("Import From Text File...");
    m_OptionsButton->AddSeparator();
    m_ClearCommandID = m_OptionsButton->AddDropdownMenuItem("Clear List");
    UpdatePreviewChoice();
    // Without a plug-in the file filter's first entry (index 0) is used.
    m_LastFilterIndex = m_EventPlugIn ? VTEventPlugInPage::GetLastExtIndex(m_PlugInKey, m_FileFilter) : 0;
}

void EditFileStimlist::AdapterMagic_FillList()
{
    // Both the rows and m_ItemCache are emptied, so an unset list shows no rows and no stale
    // summaries.
    m_FileList->Clear();
    m_ItemCache.clear();
    if (!m_List) return;
    // Counting is quick, so the rows always show the counts of the list as it is.
    m_List->RecalculateDuplicationCountsOnEachItem(nullptr);
    // m_ItemCache holds one summary per row, in row order. Each row's user data is the summary's
    // itemValue, which GetItemThatMatchesID later matches.
    m_List->GetItemSummaries(m_ItemCache);
    for (const auto& summary : m_ItemCache) {
        const long row = m_FileList->AppendWithData(summary.displayText, summary.itemValue);
        // A nonzero duplicateValue, freshly counted above, gives the duplicate icon.
        m_FileList->SetItemImage(row, summary.duplicateValue != 0 ? kDuplicateFileIcon : kFileIcon);
    }
}

void EditFileStimlist::AdapterMagic_DeleteItem(int index)
{
    // -1 means that nothing is selected. kClearAllItems is a special index that empties the whole
    // list.
    if (index == -1 || !m_List) return;
    if (index == kClearAllItems)
        m_List->RemoveAndDestroyAllItems();
    else
        m_List->RemoveAndDestroyItemAtPosition(std::size_t(index));
    // The selected file may be gone, so its path tree and preview are cleared before the rows are
    // rebuilt.
    ClearPathTreeAndPreview();
    AdapterMagic_FillList();
}

void EditFileStimlist::AdapterMagic_MoveItemUp(int index)
{
    // Row 0 can't move up. At index 3, items 2 and 3 are swapped, and the item moves to row 2.
    if (index < 1 || !m_List) return;
    m_List->SwapItems(std::size_t(index - 1), std::size_t(index));
    AdapterMagic_FillList();
}

void EditFileStimlist::AdapterMagic_MoveItemDown(int index)
{
    // The last row can't move down. The bound uses the row count, which matches the list's size
    // after each rebuild.
    if (index < 0 || !m_List || index + 1 >= m_FileList->GetCount()) return;
    m_List->SwapItems(std::size_t(index + 1), std::size_t(index));
    AdapterMagic_FillList();
}

void EditFileStimlist::OnExtraOptions(wxCommandEvent& event)
{
    // The event's int carries the chosen menu item's id, which is compared with the ids saved when
    // the menu was built.
    const int command = event.GetInt();
    if (command == m_AddFolderCommandID) {
        // OnAddFolder takes an event argument but is handed an empty one here.
        wxCommandEvent unused;
        OnAddFolder(unused);
    } else if (command == m_ImportCommandID) {
        StartImportAskingToClearFirst();
    } else if (command == m_ClearCommandID) {
        AdapterMagic_DeleteItem(kClearAllItems);
    }
}

PublicDataSummaryForListItem EditFileStimlist::GetItemThatMatchesID(std::uint64_t id) const
{
    // A linear search through the cache. An id that matches no row gives a default-constructed
    // summary.
    for (const auto& summary : m_ItemCache)
        if (summary.itemValue == id) return summary;
    return PublicDataSummaryForListItem();
}

void EditFileStimlist::OnFileSelect(wxListEvent& event)
{
    DoFileSelect();
    event.Skip();
}

void EditFileStimlist::DoFileSelect()
{
    // The tree is emptied first, so even with no selection it doesn't keep the previous file's
    // folders.
    m_PathTree->DeleteAllItems();
    const int row = m_FileList->GetSelection();
    if (row < 0) return;
    const PublicDataSummaryForListItem summary = GetItemThatMatchesID(m_FileList->GetUserData(row));
    // A path stored relative to the document is shown where it leads.
    const wxFileName file(m_List ? ResolvedStimlistPath(*m_List, summary.pathText) : summary.pathText);
    wxTreeItemId parent;
    // Each name from PathTreeChain becomes the child of the one before it; the first becomes the
    // root. Each parent is expanded, so the folders show as one open chain.
    for (const auto& name : PathTreeChain(summary.pathText.empty() ? wxString() : file.GetPath())) {
        const wxTreeItemId item = parent.IsOk() ? m_PathTree->AppendItem(parent, name) : m_PathTree->AddRoot(name);
        if (parent.IsOk()) m_PathTree->Expand(parent);
        parent = item;
    }
    // An item with an empty path clears the preview instead of loading a file.
    RefreshPreview(summary.pathText.empty() ? wxString() : file.GetFullPath());
}

void EditFileStimlist::OnFileDeselect(wxListEvent& event)
{
    // A deselection while another row is selected leaves the tree and preview, which the selection
    // handler rebuilds.
    if (m_FileList->GetSelection() < 0) ClearPathTreeAndPreview();
    event.Skip();
}

void EditFileStimlist::ClearPathTreeAndPreview()
{
    m_PathTree->DeleteAllItems();
    RefreshPreview(wxString());
}

void EditFileStimlist::RefreshPreview(const wxString& path)
{
    // With no plug-in, no preview support or no control, the preview is left untouched.
    if (!m_EventPlugIn || !m_EventPlugIn->OffersPreviews() || !m_PreviewControl) return;
    if (path.empty())
        m_EventPlugIn->ClearPreviewControl(*m_PreviewControl);
    else
        m_EventPlugIn->PreviewFileIntoControl(path, *m_PreviewControl);
}

// Vetoing the collapse keeps the folder chain always open.
void EditFileStimlist::OnPathTreeCollapse(wxTreeEvent& event) { event.Veto(); }

void EditFileStimlist::OnEventPreviewChoiceChange(wxCommandEvent&) { UpdatePreviewChoice(); }

void EditFileStimlist::UpdatePreviewChoice()
{
    const int page = m_ShowChoice->GetSelection();
    // With no selection in the choice (wxNOT_FOUND) the shown page stays as it is.
    if (page != wxNOT_FOUND) m_ViewBook->SetSelection_NoExtraFocusLogic(std::size_t(page));
}

void EditFileStimlist::OnIdle(wxIdleEvent& event)
{
    // Skipped so that other idle handlers still run.
    event.Skip();
    if (!m_RedrawOnIdle) return;
    // The flag is cleared before the redraw, so one request gives one redraw. Update paints at
    // once instead of waiting for the next paint event.
    m_RedrawOnIdle = false;
    m_FileList->Refresh();
    m_FileList->Update();
}

}  // namespace Vantrel
