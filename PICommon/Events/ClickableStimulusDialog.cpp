/*
 * Shows a check box and a choice of responses built from the order form, then maps the choice back
 * into the form. Entry 0 is "(none)" and entry i is m_Pool[i-1], an offset that both the
 * constructor and ApplyTo rely on. EditModally runs the dialog and calls ApplyTo only after OK, so
 * a cancelled dialog leaves the form unchanged.
 */
#include "ClickableStimulusDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "VTPlugInCommon/VTDialogReturnKey.h"
#include "VTPlugInCommon/VTSdkEventEditing.h"

namespace VantrelSDK {

ClickableStimulusDialog::ClickableStimulusDialog(wxWindow* parent, const MiscEventSettingsOrderForm& form)
    : wxDialog(parent, wxID_ANY, _("Event Settings"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL)
{
    // Without a responsePool callback the pool stays empty and only "(none)" is offered.
    if (form.responsePool) m_Pool = form.responsePool();
    auto* top = new wxBoxSizer(wxVERTICAL);

    m_Allow = new wxCheckBox(this, wxID_ANY, _("Allow the participant to click on the stimulus"));
    m_Allow->SetName("ID_CB_ALLOW_CLICKING");
    m_Allow->SetValue(form.clickabilityAllowed);
    top->Add(m_Allow, 0, wxALL, 8);

    wxArrayString names;
    names.Add(_("(none)"));
    for (int id : m_Pool) {
        const wxString name = form.responseName ? form.responseName(id) : wxString();
        // A response with no name is shown by its ID, for example "Response 7".
        names.Add(name.empty() ? wxString::Format(_("Response %d"), id) : name);
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("A click on the stimulus is the response:")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_Response = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, names);
    m_Response->SetName("ID_MN_CLICKABLE_RESPONSE");
    const auto found = std::find(m_Pool.begin(), m_Pool.end(), form.clickableResponseID);
    // With a pool of {4, 9} and clickableResponseID 9, entry 2 is selected; an ID not in the pool
    // selects "(none)".
    m_Response->SetSelection(found == m_Pool.end() ? 0 : int(found - m_Pool.begin()) + 1);
    row->Add(m_Response, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* hint = new wxStaticText(
        this, wxID_ANY,
        _("Offered here are the on-screen responses (such as mouse responses) whose area is \"Automatically "
          "determined by the position of the visual stimulus\"."));
    hint->Wrap(380);
    top->Add(hint, 0, wxALL, 8);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetName("wxID_OK");
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    cancel->SetName("wxID_CANCEL");
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_Allow->Bind(wxEVT_CHECKBOX, &ClickableStimulusDialog::OnAllowClicking, this);
    // The choice is enabled only while clicking is allowed, but its selection is kept and written
    // back either way.
    m_Response->Enable(m_Allow->GetValue());
    LetReturnPressTheDefaultButton(*this);
}

void ClickableStimulusDialog::OnAllowClicking(wxCommandEvent&) { m_Response->Enable(m_Allow->GetValue()); }

void ClickableStimulusDialog::ApplyTo(MiscEventSettingsOrderForm& form) const
{
    form.clickabilityAllowed = m_Allow->GetValue();
    const int entry = m_Response->GetSelection();
    // Entry 0 and any selection out of range, such as wxNOT_FOUND (-1), store 0; entry 2 of the
    // pool {4, 9} stores 9.
    form.clickableResponseID = entry >= 1 && size_t(entry) <= m_Pool.size() ? m_Pool[size_t(entry - 1)] : 0;
}

bool ClickableStimulusDialog::EditModally(wxWindow* parent, MiscEventSettingsOrderForm& form)
{
    // Built on the stack, so the dialog is destroyed when this function returns.
    ClickableStimulusDialog dialog(parent, form);
    dialog.CentreOnParent();
    if (dialog.ShowModal() != wxID_OK) return false;
    dialog.ApplyTo(form);
    return true;
}

}  // namespace VantrelSDK
