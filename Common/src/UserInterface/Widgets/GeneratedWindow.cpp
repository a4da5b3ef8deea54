#include "UserInterface/Widgets/GeneratedWindow.h"

// Out of line: the plug-in support library that holds the rule for Return is the
// toolkit's own dependency, not one of the windows that derive from these.
#include <VTPlugInCommon/VTDialogReturnKey.h>

namespace Orbisk {

bool GeneratedDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    VantrelSDK::LetReturnPressTheDefaultButton(*this);
    return CompleteCreation(wxDialog::Create(parent, id, caption, pos, size, style));
}

}  // namespace Orbisk
