/*
 * Builds the note sheet on TextFieldSheet's layout and offers three helpers that open it. The
 * constructor stores the caller's target and callback, Create builds the controls, and the field
 * is then filled from the target. CreateControls may swap the multi-line field for a single-line
 * one. When OK is pressed, the base class's handler calls KeepAnswer, which writes the field into
 * the target and then runs the callback.
 */
#include "UserInterface/Dialogs/NoteModalSheet.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(NoteModalSheet, wxDialog);

NoteModalSheet::NoteModalSheet(boost::function<void()> onOk, wxWindow* parent, wxString* target, int id,
                               const wxString& labelText, bool singleLine, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
    : m_Target(target), m_OnOk(std::move(onOk)), m_LabelText(labelText), m_SingleLine(singleLine)
{
    Create(parent, id, caption, pos, size, style);
    // The field exists only after Create has built the controls, so the target's current text is
    // copied in here; a null target leaves the field empty.
    if (m_Target) m_TextField->SetValue(*m_Target);
}

void NoteModalSheet::CreateControls()
{
    TextFieldSheet::CreateControls();
    // An empty label text keeps the default "Note:" label.
    if (!m_LabelText.empty()) m_Label->SetLabel(m_LabelText);
    // A single-line note gets a field of its own in place of the multi-line one;
    // made after the buttons, it follows them in the tab order.
    if (m_SingleLine) {
        // The field is the last item in the horizontal row, so adding the new field at the row's
        // end puts it back in the same place.
        wxSizer* row = m_TextField->GetContainingSizer();
        row->Detach(m_TextField);
        m_TextField->Destroy();
        m_TextField = new wxTextCtrl(this, TextFieldId, wxEmptyString, wxDefaultPosition, wxSize(400, 100), 0);
        row->Add(m_TextField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
}

void NoteModalSheet::AddFieldRow(wxBoxSizer* row)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxALL, 2);
    m_Label = new wxStaticText(this, LabelId, _("Note:"), wxDefaultPosition, wxDefaultSize, 0, "Description Label");
    column->Add(m_Label, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    m_TextField = new wxTextCtrl(this, TextFieldId, wxEmptyString, wxDefaultPosition, wxSize(400, 100), wxTE_MULTILINE);
    row->Add(m_TextField, 0, wxALL, 5);
}

void NoteModalSheet::KeepAnswer()
{
    if (m_Target) *m_Target = m_TextField->GetValue();
    // The callback runs after the text is stored, so it already sees the new note in the target.
    if (m_OnOk) m_OnOk();
}

int NoteModalSheetBox(wxWindow* parent, wxString* target, boost::function<void()> onOk, wxString labelText,
                      bool singleLine)
{
    auto* sheet = new NoteModalSheet(std::move(onOk), parent, target, wxID_ANY, labelText, singleLine);
    sheet->ShowWindowModal();
    // The sheet is still open when this returns, so wxID_CANCEL here means no answer yet.
    return wxID_CANCEL;
}

int NoteModalSheetBox(wxWindow* parent, wxString* target, int id)
{
    auto* sheet = new NoteModalSheet(boost::function<void()>(), parent, target, id);
    sheet->ShowWindowModal();
    return wxID_CANCEL;
}

int NoteModalSheetBox(wxWindow* parent, wxString* target, boost::function<void()> onOk)
{
    // With an empty label text, CreateControls keeps the default label.
    return NoteModalSheetBox(parent, target, std::move(onOk), wxEmptyString, false);
}
