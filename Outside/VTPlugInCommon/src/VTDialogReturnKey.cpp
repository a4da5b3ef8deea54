#include "VTPlugInCommon/VTDialogReturnKey.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/vlbox.h>

namespace VantrelSDK {

namespace {

// A list view's rows are a window of their own inside it.
wxListCtrl* ListViewOf(wxWindow* focus)
{
    if (auto* list = dynamic_cast<wxListCtrl*>(focus)) return list;
    return focus ? dynamic_cast<wxListCtrl*>(focus->GetParent()) : nullptr;
}

// Sends the activation a double-click on the selected row sends; true when a handler
// took it, that is, when the list's rows open. A list without a selected row has
// nothing to open.
bool OpenSelectedRow(wxWindow* focus)
{
    if (auto* view = ListViewOf(focus)) {
        const long row = view->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (row == -1) return false;
        wxListEvent activation(wxEVT_LIST_ITEM_ACTIVATED, view->GetId());
        activation.SetEventObject(view);
        activation.m_itemIndex = row;
        activation.m_item.SetId(row);
        return view->GetEventHandler()->ProcessEvent(activation);
    }
    int row = wxNOT_FOUND;
    wxString text;
    if (auto* box = dynamic_cast<wxListBox*>(focus)) {
        if (dynamic_cast<wxCheckListBox*>(box)) return false;  // its rows are ticked, not opened
        wxArrayInt rows;
        if (box->GetSelections(rows) > 0) row = rows[0];
        if (row != wxNOT_FOUND) text = box->GetString(unsigned(row));
    } else if (auto* virtualBox = dynamic_cast<wxVListBox*>(focus)) {
        unsigned long cookie = 0;
        row = virtualBox->HasMultipleSelection() ? virtualBox->GetFirstSelected(cookie) : virtualBox->GetSelection();
    } else {
        return false;
    }
    if (row == wxNOT_FOUND) return false;
    wxCommandEvent activation(wxEVT_LISTBOX_DCLICK, focus->GetId());
    activation.SetEventObject(focus);
    activation.SetInt(row);
    activation.SetString(text);
    return focus->GetEventHandler()->ProcessEvent(activation);
}

bool GivesReturnToTheDialog(wxWindow* focus)
{
    return ListViewOf(focus) || dynamic_cast<wxListBox*>(focus) || dynamic_cast<wxVListBox*>(focus) ||
           dynamic_cast<wxChoice*>(focus) || dynamic_cast<wxCheckBox*>(focus) || dynamic_cast<wxRadioButton*>(focus);
}

// The dialog's key hook sees every key before the control with the focus does.
void OnReturnInDialog(wxKeyEvent& event)
{
    event.Skip();
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) return;
    auto* focus = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!focus || !GivesReturnToTheDialog(focus)) return;
    if (OpenSelectedRow(focus)) {
        event.Skip(false);
        return;
    }
    // A dialog without a default button leaves Return to the control.
    auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(focus));
    auto* button = dialog ? dynamic_cast<wxButton*>(dialog->GetDefaultItem()) : nullptr;
    if (!button) return;
    event.Skip(false);
    if (!button->IsEnabled() || !button->IsShownOnScreen()) return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

}  // namespace

void LetReturnPressTheDefaultButton(wxDialog& dialog)
{
    dialog.Unbind(wxEVT_CHAR_HOOK, &OnReturnInDialog);
    dialog.Bind(wxEVT_CHAR_HOOK, &OnReturnInDialog);
}

}  // namespace VantrelSDK
