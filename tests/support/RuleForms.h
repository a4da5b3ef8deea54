#pragma once
// The rule order forms that suites build: criteria and actions as a stored rule or
// feedback holds them. Each builder sets the fields its kind needs and leaves every
// other field at the value a new form has; `more` sets the rest where a case needs it.

#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/OrderFormForExpressionCreation.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>

#include <wx/string.h>

#include <functional>

namespace RuleForms {

using CriterionFill = std::function<void(Vantrel::ExpressionFromGUI&)>;
using ActionFill = std::function<void(Vantrel::OrderFormForActionCreation&)>;

// ---- Criteria.

// Any criterion: its kind, built-in code, compared number and operator.
inline Vantrel::ExpressionFromGUI Criterion(int kind, int builtIn, int value, int op, const CriterionFill& more = {})
{
    Vantrel::ExpressionFromGUI form;
    form.kind = kind;
    form.builtIn = builtIn;
    form.value = value;
    form.operatorInContext = op;
    if (more) more(form);
    return form;
}

// A criterion built by `fill` alone, from a new form.
inline Vantrel::ExpressionFromGUI Criterion(const CriterionFill& fill)
{
    Vantrel::ExpressionFromGUI form;
    fill(form);
    return form;
}

inline Vantrel::ExpressionFromGUI Always()
{
    return Criterion([](Vantrel::ExpressionFromGUI& f) { f.kind = Vantrel::RuleCode::KindAlways; });
}

inline Vantrel::ExpressionFromGUI BuiltIn(int builtIn, int op, int value, const CriterionFill& more = {})
{
    return Criterion(Vantrel::RuleCode::KindBuiltIn, builtIn, value, op, more);
}

// The criterion joined to the ones before it by "or".
inline Vantrel::ExpressionFromGUI Or(Vantrel::ExpressionFromGUI form)
{
    form.isAnd = false;
    return form;
}

// A parameter of that type compared with a number (value), a text, or another
// parameter (rhsKind RhsParameter, text its name). A timer's carries the timer marker.
inline Vantrel::ExpressionFromGUI ParameterCriterion(const wxString& name, int type, int op, int rhsKind, int value,
                                                     const wxString& text = wxString())
{
    Vantrel::ExpressionFromGUI form;
    form.kind = Vantrel::RuleCode::KindScalarParameter;
    form.name = name;
    form.value2 = type;
    form.operatorInContext = op;
    form.rhsKind = rhsKind;
    form.value = value;
    form.text = text;
    if (type == Vantrel::ParameterType::Timer) form.MarkFormForTimerFeature503();
    return form;
}

// A timer compared with a number of `unit`s ("milliseconds", "seconds", "minutes").
inline Vantrel::ExpressionFromGUI TimerCriterion(const wxString& name, int op, int value, const wxString& unit)
{
    Vantrel::ExpressionFromGUI form =
        ParameterCriterion(name, Vantrel::ParameterType::Timer, op, Vantrel::RuleCode::RhsNumber, value);
    form.ApplyAppropriateTimeUnitTranslation(unit, value);
    return form;
}

// A function of a collection of trials (the counted trials correct, as the editor writes it).
inline Vantrel::ExpressionFromGUI CollectionCriterion(const wxString& name, int function, int op, int value,
                                                      int tagID = -1, bool doesNotContain = false)
{
    Vantrel::ExpressionFromGUI form = Criterion(Vantrel::RuleCode::KindCollection, 1, value, op);
    form.name = name;
    form.rhsKind = function;
    form.value2 = tagID;
    form.flagText = doesNotContain ? Vantrel::COLLFUNC_NOT_CONT : Vantrel::COLLFUNC_YES_CONT;
    return form;
}

// The trial's tag of the set is (OpEqual) or is not (OpNotEqual) the tag; tagID
// RuleCode::SameTagAsPreviousTrial: that of the previous trial.
inline Vantrel::ExpressionFromGUI TagCriterion(int builtIn, int op, int tagSetID, int tagID)
{
    Vantrel::ExpressionFromGUI form = BuiltIn(builtIn, op, tagSetID);
    form.value2 = tagID;
    return form;
}

// "Number of trials presented in block" compared with `value`, over the last `lastTrials`
// trials (0: all of them), only those with the tag (-1: any).
inline Vantrel::ExpressionFromGUI TrialsPresentedInBlock(int op, int value, int lastTrials, int tagID)
{
    Vantrel::ExpressionFromGUI form = BuiltIn(Vantrel::RuleCode::BuiltInBlockTrialStatistic, op, value);
    form.rhsKind = Vantrel::RuleCode::RhsNumberOfTrialsPresented;
    if (lastTrials > 0) {
        form.trialSubset.rangeMode = Vantrel::TrialSubsetDescription::kLastTrials;
        form.trialSubset.count = lastTrials;
    }
    if (tagID != -1) {
        form.trialSubset.useTag = true;
        form.trialSubset.tagId = tagID;
    }
    return form;
}

// The trial's level of the variable is (OpEqual) or is not (OpNotEqual) `level`.
inline Vantrel::ExpressionFromGUI LevelCriterion(int variableID, int op, int level)
{
    Vantrel::ExpressionFromGUI form = Criterion(Vantrel::RuleCode::KindTrialLevel, -1, level, op);
    form.value2 = variableID;
    return form;
}

// The criterion with exactly these flag markers, in this order (the order the row writes them).
inline Vantrel::ExpressionFromGUI WithFlags(Vantrel::ExpressionFromGUI form, const wxString& flags)
{
    form.flagText = flags;
    return form;
}

// ---- Actions.

inline Vantrel::OrderFormForActionCreation Action(int type, int target = -1, int operation = -1)
{
    Vantrel::OrderFormForActionCreation form;
    form.actionType = type;
    form.target = target;
    form.operation = operation;
    return form;
}

inline Vantrel::OrderFormForActionCreation Action(int type, const ActionFill& more)
{
    Vantrel::OrderFormForActionCreation form = Action(type);
    more(form);
    return form;
}

// "Set trial's tag" or "Set tag on all trials in block" with the tag of that set.
inline Vantrel::OrderFormForActionCreation TagAction(int type, int tagSetID, int tagID)
{
    Vantrel::OrderFormForActionCreation form = Action(type, tagSetID);
    form.target2 = tagID;
    return form;
}

// A parameter operation on the named parameter of that type (0: any type), with its
// number and text operands. A timer's carries the timer marker.
inline Vantrel::OrderFormForActionCreation ParameterAction(const wxString& name, int type, int operation,
                                                           int number = -1, const wxString& text = wxString())
{
    Vantrel::OrderFormForActionCreation form = Action(Vantrel::RuleCode::ActionParameter, -1, operation);
    form.parameterType = type;
    form.parameterName = name;
    form.number = number;
    form.text = text;
    if (type == Vantrel::ParameterType::Timer) form.flagText = Vantrel::TIMER_FEATURES_503;
    return form;
}

inline Vantrel::OrderFormForActionCreation ParameterAction(const wxString& name, int type, int operation,
                                                           const ActionFill& more)
{
    Vantrel::OrderFormForActionCreation form = ParameterAction(name, type, operation);
    more(form);
    return form;
}

// The operation with another parameter, `source`, as its operand.
inline Vantrel::OrderFormForActionCreation FromParameter(const wxString& name, int type, int operation,
                                                         const wxString& source)
{
    Vantrel::OrderFormForActionCreation form = ParameterAction(name, type, operation);
    form.actionType = Vantrel::RuleCode::ActionParameterFromParameter;
    form.text = source;
    return form;
}

}  // namespace RuleForms
