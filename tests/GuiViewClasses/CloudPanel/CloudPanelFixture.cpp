/*
 * Gives each cloud panel test a fixture with real windows, real input and fresh state. SetUp
 * starts the cloud-service and mail-relay doubles, points the desktop lookup at a new temporary
 * folder through an XDG user-dirs file, and installs a new preferences file. ShowPanel puts the
 * first panel in a frame of its own and gives it a ScriptedHost. When that panel opens a document,
 * the host's callback builds the second, ready panel in another frame. Both hosts record every
 * call into the one HostScript and answer from it. TearDown destroys the frames and removes the
 * task folder and its archives, so no test sees another's leftovers.
 */
#include "CloudPanelFixture.h"

#include "TestSupport.h"
#include "TimeScale.h"
#include "CloudTaskChecks.h"
#include "CloudTaskSupport/DesktopDataCopy.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace PanelTests {

void ScriptedHost::RunCloudExperiment(const wxString& dataFile, unsigned int groupId, bool saveData)
{
    // Every run is recorded, even when no file is written, so tests can check the group and the
    // save flag the panel passed.
    m_Script.runs.push_back({dataFile, groupId, saveData});
    // A file is written only when the panel asks to save and the script allows it. With writesData
    // false no data file exists, which the "task ended without a data file" test depends on.
    // Binary mode keeps the bytes equal to runBytes.
    if (saveData && m_Script.writesData)
        std::ofstream(std::string(dataFile.fn_str()), std::ios::binary) << m_Script.runBytes;
}

bool ScriptedHost::OpenExperimentDocument(const wxString& path)
{
    // The path is recorded before the success check, so a failed open still shows in
    // openedDocuments.
    m_Script.openedDocuments.push_back(path);
    // A failed open returns before the callback, so no ready panel is ever built.
    if (!m_Script.openSucceeds) return false;
    // The callback built in ShowPanel creates the ready panel here, before true is returned to the
    // first panel.
    m_OpenPanel();
    return true;
}

void CloudPanelTest::SetUp()
{
    // Called in both SetUp and TearDown, so a task remembered by the panel class never crosses
    // from one test to the next.
    CloudExperimentPanel::ForgetTaskForTesting();
    // The double answers the task checks as a loaded machine lets it.
    Vantrel::SetTaskChecksDeadlineForTesting(std::chrono::milliseconds(long(TestSupport::kLostMs)));
    std::string error;
    // ASSERT in SetUp stops the test when the doubles cannot start, and the failure shows their
    // error text.
    ASSERT_TRUE(m_Doubles.Start(&error)) << error;
    // A fresh preferences file and desktop folder for every test.
    const std::string desktop = TestSupport::MakeTempFolder("desk");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The test environment must set XDG_CONFIG_HOME; the user-dirs file written next lives there.
    ASSERT_NE(config, nullptr);
    // XDG_DESKTOP_DIR in user-dirs.dirs makes the desktop lookup resolve to the temporary folder,
    // so desktop copies land where the tests read them.
    std::ofstream(std::string(config) + "/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << desktop << "\"\n";
    // Checked before any test relies on desktop copies, so a lookup that ignored the file fails
    // here rather than later.
    ASSERT_EQ(DesktopFolder(), desktop);
    // wxConfigBase::Set returns the config it replaces, which is deleted. The new file lives in a
    // fresh folder, so a last_exp_id written by one test is never read by another.
    delete wxConfigBase::Set(
        new wxFileConfig("CloudPanelTests", wxEmptyString, TestSupport::MakeTempFolder("config") + "/preferences"));
    // LogContains then sees only this test's messages.
    TestSupport::ClearLog();
}

void CloudPanelTest::TearDown()
{
    // wxWindow::Destroy is deferred, which is why the wait below follows before any files are
    // removed.
    for (wxFrame* frame : m_Frames) frame->Destroy();
    m_Frames.clear();
    TestSupport::WaitForDestroyedWindows();
    // Removing a missing path is not an error here, so cleanup works whatever point the test
    // reached.
    fs::remove_all(TaskFolder());
    fs::remove(TaskFolder() + ".tar.gz");
    fs::remove(TaskFolder() + ".zip");
    CloudExperimentPanel::ForgetTaskForTesting();
}

std::string CloudPanelTest::SamplePackage(bool zip)
{
    const std::string folder = TestSupport::MakeTempFolder("sample");
    // A subfolder and a binary file give the unpacker more than one flat text file to handle.
    fs::create_directories(folder + "/Sample/images");
    std::ofstream(folder + "/Sample/Sample.vt6") << "{\"format\": \"sample\"}\n";
    std::ofstream(folder + "/Sample/images/picture.png", std::ios::binary) << std::string(3000, '\x89');
    const std::string package = folder + (zip ? "/sample.zip" : "/sample.tar.gz");
    // The paths are single-quoted for the shell, so a temporary folder name with spaces still
    // works.
    const std::string command = zip ? "cd '" + folder + "' && zip -qr sample.zip Sample"
                                    : "tar -C '" + folder + "' -czf '" + package + "' Sample";
    // EXPECT rather than ASSERT, because ASSERT cannot return from a function that has a return
    // value.
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The archive's bytes are returned, not its path; the service double serves them as the
    // download.
    return TestSupport::ReadWholeFile(package);
}

std::string CloudPanelTest::MadePackage(const std::string& name)
{
    // Static, so the script runs once per test process and every later call reads from the same
    // folder.
    static std::string folder;
    if (folder.empty()) {
        folder = TestSupport::MakeTempFolder("made");
        const std::string command =
            std::string("/usr/bin/python3 '") + PACKAGE_MAKER + "' '" + folder + "/packages' '" + folder + "/outside'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    return TestSupport::ReadWholeFile(folder + "/packages/" + name);
}

void CloudPanelTest::AddExperiment(const std::string& infoFile, const std::string* package)
{
    // The sample is built on every call, and it is used only when no package is passed.
    const std::string sample = SamplePackage();
    m_Doubles.Service().AddExperiment(kExperimentCode, "Sample", "2099-12-31", infoFile, package ? package : &sample);
}

CloudExperimentPanel* CloudPanelTest::ShowPanel()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Untitled", wxPoint(20, 20), wxSize(640, 520));
    // Runs from the first host's OpenExperimentDocument. The ready panel's own host gets an empty
    // callback, so an open from it builds no third panel.
    auto openPanel = [this] {
        auto* readyFrame = new wxFrame(nullptr, wxID_ANY, "Sample", wxPoint(40, 40), wxSize(640, 520));
        // ReadyPanel() returns this pointer, so tests wait for it to become non-null.
        m_ReadyPanel = new CloudExperimentPanel(readyFrame, std::make_unique<ScriptedHost>(m_Script, [] {}));
        readyFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
        readyFrame->GetSizer()->Add(m_ReadyPanel, 1, wxEXPAND);
        readyFrame->Layout();
        readyFrame->Show();
        // Recorded so TearDown destroys this frame too.
        m_Frames.push_back(readyFrame);
    };
    // Both hosts hold m_Script by reference, so counts such as closeRequests gather the calls of
    // both panels.
    m_FirstPanel = new CloudExperimentPanel(frame, std::make_unique<ScriptedHost>(m_Script, openPanel));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(m_FirstPanel, 1, wxEXPAND);
    frame->Layout();
    frame->Show();
    m_Frames.push_back(frame);
    // Real input is sent only once the frame is mapped; clicks on an unmapped window would be
    // lost.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return frame->IsShownOnScreen(); }));
    TestSupport::DeliverInput();
    return m_FirstPanel;
}

void CloudPanelTest::TypeInto(wxTextCtrl* field, const wxString& text)
{
    // The real click goes first, and SetFocus follows, so the keystrokes reach this field.
    Click(field);
    field->SetFocus();
    TestSupport::DeliverInput();
    wxUIActionSimulator sim;
    sim.Text(text.utf8_str());
    // Typing goes in at the caret, so only the end of the value is checked against what was typed.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return field->GetValue().EndsWith(text); }))
        << "typed '" << text << "', field holds '" << field->GetValue() << "'";
}

void CloudPanelTest::Click(wxWindow* window)
{
    // ASSERT here returns only from Click, so the calling test goes on and reports its own
    // failures.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return window->IsShownOnScreen(); }));
    TestSupport::ClickWindow(window);
    TestSupport::DeliverInput();
}

wxTextCtrl* CloudPanelTest::TaskField(CloudExperimentPanel* panel) const
{
    // wxDynamicCast yields null when no window has the ID or it is of another class.
    return wxDynamicCast(panel->FindWindow(CloudExperimentPanel::ID_TASK_ID), wxTextCtrl);
}

wxStaticText* CloudPanelTest::ErrorText(CloudExperimentPanel* panel) const
{
    return wxDynamicCast(panel->FindWindow(CloudExperimentPanel::ID_ERROR_TEXT), wxStaticText);
}

wxButton* CloudPanelTest::Button(CloudExperimentPanel* panel, int id) const
{
    return wxDynamicCast(panel->FindWindow(id), wxButton);
}

bool CloudPanelTest::ContainsLabel(wxWindow* window, const wxString& text) const
{
    // Only visible text counts, so labels on hidden pages are not matched.
    if (window->GetLabel().Contains(text) && window->IsShown()) return true;
    // The search is depth-first and stops at the first match.
    for (wxWindow* child : window->GetChildren())
        if (ContainsLabel(child, text)) return true;
    return false;
}

std::string CloudPanelTest::TaskFolder() const
{
    // This is the user data folder plus the experiment code in decimal, so the path ends in
    // "/12345678".
    return std::string(wxStandardPaths::Get().GetUserDataDir().fn_str()) + "/" + std::to_string(kExperimentCode);
}

std::string CloudPanelTest::DesktopFolder() const { return std::string(Vantrel::DesktopFolder().fn_str()); }

int CloudPanelTest::RequestCount(const std::string& path) const
{
    // const_cast is needed because Service() is not const, while this helper is.
    return static_cast<int>(
        const_cast<TestDoubles::CloudDoublesEnvironment&>(m_Doubles).Service().RequestsTo(path).size());
}

}  // namespace PanelTests
