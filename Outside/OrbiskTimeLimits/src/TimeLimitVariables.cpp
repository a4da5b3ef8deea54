#include "OrbiskTimeLimits/TimeLimitVariables.h"

#include <cstdlib>

namespace Orbisk {

long WholeNumberFromEnvironment(const char* name, long cap)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return -1;
    long value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return -1;
        const long digit = *c - '0';
        // Over the cap: asked before the number could outgrow a long.
        if (value > cap / 10 || value * 10 > cap - digit) return -1;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace Orbisk
