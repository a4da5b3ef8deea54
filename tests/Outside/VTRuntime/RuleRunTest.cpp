// Rules steering real runs: for each criterion and action the run carries out, a tiny
// experiment run by the engine with responses injected through the test input plug-in
// on a stepping run clock, checked on the data file's block, trial and event sequence.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>

#include "TestPlugInAccess.h"
#include "SteppingClock.h"
#include "TestInputRun.h"
#include "TestSupport.h"
#include "TimeScale.h"
#include "VTPlugInCommon/VTPlugInKinds.h"
#include "VTPlugInCommon/VTPresenter.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTRuntime/VTPlugIn.h"
#include "VTRuntime/VTRunEngine.h"

using namespace Vantrel;

namespace {

// The response IDs are what LastResponse criteria compare against. The keys are what the injected
// presses send. The test plug-in's answer on key 2 is scored correct and key 3 wrong.
constexpr int kCorrectID = 101, kWrongID = 102;
constexpr int kCorrectKey = 2, kWrongKey = 3;
constexpr int kWarnEventID = 900;
constexpr int kBlock1 = 1, kBlock2 = 2, kBlock3 = 3;

// Builds a response of the test input plug-in on port 1. Its correct flag decides how the trial is
// scored, which BlockPercentCorrect counts; its name is "right" or "wrong".
VTPlannedResponse Answer(int id, int key, bool correct)
{
    VTPlannedResponse r;
    r.responseID = id;
    r.pluginID = VTTEST_INPUT_PLUGIN_ID;
    r.key = key;
    r.port = 1;
    r.name = correct ? "right" : "wrong";
    r.correct = correct;
    return r;
}

// The label is the event's name, so the data file's event field reads "E" or "Warn". Only answered
// events accept both responses, and any of them ends the event.
VTPlannedEvent Event(int id, const wxString& name, int limitMs, bool answered)
{
    VTPlannedEvent e;
    e.eventID = id;
    e.name = name;
    e.pluginID = 330;
    e.kind = VTPlannedEvent::StimulusKind::Text;
    e.text = e.stimulusLabel = name;
    e.timeLimitMs = limitMs;
    e.recordsResponses = answered;
    e.anyResponseEnds = answered;  // unanswered: takes no input at all
    if (answered) e.accepted = {Answer(kCorrectID, kCorrectKey, true), Answer(kWrongID, kWrongKey, false)};
    return e;
}

// Each trial gets one answered event "E" with a 2000 ms limit. Trial IDs are derived from the
// block ID; for block 1 they are 11, 12 and 13, and each event ID is its trial ID times ten, e.g.
// 110.
VTPlannedBlock Block(int id, const wxString& name, const std::vector<wxString>& trials)
{
    VTPlannedBlock block;
    block.blockID = id;
    block.name = name;
    for (const wxString& trialName : trials) {
        VTPlannedTrial trial;
        // For the first trial of block 2, 2 * 10 + 0 + 1 gives 21, so its event is 210.
        trial.trialID = id * 10 + int(block.trials.size()) + 1;
        trial.name = trialName;
        trial.events.push_back(Event(trial.trialID * 10, "E", 2000, true));
        block.trials.push_back(trial);
    }
    return block;
}

// B1 (T1, T2, T3) and B2 (U1) in order; B3 (V1) and the event "Warn" only for rules.
VTRunPlan BasePlan()
{
    VTRunPlan plan;
    plan.experimentName = "Rules";
    plan.blocks = {Block(kBlock1, "B1", {"T1", "T2", "T3"}), Block(kBlock2, "B2", {"U1"})};
    // Blocks listed here run only when a PresentBlock action names them; B3 never appears in a run
    // without one.
    plan.otherBlocks = {Block(kBlock3, "B3", {"V1"})};
    // Warn lasts 20 ms and takes no input, so it never waits for a press and never shifts which
    // answered event a press goes to.
    plan.ruleEvents = {Event(kWarnEventID, "Warn", 20, false)};
    return plan;
}

// The defaults let a criterion with no comparison, such as Always, be written with its kind alone.
VTPlannedCriterion Criterion(VTCriterionKind kind, VTCompare compare = VTCompare::Equal, double number = 0,
                             const wxString& text = wxString())
{
    VTPlannedCriterion c;
    c.kind = kind;
    c.compare = compare;
    c.number = number;
    c.text = text;
    return c;
}

// A target of -1 serves actions that need none. PresentEvent and PresentBlock pass an event or
// block ID.
VTPlannedAction Action(VTActionKind kind, int target = -1)
{
    VTPlannedAction action;
    action.kind = kind;
    action.target = target;
    return action;
}

// Only the main blocks are searched, so V1 in B3 cannot be named. An unknown name throws, which
// fails the whole test rather than one case.
VTPlannedTrial& Trial(VTRunPlan& plan, const wxString& name)
{
    for (VTPlannedBlock& block : plan.blocks)
        for (VTPlannedTrial& trial : block.trials)
            if (trial.name == name) return trial;
    throw std::runtime_error("no such trial");
}

// Any name not among the main blocks yields the first of otherBlocks, which is B3 in BasePlan. It
// therefore needs otherBlocks to be non-empty.
VTPlannedBlock& BlockNamed(VTRunPlan& plan, const wxString& name)
{
    for (VTPlannedBlock& block : plan.blocks)
        if (block.name == name) return block;
    return plan.otherBlocks.front();
}

// Rules live once in plan.rules and are named "rule 1", "rule 2" and so on. Trials and blocks hold
// the returned index, so a rule does nothing until OnTrials, OnAllTrials or BlockNamed attaches
// it.
size_t AddRule(VTRunPlan& plan, std::vector<VTPlannedCriterion> criteria, std::vector<VTPlannedAction> actions)
{
    VTPlannedRule rule;
    rule.name = wxString::Format("rule %zu", plan.rules.size() + 1);
    rule.criteria = std::move(criteria);
    rule.actions = std::move(actions);
    plan.rules.push_back(rule);
    return plan.rules.size() - 1;
}

// The same rule index may be added to several trials; each of them evaluates it.
void OnTrials(VTRunPlan& plan, std::initializer_list<const char*> trials, size_t rule)
{
    for (const char* name : trials) Trial(plan, name).rules.push_back(rule);
}

// Covers the trials of the main blocks only; B3's V1 gets no rule this way.
void OnAllTrials(VTRunPlan& plan, size_t rule)
{
    for (VTPlannedBlock& block : plan.blocks)
        for (VTPlannedTrial& trial : block.trials) trial.rules.push_back(rule);
}

// A response injected into answered event number `eventInput` (from 0), `delayMs` after it began.
struct Press
{
    // Counts only answered events, in the order the run presents them. In BasePlan, 0 is T1, 1 is
    // T2, 2 is T3 and 3 is U1; Warn events, which take no input, are never counted.
    int eventInput;
    int key;
    // Converted to microseconds when scheduled, e.g. 5 becomes 5000.
    int delayMs;
};

// name labels the case in failures, rules edits a fresh BasePlan, and presses are injected before
// the run.
struct RuleCase
{
    const char* name;
    std::function<void(VTRunPlan&)> rules;
    std::vector<Press> presses;
    // Each data row as "block:n/trial:n/event:n", names and presentation numbers.
    std::string rows;
};

// A file that cannot be opened gives an empty vector, since the first getline already fails.
std::vector<wxString> ReadLines(const wxString& path)
{
    std::vector<wxString> lines;
    std::ifstream in(path.utf8_string());
    for (std::string line; std::getline(in, line);) lines.push_back(wxString::FromUTF8(line));
    return lines;
}

// Rows when no rule fires. Block numbers count block presentations in the run. Trial numbers count
// trial presentations within a block presentation, and event numbers count events within the
// trial.
const std::string kPlain = "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1";

class RuleRun : public TestInputRun
{
protected:
    // Runs the plan saving its data; the rows of the data file as in RuleCase::rows.
    VTRunOutcome RunAndRead(const VTRunPlan& plan, const std::vector<Press>& presses, std::vector<std::string>& rows,
                            std::vector<wxString>* linesOut = nullptr, VTRunReport* reportOut = nullptr)
    {
        // The plug-in is reset before this run's presses are scheduled.
        m_Access.reset();
        for (const Press& p : presses)
            m_Access.scheduleOnEvent(p.eventInput, p.key, 1, 1, (unsigned long long)(p.delayMs) * 1000);
        VTRunSettings settings;
        settings.saveData = true;
        settings.dataFile = wxFileName(TestSupport::MakeTempFolder("data"), "rules.txt").GetFullPath();
        settings.subjectName = "p01";
        // Without the loaded input plug-ins, the test device's presses could not answer events. A
        // run that relies on them alone is refused, as a later test shows.
        settings.inputPlugins = VTRunEngine::AllLoadedInputPlugins();
        VTRunReport report;
        VTRunOutcome outcome;
        {
            // The stepping clock is in place only while the run goes; its scope ends before the
            // data file is read.
            SteppingClock clock;
            outcome = VTRunEngine::Run(plan, settings, &report);
        }
        const std::vector<wxString> lines = ReadLines(settings.dataFile);
        // The header is nine lines; each row names block, trial and event first.
        rows.clear();
        // The nine header lines are skipped. Names come from the file's first three fields, and
        // numbers come from the report row at the same position r. "Stopped" lines are skipped
        // without taking a report row.
        for (size_t i = 9, r = 0; i < lines.size(); ++i) {
            if (lines[i].StartsWith("Stopped\t")) continue;
            wxArrayString fields = wxSplit(lines[i], '\t', 0);
            // Stops at a line with fewer than three fields, such as a blank line, or once every
            // report row is used.
            if (fields.size() < 3 || r >= report.rows.size()) break;
            const VTDataFileRow& row = report.rows[r++];
            // The fields "B1", "T2", "E" with numbers 1, 2, 1 give "B1:1/T2:2/E:1".
            rows.push_back(wxString::Format("%s:%d/%s:%d/%s:%d", fields[0], row.blockNumber, fields[1], row.trialNumber,
                                            fields[2], row.eventNumber)
                               .utf8_string());
        }
        if (linesOut) *linesOut = lines;
        if (reportOut) *reportOut = report;
        return outcome;
    }
};

// Joins rows with single spaces and no leading space; no rows give an empty string.
std::string Join(const std::vector<std::string>& rows)
{
    std::string all;
    for (const std::string& row : rows) all += (all.empty() ? "" : " ") + row;
    return all;
}

}  // namespace

TEST_F(RuleRun, EachCriterionAndActionSteersTheRunAsDocumented)
{
    // Shared by several cases. When its rule fires, Warn is shown in the same trial after "E", as
    // event 2.
    const VTPlannedAction warn = Action(VTActionKind::PresentEvent, kWarnEventID);
    const std::vector<RuleCase> cases = {
        {"no rules", [](VTRunPlan&) {}, {}, kPlain},
        {"Always + Present event",
         [&](VTRunPlan& p) { OnTrials(p, {"T1"}, AddRule(p, {Criterion(VTCriterionKind::Always)}, {warn})); },
         {},
         "B1:1/T1:1/E:1 B1:1/T1:1/Warn:2 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1"},
        {"Last participant response",
         [&](VTRunPlan& p) {
             // Each trial's last response is compared. T1, answered with 101, is warned; T2,
             // answered with 102, is not.
             OnAllTrials(p,
                         AddRule(p, {Criterion(VTCriterionKind::LastResponse, VTCompare::Equal, kCorrectID)}, {warn}));
         },
         {{0, kCorrectKey, 5}, {1, kWrongKey, 5}},
         "B1:1/T1:1/E:1 B1:1/T1:1/Warn:2 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1"},
        {"Last participant response unset",
         [&](VTRunPlan& p) {
             // Equal -2 matches a trial with no response. T1 had no press and is warned; T2,
             // answered with 102, is not.
             OnTrials(p, {"T1", "T2"},
                      AddRule(p, {Criterion(VTCriterionKind::LastResponse, VTCompare::Equal, -2)}, {warn}));
         },
         {{1, kWrongKey, 5}},
         "B1:1/T1:1/E:1 B1:1/T1:1/Warn:2 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1"},
        {"Number of times presented + Repeat trial",
         [&](VTRunPlan& p) {
             // T2's presentation count is 1, then 2, both less than 3, so it repeats twice. On its
             // third presentation it goes on to T3, whose trial number continues at 5.
             OnTrials(p, {"T2"},
                      AddRule(p, {Criterion(VTCriterionKind::TrialPresentations, VTCompare::Less, 3)},
                              {Action(VTActionKind::RepeatTrial)}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B1:1/T2:3/E:1 B1:1/T2:4/E:1 B1:1/T3:5/E:1 B2:2/U1:1/E:1"},
        {"Participant name + Exit experiment",
         [&](VTRunPlan& p) {
             // "p01" begins with "p0", so the run exits after T1. The outcome is still Completed.
             OnAllTrials(p, AddRule(p, {Criterion(VTCriterionKind::ParticipantName, VTCompare::BeginsWith, 0, "p0")},
                                    {Action(VTActionKind::ExitExperiment)}));
         },
         {},
         "B1:1/T1:1/E:1"},
        {"Participant name not matching",
         [&](VTRunPlan& p) {
             // "p01" differs from "p02", so nothing fires.
             OnAllTrials(p, AddRule(p, {Criterion(VTCriterionKind::ParticipantName, VTCompare::Equal, 0, "p02")},
                                    {Action(VTActionKind::ExitExperiment)}));
         },
         {},
         kPlain},
        {"Percentage of trials presented in block",
         [&](VTRunPlan& p) {
             // After T1, 1 of 1 is correct (100%), so Warn. After T2, 1 of 2 is 50%, not over 50.
             // After T3, 2 of 3 is about 66.7%, so Warn. In B2, U1 unanswered gives 0 of 1.
             OnAllTrials(p,
                         AddRule(p, {Criterion(VTCriterionKind::BlockPercentCorrect, VTCompare::Greater, 50)}, {warn}));
         },
         {{0, kCorrectKey, 5}, {1, kWrongKey, 5}, {2, kCorrectKey, 5}},
         "B1:1/T1:1/E:1 B1:1/T1:1/Warn:2 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B1:1/T3:3/Warn:2 B2:2/U1:1/E:1"},
        {"Number of trials presented in block + Exit block",
         [&](VTRunPlan& p) {
             // After T2, two trials of the block have been presented, so T3 is skipped. In B2, U1
             // is only the first trial.
             OnAllTrials(p, AddRule(p, {Criterion(VTCriterionKind::BlockTrialCount, VTCompare::Equal, 2)},
                                    {Action(VTActionKind::ExitBlock)}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B2:2/U1:1/E:1"},
        {"Time since start of experiment and of block, with units",
         [&](VTRunPlan& p) {
             // unitMs scales the number: 1 unit is 60000 ms, and 60 units are 3600000 ms. The
             // expected rows have the run under a minute at T1 and the block under an hour at T2.
             VTPlannedCriterion withinAMinute = Criterion(VTCriterionKind::TimeSinceRunStart, VTCompare::Less, 1);
             withinAMinute.unitMs = 60000;
             VTPlannedCriterion overAnHour = Criterion(VTCriterionKind::TimeSinceBlockStart, VTCompare::Greater, 60);
             overAnHour.unitMs = 60000;
             OnTrials(p, {"T1"}, AddRule(p, {withinAMinute}, {warn}));
             OnTrials(p, {"T2"}, AddRule(p, {overAnHour}, {warn}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T1:1/Warn:2 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1"},
        {"Skip next trial",
         [&](VTRunPlan& p) {
             // T2 is skipped, and T3 is numbered 2 because trial numbers count presentations.
             OnTrials(p, {"T1"},
                      AddRule(p, {Criterion(VTCriterionKind::Always)}, {Action(VTActionKind::SkipNextTrial)}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T3:2/E:1 B2:2/U1:1/E:1"},
        {"Go back to previous block",
         [&](VTRunPlan& p) {
             // U1's first presentation sends the run back to B1, as block presentation 3. The
             // expected rows show U1's count is not reset with its block: at B2's second
             // presentation it is 2, so the run ends.
             OnTrials(p, {"U1"},
                      AddRule(p, {Criterion(VTCriterionKind::TrialPresentations, VTCompare::Less, 2)},
                              {Action(VTActionKind::GoBackToPreviousBlock)}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1 "
         "B1:3/T1:1/E:1 B1:3/T2:2/E:1 B1:3/T3:3/E:1 B2:4/U1:1/E:1"},
        {"Present block (block rule)",
         [&](VTRunPlan& p) {
             // A block rule fires after B1's trials end. B3 comes next as block presentation 2,
             // then B2 as 3.
             BlockNamed(p, "B1").rules.push_back(
                 AddRule(p, {Criterion(VTCriterionKind::Always)}, {Action(VTActionKind::PresentBlock, kBlock3)}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B3:2/V1:1/E:1 B2:3/U1:1/E:1"},
        {"Present block (trial rule) ends the block at once",
         [&](VTRunPlan& p) {
             // As a trial rule it cuts B1 short after T1, skipping T2 and T3.
             OnTrials(p, {"T1"},
                      AddRule(p, {Criterion(VTCriterionKind::Always)}, {Action(VTActionKind::PresentBlock, kBlock3)}));
         },
         {},
         "B1:1/T1:1/E:1 B3:2/V1:1/E:1 B2:3/U1:1/E:1"},
        {"Repeat current block (trial rule) skips the block's remaining trials and restarts it",
         [&](VTRunPlan& p) {
             // At T2's first presentation, T3 is skipped and B1 restarts as block presentation 2.
             // There T2's count is 2, so the block goes on to its end.
             OnTrials(p, {"T2"},
                      AddRule(p, {Criterion(VTCriterionKind::TrialPresentations, VTCompare::Equal, 1)},
                              {Action(VTActionKind::RepeatCurrentBlock)}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B1:2/T1:1/E:1 B1:2/T2:2/E:1 B1:2/T3:3/E:1 B2:3/U1:1/E:1"},
        {"Go back to previous block (trial rule) at the first block does nothing",
         [&](VTRunPlan& p) {
             // There is no block before B1, so the run goes on unchanged.
             OnTrials(p, {"T1"},
                      AddRule(p, {Criterion(VTCriterionKind::Always)}, {Action(VTActionKind::GoBackToPreviousBlock)}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1"},
        {"Or joins groups of and, the last flow action wins",
         [&](VTRunPlan& p) {
             VTPlannedCriterion never = Criterion(VTCriterionKind::ParticipantName, VTCompare::Equal, 0, "nobody");
             VTPlannedCriterion orAlways = Criterion(VTCriterionKind::Always);
             // A criterion with isAnd false starts a new group joined by or; the criteria before
             // it form the previous group.
             orAlways.isAnd = false;
             // never or (always and never): false; never and never or always: true.
             OnTrials(p, {"T1"}, AddRule(p, {never, orAlways, never}, {Action(VTActionKind::ExitExperiment)}));
             // Both actions are flow actions. The later one, SkipNextTrial, takes effect, so T3 is
             // skipped and U1 still runs instead of the run exiting.
             OnTrials(p, {"T2"},
                      AddRule(p, {never, never, orAlways},
                              {Action(VTActionKind::ExitExperiment), Action(VTActionKind::SkipNextTrial)}));
         },
         {},
         "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B2:2/U1:1/E:1"},
    };
    // Each case starts from a fresh BasePlan, so rules never pile up. EXPECT lets later cases run
    // when one fails.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        VTRunPlan plan = BasePlan();
        c.rules(plan);
        std::vector<std::string> rows;
        EXPECT_EQ(RunAndRead(plan, c.presses, rows), VTRunOutcome::Completed) << TestSupport::LogAsText();
        EXPECT_EQ(Join(rows), c.rows);
    }
}

// A press's reaction time on the stepping clock also depends on how busy the machine is:
// the clock steps at every reading, and the input thread goes on reading it while the
// run is kept from its processor. So each trial's outcome is judged against the reaction
// time its row records. The answered events wait long enough that no press is lost;
// T3 is left unanswered.
TEST_F(RuleRun, ReactionTimeCriteriaJudgeEachTrialByItsRecordedReactionTime)
{
    // Presses go to T1 (10 ms), T2 (1500 ms) and U1 (answered index 3, 10 ms); T3, index 2, gets
    // none.
    const std::vector<Press> presses = {{0, kCorrectKey, 10}, {1, kCorrectKey, 1500}, {3, kCorrectKey, 10}};
    for (const VTCriterionKind kind : {VTCriterionKind::TrialReactionTime, VTCriterionKind::BlockAverageRT}) {
        const bool ofTrial = kind == VTCriterionKind::TrialReactionTime;
        SCOPED_TRACE(ofTrial ? "Trial's reaction time" : "Average RT of trials presented in this block");
        VTRunPlan plan = BasePlan();
        // The 20000 ms limit keeps a stepped, late-stamped press inside its event. T3 keeps its
        // 2000 ms limit and ends unanswered.
        for (const char* answered : {"T1", "T2", "U1"}) Trial(plan, answered).events[0].timeLimitMs = 20000;
        OnAllTrials(plan, AddRule(plan, {Criterion(kind, VTCompare::Greater, 500)},
                                  {Action(VTActionKind::PresentEvent, kWarnEventID)}));
        std::vector<std::string> rows;
        VTRunReport report;
        ASSERT_EQ(RunAndRead(plan, presses, rows, nullptr, &report), VTRunOutcome::Completed)
            << TestSupport::LogAsText();
        // The expected string below pairs each report row with the data file row at the same
        // position.
        ASSERT_EQ(report.rows.size(), rows.size());

        // Each press recorded, never before it came (so T2's is always over 500); T3
        // unanswered. "Warn" follows a trial whose own time, or the mean of its block
        // presentation's answered trials so far, is over 500.
        std::string expected;
        double sum = 0;
        int answered = 0, block = -1;
        for (size_t i = 0; i < rows.size(); ++i) {
            const VTDataFileRow& row = report.rows[i];
            // Warn rows are skipped, so they add nothing to the sums.
            if (row.event != "E") continue;
            EXPECT_EQ(row.hasReactionTime, row.trial != "T3") << row.trial;
            // The average restarts with each block presentation, so U1 is judged apart from B1's
            // trials.
            if (row.blockNumber != block) sum = answered = 0;
            block = row.blockNumber;
            if (row.hasReactionTime) {
                EXPECT_GE(row.reactionTimeMs, row.trial == "T2" ? 1500.0 : 10.0) << row.trial;
                sum += row.reactionTimeMs;
                ++answered;
            }
            // For the block average, T1's short time alone stays under 500. With T2's 1500 or
            // more, the mean passes 500, so T2 is warned, and so is T3, which leaves the mean
            // unchanged.
            const bool warned =
                ofTrial ? row.hasReactionTime && row.reactionTimeMs > 500 : answered > 0 && sum / answered > 500;
            expected += (expected.empty() ? "" : " ") + rows[i];
            // "B1:1/T2:2/E:1" gives "B1:1/T2:2/Warn:2".
            if (warned) expected += " " + rows[i].substr(0, rows[i].rfind("/E:")) + "/Warn:2";
        }
        EXPECT_EQ(Join(rows), expected);
    }
}

TEST_F(RuleRun, APresentBlockCycleIsEndedByTheGuardWithItsReasonInTheDataFile)
{
    VTRunPlan plan = BasePlan();
    // The two block rules make B1 present B2 and B2 present B1, so without a guard the run would
    // never end.
    const size_t toB2 =
        AddRule(plan, {Criterion(VTCriterionKind::Always)}, {Action(VTActionKind::PresentBlock, kBlock2)});
    const size_t toB1 =
        AddRule(plan, {Criterion(VTCriterionKind::Always)}, {Action(VTActionKind::PresentBlock, kBlock1)});
    BlockNamed(plan, "B1").rules.push_back(toB2);
    BlockNamed(plan, "B2").rules.push_back(toB1);
    // Each trial has one event, so ten trial presentations give ten rows: B1 three times, then B2,
    // then B1, B2 and part of B1.
    plan.maxTrialPresentations = 10;
    std::vector<std::string> rows;
    std::vector<wxString> lines;
    VTRunReport report;
    ASSERT_EQ(RunAndRead(plan, {}, rows, &lines, &report), VTRunOutcome::StoppedByGuard) << TestSupport::LogAsText();
    EXPECT_EQ(Join(rows), "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1 B1:3/T1:1/E:1 B1:3/T2:2/E:1 "
                          "B1:3/T3:3/E:1 B2:4/U1:1/E:1 B1:5/T1:1/E:1 B1:5/T2:2/E:1");
    ASSERT_FALSE(lines.empty());
    // The guard's reason is written as a last "Stopped" line. Its text after the tab matches the
    // report's failure and the presenter's last failure.
    EXPECT_TRUE(lines.back().StartsWith("Stopped\tThe run was stopped after 10 trial presentations")) << lines.back();
    EXPECT_EQ(report.failure, lines.back().AfterFirst('\t'));
    EXPECT_EQ(VantrelSDK::GetPresenter()->GetLastRunFailure(), report.failure);
    EXPECT_TRUE(TestSupport::LogContains("10 trial presentations", wxLOG_Error + 0)) << TestSupport::LogAsText();

    // The event limit ends it the same way.
    plan.maxTrialPresentations = 200000;
    plan.maxEventPresentations = 7;
    ASSERT_EQ(RunAndRead(plan, {}, rows, &lines, &report), VTRunOutcome::StoppedByGuard);
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_TRUE(lines.back().StartsWith("Stopped\tThe run was stopped after 7 event presentations")) << lines.back();

    // And so does the limit of block presentations.
    plan.maxEventPresentations = 2000000;
    plan.maxBlockPresentations = 3;
    ASSERT_EQ(RunAndRead(plan, {}, rows, &lines, &report), VTRunOutcome::StoppedByGuard);
    EXPECT_EQ(Join(rows), "B1:1/T1:1/E:1 B1:1/T2:2/E:1 B1:1/T3:3/E:1 B2:2/U1:1/E:1 B1:3/T1:1/E:1 B1:3/T2:2/E:1 "
                          "B1:3/T3:3/E:1");
    EXPECT_TRUE(lines.back().StartsWith("Stopped\tThe run was stopped after 3 block presentations")) << lines.back();
}

TEST_F(RuleRun, AStimulusPreparedForACourseThatChangedIsThrownAwayAndTheRightOneShown)
{
    VTRunPlan plan = BasePlan();
    // T1 repeats once: its count is 1 the first time and 2 after, so it is not repeated again.
    OnTrials(plan, {"T1"},
             AddRule(plan, {Criterion(VTCriterionKind::TrialPresentations, VTCompare::Equal, 1)},
                     {Action(VTActionKind::RepeatTrial)}));
    std::vector<std::string> rows;
    VTRunReport report;
    ASSERT_EQ(RunAndRead(plan, {}, rows, nullptr, &report), VTRunOutcome::Completed) << TestSupport::LogAsText();
    EXPECT_EQ(Join(rows), "B1:1/T1:1/E:1 B1:1/T1:2/E:1 B1:1/T2:3/E:1 B1:1/T3:4/E:1 B2:2/U1:1/E:1");
    // T2's stimulus was prepared while T1 ran; the repeat replaced it.
    EXPECT_EQ(report.discardedPreparations, 1u);
    // The five rows are T1 twice, then T2, T3 and U1.
    ASSERT_EQ(report.rows.size(), 5u);
    EXPECT_EQ(report.rows[1].stimulus, "E");

    // Without rules every prepared stimulus is the one shown.
    ASSERT_EQ(RunAndRead(BasePlan(), {}, rows, nullptr, &report), VTRunOutcome::Completed);
    EXPECT_EQ(report.discardedPreparations, 0u);
}

TEST_F(RuleRun, AnEventOnlyAnUnusedDeviceCouldEndIsRefusedBeforeTheRun)
{
    VTRunPlan plan;
    // One block with one trial whose answered event accepts only the test device's responses.
    VTPlannedBlock block = Block(kBlock1, "B1", {"T1"});
    VTPlannedEvent& event = block.trials[0].events[0];
    event.name = "Wait for the device";
    event.timeLimitMs = -1;  // only a response of the test device ends it
    plan.blocks.push_back(block);

    VTRunSettings without;  // the device is loaded but this run does not use it
    VTRunReport report;
    // Run directly with default settings, without the device, the run is refused before it starts.
    // The failure names the event and the "Test Input" plug-in.
    EXPECT_EQ(VTRunEngine::Run(plan, without, &report), VTRunOutcome::NotStarted);
    EXPECT_TRUE(report.failure.Contains("\"Wait for the device\" could never end")) << report.failure;
    EXPECT_TRUE(report.failure.Contains("\"Test Input\"")) << report.failure;
    EXPECT_EQ(VantrelSDK::GetPresenter()->GetLastRunFailure(), report.failure);

    // With the device in use, its response ends the event.
    std::vector<std::string> rows;
    // RunAndRead passes every loaded input plug-in, so the press at 5 ms ends the event.
    EXPECT_EQ(RunAndRead(plan, {{0, kCorrectKey, 5}}, rows), VTRunOutcome::Completed) << TestSupport::LogAsText();
    EXPECT_EQ(Join(rows), "B1:1/T1:1/Wait for the device:1");
}

TEST_F(RuleRun, TheTrialsReactionTimeCountsFromTheLastEventThatResetsTheTimer)
{
    VTRunPlan plan = BasePlan();
    // resize keeps B1 and its first two trials.
    plan.blocks.resize(1);
    VTPlannedBlock& block = plan.blocks[0];
    block.trials.resize(2);
    // A lasts longer than a busy machine may take to notice B's answer, so the two ways
    // of counting fall on either side of A's time.
    const int aMs = int(TestSupport::kLateMs);
    for (size_t t = 0; t < 2; ++t) {
        VTPlannedTrial& trial = block.trials[t];
        // IDs are 1 and 2 for T1, 11 and 12 for T2. A takes no input, so the presses at indexes 0
        // and 1 go to each trial's B.
        trial.events = {Event(int(t) * 10 + 1, "A", aMs, false), Event(int(t) * 10 + 2, "B", aMs + 2000, true)};
        // T1's answer is timed from A's onset, T2's from B's.
        trial.events[1].resetsReactionTimer = t == 1;
    }
    // T1's time includes A's whole aMs plus the press delay, so it is over aMs and Warn follows.
    // T2's counts from B's onset and stays under aMs.
    OnAllTrials(plan, AddRule(plan, {Criterion(VTCriterionKind::TrialReactionTime, VTCompare::Greater, aMs)},
                              {Action(VTActionKind::PresentEvent, kWarnEventID)}));
    std::vector<std::string> rows;
    ASSERT_EQ(RunAndRead(plan, {{0, kCorrectKey, 20}, {1, kCorrectKey, 20}}, rows), VTRunOutcome::Completed)
        << TestSupport::LogAsText();
    EXPECT_EQ(Join(rows), "B1:1/T1:1/A:1 B1:1/T1:1/B:2 B1:1/T1:1/Warn:3 B1:1/T2:2/A:1 B1:1/T2:2/B:2");
}

TEST_F(RuleRun, AnEventThatLeavesTheTimerRunningHasItsReactionTimeCountedFromTheLastReset)
{
    for (const bool resets : {true, false}) {
        SCOPED_TRACE(resets ? "B resets the timer" : "B leaves it running");
        VTRunPlan plan = BasePlan();
        plan.blocks.resize(1);
        plan.blocks[0].trials.resize(1);
        VTPlannedTrial& trial = plan.blocks[0].trials[0];
        // A lasts longer than a busy machine may take to notice B's answer, so the two
        // ways of counting cannot meet.
        const int aMs = int(TestSupport::kLateMs);
        trial.events = {Event(1, "A", aMs, false), Event(2, "B", aMs + 2000, true)};
        trial.events[1].resetsReactionTimer = resets;
        std::vector<std::string> rows;
        VTRunReport report;
        ASSERT_EQ(RunAndRead(plan, {{0, kCorrectKey, 20}}, rows, nullptr, &report), VTRunOutcome::Completed)
            << TestSupport::LogAsText();
        ASSERT_EQ(report.rows.size(), 2u);
        const VTDataFileRow& a = report.rows[0];
        const VTDataFileRow& b = report.rows[1];
        ASSERT_TRUE(b.hasReactionTime);
        // B's answer came 20 ms (and however long a busy machine took to notice it) after
        // B's onset; counted from the other start it would be A's time more or less.
        const double sinceB = b.reactionTimeMs - (resets ? 0.0 : b.onsetMs - a.onsetMs);
        EXPECT_GE(sinceB, 20.0) << b.reactionTimeMs;
        // The gap between onsets is at least A's limit; a time counted from the wrong onset would
        // reach it.
        EXPECT_LT(sinceB, b.onsetMs - a.onsetMs) << b.reactionTimeMs;
        if (!resets) {
            // Counted from A's onset, the time includes A's whole limit and the 20 ms delay.
            EXPECT_GE(b.reactionTimeMs, aMs + 20.0) << "from A's onset, at least A's time before B";
        }
    }
}
