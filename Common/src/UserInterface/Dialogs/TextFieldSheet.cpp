#include "UserInterface/Dialogs/TextFieldSheet.h"

namespace Orbisk {

TextFieldSheet::TextFieldSheet() { Bind(wxEVT_BUTTON, &TextFieldSheet::OnOkButton, this, wxID_OK); }

void TextFieldSheet::OnOkButton(wxCommandEvent&)
{
    KeepAnswer();
    EndWithCode(wxID_OK);
}

}  // namespace Orbisk
