#include "KeyCaptureField.h"

#include <wx/accel.h>
#include <wx/intl.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

namespace Vantrel {

wxIMPLEMENT_DYNAMIC_CLASS(KeyCaptureField, wxTextCtrl);

wxBEGIN_EVENT_TABLE(KeyCaptureField, wxTextCtrl)
    EVT_KEY_DOWN(KeyCaptureField::OnKeyDown)
    EVT_CHAR(KeyCaptureField::OnChar)
wxEND_EVENT_TABLE()

wxString KeyCaptureField::KeyName(int code)
{
    if (code <= 0) return wxString();
    if (code == WXK_SPACE) return _("Space");
    if (code == WXK_RETURN) return _("Return");
    const wxString named = wxAcceleratorEntry(wxACCEL_NORMAL, code).ToString();
    // The accelerator names every key it knows; others by their number.
    if (!named.empty() && !named.StartsWith("KEY_")) return named;
    return wxString::Format(_("Key %d"), code);
}

bool KeyCaptureField::IsModifier(int code)
{
    switch (code) {
        case WXK_SHIFT:
        case WXK_ALT:
        case WXK_CONTROL:
        case WXK_WINDOWS_LEFT:
        case WXK_WINDOWS_RIGHT: return true;
        default: return false;
    }
}

void KeyCaptureField::SetKey(int code)
{
    m_Key = code > 0 ? code : 0;
    ChangeValue(KeyName(m_Key));
}

void KeyCaptureField::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (!Captures(code) || !IsEnabled()) {
        event.Skip();
        return;
    }
    const wxString previous = KeyName(m_Key);
    SetKey(code);
    FollowWithName(previous, KeyName(m_Key));
    // Not skipped: the key is the response's, not text, a button's or the dialog's.
}

void KeyCaptureField::OnChar(wxKeyEvent& event)
{
    // Tab's character moves the focus on; every other one was taken as a key.
    if (!Captures(event.GetKeyCode())) event.Skip();
}

void KeyCaptureField::FollowWithName(const wxString& previous, const wxString& next)
{
    wxWindow* top = wxGetTopLevelParent(this);
    auto* name = top ? dynamic_cast<wxTextCtrl*>(top->FindWindow(XRCID("text_name"))) : nullptr;
    if (!name || !name->IsEditable()) return;
    const wxString shown = name->GetValue();
    if (shown.empty() || shown == previous) name->ChangeValue(next);
}

}  // namespace Vantrel
