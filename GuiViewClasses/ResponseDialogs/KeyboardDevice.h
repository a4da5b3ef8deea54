#pragma once
// The built-in keyboard as a device of the participant input dialog: its page (the
// responses list with New, Edit, Delete, Up, Down and Preview, and the help text on
// their order), the resources that hold its response editor "dlg_edit_response",
// and the helper that shows a key response in that editor and reads it back.
//
// A keyboard response is stored as every key response is: the key code (letters in
// upper case) and the phase, 1 pressed, 2 released.

#include <DialogClasses/GeneratedWindow.h>

#include <boost/shared_ptr.hpp>

class wxXmlResource;

namespace VantrelSDK {
class Interface_EditResponseWindowHelper;
}

namespace Vantrel {

class KeyboardDevicePage : public GeneratedPanel
{
public:
    explicit KeyboardDevicePage(wxWindow* parent) { Create(parent); }
    void CreateControls() override;
};

// The keyboard's own resource collection, loaded once; it holds "dlg_edit_response"
// with the key field "text_key" and the phase choice "choice_phase".
wxXmlResource* KeyboardResponseResources();

boost::shared_ptr<VantrelSDK::Interface_EditResponseWindowHelper> MakeKeyboardResponseHelper();

}  // namespace Vantrel
