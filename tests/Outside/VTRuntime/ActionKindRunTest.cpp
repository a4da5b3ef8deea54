// Every action of the rule vocabulary, in every place an action stands (a block's rules,
// a trial's rules, an event's feedback), is either carried out by the run or refused
// before the run, naming it: never compiled into something the run ignores. Where the
// editor offers it, the run carries it out. Each is
// planned as the program plans it, then run after a flow action of another kind: a flow
// action takes the decision over (the last flow action wins), any other leaves that flow
// standing and does what it says. The switches below name every item and kind without a
// default, so a new one does not build until this table says what the run does with it.

#include <gtest/gtest.h>

#include <VTCore/RuleVocabulary.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrialVariable.h>

#include <functional>
#include <string>
#include <vector>

#include "RunDocument.h"
#include "TestSupport.h"
#include "VTRuleEvaluator.h"
#include "VTRuntime/VTCompiledExperiment.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

using namespace Vantrel;

namespace {

// Whether docs/rules.md makes the item a flow action: exit, repeat, skip, present a
// block, go back, and feedback's restart and skip.
bool ActionKindTestIsFlow(RuleItem item)
{
    using I = RuleItem;
    switch (item) {
        case I::ExitExperiment:
        case I::ExitBlock:
        case I::GoBackToPreviousBlock:
        case I::PresentBlock:
        case I::RepeatBlock:
        case I::RepeatTrial:
        case I::SkipNextTrial:
        case I::RestartTrial:
        case I::SkipRemainingEvents: return true;
        case I::Always:
        case I::LastResponse:
        case I::LastTypedText:
        case I::TrialReactionTime:
        case I::TrialPresentationCount:
        case I::ParticipantName:
        case I::PickedElement:
        case I::TrialTagSet:
        case I::Parameter:
        case I::TrialLevel:
        case I::BlockPercentCorrect:
        case I::BlockTrialCount:
        case I::BlockAverageRT:
        case I::TimeSinceBlockStart:
        case I::TimeSinceExperimentStart:
        case I::ResetParameter:
        case I::StoreResponse:
        case I::StoreTypedText:
        case I::SetText:
        case I::AppendText:
        case I::SetCounter:
        case I::IncrementCounter:
        case I::DecrementCounter:
        case I::RandomCounter:
        case I::StartTimer:
        case I::PauseTimer:
        case I::ClearCollection:
        case I::AddTrialToCollection:
        case I::ClearBuiltInCollection:
        case I::PresentEvent:
        case I::NextLevel:
        case I::PreviousLevel:
        case I::SetLevel:
        case I::BackgroundColour:
        case I::SetTrialTag:
        case I::SetTagOnAllTrialsInBlock: return false;
    }
    return false;
}

// One document: a block "B" with a trial "T" (its event "T event"), a block and an event
// an action can present, a tag set with two tags, a trial variable of two levels and a
// parameter of each type.
struct ActionKindTestDocument : Fixture::RunDocument
{
    VTBlock* block = Block("B");
    VTTrial* trial = Trial(block, "T");
    VTBlock* other = Block("Other");
    VTEvent* extra = Fixture::TextEvent(x, "Extra", "x", 0);
    VTTagSet* tagSet = Fixture::Add<VTTagSet>(x, ElementType::TagSet, "Difficulty");
    VTTag* easy = tagSet->AddTag("easy");
    VTTag* hard = tagSet->AddTag("hard");
    VTTrialVariable* variable = Fixture::Add<VTTrialVariable>(x, ElementType::TrialVariable, "Size");

    ActionKindTestDocument()
    {
        trial->GetUsedTags().AddChildElement(easy);
        variable->SetLevels({"small", "large"});
        OrderFormForParameterCreation count("Count", ParameterType::Counter);
        count.hasMin = count.hasMax = true;
        count.max = 9;
        EXPECT_TRUE(x.GetParameters()->AddNewItem(count));
        Parameter("Text", ParameterType::Text);
        Parameter("Answer", ParameterType::Response);
        Parameter("Clock", ParameterType::Timer);
        Parameter("Trials", ParameterType::Collection);
    }

    static wxString ParameterOf(int type)
    {
        switch (type) {
            case ParameterType::Text: return "Text";
            case ParameterType::Response: return "Answer";
            case ParameterType::Timer: return "Clock";
            case ParameterType::Collection: return "Trials";
            default: return "Count";
        }
    }

    // The stored form of the item, naming what its operands need.
    OrderFormForActionCreation FormOf(const RuleItemRow& item, int actionType, int operation, int parameterType)
    {
        OrderFormForActionCreation form;
        form.actionType = actionType;
        form.operation = operation;
        switch (item.operand.shape) {
            case RuleOperandShape::None:
            case RuleOperandShape::CurrentBlock: break;
            case RuleOperandShape::Element:
                form.target = item.operand.elementType == ElementType::Block   ? int(other->GetID())
                              : item.operand.elementType == ElementType::Event ? int(extra->GetID())
                                                                               : int(variable->GetID());
                break;
            case RuleOperandShape::LevelSetting:
                form.target = int(variable->GetID());
                form.number = 2;
                break;
            case RuleOperandShape::ElementWithTag:
                form.target = int(tagSet->GetID());
                form.target2 = int(hard->GetID());
                break;
            case RuleOperandShape::Colour: form.colour = *wxRED; break;
            case RuleOperandShape::Parameter:
                form.parameterType = parameterType;
                form.parameterName = ParameterOf(parameterType);
                form.number = 1;
                form.text = "typed";
                break;
            case RuleOperandShape::Number:
            case RuleOperandShape::Text: ADD_FAILURE() << "no action has a criterion's operand"; break;
        }
        return form;
    }

    // The action where the context has it: a rule of the block or the trial, or the
    // feedback of the trial's event.
    void Place(RuleContext context, const OrderFormForActionCreation& form)
    {
        switch (context) {
            case RuleContext::BlockRules:
                block->AttachRule(Rule("Acting", VTRule::kKindBlocks, {RuleForms::Always()}, {form}));
                break;
            case RuleContext::TrialRules:
                trial->AttachRule(Rule("Acting", VTRule::kKindTrials, {RuleForms::Always()}, {form}));
                break;
            case RuleContext::EventFeedback: Feedback(trial->GetUsedEvent(0), {form}); break;
            case RuleContext::BlockWhen:
            case RuleContext::TrialWhen: ADD_FAILURE() << "actions stand in no \"When to Present\""; break;
        }
    }
};

// The planned action, found where the context put it.
const VTPlannedAction* ActionKindTestPlanned(const VTRunPlan& plan, RuleContext context)
{
    if (context == RuleContext::EventFeedback) {
        const auto& feedbacks = plan.blocks.at(0).trials.at(0).events.at(0).feedbacks;
        return feedbacks.empty() || feedbacks[0].actions.empty() ? nullptr : &feedbacks[0].actions[0];
    }
    for (const VTPlannedRule& rule : plan.rules)
        if (rule.name == "Acting" && !rule.actions.empty()) return &rule.actions[0];
    return nullptr;
}

// Runs the action after a flow action of another kind, for the trial just presented, and
// checks that it took effect.
void ActionKindTestExpectCarriedOut(const VTRunPlan& plan, const VTPlannedAction& action, bool flow)
{
    DynamicRuntimeEnvironment dre("p01");
    dre.Parameters().Start(plan.parameters);
    dre.Tags().Start(plan.trialTags);
    const VTPlannedTrial& trial = plan.blocks.at(0).trials.at(0);
    dre.StartBlockPresentation();
    dre.SetBlockTrials({trial.trialID});
    dre.StartTrialPresentation(trial.trialID);
    dre.EndTrialPresentation();

    VTFlowDecision decision;
    decision.hasFlow = true;
    decision.flow = action.kind == VTActionKind::ExitBlock ? VTActionKind::SkipNextTrial : VTActionKind::ExitBlock;
    const VTActionKind before = decision.flow;
    VTRuleEvaluator::RunActions({action}, decision, dre, 1000);

    EXPECT_TRUE(decision.hasFlow);
    EXPECT_EQ(int(decision.flow), int(flow ? action.kind : before))
        << (flow ? "a flow action did not take the decision over" : "it replaced the flow action before it");
    using K = VTActionKind;
    switch (action.kind) {
        case K::ExitExperiment:
        case K::ExitBlock:
        case K::GoBackToPreviousBlock:
        case K::RepeatCurrentBlock:
        case K::RepeatTrial:
        case K::SkipNextTrial:
        case K::RestartTrial:
        case K::SkipRemainingEventsInTrial: break;
        case K::PresentBlock: EXPECT_EQ(decision.targetBlockID, action.target); break;
        case K::PresentEvent: EXPECT_EQ(decision.presentEvents, std::vector<int>{action.target}); break;
        case K::ChangeBackground: EXPECT_EQ(decision.background, *wxRED); break;
        case K::MoveTrialLevel: EXPECT_EQ(decision.levelMoves.size(), 1u); break;
        case K::Parameter:
            // What each operation does to its parameter is the parameter suites' concern.
            EXPECT_NE(int(action.parameterOperation), int(VTParameterOperation::None));
            break;
        case K::SetTrialTag:
        case K::SetTagOnAllTrialsInBlock:
            EXPECT_EQ(dre.Tags().TagOf(trial.trialID, action.target), action.number);
            break;
        case K::ClearBuiltInCollection: EXPECT_EQ(dre.GetBlockTrialCount(), 0.0); break;
    }
}

struct ActionKindTestItem
{
    const RuleItemRow* row;
    int actionType, operation, parameterType;
};

std::vector<ActionKindTestItem> ActionKindTestItems()
{
    std::vector<ActionKindTestItem> items;
    for (const ActionRow& row : RuleActions()) items.push_back({&row, row.actionType, row.firstOperation, -1});
    for (const ParameterOperationRow& row : RuleParameterOperations())
        items.push_back({&row, RuleCode::ActionParameter, row.operation, row.parameterType});
    return items;
}

}  // namespace

TEST(ActionKindRun, EveryActionOfTheVocabularyIsCarriedOutOrRefusedNamingIt)
{
    for (const ActionKindTestItem& item : ActionKindTestItems()) {
        for (RuleContext context : {RuleContext::BlockRules, RuleContext::TrialRules, RuleContext::EventFeedback}) {
            const std::string where =
                std::string(item.row->Label().utf8_str()) + " in context " + std::to_string(ContextNumber(context));
            SCOPED_TRACE(where);
            TestSupport::ClearLog();
            ActionKindTestDocument d;
            d.Place(context, d.FormOf(*item.row, item.actionType, item.operation, item.parameterType));
            wxString refusal;
            const VTRunPlan plan = VTCompiledExperiment::BuildPlan(d.x, &refusal);
            // Where the editor offers it the run carries it out; elsewhere it may refuse it.
            if (plan.IsEmpty()) {
                EXPECT_FALSE(item.row->contexts.Allows(context)) << "the editor offers it here: " << refusal;
                EXPECT_NE(refusal.Find("\"" + item.row->Label() + "\""), wxNOT_FOUND) << refusal;
                continue;
            }
            const VTPlannedAction* action = ActionKindTestPlanned(plan, context);
            ASSERT_NE(action, nullptr);
            ActionKindTestExpectCarriedOut(plan, *action, ActionKindTestIsFlow(item.row->item));
        }
    }
}

// Within one rule the last flow action wins (docs/rules.md); actions that are no flow
// actions, between or after them, change nothing of that.
TEST(ActionKindRun, OfTwoFlowActionsTheLastWinsAndOtherActionsLeaveItStanding)
{
    DynamicRuntimeEnvironment dre("p01");
    const auto planned = [](VTActionKind kind, int target = -1) {
        VTPlannedAction action;
        action.kind = kind;
        action.target = target;
        return action;
    };
    const VTPlannedAction repeat = planned(VTActionKind::RepeatTrial);
    const VTPlannedAction present = planned(VTActionKind::PresentEvent, 7);
    const VTPlannedAction exit = planned(VTActionKind::ExitBlock);
    VTPlannedAction colour = planned(VTActionKind::ChangeBackground);
    colour.colour = *wxBLUE;
    VTFlowDecision decision;
    VTRuleEvaluator::RunActions({repeat, present, exit, colour}, decision, dre, 0);
    EXPECT_TRUE(decision.hasFlow);
    EXPECT_EQ(int(decision.flow), int(VTActionKind::ExitBlock));
    EXPECT_EQ(decision.presentEvents, std::vector<int>{7});
    EXPECT_EQ(decision.background, *wxBLUE);

    VTFlowDecision none;
    VTRuleEvaluator::RunActions({present, colour}, none, dre, 0);
    EXPECT_FALSE(none.hasFlow) << "no flow action ran";
}

#pragma GCC diagnostic pop
