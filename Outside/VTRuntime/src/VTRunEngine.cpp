#include "VTRuntime/VTRunEngine.h"

#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <memory>

#include "VTEventPresentation.h"
#include "VTEventWait.h"
#include "VTPlugInCommon/ProcessServices.h"
#include "VTPlugInCommon/VTPlugInKinds.h"
#include "VTPlugInCommon/VTPresenter.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTPresenterFrame.h"
#include "VTRunSession.h"
#include "VTRuntime/VTPlugIn.h"
#include "VTTriggerPort.h"

namespace Vantrel {

namespace {

bool g_Running = false;

// Ends what was started, in reverse, whatever way the run leaves.
struct RunGuard
{
    VTPresenterFrame* frame = nullptr;
    std::unique_ptr<wxWindowDisabler> disabler;
    bool logSuspended = false;
    ~RunGuard()
    {
        disabler.reset();
        if (frame) {
            frame->Hide();
            frame->Destroy();
        }
        VantrelSDK::GetPresenter()->SetVisible(false);
        if (logSuspended) LogThatSuspendsDuringExpRun::ResumeAfterRun();
        g_Running = false;
    }
};

wxString DeviceName(int pluginID)
{
    VTPlugIn* plugin = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(pluginID);
    return plugin ? plugin->GetName() : wxString::Format("%d", pluginID);
}

// An event that only a response ends, when every response that would end it comes from
// a device that does not run: nothing but Escape could end it. Null when there is none.
const VTPlannedEvent* EventOnlyAbsentDevicesEnd(const VTRunPlan& plan, const VTRunSettings& settings, int& deviceOut)
{
    auto runs = [&](int pluginID) {
        if (pluginID == InputPlugIn::Keyboard) return true;
        for (VantrelSDK::VTSdkInputPlugin* input : settings.inputPlugins)
            if (input && input->GetPlugInID() == pluginID) return true;
        return false;
    };
    auto stranded = [&](const VTPlannedEvent& event) {
        if (event.endsImmediately || event.timeLimitMs >= 0 || event.accepted.empty()) return false;
        bool endsByResponse = false;
        for (const VTPlannedResponse& r : event.accepted) {
            if (!r.endsEvent) continue;
            if (runs(r.pluginID)) return false;
            endsByResponse = true;
            deviceOut = r.pluginID;
        }
        return endsByResponse;
    };
    auto inBlocks = [&](const std::vector<VTPlannedBlock>& blocks) -> const VTPlannedEvent* {
        for (const VTPlannedBlock& block : blocks)
            for (const VTPlannedTrial& trial : block.trials)
                for (const VTPlannedEvent& event : trial.events)
                    if (stranded(event)) return &event;
        return nullptr;
    };
    if (const VTPlannedEvent* event = inBlocks(plan.blocks)) return event;
    if (const VTPlannedEvent* event = inBlocks(plan.otherBlocks)) return event;
    for (const VTPlannedEvent& event : plan.ruleEvents)
        if (stranded(event)) return &event;
    return nullptr;
}

// Why the run cannot start with what it needs before anything is shown (empty: it
// can): every stimulus presentable, every event able to end, the trigger interface
// open, the data file created (`trigger` and `file` are left open for the run).
wxString RefusalBeforeStart(const VTRunPlan& plan, const VTRunSettings& settings,
                            std::unique_ptr<VTTriggerPort>& trigger, VTDataFile& file)
{
    VTPlugIn::EnsureEventPlugInsLoaded();
    wxString stimulusProblems;
    if (!CheckStimuliBeforeRun(plan, stimulusProblems)) return stimulusProblems;
    // A preview is ended with Escape by whoever looks at it; a run must end by itself.
    int absentDevice = -1;
    if (!settings.preview)
        if (const VTPlannedEvent* stranded = EventOnlyAbsentDevicesEnd(plan, settings, absentDevice))
            return wxString::Format(
                _("The event \"%s\" could never end: every response that ends it comes from the input device "
                  "\"%s\", which this run does not use. The experiment was not started."),
                stranded->name, DeviceName(absentDevice));
    // Digital output needs its trigger interface before anything is shown.
    if (!plan.triggerUser.empty()) {
        const wxString port = VTTriggerPort::ConfiguredPath();
        if (port.empty())
            return wxString::Format(_("%s sends codes to a trigger interface, but none is set "
                                      "(VANTREL_TRIGGER_PORT). The experiment was not started."),
                                    plan.triggerUser);
        trigger = std::make_unique<VTTriggerPort>();
        wxString problem;
        if (!trigger->Open(port, problem))
            return wxString::Format(_("%s sends codes to the trigger interface %s, which cannot be "
                                      "used: %s. The experiment was not started."),
                                    plan.triggerUser, port, problem);
    }
    // The data file comes last: a run whose data cannot be kept must not start.
    if (settings.saveData && !settings.preview) {
        wxString error;
        VTDataFileHeader header{{plan.experimentName, settings.subjectName, settings.sessionID, plan.groupName},
                                plan.columns};
        if (!file.Create(settings.dataFile, header, error)) return error + " " + _("The experiment was not started.");
    }
    return wxString();
}

// Starts the run timer and the input devices; why a device did not start (empty: all did).
wxString StartDevices(const VTRunPlan& plan, const VTRunSettings& settings, VTInputPoller& poller)
{
    VTTimer& timer = VTTimer::GetTimer();
    timer.Reset();
    timer.ClearCancellationKeypress();
    VantrelSDK::VTPresenter* presenter = VantrelSDK::GetPresenter();
    VantrelSDK::RunningExperimentNecessities necessities;
    necessities.experimentName = plan.experimentName;
    necessities.subjectName = settings.subjectName;
    necessities.sessionID = settings.sessionID;
    necessities.isPreview = settings.preview;
    necessities.screenWidth = presenter->GetScreenWidth();
    necessities.screenHeight = presenter->GetScreenHeight();
    int failedPlugin = -1;
    const int started = poller.StartExperiment(necessities, &failedPlugin);
    if (started == 0) return wxString();
    poller.EndExperiment();
    return wxString::Format(_("The input device \"%s\" is not ready (code %d). The experiment was not started."),
                            DeviceName(failedPlugin), started);
}

// Covers the display with the presentation window and keeps the program's other
// windows from taking input until the run ends (the guard undoes both).
VTPresenterFrame& ShowPresenter(const VTRunPlan& plan, const VTRunSettings& settings, RunGuard& guard)
{
    guard.frame = new VTPresenterFrame();
    guard.frame->SetGrid(settings.showGrid);
    guard.frame->SetBackground(plan.background);
    guard.frame->SetSensorPatch(plan.sensorPatch, plan.sensorPatchColour);
    guard.disabler.reset(new wxWindowDisabler(guard.frame));
    guard.frame->Present();
    VantrelSDK::GetPresenter()->SetVisible(true);
    LogThatSuspendsDuringExpRun::SuspendForRun();
    guard.logSuspended = true;
    wxStopWatch shown;
    while (!guard.frame->IsShownOnScreen() && shown.Time() < 1000) VTEventWait::PumpOnce();
    return *guard.frame;
}

// How the session ended, with the data file closed: the outcome, and why it failed
// (empty for a completed or cancelled run). A run the guard or a stimulus stopped says
// so as the data file's last line.
VTRunOutcome FinishSession(const VTRunSession& session, VTRunSession::Status status, VTDataFile& file,
                           wxString& failure)
{
    const bool cancelled = status == VTRunSession::Status::Cancelled;
    bool dataFailed = status == VTRunSession::Status::DataFailed;
    const wxString& stimulusFailure = session.GetStimulusFailure();
    const wxString& guardReason = session.GetCursor().GetGuardReason();
    if (!guardReason.empty() && file.IsOpen() && !file.WriteStopped(guardReason)) dataFailed = true;
    if (!stimulusFailure.empty() && file.IsOpen() && !dataFailed) file.WriteStopped(stimulusFailure);
    if (!file.Close() || dataFailed) {
        failure = file.GetLastError() + " " + _("The experiment was stopped.");
        return VTRunOutcome::DataFileFailed;
    }
    if (!stimulusFailure.empty()) {
        failure = stimulusFailure;
        return VTRunOutcome::StimulusFailed;
    }
    if (!guardReason.empty() && !cancelled) {
        failure = guardReason;
        return VTRunOutcome::StoppedByGuard;
    }
    return cancelled ? VTRunOutcome::Cancelled : VTRunOutcome::Completed;
}

}  // namespace

bool VTRunEngine::IsRunning() { return g_Running; }

std::vector<VantrelSDK::VTSdkInputPlugin*> VTRunEngine::AllLoadedInputPlugins()
{
    std::vector<VTPlugIn*> list;
    VTPlugIn::GetPlugInsList(list, VantrelSDK::VT_PLUGIN_KIND_INPUT);
    std::vector<VantrelSDK::VTSdkInputPlugin*> inputs;
    for (VTPlugIn* plugin : list)
        if (VantrelSDK::VTSdkInputPlugin* input = plugin->GetSdkBaseInputPtr()) inputs.push_back(input);
    return inputs;
}

VTRunOutcome VTRunEngine::Run(const VTRunPlan& plan, const VTRunSettings& settings, VTRunReport* reportOrNull)
{
    VantrelSDK::VTPresenter* presenter = VantrelSDK::GetPresenter();
    if (g_Running) {
        wxLogError(_("An experiment is already running."));
        return VTRunOutcome::NotStarted;
    }
    VTRunReport localReport;
    VTRunReport& report = reportOrNull ? *reportOrNull : localReport;
    report = VTRunReport();
    presenter->SetLastRunCanceled(true);  // until the run has really ended
    presenter->SetLastRunFailure(wxString());
    // Every failure ends here: logged, reported, and counted as cancelled.
    const auto failed = [&](VTRunOutcome outcome, const wxString& why) {
        wxLogError("%s", why);
        report.failure = why;
        presenter->SetLastRunFailure(why);
        presenter->SetLastRunCanceled(true);
        return outcome;
    };

    std::unique_ptr<VTTriggerPort> trigger;
    VTDataFile file;
    const wxString refusal = RefusalBeforeStart(plan, settings, trigger, file);
    if (!refusal.empty()) return failed(VTRunOutcome::NotStarted, refusal);
    report.runID = file.GetRunID();

    g_Running = true;
    RunGuard guard;
    VTInputPoller poller(settings.inputPlugins, settings.dre);
    const wxString notReady = StartDevices(plan, settings, poller);
    if (!notReady.empty()) return failed(VTRunOutcome::NotStarted, notReady);
    VTPresenterFrame& frame = ShowPresenter(plan, settings, guard);

    VTRunSession session(plan, settings, report, frame, poller, file, trigger.get());
    const VTRunSession::Status status = session.Run();
    poller.EndExperiment();
    report.pollStats = poller.GetPollStats();
    wxString failure;
    const VTRunOutcome outcome = FinishSession(session, status, file, failure);
    if (!failure.empty()) return failed(outcome, failure);
    presenter->SetLastRunCanceled(outcome == VTRunOutcome::Cancelled);
    return outcome;
}

}  // namespace Vantrel
