#pragma once
// The toolkit's dialogs and sheets take the plug-in support library's rule for
// Return (VTPlugInCommon/VTDialogReturnKey.h): it presses the default button, also
// from a list, a check list, a choice, a check box or a radio button, whose own key
// stays Space; a field that takes Return as its input keeps it.

class wxDialog;

namespace Orbisk {

// Installs the rule in the dialog; installing it again changes nothing.
void LetReturnPressTheDefaultButton(wxDialog& dialog);

}  // namespace Orbisk
