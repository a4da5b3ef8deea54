#pragma once
// The page selector of OrbiskChoiceBookWithHiddenCtrl: a choice control that takes
// no room, not even at its largest, and draws nothing.

#include "UserInterface/Widgets/ZeroSizeWindow.h"

#include <wx/choice.h>

namespace Orbisk {

class OrbiskHiddenChoiceControl : public ZeroSizeWindowT<wxChoice>
{
public:
    // wxChoice's: (parent, id, pos, size, n, choices, style, validator, name).
    using ZeroSizeWindowT::ZeroSizeWindowT;

    wxSize GetMaxSize() const override;

private:
    wxDECLARE_CLASS(OrbiskHiddenChoiceControl);
};

}  // namespace Orbisk
