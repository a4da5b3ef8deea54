// The fallback e-mail's template and header lines, without sending anything.

#include "CloudClient/FailureMail.h"
#include "CloudClient/ServiceConfiguration.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

std::tm LocalTime(int year, int month, int day, int weekday, int hour, int minute, int second)
{
    // Value-initialised, so tm_isdst and the other unset fields are zero; the weekday is never
    // computed from the date, so each case passes it in.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_wday = weekday;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return fields;
}

// "Www, DD Mmm YYYY hh:mm:ss +hhmm" with English day and month names: the shape of
// a mail date.
bool HasFailureMailDateShape(const std::string& text)
{
    // In the shape, '9' means a digit, 's' a sign, and ',', ':' and space must appear as
    // themselves; letter places are checked against the name lists below.
    const std::string shape = "Www, 99 Mmm 9999 99:99:99 s9999";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (shape[i] == '9' && !std::isdigit(c)) return false;
        if (shape[i] == 's' && c != '+' && c != '-') return false;
        if (std::string(",: ").find(shape[i]) != std::string::npos && c != shape[i]) return false;
    }
    // A name counts only where it starts at a multiple of four in the space-separated list, so
    // "Mon" at 0 matches while "on T", found at 1, does not.
    const auto isOneOf = [](const std::string& name, const std::string& names) {
        const std::size_t at = names.find(name);
        return at != std::string::npos && at % 4 == 0;
    };
    // The day name is at 0 to 2 and the month at 8 to 10; in "Thu, 10 Dec 2026 ..." substr(8, 3)
    // is "Dec".
    return isOneOf(text.substr(0, 3), "Mon Tue Wed Thu Fri Sat Sun") &&
           isOneOf(text.substr(8, 3), "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec");
}

TEST(FailureMail, DatesAreWrittenInTheMailFormatWithTheirOffsetFromUtc)
{
    struct Case
    {
        std::tm local;
        long offsetSeconds;
        const char* expected;
    } cases[] = {
        {LocalTime(2026, 12, 10, 4, 14, 5, 9), 0, "Thu, 10 Dec 2026 14:05:09 +0000"},
        {LocalTime(2026, 1, 4, 0, 0, 0, 0), 3600, "Sun, 04 Jan 2026 00:00:00 +0100"},
        {LocalTime(2027, 7, 31, 6, 23, 59, 59), -(3 * 3600 + 30 * 60), "Sat, 31 Jul 2027 23:59:59 -0330"},
        {LocalTime(2026, 3, 2, 1, 9, 8, 7), 5 * 3600 + 45 * 60, "Mon, 02 Mar 2026 09:08:07 +0545"},
    };
    for (const Case& c : cases) EXPECT_EQ(Vantrel::Rfc2822Date(c.local, c.offsetSeconds), c.expected);

    // The current time cannot be known in advance, so only its shape is checked.
    EXPECT_TRUE(HasFailureMailDateShape(Vantrel::Rfc2822DateNow())) << Vantrel::Rfc2822DateNow();
    // Each wrong text breaks one rule: no sign, an unknown day, an unknown month, a missing comma
    // with a trailing space, and a text too short.
    for (const char* wrong : {"Thu, 10 Dec 2026 14:05:09 0000", "Thx, 10 Dec 2026 14:05:09 +0000",
                              "Thu, 10 Dex 2026 14:05:09 +0000", "Thu 10 Dec 2026 14:05:09 +0000 ", "Thu, 10 Dec"})
        EXPECT_FALSE(HasFailureMailDateShape(wrong)) << wrong;
}

TEST(FailureMail, HeadersNameTheDateTheResearcherTheSenderAndTheSubjectInOrder)
{
    const std::vector<std::string> headers =
        Vantrel::FailureMailHeaders("researcher@example.test", "Thu, 10 Dec 2026 14:05:09 +0000");
    const std::vector<std::string> expected = {
        "Date: Thu, 10 Dec 2026 14:05:09 +0000",
        "To: researcher@example.test",
        "From: " + Vantrel::ServiceConfiguration::MailFromHeaderValue(),
        "Subject: Failed to upload experiment data",
    };
    EXPECT_EQ(headers, expected);
    // The one-argument overload fills in the date itself; rfind("Date: ", 0) == 0 only checks that
    // the first line starts with it.
    EXPECT_EQ(Vantrel::FailureMailHeaders("r@example.test").at(0).rfind("Date: ", 0), 0u);
}

TEST(FailureMail, TheTemplateIsReadFromBesideTheProgramAndABrokenOneGivesABareMail)
{
    // The path is the program's folder joined with "../PlugIns/...", with no normalising of the
    // "..".
    EXPECT_EQ(Vantrel::FailureMailTemplatePath("/opt/station/bin/StudyStation"),
              "/opt/station/bin/../PlugIns/email/sending_data_file.html");

    // The build places the template where a program in its bin folder looks for it.
    const std::string shipped =
        TestSupport::ReadWholeFile(TestSupport::SourceDir() + "/resources/email/sending_data_file.html");
    ASSERT_FALSE(shipped.empty());
    // Resolved from a program in the build's bin folder, the template read there must equal the
    // one in the source tree.
    EXPECT_EQ(Vantrel::ReadFailureMailTemplate(
                  Vantrel::FailureMailTemplatePath(TestSupport::BinaryDir() + "/bin/StudyStation")),
              shipped);

    const std::string folder = TestSupport::MakeTempFolder("mail");
    EXPECT_EQ(Vantrel::ReadFailureMailTemplate(folder + "/missing.html"), "");
    // (1 << 20) + 1 = 1048577 bytes is one byte over a mebibyte; that file reads as empty, exactly
    // like a missing one.
    ASSERT_TRUE(TestSupport::WriteWholeFile(folder + "/huge.html", std::string((1 << 20) + 1, 'x')));
    EXPECT_EQ(Vantrel::ReadFailureMailTemplate(folder + "/huge.html"), "") << "no template is a mebibyte";
}

}  // namespace
