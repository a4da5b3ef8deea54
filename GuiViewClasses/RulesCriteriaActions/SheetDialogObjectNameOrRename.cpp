/*
 * Builds and drives the dialog that asks for a rule name. ReinitializeForNextUse stores the
 * trimmed initial text and the OK callback, fills the field, swaps in the note and refits.
 * ShowWindowModal focuses the field and selects its text before showing. An update-UI handler
 * keeps OK enabled only while the trimmed name is non-empty. OK runs the callback first, then ends
 * the sheet.
 */
#include "SheetDialogObjectNameOrRename.h"

#include <UserInterface/Dialogs/ModalSheetConstruction.h>
#include <UserInterface/UtilityClasses/TextHelpers.h>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SheetDialogObjectNameOrRename, wxDialog);

// The update-UI entry re-evaluates OK's enabled state as the text changes.
wxBEGIN_EVENT_TABLE(SheetDialogObjectNameOrRename, wxDialog)
    EVT_BUTTON(wxID_OK, SheetDialogObjectNameOrRename::OnOkButton)
    EVT_BUTTON(wxID_CANCEL, SheetDialogObjectNameOrRename::OnCancelButton)
    EVT_UPDATE_UI(wxID_OK, SheetDialogObjectNameOrRename::OnUpdateOKButton)
wxEND_EVENT_TABLE()

namespace {
// Blanks, tabs and line breaks at either end.
wxString Trimmed(wxString text) { return text.Trim(true).Trim(false); }
}  // namespace

SheetDialogObjectNameOrRename::SheetDialogObjectNameOrRename(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                             const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void SheetDialogObjectNameOrRename::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Two columns. Column 1 grows, so the name field widens with the dialog.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    auto* prompt =
        new wxStaticText(this, ID_PROMPT, _("Rule Name:"), wxDefaultPosition, wxDefaultSize, 0, "Description Label");
    grid->Add(prompt, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    auto* field = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(field, 0, wxEXPAND, 0);
    m_Name = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    field->Add(m_Name, 1, wxALL, 5);
    field->Add(10, 5);
    // Three spacers finish row one's layout, so the note sizer lands in column 1 of the third row,
    // under the field.
    grid->Add(5, 5);
    grid->Add(5, 5);
    grid->Add(5, 5);
    m_NoteSizer = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(m_NoteSizer, 0, wxEXPAND, 0);
    m_Note = new wxStaticText(this, wxID_STATIC, _("Once created, a rule can be used with any trial."));
    m_Note->SetForegroundColour(wxColour(80, 80, 80));
    m_NoteSizer->Add(m_Note, 0, wxALL, 0);
    m_NoteSizer->Add(5, 5, 1);
    Orbisk::AddCancelAndOkButtons(this, top);
}

void SheetDialogObjectNameOrRename::ReinitializeForNextUse(const wxString& initialText, const wxString& note,
                                                           boost::function<void()> onOk)
{
    // Storing the trimmed text makes DidTheTextChangeAtAll compare like with like. For example, an
    // initial " Rule 1 " and a typed "Rule 1" count as unchanged.
    m_InitialText = Trimmed(initialText);
    m_OnOk = std::move(onOk);
    // ChangeValue fills the field without sending a text-changed event.
    m_Name->ChangeValue(m_InitialText);
    Orbisk::HelperFunctionChangeStaticTextIfNew(m_Note, m_NoteSizer, nullptr, note, -999);
    if (GetSizer()) GetSizer()->Fit(this);
}

void SheetDialogObjectNameOrRename::ShowWindowModal()
{
    // With the whole name selected, typing replaces it.
    m_Name->SetFocus();
    m_Name->SelectAll();
    wxDialog::ShowWindowModal();
}

wxString SheetDialogObjectNameOrRename::GetNameText() const { return Trimmed(m_Name->GetValue()); }

bool SheetDialogObjectNameOrRename::DidTheTextChangeAtAll() const { return GetNameText() != m_InitialText; }

void SheetDialogObjectNameOrRename::OnOkButton(wxCommandEvent&)
{
    // The callback runs while the sheet is still on screen, before it is ended.
    if (m_OnOk) m_OnOk();
    Orbisk::EndSheetWithCode(*this, wxID_OK);
}

void SheetDialogObjectNameOrRename::OnCancelButton(wxCommandEvent&) { Orbisk::EndSheetWithCode(*this, wxID_CANCEL); }

// A name of only blanks leaves OK disabled.
void SheetDialogObjectNameOrRename::OnUpdateOKButton(wxUpdateUIEvent& event) { event.Enable(!GetNameText().empty()); }
