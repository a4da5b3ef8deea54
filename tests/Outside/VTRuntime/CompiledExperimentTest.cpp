// Experiments of the data model built and run through the compiled experiment.

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/uiaction.h>

#include <VTCore/Interface_ExpandedRunnableExperiment.h>

#include <fstream>
#include <string>

#include <wx/stopwatch.h>

#include "FixtureExperiment.h"
#include "RunDriver.h"
#include "TestSupport.h"
#include "TimeScale.h"
#include "VTPlugInCommon/RNG_Wrapper.h"
#include "VTPlugInCommon/VTPresenter.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTRuntime/DynamicRuntimeEnvironment.h"
#include "VTRuntime/VTCompiledExperiment.h"
#include "VTRuntime/VTRunBudget.h"

#include <VTCore/VTTrialVariable.h>

#include <functional>

using namespace Vantrel;

namespace {

std::vector<wxString> ReadLines(const wxString& path)
{
    std::vector<wxString> lines;
    std::ifstream in(path.utf8_string());
    for (std::string line; std::getline(in, line);) lines.push_back(wxString::FromUTF8(line));
    return lines;
}

// The data rows without their last column (the onset time, which varies).
std::vector<wxString> RowsOf(const std::vector<wxString>& lines)
{
    std::vector<wxString> rows;
    // The first nine lines are the file's header (the tests read the title at index 1, the subject
    // at 2 and the group at 4). Each later line loses everything from its last tab on, so
    // "Main\tM1\tWord M1\tword M1\t\t\t<onset>" keeps the four named columns and three empty ones.
    // A line without any tab becomes empty.
    for (size_t i = 9; i < lines.size(); ++i) rows.push_back(lines[i].BeforeLast('\t'));
    return rows;
}

// Each test starts with a cleared log, so LogContains and LogAsText see only the messages of that
// test. DataPath names a file in the temporary "data" folder.
class CompiledExperiment : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ClearLog(); }
    wxString DataPath(const char* name) { return wxFileName(TestSupport::MakeTempFolder("data"), name).GetFullPath(); }
};

}  // namespace

TEST_F(CompiledExperiment, TwoBlockFixtureRunsByItselfAndWritesTheDataFile)
{
    Fixture::TwoBlocks f;
    const wxString path = DataPath("p07.txt");
    VTRunOptions& options = f.experiment.GetRunOptions();
    options.SetGroupID(int(f.everyone->GetID()));
    options.SetSubjectName("p07");
    options.SetSaveCollectedDataFlag(true, path);

    int ends = 0;
    // The end callback receives two flags. A finished run of this fixture must call it exactly
    // once, with both set.
    VTCompiledExperiment compiled([&](bool a, bool b) {
        ++ends;
        EXPECT_TRUE(a && b);
    });
    // Building returns the expanded experiment, the same pointer the compiled experiment keeps, or
    // null when nothing can run; the log then says why.
    Interface_ExpandedRunnableExperiment* expanded =
        f.experiment.InstructCompiledExperimentBuilderToBuild(compiled, false);
    ASSERT_NE(expanded, nullptr) << TestSupport::LogAsText();
    EXPECT_EQ(expanded, compiled.GetExpandedExperiment());
    // Run returns true for a completed run and fires the end callback once, counted in ends.
    EXPECT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(VantrelSDK::GetPresenter()->WasLastRunCanceled());

    const std::vector<wxString> lines = ReadLines(path);
    // The header must be there before its lines are indexed.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[1], "Experiment\tTwo Blocks");
    EXPECT_EQ(lines[2], "Subject\tp07");
    EXPECT_EQ(lines[4], "Group\tEveryone");
    // No responses are defined: nothing is scored.
    const std::vector<wxString> expected = {
        "Practice\tP1\tFixation P1\t+\t\t\t", "Practice\tP1\tWord P1\tword P1\t\t\t",
        "Practice\tP2\tFixation P2\t+\t\t\t", "Practice\tP2\tWord P2\tword P2\t\t\t",
        "Main\tM1\tFixation M1\t+\t\t\t",     "Main\tM1\tWord M1\tword M1\t\t\t"};
    // Each expected row is block, trial, event and stimulus, then three empty columns; RowsOf has
    // already removed the onset.
    EXPECT_EQ(RowsOf(lines), expected);
}

TEST_F(CompiledExperiment, TheGroupRestrictsTheBlocksUnlessTheRestrictionIsOff)
{
    struct Case
    {
        const char* title;
        bool useMainOnly;
        bool restricted;
        size_t rows;
        const char* firstBlock;
    } cases[] = {{"restricted to the group", true, true, 2, "Main"},
                 {"restriction off", true, false, 6, "Practice"},
                 {"group runs all blocks", false, true, 6, "Practice"}};
    // Worked cases: the main-only group with the restriction on yields only the two rows of M1,
    // starting in Main. Turning the restriction off on the built copy yields all six rows of both
    // blocks, starting in Practice. The group that runs every block yields six rows whatever the
    // restriction says.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Fixture::TwoBlocks f;
        f.experiment.GetRunOptions().SetGroupID(int((c.useMainOnly ? f.mainOnly : f.everyone)->GetID()));
        f.experiment.GetRunOptions().SetSaveCollectedDataFlag(false, "");
        // An empty end callback: these cases need no notice of the end.
        VTCompiledExperiment compiled({});
        Interface_ExpandedRunnableExperiment* expanded =
            f.experiment.InstructCompiledExperimentBuilderToBuild(compiled, false);
        ASSERT_NE(expanded, nullptr);
        // Callers may change the built copy's options before running it.
        expanded->GetRunOptions().SetBlockUseRestrictedByGroup(c.restricted);
        ASSERT_TRUE(compiled.Run(false, false));
        // The report keeps the rows even though saving to a file is off.
        const auto& rows = compiled.GetLastReport().rows;
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows[0].block, c.firstBlock);
    }
}

// The data model makes the environment a run's rules read through the runtime: one
// that stands in for a run has no participant, one for running has the run's.
TEST_F(CompiledExperiment, TheExperimentMakesRuntimeEnvironmentsThroughTheRuntime)
{
    Fixture::TwoBlocks f;
    f.experiment.GetRunOptions().SetSubjectName("p07");
    const std::shared_ptr<DynamicRuntimeEnvironment> standIn =
        f.experiment.FactoryFunction_CreateNewRuntimeEnvironment(false);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->GetParticipantName(), "");
    EXPECT_EQ(standIn->GetLastResponseID(), DynamicRuntimeEnvironment::kNoResponseYet);
    const std::shared_ptr<DynamicRuntimeEnvironment> running =
        f.experiment.FactoryFunction_CreateNewRuntimeEnvironment(true);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->GetParticipantName(), "p07");
    // Compares the pointers: the two calls make two separate environments, not one shared one.
    EXPECT_NE(standIn, running);
}

TEST_F(CompiledExperiment, NothingToRunGivesNoExpandedExperiment)
{
    {
        Fixture::TwoBlocks f;
        // With its only block link cleared, the group has nothing to run. The builder refuses and
        // logs "has no blocks".
        f.mainOnly->ClearAllUsedBlocks();
        f.experiment.GetRunOptions().SetGroupID(int(f.mainOnly->GetID()));
        VTCompiledExperiment compiled({});
        EXPECT_EQ(f.experiment.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr);
        EXPECT_TRUE(TestSupport::LogContains("has no blocks")) << TestSupport::LogAsText();
    }
    {
        VTExperiment empty;
        VTCompiledExperiment compiled({});
        // An experiment with nothing added at all also builds nothing.
        EXPECT_EQ(empty.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr);
        // Running what was not built ends at once, as cancelled, and still reports the end.
        int ends = 0;
        VTCompiledExperiment nothing([&](bool, bool) { ++ends; });
        EXPECT_FALSE(nothing.Run(false, false));
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(VantrelSDK::GetPresenter()->WasLastRunCanceled());
    }
}

TEST_F(CompiledExperiment, KeysAnswerDefinedResponsesWithCorrectness)
{
    Fixture::TwoBlocks f(-1);
    VTResponse* left = Fixture::KeyResponse(f.experiment, "Left", 'F');
    VTResponse* right = Fixture::KeyResponse(f.experiment, "Right", 'J');
    // Only the main block: its fixation waits for F (correct) or J.
    f.experiment.GetRunOptions().SetGroupID(int(f.mainOnly->GetID()));
    f.experiment.GetRunOptions().SetSaveCollectedDataFlag(false, "");
    VTTrial* m1 = f.main->GetUsedTrial(0);
    for (unsigned e = 0; e < 2; ++e) {
        VTEvent* event = m1->GetUsedEvent(e);
        event->GetUsedResponses().AddChildElement(left);
        event->GetUsedResponses().AddChildElement(right);
        event->SetResponseType(2, -1, 2);
        event->LinkCorrectResponse(2, -1, left);
        // No time limit: each waits for its key, however late a loaded machine is.
        event->AcceptInputSettingsForEditor(true, true, 0, 0, -1);
        event->AcceptEndEventSettings(false, true, false, false);
    }
    VTCompiledExperiment compiled({});
    ASSERT_NE(f.experiment.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr);

    RunDriver driver;
    driver.FocusPresentation();
    // The run timer when each key was sent: its stamp comes after it. Each key goes once
    // its event is on screen (the report counts the onsets as the run goes).
    double sentMs[2] = {0, 0};
    // Returns a driver action that stamps the run timer into sentMs[i] and then types the key. i
    // and key are copied into the action; sentMs is shared by reference, so the checks below can
    // read the stamps.
    auto type = [&](int i, char key) {
        return [&, i, key] {
            sentMs[i] = Vantrel::VTTimer::GetTimer().GetElapsedMilliseconds();
            wxUIActionSimulator().Char(key);
        };
    };
    const VTRunReport& report = compiled.GetLastReport();
    // Each step waits on the report's onset count. The first key goes once the first event is on
    // screen and the second once the second event is, so each key answers its own event.
    driver.Then(0, type(0, 'f'), [&] { return report.onsets >= 1; });
    driver.Then(0, type(1, 'j'), [&] { return report.onsets >= 2; });
    driver.Begin();
    ASSERT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
    driver.Stop();
    const auto& rows = compiled.GetLastReport().rows;
    // One row per event of M1. The main-only group runs no practice trials.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].response, "Left");
    EXPECT_EQ(rows[0].correctness, "C");
    EXPECT_EQ(rows[1].response, "Right");
    EXPECT_EQ(rows[1].correctness, "E");
    // Each key counts from its own event's onset, which came after the previous answer.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(rows[i].reactionTimeMs, 0.0);
        // Worked bounds: a key sent at 1000 ms on the run timer must be stamped after 998 ms (2 ms
        // of slack) and before 1000 ms plus kLateMs.
        EXPECT_GT(rows[i].onsetMs + rows[i].reactionTimeMs, sentMs[i] - 2.0);
        EXPECT_LT(rows[i].onsetMs + rows[i].reactionTimeMs, sentMs[i] + TestSupport::kLateMs);
    }
    // The second event may not start before the first answer's stamp; 1 ms of slack is allowed.
    EXPECT_GE(rows[1].onsetMs, rows[0].onsetMs + rows[0].reactionTimeMs - 1.0);
}

TEST_F(CompiledExperiment, SavingWithoutAFileNameUsesAFreshAutomaticName)
{
    // Title and subject both become part of the file name: the space and the slash turn into
    // underscores, giving "Two_Blocks-p_01-".
    const wxString first = VTCompiledExperiment::MakeAutomaticDataFilePath("Two Blocks", "p/01");
    EXPECT_TRUE(first.Contains("Study Station Data"));
    EXPECT_TRUE(wxFileName(first).GetName().StartsWith("Two_Blocks-p_01-"));
    // Creating a file at the first path makes that name taken. The next call must then pick a
    // different name that does not exist yet.
    std::ofstream(first.utf8_string()) << "taken";
    const wxString second = VTCompiledExperiment::MakeAutomaticDataFilePath("Two Blocks", "p/01");
    EXPECT_NE(first, second);
    EXPECT_FALSE(wxFileExists(second));
}

namespace {
// Peak resident memory since the last reset, in kilobytes (Linux keeps the mark per process).
long ResetAndReadPeakKB(bool reset)
{
    // On Linux, writing "5" to clear_refs resets the process's peak resident size (VmHWM) to its
    // current size. The status line reads like "VmHWM:   1234 kB"; stol, after the six-character
    // prefix, skips the spaces and stops at " kB". Without that line, for example where /proc is
    // absent, the function returns -1.
    if (reset) std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
// The run is refused at once, with `message` logged as an error, and its plan never
// takes memory worth counting.
void ExpectRefusedBeforeAnythingIsAllocated(VTExperiment& experiment, const wxString& message)
{
    // The peak is reset here, so the reading after the build measures only what building added.
    const long before = ResetAndReadPeakKB(true);
    wxStopWatch watch;
    VTCompiledExperiment compiled({});
    EXPECT_EQ(experiment.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr);
    // At once: far sooner than building the plan would take, however busy the machine
    // (refusing takes up to seconds under the sanitizers beside the rest of the suite).
    EXPECT_LT(watch.Time(), 20000 * TestSupport::kTimeScale);
    const long peak = ResetAndReadPeakKB(false);
    // A -1 from either reading skips the memory check instead of failing it.
    if (before > 0 && peak > 0) {
        // 32 * 1024 kB is 32 MB.
        EXPECT_LT(peak - before, 32 * 1024) << "kB more at the peak";
    }
    // The message must be logged at error level, not merely somewhere in the log.
    EXPECT_TRUE(TestSupport::LogContains(message, wxLOG_Error + 0)) << TestSupport::LogAsText();
}

}  // namespace

TEST_F(CompiledExperiment, APlanBeyondItsLimitsIsRefusedBeforeAnythingIsAllocated)
{
    // A few kilobytes of document: one trial of 100000 repetitions, linked 1000 times.
    VTExperiment experiment;
    experiment.SetTitle("Explosion");
    VTBlock* block = Fixture::Add<VTBlock>(experiment, ElementType::Block, "Block");
    VTTrial* trial = Fixture::Add<VTTrial>(experiment, ElementType::Trial, "Trial");
    trial->AddUsedEvent(Fixture::TextEvent(experiment, "Word", "word", 10));
    // Worked size: 100000 repetitions times 1000 links is 100,000,000 trials, far past the
    // 200000-trial limit the message names.
    trial->SetRepetitions(100000);
    block->GetUsedTrials().SetEnforceUniqueness(false);  // as the document's "unique": false allows
    // Each link must be accepted, or the count below would not reach 1000.
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(block->AddUsedTrial(trial));
    ASSERT_EQ(block->GetNumberOfUsedTrials(), 1000u);

    ExpectRefusedBeforeAnythingIsAllocated(
        experiment, "The experiment \"Explosion\" cannot run: it would run more than 200000 trials or 2000000 events.");

    // At the limits the plan is still made; one trial more is refused.
    struct Case
    {
        unsigned repetitions;
        bool runs;
    } cases[] = {{200, true}, {201, false}};
    // 200 repetitions times 1000 links is 200000 trials, exactly the limit, with one event each
    // (200000 events, below 2000000). At 201 repetitions the total is 201000 trials and the plan
    // is refused.
    for (const Case& c : cases) {
        trial->SetRepetitions(c.repetitions);
        wxString why;
        const VTRunPlan plan = VTCompiledExperiment::BuildPlan(experiment, &why);
        EXPECT_EQ(!plan.IsEmpty(), c.runs) << c.repetitions << " " << why;
    }
}

TEST_F(CompiledExperiment, AnEventThatCanNeverEndIsRefusedByItsNameBeforeTheRun)
{
    struct Case
    {
        const char* title;
        bool record, endOnAny, endOnCorrect, withResponse, preview;
        bool refused;
    } cases[] = {
        {"no limit, records nothing and nothing ends it", false, false, false, false, false, true},
        {"no limit, records nothing but any response ends it", false, true, false, false, false, false},
        {"no limit, responses do not end it", true, false, false, false, false, true},
        {"no limit, only a correct response ends it and none is correct", true, false, true, true, false, true},
        {"no limit, any response ends it", true, true, false, false, false, false},
        {"no limit, its response ends it", true, true, false, true, false, false},
        {"a preview is ended by whoever watches it", false, false, false, false, true, false},
    };
    // Each case clears the log and builds a fresh fixture, so the log check sees only this case's
    // build. The event made endless is the second one of M1, "Word M1".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestSupport::ClearLog();
        Fixture::TwoBlocks f;
        VTEvent* endless = f.main->GetUsedTrial(0)->GetUsedEvent(1);
        endless->AcceptInputSettingsForEditor(c.record, true, 0, -1, -1);
        endless->AcceptEndEventSettings(false, c.endOnAny, c.endOnCorrect, false);
        if (c.withResponse) {
            VTResponse* key = Fixture::KeyResponse(f.experiment, "F", 'F');
            endless->GetUsedResponses().AddChildElement(key);
            endless->SetResponseType(2, -1, 2);
        }
        VTRunOptions& options = f.experiment.GetRunOptions();
        options.SetGroupID(int(f.everyone->GetID()));
        if (c.preview) options.ApplyPreviewSettings(int(f.everyone->GetID()));
        VTCompiledExperiment compiled({});
        Interface_ExpandedRunnableExperiment* built =
            f.experiment.InstructCompiledExperimentBuilderToBuild(compiled, c.preview);
        EXPECT_EQ(built == nullptr, c.refused) << TestSupport::LogAsText();
        EXPECT_EQ(TestSupport::LogContains("the event \"Word M1\" can never end", wxLOG_Error + 0), c.refused)
            << TestSupport::LogAsText();
        // A refused build is also reported to the presenter as a cancelled run.
        if (c.refused) {
            EXPECT_TRUE(VantrelSDK::GetPresenter()->WasLastRunCanceled());
        }
    }
}

TEST(RunBudget, EachCountRefusesPastItsLimitAndSaturates)
{
    VTRunBudget::Limits limits;
    limits.trials = 10;
    limits.events = 20;
    limits.responses = 30;
    limits.levelLabels = 40;
    limits.textCharacters = 1000;
    limits.memoryBytes = 1u << 20;
    limits.ruleLinks = 50;
    using Over = VTRunBudget::Over;
    const struct
    {
        const char* what;
        std::function<bool(VTRunBudget&)> add;
        Over over;
    } cases[] = {
        {"trials at their limit", [](VTRunBudget& b) { return b.AddTrials(10, 1, 1); }, Over::Nothing},
        {"one trial more", [](VTRunBudget& b) { return b.AddTrials(11, 0, 0); }, Over::Trials},
        {"events", [](VTRunBudget& b) { return b.AddEvents(21, 0, 0); }, Over::Events},
        {"events x accepted responses", [](VTRunBudget& b) { return b.AddEvents(4, 8, 0); }, Over::Responses},
        {"trials x saved variables", [](VTRunBudget& b) { return b.AddTrials(5, 9, 0); }, Over::LevelLabels},
        {"text of events", [](VTRunBudget& b) { return b.AddEvents(2, 0, 501); }, Over::TextCharacters},
        {"text of trials", [](VTRunBudget& b) { return b.AddTrials(2, 0, 501); }, Over::TextCharacters},
        {"every count at its limit", [](VTRunBudget& b) { return b.AddEvents(20, 1, 50); }, Over::Nothing},
        {"a product past 64 bits", [](VTRunBudget& b) { return b.AddEvents(3, ~0ull, 0); }, Over::Responses},
        {"rule links at their limit", [](VTRunBudget& b) { return b.AddRuleLinks(50); }, Over::Nothing},
        {"rule links", [](VTRunBudget& b) { return b.AddRuleLinks(30) && b.AddRuleLinks(21); }, Over::RuleLinks},
    };
    // Worked counts: AddTrials(5, 9, 0) makes 45 level labels, past 40. AddEvents(4, 8, 0) makes
    // 32 responses, past 30. 2 times 501 is 1002 characters, past 1000. AddEvents(20, 1, 50) makes
    // exactly 20 events, 20 responses and 1000 characters, all at their limits. 3 times ~0ull
    // would wrap in 64 bits, yet Responses is expected, so the product must saturate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VTRunBudget budget(limits);
        // An add returns false once any count is over. WhatIsOver names which count is over, and
        // Describe stays empty only while nothing is.
        EXPECT_EQ(c.add(budget), c.over == Over::Nothing);
        EXPECT_EQ(budget.WhatIsOver(), c.over);
        EXPECT_EQ(budget.Describe().empty(), c.over == Over::Nothing);
        // Once refused, nothing more is counted.
        if (c.over != Over::Nothing) {
            EXPECT_FALSE(budget.AddTrials(0, 0, 0));
        }
    }
    // Within every count, the records and strings together can still be too many.
    VTRunBudget small({10, 1000000, 30, 40, 1000, 4u << 20});
    // 100000 events stay within the million allowed, but they are refused for memory, the 4 MB
    // that Describe names.
    EXPECT_FALSE(small.AddEvents(100000, 0, 0));
    EXPECT_EQ(small.WhatIsOver(), Over::Memory);
    EXPECT_EQ(small.Describe(), "its plan would take more than 4 MB of memory.");
}

TEST_F(CompiledExperiment, APlanPastEachMultiplierIsRefusedNamingItBeforeAnythingIsBuilt)
{
    struct Case
    {
        const char* what;
        std::function<void(VTExperiment&, VTTrial&, VTEvent&)> make;
        const char* message;
    } cases[] = {
        {"events x accepted responses",
         [](VTExperiment& x, VTTrial& trial, VTEvent& event) {
             // 100 accepted responses times 50000 repetitions is 5,000,000, past the 4,000,000 in
             // the message.
             for (int k = 0; k < 100; ++k)
                 event.GetUsedResponses().AddChildElement(Fixture::KeyResponse(x, "K", 'A' + k));
             trial.SetRepetitions(50000);
         },
         "its events would accept more than 4000000 responses in all"},
        {"trials x saved trial variables",
         [](VTExperiment& x, VTTrial& trial, VTEvent&) {
             // 100 saved variables across 50000 trials is 5,000,000 levels, past 4,000,000.
             for (int v = 0; v < 100; ++v) {
                 auto* variable = Fixture::Add<VTTrialVariable>(x, ElementType::TrialVariable, "V");
                 variable->SetVariableType(VariableType::Colour);
                 variable->SetLevels({"#FF0000"});
                 variable->SetSaveToDataFlag(true);
             }
             trial.SetRepetitions(50000);
         },
         "its trials would keep more than 4000000 levels in all"},
        {"stimulus text",
         [](VTExperiment&, VTTrial& trial, VTEvent& event) {
             // 1000 characters times 50000 repetitions is 50,000,000 characters, past 32,000,000.
             event.SetStimulusText(wxString('w', 1000));
             trial.SetRepetitions(50000);
         },
         "it would copy more than 32000000 characters of text"},
        {"memory of many events",
         [](VTExperiment& x, VTTrial& trial, VTEvent&) {
             // 20 events times 100000 repetitions is 2,000,000 events, exactly the event limit. So
             // only the memory estimate can refuse this plan.
             for (int e = 0; e < 19; ++e) trial.AddUsedEvent(Fixture::TextEvent(x, "More", "more", 10));
             trial.SetRepetitions(100000);
         },
         "its plan would take more than 512 MB of memory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ClearLog();
        VTExperiment experiment;
        experiment.SetTitle("Multiplied");
        VTBlock* block = Fixture::Add<VTBlock>(experiment, ElementType::Block, "Block");
        VTTrial* trial = Fixture::Add<VTTrial>(experiment, ElementType::Trial, "Trial");
        VTEvent* event = Fixture::TextEvent(experiment, "Word", "word", 10);
        trial->AddUsedEvent(event);
        ASSERT_TRUE(block->AddUsedTrial(trial));
        // Each case grows the one-block, one-trial, one-event experiment before the refusal check.
        c.make(experiment, *trial, *event);

        ExpectRefusedBeforeAnythingIsAllocated(experiment,
                                               wxString("The experiment \"Multiplied\" cannot run: ") + c.message);
    }
}

TEST_F(CompiledExperiment, TheRunPresentsThePlanMadeWhenItWasBuilt)
{
    // Eight trials in an order drawn once per run (62): the plan made when building is the
    // one the run presents, not a second one drawn again.
    const auto make = [](VTExperiment& x) {
        VTBlock* block = Fixture::Add<VTBlock>(x, ElementType::Block, "B");
        for (int i = 1; i <= 8; ++i) {
            VTTrial* trial = Fixture::Add<VTTrial>(x, ElementType::Trial, wxString::Format("T%d", i));
            trial->AddUsedEvent(Fixture::TextEvent(x, wxString::Format("E%d", i), "x", 0));
            block->AddUsedTrial(trial);
        }
        block->SetRandomizeTrials(true);
        block->SetRandomizeTrialsWhen(62);
    };
    VTExperiment planned;
    make(planned);
    // Seeding first makes the shuffle repeatable. The trial names of the first block, in planned
    // order, become the expected sequence.
    Orbisk::RNG_Wrapper::SeedForTesting(7);
    const VTRunPlan plan = VTCompiledExperiment::BuildPlan(planned);
    wxString expected;
    for (const VTPlannedTrial& trial : plan.blocks.at(0).trials) expected << trial.name << ' ';

    VTExperiment x;
    make(x);
    x.GetRunOptions().SetSaveCollectedDataFlag(false, "");
    // The same seed makes the build draw the same order as above. If the run drew again, it would
    // not start from the seed's first numbers, and the presented order would likely differ.
    Orbisk::RNG_Wrapper::SeedForTesting(7);
    VTCompiledExperiment compiled({});
    ASSERT_NE(x.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr) << TestSupport::LogAsText();
    ASSERT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
    wxString presented;
    // Saving is off, so the presented order is read from the report's rows.
    for (const VTDataFileRow& row : compiled.GetLastReport().rows) presented << row.trial << ' ';
    EXPECT_EQ(presented, expected);
}
