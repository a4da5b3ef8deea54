/*
 * Runs the stimulus-list editor dialog: a name field and a notebook with pages for list items,
 * tags, sublists and a description. All edits go into the working copy from TheTempObject. The
 * items page has one panel per list kind, and only the panel of the list's kind becomes
 * m_ActivePanel. Its text reaches the working copy after a pause in typing, when the items page is
 * left, and in GetDialogValues. The tags page and the sublist panel read their items from that
 * copy. GetDialogValues stores items, base values, description and sublists in that order. The
 * file also registers this editor as the one event dialogs open.
 */
#include "VTEditStimListDlg.h"

#include "StimListKinds.h"
#include "SublistArithmetic.h"
#include "SublistPanel.h"

#include <EventDialogs/VTEditEventDlg.h>
#include <StimlistEditorPanels/EditFileStimlist.h>
#include <StimlistEditorPanels/Interface_StimlistDisplayingPanel.h>
#include <StimlistEditorPanels/StimlistItemPanelFactory.h>
#include <TagSetDialogs/VTManageAllTagSetsDlg.h>
#include <TagSetDialogs/VTTagsGrid.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <UserInterface/UtilityClasses/WindowSurveillorThatWaitsForInactivity.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Vantrel {

namespace {

const long kEditorStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Indexed by item-book page, and translated when each page is added.
const char* const kItemPageLabels[] = {wxTRANSLATE("File Stimlists"), wxTRANSLATE("Text Stimlists"),
                                       wxTRANSLATE("Digital Output Stimlists"), wxTRANSLATE("SPR/RSVP Stimlists")};

// The ids of the items in the selected rows of the tags page's list, in row order.
std::vector<std::uint32_t> SelectedItemIDs(const VTSimpleListView& list)
{
    std::vector<std::uint32_t> ids;
    // Starting from -1 visits every selected row in order; with no selection the result is empty.
    // A row's user data is the item value put there by PopulateListViewOnTagsTab.
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        ids.push_back(std::uint32_t(list.GetUserData(row)));
    return ids;
}

std::vector<std::uint32_t> TagIDsOf(const VTUsedElements& tags)
{
    std::vector<std::uint32_t> ids;
    for (const auto& entry : tags.Entries()) ids.push_back(entry.elementID);
    return ids;
}

}  // namespace

// The launch arguments' firstExtra becomes the list kind.
VTEditStimListDlg* EditorLaunchTraits<VTEditStimListDlg>::Make(const EditorLaunchArgs& a)
{
    return new VTEditStimListDlg(a.parent, a.experiment, a.listWindow, a.isNew, a.insertRepeatedly, a.firstExtra,
                                 VTEditStimListDlg::ID_DIALOG, _("Stimulus List Editor"), wxDefaultPosition,
                                 wxDefaultSize, kEditorStyle);
}

void InstallStimListEditorForEvents()
{
    // A list opened from an event dialog is never inserted repeatedly.
    VTEditEventDlg::SetStimListEditorOpener(
        [](wxWindow* parent, VTExperiment* experiment, wxWindow* launchingList, bool isNew, int kind) {
            return FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditStimListDlg>(
                parent, experiment, launchingList, isNew, false, kind, 0, {});
        });
}

VTEditStimListDlg::VTEditStimListDlg(wxWindow* parent, VTExperiment* experiment, wxWindow* listWindow, bool isNew,
                                     bool multiInsert, int kind, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : Base(experiment, listWindow, isNew, multiInsert)
{
    // Create builds the controls, and m_NameCtrl hands the name field to the base class before
    // GuiInitialization runs.
    Create(parent, id, title, pos, size, style);
    m_NameCtrl = m_NameField;
    GuiInitialization(false);

    VTStimList& list = *TheTempObject();
    m_DescriptionField->ChangeValue(list.GetDescription());
    // A new list whose kind holds its own items gets an internal item list, and is marked with
    // that kind. An existing list's own kind replaces the `kind` argument.
    if (isNew) {
        if (const StimListKindInfo* info = FindStimListKind(kind))
            if (info->holdsItsItems) list.CreateNewListInternally(VTStimList::kInternalListCode);
        list.SetFilePlugInID(kind);
    } else {
        kind = list.GetPlugInID();
    }
    ChooseItemPanel(kind);
    UpdateLabelShowingListSize(true);
    SetTitle(StimListTitlePrefix(kind) + title);
    // The typing watcher exists only when the active panel has a text area for entering items. It
    // calls UserTypingActivityHasPaused after TypingPauseMs of no typing.
    if (m_ActivePanel) {
        m_ActivePanel->PopulateSelfWithThisList(&list);
        if (auto* files = dynamic_cast<EditFileStimlist*>(m_ActivePanel)) files->DoConfigSetupForFileDlg();
        if (wxTextCtrl* text = m_ActivePanel->GetListItemEntryTextArea_OrElseNull())
            m_TypingWatcher = std::make_unique<Orbisk::WindowSurveillorThatWaitsForInactivity>(
                text, TypingPauseMs, [this] { UserTypingActivityHasPaused(); });
    }

    m_TagsItemList->InitColumns();
    // The grid is added beside the item column and takes three times its width. It stays disabled
    // until items are selected.
    m_TagsGrid = new VTTagsGrid(m_TagsPage, *experiment, VTTagSet::EventOrListItemContext);
    m_TagsGrid->SetListener(this);
    m_TagsRowSizer->Add(m_TagsGrid, 3, wxEXPAND | wxALL, 5);
    m_TagsGrid->Disable();
    RefreshCodesVisibility();
    Layout();
    // The grid is created after the layout. UpdateStimListItemsInCodesTab then fills the items
    // list from the active panel.
    m_TagsGrid->DoCreateGrid();
    m_TagsGrid->RefreshGrid();
    UpdateStimListItemsInCodesTab();

    // Only events with the file panel's alert ID reach OnModalSheetClosed.
    Bind(wxEVT_WINDOW_MODAL_DIALOG_CLOSED, &VTEditStimListDlg::OnModalSheetClosed, this,
         EditFileStimlist::ID_CLEAR_FIRST_ALERT);
    m_NameField->SetFocus();
    // Filling the item panels moves the focus into them; the user starts in the name,
    // also when the editor is shown again for another list.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown()) CallAfter([this] { m_NameField->SetFocus(); });
    });
}

VTEditStimListDlg::~VTEditStimListDlg()
{
    // The watcher's callback uses this dialog, so it is stopped before the dialog goes.
    if (m_TypingWatcher) m_TypingWatcher->Disable();
    m_TypingWatcher.reset();
}

bool VTEditStimListDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // The editor belongs to the window that opened it.
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // The dialog cannot shrink below what its controls need. The result is true whatever the
    // creation steps report.
    if (GetSizer()) GetSizer()->SetSizeHints(this);
    return true;
}

void VTEditStimListDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, ID_NAME_LABEL, _("Stimulus List Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    m_NameField = new wxTextCtrl(this, wxID_ANY);
    nameRow->Add(m_NameField, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    nameRow->Add(5, 5);
    top->Add(nameRow, 0, wxEXPAND | wxALL, 5);

    m_PageBook = new wxNotebook(this, ID_PAGE_BOOK);
    // Hands the notebook to the base class as well.
    m_Book = m_PageBook;
    top->Add(m_PageBook, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    m_ItemsPage = new wxPanel(m_PageBook, ID_ITEMS_PAGE);
    auto* itemsSizer = new wxBoxSizer(wxVERTICAL);
    m_ItemsPage->SetSizer(itemsSizer);
    m_ItemBook = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(m_ItemsPage, ID_ITEM_BOOK, wxDefaultPosition, wxDefaultSize,
                                                            0, true);
    // A kind with no panel gets no page.
    for (int page = 0; page < kStimlistItemPageCount; ++page) {
        m_ItemPanels[page] = CreateStimlistItemPanel(page, m_ItemBook);
        if (m_ItemPanels[page])
            m_ItemBook->AddPage(m_ItemPanels[page], wxGetTranslation(kItemPageLabels[page]), false, -1);
    }
    itemsSizer->Add(m_ItemBook, 1, wxEXPAND | wxALL, 5);
    // Page order: items, tags, sublists, description. OnNotebookPageChange compares the page being
    // left with ItemsPage.
    m_PageBook->AddPage(m_ItemsPage, _("List Items"));

    CreateTagsPage(m_PageBook);

    m_SublistPanel = new SublistPanel(m_PageBook, ID_SUBLIST_PANEL);
    m_PageBook->AddPage(m_SublistPanel, _("Sublists"));

    auto* descriptionPage = new wxPanel(m_PageBook, ID_DESCRIPTION_PAGE);
    auto* descriptionSizer = new wxBoxSizer(wxVERTICAL);
    descriptionPage->SetSizer(descriptionSizer);
    descriptionSizer->Add(new wxStaticText(descriptionPage, wxID_STATIC,
                                           _("Description (e.g. condition, source of stimuli, copyright "
                                             "information, etc.)")),
                          0, wxALL, 5);
    m_DescriptionField =
        new wxTextCtrl(descriptionPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 120), wxTE_MULTILINE);
    descriptionSizer->Add(m_DescriptionField, 1, wxEXPAND | wxALL, 5);
    m_PageBook->AddPage(descriptionPage, _("Description"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_CancelButton, 0, wxALL, 5);
    m_OKButton = new wxButton(this, wxID_OK, _("OK"));
    m_OKButton->SetDefault();
    buttons->Add(m_OKButton, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Bound to the changing event, so the page being left is still known when the handler runs.
    m_PageBook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &VTEditStimListDlg::OnNotebookPageChange, this);
    Bind(wxEVT_IDLE, &VTEditStimListDlg::OnIdle, this);
}

void VTEditStimListDlg::CreateTagsPage(wxNotebook* book)
{
    m_TagsPage = new wxPanel(book, ID_TAGS_PAGE);
    m_TagsPageSizer = new wxBoxSizer(wxVERTICAL);
    m_TagsPage->SetSizer(m_TagsPageSizer);
    m_TagsRowSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* itemColumn = new wxBoxSizer(wxVERTICAL);
    itemColumn->Add(new wxStaticText(m_TagsPage, ID_TAGS_ITEM_LABEL, _("List Items")), 0, wxALL, 5);
    m_TagsItemList = new VTSimpleListView(m_TagsPage, ID_TAGS_ITEM_LIST, wxDefaultPosition, wxSize(150, 200),
                                          wxLC_REPORT | wxLC_NO_HEADER);
    itemColumn->Add(m_TagsItemList, 1, wxEXPAND | wxALL, 5);
    // The tags grid is added to this row later, in the constructor.
    m_TagsRowSizer->Add(itemColumn, 1, wxEXPAND);
    m_TagsPageSizer->Add(m_TagsRowSizer, 1, wxEXPAND);
    m_TagsHelpText = new wxStaticText(
        m_TagsPage, ID_TAGS_HELP,
        _("Using tags can make it easier to analyze your data by letting you label or describe each stimulus list "
          "item. \nThe idea is to create a tag set, e.g. \"letter angle\", then to give that set several values, "
          "e.g. \"0\", \"30\", \"60\", and \"90\". \nAfterwards, you can \"attach\" one of these tags to the "
          "stimulus list item, and it will get saved in the collected data file.\n\nThis experiment does not "
          "contain any tag sets yet. Click on the \"Tags...\" button to get started. \n "));
    m_TagsPageSizer->Add(m_TagsHelpText, 0, wxALL, 5);
    m_TagsPageSizer->Add(new wxButton(m_TagsPage, ID_TAGS_BUTTON, _("Tags...")), 0, wxALIGN_RIGHT | wxALL, 5);
    book->AddPage(m_TagsPage, _("Tags"));

    // Selecting and deselecting both recompute the grid.
    m_TagsItemList->Bind(wxEVT_LIST_ITEM_SELECTED, &VTEditStimListDlg::OnItemSelectionChangeInTagsTab, this);
    m_TagsItemList->Bind(wxEVT_LIST_ITEM_DESELECTED, &VTEditStimListDlg::OnItemSelectionChangeInTagsTab, this);
    Bind(wxEVT_BUTTON, &VTEditStimListDlg::OnCreateCode, this, ID_TAGS_BUTTON);
}

void VTEditStimListDlg::ChooseItemPanel(int kind)
{
    const int page = StimlistItemBookPageForKind(kind);
    // m_ActivePanel then stays null, and the handlers that need it return early.
    if (page < 0 || page >= kStimlistItemPageCount || !m_ItemPanels[page]) {
        // Nothing can show or store the items of this list; they stay as they are.
        wxLogError(_("The stimulus list \"%s\" is of an unknown kind (%d): its items cannot be shown or edited."),
                   TheTempObject()->GetName(), kind);
        return;
    }
    m_ItemBook->SetSelection(std::size_t(page));
    m_ActivePanel = AsStimlistDisplayingPanel(m_ItemPanels[page]);
}

wxWindow* VTEditStimListDlg::GetItemPanel(int page) const
{
    // Null outside 0 to kStimlistItemPageCount - 1.
    return page >= 0 && page < kStimlistItemPageCount ? m_ItemPanels[page] : nullptr;
}

void VTEditStimListDlg::DoInitialSetup()
{
    // The sublist panel edits the working copy, and offers lists and tag sets from the experiment.
    m_SublistPanel->InitializeSelfWithVTStimList(TheTempObject(), TheExperiment());
}

bool VTEditStimListDlg::Destroy()
{
    if (m_TypingWatcher) m_TypingWatcher->Disable();
    return Base::Destroy();
}

bool VTEditStimListDlg::GetDialogValues(VTStimList& list)
{
    // When the panel refuses its items, nothing else is stored.
    if (m_ActivePanel && !m_ActivePanel->PutItemsInProvidedList(&list, false)) return false;
    if (!Base::GetDialogValues(list)) return false;
    list.SetDescription(m_DescriptionField->GetValue());
    // The sublist panel commits into the working copy it was given, not into `list`.
    m_SublistPanel->CommitAllSublistRelatedChanges();
    list.ClearSublistLinksAndResyncIfNeeded();
    // The values are taken, so typing pauses no longer write items.
    if (m_TypingWatcher) m_TypingWatcher->Disable();
    return true;
}

// ---- item counts and typing

void VTEditStimListDlg::UpdateLabelShowingListSize(bool clear)
{
    const std::size_t listCount = TheTempObject()->GetItemCount();
    // With no active panel, the list's own count is shown.
    const std::size_t count = m_ActivePanel ? m_ActivePanel->ItemCountShown(listCount) : listCount;
    // wxPLURAL chooses the form: 1 gives "1 item", 3 gives "3 items". `clear` gives empty text.
    const wxString text = clear ? wxString() : wxString::Format(wxPLURAL("%zu item", "%zu items", count), count);
    // Every item panel's label is set, not only the active one.
    for (wxWindow* window : m_ItemPanels)
        if (Interface_StimlistDisplayingPanel* panel = AsStimlistDisplayingPanel(window))
            if (wxStaticText* label = panel->GetItemCountLabel())
                Orbisk::HelperFunctionChangeStaticTextIfNew(label, panel->GetItemCountRowSizer(), nullptr, text, -999);
}

void VTEditStimListDlg::UserTypingActivityHasPaused()
{
    if (!m_ActivePanel) return;
    m_ActivePanel->PutItemsInProvidedList(TheTempObject(), true);
    UpdateLabelShowingListSize(false);
}

void VTEditStimListDlg::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    const bool onScreen = IsShownOnScreen();
    // The count is refreshed on every idle event while the dialog is visible. The watcher runs
    // only then.
    if (onScreen) UpdateLabelShowingListSize(false);
    if (m_TypingWatcher) m_TypingWatcher->Enable(onScreen);
}

// ---- the "Tags" page

void VTEditStimListDlg::OnNotebookPageChange(wxBookCtrlEvent& event)
{
    event.Skip();
    if (!m_ActivePanel) return;
    // Only leaving the items page re-reads the items. Every page change refreshes the sublist
    // panel, because item counts or tag sets may have changed.
    if (event.GetOldSelection() == ItemsPage) UpdateStimListItemsInCodesTab();
    m_SublistPanel->UpdateWithListItemAndTagChanges();
}

void VTEditStimListDlg::UpdateStimListItemsInCodesTab()
{
    if (!m_ActivePanel) return;
    // Items the panel cannot store leave the tags list empty.
    if (!m_ActivePanel->PutItemsInProvidedList(TheTempObject(), false)) {
        m_TagsItemList->Clear();
        return;
    }
    PopulateListViewOnTagsTab();
    RefreshGridForSelectedItems();
    RefreshCodesVisibility();
}

void VTEditStimListDlg::PopulateListViewOnTagsTab()
{
    m_TagsItemList->Clear();
    std::vector<PublicDataSummaryForListItem> summaries;
    TheTempObject()->GetItemSummaries(summaries);
    for (const PublicDataSummaryForListItem& summary : summaries)
        m_TagsItemList->AppendWithData(summary.displayText, summary.itemValue);
}

void VTEditStimListDlg::RefreshCodesVisibility()
{
    const bool empty = m_TagsGrid->IsEmpty();
    // The grid row and the help text take turns: help only while no tag set exists.
    m_TagsPageSizer->Show(m_TagsRowSizer, !empty, true);
    m_TagsHelpText->Show(empty);
    if (!empty) m_TagsGrid->AutoSizeColumns();
    // Before the notebook has given the page its size, a layout would squeeze the
    // controls into the page's first few pixels, and the toolkit would draw them so;
    // the notebook lays the page out when it sizes it.
    const wxSize page = m_TagsPage->GetSize();
    const wxSize needed = m_TagsPageSizer->GetMinSize();
    if (page.x >= needed.x && page.y >= needed.y) m_TagsPage->Layout();
}

void VTEditStimListDlg::OnItemSelectionChangeInTagsTab(wxListEvent& event)
{
    event.Skip();
    RefreshGridForSelectedItems();
}

void VTEditStimListDlg::RefreshGridForSelectedItems()
{
    m_TagsGrid->ClearGrid();
    const std::vector<std::uint32_t> items = SelectedItemIDs(*m_TagsItemList);
    m_TagsGrid->Enable(!items.empty());
    std::vector<std::vector<std::uint32_t>> tagsPerItem;
    // The grid shows only the tags every selected item carries. For example, items tagged {5, 7}
    // and {7, 9} show 7. With no selection the grid is disabled and empty.
    for (std::uint32_t item : items) tagsPerItem.push_back(TagIDsOf(TheTempObject()->GetTagsOfItem(item)));
    VTUsedElements common(TheExperiment(), ElementType::Tag);
    for (std::uint32_t tag : Sublists::TagsCommonToAll(tagsPerItem)) common.AppendLinkForLoading(tag, 0);
    m_TagsGrid->TransferDataToGrid(common);
}

void VTEditStimListDlg::OnTagChanged(int tagsetId)
{
    // Called by the grid, as its listener, when a tag of set `tagsetId` changes.
    auto* set = dynamic_cast<VTTagSet*>(
        TheExperiment()->LookupElementByTypeAndID(ElementType::TagSet, std::uint32_t(tagsetId)));
    if (!set) {
        wxLogError(_("Stimlist editor cannot process Tag Set with id %d."), tagsetId);
        return;
    }
    VTUsedElements chosen(TheExperiment(), ElementType::Tag);
    if (!m_TagsGrid->TransferDataFromGrid(chosen)) return;
    VTElement* tagOfSet = nullptr;
    // The first chosen tag of this set is given to every selected item. With none chosen, nothing
    // changes.
    for (unsigned i = 0; i < chosen.Size() && !tagOfSet; ++i) {
        auto* tag = dynamic_cast<VTTag*>(chosen.GetUsedElementPtr(i));
        if (tag && tag->GetParentTagSetID() == set->GetID()) tagOfSet = tag;
    }
    if (!tagOfSet) return;
    for (std::uint32_t item : SelectedItemIDs(*m_TagsItemList)) TheTempObject()->TagListItemWithThisTag(item, tagOfSet);
}

void VTEditStimListDlg::OnCreateCode(wxCommandEvent&)
{
    {
        VTManageAllTagSetsDlg manager(this, TheExperiment());
        manager.ShowModal();
    }
    m_TagsGrid->RefreshGrid();
    RefreshCodesVisibility();
    // The grid is refilled from the selection, since the tags shown may have changed.
    RefreshGridForSelectedItems();
}

void VTEditStimListDlg::OnModalSheetClosed(wxWindowModalDialogEvent& event)
{
    // The file panel's question about files already in the list.
    if (auto* files = dynamic_cast<EditFileStimlist*>(m_ItemPanels[kFileStimlistPage]))
        files->OnModalSheetClosed(event);
}

}  // namespace Vantrel
