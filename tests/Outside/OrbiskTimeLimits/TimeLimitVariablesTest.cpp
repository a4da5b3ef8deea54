// The variables that lengthen the program's time limits for the tests' doubles, read as
// their users read them: the cloud client's transfer guards, the QPX driver's
// identification and the version check's download limits. A value lengthens a limit up
// to its cap and never shortens it; anything but digits within the cap asks nothing.

#include "ScopedEnvironment.h"

#include <CloudClient/CurlSession.h>
#include <OrbiskTimeLimits/TimeLimitVariables.h>
#include <QPXDriver/QPXDevice.h>

#include <gtest/gtest.h>

#include <chrono>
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
// The version check's download limits are milliseconds, the variable's unit seconds.
const TimeLimitUser kDownloadUser{
    "a download's limit of 20 ms", "VANTREL_TRANSFER_GUARD_SECONDS",
    [](long ms) { return long(Orbisk::Lengthened(std::chrono::milliseconds(ms), Orbisk::kTransferGuard).count()); }};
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
        {kDownloadUser, "a value that lengthens", "1", 1000},
        {kDownloadUser, "zero", "0", 20},
        {kDownloadUser, "over the cap", "86401", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user.title) + ", " + c.user.variable + " " + c.what);
        const TestSupport::ScopedEnvironmentVariable variable(c.user.variable, c.value);
        EXPECT_EQ(c.user.lengthened(kBuiltInLimit), c.expected);
    }
}
