#pragma once
// The program's time limits lengthened for the tests' local doubles and simulated
// devices, for one scope.

#include "ScopedEnvironment.h"
#include "TimeScale.h"

#include <OrbiskTimeLimits/TimeLimitVariables.h>

#include <chrono>
#include <string>

namespace TestSupport {

// The program's time limits that the local doubles and the simulated q-nodes answer
// against (OrbiskTimeLimits/TimeLimitVariables.h: a network transfer's guards, a
// q-node's identification), lengthened for one scope to `least`: by default as long as
// a test waits for anything, since they answer as a loaded machine lets them.
class LengthenedTimeLimits
{
public:
    explicit LengthenedTimeLimits(std::chrono::milliseconds least = std::chrono::milliseconds(long(kLostMs)))
        : m_TransferGuard(Orbisk::kTransferGuard.name, InUnitOf(Orbisk::kTransferGuard, least).c_str()),
          m_QpxIdentify(Orbisk::kQpxIdentify.name, InUnitOf(Orbisk::kQpxIdentify, least).c_str())
    {}

private:
    // The variable's text for `least`, rounded up to a whole number of its unit.
    template <class Unit>
    static std::string InUnitOf(const Orbisk::TimeLimitVariable<Unit>&, std::chrono::milliseconds least)
    {
        return std::to_string(std::chrono::ceil<Unit>(least).count());
    }

    ScopedEnvironmentVariable m_TransferGuard;
    ScopedEnvironmentVariable m_QpxIdentify;
};

}  // namespace TestSupport
