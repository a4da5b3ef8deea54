/*
 * Keeps a rule row's state: both the full reset and the operand-only forget copy their values from
 * one object made by the private NoReset constructor, a text field remembers the first non-blank
 * value it was given, and typed numbers count only when they fit 32 bits.
 */
#include "GUIDataNeededByRulesHelper.h"

#include <limits>

namespace Vantrel {

// Replaces every field, the trial subset and collection function included, with a fresh default
// object.
void GUIDataNeededByRulesHelper::ResetDefaults() { *this = GUIDataNeededByRulesHelper(NoReset()); }

void GUIDataNeededByRulesHelper::ForgetOperandValues()
{
    // Only the eight listed fields are copied over, so rhsDirective, submenuId, trialSubset and
    // collectionFunction keep what they held.
    const GUIDataNeededByRulesHelper fresh{NoReset()};
    choiceString = fresh.choiceString;
    secondChoiceString = fresh.secondChoiceString;
    textFieldContent = fresh.textFieldContent;
    firstTextFieldContent = fresh.firstTextFieldContent;
    elementIdOne = fresh.elementIdOne;
    elementIdTwo = fresh.elementIdTwo;
    levelSetting = fresh.levelSetting;
    colour = fresh.colour;
}

GUIDataNeededByRulesHelper::GUIDataNeededByRulesHelper(NoReset)
    : elementIdOne(-1),
      elementIdTwo(-1),
      levelSetting(0),
      rhsDirective(RhsDirective::None),
      colour(255, 255, 255),
      submenuId(-1)
{}

void GUIDataNeededByRulesHelper::SetTextFieldContent(const wxString& text)
{
    textFieldContent = text;
    // The blank test trims a copy, while the stored text stays untrimmed. Example: typing "", then
    // "  ", then "12", then "7" leaves firstTextFieldContent at "12".
    if (firstTextFieldContent.empty() && !wxString(text).Trim(true).Trim(false).empty()) firstTextFieldContent = text;
}

wxString GUIDataNeededByRulesHelper::GetOriginalValueOrElseThis(const wxString& fallback) const
{
    return firstTextFieldContent.empty() ? fallback : firstTextFieldContent;
}

// out is written only when true is returned, so a caller's preset value survives text such as
// "abc" or "2147483648".
bool ParseRuleNumber(const wxString& text, std::int32_t& out)
{
    long long number = 0;
    // A number that does not fit is no number here: stored, it would come back as another.
    if (!text.ToLongLong(&number, 10) || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return false;
    out = std::int32_t(number);
    return true;
}

}  // namespace Vantrel
