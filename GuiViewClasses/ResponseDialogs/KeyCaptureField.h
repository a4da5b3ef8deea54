#pragma once
// The key field of the keyboard's response editor: it takes the next key pressed in
// it and shows that key by name. Escape and Tab pass on (they close the dialog and
// move to the next control), so they cannot be keyboard responses made here.
//
// Layouts name it as the subclass "KeyCaptureField" of a wxTextCtrl.

#include <wx/textctrl.h>

namespace Vantrel {

class KeyCaptureField : public wxTextCtrl
{
public:
    KeyCaptureField() = default;

    // 0: no key yet.
    int GetKey() const { return m_Key; }
    void SetKey(int code);

    // The name a key is shown by (letters in upper case, as the keyboard reports them).
    static wxString KeyName(int code);
    // Whether a key pressed in the field is taken as the response's key.
    static bool Captures(int code)
    {
        return code != WXK_ESCAPE && code != WXK_TAB && code != WXK_NONE && !IsModifier(code);
    }
    static bool IsModifier(int code);

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    // A name that still is the one made from the previous key follows the new key.
    void FollowWithName(const wxString& previous, const wxString& next);

    int m_Key = 0;

    wxDECLARE_DYNAMIC_CLASS(KeyCaptureField);
    wxDECLARE_EVENT_TABLE();
};

}  // namespace Vantrel
