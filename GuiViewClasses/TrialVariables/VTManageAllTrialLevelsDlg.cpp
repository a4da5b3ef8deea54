/*
 * Lists every trial variable of an experiment in a two-page book: a first-use page while there are
 * none, otherwise a list with a description pane. Creating, editing, duplicating and deleting each
 * go to the trial variable editor, the clipboard or the deletion manager. After a change that goes
 * through, each action rebuilds the list from the experiment with RefreshList and marks the
 * experiment modified. Each row carries its variable pointer as client data, which VariableAt
 * reads back. FillMenus needs the buttons that CreateControls builds.
 */
#include "VTManageAllTrialLevelsDlg.h"

#include "VTEditTrialVariableDlg.h"

#include <Resources/BitmapRsrc.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <UserInterface/CustomizedButtonControls/PictureButtonFocus.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <UserInterface/Widgets/AugmentedListBox.h>
#include <VTCore/VTClipboard.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTrialVariable.h>
#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

using Vantrel::VTEditTrialVariableDlg;

namespace {

using Artwork = Orbisk::OrbiskImagesArtworkEtc;

// A page of the book: its sizer, opened by the page's introduction and a line.
wxSizer* StartPage(wxPanel* page, const wxString& introduction)
{
    // The sizer is set on the page before anything is added, so each control added below is laid
    // out by it.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    sizer->Add(new wxStaticText(page, wxID_STATIC, introduction), 0, wxALL, 5);
    sizer->Add(new wxStaticLine(page, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    return sizer;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VTManageAllTrialLevelsDlg, wxDialog);

// The three picture buttons share one handler that tells them apart by id; the delete button's
// update-UI event also drives the gears button.
wxBEGIN_EVENT_TABLE(VTManageAllTrialLevelsDlg, wxDialog)
    EVT_BUTTON(VTManageAllTrialLevelsDlg::ID_CREATE, VTManageAllTrialLevelsDlg::OnCreateFirst)
    EVT_BUTTON(VTManageAllTrialLevelsDlg::ID_LOCATION_BUTTON, VTManageAllTrialLevelsDlg::OnNewViaBmpButton)
    EVT_BUTTON(VTManageAllTrialLevelsDlg::ID_COLOR_BUTTON, VTManageAllTrialLevelsDlg::OnNewViaBmpButton)
    EVT_BUTTON(VTManageAllTrialLevelsDlg::ID_TIME_LIMIT_BUTTON, VTManageAllTrialLevelsDlg::OnNewViaBmpButton)
    EVT_BUTTON(VTManageAllTrialLevelsDlg::ID_NEW, VTManageAllTrialLevelsDlg::OnNew)
    EVT_BUTTON(VTManageAllTrialLevelsDlg::ID_GEARS, VTManageAllTrialLevelsDlg::OnGears)
    EVT_BUTTON(VTManageAllTrialLevelsDlg::ID_DELETE, VTManageAllTrialLevelsDlg::OnDelete)
    EVT_LISTBOX_DCLICK(VTManageAllTrialLevelsDlg::ID_LIST, VTManageAllTrialLevelsDlg::OnEdit)
    EVT_LISTBOX(VTManageAllTrialLevelsDlg::ID_LIST, VTManageAllTrialLevelsDlg::OnListSelect)
    EVT_UPDATE_UI(VTManageAllTrialLevelsDlg::ID_DELETE, VTManageAllTrialLevelsDlg::OnUpdateButtons)
wxEND_EVENT_TABLE()

VTManageAllTrialLevelsDlg::VTManageAllTrialLevelsDlg(wxWindow* parent, Vantrel::VTExperiment* experiment, wxWindowID id,
                                                     const wxString& caption, const wxPoint& pos, const wxSize& size,
                                                     long style)
    : m_Experiment(experiment)
{
    // Create comes first because FillMenus uses m_NewButton and m_GearsButton, which stay null
    // until the list page is built.
    Create(parent, id, caption, pos, size, style);
    FillMenus();
}

void VTManageAllTrialLevelsDlg::FillMenus()
{
    // Cleared first, so that the items are numbered from the first id again.
    m_NewButton->ClearDropdownMenu();
    // The heading is disabled at once, so it cannot be picked. OnNew compares the picked item with
    // MenuColor and MenuTimeLimit, so these four items must stay in this order.
    m_NewButton->EnableItemById(m_NewButton->AddDropdownMenuItem(_("Create a Variable of type:")), false);
    m_NewButton->AddDropdownMenuItem(_("   Location"));
    m_NewButton->AddDropdownMenuItem(_("   Color"));
    m_NewButton->AddDropdownMenuItem(_("   Time Limit"));
    // The gears menu ids are stored, not assumed, and OnGears compares the picked item against
    // them.
    m_EditMenuId = m_GearsButton->AddDropdownMenuItem(_("Edit..."));
    m_DuplicateMenuId = m_GearsButton->AddDropdownMenuItem(_("Duplicate"));
}

// ---- actions

Vantrel::VTTrialVariable* VTManageAllTrialLevelsDlg::VariableAt(int index) const
{
    // Checked first, so wxNOT_FOUND (-1) or a stale index gives null instead of reaching
    // GetClientData.
    if (index < 0 || unsigned(index) >= m_List->GetCount()) return nullptr;
    // The client data is the pointer RefreshList stored, so this is the experiment's own variable.
    return static_cast<Vantrel::VTTrialVariable*>(m_List->GetClientData(unsigned(index)));
}

void VTManageAllTrialLevelsDlg::RefreshList(int mode)
{
    m_List->Clear();
    Vantrel::VTElementsList& variables = m_Experiment->GetElementsOfType(Vantrel::ElementType::TrialVariable);
    // Rows follow the experiment's element order, each holding its variable as client data.
    for (size_t i = 0; i < variables.Size(); ++i) m_List->AppendPlainText(variables[i]->GetName(), variables[i]);
    // Zero variables show the first-use page, and any other count shows the list page.
    m_Book->SetSelection(variables.Size() == 0 ? FirstUsePage : ListPage);
    // Example: with three rows and row 2 selected, deleting that variable leaves two rows. The
    // kept index then selects nothing, so the fallback below selects row 1.
    m_List->SetACommonSelection(mode);
    // The remembered row is gone (the last one was deleted): the new last row.
    if (mode == KeepSelection && m_List->GetSelection() == wxNOT_FOUND) m_List->SetACommonSelection(SelectLast);
    // Keeps the description pane in step with the selection; it is empty when nothing is selected.
    ShowSelectedDescription();
}

bool VTManageAllTrialLevelsDlg::EditItem(int index, int typeIndex)
{
    // Apart from this -1 test, the index is not used: the launcher gets the list itself.
    const bool isNew = index == -1;
    // A false return, when creation is refused or the dialog is not confirmed, leaves the list and
    // the modified flag alone.
    if (!VTEditTrialVariableDlg::EitherExplainThatCreationIsDisallowed_Or_LaunchTrialVarDialog(
            this, m_Experiment, m_List, isNew, false, typeIndex))
        return false;
    // After a creation the last row is selected; after an edit, the same row.
    RefreshList(isNew ? SelectLast : KeepSelection);
    m_Experiment->Modify(true);
    return true;
}

void VTManageAllTrialLevelsDlg::DeleteItem(int index)
{
    Vantrel::VTTrialVariable* variable = VariableAt(index);
    if (!variable) return;
    Vantrel::VTDeletionMgr deletion(this, m_Experiment, variable);
    // When the deletion is declined or refused, the method returns before the refresh, so the row
    // stays.
    if (!deletion.HandleDeletion(Vantrel::VTDeletionMgr::RemovalType_Normal, true, true)) return;
    RefreshList(KeepSelection);
    // The deletion manager leaves this to its callers.
    m_Experiment->Modify(true);
}

void VTManageAllTrialLevelsDlg::DoCopyPasteInOneFellSwoop()
{
    Vantrel::VTTrialVariable* variable = VariableAt(m_List->GetSelection());
    if (!variable) return;
    Vantrel::VTClipboard& clipboard = Vantrel::VTClipboard::GetRef();
    // Cleared first so that the paste brings back only this variable. If the clipboard will not
    // take it, nothing is pasted.
    clipboard.Clear();
    if (!clipboard.TryToAdd(variable)) return;
    DoPaste();
}

void VTManageAllTrialLevelsDlg::DoPaste()
{
    Vantrel::VTClipboard& clipboard = Vantrel::VTClipboard::GetRef();
    // Does nothing unless the clipboard holds something that can be pasted as a trial variable.
    if (!clipboard.IsPasteEnabledForType(Vantrel::ElementType::TrialVariable)) return;
    wxString reason;
    // A locked experiment is reported with its reason and gets no copies.
    if (m_Experiment->IsLocked(reason)) {
        wxLogError("%s", reason);
        return;
    }
    std::vector<Vantrel::Minimal_VTElement*> copies;
    clipboard.GetNewInstances(m_Experiment, copies);
    for (Vantrel::Minimal_VTElement* copy : copies) {
        // Each copy is renamed to a name still free in the experiment before it is added.
        copy->SetName(
            m_Experiment->GetNextAvailableUniqueElementName(copy->GetName(), copy->GetElementType(), wxString()));
        // A copy that AddElement refuses is deleted here; only the copies it accepts reach the
        // experiment.
        if (!m_Experiment->GetElementsOfType(copy->GetElementType()).AddElement(copy, -1)) delete copy;
    }
    // The refresh and Modify run even when every copy was refused.
    RefreshList(SelectLast);
    m_Experiment->Modify(true);
}

// ---- events

void VTManageAllTrialLevelsDlg::OnCreateFirst(wxCommandEvent&) { EditItem(-1, m_TypeChoice->GetSelection()); }

void VTManageAllTrialLevelsDlg::OnNewViaBmpButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Any id other than Color and Time Limit falls to Location, so the location button needs no
    // test of its own.
    EditItem(-1, id == ID_COLOR_BUTTON        ? VTEditTrialVariableDlg::ColorType
                 : id == ID_TIME_LIMIT_BUTTON ? VTEditTrialVariableDlg::TimeLimitType
                                              : VTEditTrialVariableDlg::LocationType);
}

void VTManageAllTrialLevelsDlg::OnNew(wxCommandEvent& event)
{
    const int item = event.GetInt();
    // GetInt carries the picked menu item; any item other than Color and Time Limit means
    // Location.
    EditItem(-1, item == MenuColor       ? VTEditTrialVariableDlg::ColorType
                 : item == MenuTimeLimit ? VTEditTrialVariableDlg::TimeLimitType
                                         : VTEditTrialVariableDlg::LocationType);
}

void VTManageAllTrialLevelsDlg::OnGears(wxCommandEvent& event)
{
    const int item = event.GetInt();
    if (item == m_EditMenuId) {
        const int selection = m_List->GetSelection();
        // Stopped here because wxNOT_FOUND is -1, which EditItem would take as a request to
        // create.
        if (selection == wxNOT_FOUND) {
            wxLogError(_("Invalid selection. Request to edit unknown trial variable id."));
            return;
        }
        EditItem(selection, VTEditTrialVariableDlg::LocationType);
    } else if (item == m_DuplicateMenuId) {
        DoCopyPasteInOneFellSwoop();
    }
}

void VTManageAllTrialLevelsDlg::OnDelete(wxCommandEvent&)
{
    const int selection = m_List->GetSelection();
    // The same guard, so that -1 never reaches DeleteItem.
    if (selection != wxNOT_FOUND) DeleteItem(selection);
}

void VTManageAllTrialLevelsDlg::OnEdit(wxCommandEvent&)
{
    // Never a creation: a double click without a row edits nothing.
    const int selection = m_List->GetSelection();
    if (selection != wxNOT_FOUND) EditItem(selection, VTEditTrialVariableDlg::LocationType);
}

void VTManageAllTrialLevelsDlg::OnListSelect(wxCommandEvent& event)
{
    // Skip lets the list's own handling of the selection go on as well.
    event.Skip();
    ShowSelectedDescription();
}

void VTManageAllTrialLevelsDlg::ShowSelectedDescription()
{
    Vantrel::VTTrialVariable* variable = VariableAt(m_List->GetSelection());
    // ChangeValue sets the text without sending a text-changed event.
    m_Description->ChangeValue(variable ? variable->GetDescription() : wxString());
}

void VTManageAllTrialLevelsDlg::OnUpdateButtons(wxUpdateUIEvent& event)
{
    // This runs on update-UI events for the delete button. Delete is enabled through the event and
    // gears directly, both only while a row is selected; New stays enabled.
    const bool selected = m_List->GetSelection() != wxNOT_FOUND;
    event.Enable(selected);
    m_GearsButton->EnableButton(selected);
}

// ---- layout

void VTManageAllTrialLevelsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_Book = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_PAGE_BOOK, wxDefaultPosition, wxDefaultSize,
                                                        wxBK_DEFAULT, false);
    top->Add(m_Book, 1, wxEXPAND | wxALL, 5);
    // Pages are added in Page enum order, first-use at 0 and list at 1, because RefreshList picks
    // them by those numbers.
    m_Book->AddPage(CreateFirstUsePage(m_Book), _("No trial variables created yet"));
    m_Book->AddPage(CreateListPage(m_Book), _("We have trial variables"));
    // Runs last, since RefreshList needs both pages and m_List; SelectFirst selects the first row.
    RefreshList(SelectFirst);
}

wxWindow* VTManageAllTrialLevelsDlg::CreateFirstUsePage(wxWindow* book)
{
    auto* page = new wxPanel(book, ID_FIRST_USE_PAGE);
    wxSizer* sizer = StartPage(page, _("There are three types of trial variables that you can use to vary an aspect "
                                       "of a stimulus presentation:"));

    wxFont bold(*wxNORMAL_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    // Each entry pairs a button id from the event table with a pointer to the member that receives
    // that button.
    const struct
    {
        int id;
        const char* image;
        wxString name;
        wxString description;
        wxBitmapButton** button;
    } types[] = {
        {ID_LOCATION_BUTTON, "icon_trial_level_location.png", _("Location"),
         _("Use to present visual stimuli on different screen locations"), &m_LocationButton},
        {ID_COLOR_BUTTON, "icon_trial_level_color.png", _("Color"), _("Present text in different colors"),
         &m_ColorButton},
        {ID_TIME_LIMIT_BUTTON, "icon_trial_level_time_limit.png", _("Time Limit"),
         _("Use to vary an event's time limit"), &m_TimeLimitButton},
    };
    for (const auto& type : types) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        *type.button = new wxBitmapButton(page, type.id, GetBitmapResource(type.image), wxDefaultPosition,
                                          wxDefaultSize, wxBORDER_NONE);
        Orbisk::ShowFocusRing(*type.button);
        row->Add(*type.button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* texts = new wxBoxSizer(wxVERTICAL);
        auto* name = new wxStaticText(page, wxID_STATIC, type.name);
        name->SetFont(bold);
        texts->Add(name);
        auto* description = new wxStaticText(page, wxID_STATIC, type.description);
        description->SetForegroundColour(wxColour(64, 64, 64));
        texts->Add(description);
        row->Add(texts, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        sizer->Add(row, 0, wxLEFT | wxRIGHT, 5);
    }
    sizer->Add(new wxStaticLine(page, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticText(page, wxID_STATIC, _("Create your first trial variable of type:")), 0, wxALL, 5);

    auto* createRow = new wxBoxSizer(wxHORIZONTAL);
    const wxString typeNames[] = {_("Location"), _("Color"), _("Time Limit")};
    // The entries follow the type order, and OnCreateFirst passes the selected position as the
    // type index, so position and type index must agree.
    m_TypeChoice = new wxChoice(page, ID_TYPE_CHOICE, wxDefaultPosition, wxDefaultSize, 3, typeNames);
    m_TypeChoice->SetSelection(VTEditTrialVariableDlg::LocationType);
    createRow->Add(m_TypeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_CreateButton = new wxButton(page, ID_CREATE, _("Create..."));
    createRow->Add(m_CreateButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    createRow->AddStretchSpacer();
    // wxID_CANCEL lets the dialog close through its standard cancel handling, with no handler
    // here; each page has its own Close as the default button.
    auto* close = new wxButton(page, wxID_CANCEL, _("Close"));
    close->SetDefault();
    createRow->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(createRow, 0, wxEXPAND | wxALL, 5);
    return page;
}

wxWindow* VTManageAllTrialLevelsDlg::CreateListPage(wxWindow* book)
{
    auto* page = new wxPanel(book, ID_LIST_PAGE);
    wxSizer* sizer = StartPage(page, _("Trial variables let you vary an aspect of a stimulus presentation, e.g. its "
                                       "location on the screen or text color."));

    // Two columns: list and description in row 0, the only growable row, with the buttons and an
    // empty cell in row 1, so only the list row stretches in height.
    m_ListGrid = new wxFlexGridSizer(0, 2, 0, 0);
    m_ListGrid->AddGrowableRow(0);
    m_ListGrid->AddGrowableCol(0);
    m_ListGrid->AddGrowableCol(1);
    sizer->Add(m_ListGrid, 1, wxEXPAND | wxALL, 5);
    m_List = new AugmentedListBox(page, ID_LIST, wxDefaultPosition, wxSize(100, 100), wxArrayString(),
                                  wxHLB_DEFAULT_STYLE | wxBORDER_SUNKEN);
    m_ListGrid->Add(m_List, 1, wxEXPAND | wxALL, 5);
    auto* descriptionColumn = new wxBoxSizer(wxVERTICAL);
    descriptionColumn->Add(new wxStaticText(page, wxID_STATIC, _("Description")), 0, wxBOTTOM, 3);
    m_Description = new wxTextCtrl(page, ID_DESCRIPTION, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    descriptionColumn->Add(m_Description, 1, wxEXPAND);
    m_ListGrid->Add(descriptionColumn, 1, wxEXPAND | wxALL, 5);

    m_ListButtons = new wxBoxSizer(wxHORIZONTAL);
    m_NewButton = new DropdownButton(&DropdownButton::Kept<&Artwork::GetListboxSupportIcon_New_DropDown_Basic>, page,
                                     ID_NEW, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                     &DropdownButton::Kept<&Artwork::GetListboxSupportIcon_New_DropDown_Disabled>);
    if (ShowToolTips()) m_NewButton->GetButton()->SetToolTip(_("Create new trial level"));
    m_ListButtons->Add(m_NewButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    auto* remove = new wxBitmapButton(page, ID_DELETE, GetBitmapResource("icon_lb_delete_std.png"), wxDefaultPosition,
                                      wxDefaultSize, wxBORDER_NONE);
    // The delete button shows separate images when disabled and under the pointer; OnUpdateButtons
    // decides when it is disabled.
    remove->SetBitmapDisabled(GetBitmapResource("icon_lb_delete_disabled.png"));
    remove->SetBitmapCurrent(GetBitmapResource("icon_lb_delete_hover.png"));
    Orbisk::ShowFocusRing(remove);
    if (ShowToolTips()) remove->SetToolTip(_("Delete"));
    m_ListButtons->Add(remove, 0, wxALIGN_CENTER_VERTICAL);
    m_ListButtons->AddStretchSpacer();
    m_GearsButton = new DropdownButton(&DropdownButton::Kept<&Artwork::GetListboxSupportIcon_Gears_Basic>, page,
                                       ID_GEARS, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                       &DropdownButton::Kept<&Artwork::GetListboxSupportIcon_Gears_Disabled>);
    m_ListButtons->Add(m_GearsButton, 0, wxALIGN_CENTER_VERTICAL);
    m_ListGrid->Add(m_ListButtons, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // Fills the second cell of the buttons row, under the description column, so the grid stays
    // two columns wide.
    m_ListGrid->AddSpacer(0);

    auto* close = new wxButton(page, wxID_CANCEL, _("Close"));
    close->SetDefault();
    sizer->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return page;
}

// Images are looked up by file name in the program's resources.
wxBitmap VTManageAllTrialLevelsDlg::GetBitmapResource(const wxString& name) { return Vantrel::GetBitmapRsrc(name); }
