#pragma once
// Works windows from the keyboard the way a user does: real key presses sent
// through the X server (XTest), so they reach whichever window has the keyboard
// focus and go through the toolkit's own key handling (focus moves, default
// buttons, list navigation, menus) instead of being handed to a control as wx
// events. Keys are named by their X keysyms (XK_Tab, XK_space, XK_a, ... from
// <X11/keysym.h>). After each key the driver waits until the toolkit has handled
// it (TestSupport::DeliverInput); what the key did later is awaited with PressUntil
// or TestSupport::WaitUntil.

#include "TimeScale.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

namespace Keyboard {

enum Modifier
{
    Plain = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
};

// Gives the keyboard focus to the top-level window of `window` (the X server's
// focus, which no window manager hands out under Xvfb) and, when `window` can
// take it, to `window` itself. False when the focus never arrived.
bool Focus(wxWindow* window);
// Gives the keyboard focus to the top-level window `top` only (the X server's focus)
// and waits until the toolkit has made it the active window, leaving the focus inside
// it where the window itself put it: for what a window does with the focus when it
// opens. False when it never became the active window.
bool Activate(wxWindow* top);
// Presses and releases the key with the modifiers held, and lets wx handle it.
void Press(unsigned long keysym, int modifiers = Plain);
// Press, then waits (with a generous bound) until `condition` holds; false when
// it never did.
bool PressUntil(unsigned long keysym, int modifiers, const std::function<bool()>& condition);
// Types the text one character at a time (Latin-1 characters).
void Type(const wxString& text);
// The window with the keyboard focus (for a composite control such as a choice, the
// control), or null.
wxWindow* Focused();
// True when `window` or one of its descendants has the keyboard focus.
bool HasFocusWithin(wxWindow* window);
// Presses Tab (Shift+Tab when `backwards`) until `target` or one of its
// descendants has the focus; false when it was not reached within `maxPresses`.
bool TabTo(wxWindow* target, bool backwards = false, int maxPresses = 80);
// The windows the focus stops at when Tab is pressed from the current focus,
// once around (until a window comes back), at most `maxPresses` of them.
std::vector<wxWindow*> TabStops(int maxPresses = 80);
// The stops among `stops` where there is nothing to operate, one line each naming
// the window: a panel (not a list box that wx draws itself), a book or its page, a
// picture or a text to read, a
// read-only field (the key field of a keyboard response takes keys: it is no idle
// stop), or a stop that is no window of the program. "" when every stop is a
// control that does something.
wxString IdleStops(const std::vector<wxWindow*>& stops);

// Presses keys later, from inside a loop the caller is about to enter (a popup
// menu's or a modal dialog's): each step waits until its condition holds (so
// the menu or dialog is up), then presses its key. The steps run from a timer,
// so they work while the caller is blocked in the loop; any step still waiting
// after `boundMs` (TestSupport::kLostMs unless given) is dropped and Failed() says
// so. Destroying the script stops it.
class Script
{
public:
    struct Step
    {
        unsigned long keysym;
        int modifiers = Plain;
        std::function<bool()> ready;  // empty: ready at once
    };

    explicit Script(std::vector<Step> steps, long boundMs = long(TestSupport::kLostMs));
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    bool Done() const;
    bool Failed() const;

private:
    struct State;
    State* m_State;
};

}  // namespace Keyboard
