// Rule rows worked by real keys as a user works them: every pick from a left side's
// submenu in each context that offers it, what a fresh pick shows, the missing item
// of one rule on the row of another, and which operand pages the Tab key stops at.

#include "RuleRowEvents.h"
#include "RuleRowsWorld.h"
#include "RulesMaster.h"

#include "CriteriaExpressionPanel.h"
#include "PanelForActionsRows.h"
#include "RulesPanel.h"
#include "RuleRowCompleteness.h"
#include "RuleRowRHSPageLayouts.h"
#include "RuleRowRHSPanels.h"
#include "RulesHelperMappings.h"

#include <UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h>
#include <UserInterface/CustomizedButtonControls/ExtendedMenuImpl.h>
#include <DialogClasses/HelpersToPopulateGuiUsingExperimentContent.h>
#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/MetaTFPredicate.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleVocabulary.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTRule.h>
#include <VTCore/VTTrial.h>
#include <VTPlugInCommon/VTListViews.h>

#include "DialogQueue.h"
#include "FixtureExperiment.h"
#include "KeyboardDriver.h"
#include "RuleForms.h"
#include "TestSupport.h"

#include <X11/keysym.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Vantrel;
using namespace RuleRows;

namespace {

using Mappings = RulesHelperMappingsFromLeftSideToRightSideAndMore;
using Book = RuleRowRHSChoiceBookWithHiddenCtrl;

// Where an entry of a submenu is in the menu the left side shows now: the Downs that
// reach the item holding the submenu, and the Downs within the submenu after Right
// has opened it on its first entry. The keys pass over separators and disabled items.
struct SubmenuKeys
{
    int downs = -1;
    int within = -1;
};

bool TakesKeys(const wxMenuItem* item) { return !item->IsSeparator() && item->IsEnabled(); }

// The item of the menu the left side shows now that holds the submenu labelled so
// (the menu's copies give such items ids of their own), or null.
const wxMenuItem* SubmenuHolder(ChoiceDropdownExtendedMenu* leftSide, const wxString& label)
{
    ExtendedMenuImpl* impl = leftSide->GetExtendedMenuImpl();
    const wxMenu* menu = impl ? impl->GetMenuCopy(impl->GetMenuIndex()) : nullptr;
    if (!menu) return nullptr;
    for (const wxMenuItem* item : menu->GetMenuItems())
        if (item->GetSubMenu() && item->GetItemLabelText() == label) return item;
    return nullptr;
}

SubmenuKeys KeysToSubmenuEntry(ChoiceDropdownExtendedMenu* leftSide, const wxString& holderLabel, int entryId)
{
    const wxMenuItem* holder = SubmenuHolder(leftSide, holderLabel);
    if (!holder) return {};
    int downs = 0;
    for (const wxMenuItem* item : holder->GetMenu()->GetMenuItems()) {
        if (!TakesKeys(item)) continue;
        ++downs;
        if (item != holder) continue;
        int within = 0;
        for (const wxMenuItem* entry : item->GetSubMenu()->GetMenuItems()) {
            if (!TakesKeys(entry)) continue;
            if (entry->GetId() == entryId) return {downs, within};
            ++within;
        }
    }
    return {};
}

// The entries of the submenu labelled so that a user can pick, in the menu the left
// side shows now.
std::vector<const wxMenuItem*> SubmenuEntries(ChoiceDropdownExtendedMenu* leftSide, const wxString& holderLabel)
{
    std::vector<const wxMenuItem*> entries;
    const wxMenuItem* holder = SubmenuHolder(leftSide, holderLabel);
    if (!holder) return entries;
    for (const wxMenuItem* entry : holder->GetSubMenu()->GetMenuItems())
        if (TakesKeys(entry)) entries.push_back(entry);
    return entries;
}

// Picks a submenu's entry on the row's left side by keys: Tab to the drop-down, Space
// opens its menu, Down walks to the item holding the submenu, Right opens it, Down
// walks to the entry and Return picks it.
void PickSubmenuEntryByKeys(RuleComponentRowPanel* row, const wxString& holderLabel, int entryId)
{
    ChoiceDropdownExtendedMenu* leftSide = row->LeftSide();
    ASSERT_TRUE(Keyboard::TabTo(leftSide)) << "the row's drop-down is out of the Tab order";
    const SubmenuKeys keys = KeysToSubmenuEntry(leftSide, holderLabel, entryId);
    ASSERT_GT(keys.downs, 0) << "the menu holds no submenu " << holderLabel << " with entry " << entryId;
    auto opened = std::make_shared<bool>(false);
    const auto onOpen = [opened](wxMenuEvent& e) {
        *opened = true;
        e.Skip();
    };
    leftSide->Bind(wxEVT_MENU_OPEN, onOpen);
    std::vector<Keyboard::Script::Step> steps;
    steps.push_back({XK_Down, Keyboard::Plain, [opened] { return *opened; }});
    for (int i = 1; i < keys.downs; ++i) steps.push_back({XK_Down, Keyboard::Plain, {}});
    steps.push_back({XK_Right, Keyboard::Plain, {}});
    for (int i = 0; i < keys.within; ++i) steps.push_back({XK_Down, Keyboard::Plain, {}});
    steps.push_back({XK_Return, Keyboard::Plain, {}});
    Keyboard::Script walk(steps);
    Keyboard::Press(XK_space);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return walk.Done() && row->RowState().submenuId == entryId; }))
        << "picked submenu entry " << row->RowState().submenuId << ", menu opened: " << *opened;
    leftSide->Unbind(wxEVT_MENU_OPEN, onOpen);
}

// The error records of the log, one a line.
std::string LoggedErrors()
{
    std::string errors;
    for (const TestSupport::LoggedRecord& record : TestSupport::RecordedLog())
        if (record.level <= unsigned(wxLOG_Error)) errors += record.text.utf8_string() + "\n";
    return errors;
}

class RulePicksByKeys : public ::testing::Test
{
protected:
    RulePicksByKeys() : master(&w.x, nullptr)
    {
        // The sheets are counted, not shown: what they edit is no pick of the left side.
        Book::SetSheetOpeners([this](const Book::SheetRequest&, const TrialSubsetDescription&,
                                     std::function<void(const TrialSubsetDescription&)>) { ++subsetSheets; },
                              [this](const Book::SheetRequest&, const CollectionFunctionInfo&,
                                     std::function<void(const CollectionFunctionInfo&)>) { ++collectionSheets; });
        host.frame->SetSize(1000, 400);
        TestSupport::ClearLog();
    }

    // A criteria list of that context on screen, showing one fresh row.
    CriteriaExpressionPanel* Criteria(int context)
    {
        auto* criteria = new CriteriaExpressionPanel(&master, context, host.frame);
        host.frame->GetSizer()->Add(criteria, 1, wxEXPAND);
        criteria->PostDialogBlocksCreationLogic();
        criteria->SetExperiment(&w.x);
        criteria->SetMetaPredicate(nullptr, &w.x, nullptr, nullptr);
        host.frame->Layout();
        // The list reads its rows from its first idle time on.
        EXPECT_TRUE(TestSupport::WaitUntil([criteria] { return criteria->m_ReportingEnabled; }));
        return criteria;
    }

    ~RulePicksByKeys() override { Book::SetSheetOpeners({}, {}); }

    World w;
    Host host;
    RulesMaster<VTTrial> master;
    int subsetSheets = 0;
    int collectionSheets = 0;
};

}  // namespace

// Every pick from a submenu of a left side (a tag set, a parameter of each kind, a
// collection, a trial variable), in every context whose menu offers it, is a valid
// pick: no error is logged (the program shows every logged error in a window), the
// list holds what the row shows, and "Apply" would take it.
TEST_F(RulePicksByKeys, EverySubmenuEntryIsPickedByKeysInEachContextWithoutAnError)
{
    struct Panel
    {
        int context;
        bool actions;
    };
    const Panel panels[] = {{1, false}, {2, false}, {3, false}, {4, false}, {2, true}, {4, true}, {5, true}};
    int picks = 0;
    std::vector<std::string> submenusPicked;
    for (const Panel& p : panels) {
        const RuleMenuTable& table =
            p.actions ? GLOBAL_VECTOR_ACTIONS_MENU_INFOS() : GLOBAL_VECTOR_CRITERIA_MENU_INFOS();
        CriteriaExpressionPanel* criteria = nullptr;
        for (const RulesComponentRowsInfo& item : table) {
            if (item.IsSeparator() || !item.submenuBuilder) continue;
            if (!ItemIsAllowedInCurrentContext(item.excludedContexts, p.context)) continue;
            if (p.actions) {
                ADD_FAILURE() << "an action with a submenu is not picked here: " << item.label;
                continue;
            }
            if (!criteria) criteria = Criteria(p.context);
            RuleComponentRowPanel* row = criteria->m_Rows[0];
            // The list made while the frame had the keyboard leaves it nowhere.
            row->LeftSide()->SetFocus();
            ASSERT_TRUE(Keyboard::Focus(row->LeftSide()));
            const std::vector<const wxMenuItem*> entries = SubmenuEntries(row->LeftSide(), item.label);
            EXPECT_FALSE(entries.empty()) << item.label << " lists nothing in context " << p.context;
            for (const wxMenuItem* entry : entries) {
                const int entryId = entry->GetId();
                const wxString text = entry->GetItemLabelText();
                SCOPED_TRACE(wxString::Format("context %d, %s > %s", p.context, item.label, text).utf8_string());
                const bool collection = Mappings::TheIdBelongsToCollParameterSubmenu(entryId);
                const int sheetsBefore = collectionSheets;
                TestSupport::ClearLog();
                PickSubmenuEntryByKeys(row, item.label, entryId);
                // A collection picked by a user opens its sheet at once.
                if (collection) {
                    EXPECT_TRUE(TestSupport::WaitUntil([&] { return collectionSheets > sheetsBefore; }));
                }
                ++picks;
                EXPECT_EQ(LoggedErrors(), "");
                EXPECT_TRUE(row->LeftSide()->GetValue().Contains(text)) << row->LeftSide()->GetValue();
                ExpressionFromGUI shown;
                row->PlaceRowGUIStateOntoThisForm(shown);
                ASSERT_EQ(criteria->m_Working.size(), 1u);
                EXPECT_TRUE(criteria->m_Working[0] == shown) << "the list holds another form than the row shows";
                EXPECT_EQ(IncompleteCriterionText(shown, 0, {&w.x, {}}).utf8_string(), "");
            }
            submenusPicked.push_back(item.label.utf8_string());
        }
    }
    // The tag sets (trial contexts), the parameters and the trial levels (every criteria context).
    EXPECT_EQ(submenusPicked.size(), 2u + 4u + 4u);
    EXPECT_GT(picks, 30);
}

namespace {

// An action list of that context on screen, showing one fresh row, of the experiment.
PanelForActionsRows* Actions(RulesMaster<VTTrial>& master, Host& host, int context, VTExperiment* experiment)
{
    auto* actions = new PanelForActionsRows(&master, context, host.frame);
    host.frame->GetSizer()->Add(actions, 1, wxEXPAND);
    actions->PostDialogBlocksCreationLogic();
    actions->SetExperiment(experiment);
    actions->UseTheseActions(boost::make_shared<const std::vector<OrderFormForActionCreation>>());
    host.frame->Layout();
    EXPECT_TRUE(TestSupport::WaitUntil([actions] { return actions->m_ReportingEnabled; }));
    return actions;
}

// The lists of elements on the page the row shows now, first list first.
std::vector<wxChoice*> ElementLists(RuleComponentRowPanel* row)
{
    std::vector<wxChoice*> lists;
    auto* page = dynamic_cast<RuleRowRHSPage*>(row->OperandBook()->GetCurrentPage());
    if (!page) return lists;
    for (wxChoice* choice : {page->FirstChoice(), page->SecondChoice()})
        if (page->ListsElements(choice)) lists.push_back(choice);
    return lists;
}

// The id of the first element of the type that a rule may name (events: those
// without a list); -1 when the experiment has none.
int FirstElementId(VTExperiment& x, VTElementType type, int tagSet = -1)
{
    const VTElementsList& list = x.GetReadOnlyElementsOfType(type);
    for (size_t i = 0; i < list.Size(); ++i) {
        const Minimal_VTElement* element = list[i];
        if (type == ElementType::Event && !ExperimentContentGuiHelpers::EventIsNonList(element)) continue;
        if (type == ElementType::Tag && x.GetParentIdFromTagId(int(element->GetID())) != tagSet) continue;
        return int(element->GetID());
    }
    return -1;
}

// The element ids a row's stored form names, by its item's operand shape: the element
// (or tag set, or trial variable), and the tag.
std::pair<int, int> NamedElements(const RuleItemRow& item, const OrderFormForActionCreation& action,
                                  const ExpressionFromGUI& criterion, bool isAction)
{
    if (isAction) return {action.target, action.target2};
    if (item.operand.shape == RuleOperandShape::Element) return {criterion.value, -1};
    return {criterion.value, criterion.value2};
}

}  // namespace

// A fresh pick of an item whose operand is an element shows the first element of its
// type (the first tag of the first tag set, the first trial variable), also after the
// page showed another one for an earlier pick, and what is stored is what is shown:
// "Apply" takes it. In an experiment without such elements the row shows nothing and
// "Apply" refuses it, naming the row.
TEST_F(RulePicksByKeys, AFreshPickShowsTheFirstElementOfItsTypeAndStoresIt)
{
    VTExperiment bare;
    struct Pick
    {
        int context;
        bool isAction;
        const RulesComponentRowsInfo* item;
    };
    // Every item of the plain menus whose operand names elements, in the first
    // context (of trial rules, block rules, feedback) that offers it.
    std::vector<Pick> picks;
    for (bool isAction : {false, true}) {
        const RuleMenuTable& table =
            isAction ? GLOBAL_VECTOR_ACTIONS_MENU_INFOS() : GLOBAL_VECTOR_CRITERIA_MENU_INFOS();
        for (const RulesComponentRowsInfo& item : table) {
            if (item.IsSeparator() || item.submenuBuilder || item.extendedOnly) continue;
            const RuleOperandShape shape = item.vocabulary->operand.shape;
            if (shape != RuleOperandShape::Element && shape != RuleOperandShape::ElementWithTag &&
                shape != RuleOperandShape::LevelSetting)
                continue;
            for (int context : {4, 2, 5}) {
                if (!isAction && context == 5) continue;
                if (!ItemIsAllowedInCurrentContext(item.excludedContexts, context)) continue;
                picks.push_back({context, isAction, &item});
                break;
            }
        }
    }
    ASSERT_GE(picks.size(), 8u);  // the response; block, event, three level moves, two tag actions

    for (VTExperiment* experiment : {&w.x, &bare}) {
        const bool full = experiment == &w.x;
        // A list for each kind of row and context, kept for both rounds.
        std::map<std::pair<int, bool>, RuleComponentRowPanel*> rows;
        std::vector<wxWindow*> lists;
        const auto rowFor = [&](const Pick& p) {
            RuleComponentRowPanel*& row = rows[{p.context, p.isAction}];
            if (row) return row;
            if (p.isAction) {
                PanelForActionsRows* actions = Actions(master, host, p.context, experiment);
                lists.push_back(actions);
                row = actions->m_Rows[0];
            } else {
                CriteriaExpressionPanel* criteria = Criteria(p.context);
                criteria->SetExperiment(experiment);
                lists.push_back(criteria);
                row = criteria->m_Rows[0];
            }
            return row;
        };
        // The second round finds each page showing the last element of its lists.
        for (int round = 1; round <= (full ? 2 : 1); ++round) {
            for (const Pick& p : picks) {
                const RuleItemRow& item = *p.item->vocabulary;
                SCOPED_TRACE(wxString::Format("%s experiment, round %d, context %d, \"%s\"", full ? "full" : "bare",
                                              round, p.context, p.item->label)
                                 .utf8_string());
                RuleComponentRowPanel* row = rowFor(p);
                row->LeftSide()->SetFocus();
                ASSERT_TRUE(Keyboard::Focus(row->LeftSide()));
                TestSupport::ClearLog();
                PickLeftSideByKeys(row, p.context, p.item->menuId);
                OrderFormForActionCreation action;
                ExpressionFromGUI criterion;
                wxString refusal;
                if (p.isAction) {
                    row->PlaceRowGUIStateOntoThisForm(action);
                    refusal = IncompleteActionText(action, 0, {experiment, {}});
                } else {
                    row->PlaceRowGUIStateOntoThisForm(criterion);
                    refusal = IncompleteCriterionText(criterion, 0, {experiment, {}});
                }
                const std::pair<int, int> named = NamedElements(item, action, criterion, p.isAction);
                const std::vector<wxChoice*> shown = ElementLists(row);
                ASSERT_FALSE(shown.empty()) << "the page lists no elements";
                if (full) {
                    const VTElementType type =
                        item.operand.shape == RuleOperandShape::ElementWithTag ? ElementType::TagSet
                        : item.operand.shape == RuleOperandShape::LevelSetting ? ElementType::TrialVariable
                                                                               : item.operand.elementType;
                    const int first = FirstElementId(*experiment, type);
                    EXPECT_EQ(named.first, first);
                    if (item.operand.shape == RuleOperandShape::ElementWithTag) {
                        EXPECT_EQ(named.second, FirstElementId(*experiment, ElementType::Tag, first));
                    }
                    for (wxChoice* list : shown) EXPECT_EQ(list->GetSelection(), 0) << list->GetStringSelection();
                    EXPECT_EQ(refusal.utf8_string(), "");
                    // The page is left on the last element of its lists for the next round.
                    for (wxChoice* list : shown)
                        if (list->GetCount() > 1) Choose(list, list->GetString(list->GetCount() - 1));
                } else {
                    for (wxChoice* list : shown)
                        EXPECT_EQ(list->GetSelection(), wxNOT_FOUND) << list->GetStringSelection();
                    EXPECT_TRUE(refusal.Contains(wxString::Format("row 1, \"%s\", has no", item.Label()))) << refusal;
                }
                EXPECT_EQ(LoggedErrors(), "");
            }
        }
        for (wxWindow* list : lists) list->Destroy();
        host.frame->Layout();
    }
}

// The pages that only tell something ("Exit block", the message of "Repeat current
// block" in a trial rule and of a random counter without a counter that has limits)
// or show nothing at all are no stop of the Tab key: from the left side, Tab goes on
// to the row's gear menu.
TEST_F(RulePicksByKeys, APageWithNothingToOperateIsNoTabStop)
{
    VTExperiment bare;
    const struct
    {
        const char* name;
        bool isAction;
        int menuId;
        VTExperiment* experiment;
        int page;
    } cases[] = {
        // The first operand book of a process (no size cached) makes all its pages at
        // once; a later one makes a page when it is first shown, as the rest here do.
        {"Exit experiment", true, RuleMenuId::ExitExperiment, &w.x, RhsPage::NoOperand},
        {"Exit block", true, RuleMenuId::ExitBlock, &w.x, RhsPage::ExitBlock},
        {"Repeat current block", true, RuleMenuId::RepeatBlock, &w.x, RhsPage::Message},
        {"random counter without limits", true, RuleMenuId::RandomCounter, &bare, RhsPage::Message},
        {"Always", false, RuleMenuId::Always, &w.x, RhsPage::NoOperand},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxWindow* list = nullptr;
        RuleComponentRowPanel* row = nullptr;
        if (c.isAction) {
            PanelForActionsRows* actions = Actions(master, host, 4, c.experiment);
            list = actions;
            row = actions->m_Rows[0];
        } else {
            CriteriaExpressionPanel* criteria = Criteria(4);
            criteria->SetExperiment(c.experiment);
            list = criteria;
            row = criteria->m_Rows[0];
        }
        row->LeftSide()->SetFocus();
        ASSERT_TRUE(Keyboard::Focus(row->LeftSide()));
        // "Always" is what the first criteria row shows: the pick of another first.
        if (!c.isAction) PickLeftSideByKeys(row, 4, RuleMenuId::ParticipantName);
        PickLeftSideByKeys(row, 4, c.menuId);
        ASSERT_EQ(row->OperandBook()->CurrentPageIndex(), c.page);
        const std::vector<wxWindow*> stops = Keyboard::TabStops(20);
        EXPECT_EQ(Keyboard::IdleStops(stops), "");
        ASSERT_GE(stops.size(), 2u);
        bool gears = false;
        for (wxWindow* at = stops[0]; at && !gears; at = at->GetParent()) gears = at == row->RowMenuButton();
        EXPECT_TRUE(gears) << "Tab from the left side reached " << stops[0]->GetClassInfo()->GetClassName() << " \""
                           << stops[0]->GetName() << "\"";
        list->Destroy();
        host.frame->Layout();
    }
}

namespace {

struct RulesPageHost : Interface_OuterContainerForExpressions
{
    void OnPanelRowCountChanged(wxWindow*) override {}
    void OnEntryIntoDirtyState_EditsHaveBegun(wxString) override {}
};

// Creates a rule by keys from the rules page's gears menu, named in its sheet.
void CreateRuleByKeys(RulesPanel* panel, const wxString& name)
{
    ASSERT_TRUE(Keyboard::TabTo(panel->GetGears())) << "the gears button is out of the Tab order";
    const size_t before = panel->GetPoolRules().size();
    Keyboard::Script menu({{XK_Down, Keyboard::Plain, {}}, {XK_Return, Keyboard::Plain, {}}});
    DialogQueue sheet;
    sheet.Then([&](wxDialog& d) {
        ASSERT_TRUE(Keyboard::Focus(&d));
        Keyboard::Type(name);
        Keyboard::PressUntil(XK_Return, Keyboard::Plain, [&] { return !d.IsShown(); });
    });
    Keyboard::Press(XK_space);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return menu.Done() && panel->GetPoolRules().size() == before + 1; }))
        << "no rule was made";
    // The new rule is selected; the page shows it again and brings its rows alive at its
    // next idle time.
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        const int selected = panel->GetList()->GetSelection();
        return selected >= 0 && panel->GetPoolRules()[size_t(selected)]->GetName() == name &&
               panel->GetActionsPanel()->m_Rows[0]->LeftSide()->IsEnabled();
    }));
}

// Selects the list's row by keys: Tab to the list, then Up or Down until it is selected.
void SelectRuleByKeys(RulesPanel* panel, int row)
{
    VTListCtrlCheckableSimple* list = panel->GetList();
    ASSERT_TRUE(Keyboard::TabTo(list)) << "the rule list is out of the Tab order";
    for (int presses = 0; presses < 10 && list->GetSelection() != row; ++presses)
        Keyboard::Press(list->GetSelection() < row ? XK_Down : XK_Up);
    ASSERT_EQ(list->GetSelection(), row);
    // The page shows the selected rule's actions, its rows alive from the page's next
    // idle time on.
    const VTRule* rule = panel->GetPoolRules()[size_t(row)];
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        const PanelForActionsRows* actions = panel->GetActionsPanel();
        return actions->m_Committed == *rule->GetOrderFormsToShowActionsInGUI() &&
               actions->m_Rows[0]->LeftSide()->IsEnabled();
    })) << "the page does not show the rule \""
        << rule->GetName() << "\"";
}

}  // namespace

// The rules page shows a rule whose action presents an event the experiment lacks
// ("(missing: id 99)"); a new rule's action row, set to "Present event" by keys, shows
// the first event and lists no item of the other rule's missing one, and "Apply" takes
// what it shows. The first rule shows its missing event again, kept.
TEST_F(RulePicksByKeys, AMissingItemBelongsToTheRowOfTheRuleThatNamesIt)
{
    VTTrial* trial = Fixture::Add<VTTrial>(w.x, ElementType::Trial, "T1");
    const auto predicate =
        MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&w.x, {RuleForms::Always()}, false, "Ghost", 1);
    VTRule* ghost = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5("Ghost", &w.x, VTRule::kKindTrials,
                                                                                  predicate, false, false);
    const OrderFormForActionCreation missingEvent = RuleForms::Action(RuleCode::ActionPresentEvent, 99);
    ghost->ReplaceActionsWithNewList(ActionFactory::MakeActionListFromOrderForms(&w.x, {missingEvent}, "Ghost", 1));
    RulesMaster<VTTrial> trialMaster(&w.x, trial);
    RulesPageHost outer;
    auto* panel = new RulesPanel(&trialMaster, 4, host.frame);
    host.frame->GetSizer()->Add(panel, 1, wxEXPAND);
    panel->SetCallbackForRuleLinkMutation(
        [&trialMaster](VTRule* rule, bool add) { trialMaster.EditOriginalObjectLinkToRule(rule, add); });
    panel->SetOuterContainer(&outer);
    panel->ResetPanelWithNewElement(trialMaster.temp.get());
    host.frame->SetSize(1000, 700);
    host.frame->Layout();
    ASSERT_TRUE(Keyboard::Focus(panel->GetList()));
    RuleComponentRowPanel* row = panel->GetActionsPanel()->m_Rows[0];
    const auto eventList = [row] { return dynamic_cast<wxChoice*>(OnPage(row, "rule_rhs_choice1")); };
    const wxString missing = Book::MissingElementLabel(99);
    const auto at = [panel](VTRule* rule) {
        const std::vector<VTRule*>& pool = panel->GetPoolRules();
        return int(std::find(pool.begin(), pool.end(), rule) - pool.begin());
    };

    SelectRuleByKeys(panel, at(ghost));
    ASSERT_EQ(row->OperandBook()->CurrentPageIndex(), int(RhsPage::PresentEvent));
    ASSERT_EQ(eventList()->GetStringSelection(), missing);

    CreateRuleByKeys(panel, "Fresh");
    ASSERT_EQ(panel->GetPoolRules().size(), 2u);
    VTRule* fresh = panel->GetPoolRules()[at(ghost) == 0 ? 1 : 0];
    EXPECT_EQ(fresh->GetName(), "Fresh");
    PickLeftSideByKeys(row, 4, RuleMenuId::PresentEvent);
    ASSERT_EQ(row->OperandBook()->CurrentPageIndex(), int(RhsPage::PresentEvent));
    EXPECT_EQ(eventList()->GetStringSelection(), "Warning");
    EXPECT_EQ(eventList()->FindString(missing, true), wxNOT_FOUND) << "the other rule's missing event is listed";
    // What the row shows is what "Apply" judges, and what it stores.
    EXPECT_EQ(panel->ProblemWithEdits().utf8_string(), "");
    panel->CommitCurrentEdits();
    ASSERT_EQ(fresh->GetActions().GetForms().size(), 1u);
    EXPECT_EQ(fresh->GetActions().GetForms()[0].target, int(w.event->GetID()));

    // The rule that names the missing event shows it again, and gives it back unchanged.
    SelectRuleByKeys(panel, at(ghost));
    EXPECT_EQ(eventList()->GetStringSelection(), missing);
    EXPECT_EQ(panel->ProblemWithEdits().utf8_string(), "");
    OrderFormForActionCreation shown;
    row->PlaceRowGUIStateOntoThisForm(shown);
    EXPECT_TRUE(shown == missingEvent);
    // Shown again, the new rule lists nothing of it either.
    SelectRuleByKeys(panel, at(fresh));
    EXPECT_EQ(eventList()->GetStringSelection(), "Warning");
    EXPECT_EQ(eventList()->FindString(missing, true), wxNOT_FOUND);
    EXPECT_EQ(LoggedErrors(), "");
}
