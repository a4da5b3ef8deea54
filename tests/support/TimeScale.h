#pragma once
// Timing tests stretch their schedules, and what they allow a busy machine, by this
// factor in the sanitizer build, where every step runs several times slower; the
// ordinary build checks the figures as written.

namespace TestSupport {

#if defined(__SANITIZE_ADDRESS__)  // GCC
constexpr int kTimeScale = 4;
#elif defined(__has_feature)  // clang
#if __has_feature(address_sanitizer)
constexpr int kTimeScale = 4;
#else
constexpr int kTimeScale = 1;
#endif
#else
constexpr int kTimeScale = 1;
#endif

}  // namespace TestSupport

namespace TestSupport {

// How late a loaded machine may be with anything a test times: the scheduler stalls a
// process for a tenth of a second and more, and drawing or delivering a key may take ten
// times as long as on a quiet machine. Tests check order and consistency exactly (never
// before the scheduled time, the reaction time is the stamp minus the onset) and
// lateness only against this allowance, which still tells a wrong time limit or a lost
// response from a late one. Precise figures are measured in bench/, not here.
constexpr double kLateMs = 1000.0 * kTimeScale;

// How long a test waits for an effect it needs (a window, a focus, a pixel, a file, a
// reply, a child's exit) before it takes the effect for lost: far beyond any stall of a
// loaded machine, so only a fault runs out of it, and within a test's allowance, so
// that the fault still fails the test with its own message.
constexpr double kLostMs = 15 * kLateMs;

}  // namespace TestSupport
