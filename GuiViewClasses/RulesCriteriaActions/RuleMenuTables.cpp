/*
 * Builds the criteria and action menu tables from two data arrays, each once on first use, and
 * answers lookups over them: labels, parameter type and operation codes, operand book pages and
 * comparison operator texts. Each data row joins a menu id to a vocabulary item and an operand
 * page. BuildTable turns it into a menu row, taking the label, excluded contexts and parameter
 * codes from the vocabulary and a submenu builder from BuilderFor. MenuEntriesForContext filters a
 * table for one context and collapses separators, and GetMenuForContext turns those entries into a
 * plain and an extended wxMenu handed to one helper. Operator texts map to an in-context number
 * and back only when the strings context is given again.
 */
#include "RuleMenuTables.h"

#include "RuleRowRHSPageLayouts.h"
#include "RuleSubmenus.h"
#include "RulesSubmenusMadnessHelper.h"

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/RuleVocabulary.h>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>

// Separators are recognised by this label, not by menu id.
const wxChar* const MENU_SEPARATOR_LINE = wxS("sepsepsepsep");

namespace Vantrel {

namespace {

// ---- The tables as data, in display order.

enum class Submenu
{
    // None yields an empty builder, so the row becomes a plain item rather than a submenu.
    None,
    TagSets,
    Parameters,
    TrialLevels
};

// What the editor adds to a vocabulary item: its menu id, its place (the order of the
// arrays, with separators) and its operand page. Label, contexts and parameter codes
// are the vocabulary's.
struct RowData
{
    int menuId;  // 0: a separator
    RuleItem item;
    unsigned rhsPage;  // RhsPage
    // Rows with a submenu get a builder and appear as submenus in both menus.
    Submenu submenu = Submenu::None;
    // The extended menu's disabled stand-in for a picked element (any parameter type and operation).
    bool placeholder = false;
};

// BuildTable reads only the zero menu id of a separator; its item and page are never used.
const RowData kSeparator{0, RuleItem::Always, RhsPage::CompareToParameter};

namespace M = RuleMenuId;
namespace P = RhsPage;
using I = RuleItem;

// Separators here may end up back to back once a context excludes every item between them;
// MenuEntriesForContext collapses them.
const RowData kCriteria[] = {
    {M::Always, I::Always, P::NoOperand},
    kSeparator,
    {M::LastResponse, I::LastResponse, P::CompareToResponse},
    {M::LastTypedText, I::LastTypedText, P::CompareToText},
    {M::TrialReactionTime, I::TrialReactionTime, P::CompareToTime},
    {M::TrialPresentationCount, I::TrialPresentationCount, P::CompareToNumber},
    {M::ParticipantName, I::ParticipantName, P::CompareToText},
    kSeparator,
    {M::PickedElement, I::PickedElement, P::CompareToTag, Submenu::None, true},
    {M::TrialTagSet, I::TrialTagSet, P::CompareToTag, Submenu::TagSets},
    {M::Parameter, I::Parameter, P::CompareToParameter, Submenu::Parameters},
    {M::TrialLevel, I::TrialLevel, P::CompareToLevel, Submenu::TrialLevels},
    kSeparator,
    {M::BlockPercentCorrect, I::BlockPercentCorrect, P::CompareToPercentage},
    {M::BlockTrialCount, I::BlockTrialCount, P::CompareToNumber},
    {M::BlockAverageRT, I::BlockAverageRT, P::CompareToTime},
    kSeparator,
    {M::TimeSinceBlockStart, I::TimeSinceBlockStart, P::CompareToTime},
    {M::TimeSinceExperimentStart, I::TimeSinceExperimentStart, P::CompareToTime},
};

// Several actions share one operand page; for example, starting and pausing a timer both use the
// Timer page.
const RowData kActions[] = {
    {M::ResetParameter, I::ResetParameter, P::ResetParameter},
    {M::StoreResponse, I::StoreResponse, P::StoreResponse},
    {M::StoreTypedText, I::StoreTypedText, P::StoreTypedText},
    kSeparator,
    {M::SetText, I::SetText, P::SetText},
    {M::AppendText, I::AppendText, P::AppendText},
    kSeparator,
    {M::SetCounter, I::SetCounter, P::SetCounter},
    {M::IncrementCounter, I::IncrementCounter, P::IncrementCounter},
    {M::DecrementCounter, I::DecrementCounter, P::DecrementCounter},
    {M::RandomCounter, I::RandomCounter, P::RandomCounter},
    kSeparator,
    {M::StartTimer, I::StartTimer, P::Timer},
    {M::PauseTimer, I::PauseTimer, P::Timer},
    kSeparator,
    {M::ClearCollection, I::ClearCollection, P::ClearCollection},
    {M::AddTrialToCollection, I::AddTrialToCollection, P::AddTrialToCollection},
    {M::ClearBuiltInCollection, I::ClearBuiltInCollection, P::NoOperand},
    kSeparator,
    {M::ExitExperiment, I::ExitExperiment, P::NoOperand},
    kSeparator,
    {M::ExitBlock, I::ExitBlock, P::ExitBlock},
    {M::GoBackToPreviousBlock, I::GoBackToPreviousBlock, P::NoOperand},
    {M::PresentBlock, I::PresentBlock, P::PresentBlock},
    kSeparator,
    {M::RepeatBlock, I::RepeatBlock, P::NoOperand},
    {M::PresentEvent, I::PresentEvent, P::PresentEvent},
    {M::RepeatTrial, I::RepeatTrial, P::NoOperand},
    {M::SkipNextTrial, I::SkipNextTrial, P::NoOperand},
    {M::RestartTrial, I::RestartTrial, P::Message},
    {M::SkipRemainingEvents, I::SkipRemainingEvents, P::NoOperand},
    kSeparator,
    {M::NextLevel, I::NextLevel, P::NextLevel},
    {M::PreviousLevel, I::PreviousLevel, P::PreviousLevel},
    {M::SetLevel, I::SetLevel, P::SetLevel},
    kSeparator,
    {M::BackgroundColour, I::BackgroundColour, P::BackgroundColour},
    kSeparator,
    {M::SetTrialTag, I::SetTrialTag, P::SetTrialTag},
    {M::SetTagOnAllTrialsInBlock, I::SetTagOnAllTrialsInBlock, P::SetTagOnAllTrialsInBlock},
};

RuleSubmenuBuilder BuilderFor(Submenu submenu)
{
    using namespace boost::placeholders;
    namespace H = ExperimentContentGuiHelpers;
    switch (submenu) {
        case Submenu::TagSets:
            // The element type, translated noun, first submenu id and an empty filter are fixed.
            // The five remaining arguments come from each call in GetMenuForContext: experiment,
            // menu, helper, label and menu id.
            return boost::bind(&H::ExperimentElementsSubmenu, ElementType::TagSet, wxString(_("tag")),
                               SubmenuFirstId::TagSets, H::ElementFilter(), _1, _2, _3, _4, _5);
        case Submenu::TrialLevels:
            return boost::bind(&H::ExperimentElementsSubmenu, ElementType::TrialVariable, wxString(_("trial level")),
                               SubmenuFirstId::TrialLevels, H::ElementFilter(), _1, _2, _3, _4, _5);
        case Submenu::Parameters: return &H::ParametersSubmenu;
        case Submenu::None: break;
    }
    return RuleSubmenuBuilder();
}

// The one walk that turns a data table into its menu rows.
template <std::size_t N>
RuleMenuTable BuildTable(const RowData (&rows)[N])
{
    RuleMenuTable table;
    for (const RowData& r : rows) {
        if (r.menuId == 0) {
            // Separator rows carry no vocabulary and parameter codes of -1, which is why lookups
            // check vocabulary before using it.
            table.push_back({0, MENU_SEPARATOR_LINE, 0, false, wxString(), {}, false, -1, -1, nullptr});
            continue;
        }
        const RuleItemRow& item = RuleItemOf(r.item);
        const ParameterOperationRow* operation = FindParameterOperationRow(r.item);
        // A placeholder row gets codes 0 and 0, a parameter operation row gets the operation's
        // codes, and any other row gets -1 and -1.
        const int paramType = r.placeholder ? 0 : operation ? operation->parameterType : -1;
        const int paramOp = r.placeholder ? 0 : operation ? operation->operation : -1;
        // Both boolean fields of the row come from the placeholder flag, so the placeholder is
        // disabled and is left out of the plain menu.
        table.push_back({r.menuId, item.Label(), r.rhsPage, r.placeholder, item.contexts.ExcludedDigits(),
                         BuilderFor(r.submenu), r.placeholder, paramType, paramOp, &item});
    }
    return table;
}

// The operand page of every menu id of a table.
std::map<int, unsigned long> BookPagesOf(const RuleMenuTable& table)
{
    std::map<int, unsigned long> pages;
    // Separators are skipped, and for a repeated id the first row's page is kept.
    CreateMapUsingGlobalConfig(pages, table);
    return pages;
}

template <class T>
const T* FirstWith(const std::vector<T>& rows, const std::function<bool(const T&)>& match)
{
    // Returns a pointer into the vector, or null when nothing matches; the tables here are
    // function statics, so such pointers stay valid.
    for (const T& row : rows)
        if (match(row)) return &row;
    return nullptr;
}

}  // namespace

bool RulesComponentRowsInfo::IsSeparator() const { return label == MENU_SEPARATOR_LINE; }

const RuleMenuTable& GLOBAL_VECTOR_CRITERIA_MENU_INFOS()
{
    // Built on the first call; C++11 makes that one-time initialisation thread-safe.
    static const RuleMenuTable table = BuildTable(kCriteria);
    return table;
}

const RuleMenuTable& GLOBAL_VECTOR_ACTIONS_MENU_INFOS()
{
    static const RuleMenuTable table = BuildTable(kActions);
    return table;
}

const std::map<int, unsigned long>& MapExprMenuToBookPage()
{
    // Built once from the criteria table, which is built first if needed.
    static const std::map<int, unsigned long> map = BookPagesOf(GLOBAL_VECTOR_CRITERIA_MENU_INFOS());
    return map;
}

const std::map<int, unsigned long>& MapActionMenuToBookPage()
{
    static const std::map<int, unsigned long> map = BookPagesOf(GLOBAL_VECTOR_ACTIONS_MENU_INFOS());
    return map;
}

wxString FindActionMenuLabelByMenuId(int menuId) { return FindMenuLabel(menuId, GLOBAL_VECTOR_ACTIONS_MENU_INFOS()); }

wxString FindExpressionMenuLabelByMenuId(int menuId)
{
    return FindMenuLabel(menuId, GLOBAL_VECTOR_CRITERIA_MENU_INFOS());
}

void GetParameterEnums(int menuId, const RuleMenuTable& table, int* paramType, int* paramOp)
{
    *paramType = *paramOp = -99;
    if (const RulesComponentRowsInfo* row = FirstWith<RulesComponentRowsInfo>(
            table, [menuId](const RulesComponentRowsInfo& r) { return r.menuId == menuId; })) {
        *paramType = row->paramType;
        *paramOp = row->paramOp;
    }
    if (*paramType == -99) wxLogError("Global configuration did not contain parameter id numbers for menu %d.", menuId);
}

wxString GetMenuLabelByPtPo(const RuleMenuTable& table, int paramType, int paramOp)
{
    // Returns the first row with both codes, so two rows with the same pair show the first row's
    // label.
    const RulesComponentRowsInfo* row = FirstWith<RulesComponentRowsInfo>(
        table, [&](const RulesComponentRowsInfo& r) { return r.paramType == paramType && r.paramOp == paramOp; });
    return row ? row->label : wxString(wxS("[unknown parameter-related option]"));
}

bool LHS_MenuIdBelongsToSetThatAllowsParameterOnRHS(int menuId)
{
    // True only for rows whose vocabulary takes a parameter operand; unknown ids give false.
    const RulesComponentRowsInfo* row = FindMenuRow(menuId);
    return row && row->vocabulary && row->vocabulary->parameterOperand;
}

const RulesComponentRowsInfo* FindMenuRow(int menuId)
{
    // The criteria table is searched first, so an id in both tables resolves to its criterion row.
    const auto withId = [menuId](const RulesComponentRowsInfo& r) { return !r.IsSeparator() && r.menuId == menuId; };
    const RulesComponentRowsInfo* row = FirstWith<RulesComponentRowsInfo>(GLOBAL_VECTOR_CRITERIA_MENU_INFOS(), withId);
    return row ? row : FirstWith<RulesComponentRowsInfo>(GLOBAL_VECTOR_ACTIONS_MENU_INFOS(), withId);
}

bool FindMenuItem(int menuId, RuleItem& item)
{
    const RulesComponentRowsInfo* row = FindMenuRow(menuId);
    // item is left unchanged when no row has the id.
    if (!row) return false;
    item = row->vocabulary->item;
    return true;
}

const RulesComponentRowsInfo* FindMenuRowOfItem(RuleItem item, const RuleMenuTable& table)
{
    // Separators have no vocabulary and are skipped.
    return FirstWith<RulesComponentRowsInfo>(
        table, [item](const RulesComponentRowsInfo& r) { return r.vocabulary && r.vocabulary->item == item; });
}

wxString GetCompText(int id)
{
    const CompOperatorTextAndID* op = FirstWith<CompOperatorTextAndID>(
        GLOBAL_COMPARISON_OPERATORS(), [id](const CompOperatorTextAndID& o) { return o.id == id; });
    // An unknown id gives a fixed error text rather than an empty string.
    return op ? op->text : wxString(wxS("error.error.error.error.error.error.error.error"));
}

wxString GetCompTextByContextAndOpID(int stringsContext, int opInContext)
{
    const CompOperatorTextAndID* op =
        FirstWith<CompOperatorTextAndID>(GLOBAL_COMPARISON_OPERATORS(), [&](const CompOperatorTextAndID& o) {
            return o.stringsContext == stringsContext && o.opInContext == opInContext;
        });
    return op ? op->text : wxString(wxS("error-error-error-error-error-error-error-error"));
}

int GetCriteriaOp(const wxString& text)
{
    const CompOperatorTextAndID* op = FirstWith<CompOperatorTextAndID>(
        GLOBAL_COMPARISON_OPERATORS(), [&text](const CompOperatorTextAndID& o) { return o.text == text; });
    // Texts are unique in the operator table, so the first match is the only one. The result drops
    // the strings context, and callers must name it again to get the text back.
    return op ? op->opInContext : -1;
}

int GetStringsContextByParamType(int paramType)
{
    // An unknown type logs and returns -1. GetCompTextByContextAndOpID finds no operator for -1
    // and returns its error text.
    switch (paramType) {
        case ParameterType::Timer:
        case ParameterType::Counter: return 0;
        case ParameterType::Response: return 1;
        case ParameterType::Text: return 2;
        default: wxLogError("Type %d is unrecognized in the mappings to string context.", paramType); return -1;
    }
}

std::vector<RuleMenuEntry> MenuEntriesForContext(int context, const RuleMenuTable& table)
{
    std::vector<RuleMenuEntry> entries;
    // Nothing added since the last separator (or the start).
    bool nothingSinceSeparator = true;
    for (const RulesComponentRowsInfo& row : table) {
        if (row.IsSeparator()) {
            // A separator is added only after an allowed item, so leading and repeated separators
            // are dropped.
            if (!nothingSinceSeparator) entries.push_back({RuleMenuEntry::Separator, nullptr});
            nothingSinceSeparator = true;
            continue;
        }
        if (!ItemIsAllowedInCurrentContext(row.excludedContexts, context)) continue;
        // A row with a submenu builder becomes a submenu entry; every other row becomes an item.
        entries.push_back({row.submenuBuilder ? RuleMenuEntry::Submenu : RuleMenuEntry::Item, &row});
        nothingSinceSeparator = false;
    }
    return entries;
}

boost::shared_ptr<RulesSubmenusMadnessHelper> GetMenuForContext(VTExperiment* experiment, int context,
                                                                const RuleMenuTable& table)
{
    auto helper = boost::make_shared<RulesSubmenusMadnessHelper>(experiment);
    // Both menus are created here and passed to the helper after filling.
    auto* plain = new wxMenu;
    auto* extended = new wxMenu;
    for (const RuleMenuEntry& entry : MenuEntriesForContext(context, table)) {
        if (entry.kind == RuleMenuEntry::Separator) {
            plain->AppendSeparator();
            extended->AppendSeparator();
            continue;
        }
        const RulesComponentRowsInfo& row = *entry.row;
        if (entry.kind == RuleMenuEntry::Submenu) {
            // The builder runs once for each menu and adds its own submenu to the menu it is
            // given.
            row.submenuBuilder(experiment, plain, helper, row.label, row.menuId);
            row.submenuBuilder(experiment, extended, helper, row.label, row.menuId);
            continue;
        }
        // Plain items go to both menus unless marked extended-only. Disabled rows are appended
        // first and then disabled by their id.
        for (wxMenu* menu : {plain, extended}) {
            if (menu == plain && row.extendedOnly) continue;
            menu->Append(row.menuId, row.label, wxEmptyString, wxITEM_NORMAL);
            if (row.disabled) menu->Enable(row.menuId, false);
        }
    }
    helper->AdoptMenu(plain);
    helper->AdoptMenu(extended);
    return helper;
}

}  // namespace Vantrel

const std::vector<CompOperatorTextAndID>& GLOBAL_COMPARISON_OPERATORS()
{
    // Insertion order, not id order; the texts are not translated.
    static const std::vector<CompOperatorTextAndID> operators = {
        {0, wxS("is"), 0, 1},
        {1, wxS("is not"), 1, 1},
        {2, wxS("="), 0, 0},
        {5, wxS("\u2260"), 1, 0},
        {3, wxS(">"), 2, 0},
        {4, wxS("<"), 3, 0},
        {6, wxS("contains"), 4, 2},
        {7, wxS("does not contain"), 5, 2},
        {8, wxS("begins with"), 6, 2},
        {9, wxS("ends with"), 7, 2},
        {10, wxS("is equal to"), 0, 2},
        {11, wxS("is not equal to"), 1, 2},
        {12, wxS("is set to"), 0, 3},
        {13, wxS("is not set to"), 1, 3},
    };
    return operators;
}

wxString FindMenuLabel(int menuId, const Vantrel::RuleMenuTable& table)
{
    // Returns the label of the first row with the id, or a fixed unknown-option text.
    for (const Vantrel::RulesComponentRowsInfo& row : table)
        if (row.menuId == menuId) return row.label;
    return wxS("[unknown option]");
}

void CreateMapUsingGlobalConfig(std::map<int, unsigned long>& out, const Vantrel::RuleMenuTable& table)
{
    // The map is cleared first. emplace keeps the first page when an id repeats.
    out.clear();
    for (const Vantrel::RulesComponentRowsInfo& row : table)
        if (!row.IsSeparator()) out.emplace(row.menuId, (unsigned long)(row.rhsPage));
}

bool ItemIsAllowedInCurrentContext(const wxString& excludedContexts, int context)
{
    // A substring test on the whole number: "1235" keeps context 12 out too.
    return excludedContexts.Find(wxString::Format(wxS("%d"), context)) == wxNOT_FOUND;
}
