// The operand book's page content: lists and texts of single pages filled from
// the experiment and from the row's left-side pick.

#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"

#include "RuleMenuTables.h"

#include "RuleRowRHSPanels.h"
#include "RulesHelperMappings.h"

#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <DialogClasses/HelpersToPopulateGuiUsingExperimentContent.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/VTElementType.h>
#include <VTCore/VTExperiment.h>

#include <boost/bind/bind.hpp>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stattext.h>

#include <cstdint>

namespace Vantrel {

namespace {

using Mappings = RulesHelperMappingsFromLeftSideToRightSideAndMore;
namespace Gui = ExperimentContentGuiHelpers;

// Client data of the "Random level" entry, which the action level list puts at index 0.
constexpr int kRandomLevel = -3344;

// The cast is unchecked: callers must first make sure the page exists
// (EnsureChoicePanelExistence). Methods that may find no page use dynamic_cast on the slot
// instead.
RuleRowRHSPage* AsPage(wxWindow* window) { return static_cast<RuleRowRHSPage*>(window); }

// Stores an int as a choice's client data pointer. It is read back through std::intptr_t, as the
// tag selection does.
void* ClientId(int id) { return reinterpret_cast<void*>(std::intptr_t(id)); }

void FillTagsOfSet(VTExperiment* experiment, int tagSetId, wxChoice* choice)
{
    // Lists only the tags whose set is tagSetId, through a predicate bound to that set id.
    Gui::DoNameAndIDForVTItems(experiment, ElementType::Tag,
                               boost::bind(&Gui::TagBelongsToGivenSet, boost::placeholders::_1, tagSetId), choice);
}

// The levels of a trial level, the selection kept: counted from 0 for criteria; for
// actions counted from 1 behind "Random level".
void RefillLevels(wxChoice* levels, VTExperiment* experiment, int trialLevelId, bool forActions)
{
    // The chosen text is saved before Clear and restored after the fill, so a level that still
    // exists stays chosen.
    const wxString prior = Gui::PriorChoicePreservationHelper(levels);
    levels->Clear();
    if (forActions) {
        // With "Random level" at index 0 and levels counted from 1 after it, the index of a level
        // equals its number. The action selection code relies on this, for example by selecting
        // index 1 for the first level.
        levels->Append(_("Random level"), ClientId(kRandomLevel));
        Gui::PopulateDropdownWithTrialLevels_CountingFrom_1_NotZeroBased(experiment, trialLevelId, levels);
    } else {
        Gui::PopulateDropdownWithTrialLevels_ZeroBased(experiment, trialLevelId, levels);
    }
    Gui::SelectionRestorationHelper(levels, prior);
}

}  // namespace

void RuleRowRHSChoiceBookWithHiddenCtrl::AdjustParamRHS(int parameterType, const wxString& lhsParameterName)
{
    EnsureChoicePanelExistence(RhsPage::CompareToParameter);
    RuleRowRHSPage* page = AsPage(m_Pages[RhsPage::CompareToParameter]);
    wxChoice* parameters = page->SecondChoice();
    // When no parameter is comparable, the fill leaves this text at index 0, which is how the
    // check below recognises the empty case.
    const wxString none = _("(No comparable parameters)");
    const wxString prior = Gui::PriorChoicePreservationHelper(parameters);
    Gui::PutSubsetOfParametersOnChoiceDropdown(m_Experiment, parameters, parameterType, lhsParameterName, none);
    if (parameters->GetString(0) != none) {
        // The fill disables the list only for want of names: listing some again, it
        // lifts that, and one of them is chosen, so the row never holds an empty name.
        if (prior == none) parameters->Enable();
        Gui::SelectionRestorationHelper(parameters, prior);
        // Only the page on show, and only with automatic events on, re-emits its event, so the row
        // picks up the restored or new choice.
        if (m_AutomaticForcedEvents && CurrentPageIndex() == RhsPage::CompareToParameter)
            ForceChoiceControlToEmitEvent(parameters);
    }
    // The operator list on the first choice depends on the parameter type. An unknown type clears
    // it and logs, leaving no operator to choose.
    if (Mappings::OperatorFiller filler = Mappings::FillerForParameterType(parameterType)) {
        filler(page->FirstChoice());
    } else {
        wxLogError("Unrecognized value for parameter type. Please cancel all edits.");
        page->FirstChoice()->Clear();
    }
}

void RuleRowRHSChoiceBookWithHiddenCtrl::PopulateParticularFineGrainedTagsForGivenTagSet(int tagSetId)
{
    EnsureChoicePanelExistence(RhsPage::CompareToTag);
    wxChoice* tags = AsPage(m_Pages[RhsPage::CompareToTag])->SecondChoice();
    const wxString prior = Gui::PriorChoicePreservationHelper(tags);
    FillTagsOfSet(m_Experiment, tagSetId, tags);
    // The "previous trial" entry is put at the front after the tags, so it sits at index 0
    // whatever the set holds.
    Gui::AddClientDataItemToFrontOf_wxChoice(_("Same as That of Previous Trial"),
                                             ClientId(RuleCode::SameTagAsPreviousTrial), tags);
    Gui::SelectionRestorationHelper(tags, prior);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RespondToSelectionForTagBasedCriteria(int tagSetId,
                                                                               GUIDataNeededByRulesHelper& state)
{
    PopulateParticularFineGrainedTagsForGivenTagSet(tagSetId);
    wxChoice* tags = ForceEventFromSecondDropDownChoiceOnSpecificPanel(RhsPage::CompareToTag);
    // The chosen entry's client data becomes elementIdTwo. For example, picking the front entry
    // stores RuleCode::SameTagAsPreviousTrial.
    if (tags && tags->GetSelection() >= 0)
        state.elementIdTwo = int(std::intptr_t(tags->GetClientData(unsigned(tags->GetSelection()))));
    else
        wxLogError("No choice drop-down found for panel %d.", int(RhsPage::CompareToTag));
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RespondToTagSetSelection_Private(int tagSetId, bool forceTrialTagPage,
                                                                          bool forceBlockTagPage)
{
    // Both pages cannot be forced at once, and without an experiment there is nothing to list, so
    // both cases change nothing.
    if ((forceTrialTagPage && forceBlockTagPage) || !m_Experiment) return;
    const int current = CurrentPageIndex();
    for (int index : {RhsPage::SetTrialTag, RhsPage::SetTagOnAllTrialsInBlock}) {
        // A tag page is refilled only when it is on show or when its flag forces it. Other pages
        // keep their old lists.
        if (current != index && !(index == RhsPage::SetTrialTag ? forceTrialTagPage : forceBlockTagPage)) continue;
        if (!m_Pages[index]) EnsureChoicePanelExistence(size_t(index));
        wxChoice* tags = AsPage(m_Pages[index])->SecondChoice();
        const wxString prior = Gui::PriorChoicePreservationHelper(tags);
        FillTagsOfSet(m_Experiment, tagSetId, tags);
        Gui::SelectionRestorationHelper(tags, prior);
    }
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RespondToTrialVariableSelection_Private(int trialLevelId)
{
    // Only a level page on show is refilled here.
    if (CurrentPageIndex() == RhsPage::SetLevel) PopulateTrialLevelDropdownForActions(trialLevelId);
}

// Creates the page if needed, refills its second choice and returns it for the caller to set the
// selection.
wxChoice* RuleRowRHSChoiceBookWithHiddenCtrl::RefilledLevelChoice(size_t pageIndex, int trialLevelId, bool forActions)
{
    EnsureChoicePanelExistence(pageIndex);
    wxChoice* levels = AsPage(m_Pages[pageIndex])->SecondChoice();
    RefillLevels(levels, m_Experiment, trialLevelId, forActions);
    return levels;
}

void RuleRowRHSChoiceBookWithHiddenCtrl::PopulateTrialLevelDropdownForExpressions(int trialLevelId)
{
    RefilledLevelChoice(RhsPage::CompareToLevel, trialLevelId, false);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RespondToSelectionForLevelBasedCriteria(int trialLevelId,
                                                                                 GUIDataNeededByRulesHelper& state)
{
    wxChoice* levels = RefilledLevelChoice(RhsPage::CompareToLevel, trialLevelId, false);
    const int count = int(levels->GetCount());
    // For criteria, the index is the level number counted from 0. LevelLast picks the last index,
    // LevelFirst index 0, and any other negative code index 0, stored as LevelFirst. A larger
    // number picks nothing: with 4 levels, 5 gives no selection. With an empty list, LevelLast
    // gives -1 (wxNOT_FOUND).
    if (state.elementIdTwo == RuleCode::LevelLast)
        levels->SetSelection(count - 1);
    else if (state.elementIdTwo == RuleCode::LevelFirst)
        levels->SetSelection(count > 0 ? 0 : wxNOT_FOUND);
    else if (state.elementIdTwo < 0) {
        levels->SetSelection(count > 0 ? 0 : wxNOT_FOUND);
        state.elementIdTwo = RuleCode::LevelFirst;
    } else
        levels->SetSelection(state.elementIdTwo < count ? state.elementIdTwo : wxNOT_FOUND);
    // The event makes the row's handlers read the selection just set.
    ForceChoiceControlToEmitEvent(levels);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::PopulateTrialLevelDropdownForActions(int trialLevelId)
{
    RefilledLevelChoice(RhsPage::SetLevel, trialLevelId, true);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RespondToSelectionForLevelBasedActions(int trialLevelId,
                                                                                GUIDataNeededByRulesHelper& state)
{
    wxChoice* levels = RefilledLevelChoice(RhsPage::SetLevel, trialLevelId, true);
    const int count = int(levels->GetCount());
    // The lambda clamps to the last index. With count 4 (Random plus levels 1–3), item 7 selects
    // 3. An empty list gives -1.
    const auto select = [levels, count](int item) { levels->SetSelection(item < count ? item : count - 1); };
    switch (state.levelSetting) {
        case RuleCode::LevelSetRandom: select(0); break;
        // "Last" is stored as the fixed number of the current last level. With count 4 that is
        // index 3, which is level 3.
        case RuleCode::LevelSetLast:
            select(count - 1);
            state.levelSetting = RuleCode::LevelSetNumber;
            state.elementIdTwo = count - 1;
            break;
        // "First" becomes level 1, which sits at index 1 behind Random.
        case RuleCode::LevelSetFirst:
            select(1);
            state.levelSetting = RuleCode::LevelSetNumber;
            state.elementIdTwo = 1;
            break;
        default:
            // A negative stored number selects level 1 and is kept as LevelSetFirst, not converted
            // to a number.
            if (state.elementIdTwo < 0) {
                select(1);
                state.levelSetting = RuleCode::LevelSetFirst;
            } else {
                // Otherwise the stored number is the index, clamped to the last level.
                select(state.elementIdTwo);
            }
            break;
    }
    ForceChoiceControlToEmitEvent(levels);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::HideUnitsChoiceIfTimePageExists()
{
    // Does nothing when the time page was never created.
    if (auto* page = dynamic_cast<RuleRowRHSPage*>(m_Pages[RhsPage::CompareToTime]))
        page->SetVisibilityForSecondsMinutesOptions(false);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SetMessage(const wxString& message)
{
    EnsureChoicePanelExistence(RhsPage::Message);
    // The label is only set when the page has one.
    if (wxStaticText* label = AsPage(m_Pages[RhsPage::Message])->Message()) label->SetLabel(message);
}

// Only the time-since-start items and the picked-element item show the seconds/minutes choice.
// Every other id hides it when the time page exists.
void RuleRowRHSChoiceBookWithHiddenCtrl::SetHelpTextById(int menuId)
{
    switch (menuId) {
        case RuleMenuId::RandomCounter:
            PossiblyHideTheCounterMinMaxText_ShowHelpTextInstead();
            HideUnitsChoiceIfTimePageExists();
            return;
        case RuleMenuId::RepeatBlock:
            // Except when ownerKind is 2, repeating a block shows the message page in place of its
            // operand.
            if (ownerKind != 2) {
                SetMessage(_("Skips remaining trials in this block and restarts."));
                SetSelection(RhsPage::Message);
            }
            HideUnitsChoiceIfTimePageExists();
            return;
        case RuleMenuId::RestartTrial:
            SetMessage(_("You can limit number of restarts in Trial Editor > Options tab."));
            HideUnitsChoiceIfTimePageExists();
            return;
        case RuleMenuId::TimeSinceBlockStart:
        case RuleMenuId::TimeSinceExperimentStart:
        case RuleMenuId::PickedElement: SetVisibilityForSecondsMinutesChoiceDropdown(true); return;
        case RuleMenuId::TrialReactionTime:
        case RuleMenuId::BlockAverageRT:
            // The time page is created first, so that the hiding below reaches it.
            EnsureChoicePanelExistence(RhsPage::CompareToTime);
            HideUnitsChoiceIfTimePageExists();
            return;
        default: HideUnitsChoiceIfTimePageExists(); return;
    }
}

void RuleRowRHSChoiceBookWithHiddenCtrl::PossiblyHideTheCounterMinMaxText_ShowHelpTextInstead()
{
    auto* counters = dynamic_cast<RuleRowRHSPage*>(m_Pages[RhsPage::RandomCounter]);
    // The message page replaces the counter page when that page is missing or has no usable
    // counter.
    if (counters && counters->AtLeastOneCounterIsUsable()) return;
    SetMessage(_("Action works only with counters that have min/max limits."));
    SetSelection(RhsPage::Message);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SetVisibilityForSecondsMinutesChoiceDropdown(bool show)
{
    // Only showing creates the page. Hiding never does, since a missing page already shows
    // nothing.
    if (show) EnsureChoicePanelExistence(RhsPage::CompareToTime);
    if (auto* page = dynamic_cast<RuleRowRHSPage*>(m_Pages[RhsPage::CompareToTime]))
        page->SetVisibilityForSecondsMinutesOptions(show);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::AdjustRandomCounterMinMaxText(const wxString& counterName, bool force)
{
    // Unless forced, the texts are only updated while the counter page is on show.
    if (!force && CurrentPageIndex() != RhsPage::RandomCounter) return;
    EnsureChoicePanelExistence(RhsPage::RandomCounter);
    RuleRowRHSPage* page = AsPage(m_Pages[RhsPage::RandomCounter]);
    // "?" stays when there is no experiment, no parameter collection, or no counter of that name.
    wxString minText = wxS("?"), maxText = wxS("?");
    const auto parameters = m_Experiment ? m_Experiment->GetParameters() : nullptr;
    if (parameters && parameters->NameAlreadyExists(counterName)) {
        int min = 0, max = 0;
        parameters->GetParamMinMaxLimits(counterName, min, max);
        minText = wxString::Format("%d", min);
        maxText = wxString::Format("%d", max);
    }
    // The label is only changed when its text differs.
    Orbisk::HelperFunctionChangeStaticTextIfNew(page->MinLabel(), page->LimitsSizer(), nullptr, minText, -999);
    Orbisk::HelperFunctionChangeStaticTextIfNew(page->MaxLabel(), page->LimitsSizer(), nullptr, maxText, -999);
    // Runs after the labels are set, so the message page still replaces them when no counter is
    // usable.
    PossiblyHideTheCounterMinMaxText_ShowHelpTextInstead();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RepopulateAllShownDropDowns(VTExperiment* experiment)
{
    // The experiment is stored before the loop, so later fills use the new one. Only pages that
    // already exist are repopulated.
    m_Experiment = experiment;
    for (int index = 0; index < kPageCount; ++index)
        if (m_Pages[index]) AsPage(m_Pages[index])->RepopulateUsingExperimentData(this, experiment);
}

}  // namespace Vantrel
