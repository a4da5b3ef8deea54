// The welcome dialog's three roads, driven as a user would: keys and clicks on
// the recent-file entries, "Start New Experiment" with a chosen input device,
// and the file chooser; then what CarryOutUserRequest does with the document
// manager.
#include "Editing/ExperimentSelectLaunchDialog.h"
#include "Editing/HoverPanelChildren.h"
#include "Editing/PanelWithHoverActions.h"
#include "InputPlugInFolder.h"
#include "TestSupport.h"
#include "WindowLayout.h"

#include <VTCore/VTExperiment.h>
#include <VTRuntime/VTCompiledExperiment.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>

using Vantrel::VTExperiment;

namespace {

// A view that does nothing, so that the document template can create views for opened documents
// without drawing any.
class WelcomeTestView : public wxView
{
public:
    bool OnCreate(wxDocument*, long) override { return true; }
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(WelcomeTestView);
};
wxIMPLEMENT_DYNAMIC_CLASS(WelcomeTestView, wxView);

// Answers the welcome dialog with `script` once it is on screen, and the file
// chooser with `chosenFile` (empty: the chooser is cancelled).
class WelcomeScript : public wxModalDialogHook
{
public:
    // Active only while an instance lives, registered on construction and unregistered on
    // destruction, so it answers only the dialogs of one Run.
    WelcomeScript(std::function<void(ExperimentSelectLaunchDialog&)> script, wxString chosenFile = wxString())
        : script_(std::move(script)), chosenFile_(std::move(chosenFile))
    {
        Register();
    }
    ~WelcomeScript() override { Unregister(); }
    int choosers = 0;

protected:
    // wx calls Enter before each modal dialog appears. Returning anything but wxID_NONE makes
    // ShowModal return that value without ever showing the dialog, which is how the file chooser
    // is answered here.
    int Enter(wxDialog* dialog) override
    {
        if (auto* chooser = wxDynamicCast(dialog, wxFileDialog)) {
            ++choosers;
            // With no file chosen, the chooser is cancelled without appearing.
            if (chosenFile_.empty()) return wxID_CANCEL;
            // The native chooser takes the path in the background; it is ready
            // once it reports it back.
            chooser->SetPath(chosenFile_);
            if (!TestSupport::WaitUntil([&] { return chooser->GetPath() == chosenFile_; }))
                ADD_FAILURE() << "the file chooser never took " << chosenFile_;
            return wxID_OK;
        }
        auto* welcome = wxDynamicCast(dialog, ExperimentSelectLaunchDialog);
        // Any other dialog, such as a message box, is shown as usual.
        if (!welcome) return wxID_NONE;
        // Enter runs before the modal loop starts, so the script is queued and runs from inside
        // ShowModal once the dialog is up.
        wxTheApp->CallAfter([this, welcome] {
            if (!TestSupport::WaitUntil([&] { return welcome->IsShownOnScreen(); })) ADD_FAILURE() << "never shown";
            // Raised and given pending input first, so that simulated keys reach the welcome
            // dialog rather than some other window.
            welcome->Raise();
            TestSupport::DeliverInput();
            script_(*welcome);
            if (!TestSupport::WaitUntil([&] { return !welcome->IsModal(); })) {
                ADD_FAILURE() << "dialog still open after its script";
                // Ends the dialog by hand when the script did not, so that ShowModal returns and
                // the test cannot hang.
                welcome->EndModal(wxID_CANCEL);
            }
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(ExperimentSelectLaunchDialog&)> script_;
    wxString chosenFile_;
};

// Keypad digits are digits only while Num Lock is on.
void PressOnKeypad(int key)
{
    // Num Lock is toggled before and after the key, so whatever state it started in is back in
    // place for the next road.
    wxUIActionSimulator().Char(WXK_NUMLOCK);
    wxUIActionSimulator().Char(key);
    wxUIActionSimulator().Char(WXK_NUMLOCK);
    TestSupport::DeliverInput();
}

void Press(int key)
{
    wxUIActionSimulator().Char(key);
    TestSupport::DeliverInput();
}

PanelWithHoverActions* Entry(wxDialog& dialog, int id)
{
    // Null if no window has that ID or if the window is not a PanelWithHoverActions.
    return wxDynamicCast(dialog.FindWindow(id), PanelWithHoverActions);
}

class Welcome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runtime is registered before the template is made, and the log is cleared so
        // LogContains sees only this test's messages.
        Vantrel::RegisterRuntimeWithCore();
        TestSupport::ClearLog();
        manager = std::make_unique<wxDocManager>();
        VTExperiment::CreateOneWxDocTemplate(manager.get(), wxCLASSINFO(WelcomeTestView));
        folder = TestSupport::MakeTempFolder("welcome");
    }
    void TearDown() override
    {
        // Documents are closed before their manager goes away, and destroyed windows are waited on
        // so none of them outlive the test.
        manager->CloseDocuments(true);
        manager.reset();
        TestSupport::WaitForDestroyedWindows();
    }

    // An experiment file in the test folder (a copy of a fixture), added to the history.
    wxString Experiment(const wxString& name)
    {
        const wxString path = wxFileName(folder, name).GetFullPath();
        // Every experiment is a copy of the same fixture under a new name, so only the name and
        // folder differ from one to the next.
        EXPECT_TRUE(wxCopyFile(STUDYSTATION_FIXTURES_DIR "/one-group.vt6", path));
        return path;
    }

    // Shows the dialog with `script`, then carries out the user's request.
    std::unique_ptr<ExperimentSelectLaunchDialog> Run(std::function<void(ExperimentSelectLaunchDialog&)> script,
                                                      const wxString& chosenFile = wxString(), int* choosers = nullptr)
    {
        // Registered before ShowModal; its chooser count is read before it is destroyed when Run
        // returns.
        WelcomeScript answer(std::move(script), chosenFile);
        auto dialog = std::make_unique<ExperimentSelectLaunchDialog>(nullptr, manager.get(), wxID_ANY, "Welcome");
        dialog->ShowModal();
        // The dialog only records the choice; opening or creating the document happens here, once
        // ShowModal has returned.
        dialog->CarryOutUserRequest();
        if (choosers) *choosers = answer.choosers;
        return dialog;
    }

    std::vector<wxString> OpenFiles() const
    {
        std::vector<wxString> files;
        for (wxDocument* doc : manager->GetDocumentsVector()) files.push_back(doc->GetFilename());
        return files;
    }

    InputPlugInFolder plugins;
    std::unique_ptr<wxDocManager> manager;
    wxString folder;
};

TEST(WelcomeFolderLine, ShortensFromTheLeftAndQuotes)
{
    const wxString longFolder(wxUniChar('f'), 160);
    // The folder part is shortened from the left. A long path loses its leading component and
    // gains ".../", while a short one is shown whole, and "/" is quoted as it is. A folder name
    // over 150 characters is cut to 150 with "..." added: "/a/" plus 160 f's gives ".../", 150 f's
    // and "...".
    const struct
    {
        wxString file;
        wxString line;
    } cases[] = {
        {"/Users/anna/Documents/Data/Pilot/Week 2/x.vt6", "In \".../anna/Documents/Data/Pilot/Week 2\""},
        {"/Users/anna/Exp/x.vt6", "In \"/Users/anna/Exp\""},
        {"/x.vt6", "In \"/\""},
        {"/a/" + longFolder + "/x.vt6", "In \".../" + longFolder.Left(150) + "...\""},
        {"/" + longFolder + "/x.vt6", "In \"/" + longFolder.Left(150) + "...\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.utf8_string());
        EXPECT_EQ(ExperimentSelectLaunchDialog::GenerateFilepathString(wxFileName(c.file)), c.line);
    }
    EXPECT_EQ(ExperimentSelectLaunchDialog::MAX_LENGTH_OF_FILE_OR_FOLDER_NAME, 150);
}

TEST_F(Welcome, RecentEntriesShowTheHistoryAndKeysOrClicksOpenThem)
{
    // newer is added to the history last, so it becomes entry 1 and older becomes entry 2.
    const wxString older = Experiment("Older.vt6"), newer = Experiment("Newer.vt6");  // newer is the most recent

    const struct
    {
        const char* how;
        std::function<void(ExperimentSelectLaunchDialog&)> act;
        wxString opened;  // empty: nothing is opened
    } roads[] = {
        {"key 1", [](ExperimentSelectLaunchDialog&) { Press('1'); }, newer},
        {"keypad 2", [](ExperimentSelectLaunchDialog&) { PressOnKeypad(WXK_NUMPAD2); }, older},
        {"click on entry 2",
         [](ExperimentSelectLaunchDialog& d) {
             TestSupport::ClickWindow(Entry(d, ExperimentSelectLaunchDialog::ID_RECENT_2)->GetFirstLabel());
         },
         older},
        {"key 3 without a third file", [](ExperimentSelectLaunchDialog&) { Press('3'); }, wxString()},
        {"keypad 4 without a fourth file", [](ExperimentSelectLaunchDialog&) { PressOnKeypad(WXK_NUMPAD4); },
         wxString()},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.how);
        // Opening a file moves it to the front of the history: start each road alike.
        while (manager->GetHistoryFilesCount()) manager->GetFileHistory()->RemoveFileFromHistory(0);
        manager->AddFileToHistory(older);
        manager->AddFileToHistory(newer);
        bool shownAsExpected = false;
        auto dialog = Run([&](ExperimentSelectLaunchDialog& d) {
            auto* first = Entry(d, ExperimentSelectLaunchDialog::ID_RECENT_1);
            auto* second = Entry(d, ExperimentSelectLaunchDialog::ID_RECENT_2);
            // With two history files, entries 3 and 4 are hidden. Entry 1 shows the file name, its
            // folder line and a tooltip holding the full path.
            shownAsExpected = first->IsShownOnScreen() && second->IsShownOnScreen() &&
                              !Entry(d, ExperimentSelectLaunchDialog::ID_RECENT_3)->IsShown() &&
                              !Entry(d, ExperimentSelectLaunchDialog::ID_RECENT_4)->IsShown() &&
                              first->GetFirstLabel()->GetLabelText() == "Newer.vt6" &&
                              first->GetSecondLabel()->GetLabelText() ==
                                  ExperimentSelectLaunchDialog::GenerateFilepathString(wxFileName(newer)) &&
                              first->GetToolTipText() == newer &&
                              second->GetFirstLabel()->GetLabelText() == "Older.vt6";
            road.act(d);
        });
        EXPECT_TRUE(shownAsExpected);
        EXPECT_FALSE(dialog->ChoseNewExperiment());
        // Once a choice is made, later clicks and keys reach nothing.
        wxCommandEvent late(wxEVT_MENU, ExperimentSelectLaunchDialog::ID_RECENT_1);
        dialog->GetEventHandler()->ProcessEvent(late);
        // For the rows that choose nothing, the chosen path is still empty after the late
        // ID_RECENT_1 event, so that event did not pick the newest file.
        EXPECT_EQ(dialog->GetChosenPath(), road.opened);
        EXPECT_EQ(OpenFiles(), road.opened.empty() ? std::vector<wxString>{} : std::vector<wxString>{road.opened});
        manager->CloseDocuments(true);
    }
}

TEST_F(Welcome, StartNewCreatesAnExperimentWithTheChosenInputDevice)
{
    // A history entry is present so the dialog has a recent file, which the new-experiment road
    // must ignore.
    manager->AddFileToHistory(Experiment("Ignored.vt6"));
    const struct
    {
        const char* how;
        int entry;
        std::function<void(ExperimentSelectLaunchDialog&)> act;
    } roads[] = {
        {"button", 1,
         [](ExperimentSelectLaunchDialog& d) {
             TestSupport::ClickWindow(d.FindWindow(ExperimentSelectLaunchDialog::ID_NEW_EXPERIMENT));
         }},
        {"key n", 0, [](ExperimentSelectLaunchDialog&) { Press('n'); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.how);
        auto dialog = Run([&](ExperimentSelectLaunchDialog& d) {
            auto* choice = wxDynamicCast(d.FindWindow(ExperimentSelectLaunchDialog::ID_INPUT_CHOICE), wxChoice);
            EXPECT_EQ(choice->GetName(), "Input Plugin Choice");
            EXPECT_EQ(choice->GetCount(), 2u);
            // SetSelection sends no event, so the device used must come from the selection the
            // dialog reads when the action happens: entry 1 is kTestInputID and entry 0 is
            // kQNodeID.
            choice->SetSelection(road.entry);
            road.act(d);
        });
        EXPECT_TRUE(dialog->ChoseNewExperiment());
        const wxDocVector docs = manager->GetDocumentsVector();
        ASSERT_EQ(docs.size(), 1u);
        auto* experiment = wxDynamicCast(docs.front(), VTExperiment);
        ASSERT_NE(experiment, nullptr);
        const int chosen = road.entry == 1 ? kTestInputID : kQNodeID;
        const auto& used = experiment->GetInputPlugInIDsInUse();
        EXPECT_NE(std::find(used.begin(), used.end(), chosen), used.end());
        manager->CloseDocuments(true);
    }
}

TEST_F(Welcome, WithoutInputDevicesANewExperimentIsMadeAndTheMissingDeviceReported)
{
    // With every plug-in deleted the choice is empty. The test expects both errors to be logged
    // and a document to be created all the same.
    Vantrel::VTPlugIn::DeleteAllObjects();
    auto dialog = Run([](ExperimentSelectLaunchDialog& d) {
        EXPECT_EQ(wxDynamicCast(d.FindWindow(ExperimentSelectLaunchDialog::ID_INPUT_CHOICE), wxChoice)->GetCount(), 0u);
        Press('n');
    });
    EXPECT_TRUE(TestSupport::LogContains("Invalid selection of input device.", wxLOG_Error));
    EXPECT_TRUE(TestSupport::LogContains("Missing Vantrel input device.", wxLOG_Error));
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
}

TEST_F(Welcome, OpenOtherUsesTheFileChooserAndACancelOpensNothing)
{
    const wxString chosen = Experiment("Chosen.vt6");
    int choosers = 0;
    // 'o' opens the chooser, and the hook answers it with the chosen path.
    auto dialog = Run([](ExperimentSelectLaunchDialog&) { Press('o'); }, chosen, &choosers);
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(dialog->GetChosenPath(), chosen);
    EXPECT_EQ(OpenFiles(), std::vector<wxString>{chosen});
    manager->CloseDocuments(true);

    // The second Run has a new hook whose count starts at 0, so choosers being 1 again means this
    // run showed exactly one chooser.
    dialog = Run(
        [](ExperimentSelectLaunchDialog& d) {
            TestSupport::ClickWindow(Entry(d, ExperimentSelectLaunchDialog::ID_OPEN_FILE)->GetFirstLabel());
        },
        wxString(), &choosers);
    EXPECT_EQ(choosers, 1);
    EXPECT_TRUE(dialog->GetChosenPath().empty());
    EXPECT_TRUE(OpenFiles().empty());
}

TEST_F(Welcome, ClosingWithoutAChoiceDoesNothing)
{
    manager->AddFileToHistory(Experiment("Kept.vt6"));
    // Closing without a choice must leave the history as it was.
    auto dialog = Run([](ExperimentSelectLaunchDialog& d) { d.Close(); });
    EXPECT_FALSE(dialog->ChoseNewExperiment());
    EXPECT_TRUE(dialog->GetChosenPath().empty());
    EXPECT_TRUE(OpenFiles().empty());
    EXPECT_EQ(manager->GetHistoryFilesCount(), 1u);
}

TEST_F(Welcome, ARecentFileThatIsGoneIsReportedAndLeavesTheHistory)
{
    const wxString kept = Experiment("Kept.vt6"), gone = Experiment("Gone.vt6");
    manager->AddFileToHistory(kept);
    manager->AddFileToHistory(gone);
    auto dialog = Run([&](ExperimentSelectLaunchDialog&) {
        // The file is removed only once the dialog is showing, so its entry is still listed and
        // the file is missing only when the choice is carried out.
        wxRemoveFile(gone);
        Press('1');
    });
    EXPECT_EQ(dialog->GetChosenPath(), gone);
    EXPECT_TRUE(OpenFiles().empty());
    EXPECT_TRUE(TestSupport::LogContains("no longer exists", wxLOG_Error)) << TestSupport::LogAsText();
    ASSERT_EQ(manager->GetHistoryFilesCount(), 1u);
    EXPECT_EQ(manager->GetHistoryFile(0), kept);
}

// A long file or folder name is shortened ("..." where it is cut) so that the
// dialog fits the screen's width (Xvfb's is 1280 pixels); the file opened is the
// one named in full, which the tooltip shows.
TEST_F(Welcome, ALongFileNameIsShortenedToFitTheScreenButOpenedInFull)
{
    // Rows for a name of 147 plus 4 characters, a name of 120 wide letters, and a 140-character
    // folder holding a short file name.
    const struct
    {
        const char* what;
        wxString folder;  // inside the test folder, "" for none
        wxString name;
    } cases[] = {
        {"151 characters", "", wxString(wxUniChar('n'), 147) + ".vt6"},
        {"wide letters", "", wxString(wxUniChar('W'), 120) + ".vt6"},
        {"a long folder", wxString(wxUniChar('F'), 140), "Short.vt6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts with no open documents and an empty history, so its file is entry 1.
        manager->CloseDocuments(true);
        while (manager->GetHistoryFilesCount() > 0) manager->RemoveFileFromHistory(0);
        wxString path;
        if (c.folder.empty()) {
            path = Experiment(c.name);
        } else {
            const wxString inside = folder + "/" + c.folder;
            ASSERT_TRUE(wxFileName::Mkdir(inside));
            path = inside + "/" + c.name;
            ASSERT_TRUE(wxCopyFile(STUDYSTATION_FIXTURES_DIR "/one-group.vt6", path));
        }
        manager->AddFileToHistory(path);
        wxString shown, folderLine, tooltip;
        std::string faults;
        wxRect dialogRect, screen;
        auto dialog = Run([&](ExperimentSelectLaunchDialog& d) {
            auto* entry = Entry(d, ExperimentSelectLaunchDialog::ID_RECENT_1);
            shown = entry->GetFirstLabel()->GetLabelText();
            folderLine = entry->GetSecondLabel()->GetLabelText();
            tooltip = entry->GetToolTipText();
            dialogRect = d.GetScreenRect();
            // The cast selects wxDisplay's constructor that takes a window, giving the display the
            // dialog is on.
            screen = wxDisplay(static_cast<const wxWindow*>(&d)).GetClientArea();
            faults = TestSupport::LayoutFaults(&d).utf8_string();
            Press('1');
        });
        EXPECT_LE(dialogRect.width, 1280);
        EXPECT_LE(dialogRect.width, screen.width);
        EXPECT_EQ(faults, "");
        if (c.folder.empty()) {
            ASSERT_TRUE(shown.EndsWith("...")) << shown;
            // The shown name must be a leading part of the full name followed by "...", and must
            // keep more than 20 characters.
            EXPECT_TRUE(c.name.StartsWith(shown.Left(shown.length() - 3))) << shown;
            EXPECT_GT(shown.length(), 20u);
        } else {
            EXPECT_EQ(shown, c.name);
            // Cut in its middle: the line still closes its quotation.
            EXPECT_TRUE(folderLine.StartsWith("In \"")) << folderLine;
            EXPECT_TRUE(folderLine.EndsWith("\"")) << folderLine;
            // Shorter than the folder name alone, which shows that the folder was cut.
            EXPECT_LT(folderLine.length(), c.folder.length()) << folderLine;
        }
        EXPECT_EQ(tooltip, path);
        EXPECT_EQ(OpenFiles(), std::vector<wxString>{path});
    }
}

TEST_F(Welcome, TheConflictWarningShowsOnlyForTheConflictingRememberedSet)
{
    // The remembered set makes the choice start on entry 2 with the warning shown. Choosing entry
    // 0 must hide the warning, and returning to 2 must show it again.
    InputPlugInFolder::RememberInputSet("9901,2103");
    plugins.SetTestInputConflictsWith(kQNodeID);
    std::vector<bool> warned;
    wxString text;
    Run([&](ExperimentSelectLaunchDialog& d) {
        auto* choice = wxDynamicCast(d.FindWindow(ExperimentSelectLaunchDialog::ID_INPUT_CHOICE), wxChoice);
        wxWindow* warning = d.FindWindow(ExperimentSelectLaunchDialog::ID_CONFLICT_PANEL);
        EXPECT_EQ(choice->GetSelection(), 2);
        warned.push_back(warning->IsShownOnScreen());
        for (wxWindow* child : warning->GetChildren())
            if (auto* label = wxDynamicCast(child, wxStaticText)) text = label->GetLabelText();
        for (int entry : {0, 2}) {
            choice->SetSelection(entry);
            // SetSelection sends no event, so a wxEVT_CHOICE is built and processed by hand, as a
            // user's pick would be.
            wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
            picked.SetInt(entry);
            picked.SetEventObject(choice);
            choice->ProcessWindowEvent(picked);
            TestSupport::DeliverInput();
            warned.push_back(warning->IsShownOnScreen());
        }
        d.Close();
    });
    EXPECT_EQ(warned, (std::vector<bool>{true, false, true}));
    text.Replace("\n", " ");  // the warning is wrapped to the width of the choice's last entry
    EXPECT_EQ(text, "These 2 input devices may conflict. Go to Participant Input to modify the settings.");
}

}  // namespace
