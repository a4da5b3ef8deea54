// The dialogs of the shell, each opened as its owner opens it and worked by real keys:
// it opens with the keyboard focus on a control that does something, Escape closes it
// as its Cancel (or only) button does and keeps nothing of a change made by keys
// before it, and Return presses its default button, whose work then reaches the
// owner; where the control with the focus takes Return (a button), that control gets
// it. All rows run in one process.

#include "DialogKeys.h"
#include "DialogQueue.h"
#include "InputPlugInFolder.h"
#include "KeyboardDriver.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "VersionDoubleProcess.h"

#include "AboutVantrelPopup.h"
#include "DisplayEssentials.h"
#include "Editing/ExperimentSelectLaunchDialog.h"
#include "Editing/InputSelectLaunchDialog.h"
#include "Run/VTRunDlg.h"
#include "VTMainFrame.h"
#include "VersionCheck/VersionCheckChangeLogWindow.h"
#include "WebAddresses.h"

#include <VTCore/VTExperiment.h>
#include <VTCore/VTRunOptions.h>
#include <VTRuntime/VTCompiledExperiment.h>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Vantrel;
using DialogKeys::Key;

// The pages the program opens in the browser, recorded in place of a browser: the
// executable's own definition stands in front of the GUI library's.
static std::vector<wxString>& PagesOpened()
{
    static std::vector<wxString> pages;
    return pages;
}

bool wxLaunchDefaultBrowser(const wxString& url, int)
{
    PagesOpened().push_back(url);
    return true;
}

namespace {

class ShellKeysView : public wxView
{
public:
    bool OnCreate(wxDocument*, long) override { return true; }
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(ShellKeysView);
};
wxIMPLEMENT_DYNAMIC_CLASS(ShellKeysView, wxView);

// What the dialogs are opened on: the two input plug-ins, with no input set
// remembered (the choices start on the first), and a document manager that makes
// experiments.
struct Shell
{
    Shell()
    {
        InputPlugInFolder::ForgetInputSet();
        VTExperiment::CreateOneWxDocTemplate(&manager, wxCLASSINFO(ShellKeysView));
    }
    ~Shell() { manager.CloseDocuments(true); }

    InputPlugInFolder plugins;
    wxDocManager manager;
};

bool Uses(const VTExperiment& experiment, int plugInID)
{
    const std::vector<int>& used = experiment.GetInputPlugInIDsInUse();
    return std::find(used.begin(), used.end(), plugInID) != used.end();
}

wxChoice* DeviceChoice(wxDialog& d, int id) { return wxDynamicCast(d.FindWindow(id), wxChoice); }

using Check = std::function<void(wxDialog&)>;

struct ShellDialogRow
{
    const char* name;
    // What Escape ends it with (its Cancel button's or its close box's result), and
    // what Return ends it with when Return presses the default button.
    int cancelCode;
    int defaultCode;
    // A change made by this key in the control with the focus before Escape or Return
    // (0: the dialog keeps nothing a change could reach), and what shows it was made.
    unsigned long changeKey;
    std::function<bool(wxDialog&)> changeShown;
    // Opens the dialog as its owner does, runs `check` inside its modal loop, and then
    // says whether the change reached what OK hands to the owner.
    std::function<bool(Shell&, const Check& check)> open;
    // For a dialog that opens with the focus on a control that takes Return itself:
    // what shows that it took it. Null: Return presses the default button.
    std::function<bool()> returnTaken = {};
};

const std::vector<ShellDialogRow>& Rows()
{
    static const std::vector<ShellDialogRow> rows = {
        // The welcome window: Down moves the input choice to the test plug-in; its
        // default button starts a new experiment with it.
        {"Welcome", wxID_CANCEL, wxID_OK, XK_Down,
         [](wxDialog& d) {
             return DeviceChoice(d, ExperimentSelectLaunchDialog::ID_INPUT_CHOICE)->GetSelection() == 1;
         },
         [](Shell& shell, const Check& check) {
             {
                 DialogQueue queue;
                 queue.Then(check);
                 ExperimentSelectLaunchDialog dialog(nullptr, &shell.manager);
                 dialog.ShowModal();
                 dialog.CarryOutUserRequest();
             }
             const wxDocVector docs = shell.manager.GetDocumentsVector();
             const bool reached = docs.size() == 1 && wxDynamicCast(docs[0], VTExperiment) &&
                                  Uses(*wxDynamicCast(docs[0], VTExperiment), kTestInputID);
             EXPECT_TRUE(reached || docs.empty()) << docs.size() << " documents made";
             shell.manager.CloseDocuments(true);
             return reached;
         }},
        // The input-device dialog on an open experiment: OK loads the chosen device.
        {"Input Device", wxID_CANCEL, wxID_OK, XK_Down,
         [](wxDialog& d) { return DeviceChoice(d, InputSelectLaunchDialog::ID_INPUT_CHOICE)->GetSelection() == 1; },
         [](Shell&, const Check& check) {
             VTExperiment experiment;
             DialogQueue queue;
             queue.Then(check);
             InputSelectLaunchDialog dialog(true, nullptr, &experiment);
             dialog.ShowModal();
             EXPECT_TRUE(experiment.GetInputPlugInIDsInUse().empty() || Uses(experiment, kTestInputID));
             return Uses(experiment, kTestInputID);
         }},
        // The run dialog as the command-line run opens it: a letter in the session field;
        // its default button starts the run with the run options it wrote.
        {"Run Experiment", wxID_CANCEL, VTRunDlg::kRunID, XK_q,
         [](wxDialog& d) { return static_cast<VTRunDlg&>(d).GetSessionField()->GetValue() == "q"; },
         [](Shell&, const Check& check) {
             VTExperiment experiment;
             VTRunOptions& options = experiment.GetRunOptions();
             options.SetSessionID("before");
             DialogQueue queue;
             queue.Then(check);
             auto* dialog = new VTRunDlg(nullptr, &experiment, options, VTRunDlg::kWindowID, _("Run Experiment"),
                                         wxDefaultPosition, wxDefaultSize, VTRunDlg::kWindowStyle);
             dialog->ShowModal();
             dialog->Destroy();
             EXPECT_TRUE(options.GetSessionID() == "before" || options.GetSessionID() == "q") << options.GetSessionID();
             return options.GetSessionID() == "q";
         }},
        // The About window through the main frame's About command, whose version check
        // goes to a local port that nothing answers. Its only button is OK: both keys
        // end it with OK, and there is nothing in it to change.
        {"About",
         wxID_OK,
         wxID_OK,
         0,
         {},
         [](Shell& shell, const Check& check) {
             const std::string host = "127.0.0.1:" + std::to_string(TestSupport::UnusedLocalPort());
             const TestSupport::ScopedEnvironmentVariable updateHost("VANTREL_UPDATE_HOST", host.c_str());
             auto* frame = new VTMainFrame(&shell.manager);
             {
                 DialogQueue queue;
                 queue.Then(check);
                 wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
                 frame->OnAbout(about);
             }
             frame->Destroy();
             return false;
         }},
        // The change-log window as its creator fills it. It opens with the focus on
        // "Go to download page", which takes Return: the page opens and the window stays.
        // OK (the cancel identifier), Escape and the close box all end it with 0.
        {"Change Log",
         0,
         0,
         0,
         {},
         [](Shell&, const Check& check) {
             PagesOpened().clear();
             DialogQueue queue;
             queue.Then(check);
             auto* window = new VersionCheckChangeLogWindow(nullptr, wxID_ANY, _("Changes"), wxDefaultPosition,
                                                            wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
             window->SetChangeLogHeaderContents("6.5.4");
             window->SetChangeLogContents("Faster start-up.");
             window->ShowModal();
             window->Destroy();
             return false;
         },
         [] { return PagesOpened() == std::vector<wxString>{kUpdatePageUrl}; }},
    };
    return rows;
}

std::string Text(const wxString& text) { return text.utf8_string(); }

void CheckByKeys(Shell& shell, const ShellDialogRow& row)
{
    SCOPED_TRACE(row.name);
    for (Key key : {Key::Escape, Key::Return}) {
        const char* keyName = key == Key::Escape ? "Escape" : "Return";
        SCOPED_TRACE(keyName);
        DialogKeys::Outcome outcome;
        int shown = 0;
        bool changed = false;
        wxString changedIn;
        const bool reached = row.open(shell, [&](wxDialog& d) {
            ++shown;
            if (row.changeKey && Keyboard::Activate(&d)) {
                TestSupport::DeliverInput();
                changedIn = DialogKeys::Describe(Keyboard::Focused());
                changed = Keyboard::PressUntil(row.changeKey, Keyboard::Plain, [&] { return row.changeShown(d); });
            }
            outcome = DialogKeys::Press(d, key, false, row.cancelCode,
                                        key == Key::Return ? row.returnTaken : std::function<bool()>());
        });
        ASSERT_EQ(shown, 1) << "the dialog did not open";
        EXPECT_EQ(Text(outcome.startFault), "") << "when it opened";
        EXPECT_TRUE(outcome.opened.empty()) << keyName << " opened another dialog";
        if (row.changeKey) {
            EXPECT_TRUE(changed) << "its key for a change did nothing in " << Text(changedIn);
            EXPECT_EQ(Text(changedIn), Text(outcome.startFocus)) << "the change moved the focus";
        }
        if (key == Key::Escape) {
            EXPECT_TRUE(outcome.closed) << "Escape left it open; the focus was on " << Text(outcome.startFocus);
            if (outcome.closed) EXPECT_EQ(outcome.code, row.cancelCode) << "Escape's result is not its Cancel's";
            EXPECT_FALSE(reached) << "Escape kept the change";
        } else if (row.returnTaken) {
            EXPECT_TRUE(outcome.returnTaken) << "Return did not reach " << Text(outcome.startFocus);
        } else {
            EXPECT_TRUE(outcome.closed) << "Return did not press the default button; the focus was on "
                                        << Text(outcome.startFocus);
            if (outcome.closed) EXPECT_EQ(outcome.code, row.defaultCode) << "Return's result is not its default's";
            if (row.changeKey) EXPECT_TRUE(reached) << "OK's work did not reach the owner";
        }
    }
}

TEST(ShellDialogKeys, EveryDialogOfTheShellByEscapeAndReturn)
{
    EnsureThatGUIDisplayEssentialsAreInitialized();
    RegisterRuntimeWithCore();
    Shell shell;
    for (const ShellDialogRow& row : Rows()) CheckByKeys(shell, row);
    TestSupport::WaitForDestroyedWindows();
}

}  // namespace
