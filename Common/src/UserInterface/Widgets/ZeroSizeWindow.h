#pragma once
// A window that takes no room and draws nothing: its least and best sizes are
// zero, and it neither erases nor paints. Stand-ins that a control needs as a
// real window but the user never sees derive from it over their wx class, with
// that class's constructors.

#include <wx/dcclient.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include <utility>

namespace Orbisk {

template <class Window>
class ZeroSizeWindowT : public Window
{
public:
    template <class... Args>
    explicit ZeroSizeWindowT(Args&&... args) : Window(std::forward<Args>(args)...)
    {
        this->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
        // A paint event must still be answered with a paint context, or it comes again.
        this->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC dc(this); });
    }

    wxSize GetMinSize() const override { return wxSize(0, 0); }

protected:
    wxSize DoGetBestSize() const override { return wxSize(0, 0); }
};

}  // namespace Orbisk
