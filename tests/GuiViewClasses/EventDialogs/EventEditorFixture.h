#pragma once
// The event editor tests' fixture: the real event-type plug-ins loaded, an
// experiment with a launching list, and a hook that works the editor with a script,
// answers its file prompts and message boxes and records the messages.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <EventDialogs/VTEditEventDlg.h>
#include <EventDialogs/VTEventPlugInPage.h>
#include <DialogClasses/EditVTElementT.h>
#include <VTCore/VTBlock.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTrial.h>
#include <VTCore/VTTrialVariable.h>
#include <VTPlugInCommon/VTListViews.h>
#include <VTPlugInCommon/VTPresenter.h>
#include <VTPlugInCommon/VTSdkEventInstance.h>
#include <VTPlugInCommon/VTSdkEventPlugin.h>
#include <VTRuntime/VTCompiledExperiment.h>
#include <VTRuntime/VTPlugIn.h>

#include <X11/keysym.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "EditorDriver.h"
#include "KeyboardDriver.h"
#include "MediaTestSupport.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"

using namespace Vantrel;

namespace EventEditorTesting {

// Works the event editor with a script, answers the file prompts it opens from a
// queue (a path and the filter to choose; an empty path cancels) and records every
// message box, answering OK.
class EventEditorHook : public wxModalDialogHook
{
public:
    struct FileAnswer
    {
        wxString path;
        int filter = 0;
        int filterShown = -1;  // what the prompt offered first
        wxString wildcard;
    };

    explicit EventEditorHook(std::function<void(VTEditEventDlg&)> script) : m_Script(std::move(script)) { Register(); }
    ~EventEditorHook() override { Unregister(); }

    std::deque<FileAnswer> files;
    std::vector<FileAnswer> answered;
    std::vector<wxString> messages;
    // Answers to message boxes in turn (wxID_YES, wxID_NO, ...); OK once used up.
    std::deque<int> answers;
    // Other dialogs the editor opens: true when this takes the dialog (and scripts it).
    std::function<bool(wxDialog*)> others;
    int editors = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // Once its editor has closed, the hook leaves later dialogs to later hooks.
        if (m_Done) return wxID_NONE;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(box->GetMessage());
            if (answers.empty()) return wxID_OK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
            if (files.empty()) {
                ADD_FAILURE() << "an unexpected file prompt";
                return wxID_CANCEL;
            }
            FileAnswer answer = files.front();
            files.pop_front();
            answer.filterShown = chooser->GetFilterIndex();
            answer.wildcard = chooser->GetWildcard();
            answered.push_back(answer);
            if (answer.path.empty()) return wxID_CANCEL;
            chooser->SetPath(answer.path);
            chooser->SetFilterIndex(answer.filter);
            if (!TestSupport::WaitUntil([&] { return chooser->GetPath() == answer.path; }))
                ADD_FAILURE() << "the file chooser never took " << answer.path;
            return wxID_OK;
        }
        if (auto* editor = dynamic_cast<VTEditEventDlg*>(dialog)) {
            m_Editor = editor;
            ++editors;
            TestSupport::ScriptShownDialog(editor, [this](wxDialog& d) { m_Script(static_cast<VTEditEventDlg&>(d)); });
            return wxID_NONE;
        }
        if (others && others(dialog)) return wxID_NONE;
        ADD_FAILURE() << "an unexpected dialog: " << dialog->GetTitle();
        return wxID_CANCEL;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_Editor) m_Done = true;
    }

private:
    std::function<void(VTEditEventDlg&)> m_Script;
    wxDialog* m_Editor = nullptr;
    bool m_Done = false;
};

inline EventEditorHook::FileAnswer FileTo(const wxString& path, int filter)
{
    EventEditorHook::FileAnswer answer;
    answer.path = path;
    answer.filter = filter;
    return answer;
}

inline wxChoice* ChoiceOf(wxDialog& dialog, const char* name)
{
    return dynamic_cast<wxChoice*>(EditorDriver::Find(dialog, name));
}

// What a user's pick in a choice sends.
inline void Pick(wxChoice* choice, int index)
{
    ASSERT_NE(choice, nullptr);
    choice->SetSelection(index);
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(index);
    picked.SetString(choice->GetString(unsigned(index)));
    choice->ProcessWindowEvent(picked);
    EditorDriver::Settle();
}

// The entry of the event-type choice that names the plug-in with that id.
inline int TypeIndex(wxDialog& dialog, int plugInID)
{
    wxChoice* types = ChoiceOf(dialog, "ID_MN_EVENT_TYPE");
    for (unsigned i = 0; types && i < types->GetCount(); ++i)
        if (VTPlugIn::GetPlugInID(static_cast<VTPlugIn*>(types->GetClientData(i))) == plugInID) return int(i);
    return -1;
}

// A control of the active type's panel.
template <class W>
inline W* OnActivePanel(VTEditEventDlg& dialog, const char* name)
{
    VTEventPlugInPage* page = dialog.ActivePlugInInfo().page;
    return page ? dynamic_cast<W*>(wxWindow::FindWindowByName(name, page->GetPanel())) : nullptr;
}

inline void TypeOnPanel(VTEditEventDlg& dialog, const char* name, const wxString& text)
{
    auto* field = OnActivePanel<wxTextCtrl>(dialog, name);
    ASSERT_NE(field, nullptr) << name;
    field->SetFocus();
    field->SetValue(text);
    EditorDriver::Settle();
}

inline void ClickOnPanel(VTEditEventDlg& dialog, const char* name)
{
    wxWindow* button = OnActivePanel<wxWindow>(dialog, name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return button->IsShownOnScreen() && button->IsEnabled(); }))
        << name << " is not offered";
    TestSupport::ClickWindow(button);
    EditorDriver::Settle();
}

// The tab the user turns to: 0 Stimulus, 1 Input, 2 Correct Response, 3 Feedback, 4 Tags.
inline void ShowTab(wxDialog& dialog, int tab)
{
    auto* book = dynamic_cast<wxNotebook*>(EditorDriver::Find(dialog, "notebook"));
    ASSERT_NE(book, nullptr);
    book->SetSelection(std::size_t(tab));
    EditorDriver::Settle();
}

// The tab turned to from the first one by keys: the notebook focused, then Ctrl+Page
// Down until it is in front.
inline void TurnToTabByKeys(wxDialog& dialog, int tab)
{
    auto* book = dynamic_cast<wxNotebook*>(EditorDriver::Find(dialog, "notebook"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Keyboard::Focus(book));
    for (int next = int(book->GetSelection()) + 1; next <= tab; ++next)
        ASSERT_TRUE(Keyboard::PressUntil(XK_Page_Down, Keyboard::Control, [&] { return book->GetSelection() == next; }))
            << "Ctrl+Page Down does not turn the tabs";
}

// The file button as a user's press reaches the editor. (A pointer click works the
// same, but under Xvfb GTK reports a click that ends in an answered file prompt
// twice.)
inline void PressSelectFile(VTEditEventDlg& dialog)
{
    auto* button = OnActivePanel<wxWindow>(dialog, "ID_BT_SELECT_FILE");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsShownOnScreen() && button->IsEnabled()) << "the file button is not offered";
    wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
    pressed.SetEventObject(button);
    button->ProcessWindowEvent(pressed);
    EditorDriver::Settle();
}

// A click on the check box of a checkable list's row, through the X server.
inline void ClickCheckBox(wxListCtrl* list, long row)
{
    ASSERT_TRUE(list);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return list->IsShownOnScreen(); }));
    wxRect r;
    ASSERT_TRUE(list->GetItemRect(row, r, wxLIST_RECT_BOUNDS));
    TestSupport::PauseBetweenClicks();
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(wxPoint(r.x + 9, r.y + r.height / 2)));
    TestSupport::DeliverInput();
    sim.MouseClick();
    TestSupport::DeliverInput();
    EditorDriver::Settle();
}

inline bool Checked(wxDialog& dialog, const char* name)
{
    auto* box = dynamic_cast<wxCheckBox*>(EditorDriver::Find(dialog, name));
    return box && box->GetValue();
}

inline void WriteFile(const wxString& path)
{
    wxImage image(8, 8);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

class EventEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EditorDriver::LoadProgramResources();
        // GStreamer starts here, before a plug-in starts it, with sound going to a recorder.
        MediaTest::Init();
        m_RecordingSink.emplace("VANTREL_AUDIO_SINK", MediaTest::RecordingSinkDescription().utf8_str());
        RegisterRuntimeWithCore();
        ASSERT_TRUE(VTPlugIn::LocateAllInFolder(STUDYSTATION_PLUGIN_DIR, nullptr)) << TestSupport::LogAsText();
    }
    static void TearDownTestSuite()
    {
        VTPlugIn::DeleteAllObjects();
        m_RecordingSink.reset();
    }

    void SetUp() override
    {
        TestSupport::ClearLog();
        folder = TestSupport::MakeTempFolder("events");
        configPath = wxFileName(folder, "config.ini").GetFullPath();
        previousConfig = wxConfigBase::Set(new wxFileConfig("t", "t", configPath, wxString(), wxCONFIG_USE_LOCAL_FILE));
        experiment = std::make_unique<VTExperiment>();
        host = new wxFrame(nullptr, wxID_ANY, "Events", wxPoint(0, 0), wxSize(320, 240));
        list = new VTSimpleListView(host, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
        list->InitColumns();
        host->Show();
    }
    void TearDown() override
    {
        host->Destroy();
        TestSupport::WaitForDestroyedWindows();
        experiment.reset();
        delete wxConfigBase::Set(previousConfig);
    }

    // A new event of the experiment, listed and selected.
    VTEvent* AddEvent(const wxString& name, int plugInID)
    {
        auto* event = new VTEvent(experiment.get());
        event->SetName(name);
        event->SetPlugInID(plugInID);
        experiment->GetElementsOfType(ElementType::Event).AddElement(event, -1);
        list->AppendWithData(name, reinterpret_cast<wxUIntPtr>(event));
        list->SetSelection(int(list->GetItemCount()) - 1);
        return event;
    }
    VTResponse* AddResponse(const wxString& name)
    {
        auto* response = new VTResponse(experiment.get());
        response->SetName(name);
        experiment->GetElementsOfType(ElementType::Response).AddElement(response, -1);
        return response;
    }
    VTStimList* AddList(const wxString& name, int kind)
    {
        auto* stimList = new VTStimList(experiment.get());
        stimList->SetName(name);
        stimList->SetFilePlugInID(kind);
        experiment->GetElementsOfType(ElementType::StimList).AddElement(stimList, -1);
        return stimList;
    }
    std::vector<VTEvent*> Events()
    {
        std::vector<VTEvent*> events;
        VTElementsList& all = experiment->GetElementsOfType(ElementType::Event);
        for (std::size_t i = 0; i < all.Size(); ++i) events.push_back(static_cast<VTEvent*>(all[i]));
        return events;
    }
    void SelectRowOf(VTEvent* event)
    {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemData(row) == reinterpret_cast<wxUIntPtr>(event)) list->SetSelection(row);
    }
    VTEvent* EventAt(std::size_t index)
    {
        return static_cast<VTEvent*>(experiment->GetElementsOfType(ElementType::Event)[index]);
    }

    bool Launch(bool isNew, EventEditorHook& hook)
    {
        (void)hook;
        return FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditEventDlg>(
            host, experiment.get(), list, isNew, false, -1, 0, {});
    }

    // The sound output of the suite's events: the recorder, until the suite ends.
    static inline std::optional<TestSupport::ScopedEnvironmentVariable> m_RecordingSink;

    wxString folder, configPath;
    wxConfigBase* previousConfig = nullptr;
    std::unique_ptr<VTExperiment> experiment;
    wxFrame* host = nullptr;
    VTSimpleListView* list = nullptr;
};

}  // namespace EventEditorTesting

using namespace EventEditorTesting;
