#include "UserInterface/Dialogs/FileDialogRetirement.h"

#include <wx/clntdata.h>
#include <wx/filedlg.h>
#include <wx/timer.h>

namespace Orbisk {

namespace {

// Well beyond the chooser's own delays (its file name's is 150 ms), with room for a
// busy machine: the hidden dialog costs nothing meanwhile. Timers of the event loop
// that are due together run in the order they were started, so the chooser's, all
// started before the dialog was retired, run before this one even after a stall.
constexpr int kSettleMs = 2000;

// Held by the dialog as its client object, so that the timer goes with the dialog.
class Retirement : public wxClientData
{
public:
    explicit Retirement(wxFileDialog* dialog) : m_Timer(dialog) {}
    wxTimer& Timer() { return m_Timer; }

private:
    wxTimer m_Timer;
};

}  // namespace

void RetireFileDialog(wxFileDialog* dialog)
{
    if (!dialog) return;
    dialog->Hide();
    auto* retirement = new Retirement(dialog);
    dialog->SetClientObject(retirement);
    // Destroy() leaves the deletion to the event loop, after this handler has returned.
    dialog->Bind(
        wxEVT_TIMER, [dialog](wxTimerEvent&) { dialog->Destroy(); }, retirement->Timer().GetId());
    retirement->Timer().StartOnce(kSettleMs);
}

}  // namespace Orbisk
