#pragma once
// A generated dialog made the way the toolkit makes its sheets
// (Orbisk::CreateSheet): its events stay inside it, its controls are added, it
// keeps their size as its least one and stands centred. The dialog writes only its
// constructor and its CreateControls.

#include <DialogClasses/GeneratedWindow.h>
#include <UserInterface/Dialogs/ModalSheetConstruction.h>

namespace Vantrel {

template <class Dialog>
class GeneratedSheetT : public GeneratedWindowT<Dialog>
{
public:
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style)
    {
        Orbisk::CreateSheet(*this, parent, id, caption, pos, size, style, [this] { this->CreateControls(); });
        return true;
    }
};

}  // namespace Vantrel
