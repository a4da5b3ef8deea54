/*
 * Checks whether each action or criterion row names every operand that its vocabulary item's
 * operand shape needs, and returns a translated sentence naming the row when it does not. Each
 * public entry finds the form's nearest vocabulary item and builds a CompletenessJudge from the
 * form and the RowCheck. It then picks a format by operand shape and fills it with the row number
 * counted from 1 and the item's label. The First… functions walk the forms in order and stop at
 * the first non-empty sentence. The judge lets a form equal to a stored form keep whatever it
 * names; without an experiment, it only refuses ids below 1 and empty names.
 */
#include "RuleRowCompleteness.h"

#include "RulesHelperMappings.h"

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleVocabulary.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/VTSdkResponses.h>

#include <wx/intl.h>

#include <algorithm>
#include <cstdint>

// Each switch over a rule item's operand shape names every shape and has no default:
// a new shape is a build error here until this file handles it.
#pragma GCC diagnostic error "-Wswitch"

namespace Vantrel {

namespace {

// How the rows' forms are judged: what the experiment holds, unless the row still
// reads as a stored form (which keeps what it names, missing or not).
template <class Form>
class CompletenessJudge
{
public:
    // A row is kept when it compares equal (operator==) to any one of the stored forms, so an
    // untouched row passes even if the experiment no longer holds what it names.
    CompletenessJudge(const Form& form, const RowCheck<Form>& check)
        : m_Experiment(check.experiment),
          m_Kept(std::find(check.stored.begin(), check.stored.end(), form) != check.stored.end())
    {}

    // An id of an element of that type; without an experiment, any id that names one.
    bool NamesElement(std::int32_t id, VTElementType type) const
    {
        // Ids below 1 mean nothing was chosen, so they fail even on a kept row and even without an
        // experiment.
        if (id < 1) return false;
        // A positive id passes on a kept row or when there is no experiment. Otherwise the
        // experiment must find an element by this type and id, so an id that names an element of
        // another type fails.
        return m_Kept || !m_Experiment || m_Experiment->LookupElementByTypeAndID(type, std::uint32_t(id));
    }
    // A parameter of that type (0: of any type but a collection).
    bool NamesParameter(const wxString& name, int type) const
    {
        // An empty name fails in every case. A kept row, a missing experiment or a missing
        // parameter collection accepts any other name.
        if (name.empty()) return false;
        if (m_Kept || !m_Experiment || !m_Experiment->GetParameters()) return true;
        // The type is read before the existence check, but it only counts once the name is known
        // to exist. For example, with type 0, a counter named "x" passes and a collection named
        // "x" fails.
        const int actual = m_Experiment->GetParameters()->GetParamTypeByParamName(name);
        if (!m_Experiment->GetParameters()->NameAlreadyExists(name)) return false;
        return type == 0 ? actual != ParameterType::Collection : actual == type;
    }
    int TypeOfParameter(const wxString& name) const
    {
        // Gives -1 when there is no experiment or no parameter collection; the criterion check
        // then falls back to type 0 (any type but a collection).
        return m_Experiment && m_Experiment->GetParameters()
                   ? m_Experiment->GetParameters()->GetParamTypeByParamName(name)
                   : -1;
    }

private:
    // The experiment is only read, through the pointer copied from the check, so the judge must
    // not outlive that check.
    const VTExperiment* m_Experiment;
    bool m_Kept;
};

// What an element operand of that type lacks, as the sentence's format (row, label).
wxString NoElementFormat(VTElementType type)
{
    // Each format carries %d then %s, filled by wxString::Format with the row number and the
    // item's label, so a new format must keep that order. Element types with no case get the
    // general sentence.
    switch (type) {
        case ElementType::Block: return _("Action row %d, \"%s\", has no block chosen: choose the block it presents.");
        case ElementType::Event: return _("Action row %d, \"%s\", has no event chosen: choose the event it presents.");
        case ElementType::TrialVariable:
            return _("Action row %d, \"%s\", has no trial variable chosen: choose the variable whose level it sets.");
        default: return _("Action row %d, \"%s\", has nothing chosen: choose what it acts on.");
    }
}

// The format of the sentence for what the action lacks; empty when it lacks nothing.
wxString MissingActionFormat(const RuleItemRow& item, const OrderFormForActionCreation& form,
                             const CompletenessJudge<OrderFormForActionCreation>& judge)
{
    // Shapes that need no chosen element or parameter never make an action incomplete.
    switch (item.operand.shape) {
        case RuleOperandShape::None:
        case RuleOperandShape::CurrentBlock:
        case RuleOperandShape::Number:
        case RuleOperandShape::Text: return wxString();
        case RuleOperandShape::Element:
            return judge.NamesElement(form.target, item.operand.elementType)
                       ? wxString()
                       : NoElementFormat(item.operand.elementType);
        // A level-setting action keeps its trial variable in target, just as an element action
        // does.
        case RuleOperandShape::LevelSetting:
            return judge.NamesElement(form.target, ElementType::TrialVariable)
                       ? wxString()
                       : NoElementFormat(ElementType::TrialVariable);
        // Both ids must pass: the tag set in target and the tag in target2. Either one missing
        // gives the same sentence.
        case RuleOperandShape::ElementWithTag:
            return judge.NamesElement(form.target, ElementType::TagSet) &&
                           judge.NamesElement(form.target2, ElementType::Tag)
                       ? wxString()
                       : _("Action row %d, \"%s\", has no tag chosen: choose the tag set and the tag it sets.");
        // The colour is checked through the form itself, not the judge, so a kept row or a check
        // without an experiment is still refused when its colour is not valid.
        case RuleOperandShape::Colour:
            return form.colour.IsOk() ? wxString()
                                      : _("Action row %d, \"%s\", has no colour chosen: choose the colour it sets.");
        case RuleOperandShape::Parameter: {
            // The required parameter type comes from the item's parameter operation row. Without
            // one, type 0 accepts any parameter but a collection.
            const ParameterOperationRow* operation = FindParameterOperationRow(item.item);
            const int type = operation ? operation->parameterType : 0;
            if (!judge.NamesParameter(form.parameterName, type))
                return _("Action row %d, \"%s\", has no parameter chosen: choose the parameter it acts on.");
            // When the value is taken from another parameter, form.text holds that parameter's
            // name, and it must be of the same required type.
            if (form.actionType == RuleCode::ActionParameterFromParameter && !judge.NamesParameter(form.text, type))
                return _("Action row %d, \"%s\", has no parameter to take the value from: choose that parameter.");
            return wxString();
        }
    }
    // Reached only by a shape value outside the enum, since every listed case returns.
    return wxString();
}

// A response a criterion compares with: one of the experiment's, or "unset".
bool CriterionNamesResponse(std::int32_t id, int unset, const CompletenessJudge<ExpressionFromGUI>& judge)
{
    // The unset value is tested first, so it passes even when it is below 1, where NamesElement
    // would refuse it.
    return id == unset || judge.NamesElement(id, ElementType::Response);
}

// The format of the sentence for what the criterion lacks; empty when it lacks nothing.
wxString MissingCriterionFormat(const CriterionRow& item, const ExpressionFromGUI& form,
                                const CompletenessJudge<ExpressionFromGUI>& judge)
{
    // The three sentences shared by several shapes are built on every call, translated like the
    // others.
    const wxString noParameter =
        _("Criterion row %d, \"%s\", has no parameter chosen: choose the parameter it compares.");
    const wxString noComparedParameter =
        _("Criterion row %d, \"%s\", has no parameter to compare with: choose that parameter.");
    const wxString noResponse =
        _("Criterion row %d, \"%s\", has no response chosen: choose the response it compares with.");
    switch (item.operand.shape) {
        case RuleOperandShape::None:
        case RuleOperandShape::CurrentBlock:
        case RuleOperandShape::Number:
        case RuleOperandShape::Colour: return wxString();
        case RuleOperandShape::Text:
            // Typed text compared with a text parameter.
            return form.rhsKind == RuleCode::RhsParameter && !judge.NamesParameter(form.text, ParameterType::Text)
                       ? noComparedParameter
                       : wxString();
        case RuleOperandShape::Element:
            // A response operand may be the undefined-response id of RulesHelperMappings, which
            // counts as chosen.
            if (item.operand.elementType == ElementType::Response)
                return CriterionNamesResponse(
                           form.value,
                           RulesHelperMappingsFromLeftSideToRightSideAndMore::UNIQUE_ID_FOR_UNDEF_RESPONSES(), judge)
                           ? wxString()
                           : noResponse;
            return judge.NamesElement(form.value, item.operand.elementType)
                       ? wxString()
                       : _("Criterion row %d, \"%s\", has nothing chosen: choose what it compares with.");
        case RuleOperandShape::ElementWithTag:
            // value holds the tag set. value2 holds either the tag or SameTagAsPreviousTrial, and
            // that code passes without any lookup.
            if (!judge.NamesElement(form.value, ElementType::TagSet))
                return _("Criterion row %d, \"%s\", has no tag set chosen: choose the tag set it tests.");
            return form.value2 == RuleCode::SameTagAsPreviousTrial || judge.NamesElement(form.value2, ElementType::Tag)
                       ? wxString()
                       : _("Criterion row %d, \"%s\", has no tag chosen: choose the tag it compares with.");
        case RuleOperandShape::LevelSetting:
            // For criteria, the trial variable is in value2, unlike actions, which keep it in
            // target.
            return judge.NamesElement(form.value2, ElementType::TrialVariable)
                       ? wxString()
                       : _("Criterion row %d, \"%s\", has no trial variable chosen: choose the variable whose level "
                           "it compares.");
        case RuleOperandShape::Parameter: {
            // A collection criterion must name a collection parameter. Every other kind must name
            // a non-collection one.
            if (form.kind == RuleCode::KindCollection)
                return judge.NamesParameter(form.name, ParameterType::Collection) ? wxString() : noParameter;
            if (!judge.NamesParameter(form.name, 0)) return noParameter;
            const int type = judge.TypeOfParameter(form.name);
            if (form.rhsKind == RuleCode::RhsParameter)
                return judge.NamesParameter(form.text, type > 0 ? type : 0) ? wxString() : noComparedParameter;
            // A response parameter compared with a response uses the SDK's undefined-response id
            // as its unset value, not the id used for response elements.
            if (type == ParameterType::Response &&
                !CriterionNamesResponse(form.value, VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined(), judge))
                return noResponse;
            return wxString();
        }
    }
    return wxString();
}

}  // namespace

wxString IncompleteActionText(const OrderFormForActionCreation& form, std::size_t rowIndex,
                              const RowCheck<OrderFormForActionCreation>& check)
{
    const RuleItemRow* item = NearestActionItemOf(form);
    if (!item) return wxString();
    const wxString format =
        MissingActionFormat(*item, form, CompletenessJudge<OrderFormForActionCreation>(form, check));
    // The row is shown counted from 1: rowIndex 0 gives "Action row 1, …". A form with no known
    // item, or one that lacks nothing, gives an empty string.
    return format.empty() ? wxString() : wxString::Format(format, int(rowIndex) + 1, item->Label());
}

wxString IncompleteCriterionText(const ExpressionFromGUI& form, std::size_t rowIndex,
                                 const RowCheck<ExpressionFromGUI>& check)
{
    const CriterionRow* item = NearestCriterionOf(form);
    if (!item) return wxString();
    const wxString format = MissingCriterionFormat(*item, form, CompletenessJudge<ExpressionFromGUI>(form, check));
    // Same formatting as for actions; a row whose item cannot be found is left for the run to
    // refuse.
    return format.empty() ? wxString() : wxString::Format(format, int(rowIndex) + 1, item->Label());
}

wxString FirstIncompleteAction(const std::vector<OrderFormForActionCreation>& forms,
                               const RowCheck<OrderFormForActionCreation>& check)
{
    // Rows are checked in order with the same check, so only the first incomplete row is reported
    // even when several are.
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const wxString text = IncompleteActionText(forms[i], i, check);
        if (!text.empty()) return text;
    }
    return wxString();
}

wxString FirstIncompleteCriterion(const std::vector<ExpressionFromGUI>& forms, const RowCheck<ExpressionFromGUI>& check)
{
    // Same order and stopping rule as for actions.
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const wxString text = IncompleteCriterionText(forms[i], i, check);
        if (!text.empty()) return text;
    }
    return wxString();
}

}  // namespace Vantrel
