/*
 * Keeps the live value of each planned parameter during a run, addressed by its position in the
 * list given to Start. Counters hold a bounded integer, response parameters a response id, text
 * parameters a length-capped string, timers accumulated milliseconds plus the time they were last
 * started, and collections running sums over added trials with an optional window of the most
 * recent ones. Every accessor takes that index and does nothing, or returns 0 or an empty value,
 * when it is out of range. Clock readings are passed in as `now` by the caller; MsBetween divides
 * their difference by 1000, so they are in microseconds.
 */
#include "VTRuntime/VTParameterValues.h"

#include <VTCore/OrderFormForParameterCreation.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "VTPlugInCommon/RNG_Wrapper.h"
#include "VTRuntime/VTDataColumns.h"
#include "VTRuntime/VTTrialTags.h"

namespace Vantrel {

namespace {

// Counters are stored as long long but kept within the 32-bit int range, which keeps the sum of
// two stored values from overflowing.
constexpr long long kLowest = std::numeric_limits<std::int32_t>::min();
constexpr long long kHighest = std::numeric_limits<std::int32_t>::max();

// Milliseconds from `since` to `now`; 0 when the clock reads earlier.
double MsBetween(unsigned long long since, unsigned long long now)
{
    return now > since ? double(now - since) / 1000.0 : 0.0;
}

}  // namespace

void VTParameterValues::Start(const std::vector<VTPlannedParameter>& parameters)
{
    // The list is rebuilt from scratch; each new entry is reset with a clock reading of 0, so a
    // counter starts at its bounded initial value and a timer at 0 ms.
    m_Live.clear();
    m_Live.reserve(parameters.size());
    for (const VTPlannedParameter& p : parameters) {
        Live live;
        live.definition = p;
        m_Live.push_back(live);
        Reset(int(m_Live.size() - 1), 0);
    }
}

VTParameterValues::Live* VTParameterValues::At(int index)
{
    // Both overloads return null for a negative or too-large index, and every caller in this file
    // checks for null.
    return index >= 0 && size_t(index) < m_Live.size() ? &m_Live[size_t(index)] : nullptr;
}

const VTParameterValues::Live* VTParameterValues::At(int index) const
{
    return index >= 0 && size_t(index) < m_Live.size() ? &m_Live[size_t(index)] : nullptr;
}

const VTPlannedParameter* VTParameterValues::Definition(int index) const
{
    const Live* live = At(index);
    return live ? &live->definition : nullptr;
}

long long VTParameterValues::WithinLimits(const VTPlannedParameter& p, long long value)
{
    // First the 32-bit range, then the parameter's own bounds: with min 0 and max 10, 15 becomes
    // 10 and -3 becomes 0. Because max is applied last, bounds given in reverse order yield max.
    value = std::clamp(value, kLowest, kHighest);
    if (p.hasMin) value = std::max(value, (long long)p.min);
    if (p.hasMax) value = std::min(value, (long long)p.max);
    return value;
}

double VTParameterValues::Number(int index, unsigned long long now) const
{
    const Live* live = At(index);
    if (!live) return 0;
    if (live->definition.type == ParameterType::Timer)
        return live->accumulatedMs + (live->running ? MsBetween(live->since, now) : 0.0);
    return double(live->number);
}

const wxString& VTParameterValues::Text(int index) const
{
    // A function-local static gives a lasting reference to return for an index with no entry.
    static const wxString kEmpty;
    const Live* live = At(index);
    return live ? live->text : kEmpty;
}

void VTParameterValues::Reset(int index, unsigned long long now)
{
    Live* live = At(index);
    if (!live) return;
    const VTPlannedParameter& p = live->definition;
    switch (p.type) {
        case ParameterType::Counter: live->number = WithinLimits(p, p.initialValue); break;
        // A response parameter starts with no stored response, marked by kUnsetResponse.
        case ParameterType::Response: live->number = kUnsetResponse; break;
        // Goes through SetText so an initial text longer than kMaxTextLength is cut.
        case ParameterType::Text: SetText(index, p.initialText); break;
        case ParameterType::Timer:
            // The running flag is left as it is: a running timer keeps running, measured again
            // from `now`.
            live->accumulatedMs = 0;
            live->since = now;
            break;
        case ParameterType::Collection:
            live->trials.clear();
            live->sums = VTCollectionSums();
            break;
        default: break;
    }
}

void VTParameterValues::AddToCollection(int index, const VTCollectedTrial& trial)
{
    Live* live = At(index);
    if (!live || live->definition.type != ParameterType::Collection) return;
    // The sums count every added trial. Only with a positive sizeLimit are trials also kept, so
    // that the oldest can be subtracted again: with a limit of 3, the fourth trial added takes the
    // first one out of the sums.
    live->sums.Count(trial, +1);
    // Without a limit no trial ever leaves, so none is kept one by one.
    const int limit = live->definition.sizeLimit;
    if (limit <= 0) return;
    live->trials.push_back(trial);
    while (live->trials.size() > size_t(limit)) {
        live->sums.Count(live->trials.front(), -1);
        live->trials.pop_front();
    }
}

const VTCollectionSums& VTParameterValues::CollectionSums(int index) const
{
    static const VTCollectionSums kNone;
    const Live* live = At(index);
    return live ? live->sums : kNone;
}

std::size_t VTParameterValues::KeptCollectionTrials(int index) const
{
    const Live* live = At(index);
    return live ? live->trials.size() : 0;
}

bool VTParameterValues::CollectionIsFull(int index) const
{
    const Live* live = At(index);
    // Only a collection with a positive limit can be full: once its sums count at least that many
    // trials.
    return live && live->definition.type == ParameterType::Collection && live->definition.sizeLimit > 0 &&
           live->sums.size >= size_t(live->definition.sizeLimit);
}

namespace {

// Adds `sign` to the count under `key`, forgetting a count that comes back to 0.
template <class Key>
void Step(std::map<Key, std::size_t>& counts, const Key& key, int sign)
{
    // Counts are only decreased for trials that were added earlier, so a key seen with a negative
    // sign already holds at least 1.
    std::size_t& count = counts[key];
    count = sign > 0 ? count + 1 : count - 1;
    if (count == 0) counts.erase(key);
}

}  // namespace

void VTCollectionSums::Count(const VTCollectedTrial& trial, int sign)
{
    // Every count moves by one in the direction of the sign. Reaction times are summed as rounded
    // whole microseconds, so adding a trial and later removing it brings the sum back exactly:
    // 412.3456 ms adds 412346.
    size = sign > 0 ? size + 1 : size - 1;
    if (trial.responded) {
        answered = sign > 0 ? answered + 1 : answered - 1;
        reactionTimeSumMicroseconds += sign * std::llround(trial.reactionTimeMs * 1000.0);
    }
    Step(byTrial, trial.trialID, sign);
    // Each list tag is counted by (set, tag) and by (trial, set); the second tells Tagged which
    // sets a trial's list tags already covered.
    for (const auto& [set, tag] : trial.listTags) {
        Step(byListTag, std::make_pair(set, tag), sign);
        Step(byTrialAndListSet, std::make_pair(trial.trialID, set), sign);
    }
}

std::size_t VTCollectionSums::Tagged(int tagID, const VTTrialTags& tags) const
{
    // A negative tag id matches nothing. The first loop counts presentations whose list tags named
    // the tag.
    if (tagID < 0) return 0;
    std::size_t tagged = 0;
    for (const auto& [shown, count] : byListTag)
        if (shown.second == tagID) tagged += count;
    // The others count when their trial has the tag now, of a set their list tags leave out.
    for (const auto& [trialID, count] : byTrial) {
        const std::map<int, int>* now = tags.TagsOf(trialID);
        if (!now) continue;
        for (const auto& [set, tag] : *now) {
            if (tag != tagID) continue;
            const auto showed = byTrialAndListSet.find({trialID, set});
            // A trial's presentations less those whose list tags covered this set: trial 5 seen 4
            // times, 3 of them with a list tag of this set, adds 1.
            tagged += count - (showed == byTrialAndListSet.end() ? 0 : showed->second);
            // Only the first set holding the tag counts for this trial, so it is never added
            // twice.
            break;
        }
    }
    return tagged;
}

double VTCollectionSums::AverageReactionTimeMs() const
{
    // 0 when no counted trial responded, so there is no division by zero; otherwise the
    // microsecond sum is turned back into ms and divided by the number that responded.
    return answered ? double(reactionTimeSumMicroseconds) / 1000.0 / double(answered) : 0.0;
}

void VTParameterValues::SetCounter(int index, long long value)
{
    if (Live* live = At(index)) live->number = WithinLimits(live->definition, value);
}

void VTParameterValues::AddToCounter(int index, long long delta)
{
    // Both operands are within the 32-bit range, so their sum cannot overflow here.
    if (Live* live = At(index)) live->number = WithinLimits(live->definition, live->number + delta);
}

void VTParameterValues::DrawRandomCounter(int index)
{
    Live* live = At(index);
    // A counter without both bounds is left as it is. Ordering the bounds lets reversed ones still
    // give a range.
    if (!live || !live->definition.hasMin || !live->definition.hasMax) return;
    const VTPlannedParameter& p = live->definition;
    const int low = std::min(p.min, p.max), high = std::max(p.min, p.max);
    live->number = Orbisk::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed()->Draw(low, high);
}

void VTParameterValues::SetText(int index, const wxString& text)
{
    // Left keeps at most kMaxTextLength characters.
    if (Live* live = At(index)) live->text = text.Left(kMaxTextLength);
}

void VTParameterValues::AppendText(int index, const wxString& text)
{
    Live* live = At(index);
    // Appends only what still fits: with a limit of 10 and 7 characters held, at most 3 more are
    // kept; a text already at the limit is left unchanged.
    if (!live || live->text.length() >= kMaxTextLength) return;
    live->text += text.Left(kMaxTextLength - live->text.length());
}

void VTParameterValues::StoreResponse(int index, int responseID)
{
    // Any id is stored as given, kUnsetResponse included.
    if (Live* live = At(index)) live->number = responseID;
}

void VTParameterValues::StartTimer(int index, unsigned long long now)
{
    Live* live = At(index);
    // Starting a running timer, or pausing a paused one, does nothing, so repeated calls neither
    // lose nor double time.
    if (!live || live->running) return;
    live->running = true;
    live->since = now;
}

void VTParameterValues::PauseTimer(int index, unsigned long long now)
{
    Live* live = At(index);
    if (!live || !live->running) return;
    // The stretch since the last start is added once here and not counted again while paused.
    live->accumulatedMs += MsBetween(live->since, now);
    live->running = false;
}

wxString VTParameterValues::ColumnValue(int index, unsigned long long now,
                                        const std::map<int, wxString>& responseNames) const
{
    const Live* live = At(index);
    if (!live) return wxString();
    // Timers are formatted like reaction times, at `now`. A response shows its name from
    // responseNames, or an empty string for an unset or unknown id; a collection shows how many
    // trials its sums count.
    switch (live->definition.type) {
        case ParameterType::Counter: return wxString::Format("%lld", live->number);
        case ParameterType::Timer: return VTDataColumns::FormatReactionTime(Number(index, now));
        case ParameterType::Text: return live->text;
        case ParameterType::Response: {
            const auto found = responseNames.find(int(live->number));
            return found == responseNames.end() ? wxString() : found->second;
        }
        case ParameterType::Collection: return wxString::Format("%zu", live->sums.size);
        default: return wxString();
    }
}

}  // namespace Vantrel
