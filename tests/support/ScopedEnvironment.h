#pragma once
// Environment variables set for one scope: when the scope ends, each is given back as
// it was before, or removed when it was not set.

#include <cstdlib>
#include <optional>
#include <string>

namespace TestSupport {

class ScopedEnvironmentVariable
{
public:
    // Sets `name` to `value`, or removes it when `value` is null.
    ScopedEnvironmentVariable(const char* name, const char* value) : m_Name(name)
    {
        if (const char* previous = std::getenv(name)) m_Previous = previous;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_Previous)
            ::setenv(m_Name.c_str(), m_Previous->c_str(), 1);
        else
            ::unsetenv(m_Name.c_str());
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string m_Name;
    std::optional<std::string> m_Previous;
};

}  // namespace TestSupport
