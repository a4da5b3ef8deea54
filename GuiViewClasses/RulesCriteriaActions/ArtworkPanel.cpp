/*
 * Gives the rules editor's generated panels their pictures by name, from the program's bitmap
 * resources.
 */
#include "ArtworkPanel.h"

#include <Resources/BitmapRsrc.h>

namespace Vantrel {

wxBitmap ArtworkPanel::GetBitmapResource(const wxString& name) { return GetBitmapRsrc(name); }

}  // namespace Vantrel
