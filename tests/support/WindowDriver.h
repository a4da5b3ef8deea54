#pragma once
// Works the controls of a window that runs modally the way a user does, found by
// pointer: real clicks, typed text, picks, and time for the idle and update-UI
// handlers to run before the test looks.

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

class wxTextCtrl;

namespace WindowDriver {

// The descendant of `parent` with that id, of type T; fails the test when missing.
template <class T>
T* Child(wxWindow* parent, int id)
{
    T* found = dynamic_cast<T*>(parent->FindWindow(id));
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
}

// Lets pending events, idle handlers and (for `window`) update-UI handlers run.
void Settle(wxWindow* window = nullptr);
// A real click once the window is shown and enabled; fails the test when it never is.
void Click(wxWindow* window);
// The control with that id inside `parent`, clicked.
void Click(wxWindow* parent, int id);
// A real click at a point of the window (client coordinates), far enough from the
// next one that the two are never taken for a double click.
void ClickAt(wxWindow* window, const wxPoint& point);
// True when the window is enabled after the update-UI handlers ran.
bool EnabledNow(wxWindow* window);
// Replaces the control's text as typing does (one text event).
void Type(wxTextCtrl* text, const wxString& value);
// Picks an item of a choice and sends the event a user's pick sends.
void Pick(wxWindow* choice, int item);

}  // namespace WindowDriver
