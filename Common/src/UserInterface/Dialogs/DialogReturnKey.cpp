/*
 * Hands the dialog to the plug-in support library's own Return-key rule.
 */
#include "UserInterface/Dialogs/DialogReturnKey.h"

#include <VTPlugInCommon/VTDialogReturnKey.h>

namespace Orbisk {

void LetReturnPressTheDefaultButton(wxDialog& dialog) { VantrelSDK::LetReturnPressTheDefaultButton(dialog); }

}  // namespace Orbisk
