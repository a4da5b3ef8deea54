#pragma once
// The rules editor's panels built in code that show the program's pictures: the
// generated-panel pattern, with the pictures looked up by name among the
// program's images rather than none.

#include <DialogClasses/GeneratedWindow.h>

namespace Vantrel {

class ArtworkPanel : public GeneratedPanel
{
public:
    wxBitmap GetBitmapResource(const wxString& name);
};

}  // namespace Vantrel
