#pragma once
// Everything the program shell reads from the environment is read in
// AppEnvironment.cpp (with the pump period of PumpPeriod.h), and nowhere else in
// the shell; README.md lists the variables.

namespace Vantrel {
namespace AppEnvironment {

// ORBISK_VANTREL_DISABLE_VERSION_UPDATE_CHECKING is set (any value, even empty).
bool VersionCheckDisabled();
// ORBISK_VALGRIND_MEMDEBUGGING is set: no translation catalogue is loaded, so a
// memory checker sees none of the locale's allocations.
bool UnderMemoryChecker();
// VANTREL_ENABLE_DATA_HOOK_PLUGIN_OPERATION is set: the developers' data-hook run.
bool DataHookEnabled();

// Before the GUI toolkit starts: asks GTK to leave OpenGL alone (GDK_GL=disable)
// unless the user's environment sets GDK_GL. When it opens the display GTK would
// otherwise load the system's GL driver (with Mesa, a whole compiler) only to pick
// visuals that GL could draw to: a third of the work of starting. Nothing of the
// program draws with OpenGL through GTK (drawing is cairo's, films come through an
// app sink).
void AskToolkitToSkipOpenGl();
// Once the toolkit has started: takes back what AskToolkitToSkipOpenGl set, so the
// programs started from here (a browser, a mail program) see the user's environment.
void ForgetToolkitStartupSettings();

}  // namespace AppEnvironment
}  // namespace Vantrel
