#pragma once
// The editor of one stimulus list: its name, its items on the page of the item
// panel of its kind, the tags of each item, its sublists and its description.
// Everything is edited in the working copy (the item panels and the "Sublists"
// page write straight into it), which OK commits and Cancel throws away.

#include <DialogClasses/VTEditElementBaseDlgNoXRCT.h>
#include <DialogClasses/EditVTElementT.h>
#include <TagSetDialogs/Interface_TagsGridListener.h>
#include <VTCore/VTStimList.h>

#include <memory>

class wxBookCtrlEvent;
class wxIdleEvent;
class wxListEvent;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxWindowModalDialogEvent;

namespace Orbisk {
class OrbiskChoiceBookWithHiddenCtrl;
class WindowSurveillorThatWaitsForInactivity;
}  // namespace Orbisk

namespace Vantrel {

class Interface_StimlistDisplayingPanel;
class SublistPanel;
class VTSimpleListView;
class VTTagsGrid;

class VTEditStimListDlg : public VTEditElementEndInsertDlgNoXRCT<VTStimList>, public Interface_TagsGridListener
{
    using Base = VTEditElementEndInsertDlgNoXRCT<VTStimList>;

public:
    enum
    {
        ID_DIALOG = 10079,
        ID_NAME_LABEL = 10100,
        ID_PAGE_BOOK = 10110,
        ID_ITEMS_PAGE = 10111,
        ID_ITEM_BOOK = 10112,
        ID_TAGS_PAGE = 10163,
        ID_TAGS_ITEM_LABEL = 5105,
        ID_TAGS_ITEM_LIST = 10167,
        ID_TAGS_HELP = 10168,
        ID_TAGS_BUTTON = 10203,
        ID_SUBLIST_PANEL = 10204,
        ID_DESCRIPTION_PAGE = 10226,
        ID_CANCEL = 5101,
        ID_OK = 5100
    };
    // The pages of the page book.
    enum Page
    {
        ItemsPage = 0,
        TagsPage = 1,
        SublistsPage = 2,
        DescriptionPage = 3
    };
    // How long typing must pause before the items are taken from the text.
    static constexpr int TypingPauseMs = 200;

    VTEditStimListDlg(wxWindow* parent, VTExperiment* experiment, wxWindow* listWindow, bool isNew, bool multiInsert,
                      int kind, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                      long style);
    ~VTEditStimListDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    wxString GetPersistenceName() const override { return "VTEditStimListDlg"; }
    bool GetDialogValues(VTStimList& list) override;
    void DoInitialSetup() override;
    bool Destroy() override;
    void OnTagChanged(int tagsetId) override;

    // Every panel's item-count label: the working copy's count, or empty.
    void UpdateLabelShowingListSize(bool clear);
    // The typing watcher's work: the items typed so far into the working copy.
    void UserTypingActivityHasPaused();
    void RefreshCodesVisibility();
    void UpdateStimListItemsInCodesTab();
    void PopulateListViewOnTagsTab();

    // What tests and callers look at.
    wxTextCtrl* GetNameField() const { return m_NameField; }
    wxTextCtrl* GetDescriptionField() const { return m_DescriptionField; }
    wxNotebook* GetPageBook() const { return m_PageBook; }
    wxStaticText* GetTagsHelpText() const { return m_TagsHelpText; }
    Interface_StimlistDisplayingPanel* GetActivePanel() const { return m_ActivePanel; }
    wxWindow* GetItemPanel(int page) const;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* GetItemBook() const { return m_ItemBook; }
    VTTagsGrid* GetTagsGrid() const { return m_TagsGrid; }
    VTSimpleListView* GetTagsItemList() const { return m_TagsItemList; }
    SublistPanel* GetSublistPanel() const { return m_SublistPanel; }
    Orbisk::WindowSurveillorThatWaitsForInactivity* GetTypingWatcher() const { return m_TypingWatcher.get(); }

private:
    void CreateControls();
    void CreateTagsPage(wxNotebook* book);
    // The kind's panel, filled from the working copy; none for an unknown kind.
    void ChooseItemPanel(int kind);

    void OnCreateCode(wxCommandEvent& event);
    void OnItemSelectionChangeInTagsTab(wxListEvent& event);
    void RefreshGridForSelectedItems();
    void OnNotebookPageChange(wxBookCtrlEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnModalSheetClosed(wxWindowModalDialogEvent& event);

    wxTextCtrl* m_NameField = nullptr;
    wxNotebook* m_PageBook = nullptr;
    wxPanel* m_ItemsPage = nullptr;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_ItemBook = nullptr;
    wxWindow* m_ItemPanels[4] = {nullptr, nullptr, nullptr, nullptr};
    wxPanel* m_TagsPage = nullptr;
    wxSizer* m_TagsPageSizer = nullptr;
    wxSizer* m_TagsRowSizer = nullptr;
    VTSimpleListView* m_TagsItemList = nullptr;
    wxStaticText* m_TagsHelpText = nullptr;
    SublistPanel* m_SublistPanel = nullptr;
    wxTextCtrl* m_DescriptionField = nullptr;
    VTTagsGrid* m_TagsGrid = nullptr;
    Interface_StimlistDisplayingPanel* m_ActivePanel = nullptr;
    std::unique_ptr<Orbisk::WindowSurveillorThatWaitsForInactivity> m_TypingWatcher;
};

// The launcher builds this editor with the kind (first extra value), its window
// id and its caption.
template <>
struct EditorLaunchTraits<VTEditStimListDlg>
{
    static VTEditStimListDlg* Make(const EditorLaunchArgs& a);
    static void BeforeDestroy(VTEditStimListDlg*) {}
};

// Lets the event editor's "Edit List..." and "Create List..." open this editor
// (the event editor's library stands below this one).
void InstallStimListEditorForEvents();

}  // namespace Vantrel
