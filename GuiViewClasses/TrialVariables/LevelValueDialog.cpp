/*
 * Implements the shared name handling of the level value dialogs: OK is enabled on each UI update
 * from the typed name, the other levels' names and the subclass's own check.
 */
#include "LevelValueDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace Vantrel {

wxBEGIN_EVENT_TABLE(LevelValueDialog, wxDialog)
    EVT_UPDATE_UI(wxID_OK, LevelValueDialog::OnUpdateOK)
wxEND_EVENT_TABLE()

void LevelValueDialog::TakeUsedNamesAndFocusName(const wxStringList& usedNames)
{
    m_UsedNames = usedNames;
    // wxFILTER_NONE makes the validator only move text between the control and m_NameText,
    // filtering nothing.
    m_Name->SetValidator(wxTextValidator(wxFILTER_NONE, &m_NameText));
    m_Name->SetFocus();
    m_Name->SelectAll();
}

void LevelValueDialog::AddCancelOkRow(wxSizer* sizer)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void LevelValueDialog::OnUpdateOK(wxUpdateUIEvent& event)
{
    const wxString name = m_Name->GetValue();
    event.Enable(!name.empty() && !m_UsedNames.Member(name.wc_str()) && OwnFieldsAllowOK());
}

}  // namespace Vantrel
