#pragma once
// The item panel of picture, audio and movie lists: the list's files with a mark on
// repeated files, the add, delete, move and options buttons, and beside them the
// selected file's folder as a path tree or the plug-in's preview of the file. Every
// action changes the list at once (it is the editor's working copy), so writing the
// panel into the list has nothing left to do.

#include "Interface_StimlistDisplayingPanel.h"

#include <DialogClasses/GeneratedWindow.h>
#include <DialogClasses/IVTListCtrl.h>
#include <DialogClasses/listeditdlg.h>
#include <VTCore/PublicDataSummaryForListItem.h>

#include <vector>

class DropdownButton;
class wxBoxSizer;
class wxChoice;
class wxTreeCtrl;
class wxTreeEvent;
class wxListEvent;
class wxWindowModalDialogEvent;

namespace Orbisk {
class OrbiskChoiceBookWithHiddenCtrl;
class ProgressDlgWrapper;
}  // namespace Orbisk

namespace VantrelSDK {
class VTSdkEventPlugin;
class VTSdkPicturePreviewControl;
}  // namespace VantrelSDK

namespace Vantrel {

class VTPlugIn;
class VTSimpleListView;
struct FolderFiles;

class EditFileStimlist : public GeneratedPanel, public Interface_StimlistDisplayingPanel
{
public:
    enum
    {
        ID_FILE_LIST = 10120,
        ID_MOVE_UP = 10121,
        ID_MOVE_DOWN = 10122,
        ID_DELETE = 10124,
        ID_NEW = 10125,
        ID_OPTIONS = 10128,
        ID_SHOW_LABEL = 10134,
        ID_SHOW_CHOICE = 10144,
        ID_VIEW_BOOK = 10145,
        ID_PREVIEW_PAGE = 10146,
        ID_LOCATION_PAGE = 10147,
        ID_PATH_TREE = 10148
    };
    // The clear-first question of the import; the editor forwards its close event.
    static constexpr int ID_CLEAR_FIRST_ALERT = 32401;
    // The "Clear List" command, as a position for AdapterMagic_DeleteItem.
    static constexpr int kClearAllItems = -44;
    // Pages of the view book, items of the show choice.
    enum
    {
        kLocationPage = 0,
        kPreviewPage = 1
    };

    EditFileStimlist(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~EditFileStimlist() override;
    void CreateControls() override;

    bool PutItemsInProvidedList(VTStimList* list, bool quiet) override;
    void PopulateSelfWithThisList(VTStimList* list) override;
    wxTextCtrl* GetListItemEntryTextArea_OrElseNull() override { return nullptr; }
    wxStaticText* GetItemCountLabel() override { return m_ItemCountLabel; }
    wxSizer* GetItemCountRowSizer() override;

    // Pushes the list handler on the panel, gives the list its icons, builds the
    // options menu and reads the remembered file filter. Once, after populating.
    void DoConfigSetupForFileDlg();
    // The close of the clear-first alert, forwarded by the hosting editor.
    void OnModalSheetClosed(wxWindowModalDialogEvent& event);

    // The list editor's view of the panel.
    class FilesEditorAdapter : public IOrderedListEditor
    {
    public:
        explicit FilesEditorAdapter(EditFileStimlist* panel) : m_Panel(panel) {}
        bool EditItem(int index) override { return m_Panel->AdapterMagic_EditItem(index); }
        void DeleteItem(unsigned int index) override { m_Panel->AdapterMagic_DeleteItem(int(index)); }
        void FillList() override { m_Panel->AdapterMagic_FillList(); }
        IVTListCtrl* GetList() override { return &m_Panel->m_ListWrapper; }
        void MoveItemUp(int index) override { m_Panel->AdapterMagic_MoveItemUp(index); }
        void MoveItemDown(int index) override { m_Panel->AdapterMagic_MoveItemDown(index); }

    private:
        EditFileStimlist* m_Panel;
    };

    // -1 (the new button): the files the user chooses are added; true when some were.
    bool AdapterMagic_EditItem(int index);
    // kClearAllItems empties the list, -1 does nothing, else removes that item.
    void AdapterMagic_DeleteItem(int index);
    void AdapterMagic_FillList();
    void AdapterMagic_MoveItemUp(int index);
    void AdapterMagic_MoveItemDown(int index);

    void OnAddFolder(wxCommandEvent& event);
    // The import itself, adding to the list; the options menu asks first whether to
    // clear a list that is not empty.
    void OnImportFiles(wxCommandEvent& event);

    // For the editor and tests: what the panel shows.
    VTSimpleListView* GetFileList() const { return m_FileList; }
    wxTreeCtrl* GetPathTree() const { return m_PathTree; }
    wxChoice* GetShowChoice() const { return m_ShowChoice; }
    DropdownButton* GetOptionsButton() const { return m_OptionsButton; }
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* GetViewBook() const { return m_ViewBook; }
    const wxString& GetFileFilter() const { return m_FileFilter; }
    VantrelSDK::VTSdkEventPlugin* GetEventPlugIn() const { return m_EventPlugIn; }
    int GetAddFolderCommandID() const { return m_AddFolderCommandID; }
    int GetImportCommandID() const { return m_ImportCommandID; }
    int GetClearCommandID() const { return m_ClearCommandID; }

private:
    void SetUpSomePointersForInternalUse();
    void OnExtraOptions(wxCommandEvent& event);
    void OnFileSelect(wxListEvent& event);
    void OnFileDeselect(wxListEvent& event);
    void DoFileSelect();
    void OnPathTreeCollapse(wxTreeEvent& event);
    void OnEventPreviewChoiceChange(wxCommandEvent& event);
    void UpdatePreviewChoice();
    void OnIdle(wxIdleEvent& event);
    void RefreshPreview(const wxString& path);
    void ClearPathTreeAndPreview();
    PublicDataSummaryForListItem GetItemThatMatchesID(std::uint64_t id) const;
    // Asks about paths already in the list; the paths to add (all, or the new ones).
    std::vector<wxString> PathsToAddAfterDuplicatesQuestion(const std::vector<wxString>& sortedPaths,
                                                            bool& duplicatesAdded);
    // Reads the paths of the chosen text files and adds them; with `clearFirst` the
    // list is emptied first, but only once there is something acceptable to import.
    void ImportPathsFromTextFiles(bool clearFirst);
    void AddPathsAndRefill(const std::vector<wxString>& paths);
    FolderFiles ListFolderWhileTheWindowsStayResponsive(const wxString& folder, Orbisk::ProgressDlgWrapper& progress);
    void StartImportAskingToClearFirst();

    VTSimpleListView* m_FileList = nullptr;
    wxBoxSizer* m_BottomRowSizer = nullptr;
    wxStaticText* m_ItemCountLabel = nullptr;
    DropdownButton* m_OptionsButton = nullptr;
    wxChoice* m_ShowChoice = nullptr;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_ViewBook = nullptr;
    wxTreeCtrl* m_PathTree = nullptr;
    wxPanel* m_PreviewPage = nullptr;
    VantrelSDK::VTSdkPicturePreviewControl* m_PreviewControl = nullptr;
    wxString m_FileFilter;
    int m_LastFilterIndex = -999;
    int m_AddFolderCommandID = -999;
    int m_ImportCommandID = -999;
    int m_ClearCommandID = -999;
    std::vector<PublicDataSummaryForListItem> m_ItemCache;
    wxString m_PlugInName;
    // The plug-in's configuration key for the remembered filter.
    wxString m_PlugInKey;
    VantrelSDK::VTSdkEventPlugin* m_EventPlugIn = nullptr;
    std::vector<VTPlugIn*> m_PlugIns;
    VTStimList* m_List = nullptr;
    bool m_HandlerPushed = false;
    bool m_RedrawOnIdle = false;
    FilesEditorAdapter m_EditorAdapter{this};
    IVTListCtrlImplForListCtrl m_ListWrapper;
};

}  // namespace Vantrel
