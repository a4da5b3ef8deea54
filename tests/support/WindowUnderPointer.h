#pragma once
// Which top-level window the X server has the pointer over: a click sent now goes to
// it. A window the toolkit was told to show is there only once the server has mapped it.

#include <wx/string.h>

namespace TestSupport {

// The title (_NET_WM_NAME) of the top-level window under the pointer on the toolkit's
// display; empty over the root window or where there is no X11 display.
wxString TitleOfWindowUnderPointer();

}  // namespace TestSupport
