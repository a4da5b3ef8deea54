// Rules stored in the document reach the run: an experiment built through the data
// model, its rules and "When to Present" criteria attached to blocks and trials, run
// by the compiled experiment; and the refusals of what a run cannot carry out.

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/log.h>

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/Interface_ExpandedRunnableExperiment.h>
#include <VTCore/MetaTFPredicate.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTRule.h>
#include <VTCore/VTTrialVariable.h>

#include <fstream>
#include <functional>
#include <string>

#include "FixtureExperiment.h"
#include "TestSupport.h"
#include "VTPlugInCommon/VTPresenter.h"
#include "VTRuntime/VTCompiledExperiment.h"

using namespace Vantrel;

namespace {

using RuleForms::Action;
using RuleForms::Always;
using RuleForms::BuiltIn;
using RuleForms::Or;

using Fixture::MakeRule;

class RuleDocumentRun : public ::testing::Test
{
protected:
    // The log is cleared before each test, so LogContains sees only that test's messages.
    void SetUp() override { TestSupport::ClearLog(); }
};

}  // namespace

// An experiment built through the data model, with rules on a trial and a block and a "When to
// Present" criterion on a trial, is compiled and run. The saved data rows show exactly which
// stimuli were presented.
TEST_F(RuleDocumentRun, StoredRulesAndWhenToPresentSteerTheCompiledRun)
{
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    VTTrial* p1 = f.practice->GetUsedTrial(0);
    VTTrial* p2 = f.practice->GetUsedTrial(1);
    // P1 is repeated once; P2 is presented only to a participant called "nobody"; after
    // Practice the experiment ends, so Main is never presented.
    p1->AttachRule(MakeRule(x, "Once more", VTRule::kKindTrials,
                            {BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpEqual, 1)},
                            {Action(RuleCode::ActionRepeatTrial)}));
    // The comparison value is -1 and the name to match goes in text. The run's subject is "p07",
    // so the criterion never holds and P2 is skipped.
    ExpressionFromGUI nobody = BuiltIn(RuleCode::BuiltInParticipantName, RuleCode::OpEqual, -1);
    nobody.text = "nobody";
    p2->ReplaceWhenToPresentExpression(
        MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&x, {nobody}, false, "P2", 1));
    // The Always criterion makes the block rule fire every time Practice ends, which ends the
    // experiment before Main.
    f.practice->AttachRule(
        MakeRule(x, "Stop", VTRule::kKindBlocks, {Always()}, {Action(RuleCode::ActionExitExperiment)}));

    const wxString path = wxFileName(TestSupport::MakeTempFolder("data"), "rules.txt").GetFullPath();
    VTRunOptions& options = x.GetRunOptions();
    // The group to run is set on the run options, and it is the fixture's "Everyone" group.
    options.SetGroupID(int(f.everyone->GetID()));
    options.SetSubjectName("p07");
    // Collected data is written to this file, and DataRows reads it back for the comparison below.
    options.SetSaveCollectedDataFlag(true, path);
    VTCompiledExperiment compiled({});
    // A null result means the build refused the experiment; the log is printed so the reason
    // shows.
    ASSERT_NE(x.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr) << TestSupport::LogAsText();
    EXPECT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
    // P1 appears twice. At its first end the presentation count equals 1, so it repeats; at the
    // second end the count is 2 and the rule does not fire. Each presentation writes one row for
    // its fixation and one for its word.
    const std::vector<wxString> expected = {"Practice/P1/Fixation P1", "Practice/P1/Word P1", "Practice/P1/Fixation P1",
                                            "Practice/P1/Word P1"};
    EXPECT_EQ(Fixture::DataRows(path), expected);
}

// Each case adds one thing a run cannot carry out to a fresh two-block experiment. The build must
// then return null, log the full message as an error, and leave the same text as the presenter's
// last run failure. The last case shows that an unattached rule is not checked.
TEST_F(RuleDocumentRun, WhatARunCannotCarryOutRefusesItNamingTheRuleAndTheItem)
{
    struct Case
    {
        const char* title;
        std::function<void(Fixture::TwoBlocks&)> setUp;
        const char* message;  // empty: the run is built
    };
    const std::vector<Case> cases = {
        {"an action only feedback carries out",
         [](Fixture::TwoBlocks& f) {
             // The expected message shows this action is "Restart trial", which only event
             // feedback may perform.
             f.practice->GetUsedTrial(0)->AttachRule(MakeRule(f.experiment, "Again", VTRule::kKindTrials, {Always()},
                                                              {Action(RuleCode::ActionTrialFlow, -1, 0)}));
         },
         "the rule \"Again\" uses \"Restart trial\", which only an event's feedback can carry out."},
        {"a tag that no longer exists",
         [](Fixture::TwoBlocks& f) {
             // The tag id 987654 is one the fixture never creates, so the criterion names a
             // missing tag.
             ExpressionFromGUI tag = RuleForms::TagCriterion(RuleCode::BuiltInTrialTagSetRuleContext, 0, 5, 987654);
             f.main->GetUsedTrial(0)->AttachRule(MakeRule(f.experiment, "Tagged", VTRule::kKindTrials, {Always(), tag},
                                                          {Action(RuleCode::ActionExitBlock)}));
         },
         "the rule \"Tagged\" uses \"Trial's tag set\" with the tag with id 987654, which no longer exists."},
        {"a trial's tag set that no longer exists, compared with the previous trial's tag",
         [](Fixture::TwoBlocks& f) {
             // Here the missing item is the tag set 876543, while the value compares against the
             // previous trial's tag.
             ExpressionFromGUI tag = RuleForms::TagCriterion(RuleCode::BuiltInTrialTagSetRuleContext, 0, 876543,
                                                             RuleCode::SameTagAsPreviousTrial);
             f.main->GetUsedTrial(0)->AttachRule(MakeRule(f.experiment, "Same", VTRule::kKindTrials, {Always(), tag},
                                                          {Action(RuleCode::ActionExitBlock)}));
         },
         "the rule \"Same\" uses \"Trial's tag set\" with the tag set with id 876543, which no longer exists."},
        {"a level action on a variable that no longer exists",
         [](Fixture::TwoBlocks& f) {
             // The fixture has no trial variable with id 5.
             f.main->AttachRule(MakeRule(f.experiment, "Levelled", VTRule::kKindBlocks, {Always()},
                                         {Action(RuleCode::ActionTrialLevel, 5, RuleCode::LevelNext)}));
         },
         "the rule \"Levelled\" uses \"Move to next trial level\" with the trial variable with id 5, which no longer "
         "exists."},
        {"a level the variable does not have",
         [](Fixture::TwoBlocks& f) {
             // The variable has two levels, so level number 3 is out of range whether levels are
             // counted from 0 or from 1.
             auto* v = Fixture::Add<VTTrialVariable>(f.experiment, ElementType::TrialVariable, "Size");
             v->SetLevels({"small", "large"});
             OrderFormForActionCreation set =
                 Action(RuleCode::ActionTrialLevel, int(v->GetID()), RuleCode::LevelSetNumber);
             set.number = 3;
             f.main->GetUsedTrial(0)->AttachRule(
                 MakeRule(f.experiment, "Sized", VTRule::kKindTrials, {Always()}, {set}));
         },
         "the rule \"Sized\" sets the trial variable \"Size\" to a level it does not have."},
        {"a trial action in a block's rule",
         [](Fixture::TwoBlocks& f) {
             // Repeat trial is valid only in trial rules, so the refusal comes from a block using
             // the rule.
             f.main->AttachRule(
                 MakeRule(f.experiment, "Odd", VTRule::kKindBlocks, {Always()}, {Action(RuleCode::ActionRepeatTrial)}));
         },
         "the rule \"Odd\" uses \"Repeat trial\", which only trial rules can carry out, and a block uses the rule."},
        {"a block that no longer exists",
         [](Fixture::TwoBlocks& f) {
             f.practice->AttachRule(MakeRule(f.experiment, "Jump", VTRule::kKindBlocks, {Always()},
                                             {Action(RuleCode::ActionPresentBlock, 987654)}));
         },
         "the rule \"Jump\" presents the block with id 987654, which no longer exists."},
        {"a response that no longer exists",
         [](Fixture::TwoBlocks& f) {
             f.practice->GetUsedTrial(1)->AttachRule(
                 MakeRule(f.experiment, "Answer", VTRule::kKindTrials,
                          {BuiltIn(RuleCode::BuiltInLastResponse, RuleCode::OpEqual, 987654)},
                          {Action(RuleCode::ActionExitBlock)}));
         },
         "the rule \"Answer\" uses \"Last participant response\" with the response with id 987654, which no longer "
         "exists."},
        {"a block's When to Present with a response that no longer exists",
         [](Fixture::TwoBlocks& f) {
             f.main->ReplaceWhenToPresentExpression(MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(
                 &f.experiment, {BuiltIn(RuleCode::BuiltInLastResponse, RuleCode::OpEqual, 987654)}, false, "Main", 1));
         },
         "\"When to Present\" of the block \"Main\" uses \"Last participant response\" with the response with id "
         "987654, which no longer exists."},
        {"a block's When to Present with a trial's reaction time",
         [](Fixture::TwoBlocks& f) {
             // A trial's reaction time cannot be evaluated by a block's "When to Present"
             // expression.
             f.main->ReplaceWhenToPresentExpression(MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(
                 &f.experiment, {BuiltIn(RuleCode::BuiltInTrialReactionTime, RuleCode::OpLess, 300)}, false, "Main",
                 1));
         },
         "\"When to Present\" of the block \"Main\" uses \"Trial's reaction time\", which it cannot carry out there."},
        {"a rule no block or trial uses is not the run's concern",
         [](Fixture::TwoBlocks& f) {
             // The rule holds the same feedback-only action as the first case, but no block or
             // trial uses it, so the build must succeed.
             MakeRule(f.experiment, "Unused", VTRule::kKindTrials, {Always()},
                      {Action(RuleCode::ActionTrialFlow, -1, 0)});
         },
         ""},
    };
    // Every case gets a fresh fixture and a cleared log, so one case's rule or messages cannot
    // leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TestSupport::ClearLog();
        Fixture::TwoBlocks f;
        c.setUp(f);
        f.experiment.GetRunOptions().SetGroupID(int(f.everyone->GetID()));
        VTCompiledExperiment compiled({});
        Interface_ExpandedRunnableExperiment* built =
            f.experiment.InstructCompiledExperimentBuilderToBuild(compiled, false);
        // Testing the first character is enough, because an empty message marks the one case
        // expected to build.
        if (*c.message) {
            EXPECT_EQ(built, nullptr);
            // Each refusal is prefixed with the experiment's title, "Two Blocks".
            const wxString whole = wxString("The experiment \"Two Blocks\" cannot run: ") + c.message;
            EXPECT_TRUE(TestSupport::LogContains(whole, wxLOG_Error + 0)) << TestSupport::LogAsText();
            EXPECT_EQ(VantrelSDK::GetPresenter()->GetLastRunFailure(), whole);
        } else {
            EXPECT_NE(built, nullptr) << TestSupport::LogAsText();
        }
    }
}

// A rule that names what does not exist says so when its document is opened, keeps
// what it names through saving and opening again, and the run refuses it, naming the
// rule and the item, instead of carrying out less than it says.
TEST_F(RuleDocumentRun, ARuleNamingWhatDoesNotExistIsRefusedAlsoFromAFile)
{
    // Each case names a missing block, event, parameter, trial variable, or tag in an action. It
    // expects two things: a warning naming that item when the saved file is opened, and a refusal
    // naming the rule and the item when a run is built.
    const struct
    {
        const char* title;
        OrderFormForActionCreation action;
        const char* warning;
        const char* refusal;
    } cases[] = {
        {"block 99", Action(RuleCode::ActionPresentBlock, 99), "names the block with id 99, which does not exist",
         "the rule \"Ghostly\" presents the block with id 99, which no longer exists."},
        {"event 99", Action(RuleCode::ActionPresentEvent, 99), "names the event with id 99, which does not exist",
         "the rule \"Ghostly\" presents the event with id 99, which no longer exists."},
        {"parameter \"Ghost\"",
         RuleForms::ParameterAction("Ghost", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1),
         "names the parameter \"Ghost\", which does not exist",
         "the rule \"Ghostly\" uses \"Increment counter\" with the parameter \"Ghost\", which no longer exists."},
        {"trial variable 99", Action(RuleCode::ActionTrialLevel, 99, RuleCode::LevelNext),
         "names the trial variable with id 99, which does not exist",
         "the rule \"Ghostly\" uses \"Move to next trial level\" with the trial variable with id 99, which no longer "
         "exists."},
        {"tag 99", RuleForms::TagAction(RuleCode::ActionSetTrialTag, 98, 99),
         "names the tag with id 99, which does not exist",
         "the rule \"Ghostly\" uses \"Set trial's tag\" with the tag with id 99, which no longer exists."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TestSupport::ClearLog();
        const wxString file = wxFileName(TestSupport::MakeTempFolder("ghost"), "ghost.vt6").GetFullPath();
        {
            Fixture::TwoBlocks f;
            f.practice->GetUsedTrial(0)->AttachRule(
                MakeRule(f.experiment, "Ghostly", VTRule::kKindTrials, {Always()}, {c.action}));
            // The fixture lives only inside this block, so the experiment that wrote the file is
            // gone before the file is opened.
            ASSERT_TRUE(f.experiment.OnSaveDocument(file)) << TestSupport::LogAsText();
        }
        // Opened twice, with a save between: what the rule names stays.
        for (int round = 0; round < 2; ++round) {
            TestSupport::ClearLog();
            VTExperiment opened;
            ASSERT_TRUE(opened.OnOpenDocument(file)) << TestSupport::LogAsText();
            // The title is set so the refusal text names the experiment as "Two Blocks", as the
            // cases expect.
            opened.SetTitle("Two Blocks");
            // The warning opens with the rule's name followed by its id, and the case's text gives
            // the missing item.
            EXPECT_TRUE(TestSupport::LogContains(wxString("The rule \"Ghostly\" (id "), wxLOG_Warning + 0))
                << TestSupport::LogAsText();
            EXPECT_TRUE(TestSupport::LogContains(c.warning, wxLOG_Warning + 0)) << TestSupport::LogAsText();
            TestSupport::ClearLog();
            VTCompiledExperiment compiled({});
            // Which group runs is the run's option, not the document's.
            VTElementsList& groups = opened.GetElementsOfType(ElementType::ParticipantGroup);
            const Minimal_VTElement* everyone = nullptr;
            for (std::size_t i = 0; i < groups.Size(); ++i)
                if (groups[i]->GetName() == "Everyone") everyone = groups[i];
            ASSERT_NE(everyone, nullptr);
            opened.GetRunOptions().SetGroupID(int(everyone->GetID()));
            // Even after reopening, the build refuses the rule rather than running without the
            // missing item.
            EXPECT_EQ(opened.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr);
            const wxString whole = wxString("The experiment \"Two Blocks\" cannot run: ") + c.refusal;
            EXPECT_TRUE(TestSupport::LogContains(whole, wxLOG_Error + 0)) << TestSupport::LogAsText();
            // The document is saved again so the next round opens what this round wrote.
            ASSERT_TRUE(opened.OnSaveDocument(file)) << TestSupport::LogAsText();
        }
    }
}
