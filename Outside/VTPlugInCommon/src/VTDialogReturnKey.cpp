#include "VTPlugInCommon/VTDialogReturnKey.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/vlbox.h>

namespace VantrelSDK {

namespace {

// A list view's rows are a window of their own inside it.
bool GivesReturnToTheDialog(wxWindow* focus)
{
    if (!focus) return false;
    wxWindow* parent = focus->GetParent();
    return dynamic_cast<wxListBox*>(focus) || dynamic_cast<wxVListBox*>(focus) || dynamic_cast<wxListCtrl*>(focus) ||
           dynamic_cast<wxListCtrl*>(parent) || dynamic_cast<wxChoice*>(focus) || dynamic_cast<wxCheckBox*>(focus) ||
           dynamic_cast<wxRadioButton*>(focus);
}

// The dialog's key hook sees every key before the control with the focus does.
void PressTheDefaultButtonOnReturn(wxKeyEvent& event)
{
    event.Skip();
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) return;
    auto* focus = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!GivesReturnToTheDialog(focus)) return;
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
    dialog.Unbind(wxEVT_CHAR_HOOK, &PressTheDefaultButtonOnReturn);
    dialog.Bind(wxEVT_CHAR_HOOK, &PressTheDefaultButtonOnReturn);
}

}  // namespace VantrelSDK
