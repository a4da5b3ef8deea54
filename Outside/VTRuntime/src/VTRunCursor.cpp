/*
 * Walks a VTRunPlan during the run, handing out the next block, trial and event, and applies the
 * flow decisions the evaluator returns. NextBlock takes inserted blocks before the plan's block
 * order and skips blocks whose "When to Present" fails. StartBlockPresentation then queues a pass
 * of trials, which NextTrial pops subject to the block's trial and time limits. NextEvent draws
 * feedback events first, then the trial's own events, then events that rules added. The
 * Apply...Decision methods change these queues, and block flow decided by a trial rule waits in
 * m_PendingBlockFlow for the block decision. Presentation counters are checked against the plan's
 * maxima, and StopByGuard ends the run with a reason when one is reached.
 */
#include "VTRunCursor.h"

#include <wx/intl.h>

// The switches over a decision's flow name every action kind and have no default: a new
// kind is a build error here until each decision point says what it does with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

namespace Vantrel {

VTRunCursor::VTRunCursor(const VTRunPlan& plan) : m_Plan(plan), m_Draw(RunDraw())
{
    m_RuleEventsById.reserve(plan.ruleEvents.size());
    // The first event of an id is the one presented, as a search from the front found it.
    for (const VTPlannedEvent& event : plan.ruleEvents) m_RuleEventsById.emplace(event.eventID, &event);
}

// Resets every per-block counter, so limits, passes and repeats in a row start afresh at each
// presentation of a block.
void VTRunCursor::StartBlockPresentation(const VTPlannedBlock& block)
{
    m_Block = &block;
    m_BlockOver = false;
    m_PassesDone = 0;
    m_CountedTrials = 0;
    m_LastTrialCounted = false;
    m_RepeatsInARow = 0;
    // Without a clock the block start is 0, and LimitReached then never applies the time limit.
    m_BlockStart = m_Clock ? m_Clock() : 0;
    m_TrialQueue.clear();
    QueuePass();
}

bool VTRunCursor::MorePasses() const
{
    if (!m_Block || m_BlockOver) return false;
    // A pass that presented nothing ends the passes, counted or for ever: the passes
    // after it would present nothing either, however many were asked for.
    if (m_PassesDone > 0 && m_PassPresented == 0) return false;
    return m_Block->loopsForever || m_PassesDone < m_Block->passes;
}

void VTRunCursor::QueuePass()
{
    // The pass is counted before it is queued, so MorePasses compares passes already begun against
    // the requested number.
    ++m_PassesDone;
    m_PassPresented = 0;
    const std::vector<VTPlannedTrial>& trials = m_Block->trials;
    std::vector<const VTPlannedTrial*> order;
    for (const VTPlannedTrial& trial : trials) order.push_back(&trial);
    // Reshuffling with jumbled lists shuffles every trial freely, with no grouping into units.
    if (m_Block->reshuffleTrials && m_Block->jumbleLists) {
        ShuffleWith(order, m_Draw);
    } else {
        // The presentations of one trial stay together, in their list order.
        std::vector<std::vector<const VTPlannedTrial*>> units;
        for (size_t i = 0; i < order.size(); ++i) {
            // Consecutive trials with the same unit value form one group. The values a, a, b, a
            // give three groups: [a, a], [b], [a].
            if (i == 0 || order[i]->unit != order[i - 1]->unit) units.emplace_back();
            units.back().push_back(order[i]);
        }
        for (std::vector<const VTPlannedTrial*>& unit : units)
            if (unit.front()->reshuffleInUnit) ShuffleWith(unit, m_Draw);
        if (m_Block->reshuffleTrials) ShuffleWith(units, m_Draw);
        order.clear();
        for (const std::vector<const VTPlannedTrial*>& unit : units)
            order.insert(order.end(), unit.begin(), unit.end());
    }
    // New trials go after anything still queued, as trials that count toward the block's limit
    // (not repeats).
    for (const VTPlannedTrial* trial : order) m_TrialQueue.push_back(Queued(*trial, false));
}

VTRunCursor::QueuedTrial VTRunCursor::Queued(const VTPlannedTrial& trial, bool repeat) const
{
    QueuedTrial queued;
    queued.trial = &trial;
    queued.repeat = repeat;
    // An empty event order means the plan's order. A reshuffled trial gets a permutation of its
    // event indexes, with the first and last kept in place when the trial asks.
    if (trial.reshuffleEvents) {
        queued.eventOrder.resize(trial.events.size());
        for (size_t i = 0; i < queued.eventOrder.size(); ++i) queued.eventOrder[i] = i;
        ShuffleKeepingEnds(queued.eventOrder, trial.keepFirstEvent, trial.keepLastEvent, m_Draw);
    }
    return queued;
}

bool VTRunCursor::LimitReached() const
{
    if (!m_Block) return false;
    // A negative trial limit means none. Only trials presented as non-repeats are counted.
    if (m_Block->trialLimit >= 0 && m_CountedTrials >= (unsigned long long)(m_Block->trialLimit)) return true;
    if (m_Block->timeLimitMs >= 0 && m_Clock) {
        const unsigned long long now = m_Clock();
        // The limit in ms is scaled by 1000 into clock units, so 30000 ms becomes 30000000.
        const unsigned long long limit = (unsigned long long)(m_Block->timeLimitMs) * 1000;
        // A clock reading earlier than the block start never counts as past the limit.
        if (now >= m_BlockStart && now - m_BlockStart >= limit) return true;
    }
    return false;
}

bool VTRunCursor::HasTrialToCome() const
{
    if (m_RunOver || !m_Block) return false;
    // A repeat waiting at the front is still to come even past the limits, as NextTrial presents
    // it.
    const bool repeatNext = !m_TrialQueue.empty() && m_TrialQueue.front().repeat;
    if (!repeatNext && LimitReached()) return false;
    return !m_TrialQueue.empty() || MorePasses();
}

const VTPlannedBlock* VTRunCursor::NextBlock()
{
    // A new block discards the last trial and any queued events before anything is chosen.
    m_Trial = nullptr;
    m_ExtraEvents.clear();
    m_FeedbackEvents.clear();
    if (m_RunOver) return nullptr;
    BlockVisit visit;
    // Inserted blocks come before the plan's order. Blocks whose "When to Present" fails are
    // passed over, and the run ends when both sources are empty.
    do {
        if (!m_InsertedBlocks.empty()) {
            visit = m_InsertedBlocks.front();
            m_InsertedBlocks.pop_front();
        } else if (m_NextOrderPosition < m_Plan.blocks.size()) {
            visit.block = &m_Plan.blocks[m_NextOrderPosition];
            // The order position is kept so that RepeatCurrentBlock and GoBack can rewind the
            // order to this block.
            visit.orderPosition = long(m_NextOrderPosition);
            ++m_NextOrderPosition;
        } else {
            m_RunOver = true;
            return nullptr;
        }
    } while (!Presentable(visit.block->whenToPresent));
    // The guards are checked only after a presentable block is found, so a run that has reached
    // its end stops normally instead of by guard.
    if (m_BlockPresentations >= m_Plan.maxBlockPresentations) {
        StopByGuard(wxString::Format(_("The run was stopped after %llu block presentations, the most a run may "
                                       "present: its rules, repeats or loops would have gone on."),
                                     m_Plan.maxBlockPresentations));
        return nullptr;
    }
    if (RepeatsAnEmptyCycle(*visit.block)) {
        StopByGuard(wxString::Format(_("The run was stopped before presenting the block \"%s\" again: nothing was "
                                       "presented since its last presentation, so its rules, repeats or loops would "
                                       "have gone on for ever without presenting anything."),
                                     visit.block->name));
        return nullptr;
    }
    // The block being left becomes the previous one, which is what GoBackToPreviousBlock returns
    // to.
    m_Previous = m_Current;
    m_HasPrevious = m_HasCurrent;
    m_Current = visit;
    m_HasCurrent = true;
    ++m_BlockPresentations;
    ++m_BlockNumber;
    m_TrialNumber = 0;
    // Flow held from the last block's trials must not carry over into this one.
    m_PendingBlockFlow = VTFlowDecision();
    StartBlockPresentation(*visit.block);
    return visit.block;
}

bool VTRunCursor::RepeatsAnEmptyCycle(const VTPlannedBlock& block)
{
    const unsigned long long presented = m_TrialPresentations + m_EventPresentations;
    // Any trial or event presented since the last check starts a new cycle, forgetting the blocks
    // seen so far.
    if (presented != m_PresentedAtCycleStart) {
        m_EmptyCycle.clear();
        m_PresentedAtCycleStart = presented;
    }
    // True when the block already came in this cycle. For example, blocks A and B that present
    // nothing give A, B, then true on A again.
    return !m_EmptyCycle.insert(&block).second;
}

const VTPlannedTrial* VTRunCursor::NextTrial()
{
    m_Trial = nullptr;
    m_ExtraEvents.clear();
    m_FeedbackEvents.clear();
    if (m_RunOver) return nullptr;
    // Loops past trials whose "When to Present" fails, refilling the queue with a new pass
    // whenever it runs dry.
    for (;;) {
        if (m_TrialQueue.empty()) {
            if (!MorePasses()) return nullptr;
            QueuePass();
            if (m_TrialQueue.empty()) return nullptr;
        }
        if (m_TrialPresentations >= m_Plan.maxTrialPresentations) {
            StopByGuard(wxString::Format(_("The run was stopped after %llu trial presentations, the most a run may "
                                           "present: its rules, repeats or loops would have gone on."),
                                         m_Plan.maxTrialPresentations));
            return nullptr;
        }
        // The extra actions stop new trials; a repeat still follows its trial.
        if (!m_TrialQueue.front().repeat && LimitReached()) {
            EndBlockPresentation();
            return nullptr;
        }
        QueuedTrial queued = std::move(m_TrialQueue.front());
        m_TrialQueue.pop_front();
        // A trial passed over here is not counted toward the pass, the block's limit or the run's
        // guard.
        if (!Presentable(queued.trial->whenToPresent, queued.trial)) continue;
        m_Trial = queued.trial;
        m_Restarted = false;
        m_EventOrder = std::move(queued.eventOrder);
        // A repeat does not count toward the block's trial limit. It extends the run of repeats in
        // a row, and a new trial resets that run to 0.
        m_LastTrialCounted = !queued.repeat;
        m_RepeatsInARow = queued.repeat ? m_RepeatsInARow + 1 : 0;
        if (m_LastTrialCounted) ++m_CountedTrials;
        break;
    }
    // Counting presentations in the pass lets MorePasses end a block whose whole pass was passed
    // over.
    ++m_PassPresented;
    ++m_TrialPresentations;
    ++m_TrialNumber;
    m_EventNumber = 0;
    m_NextEventIndex = 0;
    return m_Trial;
}

const VTPlannedEvent* VTRunCursor::NextEvent()
{
    if (m_RunOver) return nullptr;
    const VTPlannedEvent* event = nullptr;
    // Feedback events come first, then the trial's remaining events in its event order, then
    // events added by rules.
    if (!m_FeedbackEvents.empty()) {
        event = m_FeedbackEvents.front();
        m_FeedbackEvents.pop_front();
    } else if (m_Trial && m_NextEventIndex < m_Trial->events.size()) {
        event = &m_Trial->events[EventIndex(m_NextEventIndex++)];
    } else if (!m_ExtraEvents.empty()) {
        event = m_ExtraEvents.front();
        m_ExtraEvents.pop_front();
    } else {
        return nullptr;
    }
    // The guard is checked after an event has been taken from its queue, and the run is over
    // either way.
    if (m_EventPresentations >= m_Plan.maxEventPresentations) {
        StopByGuard(wxString::Format(_("The run was stopped after %llu event presentations, the most a run may "
                                       "present: its rules, repeats or loops would have gone on."),
                                     m_Plan.maxEventPresentations));
        return nullptr;
    }
    ++m_EventPresentations;
    ++m_EventNumber;
    return event;
}

bool VTRunCursor::StopByGuard(const wxString& reason)
{
    m_GuardReason = reason;
    m_RunOver = true;
    m_Trial = nullptr;
    m_TrialQueue.clear();
    m_ExtraEvents.clear();
    m_FeedbackEvents.clear();
    // Returns false so callers can return its result directly as their failure.
    return false;
}

const VTPlannedEvent* VTRunCursor::FirstEventOfNextTrial() const
{
    // The first queued trial with events gives the prediction, in its shuffled order if it has
    // one. "When to Present" is not evaluated for it.
    for (const QueuedTrial& queued : m_TrialQueue)
        if (!queued.trial->events.empty())
            return &queued.trial->events[queued.eventOrder.empty() ? 0 : queued.eventOrder.front()];
    const VTPlannedBlock* block = nullptr;
    if (!m_InsertedBlocks.empty())
        block = m_InsertedBlocks.front().block;
    else if (m_NextOrderPosition < m_Plan.blocks.size())
        block = &m_Plan.blocks[m_NextOrderPosition];
    // With nothing queued, the prediction falls to the first trial with events of the next
    // inserted block, or else of the next block in the order, in plan order.
    if (block)
        for (const VTPlannedTrial& trial : block->trials)
            if (!trial.events.empty()) return &trial.events.front();
    return nullptr;
}

const VTPlannedEvent* VTRunCursor::PredictNextEvent() const
{
    if (m_RunOver) return nullptr;
    // Same order as NextEvent, read without taking anything from the queues or counting a
    // presentation.
    if (!m_FeedbackEvents.empty()) return m_FeedbackEvents.front();
    if (m_Trial && m_NextEventIndex < m_Trial->events.size()) return &m_Trial->events[EventIndex(m_NextEventIndex)];
    if (!m_ExtraEvents.empty()) return m_ExtraEvents.front();
    return FirstEventOfNextTrial();
}

const VTPlannedBlock* VTRunCursor::FindBlock(int blockID) const
{
    // Blocks in the order are searched before other blocks, and the first match by id is returned.
    for (const VTPlannedBlock& block : m_Plan.blocks)
        if (block.blockID == blockID) return &block;
    for (const VTPlannedBlock& block : m_Plan.otherBlocks)
        if (block.blockID == blockID) return &block;
    return nullptr;
}

const VTPlannedEvent* VTRunCursor::FindRuleEvent(int eventID) const
{
    const auto found = m_RuleEventsById.find(eventID);
    return found == m_RuleEventsById.end() ? nullptr : found->second;
}

bool VTRunCursor::QueueRuleEvents(const VTFlowDecision& decision, std::deque<const VTPlannedEvent*>& queue)
{
    for (int eventID : decision.presentEvents) {
        const VTPlannedEvent* event = FindRuleEvent(eventID);
        // An event id with no planned rule event is dropped silently.
        if (!event) continue;
        // What could never be presented is not kept: the guard would stop the run first.
        const unsigned long long due = m_EventPresentations + m_FeedbackEvents.size() + m_ExtraEvents.size();
        if (due >= m_Plan.maxEventPresentations)
            return StopByGuard(wxString::Format(_("The run was stopped: its rules and feedback would present more "
                                                  "than %llu events, the most a run may present."),
                                                m_Plan.maxEventPresentations));
        queue.push_back(event);
    }
    return true;
}

void VTRunCursor::PresentBlockNext(const BlockVisit& visit)
{
    // A block from the order moves the order position back or forward to it, so the order goes on
    // after it. An inserted block is pushed ahead of the other inserted blocks.
    if (visit.orderPosition >= 0)
        m_NextOrderPosition = size_t(visit.orderPosition);  // the order goes on from it
    else
        m_InsertedBlocks.push_front(visit);
}

void VTRunCursor::GoBack()
{
    if (!m_HasPrevious) return;  // the first block has none before it
    PresentBlockNext(m_Previous);
}

void VTRunCursor::ApplyTrialDecision(const VTFlowDecision& decision)
{
    // Presented events are queued even when there is no flow. If the guard stopped the run there,
    // the flow is not applied.
    if (!QueueRuleEvents(decision, m_ExtraEvents)) return;
    if (!decision.hasFlow) return;
    switch (decision.flow) {
        case VTActionKind::ExitExperiment:
            m_RunOver = true;
            m_TrialQueue.clear();
            m_ExtraEvents.clear();
            m_FeedbackEvents.clear();
            break;
        case VTActionKind::ExitBlock: EndBlockPresentation(); break;
        case VTActionKind::RepeatTrial:
            // Past the trial's limit of repeats in a row the run goes on instead.
            if (m_Trial && (m_Trial->repeatLimit < 0 || m_RepeatsInARow < m_Trial->repeatLimit))
                m_TrialQueue.push_front(Queued(*m_Trial, true));
            break;
        case VTActionKind::SkipNextTrial:
            // Drops whatever is at the front of the queue, repeat or not.
            if (!m_TrialQueue.empty()) m_TrialQueue.pop_front();
            break;
        case VTActionKind::GoBackToPreviousBlock:
            // At the first block there is nowhere to go back to: the block goes on.
            if (!m_HasPrevious) break;
            // Ending the block lets ApplyBlockDecision carry the held flow out once the block's
            // own rules have run.
            m_PendingBlockFlow = decision;
            EndBlockPresentation();
            break;
        case VTActionKind::RepeatCurrentBlock:
        case VTActionKind::PresentBlock:
            m_PendingBlockFlow = decision;
            EndBlockPresentation();
            break;
        // Only an event's feedback restarts a trial or skips its events: the compiler
        // refuses them in rules.
        case VTActionKind::RestartTrial:
        case VTActionKind::SkipRemainingEventsInTrial:
        // No flow actions: the evaluator carried them out and never makes them the flow.
        case VTActionKind::PresentEvent:
        case VTActionKind::ChangeBackground:
        case VTActionKind::Parameter:
        case VTActionKind::SetTrialTag:
        case VTActionKind::SetTagOnAllTrialsInBlock:
        case VTActionKind::ClearBuiltInCollection:
        case VTActionKind::MoveTrialLevel: break;
    }
}

bool VTRunCursor::ApplyFeedbackDecision(const VTFlowDecision& decision)
{
    // Returns true only when the trial is restarted, so the caller knows the same trial is
    // presented again.
    if (!QueueRuleEvents(decision, m_FeedbackEvents)) return false;
    // Outside a trial (an event a block rule presents) there is no trial to cut short.
    if (!decision.hasFlow || !m_Trial) return false;
    switch (decision.flow) {
        // Skipping moves past the trial's own events. Queued feedback and rule-added events are
        // still presented.
        case VTActionKind::SkipRemainingEventsInTrial: m_NextEventIndex = m_Trial->events.size(); return false;
        case VTActionKind::RestartTrial:
            // Past the trial's limit of repeats in a row a restart is not carried out.
            if (m_Trial->repeatLimit >= 0 && m_RepeatsInARow >= m_Trial->repeatLimit) return false;
            // A restart ends the trial's events, drops rule-added events and queues the trial
            // again as a repeat at the front, so it does not count toward the block's trial limit.
            m_NextEventIndex = m_Trial->events.size();
            m_ExtraEvents.clear();
            m_TrialQueue.push_front(Queued(*m_Trial, true));
            m_Restarted = true;
            return true;
        // The other flow actions are for rules: the compiler refuses them after an event.
        case VTActionKind::ExitExperiment:
        case VTActionKind::ExitBlock:
        case VTActionKind::GoBackToPreviousBlock:
        case VTActionKind::PresentBlock:
        case VTActionKind::RepeatCurrentBlock:
        case VTActionKind::RepeatTrial:
        case VTActionKind::SkipNextTrial:
        // No flow actions: the evaluator carried them out and never makes them the flow.
        case VTActionKind::PresentEvent:
        case VTActionKind::ChangeBackground:
        case VTActionKind::Parameter:
        case VTActionKind::SetTrialTag:
        case VTActionKind::SetTagOnAllTrialsInBlock:
        case VTActionKind::ClearBuiltInCollection:
        case VTActionKind::MoveTrialLevel: return false;
    }
    return false;
}

void VTRunCursor::ApplyBlockDecision(const VTFlowDecision& decision)
{
    // The block's own flow takes precedence over flow held from its trials. The held flow is then
    // cleared either way.
    const VTFlowDecision flow = decision.hasFlow ? decision : m_PendingBlockFlow;
    m_PendingBlockFlow = VTFlowDecision();
    m_Trial = nullptr;
    m_ExtraEvents.clear();
    m_FeedbackEvents.clear();
    m_EventNumber = 0;
    // Only this decision's events are queued, and into the extra queue, which was just cleared.
    if (!QueueRuleEvents(decision, m_ExtraEvents)) return;
    // Without a current block there is nothing to repeat, go back from or insert before.
    if (!flow.hasFlow || !m_HasCurrent) return;
    switch (flow.flow) {
        case VTActionKind::ExitExperiment:
            m_RunOver = true;
            m_ExtraEvents.clear();
            m_FeedbackEvents.clear();
            break;
        case VTActionKind::PresentBlock:
            // An inserted block has order position -1, so the plan's order is not moved. An
            // unknown block id is ignored.
            if (const VTPlannedBlock* block = FindBlock(flow.targetBlockID)) m_InsertedBlocks.push_front({block, -1});
            break;
        case VTActionKind::GoBackToPreviousBlock: GoBack(); break;
        // A block from the order rewinds the order to itself. An inserted block is inserted again
        // at the front.
        case VTActionKind::RepeatCurrentBlock: PresentBlockNext(m_Current); break;
        // Only trial rules have these (the compiler refuses them in a block's rules), and a
        // trial rule's are carried out when its trial ends: the block is over anyway.
        case VTActionKind::ExitBlock:
        case VTActionKind::RepeatTrial:
        case VTActionKind::SkipNextTrial:
        // Only an event's feedback has these.
        case VTActionKind::RestartTrial:
        case VTActionKind::SkipRemainingEventsInTrial:
        // No flow actions: the evaluator carried them out and never makes them the flow.
        case VTActionKind::PresentEvent:
        case VTActionKind::ChangeBackground:
        case VTActionKind::Parameter:
        case VTActionKind::SetTrialTag:
        case VTActionKind::SetTagOnAllTrialsInBlock:
        case VTActionKind::ClearBuiltInCollection:
        case VTActionKind::MoveTrialLevel: break;
    }
}

}  // namespace Vantrel

#pragma GCC diagnostic pop
