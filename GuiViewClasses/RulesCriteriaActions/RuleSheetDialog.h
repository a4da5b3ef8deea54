#pragma once
// What the trial-subset and collection-function sheets share. Each is made once and
// reused: every opening hands it the experiment (whose tags its tag choice lists) and
// the function OK calls. OK lets the sheet read its last controls, calls that
// function and closes the sheet; Cancel only closes it.

#include <DialogClasses/GeneratedWindow.h>

#include <wx/button.h>

#include <functional>

class wxChoice;
class wxSizer;

namespace Vantrel {

class VTExperiment;

class RuleSheetDialog : public GeneratedDialog
{
protected:
    // Starts an opening: keeps the experiment and OK's function and lists the
    // experiment's tags in m_Tag.
    void BeginOpening(VTExperiment* experiment, std::function<void()> onOk);
    // The right-aligned row of Cancel and OK (the default button) under top.
    void AddCancelAndOk(wxSizer* top, const wxString& cancelName = wxASCII_STR(wxButtonNameStr));
    // Takes what the controls hold into the edited value when OK is clicked.
    virtual void ReadControlsAtOk() {}

    wxChoice* m_Tag = nullptr;
    VTExperiment* m_Experiment = nullptr;

private:
    void OnOkButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);

    std::function<void()> m_OnOk;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace Vantrel
