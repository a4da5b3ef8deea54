/*
 * Turns one presented event and the participant's answer into data-file rows. RowsOfEvent asks the
 * presentation for its segment times. With none, WholeEventRow builds a single row timed from the
 * event onset. Otherwise each segment gets its own SegmentRow, and a response that ended the
 * presentation is attached to one chosen segment. Both builders copy the shared base row and fill
 * in stimulus and onset. They stop before the response fields when the event does not record
 * responses, and blank the correctness when the event is not scored.
 */
#include "VTEventRows.h"

#include <algorithm>

#include "VTEventPresentation.h"

namespace Vantrel {

namespace {

// Converts run-timer microseconds to milliseconds, e.g. 1500 becomes 1.5.
double Milliseconds(unsigned long long microseconds) { return double(microseconds) / 1000.0; }

VTDataFileRow WholeEventRow(const VTRunPlan& plan, const VTDataFileRow& base, const VTPlannedEvent& event,
                            const VTEventResponse& response, unsigned long long onset,
                            unsigned long long reactionTimerStart)
{
    VTDataFileRow row = base;
    row.stimulus = event.stimulusLabel;
    row.hasOnset = true;
    row.onsetMs = Milliseconds(onset);
    // Returning here leaves response, reaction time and correctness as the base row holds them.
    if (!event.recordsResponses) return row;
    if (response.responded) {
        row.response = response.matched.name;
        row.hasReactionTime = true;
        // From the last event that reset the reaction timer (this one unless it
        // leaves the timer running).
        row.reactionTimeMs = Milliseconds(response.time - std::min(reactionTimerStart, onset));
        // A self-correction outranks the matched response's own correctness: incorrect then
        // correct gives codeSelfCorrect, not codeCorrect.
        row.correctness = response.selfCorrected     ? plan.codeSelfCorrect
                          : response.matched.correct ? plan.codeCorrect
                                                     : plan.codeIncorrect;
    } else {
        row.correctness = plan.codeNoResponse;
    }
    // With no accepted responses defined, any press still answers but is never judged, so its code
    // is removed rather than written.
    if (!IsScored(event)) row.correctness.clear();
    return row;
}

VTDataFileRow SegmentRow(const VTRunPlan& plan, const VTDataFileRow& base, const VTPlannedEvent& event,
                         const VantrelSDK::VTSdkSegmentTime& segment, const VTEventResponse* endingResponse)
{
    VTDataFileRow row = base;
    row.stimulus = segment.text;
    row.hasOnset = true;
    row.onsetMs = Milliseconds(segment.onsetMicroseconds);
    // Each word was drawn in its own place.
    row.hasStimulusRect = segment.hasRect;
    row.stimulusRect = segment.rect;
    if (!event.recordsResponses) return row;
    if (segment.answered) {
        row.response = segment.responseName;
        row.hasReactionTime = true;
        // Counted from this word's own onset, e.g. onset 2,000,000 µs and response 2,450,000 µs
        // give 450 ms.
        row.reactionTimeMs = Milliseconds(segment.responseMicroseconds - segment.onsetMicroseconds);
        row.correctness = segment.responseCorrect ? plan.codeCorrect : plan.codeIncorrect;
    } else if (endingResponse) {
        row.response = endingResponse->matched.name;
        row.hasReactionTime = true;
        row.reactionTimeMs = Milliseconds(endingResponse->time - segment.onsetMicroseconds);
        row.correctness = endingResponse->matched.correct ? plan.codeCorrect : plan.codeIncorrect;
    } else {
        row.correctness = plan.codeNoResponse;
    }
    if (!IsScored(event)) row.correctness.clear();
    return row;
}

}  // namespace

bool IsScored(const VTPlannedEvent& event) { return event.recordsResponses && !event.accepted.empty(); }

std::vector<VTDataFileRow> RowsOfEvent(const VTRunPlan& plan, const VTDataFileRow& base,
                                       const VTEventPresentation& presentation, const VTEventResponse& response,
                                       unsigned long long onset, unsigned long long reactionTimerStart)
{
    const VTPlannedEvent& event = presentation.GetEvent();
    // Copied once so that the emptiness check and both loops below see the same list.
    const std::vector<VantrelSDK::VTSdkSegmentTime> segments = presentation.GetSegmentTimes();
    if (segments.empty()) return {WholeEventRow(plan, base, event, response, onset, reactionTimerStart)};
    // A response that ended a rapid presentation belongs to the word shown at its time.
    size_t responseSegment = segments.size();
    if (event.recordsResponses && response.responded && !presentation.TakesStepResponses())
        for (size_t i = 0; i < segments.size(); ++i)
            if (segments[i].onsetMicroseconds <= response.time) responseSegment = i;
    std::vector<VTDataFileRow> rows;
    rows.reserve(segments.size());
    for (size_t i = 0; i < segments.size(); ++i)
        rows.push_back(SegmentRow(plan, base, event, segments[i], i == responseSegment ? &response : nullptr));
    return rows;
}

}  // namespace Vantrel
