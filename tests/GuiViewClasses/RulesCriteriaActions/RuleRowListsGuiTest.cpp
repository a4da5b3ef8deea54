// The twelve-row criteria and action lists: inserting, duplicating and removing
// rows by their gear menus, the working and committed forms, the read-only view of
// a stored list longer than twelve rows, and the negation link.

#include "RuleRowEvents.h"
#include "RuleRowsWorld.h"
#include "RulesMaster.h"

#include "CriteriaExpressionPanel.h"
#include "PanelForActionsRows.h"
#include "RulesPanel.h"

#include <UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <VTCore/RuleCodes.h>

#include "TestSupport.h"
#include "RuleForms.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/hyperlink.h>

using namespace Vantrel;
using namespace RuleRows;
using RuleForms::BuiltIn;
using RuleForms::Or;

namespace {

// Records what a panel tells its host.
struct Outer : Interface_OuterContainerForExpressions
{
    // Counts every row-count report. TwelveRowsAtMostOneAtLeast expects one more report even when
    // an insert is refused.
    void OnPanelRowCountChanged(wxWindow*) override { ++rowCounts; }
    // Keeps each message of an editing-state request, so a test can check that only the first
    // change asks for it.
    void OnEntryIntoDirtyState_EditsHaveBegun(wxString message) override { dirty.push_back(message); }
    void OnSubpanelReportingAnyMinisculeChangeToAnyRow() override { ++changes; }
    int rowCounts = 0;
    int changes = 0;
    std::vector<wxString> dirty;
};

// Each test gets one criteria list in rule context 4, with a negation link above it, both in the
// host frame's sizer.
class RuleRowLists : public ::testing::Test
{
protected:
    // The master is built from the world's experiment with a null second argument.
    RuleRowLists() : master(&w.x, nullptr)
    {
        // The link starts with the "are met" text. Load hands it to the panel, which relabels it
        // to match a predicate's negation.
        link = new wxHyperlinkCtrl(host.frame, wxID_ANY, RulesPanel::ARE_MET_TEXT(), wxEmptyString);
        criteria = new CriteriaExpressionPanel(&master, 4, host.frame);
        host.frame->GetSizer()->Add(link);
        host.frame->GetSizer()->Add(criteria, 1, wxEXPAND);
        // The panel is finished only after it sits in the sizer, then given its host and
        // experiment. The panels created inside the tests use the same order.
        criteria->PostDialogBlocksCreationLogic();
        criteria->SetOuterContainer(&outer);
        criteria->SetExperiment(&w.x);
        host.frame->Layout();
        // Clearing the log after setup means LogContains checks see only messages from the test
        // body.
        TestSupport::ClearLog();
    }

    // Wraps the rows in a predicate named "test" with the given negation. The link and sizer are
    // passed so the panel can relabel the link.
    void Load(std::vector<ExpressionFromGUI> rows, bool negated)
    {
        criteria->SetMetaPredicate(boost::make_shared<MetaTFPredicate>(rows, negated, "test"), &w.x, link,
                                   host.frame->GetSizer());
    }
    // Lets the idle check run.
    void Idle() { TestSupport::DeliverInput(); }

    // The declaration order matters: the world must be constructed before the master, which takes
    // the address of its experiment in the initializer list.
    World w;
    Host host;
    RulesMaster<VTTrial> master;
    Outer outer;
    // The link and the criteria list are children of the frame, which destroys them.
    wxHyperlinkCtrl* link;
    CriteriaExpressionPanel* criteria;
};

}  // namespace

TEST_F(RuleRowLists, TwelveRowsAtMostOneAtLeast)
{
    Load({BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, 2)}, false);
    RuleComponentRowPanel* first = criteria->m_Rows[0];
    // Starting from one row, eleven inserts from the first row's gear menu reach the limit: 1 + 11
    // = 12.
    for (int i = 0; i < 11; ++i) PickRowMenu(criteria->m_Rows[0], first->AddId());
    EXPECT_EQ(criteria->CountVisibleInUseRows(), 12u);
    EXPECT_EQ(criteria->m_Working.size(), 12u);
    const int counted = outer.rowCounts;
    PickRowMenu(criteria->m_Rows[0], first->AddId());
    EXPECT_TRUE(TestSupport::LogContains("The maximum limit of rows has been reached."));
    EXPECT_EQ(criteria->CountVisibleInUseRows(), 12u);
    EXPECT_EQ(outer.rowCounts, counted + 1);  // told even when refused

    // Removing all but one, then the last: one row, reset to defaults.
    while (criteria->CountVisibleInUseRows() > 1) PickRowMenu(criteria->m_Rows[1], criteria->m_Rows[1]->DeleteId());
    EXPECT_FALSE(criteria->VectorIsMutationFreeSinceLastCommit());
    PickRowMenu(criteria->m_Rows[0], criteria->m_Rows[0]->DeleteId());
    EXPECT_EQ(criteria->CountVisibleInUseRows(), 1u);
    EXPECT_EQ(criteria->m_Rows[0]->GetIdOfSelectedLHS(), 13091);  // "Always"
    // A commit sets the committed list to the one working row and clears the mutation flag.
    criteria->CommitAll();
    EXPECT_TRUE(criteria->VectorIsMutationFreeSinceLastCommit());
    EXPECT_EQ(criteria->m_Committed.size(), 1u);

    TestSupport::ClearLog();
    // A count above twelve is refused with a log message and twelve rows are shown. A count of 0
    // still leaves one row.
    criteria->RefreshRowSetAtExactlyThisRowCount(20);
    EXPECT_TRUE(TestSupport::LogContains("Unable to display 20 component rows."));
    EXPECT_EQ(criteria->CountVisibleInUseRows(), 12u);
    criteria->RefreshRowSetAtExactlyThisRowCount(0);
    EXPECT_EQ(criteria->CountVisibleInUseRows(), 1u);
}

TEST_F(RuleRowLists, DuplicateJoinsWithAndAndRowsFollowTheirPlaces)
{
    Load({BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, 2),
          Or(BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpGreater, 5))},
         false);
    RuleComponentRowPanel* second = criteria->m_Rows[1];
    // Duplicating the "or" row inserts its copy right after it, at index 2, joined with "and"
    // rather than the original's "or".
    PickRowMenu(second, second->DuplicateId());
    ASSERT_EQ(criteria->CountVisibleInUseRows(), 3u);
    EXPECT_EQ(criteria->m_Working[2].value, 5);
    EXPECT_TRUE(criteria->m_Working[2].isAnd);  // the copy joins with "and"
    EXPECT_FALSE(criteria->m_Working[1].isAnd);
    // Removing the first row moves the others up, the former second now leading.
    PickRowMenu(criteria->m_Rows[0], criteria->m_Rows[0]->DeleteId());
    criteria->CommitAll();
    auto predicate = criteria->GetMetaPredicate(&w.x, "p");
    ASSERT_EQ(predicate->GetRows().size(), 2u);
    EXPECT_EQ(predicate->GetRows()[0].value, 5);
    EXPECT_EQ(predicate->GetRows()[1].value, 5);
}

TEST_F(RuleRowLists, ACommitReadsEveryRowEvenWhenReportsWereIgnored)
{
    // A row changed while the panel ignores reports (the editor is not on screen
    // yet) is still what the commit stores.
    auto rows = boost::make_shared<std::vector<ExpressionFromGUI>>(
        std::vector<ExpressionFromGUI>{BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, 2),
                                       BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, 3)});
    criteria->UseDataFromThisCollection(rows, false);
    // With the master not interacting, the pick at 269 is not reported, so the working form still
    // shows KindBuiltIn. The commit then reads the row itself and stores KindAlways.
    master.interacting = false;
    PickLeftSide(criteria->m_Rows[1], 13091);  // "Always"
    EXPECT_EQ(criteria->m_Working[1].kind, RuleCode::KindBuiltIn);
    criteria->CommitAll();
    ASSERT_EQ(criteria->m_Committed.size(), 2u);
    EXPECT_EQ(criteria->m_Committed[1].kind, RuleCode::KindAlways);
    EXPECT_EQ(criteria->GetMetaPredicate(&w.x, "p")->GetRows()[1].kind, RuleCode::KindAlways);
}

TEST_F(RuleRowLists, MoreStoredRowsThanTwelveAreShownReadOnlyAndKeptWhole)
{
    std::vector<ExpressionFromGUI> rows;
    // Values 0 to 13, so the value of the fourteenth row shows the hidden tail survives the
    // commit.
    for (int i = 0; i < 14; ++i)
        rows.push_back(BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, i));
    Load(rows, false);
    EXPECT_TRUE(TestSupport::LogContains("shown read-only"));
    EXPECT_TRUE(criteria->IsReadOnlyOverflow());
    EXPECT_EQ(criteria->CountVisibleInUseRows(), 12u);
    for (RuleComponentRowPanel* row : criteria->m_Rows) EXPECT_FALSE(row->LeftSide()->IsEnabled());
    criteria->PlayDeadAllRows(false);  // a host bringing rows alive leaves them read-only
    EXPECT_FALSE(criteria->m_Rows[0]->LeftSide()->IsEnabled());
    // Only twelve rows are visible, but the commit gives back all fourteen stored rows.
    criteria->CommitAll();
    auto predicate = criteria->GetMetaPredicate(&w.x, "p");
    ASSERT_EQ(predicate->GetRows().size(), 14u);
    EXPECT_EQ(predicate->GetRows()[13].value, 13);
    // A shorter list afterwards is editable again.
    Load({BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, 2)}, false);
    EXPECT_FALSE(criteria->IsReadOnlyOverflow());
    EXPECT_TRUE(criteria->m_Rows[0]->LeftSide()->IsEnabled());
}

TEST_F(RuleRowLists, NegationShownCleanAfterTwoTogglesAndClearedByNoCondition)
{
    Load({BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, 2)}, true);
    EXPECT_EQ(link->GetLabel(), "are not met");
    EXPECT_FALSE(criteria->IsDirty());
    // A toggle makes the panel dirty; a second toggle back to the loaded negation makes it clean
    // again. Dirtiness compares with what was loaded rather than counting clicks.
    criteria->OnClickHyperlink();
    EXPECT_EQ(link->GetLabel(), "are met");
    EXPECT_TRUE(criteria->IsDirty());
    // The idle check is what sets m_EditsBegun after the change.
    Idle();
    EXPECT_TRUE(criteria->m_EditsBegun);
    criteria->OnClickHyperlink();
    EXPECT_EQ(link->GetLabel(), "are not met");
    EXPECT_FALSE(criteria->IsDirty());

    // No condition: "are met" and not negated, also in what the panel gives back.
    criteria->SetMetaPredicate(nullptr, &w.x, link, host.frame->GetSizer());
    EXPECT_EQ(link->GetLabel(), "are met");
    criteria->CommitAll();
    EXPECT_FALSE(criteria->GetMetaPredicate(&w.x, "p")->ExpressionSetToBeNegated());
}

TEST_F(RuleRowLists, RuleRowsReportTheirFirstChangeWhenWhenToPresentOnlyCounts)
{
    // Rule criteria (context 4) put the host into its editing state; the first
    // change only, until the host clears the latch.
    Load({BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, 2)}, false);
    // No change has happened yet, so idle time alone sends no editing-state request.
    Idle();
    EXPECT_TRUE(outer.dirty.empty());
    PickLeftSide(criteria->m_Rows[0], 13091);
    EXPECT_GT(outer.changes, 0);
    Idle();
    EXPECT_EQ(outer.dirty.size(), 1u);
    // A second change after the first request is reported does not ask again while the latch is
    // set.
    PickLeftSide(criteria->m_Rows[0], 13095);
    Idle();
    EXPECT_EQ(outer.dirty.size(), 1u);

    // "When to Present" criteria (context 3) never ask for the editing state.
    auto* when = new CriteriaExpressionPanel(&master, 3, host.frame);
    when->PostDialogBlocksCreationLogic();
    Outer whenOuter;
    when->SetOuterContainer(&whenOuter);
    when->SetMetaPredicate(nullptr, &w.x, nullptr, nullptr);
    PickLeftSide(when->m_Rows[0], 13095);
    Idle();
    // Edits are latched here too, and row counts are reported, yet the host never gets an
    // editing-state request in context 3.
    EXPECT_TRUE(when->m_EditsBegun);
    EXPECT_TRUE(whenOuter.dirty.empty());
    EXPECT_GT(whenOuter.rowCounts, 0);
}

TEST_F(RuleRowLists, ActionsGiveBackTheirVisibleRows)
{
    auto* actions = new PanelForActionsRows(&master, 4, host.frame);
    actions->PostDialogBlocksCreationLogic();
    actions->SetExperiment(&w.x);
    OrderFormForActionCreation exit;
    exit.actionType = RuleCode::ActionExitExperiment;
    OrderFormForActionCreation repeat;
    repeat.actionType = RuleCode::ActionRepeatTrial;
    // Two actions, exit then repeat. Deleting the first row leaves only repeat, which the commit
    // must give back.
    actions->UseTheseActions(boost::make_shared<const std::vector<OrderFormForActionCreation>>(
        std::vector<OrderFormForActionCreation>{exit, repeat}));
    EXPECT_EQ(actions->FriendlyNameTypeOfPanel(), "action");
    PickRowMenu(actions->m_Rows[0], actions->m_Rows[0]->DeleteId());
    actions->CommitAll();
    // The list is built from the committed rows, not from the loaded collection.
    auto list = actions->GetActionList("a");
    ASSERT_EQ(list->GetForms().size(), 1u);
    EXPECT_EQ(list->GetForms()[0].actionType, RuleCode::ActionRepeatTrial);
}
