#pragma once
// The time limits of the program that an environment variable may lengthen, never
// shorten: the tests' local doubles and simulated devices answer as a loaded machine
// lets them, and set these so that a guard against a dead peer does not give up on a
// slow one first. Each variable is declared here once, with its unit and its cap, and
// read by one parse. README.md lists them.

#include <algorithm>
#include <chrono>

namespace Orbisk {

// A variable that holds a whole number of `Unit`s, from 0 to `cap`.
template <class Unit>
struct TimeLimitVariable
{
    const char* name;
    Unit cap;
};

// The least time each guard of a network transfer allows: a connection to come up, a
// stalled transfer to move again, the mail relay to reply, a download to end.
inline constexpr TimeLimitVariable<std::chrono::seconds> kTransferGuard{"VANTREL_TRANSFER_GUARD_SECONDS",
                                                                        std::chrono::hours(24)};
// The least time one identification of a q-node waits for its answer.
inline constexpr TimeLimitVariable<std::chrono::milliseconds> kQpxIdentify{"VANTREL_QPX_IDENTIFY_MS",
                                                                           std::chrono::hours(1)};

// The value of the variable `name` when it is a whole number of decimal digits from 0 to
// `cap`; -1 when it is unset, empty, or anything else (a sign, a space, a fraction, a
// number over the cap): such a value asks nothing.
long WholeNumberFromEnvironment(const char* name, long cap);

// The least time the variable asks for; zero when it asks nothing.
template <class Unit>
Unit LeastTimeAsked(const TimeLimitVariable<Unit>& variable)
{
    return Unit(std::max(0L, WholeNumberFromEnvironment(variable.name, long(variable.cap.count()))));
}

// A built-in limit, lengthened to what the variable asks (rounded up to the limit's own
// unit); a variable that asks less leaves it as it is.
template <class Duration, class Unit>
Duration Lengthened(Duration builtIn, const TimeLimitVariable<Unit>& variable)
{
    return std::max(builtIn, std::chrono::ceil<Duration>(LeastTimeAsked(variable)));
}

}  // namespace Orbisk
