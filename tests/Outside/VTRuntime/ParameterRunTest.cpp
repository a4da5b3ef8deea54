// Parameters in real runs: for each parameter action and criterion a tiny experiment
// built through the data model (rules composed of order forms), run by the compiled
// experiment, and checked in the parameter columns of its data file; what a run cannot
// carry out is refused naming the rule; a renamed and a deleted parameter, then the run.

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/uiaction.h>

#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTRule.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FixtureExperiment.h"
#include "RunDriver.h"
#include "TestSupport.h"
#include "TimeScale.h"
#include "VTRuntime/VTCompiledExperiment.h"

using namespace Vantrel;
namespace RC = Vantrel::RuleCode;

namespace {

using Fixture::Column;
using Fixture::Row;
using RuleForms::BuiltIn;
using RuleForms::FromParameter;
using RuleForms::ParameterAction;
using RuleForms::ParameterCriterion;
using RuleForms::TimerCriterion;

// The limit flags default to false, so Counter("Score", 5) has no bounds; a limit counts only with
// its flag set, as in the case that stops at minimum 0 (3, then 1, then 0).
OrderFormForParameterCreation Counter(const wxString& name, int initial, bool hasMin = false, int min = 0,
                                      bool hasMax = false, int max = 0)
{
    OrderFormForParameterCreation p(name, ParameterType::Counter);
    p.initialValue = initial;
    p.hasMin = hasMin;
    p.min = min;
    p.hasMax = hasMax;
    p.max = max;
    return p;
}

// The initial text goes into the form's `text` field; a counter's `initialValue` is left as the
// constructor sets it.
OrderFormForParameterCreation Text(const wxString& name, const wxString& initial)
{
    OrderFormForParameterCreation p(name, ParameterType::Text);
    p.text = initial;
    return p;
}

// Only a name and a type, for the Response, Timer and Collection parameters, which these tests
// give no starting value.
OrderFormForParameterCreation Of(const wxString& name, int type) { return OrderFormForParameterCreation(name, type); }

// The criterion tests use different steps (1, 10, 100, …) so the sum in "Hits" shows which rules
// fired; for example 101 means the Hit(1) and Hit(100) rules fired and the Hit(10) rule did not.
OrderFormForActionCreation Hit(int by = 1)
{
    return ParameterAction("Hits", ParameterType::Counter, RC::ParamIncrementCounter, by);
}

struct RuleSpec
{
    // With an empty list the rule has no condition and its actions run on every presentation.
    std::vector<ExpressionFromGUI> criteria;  // none: always
    std::vector<OrderFormForActionCreation> actions;
};

// `kind` picks trial or block rules; the refusal test relies on it to put a trial-only action into
// a block's rule.
VTRule* MakeRule(VTExperiment& x, const wxString& name, int kind, const RuleSpec& spec)
{
    return Fixture::MakeRule(x, name, kind, spec.criteria, spec.actions);
}

// One block with one trial presented `presentations` times; each presentation has
// `events` events that wait for a key when keys are pressed, else end after 20 ms.
struct TinyExperiment
{
    VTExperiment x;
    // These point at elements added to `x`. Later steps use them to attach rules and responses and
    // to pick the group for the run.
    VTBlock* block;
    VTTrial* trial;
    VTParticipantGroup* group;

    TinyExperiment(unsigned presentations, unsigned events, bool keys)
    {
        x.SetTitle("Parameters");
        block = Fixture::Add<VTBlock>(x, ElementType::Block, "B");
        trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
        for (unsigned e = 0; e < events; ++e)
            trial->AddUsedEvent(Fixture::TextEvent(x, wxString::Format("E%u", e + 1), "+", keys ? -1 : 20));
        trial->SetRepetitions(presentations);
        block->AddUsedTrial(trial);
        group = Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "G");
        // Set so that group G runs the single block. Without it, the run might present nothing,
        // and the data file would have no rows to check.
        group->m_RunAllBlocks = true;
    }

    void AddParameters(const std::vector<OrderFormForParameterCreation>& parameters)
    {
        // A refused form fails the test here, so a duplicate or bad parameter is not hidden behind
        // a wrong column later.
        for (const OrderFormForParameterCreation& p : parameters) EXPECT_TRUE(x.GetParameters()->AddNewItem(p));
    }
    void AddTrialRules(const std::vector<RuleSpec>& rules)
    {
        // Rules are attached in list order and named "rule 1", "rule 2", …. The order matters
        // because a later rule sees what an earlier one changed, as in the reset case.
        for (size_t i = 0; i < rules.size(); ++i)
            trial->AttachRule(MakeRule(x, wxString::Format("rule %zu", i + 1), VTRule::kKindTrials, rules[i]));
    }
    // Keyboard responses every event accepts (the event then takes no other key).
    void AcceptResponses(const std::vector<VTResponse*>& responses)
    {
        for (unsigned e = 0; e < trial->GetNumberOfUsedEvents(); ++e) {
            VTEvent* event = trial->GetUsedEvent(e);
            // Every given response is attached to each event, and then the event's response type
            // is set.
            for (VTResponse* r : responses) event->GetUsedResponses().AddChildElement(r);
            event->SetResponseType(2, -1, 0);
        }
    }

    // Runs it, pressing `keys` one per event ('\b' is Backspace); the rows written.
    std::vector<Row> Run(const std::string& keys, wxArrayString* columns = nullptr)
    {
        // `m_Runs` numbers the files, so a second Run on the same experiment gets a new file
        // instead of reading the old one's rows.
        const wxString path =
            wxFileName(TestSupport::MakeTempFolder("parameters"), wxString::Format("run%d.txt", ++m_Runs))
                .GetFullPath();
        // The run is told to use group G, whose block runs all of its trials.
        x.GetRunOptions().SetGroupID(int(group->GetID()));
        x.GetRunOptions().SetSubjectName("p01");
        // The data file at `path` is what ReadRows reads back once the run has ended.
        x.GetRunOptions().SetSaveCollectedDataFlag(true, path);
        VTCompiledExperiment compiled({});
        RunDriver driver;
        // With no keys nothing is scheduled, and each event ends by its 20 ms limit.
        if (!keys.empty()) {
            driver.FocusPresentation();
            // Each key once its event is on screen (the report counts the onsets as the run goes).
            unsigned long long onset = 0;
            // Each key waits for its own onset count, n = 1, 2, 3, …. With "YNY", for example, Y
            // is pressed once the first event is on screen, N at the second and Y at the third.
            for (char key : keys)
                driver.Then(
                    0, [key] { wxUIActionSimulator().Char(key == '\b' ? int(WXK_BACK) : int(key)); },
                    [&compiled, n = ++onset] { return compiled.GetLastReport().onsets >= n; });
            driver.Begin();
        }
        // A failed build returns nullptr, and the log is printed with the failure so the refusal
        // can be seen.
        EXPECT_NE(x.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr) << TestSupport::LogAsText();
        EXPECT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
        // The driver is stopped after every run, even when nothing was scheduled.
        driver.Stop();
        return Fixture::ReadRows(path, columns);
    }

private:
    int m_Runs = 0;
};

struct ParameterCase
{
    const char* title;
    // Saved to the data file because the forms keep their default, unlike the hidden counter set
    // up in a later test.
    std::vector<OrderFormForParameterCreation> parameters;  // all saved to the data file
    std::vector<RuleSpec> rules;                            // the trial's rules, in order
    const char* column;                                     // the column checked
    // Its values over the rows: each row shows the value before that presentation's rules.
    std::string expected;
    // A non-empty string also makes the events wait for keys instead of their 20 ms limit.
    std::string keys = {};  // one per event; empty: events end by their time limit
    // Defaults are three presentations of one event, which gives three rows.
    unsigned presentations = 3;
    unsigned events = 1;
};

// Each case's tiny experiment run, its column checked.
void RunCases(const std::vector<ParameterCase>& cases)
{
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.title);
        // The log is cleared for each case so that a failure prints only that case's messages.
        TestSupport::ClearLog();
        // Events wait for keys exactly when the case gives keys to press.
        TinyExperiment tiny(c.presentations, c.events, !c.keys.empty());
        tiny.AddParameters(c.parameters);
        tiny.AddTrialRules(c.rules);
        EXPECT_EQ(Column(tiny.Run(c.keys), c.column), c.expected);
    }
}

class ParameterRun : public ::testing::Test
{
protected:
    // Each test starts with an empty log, so the LogContains checks and the printed logs see only
    // that test's messages.
    void SetUp() override { TestSupport::ClearLog(); }
    // The deletion test installs an answerer that confirms everything; it is reset so that the
    // answerer cannot reach other tests.
    void TearDown() override { VTDeletionMgr::SetAnswerer(nullptr); }
};

}  // namespace

TEST_F(ParameterRun, EachParameterActionChangesItsColumnAsDocumented)
{
    const int C = ParameterType::Counter, T = ParameterType::Text;
    // Traces: the maximum case goes 0, 2, then 4 held at 3; 2147483600 + 2147483647 would overflow
    // an int and is held at 2147483647; in the reset case 1 + 5 = 6 is not above 8, then 6 + 5 =
    // 11 is, so it goes back to 1.
    const std::vector<ParameterCase> cases = {
        {"set counter",
         {Counter("Score", 5)},
         {{{}, {ParameterAction("Score", C, RC::ParamSetCounter, 9)}}},
         "Score",
         "5|9|9"},
        {"increment counter",
         {Counter("Score", 0)},
         {{{}, {ParameterAction("Score", C, RC::ParamIncrementCounter, 2)}}},
         "Score",
         "0|2|4"},
        {"decrement counter stops at its minimum",
         {Counter("Score", 3, true, 0)},
         {{{}, {ParameterAction("Score", C, RC::ParamDecrementCounter, 2)}}},
         "Score",
         "3|1|0"},
        {"increment counter stops at its maximum",
         {Counter("Score", 0, false, 0, true, 3)},
         {{{}, {ParameterAction("Score", C, RC::ParamIncrementCounter, 2)}}},
         "Score",
         "0|2|3"},
        {"increment beyond the 32-bit range stops at its end",
         {Counter("Score", 2147483600)},
         {{{}, {ParameterAction("Score", C, RC::ParamIncrementCounter, 2147483647)}}},
         "Score",
         "2147483600|2147483647|2147483647"},
        {"reset a counter (a later rule reads the changed value)",
         {Counter("Score", 1)},
         {{{}, {ParameterAction("Score", C, RC::ParamIncrementCounter, 5)}},
          {{ParameterCriterion("Score", C, RC::OpGreater, RC::RhsNumber, 8)},
           {ParameterAction("Score", 0, RC::ParamReset)}}},
         "Score",
         "1|6|1"},
        {"reset a text",
         {Text("Note", "a")},
         {{{}, {ParameterAction("Note", T, RC::ParamAppendText, -1, "b")}},
          {{ParameterCriterion("Note", T, RC::OpEqual, RC::RhsText, -1, "abb")},
           {ParameterAction("Note", 0, RC::ParamReset)}}},
         "Note",
         "a|ab|a"},
        {"set text",
         {Text("Note", "a")},
         {{{}, {ParameterAction("Note", T, RC::ParamSetText, -1, "hi there")}}},
         "Note",
         "a|hi there|hi there"},
        {"append to text",
         {Text("Note", "a")},
         {{{}, {ParameterAction("Note", T, RC::ParamAppendText, -1, "b")}}},
         "Note",
         "a|ab|abb"},
        {"set counter from another",
         {Counter("Score", 0), Counter("Source", 7)},
         {{{}, {FromParameter("Score", C, RC::ParamSetCounter, "Source")}}},
         "Score",
         "0|7|7"},
        {"increment counter by another",
         {Counter("Score", 1), Counter("Step", 3)},
         {{{}, {FromParameter("Score", C, RC::ParamIncrementCounter, "Step")}}},
         "Score",
         "1|4|7"},
        {"decrement counter by another",
         {Counter("Step", 3), Counter("Down", 10)},
         {{{}, {FromParameter("Down", C, RC::ParamDecrementCounter, "Step")}}},
         "Down",
         "10|7|4"},
        {"set and append text from another",
         {Text("Note", "x"), Text("Other", "yz"), Text("Copy", "")},
         {{{},
           {FromParameter("Note", T, RC::ParamAppendText, "Other"),
            FromParameter("Copy", T, RC::ParamSetText, "Note")}}},
         "Copy",
         "|xyz|xyzyz"},
        {"store typed text (Backspace takes the last character; each trial starts empty)",
         {Text("Typed", "")},
         {{{}, {ParameterAction("Typed", T, RC::ParamStoreTypedText)}}},
         "Typed",
         "|||A|A|A",
         "AB\bCDE",
         2,
         3},
        {"store a response that is none of the experiment's: unset",
         {Of("Answer", ParameterType::Response)},
         {{{}, {ParameterAction("Answer", ParameterType::Response, RC::ParamStoreResponse)}}},
         "Answer",
         "||",
         "QQQ"},
    };
    // Every case runs in its own fresh experiment, so no parameter value carries from one case to
    // the next.
    RunCases(cases);
}

TEST_F(ParameterRun, StoredResponsesAndTheirCriteria)
{
    // The run has three presentations, each one waiting for a key.
    TinyExperiment tiny(3, 1, true);
    VTResponse* yes = Fixture::KeyResponse(tiny.x, "Yes", 'Y');
    VTResponse* no = Fixture::KeyResponse(tiny.x, "No", 'N');
    // Only Y and N are accepted, so each presentation takes one of the two.
    tiny.AcceptResponses({yes, no});
    tiny.AddParameters({Of("Answer", ParameterType::Response), Counter("Hits", 0)});
    const int R = ParameterType::Response;
    // The editor stores "unset (no stored response)" as the undefined response's id.
    tiny.AddTrialRules(
        {{{ParameterCriterion("Answer", R, RC::OpEqual, RC::RhsNumber, -4444)}, {Hit(1)}},
         {{ParameterCriterion("Answer", R, RC::OpEqual, RC::RhsNumber, int(yes->GetID()))}, {Hit(10)}},
         {{ParameterCriterion("Answer", R, RC::OpNotEqual, RC::RhsNumber, int(no->GetID()))}, {Hit(100)}},
         {{}, {ParameterAction("Answer", R, RC::ParamStoreResponse)}}});
    // Presentation 1 sees unset: +1, and +100 because unset is not No, which gives 101. Y is
    // stored, so presentation 2 adds 10 and 100, giving 211, and then N is stored.
    const std::vector<Row> rows = tiny.Run("YNY");
    EXPECT_EQ(Column(rows, "Answer"), "|Yes|No");
    // Unset and not No; then Yes and not No; then No.
    EXPECT_EQ(Column(rows, "Hits"), "0|101|211");
}

TEST_F(ParameterRun, EachParameterCriterionTestsTheLiveValue)
{
    const int C = ParameterType::Counter, T = ParameterType::Text;
    // Score rises before the criteria are tested, so presentation 1 tests 1 (only "< 2" holds,
    // +10) and presentation 2 tests 2 (only "> 1" holds, +1), giving 10 and then 11.
    const std::vector<ParameterCase> cases = {
        {"counter against a number",
         {Counter("Score", 0), Counter("Hits", 0)},
         {{{}, {ParameterAction("Score", C, RC::ParamIncrementCounter, 1)}},
          {{ParameterCriterion("Score", C, RC::OpGreater, RC::RhsNumber, 1)}, {Hit()}},
          {{ParameterCriterion("Score", C, RC::OpLess, RC::RhsNumber, 2)}, {Hit(10)}},
          {{ParameterCriterion("Score", C, RC::OpEqual, RC::RhsNumber, 3)}, {Hit(100)}}},
         "Hits",
         "0|10|11"},
        {"counter against another counter",
         {Counter("A", 2), Counter("B", 2), Counter("Hits", 0)},
         {{{ParameterCriterion("A", C, RC::OpEqual, RC::RhsParameter, -1, "B")}, {Hit()}},
          {{ParameterCriterion("A", C, RC::OpGreater, RC::RhsParameter, -1, "B")}, {Hit(10)}},
          {{}, {ParameterAction("A", C, RC::ParamIncrementCounter, 1)}}},
         "Hits",
         "0|1|11"},
        {"timer in the row's unit, started and read",
         {Of("Clock", ParameterType::Timer), Counter("Hits", 0)},
         {{{}, {ParameterAction("Clock", ParameterType::Timer, RC::ParamStartTimer)}},
          {{TimerCriterion("Clock", RC::OpLess, 1, "minutes")}, {Hit()}},
          {{TimerCriterion("Clock", RC::OpGreater, 30, "seconds")}, {Hit(10)}},
          {{TimerCriterion("Clock", RC::OpGreater, 0, "milliseconds")}, {Hit(100)}}},
         "Hits",
         "0|1|102"},  // at its start the timer reads 0 ms
        {"text functions",
         {Text("Note", "hello world"), Counter("Hits", 0)},
         {{{ParameterCriterion("Note", T, RC::OpContains, RC::RhsText, -1, "lo w")}, {Hit(1)}},
          {{ParameterCriterion("Note", T, RC::OpBeginsWith, RC::RhsText, -1, "world")}, {Hit(10)}},
          {{ParameterCriterion("Note", T, RC::OpEndsWith, RC::RhsText, -1, "world")}, {Hit(100)}},
          {{ParameterCriterion("Note", T, RC::OpNotEqual, RC::RhsText, -1, "x")}, {Hit(1000)}},
          {{ParameterCriterion("Note", T, RC::OpDoesNotContain, RC::RhsText, -1, "z")}, {Hit(10000)}},
          {{ParameterCriterion("Note", T, RC::OpEqual, RC::RhsText, -1, "hello world")}, {Hit(100000)}}},
         "Hits",
         "0|111101|222202"},
        {"text against another text",
         {Text("Note", "ab"), Text("Other", "ab"), Counter("Hits", 0)},
         {{{ParameterCriterion("Note", T, RC::OpEqual, RC::RhsParameter, -1, "Other")}, {Hit()}},
          {{}, {ParameterAction("Other", T, RC::ParamAppendText, -1, "c")}}},
         "Hits",
         "0|1|1"},
        {"last typed text against a text parameter",
         {Text("Note", "A"), Counter("Hits", 0)},
         {{{BuiltIn(RC::BuiltInLastTypedText, RC::OpBeginsWith, -1,
                    [](auto& f) { f.rhsKind = RC::RhsParameter, f.text = "Note"; })},
           {Hit()}}},
         "Hits",
         "0|1|1",
         "ABA"},
    };
    RunCases(cases);
}

TEST_F(ParameterRun, TimersCountOnlyWhileStartedAndRandomNumbersStayWithinTheLimits)
{
    // Four presentations, ended by time, so every row waits the 20 ms limit and the timer has time
    // to move.
    TinyExperiment tiny(4, 1, false);
    // Dice starts at 5 with both limits set. A random counter needs both; the refusal test checks
    // the case where they are missing.
    tiny.AddParameters({Of("Clock", ParameterType::Timer), Counter("Dice", 5, true, 4, true, 6)});
    const int Tm = ParameterType::Timer;
    // The timer starts on presentation 1 and pauses on presentation 2, and Dice gets a new random
    // value on every presentation.
    tiny.AddTrialRules({{{BuiltIn(RC::BuiltInTrialPresentationCountRule, RC::OpEqual, 1)},
                         {ParameterAction("Clock", Tm, RC::ParamStartTimer)}},
                        {{BuiltIn(RC::BuiltInTrialPresentationCountRule, RC::OpEqual, 2)},
                         {ParameterAction("Clock", Tm, RC::ParamPauseTimer)}},
                        {{}, {ParameterAction("Dice", ParameterType::Counter, RC::ParamRandomCounter)}}});
    const std::vector<Row> rows = tiny.Run("");
    ASSERT_EQ(rows.size(), 4u);
    double ms[4] = {};
    // Every Clock cell has to read as a number before the comparisons below mean anything.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(rows[size_t(i)].at("Clock").ToCDouble(&ms[i])) << i;
    EXPECT_EQ(rows[0].at("Clock"), "0.000");  // not started yet
    EXPECT_GT(ms[1], 0);
    EXPECT_GT(ms[2], ms[1]);  // it ran on until the second presentation's rules paused it
    EXPECT_EQ(ms[3], ms[2]);  // paused: it keeps its time
    EXPECT_EQ(rows[0].at("Dice"), "5");
    // Rows 2 to 4 show values drawn by the random action, which must stay within 4 to 6 inclusive.
    for (int i = 1; i < 4; ++i) {
        long dice = 0;
        ASSERT_TRUE(rows[size_t(i)].at("Dice").ToLong(&dice));
        EXPECT_GE(dice, 4);
        EXPECT_LE(dice, 6);
    }
}

TEST_F(ParameterRun, OnlyParametersSavedToTheDataFileAreColumnsAfterTheOthers)
{
    TinyExperiment tiny(1, 1, false);
    // This counter is not saved to the data file, so it must not appear as a column.
    OrderFormForParameterCreation hidden = Counter("Hidden", 4);
    hidden.saveToDataFile = false;
    // Parameter columns come last, in the order the parameters were added, skipping the hidden
    // one.
    tiny.AddParameters({Counter("Score", 3), hidden, Text("Note", "tab\there"), Of("Pool", ParameterType::Collection)});
    wxArrayString columns;
    const std::vector<Row> rows = tiny.Run("", &columns);
    ASSERT_GE(columns.size(), 3u);
    EXPECT_EQ(columns[columns.size() - 3], "Score");
    EXPECT_EQ(columns[columns.size() - 2], "Note");
    EXPECT_EQ(columns.back(), "Pool");
    EXPECT_EQ(columns.Index("Hidden"), wxNOT_FOUND);
    ASSERT_EQ(rows.size(), 1u);
    // The tab inside the text reaches the data file as a space.
    EXPECT_EQ(rows[0].at("Note"), "tab here");
    // A collection with nothing added to it is written as "0".
    EXPECT_EQ(rows[0].at("Pool"), "0");
}

TEST_F(ParameterRun, WhatARunCannotCarryOutWithParametersRefusesItNamingTheRule)
{
    const int C = ParameterType::Counter;
    struct Case
    {
        const char* title;
        RuleSpec rule;
        int kind;
        const char* message;
    };
    // Each message must follow the experiment's refusal prefix exactly, with the rule's name and
    // the parameter's name quoted.
    const std::vector<Case> cases = {
        {"an action on a parameter that no longer exists",
         {{}, {ParameterAction("Gone", C, RC::ParamIncrementCounter, 1)}},
         VTRule::kKindTrials,
         "the rule \"R\" uses \"Increment counter\" with the parameter \"Gone\", which no longer exists."},
        {"an action on a parameter of another type",
         {{}, {ParameterAction("Note", C, RC::ParamIncrementCounter, 1)}},
         VTRule::kKindTrials,
         "the rule \"R\" uses \"Increment counter\" with the parameter \"Note\", which is not a counter."},
        {"a random number for a counter without both limits",
         {{}, {ParameterAction("Score", C, RC::ParamRandomCounter)}},
         VTRule::kKindTrials,
         "the rule \"R\" uses \"Assign random number (to counter)\" with the counter \"Score\", which needs both a "
         "minimum and a maximum."},
        {"a criterion whose parameter was lost",
         {{ParameterCriterion("", C, RC::OpEqual, RC::RhsNumber, 1)}, {ParameterAction("Score", 0, RC::ParamReset)}},
         VTRule::kKindTrials,
         "the rule \"R\" uses \"Parameter\" with a parameter that no longer exists."},
        {"storing the trial's response in a block's rule",
         {{}, {ParameterAction("Answer", ParameterType::Response, RC::ParamStoreResponse)}},
         VTRule::kKindBlocks,
         "the rule \"R\" uses \"Store participant's response\", which only trial rules can carry out, and a block "
         "uses the rule."},
        {"adding the trial to a parameter that is no collection",
         {{}, {ParameterAction("Score", ParameterType::Collection, RC::ParamAddTrialToCollection)}},
         VTRule::kKindTrials,
         "the rule \"R\" uses \"Add trial to collection\" with the parameter \"Score\", which is not a collection "
         "of trials."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestSupport::ClearLog();
        TinyExperiment tiny(1, 1, false);
        tiny.AddParameters({Counter("Score", 0), Text("Note", ""), Of("Answer", ParameterType::Response),
                            Of("Pool", ParameterType::Collection)});
        VTRule* rule = MakeRule(tiny.x, "R", c.kind, c.rule);
        // The block-kind rule is attached to the block. That is what lets the block use an action
        // only trial rules can carry out.
        if (c.kind == VTRule::kKindTrials)
            tiny.trial->AttachRule(rule);
        else
            tiny.block->AttachRule(rule);
        tiny.x.GetRunOptions().SetGroupID(int(tiny.group->GetID()));
        VTCompiledExperiment compiled({});
        // A refused build returns nullptr, and no run is tried.
        EXPECT_EQ(tiny.x.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr);
        const wxString whole = wxString("The experiment \"Parameters\" cannot run: ") + c.message;
        // The complete sentence must be logged at error level; a partial match or a lower level
        // does not count.
        EXPECT_TRUE(TestSupport::LogContains(whole, wxLOG_Error + 0)) << TestSupport::LogAsText();
    }
}

TEST_F(ParameterRun, ARenamedAndADeletedParameterThenTheDocumentRuns)
{
    TinyExperiment tiny(3, 1, false);
    tiny.AddParameters({Counter("Score", 0), Counter("Gone", 0)});
    const int C = ParameterType::Counter;
    // Before the changes, rule 2 would add 1 to "Gone" and 10 to "Score" while "Gone" is below 5.
    tiny.AddTrialRules({{{}, {ParameterAction("Score", C, RC::ParamIncrementCounter, 1)}},
                        {{ParameterCriterion("Gone", C, RC::OpLess, RC::RhsNumber, 5)},
                         {ParameterAction("Gone", C, RC::ParamIncrementCounter, 1),
                          ParameterAction("Score", C, RC::ParamIncrementCounter, 10)}}});
    // Renamed as the parameters dialog does it: the stored record replaced under its old name.
    OrderFormForParameterCreation score = tiny.x.GetParameters()->ItemDataAtIndex(0);
    score.name = "Points";
    // The record is replaced under its old name, so the rules that name "Score" are expected to
    // follow the rename to "Points".
    ASSERT_TRUE(tiny.x.GetParameters()->ReplaceItem("Score", score));
    // The answerer confirms every deletion prompt, so the deletion goes ahead without a dialog.
    VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
    ASSERT_TRUE(VTDeletionMgr(nullptr, &tiny.x, wxString("Gone")).HandleDeletionOfParameter());

    wxArrayString columns;
    const std::vector<Row> rows = tiny.Run("", &columns);
    // Neither the deleted name nor the old name may remain as a column.
    EXPECT_EQ(columns.Index("Gone"), wxNOT_FOUND);
    EXPECT_EQ(columns.Index("Score"), wxNOT_FOUND);
    // The second rule lost its criterion and the action on "Gone": it now always adds 10.
    EXPECT_EQ(Column(rows, "Points"), "0|11|22");
}
