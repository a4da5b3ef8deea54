#pragma once
// A sheet that edits a note into the caller's string; OK stores the text and
// then calls the caller's function, Cancel stores nothing.

#include "UserInterface/Dialogs/TextFieldSheet.h"

#include <boost/function.hpp>

class NoteModalSheet : public Orbisk::TextFieldSheet
{
    wxDECLARE_DYNAMIC_CLASS(NoteModalSheet);

public:
    static constexpr int LabelId = 10184;
    static constexpr int TextFieldId = 10185;

    NoteModalSheet() = default;
    // target must stay valid until the sheet has closed; it may be null.
    NoteModalSheet(boost::function<void()> onOk, wxWindow* parent, wxString* target, int id = wxID_ANY,
                   const wxString& labelText = wxEmptyString, bool singleLine = false,
                   const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300),
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

private:
    void AddFieldRow(wxBoxSizer* row) override;
    void KeepAnswer() override;

    wxString* m_Target = nullptr;
    boost::function<void()> m_OnOk;
    wxString m_LabelText;
    bool m_SingleLine = false;
};

// Each shows a note sheet window-modally and returns wxID_CANCEL; the answer
// (wxID_OK or wxID_CANCEL) comes in wxEVT_WINDOW_MODAL_DIALOG_CLOSED.
int NoteModalSheetBox(wxWindow* parent, wxString* target, int id);
int NoteModalSheetBox(wxWindow* parent, wxString* target, boost::function<void()> onOk);
int NoteModalSheetBox(wxWindow* parent, wxString* target, boost::function<void()> onOk, wxString labelText,
                      bool singleLine);
