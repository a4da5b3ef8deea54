/*
 * A text-field sheet that asks for a reaction time in milliseconds. It takes numeric input only.
 * Its answer is parsed into an int and written to two optional locations.
 */
#include "UserInterface/Dialogs/FeedbackTimeLimitModalSheet.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(FeedbackTimeLimitModalSheet, wxDialog);

// Enter in the field is handled like the OK button.
wxBEGIN_EVENT_TABLE(FeedbackTimeLimitModalSheet, wxDialog)
    EVT_TEXT_ENTER(FeedbackTimeLimitModalSheet::TextFieldId, FeedbackTimeLimitModalSheet::OnOkButton)
wxEND_EVENT_TABLE()

FeedbackTimeLimitModalSheet::FeedbackTimeLimitModalSheet(wxWindow* parent, int* result, int id, const wxString& caption,
                                                         const wxPoint& pos, const wxSize& size, long style)
    : m_Result(result)
{
    Create(parent, id, caption, pos, size, style);
}

void FeedbackTimeLimitModalSheet::AddFieldRow(wxBoxSizer* row)
{
    m_Label =
        new wxStaticText(this, LabelId, _("Reaction time:"), wxDefaultPosition, wxDefaultSize, 0, "Description Label");
    row->Add(m_Label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    // The numeric filter limits typing to numbers, and wxTE_PROCESS_ENTER makes Enter send the
    // event above.
    m_TextField = new wxTextCtrl(this, TextFieldId, wxEmptyString, wxDefaultPosition, wxSize(60, -1),
                                 wxTE_PROCESS_ENTER, wxTextValidator(wxFILTER_NUMERIC));
    row->Add(m_TextField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* unit = new wxStaticText(this, wxID_STATIC, _("milliseconds"));
    row->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
}

void FeedbackTimeLimitModalSheet::KeepAnswer()
{
    long number = 0;
    // Text that does not parse, or lies outside int's range, becomes 0: "250" gives 250, while ""
    // or "2.5" give 0.
    if (!m_TextField->GetValue().ToLong(&number, 10) || number < INT_MIN || number > INT_MAX) number = 0;
    // Both locations are optional and get the same number.
    if (m_Value) *m_Value = static_cast<int>(number);
    if (m_Result) *m_Result = static_cast<int>(number);
}

int FeedbackTimeLimitModalSheetBox(wxWindow* parent, int& value, wxString what, int id, int* result)
{
    // The caption reads "Enter " followed by what.
    auto* sheet =
        new FeedbackTimeLimitModalSheet(parent, result, id, _("Enter ") + what, wxDefaultPosition, wxSize(400, 300));
    sheet->SetValueLocation(&value);
    sheet->GetTextField()->ChangeValue(wxString::Format("%d", value));
    sheet->GetDescriptionLabel()->SetLabel(what + ":");
    // Returns at once; the answer comes later, in the closing event.
    sheet->ShowWindowModal();
    // Always wxID_CANCEL, since the sheet has not been answered yet.
    return wxID_CANCEL;
}
