// The left-side picks, operator fillers, page choice and fresh-row forms of the
// rule rows.

#include "RulesHelperMappings.h"

#include "RuleMenuTables.h"
#include "RuleRowRHSPageLayouts.h"
#include "RuleSubmenus.h"
#include "RulesSubmenusMadnessHelper.h"

#include <DialogClasses/HelpersToPopulateGuiUsingExperimentContent.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <initializer_list>

namespace Vantrel {

namespace {

// Each submenu family owns Capacity ids from its first one: the tag sets take 25000 to 25999, so
// 26000 is already a trial level. A negative id is logged as an error and belongs to no family.
bool InSubmenuRange(int id, int first)
{
    if (id < 0) {
        wxLogError("Negative menu id not allowed.");
        return false;
    }
    return id >= first && id < first + SubmenuFirstId::Capacity;
}

// The operator texts of the operator table for these ids, in this order.
void FillOperators(wxChoice* choice, std::initializer_list<int> operatorIds)
{
    // The text of the prior selection is restored after the new operator texts are in, so
    // switching between fillers keeps an operator that both of them list.
    if (!choice) return;
    const wxString prior = ExperimentContentGuiHelpers::PriorChoicePreservationHelper(choice);
    choice->Clear();
    for (int id : operatorIds) choice->Append(GetCompText(id));
    ExperimentContentGuiHelpers::SelectionRestorationHelper(choice, prior);
}

// The value right side's page of the parameter actions whose operand may be a parameter.
int ParameterRhsPageForAction(int menuId)
{
    // A right side that names a parameter replaces a value operand only for these five actions; -1
    // tells PageForPick to try its other cases.
    switch (menuId) {
        case RuleMenuId::SetText: return RhsPage::SetTextFromParameter;
        case RuleMenuId::AppendText: return RhsPage::AppendTextFromParameter;
        case RuleMenuId::SetCounter: return RhsPage::SetCounterFromParameter;
        case RuleMenuId::IncrementCounter: return RhsPage::IncrementCounterFromParameter;
        case RuleMenuId::DecrementCounter: return RhsPage::DecrementCounterFromParameter;
        default: return -1;
    }
}

// The value page of a scalar parameter compared on the left side; -1 for a type no page takes.
int ScalarParameterPage(int parameterType)
{
    // The same four parameter types that FillerForParameterType gives operators have a value page
    // here.
    switch (parameterType) {
        case ParameterType::Timer: return RhsPage::CompareToTime;
        case ParameterType::Counter: return RhsPage::CompareToNumber;
        case ParameterType::Response: return RhsPage::CompareToResponse;
        case ParameterType::Text: return RhsPage::CompareToText;
        default: return -1;
    }
}

}  // namespace

boost::shared_ptr<RulesSubmenusMadnessHelper>
RulesHelperMappingsFromLeftSideToRightSideAndMore::GetExtendedMenu(VTExperiment* experiment, int context, bool isAction)
{
    return GetMenuForContext(experiment, context,
                             isAction ? GLOBAL_VECTOR_ACTIONS_MENU_INFOS() : GLOBAL_VECTOR_CRITERIA_MENU_INFOS());
}

bool RulesHelperMappingsFromLeftSideToRightSideAndMore::TheIdBelongsToTagsSubmenu(int id)
{
    return InSubmenuRange(id, SubmenuFirstId::TagSets);
}
bool RulesHelperMappingsFromLeftSideToRightSideAndMore::TheIdBelongsToTrialLevelSubmenu(int id)
{
    return InSubmenuRange(id, SubmenuFirstId::TrialLevels);
}
bool RulesHelperMappingsFromLeftSideToRightSideAndMore::TheIdBelongsToScalarParameterSubmenu(int id)
{
    return InSubmenuRange(id, SubmenuFirstId::ScalarParameters);
}
bool RulesHelperMappingsFromLeftSideToRightSideAndMore::TheIdBelongsToCollParameterSubmenu(int id)
{
    return InSubmenuRange(id, SubmenuFirstId::CollectionParameters);
}

int RulesHelperMappingsFromLeftSideToRightSideAndMore::GetElementTypeFromSubmenuId(int id)
{
    // Ids below 1 mean that no submenu was picked. The families' ranges never overlap, so the
    // order of the tests does not change the answer.
    if (id < 1) return -1;
    if (TheIdBelongsToTagsSubmenu(id)) return SubmenuKey::TagSets;
    if (TheIdBelongsToScalarParameterSubmenu(id)) return SubmenuKey::ScalarParameters;
    if (TheIdBelongsToCollParameterSubmenu(id)) return SubmenuKey::CollectionParameters;
    if (TheIdBelongsToTrialLevelSubmenu(id)) return SubmenuKey::TrialLevels;
    return -1;
}

wxString RulesHelperMappingsFromLeftSideToRightSideAndMore::SubmenuLabel(int submenuId, const wxString& name)
{
    // An id outside every family gets an empty label.
    switch (GetElementTypeFromSubmenuId(submenuId)) {
        case SubmenuKey::TagSets: return wxString::Format(_("Tag \"%s\""), name);
        case SubmenuKey::TrialLevels: return wxString::Format(_("Level \"%s\""), name);
        case SubmenuKey::ScalarParameters: return wxString::Format(_("Parameter \"%s\""), name);
        case SubmenuKey::CollectionParameters: return wxString::Format(_("Collection \"%s\""), name);
        default: return wxString();
    }
}

void RulesHelperMappingsFromLeftSideToRightSideAndMore::PrepareChoiceControl_EqGtLt(wxChoice* choice)
{
    // The ids name entries of the operator table, and the list shows them in the order given here.
    FillOperators(choice, {2, 4, 3});
}
void RulesHelperMappingsFromLeftSideToRightSideAndMore::PrepareChoiceControl_GtLt(wxChoice* choice)
{
    FillOperators(choice, {4, 3});
}
void RulesHelperMappingsFromLeftSideToRightSideAndMore::PrepareChoiceControl_IsIsNot(wxChoice* choice)
{
    FillOperators(choice, {0, 1});
}
void RulesHelperMappingsFromLeftSideToRightSideAndMore::PrepareChoiceControl_SetNotSet(wxChoice* choice)
{
    FillOperators(choice, {12, 13});
}
void RulesHelperMappingsFromLeftSideToRightSideAndMore::PrepareChoiceControl_StringFunc(wxChoice* choice)
{
    FillOperators(choice, {6, 7, 8, 9, 10, 11});
}

RulesHelperMappingsFromLeftSideToRightSideAndMore::OperatorFiller
RulesHelperMappingsFromLeftSideToRightSideAndMore::FillerForParameterType(int parameterType)
{
    // Timer, counter, response and text parameters each get their own operators; any other type
    // gets no filler, and the caller must deal with the null.
    switch (parameterType) {
        case ParameterType::Timer: return PrepareChoiceControl_GtLt;
        case ParameterType::Counter: return PrepareChoiceControl_EqGtLt;
        case ParameterType::Response: return PrepareChoiceControl_IsIsNot;
        case ParameterType::Text: return PrepareChoiceControl_StringFunc;
        default: return nullptr;
    }
}

int RulesHelperMappingsFromLeftSideToRightSideAndMore::DefaultMenuId(bool isAction, bool isFirstRow)
{
    // A new action row starts as a parameter reset, the first criteria row as Always, and later
    // criteria rows as time since block start, the same kinds the default forms below hold.
    return isAction ? RuleMenuId::ResetParameter : isFirstRow ? RuleMenuId::Always : RuleMenuId::TimeSinceBlockStart;
}

int RulesHelperMappingsFromLeftSideToRightSideAndMore::PageForPick(int menuId, int submenuId, int scalarParameterType,
                                                                   const PageMap& pageMap, bool parameterRHS)
{
    // A submenu pick decides the page before the menu id does. For example, submenu id 25003 is a
    // tag set and gives CompareToTag, while a scalar parameter whose type has no value page falls
    // back to NoOperand.
    if (submenuId > 0) {
        switch (GetElementTypeFromSubmenuId(submenuId)) {
            case SubmenuKey::TagSets: return RhsPage::CompareToTag;
            case SubmenuKey::TrialLevels: return RhsPage::CompareToLevel;
            case SubmenuKey::CollectionParameters: return RhsPage::CompareToCollection;
            case SubmenuKey::ScalarParameters: {
                const int page =
                    parameterRHS ? int(RhsPage::CompareToParameter) : ScalarParameterPage(scalarParameterType);
                return page >= 0 ? page : int(RhsPage::NoOperand);
            }
            default: break;
        }
    }
    // With a parameter right side, the five parameter actions and the last typed text take their
    // parameter pages; any other menu id still goes to the map.
    if (parameterRHS) {
        const int page = ParameterRhsPageForAction(menuId);
        if (page >= 0) return page;
        if (menuId == RuleMenuId::LastTypedText) return RhsPage::CompareToParameter;
    }
    const std::map<int, unsigned long>& map = pageMap();
    const auto found = map.find(menuId);
    // A menu id missing from the map gives RhsPage::None, which the book shows as NoOperand.
    return found == map.end() ? RhsPage::None : int(found->second);
}

int RulesHelperMappingsFromLeftSideToRightSideAndMore::GetPageIndexForParameterLHS(int parameterType, bool parameterRHS)
{
    if (parameterRHS) return RhsPage::CompareToParameter;
    const int page = ScalarParameterPage(parameterType);
    if (page >= 0) return page;
    // An unknown type is logged and gets the empty operand page, so the row still has a page to
    // show.
    wxLogError("Cannot locate a right-side panel for the given parameter type. Please cancel all edits.");
    return RhsPage::NoOperand;
}

const ExpressionFromGUI&
RulesHelperMappingsFromLeftSideToRightSideAndMore::GetFormForExpressionRowDefaults(bool isFirstRow)
{
    // One static form is reset and refilled at every call, so the returned reference holds the
    // defaults only until the next call.
    static ExpressionFromGUI form;
    form.ResetDefaults();
    form.isAnd = true;
    if (isFirstRow) {
        form.kind = RuleCode::KindAlways;
    } else {
        form.kind = RuleCode::KindBuiltIn;
        form.value = 0;
        form.operatorInContext = 0;
        form.builtIn = RuleCode::BuiltInTimeSinceBlockStart;
        form.RemoveAnyTimeUnitStrings();
        // The old time unit markers are removed first, so the flags end up holding only the
        // milliseconds marker.
        form.flagText += TIMEUNITS_MILLIS;
    }
    return form;
}

const OrderFormForActionCreation& RulesHelperMappingsFromLeftSideToRightSideAndMore::GetFormForActionRowDefaults()
{
    static OrderFormForActionCreation form;
    form.ResetDefaults();
    form.actionType = RuleCode::ActionParameter;
    form.parameterName.clear();
    int type = -1, operation = -1;
    // The parameter type and operation are read from the action menu's entry for ResetParameter;
    // if they are not filled in, both stay -1.
    GetParameterEnums(RuleMenuId::ResetParameter, GLOBAL_VECTOR_ACTIONS_MENU_INFOS(), &type, &operation);
    form.parameterType = type;
    form.operation = operation;
    return form;
}

}  // namespace Vantrel
