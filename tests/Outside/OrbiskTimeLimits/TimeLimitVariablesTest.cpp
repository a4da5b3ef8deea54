// The variables that lengthen the program's time limits for the tests' doubles, read as
// their users read them: the cloud client's transfer guards, the QPX driver's
// identification and the limits a download hands its transfer. A value lengthens a limit up
// to its cap and never shortens it; anything but digits within the cap asks nothing.

#include "AnswerRecorder.h"
#include "ScopedEnvironment.h"
#include "SimpleFileDownload.h"

#include <CloudClient/CurlSession.h>
#include <OrbiskNetworking/VTSdkNetConnectionInfo.h>
#include <OrbiskThreads/AsynchronousServicesLayer.h>
#include <QPXDriver/QPXDevice.h>

#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A user of a variable: a built-in limit of 20 (in the limit's own unit), as the user
// lengthens it.
struct TimeLimitUser
{
    const char* title;
    const char* variable;
    std::function<long(long builtIn)> lengthened;
};

const TimeLimitUser kTransferGuardUser{"a cloud transfer's guard of 20 s", "VANTREL_TRANSFER_GUARD_SECONDS",
                                       [](long seconds) { return Vantrel::CloudTransport::GuardSeconds(seconds); }};
const TimeLimitUser kQpxIdentifyUser{"a q-node's identification of 20 ms", "VANTREL_QPX_IDENTIFY_MS",
                                     [](long ms) { return long(Orbisk::QPXDevice::IdentifyTimeoutMs(int(ms))); }};

// What a download asked for limits of `ms` hands its transfer. The host is no host name,
// so the download fails at once without a transfer; its failure is taken from the
// layer, whose queue would otherwise hold the download to the end.
OrbiskSDK::Detail::TransferRequest DownloadRequest(long ms)
{
    const TestSupport::ScopedEnvironmentVariable noUpdateHost("VANTREL_UPDATE_HOST", nullptr);
    const auto layer = OrbiskAsynchronous::AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
        OrbiskAsynchronous::THREADING_TYPE_PolledByHolder, nullptr);
    TestSupport::Answer answer;
    const auto download = boost::dynamic_pointer_cast<OrbiskSDK::Detail::SimpleFileDownload>(
        OrbiskSDK::VTSdkNetConnectionInfo::AsyncSimpleFileDownload("not a host", "/v", answer.DownloadRecorder(),
                                                                   unsigned(ms), unsigned(ms), 1));
    EXPECT_TRUE(download) << "a download is not the download object";
    EXPECT_TRUE(TestSupport::PollUntilAnswered(*layer, answer));
    return download ? download->Request() : OrbiskSDK::Detail::TransferRequest{};
}

// A download's limits are milliseconds, the variable's unit seconds.
const TimeLimitUser kDownloadConnectUser{"a download's connection limit of 20 ms", "VANTREL_TRANSFER_GUARD_SECONDS",
                                         [](long ms) { return DownloadRequest(ms).connectTimeoutMs; }};
const TimeLimitUser kDownloadAttemptUser{"a download's limit of 20 ms for one attempt",
                                         "VANTREL_TRANSFER_GUARD_SECONDS",
                                         [](long ms) { return DownloadRequest(ms).totalTimeoutMs; }};
constexpr long kBuiltInLimit = 20;

}  // namespace

TEST(TimeLimitVariables, AValueWithinTheCapLengthensALimitAndNothingElseChangesIt)
{
    const struct
    {
        const TimeLimitUser& user;
        const char* what;
        const char* value;  // null: unset
        long expected;
    } cases[] = {
        {kTransferGuardUser, "unset", nullptr, 20},
        {kTransferGuardUser, "empty", "", 20},
        {kTransferGuardUser, "a word", "soon", 20},
        {kTransferGuardUser, "a number with its unit", "90s", 20},
        {kTransferGuardUser, "a fraction", "90.5", 20},
        {kTransferGuardUser, "a leading space", " 90", 20},
        {kTransferGuardUser, "a plus sign", "+90", 20},
        {kTransferGuardUser, "negative", "-90", 20},
        {kTransferGuardUser, "one over the cap of a day", "86401", 20},
        {kTransferGuardUser, "beyond any long", "99999999999999999999999", 20},
        {kTransferGuardUser, "the cap itself", "86400", 86400},
        {kTransferGuardUser, "a value that lengthens", "90", 90},
        {kTransferGuardUser, "a value below the built-in limit", "5", 20},
        {kTransferGuardUser, "zero", "0", 20},

        {kQpxIdentifyUser, "unset", nullptr, 20},
        {kQpxIdentifyUser, "empty", "", 20},
        {kQpxIdentifyUser, "a word", "soon", 20},
        {kQpxIdentifyUser, "a number with its unit", "4000ms", 20},
        {kQpxIdentifyUser, "negative", "-4000", 20},
        {kQpxIdentifyUser, "one over the cap of an hour", "3600001", 20},
        {kQpxIdentifyUser, "the cap itself", "3600000", 3600000},
        {kQpxIdentifyUser, "a value that lengthens", "4000", 4000},
        {kQpxIdentifyUser, "a value below the built-in limit", "5", 20},

        // Seconds asked of a limit in milliseconds: 0.02 s is less than one.
        {kDownloadConnectUser, "a value that lengthens", "1", 1000},
        {kDownloadConnectUser, "zero", "0", 20},
        {kDownloadConnectUser, "over the cap", "86401", 20},
        {kDownloadAttemptUser, "a value that lengthens", "1", 1000},
        {kDownloadAttemptUser, "zero", "0", 20},
        {kDownloadAttemptUser, "over the cap", "86401", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user.title) + ", " + c.user.variable + " " + c.what);
        const TestSupport::ScopedEnvironmentVariable variable(c.user.variable, c.value);
        EXPECT_EQ(c.user.lengthened(kBuiltInLimit), c.expected);
    }
}
