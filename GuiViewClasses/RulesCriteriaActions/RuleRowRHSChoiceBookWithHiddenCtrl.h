#pragma once
// The operand area of a rule row: a book of operand pages (an operator, an element
// list, a number, a text, a colour, a settings link) whose page the row's left
// side picks. Pages are made when first shown, one of each; every book is the
// size of the largest page, measured once per process and cached in the
// configuration. The book moves values between the row's state and the current
// page, fills pages from the experiment, and owns the trial subset and the
// collection function of the operand.

#include "CollectionFunctionInfo.h"
#include "GUIDataNeededByRulesHelper.h"
#include "RuleRowRHSPageLayouts.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/TrialSubsetDescription.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <wx/icon.h>
#include <wx/timer.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class wxChoice;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxBookCtrlEvent;
class wxIdleEvent;

namespace Vantrel {

class RulesSubmenusMadnessHelper;
class VTExperiment;
struct RowPlacement;

class RuleRowRHSChoiceBookWithHiddenCtrl : public Orbisk::OrbiskChoiceBookWithHiddenCtrl
{
public:
    static constexpr int kPageCount = RhsPage::Count;
    // The pages' settings link, whose clicks the book handles.
    static constexpr int kSettingsLinkId = RhsControl::ID_SETTINGS_LINK;

    // The sheets that edit a trial subset and a collection function live elsewhere;
    // their owner installs how they are opened (window-modal; ok is called on OK).
    struct SheetRequest
    {
        wxWindow* parent;
        VTExperiment* experiment;
        int ownerKind;
    };
    using SubsetSheetOpener = std::function<void(const SheetRequest&, const TrialSubsetDescription&,
                                                 std::function<void(const TrialSubsetDescription&)> ok)>;
    using CollectionSheetOpener = std::function<void(const SheetRequest&, const CollectionFunctionInfo&,
                                                     std::function<void(const CollectionFunctionInfo&)> ok)>;
    static void SetSheetOpeners(SubsetSheetOpener subset, CollectionSheetOpener collection);

    RuleRowRHSChoiceBookWithHiddenCtrl();
    RuleRowRHSChoiceBookWithHiddenCtrl(int ownerKind, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                       long style);
    ~RuleRowRHSChoiceBookWithHiddenCtrl() override;

    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    void SpecializedCreateControls();
    void FirstTimeOnly_CreateControls();

    // ---- Size.
    wxSize GetMinSize() const override;
    wxSize GetMaxSize() const override;
    wxSize GetBestSize() const { return CalculateOurSize(); }
    wxSize CalculateOurSize() const;
    static void GetConfigSavedSizeIfPossible();
    static void SaveLatestSizeToConfig(const wxSize& size);
    // Seconds since 1970 for the cache's freshness; replaceable for tests.
    static void SetSecondsClock(std::function<std::int64_t()> clock);
    // Back to no known size (a new process, as far as the books can tell).
    static void ForgetClassWideSize();
    static wxSize PreferredSize() { return m_PreferredSizeBasedOnChildPanels; }
    static bool FoundSizeInConfig() { return bool(m_FoundSizingInfoFromConfig); }

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

    // ---- Pages and selection (page indexes: RhsPage).
    int SetSelection(size_t pageIndex) override;
    int ChangeSelection(size_t pageIndex) override;
    int EnsureChoicePanelExistence(size_t pageIndex);
    // The page made for the index, or null while it is not made.
    wxWindow* PageAtIndex(int pageIndex) const;
    // The page index of the current page; -1 without one.
    int CurrentPageIndex() const;
    static wxString PageLabel(int pageIndex);
    void NotifyRealHumanClick() { m_RealHumanClick = true; }
    void SetEnablednessForAutomaticForcedEvents(bool on) { m_AutomaticForcedEvents = on; }
    void SetNotificationFunctor(boost::function<void()> functor) { m_NotificationFunctor = functor; }
    int GetOwnerKind() const { return ownerKind; }
    VTExperiment* GetExperiment() const { return m_Experiment; }

    // ---- Values between row and page.
    void PutLatestStringsIntoFieldsAndChoices(const GUIDataNeededByRulesHelper& state);
    void RefreshCurrentPage();
    void ForceEventFromSecondDropDownChoice();
    wxChoice* ForceEventFromSecondDropDownChoiceOnSpecificPanel(int pageIndex);
    static void ForceChoiceControlToEmitEvent(wxChoice* choice);
    // The item a stored value picks: by element id, else by text. An element or name
    // the rule keeps although it does not exist (from a file) gets an item of its own
    // that says it is missing (MissingElementLabel, MissingNameLabel), so the row shows
    // it and gives it back unchanged; with neither, item 0. `listsElements`: the choice
    // lists elements by their ids, so a missing one is shown also while it is empty.
    static void SetSelectionUsingLatestData(wxChoice* choice, int id, const wxString& text, bool negativeIdsAllowed,
                                            bool listsElements = false);
    static wxString MissingElementLabel(int id);
    static wxString MissingNameLabel(const wxString& name);
    // A fresh pick (a left side picked anew, a row reset) shows on every page the first
    // element of each list of elements, and nothing of what a stored form named missing:
    // that belonged to the form the row showed before.
    void ShowFirstElementsOnEveryPage();
    const TrialSubsetDescription& ConstRefToSubset() const { return *m_Subset; }
    void AcceptNewSubsetSettings(const TrialSubsetDescription& subset);
    const CollectionFunctionInfo& ConstRefToCollFunc() const { return *m_CollFunc; }
    void AcceptNewCollFuncSettings(const CollectionFunctionInfo& info);
    bool NowShowingCollectionFunction() const;
    bool WidgetUsesNegativeNumberClientData(const wxWindow* window) const;

    // ---- Links and greying out.
    void AdjustHyperlinkForPage(int menuId, int pageIndex, int submenuId);
    void AdjustTIBLink(wxHyperlinkCtrl* link, wxWindow* page);
    void PlayDead(bool dead);
    // The controls the pages registered for greying out.
    std::vector<wxWindow*> m_WidgetsForPlayDead;

    // ---- Left-side picks.
    // Shows the page of a left-side pick (a submenu's entry or, with submenuId -1, a
    // menu item) and fills what it implies: the comparable parameters, the counter's
    // limits, the units, the settings link. The book's own: the mappings only name
    // the page (RulesHelperMappingsFromLeftSideToRightSideAndMore::PageForPick,
    // GetPageIndexForParameterLHS), so the book is no argument.
    void ChooseBookPanelByMenuId(int menuId, bool isAction);
    void ChooseBookPanelByMenuIdAndSubmenuId(int menuId, bool isAction, int submenuId, bool parameterRHS,
                                             const boost::shared_ptr<const RulesSubmenusMadnessHelper>& submenuMaps);
    // `pageMap` gives the menu ids' pages of the left side's table (criteria or actions).
    void SetBookPanelByMenuId(int menuId, int submenuId,
                              const boost::shared_ptr<const RulesSubmenusMadnessHelper>& submenuMaps,
                              const std::function<const std::map<int, unsigned long>&()>& pageMap, bool parameterRHS);
    // The fill a stored form's placement asks of the book (RowPlacement::bookStep).
    void TakePlacementStep(const RowPlacement& placement, GUIDataNeededByRulesHelper& state);

    // ---- Page content.
    void AdjustParamRHS(int parameterType, const wxString& lhsParameterName);
    void RespondToTagSetSelection(int tagSetId) { RespondToTagSetSelection_Private(tagSetId, false, false); }
    void RespondToTagSetSelection_Private(int tagSetId, bool forceTrialTagPage, bool forceBlockTagPage);
    void RespondToTrialVariableSelection(int trialLevelId) { RespondToTrialVariableSelection_Private(trialLevelId); }
    void RespondToTrialVariableSelection_Private(int trialLevelId);
    void PopulateParticularFineGrainedTagsForGivenTagSet(int tagSetId);
    void RespondToSelectionForTagBasedCriteria(int tagSetId, GUIDataNeededByRulesHelper& state);
    void PopulateTrialLevelDropdownForExpressions(int trialLevelId);
    void RespondToSelectionForLevelBasedCriteria(int trialLevelId, GUIDataNeededByRulesHelper& state);
    void PopulateTrialLevelDropdownForActions(int trialLevelId);
    void RespondToSelectionForLevelBasedActions(int trialLevelId, GUIDataNeededByRulesHelper& state);
    void SetHelpTextById(int menuId);
    void PossiblyHideTheCounterMinMaxText_ShowHelpTextInstead();
    void SetVisibilityForSecondsMinutesChoiceDropdown(bool show);
    void AdjustRandomCounterMinMaxText(const wxString& counterName, bool force);
    void RepopulateAllShownDropDowns(VTExperiment* experiment);

    // ---- Events.
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnClickSubsetHyperlink(wxHyperlinkEvent& event);
    void OnVarSubsetLink(wxHyperlinkEvent& event);
    void OnCollFunctionLink(wxHyperlinkEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnOkTibSubsetSheet(const TrialSubsetDescription& subset);
    void OnOkCollFuncSheet(const CollectionFunctionInfo& info);

protected:
    wxSize DoGetBestSize() const override { return CalculateOurSize(); }

private:
    wxWindow* MakePage(int pageIndex, VTExperiment* experiment);
    void AddPageKeepingIndexes(wxWindow* page, const wxString& label);
    void SetMessage(const wxString& message);
    // The level choice of a level page (CompareToLevel, SetLevel), made if needed and
    // refilled with the levels of that trial level.
    wxChoice* RefilledLevelChoice(size_t pageIndex, int trialLevelId, bool forActions);
    void HideUnitsChoiceIfTimePageExists();
    // Takes out the items added to show what a stored form names and the experiment lacks.
    void DropMissingItems();
    // Selects what the stored value picks (SetSelectionUsingLatestData) and remembers
    // an item added to show it missing.
    void SelectStoredValue(wxChoice* choice, int id, const wxString& text, bool listsElements);
    void OnAutoOpenTimer(wxTimerEvent& event);
    template <class Opener, class Value, class Ok>
    void OpenSheetSoon(const wxHyperlinkEvent& event, const Opener& opener, const Value& value, Ok ok,
                       const char* missing);

    std::array<wxWindow*, kPageCount> m_Pages{};
    // The items that show a stored form's missing element or name, by their list.
    std::vector<std::pair<wxChoice*, wxString>> m_MissingItems;
    int ownerKind = -1;
    bool m_AutomaticForcedEvents = true;
    bool m_PendingAutoOpenCollSheet = false;
    bool m_RealHumanClick = false;
    int m_LastPageIndex = -1;
    bool m_AddingPage = false;
    VTExperiment* m_Experiment = nullptr;
    boost::function<void()> m_NotificationFunctor;
    int m_LinkContextId = -1;
    // Never null, also in a book made from its class name.
    boost::shared_ptr<TrialSubsetDescription> m_Subset{new TrialSubsetDescription()};
    boost::shared_ptr<CollectionFunctionInfo> m_CollFunc{new CollectionFunctionInfo()};
    wxTimer m_AutoOpenTimer;

    static wxSize m_PreferredSizeBasedOnChildPanels;
    static boost::shared_ptr<wxSize> m_FoundSizingInfoFromConfig;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_DYNAMIC_CLASS(RuleRowRHSChoiceBookWithHiddenCtrl);
};

}  // namespace Vantrel
