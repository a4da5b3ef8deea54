// From an empty experiment to the data file, as a researcher works: key responses F
// and J made by pressing the keys, a mouse response in an area of the screen, the
// mouse button made the one placed at the stimulus, and a q-node line, all in the
// participant input dialog; a picture event that accepts them with F correct, its
// picture clickable, J made on the way through the event editor's "Edit
// Responses..."; saved, reopened and run with a key, a click on the picture and a
// click elsewhere.

#include "EventEditorFixture.h"

#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include <ResponseDialogs/GUIDialogOnScreenResponse.h>
#include <ResponseDialogs/KeyCaptureField.h>
#include <ResponseDialogs/VTParticipantInputDlg.h>
#include <VTCore/VTBlock.h>
#include <VTCore/VTTrial.h>
#include <VTPlugInCommon/VTPanels.h>

#include "DialogQueue.h"
#include "FixtureExperiment.h"
#include "LengthenedTimeLimits.h"
#include "RunDriver.h"
#include "ScopedQpxDevicePaths.h"
#include "SimulatedQNode.h"
#include "TimeScale.h"

namespace {

void PressKey(int key)
{
    wxUIActionSimulator().Char(key);
    TestSupport::DeliverInput();
}

long RowNamed(wxListCtrl* list, const wxString& name)
{
    for (long row = 0; list && row < list->GetItemCount(); ++row)
        if (list->GetItemText(row).Contains(name)) return row;
    ADD_FAILURE() << "no row " << name;
    return -1;
}

wxWindow* SelectedPage(wxDialog& dialog)
{
    auto* main = dynamic_cast<VTPanelSwitcher*>(EditorDriver::Find(dialog, "panel_switcher_main"));
    return main ? main->GetSelectedPage() : nullptr;
}

VTSimpleListView* ResponsesList(wxDialog& dialog)
{
    wxWindow* page = SelectedPage(dialog);
    return page ? dynamic_cast<VTSimpleListView*>(wxWindow::FindWindowByName("list", page)) : nullptr;
}

void ClickPanelButton(wxDialog& dialog, const char* name)
{
    wxWindow* button = wxWindow::FindWindowByName(name, SelectedPage(dialog));
    ASSERT_TRUE(button) << name;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return button->IsShownOnScreen() && button->IsEnabled(); })) << name;
    TestSupport::ClickWindow(button);
    EditorDriver::Settle();
}

// The keyboard response editor's script: the key pressed in its key field, then OK.
std::function<void(wxDialog&)> KeyEditor(int key)
{
    return [key](wxDialog& editor) {
        auto* field = dynamic_cast<KeyCaptureField*>(EditorDriver::Find(editor, "text_key"));
        ASSERT_TRUE(field);
        TestSupport::ClickWindow(field);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return wxWindow::FindFocus() == field; }));
        PressKey(key);
        EditorDriver::Click(editor, "wxID_OK");
    };
}

long CheckableRow(wxDialog& dialog, const char* list, const wxString& name)
{
    return RowNamed(dynamic_cast<wxListCtrl*>(EditorDriver::Find(dialog, list)), name);
}

class ResponsesEndToEnd : public EventEditor
{};

}  // namespace

TEST_F(ResponsesEndToEnd, ResponsesMadeInTheEditorsAreRecordedWithTheirTimesAndCorrectness)
{
    using D = GUIDialogOnScreenResponse;
    experiment->LoadInputPluginByID(InputPlugIn::Keyboard);
    const wxString picture = wxFileName(folder, "square.png").GetFullPath();
    {
        wxImage image(240, 240);
        image.SetRGB(wxRect(0, 0, 240, 240), 200, 40, 40);
        ASSERT_TRUE(image.SaveFile(picture, wxBITMAP_TYPE_PNG));
    }

    // The devices and their responses.
    {
        DialogQueue queue;
        queue.Then([&](wxDialog& dialog) {
            queue.Then(KeyEditor('f'));
            ClickPanelButton(dialog, "ID_NEW");

            auto* devices = dynamic_cast<wxListCtrl*>(EditorDriver::Find(dialog, "list_available"));
            ClickCheckBox(devices, RowNamed(devices, "Mouse"));
            queue.Then([&](wxDialog& editor) {
                dynamic_cast<wxTextCtrl*>(editor.FindWindow(D::ID_NAME))->SetValue("Corner");
                TestSupport::ClickWindow(editor.FindWindow(D::ID_SPECIFIC));
                dynamic_cast<wxSpinCtrl*>(editor.FindWindow(D::ID_X))->SetValue(400);
                dynamic_cast<wxSpinCtrl*>(editor.FindWindow(D::ID_Y))->SetValue(-300);
                dynamic_cast<wxSpinCtrl*>(editor.FindWindow(D::ID_WIDTH))->SetValue(120);
                dynamic_cast<wxSpinCtrl*>(editor.FindWindow(D::ID_HEIGHT))->SetValue(120);
                EditorDriver::Click(editor, "wxID_OK");
            });
            ClickPanelButton(dialog, "ID_NEW");
            ResponsesList(dialog)->SetSelection(int(RowNamed(ResponsesList(dialog), "Left Button")));
            queue.Then([&](wxDialog& editor) {
                TestSupport::ClickWindow(editor.FindWindow(D::ID_AUTOMATIC));
                EditorDriver::Click(editor, "wxID_OK");
            });
            ClickPanelButton(dialog, "ID_EDIT");

            ClickCheckBox(devices, RowNamed(devices, "q-node"));
            queue.Then([&](wxDialog& editor) {
                EditorDriver::Enter(editor, "text_name", "Q line 3");
                dynamic_cast<wxChoice*>(EditorDriver::Find(editor, "choice_button"))->SetSelection(3);
                EditorDriver::Click(editor, "wxID_OK");
            });
            ClickPanelButton(dialog, "ID_NEW");
            EditorDriver::Click(dialog, "wxID_CANCEL");
        });
        VTParticipantInputDlg::LaunchModalParticipantInputDlg(host, experiment.get());
    }

    // The picture event: J made through "Edit Responses...", the responses accepted,
    // F correct, the picture clickable as the mouse button placed at it.
    bool editedOnTheKeyboard = false, jListed = false;
    std::deque<std::function<void(wxDialog&)>> nested;
    EventEditorHook hook([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        Pick(ChoiceOf(d, "ID_MN_EVENT_TYPE"), TypeIndex(d, EventPlugIn::Pictures));
        EditorDriver::Enter(d, "text_name", "Square");
        PressSelectFile(d);
        ShowTab(d, 1);
        EditorDriver::Click(d, "check_any_response");
        // A limit, so that a response the run missed shows as none instead of a wait.
        EditorDriver::Click(d, "check_time_limit");
        EditorDriver::Enter(d, "text_limit_fixed", wxString::Format("%d", 6000 * TestSupport::kTimeScale));
        ShowTab(d, 2);

        // F's row is selected, so the dialog opens on the keyboard.
        wxListCtrl* correct = dynamic_cast<wxListCtrl*>(EditorDriver::Find(d, "checklist_responses"));
        correct->SetItemState(RowNamed(correct, "F"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        nested.push_back([&](wxDialog& input) {
            editedOnTheKeyboard = ResponsesList(input) && ResponsesList(input)->GetItemCount() == 1 &&
                                  ResponsesList(input)->GetItemText(0) == "F";
            nested.push_back(KeyEditor('j'));
            ClickPanelButton(input, "ID_NEW");
            EditorDriver::Click(input, "wxID_CANCEL");
        });
        EditorDriver::Click(d, "ID_EDIT_RESPONSES");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return nested.empty(); }));
        jListed = CheckableRow(d, "checklist_accepted_responses", "J") >= 0 &&
                  CheckableRow(d, "checklist_responses", "J") >= 0;

        auto* accepted = dynamic_cast<wxListCtrl*>(EditorDriver::Find(d, "checklist_accepted_responses"));
        for (const char* name : {"F", "J", "Corner", "Q line 3"}) ClickCheckBox(accepted, RowNamed(accepted, name));
        Pick(ChoiceOf(d, "choice_correct_response"), 2);
        ClickCheckBox(correct, RowNamed(correct, "F"));

        ShowTab(d, 0);
        nested.push_back([&](wxDialog& settings) {
            auto* clickable = dynamic_cast<wxChoice*>(EditorDriver::Find(settings, "ID_MN_CLICKABLE_RESPONSE"));
            ASSERT_TRUE(clickable);
            Pick(clickable, clickable->FindString("Left Button"));
            EditorDriver::Click(settings, "wxID_OK");
        });
        ClickOnPanel(d, "ID_BT_MISC_SETTINGS");
        EditorDriver::Click(d, "wxID_OK");
    });
    hook.files.push_back(FileTo(picture, 0));
    hook.others = [&](wxDialog* dialog) {
        if (nested.empty()) return false;
        auto script = nested.front();
        nested.pop_front();
        TestSupport::ScriptShownDialog(dialog, script);
        return true;
    };
    ASSERT_TRUE(Launch(true, hook)) << TestSupport::LogAsText();
    EXPECT_TRUE(editedOnTheKeyboard);
    EXPECT_TRUE(jListed);

    VTEvent* square = Events().back();
    auto* block = Fixture::Add<VTBlock>(*experiment, ElementType::Block, "Main");
    for (const char* name : {"Key", "On picture", "Elsewhere"}) {
        auto* trial = Fixture::Add<VTTrial>(*experiment, ElementType::Trial, name);
        trial->AddUsedEvent(square);
        block->AddUsedTrial(trial);
    }
    const wxString file = wxFileName(folder, "responses.vt6").GetFullPath();
    ASSERT_TRUE(experiment->OnSaveDocument(file)) << TestSupport::LogAsText();

    // The q-node the experiment uses is attached (a simulated one on a terminal pair),
    // and is waited for as long as a loaded machine may take it to answer.
    Orbisk::Testing::SimulatedQNode qnode;
    const TestSupport::LengthenedTimeLimits limits;
    const TestSupport::ScopedQpxDevicePaths qnodePath({qnode.DevicePath()});

    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << TestSupport::LogAsText();
    const wxString data = wxFileName(folder, "data.txt").GetFullPath();
    reopened.GetRunOptions().SetSubjectName("p01");
    reopened.GetRunOptions().SetSaveCollectedDataFlag(true, data);
    VTCompiledExperiment compiled({});
    ASSERT_NE(reopened.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr) << TestSupport::LogAsText();

    auto fromCentre = [](int dx, int dy) {
        const wxRect r = RunDriver::PresentationWindow()->GetScreenRect();
        return wxPoint(r.x + r.width / 2 + dx, r.y + r.height / 2 + dy);
    };
    auto click = [&](wxPoint where) {
        wxUIActionSimulator sim;
        sim.MouseMove(where);
        sim.MouseClick();
    };
    // Each answer once its trial's square is on screen (the report counts the onsets as
    // the run goes); the clicks are far apart, so none is a double click.
    const auto shown = [&compiled](unsigned long long n) {
        return [&compiled, n] { return compiled.GetLastReport().onsets >= n; };
    };
    RunDriver driver;
    // The keyboard's focus by a click off the picture and off the area: no response.
    driver.FocusPresentation(wxPoint(-400, 300));
    driver.Then(
        0, [] { wxUIActionSimulator().Char('f'); }, shown(1));
    driver.Then(
        0, [&] { click(fromCentre(10, -10)); }, shown(2));
    driver.Then(
        0, [&] { click(fromCentre(400, -300)); }, shown(3));
    driver.Begin();
    ASSERT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
    driver.Stop();

    const std::vector<Fixture::Row> rows = Fixture::ReadRows(data);
    ASSERT_EQ(rows.size(), 3u) << TestSupport::LogAsText();
    const char* responses[] = {"F", "Left Button", "Corner"};
    const char* correctness[] = {"C", "E", "E"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(responses[i]);
        EXPECT_EQ(rows[i].at("Event"), "Square");
        EXPECT_EQ(rows[i].at("Response"), responses[i]);
        EXPECT_EQ(rows[i].at("Correctness"), correctness[i]);
        double rt = 0;
        ASSERT_TRUE(wxString(rows[i].at("RT_ms")).ToCDouble(&rt));
        EXPECT_GT(rt, 0.0);
    }
}
