// The fallback e-mail through the SMTP relay double.

#include "CloudClient/CurlSession.h"
#include "CloudClient/OmbraAPIHelper.h"
#include "CloudClient/TaskFileLimits.h"
#include "CloudClient/ServiceConfiguration.h"

#include "CloudTestFixture.h"

#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "TimeScale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

// Each test gets a new fixture, so every test starts with a client that has fetched no credential
// text, an attachment in the service's state folder and the four caller headers.
class MailTransport : public CloudDoublesTest
{
protected:
    void SetUp() override
    {
        CloudDoublesTest::SetUp();
        // The space in the file name checks that the attachment keeps its name unchanged on the
        // way to the relay.
        attachment = Service().StateDir() + "/Task Data.txt";
        TestSupport::WriteWholeFile(attachment, attachmentBytes);
        headers = {"Date: Tue, 10 Dec 2024 13:00:00 +0000", "To: researcher@example.test",
                   "From: " + Vantrel::ServiceConfiguration::MailFromHeaderValue(),
                   "Subject: Failed to upload experiment data"};
    }

    // Counts the requests the HTTPS double recorded for the credential text, which shows how often
    // a client fetched it.
    size_t CredentialFetches() { return Service().RequestsTo("/mail/relay-login.txt").size(); }

    bool Send(const char* to = "researcher@example.test", const char* cc = "")
    {
        // Sends the fixture's headers, body and attachment; the copy address is empty unless a
        // test gives one.
        return client.SendEmailWithAttachment(headers, body.c_str(), to, cc, attachment.c_str());
    }

    OmbraAPIHelper client;
    std::vector<std::string> headers;
    // The non-ASCII letter checks that the HTML part arrives byte for byte.
    std::string body = "<html><body><p>The data file is attached.</p>\n<p>Zoë</p></body></html>";
    std::string attachment;
    // A line starting with a dot must reach the relay unchanged, so the SMTP rules for such lines
    // are kept in both directions.
    const std::string attachmentBytes = "Trial\tKey\tRT\n1\tf\t512\n.line starting with a dot\n2\tj\t498\n";
};

TEST_F(MailTransport, MessageArrivesWithHeadersInOrderHtmlPartAndAttachment)
{
    ASSERT_TRUE(Send());
    const auto messages = Relay().Messages();
    ASSERT_EQ(messages.size(), 1u);
    const auto& message = messages[0];
    // The envelope sender is the environment's configured sender, set apart from the From header
    // line.
    EXPECT_EQ(message.mailFrom, TestDoubles::CloudDoublesEnvironment::kSender);
    EXPECT_EQ(message.recipients, std::vector<std::string>{"researcher@example.test"});

    // The caller's lines keep their order (libcurl puts its MIME lines around them).
    TestDoubles::HeaderList callerLines;
    // Only the caller's four header names are kept, so the MIME lines libcurl adds do not affect
    // the comparison of their order.
    for (const auto& header : message.headers)
        if (header.first == "Date" || header.first == "To" || header.first == "From" || header.first == "Subject")
            callerLines.push_back(header);
    const TestDoubles::HeaderList expected{{"Date", "Tue, 10 Dec 2024 13:00:00 +0000"},
                                           {"To", "researcher@example.test"},
                                           {"From", "Orbisk Study Station <studystation@example.test>"},
                                           {"Subject", "Failed to upload experiment data"}};
    EXPECT_EQ(callerLines, expected);

    // Two parts: the HTML body first, then the attachment under the file's base name.
    ASSERT_EQ(message.parts.size(), 2u);
    EXPECT_EQ(message.parts[0].contentType, "text/html");
    EXPECT_EQ(message.parts[0].data, body);
    EXPECT_EQ(message.parts[1].filename, "Task Data.txt");
    EXPECT_EQ(message.parts[1].data, attachmentBytes);

    // The relay saw exactly one login, with the service's mail user, and it was accepted.
    const auto logins = Relay().AuthAttempts();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].first, Service().MailUser());
    EXPECT_TRUE(logins[0].second);
}

TEST_F(MailTransport, CopyRecipientOnlyWhenGiven)
{
    ASSERT_TRUE(Send("researcher@example.test", "assistant@example.test"));
    const auto messages = Relay().Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The copy address becomes a second envelope recipient after the main one.
    EXPECT_EQ(messages[0].recipients, (std::vector<std::string>{"researcher@example.test", "assistant@example.test"}));
}

TEST_F(MailTransport, SecondSendOfOneClientFetchesNoCredentialText)
{
    ASSERT_TRUE(Send());
    // The first send fetches the credential text and the second reuses it; a new client fetches
    // again, which brings the count to 2.
    EXPECT_EQ(CredentialFetches(), 1u);
    ASSERT_TRUE(Send());
    EXPECT_EQ(CredentialFetches(), 1u);
    EXPECT_EQ(Relay().Messages().size(), 2u);

    OmbraAPIHelper another;
    ASSERT_TRUE(
        another.SendEmailWithAttachment(headers, body.c_str(), "researcher@example.test", "", attachment.c_str()));
    EXPECT_EQ(CredentialFetches(), 2u);
}

TEST_F(MailTransport, CredentialLinesAreCutAtHeadAndTail)
{
    // Asking for the values fetches the text on its own, and from the default text they equal the
    // service's mail user and password.
    EXPECT_EQ(client.ReconstituteHash3(), Service().MailUser());
    EXPECT_EQ(client.ReconstituteHash2(), Service().MailPassword());
    EXPECT_EQ(CredentialFetches(), 1u);

    OmbraAPIHelper windowsLineEnds;
    Service().SetSwitches(R"({"credentials_text": "header\r\nab-pass-word12\r\nxyzuser@example.test!!\r\n"})");
    EXPECT_TRUE(windowsLineEnds.GetHashesFromWebsite());
    EXPECT_EQ(windowsLineEnds.ReconstituteHash2(), "pass-word");
    EXPECT_EQ(windowsLineEnds.ReconstituteHash3(), "user@example.test");
}

// A text of letters and line ends as a JSON string's content.
std::string JsonText(const std::string& text)
{
    // Only line ends are escaped, so the text given must hold no quotes or backslashes.
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

TEST_F(MailTransport, CredentialTextBeyondAFewKilobytesIsRefused)
{
    // The first three lines are all that is read; a long text after them is not split.
    const std::string lines = "header\nab-pass-word12\nxyzuser@example.test!!\n";
    // The three lines padded with 'x' make exactly kMaxCredentialBytes bytes; one more byte below
    // goes over.
    const std::string within = lines + std::string(Vantrel::kMaxCredentialBytes - lines.size(), 'x');
    Service().SetSwitches("{\"credentials_text\": \"" + JsonText(within) + "\"}");
    OmbraAPIHelper fits;
    EXPECT_TRUE(fits.GetHashesFromWebsite());
    EXPECT_EQ(fits.ReconstituteHash2(), "pass-word");

    Service().SetSwitches("{\"credentials_text\": \"" + JsonText(within + "x") + "\"}");
    OmbraAPIHelper over;
    EXPECT_FALSE(over.GetHashesFromWebsite());
    // Over the limit, the fetch fails as TooLarge with a message naming the limit.
    EXPECT_EQ(over.GetTransferFailure(), Vantrel::TransferFailure::TooLarge);
    EXPECT_EQ(over.GetCurlErrString(), "The service sent more than " + std::to_string(Vantrel::kMaxCredentialBytes) +
                                           " bytes; the transfer was stopped");
}

TEST_F(MailTransport, UnusableCredentialTextSendsNothing)
{
    // Each text fails to give two usable values: only two lines, a four-letter password line that
    // cutting leaves empty, a four-letter user line that cutting leaves empty, an empty text, and
    // a 404 answer.
    const char* texts[] = {
        R"({"credentials_text": "only\ntwo lines"})",
        R"({"credentials_text": "one\nabcd\nabcdefgh\n"})",
        R"({"credentials_text": "one\nabcdefgh\nabcd"})",
        R"({"credentials_text": ""})",
        R"({"credentials_status": 404})",
    };
    for (const char* switches : texts) {
        SCOPED_TRACE(switches);
        Service().SetSwitches(switches);
        OmbraAPIHelper fresh;
        EXPECT_FALSE(
            fresh.SendEmailWithAttachment(headers, body.c_str(), "researcher@example.test", "", attachment.c_str()));
        // SendEmail reports failure as a nonzero code, and both send paths mark the request as
        // failed.
        EXPECT_NE(fresh.SendEmail("Subject: x\r\n\r\nbody\r\n", "researcher@example.test", ""), 0);
        EXPECT_TRUE(fresh.DidCurlRequestFail());
    }
    EXPECT_TRUE(Relay().AuthAttempts().empty());
    EXPECT_TRUE(Relay().Messages().empty());
}

TEST_F(MailTransport, WrongLoginFailsWithoutHanging)
{
    // This text yields the password "wrong-password", which the relay refuses.
    Service().SetSwitches(R"({"credentials_text": "x\nab-wrong-password12\nxyzrelay-user@example.test!!\n"})");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Send());
    // At once, however late a loaded machine is: the relay would otherwise hold the reply
    // for minutes, until the client's own time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(long(5 * TestSupport::kLateMs)));
    const auto logins = Relay().AuthAttempts();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_FALSE(logins[0].second);
    EXPECT_TRUE(Relay().Messages().empty());
}

TEST_F(MailTransport, RelayWithoutStartTlsGetsNothing)
{
    // A second relay with the same certificate and login but started with the flag set to false;
    // the client must neither log in to it nor send anything.
    TestDoubles::SmtpRelayDouble plain;
    std::string error;
    ASSERT_TRUE(plain.Start(Service().CertFile(), Service().KeyFile(), Service().MailUser(), Service().MailPassword(),
                            false, &error))
        << error;
    TestSupport::ScopedEnvironmentVariable relay("VANTREL_MAIL_RELAY", plain.HostAndPort().c_str());
    EXPECT_FALSE(Send());
    EXPECT_NE(client.SendEmail("Subject: x\r\n\r\nbody\r\n", "researcher@example.test", ""), 0);
    EXPECT_TRUE(plain.AuthAttempts().empty());
    EXPECT_TRUE(plain.Messages().empty());
}

TEST_F(MailTransport, RelayCertificateIsVerified)
{
    TestDoubles::SmtpRelayDouble stranger;  // makes its own authority
    std::string error;
    // The client trusts only the bundle named in the environment, so the handshake with this relay
    // fails before any login.
    ASSERT_TRUE(stranger.Start("", "", Service().MailUser(), Service().MailPassword(), true, &error)) << error;
    TestSupport::ScopedEnvironmentVariable relay("VANTREL_MAIL_RELAY", stranger.HostAndPort().c_str());
    EXPECT_FALSE(Send());
    EXPECT_TRUE(stranger.AuthAttempts().empty());
    EXPECT_TRUE(stranger.Messages().empty());
}

TEST_F(MailTransport, CredentialTextOnlyOverVerifiedHttps)
{
    const std::string plainUrl = "http://" + Service().Host() + "/mail/relay-login.txt";
    // A plain http address for the credential text makes the fetch fail, so the send never starts.
    TestSupport::ScopedEnvironmentVariable url("VANTREL_MAIL_CREDENTIALS_URL", plainUrl.c_str());
    EXPECT_FALSE(client.GetHashesFromWebsite());
    EXPECT_TRUE(client.DidCurlRequestFail());
    EXPECT_FALSE(Send());
    EXPECT_TRUE(Relay().Messages().empty());
}

TEST_F(MailTransport, MalformedRecipientsAreRefusedBeforeAnythingIsSent)
{
    // A CR LF that would add a recipient, a bare line feed, a missing '@' and an empty address.
    const char* bad[] = {"researcher@example.test\r\nRCPT TO:<x@evil.test>", "line\nbreak@example.test",
                         "no-at-sign.example.test", ""};
    for (const char* to : bad) {
        SCOPED_TRACE(to);
        EXPECT_FALSE(Send(to));
        // Each one is refused with CURLE_BAD_FUNCTION_ARGUMENT before any network work, which the
        // zero credential fetches below confirm.
        EXPECT_EQ(client.SendEmail("Subject: x\r\n\r\nbody\r\n", to, ""), CURLE_BAD_FUNCTION_ARGUMENT);
    }
    // The copy address goes through the same check.
    EXPECT_FALSE(Send("researcher@example.test", "cc\r\n@example.test"));
    EXPECT_EQ(CredentialFetches(), 0u);
    EXPECT_TRUE(Relay().Messages().empty());
}

TEST_F(MailTransport, PlainMessageGoesOutThroughTheReadCallback)
{
    const std::string text =
        "Date: Tue, 10 Dec 2024 13:00:00 +0000\r\nTo: researcher@example.test\r\nSubject: Plain\r\n\r\nHello.\r\n";
    // A ready-made message goes out as it is: 0 means success, and the text after the blank line
    // becomes the single part's data.
    EXPECT_EQ(client.SendEmail(text.c_str(), "researcher@example.test", ""), 0);
    const auto messages = Relay().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].headers, (TestDoubles::HeaderList{{"Date", "Tue, 10 Dec 2024 13:00:00 +0000"},
                                                            {"To", "researcher@example.test"},
                                                            {"Subject", "Plain"}}));
    EXPECT_EQ(messages[0].parts[0].data, "Hello.\r\n");
}

// Handed to the override so that creating a transfer handle fails.
CURL* NoEasyHandle() { return nullptr; }

TEST_F(MailTransport, NoTransferHandleIsAFailure)
{
    Vantrel::CloudTransport::OverrideEasyHandleCreationForTesting(NoEasyHandle);
    const bool sent = Send();
    const int code = client.SendEmail("Subject: x\r\n\r\nbody\r\n", "researcher@example.test", "");
    // The override is cleared before the checks, so later tests create real handles even when a
    // check here fails.
    Vantrel::CloudTransport::OverrideEasyHandleCreationForTesting(nullptr);
    EXPECT_FALSE(sent);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(Relay().Messages().empty());
}

TEST_F(MailTransport, MissingAttachmentFailsTheSend)
{
    // A missing attachment fails the send before the relay gets any message.
    EXPECT_FALSE(client.SendEmailWithAttachment(headers, body.c_str(), "researcher@example.test", "",
                                                (Service().StateDir() + "/missing.txt").c_str()));
    EXPECT_TRUE(Relay().Messages().empty());
}

}  // namespace
