// Parts of the shell that need no running application: the main frame and its
// bar helpers, the pump period, the version-check query, dropped files.
#include "DisplayEssentials.h"
#include "DnDFile.h"
#include "PumpPeriod.h"
#include "SimpleWebAnalytics.h"
#include "VTDebugReport.h"
#include "VTMainFrame.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <memory>
#include <vector>

namespace {

TEST(PumpPeriod, FromTheEnvironmentWithBadValuesLogged)
{
    // Verbose is switched on so the period diagnostics reach the recorded log, and it is reset at
    // the end of the test.
    wxLog::SetVerbose(true);  // the diagnostics are verbose outside obtrusive mode
    // Any value that does not parse as an unsigned int falls back to 1000 ms and logs a complaint,
    // for example "-5", "12ms" and the empty string. "0" is accepted and gives a period of 0.
    const struct
    {
        const char* value;  // nullptr: variable absent
        unsigned int period;
        const char* logged;
    } cases[] = {
        {nullptr, 1000, nullptr},
        {"250", 250, "Override for update checker set to 250 ms."},
        {"0", 0, "Override for update checker set to 0 ms."},
        {"abc", 1000, "is not an unsigned int."},
        {"", 1000, "is not an unsigned int."},  // present though empty
        {"-5", 1000, "is not an unsigned int."},
        {"12ms", 1000, "is not an unsigned int."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        // The log is cleared for each case, so the empty-log check for the absent variable sees
        // only that case's output.
        TestSupport::ClearLog();
        const TestSupport::ScopedEnvironmentVariable period("OVERRIDE_VANTREL_UPDATE_CHECKER_MS_TIMING", c.value);
        EXPECT_EQ(Vantrel::PumpPeriodFromEnvironment(), c.period);
        if (c.logged)
            EXPECT_TRUE(TestSupport::LogContains(c.logged)) << TestSupport::LogAsText();
        else
            EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    }
    wxLog::SetVerbose(false);
}

TEST(SimpleWebAnalytics, QueryNamesTheSystemAndTheProgramVersion)
{
    const std::string plain = Vantrel::SimpleWebAnalytics::ComputeThe_GET_StringStd(false);
    // rfind with position 0 looks for a match only at index 0, so this checks that the query
    // starts with "?vtapp_os=".
    EXPECT_EQ(plain.rfind("?vtapp_os=", 0), 0u) << plain;
    EXPECT_NE(plain.find("&vtapp_vt=6.5.3"), std::string::npos) << plain;
    const std::string encoded = Vantrel::SimpleWebAnalytics::ComputeThe_GET_StringStd(true);
    // With encoding on, each dot of the version becomes %2E.
    EXPECT_NE(encoded.find("&vtapp_vt=6%2E5%2E3"), std::string::npos) << encoded;
    // The wx form must equal the encoded std::string converted from UTF-8.
    EXPECT_EQ(Vantrel::SimpleWebAnalytics::ComputeThe_GET_StringWx(true), wxString::FromUTF8(encoded));
    EXPECT_EQ(Vantrel::VTDebugReport::SubjectSuffix(), " crash report VT6.5.3");
}

class MainFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Vantrel::EnsureThatGUIDisplayEssentialsAreInitialized(); }
    // Each test gets a fresh document manager. TearDown waits until windows given to Destroy() are
    // really gone before the next test starts.
    void SetUp() override { manager_ = std::make_unique<wxDocManager>(); }
    void TearDown() override { TestSupport::WaitForDestroyedWindows(); }
    std::unique_ptr<wxDocManager> manager_;
};

TEST_F(MainFrame, IsCreatedWithItsTitleSizeIconAndThenWithoutTheSystemMenu)
{
    auto* frame = new Vantrel::VTMainFrame(manager_.get());
    EXPECT_EQ(frame->GetTitle(), "Study Station");
    EXPECT_EQ(frame->GetSize(), wxSize(720, 550));
    EXPECT_EQ(Vantrel::VTMainFrame::kCreationStyle, 0x20401F40);
    EXPECT_EQ(Vantrel::VTMainFrame::kShownStyle, 0x20401740);
    // After construction the frame carries kShownStyle, not the kCreationStyle it was created
    // with.
    EXPECT_EQ(frame->GetWindowStyleFlag(), 0x20401740);
    ASSERT_EQ(frame->GetIcons().GetIconCount(), 1u);
    EXPECT_TRUE(frame->GetIcons().GetIconByIndex(0).IsOk());
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar(), nullptr);
    frame->Destroy();
}

TEST_F(MainFrame, BarHelpersAddAndRemoveBarsOnlyWhenNeeded)
{
    // Both helpers must accept a null frame and do nothing with it.
    Vantrel::VTMainFrame::ShowToolbarHere(nullptr, true);
    Vantrel::VTMainFrame::ShowStatusBarHere(nullptr, true);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bars", wxPoint(20, 20), wxSize(400, 300));
    frame->Show();
    Vantrel::VTMainFrame::ShowToolbarHere(frame, true);
    wxToolBar* toolbar = frame->GetToolBar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetToolsCount(), 0u);
    EXPECT_TRUE(toolbar->HasFlag(wxTB_HORIZONTAL | wxTB_FLAT));
    // Asking again for a toolbar that is already there keeps the existing one instead of making a
    // new one; the status bar below is checked the same way.
    Vantrel::VTMainFrame::ShowToolbarHere(frame, true);
    EXPECT_EQ(frame->GetToolBar(), toolbar);

    Vantrel::VTMainFrame::ShowStatusBarHere(frame, true);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 1);
    EXPECT_EQ(status->GetId(), 0);
    Vantrel::VTMainFrame::ShowStatusBarHere(frame, true);
    EXPECT_EQ(frame->GetStatusBar(), status);

    Vantrel::VTMainFrame::ShowToolbarHere(frame, false);
    Vantrel::VTMainFrame::ShowStatusBarHere(frame, false);
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar(), nullptr);
    frame->SendSizeEvent();
    TestSupport::DeliverInput();  // a layout after removal must not touch the old bars
    // Removing a status bar that has already been removed must also do nothing.
    Vantrel::VTMainFrame::ShowStatusBarHere(frame, false);
    frame->Destroy();
}

// A document that records opening and refuses one file name.
class RecordingDocument : public wxDocument
{
public:
    // The list is a function-level static shared by all instances. It records the name on every
    // open attempt, including the refused one.
    static std::vector<wxString>& Opened()
    {
        static std::vector<wxString> opened;
        return opened;
    }
    bool OnOpenDocument(const wxString& file) override
    {
        Opened().push_back(wxFileName(file).GetFullName());
        // broken.vt6 is refused before the base class runs, so the manager drops that document.
        return !file.EndsWith("broken.vt6") && wxDocument::OnOpenDocument(file);
    }
    // Nothing is read from the file, so the "{}" content written by the test does not matter.
    bool DoOpenDocument(const wxString&) override { return true; }
    wxDECLARE_DYNAMIC_CLASS(RecordingDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(RecordingDocument, wxDocument);

class PlainView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(PlainView);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainView, wxView);

TEST(DnDFile, DroppedFilesOpenSilentlyInOrderAndAFailureDoesNotStopTheRest)
{
    wxDocManager manager;
    // The template registers itself with the manager given to it, which is why the result of new
    // is not kept.
    new wxDocTemplate(&manager, "Experiment", "*.vt6", "", "vt6", "Experiment", "View", wxCLASSINFO(RecordingDocument),
                      wxCLASSINFO(PlainView));
    const wxString folder = wxString::FromUTF8(TestSupport::MakeTempFolder("drop"));
    wxArrayString files;
    for (const char* name : {"first.vt6", "broken.vt6", "third.vt6"}) {
        wxFile(folder + "/" + name, wxFile::write).Write("{}");
        files.Add(folder + "/" + name);
    }
    Vantrel::DnDFile target(&manager);
    // All three files are tried in order, the refused one included, and the drop still reports
    // true. Two documents remain open.
    EXPECT_TRUE(target.OnDropFiles(0, 0, files));
    EXPECT_EQ(RecordingDocument::Opened(), (std::vector<wxString>{"first.vt6", "broken.vt6", "third.vt6"}));
    EXPECT_EQ(manager.GetDocuments().size(), 2u);
    // An empty drop also returns true.
    EXPECT_TRUE(target.OnDropFiles(0, 0, wxArrayString()));
    manager.CloseDocuments(true);
}

}  // namespace
