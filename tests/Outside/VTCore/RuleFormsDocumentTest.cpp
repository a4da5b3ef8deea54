// Rule forms in the document: saved and loaded verbatim, field by field; the
// references they hold to elements and parameters through deletion, load repair
// and the clipboard.

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/VTClipboard.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include "RuleTestSupport.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/log.h>

#include <climits>
#include <functional>
#include <memory>
#include <sstream>

using namespace Vantrel;
namespace RC = Vantrel::RuleCode;

using RuleForms::Action;
using RuleForms::Always;
using RuleForms::BuiltIn;
using RuleForms::Criterion;
using RuleForms::FromParameter;
using RuleForms::LevelCriterion;
using RuleForms::Or;
using RuleForms::ParameterAction;
using RuleForms::ParameterCriterion;
using RuleForms::TagAction;
using RuleForms::TagCriterion;

namespace {

using RuleTests::Add;

// Converts to UTF-8 so that failure messages print non-ASCII names readably and such names compare
// byte for byte inside the description strings.
std::string Text(const wxString& s) { return std::string(s.utf8_str()); }

// Flattens every field of a criterion form into one string, including the streaming version, the
// spare code and the whole trial subset, so one EXPECT_EQ checks them all and a failure shows
// exactly which field drifted.
std::string Describe(const OrderFormForExpressionCreation& f)
{
    std::ostringstream o;
    o << "v" << f.streamingVersion << " flag[" << Text(f.flagText) << "] spare" << f.spareCode << " kind" << f.kind
      << " value" << f.value << " op" << f.operatorInContext << " builtIn" << f.builtIn << " rhs" << f.rhsKind
      << " value2 " << f.value2 << " name[" << Text(f.name) << "] text[" << Text(f.text) << "] subset"
      << f.trialSubset.rangeMode << "," << f.trialSubset.count << "," << f.trialSubset.useTag << ","
      << f.trialSubset.tagId;
    return o.str();
}

// The and/or connective lives only in ExpressionFromGUI, so it is appended to the base form's
// description; the Or(...) rows end in " or".
std::string Describe(const ExpressionFromGUI& f)
{
    return Describe(static_cast<const OrderFormForExpressionCreation&>(f)) + (f.isAnd ? " and" : " or");
}

// The same flattening for action forms. The HTML colour string carries no alpha, so alpha follows
// the slash; wxColour(12, 34, 56, 78) prints as "#0C2238/78". A colour that is not Ok prints
// "none/-1", which keeps an unset colour distinct from every real one.
std::string Describe(const OrderFormForActionCreation& f)
{
    std::ostringstream o;
    o << "v" << f.streamingVersion << " flag[" << Text(f.flagText) << "] spare" << f.spareCode << " type"
      << f.actionType << " target" << f.target << "," << f.target2 << " op" << f.operation << " ptype"
      << f.parameterType << " number" << f.number << " param[" << Text(f.parameterName) << "] text[" << Text(f.text)
      << "] colour" << Text(f.colour.IsOk() ? f.colour.GetAsString(wxC2S_HTML_SYNTAX) : "none") << "/"
      << (f.colour.IsOk() ? int(f.colour.Alpha()) : -1);
    return o.str();
}

// An experiment whose rule holds criteria and actions of every kind the editor
// writes, with references to real elements and parameters.
struct RuleExperiment
{
    // The pointers below refer to elements added to x in the constructor. Tests use them directly
    // and use their ids to find the matching elements in a loaded or reopened copy.
    VTExperiment x;
    VTBlock* block;
    VTTrial* trial;
    VTEvent* event;
    VTTrialVariable* level;
    VTResponse* response;
    VTTagSet* tagSet;
    VTTag* tag;
    VTRule* rule;
    // The forms exactly as built, kept as the expected values. Tests compare the rule's forms with
    // these by index, so their order must not change without updating every index used below.
    std::vector<ExpressionFromGUI> criteria;
    std::vector<OrderFormForActionCreation> actions;

    // Builds the experiment step by step: elements and a tag, then parameters, then the forms that
    // refer to them, then the rule and its attachments. The forms are built after the elements
    // because they embed the elements' ids.
    RuleExperiment()
    {
        block = Add<VTBlock>(x, wxS("Block"));
        trial = Add<VTTrial>(x, wxS("Trial"));
        event = Add<VTEvent>(x, wxS("Event"));
        level = Add<VTTrialVariable>(x, wxS("Level"));
        response = Add<VTResponse>(x, wxS("Left"));
        tagSet = Add<VTTagSet>(x, wxS("Colour"));
        tag = tagSet->AddTag(wxS("red"));
        // Five parameters, one of each type. Their order matters: the rename test reads index 0 as
        // "Score" and index 2 as "Note".
        auto params = x.GetParameters();
        params->AddNewItem(OrderFormForParameterCreation(wxS("Score"), ParameterType::Counter));
        params->AddNewItem(OrderFormForParameterCreation(wxS("Answer"), ParameterType::Response));
        params->AddNewItem(OrderFormForParameterCreation(wxS("Note"), ParameterType::Text));
        params->AddNewItem(OrderFormForParameterCreation(wxS("Clock"), ParameterType::Timer));
        params->AddNewItem(OrderFormForParameterCreation(wxS("Pool"), ParameterType::Collection));

        // The forms store ids as int, so the ids are converted once here.
        const int rid = int(response->GetID()), tid = int(tag->GetID()), sid = int(tagSet->GetID());
        // The result is a built-in block statistic over the last 10 trials that carry the tag,
        // compared as a percentage correct against 80. Deleting the tag or its set sets tagId to
        // -1, while useTag stays true.
        ExpressionFromGUI subset = BuiltIn(RC::BuiltInBlockTrialStatistic, RC::OpGreater, 80,
                                           [&](auto& f) { f.rhsKind = RC::RhsPercentageCorrect; });
        subset.trialSubset.rangeMode = TrialSubsetDescription::kLastTrials;
        subset.trialSubset.count = 10;
        subset.trialSubset.useTag = true;
        subset.trialSubset.tagId = tid;
        // Row 10 is stored in minutes, so the load test can read "minutes" back as its unit.
        ExpressionFromGUI minutes = Or(BuiltIn(RC::BuiltInTimeSinceExperimentStart, RC::OpGreater, 3));
        minutes.ApplyAppropriateTimeUnitTranslation(wxS("minutes"), 3);
        ExpressionFromGUI timer =
            ParameterCriterion(wxS("Clock"), ParameterType::Timer, RC::OpLess, RC::RhsNumber, 500);
        // The raw numeric arguments are passed to Criterion as given, with the tag id in value2
        // and "Pool" as the name. Together with the marker flag text, this row is touched by tag
        // deletion, by tag-set deletion and by a paste into an experiment without "Pool".
        ExpressionFromGUI collection =
            Criterion(4, 0, 3, RC::OpEqual, [&](auto& f) { f.rhsKind = 0, f.value2 = tid, f.name = wxS("Pool"); });
        collection.flagText = COLLFUNC_NOT_CONT;
        // Extreme integers, an older streaming version, a negative spare code, a name with
        // accents, CJK text, quotes and a newline, and marker text the program does not define.
        // Saving and loading must keep all of these verbatim rather than normalising them.
        ExpressionFromGUI odd = Criterion(INT_MIN, INT_MAX, INT_MIN, INT_MAX, [&](auto& f) {
            f.rhsKind = 0, f.value2 = 0, f.name = wxS("\u00e9\u4e2d \"q\"\n"), f.text = wxS("|unknown=marker|");
        });
        odd.streamingVersion = 1;
        odd.spareCode = -7;
        odd.flagText = wxS("|someday=Z|");
        // Index map used throughout the tests, 20 rows: 0 always; 1 last response; 2–3 typed text
        // against text and against "Note"; 4 an or-row; 5 presentation count; 6 participant name;
        // 7–8 tag-set rows; 9 trial subset; 10 minutes; 11–12 "Score" against a number and against
        // itself; 13–15 "Answer"; 16 timer; 17 trial level; 18 collection; 19 the odd row.
        criteria = {
            Always(),
            BuiltIn(RC::BuiltInLastResponse, RC::OpEqual, rid),
            BuiltIn(RC::BuiltInLastTypedText, RC::OpContains, -1,
                    [&](auto& f) { f.rhsKind = RC::RhsText, f.text = wxS("yes"); }),
            BuiltIn(RC::BuiltInLastTypedText, RC::OpBeginsWith, -1,
                    [&](auto& f) { f.rhsKind = RC::RhsParameter, f.text = wxS("Note"); }),
            Or(BuiltIn(RC::BuiltInTrialReactionTime, RC::OpGreater, 800)),
            BuiltIn(RC::BuiltInTrialPresentationCountRule, RC::OpLess, 2),
            BuiltIn(RC::BuiltInParticipantName, RC::OpEqual, -1, [&](auto& f) { f.text = wxS("Ann"); }),
            TagCriterion(RC::BuiltInTrialTagSetRuleContext, RC::OpEqual, sid, tid),
            TagCriterion(RC::BuiltInTrialTagSetBlockContext, RC::OpNotEqual, sid, RC::SameTagAsPreviousTrial),
            subset,
            minutes,
            ParameterCriterion(wxS("Score"), ParameterType::Counter, RC::OpGreater, RC::RhsNumber, 3),
            ParameterCriterion(wxS("Score"), ParameterType::Counter, RC::OpEqual, RC::RhsParameter, 4, wxS("Score")),
            // A response parameter against a response keeps the response id in value and value2.
            ParameterCriterion(wxS("Answer"), rid, RC::OpEqual, RC::RhsNumber, rid),
            ParameterCriterion(wxS("Answer"), -4444, RC::OpNotEqual, RC::RhsNumber, -4444),
            ParameterCriterion(wxS("Answer"), ParameterType::Response, RC::OpEqual, RC::RhsParameter, -1,
                               wxS("Answer")),
            timer,
            LevelCriterion(int(level->GetID()), RC::OpNotEqual, RC::LevelLast),
            collection,
            odd,
        };
        // Passes 0 as the parameter type. The load test checks that this 0 survives rather than
        // being replaced by the counter type.
        OrderFormForActionCreation reset = ParameterAction(wxS("Score"), 0, RC::ParamReset);
        OrderFormForActionCreation start = ParameterAction(wxS("Clock"), ParameterType::Timer, RC::ParamStartTimer);
        // A colour with alpha 78 checks that the save format keeps alpha, which the colour's HTML
        // string would drop.
        OrderFormForActionCreation colour = Action(RC::ActionParameter, -1, RC::OperationBackgroundColour);
        colour.colour = wxColour(12, 34, 56, 78);
        // A default wxColour is not Ok, so it checks that "no colour" round-trips, together with
        // extreme version and spare values.
        OrderFormForActionCreation unset = Action(RC::ActionExitExperiment);
        unset.colour = wxColour();
        unset.spareCode = INT_MIN;
        unset.streamingVersion = INT_MAX;
        // Index map, 21 actions: 0–3 act on "Score" or "Note" (0 reset, 1 set text, 2 increment, 3
        // set from parameter); 4 timer; 5 collection; 6–8 and 10 and 12–15 name no element; 9
        // block; 11 event; 16 trial level; 17–18 tag set and tag; 19 colour; 20 exit with an unset
        // colour.
        actions = {
            reset,
            ParameterAction(wxS("Note"), ParameterType::Text, RC::ParamSetText, -1, wxS("hello \u00e9")),
            ParameterAction(wxS("Score"), ParameterType::Counter, RC::ParamIncrementCounter, 12),
            FromParameter(wxS("Score"), ParameterType::Counter, RC::ParamSetCounter, wxS("Score")),
            start,
            ParameterAction(wxS("Pool"), ParameterType::Collection, RC::ParamAddTrialToCollection),
            Action(RC::ActionClearBuiltInCollection),
            Action(RC::ActionExitBlock),
            Action(RC::ActionGoBackToPreviousBlock),
            Action(RC::ActionPresentBlock, int(block->GetID())),
            Action(RC::ActionRepeatBlock),
            Action(RC::ActionPresentEvent, int(event->GetID())),
            Action(RC::ActionRepeatTrial),
            Action(RC::ActionSkipNextTrial),
            Action(RC::ActionTrialFlow, -1, RC::FlowRestartTrial),
            Action(RC::ActionTrialFlow, -1, RC::FlowSkipRemainingEvents),
            Action(RC::ActionTrialLevel,
                   [&](auto& f) { f.target = int(level->GetID()), f.operation = RC::LevelSetNumber, f.number = 2; }),
            TagAction(RC::ActionSetTrialTag, sid, tid),
            TagAction(RC::ActionSetTagOnAllTrialsInBlock, sid, tid),
            colour,
            unset,
        };
        // The rule is of the trials kind, so it is not used with blocks. The true argument is the
        // negation that the load test reads back, and the criteria count passed is the full 20.
        rule = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5(
            wxS("Everything"), &x, VTRule::kKindTrials,
            MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&x, criteria, true, wxS("crit \u00e9"),
                                                                      int(criteria.size())),
            false, false);
        rule->ReplaceActionsWithNewList(
            ActionFactory::MakeActionListFromOrderForms(&x, actions, wxS("acts"), int(actions.size())));
        trial->AttachRule(rule);
        // A second expression reached outside the rule, built from rows 5 and 1. This lets the
        // deletion test check that "When to Present" expressions are walked as well; its false
        // argument leaves this one un-negated.
        block->ReplaceWhenToPresentExpression(MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(
            &x, {criteria[5], criteria[1]}, false, wxS("when"), 2));
    }

    // Finds the rule with the same id in another experiment. This relies on loading keeping
    // element ids.
    const VTRule& RuleIn(VTExperiment& e) const
    {
        return *dynamic_cast<VTRule*>(e.LookupElementByTypeAndID(ElementType::Rule, rule->GetID()));
    }
};

// The size assert comes first, so the loop never indexes past either vector. Each mismatch is
// labelled with its row index.
void ExpectSameRows(const std::vector<ExpressionFromGUI>& expected, const std::vector<ExpressionFromGUI>& got)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Describe(got[i]), Describe(expected[i])) << "row " << i;
}

void ExpectSameActions(const std::vector<OrderFormForActionCreation>& expected,
                       const std::vector<OrderFormForActionCreation>& got)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Describe(got[i]), Describe(expected[i])) << "action " << i;
}

// SetUp clears the log so that each test's log checks see only its own messages. TearDown resets
// the deletion answerer and the clipboard because both are process-wide and would otherwise carry
// over into the next test.
class RuleFormsInDocuments : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ClearLog(); }
    void TearDown() override
    {
        VTDeletionMgr::SetAnswerer(nullptr);
        VTClipboard::GetRef().Clear();
    }

    // Writes the experiment into a fresh folder named "rules" under the given file name and
    // returns the path, which the tests then open.
    wxString Save(VTExperiment& x, const char* name) { return RuleTests::SaveInNewFolder(x, "rules", name); }
};

}  // namespace

TEST_F(RuleFormsInDocuments, SavingAndLoadingKeepsEveryFormVerbatim)
{
    RuleExperiment r;
    const wxString file = Save(r.x, "verbatim.vt6");
    VTExperiment loaded;
    // The recorded log is printed on failure, and the check after it demands that loading produced
    // no messages at all.
    ASSERT_TRUE(loaded.OnOpenDocument(file)) << TestSupport::LogAsText();
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();

    const VTRule& rule = r.RuleIn(loaded);
    EXPECT_EQ(rule.GetName(), wxS("Everything"));
    EXPECT_FALSE(rule.IsUsedWithBlocks());
    std::vector<ExpressionFromGUI> rows;
    // Reads the rows through a copy of the expression rather than the rule's own rows.
    rule.GetCopyOfExpression()->RetrieveSafeCopyOfExpression(rows);
    ExpectSameRows(r.criteria, rows);
    EXPECT_TRUE(rule.GetExpression().ExpressionSetToBeNegated());
    EXPECT_EQ(rule.GetExpression().GetName(), wxS("crit \u00e9"));
    ExpectSameActions(r.actions, *rule.GetOrderFormsToShowActionsInGUI());
    EXPECT_EQ(rule.GetActions().GetName(), wxS("acts"));

    // The duties the editor relies on, spelt out.
    EXPECT_EQ(rule.GetActions().GetForms()[0].parameterType, 0);  // "Reset parameter" keeps the table's 0
    // Row 13 keeps the response id in both value and value2, as the comment on that row says the
    // editor needs.
    EXPECT_EQ(rows[13].value, int(r.response->GetID()));
    EXPECT_EQ(rows[13].value2, int(r.response->GetID()));
    EXPECT_EQ(rows[15].value2, ParameterType::Response);
    // Only row 10 was given a time-unit translation, so "minutes" coming back shows the unit
    // survived the save.
    EXPECT_EQ(rows[10].GetUserInterfaceStringFromTimeUnitCode(), wxS("minutes"));
    EXPECT_FALSE(rows[4].isAnd);

    auto* block = dynamic_cast<VTBlock*>(loaded.LookupElementByTypeAndID(ElementType::Block, r.block->GetID()));
    auto* trial = dynamic_cast<VTTrial*>(loaded.LookupElementByTypeAndID(ElementType::Trial, r.trial->GetID()));
    ASSERT_TRUE(block && trial);
    ASSERT_NE(block->GetWhenToPresent(), nullptr);
    // The block's expression must come back with the same two rows in the same order, while the
    // trial has no expression of its own and only uses the rule.
    ExpectSameRows({r.criteria[5], r.criteria[1]}, block->GetWhenToPresent()->GetRows());
    EXPECT_EQ(trial->GetWhenToPresent(), nullptr);
    EXPECT_TRUE(trial->UsesRule(&rule));
    EXPECT_EQ(loaded.HowManyTrialsUseThisRule(&rule), 1u);
}

TEST_F(RuleFormsInDocuments, DeletingAnElementNeutralisesCriteriaAndRemovesActionsOnIt)
{
    // Each case names the element to delete, the criteria rows whose reference should become -1,
    // and the action indexes that should disappear. All indexes follow the maps in RuleExperiment.
    struct Case
    {
        const char* what;
        std::function<Minimal_VTElement*(RuleExperiment&)> doomed;
        std::vector<int> neutralisedRows;  // the rows whose reference becomes -1
        std::vector<int> removedActions;
    };
    const Case cases[] = {
        {"response", [](RuleExperiment& r) { return r.response; }, {1, 13}, {}},
        {"tag", [](RuleExperiment& r) { return r.tag; }, {7, 9, 18}, {17, 18}},
        {"tag set", [](RuleExperiment& r) { return r.tagSet; }, {7, 8, 9, 18}, {17, 18}},
        {"trial level", [](RuleExperiment& r) { return r.level; }, {17}, {16}},
        {"block", [](RuleExperiment& r) { return r.block; }, {}, {9}},
        {"event", [](RuleExperiment& r) { return r.event; }, {}, {11}},
    };
    for (const Case& c : cases) {
        // A fresh experiment for each case, because deletion changes it.
        RuleExperiment r;
        // The answerer confirms every question, so deletion goes ahead without a window.
        VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
        ASSERT_TRUE(VTDeletionMgr(nullptr, &r.x, c.doomed(r)).HandleDeletion(0, true, true)) << c.what;
        const std::vector<ExpressionFromGUI>& rows = r.rule->GetExpression().GetRows();
        // Criteria rows are neutralised in place, so the count stays at 20 whatever is deleted.
        ASSERT_EQ(rows.size(), r.criteria.size()) << c.what << ": criteria rows are never dropped";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A row must differ only if its index is listed; every other row must match its
            // original form field for field.
            const bool hit =
                std::find(c.neutralisedRows.begin(), c.neutralisedRows.end(), int(i)) != c.neutralisedRows.end();
            if (!hit) {
                EXPECT_EQ(Describe(rows[i]), Describe(r.criteria[i])) << c.what << " row " << i;
                continue;
            }
            EXPECT_NE(Describe(rows[i]), Describe(r.criteria[i])) << c.what << " row " << i;
            // Only ids change, and only to -1; texts, codes and operators stay.
            EXPECT_EQ(rows[i].kind, r.criteria[i].kind);
            EXPECT_EQ(rows[i].operatorInContext, r.criteria[i].operatorInContext);
            EXPECT_EQ(rows[i].name, r.criteria[i].name);
        }
        // Builds the expected action list by skipping the removed indexes. For the "tag" case,
        // dropping 17 and 18 leaves 19 of the 21 actions in their original order.
        std::vector<OrderFormForActionCreation> kept;
        for (std::size_t i = 0; i < r.actions.size(); ++i)
            if (std::find(c.removedActions.begin(), c.removedActions.end(), int(i)) == c.removedActions.end())
                kept.push_back(r.actions[i]);
        ExpectSameActions(kept, r.rule->GetActions().GetForms());
    }
    // The tag-set criterion with "same tag as the previous trial" keeps that sentinel.
    RuleExperiment r;
    // Deletes through the experiment directly, without the deletion manager or its question. Row 8
    // loses its tag-set id but keeps the sentinel in value2, and row 9's subset loses its tag id
    // while still asking for a tag.
    r.x.DeleteElementAndItsLinks(r.tagSet);
    EXPECT_EQ(r.rule->GetExpression().GetRows()[8].value, -1);
    EXPECT_EQ(r.rule->GetExpression().GetRows()[8].value2, RC::SameTagAsPreviousTrial);
    EXPECT_EQ(r.rule->GetExpression().GetRows()[9].trialSubset.tagId, -1);
    EXPECT_TRUE(r.rule->GetExpression().GetRows()[9].trialSubset.useTag);
    // "When to Present" is walked too.
    RuleExperiment w;
    // Row 1 of the block's expression is the last-response criterion, so deleting the response
    // must neutralise it there too.
    w.x.DeleteElementAndItsLinks(w.response);
    EXPECT_EQ(w.block->GetWhenToPresent()->GetRows()[1].value, -1);
}

TEST_F(RuleFormsInDocuments, DeletingAParameterRemovesTheActionsAndCriteriaThatNameIt)
{
    RuleExperiment r;
    // A "no" answer cancels the deletion: the call returns false and the parameter and every
    // action stay.
    VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return false; });
    EXPECT_FALSE(VTDeletionMgr(nullptr, &r.x, wxS("Score")).HandleDeletionOfParameter());
    EXPECT_TRUE(r.x.GetParameters()->NameAlreadyExists(wxS("Score")));
    ExpectSameActions(r.actions, r.rule->GetActions().GetForms());

    // While the experiment is locked, even a "yes" answer cannot delete, and the lock reason is
    // appended to the logged message. Unlocking afterwards lets the rest of the test delete.
    r.x.SetLocked(true, wxS("Locked for the test."));
    VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
    EXPECT_FALSE(VTDeletionMgr(nullptr, &r.x, wxS("Score")).HandleDeletionOfParameter());
    EXPECT_TRUE(TestSupport::LogContains(wxS("The parameter \"Score\" cannot be deleted. Locked for the test.")))
        << TestSupport::LogAsText();
    EXPECT_TRUE(r.x.GetParameters()->NameAlreadyExists(wxS("Score")));
    r.x.SetLocked(false);

    wxString asked;
    // Records the question asked. An unknown name returns false before any question is asked,
    // while "Score" produces a question that names it.
    VTDeletionMgr::SetAnswerer([&asked](wxWindow*, const wxString& q) {
        asked = q;
        return true;
    });
    EXPECT_FALSE(VTDeletionMgr(nullptr, &r.x, wxS("Nothing")).HandleDeletionOfParameter());
    EXPECT_TRUE(asked.empty());
    ASSERT_TRUE(VTDeletionMgr(nullptr, &r.x, wxS("Score")).HandleDeletionOfParameter());
    EXPECT_NE(asked.Find(wxS("Score")), wxNOT_FOUND);
    EXPECT_FALSE(r.x.GetParameters()->NameAlreadyExists(wxS("Score")));

    // The two rows that test it (as left side, and as both sides) are gone; the rest stay in order.
    std::vector<ExpressionFromGUI> keptRows = r.criteria;
    // Rows 11 and 12 name "Score", so removing them leaves 18 rows with the rest in their original
    // order.
    keptRows.erase(keptRows.begin() + 11, keptRows.begin() + 13);
    const auto& rows = r.rule->GetExpression().GetRows();
    ASSERT_EQ(rows.size(), keptRows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Describe(rows[i]), Describe(keptRows[i])) << "row " << i;
    // Reset, increment and the parameter-to-parameter set acted on it.
    std::vector<OrderFormForActionCreation> kept(r.actions.begin() + 1, r.actions.end());
    kept.erase(kept.begin() + 1, kept.begin() + 3);
    ExpectSameActions(kept, r.rule->GetActions().GetForms());
}

TEST_F(RuleFormsInDocuments, RenamingAParameterCarriesEveryReferenceToItAlong)
{
    RuleExperiment r;
    auto params = r.x.GetParameters();
    // Index 0 is "Score", the first parameter added.
    OrderFormForParameterCreation score = params->ItemDataAtIndex(0);
    score.name = wxS("Points");
    // A refused rename (another parameter's name) changes no reference.
    OrderFormForParameterCreation clash = score;
    clash.name = wxS("Note");
    // The clash is refused before any form is touched; the later checks confirm that only the
    // accepted rename took effect.
    EXPECT_FALSE(params->ReplaceItem(wxS("Score"), clash));
    ASSERT_TRUE(params->ReplaceItem(wxS("Score"), score));

    // These references are taken before the later rename, and the checks after that rename read
    // the updated values through them.
    const auto& rows = r.rule->GetExpression().GetRows();
    ASSERT_EQ(rows.size(), r.criteria.size());
    // Row 12 names "Score" on both sides: the left side in name and the right side in text, so
    // both must follow the rename. Row 3 keeps "Note" in text because only "Score" was renamed.
    EXPECT_EQ(rows[11].name, wxS("Points"));
    EXPECT_EQ(rows[12].name, wxS("Points"));
    EXPECT_EQ(rows[12].text, wxS("Points"));
    EXPECT_EQ(rows[3].text, wxS("Note"));
    EXPECT_EQ(rows[13].name, wxS("Answer"));
    const auto& forms = r.rule->GetActions().GetForms();
    EXPECT_EQ(forms[0].parameterName, wxS("Points"));  // reset
    EXPECT_EQ(forms[1].parameterName, wxS("Note"));
    EXPECT_EQ(forms[2].parameterName, wxS("Points"));
    EXPECT_EQ(forms[3].parameterName, wxS("Points"));
    EXPECT_EQ(forms[3].text, wxS("Points"));  // the right-side parameter
    EXPECT_EQ(forms.size(), r.actions.size());

    // A text used as the right side of "Last text typed", and "When to Present" criteria.
    OrderFormForParameterCreation note = params->ItemDataAtIndex(2);
    note.name = wxS("Memo");
    ExpressionFromGUI typed = r.criteria[3];
    // Gives the block an expression whose right side is the "Note" text parameter, so the next
    // rename must reach "When to Present" as well as the rule.
    r.block->ReplaceWhenToPresentExpression(
        MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&r.x, {typed}, false, wxS("Block"), 1));
    ASSERT_TRUE(params->ReplaceItem(wxS("Note"), note));
    EXPECT_EQ(rows[3].text, wxS("Memo"));
    EXPECT_EQ(forms[1].parameterName, wxS("Memo"));
    EXPECT_EQ(r.block->GetWhenToPresent()->GetRows()[0].text, wxS("Memo"));
    // Saved and opened again, the renamed references hold.
    const wxString file = Save(r.x, "renamed.vt6");
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << TestSupport::LogAsText();
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    EXPECT_EQ(r.RuleIn(reopened).GetExpression().GetRows()[11].name, wxS("Points"));
}

TEST_F(RuleFormsInDocuments, ADocumentWithDanglingReferencesInFormsKeepsThemAsMissing)
{
    RuleExperiment r;
    // Saves a valid document first, then edits its JSON to imitate another program's changes.
    const wxString file = Save(r.x, "dangling.vt6");
    // Another program removed the response and renamed the parameter "Note"
    // without touching the rules.
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(TestSupport::ReadWholeFile(file))).object();
    QJsonArray elements;
    // Keeps every element except responses, so row 1, row 13 and action forms that held the
    // response id now point at nothing.
    for (const QJsonValue& el : root["elements"].toArray())
        if (el.toObject()["type"].toInt() != ElementType::Response) elements.append(el);
    root["elements"] = elements;
    QJsonObject settings = root["experiment"].toObject();
    QJsonArray parameters = settings["parameters"].toArray();
    bool renamed = false;
    // Qt's toObject returns a copy, so each changed parameter is written back into the array, and
    // the array back into the settings and the root.
    for (int i = 0; i < parameters.size(); ++i) {
        QJsonObject p = parameters[i].toObject();
        if (p["name"].toString() != "Note") continue;
        p["name"] = "Gone";
        parameters[i] = p;
        renamed = true;
    }
    // Guarantees the file really had a "Note" parameter, so the test cannot pass without a
    // dangling name.
    ASSERT_TRUE(renamed);
    settings["parameters"] = parameters;
    root["experiment"] = settings;
    ASSERT_TRUE(TestSupport::WriteWholeFile(file, QJsonDocument(root).toJson().toStdString()));
    // Clears the log so that only messages from the load below are checked.
    TestSupport::ClearLog();

    VTExperiment loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(file)) << TestSupport::LogAsText();
    // Nothing the rule says is dropped: the run refuses it, naming it and the item, until
    // the researcher changes it; the warnings name the rule and what it names.
    const VTRule& rule = r.RuleIn(loaded);
    // Dangling references do not drop any row or action: the loaded forms equal the originals
    // field for field.
    ExpectSameRows(r.criteria, rule.GetExpression().GetRows());
    ExpectSameActions(r.actions, rule.GetActions().GetForms());
    // The shared start of each warning, naming the rule by its name and its id.
    const wxString named = wxString::Format("The rule \"Everything\" (id %u) names ", unsigned(rule.GetID()));
    EXPECT_TRUE(TestSupport::LogContains(named + "the parameter \"Note\", which does not exist; it is kept, marked as "
                                                 "missing, and a run refuses it until it is changed.",
                                         wxLOG_Warning))
        << TestSupport::LogAsText();
    // Only the start of the response warning is checked, up to where the id follows.
    EXPECT_TRUE(TestSupport::LogContains(named + "the response with id ", wxLOG_Warning)) << TestSupport::LogAsText();
    // No message may say anything was removed, because every form is kept.
    EXPECT_FALSE(TestSupport::LogContains("removed")) << TestSupport::LogAsText();

    // Saved and opened again, it still says the same.
    const wxString again = Save(loaded, "dangling-again.vt6");
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(again)) << TestSupport::LogAsText();
    ExpectSameRows(r.criteria, r.RuleIn(reopened).GetExpression().GetRows());
    ExpectSameActions(r.actions, r.RuleIn(reopened).GetActions().GetForms());
}

namespace {

// The one element of that type in `out` (the others are deleted with it).
template <class T>
std::unique_ptr<T> TakeCopy(std::vector<Minimal_VTElement*>& out)
{
    // Takes ownership of the first element of type T, deletes every other element, and clears the
    // vector so it can be passed to the next paste. It returns null when no T is present.
    std::unique_ptr<T> found;
    for (Minimal_VTElement* el : out)
        if (auto* t = dynamic_cast<T*>(el); t && !found)
            found.reset(t);
        else
            delete el;
    out.clear();
    return found;
}

}  // namespace

TEST_F(RuleFormsInDocuments, TheClipboardCopiesFormsAndKeepsOnlyReferencesTheTargetHas)
{
    RuleExperiment r;
    VTClipboard& clip = VTClipboard::GetRef();
    clip.Clear();
    // The clipboard holds the rule, and each GetNewInstances call below pastes a fresh copy of it.
    ASSERT_TRUE(clip.TryToAdd(r.rule));

    std::vector<Minimal_VTElement*> out;
    clip.GetNewInstances(&r.x, out);
    // Pasting into the same experiment gives a new id but identical forms, and an action list that
    // is a separate object from the original's.
    auto same = TakeCopy<VTRule>(out);
    ASSERT_TRUE(same);
    EXPECT_NE(same->GetID(), r.rule->GetID());
    ExpectSameRows(r.criteria, same->GetExpression().GetRows());
    ExpectSameActions(r.actions, same->GetActions().GetForms());
    EXPECT_NE(&same->GetActions(), &r.rule->GetActions());

    // Into another experiment: no element ids, and only the parameters it has.
    VTExperiment other;
    // The other experiment has only "Score" and none of the source's elements.
    other.GetParameters()->AddNewItem(OrderFormForParameterCreation(wxS("Score"), ParameterType::Counter));
    clip.GetNewInstances(&other, out);
    auto pasted = TakeCopy<VTRule>(out);
    ASSERT_TRUE(pasted);
    const auto& rows = pasted->GetExpression().GetRows();
    ASSERT_EQ(rows.size(), r.criteria.size());
    // Element ids become -1 in the target, while the sentinel in row 8 stays because it names no
    // element.
    EXPECT_EQ(rows[1].value, -1);                           // the response
    EXPECT_EQ(rows[7].value, -1);                           // tag set
    EXPECT_EQ(rows[7].value2, -1);                          // and tag
    EXPECT_EQ(rows[8].value2, RC::SameTagAsPreviousTrial);  // a sentinel is no reference
    EXPECT_EQ(rows[17].value2, -1);                         // the trial level
    EXPECT_EQ(rows[11].name, wxS("Score"));
    // Parameter names that the target lacks are cleared to empty rather than kept.
    EXPECT_EQ(rows[13].name, wxString());  // "Answer" is not there
    EXPECT_EQ(rows[18].name, wxString());  // nor "Pool"
    std::vector<int> types;
    for (const OrderFormForActionCreation& a : pasted->GetActions().GetForms()) types.push_back(a.actionType);
    // 13 of the 21 actions remain. The dropped ones name "Note", "Clock" or "Pool", the block, the
    // event, the trial level or the tag. The colour action (19) is a parameter action with no
    // parameter name, so it stays.
    const std::vector<int> kept = {RC::ActionParameter,
                                   RC::ActionParameter,
                                   RC::ActionParameterFromParameter,
                                   RC::ActionClearBuiltInCollection,
                                   RC::ActionExitBlock,
                                   RC::ActionGoBackToPreviousBlock,
                                   RC::ActionRepeatBlock,
                                   RC::ActionRepeatTrial,
                                   RC::ActionSkipNextTrial,
                                   RC::ActionTrialFlow,
                                   RC::ActionTrialFlow,
                                   RC::ActionParameter,
                                   RC::ActionExitExperiment};
    EXPECT_EQ(types, kept);

    // An element deleted after the copy was taken is not referred to by the paste.
    r.x.DeleteElementAndItsLinks(r.event);
    clip.GetNewInstances(&r.x, out);
    auto afterDeletion = TakeCopy<VTRule>(out);
    ASSERT_TRUE(afterDeletion);
    EXPECT_EQ(afterDeletion->GetActions().Size(), r.actions.size() - 1);
}

TEST_F(RuleFormsInDocuments, MalformedFormsRefuseTheDocumentNamingTheRule)
{
    RuleExperiment r;
    const wxString file = Save(r.x, "malformed.vt6");
    // Parsed once; each case spoils its own copy of this object.
    const QJsonObject saved =
        QJsonDocument::fromJson(QByteArray::fromStdString(TestSupport::ReadWholeFile(file))).object();
    const struct
    {
        const char* what;
        std::function<void(QJsonObject& rule)> spoil;
        const char* message;
    } cases[] = {
        {"rows not a list",
         [](QJsonObject& o) {
             // Each spoiler replaces or edits one part of the saved rule's JSON. Because Qt JSON
             // values are copies, nested objects are read out, changed and written back level by
             // level.
             o["criteria"] = QJsonObject{{"rows", 3}};
         },
         "\"rows\" must be a list"},
        {"row not an object",
         [](QJsonObject& o) {
             o["actions"] = QJsonObject{{"rows", QJsonArray{1}}};
         },
         "an action row must be an object"},
        {"number out of range",
         [](QJsonObject& o) {
             QJsonObject c = o["criteria"].toObject();
             QJsonArray rows = c["rows"].toArray();
             QJsonObject row = rows[0].toObject();
             // 4294967296 is 2^32, one beyond the largest 32-bit unsigned value, so it cannot be
             // taken as a whole number for the field.
             row["value"] = 4294967296.0;
             rows[0] = row;
             c["rows"] = rows;
             o["criteria"] = c;
         },
         "\"value\" must be a whole number"},
        {"bad colour",
         [](QJsonObject& o) {
             QJsonObject a = o["actions"].toObject();
             QJsonArray rows = a["rows"].toArray();
             QJsonObject row = rows[0].toObject();
             // Five hex digits match neither six-digit nor eight-digit colour syntax; the message
             // asks for the eight-digit form with alpha.
             row["colour"] = "#12345";
             rows[0] = row;
             a["rows"] = rows;
             o["actions"] = a;
         },
         "#rrggbbaa"},
        {"negation not a bool",
         [](QJsonObject& o) {
             QJsonObject c = o["criteria"].toObject();
             c["negated"] = "yes";
             o["criteria"] = c;
         },
         "\"negated\" must be true or false"},
    };
    // For each case, the rule element is picked by its type. Loading must fail with a message that
    // names the rule by "(rule, id" and includes the case's text.
    for (const auto& c : cases)
        RuleTests::ExpectSpoiledDocumentRefused(
            file, saved, [](const QJsonObject& el) { return el["type"].toInt() == ElementType::Rule; }, c.spoil,
            wxS("(rule, id"), c.message, c.what);
}
