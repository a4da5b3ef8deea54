/*
 * Caps the selector's largest size at zero by zero, so no sizer can grow it.
 */
#include "UserInterface/OrbiskHiddenChoiceControl.h"

namespace Orbisk {

wxIMPLEMENT_CLASS(OrbiskHiddenChoiceControl, wxChoice);

wxSize OrbiskHiddenChoiceControl::GetMaxSize() const { return wxSize(0, 0); }

}  // namespace Orbisk
