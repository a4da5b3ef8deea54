// The responses of the devices the program ships, made in the participant input
// dialog with real clicks and key presses: the keyboard's response editor takes the
// next key pressed, the mouse's New and Edit open the on-screen response editor, the
// q-node's its own editor with its line and press or release. Per device New, Edit,
// Delete, Up, Down and Preview; ticking a device brings its default responses; a
// locked experiment creates, deletes and reorders nothing.

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <ResponseDialogs/GUIDialogOnScreenResponse.h>
#include <ResponseDialogs/KeyCaptureField.h>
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
#include <tuple>
#include <utility>

#include "ParticipantInputFixture.h"

using Vantrel::VTResponse;
namespace InputPlugIn = Vantrel::InputPlugIn;

namespace {

// A key pressed and released through the X server, to whatever has the focus.
void PressKey(int key)
{
    wxUIActionSimulator sim;
    sim.Char(key);
    TestSupport::DeliverInput();
}

// The keyboard response editor's key field, clicked so that it has the focus.
Vantrel::KeyCaptureField* FocusKeyField(wxDialog& editor)
{
    auto* field = dynamic_cast<Vantrel::KeyCaptureField*>(EditorDriver::Find(editor, "text_key"));
    EXPECT_TRUE(field);
    if (!field) return nullptr;
    TestSupport::ClickWindow(field);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return wxWindow::FindFocus() == field; }));
    return field;
}

class DeviceResponses : public ParticipantInputFixture
{
protected:
    DeviceResponses() : ParticipantInputFixture(PLUGIN_DIR) {}

    void SetUp() override
    {
        ParticipantInputFixture::SetUp();
        Vantrel::VTDeletionMgr::SetAnswerer([this](wxWindow*, const wxString& question) {
            questions.push_back(question);
            return answer;
        });
    }
    void TearDown() override
    {
        Vantrel::VTDeletionMgr::SetAnswerer({});
        ParticipantInputFixture::TearDown();
    }
    static void ClickRow(wxDialog& dialog, long row, bool onIcon)
    {
        ParticipantInputFixture::ClickRow(Devices(dialog), row, onIcon);
    }
    static std::vector<wxString> Shown(wxDialog& dialog)
    {
        std::vector<wxString> rows;
        if (Vantrel::VTSimpleListView* list = ResponsesList(dialog))
            for (int row = 0; row < list->GetItemCount(); ++row) rows.push_back(list->GetItemText(row));
        return rows;
    }
    static void SelectResponse(wxDialog& dialog, const wxString& name)
    {
        Vantrel::VTSimpleListView* list = ResponsesList(dialog);
        ASSERT_TRUE(list);
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row) == name) {
                list->SetSelection(row);
                EditorDriver::Settle();
                return;
            }
        ADD_FAILURE() << "no response " << name;
    }
    // Clicks the selected device's Preview and ends the presentation it shows with a
    // confirmed Escape there; whether the screen was shown, and whether the dialog
    // was back afterwards. (The input dialog, out of sight meanwhile, does not take
    // the Escape.) The screen is clicked for the keyboard's focus, which no window
    // manager gives it.
    std::pair<bool, bool> Preview(wxDialog& dialog)
    {
        nested->Answer(wxID_YES);
        wxTimer escape;
        wxWindow* screen = nullptr;
        int clicks = 0;
        escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!screen)
                for (wxWindow* top : wxTopLevelWindows)
                    if (top != host && top->IsShown() && dynamic_cast<wxFrame*>(top)) screen = top;
            if (!screen) return;
            if (clicks++ < 1) {
                TestSupport::ClickWindow(screen);
                return;
            }
            escape.Stop();
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
        escape.Start(500);
        ClickPanelButton(dialog, "ID_PREVIEW");
        const bool ended = TestSupport::WaitUntil([&] { return dialog.IsShown(); });
        return {screen != nullptr, ended};
    }
    VTResponse* AddKeyResponse(const wxString& name, int key)
    {
        auto* response = new VTResponse(experiment.get());
        response->SetName(name);
        response->SetPlugInID(InputPlugIn::Keyboard);
        response->SetKeyCode(key);
        experiment->GetElementsOfType(Vantrel::ElementType::Response).AddElement(response, -1);
        return response;
    }

    std::vector<wxString> questions;
    bool answer = true;
};

}  // namespace

// New takes the next key pressed (Tab moves on and Escape cancels, neither is taken);
// an existing document's key response is listed and edited in place.
TEST_F(DeviceResponses, KeyboardResponsesTakeTheNextKeyPressed)
{
    VTResponse* existing = AddKeyResponse("Yes", 'Y');
    const auto existingID = existing->GetID();
    wxString title, shownBefore, afterTab, shownExisting, nameAfterEdit;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        ASSERT_TRUE(SelectedPage(dialog));
        EXPECT_EQ(Shown(dialog), std::vector<wxString>{"Yes"});

        nested->Then([&](wxDialog& editor) {
            title = editor.GetTitle();
            Vantrel::KeyCaptureField* field = FocusKeyField(editor);
            ASSERT_TRUE(field);
            shownBefore = field->GetValue();
            PressKey(WXK_TAB);
            afterTab = field->GetValue();
            EXPECT_NE(wxWindow::FindFocus(), field);  // Tab moved on
            FocusKeyField(editor);
            PressKey('f');
            EXPECT_EQ(field->GetValue(), "F");
            EXPECT_EQ(EditorDriver::NameCtrl(editor)->GetValue(), "F");  // named after its key
            EditorDriver::Click(editor, "wxID_OK");
        });
        ClickPanelButton(dialog, "ID_NEW");

        nested->Then([&](wxDialog& editor) {
            FocusKeyField(editor);
            PressKey('j');
            dynamic_cast<wxChoice*>(EditorDriver::Find(editor, "choice_phase"))->SetSelection(1);
            EditorDriver::Click(editor, "wxID_OK");
        });
        ClickPanelButton(dialog, "ID_NEW");

        // Escape is the dialog's: it cancels and makes nothing.
        nested->Then([&](wxDialog& editor) {
            FocusKeyField(editor);
            PressKey(WXK_ESCAPE);
            EXPECT_TRUE(TestSupport::WaitUntil([&] { return !editor.IsShown(); }));
        });
        ClickPanelButton(dialog, "ID_NEW");

        SelectResponse(dialog, "Yes");
        nested->Then([&](wxDialog& editor) {
            Vantrel::KeyCaptureField* field = FocusKeyField(editor);
            ASSERT_TRUE(field);
            shownExisting = field->GetValue();
            PressKey(WXK_SPACE);
            nameAfterEdit = EditorDriver::NameCtrl(editor)->GetValue();
            EditorDriver::Click(editor, "wxID_OK");
        });
        ClickPanelButton(dialog, "ID_EDIT");
        EXPECT_EQ(Shown(dialog), (std::vector<wxString>{"Yes", "F", "J"}));
    });
    EXPECT_EQ(title, "Keyboard Response");
    EXPECT_EQ(shownBefore, "");
    EXPECT_EQ(afterTab, "");
    EXPECT_EQ(shownExisting, "Y");
    EXPECT_EQ(nameAfterEdit, "Yes");  // a name of the user's own stays

    const std::vector<VTResponse*> keys = ResponsesOf(InputPlugIn::Keyboard);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], existing);
    EXPECT_EQ(keys[0]->GetID(), existingID);
    EXPECT_EQ(keys[0]->GetKeyCode(), int(WXK_SPACE));
    EXPECT_EQ(keys[1]->GetKeyCode(), int('F'));
    EXPECT_EQ(keys[1]->GetPhase(), 1);
    EXPECT_EQ(keys[2]->GetKeyCode(), int('J'));
    EXPECT_EQ(keys[2]->GetPhase(), 2);
    EXPECT_TRUE(experiment->IsModified());
}

// Up, Down and Delete reorder and remove the keyboard's responses in the experiment;
// Preview is offered while a response is listed, and shows the presentation screen
// until Escape there is confirmed.
TEST_F(DeviceResponses, KeyboardResponsesAreReorderedDeletedAndPreviewed)
{
    AddKeyResponse("A", 'A');
    AddKeyResponse("B", 'B');
    AddKeyResponse("C", 'C');
    bool previewOffered = false, previewShown = false, previewEnded = false, previewWithdrawn = false;
    auto helpPage = [](wxDialog& dialog) {
        auto* book =
            dynamic_cast<wxBookCtrlBase*>(wxWindow::FindWindowByName("book_for_helptext", SelectedPage(dialog)));
        return book ? book->GetSelection() : -1;
    };
    int helpWithMany = -1, helpWithOne = -1;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        // The help on the order of responses shows while there are several.
        helpWithMany = helpPage(dialog);
        SelectResponse(dialog, "C");
        ClickPanelButton(dialog, "ID_UP");
        EXPECT_EQ(Shown(dialog), (std::vector<wxString>{"A", "C", "B"}));
        SelectResponse(dialog, "A");
        ClickPanelButton(dialog, "ID_DOWN");
        EXPECT_EQ(Shown(dialog), (std::vector<wxString>{"C", "A", "B"}));
        SelectResponse(dialog, "A");
        ClickPanelButton(dialog, "ID_DELETE");
        EXPECT_EQ(Shown(dialog), (std::vector<wxString>{"C", "B"}));

        wxWindow* preview = wxWindow::FindWindowByName("ID_PREVIEW", SelectedPage(dialog));
        ASSERT_TRUE(preview);
        previewOffered = TestSupport::WaitUntil([&] { return preview->IsEnabled(); });
        std::tie(previewShown, previewEnded) = Preview(dialog);
        SelectResponse(dialog, "C");
        ClickPanelButton(dialog, "ID_DELETE");
        helpWithOne = helpPage(dialog);
        SelectResponse(dialog, "B");
        ClickPanelButton(dialog, "ID_DELETE");
        previewWithdrawn = TestSupport::WaitUntil([&] { return !preview->IsEnabled(); });
    });
    EXPECT_TRUE(previewOffered);
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(previewEnded);
    EXPECT_TRUE(previewWithdrawn);
    EXPECT_EQ(helpWithMany, 0);
    EXPECT_EQ(helpWithOne, 1);
    EXPECT_TRUE(ResponseNames(InputPlugIn::Keyboard).empty());
    EXPECT_EQ(questions.size(), 3u);
}

// Ticking the mouse brings its default buttons; New and Edit open the on-screen
// response editor; unticking asks before its responses go.
TEST_F(DeviceResponses, MouseResponsesAreMadeInTheOnScreenEditor)
{
    using D = GUIDialogOnScreenResponse;
    wxString title;
    std::vector<wxString> defaults, afterMoves;
    bool previewShown = false, previewEnded = false;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        const long mouse = RowOf(dialog, "Mouse");
        ClickRow(dialog, mouse, true);
        ASSERT_TRUE(Devices(dialog)->IsChecked(mouse));
        defaults = Shown(dialog);

        nested->Then([&](wxDialog& editor) {
            title = editor.GetTitle();
            auto* name = dynamic_cast<wxTextCtrl*>(editor.FindWindow(D::ID_NAME));
            ASSERT_TRUE(name);
            name->SetValue("Corner");
            TestSupport::ClickWindow(editor.FindWindow(D::ID_SPECIFIC));
            dynamic_cast<wxSpinCtrl*>(editor.FindWindow(D::ID_X))->SetValue(300);
            dynamic_cast<wxSpinCtrl*>(editor.FindWindow(D::ID_Y))->SetValue(-200);
            dynamic_cast<wxSpinCtrl*>(editor.FindWindow(D::ID_WIDTH))->SetValue(100);
            dynamic_cast<wxSpinCtrl*>(editor.FindWindow(D::ID_HEIGHT))->SetValue(80);
            EditorDriver::Click(editor, "wxID_OK");
        });
        ClickPanelButton(dialog, "ID_NEW");

        std::tie(previewShown, previewEnded) = Preview(dialog);
        SelectResponse(dialog, "Left Button");
        nested->Then([&](wxDialog& editor) {
            TestSupport::ClickWindow(editor.FindWindow(D::ID_AUTOMATIC));
            EditorDriver::Click(editor, "wxID_OK");
        });
        ClickPanelButton(dialog, "ID_EDIT");

        SelectResponse(dialog, "Corner");
        ClickPanelButton(dialog, "ID_UP");
        SelectResponse(dialog, "Left Button");
        ClickPanelButton(dialog, "ID_DOWN");
        afterMoves = Shown(dialog);
        SelectResponse(dialog, "Right Button");
        ClickPanelButton(dialog, "ID_DELETE");
    });
    EXPECT_EQ(title, "Mouse Response");
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(previewEnded);
    EXPECT_EQ(defaults, (std::vector<wxString>{"Left Button", "Right Button"}));
    EXPECT_EQ(afterMoves, (std::vector<wxString>{"Corner", "Left Button", "Right Button"}));
    const std::vector<VTResponse*> mouse = ResponsesOf(InputPlugIn::Mouse);
    ASSERT_EQ(mouse.size(), 2u);
    EXPECT_EQ(mouse[0]->GetName(), "Corner");
    EXPECT_EQ(mouse[0]->GetRegionMode(), VTResponse::kRegionModeSpecific);
    // Made new, it answers to the action its editor showed: any mouse button, pressed.
    EXPECT_EQ(mouse[0]->GetKeyCode(), int(VantrelSDK::VTSdkOnScreenResp::CODE_ANY_MOUSE_BUTTON));
    EXPECT_EQ(mouse[0]->GetPhase(), 1);
    int x, y, w, h;
    mouse[0]->GetRegion(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({300, -200, 100, 80}));
    EXPECT_EQ(mouse[1]->GetName(), "Left Button");
    EXPECT_EQ(mouse[1]->GetRegionMode(), VTResponse::kRegionModeAutomatic);
    EXPECT_EQ(experiment->GetOnScreenAutoPositionResponseList(), std::vector<int>{int(mouse[1]->GetID())});

    // Unticking asks first: declined keeps device and responses, agreed removes both.
    answer = false;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        const long mouse = RowOf(dialog, "Mouse");
        ClickRow(dialog, mouse, true);
        EXPECT_TRUE(Devices(dialog)->IsChecked(mouse));
        answer = true;
        ClickRow(dialog, mouse, true);
        EXPECT_FALSE(Devices(dialog)->IsChecked(mouse));
    });
    EXPECT_EQ(questions.size(), 3u);  // the deletion, then the two untickings
    EXPECT_TRUE(ResponsesOf(InputPlugIn::Mouse).empty());
    EXPECT_EQ(experiment->GetInputPlugInIDsInUse(), std::vector<int>{InputPlugIn::Keyboard});
}

// The q-node's New and Edit open its own editor: the line and press or release, shown
// the way they are read back.
TEST_F(DeviceResponses, QNodeResponsesAreMadeInItsOwnEditor)
{
    wxString title;
    int lineShown = -1, phaseShown = -1;
    bool previewShown = false, previewEnded = false;
    std::vector<wxString> defaults;
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        const long qnode = RowOf(dialog, "q-node");
        ClickRow(dialog, qnode, true);
        ASSERT_TRUE(Devices(dialog)->IsChecked(qnode));
        defaults = Shown(dialog);

        nested->Then([&](wxDialog& editor) {
            title = editor.GetTitle();
            EditorDriver::Enter(editor, "text_name", "Third released");
            dynamic_cast<wxChoice*>(EditorDriver::Find(editor, "choice_button"))->SetSelection(3);
            dynamic_cast<wxChoice*>(EditorDriver::Find(editor, "choice_resp_type"))->SetSelection(1);
            EditorDriver::Click(editor, "wxID_OK");
        });
        ClickPanelButton(dialog, "ID_NEW");

        SelectResponse(dialog, "Third released");
        nested->Then([&](wxDialog& editor) {
            lineShown = dynamic_cast<wxChoice*>(EditorDriver::Find(editor, "choice_button"))->GetSelection();
            phaseShown = dynamic_cast<wxChoice*>(EditorDriver::Find(editor, "choice_resp_type"))->GetSelection();
            dynamic_cast<wxChoice*>(EditorDriver::Find(editor, "choice_button"))->SetSelection(4);
            EditorDriver::Click(editor, "wxID_OK");
        });
        ClickPanelButton(dialog, "ID_EDIT");
        ClickPanelButton(dialog, "ID_UP");
        std::tie(previewShown, previewEnded) = Preview(dialog);
        SelectResponse(dialog, "Line 1");
        ClickPanelButton(dialog, "ID_DELETE");
    });
    EXPECT_EQ(title, "q-node Response");
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(previewEnded);
    ASSERT_EQ(defaults.size(), 8u);
    EXPECT_EQ(defaults.front(), "Line 1");
    EXPECT_EQ(lineShown, 3);
    EXPECT_EQ(phaseShown, 1);
    const std::vector<VTResponse*> lines = ResponsesOf(InputPlugIn::QNode);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6]->GetName(), "Third released");  // moved up once from the end
    EXPECT_EQ(lines[6]->GetKeyCode(), 3);
    EXPECT_EQ(lines[6]->GetPortNumber(), 3);
    EXPECT_EQ(lines[6]->GetPhase(), 2);
    EXPECT_EQ(lines[0]->GetName(), "Line 2");
}

// A locked experiment: ticking is refused and makes no responses, New is refused with
// the lock's reason, Delete leaves the responses as they are, Up and Down are disabled.
TEST_F(DeviceResponses, ALockedExperimentCreatesDeletesAndReordersNothing)
{
    AddKeyResponse("A", 'A');
    AddKeyResponse("B", 'B');
    experiment->SetLocked(true, "Locked while its data is collected.");
    experiment->Modify(false);
    Open([&](Vantrel::VTParticipantInputDlg& dialog) {
        const long mouse = RowOf(dialog, "Mouse");
        ClickRow(dialog, mouse, true);
        EXPECT_FALSE(Devices(dialog)->IsChecked(mouse));
        ClickRow(dialog, 0, false);
        ClickPanelButton(dialog, "ID_NEW");  // refused before any editor opens
        SelectResponse(dialog, "B");
        EXPECT_FALSE(wxWindow::FindWindowByName("ID_UP", SelectedPage(dialog))->IsEnabled());
        SelectResponse(dialog, "A");
        EXPECT_FALSE(wxWindow::FindWindowByName("ID_DOWN", SelectedPage(dialog))->IsEnabled());
        ClickPanelButton(dialog, "ID_DELETE");
        EXPECT_EQ(Shown(dialog), (std::vector<wxString>{"A", "B"}));
    });
    EXPECT_TRUE(TestSupport::LogContains("Locked while its data is collected."));
    EXPECT_EQ(ResponseNames(InputPlugIn::Keyboard), (std::vector<wxString>{"A", "B"}));
    EXPECT_TRUE(ResponsesOf(InputPlugIn::Mouse).empty());
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(experiment->IsModified());
}
