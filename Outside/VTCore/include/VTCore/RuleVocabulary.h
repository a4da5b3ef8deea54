#pragma once
// The rule vocabulary: every criterion, action and parameter operation a rule can
// hold, declared once with the codes its order form carries (RuleCodes.h), its menu
// label, the editing contexts it is allowed in and the shape of its operands. The
// rules editor builds its menus, conversions and completeness check on it, the
// document's reference walk reads the operands by their shape, and the run's compiler
// takes its labels and context rules from it, so a new rule item of a known shape is
// one row here plus its menu row, compiler, evaluator and docs/rules.md lines.

#include "VTCore/VTElementType.h"

#include <wx/string.h>

#include <initializer_list>
#include <vector>

namespace Vantrel {

struct OrderFormForActionCreation;
struct OrderFormForExpressionCreation;

// Where rule items are edited and carried out. The numbers are the editor's context
// numbers (a panel built only to measure itself uses one no context has).
enum class RuleContext
{
    BlockWhen = 1,  // a block's "When to Present"
    BlockRules = 2,
    TrialWhen = 3,  // a trial's "When to Present"
    TrialRules = 4,
    EventFeedback = 5  // the actions of an event's feedback, after the event
};

constexpr int ContextNumber(RuleContext context) { return int(context); }

// A set of editing contexts.
class RuleContexts
{
public:
    static constexpr RuleContexts All() { return RuleContexts(kAll); }
    static RuleContexts AllBut(std::initializer_list<RuleContext> left);
    static RuleContexts Only(std::initializer_list<RuleContext> kept);

    bool Allows(RuleContext context) const { return (m_Bits & Bit(context)) != 0; }
    // By the editor's number; false for a number that names no context.
    bool AllowsNumber(int context) const;
    // The digits of the contexts left out, ascending ("1235"): the form the menus keep.
    wxString ExcludedDigits() const;
    bool operator==(const RuleContexts& o) const { return m_Bits == o.m_Bits; }
    bool operator!=(const RuleContexts& o) const { return m_Bits != o.m_Bits; }

private:
    static constexpr unsigned kAll = 0x3eu;  // bits 1..5
    static constexpr unsigned Bit(RuleContext context) { return 1u << int(context); }
    constexpr explicit RuleContexts(unsigned bits) : m_Bits(bits) {}
    unsigned m_Bits;
};

// Every item of the vocabulary, criteria first, in menu order.
enum class RuleItem
{
    // Criteria.
    Always,
    LastResponse,
    LastTypedText,
    TrialReactionTime,
    TrialPresentationCount,
    ParticipantName,
    PickedElement,  // the extended menu's stand-in for an element picked from a submenu
    TrialTagSet,
    Parameter,  // a scalar parameter or a collection of trials
    TrialLevel,
    BlockPercentCorrect,
    BlockTrialCount,
    BlockAverageRT,
    TimeSinceBlockStart,
    TimeSinceExperimentStart,
    // Parameter operations.
    ResetParameter,
    StoreResponse,
    StoreTypedText,
    SetText,
    AppendText,
    SetCounter,
    IncrementCounter,
    DecrementCounter,
    RandomCounter,
    StartTimer,
    PauseTimer,
    ClearCollection,
    AddTrialToCollection,
    // Other actions.
    ClearBuiltInCollection,
    ExitExperiment,
    ExitBlock,
    GoBackToPreviousBlock,
    PresentBlock,
    RepeatBlock,
    PresentEvent,
    RepeatTrial,
    SkipNextTrial,
    RestartTrial,
    SkipRemainingEvents,
    NextLevel,
    PreviousLevel,
    SetLevel,
    BackgroundColour,
    SetTrialTag,
    SetTagOnAllTrialsInBlock
};

// What a rule item names besides its own codes, and where its stored form keeps it.
// The editor's conversions, the walk over the references a stored form holds (deletion,
// load repair, the reference check) and the editor's check for rows that name nothing
// work on the shape. Every switch over it names each shape and has no default, so a new
// shape does not build until each of them handles it.
enum class RuleOperandShape
{
    None,          // nothing ("Always", "Exit experiment")
    CurrentBlock,  // the block the rule runs in, stored as no target ("Exit block")
    Number,        // a criterion's typed number (value), with its operator
    Text,          // a criterion's typed text, or a parameter where the row allows one (text)
    // One element of the row's elementType: an action's target, a criterion's value.
    Element,
    // A tag set and one of its tags: an action's target and target2, a criterion's value and value2.
    ElementWithTag,
    // A trial variable and a level of it: an action's target, operation and number; a
    // criterion's value2 and value.
    LevelSetting,
    Colour,    // an action's colour
    Parameter  // a parameter by name (an action's parameterName, a criterion's name), with a value or another parameter
};

struct RuleOperand
{
    RuleOperandShape shape;
    VTElementType elementType;  // Element only; -1 otherwise
};

struct RuleItemRow
{
    RuleItem item;
    const char* label;  // untranslated; Label() translates
    RuleContexts contexts;
    RuleOperand operand;
    // The right side may name a parameter instead of a typed value (stored as
    // RuleCode::RhsParameter, or as RuleCode::ActionParameterFromParameter).
    bool parameterOperand;

    wxString Label() const;
};

// One form a criterion writes: its kind and, where they are part of it, its builtIn
// and rhsKind (0: not part of the code). A code written only in some contexts names them.
struct CriterionCode
{
    int kind;
    int builtIn;
    int rhsKind;
    RuleContexts writtenIn;
};

struct CriterionRow : RuleItemRow
{
    std::vector<CriterionCode> codes;  // empty: the item writes no form of its own
};

// actionType and, where part of the code, the operations first..last (-1: none).
struct ActionRow : RuleItemRow
{
    int actionType;
    int firstOperation;
    int lastOperation;
};

// RuleCode::ActionParameter with `operation` on a parameter of `parameterType` (0: any type).
struct ParameterOperationRow : RuleItemRow
{
    int parameterType;
    int operation;
};

const std::vector<CriterionRow>& RuleCriteria();
const std::vector<ActionRow>& RuleActions();
const std::vector<ParameterOperationRow>& RuleParameterOperations();

// The row of an item, whichever table holds it.
const RuleItemRow& RuleItemOf(RuleItem item);
const CriterionRow* FindCriterionRow(RuleItem item);
const ActionRow* FindActionRow(RuleItem item);
const ParameterOperationRow* FindParameterOperationRow(RuleItem item);

// The criterion a stored form is, or null.
const CriterionRow* CriterionOf(const OrderFormForExpressionCreation& form);
// As CriterionOf, but a form whose other codes name no row falls back on the last row
// of its kind and builtIn: the item it most likely meant, for messages.
const CriterionRow* NearestCriterionOf(const OrderFormForExpressionCreation& form);
// The code a criterion writes in an editing context (by the editor's number; one that
// names no context takes only a code written everywhere); null when it writes none there.
const CriterionCode* CodeIn(const CriterionRow& row, int context);

// The parameter operation of that type and operation, or else the first one of that
// operation (a reset names no type); null when no row has the operation.
const ParameterOperationRow* ParameterOperationOf(int operation, int parameterType);
// The action a stored form is (an action or a parameter operation), or null.
const RuleItemRow* ActionItemOf(const OrderFormForActionCreation& form);
// As ActionItemOf, but an operation no row names falls back on the last row of the
// action type, its general case (for messages and context rules).
const RuleItemRow* NearestActionItemOf(const OrderFormForActionCreation& form);

}  // namespace Vantrel
