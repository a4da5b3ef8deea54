/*
 * Runs the dialog that lists every stimulus list of the experiment and opens the stimulus-list
 * editor on them. Each row carries a pointer to its list as user data, and ListOfRow turns that
 * back into a VTStimList. The constructor binds m_ListAdapter to the list view and pushes a
 * VTOrderedListEditorEvtHandler, which reaches the dialog through PreprocessorHackAdapter and so
 * through EditItem, DeleteItem and FillStimlistList. New and Edit go through EditItem, then
 * rebuild the rows and select one again. The destructor pops the pushed handler.
 */
#include "VTManageAllStimListsDlg.h"

#include "StimListKinds.h"
#include "VTEditStimListDlg.h"

#include <DialogClasses/ElementEditorCore.h>
#include <DialogClasses/EditVTElementT.h>
#include <Resources/BitmapRsrc.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <UserInterface/CustomizedButtonControls/PictureButtonFocus.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTStimList.h>
#include <VTPlugInCommon/GeneralHelpers.h>
#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Vantrel {

namespace {

using Artwork = Orbisk::OrbiskImagesArtworkEtc;

// A borderless bitmap button with a disabled bitmap, a tooltip and a focus ring; a null `hover`
// leaves the button without a hover bitmap.
wxBitmapButton* MakeListButton(wxWindow* parent, int id, const char* normal, const char* disabled, const char* hover,
                               const wxString& tip)
{
    auto* button =
        new wxBitmapButton(parent, id, GetBitmapRsrc(normal), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    button->SetBitmapDisabled(GetBitmapRsrc(disabled));
    if (hover) button->SetBitmapCurrent(GetBitmapRsrc(hover));
    button->SetToolTip(tip);
    Orbisk::ShowFocusRing(button);
    return button;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VTManageAllStimListsDlg, wxDialog);

wxBEGIN_EVENT_TABLE(VTManageAllStimListsDlg, wxDialogPersistentPosition)
    EVT_BUTTON(VTManageAllStimListsDlg::ID_NEW, VTManageAllStimListsDlg::OnNew)
    EVT_BUTTON(VTManageAllStimListsDlg::ID_EDIT, VTManageAllStimListsDlg::OnEdit)
    EVT_LIST_ITEM_SELECTED(VTManageAllStimListsDlg::ID_LIST, VTManageAllStimListsDlg::OnListSelect)
    EVT_LIST_ITEM_DESELECTED(VTManageAllStimListsDlg::ID_LIST, VTManageAllStimListsDlg::OnListDeselect)
wxEND_EVENT_TABLE()

// ---- the adapter

bool VTManageAllStimListsDlg::PreprocessorHackAdapter::EditItem(int)
{
    // The menu id -1 marks this as an edit of an existing row, not a new list.
    return m_Owner->EditItem(m_Owner->m_ListAdapter.GetSelection(), -1);
}

// The owner takes a signed row index.
void VTManageAllStimListsDlg::PreprocessorHackAdapter::DeleteItem(unsigned int index)
{
    m_Owner->DeleteItem(int(index));
}

void VTManageAllStimListsDlg::PreprocessorHackAdapter::FillList() { m_Owner->FillStimlistList(); }

IVTListCtrl* VTManageAllStimListsDlg::PreprocessorHackAdapter::GetList() { return &m_Owner->m_ListAdapter; }

// ---- the dialog

VTManageAllStimListsDlg::VTManageAllStimListsDlg() = default;

VTManageAllStimListsDlg::VTManageAllStimListsDlg(wxWindow* parent, VTExperiment* experiment, wxWindowID id,
                                                 const wxString& title, const wxPoint& pos, const wxSize& size,
                                                 long style)
    : m_Experiment(experiment)
{
    // Bind and the pushed handler come after Create, which builds the window they attach to.
    Create(parent, id, title, pos, size, style);
    m_ListAdapter.Bind(m_List);
    // The dialog owns this handler until the destructor pops and deletes it.
    PushEventHandler(new VTOrderedListEditorEvtHandler(&m_ListEditorAdapter));
}

VTManageAllStimListsDlg::~VTManageAllStimListsDlg()
{
    // Also when the dialog was put away with Destroy: a handler left pushed would
    // outlive the window it serves.
    Orbisk::GeneralAppHelpers::PopRemoveDeleteAllCustomEventHandlers(this, false);
}

bool VTManageAllStimListsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // The base Create's result is handed to CompleteCreation, which gives the final result.
    return CompleteCreation(wxDialogPersistentPosition::Create(parent, id, title, pos, size, style));
}

void VTManageAllStimListsDlg::FitToControls()
{
    // Without a sizer the dialog is only centred.
    if (GetSizer()) GetSizer()->SetSizeHints(this);
    Centre();
}

void VTManageAllStimListsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* help = new wxStaticText(this, ID_HELP_TEXT,
                                  _("Use this feature to create a list of words or files. Later, when editing an "
                                    "event, you can simply tell it to use your list instead of specifying each "
                                    "stimulus one by one."));
    // Wrapping at 550 pixels keeps the help text from widening the dialog.
    help->Wrap(550);
    top->Add(help, 0, wxALL, 10);

    // Row 0 holds the list and the description column, and row 1 holds the buttons under the list
    // beside an empty cell. Only row 0 grows, and both columns share the extra width.
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    m_List = new VTSimpleListView(this, ID_LIST, wxDefaultPosition, wxSize(260, 220),
                                  wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE);
    m_List->InitColumns();
    grid->Add(m_List, 1, wxEXPAND | wxALL, 5);

    auto* descriptionColumn = new wxBoxSizer(wxVERTICAL);
    descriptionColumn->Add(10, 10);
    descriptionColumn->Add(new wxStaticText(this, wxID_STATIC, _("Description:")), 0, wxLEFT | wxRIGHT, 5);
    m_Description = new wxTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(120, 80)), wxTE_MULTILINE | wxTE_READONLY);
    descriptionColumn->Add(m_Description, 1, wxEXPAND | wxALL, 5);
    grid->Add(descriptionColumn, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_NewButton = new DropdownButton(&DropdownButton::Kept<&Artwork::GetListboxSupportIcon_New_DropDown_Basic>, this,
                                     ID_NEW, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                     &DropdownButton::Kept<&Artwork::GetListboxSupportIcon_New_DropDown_Disabled>);
    // Cleared first, so that the items are numbered from the first id.
    m_NewButton->ClearDropdownMenu();
    // The loop runs while `position <= NewListMenuEntryCount`, so it adds NewListMenuEntryCount +
    // 1 items. With a count of 3, positions 0 to 3 give four items.
    for (int position = 0; position <= NewListMenuEntryCount; ++position)
        m_NewButton->AddDropdownMenuItem(wxGetTranslation(NewListMenuLabel(position)));
    // The entry at position 0 is added like the others but then disabled, so it can't be chosen.
    m_NewButton->EnableItemAtIndex(0, false);
    buttons->Add(m_NewButton, 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(MakeListButton(this, ID_DELETE, "icon_lb_delete_std.png", "icon_lb_delete_disabled.png",
                                "icon_lb_delete_hover.png", _("Delete selected list")),
                 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(10, 10, 1);
    buttons->Add(MakeListButton(this, ID_EDIT, "icon_lb_edit_std.png", "icon_lb_edit_disabled.png", nullptr,
                                _("Edit selected list")),
                 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    grid->AddSpacer(0);

    auto* done = new wxButton(this, wxID_CANCEL, _("Done"));
    done->SetDefault();
    top->Add(done, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
}

VTStimList* VTManageAllStimListsDlg::ListOfRow(int row) const
{
    // An out-of-range row, or a call before the list view exists, gives null rather than reading
    // past the rows.
    if (!m_List || row < 0 || row >= m_List->GetCount()) return nullptr;
    // This undoes the cast made in FillStimlistList. If the element is not a VTStimList,
    // dynamic_cast yields null.
    return dynamic_cast<VTStimList*>(
        reinterpret_cast<Minimal_VTElement*>(static_cast<wxUIntPtr>(m_List->GetUserData(row))));
}

void VTManageAllStimListsDlg::SelectRowOrLast(int row)
{
    const int count = m_List->GetCount();
    if (count == 0) return;
    // With 5 rows, row 2 stays 2, while row 7 or row -1 becomes 4, the last row.
    m_ListAdapter.SetSelection(row >= 0 && row < count ? row : count - 1);
}

void VTManageAllStimListsDlg::FillStimlistList()
{
    m_List->Clear();
    if (!m_Experiment) return;
    // Rows follow the order in which the experiment holds its stimulus lists.
    VTElementsList& lists = m_Experiment->GetReadOnlyElementsOfType(ElementType::StimList);
    for (std::size_t i = 0; i < lists.Size(); ++i) {
        auto* list = dynamic_cast<VTStimList*>(lists[i]);
        if (!list) {
            // The flag lives as long as the dialog, so repeated refills report a bad element only
            // once.
            if (!m_ConversionFailureReported)
                wxLogError(_("One or more elements failed to convert to a Stimulus List."));
            m_ConversionFailureReported = true;
            continue;
        }
        // A list whose plug-in id is not valid still gets a row, with the prefix marking it.
        // EditItem refuses to open such a list.
        const wxString text = list->HasValidPluginID() ? list->GetName() : "##~ERROR~## " + list->GetName();
        // The pointer is stored as Minimal_VTElement*, the same type ListOfRow casts back from.
        m_List->AppendWithData(text, reinterpret_cast<wxUIntPtr>(static_cast<Minimal_VTElement*>(list)));
    }
}

bool VTManageAllStimListsDlg::EditItem(int index, int menuId)
{
    // The kind comes from the chosen menu item's id, taken relative to
    // DropdownButton::FirstItemId. Edits pass -1.
    const int kind = KindForNewListMenuItem(menuId, DropdownButton::FirstItemId);
    const bool isNew = index == -1;
    if (isNew) {
        // Only the kinds of the menu make lists the program can present.
        if (!FindStimListKind(kind)) return false;
    } else {
        VTStimList* list = ListOfRow(index);
        if (!list) return false;
        if (!list->HasValidPluginID()) {
            wxLogError(_("Unable to display stimulus list. Try updating Vantrel."));
            return false;
        }
    }
    // This passes the list view as the editor's list window, with multi-insert off, the kind,
    // window id 0 and an empty caption. A false result (creation disallowed, or no OK) leaves the
    // experiment unmodified.
    if (!FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditStimListDlg>(
            this, m_Experiment, m_List, isNew, false, kind, 0, {}))
        return false;
    // Events answering per item of a list drop the rows of items that are gone.
    VTElementsList& events = m_Experiment->GetReadOnlyElementsOfType(ElementType::Event);
    for (std::size_t i = 0; i < events.Size(); ++i)
        if (auto* event = dynamic_cast<VTEvent*>(events[i])) event->RefreshAndPruneResponsesIfTheyArePoolBased();
    // The experiment is marked modified only after the editor returned OK.
    m_Experiment->Modify(true);
    return true;
}

void VTManageAllStimListsDlg::DeleteItem(int index)
{
    VTStimList* list = ListOfRow(index);
    // Rows are rebuilt only when the list was really deleted after asking.
    if (list && ElementEditorCore::DeleteElementAfterAsking(this, m_Experiment, list)) FillStimlistList();
    // Reselecting the same index moves the selection to the next list; deleting the last row
    // selects the new last row.
    SelectRowOrLast(index);
    // The description is cleared even though a row may be selected again.
    m_Description->Clear();
}

void VTManageAllStimListsDlg::OnNew(wxCommandEvent& event)
{
    // On false (unknown kind, a refusal or Cancel) the rows stay as they are.
    if (!EditItem(-1, event.GetInt())) return;
    FillStimlistList();
    SelectRowOrLast(m_List->GetCount() - 1);
}

void VTManageAllStimListsDlg::OnEdit(wxCommandEvent&)
{
    // -1 means that no row is selected.
    const int row = m_ListAdapter.GetSelection();
    if (row == -1) return;
    // The result is ignored: the rows are rebuilt either way, and the same index is selected
    // again, or the last row.
    EditItem(row, -1);
    FillStimlistList();
    SelectRowOrLast(row);
}

void VTManageAllStimListsDlg::OnListSelect(wxListEvent& event)
{
    // Skipped so that the event goes on to further handlers.
    event.Skip();
    VTStimList* list = ListOfRow(int(event.GetIndex()));
    // ChangeValue, unlike SetValue, sends no text-changed event. A row that maps to no list shows
    // an empty description.
    m_Description->ChangeValue(list ? list->GetDescription() : wxString());
}

void VTManageAllStimListsDlg::OnListDeselect(wxListEvent& event)
{
    event.Skip();
    // The description is cleared only when no row stays selected, so a deselection while another
    // row is selected keeps the shown text.
    if (m_ListAdapter.GetSelection() == -1) m_Description->Clear();
}

}  // namespace Vantrel
