#pragma once
// Presents a run plan on screen and collects its responses.
//
// The run decides as it goes (VTRunCursor): after each event its feedback (at the
// event's time limit when it delays feedback), after each trial presentation its rules
// run, after each block presentation the block's rules, and what they decide (exit,
// repeat, skip, present another block or event, go back) changes what comes next.
// Data rows are numbered by presentation. A run that reaches the run guard
// (VTRunPlan::maxBlockPresentations, maxTrialPresentations, maxEventPresentations), or
// whose blocks would go round a cycle presenting nothing, ends with StoppedByGuard.
//
// Every stimulus is presented by the event-type plug-in of its event's type (see
// VTSdkEventInstance): before the run each stimulus file is checked by its plug-in
// and a run with a stimulus that cannot be presented does not start; each stimulus
// is prepared while the event before it runs, so it starts at once.
//
// Run() returns only when the run has ended. It covers the display with the
// presentation window and runs its own loop on the GUI thread (other windows take no
// input meanwhile; timers, idle events and pending calls still run). Each event shows
// its stimulus until an accepted response arrives or its time limit ends. Responses
// come from the keyboard (plug-in id InputPlugIn::Keyboard, key codes as wxWidgets gives
// them, letters in upper case) and from every input plug-in given, which the runtime
// thread polls. Escape asks the participant to confirm ("Stop the experiment?", a
// wxMessageDialog with Yes and No) and Yes ends the run as cancelled.
//
// Between trials: the trial after a paced one starts its start period after the
// paced trial's first onset (a blank screen until then), and a block's pause shows
// its message until a key or a button of a device the run uses is pressed (reported
// in VTRunReport::pauses, not in the data file).

#include <vector>

#include "VTRuntime/VTRunPlan.h"
#include "VTRuntime/VTRunReport.h"
#include "VTRuntime/VTRunSettings.h"

#include <VTCore/VTResponse.h>

namespace VantrelSDK {
class VTSdkInputPlugin;
}  // namespace VantrelSDK

namespace Vantrel {

enum class VTRunOutcome
{
    Completed,
    Cancelled,
    NotStarted,
    // A row, the flush or the sync of the data file failed: the run stopped there.
    DataFileFailed,
    // The run presented as many blocks, trials or events as a run may, or its blocks
    // would have gone round a cycle presenting nothing (the run guard), and it stopped
    // there; the reason is the data file's last line and the report's failure.
    StoppedByGuard,
    // A stimulus could not be presented after the run had begun (its file changed, the
    // sound output could not be made, a decoder failed while it played): the run
    // stopped there, without a row for that event.
    StimulusFailed
};

class VTRunEngine
{
public:
    // Not started: a stimulus cannot be presented (all of them named in one logged
    // error), another run is on, the data file cannot be created (logged at
    // error level before anything is shown), or an input plug-in does not start
    // (logged). A data file that cannot be written during the run stops it at once
    // (DataFileFailed, logged), and so does a stimulus that fails once the run has
    // begun (StimulusFailed: logged once, the event and its file named, and the data
    // file's last line "Stopped<TAB>" the same message). Those count as cancelled for
    // WasLastRunCanceled(), and the presenter's GetLastRunFailure() says why.
    static VTRunOutcome Run(const VTRunPlan& plan, const VTRunSettings& settings, VTRunReport* reportOrNull = nullptr);
    static bool IsRunning();
    // The input plug-ins the manager has loaded.
    static std::vector<VantrelSDK::VTSdkInputPlugin*> AllLoadedInputPlugins();
};

}  // namespace Vantrel
