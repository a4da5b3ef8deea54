/*
 * Drives the list-editing windows. An event handler pushed onto a window sends its edit, new,
 * delete, up and down buttons and its double-clicks to an IListEditor; it finds these controls by
 * XRC name or by fixed ids. After each change it clears the list, refills it through the editor's
 * FillList and selects a row again. Editor calls run inside Guarded, so a VTException shows its
 * message and the list is left as it was. VTBaseElementsListDlg is such an editor loaded from XRC:
 * it shows the selected row's description. VTElementsListEditDlg fills that dialog with the
 * experiment's elements of one type and keeps each element's pointer as row data.
 */
#include "listeditdlg.h"

#include "ElementEditorCore.h"

#include <VTCore/Minimal_VTElement.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/VTException.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <initializer_list>

namespace Vantrel {

namespace {

// The fixed ids of code-built windows, by role.
const int kListIds[] = {25714, 10033, 29915};
const int kEditIds[] = {25719, 29911};
const int kNewIds[] = {25718, 10125, 29910};
const int kDeleteIds[] = {25717, 10036, 10124, 29912};
// These ids have their enabled state follow the selection; 25719 and 25717 are also bound below as
// edit and delete buttons.
const int kEditDeleteUpdateIds[] = {25719, 25717, 10036, 10037, 10124};
const int kUpIds[] = {25715, 10121, 29913};
const int kDownIds[] = {25716, 10122, 29914};

}  // namespace

// ---- interfaces

bool IListEditor::IsValidItem(unsigned int) const { return true; }
IListEditor::~IListEditor() = default;

// ---- handler

VTListEditorEvtHandler::VTListEditorEvtHandler(IListEditor* editor) : m_Editor(editor)
{
    // The list is not filled here; OnInitList fills it on idle, once, and then ignores later idle
    // events.
    Bind(wxEVT_IDLE, &VTListEditorEvtHandler::OnInitList, this);
    const int list = XRCID("list");
    for (int id : {XRCID("ID_EDIT"), XRCID("ID_DELETE")})
        Bind(wxEVT_UPDATE_UI, &VTListEditorEvtHandler::OnUpdateEditDeleteButtons, this, id);
    for (int id : kEditDeleteUpdateIds)
        Bind(wxEVT_UPDATE_UI, &VTListEditorEvtHandler::OnUpdateEditDeleteButtons, this, id);
    Bind(wxEVT_BUTTON, &VTListEditorEvtHandler::OnEdit, this, XRCID("ID_EDIT"));
    Bind(wxEVT_BUTTON, &VTListEditorEvtHandler::OnNew, this, XRCID("ID_NEW"));
    Bind(wxEVT_BUTTON, &VTListEditorEvtHandler::OnDelete, this, XRCID("ID_DELETE"));
    for (int id : kEditIds) Bind(wxEVT_BUTTON, &VTListEditorEvtHandler::OnEdit, this, id);
    for (int id : kNewIds) Bind(wxEVT_BUTTON, &VTListEditorEvtHandler::OnNew, this, id);
    for (int id : kDeleteIds) Bind(wxEVT_BUTTON, &VTListEditorEvtHandler::OnDelete, this, id);
    // A list control reports a double-click as item activation and a list box as its own event, so
    // both are bound and both lead to OnEdit.
    for (int id : {list, kListIds[0], kListIds[1], kListIds[2]}) {
        Bind(wxEVT_LIST_ITEM_ACTIVATED, &VTListEditorEvtHandler::OnListDClick, this, id);
        Bind(wxEVT_LISTBOX_DCLICK, &VTListEditorEvtHandler::OnListBoxDClick, this, id);
    }
}

VTListEditorEvtHandler::~VTListEditorEvtHandler() = default;

// Only VTException is caught; any other exception passes to the caller.
bool VTListEditorEvtHandler::Guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const VantrelSDK::VTException& e) {
        e.DisplayErrorMessage();
        return false;
    }
}

void VTListEditorEvtHandler::OnInitList(wxIdleEvent& event)
{
    // Skipped first so that other handlers still get every idle event, including those that return
    // early below.
    event.Skip();
    if (!m_FillOnIdle) return;
    m_FillOnIdle = false;
    RefreshList();
    if (Count() > 0) m_Editor->GetList()->SetSelection(0);
    // A dialog that opens with no control focused answers no key, Escape included,
    // until a Tab. A list editor that is a dialog of its own gives its list the focus
    // unless a control of the dialog has it already; one inside a larger window leaves
    // the focus to that window.
    auto* owner = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* list = m_Editor->GetList()->GetWnd();
    wxWindow* focus = wxWindow::FindFocus();
    if (owner && owner->IsTopLevel() && list && wxGetTopLevelParent(list) == owner &&
        (!focus || wxGetTopLevelParent(focus) != owner))
        list->SetFocus();
}

void VTListEditorEvtHandler::OnUpdateEditDeleteButtons(wxUpdateUIEvent& event)
{
    const int selection = Selection();
    // Without a selection the buttons are disabled; IsValidItem lets an editor refuse single rows
    // and accepts every row by default.
    event.Enable(selection != -1 && m_Editor->IsValidItem(unsigned(selection)));
}

void VTListEditorEvtHandler::OnNew(wxCommandEvent&)
{
    bool created = false;
    // Index -1 asks the editor for a new item; when it reports none was created, the list is not
    // refilled.
    if (!Guarded([&] { created = m_Editor->EditItem(-1); }) || !created) return;
    RefreshList();
    m_Editor->GetList()->SetSelection(Count() - 1);
}

void VTListEditorEvtHandler::OnEdit(wxCommandEvent&)
{
    const int selection = Selection();
    // EditItem's result is ignored here: the list is refilled and the same row selected again
    // whether or not anything changed.
    if (!Guarded([&] { m_Editor->EditItem(selection); })) return;
    RefreshList();
    m_Editor->GetList()->SetSelection(selection);
}

void VTListEditorEvtHandler::OnDelete(wxCommandEvent&)
{
    const int selection = Selection();
    if (selection == -1) return;
    if (!Guarded([&] { m_Editor->DeleteItem(unsigned(selection)); })) return;
    RefreshList();
    if (wxWindow* list = m_Editor->GetList()->GetWnd()) list->SetFocus();
    const int count = Count();
    // The same index now shows the row after the deleted one; past the end the last row is chosen.
    // For example, deleting row 2 of 3 leaves 2 rows, and since 2 is not below 2, row 1 is
    // selected. An empty list gets no selection.
    if (count > 0) m_Editor->GetList()->SetSelection(selection < count ? selection : count - 1);
}

void VTListEditorEvtHandler::OnListDClick(wxListEvent&)
{
    // OnEdit does not read its event, so a blank one is enough.
    wxCommandEvent edit;
    OnEdit(edit);
}

void VTListEditorEvtHandler::OnListBoxDClick(wxCommandEvent&)
{
    wxCommandEvent edit;
    OnEdit(edit);
}

void VTListEditorEvtHandler::RefreshList()
{
    m_Editor->GetList()->Clear();
    m_Editor->FillList();
}

// ---- ordered handler

VTOrderedListEditorEvtHandler::VTOrderedListEditorEvtHandler(IOrderedListEditor* editor)
    : VTListEditorEvtHandler(editor)
{
    for (int id : {XRCID("ID_UP"), kUpIds[0], kUpIds[1], kUpIds[2]}) {
        Bind(wxEVT_UPDATE_UI, &VTOrderedListEditorEvtHandler::OnUpdateUpButton, this, id);
        Bind(wxEVT_BUTTON, &VTOrderedListEditorEvtHandler::OnUp, this, id);
    }
    for (int id : {XRCID("ID_DOWN"), kDownIds[0], kDownIds[1], kDownIds[2]}) {
        Bind(wxEVT_UPDATE_UI, &VTOrderedListEditorEvtHandler::OnUpdateDownButton, this, id);
        Bind(wxEVT_BUTTON, &VTOrderedListEditorEvtHandler::OnDown, this, id);
    }
}

void VTOrderedListEditorEvtHandler::OnUpdateUpButton(wxUpdateUIEvent& event)
{
    const int selection = Selection();
    // Row 0 has no row above it, so Up needs a selection of 1 or more.
    event.Enable(Ordered()->CanMoveItems() && selection >= 1 && m_Editor->IsValidItem(unsigned(selection)));
}

void VTOrderedListEditorEvtHandler::OnUpdateDownButton(wxUpdateUIEvent& event)
{
    const int selection = Selection();
    // For example, with 4 rows, selection 3 fails 3 < 3, so Down is disabled on the last row.
    event.Enable(Ordered()->CanMoveItems() && selection >= 0 && selection < Count() - 1 &&
                 m_Editor->IsValidItem(unsigned(selection)));
}

void VTOrderedListEditorEvtHandler::OnUp(wxCommandEvent&)
{
    const int selection = Selection();
    // The range check is repeated because a click handler does not depend on the update-UI state.
    if (selection < 1) return;
    if (!Guarded([&] { Ordered()->MoveItemUp(selection); })) return;
    RefreshList();
    // The selection moves with the item, one row up.
    m_Editor->GetList()->SetSelection(selection - 1);
}

void VTOrderedListEditorEvtHandler::OnDown(wxCommandEvent&)
{
    const int selection = Selection();
    if (selection < 0 || selection >= Count() - 1) return;
    if (!Guarded([&] { Ordered()->MoveItemDown(selection); })) return;
    RefreshList();
    m_Editor->GetList()->SetSelection(selection + 1);
}

// ---- the list dialog

VTBaseElementsListDlg::VTBaseElementsListDlg(wxWindow* parent, VTExperiment* experiment, const wxString& title,
                                             const wxString& purpose, const wxString& xrcName)
    : VTDialogBase(parent, experiment, xrcName)
{
    m_Handler = new VTListEditorEvtHandler(this);
    // Pushed handlers see the dialog's events before the dialog does; this one is popped and
    // deleted in the destructor.
    PushEventHandler(m_Handler);
    m_List = dynamic_cast<VTSimpleListView*>(FindWindow(XRCID("list")));
    if (m_List) {
        m_List->InitColumns();
        Bind(wxEVT_LIST_ITEM_SELECTED, &VTBaseElementsListDlg::OnListSelect, this, m_List->GetId());
        Bind(wxEVT_LIST_ITEM_DESELECTED, &VTBaseElementsListDlg::OnListDeselect, this, m_List->GetId());
    }
    // Called even when no "list" window was found, so m_List may be null here.
    m_ListAdapter.Bind(m_List);
    m_Description = dynamic_cast<wxTextCtrl*>(FindWindow(XRCID("text_description")));
    SetTitle(title);
    if (wxWindow* purposeText = FindWindow(XRCID("text_purpose"))) {
        if (!purpose.empty())
            purposeText->SetLabel(purpose);
        else
            purposeText->Hide();
    }
    if (wxSizer* sizer = GetSizer()) {
        // Applied after the purpose text may have been hidden, so the size hints and the fitted
        // size leave out its space.
        sizer->SetSizeHints(this);
        sizer->Fit(this);
    }
    Layout();
}

VTBaseElementsListDlg::~VTBaseElementsListDlg()
{
    RemoveEventHandler(m_Handler);
    delete m_Handler;
}

// Dialogs that show no descriptions leave the field empty.
wxString VTBaseElementsListDlg::GetDescription(unsigned int) { return wxString(); }

void VTBaseElementsListDlg::OnListSelect(wxListEvent& event)
{
    event.Skip();
    if (m_Description) m_Description->ChangeValue(GetDescription(unsigned(event.GetIndex())));
}

void VTBaseElementsListDlg::OnListDeselect(wxListEvent& event)
{
    // The description is then cleared only when no row at all remains selected.
    if (m_ListAdapter.GetSelection() != -1) return;  // another row took its place
    event.Skip();
    ClearDescription();
}

void VTBaseElementsListDlg::ClearDescription()
{
    if (m_Description) m_Description->ChangeValue(wxString());
}

// ---- all elements of one type

VTElementsListEditDlg::VTElementsListEditDlg(wxWindow* parent, VTExperiment* experiment, const wxString& title,
                                             const wxString& purpose, VTElementType type, const wxString& xrcName)
    : VTBaseElementsListDlg(parent, experiment, title, purpose, xrcName), m_Type(type)
{}

wxString VTElementsListEditDlg::GetPersistenceName() const
{
    // Each element type keeps its own saved geometry; for example, type 3 gives
    // "VTElementsListEditDlg_Of_Type_3".
    return wxString::Format("VTElementsListEditDlg_Of_Type_%d", int(m_Type));
}

wxString VTElementsListEditDlg::GetDescription(unsigned int index)
{
    // The row data is the element pointer stored by FillElementsList as a wxUIntPtr; a row without
    // data gives an empty description.
    auto* element = reinterpret_cast<Minimal_VTElement*>(static_cast<wxUIntPtr>(m_ListAdapter.GetUserData(int(index))));
    return element ? element->GetNotes() : wxString();
}

bool VTElementsListEditDlg::EditItem(int)
{
    // Only marks the experiment modified and reports success, so OnNew refills the list and
    // selects its last row.
    m_Experiment->Modify(true);
    return true;
}

void VTElementsListEditDlg::DeleteItem(unsigned int index)
{
    auto* element = reinterpret_cast<Minimal_VTElement*>(static_cast<wxUIntPtr>(m_ListAdapter.GetUserData(int(index))));
    const VTElementType type = element ? element->GetElementType() : -1;
    // Only these four element types can be deleted; any other type, or a row without an element,
    // gets a message instead.
    if (type == ElementType::TrialVariable || type == ElementType::StimList || type == ElementType::ParticipantGroup ||
        type == ElementType::TagSet) {
        if (ElementEditorCore::DeleteElementAfterAsking(this, m_Experiment, element)) FillList();
        int row = int(index);
        // Clamps to the last row when the deleted row was the last; after that the handler's
        // OnDelete refills and reselects again.
        if (row >= m_ListAdapter.GetCount()) row = m_ListAdapter.GetCount() - 1;
        if (row >= 0) m_ListAdapter.SetSelection(row);
    } else {
        wxMessageBox(_("The Delete feature is not implemented in this release."), _("Warning"), wxOK, this);
    }
    // The description is cleared after any attempt, whether or not something was deleted.
    ClearDescription();
}

void VTElementsListEditDlg::FillList() { FillElementsList(m_Experiment, m_List, m_Type); }

void VTElementsListEditDlg::FillElementsList(VTExperiment* experiment, VTSimpleListView* list, VTElementType type)
{
    if (!list) return;
    list->Clear();
    // A null experiment leaves the list cleared and empty.
    if (!experiment) return;
    const VTElementsList& elements = experiment->GetReadOnlyElementsOfType(type);
    for (size_t i = 0; i < elements.Size(); ++i)
        list->AppendWithData(elements[i]->GetName(), reinterpret_cast<wxUIntPtr>(elements[i]));
}

}  // namespace Vantrel
