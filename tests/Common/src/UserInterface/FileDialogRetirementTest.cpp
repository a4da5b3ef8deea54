// A retired file dialog: a save dialog with a preset name, answered without being
// shown as scripted runs answer it, then left while the event loop stalls past the
// chooser's own delays. The chooser finishes its work on a live widget (the toolkit
// warns of nothing, which the test's watcher of toolkit warnings checks), and the
// dialog is gone soon after, also when the program ends first.
#include "UserInterface/Dialogs/FileDialogRetirement.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <memory>

using TestSupport::WaitUntil;

namespace {

// Answers every modal dialog with Cancel without showing it.
class CancelEveryDialog : public wxModalDialogHook
{
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

wxFileDialog* NewSaveDialog()
{
    return new wxFileDialog(nullptr, "Save the data", wxEmptyString, "data.txt", "Text Files (*.txt)|*.txt",
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

}  // namespace

TEST(FileDialogRetirement, AnUnshownDialogIsDestroyedOnlyAfterItsChooserSettled)
{
    wxWeakRef<wxFileDialog> weak;
    {
        CancelEveryDialog hook;
        const Orbisk::FileDialogPtr dialog(NewSaveDialog());
        weak = dialog.get();
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    }
    ASSERT_TRUE(weak) << "the dialog was deleted at once";
    EXPECT_FALSE(weak->IsShown());
    // A stall of the event loop, longer than the chooser's own delays.
    wxMilliSleep(400);
    EXPECT_TRUE(WaitUntil([&] { return !weak; })) << "the retired dialog stays";
}

TEST(FileDialogRetirement, ADialogDestroyedBeforeItsRetirementEndedTakesItAlong)
{
    wxFileDialog* dialog = NewSaveDialog();
    Orbisk::RetireFileDialog(dialog);
    Orbisk::RetireFileDialog(nullptr);
    TestSupport::PumpFor(300);
    delete dialog;  // as the program's end deletes the windows left
    TestSupport::PumpFor(2500);
}
