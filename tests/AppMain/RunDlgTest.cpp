// The run dialog on screen: what it shows for an experiment and its run options,
// what a run writes back (and in which order), and the group button.
#include "FixtureExperiment.h"
#include "Run/VTRunDlg.h"
#include "ScriptedDialog.h"
#include "TestSupport.h"
#include "WindowLayout.h"
#include "UserInterface/OrbiskChoiceBookWithHiddenCtrl.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vantrel;

// Run options that record every write, in order.
class RecordingRunOptions : public VTRunOptions
{
public:
    // Each override appends "Name(value)" here, then forwards to the base class, so the base keeps
    // the written state (later read back with GetSkipEyeTrackerCalibration).
    std::vector<std::string> calls;

    void SetGroupID(int id) override
    {
        Record("SetGroupID", std::to_string(id));
        VTRunOptions::SetGroupID(id);
    }
    void SetBlockUseRestrictedByGroup(bool on) override
    {
        Record("SetBlockUseRestrictedByGroup", Flag(on));
        VTRunOptions::SetBlockUseRestrictedByGroup(on);
    }
    void SetRunSelBlocksOnlyFlag(bool on) override
    {
        Record("SetRunSelBlocksOnlyFlag", Flag(on));
        VTRunOptions::SetRunSelBlocksOnlyFlag(on);
    }
    void SetSaveCollectedDataFlag(bool save, const wxString& file) override
    {
        Record("SetSaveCollectedDataFlag", Flag(save) + "," + file.ToStdString());
        VTRunOptions::SetSaveCollectedDataFlag(save, file);
    }
    void SetSubjectName(const wxString& name) override
    {
        Record("SetSubjectName", name.ToStdString());
        VTRunOptions::SetSubjectName(name);
    }
    void SetSessionID(const wxString& id) override
    {
        Record("SetSessionID", id.ToStdString());
        VTRunOptions::SetSessionID(id);
    }
    void SetScreenshotFlag(bool on) override
    {
        Record("SetScreenshotFlag", Flag(on));
        VTRunOptions::SetScreenshotFlag(on);
    }
    void SetSkipEyeTrackerCalibration(bool skip) override
    {
        Record("SetSkipEyeTrackerCalibration", Flag(skip));
        VTRunOptions::SetSkipEyeTrackerCalibration(skip);
    }

private:
    // Flags are recorded as "1" or "0" so expected call lists can be written as plain strings.
    static std::string Flag(bool on) { return on ? "1" : "0"; }
    void Record(const char* name, const std::string& value) { calls.push_back(std::string(name) + "(" + value + ")"); }
};

// The writes the dialog makes when it is merely shown, before any button is pressed; the expected
// lists of a run start with these.
const std::vector<std::string> kWrittenWhenShown = {"SetSkipEyeTrackerCalibration(0)",
                                                    "SetBlockUseRestrictedByGroup(0)"};

// Ten blocks; group "Three" runs three of them, "Everything" has the run-all
// flag, "All ten" lists every block.
struct TenBlocks
{
    VTExperiment experiment;
    VTParticipantGroup* three;
    VTParticipantGroup* everything;
    VTParticipantGroup* allTen;

    // A negative inputDevice loads no input plugin, which produces the experiment without an input
    // device used by the warning test.
    explicit TenBlocks(int inputDevice = 2100)
    {
        std::vector<VTBlock*> blocks;
        for (int i = 0; i < 10; ++i)
            blocks.push_back(
                Fixture::Add<VTBlock>(experiment, ElementType::Block, wxString::Format("Block %d", i + 1)));
        three = Fixture::Add<VTParticipantGroup>(experiment, ElementType::ParticipantGroup, "Three");
        // Three of ten used blocks without run-all is the case where the dialog shows a used and
        // total block count.
        three->m_RunAllBlocks = false;
        for (int i = 0; i < 3; ++i) three->AddUsedBlock(blocks[i]);
        everything = Fixture::Add<VTParticipantGroup>(experiment, ElementType::ParticipantGroup, "Everything");
        everything->m_RunAllBlocks = true;
        allTen = Fixture::Add<VTParticipantGroup>(experiment, ElementType::ParticipantGroup, "All ten");
        allTen->m_RunAllBlocks = false;
        for (VTBlock* block : blocks) allTen->AddUsedBlock(block);
        if (inputDevice >= 0) experiment.LoadInputPluginByID(inputDevice);
    }
};

// Shows the dialog modally as the command-line road does; `script` runs on
// screen and should end it.
int ShowRunDialog(VTExperiment& experiment, VTRunOptions& options, std::function<void(VTRunDlg&)> script)
{
    // The hook is installed before the dialog is created, so it catches the modal show. The cast
    // relies on the run dialog being the only dialog opened.
    ScriptedDialog hook([&](wxDialog& dialog) { script(static_cast<VTRunDlg&>(dialog)); });
    auto* dialog = new VTRunDlg(nullptr, &experiment, options, VTRunDlg::kWindowID, "Run Experiment", wxDefaultPosition,
                                wxDefaultSize, VTRunDlg::kWindowStyle);
    // The dialog was made with new and has no parent, so it must be destroyed explicitly after
    // ShowModal returns.
    const int result = dialog->ShowModal();
    dialog->Destroy();
    // Exactly one dialog opened means the script ran once and its checks were actually made.
    EXPECT_EQ(hook.Opened(), 1);
    return result;
}

std::vector<wxString> Items(wxChoice* choice)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(choice->GetString(i));
    return items;
}

// Clicking first focuses the field, then real keystrokes are simulated. Because the input can
// arrive later, the helper waits until the field holds the text.
void TypeInto(wxTextCtrl* field, const char* text)
{
    TestSupport::ClickWindow(field);
    wxUIActionSimulator().Text(text);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return field->GetValue() == text; })) << field->GetValue();
}

// SetStringSelection sends no wxEVT_CHOICE, so a choice event is built and processed to run the
// dialog's handler as a user's pick would. The ASSERT stops the helper if no group has that name.
void SelectGroup(VTRunDlg& dialog, const wxString& name)
{
    wxChoice* choice = dialog.GetGroupChoice();
    ASSERT_TRUE(choice->SetStringSelection(name));
    wxCommandEvent selected(wxEVT_CHOICE, choice->GetId());
    selected.SetEventObject(choice);
    selected.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(selected);
}

// Returns the page index the group book shows, compared against kShowingMessage and kEmpty.
int GroupPage(VTRunDlg& dialog) { return dialog.GetGroupPageBook()->GetSelection(); }

TEST(RunDlg, WithoutCalibrationOneRunButtonAndTheGroupsInModelOrder)
{
    // The default input device gives the single-Run layout: no calibration button and a hidden
    // screenshot box.
    TenBlocks model;
    RecordingRunOptions options;
    const int result = ShowRunDialog(model.experiment, options, [](VTRunDlg& d) {
        EXPECT_EQ(d.GetTitle(), "Run Experiment");
        EXPECT_EQ(Items(d.GetGroupChoice()), (std::vector<wxString>{"Three", "Everything", "All ten"}));
        EXPECT_EQ(d.GetGroupChoice()->GetSelection(), 0);
        EXPECT_TRUE(d.GetRunButton()->IsShownOnScreen());
        EXPECT_EQ(d.GetRunButton()->GetId(), wxID_OK);
        EXPECT_EQ(d.GetRunButton()->GetLabelText(), "Run");
        EXPECT_EQ(d.GetDefaultItem(), d.GetRunButton());
        EXPECT_FALSE(d.GetRunWithoutCalibrationButton()->IsShown());
        EXPECT_FALSE(d.GetScreenshotBox()->IsShown());
        EXPECT_TRUE(d.GetSaveDataBox()->GetValue());
        EXPECT_FALSE(d.GetSelectedBlocksBox()->GetValue());
        EXPECT_FALSE(d.GetInputWarning()->IsShown());
        EXPECT_TRUE(d.GetSessionField()->GetValue().empty());
        EXPECT_TRUE(d.GetNameField()->GetValue().empty());
        ScriptedDialog::Click(d, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // Cancel leaves the options as showing the dialog left them.
    EXPECT_EQ(options.calls, kWrittenWhenShown);
}

TEST(RunDlg, WithCalibrationEitherButtonRunsAndOnlyOneSkipsTheCalibration)
{
    const struct
    {
        bool pressCalibrate;
        const char* skip;
    } cases[] = {{true, "SetSkipEyeTrackerCalibration(0)"}, {false, "SetSkipEyeTrackerCalibration(1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressCalibrate ? "Calibrate && Run" : "Run");
        TenBlocks model(2411);
        RecordingRunOptions options;
        const int result = ShowRunDialog(model.experiment, options, [&](VTRunDlg& d) {
            EXPECT_TRUE(d.GetRunWithoutCalibrationButton()->IsShownOnScreen());
            EXPECT_EQ(d.GetRunWithoutCalibrationButton()->GetLabelText(), "Run");
            EXPECT_EQ(d.GetRunButton()->GetLabelText(), "Calibrate & Run");
            EXPECT_TRUE(d.GetScreenshotBox()->IsShownOnScreen());
            EXPECT_FALSE(d.GetScreenshotBox()->GetValue());
            TestSupport::ClickWindow(c.pressCalibrate ? d.GetRunButton() : d.GetRunWithoutCalibrationButton());
        });
        EXPECT_EQ(result, wxID_OK);
        ASSERT_GT(options.calls.size(), 2u);
        // Index 2 is the first write after the two made on show, so the skip flag is the first
        // value written on a run.
        EXPECT_EQ(options.calls[2], c.skip);
        // The recorded value also reached the base state, because the override forwards the call.
        EXPECT_EQ(options.GetSkipEyeTrackerCalibration(), !c.pressCalibrate);
    }
}

TEST(RunDlg, RunWritesTheChoicesInOrder)
{
    const struct
    {
        const char* label;
        const char* name;
        const char* session;
        bool untickSave;
        bool tickSelectedBlocks;
    } cases[] = {
        {"typed fields, changed boxes", "Ada", "S-7", true, true},
        {"empty fields are accepted as they are", "", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TenBlocks model;
        RecordingRunOptions options;
        const int result = ShowRunDialog(model.experiment, options, [&](VTRunDlg& d) {
            // Empty strings skip typing, so the fields are submitted empty and written as empty
            // values.
            if (*c.name) TypeInto(d.GetNameField(), c.name);
            if (*c.session) TypeInto(d.GetSessionField(), c.session);
            if (c.untickSave) TestSupport::ClickWindow(d.GetSaveDataBox());
            if (c.tickSelectedBlocks) TestSupport::ClickWindow(d.GetSelectedBlocksBox());
            // The run-all group "Everything" is chosen before Run, so its ID is the one expected
            // in SetGroupID.
            SelectGroup(d, "Everything");
            TestSupport::ClickWindow(d.GetRunButton());
        });
        EXPECT_EQ(result, wxID_OK);
        std::vector<std::string> expected = kWrittenWhenShown;
        // On a run the dialog writes in this order. The save-data file argument is empty in both
        // cases, hence the bare comma.
        const std::vector<std::string> onRun = {
            "SetSkipEyeTrackerCalibration(0)",
            "SetBlockUseRestrictedByGroup(0)",
            std::string("SetRunSelBlocksOnlyFlag(") + (c.tickSelectedBlocks ? "1)" : "0)"),
            std::string("SetSaveCollectedDataFlag(") + (c.untickSave ? "0" : "1") + ",)",
            "SetGroupID(" + std::to_string(model.everything->GetID()) + ")",
            std::string("SetSubjectName(") + c.name + ")",
            std::string("SetSessionID(") + c.session + ")",
            "SetScreenshotFlag(0)",
        };
        expected.insert(expected.end(), onRun.begin(), onRun.end());
        EXPECT_EQ(options.calls, expected);
    }
}

TEST(RunDlg, TheGroupsBlockCountShowsOnlyForGroupsThatRunSomeBlocks)
{
    TenBlocks model;
    const struct
    {
        VTParticipantGroup* group;
        int page;
    } cases[] = {{model.three, VTRunDlg::kShowingMessage},
                 {model.everything, VTRunDlg::kEmpty},
                 {model.allTen, VTRunDlg::kEmpty}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group->GetName());
        VTRunOptions options;
        // A preset group ID must make the dialog preselect that group when shown.
        options.SetGroupID(static_cast<int>(c.group->GetID()));
        ShowRunDialog(model.experiment, options, [&](VTRunDlg& d) {
            EXPECT_EQ(d.GetGroupChoice()->GetStringSelection(), c.group->GetName());
            EXPECT_EQ(GroupPage(d), c.page);
            // The counts are checked only on the message page: 3 used blocks out of 10.
            if (c.page == VTRunDlg::kShowingMessage) {
                EXPECT_EQ(d.GetUsedBlocksText()->GetLabel(), "3");
                EXPECT_EQ(d.GetTotalBlocksText()->GetLabel(), "10");
            }
            // Choosing another group follows at once.
            SelectGroup(d, c.page == VTRunDlg::kShowingMessage ? "Everything" : "Three");
            // Switching groups must flip the page immediately, from the message page to empty or
            // the reverse.
            EXPECT_EQ(GroupPage(d), c.page == VTRunDlg::kShowingMessage ? VTRunDlg::kEmpty : VTRunDlg::kShowingMessage);
            ScriptedDialog::Click(d, wxID_CANCEL);
        });
    }
}

// The warning has room of its own: the dialog grows for it, nothing lies over the
// buttons and nothing is cut off.
TEST(RunDlg, AnExperimentWithoutAnInputDeviceShowsTheRedWarning)
{
    // -1 skips loading any input plugin.
    TenBlocks model(-1);
    VTRunOptions options;
    ShowRunDialog(model.experiment, options, [](VTRunDlg& d) {
        EXPECT_TRUE(d.GetInputWarning()->IsShownOnScreen());
        EXPECT_EQ(d.GetInputWarning()->GetForegroundColour(), wxColour(255, 0, 0));
        EXPECT_TRUE(d.GetInputWarning()->GetLabel().StartsWith("Warning:\nNo input device has been selected"));
        const wxRect warning = d.GetInputWarning()->GetScreenRect();
        // The warning's on-screen height is at least its best height, so its text is not clipped.
        EXPECT_GE(warning.height, d.GetInputWarning()->GetBestSize().y);
        for (int id : {wxID_OK, wxID_CANCEL}) {
            SCOPED_TRACE(id);
            const wxRect button = d.FindWindow(id)->GetScreenRect();
            EXPECT_FALSE(warning.Intersects(button));
            // Each button must sit at or below the warning's bottom edge, so the dialog grew to
            // fit the warning rather than overlapping it.
            EXPECT_GE(button.y, warning.GetBottom());
        }
        // An empty string from LayoutFaults means no layout faults were found in the dialog.
        EXPECT_EQ(TestSupport::LayoutFaults(&d).utf8_string(), "");
        ScriptedDialog::Click(d, wxID_CANCEL);
    });
}

// Installs an opener for the test's length.
struct OpenerScope
{
    // Saves the current opener, then installs the new one. The destructor restores the saved
    // opener even when a failed ASSERT leaves the test early.
    explicit OpenerScope(VTRunDlg::GroupEditorOpener opener) : previous(VTRunDlg::GetGroupEditorOpener())
    {
        VTRunDlg::SetGroupEditorOpener(std::move(opener));
    }
    ~OpenerScope() { VTRunDlg::SetGroupEditorOpener(previous); }
    VTRunDlg::GroupEditorOpener previous;
};

TEST(RunDlg, TheGroupButtonOpensTheEditorOnTheSelectedGroupAndTheChoiceFollowsIt)
{
    const struct
    {
        const char* label;
        bool editorOK;
    } cases[] = {{"the editor stores the group", true}, {"the editor is cancelled", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TenBlocks model;
        VTRunOptions options;
        int opened = 0;
        // Stands in for the group editor: it edits the group that the list's
        // selection carries, as that editor does.
        OpenerScope scope([&](wxWindow* parent, VTExperiment* experiment, wxWindow* list) {
            ++opened;
            auto* choice = wxDynamicCast(list, wxChoice);
            EXPECT_NE(choice, nullptr);
            EXPECT_EQ(experiment, &model.experiment);
            EXPECT_TRUE(wxDynamicCast(parent, VTRunDlg) != nullptr);
            auto* group = dynamic_cast<VTParticipantGroup*>(
                static_cast<Minimal_VTElement*>(choice->GetClientData(choice->GetSelection())));
            EXPECT_EQ(group, model.three);
            if (!group) return false;
            if (!c.editorOK) return false;
            // Renaming the group and setting run-all must make the dialog refresh both the list
            // text and the page (to kEmpty) after the editor returns true.
            group->SetName("Three, now all");
            group->m_RunAllBlocks = true;
            return true;
        });
        ShowRunDialog(model.experiment, options, [&](VTRunDlg& d) {
            EXPECT_TRUE(d.GetEditGroupsButton()->IsEnabled());
            EXPECT_EQ(GroupPage(d), VTRunDlg::kShowingMessage);
            TestSupport::ClickWindow(d.GetEditGroupsButton());
            // The click is handled through the event loop, so the test waits until the opener has
            // actually run.
            EXPECT_TRUE(TestSupport::WaitUntil([&] { return opened == 1; }));
            if (c.editorOK) {
                EXPECT_EQ(Items(d.GetGroupChoice()),
                          (std::vector<wxString>{"Three, now all", "Everything", "All ten"}));
                EXPECT_EQ(d.GetGroupChoice()->GetSelection(), 0);
                EXPECT_EQ(GroupPage(d), VTRunDlg::kEmpty);
            } else {
                EXPECT_EQ(Items(d.GetGroupChoice()), (std::vector<wxString>{"Three", "Everything", "All ten"}));
                EXPECT_EQ(GroupPage(d), VTRunDlg::kShowingMessage);
            }
            ScriptedDialog::Click(d, wxID_CANCEL);
        });
        // The experiment must be marked modified only when the editor reports a stored change.
        EXPECT_EQ(model.experiment.IsModified(), c.editorOK);
    }
}

TEST(RunDlg, WithoutAGroupEditorTheGroupButtonIsDisabled)
{
    TenBlocks model;
    VTRunOptions options;
    // A default opener is installed; the empty opener from the scope below disables the button,
    // and the scope restores the default afterwards.
    EXPECT_TRUE(static_cast<bool>(VTRunDlg::GetGroupEditorOpener()));  // the group editor by default
    OpenerScope none({});
    ShowRunDialog(model.experiment, options, [](VTRunDlg& d) {
        EXPECT_FALSE(d.GetEditGroupsButton()->IsEnabled());
        ScriptedDialog::Click(d, wxID_CANCEL);
    });
}

}  // namespace
