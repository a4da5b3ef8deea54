#include "RuleRowCompleteness.h"

#include <VTCore/RuleCodes.h>
#include <VTCore/RuleVocabulary.h>

#include <wx/intl.h>

// Each switch over a rule item's operand shape names every shape and has no default:
// a new shape is a build error here until this file handles it.
#pragma GCC diagnostic error "-Wswitch"

namespace Vantrel {

namespace {

// What an element operand of that type lacks, as the sentence's format (row, label).
wxString NoElementFormat(VTElementType type)
{
    switch (type) {
        case ElementType::Block: return _("Action row %d, \"%s\", has no block chosen: choose the block it presents.");
        case ElementType::Event: return _("Action row %d, \"%s\", has no event chosen: choose the event it presents.");
        case ElementType::TrialVariable:
            return _("Action row %d, \"%s\", has no trial variable chosen: choose the variable whose level it sets.");
        default: return _("Action row %d, \"%s\", has nothing chosen: choose what it acts on.");
    }
}

// The format of the sentence for what the form lacks; empty when it lacks nothing.
wxString MissingFormat(const RuleItemRow& item, const OrderFormForActionCreation& form)
{
    switch (item.operand.shape) {
        case RuleOperandShape::None:
        case RuleOperandShape::CurrentBlock:
        case RuleOperandShape::Number:
        case RuleOperandShape::Text: return wxString();
        case RuleOperandShape::Element:
            return form.target >= 1 ? wxString() : NoElementFormat(item.operand.elementType);
        case RuleOperandShape::LevelSetting:
            return form.target >= 1 ? wxString() : NoElementFormat(ElementType::TrialVariable);
        case RuleOperandShape::ElementWithTag:
            return form.target >= 1 && form.target2 >= 1
                       ? wxString()
                       : _("Action row %d, \"%s\", has no tag chosen: choose the tag set and the tag it sets.");
        case RuleOperandShape::Colour:
            return form.colour.IsOk() ? wxString()
                                      : _("Action row %d, \"%s\", has no colour chosen: choose the colour it sets.");
        case RuleOperandShape::Parameter:
            if (form.parameterName.empty())
                return _("Action row %d, \"%s\", has no parameter chosen: choose the parameter it acts on.");
            if (form.actionType == RuleCode::ActionParameterFromParameter && form.text.empty())
                return _("Action row %d, \"%s\", has no parameter to take the value from: choose that parameter.");
            return wxString();
    }
    return wxString();
}

}  // namespace

wxString IncompleteActionText(const OrderFormForActionCreation& form, std::size_t rowIndex)
{
    const RuleItemRow* item = NearestActionItemOf(form);
    if (!item) return wxString();
    const wxString format = MissingFormat(*item, form);
    return format.empty() ? wxString() : wxString::Format(format, int(rowIndex) + 1, item->Label());
}

wxString FirstIncompleteAction(const std::vector<OrderFormForActionCreation>& forms)
{
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const wxString text = IncompleteActionText(forms[i], i);
        if (!text.empty()) return text;
    }
    return wxString();
}

}  // namespace Vantrel
