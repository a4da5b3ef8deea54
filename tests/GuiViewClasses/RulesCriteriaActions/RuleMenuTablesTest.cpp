// The rules vocabulary against its tables: the operators, the criteria and actions
// menus row by row, every look-up with its edge cases, and the entries of the
// left-side menus of each editing context (plain and extended). No display.

#include "RuleMenuTables.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <map>
#include <string>

using namespace Vantrel;

namespace {

std::string Text(const wxString& s) { return std::string(s.utf8_str()); }

// Shared fixture for the table tests; it builds nothing, since every table comes from the global
// accessors.
class RuleMenuTables : public ::testing::Test
{
protected:
    // Clears the recorded log before each test so RecordedLog and LogContains see only what that
    // test's own calls wrote.
    void SetUp() override { TestSupport::ClearLog(); }
};

struct OperatorRow
{
    int id;
    const char* text;
    // Position inside the stringsContext group, not inside the whole list; GetCriteriaOp returns
    // this value, not the id.
    int opInContext;
    int stringsContext;
};

// One expected menu row, compared field by field with a RulesComponentRowsInfo in ExpectTable.
struct MenuRow
{
    int menuId;  // 0: separator
    const char* label;
    // Expected rhsPage; the page maps must hold the same value under menuId.
    unsigned page;
    // Digits of the contexts that hide the row. ItemIsAllowedInCurrentContext tests them as a
    // substring, so "1235" also hides contexts 12, 23 and 35.
    const char* excluded;
    bool disabled;
    // Render leaves these rows out of the plain menu; in the criteria table only "Dynamic Element"
    // sets it.
    bool extendedOnly;
    // Compared with whether the row's submenuBuilder is set; Render prints such rows with a
    // leading ">".
    bool submenu;
    // -1 in both paramType and paramOp means the row has no parameter operation.
    int paramType;
    int paramOp;
};

// Separator row as both tables hold it. Its label is what FindMenuLabel(0, ...) returns, since id
// 0 finds the first separator.
const MenuRow kSep{0, "sepsepsepsep", 0, "", false, false, false, -1, -1};

// The Part's criteria table, transcribed.
const MenuRow kCriteria[] = {
    {13091, "Always", 1, "", false, false, false, -1, -1},
    kSep,
    {13092, "Last participant response", 29, "", false, false, false, -1, -1},
    {13093, "Last text typed by participant", 5, "", false, false, false, -1, -1},
    {13094, "Trial's reaction time", 3, "1235", false, false, false, -1, -1},
    {13095, "Number of times this trial has been presented", 2, "12", false, false, false, -1, -1},
    {13096, "Participant name", 5, "", false, false, false, -1, -1},
    kSep,
    {14103, "Dynamic Element", 6, "", true, true, false, 0, 0},
    {13199, "Trial's tag set", 6, "12", false, false, true, -1, -1},
    {13299, "Parameter", 0, "", false, false, true, -1, -1},
    {13399, "Trial Level", 7, "", false, false, true, -1, -1},
    kSep,
    {14098, "Percentage of trials presented in block", 4, "", false, false, false, -1, -1},
    {14099, "Number of trials presented in block", 2, "", false, false, false, -1, -1},
    {14100, "Average RT of trials presented in this block", 3, "", false, false, false, -1, -1},
    kSep,
    {14101, "Time since start of block", 3, "", false, false, false, -1, -1},
    {14102, "Time since start of experiment", 3, "", false, false, false, -1, -1},
};

// Builds an action row: no action row is disabled, extended-only or a submenu, and rows without a
// parameter keep type and operation at -1.
MenuRow A(int id, const char* label, unsigned page, const char* excluded, int type = -1, int op = -1)
{
    return {id, label, page, excluded, false, false, false, type, op};
}

// The Part's actions table, transcribed.
const MenuRow kActions[] = {
    A(15001, "Reset parameter", 8, "", 0, 5),
    A(15002, "Store participant's response", 9, "12", 2103, 6),
    A(15003, "Store participant's typed text", 10, "12", 2104, 9),
    kSep,
    A(15005, "Set text parameter", 11, "", 2104, 1),
    A(15006, "Append to text parameter", 12, "", 2104, 7),
    kSep,
    A(15008, "Set counter value", 13, "", 2102, 2),
    A(15009, "Increment counter", 14, "", 2102, 3),
    A(15010, "Decrement counter", 15, "", 2102, 4),
    A(15011, "Assign random number (to counter)", 16, "", 2102, 8),
    kSep,
    A(15046, "Start timer", 36, "", 2101, 11),
    A(15047, "Pause timer", 36, "", 2101, 12),
    kSep,
    A(15013, "Clear collection", 17, "5", 2201, 5),
    A(15014, "Add trial to collection", 18, "12", 2201, 10),
    A(15015, "Clear built-in trials collection", 1, "5"),
    kSep,
    A(15016, "Exit experiment", 1, "5"),
    kSep,
    A(15018, "Exit block", 19, "1235"),
    A(15019, "Go back to previous block", 1, "5"),
    A(15020, "Present block", 20, "5"),
    kSep,
    A(15022, "Repeat current block", 1, "5"),
    A(15023, "Present event", 21, ""),
    A(15024, "Repeat trial", 1, "125"),
    A(15025, "Skip next trial", 1, "1235"),
    A(15035, "Restart trial", 28, "1234"),
    A(15036, "Skip remaining events in trial", 1, "1234"),
    kSep,
    A(15038, "Move to next trial level", 22, ""),
    A(15039, "Move to previous trial level", 23, ""),
    A(15040, "Set trial level", 24, ""),
    kSep,
    A(15042, "Change background color", 25, "5"),
    kSep,
    A(15044, "Set trial's tag", 26, "123"),
    A(15045, "Set tag on all trials in block", 27, "5"),
};

// Checks a whole table against a transcribed array. N comes from the array type, so adding an
// expected row needs no count anywhere else.
template <std::size_t N>
void ExpectTable(const RuleMenuTable& table, const MenuRow (&expected)[N], const char* which)
{
    // ASSERT rather than EXPECT, because the loop below indexes both table and array by the same i
    // and must not run past the shorter one.
    ASSERT_EQ(table.size(), N) << which;
    for (std::size_t i = 0; i < N; ++i) {
        const RulesComponentRowsInfo& row = table[i];
        const MenuRow& e = expected[i];
        // Each failure then names the table, the 1-based row number and its label, which is easier
        // to find than an index.
        SCOPED_TRACE(std::string(which) + " row " + std::to_string(i + 1) + " " + e.label);
        EXPECT_EQ(row.menuId, e.menuId);
        EXPECT_EQ(Text(row.label), e.label);
        EXPECT_EQ(row.rhsPage, e.page);
        EXPECT_EQ(Text(row.excludedContexts), e.excluded);
        EXPECT_EQ(row.disabled, e.disabled);
        EXPECT_EQ(row.extendedOnly, e.extendedOnly);
        EXPECT_EQ(bool(row.submenuBuilder), e.submenu);
        EXPECT_EQ(row.paramType, e.paramType);
        EXPECT_EQ(row.paramOp, e.paramOp);
        // A row counts as a separator exactly when its id is 0; a non-zero id with a separator
        // label would fail here.
        EXPECT_EQ(row.IsSeparator(), e.menuId == 0);
    }
}

// A context's menu as text: "-" separators, ">" submenus; the plain menu leaves
// extended-only items out.
std::string Render(int context, const RuleMenuTable& table, bool extended)
{
    // Builds one line such as "Always | - | >Parameter", in the order the entries come back.
    std::string out;
    // MenuEntriesForContext has already applied the context's exclusions and removed leading and
    // doubled separators; Render filters only for the plain menu.
    for (const RuleMenuEntry& entry : MenuEntriesForContext(context, table)) {
        std::string item;
        // The submenu branch is tested before the extendedOnly check, so a submenu row appears in
        // plain menus even if it were extended-only.
        if (entry.kind == RuleMenuEntry::Separator)
            item = "-";
        else if (entry.kind == RuleMenuEntry::Submenu)
            item = ">" + Text(entry.row->label);
        else if (!extended && entry.row->extendedOnly)
            continue;
        else
            item = Text(entry.row->label);
        // Joins with " | " only between items, so the line has no leading or trailing delimiter.
        out += (out.empty() ? "" : " | ") + item;
    }
    return out;
}

}  // namespace

// The operator list is checked in its stored order and through every look-up that reads it.
TEST_F(RuleMenuTables, OperatorsInTheirInsertionOrder)
{
    const OperatorRow expected[] = {
        {0, "is", 0, 1},
        {1, "is not", 1, 1},
        {2, "=", 0, 0},
        {5, "\u2260", 1, 0},
        {3, ">", 2, 0},
        {4, "<", 3, 0},
        {6, "contains", 4, 2},
        {7, "does not contain", 5, 2},
        {8, "begins with", 6, 2},
        {9, "ends with", 7, 2},
        {10, "is equal to", 0, 2},
        {11, "is not equal to", 1, 2},
        {12, "is set to", 0, 3},
        {13, "is not set to", 1, 3},
    };
    const auto& ops = GLOBAL_COMPARISON_OPERATORS();
    // ASSERT so the indexed loop never reads past expected.
    ASSERT_EQ(ops.size(), std::size(expected));
    for (std::size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(ops[i].id, expected[i].id) << i;
        EXPECT_EQ(Text(ops[i].text), expected[i].text) << i;
        EXPECT_EQ(ops[i].opInContext, expected[i].opInContext) << i;
        EXPECT_EQ(ops[i].stringsContext, expected[i].stringsContext) << i;
        // Each operator must be found three ways: by id, by (stringsContext, opInContext), and
        // from its text back to its index. For "contains": id 6, context 2, index 4.
        EXPECT_EQ(Text(GetCompText(ops[i].id)), expected[i].text);
        EXPECT_EQ(Text(GetCompTextByContextAndOpID(ops[i].stringsContext, ops[i].opInContext)), expected[i].text);
        EXPECT_EQ(GetCriteriaOp(ops[i].text), ops[i].opInContext);
    }
    // Both calls must give the same object, so the list is built once and shared rather than
    // copied per call.
    EXPECT_EQ(&GLOBAL_COMPARISON_OPERATORS(), &ops);
}

// Look-ups that find nothing return fixed values and write nothing to the log.
TEST_F(RuleMenuTables, OperatorLookUpsAndTheirMisses)
{
    // Text look-up gives the index within the context, here 1, not the id 5.
    EXPECT_EQ(GetCriteriaOp(wxS("\u2260")), 1);
    EXPECT_EQ(GetCompTextByContextAndOpID(0, 1), wxS("\u2260"));
    // Matching is exact and case-sensitive: "Is" and the empty string both give -1.
    EXPECT_EQ(GetCriteriaOp(wxS("Is")), -1);
    EXPECT_EQ(GetCriteriaOp(wxS("")), -1);
    // 14 is one past the last id. A miss by id returns the dotted error text; a miss by context
    // and index returns the dashed one.
    EXPECT_EQ(GetCompText(14), wxS("error.error.error.error.error.error.error.error"));
    EXPECT_EQ(GetCompText(-1), wxS("error.error.error.error.error.error.error.error"));
    // Context 1 holds only indexes 0 and 1, and there is no context 4; both give the dashed text.
    EXPECT_EQ(GetCompTextByContextAndOpID(1, 2), wxS("error-error-error-error-error-error-error-error"));
    EXPECT_EQ(GetCompTextByContextAndOpID(4, 0), wxS("error-error-error-error-error-error-error-error"));
    // None of the misses above may have logged anything.
    EXPECT_TRUE(TestSupport::RecordedLog().empty());

    // Parameter type to strings context: 2101 and 2102 map to 0, 2103 to 1, 2104 to 2, and any
    // other type gives -1 with an error logged.
    const struct
    {
        int type;
        int context;
    } types[] = {{2101, 0}, {2102, 0}, {2103, 1}, {2104, 2}, {2201, -1}, {0, -1}, {-1, -1}};
    for (const auto& t : types) {
        // Cleared per case so the logged-or-not check concerns only this type's message.
        TestSupport::ClearLog();
        EXPECT_EQ(GetStringsContextByParamType(t.type), t.context) << t.type;
        // The error must appear exactly for the unmapped types, and never for a mapped one.
        EXPECT_EQ(
            TestSupport::LogContains(
                wxString::Format("Type %d is unrecognized in the mappings to string context.", t.type), wxLOG_Error),
            t.context == -1)
            << t.type;
    }
}

TEST_F(RuleMenuTables, TheCriteriaTableRowByRow)
{
    ExpectTable(GLOBAL_VECTOR_CRITERIA_MENU_INFOS(), kCriteria, "criteria");
    // The criteria table is also one shared object returned on every call.
    EXPECT_EQ(&GLOBAL_VECTOR_CRITERIA_MENU_INFOS(), &GLOBAL_VECTOR_CRITERIA_MENU_INFOS());
}

TEST_F(RuleMenuTables, TheActionsTableRowByRow)
{
    ExpectTable(GLOBAL_VECTOR_ACTIONS_MENU_INFOS(), kActions, "actions");
}

// Every menu row stands for one item of the rule vocabulary and takes its label,
// contexts and parameter codes from it; every item has its one menu row.
TEST_F(RuleMenuTables, EveryMenuRowIsOneVocabularyItem)
{
    // Counts menu rows per vocabulary item across both tables, to prove the mapping is one-to-one.
    std::map<RuleItem, int> menuRowsOfItem;
    for (const RuleMenuTable* table : {&GLOBAL_VECTOR_CRITERIA_MENU_INFOS(), &GLOBAL_VECTOR_ACTIONS_MENU_INFOS()})
        for (const RulesComponentRowsInfo& row : *table) {
            // Separators carry no vocabulary pointer and are skipped in the count.
            if (row.IsSeparator()) {
                EXPECT_EQ(row.vocabulary, nullptr);
                continue;
            }
            SCOPED_TRACE(row.menuId);
            // ASSERT because every following line dereferences the vocabulary pointer.
            ASSERT_NE(row.vocabulary, nullptr);
            ++menuRowsOfItem[row.vocabulary->item];
            // The row must point at the canonical entry that RuleItemOf returns, not at a copy.
            EXPECT_EQ(&RuleItemOf(row.vocabulary->item), row.vocabulary);
            // Label and excluded digits are derived from the vocabulary item, so the vocabulary
            // and the table cannot disagree.
            EXPECT_EQ(row.label, row.vocabulary->Label());
            EXPECT_EQ(row.excludedContexts, row.vocabulary->contexts.ExcludedDigits());
            RuleItem item;
            // menuId to item, menuId to row, and item to row within this table must all lead back
            // to the same row.
            ASSERT_TRUE(FindMenuItem(row.menuId, item));
            EXPECT_TRUE(item == row.vocabulary->item);
            EXPECT_EQ(FindMenuRow(row.menuId), &row);
            EXPECT_EQ(FindMenuRowOfItem(item, *table), &row);
            // Whether the left side takes a parameter operand is the item's parameterOperand flag.
            EXPECT_EQ(LHS_MenuIdBelongsToSetThatAllowsParameterOnRHS(row.menuId), row.vocabulary->parameterOperand);
            // Only items with a parameter operation row are checked for type and operation; other
            // rows have nothing to compare.
            if (const ParameterOperationRow* operation = FindParameterOperationRow(item)) {
                EXPECT_EQ(row.paramType, operation->parameterType);
                EXPECT_EQ(row.paramOp, operation->operation);
            }
        }
    // Every item of the three vocabulary lists has a menu row, and no row names an item outside
    // them.
    const std::size_t items = RuleCriteria().size() + RuleParameterOperations().size() + RuleActions().size();
    EXPECT_EQ(menuRowsOfItem.size(), items);
    // Each item appears in exactly one row; a duplicate would report its label here.
    for (const auto& [item, rows] : menuRowsOfItem) EXPECT_EQ(rows, 1) << RuleItemOf(item).label;
    RuleItem none;
    // An unknown id is reported by the false return. FindMenuRow(0) gives null, so unlike the
    // label look-ups it does not match separators.
    EXPECT_FALSE(FindMenuItem(99999, none));
    EXPECT_EQ(FindMenuRow(0), nullptr);
}

TEST_F(RuleMenuTables, PageMapsHoldEveryItemAndNoSeparator)
{
    // Every non-separator id must be in the map with its transcribed page, with no extra ids and
    // no key 0.
    const auto check = [](const std::map<int, unsigned long>& map, const auto& rows, const char* which) {
        std::size_t items = 0;
        for (const MenuRow& row : rows) {
            if (row.menuId == 0) continue;
            ++items;
            ASSERT_EQ(map.count(row.menuId), 1u) << which << " " << row.menuId;
            EXPECT_EQ(map.at(row.menuId), row.page) << which << " " << row.menuId;
        }
        EXPECT_EQ(map.size(), items) << which;
        EXPECT_EQ(map.count(0), 0u) << which;
    };
    check(MapExprMenuToBookPage(), kCriteria, "criteria");
    check(MapActionMenuToBookPage(), kActions, "actions");
    // 30 is the number of non-separator rows in kActions.
    EXPECT_EQ(MapActionMenuToBookPage().size(), 30u);

    // The first row of an id wins; a refill starts empty.
    RuleMenuTable twice = GLOBAL_VECTOR_ACTIONS_MENU_INFOS();
    // Appends a copy of the first row (id 15001, page 8) with a different page, 33.
    twice.push_back(twice[0]);
    twice.back().rhsPage = 33;
    // Pre-filled with a key that no table holds, to show the map is cleared before it is filled.
    std::map<int, unsigned long> map{{1, 2}};
    CreateMapUsingGlobalConfig(map, twice);
    // The first row of id 15001 gives 8; the later duplicate with page 33 is ignored.
    EXPECT_EQ(map.at(15001), 8u);
    EXPECT_EQ(map.count(1), 0u);
}

TEST_F(RuleMenuTables, MenuLabelLookUps)
{
    // Each label look-up searches only its own table; an id from the other table gives "[unknown
    // option]".
    EXPECT_EQ(FindActionMenuLabelByMenuId(15046), wxS("Start timer"));
    EXPECT_EQ(FindExpressionMenuLabelByMenuId(14103), wxS("Dynamic Element"));
    EXPECT_EQ(FindExpressionMenuLabelByMenuId(15046), wxS("[unknown option]"));
    EXPECT_EQ(FindActionMenuLabelByMenuId(13091), wxS("[unknown option]"));
    // Id 0 finds the first separator row: the label look-ups do not skip them.
    EXPECT_EQ(FindMenuLabel(0, GLOBAL_VECTOR_ACTIONS_MENU_INFOS()), wxS("sepsepsepsep"));
    // Since kSep gives both tables' separators the same label, this equals the actions result
    // above.
    EXPECT_EQ(FindMenuLabel(0, GLOBAL_VECTOR_CRITERIA_MENU_INFOS()), MENU_SEPARATOR_LINE);

    const auto& actions = GLOBAL_VECTOR_ACTIONS_MENU_INFOS();
    // Look-up by (parameter type, operation): (2201, 5) and (0, 5) share operation 5 and are told
    // apart only by type.
    EXPECT_EQ(GetMenuLabelByPtPo(actions, 2201, 5), wxS("Clear collection"));
    EXPECT_EQ(GetMenuLabelByPtPo(actions, 0, 5), wxS("Reset parameter"));
    EXPECT_EQ(GetMenuLabelByPtPo(actions, 2101, 12), wxS("Pause timer"));
    // No row has type 2102 with operation 5, so the parameter-specific miss text comes back.
    EXPECT_EQ(GetMenuLabelByPtPo(actions, 2102, 5), wxS("[unknown parameter-related option]"));
    // Works on the criteria table too, where "Dynamic Element" carries type 0 and operation 0.
    EXPECT_EQ(GetMenuLabelByPtPo(GLOBAL_VECTOR_CRITERIA_MENU_INFOS(), 0, 0), wxS("Dynamic Element"));
    // Every parameter row is found again by its (type, operation).
    for (const MenuRow& row : kActions)
        if (row.paramType >= 0) {
            // Each action's (type, operation) pair is unique in kActions, so each pair finds its
            // own row.
            EXPECT_EQ(Text(GetMenuLabelByPtPo(actions, row.paramType, row.paramOp)), row.label);
        }
}

// GetParameterEnums writes the row's type and operation through the two pointers.
TEST_F(RuleMenuTables, ParameterEnumsOfARow)
{
    const auto& actions = GLOBAL_VECTOR_ACTIONS_MENU_INFOS();
    const struct
    {
        int menuId;
        int type;
        int op;
        bool logged;
    } cases[] = {{15001, 0, 5, false},   {15011, 2102, 8, false}, {15047, 2101, 12, false},
                 {15016, -1, -1, false}, {99999, -99, -99, true}, {0, -1, -1, false}};
    for (const auto& c : cases) {
        TestSupport::ClearLog();
        // Seeded with 7 so the test sees whether each case overwrote both outputs.
        int type = 7, op = 7;
        // A row without a parameter, and id 0, write -1 without logging. An unknown id writes -99
        // and logs the missing-configuration error.
        GetParameterEnums(c.menuId, actions, &type, &op);
        EXPECT_EQ(type, c.type) << c.menuId;
        EXPECT_EQ(op, c.op) << c.menuId;
        EXPECT_EQ(
            TestSupport::LogContains(
                wxString::Format("Global configuration did not contain parameter id numbers for menu %d.", c.menuId),
                wxLOG_Error),
            c.logged)
            << c.menuId;
    }
}

// Only six ids allow a parameter operand on the right: "Last text typed by participant", the two
// text-parameter actions and three counter actions.
TEST_F(RuleMenuTables, LeftSidesThatTakeAParameterOperand)
{
    for (int id : {13093, 15005, 15006, 15008, 15009, 15010})
        EXPECT_TRUE(LHS_MenuIdBelongsToSetThatAllowsParameterOnRHS(id)) << id;
    // "Assign random number" is a counter action but is not in that set; 0, -1 and an unknown id
    // are also refused.
    for (int id : {15011, 13092, 15001, 0, -1, 27000})
        EXPECT_FALSE(LHS_MenuIdBelongsToSetThatAllowsParameterOnRHS(id)) << id;
}

TEST_F(RuleMenuTables, ExcludedContextsAreASubstringTest)
{
    // Worked cases: "1235" refuses 1, 12, 23 and 35 because each occurs in the string, but allows
    // 4 and 53. An empty string refuses nothing.
    const struct
    {
        const char* excluded;
        int context;
        bool allowed;
    } cases[] = {{"", 1, true},       {"", 999, true},     {"1235", 1, false}, {"1235", 4, true},   {"1235", 12, false},
                 {"1235", 23, false}, {"1235", 35, false}, {"1235", 53, true}, {"1235", 999, true}, {"5", 5, false},
                 {"125", 25, false},  {"123", 999, true},  {"12", 2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ItemIsAllowedInCurrentContext(wxString::FromUTF8(c.excluded), c.context), c.allowed)
            << c.excluded << " / " << c.context;
    // No row of either table keeps context 999 out.
    for (const RuleMenuTable* table : {&GLOBAL_VECTOR_CRITERIA_MENU_INFOS(), &GLOBAL_VECTOR_ACTIONS_MENU_INFOS()})
        for (const RulesComponentRowsInfo& row : *table)
            EXPECT_TRUE(ItemIsAllowedInCurrentContext(row.excludedContexts, 999)) << Text(row.label);
}

// The full menu of each context is compared as text; the criteria table is plain and extended, the
// actions table is both.
TEST_F(RuleMenuTables, TheEntriesOfEveryContextPlainAndExtended)
{
    // The expected lines show the filtering: "Trial's reaction time" (excludes "1235") appears
    // only in contexts 4 and 999. "Dynamic Element" is the only difference between plain and
    // extended. It is shown although it is disabled, because Render ignores the disabled flag.
    const struct
    {
        bool actions;
        int context;
        bool extended;
        const char* menu;
    } cases[] = {
        {false, 1, false,
         "Always | - | Last participant response | Last text typed by participant | Participant name | - | >Parameter "
         "| >Trial Level | - | Percentage of trials presented in block | Number of trials presented in block | Average "
         "RT of trials presented in this block | - | Time since start of block | Time since start of experiment"},
        {false, 1, true,
         "Always | - | Last participant response | Last text typed by participant | Participant name | - | Dynamic "
         "Element | >Parameter | >Trial Level | - | Percentage of trials presented in block | Number of trials "
         "presented in block | Average RT of trials presented in this block | - | Time since start of block | Time "
         "since start of experiment"},
        {false, 2, false,
         "Always | - | Last participant response | Last text typed by participant | Participant name | - | >Parameter "
         "| >Trial Level | - | Percentage of trials presented in block | Number of trials presented in block | Average "
         "RT of trials presented in this block | - | Time since start of block | Time since start of experiment"},
        {false, 2, true,
         "Always | - | Last participant response | Last text typed by participant | Participant name | - | Dynamic "
         "Element | >Parameter | >Trial Level | - | Percentage of trials presented in block | Number of trials "
         "presented in block | Average RT of trials presented in this block | - | Time since start of block | Time "
         "since start of experiment"},
        {false, 3, false,
         "Always | - | Last participant response | Last text typed by participant | Number of times this trial has "
         "been presented | Participant name | - | >Trial's tag set | >Parameter | >Trial Level | - | Percentage of "
         "trials presented in block | Number of trials presented in block | Average RT of trials presented in this "
         "block | - | Time since start of block | Time since start of experiment"},
        {false, 3, true,
         "Always | - | Last participant response | Last text typed by participant | Number of times this trial has "
         "been presented | Participant name | - | Dynamic Element | >Trial's tag set | >Parameter | >Trial Level | - | "
         "Percentage of trials presented in block | Number of trials presented in block | Average RT of trials "
         "presented in this block | - | Time since start of block | Time since start of experiment"},
        {false, 4, false,
         "Always | - | Last participant response | Last text typed by participant | Trial's reaction time | Number of "
         "times this trial has been presented | Participant name | - | >Trial's tag set | >Parameter | >Trial Level | "
         "- | Percentage of trials presented in block | Number of trials presented in block | Average RT of trials "
         "presented in this block | - | Time since start of block | Time since start of experiment"},
        {false, 4, true,
         "Always | - | Last participant response | Last text typed by participant | Trial's reaction time | Number of "
         "times this trial has been presented | Participant name | - | Dynamic Element | >Trial's tag set | >Parameter "
         "| >Trial Level | - | Percentage of trials presented in block | Number of trials presented in block | Average "
         "RT of trials presented in this block | - | Time since start of block | Time since start of experiment"},
        {false, 5, false,
         "Always | - | Last participant response | Last text typed by participant | Number of times this trial has "
         "been presented | Participant name | - | >Trial's tag set | >Parameter | >Trial Level | - | Percentage of "
         "trials presented in block | Number of trials presented in block | Average RT of trials presented in this "
         "block | - | Time since start of block | Time since start of experiment"},
        {false, 5, true,
         "Always | - | Last participant response | Last text typed by participant | Number of times this trial has "
         "been presented | Participant name | - | Dynamic Element | >Trial's tag set | >Parameter | >Trial Level | - | "
         "Percentage of trials presented in block | Number of trials presented in block | Average RT of trials "
         "presented in this block | - | Time since start of block | Time since start of experiment"},
        {false, 999, false,
         "Always | - | Last participant response | Last text typed by participant | Trial's reaction time | Number of "
         "times this trial has been presented | Participant name | - | >Trial's tag set | >Parameter | >Trial Level | "
         "- | Percentage of trials presented in block | Number of trials presented in block | Average RT of trials "
         "presented in this block | - | Time since start of block | Time since start of experiment"},
        {false, 999, true,
         "Always | - | Last participant response | Last text typed by participant | Trial's reaction time | Number of "
         "times this trial has been presented | Participant name | - | Dynamic Element | >Trial's tag set | >Parameter "
         "| >Trial Level | - | Percentage of trials presented in block | Number of trials presented in block | Average "
         "RT of trials presented in this block | - | Time since start of block | Time since start of experiment"},
        {true, 1, false,
         "Reset parameter | - | Set text parameter | Append to text parameter | - | Set counter value | Increment "
         "counter | Decrement counter | Assign random number (to counter) | - | Start timer | Pause timer | - | Clear "
         "collection | Clear built-in trials collection | - | Exit experiment | - | Go back to previous block | "
         "Present block | - | Repeat current block | Present event | - | Move to next trial level | Move to previous "
         "trial level | Set trial level | - | Change background color | - | Set tag on all trials in block"},
        {true, 1, true,
         "Reset parameter | - | Set text parameter | Append to text parameter | - | Set counter value | Increment "
         "counter | Decrement counter | Assign random number (to counter) | - | Start timer | Pause timer | - | Clear "
         "collection | Clear built-in trials collection | - | Exit experiment | - | Go back to previous block | "
         "Present block | - | Repeat current block | Present event | - | Move to next trial level | Move to previous "
         "trial level | Set trial level | - | Change background color | - | Set tag on all trials in block"},
        {true, 2, false,
         "Reset parameter | - | Set text parameter | Append to text parameter | - | Set counter value | Increment "
         "counter | Decrement counter | Assign random number (to counter) | - | Start timer | Pause timer | - | Clear "
         "collection | Clear built-in trials collection | - | Exit experiment | - | Go back to previous block | "
         "Present block | - | Repeat current block | Present event | - | Move to next trial level | Move to previous "
         "trial level | Set trial level | - | Change background color | - | Set tag on all trials in block"},
        {true, 2, true,
         "Reset parameter | - | Set text parameter | Append to text parameter | - | Set counter value | Increment "
         "counter | Decrement counter | Assign random number (to counter) | - | Start timer | Pause timer | - | Clear "
         "collection | Clear built-in trials collection | - | Exit experiment | - | Go back to previous block | "
         "Present block | - | Repeat current block | Present event | - | Move to next trial level | Move to previous "
         "trial level | Set trial level | - | Change background color | - | Set tag on all trials in block"},
        {true, 3, false,
         "Reset parameter | Store participant's response | Store participant's typed text | - | Set text parameter | "
         "Append to text parameter | - | Set counter value | Increment counter | Decrement counter | Assign random "
         "number (to counter) | - | Start timer | Pause timer | - | Clear collection | Add trial to collection | Clear "
         "built-in trials collection | - | Exit experiment | - | Go back to previous block | Present block | - | "
         "Repeat current block | Present event | Repeat trial | - | Move to next trial level | Move to previous trial "
         "level | Set trial level | - | Change background color | - | Set tag on all trials in block"},
        {true, 3, true,
         "Reset parameter | Store participant's response | Store participant's typed text | - | Set text parameter | "
         "Append to text parameter | - | Set counter value | Increment counter | Decrement counter | Assign random "
         "number (to counter) | - | Start timer | Pause timer | - | Clear collection | Add trial to collection | Clear "
         "built-in trials collection | - | Exit experiment | - | Go back to previous block | Present block | - | "
         "Repeat current block | Present event | Repeat trial | - | Move to next trial level | Move to previous trial "
         "level | Set trial level | - | Change background color | - | Set tag on all trials in block"},
        {true, 4, false,
         "Reset parameter | Store participant's response | Store participant's typed text | - | Set text parameter | "
         "Append to text parameter | - | Set counter value | Increment counter | Decrement counter | Assign random "
         "number (to counter) | - | Start timer | Pause timer | - | Clear collection | Add trial to collection | Clear "
         "built-in trials collection | - | Exit experiment | - | Exit block | Go back to previous block | Present "
         "block | - | Repeat current block | Present event | Repeat trial | Skip next trial | - | Move to next trial "
         "level | Move to previous trial level | Set trial level | - | Change background color | - | Set trial's tag | "
         "Set tag on all trials in block"},
        {true, 4, true,
         "Reset parameter | Store participant's response | Store participant's typed text | - | Set text parameter | "
         "Append to text parameter | - | Set counter value | Increment counter | Decrement counter | Assign random "
         "number (to counter) | - | Start timer | Pause timer | - | Clear collection | Add trial to collection | Clear "
         "built-in trials collection | - | Exit experiment | - | Exit block | Go back to previous block | Present "
         "block | - | Repeat current block | Present event | Repeat trial | Skip next trial | - | Move to next trial "
         "level | Move to previous trial level | Set trial level | - | Change background color | - | Set trial's tag | "
         "Set tag on all trials in block"},
        {true, 5, false,
         "Reset parameter | Store participant's response | Store participant's typed text | - | Set text parameter | "
         "Append to text parameter | - | Set counter value | Increment counter | Decrement counter | Assign random "
         "number (to counter) | - | Start timer | Pause timer | - | Add trial to collection | - | Present event | "
         "Restart trial | Skip remaining events in trial | - | Move to next trial level | Move to previous trial level "
         "| Set trial level | - | Set trial's tag"},
        {true, 5, true,
         "Reset parameter | Store participant's response | Store participant's typed text | - | Set text parameter | "
         "Append to text parameter | - | Set counter value | Increment counter | Decrement counter | Assign random "
         "number (to counter) | - | Start timer | Pause timer | - | Add trial to collection | - | Present event | "
         "Restart trial | Skip remaining events in trial | - | Move to next trial level | Move to previous trial level "
         "| Set trial level | - | Set trial's tag"},
        {true, 999, false,
         "Reset parameter | Store participant's response | Store participant's typed text | - | Set text parameter | "
         "Append to text parameter | - | Set counter value | Increment counter | Decrement counter | Assign random "
         "number (to counter) | - | Start timer | Pause timer | - | Clear collection | Add trial to collection | Clear "
         "built-in trials collection | - | Exit experiment | - | Exit block | Go back to previous block | Present "
         "block | - | Repeat current block | Present event | Repeat trial | Skip next trial | Restart trial | Skip "
         "remaining events in trial | - | Move to next trial level | Move to previous trial level | Set trial level | "
         "- | Change background color | - | Set trial's tag | Set tag on all trials in block"},
        {true, 999, true,
         "Reset parameter | Store participant's response | Store participant's typed text | - | Set text parameter | "
         "Append to text parameter | - | Set counter value | Increment counter | Decrement counter | Assign random "
         "number (to counter) | - | Start timer | Pause timer | - | Clear collection | Add trial to collection | Clear "
         "built-in trials collection | - | Exit experiment | - | Exit block | Go back to previous block | Present "
         "block | - | Repeat current block | Present event | Repeat trial | Skip next trial | Restart trial | Skip "
         "remaining events in trial | - | Move to next trial level | Move to previous trial level | Set trial level | "
         "- | Change background color | - | Set trial's tag | Set tag on all trials in block"},
    };
    for (const auto& c : cases) {
        const RuleMenuTable& table =
            c.actions ? GLOBAL_VECTOR_ACTIONS_MENU_INFOS() : GLOBAL_VECTOR_CRITERIA_MENU_INFOS();
        // Each failure names the table, the context and the plain or extended variant.
        EXPECT_EQ(Render(c.context, table, c.extended), c.menu) << (c.actions ? "actions" : "criteria") << " context "
                                                                << c.context << (c.extended ? " extended" : " plain");
    }
}

// Separators that surround groups emptied by a context are removed, so no menu starts with one and
// no two stand together.
TEST_F(RuleMenuTables, SeparatorsNeverLeadNorStandTogether)
{
    // A table whose first group is filtered out, and a group that is empty in a context.
    RuleMenuTable table = GLOBAL_VECTOR_ACTIONS_MENU_INFOS();
    // Context 12 matters because it is hidden by every row whose excluded string contains "12".
    for (int context : {1, 2, 3, 4, 5, 12, 999}) {
        const std::vector<RuleMenuEntry> entries = MenuEntriesForContext(context, table);
        // ASSERT because front() below needs an entry.
        ASSERT_FALSE(entries.empty());
        EXPECT_NE(entries.front().kind, RuleMenuEntry::Separator) << context;
        for (std::size_t i = 1; i < entries.size(); ++i)
            EXPECT_FALSE(entries[i].kind == RuleMenuEntry::Separator && entries[i - 1].kind == RuleMenuEntry::Separator)
                << context << " at " << i;
    }
    // Context 12 is kept out of every row excluding "12..." or "...12...".
    const std::string twelve = Render(12, table, false);
    // Hidden by "12", "1235" and "1234" respectively, while "Present event" excludes nothing and
    // stays.
    EXPECT_EQ(twelve.find("Store participant's response"), std::string::npos);
    EXPECT_EQ(twelve.find("Exit block"), std::string::npos);
    EXPECT_EQ(twelve.find("Skip remaining events in trial"), std::string::npos);
    EXPECT_NE(twelve.find("Present event"), std::string::npos);
    // A menu may end with a separator when everything after the last one is filtered out.
    RuleMenuTable cut(table.begin(), table.begin() + 4);  // three items, then a separator
    cut.push_back(table[21]);                             // "Exit block", excluded in context 5
    // The trailing separator stays: MenuEntriesForContext removes only leading and doubled
    // separators, not one left last after its group is filtered out.
    EXPECT_EQ(Render(5, cut, false),
              "Reset parameter | Store participant's response | Store participant's typed text | -");
}
