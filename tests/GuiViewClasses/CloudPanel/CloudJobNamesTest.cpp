// A cloud job that fails unexpectedly is named in its warning, so the participant
// (and the researcher reading the log) can tell the download from the check of the
// task ID, sending a finished run's data and sending the data of earlier runs.

#include "CloudJobNames.h"

#include "CloudClient/CloudRecords.h"
#include "CloudTaskSupport/BackgroundJob.h"

#include "TestSupport.h"
#include "TimeScale.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(CloudJobNames, EachJobsUnexpectedFailureNamesThatJob)
{
    const struct
    {
        wxString name;
        const char* warning;
    } jobs[] = {
        {Vantrel::PackageDownloadJobName(), "The download failed unexpectedly: out of memory"},
        {Vantrel::TaskChecksJobName(), "The check of the task ID failed unexpectedly: out of memory"},
        {Vantrel::HandBackJobName(), "Sending the data file to the researcher failed unexpectedly: out of memory"},
        {Vantrel::OutboxJobName(), "Sending the data files of earlier runs failed unexpectedly: out of memory"},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.warning);
        TestSupport::ClearLog();
        Vantrel::BackgroundJob<ProgStruct> worker{job.name};
        worker.Start([](ProgStruct&) -> bool { throw std::runtime_error("out of memory"); });
        std::optional<Vantrel::JobOutcome> outcome;
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return (outcome = worker.TakeOutcome()).has_value(); }));
        EXPECT_EQ(outcome, Vantrel::JobOutcome::Failed);
        std::vector<std::string> logged;
        for (const TestSupport::LoggedRecord& record : TestSupport::RecordedLog())
            if (record.level == wxLOG_Warning) logged.push_back(record.text.utf8_string());
        ASSERT_EQ(logged.size(), 1u) << TestSupport::LogAsText();
        EXPECT_EQ(logged[0], job.warning);
    }
}

}  // namespace
