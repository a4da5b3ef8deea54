#pragma once
// Return in a dialog does what the control with the focus offers, else presses the
// dialog's default button:
// - a list whose rows open (a handler takes the row's activation, as a double-click
//   sends it) opens its selected row through that same activation, and the dialog
//   stays open; Escape still closes the dialog;
// - a list whose rows open nothing, or that has no row selected, a check list, a
//   choice, a check box and a radio button, to which the toolkit would give a Return
//   of their own (toggling the row, popping up, toggling the box), press the default
//   button; Space stays their own key;
// - a field that takes Return as its input (a multi-line text, a grid, a key field),
//   a button (Return presses it) and every other control keep Return.
// While the default button is disabled, Return from those controls does nothing, as a
// click on the button would. Keypad Enter is Return. Here for the dialogs of the
// program and of the plug-ins alike.

#include "VTPlugInCommon/VTSdkExport.h"

class wxDialog;

namespace VantrelSDK {

// Installs the rule in the dialog; installing it again changes nothing.
VTSDK_API void LetReturnPressTheDefaultButton(wxDialog& dialog);

}  // namespace VantrelSDK
