// The shipped devices' responses worked from the keyboard alone, as a new user
// does: the keyboard response's key field takes no modifier alone and keeps its key
// when left by Shift+Tab, Return in the name field presses OK, the focus is back in
// the participant input dialog when the response editor closes, Tab stops only at
// controls that do something (also after Space ticks a device), a locked
// experiment offers no Up and Down, and the response lists show no empty header.

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/button.h>
#include <wx/listctrl.h>

#include <ResponseDialogs/GUIDialogOnScreenResponse.h>
#include <ResponseDialogs/KeyCaptureField.h>
#include <ResponseDialogs/VTParticipantInputDlg.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTPlugInCommon/VTListViews.h>

#include <X11/keysym.h>

#include "KeyboardDriver.h"
#include "ParticipantInputFixture.h"
#include "WindowLayout.h"

using Vantrel::VTResponse;
namespace InputPlugIn = Vantrel::InputPlugIn;

namespace {

class ResponsesByKeys : public ParticipantInputFixture
{
protected:
    ResponsesByKeys() : ParticipantInputFixture(PLUGIN_DIR) {}

    static wxWindow* PanelButton(wxDialog& dialog, const char* name)
    {
        return wxWindow::FindWindowByName(name, SelectedPage(dialog));
    }
    // Moves the devices list's selection to `row` with the arrows.
    static bool MoveTo(Vantrel::VTListCtrlCheckableSimple* devices, long row)
    {
        for (int press = 0; press < 6 && devices->GetSelection() != row; ++press) {
            const int before = devices->GetSelection();
            Keyboard::PressUntil(devices->GetSelection() < row ? XK_Down : XK_Up, Keyboard::Plain,
                                 [&] { return devices->GetSelection() != before; });
        }
        return devices->GetSelection() == row;
    }
    void AddKeyResponse(const wxString& name, int key)
    {
        auto* response = new VTResponse(experiment.get());
        response->SetName(name);
        response->SetPlugInID(InputPlugIn::Keyboard);
        response->SetKeyCode(key);
        experiment->GetElementsOfType(Vantrel::ElementType::Response).AddElement(response, -1);
    }
};

}  // namespace

// New by Space, `k` in the key field, Shift+Tab out of it and the modifiers alone in
// it: the key stays K. Return in the name field presses OK; the focus is back in the
// participant input dialog, where Tab goes on. Saved and reopened, the response
// answers to K.
TEST_F(ResponsesByKeys, AModifierAloneIsNoKeyAndReturnPressesOK)
{
    wxString afterK, afterShiftTab, afterModifiers;
    bool leftBackwards = false, closedByReturn = false, focusBack = false, tabStaysInside = false;
    wxWindow* editorParent = nullptr;
    wxWindow* inputDialog = nullptr;
    wxWindow* inputParent = nullptr;
    wxWindow* defaultItem = nullptr;
    wxWindow* okButton = nullptr;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        inputDialog = &dialog;
        inputParent = dialog.GetParent();
        nested->Then([&](wxDialog& editor) {
            editorParent = editor.GetParent();
            defaultItem = editor.GetDefaultItem();
            okButton = EditorDriver::Find(editor, "wxID_OK");
            auto* field = dynamic_cast<Vantrel::KeyCaptureField*>(EditorDriver::Find(editor, "text_key"));
            wxTextCtrl* name = EditorDriver::NameCtrl(editor);
            ASSERT_TRUE(field && name);
            ASSERT_TRUE(Keyboard::Focus(field));
            ASSERT_TRUE(Keyboard::PressUntil(XK_k, Keyboard::Plain, [&] { return field->GetKey() != 0; }));
            afterK = field->GetValue();
            Keyboard::Press(XK_Tab, Keyboard::Shift);
            leftBackwards = TestSupport::WaitUntil([&] { return Keyboard::HasFocusWithin(name); });
            afterShiftTab = field->GetValue();
            ASSERT_TRUE(Keyboard::Focus(field));
            for (unsigned long modifier : {XK_Shift_L, XK_Control_L, XK_Alt_L}) Keyboard::Press(modifier);
            afterModifiers = field->GetValue();
            ASSERT_TRUE(Keyboard::TabTo(name, true));
            closedByReturn = Keyboard::PressUntil(XK_Return, Keyboard::Plain, [&] { return !editor.IsShown(); });
        });
        ASSERT_TRUE(Keyboard::Focus(&dialog));
        wxWindow* newButton = PanelButton(dialog, "ID_NEW");
        ASSERT_TRUE(Keyboard::TabTo(newButton)) << "New is out of the Tab order";
        Keyboard::Press(XK_space);
        focusBack = TestSupport::WaitUntil([&] { return Keyboard::HasFocusWithin(&dialog); });
        Keyboard::Press(XK_Tab);
        tabStaysInside = Keyboard::HasFocusWithin(&dialog);
    });
    EXPECT_EQ(inputParent, host) << "the participant input dialog belongs to the window that opened it";
    EXPECT_EQ(editorParent, inputDialog) << "the response editor belongs to the dialog that opened it";
    EXPECT_NE(defaultItem, nullptr);
    EXPECT_EQ(defaultItem, okButton) << "OK is the editor's default button";
    EXPECT_EQ(afterK, "K");
    EXPECT_TRUE(leftBackwards) << "Shift+Tab did not leave the key field";
    EXPECT_EQ(afterShiftTab, "K") << "Shift+Tab changed the key";
    EXPECT_EQ(afterModifiers, "K") << "a modifier alone was taken as the key";
    EXPECT_TRUE(closedByReturn) << "Return in the name field did not press OK";
    EXPECT_TRUE(focusBack) << "the focus did not come back to the participant input dialog";
    EXPECT_TRUE(tabStaysInside);

    const std::string file = TestSupport::MakeTempFolder("keys") + "/keys.vt6";
    ASSERT_TRUE(experiment->OnSaveDocument(wxString::FromUTF8(file))) << TestSupport::LogAsText();
    Vantrel::VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(wxString::FromUTF8(file))) << TestSupport::LogAsText();
    std::vector<int> keys;
    Vantrel::VTElementsList& all = reopened.GetElementsOfType(Vantrel::ElementType::Response);
    for (size_t i = 0; i < all.Size(); ++i)
        if (auto* r = dynamic_cast<VTResponse*>(all[i]); r && r->GetPlugInID() == InputPlugIn::Keyboard)
            keys.push_back(r->GetKeyCode());
    EXPECT_EQ(keys, std::vector<int>{'K'});
}

// Tab walks every device's page and stops only at controls that do something: not
// at the help text, also after Space ticked the q-node; the response lists have no
// header row, and every text shows whole on each page, also back on the q-node's
// after the mouse's.
TEST_F(ResponsesByKeys, TabStopsOnlyAtControlsAndTheListsHaveNoEmptyHeader)
{
    AddKeyResponse("A", 'A');
    std::vector<std::string> idle, cutOff;
    std::vector<bool> headers;
    bool focusStayed = false;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        auto* devices = Devices(dialog);
        ASSERT_TRUE(Keyboard::Focus(&dialog));
        ASSERT_TRUE(Keyboard::TabTo(devices));
        headers.push_back(!ResponsesList(dialog)->HasFlag(wxLC_NO_HEADER));
        idle.push_back(Keyboard::IdleStops(Keyboard::TabStops()).utf8_string());
        cutOff.push_back(TestSupport::CutOffControls(&dialog).utf8_string());

        for (const char* device : {"q-node", "Mouse"}) {
            ASSERT_TRUE(Keyboard::TabTo(devices));
            ASSERT_TRUE(MoveTo(devices, RowOf(dialog, device))) << device;
            const long row = devices->GetSelection();
            ASSERT_TRUE(Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return devices->IsChecked(row); }))
                << device;
            EditorDriver::Settle();
            if (wxString(device) == "q-node") {
                focusStayed = Keyboard::HasFocusWithin(devices);
            }
            headers.push_back(!ResponsesList(dialog)->HasFlag(wxLC_NO_HEADER));
            cutOff.push_back(TestSupport::CutOffControls(&dialog).utf8_string());
            ASSERT_TRUE(Keyboard::TabTo(devices));
            idle.push_back(Keyboard::IdleStops(Keyboard::TabStops()).utf8_string());
        }
        ASSERT_TRUE(Keyboard::TabTo(devices));
        ASSERT_TRUE(MoveTo(devices, RowOf(dialog, "q-node")));
        EditorDriver::Settle();
        cutOff.push_back(TestSupport::CutOffControls(&dialog).utf8_string());
    });
    EXPECT_EQ(headers, (std::vector<bool>{false, false, false})) << "a response list shows a header row";
    for (size_t page = 0; page < idle.size(); ++page) EXPECT_EQ(idle[page], "") << "device page " << page;
    ASSERT_EQ(cutOff.size(), 4u);
    for (size_t page = 0; page < cutOff.size(); ++page) EXPECT_EQ(cutOff[page], "") << "device page " << page;
    EXPECT_TRUE(focusStayed) << "ticking the q-node took the focus off the devices";
}

// In a locked experiment Up and Down are disabled like everything that would change
// the responses; nothing moves, and the document stays unmodified.
TEST_F(ResponsesByKeys, ALockedExperimentOffersNoUpAndDown)
{
    AddKeyResponse("A", 'A');
    AddKeyResponse("B", 'B');
    experiment->SetLocked(true, "Locked while its data is collected.");
    experiment->Modify(false);
    bool upOffered = true, downOffered = true, offeredUnlocked = false;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        Vantrel::VTSimpleListView* list = ResponsesList(dialog);
        ASSERT_TRUE(list);
        list->SetSelection(0);
        EditorDriver::Settle();
        downOffered = PanelButton(dialog, "ID_DOWN")->IsEnabled();
        list->SetSelection(1);
        EditorDriver::Settle();
        upOffered = PanelButton(dialog, "ID_UP")->IsEnabled();
        ASSERT_TRUE(Keyboard::Focus(list));
        for (wxWindow* stop : Keyboard::TabStops())
            EXPECT_TRUE(stop != PanelButton(dialog, "ID_UP") && stop != PanelButton(dialog, "ID_DOWN"));
    });
    EXPECT_FALSE(upOffered);
    EXPECT_FALSE(downOffered);
    experiment->SetLocked(false, wxString());
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        ResponsesList(dialog)->SetSelection(1);
        EditorDriver::Settle();
        offeredUnlocked = PanelButton(dialog, "ID_UP")->IsEnabled();
    });
    EXPECT_TRUE(offeredUnlocked);
    EXPECT_FALSE(experiment->IsModified());
}

// Return in the name field presses OK in every device's response editor: the
// response is made with the name typed.
TEST_F(ResponsesByKeys, ReturnInTheNameFieldPressesOKInEveryDevicesEditor)
{
    struct Device
    {
        const char* row;
        int id;
        const char* name;
    };
    const Device devices[] = {{"q-node", InputPlugIn::QNode, "Typed line"},
                              {"Mouse", InputPlugIn::Mouse, "Typed area"}};
    for (const Device& device : devices) {
        SCOPED_TRACE(device.row);
        bool closedByReturn = false;
        Open([&](Vantrel::VTParticipantInputDlg& dialog) {
            ClickRow(Devices(dialog), RowOf(dialog, device.row), true);
            nested->Then([&](wxDialog& editor) {
                wxTextCtrl* name = dynamic_cast<wxTextCtrl*>(EditorDriver::Find(editor, "text_name"));
                if (!name) name = dynamic_cast<wxTextCtrl*>(editor.FindWindow(GUIDialogOnScreenResponse::ID_NAME));
                ASSERT_TRUE(name);
                ASSERT_TRUE(Keyboard::Focus(name));
                name->SelectAll();
                Keyboard::Type(device.name);
                closedByReturn = Keyboard::PressUntil(XK_Return, Keyboard::Plain, [&] { return !editor.IsShown(); });
            });
            ClickPanelButton(dialog, "ID_NEW");
        });
        EXPECT_TRUE(closedByReturn);
        const std::vector<wxString> names = ResponseNames(device.id);
        EXPECT_NE(std::find(names.begin(), names.end(), wxString(device.name)), names.end());
    }
}
