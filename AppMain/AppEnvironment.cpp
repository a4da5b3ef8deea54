/*
 * Reads the program's environment settings: the pump period with its millisecond override, three
 * on/off switches that count as on whenever their variable exists, and a GDK_GL value set before
 * the toolkit starts and removed afterwards. The GDK_GL pair shares one flag, so the removal only
 * undoes a value that the first call set itself.
 */
#include "AppEnvironment.h"
#include "PumpPeriod.h"

#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <wx/utils.h>

#include <cstdint>
#include <cstdlib>

namespace Vantrel {

namespace {
bool IsSet(const char* name) { return wxGetEnv(name, nullptr); }
}  // namespace

unsigned int PumpPeriodFromEnvironment()
{
    // The default of 1000 ms is kept when the variable is absent and when its text does not parse.
    unsigned int period = 1000;
    wxString text;
    if (!wxGetEnv("OVERRIDE_VANTREL_UPDATE_CHECKER_MS_TIMING", &text)) return period;
    unsigned long value = 0;
    // ToULong would accept a leading minus and wrap it to a huge value, so such text is refused.
    // For example, "250" gives 250 ms, while "-5" or "abc" log an error and leave 1000.
    if (text.ToULong(&value, 10) && !text.StartsWith("-")) {
        period = static_cast<std::uint32_t>(value);
        Orbisk::EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment(
            wxString::Format("Override for update checker set to %d ms.", static_cast<int>(period)));
    } else {
        Orbisk::EitherLogVerboseOrLogErrorBasedOnEnvironment(
            "The value found in OVERRIDE_VANTREL_UPDATE_CHECKER_MS_TIMING is not an unsigned int.");
    }
    return period;
}

namespace AppEnvironment {

bool VersionCheckDisabled() { return IsSet("ORBISK_VANTREL_DISABLE_VERSION_UPDATE_CHECKING"); }
bool UnderMemoryChecker() { return IsSet("ORBISK_VALGRIND_MEMDEBUGGING"); }
bool DataHookEnabled() { return IsSet("VANTREL_ENABLE_DATA_HOOK_PLUGIN_OPERATION"); }

namespace {
bool g_SkipOpenGlSetHere = false;
}  // namespace

// The C library's own calls: this runs before wx is initialised.
void AskToolkitToSkipOpenGl()
{
    if (std::getenv("GDK_GL")) return;
    // With overwrite set to 0, setenv never replaces a value; the flag is set only when this call
    // stored "disable" itself.
    g_SkipOpenGlSetHere = setenv("GDK_GL", "disable", 0) == 0;
}

void ForgetToolkitStartupSettings()
{
    if (!g_SkipOpenGlSetHere) return;
    unsetenv("GDK_GL");
    g_SkipOpenGlSetHere = false;
}

}  // namespace AppEnvironment

}  // namespace Vantrel
