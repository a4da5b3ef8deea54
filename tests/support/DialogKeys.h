#pragma once
// A dialog worked by the two keys every dialog answers, pressed for real through the
// X server (KeyboardDriver): where the keyboard focus is when the dialog opens, and
// what Escape or Return then does. Called from inside the dialog's modal loop (a
// modal hook's script); the dialog ends in every case, so a fault never holds up the
// run.

#include <wx/string.h>

#include <functional>
#include <vector>

class wxDialog;
class wxWindow;

namespace DialogKeys {

enum class Key
{
    Escape,
    Return
};

struct Outcome
{
    // The control with the focus once the dialog had opened ("nothing" when no
    // control of the dialog had it), and what is wrong with that ("" when it is a
    // control that does something).
    wxString startFocus;
    wxString startFault;
    // Whether a change by keys was asked for and the control with the focus takes
    // one (a text field: a letter typed; a check list: Space on its row), and whether
    // the change was made.
    bool changeTried = false;
    bool changed = false;
    // Whether the key closed the dialog, and with which code.
    bool closed = false;
    int code = 0;
    // Whether `takesReturn` held after Return, with the dialog still open.
    bool returnTaken = false;
    // The titles of the dialogs the key opened (each cancelled unseen).
    std::vector<wxString> opened;
};

// Activates the dialog (Keyboard::Activate) and notes the focus; with `changeFirst`
// makes a change by keys in the control with the focus (see Outcome::changeTried);
// presses `key` and waits until the dialog has closed. With `takesReturn` (the
// control with the focus takes Return as its own input, as a multi-line field does),
// Return must make it hold instead. A dialog still open then is ended with
// `closeCode`, as its Cancel button ends it.
Outcome Press(wxDialog& dialog, Key key, bool changeFirst, int closeCode,
              const std::function<bool()>& takesReturn = {});

// "wxTextCtrl \"name\" (id 5)": a window as failure messages name it.
wxString Describe(const wxWindow* window);

}  // namespace DialogKeys
