#pragma once
// What a window's layout looks like to the user, read from the rectangles of its
// windows: controls drawn over one another, cut off by their parent's edge, or
// given less room than their own text needs.

#include <wx/string.h>

class wxWindow;

namespace TestSupport {

// Every fault of the layout of `top` and the containers inside it (panels and
// book controls): a shown control that overlaps a shown sibling (a static box
// may hold its siblings), or that reaches outside its parent's client area. One
// line per fault naming both windows and their rectangles; "" when there is none.
// Controls are not looked inside: their own parts are theirs to place.
wxString LayoutFaults(wxWindow* top);

// Every shown text, button, check box, radio button, hyperlink and spin control
// inside `top` (looked for in every container, scrolled ones too) that is
// smaller than its best size, so that its text or its arrows are cut off. One
// line per control with both sizes; "" when there is none. A button of only a
// picture made exactly its picture's size is taken as meant.
wxString CutOffControls(wxWindow* top);

}  // namespace TestSupport
