#pragma once
// Every stimulus list of the open experiment, with the selected list's
// description. New (a menu of the kinds), Edit and a double click open the
// stimulus-list editor; Delete goes through the deletion manager. Each action
// reaches the experiment at once, so "Done" only closes the dialog.

#include <DialogClasses/GeneratedWindow.h>
#include <DialogClasses/IVTListCtrl.h>
#include <DialogClasses/listeditdlg.h>
#include <DialogClasses/persdlg.h>

class DropdownButton;
class wxListEvent;
class wxTextCtrl;

namespace Vantrel {

class VTExperiment;
class VTSimpleListView;
class VTStimList;

class VTManageAllStimListsDlg : public GeneratedWindowT<wxDialogPersistentPosition>
{
    wxDECLARE_DYNAMIC_CLASS(VTManageAllStimListsDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_HELP_TEXT = 10032,
        ID_LIST = 10033,
        ID_DESCRIPTION = 10034,
        ID_NEW = 10035,
        ID_DELETE = 10036,
        ID_EDIT = 10037
    };

    // Plugs the dialog into the list-editor machinery: Delete, the enabling of
    // Edit and Delete and double clicks come back here through it.
    class PreprocessorHackAdapter : public IOrderedListEditor
    {
    public:
        explicit PreprocessorHackAdapter(VTManageAllStimListsDlg* owner) : m_Owner(owner) {}
        // Edits the selected row, whatever the argument.
        bool EditItem(int index) override;
        void DeleteItem(unsigned int index) override;
        void FillList() override;
        IVTListCtrl* GetList() override;
        // Lists have no order to change here.
        void MoveItemUp(int) override {}
        void MoveItemDown(int) override {}

    private:
        VTManageAllStimListsDlg* m_Owner;
    };

    VTManageAllStimListsDlg();
    VTManageAllStimListsDlg(wxWindow* parent, VTExperiment* experiment, wxWindowID id = wxID_ANY,
                            const wxString& title = _("Stimulus Lists"), const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize,
                            long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~VTManageAllStimListsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    wxString GetPersistenceName() const override { return "VTManageAllStimListsDlg"; }

    // Opens the editor on row `index`, or on a new list of the kind of the menu
    // item `menuId` for -1; true after OK.
    virtual bool EditItem(int index, int menuId);
    void FillStimlistList();
    void DeleteItem(int index);

    VTSimpleListView* GetListView() const { return m_List; }
    DropdownButton* GetNewButton() const { return m_NewButton; }
    wxTextCtrl* GetDescriptionCtrl() const { return m_Description; }

private:
    void CreateControls() override;
    // Keeps the fitted size as the least one and stands centred.
    void FitToControls() override;
    // The list shown in `row`, or null.
    VTStimList* ListOfRow(int row) const;
    // Selects `row`, or the last row when it is past the end; nothing without rows.
    void SelectRowOrLast(int row);

    void OnNew(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnListSelect(wxListEvent& event);
    void OnListDeselect(wxListEvent& event);

    VTSimpleListView* m_List = nullptr;
    wxTextCtrl* m_Description = nullptr;
    DropdownButton* m_NewButton = nullptr;
    VTExperiment* m_Experiment = nullptr;
    IVTListCtrlImplForListCtrl m_ListAdapter;
    PreprocessorHackAdapter m_ListEditorAdapter{this};
    bool m_ConversionFailureReported = false;
};

}  // namespace Vantrel
