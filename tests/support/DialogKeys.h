#pragma once
// A dialog worked by the two keys every dialog answers, pressed for real through the
// X server (KeyboardDriver): where the keyboard focus is when the dialog opens, a
// change made there by keys, and what Escape or Return then does, down to the dialog
// Return opens from a list whose rows open. Called from inside the dialog's modal loop
// (a modal hook's script); the dialog ends in every case, so a fault never holds up
// the run.

#include <wx/defs.h>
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

// How the dialog is worked.
struct Plan
{
    Key key = Key::Escape;
    // What its Cancel button ends it with: a dialog still open after the key is ended so.
    int closeCode = wxID_CANCEL;
    // The control the change and the key go to when it is not the one the focus starts
    // on: reached from there by Tab, as a user reaches it (the function may click a row
    // of it first, which focuses it too). Null: the control the focus starts on.
    std::function<wxWindow*(wxDialog&)> keysIn;
    // Makes a change by keys in that control before the key (Outcome::changeTried).
    bool changeFirst = false;
    // That control takes Return as its own input: what shows that it took it, with the
    // dialog still open; or, given the dialog just before Return, what will show it.
    std::function<bool()> takesReturn;
    std::function<std::function<bool()>(wxDialog&)> returnTakenBy;
    // Return opens a dialog from that control (a list's selected row opens): the first
    // dialog it opens is let show, Escape is pressed in it, and the dialog must stay open.
    bool returnOpensARow = false;
};

// The dialog Return opened (Plan::returnOpensARow), as it was worked.
struct OpenedByReturn
{
    bool shown = false;
    wxString title;
    // Its control with the focus, and what is wrong with that ("" when nothing).
    wxString startFocus;
    wxString startFault;
    // Whether Escape closed it, and with which code.
    bool closed = false;
    int code = 0;
};

struct Outcome
{
    // The control with the focus once the dialog had opened ("nothing" when no
    // control of the dialog had it), and what is wrong with that ("" when it is a
    // control that does something).
    wxString startFocus;
    wxString startFault;
    // The control the change and the key went to ("nothing" when Tab never reached
    // Plan::keysIn).
    wxString keysAt;
    // Whether a change by keys was asked for and that control takes one (a text field:
    // a letter typed; a check box or a check list: Space; a choice, a radio button of a
    // group, a spin field: an arrow; a grid: a letter typed into a cell, and Return),
    // whether the control shows it changed, and its value then.
    bool changeTried = false;
    bool changed = false;
    wxString changedTo;
    // Whether the change was a letter typed into a field (`changedTo` is its text).
    bool typed = false;
    // Whether the key closed the dialog, and with which code.
    bool closed = false;
    int code = 0;
    // Whether `takesReturn` held after Return, with the dialog still open.
    bool returnTaken = false;
    // The dialog of Plan::returnOpensARow; then whether the dialog was still open once it
    // had closed, and the control with the focus once the dialog was active again.
    OpenedByReturn returnOpened;
    bool openAfter = false;
    wxString focusAfter;
    // The titles of every other dialog the key opened (each cancelled unseen).
    std::vector<wxString> opened;
};

// Activates the dialog (Keyboard::Activate) and notes the focus; goes to Plan::keysIn;
// makes the change; presses the key and waits until the dialog has closed, or, where
// the control takes Return, until that showed, or, with `returnOpensARow`, until the
// dialog it opened had closed.
Outcome Press(wxDialog& dialog, const Plan& plan);

// The same, in the control the focus starts on, without a dialog that Return opens.
Outcome Press(wxDialog& dialog, Key key, bool changeFirst, int closeCode,
              const std::function<bool()>& takesReturn = {});

// "wxTextCtrl \"name\" (id 5)": a window as failure messages name it.
wxString Describe(const wxWindow* window);

}  // namespace DialogKeys
