#include "UserInterface/Dialogs/ModalSheet.h"

#include "UserInterface/Dialogs/ModalSheetConstruction.h"

namespace Orbisk {

ModalSheet::ModalSheet()
{
    // A sheet's commands stop at the sheet instead of reaching the window under it.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Bind(wxEVT_BUTTON, &ModalSheet::OnCancelButton, this, wxID_CANCEL);
}

void ModalSheet::EndWithCode(int code) { EndSheetWithCode(*this, code); }

void ModalSheet::OnCancelButton(wxCommandEvent&) { EndWithCode(wxID_CANCEL); }

}  // namespace Orbisk
