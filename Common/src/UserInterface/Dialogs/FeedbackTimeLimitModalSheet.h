#pragma once
// A sheet that asks for a time limit in milliseconds. OK (or Enter in the
// field) writes the number, 0 when the text is not a whole number, into both
// the value and the result locations; Cancel writes nothing.

#include "UserInterface/Dialogs/TextFieldSheet.h"

class FeedbackTimeLimitModalSheet : public Orbisk::TextFieldSheet
{
    wxDECLARE_DYNAMIC_CLASS(FeedbackTimeLimitModalSheet);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int LabelId = 10026;
    static constexpr int TextFieldId = 10022;

    FeedbackTimeLimitModalSheet() = default;
    // result (may be null) must stay valid until the sheet has closed.
    FeedbackTimeLimitModalSheet(wxWindow* parent, int* result, int id = wxID_ANY,
                                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxSize(400, 300),
                                long style = wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL);

    // The second location written on OK (may be null); it must outlive the sheet's answer.
    void SetValueLocation(int* value) { m_Value = value; }

private:
    void AddFieldRow(wxBoxSizer* row) override;
    void KeepAnswer() override;

    int* m_Value = nullptr;
    int* m_Result = nullptr;
};

// Shows the sheet window-modally with caption "Enter <what>", label "<what>:"
// and the value in the field; returns wxID_CANCEL, the answer comes in
// wxEVT_WINDOW_MODAL_DIALOG_CLOSED. value and result must outlive the answer.
int FeedbackTimeLimitModalSheetBox(wxWindow* parent, int& value, wxString what, int id, int* result);
