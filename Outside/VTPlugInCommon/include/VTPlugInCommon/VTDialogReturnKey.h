#pragma once
// Return in a dialog presses its default button, also from the controls to which the
// toolkit gives a Return of their own: a list or check list (it would open or toggle
// the row), a choice (it would pop up) and a check box or radio button (it would
// toggle them). Space stays their own key. A field that takes Return as its input (a
// multi-line text, a grid, a key field), a button (Return presses it) and every other
// control keep Return. While the default button is disabled, Return from those
// controls does nothing, as a click on the button would. Here for the dialogs of the
// program and of the plug-ins alike.

#include "VTPlugInCommon/VTSdkExport.h"

class wxDialog;

namespace VantrelSDK {

// Installs the rule in the dialog; installing it again changes nothing.
VTSDK_API void LetReturnPressTheDefaultButton(wxDialog& dialog);

}  // namespace VantrelSDK
