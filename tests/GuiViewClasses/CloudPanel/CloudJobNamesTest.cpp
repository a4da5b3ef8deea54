// Each background job the cloud panel starts goes by its own name: one that fails
// unexpectedly is named in its warning, so the participant (and the researcher reading
// the log) can tell the check of the task ID from the download, sending a finished run's
// data and sending the data of earlier runs. Each job is made to fail by its first
// transfer throwing, as an allocation that fails would.

#include "CloudPanelFixture.h"

#include "TestSupport.h"
#include "UnsentDataOutbox.h"

#include "CloudClient/CurlSession.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace PanelTests {
namespace {

// While the object lives every transfer of the cloud client throws as it begins.
class TransfersThrow
{
public:
    TransfersThrow() { Vantrel::CloudTransport::OverrideEasyHandleCreationForTesting(&Throw); }
    ~TransfersThrow() { Vantrel::CloudTransport::OverrideEasyHandleCreationForTesting(nullptr); }
    TransfersThrow(const TransfersThrow&) = delete;
    TransfersThrow& operator=(const TransfersThrow&) = delete;

private:
    static CURL* Throw() { throw std::runtime_error("out of memory"); }
};

class CloudJobNames : public CloudPanelTest
{
protected:
    // The warnings logged since the log was last cleared, in order.
    static std::vector<std::string> Warnings()
    {
        std::vector<std::string> warnings;
        for (const TestSupport::LoggedRecord& record : TestSupport::RecordedLog())
            if (record.level == wxLOG_Warning) warnings.push_back(record.text.utf8_string());
        return warnings;
    }

    // The one warning of the job that failed; the log is cleared for the next.
    static void ExpectOnlyWarning(const char* warning)
    {
        EXPECT_EQ(Warnings(), std::vector<std::string>{warning}) << TestSupport::LogAsText();
        TestSupport::ClearLog();
    }
};

TEST_F(CloudJobNames, EachJobThePanelStartsIsNamedInItsUnexpectedFailure)
{
    // The details page stands between the checks and the download.
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, true));
    CloudExperimentPanel* panel = ShowPanel();
    std::optional<TransfersThrow> failing;

    failing.emplace();
    TypeInto(TaskField(panel), kTaskCode);
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !Warnings().empty() && !panel->AreTaskChecksInFlight(); }));
    failing.reset();
    ExpectOnlyWarning("The check of the task ID failed unexpectedly: out of memory");
    EXPECT_EQ(panel->GetStepPage(), CloudExperimentPanel::kStepTaskCode) << "checks that failed let nothing go on";
    EXPECT_FALSE(panel->IsDownloadInFlight());

    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return panel->GetStepPage() == CloudExperimentPanel::kStepDetails; }))
        << TestSupport::LogAsText();
    TypeInto(wxDynamicCast(panel->FindWindow(CloudExperimentPanel::ID_NAME), wxTextCtrl), "Ann");
    TypeInto(wxDynamicCast(panel->FindWindow(CloudExperimentPanel::ID_EMAIL), wxTextCtrl), "ann@example.test");
    failing.emplace();
    Click(Button(panel, CloudExperimentPanel::ID_GET_STARTED));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !Warnings().empty() && !panel->IsDownloadInFlight(); }));
    failing.reset();
    ExpectOnlyWarning("The download failed unexpectedly: out of memory");
    EXPECT_EQ(panel->GetStepPage(), CloudExperimentPanel::kStepTaskCode);

    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return panel->GetStepPage() == CloudExperimentPanel::kStepDetails; }))
        << TestSupport::LogAsText();
    Click(Button(panel, CloudExperimentPanel::ID_GET_STARTED));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ReadyPanel() != nullptr; })) << TestSupport::LogAsText();
    failing.emplace();
    Click(Button(ReadyPanel(), CloudExperimentPanel::ID_RUN_OR_CANCEL));
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        return ReadyPanel()->GetButtonPage() == CloudExperimentPanel::kButtonExit;
    })) << TestSupport::LogAsText();
    failing.reset();
    ExpectOnlyWarning("Sending the data file to the researcher failed unexpectedly: out of memory");
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepUploadError);
    ASSERT_EQ(Vantrel::ReadOutbox().size(), 1u) << "the data waits for the next start";

    // The next start sends it in the background.
    Vantrel::ResetOutboxSenderForTesting();
    CloudExperimentPanel::ForgetTaskForTesting();
    failing.emplace();
    ShowPanel();
    ASSERT_TRUE(TestSupport::WaitUntil([] { return Vantrel::WaitForOutboxSender(0); }));
    failing.reset();
    ExpectOnlyWarning("Sending the data files of earlier runs failed unexpectedly: out of memory");
    EXPECT_EQ(Vantrel::ReadOutbox().size(), 1u) << "kept for the start after";
}

}  // namespace
}  // namespace PanelTests
