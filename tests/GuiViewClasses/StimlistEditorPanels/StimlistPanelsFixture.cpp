/*
 * Sets up a shown wxFrame that hosts one stimulus-list item panel, along with a private
 * wxFileConfig in a temporary folder, an experiment and a list. The file and folder choosers are
 * replaced by callbacks that replay answers the test queued, so no system window opens.
 * SetUpTestSuite loads resources, media and plug-ins once per suite. SetUp installs the config,
 * the frame, the forwarding of modal-sheet closes and the choosers; ShowPanelFor then builds the
 * list and its panel and waits until the panel is on screen. TearDown undoes SetUp and checks that
 * every queued answer was used, while Type, PickOption and the file makers drive the panel the way
 * a user would.
 */
#include "StimlistPanelsFixture.h"

#include "EditorDriver.h"
#include "MediaTestSupport.h"
#include "TestSupport.h"

#include <StimlistEditorPanels/EditFileStimlist.h>
#include <StimlistEditorPanels/Interface_StimlistDisplayingPanel.h>
#include <StimlistEditorPanels/StimlistItemPanelFactory.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <VTRuntime/VTCompiledExperiment.h>
#include <VTRuntime/VTPlugIn.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace Vantrel;

void StimlistPanels::SetUpTestSuite()
{
    EditorDriver::LoadProgramResources();
    // GStreamer starts here, before the audio and movie plug-ins start it.
    MediaTest::Init();
    RegisterRuntimeWithCore();
    // If the plug-ins cannot be located the whole suite stops, and the recorded log is printed to
    // show why.
    ASSERT_TRUE(VTPlugIn::LocateAllInFolder(STUDYSTATION_PLUGIN_DIR, nullptr)) << TestSupport::LogAsText();
}

// Deletes the plug-in objects located in SetUpTestSuite, once every test of the suite has run.
void StimlistPanels::TearDownTestSuite() { VTPlugIn::DeleteAllObjects(); }

void StimlistPanels::SetUp()
{
    // Each test starts with an empty log, so its log checks see only what that test recorded.
    TestSupport::ClearLog();
    // This folder holds the test's config file and every file made by MakeFile and MakePicture.
    m_Folder = TestSupport::MakeTempFolder("stimlists");
    const wxString configPath = wxFileName(wxString::FromUTF8(m_Folder.c_str()), "config.ini").GetFullPath();
    // wxConfigBase::Set returns the global config it replaces; that config is kept so TearDown can
    // restore it and delete this test's file config.
    m_PreviousConfig = wxConfigBase::Set(new wxFileConfig("t", "t", configPath, wxString(), wxCONFIG_USE_LOCAL_FILE));
    m_Experiment = std::make_unique<VTExperiment>();
    // The frame has a fixed origin and size, and ShowPanelFor adds the panel to its vertical
    // sizer.
    m_Host = new wxFrame(nullptr, wxID_ANY, "Stimulus list", wxPoint(0, 0), wxSize(760, 420));
    m_Host->SetSizer(new wxBoxSizer(wxVERTICAL));
    // The editor hands the close of the file panel's alert to the file panel.
    m_Host->Bind(
        wxEVT_WINDOW_MODAL_DIALOG_CLOSED,
        [this](wxWindowModalDialogEvent& event) {
            // m_Panel is read when the event arrives, so the close goes to the panel of the latest
            // ShowPanelFor, and only when that panel is a file panel; for other kinds the event is
            // dropped.
            if (auto* filePanel = dynamic_cast<EditFileStimlist*>(m_Panel)) filePanel->OnModalSheetClosed(event);
        },
        EditFileStimlist::ID_CLEAR_FIRST_ALERT);
    // Every file request is recorded before it is answered, including refused ones. Answers are
    // used first-in, first-out. An empty queue fails the test and acts as a cancel, and an answer
    // with no paths is also a cancel that leaves the request untouched.
    ReplaceStimlistChoosers(
        [this](wxWindow*, FilesChoiceRequest& request, wxArrayString& paths) {
            m_FilesRequests.push_back(request);
            if (m_FilesAnswers.empty()) {
                ADD_FAILURE() << "an unexpected file chooser: " << request.title;
                return false;
            }
            const FilesAnswer answer = m_FilesAnswers.front();
            m_FilesAnswers.pop_front();
            if (answer.paths.empty()) return false;
            for (const auto& path : answer.paths) paths.Add(path);
            // The copy in m_FilesRequests was taken before this write, so it keeps the filter
            // index the panel asked with.
            request.filterIndex = answer.filterIndex;
            return true;
        },
        [this](wxWindow*, wxString& folder) {
            // Unlike the file chooser, a folder request with nothing queued is a quiet cancel; a
            // queued empty folder is a cancel too.
            ++m_FolderRequests;
            if (m_FolderAnswers.empty()) return false;
            folder = m_FolderAnswers.front();
            m_FolderAnswers.pop_front();
            return !folder.empty();
        });
}

void StimlistPanels::TearDown()
{
    // Destroy is deferred, so the test waits for the frame and panel to be deleted before the
    // choosers, list and experiment they may use are removed.
    m_Host->Destroy();
    TestSupport::WaitForDestroyedWindows();
    // Empty callbacks replace the choosers, so none of them still captures this fixture after the
    // test.
    ReplaceStimlistChoosers({}, {});
    // The list was made with the experiment's pointer, so it goes first.
    m_List.reset();
    m_Experiment.reset();
    // Set hands back this test's wxFileConfig, which is deleted once the previous config is back
    // in place.
    delete wxConfigBase::Set(m_PreviousConfig);
    // A leftover answer means the panel asked for a chooser fewer times than the test expected.
    EXPECT_TRUE(m_FilesAnswers.empty()) << "a file chooser answer was not used";
    EXPECT_TRUE(m_FolderAnswers.empty()) << "a folder chooser answer was not used";
}

wxPanel* StimlistPanels::ShowPanelFor(int kind, const std::vector<wxString>& texts)
{
    // Each call makes a fresh list, replacing any earlier one; `kind` becomes its plug-in ID.
    m_List = std::make_unique<VTStimList>(m_Experiment.get());
    m_List->SetFilePlugInID(kind);
    for (const auto& text : texts) m_List->AddTextItem(text);
    m_Panel = CreateStimlistItemPanelForKind(kind, m_Host);
    // For an unknown kind there is no panel: m_Panel stays null and nothing is added to the frame.
    if (!m_Panel) return nullptr;
    m_Host->GetSizer()->Add(m_Panel, 1, wxEXPAND);
    // The list is filled before the panel reads it, so the panel shows the given texts.
    AsStimlistDisplayingPanel(m_Panel)->PopulateSelfWithThisList(m_List.get());
    if (auto* filePanel = dynamic_cast<EditFileStimlist*>(m_Panel)) filePanel->DoConfigSetupForFileDlg();
    m_Host->Show();
    m_Host->Layout();
    // Settle runs only after the panel is really on screen, so input sent afterwards reaches a
    // laid-out window.
    TestSupport::WaitUntil([&] { return m_Panel->IsShownOnScreen(); });
    EditorDriver::Settle();
    return m_Panel;
}

EditFileStimlist* StimlistPanels::ShowFilePanelFor(int kind, const std::vector<wxString>& paths)
{
    // Null both when there is no panel and when the kind's panel is not a file panel.
    return dynamic_cast<EditFileStimlist*>(ShowPanelFor(kind, paths));
}

std::vector<wxString> StimlistPanels::ItemTexts() const
{
    std::vector<wxString> texts;
    for (const auto& item : m_List->GetItems()) texts.push_back(item.text);
    return texts;
}

void StimlistPanels::Type(wxTextCtrl* control, const wxString& keys, const wxString& shown)
{
    // Simulated keys go to the focused window, so focus must reach the control before any key is
    // sent.
    control->SetFocus();
    control->SetInsertionPointEnd();
    TestSupport::WaitUntil([&] { return wxWindow::FindFocus() == control; });
    // Example: the control holds "7\n31\n", the keys are "-+e,.E18\n\n4" and shown is "18\n\n4",
    // so the expected value is "7\n31\n18\n\n4".
    const wxString expected = control->GetValue() + (shown.empty() ? keys : shown);
    wxUIActionSimulator keyboard;
    for (const wxUniChar c : keys) {
        // A newline is sent as the Return key, and each key is delivered before the next one is
        // sent.
        keyboard.Char(c == '\n' ? int(WXK_RETURN) : int(c));
        TestSupport::DeliverInput();
    }
    // Keys the control refuses must be left out of `shown`, or this wait never ends.
    TestSupport::WaitUntil([&] { return control->GetValue() == expected; });
}

void StimlistPanels::NextFilesChosen(std::vector<wxString> paths, int filterIndex)
{
    // Answers are queued in order and used one per file-chooser request.
    m_FilesAnswers.push_back({std::move(paths), filterIndex});
}

void StimlistPanels::NextFolderChosen(const wxString& folder) { m_FolderAnswers.push_back(folder); }

wxString StimlistPanels::MakeFile(const std::string& name, const std::string& bytes)
{
    const std::string path = m_Folder + "/" + name;
    // This is an EXPECT, so a failed write records a failure but the path is still returned.
    EXPECT_TRUE(TestSupport::WriteWholeFile(path, bytes));
    return wxString::FromUTF8(path.c_str());
}

wxString StimlistPanels::MakePicture(const std::string& name)
{
    const wxString path = wxString::FromUTF8((m_Folder + "/" + name).c_str());
    // An 8 by 8 image filled with a single colour and saved as PNG.
    wxImage picture(8, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), 200, 40, 40);
    EXPECT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
    return path;
}

void StimlistPanels::PickOption(EditFileStimlist* panel, int command)
{
    wxWindow* button = panel->GetOptionsButton();
    // Queued as a button event from the options button carrying the menu command in its int, and
    // then processed by DeliverInput.
    auto* pick = new wxCommandEvent(wxEVT_BUTTON, EditFileStimlist::ID_OPTIONS);
    pick->SetInt(command);
    pick->SetEventObject(button);
    button->GetEventHandler()->QueueEvent(pick);
    TestSupport::DeliverInput();
}
