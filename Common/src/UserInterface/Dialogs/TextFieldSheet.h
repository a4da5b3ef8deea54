#pragma once
// A sheet that asks for one text: a row with its description label and its text
// field (laid out by the sheet's `AddFieldRow`) above a Cancel/OK row. OK keeps
// the answer (`KeepAnswer`) and ends the sheet with wxID_OK; Cancel keeps nothing.

#include "UserInterface/Dialogs/ModalSheet.h"

class wxBoxSizer;
class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace Orbisk {

class TextFieldSheet : public ModalSheet
{
public:
    TextFieldSheet();

    void CreateControls() override;

    wxStaticText* GetDescriptionLabel() const { return m_Label; }
    wxTextCtrl* GetTextField() const { return m_TextField; }
    wxButton* GetOkButton() const { return m_OkButton; }

protected:
    // Makes the description label and the text field, with whatever stands beside
    // them, and adds them to the row.
    virtual void AddFieldRow(wxBoxSizer* row) = 0;
    // Stores what the field holds wherever the sheet's caller asked for it.
    virtual void KeepAnswer() = 0;
    void OnOkButton(wxCommandEvent& event);

    wxStaticText* m_Label = nullptr;
    wxTextCtrl* m_TextField = nullptr;
    wxButton* m_OkButton = nullptr;
};

}  // namespace Orbisk
