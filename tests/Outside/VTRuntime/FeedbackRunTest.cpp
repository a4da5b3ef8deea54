// Event feedback in real runs: an experiment built through the data model, a feedback
// of one condition on its target event, responses from the test input plug-in on a
// stepping run clock, checked on the data file (the events presented, the trial
// numbers that show restarts, the counter column, the Correctness column); and the
// refusals of feedback a run cannot carry out, before anything is shown.

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/log.h>

#include <VTCore/Interface_ExpandedRunnableExperiment.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTFeedback.h>
#include <VTCore/VTSaveDataOptions.h>
#include <VTCore/VTTrialVariable.h>

#include <functional>
#include <string>
#include <vector>

#include "FixtureExperiment.h"
#include "SteppingClock.h"
#include "TestInputRun.h"
#include "TestSupport.h"
#include "VTPlugInCommon/VTPresenter.h"
#include "VTRuntime/VTCompiledExperiment.h"
#include "VTRuntime/VTLevelSelector.h"
#include "VTRuntime/VTRunEngine.h"

using namespace Vantrel;

namespace {

// Key codes the test input plug-in reports for the two responses. Presses name one of them, and
// only Left is linked as Target's correct response.
constexpr int kLeftKey = 2, kRightKey = 3;

// Adds a response to the document that listens to the test input plug-in on port 1 for the given
// key code. A press scheduled with that code then arrives as this response.
VTResponse* TestKey(VTExperiment& x, const wxString& name, int key)
{
    VTResponse* r = Fixture::Add<VTResponse>(x, ElementType::Response, name);
    r->SetPlugInID(VTTEST_INPUT_PLUGIN_ID);
    r->SetKeyCode(key);
    r->SetPortNumber(1);
    return r;
}

using RuleForms::Action;
using RuleForms::ParameterAction;

// Order forms shared by many cases. kScore raises the counter "Score" by 1 each time it runs, so
// the Score column counts how often a feedback or rule that carries it has acted.
const OrderFormForActionCreation kRestart = Action(RuleCode::ActionTrialFlow, -1, RuleCode::FlowRestartTrial);
const OrderFormForActionCreation kSkip = Action(RuleCode::ActionTrialFlow, -1, RuleCode::FlowSkipRemainingEvents);
const OrderFormForActionCreation kScore =
    ParameterAction("Score", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1);

// Block "B": trial "T" (events "Target", answered with Left (correct) or Right within
// 500 ms, and "After"), then trial "U" (event "Next"). "Shown" is an event feedback
// presents; the counter "Score" is a column of the data file.
struct FeedbackDoc
{
    // The document each case builds from scratch. The pointers below name elements the constructor
    // creates in it.
    VTExperiment x;
    VTBlock* block;
    VTTrial* trial;
    VTEvent* target;
    VTEvent* shown;
    VTResponse* left;
    VTResponse* right;
    VTParticipantGroup* group;

    FeedbackDoc()
    {
        x.SetTitle("Feedback");
        // The trial-number column is needed by Summary, which reads "TrialNumber". The restart
        // cases show through it that each restart gets a new number.
        x.GetSaveDataOptions().SetSaveOption(VTSaveDataOptions::TrialNumberColumn, true);
        block = Fixture::Add<VTBlock>(x, ElementType::Block, "B");
        // The responses are created before Target so they can be attached to it. Both are
        // accepted, but only Left is linked as correct, so Right is recorded as E and no answer as
        // NR.
        left = TestKey(x, "Left", kLeftKey);
        right = TestKey(x, "Right", kRightKey);
        trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
        target = Fixture::TextEvent(x, "Target", "target", 500);
        target->GetUsedResponses().AddChildElement(left, 0);
        target->GetUsedResponses().AddChildElement(right, 0);
        target->LinkCorrectResponse(ElementType::Event, -1, left);
        trial->AddUsedEvent(target);
        // After is T's second event; AfterID reads it back at index 1.
        trial->AddUsedEvent(Quiet("After"));
        block->AddUsedTrial(trial);
        VTTrial* next = Fixture::Add<VTTrial>(x, ElementType::Trial, "U");
        next->AddUsedEvent(Quiet("Next"));
        block->AddUsedTrial(next);
        // Shown belongs to no trial, so it appears in the data file only when a feedback presents
        // it.
        shown = Quiet("Shown");
        OrderFormForParameterCreation score("Score", ParameterType::Counter);
        score.saveToDataFile = true;
        // Saving Score to the data file gives Summary its fourth field. The expectation fails the
        // case if the parameter cannot be added.
        EXPECT_TRUE(x.GetParameters()->AddNewItem(score));
        group = Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "All");
        // Run selects this group by id; running all its blocks puts B and both of its trials into
        // the plan.
        group->m_RunAllBlocks = true;
    }

    // A short event that takes no responses.
    VTEvent* Quiet(const wxString& name)
    {
        VTEvent* event = Fixture::TextEvent(x, name, name, 5);
        event->AcceptInputSettingsForEditor(false, true, 0, 5, -1);
        event->AcceptEndEventSettings(false, false, false, true);
        return event;
    }

    // Builds a feedback for Target from a condition, a time threshold in ms and a response id (-1
    // unless the condition is ParticularResponse). Its action list is made from the order forms in
    // their given order. Each call appends to Target's feedback set, so set order is call order,
    // which the set-order test relies on.
    VTFeedback* AddFeedback(int condition, std::vector<OrderFormForActionCreation> actions, int thresholdMs = 0,
                            int responseID = -1)
    {
        auto* feedback = new VTFeedback(&x, VTFeedback::Condition(condition), thresholdMs, responseID);
        feedback->SetActionList(ActionFactory::MakeActionListFromOrderForms(&x, actions, "", int(actions.size())));
        target->GetFeedbackSet().AddFeedback(feedback);
        return feedback;
    }
    // An action that presents Shown by its id.
    OrderFormForActionCreation Show() const { return Action(RuleCode::ActionPresentEvent, int(shown->GetID())); }
    // The id of After, so a feedback can present T's second event once more.
    std::uint32_t AfterID() const { return trial->GetUsedEvent(1)->GetID(); }
};

// A press of the test device in answered event number `input` (from 0), `delayMs` after it began.
struct Press
{
    // Index of the answered presentation, counted from 0. Each restarted presentation of Target is
    // a new one, which is why restart cases press for inputs 0, 1, 2 and 3.
    int input;
    int key;
    int delayMs;
};

class FeedbackRun : public TestInputRun
{
protected:
    // Plans the document for its group and reports the planner's reason if the plan comes out
    // empty. It clears presses left from an earlier case before scheduling this case's presses. It
    // then runs with data saved to a fresh temp file and returns that file's rows. The run must
    // end Completed, and the log is printed otherwise.
    std::vector<Fixture::Row> Run(FeedbackDoc& doc, const std::vector<Press>& presses)
    {
        doc.x.GetRunOptions().SetGroupID(int(doc.group->GetID()));
        wxString why;
        const VTRunPlan plan = VTCompiledExperiment::BuildPlan(doc.x, &why);
        EXPECT_FALSE(plan.IsEmpty()) << why;
        m_Access.reset();
        for (const Press& p : presses)
            m_Access.scheduleOnEvent(p.input, p.key, 1, 1, (unsigned long long)(p.delayMs) * 1000);
        VTRunSettings settings;
        settings.saveData = true;
        settings.dataFile = wxFileName(TestSupport::MakeTempFolder("data"), "feedback.txt").GetFullPath();
        settings.subjectName = "p1";
        settings.inputPlugins = VTRunEngine::AllLoadedInputPlugins();
        {
            // The stepping clock exists only for the run; its scope ends before the data file is
            // read.
            SteppingClock clock;
            EXPECT_EQ(VTRunEngine::Run(plan, settings), VTRunOutcome::Completed) << TestSupport::LogAsText();
        }
        return Fixture::ReadRows(settings.dataFile);
    }

    // Each row as "event:trial number:correctness:score", separated by spaces.
    static std::string Summary(const std::vector<Fixture::Row>& rows)
    {
        // Rows are joined with single spaces, with none before the first. An event with no
        // responses leaves Correctness empty, as in "Shown:1::1".
        std::string out;
        for (const Fixture::Row& row : rows)
            out += (out.empty() ? "" : " ") + std::string((row.at("Event") + ":" + row.at("TrialNumber") + ":" +
                                                           row.at("Correctness") + ":" + row.at("Score"))
                                                              .utf8_str());
        return out;
    }
};

// The rows after Target when no feedback acted: After in trial 1 and Next in trial 2, both with
// Score 0.
const std::string kTail = " After:1::0 Next:2::0";

}  // namespace

// Each condition is tried with answers that meet it and answers that do not. When it holds, Score
// rises to 1 and Shown appears between Target and After; when it does not, the tail stays at 0.
TEST_F(FeedbackRun, EachConditionPresentsItsFeedbackWhenItsOutcomeComes)
{
    struct Case
    {
        const char* name;
        int condition;
        int thresholdMs;
        // Only ParticularResponse uses this, to aim the feedback at Right's id.
        bool particularRight;  // condition 6 names Right, else -1
        std::vector<Press> presses;
        std::string rows;
    };
    // kScore runs before Show, so Shown's own row already carries Score 1.
    const std::string shownOnce = " Shown:1::1";
    const std::vector<Case> cases = {
        {"correct, Left",
         VTFeedback::Correct,
         0,
         false,
         {{0, kLeftKey, 100}},
         "Target:1:C:0" + shownOnce + " After:1::1 Next:2::1"},
        {"correct, Right", VTFeedback::Correct, 0, false, {{0, kRightKey, 100}}, "Target:1:E:0 After:1::0 Next:2::0"},
        {"correct, none", VTFeedback::Correct, 0, false, {}, "Target:1:NR:0 After:1::0 Next:2::0"},
        {"incorrect, Right",
         VTFeedback::Incorrect,
         0,
         false,
         {{0, kRightKey, 100}},
         "Target:1:E:0" + shownOnce + " After:1::1 Next:2::1"},
        {"incorrect, Left", VTFeedback::Incorrect, 0, false, {{0, kLeftKey, 100}}, "Target:1:C:0" + kTail},
        {"no response, none",
         VTFeedback::NoResponseAfterTimeLimit,
         0,
         false,
         {},
         "Target:1:NR:0" + shownOnce + " After:1::1 Next:2::1"},
        {"no response, Left",
         VTFeedback::NoResponseAfterTimeLimit,
         0,
         false,
         {{0, kLeftKey, 100}},
         "Target:1:C:0" + kTail},
        {"too slow 300, none", VTFeedback::TooSlow, 300, false, {}, "Target:1:NR:0" + kTail},
        {"too quick 300, none", VTFeedback::TooQuick, 300, false, {}, "Target:1:NR:0" + kTail},
        {"always, none", VTFeedback::Always, 0, false, {}, "Target:1:NR:0" + shownOnce + " After:1::1 Next:2::1"},
        {"Right, Right",
         VTFeedback::ParticularResponse,
         0,
         true,
         {{0, kRightKey, 100}},
         "Target:1:E:0" + shownOnce + " After:1::1 Next:2::1"},
        {"Right, Left", VTFeedback::ParticularResponse, 0, true, {{0, kLeftKey, 100}}, "Target:1:C:0" + kTail},
        {"any response, Right",
         VTFeedback::AnyResponse,
         0,
         false,
         {{0, kRightKey, 100}},
         "Target:1:E:0" + shownOnce + " After:1::1 Next:2::1"},
        {"any response, none", VTFeedback::AnyResponse, 0, false, {}, "Target:1:NR:0" + kTail},
    };
    // A fresh document per case keeps feedback, counters and scheduled presses from leaking
    // between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackDoc doc;
        // The response id is Right's only when the case names it; every other condition gets -1.
        doc.AddFeedback(c.condition, {kScore, doc.Show()}, c.thresholdMs,
                        c.particularRight ? int(doc.right->GetID()) : -1);
        EXPECT_EQ(Summary(Run(doc, c.presses)), c.rows);
    }
}

// A press's reaction time on the stepping clock also depends on how busy the machine is:
// the clock steps at every reading, and the input thread goes on reading it while the
// run is kept from its processor. So whether the answer was too slow or too quick is
// judged against the reaction time its row records; the target waits long enough that
// the press is never lost.
TEST_F(FeedbackRun, TooSlowAndTooQuickAreJudgedByTheRecordedReactionTime)
{
    const struct
    {
        const char* name;
        int condition;
        int pressMs;
    } cases[] = {
        {"too slow 300, Left at 400", VTFeedback::TooSlow, 400},
        {"too slow 300, Left at 100", VTFeedback::TooSlow, 100},
        {"too quick 300, Left at 100", VTFeedback::TooQuick, 100},
        {"too quick 300, Left at 400", VTFeedback::TooQuick, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackDoc doc;
        // Widening the time limit to 20 s lets a 400 ms press arrive before the event ends.
        doc.target->AcceptInputSettingsForEditor(true, true, 0, 20000, -1);
        doc.AddFeedback(c.condition, {kScore, doc.Show()}, 300);
        const auto rows = Run(doc, {{0, kLeftKey, c.pressMs}});
        ASSERT_FALSE(rows.empty());
        double rt = -1;
        ASSERT_TRUE(rows[0].at("RT_ms").ToCDouble(&rt)) << "no reaction time recorded";
        EXPECT_GE(rt, c.pressMs) << "never before the press came";  // so 400 is always too slow
        // The condition is judged from the recorded time, not the scheduled one. For example, a
        // press at 100 ms recorded as 130 is too quick and not too slow. A time of exactly 300
        // meets neither condition and expects the plain tail.
        const bool shown = c.condition == VTFeedback::TooSlow ? rt > 300 : rt < 300;
        EXPECT_EQ(Summary(rows), "Target:1:C:0" + std::string(shown ? " Shown:1::1 After:1::1 Next:2::1" : kTail))
            << "reaction time " << rt;
    }
}

// Several feedbacks on one event act in set order, and their trial-flow actions change what comes
// after Target.
TEST_F(FeedbackRun, FeedbacksRunInSetOrderAndTheirActionsSteerTheTrial)
{
    struct Case
    {
        const char* name;
        std::function<void(FeedbackDoc&)> setUp;
        std::vector<Press> presses;
        std::string rows;
    };
    const std::vector<Case> cases = {
        {"two feedbacks in set order, each presenting",
         [](FeedbackDoc& d) {
             // The first case expects Score 1 already on the Shown row, although kScore belongs to
             // the second feedback. Both feedbacks' counter actions have run before the first
             // presented row is written, and presented events then follow set order.
             d.AddFeedback(VTFeedback::AnyResponse, {d.Show()});
             d.AddFeedback(VTFeedback::Always, {kScore, Action(RuleCode::ActionPresentEvent, int(d.AfterID()))});
         },
         {{0, kLeftKey, 100}},
         "Target:1:C:0 Shown:1::1 After:1::1 After:1::1 Next:2::1"},
        {"the same two feedbacks exchanged",
         [](FeedbackDoc& d) {
             d.AddFeedback(VTFeedback::AnyResponse, {d.Show()});
             d.AddFeedback(VTFeedback::Always, {kScore, Action(RuleCode::ActionPresentEvent, int(d.AfterID()))});
             // Swapping positions 0 and 1 puts the Always feedback first, so the extra After comes
             // before Shown.
             d.target->GetFeedbackSet().ExchangeFeedbacks(0, 1);
         },
         {{0, kLeftKey, 100}},
         "Target:1:C:0 After:1::1 Shown:1::1 After:1::1 Next:2::1"},
        {"a condition that does not hold runs nothing",
         [](FeedbackDoc& d) {
             // Left is correct, so only the second feedback holds. Score becomes 1 and Shown is
             // never presented.
             d.AddFeedback(VTFeedback::Incorrect, {kScore, d.Show()});
             d.AddFeedback(VTFeedback::Correct, {kScore});
         },
         {{0, kLeftKey, 100}},
         "Target:1:C:0 After:1::1 Next:2::1"},
        {"skip remaining events",
         [](FeedbackDoc& d) {
             // Shown is still presented after the skip, but the trial's After is dropped and trial
             // U follows with Score 0.
             d.AddFeedback(VTFeedback::Incorrect, {kSkip, d.Show()});
         },
         {{0, kRightKey, 100}},
         "Target:1:E:0 Shown:1::0 Next:2::0"},
        {"restart stopped at the limit of 2",
         [](FeedbackDoc& d) {
             // With a limit of 2 repeats, four wrong answers are scheduled but only three Targets
             // appear: the first plus two restarts. The third wrong answer presents Shown and lets
             // the trial go on to After. Next is trial number 4 because each restart took a
             // number.
             d.trial->SetLimitOfRepeatsDueToFeedbackFlag(true);
             d.trial->SetNumberOfRepeatsDueToFeedback(2);
             d.AddFeedback(VTFeedback::Incorrect, {kScore, d.Show(), kRestart});
         },
         {{0, kRightKey, 100}, {1, kRightKey, 100}, {2, kRightKey, 100}, {3, kRightKey, 100}},
         "Target:1:E:0 Shown:1::1 Target:2:E:1 Shown:2::2 Target:3:E:2 Shown:3::3 After:3::3 Next:4::3"},
        {"restart until correct",
         [](FeedbackDoc& d) { d.AddFeedback(VTFeedback::Incorrect, {kRestart}); },
         {{0, kRightKey, 100}, {1, kLeftKey, 100}},
         "Target:1:E:0 Target:2:C:0 After:2::0 Next:3::0"},
        {"Go/No-Go: withholding is correct",
         [](FeedbackDoc& d) {
             // With no correct response kind, withholding is judged correct. Correct raises Score,
             // and Incorrect never presents Shown.
             d.target->EditorRequestingSetResponseTypeInZeroethCollection(CorrectKind::None);
             d.AddFeedback(VTFeedback::Correct, {kScore});
             d.AddFeedback(VTFeedback::Incorrect, {d.Show()});
         },
         {},
         "Target:1:NR:0 After:1::1 Next:2::1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackDoc doc;
        c.setUp(doc);
        EXPECT_EQ(Summary(Run(doc, c.presses)), c.rows);
    }
}

TEST_F(FeedbackRun, ARestartSkipsTheTrialsRulesAndDrawsNewLevelsOnlyWhenAsked)
{
    // The trial is restarted twice, then answered; the next trial follows. The "Cue"
    // column shows each row's level: the restarted presentations keep the level of the
    // one cut short unless the trial asks for new levels or the variable picks again
    // when feedback repeats a trial.
    struct Case
    {
        // The cues string lists the Cue level of the five rows (three Targets, After, Next) joined
        // by '|'. A null string means levels are random and checked by pattern instead.
        const char* what;
        int method, scope;
        bool trialAsks;
        const char* cues;
    } cases[] = {
        {"sequential each trial", SelectionMethod::Sequential, SelectionScope::Trial, false, "a|a|a|a|b"},
        {"sequential each trial, the trial asks", SelectionMethod::Sequential, SelectionScope::Trial, true,
         "a|b|c|c|b"},
        {"sequential each trial and repeat", SelectionMethod::Sequential, SelectionScope::TrialAndRepeat, false,
         "a|b|c|c|b"},
        {"sequential each block, the trial asks", SelectionMethod::Sequential, SelectionScope::Block, true,
         "a|a|a|a|a"},
        {"manual, the trial asks", SelectionMethod::Manual, SelectionScope::Trial, true, "a|a|a|a|a"},
        {"random each trial", SelectionMethod::RandomWithReplacement, SelectionScope::Trial, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedbackDoc doc;
        VTTrialVariable* v = Fixture::Add<VTTrialVariable>(doc.x, ElementType::TrialVariable, "Cue");
        v->SetVariableType(VariableType::Location);
        // Three location levels, renamed a, b and c below so the Cue column can be compared by
        // name.
        v->SetLevels({"(0, 0)", "(1, 1)", "(2, 2)"});
        v->GetVariable().SetMethod(c.method);
        v->GetVariable().SetScope(c.scope);
        v->GetVariable().SetFlag(true);
        v->SetSaveToDataFlag(true);
        const char* names[] = {"a", "b", "c"};
        for (size_t i = 0; i < 3; ++i) v->GetVariable().GetLevels()[i]->SetName(names[i]);
        // Whether a restart of T draws a new level for the variable.
        doc.trial->m_GetNewLevelOnRestart = c.trialAsks;
        doc.AddFeedback(VTFeedback::Incorrect, {kRestart});
        // The trial's rule counts its presentations that were not cut short.
        doc.trial->AttachRule(Fixture::MakeRule(doc.x, "Count", VTRule::kKindTrials, {}, {kScore}));
        const auto rows = Run(doc, {{0, kRightKey, 100}, {1, kRightKey, 100}, {2, kLeftKey, 100}});
        // The rule's count shows as 1 only on Next, after T finally completed. The two restarted
        // Targets and After still read 0.
        EXPECT_EQ(Summary(rows), "Target:1:E:0 Target:2:E:0 Target:3:C:0 After:3::0 Next:4::1");
        const wxString cues = Fixture::Column(rows, "Cue");
        if (c.cues) {
            EXPECT_EQ(cues, c.cues);
        } else {
            // A random level picked at each trial is kept by the presentations a restart makes.
            const wxString first = cues.BeforeFirst('|');
            // Only the first four rows, which belong to T's presentations, must share the first
            // level. Next belongs to trial U and is left out by BeforeLast.
            EXPECT_EQ(cues.BeforeLast('|'), first + "|" + first + "|" + first + "|" + first) << cues;
        }
    }
}

TEST_F(FeedbackRun, DelayedFeedbackWaitsForTheTimeLimit)
{
    for (const bool delayed : {false, true}) {
        SCOPED_TRACE(delayed ? "delayed" : "at once");
        FeedbackDoc doc;
        // A 3000 ms time limit gives delayed feedback a clear moment to wait for.
        doc.target->AcceptInputSettingsForEditor(true, true, 0, 3000, -1);
        doc.target->SetWhenToPresentFeedback(delayed);
        doc.AddFeedback(VTFeedback::Correct, {doc.Show()});
        const auto rows = Run(doc, {{0, kLeftKey, 100}});
        // The row order is the same either way; only Shown's onset moves. The ASSERT also makes
        // the row indexes below valid.
        ASSERT_EQ(Summary(rows), "Target:1:C:0 Shown:1::0" + kTail);
        double target = 0, shown = 0;
        rows[0].at("Onset_ms").ToCDouble(&target);
        rows[1].at("Onset_ms").ToCDouble(&shown);
        // With a press at 100 ms, immediate feedback puts Shown well under 3000 ms after Target's
        // onset. Delayed feedback waits at least for the time limit.
        if (delayed)
            EXPECT_GE(shown - target, 3000);
        else
            EXPECT_LT(shown - target, 3000);
    }
}

// Each case must make the builder return null and log the exact refusal, prefixed with the
// experiment's title, before anything is presented.
TEST_F(FeedbackRun, FeedbackARunCannotCarryOutRefusesItNamingTheEventAndTheFeedback)
{
    struct Case
    {
        const char* title;
        std::function<void(FeedbackDoc&)> setUp;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no response without a time limit",
         [](FeedbackDoc& d) {
             // As the expected message shows, these settings leave Target without a time limit.
             d.target->AcceptEndEventSettings(false, true, false, false);
             d.AddFeedback(VTFeedback::NoResponseAfterTimeLimit, {kScore});
         },
         "the event \"Target\" has the feedback \"There is no response after the event's time limit has elapsed\", "
         "which it can never meet: it has no time limit."},
        {"correctness on an event without responses of its own",
         [](FeedbackDoc& d) {
             // With no responses of its own, Target has nothing to judge correct or incorrect.
             d.target->GetUsedResponses().RemoveAllElements();
             d.AddFeedback(VTFeedback::Correct, {kScore});
         },
         "the event \"Target\" has the feedback \"The response is correct\", which it can never meet: it has no "
         "responses of its own, so none is judged correct or not."},
        {"a response the event does not accept",
         [](FeedbackDoc& d) {
             // Other exists in the document but is not among Target's accepted responses.
             VTResponse* other = TestKey(d.x, "Other", 9);
             d.AddFeedback(VTFeedback::ParticularResponse, {kScore}, 0, int(other->GetID()));
         },
         "the event \"Target\" has the feedback \"When response is \"Other\"\", which it can never meet: it does "
         "not accept that response."},
        {"a response that no longer exists (a document opened without it keeps the feedback)",
         [](FeedbackDoc& d) { d.AddFeedback(VTFeedback::ParticularResponse, {kScore}, 0, 77); },
         "the feedback \"When response is (missing: id 77)\" of the event \"Target\" is for the response with id "
         "77, which no longer exists."},
        {"an action only rules carry out",
         [](FeedbackDoc& d) { d.AddFeedback(VTFeedback::Always, {Action(RuleCode::ActionExitExperiment)}); },
         "the feedback \"Always, at the end of the event\" of the event \"Target\" uses \"Exit experiment\", which a "
         "run cannot carry out after an event."},
        {"an event that no longer exists",
         [](FeedbackDoc& d) { d.AddFeedback(VTFeedback::Always, {Action(RuleCode::ActionPresentEvent, 987654)}); },
         "the feedback \"Always, at the end of the event\" of the event \"Target\" presents the event with id "
         "987654, which no longer exists."},
        {"a parameter that no longer exists",
         [](FeedbackDoc& d) {
             d.AddFeedback(VTFeedback::Always,
                           {ParameterAction("Nope", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1)});
         },
         "the feedback \"Always, at the end of the event\" of the event \"Target\" uses \"Increment counter\" with "
         "the parameter \"Nope\", which no longer exists."},
        {"a feedback's own presented event is checked too",
         [](FeedbackDoc& d) {
             d.AddFeedback(VTFeedback::Always, {d.Show()});
             // Shown now ends as soon as it is presented, so its own AnyResponse feedback can
             // never hold. Events reached only through feedback are checked as well.
             d.shown->AcceptEndEventSettings(true, false, false, false);
             auto* f = new VTFeedback(&d.x, VTFeedback::AnyResponse, 0, -1);
             f->SetActionList(ActionFactory::MakeActionListFromOrderForms(&d.x, {kScore}, "", 1));
             d.shown->GetFeedbackSet().AddFeedback(f);
         },
         "the event \"Shown\" has the feedback \"When there is a response\", which it can never meet: it ends as "
         "soon as it is presented."},
        {"Restart trial in a trial rule",
         [](FeedbackDoc& d) {
             // Restart trial used in a trial's rule rather than in an event's feedback.
             d.trial->AttachRule(Fixture::MakeRule(d.x, "Again", VTRule::kKindTrials, {}, {kRestart}));
         },
         "the rule \"Again\" uses \"Restart trial\", which only an event's feedback can carry out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Clearing the log keeps an earlier case's message from satisfying this case's check.
        TestSupport::ClearLog();
        FeedbackDoc doc;
        c.setUp(doc);
        doc.x.GetRunOptions().SetGroupID(int(doc.group->GetID()));
        VTCompiledExperiment compiled({});
        EXPECT_EQ(doc.x.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr);
        // The logged error is the title prefix followed by the case's message.
        const wxString whole = wxString("The experiment \"Feedback\" cannot run: ") + wxString::FromUTF8(c.message);
        EXPECT_TRUE(TestSupport::LogContains(whole, wxLOG_Error + 0)) << TestSupport::LogAsText();
    }
}
