/*
 * Checks compiled criteria against the run's dynamic state and carries out the actions of rules
 * and event feedbacks. RunRules picks rules by CriteriaMet, which groups rows into "and" runs
 * joined by "or", and RunFeedbacks picks feedbacks by FeedbackConditionHolds. Both hand the chosen
 * action lists to RunActions. RunActions collects events, background, level moves and the flow
 * into one VTFlowDecision, and applies parameter, tag and collection actions to the
 * DynamicRuntimeEnvironment straight away. CriterionHolds sends each criterion kind to a
 * comparison helper in the anonymous namespace. The clock reading `now` is only passed on to the
 * environment and the parameter values.
 */
#include "VTRuleEvaluator.h"

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/VTFeedback.h>

// The switches over criterion and action kinds and parameter operations name every one and
// have no default: a new one is a build error here until the evaluator carries it out.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

namespace Vantrel {

namespace {

// True when left stands in the chosen relation to right, compared as doubles with no tolerance.
bool CompareNumbers(VTCompare compare, double left, double right)
{
    switch (compare) {
        case VTCompare::Equal: return left == right;
        case VTCompare::NotEqual: return left != right;
        case VTCompare::Greater: return left > right;
        case VTCompare::Less: return left < right;
        // Text operators such as Contains or BeginsWith have no numeric meaning, so a number never
        // meets them.
        default: return false;
    }
}

// Compares as wxString does, which is case-sensitive for equality and for Contains, StartsWith and
// EndsWith.
bool CompareTexts(VTCompare compare, const wxString& left, const wxString& right)
{
    switch (compare) {
        case VTCompare::Equal: return left == right;
        case VTCompare::NotEqual: return left != right;
        case VTCompare::Contains: return left.Contains(right);
        case VTCompare::DoesNotContain: return !left.Contains(right);
        case VTCompare::BeginsWith: return left.StartsWith(right);
        case VTCompare::EndsWith: return left.EndsWith(right);
        // Greater and Less have no text meaning here, so text never meets them.
        default: return false;
    }
}

// A parameter's value against the criterion's right side: its number (a timer in the
// row's unit, a response by id), its text, or another parameter's value of its type.
bool ParameterHolds(const VTPlannedCriterion& c, const VTParameterValues& values, unsigned long long now)
{
    const VTPlannedParameter* p = values.Definition(c.parameter);
    // Without a definition for the index (no such parameter) the criterion fails rather than
    // reading a value.
    if (!p) return false;
    // A text parameter is compared with another parameter's text when rhsParameter is set (>= 0),
    // otherwise with the row's own text.
    if (p->type == ParameterType::Text)
        return CompareTexts(c.compare, values.Text(c.parameter),
                            c.rhsParameter >= 0 ? values.Text(c.rhsParameter) : c.text);
    // Two parameters are compared on their raw numbers with no unit division, so two timers
    // compare on the same scale.
    if (c.rhsParameter >= 0)
        return CompareNumbers(c.compare, values.Number(c.parameter, now), values.Number(c.rhsParameter, now));
    // Only a timer is scaled to the row's unit. For example, a reading of 2500 with a unitMs of
    // 1000 compares 2.5 against the row's number; counters and responses divide by 1.
    const double unit = p->type == ParameterType::Timer ? c.unitMs : 1.0;
    return CompareNumbers(c.compare, values.Number(c.parameter, now) / unit, c.number);
}

bool TrialTagHolds(const VTPlannedCriterion& c, const DynamicRuntimeEnvironment& dre)
{
    const VTTrialTags& tags = dre.Tags();
    // The tag that the trial being asked about carries in the criterion's tag set.
    const int actual = tags.TagOf(dre.GetSubjectTrialID(), c.tagSet);
    // Without a previous trial (or without its tag) there is no tag to be the same as.
    const int wanted = c.previousTrialTag ? tags.TagOf(dre.GetTrialBeforeSubject(), c.tagSet) : c.tag;
    // A negative wanted tag is never "the same". With no previous trial, Equal gives false and
    // NotEqual gives true, even if the subject trial itself has no tag.
    const bool same = wanted >= 0 && actual == wanted;
    return c.compare == VTCompare::NotEqual ? !same : same;
}

// Read from the collection's running sums: the same cost however many trials it holds.
bool CollectionHolds(const VTPlannedCriterion& c, const DynamicRuntimeEnvironment& dre)
{
    const VTParameterValues& values = dre.Parameters();
    const VTCollectionSums& sums = values.CollectionSums(c.parameter);
    // The function is chosen by number: values with no case here make the criterion false.
    switch (c.collectionFunction) {
        case 0:
        case 1: {
            // The number of trials in the collection that carry the criterion's tag, read through
            // the run's tag table.
            const double tagged = double(sums.Tagged(c.tag, dre.Tags()));
            // Function 0 compares that count. Function 1 compares its percentage of the
            // collection's size: 3 tagged of 12 gives 25. An empty collection gives 0 rather than
            // dividing by zero.
            const double value = c.collectionFunction == 0 ? tagged
                                 : sums.size == 0          ? 0.0
                                                           : 100.0 * tagged / double(sums.size);
            return CompareNumbers(c.compare, value, c.number);
        }
        case 4: return CompareNumbers(c.compare, sums.AverageReactionTimeMs(), c.number);
        // Fullness ignores the operator and the row's number.
        case 5: return values.CollectionIsFull(c.parameter);
        case 6:
        // Membership of the subject trial, inverted when doesNotContain is set. Both function
        // values share this test, and the flag alone sets the sense.
        case 7: return (sums.byTrial.count(dre.GetSubjectTrialID()) > 0) != c.doesNotContain;
        default: return false;
    }
}

// The block statistics over the whole block presentation keep running sums; a subset
// is counted when asked.
double BlockStatistic(const VTPlannedCriterion& c, const DynamicRuntimeEnvironment& dre)
{
    // With no subset count (< 1) and no subset tag (< 0), the whole-block running sums are read.
    // Otherwise the environment computes the subset on demand.
    if (c.subsetCount < 1 && c.subsetTag < 0) {
        switch (c.kind) {
            case VTCriterionKind::BlockPercentCorrect: return dre.GetBlockPercentCorrect();
            case VTCriterionKind::BlockTrialCount: return dre.GetBlockTrialCount();
            // Only the three block kinds reach here from CriterionHolds, so every other kind is
            // read as the average reaction time.
            default: return dre.GetBlockAverageReactionTimeMs();
        }
    }
    const DynamicRuntimeEnvironment::Statistics s = dre.GetBlockSubsetStatistics(c.subsetCount, c.subsetTag);
    switch (c.kind) {
        case VTCriterionKind::BlockPercentCorrect: return s.percentCorrect;
        case VTCriterionKind::BlockTrialCount: return s.count;
        default: return s.averageReactionTimeMs;
    }
}

}  // namespace

bool VTRuleEvaluator::CriterionHolds(const VTPlannedCriterion& c, const DynamicRuntimeEnvironment& dre,
                                     unsigned long long now)
{
    // Each kind has its own case and there is no default, so the -Wswitch error above catches a
    // new kind.
    switch (c.kind) {
        case VTCriterionKind::Always: return true;
        // The last response is compared by its id, as a number.
        case VTCriterionKind::LastResponse: return CompareNumbers(c.compare, dre.GetLastResponseID(), c.number);
        case VTCriterionKind::TrialReactionTime:
            // A trial without a response has no reaction time to compare.
            return dre.GetCurrentTrial().responded &&
                   CompareNumbers(c.compare, dre.GetCurrentTrial().reactionTimeMs, c.number);
        case VTCriterionKind::TrialPresentations:
            // Of the trial a "When to Present" asks about, not of the one presented before it.
            return CompareNumbers(c.compare, double(dre.GetPresentationCount(dre.GetSubjectTrialID())), c.number);
        case VTCriterionKind::ParticipantName: return CompareTexts(c.compare, dre.GetParticipantName(), c.text);
        case VTCriterionKind::BlockPercentCorrect:
        case VTCriterionKind::BlockTrialCount:
        case VTCriterionKind::BlockAverageRT: return CompareNumbers(c.compare, BlockStatistic(c, dre), c.number);
        case VTCriterionKind::TimeSinceBlockStart:
            // Elapsed time is divided into the row's unit. For example, 90000 ms with a unitMs of
            // 60000 compares 1.5.
            return CompareNumbers(c.compare, dre.GetMsSinceBlockStart(now) / c.unitMs, c.number);
        case VTCriterionKind::TimeSinceRunStart:
            return CompareNumbers(c.compare, dre.GetMsSinceRunStart(now) / c.unitMs, c.number);
        case VTCriterionKind::LastTypedText:
            // Typed text is compared with another parameter's text when rhsParameter is set,
            // otherwise with the row's own text.
            return CompareTexts(c.compare, dre.GetTypedText(),
                                c.rhsParameter >= 0 ? dre.Parameters().Text(c.rhsParameter) : c.text);
        case VTCriterionKind::Parameter: return ParameterHolds(c, dre.Parameters(), now);
        case VTCriterionKind::TrialTag: return TrialTagHolds(c, dre);
        case VTCriterionKind::Collection: return CollectionHolds(c, dre);
        case VTCriterionKind::TrialLevel: {
            // The subject trial's level index for the criterion's trial variable. The row stores
            // the level as a number, which is truncated to int below.
            const int level = dre.GetSubjectLevel(c.variable);
            // A negative level (none) is never "the same", so NotEqual then holds.
            const bool same = level >= 0 && level == int(c.number);
            return c.compare == VTCompare::NotEqual ? !same : same;
        }
    }
    // Reached only by a kind value outside the enumeration.
    return false;
}

bool VTRuleEvaluator::CriteriaMet(const VTPlannedRule& rule, const DynamicRuntimeEnvironment& dre,
                                  unsigned long long now)
{
    // An "or" closes the "and" group before it; the criteria hold when any group does.
    bool anyGroup = false, group = true;
    // Trace of rows A, B (or), C (and): after row 0, group is A. Row 1 moves A into anyGroup and
    // starts group as B. Row 2 makes group B && C. The result is A || (B && C).
    for (size_t i = 0; i < rule.criteria.size(); ++i) {
        const VTPlannedCriterion& c = rule.criteria[i];
        if (i > 0 && !c.isAnd) {
            anyGroup = anyGroup || group;
            group = true;
        }
        // Once a group is false, its remaining rows are not evaluated until the next "or" opens a
        // new group.
        if (group) group = CriterionHolds(c, dre, now);
    }
    // No rows: the rule always acts (as "Always").
    const bool met = anyGroup || group;
    return rule.negated ? !met : met;
}

VTFlowDecision VTRuleEvaluator::RunRules(const std::vector<VTPlannedRule>& pool, const std::vector<size_t>& indexes,
                                         DynamicRuntimeEnvironment& dre, unsigned long long now)
{
    VTFlowDecision decision;
    for (size_t index : indexes) {
        // An index past the end of the pool is skipped, not an error.
        if (index >= pool.size()) continue;
        const VTPlannedRule& rule = pool[index];
        if (!CriteriaMet(rule, dre, now)) continue;
        // Every met rule writes into the same decision, so a later rule's flow replaces an earlier
        // one. Its parameter changes are already visible to the next rule's criteria.
        RunActions(rule.actions, decision, dre, now);
    }
    return decision;
}

void VTRuleEvaluator::RunActions(const std::vector<VTPlannedAction>& actions, VTFlowDecision& decision,
                                 DynamicRuntimeEnvironment& dre, unsigned long long now)
{
    for (const VTPlannedAction& action : actions) {
        switch (action.kind) {
            // Every "Present event" is appended, so two rules presenting the same event queue it
            // twice.
            case VTActionKind::PresentEvent: decision.presentEvents.push_back(action.target); break;
            // Each background change overwrites the last, so the final one in run order stands.
            case VTActionKind::ChangeBackground: decision.background = action.colour; break;
            case VTActionKind::MoveTrialLevel: decision.levelMoves.push_back(action); break;
            case VTActionKind::Parameter: ApplyParameterAction(action, dre, now); break;
            case VTActionKind::SetTrialTag:
                // Tags only the current trial, passing target and number to SetTag as given.
                dre.Tags().SetTag(dre.GetCurrentTrial().trialID, action.target, action.number);
                break;
            case VTActionKind::SetTagOnAllTrialsInBlock:
                // Applies the same target and number to each trial of the current block.
                for (int trialID : dre.GetBlockTrials()) dre.Tags().SetTag(trialID, action.target, action.number);
                break;
            case VTActionKind::ClearBuiltInCollection: dre.ClearBlockHistory(); break;
            // The flow actions: the last that ran wins.
            case VTActionKind::ExitExperiment:
            case VTActionKind::ExitBlock:
            case VTActionKind::GoBackToPreviousBlock:
            case VTActionKind::PresentBlock:
            case VTActionKind::RepeatCurrentBlock:
            case VTActionKind::RepeatTrial:
            case VTActionKind::SkipNextTrial:
            case VTActionKind::RestartTrial:
            case VTActionKind::SkipRemainingEventsInTrial:
                decision.hasFlow = true;
                decision.flow = action.kind;
                // Any flow other than PresentBlock sets the target to -1, so no target from an
                // earlier PresentBlock stays with a different flow.
                decision.targetBlockID = action.kind == VTActionKind::PresentBlock ? action.target : -1;
                break;
        }
    }
}

bool VTRuleEvaluator::FeedbackConditionHolds(const VTPlannedFeedback& feedback, const VTEventOutcome& outcome)
{
    switch (feedback.condition) {
        // Without a response, "correct" holds only when withholding was the correct reaction
        // (Go/No-Go). With one, it follows the judgement.
        case VTFeedback::Correct: return outcome.responded ? outcome.correct : outcome.noResponseIsCorrect;
        case VTFeedback::Incorrect: return outcome.responded && !outcome.correct;
        case VTFeedback::NoResponseAfterTimeLimit: return !outcome.responded;
        // The comparisons are strict: a reaction time equal to the threshold is neither too slow
        // nor too quick.
        case VTFeedback::TooSlow: return outcome.responded && outcome.reactionTimeMs > feedback.thresholdMs;
        case VTFeedback::TooQuick: return outcome.responded && outcome.reactionTimeMs < feedback.thresholdMs;
        case VTFeedback::Always: return true;
        case VTFeedback::ParticularResponse: return outcome.responded && outcome.responseID == feedback.responseID;
        case VTFeedback::AnyResponse: return outcome.responded;
        // An unknown condition value never holds.
        default: return false;
    }
}

VTFlowDecision VTRuleEvaluator::RunFeedbacks(const std::vector<VTPlannedFeedback>& feedbacks,
                                             const VTEventOutcome& outcome, DynamicRuntimeEnvironment& dre,
                                             unsigned long long now)
{
    VTFlowDecision decision;
    // Every feedback whose condition holds runs, not only the first. They share one decision, so
    // the last flow among them wins.
    for (const VTPlannedFeedback& feedback : feedbacks)
        if (FeedbackConditionHolds(feedback, outcome)) RunActions(feedback.actions, decision, dre, now);
    return decision;
}

void VTRuleEvaluator::ApplyParameterAction(const VTPlannedAction& a, DynamicRuntimeEnvironment& dre,
                                           unsigned long long now)
{
    VTParameterValues& values = dre.Parameters();
    const bool fromParameter = a.sourceParameter >= 0;
    // A number taken from a source parameter is truncated to a whole number: 3.7 becomes 3, and
    // -3.7 becomes -3.
    const long long amount = fromParameter ? (long long)values.Number(a.sourceParameter, now) : a.number;
    const wxString& text = fromParameter ? values.Text(a.sourceParameter) : a.text;
    using Op = VTParameterOperation;
    switch (a.parameterOperation) {
        case Op::None: break;
        case Op::SetText: values.SetText(a.parameter, text); break;
        case Op::AppendText: values.AppendText(a.parameter, text); break;
        case Op::SetCounter: values.SetCounter(a.parameter, amount); break;
        case Op::IncrementCounter: values.AddToCounter(a.parameter, amount); break;
        // A decrement is an addition of the negated amount, so a negative amount raises the
        // counter.
        case Op::DecrementCounter: values.AddToCounter(a.parameter, -amount); break;
        case Op::Reset: values.Reset(a.parameter, now); break;
        case Op::RandomCounter: values.DrawRandomCounter(a.parameter); break;
        case Op::StoreTypedText: values.SetText(a.parameter, dre.GetTypedText()); break;
        case Op::StoreResponse: {
            // Only a response of the experiment is stored: a trial without one, or with a
            // key that is none of them, leaves the parameter unset.
            const auto& trial = dre.GetCurrentTrial();
            values.StoreResponse(a.parameter, trial.responded && trial.responseID >= 0
                                                  ? trial.responseID
                                                  : VTParameterValues::kUnsetResponse);
            break;
        }
        case Op::StartTimer: values.StartTimer(a.parameter, now); break;
        case Op::PauseTimer: values.PauseTimer(a.parameter, now); break;
        case Op::AddTrialToCollection: {
            const auto& trial = dre.GetCurrentTrial();
            // The collection gets a copy of the current trial's id, response flag, correctness,
            // reaction time and list tags, taken when the action runs.
            values.AddToCollection(
                a.parameter, {trial.trialID, trial.responded, trial.correct, trial.reactionTimeMs, trial.listTags});
            break;
        }
    }
}

}  // namespace Vantrel

#pragma GCC diagnostic pop
