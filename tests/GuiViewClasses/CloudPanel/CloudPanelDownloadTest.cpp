// The download step: progress, cancel and a new try, failed transfers, and
// packages that must never be unpacked.

#include "CloudPanelFixture.h"

#include "TestSupport.h"
#include "TimeScale.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace PanelTests {
namespace {

// Adds to CloudPanelTest a package large enough to watch a throttled transfer, a lookup of the
// progress gauge, and a check that no package file is left beside the task folder.
class CloudPanelDownload : public CloudPanelTest
{
protected:
    // A sample package padded with a file of random bytes, so that a throttled download takes a while.
    std::string BigPackage()
    {
        const std::string folder = TestSupport::MakeTempFolder("big");
        fs::create_directories(folder + "/Sample");
        std::ofstream(folder + "/Sample/Sample.vt6") << "{}\n";
        // A fixed seed gives the same noise on every run, so the package and its size repeat from
        // run to run.
        std::mt19937 random(7);
        std::string noise(400000, '\0');
        // Random bytes hardly compress, so the gzipped archive stays near 400000 bytes. At the
        // 40000 bytes per second throttle set in the cancel test, that is roughly ten seconds of
        // transfer, which leaves time to see progress and press Cancel.
        for (char& c : noise) c = static_cast<char>(random());
        std::ofstream(folder + "/Sample/noise.bin", std::ios::binary) << noise;
        // A nonzero exit from tar fails the test, but the read below still runs.
        EXPECT_EQ(std::system(("tar -C '" + folder + "' -czf '" + folder + "/big.tar.gz' Sample").c_str()), 0);
        return TestSupport::ReadWholeFile(folder + "/big.tar.gz");
    }

    wxGauge* Gauge(CloudExperimentPanel* panel) const
    {
        // wxDynamicCast yields null when no window has that ID or the window is not a wxGauge.
        return wxDynamicCast(panel->FindWindow(CloudExperimentPanel::ID_GAUGE), wxGauge);
    }

    // Nothing beside the task folder but the folder itself: no package, no partial file.
    void ExpectNoPackageFiles() const
    {
        // The task folder is named by the bare experiment code, so it passes this check. Any entry
        // whose name contains the code followed by a dot fails it, such as the code plus
        // ".tar.gz".
        const fs::path base = fs::path(TaskFolder()).parent_path();
        for (const auto& entry : fs::directory_iterator(base))
            EXPECT_EQ(entry.path().filename().string().find(std::to_string(kExperimentCode) + "."), std::string::npos)
                << entry.path();
    }
};

TEST_F(CloudPanelDownload, CancelDuringADownloadThenANewTrySucceeds)
{
    const std::string big = BigPackage();
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false), &big);
    // The throttle stretches the transfer so that the cancel below meets a download still running.
    m_Doubles.Service().SetSwitches(R"({"throttle_bytes_per_second": 40000})");
    CloudExperimentPanel* panel = ShowPanel();
    TypeInto(TaskField(panel), kTaskCode);
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return panel->GetStepPage() == CloudExperimentPanel::kStepDownload; }));
    EXPECT_EQ(Button(panel, CloudExperimentPanel::ID_RUN_OR_CANCEL)->GetLabel(), "   Cancel Download   ");
    // A gauge value of at least 5 shows that bytes are arriving before the cancel is sent.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Gauge(panel)->GetValue() >= 5; }))
        << "the gauge follows the transfer";

    Click(Button(panel, CloudExperimentPanel::ID_RUN_OR_CANCEL));
    EXPECT_TRUE(TestSupport::WaitUntil([&] {
        return panel->GetStepPage() == CloudExperimentPanel::kStepTaskCode &&
               panel->GetButtonPage() == CloudExperimentPanel::kButtonNext;
    }));
    // The page changes back before the background transfer has stopped. Only once
    // IsDownloadInFlight is false can the test check that nothing was opened and nothing was left
    // on disk.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !panel->IsDownloadInFlight(); }));
    // Pending input and events are delivered first, so that a late completion would have had its
    // chance to show a ready panel.
    TestSupport::DeliverInput();
    EXPECT_EQ(ReadyPanel(), nullptr) << "a cancelled download is never opened";
    EXPECT_TRUE(m_Script.openedDocuments.empty());
    ExpectNoPackageFiles();

    // With the throttle off, the second try runs at full speed, and the 400000-byte noise file
    // must arrive whole and unpacked.
    m_Doubles.Service().ClearSwitches();
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ReadyPanel() != nullptr; })) << TestSupport::LogAsText();
    EXPECT_TRUE(fs::exists(TaskFolder() + "/Sample/noise.bin"));
    EXPECT_EQ(fs::file_size(TaskFolder() + "/Sample/noise.bin"), 400000u);
}

TEST_F(CloudPanelDownload, ABrokenTransferBringsTheParticipantBackWithAMessage)
{
    // With the last InfoFileText argument true, Next leads to the details page first, as the wait
    // below shows.
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, true));
    CloudExperimentPanel* panel = ShowPanel();
    TypeInto(TaskField(panel), kTaskCode);
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return panel->GetStepPage() == CloudExperimentPanel::kStepDetails; }));
    // The switch is set only once the details page is up, so that only the transfer started by Get
    // Started meets it.
    m_Doubles.Service().SetSwitches(R"({"broken_download": true})");  // the package transfer breaks off half-way
    Click(Button(panel, CloudExperimentPanel::ID_GET_STARTED));
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] { return panel->GetStepPage() == CloudExperimentPanel::kStepTaskCode && !panel->IsDownloadInFlight(); }));
    EXPECT_EQ(ErrorText(panel)->GetLabel(),
              "The task could not be downloaded. Check the internet connection and try again.");
    EXPECT_TRUE(m_Script.openedDocuments.empty());
    EXPECT_EQ(m_Script.closeRequests, 0) << "the view stays for the next try";
    // A half-received package must not stay beside the task folder.
    ExpectNoPackageFiles();

    m_Doubles.Service().ClearSwitches();
    // The retry goes through the same view and the details page again.
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return panel->GetStepPage() == CloudExperimentPanel::kStepDetails; }));
    Click(Button(panel, CloudExperimentPanel::ID_GET_STARTED));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return ReadyPanel() != nullptr; })) << TestSupport::LogAsText();
}

TEST_F(CloudPanelDownload, HostilePackagesAreRefusedAndNothingLandsOutsideTheTaskFolder)
{
    // An entry that escapes the task folder would land in its parent, which is where escaped.txt
    // is looked for.
    const fs::path base = fs::path(TaskFolder()).parent_path();
    for (const char* name : {"parent.tar.gz", "absolute.tar.gz", "symlink.tar.gz", "backslash-parent.tar.gz"}) {
        SCOPED_TRACE(name);
        const std::string package = MadePackage(name);
        AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false), &package);
        // Each pass reuses m_FirstPanel when it is set, clearing the field before typing the code
        // again.
        CloudExperimentPanel* panel = m_FirstPanel ? m_FirstPanel : ShowPanel();
        TaskField(panel)->ChangeValue(wxEmptyString);
        TypeInto(TaskField(panel), kTaskCode);
        Click(Button(panel, CloudExperimentPanel::ID_NEXT));
        // The refusal shows up as the "Couldn't read the zip entry" message back on the task code
        // page. On failure, the label and the log are printed.
        ASSERT_TRUE(TestSupport::WaitUntil([&] {
            return panel->GetStepPage() == CloudExperimentPanel::kStepTaskCode &&
                   ErrorText(panel)->GetLabel().StartsWith("Couldn't read the zip entry '");
        })) << ErrorText(panel)->GetLabel()
            << "\n"
            << TestSupport::LogAsText();
        EXPECT_TRUE(m_Script.openedDocuments.empty());
        EXPECT_EQ(m_Script.closeRequests, 0);
        // A path that climbs out of the folder, an absolute path, a symlink or a backslash path
        // must not have written outside it.
        EXPECT_FALSE(fs::exists(base / "escaped.txt"));
        EXPECT_FALSE(fs::exists(TaskFolder() + "/Experiment/first.txt")) << "a refused package leaves nothing behind";
        ExpectNoPackageFiles();
    }
}

TEST_F(CloudPanelDownload, APackageWithoutExperimentKeepsTheViewAndAllowsANewTry)
{
    const std::string empty = MadePackage("long-names.tar.gz");
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false), &empty);
    CloudExperimentPanel* panel = ShowPanel();
    TypeInto(TaskField(panel), kTaskCode);
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    // Back at the task code with the message itself (the checks' own "Checking the task..." is no
    // answer).
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        // GetState is checked rather than the step page, together with the text of the message.
        return panel->GetState() == CloudExperimentPanel::State::TaskCode &&
               ErrorText(panel)->GetLabel().StartsWith("The task holds no experiment.");
    })) << ErrorText(panel)->GetLabel()
        << "\n"
        << TestSupport::LogAsText();
    EXPECT_EQ(m_Script.closeRequests, 0);

    // The folder the failed try unpacked is removed, and the experiment is registered again
    // without the refused package, so the second Next gets a package that opens.
    fs::remove_all(TaskFolder());
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return ReadyPanel() != nullptr; })) << TestSupport::LogAsText();
}

TEST_F(CloudPanelDownload, AWholeExperimentAlreadyInTheTaskFolderOpensWithoutDownload)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    // A folder holding a .vt6 file and the .package-complete marker counts as whole. The .vt6 sits
    // one level down to show that it is found below the top.
    fs::create_directories(TaskFolder() + "/deeper");
    std::ofstream(TaskFolder() + "/deeper/Kept.vt6") << "{}\n";
    std::ofstream(TaskFolder() + "/.package-complete") << "complete\n";
    CloudExperimentPanel* panel = ShowPanel();
    TypeInto(TaskField(panel), kTaskCode);
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ReadyPanel() != nullptr; }));
    // No request reaches the download endpoint when the folder is whole.
    EXPECT_EQ(RequestCount("/api/user/v1/download-experiment"), 0);
    ASSERT_EQ(m_Script.openedDocuments.size(), 1u);
    // The document opened is the one already in the folder.
    EXPECT_TRUE(m_Script.openedDocuments[0].EndsWith("/deeper/Kept.vt6"));
}

// What an unpacking cut short left behind (no marker) is never run: it is discarded
// and the package downloaded again.
TEST_F(CloudPanelDownload, AnExperimentLeftWithoutTheMarkerIsDownloadedAgain)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    // Two files with no marker stand for an unpacking that was cut short.
    fs::create_directories(TaskFolder() + "/Sample");
    std::ofstream(TaskFolder() + "/Sample/Sample.vt6") << "half\n";
    std::ofstream(TaskFolder() + "/Sample/Stale.vt6") << "half\n";
    CloudExperimentPanel* panel = ShowPanel();
    TypeInto(TaskField(panel), kTaskCode);
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ReadyPanel() != nullptr; })) << TestSupport::LogAsText();
    // Exactly one download takes place: the leftover is discarded, not reused.
    EXPECT_EQ(RequestCount("/api/user/v1/download-experiment"), 1);
    // Stale.vt6 is absent from the new package, so its removal shows the whole folder was cleared
    // rather than overwritten.
    EXPECT_FALSE(fs::exists(TaskFolder() + "/Sample/Stale.vt6"));
    // The marker is written again once the fresh unpack is complete.
    EXPECT_TRUE(fs::exists(TaskFolder() + "/.package-complete"));
    ASSERT_EQ(m_Script.openedDocuments.size(), 1u);
    EXPECT_TRUE(m_Script.openedDocuments[0].EndsWith("/Sample/Sample.vt6"));
    // The half-written content has been replaced by the downloaded file.
    EXPECT_NE(TestSupport::ReadWholeFile(TaskFolder() + "/Sample/Sample.vt6"), "half\n");
}

}  // namespace
}  // namespace PanelTests
