/*
 * Defines the rule vocabulary as three tables (criteria, parameter operations and actions), each
 * row pairing a RuleItem with a translatable label, the contexts it may be written in, its operand
 * shape and the numeric codes stored for it. Each table is built once, on the first call to its
 * accessor, and lives for the rest of the program, so row pointers handed out stay valid. Lookups
 * run both ways: from a RuleItem to its row, and from an order form's stored codes back to a row.
 * The exact lookups return null when the codes fit no row. The Nearest variants fall back to a
 * more general row with the same kind or action type. RuleContexts helpers build and test the
 * context bit sets the rows carry.
 */
#include "VTCore/RuleVocabulary.h"

#include "VTCore/OrderFormForActionCreation.h"
#include "VTCore/OrderFormForExpressionCreation.h"
#include "VTCore/OrderFormForParameterCreation.h"
#include "VTCore/RuleCodes.h"

#include <wx/intl.h>

#include <cstdlib>

namespace Vantrel {

namespace {

using C = RuleContext;
namespace RC = RuleCode;

// The full context set, given to every row that may be written anywhere.
const RuleContexts kAll = RuleContexts::All();

using S = RuleOperandShape;

// The operand's second field holds an element type only for Element operands, as ElementOf sets
// it; every other shape carries -1 there.
RuleOperand Shape(RuleOperandShape shape) { return {shape, -1}; }
RuleOperand ElementOf(VTElementType type) { return {S::Element, type}; }

// parameterOperand marks items whose operand may itself be a parameter. ActionItemOf rejects
// ActionParameterFromParameter forms whose row lacks it.
RuleItemRow Item(RuleItem item, const char* label, RuleContexts contexts, RuleOperand operand,
                 bool parameterOperand = false)
{
    return {item, label, contexts, operand, parameterOperand};
}

// Matches treats a builtIn or rhsKind of 0 as "any value". writtenIn narrows a code to some
// contexts, which lets CodeIn choose among several codes for one item.
CriterionCode Code(int kind, int builtIn = 0, int rhsKind = 0, RuleContexts writtenIn = RuleContexts::All())
{
    return {kind, builtIn, rhsKind, writtenIn};
}

std::vector<CriterionRow> BuildCriteria()
{
    // Everything except the two block contexts.
    const RuleContexts trialsOnly = RuleContexts::AllBut({C::BlockWhen, C::BlockRules});
    const RuleContexts trialWhen = RuleContexts::Only({C::TrialWhen});
    const RuleContexts trialRules = RuleContexts::Only({C::TrialRules});
    // Builds a criterion row from its item and the codes a stored form may carry for it.
    const auto row = [](RuleItemRow item, std::vector<CriterionCode> codes) {
        CriterionRow r{item, {}};
        r.codes = std::move(codes);
        return r;
    };
    using I = RuleItem;
    // Row order matters. An exact lookup returns the first row with a fully matching code, and a
    // nearest lookup returns the last row whose kind and builtIn match. For example, the three
    // block-statistic rows share kind and builtIn and differ only in rhsKind. A form whose rhsKind
    // fits none of them resolves, as nearest, to the last one (BlockAverageRT). PickedElement has
    // no codes, so no form ever resolves to it.
    return {
        row(Item(I::Always, wxTRANSLATE("Always"), kAll, Shape(S::None)), {Code(RC::KindAlways)}),
        row(Item(I::LastResponse, wxTRANSLATE("Last participant response"), kAll, ElementOf(ElementType::Response)),
            {Code(RC::KindBuiltIn, RC::BuiltInLastResponse)}),
        row(Item(I::LastTypedText, wxTRANSLATE("Last text typed by participant"), kAll, Shape(S::Text), true),
            {Code(RC::KindBuiltIn, RC::BuiltInLastTypedText)}),
        row(Item(I::TrialReactionTime, wxTRANSLATE("Trial's reaction time"),
                 RuleContexts::AllBut({C::BlockWhen, C::BlockRules, C::TrialWhen, C::EventFeedback}), Shape(S::Number)),
            {Code(RC::KindBuiltIn, RC::BuiltInTrialReactionTime)}),
        row(Item(I::TrialPresentationCount, wxTRANSLATE("Number of times this trial has been presented"), trialsOnly,
                 Shape(S::Number)),
            {Code(RC::KindBuiltIn, RC::BuiltInTrialPresentationCountWhen, 0, trialWhen),
             Code(RC::KindBuiltIn, RC::BuiltInTrialPresentationCountRule, 0, trialRules)}),
        row(Item(I::ParticipantName, wxTRANSLATE("Participant name"), kAll, Shape(S::Text)),
            {Code(RC::KindBuiltIn, RC::BuiltInParticipantName)}),
        row(Item(I::PickedElement, wxTRANSLATE("Dynamic Element"), kAll, Shape(S::None)), {}),
        row(Item(I::TrialTagSet, wxTRANSLATE("Trial's tag set"), trialsOnly, Shape(S::ElementWithTag)),
            {Code(RC::KindBuiltIn, RC::BuiltInTrialTagSetBlockContext, 0, trialWhen),
             Code(RC::KindBuiltIn, RC::BuiltInTrialTagSetRuleContext, 0, trialRules)}),
        row(Item(I::Parameter, wxTRANSLATE("Parameter"), kAll, Shape(S::Parameter)),
            {Code(RC::KindScalarParameter), Code(RC::KindCollection)}),
        row(Item(I::TrialLevel, wxTRANSLATE("Trial Level"), kAll, Shape(S::LevelSetting)), {Code(RC::KindTrialLevel)}),
        row(Item(I::BlockPercentCorrect, wxTRANSLATE("Percentage of trials presented in block"), kAll,
                 Shape(S::Number)),
            {Code(RC::KindBuiltIn, RC::BuiltInBlockTrialStatistic, RC::RhsPercentageCorrect)}),
        row(Item(I::BlockTrialCount, wxTRANSLATE("Number of trials presented in block"), kAll, Shape(S::Number)),
            {Code(RC::KindBuiltIn, RC::BuiltInBlockTrialStatistic, RC::RhsNumberOfTrialsPresented)}),
        row(Item(I::BlockAverageRT, wxTRANSLATE("Average RT of trials presented in this block"), kAll,
                 Shape(S::Number)),
            {Code(RC::KindBuiltIn, RC::BuiltInBlockTrialStatistic, RC::RhsAverageRT)}),
        row(Item(I::TimeSinceBlockStart, wxTRANSLATE("Time since start of block"), kAll, Shape(S::Number)),
            {Code(RC::KindBuiltIn, RC::BuiltInTimeSinceBlockStart)}),
        row(Item(I::TimeSinceExperimentStart, wxTRANSLATE("Time since start of experiment"), kAll, Shape(S::Number)),
            {Code(RC::KindBuiltIn, RC::BuiltInTimeSinceExperimentStart)}),
    };
}

// Table of parameter operations, each tagged with the parameter type it applies to.
// ParameterOperationOf matches the operation first and the type second.
std::vector<ParameterOperationRow> BuildParameterOperations()
{
    const RuleContexts notInBlocks = RuleContexts::AllBut({C::BlockWhen, C::BlockRules});
    const auto row = [](RuleItemRow item, int type, int operation) {
        return ParameterOperationRow{item, type, operation};
    };
    using I = RuleItem;
    namespace T = ParameterType;
    const RuleOperand parameter = Shape(S::Parameter);
    // ResetParameter and ClearCollection share ParamReset. A Collection form resolves to
    // ClearCollection, and any other type falls back to ResetParameter, the first row with that
    // operation. ResetParameter's type of 0 is never the deciding match.
    return {
        row(Item(I::ResetParameter, wxTRANSLATE("Reset parameter"), kAll, parameter), 0, RC::ParamReset),
        row(Item(I::StoreResponse, wxTRANSLATE("Store participant's response"), notInBlocks, parameter), T::Response,
            RC::ParamStoreResponse),
        row(Item(I::StoreTypedText, wxTRANSLATE("Store participant's typed text"), notInBlocks, parameter), T::Text,
            RC::ParamStoreTypedText),
        row(Item(I::SetText, wxTRANSLATE("Set text parameter"), kAll, parameter, true), T::Text, RC::ParamSetText),
        row(Item(I::AppendText, wxTRANSLATE("Append to text parameter"), kAll, parameter, true), T::Text,
            RC::ParamAppendText),
        row(Item(I::SetCounter, wxTRANSLATE("Set counter value"), kAll, parameter, true), T::Counter,
            RC::ParamSetCounter),
        row(Item(I::IncrementCounter, wxTRANSLATE("Increment counter"), kAll, parameter, true), T::Counter,
            RC::ParamIncrementCounter),
        row(Item(I::DecrementCounter, wxTRANSLATE("Decrement counter"), kAll, parameter, true), T::Counter,
            RC::ParamDecrementCounter),
        row(Item(I::RandomCounter, wxTRANSLATE("Assign random number (to counter)"), kAll, parameter), T::Counter,
            RC::ParamRandomCounter),
        row(Item(I::StartTimer, wxTRANSLATE("Start timer"), kAll, parameter), T::Timer, RC::ParamStartTimer),
        row(Item(I::PauseTimer, wxTRANSLATE("Pause timer"), kAll, parameter), T::Timer, RC::ParamPauseTimer),
        row(Item(I::ClearCollection, wxTRANSLATE("Clear collection"), RuleContexts::AllBut({C::EventFeedback}),
                 parameter),
            T::Collection, RC::ParamReset),
        row(Item(I::AddTrialToCollection, wxTRANSLATE("Add trial to collection"), notInBlocks, parameter),
            T::Collection, RC::ParamAddTrialToCollection),
    };
}

// Table of actions, each with an action type and an inclusive range of operations, or -1 for any
// operation.
std::vector<ActionRow> BuildActions()
{
    const RuleContexts notInFeedback = RuleContexts::AllBut({C::EventFeedback});
    const RuleContexts trialRulesOnly =
        RuleContexts::AllBut({C::BlockWhen, C::BlockRules, C::TrialWhen, C::EventFeedback});
    const RuleContexts feedbackOnly = RuleContexts::AllBut({C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules});
    // When no last operation is given, the range is just the first operation. For example,
    // RestartTrial covers only FlowRestartTrial, while SetLevel covers LevelSetFirst through
    // LevelSetNumber.
    const auto row = [](RuleItemRow item, int type, int first = -1, int last = -1) {
        return ActionRow{item, type, first, last == -1 ? first : last};
    };
    using I = RuleItem;
    const RuleOperand none = Shape(S::None);
    return {
        row(Item(I::ClearBuiltInCollection, wxTRANSLATE("Clear built-in trials collection"), notInFeedback, none),
            RC::ActionClearBuiltInCollection),
        row(Item(I::ExitExperiment, wxTRANSLATE("Exit experiment"), notInFeedback, none), RC::ActionExitExperiment),
        row(Item(I::ExitBlock, wxTRANSLATE("Exit block"), trialRulesOnly, Shape(S::CurrentBlock)), RC::ActionExitBlock),
        row(Item(I::GoBackToPreviousBlock, wxTRANSLATE("Go back to previous block"), notInFeedback, none),
            RC::ActionGoBackToPreviousBlock),
        row(Item(I::PresentBlock, wxTRANSLATE("Present block"), notInFeedback, ElementOf(ElementType::Block)),
            RC::ActionPresentBlock),
        row(Item(I::RepeatBlock, wxTRANSLATE("Repeat current block"), notInFeedback, none), RC::ActionRepeatBlock),
        row(Item(I::PresentEvent, wxTRANSLATE("Present event"), kAll, ElementOf(ElementType::Event)),
            RC::ActionPresentEvent),
        row(Item(I::RepeatTrial, wxTRANSLATE("Repeat trial"),
                 RuleContexts::AllBut({C::BlockWhen, C::BlockRules, C::EventFeedback}), none),
            RC::ActionRepeatTrial),
        row(Item(I::SkipNextTrial, wxTRANSLATE("Skip next trial"), trialRulesOnly, none), RC::ActionSkipNextTrial),
        row(Item(I::RestartTrial, wxTRANSLATE("Restart trial"), feedbackOnly, none), RC::ActionTrialFlow,
            RC::FlowRestartTrial),
        row(Item(I::SkipRemainingEvents, wxTRANSLATE("Skip remaining events in trial"), feedbackOnly, none),
            RC::ActionTrialFlow, RC::FlowSkipRemainingEvents),
        row(Item(I::NextLevel, wxTRANSLATE("Move to next trial level"), kAll, ElementOf(ElementType::TrialVariable)),
            RC::ActionTrialLevel, RC::LevelNext),
        row(Item(I::PreviousLevel, wxTRANSLATE("Move to previous trial level"), kAll,
                 ElementOf(ElementType::TrialVariable)),
            RC::ActionTrialLevel, RC::LevelPrevious),
        row(Item(I::SetLevel, wxTRANSLATE("Set trial level"), kAll, Shape(S::LevelSetting)), RC::ActionTrialLevel,
            RC::LevelSetFirst, RC::LevelSetNumber),
        // The background colour shares the parameter action's code; its operation tells it apart.
        row(Item(I::BackgroundColour, wxTRANSLATE("Change background color"), notInFeedback, Shape(S::Colour)),
            RC::ActionParameter, RC::OperationBackgroundColour),
        row(Item(I::SetTrialTag, wxTRANSLATE("Set trial's tag"),
                 RuleContexts::AllBut({C::BlockWhen, C::BlockRules, C::TrialWhen}), Shape(S::ElementWithTag)),
            RC::ActionSetTrialTag),
        row(Item(I::SetTagOnAllTrialsInBlock, wxTRANSLATE("Set tag on all trials in block"), notInFeedback,
                 Shape(S::ElementWithTag)),
            RC::ActionSetTagOnAllTrialsInBlock),
    };
}

// Linear scan that returns the first row for the item, or nullptr. The tables are static and never
// change, so the pointer stays valid.
template <class Row>
const Row* FindIn(const std::vector<Row>& rows, RuleItem item)
{
    for (const Row& row : rows)
        if (row.item == item) return &row;
    return nullptr;
}

// kind must always agree. A nonzero builtIn must agree too, and rhsKind is compared only when
// asked for and only when the code sets it.
bool Matches(const CriterionCode& code, const OrderFormForExpressionCreation& form, bool withRhsKind)
{
    if (code.kind != form.kind) return false;
    if (code.builtIn != 0 && code.builtIn != form.builtIn) return false;
    return !withRhsKind || code.rhsKind == 0 || code.rhsKind == form.rhsKind;
}

// Exact: the first row with a code the form matches in full. Otherwise the last row
// whose kind and builtIn match, the general case of those codes.
const CriterionRow* CriterionMatching(const OrderFormForExpressionCreation& form, bool exact)
{
    const CriterionRow* found = nullptr;
    for (const CriterionRow& row : RuleCriteria())
        for (const CriterionCode& code : row.codes)
            if (Matches(code, form, exact)) {
                if (exact) return &row;
                found = &row;
            }
    return found;
}

// Both parameter action codes are resolved through the parameter-operation table, except for the
// background colour, which the callers single out.
bool IsParameterAction(int actionType)
{
    return actionType == RuleCode::ActionParameter || actionType == RuleCode::ActionParameterFromParameter;
}

}  // namespace

// Starts from every context and clears each listed one. Naming a context twice has no further
// effect.
RuleContexts RuleContexts::AllBut(std::initializer_list<RuleContext> left)
{
    unsigned bits = kAll;
    for (RuleContext context : left) bits &= ~Bit(context);
    return RuleContexts(bits);
}

// Starts empty and sets each listed context. An empty list gives a set that allows nothing.
RuleContexts RuleContexts::Only(std::initializer_list<RuleContext> kept)
{
    unsigned bits = 0;
    for (RuleContext context : kept) bits |= Bit(context);
    return RuleContexts(bits);
}

// The range check happens before the cast, so a number outside BlockWhen..EventFeedback is refused
// rather than turned into a RuleContext. The code relies on those contexts being consecutive
// numbers.
bool RuleContexts::AllowsNumber(int context) const
{
    if (context < ContextNumber(RuleContext::BlockWhen) || context > ContextNumber(RuleContext::EventFeedback))
        return false;
    return Allows(RuleContext(context));
}

// Appends the number of each refused context as decimal text, in ascending order. A set allowing
// everything gives an empty string.
wxString RuleContexts::ExcludedDigits() const
{
    wxString digits;
    for (int context = ContextNumber(RuleContext::BlockWhen); context <= ContextNumber(RuleContext::EventFeedback);
         ++context)
        if (!Allows(RuleContext(context))) digits << context;
    return digits;
}

// The label is stored untranslated (wxTRANSLATE only marks it for extraction) and is translated on
// each call, so it follows the current locale.
wxString RuleItemRow::Label() const { return wxGetTranslation(label); }

const std::vector<CriterionRow>& RuleCriteria()
{
    // A function-local static is built once, on first call, with initialisation that C++11 makes
    // thread-safe. The reference is valid for the rest of the program.
    static const std::vector<CriterionRow> rows = BuildCriteria();
    return rows;
}

const std::vector<ActionRow>& RuleActions()
{
    static const std::vector<ActionRow> rows = BuildActions();
    return rows;
}

const std::vector<ParameterOperationRow>& RuleParameterOperations()
{
    static const std::vector<ParameterOperationRow> rows = BuildParameterOperations();
    return rows;
}

const CriterionRow* FindCriterionRow(RuleItem item) { return FindIn(RuleCriteria(), item); }
const ActionRow* FindActionRow(RuleItem item) { return FindIn(RuleActions(), item); }
const ParameterOperationRow* FindParameterOperationRow(RuleItem item)
{
    return FindIn(RuleParameterOperations(), item);
}

// Searches the criterion, parameter-operation and action tables in that order and returns the
// shared RuleItemRow part of the first hit.
const RuleItemRow& RuleItemOf(RuleItem item)
{
    if (const RuleItemRow* row = FindCriterionRow(item)) return *row;
    if (const RuleItemRow* row = FindParameterOperationRow(item)) return *row;
    if (const RuleItemRow* row = FindActionRow(item)) return *row;
    // Every enumerator has its row; the vocabulary test walks them all.
    std::abort();
}

const CriterionRow* CriterionOf(const OrderFormForExpressionCreation& form) { return CriterionMatching(form, true); }

// Tries the exact match first. Only when that fails does it ignore rhsKind and take the last row
// with a matching kind and builtIn.
const CriterionRow* NearestCriterionOf(const OrderFormForExpressionCreation& form)
{
    const CriterionRow* exact = CriterionOf(form);
    return exact ? exact : CriterionMatching(form, false);
}

// Returns the first code written in every context or allowing this context number. It returns null
// when none fits, for example TrialPresentationCount asked for a block context, or any row with no
// codes.
const CriterionCode* CodeIn(const CriterionRow& row, int context)
{
    for (const CriterionCode& code : row.codes)
        if (code.writtenIn == RuleContexts::All() || code.writtenIn.AllowsNumber(context)) return &code;
    return nullptr;
}

// Prefers the row whose type also matches and otherwise returns the first row with the operation.
// For example, ParamReset with a Counter type gives ResetParameter. It returns null only when no
// row has the operation.
const ParameterOperationRow* ParameterOperationOf(int operation, int parameterType)
{
    const ParameterOperationRow* first = nullptr;
    for (const ParameterOperationRow& row : RuleParameterOperations()) {
        if (row.operation != operation) continue;
        if (row.parameterType == parameterType) return &row;
        if (!first) first = &row;
    }
    return first;
}

// The background colour is kept off the parameter path because it shares ActionParameter; the
// action table finds it by its operation. A from-parameter form needs a row with parameterOperand.
// For example, SetCounter is accepted, but StartTimer yields null. Other actions take the first
// row whose type matches and whose operation range holds the form's operation.
const RuleItemRow* ActionItemOf(const OrderFormForActionCreation& form)
{
    if (IsParameterAction(form.actionType) && form.operation != RuleCode::OperationBackgroundColour) {
        const ParameterOperationRow* row = ParameterOperationOf(form.operation, form.parameterType);
        if (row && form.actionType == RuleCode::ActionParameterFromParameter && !row->parameterOperand) return nullptr;
        return row;
    }
    for (const ActionRow& row : RuleActions()) {
        if (row.actionType != form.actionType) continue;
        if (row.firstOperation == -1 || (form.operation >= row.firstOperation && form.operation <= row.lastOperation))
            return &row;
    }
    return nullptr;
}

// Unlike ActionItemOf, this skips the parameterOperand check for parameter actions. For other
// actions it falls back to the last row of the same action type. For example, an ActionTrialLevel
// form with an unlisted operation gives SetLevel. It returns null only when no row has the action
// type.
const RuleItemRow* NearestActionItemOf(const OrderFormForActionCreation& form)
{
    if (IsParameterAction(form.actionType)) {
        if (form.operation == RuleCode::OperationBackgroundColour) return FindActionRow(RuleItem::BackgroundColour);
        return ParameterOperationOf(form.operation, form.parameterType);
    }
    if (const RuleItemRow* exact = ActionItemOf(form)) return exact;
    const RuleItemRow* last = nullptr;
    for (const ActionRow& row : RuleActions())
        if (row.actionType == form.actionType) last = &row;
    return last;
}

}  // namespace Vantrel
