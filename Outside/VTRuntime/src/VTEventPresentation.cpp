/*
 * Presents one planned event of a trial through an instance of its event plug-in. The constructor
 * creates the instance and gives it the event's settings; the trial then calls Prepare, polls
 * IsPrepared, calls Start, and calls Tick, Step and IsFinished while the event runs. Stop and the
 * destructor end and delete the instance. An event with no stimulus, or one that sends a trigger
 * code, gets no instance: Start only takes a timestamp for a trigger and blanks the screen
 * otherwise. The first failure is latched with its reason. CheckStimuliBeforeRun checks the whole
 * plan for unpresentable stimuli before a run starts.
 */
#include "VTEventPresentation.h"

#include <wx/intl.h>

#include <map>
#include <set>

#include "VTPlugInCommon/VTSdkEventPlugin.h"
#include "VTPlugInCommon/VTSdkPresentationSurface.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTRuntime/VTPlugIn.h"

namespace Vantrel {

// A digital-output event has no plug-in: its code goes to the trigger interface, and
// the screen stays as it is.
namespace {
// A negative code means the event sends no trigger.
bool SendsTrigger(const VTPlannedEvent& event) { return event.triggerCode >= 0; }
}  // namespace

VTEventPresentation::VTEventPresentation(const VTPlannedEvent& event) : m_Event(event)
{
    // No instance is made for these events. A plug-in id with no plug-in also leaves the instance
    // null, and Prepare reports that.
    if (event.kind == VTPlannedEvent::StimulusKind::None || SendsTrigger(event)) return;
    m_Plugin = VTPlugIn::GetSdkBaseEventPtr(event.pluginID);
    if (m_Plugin) m_Instance = m_Plugin->NewEventInstance_CallerMustDelete();
    if (m_Instance) m_Instance->SetSettings(event.pluginSettings);
}

VTEventPresentation::~VTEventPresentation()
{
    Stop();
    // Stopped first, then deleted through the plug-in that created the instance.
    if (m_Instance) m_Plugin->DeleteEventInstance(m_Instance);
}

bool VTEventPresentation::Prepare(VantrelSDK::Interface_PresentationSurface& surface, wxString& problem)
{
    // These events have nothing to prepare.
    if (m_Event.kind == VTPlannedEvent::StimulusKind::None || SendsTrigger(m_Event)) return true;
    if (!m_Instance) {
        problem = wxString::Format(_("no plug-in presents events of type %d"), m_Event.pluginID);
        Fail(problem);
        return false;
    }
    VantrelSDK::VTSdkStimulus stimulus;
    stimulus.text = m_Event.text;
    stimulus.path = m_Event.path;
    if (m_Instance->PrepareStimulus(stimulus, surface, problem)) return true;
    Fail(problem);
    return false;
}

// Reports the latched failure. An event without an instance is ready at once. An instance that is
// not ready and gives no problem is taken to be still preparing.
bool VTEventPresentation::IsPrepared(bool& failed, wxString& problem)
{
    failed = m_Failed;
    problem = m_Problem;
    if (m_Failed) return false;
    if (!m_Instance) return true;
    if (m_Instance->IsPrepared(problem)) return true;
    if (!problem.empty()) Fail(problem);
    failed = m_Failed;
    return false;
}

void VTEventPresentation::Fail(const wxString& problem)
{
    // The first failure is kept, and later ones are ignored.
    if (m_Failed) return;
    m_Failed = true;
    // A plug-in that gives no reason still gets one in the message: a failure is never silent.
    m_Problem = problem.empty() ? wxString(_("its plug-in gave no reason")) : problem;
}

bool VTEventPresentation::HasFailed(wxString& problem) const
{
    problem = m_Problem;
    return m_Failed;
}

// Returns the onset in microseconds: the instance's own onset, the timer's time for a trigger, or
// the time once the blank screen has been painted. A failed instance is not started, and the event
// then falls through to the trigger or blank path.
unsigned long long VTEventPresentation::Start(VantrelSDK::Interface_PresentationSurface& surface)
{
    m_Started = true;
    if (m_Instance && !m_Failed) return m_Instance->StartPresentation(surface);
    if (SendsTrigger(m_Event)) return VTTimer::GetTimer().GetElapsedMicroseconds();
    surface.ShowBlank();
    surface.PaintNow();
    return VTTimer::GetTimer().GetElapsedMicroseconds();
}

void VTEventPresentation::Tick(VantrelSDK::Interface_PresentationSurface& surface, unsigned long long now)
{
    // Only a started instance that has not failed is ticked. A failure it reports during
    // presentation is latched, and later ticks skip it.
    if (!m_Started || !m_Instance || m_Failed) return;
    m_Instance->OnTick(surface, now);
    const wxString failure = m_Instance->TakePresentationFailure();
    if (!failure.empty()) Fail(failure);
}

bool VTEventPresentation::TakesStepResponses() const
{
    return m_Instance && !m_Failed && m_Instance->TakesStepResponses();
}

void VTEventPresentation::Step(VantrelSDK::Interface_PresentationSurface& surface, unsigned long long time,
                               const wxString& name, bool correct)
{
    // Step responses reach the instance only when it takes them and has not failed.
    if (TakesStepResponses()) m_Instance->OnStepResponse(surface, time, name, correct);
}

bool VTEventPresentation::IsFinished() const
{
    // False for any event without a started instance that has not failed.
    return m_Started && m_Instance && !m_Failed && m_Instance->IsFinished();
}

void VTEventPresentation::Stop()
{
    if (m_Instance) m_Instance->StopPresentation();
}

std::vector<VantrelSDK::VTSdkSegmentTime> VTEventPresentation::GetSegmentTimes() const
{
    // Empty unless a started instance has not failed.
    return m_Started && m_Instance && !m_Failed ? m_Instance->GetSegmentTimes()
                                                : std::vector<VantrelSDK::VTSdkSegmentTime>();
}

unsigned long VTEventPresentation::GetDroppedFrameCount() const
{
    // Counted even after a failure.
    return m_Instance ? m_Instance->GetDroppedFrameCount() : 0;
}

// Each event that presents a stimulus is checked. A plug-in type with no plug-in is reported once,
// under the name of its first event. File stimuli are gathered per type without duplicates, and
// each list goes to that plug-in's loadability check, which adds its problems to the same list.
bool CheckStimuliBeforeRun(const VTRunPlan& plan, wxString& message)
{
    std::vector<wxString> problems;
    std::set<int> missingTypes;
    std::map<int, std::set<wxString>> filesByType;
    for (const VTPlannedBlock& block : plan.blocks)
        for (const VTPlannedTrial& trial : block.trials)
            for (const VTPlannedEvent& event : trial.events) {
                if (event.kind == VTPlannedEvent::StimulusKind::None || SendsTrigger(event)) continue;
                if (!VTPlugIn::GetSdkBaseEventPtr(event.pluginID)) {
                    // insert().second is true only the first time a type is seen.
                    if (missingTypes.insert(event.pluginID).second)
                        problems.push_back(wxString::Format(_("event \"%s\": no plug-in presents events of type %d"),
                                                            event.name, event.pluginID));
                    continue;
                }
                if (event.kind == VTPlannedEvent::StimulusKind::File) filesByType[event.pluginID].insert(event.path);
            }
    for (const auto& type : filesByType) {
        // The set gives the paths sorted and without duplicates.
        const std::vector<wxString> paths(type.second.begin(), type.second.end());
        VantrelSDK::VTSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(VTPlugIn::GetSdkBaseEventPtr(type.first),
                                                                              paths, true, &problems);
    }
    if (problems.empty()) return true;
    // The whole list would not fit a message: name the first ones and count the rest.
    const size_t shown = std::min<size_t>(problems.size(), 20);
    message = _("The experiment was not started: these stimuli cannot be presented:");
    for (size_t i = 0; i < shown; ++i) message << "\n" << problems[i];
    if (problems.size() > shown) message << "\n" << wxString::Format(_("and %zu more"), problems.size() - shown);
    return false;
}

}  // namespace Vantrel
