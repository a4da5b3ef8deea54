// Handing a run's data back against a service that behaves as specified: it stores
// every upload that arrives and knows nothing of runs, so the hand-back must never
// send what may already have arrived, and must count the run once.

#include "CloudPanelFixture.h"

#include "CloudHandBack.h"
#include "TestSupport.h"
#include "TimeScale.h"
#include "UnsentDataOutbox.h"

#include "CloudClient/FailureMail.h"

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace PanelTests {
namespace {

constexpr const char* kRunInfoLine = "'group_id':'5'";
// Long enough for a loaded machine to send the small file whole.
constexpr std::chrono::milliseconds kUploadTryFloor(long(4 * TestSupport::kLateMs));

class HandBack : public CloudPanelTest
{
protected:
    void SetUp() override
    {
        CloudPanelTest::SetUp();
        fs::remove_all(Vantrel::OutboxFolder());
        AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
        m_DataFile = TestSupport::MakeTempFolder("handback") + "/Task Data.txt";
        TestSupport::WriteWholeFile(m_DataFile, m_Script.runBytes);
    }

    void TearDown() override
    {
        fs::remove_all(Vantrel::OutboxFolder());
        CloudPanelTest::TearDown();
    }

    Vantrel::HandBackRequest Request() const
    {
        Vantrel::HandBackRequest request;
        request.experimentCode = kExperimentCode;
        request.dataFile = m_DataFile;
        request.runId = Vantrel::NewRunId();
        request.runInfoLine = kRunInfoLine;
        request.mailTo = kResearcher;
        request.mailHeaders = Vantrel::FailureMailHeaders(kResearcher);
        request.mailBody = "<p>The data file is attached.</p>";
        request.uploadTryFloor = kUploadTryFloor;
        return request;
    }

    std::string RunInfo() { return m_Doubles.Service().ReadExperimentFile(kExperimentCode, "rt_info"); }
    size_t Stored() { return m_Doubles.Service().Results(kExperimentCode).size(); }

    std::string m_DataFile;
};

// Each way a hand-back can end, through the outbox as a finished run uses it, then
// the next start: only data the service surely lacks (it refused it, or nothing of
// it arrived) is uploaded again; data that may be there never is, and no e-mail goes twice.
TEST_F(HandBack, WhatTheServiceDoesDecidesWhatIsSentAgain)
{
    const std::string lateAnswer = R"({"delay_after_store_seconds": {"upload-result": )" +
                                   std::to_string(3 * kUploadTryFloor.count() / 1000) + "}}";
    const std::string smallFile = m_Script.runBytes;
    // Larger than the connection's buffers hold, so a cut comes while the body is sent.
    const std::string largeFile(48u << 20, 'd');
    const struct
    {
        const char* name;
        std::string switches;
        const std::string& data;
        int uploadTries;
        int uploadRequests;
        size_t stored;
        bool uploaded;
        bool mayHaveArrived;
        size_t mails;
        bool runInfoSent;
        bool sentAgainAtNextStart;
    } table[] = {
        {"stored and answered", "{}", smallFile, 1, 1, 1, true, false, 0, true, false},
        {"stored, then the connection closes unanswered", R"({"hang_up_after_store": ["upload-result"]})", smallFile, 1,
         1, 1, false, true, 1, true, false},
        {"stored, the answer comes after the deadline", lateAnswer, smallFile, 1, 1, 1, false, true, 1, true, false},
        {"sent whole, never answered", R"({"upload_broken": true})", smallFile, 1, 1, 0, false, true, 1, true, false},
        {"a well-formed refusal", R"({"fail": ["upload-result"]})", smallFile, 1, 1, 0, false, false, 1, true, true},
        {"stored, then an empty reply", R"({"unreadable_reply_after_store": {"upload-result": "empty"}})", smallFile, 1,
         1, 1, false, true, 1, true, false},
        {"stored, then a reply that is not JSON", R"({"unreadable_reply_after_store": {"upload-result": "text"}})",
         smallFile, 1, 1, 1, false, true, 1, true, false},
        {"stored, then a reply cut short", R"({"unreadable_reply_after_store": {"upload-result": "cut"}})", smallFile,
         1, 1, 1, false, true, 1, true, false},
        {"refused twice before sending, then stored", R"({"refuse_connections": 2})", smallFile, 3, 1, 1, true, false,
         0, true, false},
        // The relay's login comes from the service's host too, so no e-mail goes either.
        {"connections refused", R"({"refuse_connections": 1000})", smallFile, 3, 0, 0, false, false, 0, false, true},
        // The relay refuses a message that large: the e-mail fails too.
        {"reset before the body was sent", R"({"cut_upload_after_bytes": 65536})", largeFile, 3, 0, 0, false, false, 0,
         true, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Vantrel::OutboxFolder());
        m_Doubles.Service().WriteExperimentFile(kExperimentCode, "rt_info", "");
        for (const auto& [name, bytes] : m_Doubles.Service().Results(kExperimentCode))
            fs::remove(m_Doubles.Service().StateDir() + "/experiments/" + std::to_string(kExperimentCode) +
                       "/results/" + name);
        m_Doubles.Service().ClearRequests();
        TestSupport::WriteWholeFile(m_DataFile, row.data);
        const size_t mailsBefore = m_Doubles.Relay().Messages().size();
        m_Doubles.Service().SetSwitches(row.switches);

        const Vantrel::HandBackRequest request = Request();
        const std::string entry = Vantrel::AddToOutbox(request);
        ASSERT_FALSE(entry.empty());
        std::vector<Vantrel::HandBackRequest> journal;
        const Vantrel::HandBackResult result =
            Vantrel::RunHandBack(OmbraAPIHelper(), request, [&](const Vantrel::HandBackRequest& state) {
                journal.push_back(state);
                Vantrel::UpdateOutboxEntry(entry, state);
            });
        // What the panel does with a finished hand-back.
        if (Vantrel::HandBackIsDone(result)) Vantrel::RemoveFromOutbox(entry);

        EXPECT_EQ(result.uploadTries, row.uploadTries);
        EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), row.uploadRequests);
        EXPECT_EQ(Stored(), row.stored);
        EXPECT_EQ(result.uploaded, row.uploaded);
        EXPECT_EQ(result.uploadMayHaveArrived, row.mayHaveArrived);
        EXPECT_EQ(result.emailSent, row.mails == 1) << result.cause;
        EXPECT_EQ(m_Doubles.Relay().Messages().size() - mailsBefore, row.mails);
        EXPECT_EQ(RunInfo(), row.runInfoSent ? std::string(kRunInfoLine) + "\n" : std::string())
            << "the run is counted once, whatever the upload did";
        EXPECT_EQ(result.runInfoPending, !row.runInfoSent);
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back().uploadMayHaveArrived, !row.sentAgainAtNextStart);
        EXPECT_EQ(result.noFurtherUpload, !row.sentAgainAtNextStart);
        EXPECT_EQ(Vantrel::ReadOutbox().size(), row.sentAgainAtNextStart ? 1u : 0u);

        // The next start, with the service well again.
        m_Doubles.Service().ClearSwitches();
        const int uploadsBefore = RequestCount("/api/user/v1/upload-result");
        const size_t storedBefore = Stored();
        const size_t mailsAfterRun = m_Doubles.Relay().Messages().size();
        Vantrel::SendOutbox(OmbraAPIHelper());
        EXPECT_EQ(RequestCount("/api/user/v1/upload-result") - uploadsBefore, row.sentAgainAtNextStart ? 1 : 0);
        EXPECT_EQ(Stored() - storedBefore, row.sentAgainAtNextStart ? 1u : 0u);
        EXPECT_EQ(m_Doubles.Relay().Messages().size(), mailsAfterRun) << "no e-mail goes twice";
        EXPECT_EQ(RunInfo(), std::string(kRunInfoLine) + "\n");
        EXPECT_TRUE(Vantrel::ReadOutbox().empty());
    }
    m_Doubles.Service().ClearSwitches();
    TestSupport::WriteWholeFile(m_DataFile, smallFile);
}

// The data of an upload that went out unanswered stays in the outbox when the
// e-mail fails too; the next start tries the e-mail only, never the upload.
TEST_F(HandBack, TheOutboxNeverUploadsAgainWhatMayHaveArrived)
{
    m_Doubles.Service().SetSwitches(R"({"hang_up_after_store": ["upload-result"]})");
    m_Doubles.Relay().Stop();
    const Vantrel::HandBackRequest request = Request();
    const std::string entry = Vantrel::AddToOutbox(request);
    ASSERT_FALSE(entry.empty());
    const Vantrel::HandBackResult result =
        Vantrel::RunHandBack(OmbraAPIHelper(), request,
                             [&](const Vantrel::HandBackRequest& state) { Vantrel::UpdateOutboxEntry(entry, state); });
    EXPECT_TRUE(result.uploadMayHaveArrived);
    EXPECT_FALSE(result.emailSent);
    EXPECT_EQ(Stored(), 1u);

    auto waiting = Vantrel::ReadOutbox();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_TRUE(waiting[0].request.uploadMayHaveArrived);
    EXPECT_TRUE(waiting[0].request.runInfoLine.empty()) << "the run was counted already";

    m_Doubles.Service().ClearSwitches();
    Vantrel::SendOutbox(OmbraAPIHelper());
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 1);
    EXPECT_EQ(Stored(), 1u);
    EXPECT_EQ(RunInfo(), std::string(kRunInfoLine) + "\n");
    EXPECT_EQ(Vantrel::ReadOutbox().size(), 1u) << "kept until the e-mail goes";
}

// A program that ended while its upload was under way left the entry marked as
// possibly sent: the next start e-mails the data and counts the run, uploading nothing.
TEST_F(HandBack, AnUploadCutShortByTheProgramsEndIsMailedNotSentAgain)
{
    Vantrel::HandBackRequest request = Request();
    const std::string entry = Vantrel::AddToOutbox(request);
    ASSERT_FALSE(entry.empty());
    request.uploadMayHaveArrived = true;  // what the journal writes just before an upload goes out
    ASSERT_TRUE(Vantrel::UpdateOutboxEntry(entry, request));

    Vantrel::SendOutbox(OmbraAPIHelper());
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 0);
    const auto messages = m_Doubles.Relay().Messages();
    ASSERT_EQ(messages.size(), 1u);
    bool attached = false;
    for (const auto& part : messages[0].parts) attached = attached || part.data == m_Script.runBytes;
    EXPECT_TRUE(attached);
    EXPECT_EQ(RunInfo(), std::string(kRunInfoLine) + "\n");
    EXPECT_TRUE(Vantrel::ReadOutbox().empty());
}

// With the service out of reach nothing can have arrived: the data and the run's
// line wait in the outbox, and the next start sends each once.
TEST_F(HandBack, AServiceOutOfReachGetsTheDataAndTheLineLaterOnce)
{
    m_Doubles.Service().SetSwitches(R"({"refuse_connections": 1000})");
    m_Doubles.Relay().Stop();
    const Vantrel::HandBackRequest request = Request();
    const std::string entry = Vantrel::AddToOutbox(request);
    const Vantrel::HandBackResult result =
        Vantrel::RunHandBack(OmbraAPIHelper(), request,
                             [&](const Vantrel::HandBackRequest& state) { Vantrel::UpdateOutboxEntry(entry, state); });
    EXPECT_EQ(result.uploadTries, Vantrel::kMaxUploadTries);
    EXPECT_FALSE(result.uploaded);
    EXPECT_FALSE(result.uploadMayHaveArrived);
    EXPECT_TRUE(result.runInfoPending);
    EXPECT_GE(m_Doubles.Service().RefusedConnections(), 2 * Vantrel::kMaxUploadTries);
    auto waiting = Vantrel::ReadOutbox();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_FALSE(waiting[0].request.uploadMayHaveArrived);
    EXPECT_EQ(waiting[0].request.runInfoLine, kRunInfoLine);

    m_Doubles.Service().ClearSwitches();
    Vantrel::SendOutbox(OmbraAPIHelper());
    EXPECT_EQ(Stored(), 1u);
    EXPECT_EQ(RunInfo(), std::string(kRunInfoLine) + "\n");
    EXPECT_TRUE(Vantrel::ReadOutbox().empty());
}

}  // namespace
}  // namespace PanelTests
