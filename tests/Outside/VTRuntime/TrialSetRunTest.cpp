// Sets of trials in real runs: collections and their functions, the block statistics
// over the last trials or the tagged ones, tag criteria and tag actions. Each case is a
// block of six tagged trials (easy, hard, hard, easy, hard, easy; one short event each)
// whose rules move a counter; the counter's column in the data file shows the value
// before each trial's rules ran.

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrialVariable.h>

#include <string>
#include <vector>

#include "FixtureExperiment.h"
#include "TestSupport.h"
#include "VTRuntime/VTCompiledExperiment.h"

using namespace Vantrel;
namespace RC = Vantrel::RuleCode;

using RuleForms::Action;
using RuleForms::CollectionCriterion;
using RuleForms::LevelCriterion;
using RuleForms::ParameterAction;
using RuleForms::TagAction;
using RuleForms::TagCriterion;
using RuleForms::TrialsPresentedInBlock;

namespace {

constexpr int kCounter = ParameterType::Counter;
constexpr int kCollection = ParameterType::Collection;

// Builds a fresh experiment for one case: block "B" with trials T1 to T6, the tag set "Difficulty"
// with tags "easy" and "hard", group "G" and the counter "Probe". The collection and the rules are
// added afterwards, because the rules need the tag ids that only exist once this is built.
struct TaggedBlock
{
    VTExperiment x;
    VTBlock* block;
    VTParticipantGroup* group;
    VTTagSet* difficulty;
    VTTag* easy;
    VTTag* hard;
    std::vector<VTTrial*> trials;

    TaggedBlock()
    {
        x.SetTitle("Trial sets");
        block = Fixture::Add<VTBlock>(x, ElementType::Block, "B");
        difficulty = Fixture::Add<VTTagSet>(x, ElementType::TagSet, "Difficulty");
        easy = difficulty->AddTag("easy");
        hard = difficulty->AddTag("hard");
        // Trial i+1 gets exactly one tag from this table, giving the pattern easy, hard, hard,
        // easy, hard, easy that every expected column below is traced against.
        const bool isHard[] = {false, true, true, false, true, false};
        for (int i = 0; i < 6; ++i) {
            VTTrial* trial = Fixture::Add<VTTrial>(x, ElementType::Trial, wxString::Format("T%d", i + 1));
            trial->AddUsedEvent(Fixture::TextEvent(x, wxString::Format("E%d", i + 1), "+", 20));
            // The tag goes into the trial's own used tags. Tag criteria and collection functions
            // read it from there, and tag actions can overwrite it during the run.
            trial->GetUsedTags().AddChildElement(isHard[i] ? hard : easy);
            block->AddUsedTrial(trial);
            trials.push_back(trial);
        }
        group = Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "G");
        // Without this the group would present no block, and no rows would be written.
        group->m_RunAllBlocks = true;
        // Every case reads "Probe", so it is created here. The EXPECT guards against a refused
        // creation, which would leave the case's column empty.
        OrderFormForParameterCreation probe("Probe", kCounter);
        EXPECT_TRUE(x.GetParameters()->AddNewItem(probe));
    }

    // Called only when a case's sizeLimit is non-zero. With -1 the expected columns show the
    // collection keeping all six trials.
    void AddCollection(int sizeLimit)
    {
        OrderFormForParameterCreation set("Set", kCollection);
        set.sizeLimit = sizeLimit;
        EXPECT_TRUE(x.GetParameters()->AddNewItem(set));
    }

    // The same rules, in order, after every trial.
    void AddTrialRules(
        const std::vector<std::pair<std::vector<ExpressionFromGUI>, std::vector<OrderFormForActionCreation>>>& rules)
    {
        // Rules attach in vector order, and the cases rely on that order. A rule that adds the
        // trial to "Set" comes first, so a later rule's collection criterion already counts the
        // trial just presented.
        for (size_t i = 0; i < rules.size(); ++i) {
            VTRule* rule = Fixture::MakeRule(x, wxString::Format("rule %zu", i + 1), VTRule::kKindTrials,
                                             rules[i].first, rules[i].second);
            for (VTTrial* trial : trials) trial->AttachRule(rule);
        }
    }

    // The rows written, or none with `why` when the run was refused.
    std::vector<Fixture::Row> Run(wxString* why = nullptr)
    {
        // The counter gives each Run on the same object its own file name, so a second run never
        // reads an earlier run's rows.
        const wxString path =
            wxFileName(TestSupport::MakeTempFolder("trialsets"), wxString::Format("run%d.txt", ++m_Runs)).GetFullPath();
        x.GetRunOptions().SetGroupID(int(group->GetID()));
        x.GetRunOptions().SetSubjectName("p01");
        x.GetRunOptions().SetSaveCollectedDataFlag(true, path);
        VTCompiledExperiment compiled({});
        // A refused build is reported through `why` with the logged text, and an empty row list is
        // returned. The refusal tests check both, and no run is attempted.
        if (!x.InstructCompiledExperimentBuilderToBuild(compiled, false)) {
            if (why) *why = TestSupport::LogAsText();
            return {};
        }
        // The run itself is expected to succeed. On failure the log is printed so the cause shows
        // up in the test output.
        EXPECT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
        return Fixture::ReadRows(path);
    }

private:
    int m_Runs = 0;
};

// Adds 1 to "Probe". Since the column shows the value before the trial's rules, a rise after trial
// n first appears in trial n+1's row.
OrderFormForActionCreation Probe() { return ParameterAction("Probe", kCounter, RC::ParamIncrementCounter, 1); }
// Adds the trial just presented to "Set". Only trial rules accept this action, as the refusal test
// below checks.
OrderFormForActionCreation AddTrial() { return ParameterAction("Set", kCollection, RC::ParamAddTrialToCollection, 1); }

using Rules = std::vector<std::pair<std::vector<ExpressionFromGUI>, std::vector<OrderFormForActionCreation>>>;

struct Case
{
    const char* title;
    int sizeLimit;  // of the collection "Set"; 0: no collection
    // A function rather than a value, because the criteria need tag ids from the TaggedBlock the
    // loop creates.
    std::function<Rules(TaggedBlock&)> rules;
    const char* column;
    // One value per trial of `column`, joined by '|', in presentation order.
    const char* expected;
};

}  // namespace

TEST(TrialSetRun, CollectionsSubsetsAndTagsShowInTheDataFile)
{
    const std::vector<Case> cases = {
        {"collection size, kept to its limit", 2,
         [](TaggedBlock&) {
             // Limit 2: the size shown before each trial goes 0, 1, 2 and then stays 2, because
             // later additions do not grow it.
             return Rules{{{}, {AddTrial()}}};
         },
         "Set", "0|1|2|2|2|2"},
        {"number of trials tagged hard", -1,
         [](TaggedBlock& b) {
             // Hard trials in "Set" equal 2 after T3 and after T4 (T1..T3 and T1..T4 each hold
             // two), but not after T5, which holds three. Hence rises show at T4 and T5.
             return Rules{{{}, {AddTrial()}},
                          {{CollectionCriterion("Set", 0, RC::OpEqual, 2, int(b.hard->GetID()))}, {Probe()}}};
         },
         "Probe", "0|0|0|1|2|2"},
        {"percentage of trials tagged hard", -1,
         [](TaggedBlock& b) {
             // After T2 the hard share is 1/2 = 50%, not above 50. After T3 it is 2/3 and after T5
             // 3/5, so the rises show at T4 and T6.
             return Rules{{{}, {AddTrial()}},
                          {{CollectionCriterion("Set", 1, RC::OpGreater, 50, int(b.hard->GetID()))}, {Probe()}}};
         },
         "Probe", "0|0|0|1|1|2"},
        {"average reaction time (no answered trial: 0)", -1,
         [](TaggedBlock&) {
             // No trial is answered, so the average stays 0. That is below 1 after every trial,
             // giving 0 to 5.
             return Rules{{{}, {AddTrial()}}, {{CollectionCriterion("Set", 4, RC::OpLess, 1)}, {Probe()}}};
         },
         "Probe", "0|1|2|3|4|5"},
        {"collection is full", 3,
         [](TaggedBlock&) {
             // Limit 3: "Set" is full from T3 on, so each of T3, T4 and T5 raises the counter.
             return Rules{{{}, {AddTrial()}}, {{CollectionCriterion("Set", 5, RC::OpGreater, 0)}, {Probe()}}};
         },
         "Probe", "0|0|0|1|2|3"},
        {"cleared when full", 2,
         [](TaggedBlock&) {
             // Limit 2: "Set" fills at T2 and T4 and is reset at once. The size shown therefore
             // alternates 0, 1.
             return Rules{
                 {{}, {AddTrial()}},
                 {{CollectionCriterion("Set", 5, RC::OpGreater, 0)}, {ParameterAction("Set", 0, RC::ParamReset, 1)}}};
         },
         "Set", "0|1|0|1|0|1"},
        {"collection contains this trial", -1,
         [](TaggedBlock& b) {
             // Only hard trials are added. The contains test holds after T2, T3 and T5, so the
             // rises show at T3, T4 and T6.
             return Rules{{{TagCriterion(RC::BuiltInTrialTagSetRuleContext, RC::OpEqual, int(b.difficulty->GetID()),
                                         int(b.hard->GetID()))},
                           {AddTrial()}},
                          {{CollectionCriterion("Set", 6, RC::OpGreater, 0)}, {Probe()}}};
         },
         "Probe", "0|0|1|2|2|3"},
        {"collection does not contain this trial", -1,
         [](TaggedBlock& b) {
             // The trailing true negates the test. It holds for the easy trials T1 and T4; T6's
             // rise comes after the last row.
             return Rules{{{TagCriterion(RC::BuiltInTrialTagSetRuleContext, RC::OpEqual, int(b.difficulty->GetID()),
                                         int(b.hard->GetID()))},
                           {AddTrial()}},
                          {{CollectionCriterion("Set", 6, RC::OpGreater, 0, -1, true)}, {Probe()}}};
         },
         "Probe", "0|1|1|1|2|2"},
        {"block statistic over all trials", 0,
         [](TaggedBlock&) {
             // Window 0 and tag -1 count every trial presented so far. The count equals 2 only
             // right after T2.
             return Rules{{{TrialsPresentedInBlock(RC::OpEqual, 2, 0, -1)}, {Probe()}}};
         },
         "Probe", "0|0|1|1|1|1"},
        {"block statistic over the last 2 trials", 0,
         [](TaggedBlock&) {
             // With a window of 2 the count is capped at 2 from T2 on, so T2 to T5 each raise the
             // counter.
             return Rules{{{TrialsPresentedInBlock(RC::OpEqual, 2, 2, -1)}, {Probe()}}};
         },
         "Probe", "0|0|1|2|3|4"},
        {"block statistic over the trials tagged hard", 0,
         [](TaggedBlock& b) {
             // Hard trials presented so far: 2 after T3, still 2 after T4, and 3 after T5.
             return Rules{{{TrialsPresentedInBlock(RC::OpEqual, 2, 0, int(b.hard->GetID()))}, {Probe()}}};
         },
         "Probe", "0|0|0|1|2|2"},
        {"block statistic over the last 2 trials tagged hard", 0,
         [](TaggedBlock& b) {
             // The last two hard trials always number 2 once two have been presented, so T3, T4
             // and T5 each raise the counter.
             return Rules{{{TrialsPresentedInBlock(RC::OpEqual, 2, 2, int(b.hard->GetID()))}, {Probe()}}};
         },
         "Probe", "0|0|0|1|2|3"},
        {"clear built-in trials collection restarts the block statistics", 0,
         [](TaggedBlock&) {
             // Each clear starts the count again. After T2 it reaches 2 and is cleared, then T3
             // and T4 bring it back to 2, so rises show at T3 and T5.
             return Rules{{{TrialsPresentedInBlock(RC::OpEqual, 2, 0, -1)},
                           {Probe(), Action(RC::ActionClearBuiltInCollection)}}};
         },
         "Probe", "0|0|1|1|2|2"},
        {"tag the same as the previous trial's", 0,
         [](TaggedBlock& b) {
             // Only T3 repeats the previous trial's tag (hard after hard).
             return Rules{{{TagCriterion(RC::BuiltInTrialTagSetRuleContext, RC::OpEqual, int(b.difficulty->GetID()),
                                         RC::SameTagAsPreviousTrial)},
                           {Probe()}}};
         },
         "Probe", "0|0|0|1|1|1"},
        {"set tag on all trials in block", 0,
         [](TaggedBlock& b) {
             // T1 is easy and retags every trial in the block as hard. After that no trial is easy
             // again, so the counter stops at 1.
             return Rules{{{TagCriterion(RC::BuiltInTrialTagSetRuleContext, RC::OpEqual, int(b.difficulty->GetID()),
                                         int(b.easy->GetID()))},
                           {Probe(), TagAction(RC::ActionSetTagOnAllTrialsInBlock, int(b.hard->GetParentTagSetID()),
                                               int(b.hard->GetID()))}}};
         },
         "Probe", "0|1|1|1|1|1"},
        {"set trial's tag (collections read the trials' tags as they are now)", -1,
         [](TaggedBlock& b) {
             // Each trial is added and then retagged hard before the second rule reads "Set". The
             // easy count therefore stays 0 throughout.
             return Rules{{{},
                           {AddTrial(),
                            TagAction(RC::ActionSetTrialTag, int(b.hard->GetParentTagSetID()), int(b.hard->GetID()))}},
                          {{CollectionCriterion("Set", 0, RC::OpGreater, 0, int(b.easy->GetID()))}, {Probe()}}};
         },
         "Probe", "0|0|0|0|0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestSupport::ClearLog();
        // A new experiment per case, so parameters, rules and tags changed by one case never reach
        // the next.
        TaggedBlock b;
        if (c.sizeLimit != 0) b.AddCollection(c.sizeLimit);
        b.AddTrialRules(c.rules(b));
        EXPECT_EQ(Fixture::Column(b.Run(), c.column), c.expected);
    }
}

TEST(TrialSetRun, NeverTwoTrialsWithTheSameTagInARow)
{
    TestSupport::ClearLog();
    TaggedBlock b;
    // Block context judges the trial about to be presented against the one presented before it.
    // This runs before presentation, unlike the trial-rule context used above.
    auto when = MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(
        &b.x,
        {TagCriterion(RC::BuiltInTrialTagSetBlockContext, RC::OpNotEqual, int(b.difficulty->GetID()),
                      RC::SameTagAsPreviousTrial)},
        false, "when", 1);
    for (VTTrial* trial : b.trials) trial->ReplaceWhenToPresentExpression(when);
    // easy, hard, hard, easy, hard, easy: the second hard one is skipped.
    EXPECT_EQ(Fixture::Column(b.Run(), "Trial"), "T1|T2|T4|T5|T6");
}

TEST(TrialSetRun, RefusedWhereTheyMakeNoSense)
{
    // A block rule carrying something only trial rules may carry. `message` is a fragment searched
    // for in the log of the refused build.
    struct Refusal
    {
        const char* title;
        std::function<std::vector<OrderFormForActionCreation>(TaggedBlock&)> blockActions;
        std::vector<ExpressionFromGUI> blockCriteria;
        const char* message;
    };
    const std::vector<Refusal> refusals = {
        {"set trial's tag in block rules",
         [](TaggedBlock& b) {
             return std::vector<OrderFormForActionCreation>{
                 TagAction(RC::ActionSetTrialTag, int(b.hard->GetParentTagSetID()), int(b.hard->GetID()))};
         },
         {},
         "uses \"Set trial's tag\", which only trial rules can carry out"},
        {"add trial in block rules",
         [](TaggedBlock&) { return std::vector<OrderFormForActionCreation>{AddTrial()}; },
         {},
         "uses \"Add trial to collection\", which only trial rules can carry out"},
        {"collection contains this trial in block rules",
         [](TaggedBlock&) { return std::vector<OrderFormForActionCreation>{Probe()}; },
         {CollectionCriterion("Set", 6, RC::OpGreater, 0)},
         "uses \"collection contains this trial\", which only trial rules can carry out"},
        {"removed collection function",
         [](TaggedBlock&) { return std::vector<OrderFormForActionCreation>{Probe()}; },
         {CollectionCriterion("Set", 2, RC::OpGreater, 0)},
         "uses \"Parameter\", which a run cannot carry out yet"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.title);
        TestSupport::ClearLog();
        TaggedBlock b;
        // The collection exists in every refusal case, so "Set" itself is never what the build
        // objects to.
        b.AddCollection(-1);
        b.block->AttachRule(
            Fixture::MakeRule(b.x, "block rule", VTRule::kKindBlocks, r.blockCriteria, r.blockActions(b)));
        wxString why;
        // A refusal shows as no rows, plus the expected text somewhere in the logged reasons.
        EXPECT_TRUE(b.Run(&why).empty());
        EXPECT_NE(why.Find(r.message), wxNOT_FOUND) << why;
    }
}

TEST(TrialSetRun, ADeletedTagIsNamedInTheRefusal)
{
    TestSupport::ClearLog();
    TaggedBlock b;
    ExpressionFromGUI row = TrialsPresentedInBlock(RC::OpEqual, 2, 0, int(b.hard->GetID()));
    // Points the subset at a tag id that no tag set holds. The build must refuse and name that id.
    row.trialSubset.tagId = 99999;
    b.AddTrialRules({{{row}, {Probe()}}});
    wxString why;
    EXPECT_TRUE(b.Run(&why).empty());
    EXPECT_NE(why.Find("with the tag with id 99999, which no longer exists"), wxNOT_FOUND) << why;
}

TEST(TrialSetRun, EachTrialTagSetIsAColumnShowingTheTagsAsRulesChangeThem)
{
    TestSupport::ClearLog();
    TaggedBlock b;
    // Event tag sets are no trial columns.
    Fixture::Add<VTTagSet>(b.x, ElementType::TagSet, "Words")->SetContext(VTTagSet::EventOrListItemContext);
    VTTagSet* side = Fixture::Add<VTTagSet>(b.x, ElementType::TagSet, "Side");
    VTTag* left = side->AddTag("left");
    // Only T3 is tagged in "Side". The other rows must show that set's column empty.
    b.trials[2]->GetUsedTags().AddChildElement(left);
    // When a hard trial is presented, every trial becomes easy, so only T2 shows hard. Setting
    // "left" on a trial that already has it changes nothing.
    b.AddTrialRules(
        {{{TagCriterion(RC::BuiltInTrialTagSetRuleContext, RC::OpEqual, int(b.difficulty->GetID()),
                        int(b.hard->GetID()))},
          {TagAction(RC::ActionSetTagOnAllTrialsInBlock, int(b.easy->GetParentTagSetID()), int(b.easy->GetID()))}},
         {{TagCriterion(RC::BuiltInTrialTagSetRuleContext, RC::OpEqual, int(side->GetID()), int(left->GetID()))},
          {TagAction(RC::ActionSetTrialTag, int(left->GetParentTagSetID()), int(left->GetID()))}}});
    const std::vector<Fixture::Row> rows = b.Run();
    EXPECT_EQ(Fixture::Column(rows, "Difficulty"), "easy|hard|easy|easy|easy|easy");
    EXPECT_EQ(Fixture::Column(rows, "Side"), "||left|||");
    EXPECT_EQ(Fixture::Column(rows, "Words"), "?|?|?|?|?|?");
}

// A trial variable whose levels go in sequence, a new one each trial: 1, 2, 3, 1, 2, 3.
ExpressionFromGUI LevelRow(TaggedBlock& b, int op, int level)
{
    // Each call adds another "Place" variable. Every test block below calls it only once on its
    // own TaggedBlock.
    auto* place = Fixture::Add<VTTrialVariable>(b.x, ElementType::TrialVariable, "Place");
    place->SetVariableType(VariableType::Location);
    place->SetLevels({"(0, 0)", "(1, 1)", "(2, 2)"});
    // Method 0, scope 3 and flag true give the sequence shown in the Place column below: Level 1,
    // 2, 3 and then again.
    place->GetVariable().SetMethod(0);
    place->GetVariable().SetScope(3);
    place->GetVariable().SetFlag(true);
    place->SetSaveToDataFlag(true);
    return LevelCriterion(int(place->GetID()), op, level);
}

TEST(TrialSetRun, TrialLevelCriteriaReadTheTrialsLevel)
{
    {
        SCOPED_TRACE("trial rules: the level of the trial just presented");
        TestSupport::ClearLog();
        TaggedBlock b;
        b.AddTrialRules({{{LevelRow(b, RC::OpEqual, 1)}, {Probe()}}});
        const std::vector<Fixture::Row> rows = b.Run();
        EXPECT_EQ(Fixture::Column(rows, "Place"), "Level 1|Level 2|Level 3|Level 1|Level 2|Level 3");
        // The rises follow T2 and T5, both shown as Level 2 in the Place column. So the
        // criterion's 1 matches the column's second level.
        EXPECT_EQ(Fixture::Column(rows, "Probe"), "0|0|1|1|1|2");
    }
    {
        SCOPED_TRACE("When to Present: the level of the trial about to be presented");
        TestSupport::ClearLog();
        TaggedBlock b;
        auto when = MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(
            &b.x, {LevelRow(b, RC::OpNotEqual, RC::LevelLast)}, false, "when", 1);
        for (VTTrial* trial : b.trials) trial->ReplaceWhenToPresentExpression(when);
        // T3 and T6 are at the last of the three levels, so the When to Present check skips them
        // before they are shown.
        EXPECT_EQ(Fixture::Column(b.Run(), "Trial"), "T1|T2|T4|T5");
    }
}
