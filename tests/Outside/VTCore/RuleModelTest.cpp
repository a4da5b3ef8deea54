// The rule model: order forms, predicates, action lists, rules and the
// "When to Present" criteria of blocks and trials, as the editor and a run use
// them; and the references that forms hold, through deletion, load repair and
// the clipboard.

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/MetaTFPredicate.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTClipboard.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/VTSdkResponses.h>

#include "RuleTestSupport.h"
#include "TestSupport.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace Vantrel;
namespace RC = Vantrel::RuleCode;

namespace {

using RuleTests::Add;

using RuleForms::Criterion;
using RuleTests::Action;

// Fixture for every test in this file. The log, the deletion answerer and the clipboard all
// outlive a single test, so each is reset around every test.
class RuleModel : public ::testing::Test
{
protected:
    // Clearing the log first means later log checks see only messages written during the current
    // test.
    void SetUp() override { TestSupport::ClearLog(); }
    void TearDown() override
    {
        // The answerer is set through a static call and the clipboard is reached through GetRef,
        // so either would otherwise carry one test's state into the next.
        VTDeletionMgr::SetAnswerer(nullptr);
        VTClipboard::GetRef().Clear();
    }
};

}  // namespace

TEST_F(RuleModel, FormsResetToTheDocumentedValues)
{
    // Each form is dirtied first, so ResetDefaults must overwrite these fields rather than merely
    // leave constructor values in place.
    OrderFormForExpressionCreation e;
    e.kind = 4;
    e.flagText = wxS("x");
    e.trialSubset.count = 9;
    e.ResetDefaults();
    // A reset also stamps the streaming version, the one
    // ComputeExpressionFormStreamingVersion(true) returns.
    EXPECT_EQ(e.streamingVersion, OrderFormForExpressionCreation::ComputeExpressionFormStreamingVersion(true));
    EXPECT_EQ(e.flagText, wxString());
    EXPECT_EQ(e.spareCode, 0);
    // The six code fields reset to -1, while spareCode resets to 0 instead.
    for (int v : {e.kind, e.value, e.operatorInContext, e.builtIn, e.rhsKind, e.value2}) EXPECT_EQ(v, -1);
    EXPECT_TRUE(e.name.empty() && e.text.empty());
    EXPECT_EQ(e.trialSubset, TrialSubsetDescription());

    OrderFormForActionCreation a;
    a.colour = *wxRED;
    a.number = 3;
    a.ResetDefaults();
    EXPECT_EQ(a.streamingVersion, OrderFormForActionCreation::ComputeActionFormStreamingVersion(true));
    EXPECT_EQ(a.spareCode, 0);
    for (int v : {a.actionType, a.target, a.target2, a.operation, a.parameterType, a.number}) EXPECT_EQ(v, -1);
    // The colour goes back to white, so the red set above does not survive a reset.
    EXPECT_EQ(a.colour, *wxWHITE);

    ExpressionFromGUI g;
    g.isAnd = false;
    g.ResetDefaults();
    // A reset row joins with AND; isAnd false lasts only until ResetDefaults.
    EXPECT_TRUE(g.isAnd);
}

TEST_F(RuleModel, EqualityIgnoresOnlyTheStreamingVersion)
{
    OrderFormForExpressionCreation a, b;
    b.streamingVersion = 1;
    // Forms differing only in streamingVersion compare equal with ==, yet IsVerbatimEqual still
    // tells them apart.
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.IsVerbatimEqual(b));
    // Each change starts again from a copy of a, so each assertion shows that one field alone
    // makes the forms unequal.
    b = a;
    b.flagText = TIMER_EXPR_503;
    EXPECT_NE(a, b);
    b = a;
    b.trialSubset.useTag = true;
    EXPECT_NE(a, b);
    b = a;
    b.spareCode = 1;
    EXPECT_NE(a, b);

    OrderFormForActionCreation x, y;
    y.streamingVersion = 2;
    EXPECT_EQ(x, y);
    // Changing only the colour, here to white with alpha 254, is enough to make the forms unequal,
    // so colour is part of ==.
    y.colour = wxColour(255, 255, 255, 254);
    EXPECT_NE(x, y);
}

TEST_F(RuleModel, MarkersStandOncePerFamily)
{
    OrderFormForExpressionCreation e;
    e.flagText = wxS("keep|timer=Y|");
    // The text already carries the timer marker, so marking twice leaves it unchanged rather than
    // appending another copy.
    e.MarkFormForTimerFeature503();
    e.MarkFormForTimerFeature503();
    EXPECT_EQ(e.flagText, wxS("keep|timer=Y|"));
    e.flagText += COLLFUNC_NOT_CONT;
    e.flagText += COLLFUNC_YES_CONT;
    // Each removal strips only its own family: the two collection-membership strings go, then the
    // timer marker, leaving the untouched "keep".
    e.RemoveAnyTimeCollMembershipStrings();
    e.RemoveAnyStringsForTimerFeature503();
    EXPECT_EQ(e.flagText, wxS("keep"));

    OrderFormForActionCreation a;
    a.flagText = wxString(TIMER_FEATURES_503) + TIMER_FEATURES_503;
    // Both copies of the marker vanish, so removal takes every occurrence, not only the first.
    a.RemoveAnyStringsForTimerFeature503();
    EXPECT_EQ(a.flagText, wxString());
}

TEST_F(RuleModel, TimeUnitsAreRecordedAsOneMarkerAndTheValueStaysAsTyped)
{
    // One case per unit name: the marker that must end up in flagText, and how many milliseconds
    // one unit is worth.
    const struct
    {
        const char* unit;
        const wxChar* marker;
        long long ms;
    } cases[] = {{"milliseconds", TIMEUNITS_MILLIS, 1},
                 {"seconds", TIMEUNITS_SECS, 1000},
                 {"minutes", TIMEUNITS_MIN, 60000},
                 {"fortnights", TIMEUNITS_MILLIS, 1}};
    for (const auto& c : cases) {
        OrderFormForExpressionCreation e;
        e.value = 7;
        // Both stale unit markers must go. For "seconds" the text becomes "other" followed by the
        // seconds marker, with one marker at the end.
        e.flagText = wxString(TIMEUNITS_MIN) + wxS("other") + TIMEUNITS_SECS;
        e.ApplyAppropriateTimeUnitTranslation(c.unit, 7);
        EXPECT_EQ(e.flagText, wxString(wxS("other")) + c.marker) << c.unit;
        // The value is never converted: 7 stays 7 whatever the unit, and the unit is known only
        // through the marker.
        EXPECT_EQ(e.value, 7);
        EXPECT_EQ(e.GetMillisecondsPerTimeUnit(), c.ms) << c.unit;
        // An unknown name such as "fortnights" is stored as milliseconds, so its UI string reads
        // "milliseconds"; the condition skips only that case.
        if (c.ms != 1 || std::string(c.unit) == "milliseconds") {
            EXPECT_EQ(e.GetUserInterfaceStringFromTimeUnitCode(), wxString(c.unit));
        }
    }
    // A form carrying no unit marker reads back as milliseconds, 1 ms per unit.
    OrderFormForExpressionCreation none;
    EXPECT_EQ(none.GetUserInterfaceStringFromTimeUnitCode(), wxS("milliseconds"));
    EXPECT_EQ(none.GetMillisecondsPerTimeUnit(), 1);
}

TEST_F(RuleModel, FactoriesReadOnlyTheFirstRowCountFormsAndNeverPastTheEnd)
{
    std::vector<ExpressionFromGUI> rows = {Criterion(RC::KindAlways, -1, -1, -1),
                                           Criterion(1, RC::BuiltInTrialReactionTime, 5, 2),
                                           Criterion(1, RC::BuiltInParticipantName, -1, 0)};
    std::vector<OrderFormForActionCreation> actions = {Action(RC::ActionExitExperiment), Action(RC::ActionRepeatTrial)};
    // rowCount is clamped to the range from 0 to the rows available: -3 reads none, 4 and 1000
    // read all 3 criteria, and the action list is likewise capped at its 2 forms.
    for (int rowCount : {-3, 0, 1, 2, 3, 4, 1000}) {
        const auto p =
            MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(nullptr, rows, true, wxS("n"), rowCount);
        ASSERT_TRUE(p);
        const std::size_t expected = std::size_t(std::min(std::max(rowCount, 0), 3));
        ASSERT_EQ(p->GetRows().size(), expected) << rowCount;
        // Rows are taken from the front in order, and each matches its source verbatim, streaming
        // version included.
        for (std::size_t i = 0; i < expected; ++i) EXPECT_TRUE(p->GetRows()[i].IsVerbatimEqual(rows[i]));
        EXPECT_TRUE(p->ExpressionSetToBeNegated());

        const auto list = ActionFactory::MakeActionListFromOrderForms(nullptr, actions, wxS("a"), rowCount);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->Size(), std::size_t(std::min(std::max(rowCount, 0), 2))) << rowCount;
        EXPECT_EQ(list->IsEmpty(), list->Size() == 0);
    }
    // An empty form vector with a row count of 5 yields a list that is not null but empty.
    const auto fromEmpty = ActionFactory::MakeActionListFromOrderForms(nullptr, {}, wxS("a"), 5);
    ASSERT_TRUE(fromEmpty);
    EXPECT_TRUE(fromEmpty->IsEmpty());
}

TEST_F(RuleModel, AndBindsTighterThanOrAndNegationCoversTheWhole)
{
    // Row truth comes from the row's value: 1 true, 0 false.
    const auto eval = [](const std::vector<std::pair<int, bool>>& spec, bool negated, int* asked = nullptr) {
        // Each pair becomes a row with value 1 or 0 and its join flag; asked, when given, counts
        // the rows the evaluator actually queried.
        std::vector<ExpressionFromGUI> rows;
        for (const auto& [truth, joinsWithAnd] : spec) {
            const bool isAnd = joinsWithAnd;  // a lambda captures no structured binding before C++20
            rows.push_back(Criterion(1, 0, truth, 0, [&](auto& f) { f.isAnd = isAnd; }));
        }
        MetaTFPredicate p(rows, negated, wxS("p"));
        return p.Evaluate([asked](const ExpressionFromGUI& row) {
            if (asked) ++*asked;
            return row.value == 1;
        });
    };
    const bool AND = true, OR = false;
    // With no rows the predicate is true, and negation turns that into false.
    EXPECT_TRUE(eval({}, false));
    EXPECT_FALSE(eval({}, true));
    EXPECT_TRUE(eval({{1, OR}}, false));  // the first row's isAnd is ignored
    EXPECT_FALSE(eval({{0, AND}}, false));
    EXPECT_TRUE(eval({{0, AND}}, true));
    // A or B and C == A or (B and C)
    EXPECT_TRUE(eval({{1, AND}, {0, OR}, {0, AND}}, false));
    // 0 or (1 and 0) is false.
    EXPECT_FALSE(eval({{0, AND}, {1, OR}, {0, AND}}, false));
    EXPECT_TRUE(eval({{0, AND}, {1, OR}, {1, AND}}, false));
    // A and B or C == (A and B) or C
    EXPECT_TRUE(eval({{0, AND}, {1, AND}, {1, OR}}, false));
    EXPECT_FALSE(eval({{1, AND}, {0, AND}, {0, OR}}, false));
    // (1 and 0) or 0 is false, and negation applies to the whole expression, giving true.
    EXPECT_TRUE(eval({{1, AND}, {0, AND}, {0, OR}}, true));
    // Rows that cannot change the result are not asked.
    int asked = 0;
    // The groups are (1 and 1) or (0 and 0). Once the first AND group is true, the second is never
    // queried, so only 2 rows are asked.
    EXPECT_TRUE(eval({{1, AND}, {1, AND}, {0, OR}, {0, AND}}, false, &asked));
    EXPECT_EQ(asked, 2);
    asked = 0;
    // This is one AND group whose first row is false. The other two rows cannot make it true and
    // are skipped, so only 1 row is asked.
    EXPECT_FALSE(eval({{0, AND}, {1, AND}, {1, AND}}, false, &asked));
    EXPECT_EQ(asked, 1);
}

TEST_F(RuleModel, TheRuleFactoryAppendsTheRuleAndCopiesThePredicateIn)
{
    VTExperiment x;
    // Without an experiment the factory returns null rather than a free-standing rule.
    EXPECT_EQ(VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5(wxS("r"), nullptr, 0, {}, false, false),
              nullptr);
    VTRule* empty =
        VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5(wxS("Empty"), &x, 0, {}, false, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsUsedWithBlocks());
    EXPECT_TRUE(empty->GetExpression().IsEmpty());
    EXPECT_TRUE(empty->GetActions().IsEmpty());
    EXPECT_TRUE(empty->GetOrderFormsToShowActionsInGUI()->empty());

    auto p = boost::make_shared<MetaTFPredicate>(std::vector<ExpressionFromGUI>{Criterion(RC::KindAlways, -1, -1, -1)},
                                                 true, wxS("crit"));
    VTRule* rule = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5(wxS("Trials"), &x, 1, p, false, false);
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(rule->IsUsedWithBlocks());
    EXPECT_EQ(rule->GetName(), wxS("Trials"));
    // Each created rule is appended, so the second one sits at index 1, after "Empty".
    ASSERT_EQ(x.GetReadOnlyElementsOfType(ElementType::Rule).Size(), 2u);
    EXPECT_EQ(x.GetReadOnlyElementsOfType(ElementType::Rule)[1], rule);

    // Copied in and copied out: changing either side leaves the rule alone.
    p->SetNegated(false);
    // The rule took its own copy of p when created, so negating p afterwards leaves the rule
    // negated.
    EXPECT_TRUE(rule->GetExpression().ExpressionSetToBeNegated());
    auto copy = rule->GetCopyOfExpression();
    // Clearing the returned copy's rows leaves the rule's single row in place.
    copy->GetMutableRows().clear();
    EXPECT_EQ(rule->GetExpression().GetRows().size(), 1u);
    std::vector<ExpressionFromGUI> shown;
    rule->GetCopyOfExpression()->RetrieveSafeCopyOfExpression(shown);
    EXPECT_EQ(shown.size(), 1u);

    // The action list is held as given.
    auto list = ActionFactory::MakeActionListFromOrderForms(&x, {Action(RC::ActionExitBlock)}, wxS("acts"), 1);
    rule->ReplaceActionsWithNewList(list);
    // Unlike the predicate, the list is not copied: the rule holds the very same object, and its
    // display forms follow that list's actions.
    EXPECT_EQ(&rule->GetActions(), list.get());
    ASSERT_EQ(rule->GetOrderFormsToShowActionsInGUI()->size(), 1u);
    EXPECT_EQ((*rule->GetOrderFormsToShowActionsInGUI())[0].actionType, RC::ActionExitBlock);
    // An empty pointer empties the actions, and GetActions stays callable afterwards.
    rule->ReplaceActionsWithNewList({});
    EXPECT_TRUE(rule->GetActions().IsEmpty());
}

TEST_F(RuleModel, AWorkingCopySharesNothingWithItsRule)
{
    VTExperiment x;
    VTRule* rule = Add<VTRule>(x, wxS("R"));
    rule->ReplaceActionsWithNewList(
        ActionFactory::MakeActionListFromOrderForms(&x, {Action(RC::ActionRepeatTrial)}, wxS("a"), 1));
    // The temporary is a separate rule that the caller owns, hence the unique_ptr, and it has its
    // own action list from the start.
    std::unique_ptr<VTRule> copy(VTRule::CreateTemporary_CallerMustDelete(rule, nullptr));
    EXPECT_NE(&copy->GetActions(), &rule->GetActions());
    copy->ReplaceActionsWithNewList(
        ActionFactory::MakeActionListFromOrderForms(&x, {Action(RC::ActionSkipNextTrial), Action(2001)}, wxS("b"), 2));
    copy->SetMetaTFPredicate(boost::make_shared<MetaTFPredicate>(
        std::vector<ExpressionFromGUI>{Criterion(801, -1, -1, -1)}, false, wxS("c")));
    // Edits to the copy do not reach the rule until CopySettingsFrom runs.
    EXPECT_EQ(rule->GetActions().Size(), 1u);
    ASSERT_TRUE(rule->CopySettingsFrom(*copy));
    EXPECT_EQ(rule->GetActions().Size(), 2u);
    // After copying, the rule has both actions but still in a list of its own, along with the
    // copy's one-row predicate.
    EXPECT_NE(&copy->GetActions(), &rule->GetActions());
    EXPECT_EQ(rule->GetExpression().GetRows().size(), 1u);
}

TEST_F(RuleModel, WhenToPresentIsNullForAlwaysAndCopiedInAndOut)
{
    VTExperiment x;
    VTBlock* block = Add<VTBlock>(x, wxS("B"));
    VTTrial* trial = Add<VTTrial>(x, wxS("T"));
    // A block or trial with no criterion gives null, which stands for presenting it always.
    EXPECT_EQ(block->GetCopyOfExpressionOrElseNull(&x), nullptr);
    EXPECT_EQ(trial->GetWhenToPresent(), nullptr);
    auto p = boost::make_shared<MetaTFPredicate>(
        std::vector<ExpressionFromGUI>{Criterion(1, RC::BuiltInTrialPresentationCountWhen, 2, RC::OpLess)}, false,
        wxS("w"));
    block->ReplaceWhenToPresentExpression(p);
    trial->ReplaceWhenToPresentExpression(p);
    // Clearing p after both replacements leaves the trial with its one row, so the setter copies
    // the predicate in.
    p->GetMutableRows().clear();
    ASSERT_NE(trial->GetWhenToPresent(), nullptr);
    EXPECT_EQ(trial->GetWhenToPresent()->GetRows().size(), 1u);
    auto copy = block->GetCopyOfExpressionOrElseNull(&x);
    ASSERT_TRUE(copy);
    // The returned copy is independent: negating it leaves the block's stored criterion unnegated.
    copy->SetNegated(true);
    EXPECT_FALSE(block->GetWhenToPresent()->ExpressionSetToBeNegated());
    // Replacing with an empty pointer returns the block to null, the always case.
    block->ReplaceWhenToPresentExpression({});
    EXPECT_EQ(block->GetWhenToPresent(), nullptr);
}

TEST_F(RuleModel, RuleUseTagParentsAndResponseSummary)
{
    VTExperiment x;
    VTRule* rule = Add<VTRule>(x, wxS("R"));
    VTRule* other = Add<VTRule>(x, wxS("Other"));
    VTBlock* b1 = Add<VTBlock>(x, wxS("B1"));
    VTBlock* b2 = Add<VTBlock>(x, wxS("B2"));
    VTTrial* t1 = Add<VTTrial>(x, wxS("T1"));
    b1->AttachRule(rule);
    b2->AttachRule(rule);
    b2->AttachRule(other);
    t1->AttachRule(rule);
    // Counts go per element using the rule. rule is on B1, B2 and T1, giving 2 blocks and 1 trial;
    // other is only on B2; null is used by none.
    EXPECT_EQ(x.HowManyBlocksUseThisRule(rule), 2u);
    EXPECT_EQ(x.HowManyTrialsUseThisRule(rule), 1u);
    EXPECT_EQ(x.HowManyBlocksUseThisRule(other), 1u);
    EXPECT_EQ(x.HowManyTrialsUseThisRule(other), 0u);
    EXPECT_EQ(x.HowManyBlocksUseThisRule(nullptr), 0u);

    VTTagSet* set = Add<VTTagSet>(x, wxS("Set"));
    VTTag* tag = set->AddTag(wxS("Tag"));
    // A tag's id leads to its tag set's id. An id that is no tag, such as the tag's id plus 100 or
    // -5432, gives a value below 1.
    EXPECT_EQ(x.GetParentIdFromTagId(int(tag->GetID())), int(set->GetID()));
    EXPECT_LT(x.GetParentIdFromTagId(int(tag->GetID()) + 100), 1);
    EXPECT_LT(x.GetParentIdFromTagId(-5432), 1);

    Add<VTResponse>(x, wxS("Left"));
    Add<VTResponse>(x, wxS("Right"));
    // The summary lists responses in the order they were added, each with its name and element id.
    const auto summary = x.GetResponsesSummaryInfoList();
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0].name, wxS("Left"));
    EXPECT_EQ(summary[1].name, wxS("Right"));
    EXPECT_EQ(summary[1].id, int(x.GetReadOnlyElementsOfType(ElementType::Response)[1]->GetID()));
}

TEST_F(RuleModel, TrialSubsetsUseOnlyTagsThatExist)
{
    VTExperiment x;
    VTTagSet* set = Add<VTTagSet>(x, wxS("Set"));
    VTTag* tag = set->AddTag(wxS("Tag"));
    TrialSubsetDescription d;
    // A fresh description covers all presented trials and names no tag, so its tag id is -1.
    EXPECT_EQ(d.rangeMode, TrialSubsetDescription::kAllPresentedTrials);
    EXPECT_EQ(d.GetRangeTagID(), -1);
    // An existing tag id turns tag use on and is stored.
    InlineHelper_UseTagsToLimitSubset(d, &x, int(tag->GetID()));
    EXPECT_TRUE(d.useTag);
    EXPECT_EQ(d.GetRangeTagID(), int(tag->GetID()));
    // An id naming no tag leaves useTag on but resets tagId to -1.
    InlineHelper_UseTagsToLimitSubset(d, &x, int(set->GetID()) + 1000);
    EXPECT_TRUE(d.useTag);
    EXPECT_EQ(d.tagId, -1);
    d.tagId = 4;
    // StopUsingTags turns tag use off without clearing tagId: GetRangeTagID reports -1 while the
    // field keeps 4.
    d.StopUsingTags();
    EXPECT_EQ(d.GetRangeTagID(), -1);
    EXPECT_EQ(d.tagId, 4);
    d.rangeMode = TrialSubsetDescription::kLastTrials;
    d.count = 10;
    // In last-trials mode the summary text mentions the count, here 10.
    EXPECT_NE(d.GetFriendlySummaryText(wxS("x")).Find(wxS("10")), wxNOT_FOUND);
}
