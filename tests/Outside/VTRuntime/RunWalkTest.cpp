// The run without a screen (VTRunStepper, behind the run's fuzz target and the
// hostile-document tests) must walk the run the participant gets on screen. Each
// document of one table, ordinary or hostile, is planned once, then stepped and run
// on screen with the run's random numbers seeded alike; both must present the same
// blocks, trials and events, numbered alike, and end the same way.

#include <gtest/gtest.h>

#include <VTCore/ListAccessHelper.h>
#include <VTCore/VTTrialVariable.h>

#include <functional>
#include <string>
#include <vector>

#include "RunDocument.h"
#include "SteppingClock.h"
#include "TestSupport.h"
#include "VTPlugInCommon/RNG_Wrapper.h"
#include "VTRunStepper.h"
#include "VTRuntime/VTCompiledExperiment.h"
#include "VTRuntime/VTRunEngine.h"

using namespace Vantrel;
using RuleForms::Action;
using RuleForms::Always;

namespace {

using Doc = Fixture::RunDocument;

// One presented event as "block number block / trial number trial / event number event".
std::string Presented(const wxString& block, int blockNumber, const wxString& trial, int trialNumber,
                      const wxString& event, int eventNumber)
{
    // Joins the names and 1-based-looking numbers in a fixed order, so block number 1 "First",
    // trial 2 "A" and event 1 "E" give "1 First / 2 A / 1 E"; both walks go through this one
    // format so their strings compare exactly.
    return std::string(
        wxString::Format("%d %s / %d %s / %d %s", blockNumber, block, trialNumber, trial, eventNumber, event)
            .utf8_str());
}

// What one walk of a run presented, and why it stopped (empty: it ran to its end).
struct Walked
{
    // One string per presented event, in the order the walk presented them.
    std::vector<std::string> presented;
    wxString stoppedBecause;
};

// Walks the plan with the run without a screen: each event the stepper hands to the callback is
// recorded from the cursor's current block, trial and event numbers. An event presented with no
// current trial, such as one a block rule presents, is recorded with an empty trial name and trial
// number 0.
Walked Step(const VTRunPlan& plan, unsigned seed)
{
    // Seeded before the stepper is built, with the same seed RunOnScreen uses, so shuffles and
    // other random choices draw the same numbers in both walks.
    Orbisk::RNG_Wrapper::SeedForTesting(seed);
    Walked walked;
    VTRunStepper stepper(plan, "p01");
    stepper.Run([&](const VTPlannedEvent& event) {
        const VTRunCursor& cursor = stepper.GetCursor();
        const VTPlannedTrial* trial = cursor.GetTrial();
        walked.presented.push_back(Presented(cursor.GetBlock()->name, cursor.GetBlockNumber(),
                                             trial ? trial->name : wxString(), trial ? cursor.GetTrialNumber() : 0,
                                             event.name, cursor.GetEventNumber()));
        return VTRunStepper::Answer();  // no response: each event ends at its time limit
    });
    // Read once Run has returned, so it holds the reason the guard stopped the walk, if it did.
    walked.stoppedBecause = stepper.GetCursor().GetGuardReason();
    return walked;
}

// Runs the same plan through VTRunEngine and rebuilds the same presented strings from the data
// rows of its report, so the two walks are compared in one form.
Walked RunOnScreen(const VTRunPlan& plan, unsigned seed)
{
    // Same seeding as Step; without it a shuffled block would present its trials in a different
    // order on screen.
    Orbisk::RNG_Wrapper::SeedForTesting(seed);
    VTRunSettings settings;
    settings.subjectName = "p01";
    VTRunReport report;
    SteppingClock clock;
    const VTRunOutcome outcome = VTRunEngine::Run(plan, settings, &report);
    // A run cut short by the guard counts as a proper end here; any other outcome fails and prints
    // the outcome's number with the report's failure text.
    EXPECT_TRUE(outcome == VTRunOutcome::Completed || outcome == VTRunOutcome::StoppedByGuard)
        << int(outcome) << " " << report.failure;
    // The row count must stay below VTRunReport::kKept, so the comparison is made on a report that
    // stays under that bound.
    EXPECT_LT(report.rows.size(), VTRunReport::kKept);
    Walked walked;
    for (const VTDataFileRow& row : report.rows)
        walked.presented.push_back(
            Presented(row.block, row.blockNumber, row.trial, row.trialNumber, row.event, row.eventNumber));
    // Compared with the stepper's guard reason, so a run that ends on its own must leave this
    // empty in both walks.
    walked.stoppedBecause = report.failure;
    return walked;
}

// A trial "When to Present" that holds while the variable is not at `level` (0-based).
boost::shared_ptr<MetaTFPredicate> NotAtLevel(VTExperiment& x, const VTTrialVariable& variable, int level)
{
    // Builds one "When to Present" row: the kind asks about a trial variable's level, value2 names
    // the variable by its ID, value is the level and the operator is not-equal.
    ExpressionFromGUI row;
    row.kind = RuleCode::KindTrialLevel;
    row.value2 = int(variable.GetID());
    row.value = level;
    row.operatorInContext = RuleCode::OpNotEqual;
    return MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&x, {row}, false, "not there", 1);
}

class RunWalk : public ::testing::Test
{
protected:
    // Starts each test with an empty log.
    void SetUp() override { TestSupport::ClearLog(); }
    // Hands the random stream back with nullptr after each test.
    void TearDown() override { Orbisk::RNG_Wrapper::ReplaceStreamForTesting(nullptr); }
};

}  // namespace

// Each case builds a document, plans it once and compares the stepped walk with the on-screen run
// made from that same plan.
TEST_F(RunWalk, TheRunWithoutAScreenPresentsWhatTheRunOnScreenPresents)
{
    struct Case
    {
        const char* what;
        std::function<void(Doc&)> make;
        bool presentsNothing = false;
    };
    const std::vector<Case> cases = {
        {"two blocks of trials in their order",
         [](Doc& d) {
             VTBlock* first = d.Block("First");
             d.Trial(first, "A", 2);
             d.Trial(first, "B");
             d.Trial(d.Block("Second"), "C");
         }},
        {"trials shuffled anew at every pass of three counted passes",
         [](Doc& d) {
             VTBlock* b = d.Block("Shuffled");
             for (const char* name : {"A", "B", "C", "D"}) d.Trial(b, name);
             b->SetRandomizeTrials(true);
             // Shuffles at every presentation of the block, so with three counted passes each pass
             // draws a new order from the seeded numbers.
             b->SetRandomizeTrialsWhen(ListAccessHelper::kShuffleEveryPresentation);
             b->m_LoopMode = VTBlock::kLoopModeCount;
             b->m_LoopCount = 3;
         }},
        {"trial rules that repeat up to the limit, skip the next trial and present an event",
         [](Doc& d) {
             VTBlock* b = d.Block("Rules");
             VTTrial* repeated = d.Trial(b, "Repeated");
             // The rule repeats this trial every time, so only this limit of two repeats ends it.
             repeated->SetLimitOfRepeatsDueToFeedbackFlag(true);
             repeated->SetNumberOfRepeatsDueToFeedback(2);
             repeated->AttachRule(
                 d.Rule("Again", VTRule::kKindTrials, {Always()}, {Action(RuleCode::ActionRepeatTrial)}));
             VTTrial* skipping = d.Trial(b, "Skipping");
             d.Trial(b, "Skipped");
             d.Trial(b, "Last");
             // Made outside any trial; the rule below reaches it only through its ID.
             VTEvent* extra = Fixture::TextEvent(d.x, "Extra", "extra", 0);
             skipping->AttachRule(d.Rule(
                 "Skip", VTRule::kKindTrials, {Always()},
                 {Action(RuleCode::ActionSkipNextTrial), Action(RuleCode::ActionPresentEvent, int(extra->GetID()))}));
         }},
        {"feedback that restarts its trial up to the limit, and one that skips the trial's other events",
         [](Doc& d) {
             VTBlock* b = d.Block("Feedback");
             VTTrial* restarted = d.Trial(b, "Restarted");
             restarted->SetLimitOfRepeatsDueToFeedbackFlag(true);
             restarted->SetNumberOfRepeatsDueToFeedback(2);
             restarted->AddUsedEvent(Fixture::TextEvent(d.x, "Restarted second", "second", 0));
             // The feedback sits on the trial's first used event and restarts the trial, bounded
             // by the same limit of two repeats.
             d.Feedback(restarted->GetUsedEvent(0),
                        {Action(RuleCode::ActionTrialFlow, -1, RuleCode::FlowRestartTrial)});
             // Its rule would repeat it, but a restarted presentation runs no trial rules.
             restarted->AttachRule(
                 d.Rule("Again", VTRule::kKindTrials, {Always()}, {Action(RuleCode::ActionRepeatTrial)}));
             VTTrial* cut = d.Trial(b, "Cut");
             cut->AddUsedEvent(Fixture::TextEvent(d.x, "Cut second", "second", 0));
             // Ends the trial after its first event, so "Cut second" should not be presented.
             d.Feedback(cut->GetUsedEvent(0),
                        {Action(RuleCode::ActionTrialFlow, -1, RuleCode::FlowSkipRemainingEvents)});
         }},
        {"block rules that present a block out of order and go back, and a trial rule that ends the run",
         [](Doc& d) {
             VTBlock* first = d.Block("First");
             VTBlock* second = d.Block("Second");
             VTBlock* third = d.Block("Third");
             d.Trial(first, "A");
             d.Trial(second, "B");
             d.Trial(third, "C");
             // Ending the run here leaves the block after this one unpresented.
             d.Trial(d.Block("Last"), "D")
                 ->AttachRule(d.Rule("Out", VTRule::kKindTrials, {Always()}, {Action(RuleCode::ActionExitExperiment)}));
             d.Trial(d.Block("Never reached"), "E");
             VTEvent* between = Fixture::TextEvent(d.x, "Between", "between", 0);
             // Both actions run when the first block ends: block "Third" is presented out of
             // order, then the event "Between"; the second block's rule then goes back to the
             // block before it.
             first->AttachRule(d.Rule("To third", VTRule::kKindBlocks, {Always()},
                                      {Action(RuleCode::ActionPresentBlock, int(third->GetID())),
                                       Action(RuleCode::ActionPresentEvent, int(between->GetID()))}));
             second->AttachRule(
                 d.Rule("Back", VTRule::kKindBlocks, {Always()}, {Action(RuleCode::ActionGoBackToPreviousBlock)}));
         }},
        {"a trial rule that exits its block",
         [](Doc& d) {
             VTBlock* b = d.Block("Left");
             // Leaving the block at "A" should skip the block's next trial and continue with block
             // "After".
             d.Trial(b, "A")->AttachRule(
                 d.Rule("Leave", VTRule::kKindTrials, {Always()}, {Action(RuleCode::ActionExitBlock)}));
             d.Trial(b, "Never reached");
             d.Trial(d.Block("After"), "C");
         }},
        {"a moved level that a trial's \"When to Present\" asks about",
         [](Doc& d) {
             auto* moved = Fixture::Add<VTTrialVariable>(d.x, ElementType::TrialVariable, "Moved");
             moved->SetVariableType(VariableType::Location);
             moved->SetLevels({"(0, 0)", "(1, 1)", "(2, 2)"});
             moved->GetVariable().SetMethod(3);  // manual: a moved level stays
             moved->GetVariable().SetScope(3);
             moved->SetSaveToDataFlag(true);
             VTTrial* trial = d.Trial(d.Block("Levels"), "T", 5);
             // Each presentation of T moves "Moved" on to its next level, so its presentations
             // depend on the level it has been moved to.
             OrderFormForActionCreation next;
             next.actionType = RuleCode::ActionTrialLevel;
             next.target = int(moved->GetID());
             next.operation = RuleCode::LevelNext;
             trial->AttachRule(d.Rule("Next", VTRule::kKindTrials, {Always()}, {next}));
             // Presented at the first two levels only.
             trial->ReplaceWhenToPresentExpression(NotAtLevel(d.x, *moved, 2));
         }},
        {"an empty block that repeats itself", Fixture::EmptyBlockThatRepeatsItself, true},
        {"two blocks presenting each other while none of their trials is presented",
         Fixture::BlocksPresentingEachOtherAndNoTrial, true},
        {"a trial limit of 0 and a repeat", Fixture::TrialLimitOfNoneAndARepeat, true},
        {"a time limit of 0 and a repeat", Fixture::TimeLimitOfNoneAndARepeat, true},
        {"a hundred thousand counted passes over a trial never presented", Fixture::PassesOverATrialNeverPresented,
         true},
        {"a block that presents a trial each time is repeated until the guard", Fixture::BusyBlockThatRepeatsItself},
        {"two feedbacks of an event, each presenting it again", Fixture::FeedbacksPresentingTheirOwnEvent},
    };
    // A fresh document for each case, so no element or rule carries from one case to the next.
    for (const Case& c : cases) {
        // Labels any failure below with the case's description.
        SCOPED_TRACE(c.what);
        Doc doc;
        c.make(doc);
        wxString refusal;
        // The plan is built once and the same object is stepped and run on screen; refusal
        // explains an empty plan.
        VTRunPlan plan = VTCompiledExperiment::BuildPlan(doc.x, &refusal);
        // ASSERT ends the whole test here, so the cases after a refused document are not checked.
        ASSERT_FALSE(plan.IsEmpty()) << refusal;
        // A small guard, so the runs it stops stay short on screen.
        plan.maxBlockPresentations = 12;
        plan.maxTrialPresentations = 30;
        plan.maxEventPresentations = 40;
        // Both walks get seed 17, so any random choice comes out the same in each.
        const Walked stepped = Step(plan, 17);
        const Walked shown = RunOnScreen(plan, 17);
        EXPECT_EQ(stepped.presented.empty(), c.presentsNothing);
        // Vector equality checks every event's order, names and numbers at once.
        EXPECT_EQ(stepped.presented, shown.presented);
        EXPECT_EQ(stepped.stoppedBecause, shown.stoppedBecause);
    }
}
