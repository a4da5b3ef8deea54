/*
 * Lays out a text-entry sheet with one field row above a Cancel/OK row, and routes OK to the
 * subclass. OK first stores the answer and then ends the sheet with wxID_OK.
 */
#include "UserInterface/Dialogs/TextFieldSheet.h"

#include "UserInterface/Dialogs/ModalSheetConstruction.h"

#include <wx/sizer.h>

namespace Orbisk {

TextFieldSheet::TextFieldSheet() { Bind(wxEVT_BUTTON, &TextFieldSheet::OnOkButton, this, wxID_OK); }

void TextFieldSheet::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The subclass fills the row here, after the sizer exists and before the buttons are added.
    AddFieldRow(row);
    m_OkButton = AddCancelAndOkButtons(this, top);
}

void TextFieldSheet::OnOkButton(wxCommandEvent&)
{
    KeepAnswer();
    EndWithCode(wxID_OK);
}

}  // namespace Orbisk
