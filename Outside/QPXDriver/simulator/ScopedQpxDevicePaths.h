#pragma once
// Points QPX detection (VANTREL_QPX_DEVICE) at chosen paths, typically simulated
// devices, for the life of one scope; the previous value comes back afterwards. A
// simulated device answers as a loaded machine lets it, so a test lengthens the time
// an identification waits (VANTREL_QPX_IDENTIFY_MS) beside this, as the suites'
// TestSupport::LengthenedTimeLimits does.

#include <cstdlib>
#include <string>
#include <vector>

namespace Orbisk {
namespace Testing {

class ScopedQpxDevicePaths
{
public:
    explicit ScopedQpxDevicePaths(const std::vector<std::string>& paths) : m_Paths("VANTREL_QPX_DEVICE")
    {
        std::string joined;
        for (const std::string& p : paths) joined += (joined.empty() ? "" : ":") + p;
        ::setenv("VANTREL_QPX_DEVICE", joined.c_str(), 1);
    }
    ScopedQpxDevicePaths(const ScopedQpxDevicePaths&) = delete;
    ScopedQpxDevicePaths& operator=(const ScopedQpxDevicePaths&) = delete;

private:
    // A variable as it was, given back when the scope ends.
    class Kept
    {
    public:
        explicit Kept(const char* name) : m_Name(name)
        {
            if (const char* old = std::getenv(name)) {
                m_Had = true;
                m_Old = old;
            }
        }
        ~Kept()
        {
            if (m_Had)
                ::setenv(m_Name, m_Old.c_str(), 1);
            else
                ::unsetenv(m_Name);
        }
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;

    private:
        const char* m_Name;
        bool m_Had = false;
        std::string m_Old;
    };
    Kept m_Paths;
};

}  // namespace Testing
}  // namespace Orbisk
