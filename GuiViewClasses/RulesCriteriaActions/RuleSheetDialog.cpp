/*
 * Holds the OK and Cancel handling that the rule sheets share. BeginOpening stores the experiment
 * and the OK function and relists the tags. OK then reads the sheet's controls, runs that function
 * and ends the sheet with wxID_OK, while Cancel ends it with wxID_CANCEL and changes nothing.
 */
#include "RuleSheetDialog.h"

#include "RuleSheets.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace Vantrel {

wxBEGIN_EVENT_TABLE(RuleSheetDialog, wxDialog)
    EVT_BUTTON(wxID_OK, RuleSheetDialog::OnOkButton)
    EVT_BUTTON(wxID_CANCEL, RuleSheetDialog::OnCancelButton)
wxEND_EVENT_TABLE()

void RuleSheetDialog::BeginOpening(VTExperiment* experiment, std::function<void()> onOk)
{
    m_Experiment = experiment;
    m_OnOk = std::move(onOk);
    // Relisting at every opening keeps the tag choice up to date with the experiment's current
    // tags while its selection is kept by name.
    RefillTagChoice(m_Tag, experiment);
}

void RuleSheetDialog::AddCancelAndOk(wxSizer* top, const wxString& cancelName)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                cancelName);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    // As the default button, OK is what Enter triggers.
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
}

void RuleSheetDialog::OnOkButton(wxCommandEvent&)
{
    // The controls are read before the function runs, so the function sees the edited value.
    ReadControlsAtOk();
    if (m_OnOk) m_OnOk();
    FinishSheet(*this, wxID_OK);
}

void RuleSheetDialog::OnCancelButton(wxCommandEvent&) { FinishSheet(*this, wxID_CANCEL); }

}  // namespace Vantrel
