// Choosing an experiment's input devices: the launch helper over the real
// plug-in manager with the q-node and the test input plug-ins, and the
// input-selection dialog driven as a user would.
#include "Editing/InputPluginLaunchDialogHelper.h"
#include "Editing/InputSelectLaunchDialog.h"
#include "InputPlugInFolder.h"
#include "ScriptedDialog.h"
#include "TestSupport.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTExperiment.h>
#include <VTRuntime/VTCompiledExperiment.h>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

using Vantrel::VTExperiment;

namespace {

// Each test gets fresh plug-ins and one empty experiment; both members are built before SetUp
// runs.
class InputChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Vantrel::RegisterRuntimeWithCore();
        // Emptied so log checks see only this test's messages.
        TestSupport::ClearLog();
    }

    InputPlugInFolder plugins;
    VTExperiment experiment;
};

// Stored sets are comma-separated identifiers. When two known ones remain, a third entry naming
// both by short name is added and chosen at first. For example, "9901.9,42,2103.2" truncates to
// 9901 and 2103 and skips 42, and committing entry 2 loads kTestInputID then kQNodeID in stored
// order.
TEST_F(InputChoice, EntriesInitialSelectionAndCommitFollowTheRememberedSet)
{
    const wxString qnode = plugins.QNode()->GetName(), test = plugins.TestInput()->GetName();
    const wxString setup =
        "Last Known Setup (" + plugins.TestInput()->GetShortName() + ", " + plugins.QNode()->GetShortName() + ")";
    // Each case stores a set (or none), then checks the entries, the first selection, and what
    // committing a selection loads into a new experiment.
    const struct
    {
        const char* stored;  // nullptr: nothing stored
        std::vector<wxString> entries;
        int initial;
        int commit;
        std::vector<int> loaded;
    } cases[] = {
        {nullptr, {qnode, test}, 0, 1, {kTestInputID}},
        {"9901", {qnode, test}, 1, 1, {kTestInputID}},
        {"2103", {qnode, test}, 0, 0, {kQNodeID}},
        // One remembered plug-in: the entry after the plug-ins still loads it.
        {"2103", {qnode, test}, 0, 2, {kQNodeID}},
        // Unknown identifiers are skipped; numbers are truncated, not rounded.
        {"42", {qnode, test}, 0, 0, {kQNodeID}},
        {"9901.9,42,2103.2", {qnode, test, setup}, 2, 2, {kTestInputID, kQNodeID}},
        {"9901,2103", {qnode, test, setup}, 2, 0, {kQNodeID}},
        {"2104,9902", {qnode, test}, 0, 1, {kTestInputID}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(nothing stored)");
        // The stored set is replaced in every case, so the cases do not depend on each other's
        // order.
        if (c.stored)
            InputPlugInFolder::RememberInputSet(c.stored);
        else
            InputPlugInFolder::ForgetInputSet();
        // Built after the set is stored, so it sees this case's set.
        InputPluginLaunchDialogHelper helper;
        EXPECT_EQ(helper.GetListOfPluginStrings(), c.entries);
        EXPECT_EQ(helper.GetInitialSelection(), c.initial);
        EXPECT_FALSE(helper.CheckConflictsForStartupDialog());
        // A new experiment per case, so loads from earlier cases do not pile up.
        VTExperiment fresh;
        helper.CommitPluginSelection(c.commit, &fresh, true);
        EXPECT_EQ(fresh.GetInputPlugInIDsInUse(), c.loaded);
    }
    // None of the cases may log anything.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
}

TEST_F(InputChoice, AnOutOfRangeSelectionFallsBackToTheFirstPlugInOrNoneWithAnError)
{
    InputPluginLaunchDialogHelper helper;
    // Each selection here is outside the helper's entries. Each one falls back to the first
    // plug-in, kQNodeID, with an error logged.
    for (int selection : {-1, 3, 99}) {
        SCOPED_TRACE(selection);
        TestSupport::ClearLog();
        VTExperiment fresh;
        helper.CommitPluginSelection(selection, &fresh, false);
        EXPECT_EQ(fresh.GetInputPlugInIDsInUse(), std::vector<int>{kQNodeID});
        EXPECT_TRUE(TestSupport::LogContains("Unknown selection. Choosing first available input device.", wxLOG_Error));
    }

    // With every plug-in object removed, a new helper offers no entries. Committing a selection
    // then loads nothing and logs the missing device.
    Vantrel::VTPlugIn::DeleteAllObjects();
    InputPluginLaunchDialogHelper none;
    EXPECT_TRUE(none.GetListOfPluginStrings().empty());
    TestSupport::ClearLog();
    none.CommitPluginSelection(0, &experiment, true);
    EXPECT_TRUE(experiment.GetInputPlugInIDsInUse().empty());
    EXPECT_TRUE(TestSupport::LogContains("Missing Vantrel input device.", wxLOG_Error));
}

TEST_F(InputChoice, ConflictingPlugInsAreReportedAndNeverLoadedTogether)
{
    InputPlugInFolder::RememberInputSet("9901,2103");
    // Makes the test plug-in conflict with the q-node plug-in.
    plugins.SetTestInputConflictsWith(kQNodeID);
    InputPluginLaunchDialogHelper helper;
    // The helper reports the conflict before anything is loaded.
    EXPECT_TRUE(helper.CheckConflictsForStartupDialog());

    // The whole set: the first is loaded, the one that conflicts with it is refused.
    helper.CommitPluginSelection(2, &experiment, true);
    EXPECT_EQ(experiment.GetInputPlugInIDsInUse(), std::vector<int>{kTestInputID});
    EXPECT_TRUE(TestSupport::LogContains("These input devices may conflict. You can change settings in "
                                         "Participant Input.",
                                         wxLOG_Error))
        << TestSupport::LogAsText();
    // The refused plug-in is named in its own error.
    EXPECT_TRUE(TestSupport::LogContains("\"" + plugins.QNode()->GetName() + "\" was not added", wxLOG_Error));

    // A single device that conflicts with one the experiment already uses.
    TestSupport::ClearLog();
    // Entry 0 is the q-node plug-in, which conflicts with the test plug-in the experiment already
    // holds, so nothing is added.
    helper.CommitPluginSelection(0, &experiment, true);
    EXPECT_EQ(experiment.GetInputPlugInIDsInUse(), std::vector<int>{kTestInputID});
    EXPECT_TRUE(TestSupport::LogContains("was not added", wxLOG_Error));

    // Without the conflict both go in.
    plugins.SetTestInputConflictsWith(-1);
    InputPluginLaunchDialogHelper calm;
    EXPECT_FALSE(calm.CheckConflictsForStartupDialog());
    VTExperiment fresh;
    calm.CommitPluginSelection(2, &fresh, true);
    // Both are loaded, in the order the set was stored.
    EXPECT_EQ(fresh.GetInputPlugInIDsInUse(), (std::vector<int>{kTestInputID, kQNodeID}));
}

// The input-selection dialog, shown modally and answered by `script`.
int ShowInputSelection(VTExperiment* experiment, const std::function<void(wxDialog&)>& script)
{
    ScriptedDialog answer(script);
    InputSelectLaunchDialog dialog(true, nullptr, experiment);
    const int result = dialog.ShowModal();
    EXPECT_EQ(answer.Opened(), 1);
    return result;
}

// wxDynamicCast gives null if no window has the identifier or the window is not a wxChoice;
// callers assert on the result.
wxChoice* ChoiceOf(wxDialog& dialog)
{
    return wxDynamicCast(dialog.FindWindow(InputSelectLaunchDialog::ID_INPUT_CHOICE), wxChoice);
}

Orbisk::OrbiskChoiceBookWithHiddenCtrl* BookOf(wxDialog& dialog)
{
    return wxDynamicCast(dialog.FindWindow(InputSelectLaunchDialog::ID_CONFLICT_BOOK),
                         Orbisk::OrbiskChoiceBookWithHiddenCtrl);
}

// Picks an entry as the choice control reports a user's pick.
void Pick(wxChoice* choice, int entry)
{
    choice->SetSelection(entry);
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetInt(entry);
    picked.SetString(choice->GetString(entry));
    picked.SetEventObject(choice);
    choice->ProcessWindowEvent(picked);
    TestSupport::DeliverInput();
}

// The remembered set conflicts, so the dialog opens on the set entry with the conflict page.
// Picking entry 1 shows the no-conflict page, entry 2 brings the warning back, and OK on entry 1
// loads only the test plug-in.
TEST_F(InputChoice, SelectionDialogWarnsWhileTheConflictingSetIsChosenAndLoadsOnOK)
{
    InputPlugInFolder::RememberInputSet("9901,2103");
    plugins.SetTestInputConflictsWith(kQNodeID);
    std::vector<int> pages;
    const int result = ShowInputSelection(&experiment, [&](wxDialog& dialog) {
        wxChoice* choice = ChoiceOf(dialog);
        auto* book = BookOf(dialog);
        ASSERT_NE(choice, nullptr);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(choice->GetCount(), 3u);
        EXPECT_EQ(choice->GetSelection(), 2);
        // Pages are recorded inside the script, while the dialog is still open.
        pages.push_back(book->GetSelection());
        EXPECT_TRUE(book->GetPage(InputSelectLaunchDialog::PAGE_CONFLICT)->IsShownOnScreen());
        Pick(choice, 1);
        pages.push_back(book->GetSelection());
        Pick(choice, 2);
        pages.push_back(book->GetSelection());
        Pick(choice, 1);
        ScriptedDialog::Click(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(pages,
              (std::vector<int>{InputSelectLaunchDialog::PAGE_CONFLICT, InputSelectLaunchDialog::PAGE_NO_CONFLICT,
                                InputSelectLaunchDialog::PAGE_CONFLICT}));
    EXPECT_EQ(experiment.GetInputPlugInIDsInUse(), std::vector<int>{kTestInputID});
}

// Accepting the preselected conflicting set loads the first plug-in and logs why the other was
// refused.
TEST_F(InputChoice, SelectionDialogRefusesTheConflictingDeviceOfTheSet)
{
    InputPlugInFolder::RememberInputSet("9901,2103");
    plugins.SetTestInputConflictsWith(kQNodeID);
    EXPECT_EQ(ShowInputSelection(&experiment, [](wxDialog& dialog) { ScriptedDialog::Click(dialog, wxID_OK); }),
              wxID_OK);
    EXPECT_EQ(experiment.GetInputPlugInIDsInUse(), std::vector<int>{kTestInputID});
    EXPECT_TRUE(TestSupport::LogContains("was not added to the experiment because it conflicts", wxLOG_Error));
}

TEST_F(InputChoice, SelectionDialogLoadsNothingIntoALockedExperimentOrWhenEscaped)
{
    // The lock reason is appended to the logged error.
    experiment.SetLocked(true, "Received from the cloud");
    EXPECT_EQ(ShowInputSelection(&experiment, [](wxDialog& dialog) { ScriptedDialog::Click(dialog, wxID_OK); }),
              wxID_OK);
    // OK still returns wxID_OK, but a locked experiment gets no plug-in.
    EXPECT_TRUE(experiment.GetInputPlugInIDsInUse().empty());
    EXPECT_TRUE(TestSupport::LogContains(
        "Unable to select the input plugin.  Experiment is locked. Received from the cloud", wxLOG_Error))
        << TestSupport::LogAsText();

    experiment.SetLocked(false);
    const int escaped = ShowInputSelection(&experiment, [](wxDialog& dialog) {
        // Focus goes to the dialog so the simulated Escape key reaches it.
        dialog.SetFocus();
        TestSupport::DeliverInput();
        wxUIActionSimulator().Char(WXK_ESCAPE);
        TestSupport::DeliverInput();
    });
    EXPECT_EQ(escaped, wxID_CANCEL);
    // Closing the dialog also counts as cancel.
    EXPECT_EQ(ShowInputSelection(&experiment, [](wxDialog& dialog) { dialog.Close(); }), wxID_CANCEL);
    EXPECT_TRUE(experiment.GetInputPlugInIDsInUse().empty());

    // After unlocking and the cancelled showings, this OK is the first to load a plug-in.
    EXPECT_EQ(ShowInputSelection(&experiment, [](wxDialog& dialog) { ScriptedDialog::Click(dialog, wxID_OK); }),
              wxID_OK);
    EXPECT_EQ(experiment.GetInputPlugInIDsInUse(), std::vector<int>{kQNodeID});
}

}  // namespace
