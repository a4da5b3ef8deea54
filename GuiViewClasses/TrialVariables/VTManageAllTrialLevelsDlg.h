#pragma once
// The list of every trial variable of the open experiment. Creating and editing
// open the trial variable editor; duplicating goes through the model's clipboard,
// deleting through the deletion manager. Every action reaches the experiment at
// once, so the dialog only closes. While the experiment has no trial variable a
// first-use page explains the three types and offers to create one.

#include <DialogClasses/GeneratedWindow.h>

class AugmentedListBox;
class DropdownButton;
class wxBitmapButton;
class wxButton;
class wxChoice;
class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;

namespace Orbisk {
class OrbiskChoiceBookWithHiddenCtrl;
}
namespace Vantrel {
class VTExperiment;
class VTTrialVariable;
}  // namespace Vantrel

class VTManageAllTrialLevelsDlg : public Vantrel::GeneratedDialog
{
    wxDECLARE_DYNAMIC_CLASS(VTManageAllTrialLevelsDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE_BOOK = 10039,
        ID_FIRST_USE_PAGE = 10040,
        ID_LOCATION_BUTTON = 10041,
        ID_COLOR_BUTTON = 10042,
        ID_TIME_LIMIT_BUTTON = 10043,
        ID_TYPE_CHOICE = 10044,
        ID_CREATE = 10045,
        ID_LIST_PAGE = 10046,
        ID_LIST = 10047,
        ID_DESCRIPTION = 10048,
        ID_NEW = 10049,
        ID_DELETE = 10050,
        ID_GEARS = 10037
    };
    // The pages of the book.
    enum Page
    {
        FirstUsePage = 0,
        ListPage = 1
    };
    // The new-variable menu's items.
    enum
    {
        MenuHeading = 17014,
        MenuLocation = 17015,
        MenuColor = 17016,
        MenuTimeLimit = 17017
    };
    // How RefreshList selects: the same row (or the last), the first, the last.
    enum RefreshMode
    {
        KeepSelection = 0,
        SelectFirst = 1,
        SelectLast = 2
    };

    VTManageAllTrialLevelsDlg() = default;
    VTManageAllTrialLevelsDlg(wxWindow* parent, Vantrel::VTExperiment* experiment, wxWindowID id,
                              const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls() override;

    // Refills the list from the experiment and shows the page that fits.
    void RefreshList(int mode);
    // Opens the trial variable editor on the row (a new variable of the type index
    // for -1); true when it was confirmed.
    bool EditItem(int index, int typeIndex);
    // Deletes the row's variable through the deletion manager.
    void DeleteItem(int index);
    // Duplicates the selected variable through the model's clipboard.
    void DoCopyPasteInOneFellSwoop();
    void DoPaste();

    void OnCreateFirst(wxCommandEvent& event);
    void OnNewViaBmpButton(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnGears(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnListSelect(wxCommandEvent& event);
    void OnUpdateButtons(wxUpdateUIEvent& event);

    // The program's images, by file name.
    wxBitmap GetBitmapResource(const wxString& name);

    AugmentedListBox* GetList() const { return m_List; }
    DropdownButton* GetNewButton() const { return m_NewButton; }
    DropdownButton* GetGearsButton() const { return m_GearsButton; }
    int GetEditMenuId() const { return m_EditMenuId; }
    int GetDuplicateMenuId() const { return m_DuplicateMenuId; }

private:
    wxWindow* CreateFirstUsePage(wxWindow* book);
    wxWindow* CreateListPage(wxWindow* book);
    void FillMenus();
    Vantrel::VTTrialVariable* VariableAt(int index) const;
    void ShowSelectedDescription();

    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_Book = nullptr;
    wxBitmapButton* m_LocationButton = nullptr;
    wxBitmapButton* m_ColorButton = nullptr;
    wxBitmapButton* m_TimeLimitButton = nullptr;
    wxChoice* m_TypeChoice = nullptr;
    wxButton* m_CreateButton = nullptr;
    wxFlexGridSizer* m_ListGrid = nullptr;
    AugmentedListBox* m_List = nullptr;
    wxTextCtrl* m_Description = nullptr;
    wxSizer* m_ListButtons = nullptr;
    DropdownButton* m_NewButton = nullptr;
    DropdownButton* m_GearsButton = nullptr;
    Vantrel::VTExperiment* m_Experiment = nullptr;
    int m_EditMenuId = -99;
    int m_DuplicateMenuId = -99;
};
