// The participant input dialog with real windows and clicks: devices ticked and
// unticked (the experiment's input list follows, through a save and a reopening), the
// conflict sheet, Done with nothing ticked, and each device's responses added, edited,
// reordered and deleted through its panel's buttons and the response editor; the
// devices ticked from the keyboard, and left alone in a locked experiment.

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <ResponseDialogs/VTParticipantInputDlg.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTPlugInCommon/VTListViews.h>
#include <VTPlugInCommon/VTPanels.h>
#include <VTRuntime/VTCompiledExperiment.h>
#include <VTRuntime/VTPlugIn.h>

#include <functional>
#include <memory>

#include "DialogQueue.h"
#include "EditorDriver.h"
#include "KeyboardDriver.h"
#include "TestSupport.h"
#include "WindowLayout.h"

#include <X11/keysym.h>
#include "ParticipantInputFixture.h"

using Vantrel::VTResponse;

namespace {

// Whether the dialog's title or one of its texts includes `text` (texts wrapped to
// the sheet's width read as one line).
bool Says(wxDialog& dialog, const wxString& text)
{
    if (dialog.GetTitle().Contains(text)) return true;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            wxString shown = label->GetLabel();
            shown.Replace("\n", " ");
            if (shown.Contains(text)) return true;
        }
    return false;
}

// Clicks the dialog's button labelled `label`.
void ClickButtonLabelled(wxDialog& dialog, const wxString& label)
{
    for (wxWindow* child : dialog.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
            if (button->GetLabel() == label) {
                TestSupport::ClickWindow(button);
                return;
            }
    ADD_FAILURE() << "no button " << label;
}

class ParticipantInput : public ParticipantInputFixture
{
protected:
    ParticipantInput() : ParticipantInputFixture(RESPONSE_FORM_PLUGIN_DIR) {}

    // The response editor's script: name, key, then OK.
    static std::function<void(wxDialog&)> FillResponse(const wxString& name, int key)
    {
        return [name, key](wxDialog& editor) {
            if (!name.empty()) EditorDriver::Enter(editor, "text_name", name);
            dynamic_cast<wxSpinCtrl*>(EditorDriver::Find(editor, "spin_key"))->SetValue(key);
            EditorDriver::Click(editor, "wxID_OK");
        };
    }
};

}  // namespace

TEST_F(ParticipantInput, DevicesAreTickedAndTheInputListFollowsThroughSaveAndReopen)
{
    std::vector<wxString> rows;
    std::vector<bool> checked;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        auto* devices = Devices(dialog);
        ASSERT_TRUE(devices);
        for (long row = 0; row < devices->GetItemCount(); ++row) {
            rows.push_back(devices->GetItemText(row));
            checked.push_back(devices->IsChecked(row));
        }
    });
    EXPECT_EQ(rows, (std::vector<wxString>{"Keyboard", "Response Form", "Response Form B"}));
    EXPECT_EQ(checked, (std::vector<bool>{true, false, false}));
    // Looking is no change.
    EXPECT_FALSE(experiment->IsModified());

    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        auto* devices = Devices(dialog);
        ClickRow(devices, 1, true);
        EXPECT_TRUE(devices->IsChecked(1));
        // Ticked: its settings panel shows, with its responses list.
        EXPECT_TRUE(EditorDriver::Find(dialog, "panel_switcher_main")->IsShown());
        EXPECT_TRUE(ResponsesList(dialog));
        ClickRow(devices, 0, true);
        EXPECT_FALSE(devices->IsChecked(0));
        // Unticked and selected: the picture shows instead.
        EXPECT_TRUE(EditorDriver::Find(dialog, "panel_switcher_bmp")->IsShown());
        EXPECT_FALSE(EditorDriver::Find(dialog, "panel_switcher_main")->IsShown());
    });
    EXPECT_EQ(experiment->GetInputPlugInIDsInUse(), std::vector<int>{9902});
    EXPECT_TRUE(experiment->IsModified());

    const std::string file = TestSupport::MakeTempFolder("input") + "/devices.vt6";
    ASSERT_TRUE(experiment->OnSaveDocument(wxString::FromUTF8(file))) << TestSupport::LogAsText();
    Vantrel::VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(wxString::FromUTF8(file))) << TestSupport::LogAsText();
    EXPECT_EQ(reopened.GetInputPlugInIDsInUse(), std::vector<int>{9902});
}

// A second device that conflicts with a ticked one opens the sheet naming it; the
// device is ticked all the same.
TEST_F(ParticipantInput, TickingAConflictingDeviceShowsTheSheet)
{
    experiment->LoadInputPluginByID(9902);
    bool named = false, explained = false;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        nested->Then([&](wxDialog& sheet) {
            named = Says(sheet, "This input device may conflict with Response Form.");
            explained = Says(sheet, "However, both can be used if they are each set to only look for input when a "
                                    "correct response has been defined.");
            ClickButtonLabelled(sheet, "OK");
        });
        ClickRow(Devices(dialog), 2, true);
        EXPECT_TRUE(Devices(dialog)->IsChecked(2));
    });
    EXPECT_TRUE(named);
    EXPECT_TRUE(explained);
    EXPECT_EQ(experiment->GetInputPlugInIDsInUse(), (std::vector<int>{2100, 9902, 9903}));
}

// Done with nothing ticked says why and keeps the dialog open.
TEST_F(ParticipantInput, DoneWithNothingTickedIsRefused)
{
    bool stayed = false, explained = false;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        ClickRow(Devices(dialog), 0, true);
        nested->Then([&](wxDialog& alert) {
            explained = Says(alert, "No participant input devices") &&
                        Says(alert, "Experiments must have at least one input device selected.");
            ClickButtonLabelled(alert, "OK");
        });
        EditorDriver::Click(dialog, "wxID_CANCEL");
        EditorDriver::Settle();
        stayed = dialog.IsShown();
        ClickRow(Devices(dialog), 0, true);
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(explained);
    EXPECT_EQ(experiment->GetInputPlugInIDsInUse(), std::vector<int>{2100});
}

// A device's responses: New and Edit open its own response editor, Up reorders the
// experiment's responses, Delete asks and removes; the list shows the device's only.
TEST_F(ParticipantInput, ResponsesAreAddedEditedReorderedAndDeletedPerDevice)
{
    experiment->LoadInputPluginByID(9902);
    Vantrel::VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
    std::vector<wxString> shown;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        // Ticking again and again leaves one handler per panel: each New opens one editor.
        ClickRow(Devices(dialog), 0, true);
        ClickRow(Devices(dialog), 0, true);
        ClickRow(Devices(dialog), 1, false);
        Vantrel::VTSimpleListView* list = ResponsesList(dialog);
        ASSERT_TRUE(list);
        nested->Then(FillResponse("Key one", 1));
        ClickPanelButton(dialog, "ID_NEW");
        nested->Then(FillResponse("Key two", 2));
        ClickPanelButton(dialog, "ID_NEW");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return list->GetItemCount() == 2; }));

        list->SetSelection(0);
        nested->Then(FillResponse("Key one edited", 5));
        ClickPanelButton(dialog, "ID_EDIT");

        list->SetSelection(1);
        ClickPanelButton(dialog, "ID_UP");

        ASSERT_TRUE(TestSupport::WaitUntil([&] { return list->GetItemCount() == 2; }));
        for (int row = 0; row < list->GetItemCount(); ++row) shown.push_back(list->GetItemText(row));
        list->SetSelection(1);
        ClickPanelButton(dialog, "ID_DELETE");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return list->GetItemCount() == 1; }));
    });
    Vantrel::VTDeletionMgr::SetAnswerer({});
    EXPECT_EQ(shown, (std::vector<wxString>{"Key two", "Key one edited"}));
    EXPECT_EQ(ResponseNames(9902), std::vector<wxString>{"Key two"});
    Vantrel::VTElementsList& all = experiment->GetElementsOfType(Vantrel::ElementType::Response);
    ASSERT_EQ(all.Size(), 1u);
    EXPECT_EQ(static_cast<VTResponse*>(all[0])->GetKeyCode(), 2);
    EXPECT_TRUE(experiment->IsModified());
}

// The devices from the keyboard alone: Tab reaches the list, the arrows move in it and
// Space ticks and unticks a device as a click does. In a locked experiment the marks
// are greyed and Space changes nothing.
TEST_F(ParticipantInput, SpaceTicksAndUnticksADeviceAsAClickDoesUnlessLocked)
{
    auto moveTo = [](Vantrel::VTListCtrlCheckableSimple* devices, int row) {
        for (int press = 0; press < 5 && devices->GetSelection() != row; ++press) {
            const int before = devices->GetSelection();
            Keyboard::PressUntil(devices->GetSelection() < row ? XK_Down : XK_Up, Keyboard::Plain,
                                 [&] { return devices->GetSelection() != before; });
        }
        return devices->GetSelection() == row;
    };
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        auto* devices = Devices(dialog);
        EXPECT_EQ(TestSupport::CutOffControls(&dialog).utf8_string(), "");
        ASSERT_TRUE(Keyboard::Focus(&dialog));
        ASSERT_TRUE(Keyboard::TabTo(devices)) << "the devices are out of the Tab order";
        ASSERT_TRUE(moveTo(devices, 1)) << "the arrows do not move in the devices";
        ASSERT_TRUE(Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return devices->IsChecked(1); }));
        EXPECT_TRUE(EditorDriver::Find(dialog, "panel_switcher_main")->IsShown()) << "its settings show";
        ASSERT_TRUE(moveTo(devices, 0));
        ASSERT_TRUE(Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return !devices->IsChecked(0); }));
    });
    EXPECT_EQ(experiment->GetInputPlugInIDsInUse(), std::vector<int>{9902});
    // A device without a picture of its own is no error.
    EXPECT_FALSE(TestSupport::LogContains("device_picture")) << TestSupport::LogAsText();

    experiment->SetLocked(true, "Locked for the test");
    experiment->Modify(false);
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        auto* devices = Devices(dialog);
        EXPECT_FALSE(devices->ChecksEnabled()) << "the marks are shown greyed";
        ASSERT_TRUE(Keyboard::Focus(&dialog));
        ASSERT_TRUE(Keyboard::TabTo(devices));
        ASSERT_TRUE(moveTo(devices, 0));
        Keyboard::Press(XK_space);
        EditorDriver::Settle();
        EXPECT_FALSE(devices->IsChecked(0));
        ASSERT_TRUE(moveTo(devices, 1));
        Keyboard::Press(XK_space);
        EditorDriver::Settle();
        EXPECT_TRUE(devices->IsChecked(1));
    });
    EXPECT_EQ(experiment->GetInputPlugInIDsInUse(), std::vector<int>{9902});
    EXPECT_FALSE(experiment->IsModified());
}
