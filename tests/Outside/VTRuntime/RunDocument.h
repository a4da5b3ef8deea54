#pragma once
// Documents built case by case for the tests that step a run: blocks in the run's
// order, trials of one event each that ends at once, and the rules, parameters and
// feedback a case adds; and the hostile documents more than one suite runs.

#include <VTCore/MetaTFPredicate.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTFeedback.h>
#include <VTCore/VTRule.h>

#include <gtest/gtest.h>

#include <vector>

#include "FixtureExperiment.h"

namespace Fixture {

// A "When to Present" no participant of the tests meets.
inline boost::shared_ptr<MetaTFPredicate> Never(VTExperiment& x)
{
    ExpressionFromGUI row;
    row.kind = RuleCode::KindBuiltIn;
    row.builtIn = RuleCode::BuiltInParticipantName;
    row.operatorInContext = RuleCode::OpEqual;
    row.text = "nobody";
    return MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&x, {row}, false, "never", 1);
}

struct RunDocument
{
    VTExperiment x;

    VTBlock* Block(const wxString& name) { return Add<VTBlock>(x, ElementType::Block, name); }
    VTTrial* Trial(VTBlock* block, const wxString& name, unsigned repetitions = 1)
    {
        VTTrial* trial = Add<VTTrial>(x, ElementType::Trial, name);
        trial->AddUsedEvent(TextEvent(x, name + " event", name, 0));
        trial->SetRepetitions(repetitions);
        block->AddUsedTrial(trial);
        return trial;
    }
    VTRule* Rule(const wxString& name, int kind, const std::vector<ExpressionFromGUI>& rows,
                 const std::vector<OrderFormForActionCreation>& actions)
    {
        return MakeRule(x, name, kind, rows, actions);
    }
    void Parameter(const wxString& name, int type)
    {
        EXPECT_TRUE(x.GetParameters()->AddNewItem(OrderFormForParameterCreation(name, type)));
    }
    void Feedback(VTEvent* event, const std::vector<OrderFormForActionCreation>& actions,
                  VTFeedback::Condition condition = VTFeedback::Always)
    {
        auto* feedback = new VTFeedback(&x, condition, 0, -1);
        feedback->SetActionList(ActionFactory::MakeActionListFromOrderForms(&x, actions, "", int(actions.size())));
        event->GetFeedbackSet().AddFeedback(feedback);
    }
};

// Hostile documents a researcher could make by mistake; each run must end by itself
// or be stopped by the run's guard.

inline void EmptyBlockThatRepeatsItself(RunDocument& d)
{
    d.Block("Empty")->AttachRule(
        d.Rule("Again", VTRule::kKindBlocks, {RuleForms::Always()}, {RuleForms::Action(RuleCode::ActionRepeatBlock)}));
}

inline void BlocksPresentingEachOtherAndNoTrial(RunDocument& d)
{
    VTBlock* a = d.Block("A");
    VTBlock* b = d.Block("B");
    d.Trial(a, "TA")->ReplaceWhenToPresentExpression(Never(d.x));
    d.Trial(b, "TB")->ReplaceWhenToPresentExpression(Never(d.x));
    a->AttachRule(d.Rule("To B", VTRule::kKindBlocks, {RuleForms::Always()},
                         {RuleForms::Action(RuleCode::ActionPresentBlock, int(b->GetID()))}));
    b->AttachRule(d.Rule("To A", VTRule::kKindBlocks, {RuleForms::Always()},
                         {RuleForms::Action(RuleCode::ActionPresentBlock, int(a->GetID()))}));
}

inline void TrialLimitOfNoneAndARepeat(RunDocument& d)
{
    VTBlock* b = d.Block("Limited");
    d.Trial(b, "T");
    b->SetTrialLimitExtraActionSettings(true, 0);
    b->AttachRule(
        d.Rule("Again", VTRule::kKindBlocks, {RuleForms::Always()}, {RuleForms::Action(RuleCode::ActionRepeatBlock)}));
}

inline void TimeLimitOfNoneAndARepeat(RunDocument& d)
{
    VTBlock* b = d.Block("Timed");
    d.Trial(b, "T");
    b->SetTimeLimitExtraActionSettings(true, 0, VTBlock::TimeLimitMilliseconds);
    b->AttachRule(
        d.Rule("Again", VTRule::kKindBlocks, {RuleForms::Always()}, {RuleForms::Action(RuleCode::ActionRepeatBlock)}));
}

// A hundred thousand counted passes over a trial never presented.
inline void PassesOverATrialNeverPresented(RunDocument& d)
{
    VTBlock* b = d.Block("Passes");
    d.Trial(b, "T")->ReplaceWhenToPresentExpression(Never(d.x));
    b->m_LoopMode = VTBlock::kLoopModeCount;
    b->m_LoopCount = 100000;
}

// A block that presents a trial each time, repeated until the guard stops it.
inline void BusyBlockThatRepeatsItself(RunDocument& d)
{
    VTBlock* b = d.Block("Busy");
    d.Trial(b, "T");
    b->AttachRule(
        d.Rule("Again", VTRule::kKindBlocks, {RuleForms::Always()}, {RuleForms::Action(RuleCode::ActionRepeatBlock)}));
}

// Two feedbacks of one event, each presenting the event again once: one always, one
// on any response.
inline void FeedbacksPresentingTheirOwnEvent(RunDocument& d)
{
    VTEvent* event = d.Trial(d.Block("B"), "T")->GetUsedEvent(0);
    d.Feedback(event, {RuleForms::Action(RuleCode::ActionPresentEvent, int(event->GetID()))});
    d.Feedback(event, {RuleForms::Action(RuleCode::ActionPresentEvent, int(event->GetID()))}, VTFeedback::AnyResponse);
}

}  // namespace Fixture
