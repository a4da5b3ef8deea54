// The rule vocabulary row by row: every criterion, parameter operation and action
// with its label, the codes its form carries and the contexts it is not offered in,
// as the menu tables give them; and the look-ups from stored forms back to items.

#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/OrderFormForExpressionCreation.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleVocabulary.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Vantrel;
namespace RC = RuleCode;

namespace {

// Converts to UTF-8 so labels can be compared with the char literals in the tables.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// Expected contents of one criterion row. The table below must list rows in the same order as
// RuleCriteria, because rows are matched by index.
struct ExpectedCriterion
{
    RuleItem item;
    const char* label;
    const char* excluded;  // the digits of the contexts it is not offered in
    bool parameterOperand;
    // kind/builtIn/rhsKind and the digits of the contexts it is written in ("" everywhere), per code
    std::vector<std::tuple<int, int, int, const char*>> codes;
};

// Contexts are numbered 1 to 5 and written as digit characters: "1235" leaves only context 4
// offered, and "" excludes none. TrialPresentationCount and TrialTagSet each carry two codes, one
// written only in context 3 and one only in 4; PickedElement carries none.
const ExpectedCriterion kCriteria[] = {
    {RuleItem::Always, "Always", "", false, {{801, 0, 0, ""}}},
    {RuleItem::LastResponse, "Last participant response", "", false, {{1, 2017, 0, ""}}},
    {RuleItem::LastTypedText, "Last text typed by participant", "", true, {{1, 2020, 0, ""}}},
    {RuleItem::TrialReactionTime, "Trial's reaction time", "1235", false, {{1, 2019, 0, ""}}},
    {RuleItem::TrialPresentationCount,
     "Number of times this trial has been presented",
     "12",
     false,
     {{1, 2013, 0, "3"}, {1, 2015, 0, "4"}}},
    {RuleItem::ParticipantName, "Participant name", "", false, {{1, 2018, 0, ""}}},
    {RuleItem::PickedElement, "Dynamic Element", "", false, {}},
    {RuleItem::TrialTagSet, "Trial's tag set", "12", false, {{1, 2012, 0, "3"}, {1, 2016, 0, "4"}}},
    {RuleItem::Parameter, "Parameter", "", false, {{2, 0, 0, ""}, {4, 0, 0, ""}}},
    {RuleItem::TrialLevel, "Trial Level", "", false, {{3, 0, 0, ""}}},
    {RuleItem::BlockPercentCorrect, "Percentage of trials presented in block", "", false, {{1, 2008, 2302, ""}}},
    {RuleItem::BlockTrialCount, "Number of trials presented in block", "", false, {{1, 2008, 2301, ""}}},
    {RuleItem::BlockAverageRT, "Average RT of trials presented in this block", "", false, {{1, 2008, 2303, ""}}},
    {RuleItem::TimeSinceBlockStart, "Time since start of block", "", false, {{1, 2010, 0, ""}}},
    {RuleItem::TimeSinceExperimentStart, "Time since start of experiment", "", false, {{1, 2011, 0, ""}}},
};

// Expected contents of one parameter-operation row: its parameter type, its operation code and
// whether its operand is itself a parameter.
struct ExpectedParameterOperation
{
    RuleItem item;
    const char* label;
    const char* excluded;
    int type;
    int operation;
    bool parameterOperand;
};

// ResetParameter and ClearCollection share operation 5 and differ only in type, 0 against 2201;
// the look-up test below relies on the type to tell them apart.
const ExpectedParameterOperation kParameterOperations[] = {
    {RuleItem::ResetParameter, "Reset parameter", "", 0, 5, false},
    {RuleItem::StoreResponse, "Store participant's response", "12", 2103, 6, false},
    {RuleItem::StoreTypedText, "Store participant's typed text", "12", 2104, 9, false},
    {RuleItem::SetText, "Set text parameter", "", 2104, 1, true},
    {RuleItem::AppendText, "Append to text parameter", "", 2104, 7, true},
    {RuleItem::SetCounter, "Set counter value", "", 2102, 2, true},
    {RuleItem::IncrementCounter, "Increment counter", "", 2102, 3, true},
    {RuleItem::DecrementCounter, "Decrement counter", "", 2102, 4, true},
    {RuleItem::RandomCounter, "Assign random number (to counter)", "", 2102, 8, false},
    {RuleItem::StartTimer, "Start timer", "", 2101, 11, false},
    {RuleItem::PauseTimer, "Pause timer", "", 2101, 12, false},
    {RuleItem::ClearCollection, "Clear collection", "5", 2201, 5, false},
    {RuleItem::AddTrialToCollection, "Add trial to collection", "12", 2201, 10, false},
};

// Expected contents of one action row. lastOperation closes an inclusive range that starts at
// firstOperation, and every operation in it must map back to the row.
struct ExpectedAction
{
    RuleItem item;
    const char* label;
    const char* excluded;
    int actionType;
    int firstOperation;  // -1: not part of the code
    int lastOperation;
};

// Several items share an action type and are split by operation. Type 2004 holds RestartTrial (0)
// and SkipRemainingEvents (2); type 2016 holds NextLevel, PreviousLevel and SetLevel, the last
// spanning 3018 to 3021.
const ExpectedAction kActions[] = {
    {RuleItem::ClearBuiltInCollection, "Clear built-in trials collection", "5", 2012, -1, -1},
    {RuleItem::ExitExperiment, "Exit experiment", "5", 2001, -1, -1},
    {RuleItem::ExitBlock, "Exit block", "1235", 2122, -1, -1},
    {RuleItem::GoBackToPreviousBlock, "Go back to previous block", "5", 2121, -1, -1},
    {RuleItem::PresentBlock, "Present block", "5", 2002, -1, -1},
    {RuleItem::RepeatBlock, "Repeat current block", "5", 2009, -1, -1},
    {RuleItem::PresentEvent, "Present event", "", 2003, -1, -1},
    {RuleItem::RepeatTrial, "Repeat trial", "125", 2010, -1, -1},
    {RuleItem::SkipNextTrial, "Skip next trial", "1235", 2008, -1, -1},
    {RuleItem::RestartTrial, "Restart trial", "1234", 2004, 0, 0},
    {RuleItem::SkipRemainingEvents, "Skip remaining events in trial", "1234", 2004, 2, 2},
    {RuleItem::NextLevel, "Move to next trial level", "", 2016, 3016, 3016},
    {RuleItem::PreviousLevel, "Move to previous trial level", "", 2016, 3017, 3017},
    {RuleItem::SetLevel, "Set trial level", "", 2016, 3018, 3021},
    {RuleItem::BackgroundColour, "Change background color", "5", 2013, 1001, 1001},
    {RuleItem::SetTrialTag, "Set trial's tag", "123", 2007, -1, -1},
    {RuleItem::SetTagOnAllTrialsInBlock, "Set tag on all trials in block", "5", 2011, -1, -1},
};

// Checks one row against its expectation: the raw label and Label() agree, the excluded digits
// read back as given, and RuleItemOf returns this very row, compared by address.
void ExpectItem(const RuleItemRow& row, RuleItem item, const char* label, const char* excluded, bool operand)
{
    EXPECT_TRUE(row.item == item);
    EXPECT_EQ(std::string(row.label), label);
    EXPECT_EQ(Utf8(row.Label()), label);
    EXPECT_EQ(Utf8(row.contexts.ExcludedDigits()), excluded);
    EXPECT_EQ(row.parameterOperand, operand);
    EXPECT_EQ(&RuleItemOf(item), &row);
    // Each context is allowed exactly when its digit is absent: for "1235" only context 4 passes,
    // and for "" all five do.
    for (int context = 1; context <= 5; ++context)
        EXPECT_EQ(row.contexts.Allows(RuleContext(context)),
                  std::string(excluded).find(char('0' + context)) == std::string::npos)
            << context;
}

// Builds a criterion form with only the three codes the look-ups read; codes not given stay -1.
ExpressionFromGUI Criterion(int kind, int builtIn = -1, int rhsKind = -1)
{
    ExpressionFromGUI form;
    form.kind = kind;
    form.builtIn = builtIn;
    form.rhsKind = rhsKind;
    return form;
}

// Builds an action form with only its type, operation and parameter type set, -1 where not given.
OrderFormForActionCreation ActionForm(int type, int operation = -1, int parameterType = -1)
{
    OrderFormForActionCreation form;
    form.actionType = type;
    form.operation = operation;
    form.parameterType = parameterType;
    return form;
}

// Maps a failed look-up to "(none)" so it can be compared with the table strings through
// EXPECT_STREQ.
const char* LabelOf(const RuleItemRow* row) { return row ? row->label : "(none)"; }

}  // namespace

TEST(RuleVocabulary, CriteriaRowByRow)
{
    const auto& rows = RuleCriteria();
    // Sizes are checked first, so a row added on one side only fails here before any index is
    // compared.
    ASSERT_EQ(rows.size(), std::size(kCriteria));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedCriterion& e = kCriteria[i];
        SCOPED_TRACE(e.label);
        ExpectItem(rows[i], e.item, e.label, e.excluded, e.parameterOperand);
        ASSERT_EQ(rows[i].codes.size(), e.codes.size());
        for (std::size_t c = 0; c < e.codes.size(); ++c) {
            const CriterionCode& code = rows[i].codes[c];
            EXPECT_EQ(code.kind, std::get<0>(e.codes[c]));
            EXPECT_EQ(code.builtIn, std::get<1>(e.codes[c]));
            EXPECT_EQ(code.rhsKind, std::get<2>(e.codes[c]));
            // An empty written-in string means every context. Otherwise only the listed digits
            // count, so {1, 2013, 0, "3"} is allowed in context 3 alone.
            const std::string writtenIn = std::get<3>(e.codes[c]);
            for (int context = 1; context <= 5; ++context)
                EXPECT_EQ(code.writtenIn.Allows(RuleContext(context)),
                          writtenIn.empty() || writtenIn.find(char('0' + context)) != std::string::npos);
        }
    }
}

TEST(RuleVocabulary, ParameterOperationsRowByRow)
{
    const auto& rows = RuleParameterOperations();
    ASSERT_EQ(rows.size(), std::size(kParameterOperations));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedParameterOperation& e = kParameterOperations[i];
        SCOPED_TRACE(e.label);
        ExpectItem(rows[i], e.item, e.label, e.excluded, e.parameterOperand);
        // The type and operation are exactly what a stored action form carries for this row.
        EXPECT_EQ(rows[i].parameterType, e.type);
        EXPECT_EQ(rows[i].operation, e.operation);
    }
}

TEST(RuleVocabulary, ActionsRowByRow)
{
    const auto& rows = RuleActions();
    ASSERT_EQ(rows.size(), std::size(kActions));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedAction& e = kActions[i];
        SCOPED_TRACE(e.label);
        // Actions pass false, since no action row takes a parameter operand.
        ExpectItem(rows[i], e.item, e.label, e.excluded, false);
        EXPECT_EQ(rows[i].actionType, e.actionType);
        EXPECT_EQ(rows[i].firstOperation, e.firstOperation);
        EXPECT_EQ(rows[i].lastOperation, e.lastOperation);
    }
}

// The operand shape of every item: what the conversions, the reference walk and the
// editor's completeness check read. Actions have no criterion's shapes, and every
// parameter operation names a parameter.
TEST(RuleVocabulary, EveryRowHasItsOperandShape)
{
    using S = RuleOperandShape;
    // An element type is given only with the Element shape; every other shape carries -1.
    const std::pair<RuleItem, RuleOperand> expected[] = {
        {RuleItem::Always, {S::None, -1}},
        {RuleItem::LastResponse, {S::Element, ElementType::Response}},
        {RuleItem::LastTypedText, {S::Text, -1}},
        {RuleItem::TrialReactionTime, {S::Number, -1}},
        {RuleItem::TrialPresentationCount, {S::Number, -1}},
        {RuleItem::ParticipantName, {S::Text, -1}},
        {RuleItem::PickedElement, {S::None, -1}},
        {RuleItem::TrialTagSet, {S::ElementWithTag, -1}},
        {RuleItem::Parameter, {S::Parameter, -1}},
        {RuleItem::TrialLevel, {S::LevelSetting, -1}},
        {RuleItem::BlockPercentCorrect, {S::Number, -1}},
        {RuleItem::BlockTrialCount, {S::Number, -1}},
        {RuleItem::BlockAverageRT, {S::Number, -1}},
        {RuleItem::TimeSinceBlockStart, {S::Number, -1}},
        {RuleItem::TimeSinceExperimentStart, {S::Number, -1}},
        {RuleItem::ClearBuiltInCollection, {S::None, -1}},
        {RuleItem::ExitExperiment, {S::None, -1}},
        {RuleItem::ExitBlock, {S::CurrentBlock, -1}},
        {RuleItem::GoBackToPreviousBlock, {S::None, -1}},
        {RuleItem::PresentBlock, {S::Element, ElementType::Block}},
        {RuleItem::RepeatBlock, {S::None, -1}},
        {RuleItem::PresentEvent, {S::Element, ElementType::Event}},
        {RuleItem::RepeatTrial, {S::None, -1}},
        {RuleItem::SkipNextTrial, {S::None, -1}},
        {RuleItem::RestartTrial, {S::None, -1}},
        {RuleItem::SkipRemainingEvents, {S::None, -1}},
        {RuleItem::NextLevel, {S::Element, ElementType::TrialVariable}},
        {RuleItem::PreviousLevel, {S::Element, ElementType::TrialVariable}},
        {RuleItem::SetLevel, {S::LevelSetting, -1}},
        {RuleItem::BackgroundColour, {S::Colour, -1}},
        {RuleItem::SetTrialTag, {S::ElementWithTag, -1}},
        {RuleItem::SetTagOnAllTrialsInBlock, {S::ElementWithTag, -1}},
    };
    // Items are found through RuleItemOf, so this table need not follow the row order.
    for (const auto& [item, operand] : expected) {
        const RuleItemRow& row = RuleItemOf(item);
        SCOPED_TRACE(row.label);
        EXPECT_TRUE(row.operand.shape == operand.shape);
        EXPECT_EQ(row.operand.elementType, operand.elementType);
    }
    for (const ParameterOperationRow& row : RuleParameterOperations())
        EXPECT_TRUE(row.operand.shape == S::Parameter) << row.label;
    for (const ActionRow& row : RuleActions())
        EXPECT_TRUE(row.operand.shape != S::Number && row.operand.shape != S::Text && row.operand.shape != S::Parameter)
            << row.label;
}

TEST(RuleVocabulary, EveryItemHasExactlyOneRow)
{
    // An item may appear in only one of the three tables; a failed insert reports the duplicate by
    // label.
    std::set<RuleItem> seen;
    for (const auto& row : RuleCriteria()) EXPECT_TRUE(seen.insert(row.item).second) << row.label;
    for (const auto& row : RuleParameterOperations()) EXPECT_TRUE(seen.insert(row.item).second) << row.label;
    for (const auto& row : RuleActions()) EXPECT_TRUE(seen.insert(row.item).second) << row.label;
    // SetTagOnAllTrialsInBlock is treated as the last item: the distinct items must number its
    // value plus one.
    EXPECT_EQ(seen.size(), std::size_t(RuleItem::SetTagOnAllTrialsInBlock) + 1);
}

TEST(RuleVocabulary, StoredFormsFindTheirItems)
{
    // Every code of every criterion leads back to its row.
    for (const CriterionRow& row : RuleCriteria())
        for (const CriterionCode& code : row.codes)
            EXPECT_EQ(CriterionOf(Criterion(code.kind, code.builtIn, code.rhsKind)), &row) << row.label;
    // Parameter operations are stored under ActionParameter with the row's operation and type, and
    // must be found from those two.
    for (const ParameterOperationRow& row : RuleParameterOperations())
        EXPECT_EQ(ActionItemOf(ActionForm(RC::ActionParameter, row.operation, row.parameterType)), &row) << row.label;
    // Every operation in a row's range maps back to it; a -1 to -1 row is checked once, with
    // operation -1.
    for (const ActionRow& row : RuleActions())
        for (int op = row.firstOperation; op <= row.lastOperation; ++op)
            EXPECT_EQ(ActionItemOf(ActionForm(row.actionType, op)), &row) << row.label << " " << op;

    // Each case has an exact look-up, which needs a matching row, and a nearest one, which may
    // fall back to a related row. builtIn 2008 is shared by three block rows split by rhsKind, so
    // rhsKind 9999 has no exact match, and the nearest is the last of the three in table order,
    // Average RT.
    const struct
    {
        ExpressionFromGUI form;
        const char* exact;
        const char* nearest;
    } criteria[] = {
        {Criterion(1, 2008, 9999), "(none)", "Average RT of trials presented in this block"},
        {Criterion(1, 2009), "(none)", "(none)"},
        {Criterion(1, 14093), "(none)", "(none)"},
        {Criterion(4, 0, 6), "Parameter", "Parameter"},
        {Criterion(801, 2017), "Always", "Always"},
    };
    // builtIn 2009 is in no row, so both look-ups fail. Kind 4 matches Parameter exactly even with
    // rhsKind 6, and kind 801 matches Always whatever builtIn it carries.
    for (const auto& c : criteria) {
        EXPECT_STREQ(LabelOf(CriterionOf(c.form)), c.exact);
        EXPECT_STREQ(LabelOf(NearestCriterionOf(c.form)), c.nearest);
    }

    // StoreResponse takes no parameter operand, so from a parameter it has no exact row and only
    // its nearest. Operation 99 and type 2005 name no row at all. The background-colour case is
    // found only by the nearest look-up.
    const struct
    {
        OrderFormForActionCreation form;
        const char* exact;
        const char* nearest;
    } actions[] = {
        // A reset names no type: the type tells a cleared collection from it.
        {ActionForm(RC::ActionParameter, RC::ParamReset, 0), "Reset parameter", "Reset parameter"},
        {ActionForm(RC::ActionParameter, RC::ParamReset, ParameterType::Collection), "Clear collection",
         "Clear collection"},
        {ActionForm(RC::ActionParameter, RC::ParamReset, ParameterType::Counter), "Reset parameter", "Reset parameter"},
        // From a parameter: only the operations that take a parameter operand.
        {ActionForm(RC::ActionParameterFromParameter, RC::ParamIncrementCounter, 2102), "Increment counter",
         "Increment counter"},
        {ActionForm(RC::ActionParameterFromParameter, RC::ParamStoreResponse, 2103), "(none)",
         "Store participant's response"},
        {ActionForm(RC::ActionParameter, 99), "(none)", "(none)"},
        {ActionForm(RC::ActionParameterFromParameter, RC::OperationBackgroundColour), "(none)",
         "Change background color"},
        // An operation no row names: the action type's last row is its general case.
        {ActionForm(RC::ActionTrialFlow, 1), "(none)", "Skip remaining events in trial"},
        {ActionForm(RC::ActionTrialLevel, 4000), "(none)", "Set trial level"},
        {ActionForm(2005), "(none)", "(none)"},
    };
    for (const auto& c : actions) {
        SCOPED_TRACE(c.exact);
        EXPECT_STREQ(LabelOf(ActionItemOf(c.form)), c.exact);
        EXPECT_STREQ(LabelOf(NearestActionItemOf(c.form)), c.nearest);
    }
}

TEST(RuleVocabulary, ContextCodesAndNumbers)
{
    // TrialPresentationCount has one code for context 3 and one for 4, so CodeIn picks by context
    // and gives null for 2 or for a number outside 1 to 5.
    const CriterionRow& count = *FindCriterionRow(RuleItem::TrialPresentationCount);
    EXPECT_EQ(CodeIn(count, 3)->builtIn, RC::BuiltInTrialPresentationCountWhen);
    EXPECT_EQ(CodeIn(count, 4)->builtIn, RC::BuiltInTrialPresentationCountRule);
    EXPECT_EQ(CodeIn(count, 2), nullptr);
    EXPECT_EQ(CodeIn(count, 999), nullptr);
    // Always's code is written everywhere, so even 999 yields it; PickedElement has no code to
    // give.
    EXPECT_EQ(CodeIn(*FindCriterionRow(RuleItem::Always), 999)->kind, RC::KindAlways);
    EXPECT_EQ(CodeIn(*FindCriterionRow(RuleItem::PickedElement), 4), nullptr);

    // Numbers are accepted only for numbered contexts: 5 is, while 0 and 999 are not.
    EXPECT_TRUE(RuleContexts::All().AllowsNumber(5));
    EXPECT_FALSE(RuleContexts::All().AllowsNumber(0));
    EXPECT_FALSE(RuleContexts::All().AllowsNumber(999));
    // Allowing only trial rules excludes 1, 2, 3 and 5, so trial rules is context 4.
    EXPECT_EQ(Utf8(RuleContexts::Only({RuleContext::TrialRules}).ExcludedDigits()), "1235");
    // Excluding event feedback from all contexts leaves exactly the other four.
    EXPECT_TRUE(RuleContexts::AllBut({RuleContext::EventFeedback}) ==
                RuleContexts::Only({RuleContext::BlockWhen, RuleContext::BlockRules, RuleContext::TrialWhen,
                                    RuleContext::TrialRules}));
}
