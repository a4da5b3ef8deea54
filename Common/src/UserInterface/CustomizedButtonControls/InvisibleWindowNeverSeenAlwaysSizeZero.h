#pragma once
// The zero-size stand-in that a combo popup needs as its window when the
// popup really is a menu.

#include "UserInterface/Widgets/ZeroSizeWindow.h"

#include <wx/panel.h>

class InvisibleWindowNeverSeenAlwaysSizeZero : public Orbisk::ZeroSizeWindowT<wxPanel>
{
public:
    // wxPanel's: (parent, id, pos, size, style[, name]).
    using ZeroSizeWindowT::ZeroSizeWindowT;
};
