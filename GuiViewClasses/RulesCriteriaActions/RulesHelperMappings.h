#pragma once
// The stateless rule book of a rule row: what a left-side pick asks of the right
// side (operand page, operators, row label, element type), the forms a fresh row
// starts from, and the four conversions between a row's state and the stored
// order forms. It knows no row and no operand book: the conversions from a row are
// pure, those onto a row a pure placement (what to select, what the operand book must
// fill) that the row applies, and the row and its book turn a pick into pages.

#include "GUIDataNeededByRulesHelper.h"

#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/OrderFormForExpressionCreation.h>

#include <boost/shared_ptr.hpp>
#include <wx/string.h>

#include <functional>
#include <map>

class wxChoice;

namespace Vantrel {

class RulesSubmenusMadnessHelper;
class VTExperiment;

using SubmenuMaps = boost::shared_ptr<const RulesSubmenusMadnessHelper>;

// What showing a stored form on a row amounts to, worked out without windows.
struct RowPlacement
{
    enum class BookStep
    {
        None,
        CounterLimits,  // AdjustRandomCounterMinMaxText(name, true)
        LevelActions,   // RespondToSelectionForLevelBasedActions(id, state)
        TagsOfSet,      // PopulateParticularFineGrainedTagsForGivenTagSet(id)
        LevelCriteria   // RespondToSelectionForLevelBasedCriteria(id, state)
    };

    GUIDataNeededByRulesHelper state;
    wxString selectLabel;        // the left-side item to select; empty: none
    int rhsDirectiveForRow = 0;  // 881/882: the row's right side is set so; 0 untouched
    BookStep bookStep = BookStep::None;
    int bookStepId = -1;
    wxString bookStepName;
    bool ok = true;  // false: an error was logged and the placement stopped there
};

class RulesHelperMappingsFromLeftSideToRightSideAndMore
{
public:
    static int UNIQUE_ID_FOR_UNDEF_RESPONSES() { return -2; }

    // ---- Left-side picks.
    static boost::shared_ptr<RulesSubmenusMadnessHelper> GetExtendedMenu(VTExperiment* experiment, int context,
                                                                         bool isAction);
    static bool TheIdBelongsToTagsSubmenu(int id);
    static bool TheIdBelongsToTrialLevelSubmenu(int id);
    static bool TheIdBelongsToScalarParameterSubmenu(int id);
    static bool TheIdBelongsToCollParameterSubmenu(int id);
    static int GetElementTypeFromSubmenuId(int id);
    // The row label of a submenu pick ("Tag \"%s\"" ...); empty for other ids.
    static wxString SubmenuLabel(int submenuId, const wxString& name);

    // ---- Operator fillers.
    static void PrepareChoiceControl_EqGtLt(wxChoice* choice);
    static void PrepareChoiceControl_GtLt(wxChoice* choice);
    static void PrepareChoiceControl_IsIsNot(wxChoice* choice);
    static void PrepareChoiceControl_SetNotSet(wxChoice* choice);
    static void PrepareChoiceControl_StringFunc(wxChoice* choice);
    using OperatorFiller = void (*)(wxChoice*);
    // The filler for a parameter type's comparisons; null for other types.
    static OperatorFiller FillerForParameterType(int parameterType);

    // ---- Pages.
    // The left-side pick a fresh row starts from; the row resets itself to it
    // (RuleComponentRowPanel::ResetRowToDefaultStartingState).
    static int DefaultMenuId(bool isAction, bool isFirstRow);
    using PageMap = std::function<const std::map<int, unsigned long>&()>;
    // The page a pick shows (the book steps it implies are the book's own,
    // RuleRowRHSChoiceBookWithHiddenCtrl::SetBookPanelByMenuId). RhsPage::None for a menu id without a page.
    static int PageForPick(int menuId, int submenuId, int scalarParameterType, const PageMap& pageMap,
                           bool parameterRHS);
    // The page of a scalar parameter picked on the left side, by its type; the
    // operand-less page (logged) for a type no page takes. The page only: what the
    // book fills for it (the comparable parameters, the units) is the book's
    // (SetBookPanelByMenuId), so neither the book nor the name is an argument.
    static int GetPageIndexForParameterLHS(int parameterType, bool parameterRHS);

    // ---- Fresh rows.
    static const ExpressionFromGUI& GetFormForExpressionRowDefaults(bool isFirstRow);
    static const OrderFormForActionCreation& GetFormForActionRowDefaults();

    // ---- Row state <-> forms.
    static void PlaceRowGUIStateOntoThisActionForm(int menuId, GUIDataNeededByRulesHelper rowState,
                                                   OrderFormForActionCreation& form);
    static void PlaceRowGUIStateOntoThisExpressionForm(int menuId, GUIDataNeededByRulesHelper rowState,
                                                       ExpressionFromGUI& expression, int context,
                                                       const SubmenuMaps& submenuMaps);
    // A stored form shown on a row, as a placement the row carries out
    // (RuleComponentRowPanel::PlaceActionFormStateOntoGUI, PlaceExpressionFormStateOntoGUI).
    static RowPlacement PlacementForActionForm(const OrderFormForActionCreation& form);
    static RowPlacement PlacementForExpressionForm(const ExpressionFromGUI& expression, const SubmenuMaps& submenuMaps,
                                                   const VTExperiment* experiment);
};

}  // namespace Vantrel
