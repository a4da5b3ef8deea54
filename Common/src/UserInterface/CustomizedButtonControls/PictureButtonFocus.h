#pragma once
// A borderless picture button is drawn by GTK without relief and, sized exactly to
// its picture, without room for the toolkit's focus ring, so a keyboard user cannot
// tell it has the focus. These give such a button a focused look of its own: its
// picture with a ring drawn inside its edge, so the button keeps its size.

class wxBitmap;
class wxBitmapButton;

namespace Orbisk {

// The picture with a two-pixel ring in the system's selection colour inside its edge.
wxBitmap WithFocusRing(const wxBitmap& picture);
// Makes the button show its picture (or `focused`, when given) with the ring while it
// has the keyboard focus.
void ShowFocusRing(wxBitmapButton* button);
void ShowFocusRing(wxBitmapButton* button, const wxBitmap& focused);

}  // namespace Orbisk
