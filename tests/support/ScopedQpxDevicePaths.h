#pragma once
// Points QPX detection (VANTREL_QPX_DEVICE) at chosen paths, typically simulated
// devices, for the life of one scope; the previous value comes back afterwards. A
// simulated device answers as a loaded machine lets it, so a test lengthens the time
// an identification waits (VANTREL_QPX_IDENTIFY_MS) beside this, as the suites'
// TestSupport::LengthenedTimeLimits does.

#include "ScopedEnvironment.h"

#include <string>
#include <vector>

namespace TestSupport {

class ScopedQpxDevicePaths
{
public:
    explicit ScopedQpxDevicePaths(const std::vector<std::string>& paths)
        : m_Paths("VANTREL_QPX_DEVICE", Joined(paths).c_str())
    {}

private:
    // Detection's list: the paths separated by colons.
    static std::string Joined(const std::vector<std::string>& paths)
    {
        std::string joined;
        for (const std::string& p : paths) joined += (joined.empty() ? "" : ":") + p;
        return joined;
    }

    ScopedEnvironmentVariable m_Paths;
};

}  // namespace TestSupport
