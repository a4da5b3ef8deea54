/*
 * Runs the wait for one presented event. Each pass of Wait checks for a confirmed Escape. It then
 * drains the keyboard queue, and the plug-in queue only if the keyboard gave nothing, through
 * Match and Accept. Next it ticks the presentation and checks for failure, finish and time limit,
 * then pumps the GUI once. Input timed before the onset is dropped. Accept either steps a stepwise
 * presentation on or records the response into m_Response.
 */
#include "VTEventWait.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <VTCore/VTResponse.h>

#include "VTEventPresentation.h"
#include "VTOnScreenMatch.h"
#include "VTPlugInCommon/VTPlugInKinds.h"
#include "VTPlugInCommon/VTSdkResponses.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTPresenterFrame.h"
#include "VTRuntime/VTInputPoller.h"

namespace Vantrel {

bool TakesInput(const VTPlannedEvent& event)
{
    return event.recordsResponses || !event.accepted.empty() || event.anyResponseEnds ||
           event.clickable.responseID >= 0 || !event.feedbacks.empty();
}

namespace {

wxString KeyLabel(int code)
{
    // Printable characters other than space are labelled by the character itself; space (32)
    // reaches the switch below.
    if (code > 32 && code < 127) return wxString(wxUniChar(code));
    switch (code) {
        case WXK_SPACE: return "Space";
        case WXK_RETURN: return "Return";
        case WXK_LEFT: return "Left";
        case WXK_RIGHT: return "Right";
        case WXK_UP: return "Up";
        case WXK_DOWN: return "Down";
        // Any other code is labelled with its number, e.g. 300 becomes "key 300".
        default: return wxString::Format("key %d", code);
    }
}

}  // namespace

VTEventWait::Result VTEventWait::Wait()
{
    VTTimer& timer = VTTimer::GetTimer();
    // An event that ends immediately gets a zero limit, so it ends on the first pass after its
    // tick; a negative limit means no time limit.
    const long long limit = m_Event.endsImmediately ? 0 : m_Event.timeLimitMs;
    for (;;) {
        if (m_Frame.TakeEscape() && ConfirmCancelOn(m_Frame)) return Result::Cancelled;
        // A matched response that does not end the event is recorded and the loop goes on; at most
        // one response is taken per pass.
        if (TakesInput(m_Event) && TakeAcceptedResponse()) {
            if (m_Response.matched.endsEvent) return Result::Response;
        }
        m_Presentation.Tick(m_Frame, timer.GetElapsedMicroseconds());
        wxString problem;
        if (m_Presentation.HasFailed(problem)) return Result::Failed;
        // A finished stimulus reports Response whenever something was recorded, even if that
        // response did not itself end the event.
        if (m_Presentation.IsFinished()) return m_Response.responded ? Result::Response : Result::Ended;
        // The limit is in ms and the timer in µs, e.g. onset 10,000,000 and limit 1500 end the
        // wait at 11,500,000.
        if (limit >= 0 && timer.GetElapsedMicroseconds() >= m_Onset + static_cast<unsigned long long>(limit) * 1000)
            return m_Response.responded ? Result::Response : Result::TimeLimit;
        PumpOnce();
    }
}

bool VTEventWait::HoldUntil(VTPresenterFrame& frame, unsigned long long end)
{
    VTTimer& timer = VTTimer::GetTimer();
    while (timer.GetElapsedMicroseconds() < end) {
        if (frame.TakeEscape() && ConfirmCancelOn(frame)) return false;
        PumpOnce();
    }
    return true;
}

void VTEventWait::PumpOnce()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // Pending wx events are handled first so that key and Escape handlers run before the loop is
    // dispatched.
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
    if (loop) {
        if (loop->Pending())
            loop->Dispatch();
        else
            loop->DispatchTimeout(1);
    } else {
        wxMilliSleep(1);
    }
}

bool VTEventWait::ConfirmCancelOn(VTPresenterFrame& frame)
{
    wxMessageDialog ask(&frame, _("Do you want to stop the experiment now?"), _("Stop the experiment?"),
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    const bool stop = ask.ShowModal() == wxID_YES;
    if (!stop) {
        // On No, the Escape keypress is cleared so that it does not stop the run later, and the
        // presentation window is raised back above the closed dialog.
        VTTimer::GetTimer().ClearCancellationKeypress();
        frame.Raise();
    }
    return stop;
}

// Short-circuit: the plug-in queue is read only when no keyboard response was accepted.
bool VTEventWait::TakeAcceptedResponse() { return TakeKeyboardResponse() || TakePluginResponse(); }

bool VTEventWait::TakeKeyboardResponse()
{
    VTPresenterFrame::Key key;
    while (m_Frame.TakeKey(key)) {
        // Keys pressed before onset are skipped while the queue keeps draining.
        if (key.timeMicroseconds < m_Onset) continue;
        VTPlannedResponse match;
        if (Match(InputPlugIn::Keyboard, key.code, 0, key.phase,
                  VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined(), match)) {
            // An unnamed match is labelled from its key code, with " (release)" added for phase 2.
            if (match.name.empty()) match.name = KeyLabel(key.code) + (key.phase == 2 ? " (release)" : "");
            return Accept(match, key.timeMicroseconds, false);
        }
    }
    return false;
}

bool VTEventWait::TakePluginResponse()
{
    VTInputPoller::Detected d;
    while (m_Poller.TakeDetected(d)) {
        // Detections from before onset, and detections without a response object, are discarded.
        if (d.timeMicroseconds < m_Onset || !d.response) continue;
        if (auto* hit = dynamic_cast<const VantrelSDK::VTSdkOnScreenHit*>(d.response.get())) {
            VTPlannedResponse match;
            if (MatchOnScreen(d.pluginID, *hit, m_Event, match)) return Accept(match, d.timeMicroseconds, true);
            // An unmatched on-screen hit is dropped without trying the field match.
            continue;
        }
        // Responses that are not discrete keys are matched with key and port 0.
        int keyNumber = 0, port = 0;
        if (auto* discrete = dynamic_cast<VantrelSDK::VTSdkDiscreteKeyResp*>(d.response.get())) {
            keyNumber = discrete->GetKeyNumber();
            port = discrete->GetPortNumber();
        }
        VTPlannedResponse match;
        if (Match(d.pluginID, keyNumber, port, d.response->GetResponseType(), d.response->GetResponseID(), match)) {
            if (match.name.empty()) match.name = d.response->GetDescription();
            return Accept(match, d.timeMicroseconds, true);
        }
    }
    return false;
}

bool VTEventWait::Match(int pluginID, int key, int port, int phase, int responseID, VTPlannedResponse& out) const
{
    if (m_Event.accepted.empty()) {
        out = VTPlannedResponse();
        out.pluginID = pluginID;
        out.key = key;
        out.port = port;
        out.phase = phase;
        // Nothing was defined, so nothing is scored.
        out.correct = false;
        out.endsEvent = m_Event.anyResponseEnds;
        // Only phase 1 answers, so releases are ignored; out is filled either way.
        return phase == 1;  // with nothing defined, a press of anything answers
    }
    for (const VTPlannedResponse& r : m_Event.accepted) {
        // The ID match applies only when the incoming response has a defined ID.
        const bool byId =
            responseID != VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined() && r.responseID == responseID;
        // Keyboard responses ignore the port; every other plug-in must also match the port.
        const bool byFields = r.pluginID == pluginID && r.key == key && r.phase == phase &&
                              (pluginID == InputPlugIn::Keyboard || r.port == port);
        if (byId || byFields) {
            out = r;
            return true;
        }
    }
    return false;
}

bool VTEventWait::Accept(const VTPlannedResponse& match, unsigned long long time, bool fromPlugin)
{
    if (m_Presentation.TakesStepResponses()) {
        // Each accepted response moves the stimulus on; the presentation keeps them.
        m_Presentation.Step(m_Frame, time, match.name, match.correct);
        if (fromPlugin) m_Response.stepPluginTimes.push_back(time);
        // False makes the take functions return false, so a step never ends the wait through a
        // response.
        return false;
    }
    VTEventResponse& r = m_Response;
    if (r.responded) {
        // Only the first response is recorded, unless a correct response follows an
        // incorrect one: that correction is recorded instead. A later one may still end the event.
        if (!r.selfCorrected && !r.matched.correct && match.correct) {
            r.selfCorrected = true;
            r.matched = match;
            r.time = time;
            r.fromPlugin = fromPlugin;
        }
        // The latest response decides whether the event ends, even when the earlier response stays
        // recorded.
        r.matched.endsEvent = match.endsEvent;
        return true;
    }
    r.responded = true;
    r.matched = match;
    r.time = time;
    r.fromPlugin = fromPlugin;
    return true;
}

}  // namespace Vantrel
