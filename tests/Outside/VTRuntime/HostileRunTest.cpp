// Documents a researcher could make by mistake, each run to its end or to a refusal:
// cycles of blocks that present nothing, empty blocks, a feedback that presents its own
// event, thousands of rules, a large collection. Each document is planned as the program
// plans it and stepped without a screen (VTRunStepper), and judged by what the run did
// and by what it kept, which must not grow with the presentations; one runs on screen,
// for what its data file and the summary say.

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <VTCore/Interface_ExpandedRunnableExperiment.h>
#include <VTCore/MetaTFPredicate.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTFeedback.h>
#include <VTCore/VTRule.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "RunDocument.h"
#include "TestSupport.h"
#include "VTPlugInCommon/VTPresenter.h"
#include "VTRunStepper.h"
#include "VTRuntime/VTCompiledExperiment.h"

using namespace Vantrel;
using RuleForms::Action;
using RuleForms::Always;

namespace {

ExpressionFromGUI CollectionRow(int function, int op, int value, int tagID = -1)
{
    ExpressionFromGUI row;
    row.kind = RuleCode::KindCollection;
    row.name = "All";
    row.rhsKind = function;
    row.operatorInContext = op;
    row.value = value;
    row.value2 = tagID;
    row.builtIn = 1;
    row.flagText = COLLFUNC_YES_CONT;
    return row;
}

using Doc = Fixture::RunDocument;

// What planning and stepping a document came to.
struct Stepped
{
    wxString refusal;  // why it was not planned; empty when it was
    VTRunPlan plan;
    std::unique_ptr<VTRunStepper> stepper;
};

void PlanAndStep(Doc& doc, Stepped& out, unsigned long long maxEvents = 0)
{
    out.plan = VTCompiledExperiment::BuildPlan(doc.x, &out.refusal);
    if (out.plan.IsEmpty()) return;
    if (maxEvents) out.plan.maxEventPresentations = maxEvents;
    out.stepper = std::make_unique<VTRunStepper>(out.plan);
    out.stepper->Run([](const VTPlannedEvent&) {
        VTRunStepper::Answer answer;
        answer.responded = true;
        answer.correct = true;
        answer.reactionTimeMs = 250;
        return answer;
    });
}

class HostileRun : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ClearLog(); }
};

}  // namespace

TEST_F(HostileRun, CyclesAndEmptyBlocksEndTheRunSayingWhy)
{
    struct Case
    {
        const char* what;
        std::function<void(Doc&)> make;
        // Empty: the run completes; else the start of the guard's reason.
        const char* stoppedWith;
        unsigned long long trials;
    };
    const std::vector<Case> cases = {
        {"an empty block that repeats itself", Fixture::EmptyBlockThatRepeatsItself,
         "The run was stopped before presenting the block \"Empty\" again", 0},
        {"two blocks presenting each other while none of their trials is presented",
         Fixture::BlocksPresentingEachOtherAndNoTrial, "The run was stopped before presenting the block \"A\" again",
         0},
        {"a trial limit of 0 and a repeat", Fixture::TrialLimitOfNoneAndARepeat,
         "The run was stopped before presenting the block \"Limited\" again", 0},
        {"a time limit of 0 and a repeat", Fixture::TimeLimitOfNoneAndARepeat,
         "The run was stopped before presenting the block \"Timed\" again", 0},
        {"a hundred thousand counted passes over a trial never presented", Fixture::PassesOverATrialNeverPresented, "",
         0},
        {"a block that presents a trial each time is repeated until the guard", Fixture::BusyBlockThatRepeatsItself,
         "The run was stopped after 200000 block presentations", 200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc doc;
        c.make(doc);
        Stepped s;
        PlanAndStep(doc, s);
        ASSERT_TRUE(s.refusal.empty()) << s.refusal;
        const VTRunCursor& cursor = s.stepper->GetCursor();
        EXPECT_TRUE(cursor.IsRunOver());
        EXPECT_TRUE(cursor.GetGuardReason().StartsWith(c.stoppedWith)) << cursor.GetGuardReason();
        EXPECT_EQ(cursor.IsStoppedByGuard(), *c.stoppedWith != 0);
        EXPECT_EQ(cursor.GetTrialPresentations(), c.trials);
        // A cycle that presents nothing is seen at its first round.
        if (c.trials == 0) {
            EXPECT_LE(cursor.GetBlockPresentations(), 2u);
        }
    }
}

TEST_F(HostileRun, FeedbackThatFansOutIsRefusedOrStoppedBeforeItsQueueOutgrowsTheGuard)
{
    {
        SCOPED_TRACE("a feedback presenting its own event a thousand times");
        Doc doc;
        VTTrial* trial = doc.Trial(doc.Block("B"), "T");
        VTEvent* event = trial->GetUsedEvent(0);
        doc.Feedback(event, std::vector<OrderFormForActionCreation>(
                                1000, Action(RuleCode::ActionPresentEvent, int(event->GetID()))));
        Stepped s;
        PlanAndStep(doc, s);
        EXPECT_NE(s.refusal.Find("of the event \"T event\" presents the event itself 1000 times"), wxNOT_FOUND)
            << s.refusal;
    }
    {
        SCOPED_TRACE("an event presenting another fifty times, which presents it back");
        Doc doc;
        VTTrial* trial = doc.Trial(doc.Block("B"), "T");
        VTEvent* event = trial->GetUsedEvent(0);
        VTEvent* other = Fixture::TextEvent(doc.x, "Other", "o", 0);
        doc.Feedback(event, std::vector<OrderFormForActionCreation>(
                                50, Action(RuleCode::ActionPresentEvent, int(other->GetID()))));
        doc.Feedback(other, {Action(RuleCode::ActionPresentEvent, int(event->GetID()))});
        Stepped s;
        PlanAndStep(doc, s);
        EXPECT_NE(s.refusal.Find("of the event \"T event\" presents events that lead back to it 50 times"), wxNOT_FOUND)
            << s.refusal;
    }
    {
        SCOPED_TRACE("two feedbacks that both hold, each presenting their own event once");
        Doc doc;
        Fixture::FeedbacksPresentingTheirOwnEvent(doc);
        Stepped s;
        PlanAndStep(doc, s, 5000);
        ASSERT_TRUE(s.refusal.empty()) << s.refusal;
        const VTRunCursor& cursor = s.stepper->GetCursor();
        EXPECT_TRUE(cursor.GetGuardReason().StartsWith(
            "The run was stopped: its rules and feedback would present more than 5000 events"))
            << cursor.GetGuardReason();
        // Stopped when the events to come would pass the guard: each presentation adds two
        // and takes one, so half of them were presented.
        EXPECT_LE(cursor.GetEventPresentations(), 2500u);
    }
}

TEST_F(HostileRun, FeedbackIsRefusedWhenOneOfItsFeedbacksLeadsBackToItMoreThanOnce)
{
    // Events by name: "T event" in the trial, the others presented only by feedback.
    // Each feedback is "Always" and presents the events named, in that order.
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, std::vector<std::vector<const char*>>>> feedbacks;
        // Empty: planned; else the event named and how often its feedback leads back.
        const char* refusedEvent;
        int back;
    };
    const std::vector<Case> cases = {
        {"a cycle of three, entered twice", {{"T", {{"A", "A"}}}, {"A", {{"B"}}}, {"B", {{"T"}}}}, "T event", 2},
        {"two events presented once each, both leading back",
         {{"T", {{"A", "B"}}}, {"A", {{"T"}}}, {"B", {{"T"}}}},
         "T event",
         2},
        {"back twice among events that do not lead back", {{"T", {{"A", "C", "A"}}}, {"A", {{"T"}}}}, "T event", 2},
        {"the cycle lies further on, not through the trial's event",
         {{"T", {{"A"}}}, {"A", {{"B", "B"}}}, {"B", {{"A"}}}},
         "A",
         2},
        {"a longer cycle, entered twice",
         {{"T", {{"E1", "E1"}}}, {"E1", {{"E2"}}}, {"E2", {{"E3"}}}, {"E3", {{"T"}}}},
         "T event",
         2},
        {"fanning out without a way back", {{"T", {{"A", "A"}}}, {"A", {{"B", "B"}}}}, "", 0},
        {"a cycle beside the fan, not through it", {{"T", {{"A", "A"}}}, {"A", {{"B"}}}, {"B", {{"A"}}}}, "", 0},
        {"two feedbacks, each leading back once", {{"T", {{"A"}, {"A"}}}, {"A", {{"T"}}}}, "", 0},
        {"two ways back along one cycle", {{"T", {{"A", "B"}}}, {"A", {{"B"}}}, {"B", {{"T"}}}}, "T event", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc doc;
        std::map<std::string, VTEvent*> events{{"T", doc.Trial(doc.Block("B"), "T")->GetUsedEvent(0)}};
        const auto event = [&](const char* name) {
            VTEvent*& e = events[name];
            if (!e) e = Fixture::TextEvent(doc.x, name, name, 0);
            return e;
        };
        for (const auto& [name, feedbacks] : c.feedbacks) {
            VTEvent* presenter = event(name);
            for (std::size_t f = 0; f < feedbacks.size(); ++f) {
                std::vector<OrderFormForActionCreation> actions;
                for (const char* target : feedbacks[f])
                    actions.push_back(Action(RuleCode::ActionPresentEvent, int(event(target)->GetID())));
                // One event's feedbacks need conditions of their own.
                doc.Feedback(presenter, actions, f == 0 ? VTFeedback::Always : VTFeedback::AnyResponse);
            }
        }
        Stepped s;
        PlanAndStep(doc, s, 5000);
        if (!*c.refusedEvent) {
            EXPECT_TRUE(s.refusal.empty()) << s.refusal;
            continue;
        }
        EXPECT_EQ(s.refusal, wxString::Format("the feedback \"Always, at the end of the event\" of the event \"%s\" "
                                              "presents events that lead back to it %d times: each of its "
                                              "presentations would add more events to come than it takes, without "
                                              "end.",
                                              c.refusedEvent, c.back));
    }
}

TEST_F(HostileRun, ALongChainOfEventsEachPresentingTheNextIsPlannedWhole)
{
    Doc doc;
    VTEvent* previous = doc.Trial(doc.Block("B"), "T")->GetUsedEvent(0);
    for (int i = 1; i < 5000; ++i) {
        VTEvent* next = Fixture::TextEvent(doc.x, wxString::Format("E%d", i), "e", 0);
        doc.Feedback(previous, {Action(RuleCode::ActionPresentEvent, int(next->GetID()))});
        previous = next;
    }
    Stepped s;
    PlanAndStep(doc, s, 10000);
    ASSERT_TRUE(s.refusal.empty()) << s.refusal;
    ASSERT_EQ(s.plan.ruleEvents.size(), 4999u);
    // Planned in the order of their ids, as the rules name them round by round.
    for (std::size_t i = 1; i < s.plan.ruleEvents.size(); ++i)
        EXPECT_LT(s.plan.ruleEvents[i - 1].eventID, s.plan.ruleEvents[i].eventID);
    EXPECT_FALSE(s.stepper->GetCursor().IsStoppedByGuard()) << s.stepper->GetCursor().GetGuardReason();
    EXPECT_EQ(s.stepper->GetCursor().GetEventPresentations(), 5000u);
}

TEST_F(HostileRun, ThousandsOfRulesArePlannedOnceForEveryPresentation)
{
    Doc doc;
    doc.Parameter("n", ParameterType::Counter);
    VTTrial* trial = doc.Trial(doc.Block("B"), "T", 1000);
    for (int i = 0; i < 2000; ++i)
        trial->AttachRule(
            doc.Rule(wxString::Format("r%d", i), VTRule::kKindTrials, {Always()},
                     {RuleForms::ParameterAction("n", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1)}));
    Stepped s;
    PlanAndStep(doc, s);
    ASSERT_TRUE(s.refusal.empty()) << s.refusal;
    const std::vector<VTPlannedTrial>& planned = s.plan.blocks.at(0).trials;
    ASSERT_EQ(planned.size(), 1000u);
    EXPECT_EQ(s.plan.rules.size(), 2000u);
    // Every presentation shares one list of the trial's rules, in the pool's order.
    for (const VTPlannedTrial& t : planned) EXPECT_EQ(&t.rules.Items(), &planned.front().rules.Items());
    ASSERT_EQ(planned.front().rules.size(), 2000u);
    for (size_t i = 0; i < 2000; ++i) EXPECT_EQ(planned.front().rules[i], i);
    // And every rule ran after every presentation.
    EXPECT_EQ(s.stepper->GetEnvironment().Parameters().Number(0, 0), 2000.0 * 1000.0);
}

TEST_F(HostileRun, ALargeCollectionIsAskedOfByItsSumsAndKeepsNoRecordOfEachTrial)
{
    Doc doc;
    doc.Parameter("All", ParameterType::Collection);
    doc.Parameter("held", ParameterType::Counter);
    VTTrial* trial = doc.Trial(doc.Block("B"), "T", 20000);
    trial->AttachRule(
        doc.Rule("Collect", VTRule::kKindTrials, {Always()},
                 {RuleForms::ParameterAction("All", ParameterType::Collection, RuleCode::ParamAddTrialToCollection)}));
    // Asked after every trial: the trial is in it, and the mean reaction time is 250 ms.
    ExpressionFromGUI mean = CollectionRow(4, RuleCode::OpEqual, 250);
    trial->AttachRule(
        doc.Rule("Ask", VTRule::kKindTrials, {CollectionRow(6, RuleCode::OpEqual, 0), mean},
                 {RuleForms::ParameterAction("held", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1)}));
    Stepped s;
    PlanAndStep(doc, s);
    ASSERT_TRUE(s.refusal.empty()) << s.refusal;
    const DynamicRuntimeEnvironment& environment = s.stepper->GetEnvironment();
    const VTParameterValues& values = environment.Parameters();
    EXPECT_EQ(values.Number(1, 0), 20000.0);
    EXPECT_EQ(values.ColumnValue(0, 0, {}), "20000");
    EXPECT_EQ(values.CollectionSums(0).size, 20000u);
    // What the run keeps does not grow with the trials: no trial of an unlimited
    // collection one by one, no block history nobody reads, one entry per distinct trial.
    EXPECT_EQ(values.KeptCollectionTrials(0), 0u);
    EXPECT_EQ(values.CollectionSums(0).byTrial.size(), 1u);
    EXPECT_EQ(environment.GetBlockHistory().size(), 0u);
    EXPECT_EQ(environment.GetBlockTrialCount(), 20000.0);
}

TEST_F(HostileRun, ACollectionWithALimitSumsWhatItHoldsAsTrialsLeaveIt)
{
    VTParameterValues values;
    VTPlannedParameter limited;
    limited.name = "Last";
    limited.type = ParameterType::Collection;
    limited.sizeLimit = 3;
    values.Start({limited});
    VTTrialTags tags;
    tags.Start({{1, {{10, 101}}}, {2, {{10, 102}}}});
    // Trial 1 answered in 100, 200, 300 ms, then trial 2 twice (one showing list tag 103).
    for (int i = 1; i <= 3; ++i) values.AddToCollection(0, {1, true, true, 100.0 * i, {}});
    values.AddToCollection(0, {2, true, false, 1000, {}});
    values.AddToCollection(0, {2, false, false, 0, {{10, 103}}});
    const VTCollectionSums& sums = values.CollectionSums(0);
    EXPECT_EQ(sums.size, 3u);
    EXPECT_EQ(values.KeptCollectionTrials(0), 3u);
    EXPECT_DOUBLE_EQ(sums.AverageReactionTimeMs(), (300.0 + 1000.0) / 2);
    EXPECT_EQ(sums.Tagged(101, tags), 1u);  // the one of trial 1 still held
    EXPECT_EQ(sums.Tagged(102, tags), 1u);  // trial 2's own tag, not where its list showed 103
    EXPECT_EQ(sums.Tagged(103, tags), 1u);
    // A tag set during the run counts for the presentations held of that trial.
    tags.SetTag(1, 10, 102);
    EXPECT_EQ(sums.Tagged(102, tags), 2u);
    EXPECT_EQ(sums.Tagged(101, tags), 0u);
    values.Reset(0, 0);
    EXPECT_EQ(values.CollectionSums(0).size, 0u);
    EXPECT_TRUE(values.CollectionSums(0).byTrial.empty());
}

TEST_F(HostileRun, AGuardStoppedRunSaysSoInItsDataFileAndSummary)
{
    Doc doc;
    doc.x.SetTitle("Hostile");
    doc.Block("Empty")->AttachRule(
        doc.Rule("Again", VTRule::kKindBlocks, {Always()}, {Action(RuleCode::ActionRepeatBlock)}));
    doc.Trial(doc.Block("Next"), "T");
    const wxString path = wxFileName(TestSupport::MakeTempFolder("data"), "hostile.txt").GetFullPath();
    doc.x.GetRunOptions().SetSubjectName("p01");
    doc.x.GetRunOptions().SetSaveCollectedDataFlag(true, path);
    VTCompiledExperiment compiled({});
    ASSERT_NE(doc.x.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr) << TestSupport::LogAsText();
    EXPECT_FALSE(compiled.Run(false, false));
    EXPECT_EQ(compiled.GetLastOutcome(), VTRunOutcome::StoppedByGuard);
    std::ifstream in(path.utf8_string());
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last.rfind("Stopped\tThe run was stopped before presenting the block \"Empty\" again", 0), 0u) << last;
    EXPECT_EQ(compiled.GetLastReport().failure, wxString::FromUTF8(last).AfterFirst('\t'));
    EXPECT_TRUE(VantrelSDK::GetPresenter()->WasLastRunCanceled());
    EXPECT_EQ(compiled.GetLastReport().rowCount, 0u);
}
