/*
 * Keeps what a running experiment's expressions ask about: the current trial's response, reaction
 * time and typed text, block totals with a bounded history of finished trials, how often each
 * trial was presented, and time since the run and block began. The engine calls
 * StartBlockPresentation at each block; for each trial it calls StartTrialPresentation, then
 * NoteEventOnset, NoteResponse and NoteTypedKey as things happen, then EndTrialPresentation. The
 * getters read the totals these calls leave behind. Times come in as microseconds and are given
 * out as milliseconds, and tag filters in the subset statistics go through m_Tags.
 */
#include "VTRuntime/DynamicRuntimeEnvironment.h"

#include <wx/defs.h>

#include "VTRuntime/VTDataColumns.h"

namespace Vantrel {

namespace {
// Converts a microsecond span to milliseconds. It is 0 until the clock has started, and also when
// now is not past start, so an earlier timestamp never wraps the unsigned difference. Example:
// start 2,000,000 and now 2,350,500 give 350.5.
double Elapsed(bool started, unsigned long long start, unsigned long long now)
{
    return started && now > start ? double(now - start) / 1000.0 : 0.0;
}

// A function-local static that holds an optional replacement supplier of the built-in names. It
// stays empty unless a test sets it.
std::function<std::vector<wxString>()>& BuiltInNamesSource()
{
    static std::function<std::vector<wxString>()> source;
    return source;
}

}  // namespace

// Returns the fixed data-column titles unless a test installed its own source.
std::vector<wxString> DynamicRuntimeEnvironment::GetVectorOfBuiltInParamNames()
{
    if (BuiltInNamesSource()) return BuiltInNamesSource()();
    return VTDataColumns::FixedColumnTitles();
}

void DynamicRuntimeEnvironment::SetBuiltInParamNamesForTesting(std::function<std::vector<wxString>()> names)
{
    // Passing an empty function restores the default, because the check in
    // GetVectorOfBuiltInParamNames then fails.
    BuiltInNamesSource() = std::move(names);
}

DynamicRuntimeEnvironment::DynamicRuntimeEnvironment(const wxString& participantName)
    : m_ParticipantName(participantName)
{}

void DynamicRuntimeEnvironment::StartBlockPresentation()
{
    // With the flag cleared, the first event onset of the new block becomes the block's start.
    m_BlockStarted = false;
    ClearBlockHistory();
}

void DynamicRuntimeEnvironment::ClearBlockHistory()
{
    m_BlockHistory.clear();
    m_BlockTrialCount = m_BlockCorrect = m_BlockAnswered = 0;
    m_BlockReactionTimeSum = 0;
}

void DynamicRuntimeEnvironment::StartTrialPresentation(int trialID, const std::vector<int>* levels)
{
    // Only the pointer is stored, so the levels vector must outlive the presentation;
    // GetSubjectLevel reads through it.
    m_TrialLevels = levels;
    // Read before m_Trial is reset, so it names the trial presented just before this one.
    m_PreviousTrialID = m_Trial.trialID;
    m_Trial = TrialRecord();
    m_Trial.trialID = trialID;
    // The first event onset of this trial will start the reaction timer.
    m_TrialTimerStarted = false;
    m_TypedText.clear();
    // The count rises when a presentation starts, so a trial being presented already counts
    // itself.
    ++m_Presentations[trialID];
}

// The first onset ever sets the run start, and the first onset of a block sets the block start.
// The reaction timer starts at the trial's first event and restarts at each event flagged to reset
// it. Example: onsets at 1,000 and 5,000 µs, the second one resetting, give a timer start of
// 5,000.
void DynamicRuntimeEnvironment::NoteEventOnset(unsigned long long onsetMicroseconds, bool resetsReactionTimer)
{
    if (!m_RunStarted) {
        m_RunStarted = true;
        m_RunStart = onsetMicroseconds;
    }
    if (!m_BlockStarted) {
        m_BlockStarted = true;
        m_BlockStart = onsetMicroseconds;
    }
    if (resetsReactionTimer || !m_TrialTimerStarted) {
        m_TrialTimerStarted = true;
        m_ReactionTimerStart = onsetMicroseconds;
    }
}

// A later response in the same trial overwrites an earlier one, so the last response decides the
// trial's correctness and reaction time.
void DynamicRuntimeEnvironment::NoteResponse(int responseID, bool correct, unsigned long long timeMicroseconds)
{
    m_LastResponseID = responseID;
    m_Trial.responded = true;
    m_Trial.responseID = responseID;
    m_Trial.correct = correct;
    m_Trial.reactionTimeMs = Elapsed(m_TrialTimerStarted, m_ReactionTimerStart, timeMicroseconds);
}

// Backspace removes the last character, if there is one. Printable ASCII (32 to 126) is appended
// until kMaxTextLength is reached, and every other code is ignored.
void DynamicRuntimeEnvironment::NoteTypedKey(int keyCode)
{
    if (keyCode == WXK_BACK) {
        if (!m_TypedText.empty()) m_TypedText.RemoveLast();
    } else if (keyCode >= 32 && keyCode < 127 && m_TypedText.length() < VTParameterValues::kMaxTextLength) {
        m_TypedText += wxUniChar(keyCode);
    }
}

void DynamicRuntimeEnvironment::EndTrialPresentation()
{
    // A trial is kept only when history is kept at all. The oldest entries are then dropped until
    // at most m_HistoryKept remain. Example: with a limit of 3, the fourth trial pushes out the
    // first.
    if (m_HistoryKept > 0) m_BlockHistory.push_back(m_Trial);
    while (m_BlockHistory.size() > m_HistoryKept) m_BlockHistory.pop_front();
    // The block totals count every finished trial, whether or not it stays in the history.
    ++m_BlockTrialCount;
    if (m_Trial.correct) ++m_BlockCorrect;
    if (m_Trial.responded) {
        ++m_BlockAnswered;
        m_BlockReactionTimeSum += m_Trial.reactionTimeMs;
    }
}

int DynamicRuntimeEnvironment::GetSubjectLevel(int variable) const
{
    // While a candidate trial is being examined (its id is not negative), its levels are read
    // instead of those of the trial being presented. The result is -1 when there are no levels or
    // the variable is out of range.
    const std::vector<int>* levels = m_CandidateTrialID >= 0 ? m_CandidateLevels : m_TrialLevels;
    return levels && variable >= 0 && size_t(variable) < levels->size() ? (*levels)[size_t(variable)] : -1;
}

unsigned long DynamicRuntimeEnvironment::GetPresentationCount(int trialID) const
{
    const auto found = m_Presentations.find(trialID);
    return found == m_Presentations.end() ? 0 : found->second;
}

double DynamicRuntimeEnvironment::GetBlockPercentCorrect() const
{
    // Counts over every trial ended in the block, unanswered ones included. Example: 3 correct of
    // 4 gives 75.
    return m_BlockTrialCount == 0 ? 0 : 100.0 * double(m_BlockCorrect) / double(m_BlockTrialCount);
}

double DynamicRuntimeEnvironment::GetBlockAverageReactionTimeMs() const
{
    // Averages over answered trials only, so unanswered trials do not pull the mean down.
    return m_BlockAnswered ? m_BlockReactionTimeSum / double(m_BlockAnswered) : 0;
}

// A lastCount of 0 or less takes the whole history, and a negative tagID applies no tag filter.
// Only trials that pass the filter count toward lastCount. Example: with lastCount 2 and tag 5,
// the walk skips untagged trials and stops after the second tagged one.
DynamicRuntimeEnvironment::Statistics DynamicRuntimeEnvironment::GetBlockSubsetStatistics(int lastCount,
                                                                                          int tagID) const
{
    Statistics s;
    size_t taken = 0, correct = 0, answered = 0;
    double reactionTimes = 0;
    // From the newest back, so "the last N" stops early.
    for (auto it = m_BlockHistory.rbegin(); it != m_BlockHistory.rend(); ++it) {
        if (lastCount > 0 && taken >= size_t(lastCount)) break;
        // The tag is judged by the list tags that this past presentation showed, not only by the
        // tags the trial has now.
        if (tagID >= 0 && !m_Tags.HadTag(it->trialID, tagID, it->listTags)) continue;
        ++taken;
        if (it->correct) ++correct;
        if (it->responded) {
            ++answered;
            reactionTimes += it->reactionTimeMs;
        }
    }
    s.count = double(taken);
    s.percentCorrect = taken ? 100.0 * double(correct) / double(taken) : 0;
    s.averageReactionTimeMs = answered ? reactionTimes / double(answered) : 0;
    return s;
}

double DynamicRuntimeEnvironment::GetMsSinceRunStart(unsigned long long nowMicroseconds) const
{
    return Elapsed(m_RunStarted, m_RunStart, nowMicroseconds);
}

double DynamicRuntimeEnvironment::GetMsSinceBlockStart(unsigned long long nowMicroseconds) const
{
    return Elapsed(m_BlockStarted, m_BlockStart, nowMicroseconds);
}

}  // namespace Vantrel
