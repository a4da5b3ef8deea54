#pragma once
// A sheet that asks for one text: a description label, the text field and a
// Cancel/OK row, which the sheet's `CreateControls` lays out. OK keeps the
// answer (`KeepAnswer`) and ends the sheet with wxID_OK; Cancel keeps nothing.

#include "UserInterface/Dialogs/ModalSheet.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace Orbisk {

class TextFieldSheet : public ModalSheet
{
public:
    TextFieldSheet();

    wxStaticText* GetDescriptionLabel() const { return m_Label; }
    wxTextCtrl* GetTextField() const { return m_TextField; }
    wxButton* GetOkButton() const { return m_OkButton; }

protected:
    // Stores what the field holds wherever the sheet's caller asked for it.
    virtual void KeepAnswer() = 0;
    void OnOkButton(wxCommandEvent& event);

    wxStaticText* m_Label = nullptr;
    wxTextCtrl* m_TextField = nullptr;
    wxButton* m_OkButton = nullptr;
};

}  // namespace Orbisk
