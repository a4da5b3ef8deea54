#pragma once
// A dialog built in code that stands centred on the screen: fitted to its
// controls, kept at least that size, then centred. The welcome and input-device
// dialogs and the change-log window open this way.

#include <UserInterface/Widgets/GeneratedWindow.h>

namespace Vantrel {

class CentredDialog : public Orbisk::GeneratedDialog
{
protected:
    void FitToControls() override
    {
        GeneratedDialog::FitToControls();
        Centre(wxBOTH);
    }
};

}  // namespace Vantrel
