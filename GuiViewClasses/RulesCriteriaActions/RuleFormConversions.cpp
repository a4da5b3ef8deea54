// The four conversions between a rule row's state and the stored order forms.

#include "RuleMenuTables.h"
#include "RulesHelperMappings.h"
#include "RulesSubmenusMadnessHelper.h"

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/VTSdkResponses.h>

#include <wx/log.h>

// Each switch over a rule item's operand shape names every shape and has no default:
// a new shape is a build error here until this file handles it.
#pragma GCC diagnostic error "-Wswitch"

namespace Vantrel {

namespace {

using Mappings = RulesHelperMappingsFromLeftSideToRightSideAndMore;

// Returns the parsed rule number, or the fallback when the text does not parse. For example, an
// empty field with fallback 0 gives 0.
std::int32_t NumberOr(const wxString& text, std::int32_t fallback)
{
    std::int32_t number = fallback;
    return ParseRuleNumber(text, number) ? number : fallback;
}

wxString Decimal(int value) { return wxString::Format("%d", value); }

// Returns -1 when there are no submenu maps, no experiment or no parameter collection. Otherwise
// it returns whatever type the collection gives for the name. PlaceScalarParameter takes -1 as
// unknown and falls back to the stored value2.
int ParameterTypeOf(const SubmenuMaps& maps, const wxString& name)
{
    const VTExperiment* experiment = maps ? maps->GetExperiment() : nullptr;
    return experiment && experiment->GetParameters() ? experiment->GetParameters()->GetParamTypeByParamName(name) : -1;
}

// Finds the label of the first action row whose parameter type and operation match the form's
// pair. This reverses what WriteParameterOperation copied from the row.
wxString ActionLabelByTypeAndOperation(const OrderFormForActionCreation& form)
{
    return GetMenuLabelByPtPo(GLOBAL_VECTOR_ACTIONS_MENU_INFOS(), form.parameterType, form.operation);
}

// The menu row of an id in one table; null when that table has none.
const RulesComponentRowsInfo* RowIn(const RuleMenuTable& table, int menuId)
{
    // Separators are skipped, so menu id 0, which every separator row carries, never matches.
    for (const RulesComponentRowsInfo& row : table)
        if (!row.IsSeparator() && row.menuId == menuId) return &row;
    return nullptr;
}

wxString LabelOf(RuleItem item, const RuleMenuTable& table)
{
    // Returns an empty label when the table has no row for the item.
    const RulesComponentRowsInfo* row = FindMenuRowOfItem(item, table);
    return row ? row->label : wxString();
}

bool IsLegacyBuiltIn(int code)
{
    // Both bounds are inclusive. Ids in this range skip the vocabulary entirely and are stored as
    // the raw builtIn code.
    return code >= RuleMenuId::LegacyBuiltInFirst && code <= RuleMenuId::LegacyBuiltInLast;
}

// ---- Row state to action form: the vocabulary gives the codes, these the operands.

void WriteParameterOperation(const RulesComponentRowsInfo& row, const ParameterOperationRow& operation,
                             const GUIDataNeededByRulesHelper& rowState, OrderFormForActionCreation& form)
{
    // The right side comes from another parameter only when the operation takes an operand and the
    // row's directive asks for a parameter. That choice alone selects the parameter-from-parameter
    // action type over the plain parameter action.
    const bool parameterRHS = operation.parameterOperand && rowState.rhsDirective == RhsDirective::Parameter;
    form.actionType = parameterRHS ? RuleCode::ActionParameterFromParameter : RuleCode::ActionParameter;
    form.parameterName = rowState.choiceString;
    // The type and operation come from the menu row, not the vocabulary entry;
    // ActionLabelByTypeAndOperation later uses this pair to find the same row's label.
    form.parameterType = row.paramType;
    form.operation = row.paramOp;
    // Timer operations carry the timer marker in flagText. Any earlier timer strings are removed
    // first, so the marker ends up once on the form.
    if (operation.parameterType == ParameterType::Timer) {
        form.RemoveAnyStringsForTimerFeature503();
        form.flagText += TIMER_FEATURES_503;
    }
    // Operations without an operand keep only the codes and parameter name written above.
    if (!operation.parameterOperand) return;
    // The operand has one of three sources: the second parameter's name, the typed text for text
    // parameters, or the typed number. For the number, an empty or unparsable field stores 1.
    if (parameterRHS)
        form.text = rowState.secondChoiceString;
    else if (operation.parameterType == ParameterType::Text)
        form.text = rowState.textFieldContent;
    else
        form.number = NumberOr(rowState.textFieldContent, 1);
}

// The operands of an action row by their shape; false for a shape no action has.
bool WriteActionOperands(const ActionRow& action, const GUIDataNeededByRulesHelper& rowState,
                         OrderFormForActionCreation& form)
{
    // Each shape writes its operands onto the codes already set by the caller; only LevelSetting
    // also changes the operation.
    switch (action.operand.shape) {
        case RuleOperandShape::None:
        // Leaves the target as ResetDefaults set it. PlaceActionOperands shows the form back only
        // when that target is -1.
        case RuleOperandShape::CurrentBlock:  // no target: the block the rule runs in
            return true;
        case RuleOperandShape::Element: form.target = rowState.elementIdOne; return true;
        case RuleOperandShape::ElementWithTag:
            form.target = rowState.elementIdOne;
            form.target2 = rowState.elementIdTwo;
            return true;
        case RuleOperandShape::LevelSetting:
            // The first element id is the target. For an action whose operations run 3 to 5, a
            // level setting of 0 stores 3, while 4 stays 4.
            form.target = rowState.elementIdOne;
            // A row whose level was never picked holds no setting: the first level, never a code no run knows.
            form.operation =
                rowState.levelSetting >= action.firstOperation && rowState.levelSetting <= action.lastOperation
                    ? rowState.levelSetting
                    : action.firstOperation;
            // The second element id travels in number, and PlaceActionOperands reads it back into
            // elementIdTwo.
            form.number = rowState.elementIdTwo;
            return true;
        case RuleOperandShape::Colour: form.colour = rowState.colour; return true;
        // These shapes write nothing. The caller then logs, but keeps the action type and
        // operation it already wrote.
        case RuleOperandShape::Number:
        case RuleOperandShape::Text:
        case RuleOperandShape::Parameter:  // the parameter operations' own table
            return false;
    }
    return false;
}

// ---- Action form to row state.

bool PlaceParameterOperation(const ParameterOperationRow& operation, const OrderFormForActionCreation& form,
                             RowPlacement& p)
{
    // Reverses WriteParameterOperation: the parameter name goes to the first choice and the label
    // is found from the form's type and operation pair.
    GUIDataNeededByRulesHelper& s = p.state;
    s.choiceString = form.parameterName;
    p.selectLabel = ActionLabelByTypeAndOperation(form);
    // A parameter-from-parameter form sets the Parameter directive on both the row and its state,
    // and the other parameter's name goes to the second choice.
    if (form.actionType == RuleCode::ActionParameterFromParameter) {
        s.secondChoiceString = form.text;
        p.rhsDirectiveForRow = RhsDirective::Parameter;
        s.rhsDirective = RhsDirective::Parameter;
    } else if (operation.parameterOperand) {
        s.SetTextFieldContent(operation.parameterType == ParameterType::Text ? form.text : Decimal(form.number));
        p.rhsDirectiveForRow = RhsDirective::Value;
    } else if (operation.item == RuleItem::RandomCounter) {
        p.bookStep = RowPlacement::BookStep::CounterLimits;
        p.bookStepName = form.parameterName;
    }
    return true;
}

// The row state of an action's operands by their shape; false for a form this editor
// cannot show (a shape no action has, or "Exit block" naming another block).
bool PlaceActionOperands(const ActionRow& action, const OrderFormForActionCreation& form, RowPlacement& p)
{
    GUIDataNeededByRulesHelper& s = p.state;
    // The label comes from the action's vocabulary item, not from the type and operation pair used
    // for parameter operations.
    p.selectLabel = LabelOf(action.item, GLOBAL_VECTOR_ACTIONS_MENU_INFOS());
    switch (action.operand.shape) {
        case RuleOperandShape::None: return true;
        // Only a form whose target is -1 is shown; any other target makes the placement fail in
        // the caller.
        case RuleOperandShape::CurrentBlock: return form.target == -1;
        case RuleOperandShape::Element: s.elementIdOne = form.target; return true;
        case RuleOperandShape::ElementWithTag:
            s.elementIdOne = form.target;
            s.elementIdTwo = form.target2;
            return true;
        // Reverses the level-setting write: the operation becomes the chosen level with its
        // drop-down label, and number becomes the second element. The book opens on the level
        // actions page of the target.
        case RuleOperandShape::LevelSetting:
            s.elementIdOne = form.target;
            s.levelSetting = form.operation;
            s.secondChoiceString = ActionFactory::GetDropDownLabelForTrialLevelForcedTarget(form.operation);
            s.elementIdTwo = form.number;
            p.bookStep = RowPlacement::BookStep::LevelActions;
            p.bookStepId = form.target;
            return true;
        case RuleOperandShape::Colour: s.colour = form.colour; return true;
        case RuleOperandShape::Number:
        case RuleOperandShape::Text:
        case RuleOperandShape::Parameter: return false;
    }
    return false;
}

// ---- Row state to expression form.

// A scalar parameter picked from the submenu, compared with a value or another parameter.
bool WriteScalarParameter(GUIDataNeededByRulesHelper& rowState, ExpressionFromGUI& form, const SubmenuMaps& submenuMaps)
{
    // Any other directive leaves the form as the caller reset it and returns false.
    if (rowState.rhsDirective != RhsDirective::Parameter && rowState.rhsDirective != RhsDirective::Value) return false;
    form.kind = RuleCode::KindScalarParameter;
    form.name = submenuMaps->ElNameByMenuId(rowState.submenuId);
    const int type = ParameterTypeOf(submenuMaps, form.name);
    // value2 first holds the parameter's type, which is -1 when the experiment cannot be reached.
    // The response case below overwrites it.
    form.value2 = type;
    form.operatorInContext = GetCriteriaOp(rowState.choiceString);
    // This default value of 0 for unparsable text holds for every type except responses and text,
    // which replace it below.
    form.value = NumberOr(rowState.textFieldContent, 0);
    // Comparing with another parameter stores that parameter's name in text. Timer parameters
    // still get the timer marker in this case.
    if (rowState.rhsDirective == RhsDirective::Parameter) {
        form.rhsKind = RuleCode::RhsParameter;
        form.text = rowState.secondChoiceString;
        if (type == ParameterType::Timer) form.MarkFormForTimerFeature503();
        return true;
    }
    switch (type) {
        case ParameterType::Timer:
            form.rhsKind = RuleCode::RhsNumber;
            // The typed value and the unit chosen in the second choice are passed on for
            // translation.
            form.ApplyAppropriateTimeUnitTranslation(rowState.secondChoiceString, form.value);
            form.MarkFormForTimerFeature503();
            return true;
        case ParameterType::Counter: form.rhsKind = RuleCode::RhsNumber; return true;
        case ParameterType::Response:
            form.rhsKind = RuleCode::RhsNumber;
            // The editor's id for an undefined response becomes the SDK's undefined id. Any other
            // response id passes through and is copied into value2 too, so the type is lost for
            // this case.
            form.value = rowState.elementIdTwo == Mappings::UNIQUE_ID_FOR_UNDEF_RESPONSES()
                             ? VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined()
                             : rowState.elementIdTwo;
            form.value2 = form.value;
            return true;
        case ParameterType::Text:
            form.rhsKind = RuleCode::RhsText;
            form.text = rowState.textFieldContent;
            return true;
        default:
            wxLogError("Left-hand parameter name did not map to any expected value. Please cancel all edits.");
            return true;
    }
}

// A criterion picked from a submenu (tag sets, trial levels, parameters): the element
// gives the form. False when the pick makes none.
bool WritePickedElement(GUIDataNeededByRulesHelper& rowState, ExpressionFromGUI& form, int context,
                        const SubmenuMaps& submenuMaps)
{
    const int submenuId = rowState.submenuId;
    // With no maps or a submenu id of 0 or less, nothing is written and the caller reports the
    // failure.
    if (!submenuMaps || submenuId <= 0) return false;
    // Sets the comparison operator from the choice text and the value from the typed field,
    // defaulting to 0.
    const auto usual = [&] {
        form.operatorInContext = GetCriteriaOp(rowState.choiceString);
        form.value = NumberOr(rowState.textFieldContent, 0);
    };
    switch (Mappings::GetElementTypeFromSubmenuId(submenuId)) {
        case SubmenuKey::TagSets: {
            form.kind = RuleCode::KindBuiltIn;
            // Only the operator of usual() survives here: its value is replaced by the tag set's
            // element id. value2 takes the picked tag or the same-tag-as-previous-trial marker.
            usual();
            form.value = submenuMaps->ElemIdByTypeAndSubmenuId(SubmenuKey::TagSets, submenuId);
            form.value2 = rowState.elementIdTwo;
            if (form.value2 != RuleCode::SameTagAsPreviousTrial && form.value2 <= 0)
                wxLogError("Panel unable to detect valid tag id. Please cancel all edits.");
            // The built-in code of the trial tag set criterion for this context marks the form;
            // without one, only an error is logged and true is still returned.
            const CriterionCode* code = CodeIn(*FindCriterionRow(RuleItem::TrialTagSet), context);
            if (code)
                form.builtIn = code->builtIn;
            else
                wxLogError("Failed to create trial-tag criterion.");
            return true;
        }
        case SubmenuKey::TrialLevels:
            form.kind = RuleCode::KindTrialLevel;
            form.operatorInContext = GetCriteriaOp(rowState.choiceString);
            // value2 is the trial level variable and value is the level picked in the row, the
            // reverse of how tag sets use the two fields.
            form.value2 = submenuMaps->ElemIdByTypeAndSubmenuId(SubmenuKey::TrialLevels, submenuId);
            if (form.value2 <= 0) wxLogError("Panel unable to detect valid trial level id. Please cancel all edits.");
            form.value = rowState.elementIdTwo;
            return true;
        case SubmenuKey::ScalarParameters: return WriteScalarParameter(rowState, form, submenuMaps);
        case SubmenuKey::CollectionParameters:
            form.kind = RuleCode::KindCollection;
            // usual() runs after the collection function is translated onto the form, so its
            // operator and value are the ones kept.
            rowState.collectionFunction.TranslateInfoOntoExpressionForm(form);
            form.name = submenuMaps->ElNameByMenuId(submenuId);
            usual();
            return true;
        default: return false;
    }
}

// A criterion of the menu itself: the vocabulary's code for the context, then its operands.
void WriteCriterion(const CriterionRow& criterion, const GUIDataNeededByRulesHelper& rowState, ExpressionFromGUI& form,
                    int context)
{
    // Every branch except Always sets the operator from the row's choice text.
    const auto op = [&] { form.operatorInContext = GetCriteriaOp(rowState.choiceString); };
    const CriterionCode* code = CodeIn(criterion, context);
    // Without a code for this context the kind falls back to built-in. The builtIn and rhsKind
    // fields change only when the code gives a non-zero value.
    form.kind = code ? code->kind : RuleCode::KindBuiltIn;
    if (code && code->builtIn) form.builtIn = code->builtIn;
    if (code && code->rhsKind) form.rhsKind = code->rhsKind;
    switch (criterion.item) {
        case RuleItem::Always: return;
        case RuleItem::LastResponse:
            op();
            form.value = rowState.elementIdTwo;
            return;
        // These items compare text. A parameter right side is possible only for criteria whose
        // vocabulary takes a parameter operand; otherwise the typed text is used.
        case RuleItem::LastTypedText:
        case RuleItem::ParticipantName: {
            op();
            const bool parameterRHS = criterion.parameterOperand && rowState.rhsDirective == RhsDirective::Parameter;
            if (criterion.parameterOperand) form.rhsKind = parameterRHS ? RuleCode::RhsParameter : RuleCode::RhsText;
            form.text = parameterRHS ? rowState.secondChoiceString : rowState.textFieldContent;
            return;
        }
        default: break;
    }
    // All remaining items are numeric, with the typed value defaulting to 0, and some then add an
    // extra field.
    op();
    form.value = NumberOr(rowState.textFieldContent, 0);
    switch (criterion.item) {
        case RuleItem::TrialPresentationCount:
            if (!code) wxLogError("Failed to create trial-presentation-count criterion.");
            return;
        case RuleItem::BlockPercentCorrect:
        case RuleItem::BlockTrialCount:
        case RuleItem::BlockAverageRT: form.trialSubset = rowState.trialSubset; return;
        case RuleItem::TimeSinceBlockStart:
        case RuleItem::TimeSinceExperimentStart:
            // The second choice holds the time unit, translated together with the typed value.
            form.ApplyAppropriateTimeUnitTranslation(rowState.secondChoiceString, form.value);
            return;
        default: return;
    }
}

// ---- Expression form to row state.

bool PlaceBuiltInCriterion(RuleItem item, const ExpressionFromGUI& form, RowPlacement& p)
{
    GUIDataNeededByRulesHelper& s = p.state;
    // Turns the stored operator back into text; the caller names the context, because the operator
    // number alone does not identify a text.
    const auto opText = [&form](int context) { return GetCompTextByContextAndOpID(context, form.operatorInContext); };
    // Typed text is compared with a text or a parameter.
    if (item == RuleItem::LastTypedText && form.rhsKind != RuleCode::RhsText && form.rhsKind != RuleCode::RhsParameter)
        return false;
    p.selectLabel = LabelOf(item, GLOBAL_VECTOR_CRITERIA_MENU_INFOS());
    switch (item) {
        case RuleItem::Always: return true;
        case RuleItem::LastResponse:
            s.choiceString = opText(RuleCode::OpContextIsIsNot);
            s.elementIdTwo = form.value;
            return true;
        case RuleItem::LastTypedText: {
            // Text kind maps to the Value directive and anything else (only parameter remains
            // here) maps to the Parameter directive. Both the row and its state get it.
            const int directive = form.rhsKind == RuleCode::RhsText ? RhsDirective::Value : RhsDirective::Parameter;
            p.rhsDirectiveForRow = directive;
            s.rhsDirective = directive;
            s.choiceString = opText(RuleCode::OpContextText);
            if (directive == RhsDirective::Value)
                s.SetTextFieldContent(form.text);
            else
                s.secondChoiceString = form.text;
            return true;
        }
        // The participant name is always compared with typed text; no directive is set.
        case RuleItem::ParticipantName:
            s.choiceString = opText(RuleCode::OpContextText);
            s.SetTextFieldContent(form.text);
            return true;
        default: break;
    }
    // Every remaining item shows a numeric operator and the value as a decimal.
    s.choiceString = opText(RuleCode::OpContextNumeric);
    s.SetTextFieldContent(Decimal(form.value));
    switch (item) {
        case RuleItem::BlockPercentCorrect:
        case RuleItem::BlockTrialCount:
        case RuleItem::BlockAverageRT: s.trialSubset = form.trialSubset; return true;
        case RuleItem::TimeSinceBlockStart:
        case RuleItem::TimeSinceExperimentStart:
            // The stored time unit code becomes the unit label in the second choice.
            s.secondChoiceString = form.GetUserInterfaceStringFromTimeUnitCode();
            return true;
        default: return true;
    }
}

// True when handled; a tag that no longer exists is logged here and marks the placement failed.
bool PlaceTagCriterion(const ExpressionFromGUI& form, const SubmenuMaps& submenuMaps, const VTExperiment* experiment,
                       RowPlacement& p)
{
    GUIDataNeededByRulesHelper& s = p.state;
    const int tag = form.value2;
    // For the same-tag-as-previous-trial marker, value already holds the tag set, as
    // WritePickedElement stored it. Otherwise the tag's parent set is looked up, and without an
    // experiment the set is -1.
    const int tagSet = tag == RuleCode::SameTagAsPreviousTrial ? form.value
                       : experiment                            ? experiment->GetParentIdFromTagId(tag)
                                                               : -1;
    s.submenuId = submenuMaps ? submenuMaps->SubmenuIdByTypeAndVTElemId(SubmenuKey::TagSets, tagSet) : -1;
    s.elementIdTwo = tag;
    s.choiceString = GetCompTextByContextAndOpID(RuleCode::OpContextSetNotSet, form.operatorInContext);
    // A missing set logs the error and fails the placement, but still returns true so the caller
    // does not log a second error.
    if (tagSet < 1) {
        wxLogError("Tag no longer exists.");
        p.ok = false;
        return true;
    }
    // The book opens on the tags of the found set.
    p.bookStep = RowPlacement::BookStep::TagsOfSet;
    p.bookStepId = tagSet;
    return true;
}

// The submenu entry of an element named by id or, when named, by name; logs `missing` when gone.
void PlaceSubmenuPick(int key, int byId, const wxString& byName, const char* missing, const SubmenuMaps& submenuMaps,
                      RowPlacement& p)
{
    // The lookup is by id only when no name is given and the id is not -1; otherwise it is by
    // name. Trial levels pass an id with an empty name, while parameters and collections pass -1
    // with a name. Without maps the result is -1.
    const int id = !submenuMaps                   ? -1
                   : byName.empty() && byId != -1 ? submenuMaps->SubmenuIdByTypeAndVTElemId(key, byId)
                                                  : submenuMaps->SubmenuIdByTypeAndElName(key, byName);
    // A missing element is logged but its id is still stored, so the row shows no pick.
    if (id <= 0) wxLogError(missing);
    p.state.submenuId = id;
}

bool PlaceScalarParameter(const ExpressionFromGUI& form, const SubmenuMaps& submenuMaps, RowPlacement& p)
{
    // Any other right-hand kind cannot be shown and fails the placement in the caller.
    if (form.rhsKind != RuleCode::RhsParameter && form.rhsKind != RuleCode::RhsNumber &&
        form.rhsKind != RuleCode::RhsText)
        return false;
    GUIDataNeededByRulesHelper& s = p.state;
    const bool parameterRHS = form.rhsKind == RuleCode::RhsParameter;
    p.rhsDirectiveForRow = parameterRHS ? RhsDirective::Parameter : RhsDirective::Value;
    // The row directive is chosen before the submenu pick and copied into the state after it.
    PlaceSubmenuPick(SubmenuKey::ScalarParameters, -1, form.name, "Parameter no longer exists.", submenuMaps, p);
    s.rhsDirective = p.rhsDirectiveForRow;
    // value2 holds the type, except for a response parameter compared to a
    // response, where it holds the response: the experiment knows the type.
    int type = ParameterTypeOf(submenuMaps, form.name);
    if (type == -1) type = form.value2;
    // The operator context follows the type; for example, a response parameter uses the is and is
    // not texts.
    s.choiceString = GetCompTextByContextAndOpID(GetStringsContextByParamType(type), form.operatorInContext);
    if (parameterRHS) {
        s.secondChoiceString = form.text;
        return true;
    }
    // For each type, the value side mirrors WriteScalarParameter; an unknown type shows only the
    // operator.
    switch (type) {
        case ParameterType::Timer:
            s.SetTextFieldContent(Decimal(form.value));
            s.secondChoiceString = form.GetUserInterfaceStringFromTimeUnitCode();
            break;
        case ParameterType::Counter: s.SetTextFieldContent(Decimal(form.value)); break;
        case ParameterType::Text: s.SetTextFieldContent(form.text); break;
        case ParameterType::Response:
            // The SDK's undefined response id maps back to the editor's id for undefined
            // responses.
            s.elementIdTwo = form.value == VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined()
                                 ? Mappings::UNIQUE_ID_FOR_UNDEF_RESPONSES()
                                 : form.value;
            break;
        default: break;
    }
    return true;
}

bool PlaceElementCriterion(const ExpressionFromGUI& form, const SubmenuMaps& submenuMaps, RowPlacement& p)
{
    GUIDataNeededByRulesHelper& s = p.state;
    const auto opText = [&form](int context) { return GetCompTextByContextAndOpID(context, form.operatorInContext); };
    // Any other form kind fails the placement in the caller.
    switch (form.kind) {
        case RuleCode::KindScalarParameter: return PlaceScalarParameter(form, submenuMaps, p);
        case RuleCode::KindTrialLevel:
            // Found by the stored variable id; the picked level shows as the second element, and
            // the book opens on that variable's level page.
            PlaceSubmenuPick(SubmenuKey::TrialLevels, form.value2, wxString(), "Trial level variable no longer exists.",
                             submenuMaps, p);
            s.elementIdTwo = form.value;
            s.choiceString = opText(RuleCode::OpContextIsIsNot);
            p.bookStep = RowPlacement::BookStep::LevelCriteria;
            p.bookStepId = form.value2;
            return true;
        case RuleCode::KindCollection:
            PlaceSubmenuPick(SubmenuKey::CollectionParameters, -1, form.name, "Collection no longer exists.",
                             submenuMaps, p);
            // The collection function is read back from the form fields: rhsKind, value2, a
            // non-zero builtIn and the does-not-contain flag.
            s.collectionFunction.function = form.rhsKind;
            s.collectionFunction.tagId = form.value2;
            s.collectionFunction.correct = form.builtIn != 0;
            s.collectionFunction.doesNotContain = form.HasFlag(COLLFUNC_NOT_CONT);
            s.choiceString = opText(RuleCode::OpContextNumeric);
            s.SetTextFieldContent(Decimal(form.value));
            return true;
        default: return false;
    }
}

}  // namespace

void Mappings::PlaceRowGUIStateOntoThisActionForm(int menuId, GUIDataNeededByRulesHelper rowState,
                                                  OrderFormForActionCreation& form)
{
    // The form is reset first, so fields from an earlier action never carry over, even when the
    // menu id is unknown and the function returns early.
    form.ResetDefaults();
    const RulesComponentRowsInfo* row = RowIn(GLOBAL_VECTOR_ACTIONS_MENU_INFOS(), menuId);
    if (!row) {
        wxLogError("Unable to create an action matching the current menu selection.");
        return;
    }
    // Parameter operations take their codes from the menu row rather than an action row.
    if (const ParameterOperationRow* operation = FindParameterOperationRow(row->vocabulary->item)) {
        WriteParameterOperation(*row, *operation, rowState, form);
        return;
    }
    const ActionRow& action = *FindActionRow(row->vocabulary->item);
    form.actionType = action.actionType;
    // An action whose first operation is -1 keeps the operation from ResetDefaults; level-setting
    // operands may still replace it.
    if (action.firstOperation != -1) form.operation = action.firstOperation;
    if (!WriteActionOperands(action, rowState, form))
        wxLogError("The action \"%s\" has operands no action row writes.", action.Label());
}

void Mappings::PlaceRowGUIStateOntoThisExpressionForm(int menuId, GUIDataNeededByRulesHelper rowState,
                                                      ExpressionFromGUI& form, int context,
                                                      const SubmenuMaps& submenuMaps)
{
    // Every criterion is written with isAnd set, both here and after the failure reset below.
    form.ResetDefaults();
    form.isAnd = true;
    // Legacy built-in ids skip the vocabulary: the menu id itself is the builtIn code, with a
    // numeric operator and value.
    if (IsLegacyBuiltIn(menuId)) {
        form.kind = RuleCode::KindBuiltIn;
        form.builtIn = menuId;
        form.operatorInContext = GetCriteriaOp(rowState.choiceString);
        form.value = NumberOr(rowState.textFieldContent, 0);
        return;
    }
    const RulesComponentRowsInfo* row = RowIn(GLOBAL_VECTOR_CRITERIA_MENU_INFOS(), menuId);
    const CriterionRow* criterion = row ? FindCriterionRow(row->vocabulary->item) : nullptr;
    // Plain criteria with codes and no submenu go to WriteCriterion. A submenu row is handled only
    // as a picked element when the pick writes a form.
    if (criterion && !row->submenuBuilder && !criterion->codes.empty()) {
        WriteCriterion(*criterion, rowState, form, context);
        return;
    }
    if (criterion && criterion->item == RuleItem::PickedElement &&
        WritePickedElement(rowState, form, context, submenuMaps))
        return;
    // Reset again, so a failed selection stores nothing but the defaults with isAnd.
    form.ResetDefaults();
    form.isAnd = true;
    wxLogError("Unable to create an expression matching the current menu selection.");
}

RowPlacement Mappings::PlacementForActionForm(const OrderFormForActionCreation& form)
{
    RowPlacement p;
    // When the form has no known item, or the item has neither a parameter operation row nor an
    // action row, placed stays false.
    const RuleItemRow* known = ActionItemOf(form);
    const ParameterOperationRow* operation = known ? FindParameterOperationRow(known->item) : nullptr;
    const ActionRow* action = known && !operation ? FindActionRow(known->item) : nullptr;
    const bool placed = operation ? PlaceParameterOperation(*operation, form, p)
                        : action  ? PlaceActionOperands(*action, form, p)
                                  : false;
    // A failed placement still returns the label and state already placed, with ok false.
    if (placed) return p;
    wxLogError("Unable to display the stored action using the current GUI.");
    p.ok = false;
    return p;
}

RowPlacement Mappings::PlacementForExpressionForm(const ExpressionFromGUI& form, const SubmenuMaps& submenuMaps,
                                                  const VTExperiment* experiment)
{
    RowPlacement p;
    bool placed = false;
    // Legacy built-ins show by menu label with a numeric operator, and skip the vocabulary lookup.
    if (form.kind == RuleCode::KindBuiltIn && IsLegacyBuiltIn(form.builtIn)) {
        p.selectLabel = FindExpressionMenuLabelByMenuId(form.builtIn);
        p.state.choiceString = GetCompTextByContextAndOpID(RuleCode::OpContextNumeric, form.operatorInContext);
        p.state.SetTextFieldContent(Decimal(form.value));
        return p;
    }
    // Tag sets need the experiment to find a tag's set. Parameters and trial levels go by form
    // kind, and every other item uses the built-in placement.
    if (const CriterionRow* known = CriterionOf(form)) {
        switch (known->item) {
            case RuleItem::TrialTagSet: placed = PlaceTagCriterion(form, submenuMaps, experiment, p); break;
            case RuleItem::Parameter:
            case RuleItem::TrialLevel: placed = PlaceElementCriterion(form, submenuMaps, p); break;
            default: placed = PlaceBuiltInCriterion(known->item, form, p); break;
        }
    }
    if (placed) return p;
    wxLogError("Unable to display the stored criterion using the current GUI.");
    p.ok = false;
    return p;
}

}  // namespace Vantrel
