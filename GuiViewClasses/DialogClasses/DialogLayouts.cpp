#include "DialogLayouts.h"

namespace Vantrel {

namespace {

void (*g_Loader)() = nullptr;

}  // namespace

void SetDialogLayoutLoader(void (*loader)()) { g_Loader = loader; }

void EnsureDialogLayoutsLoaded()
{
    // Taken before it runs: a loader that builds a dialog does not run again.
    void (*loader)() = g_Loader;
    g_Loader = nullptr;
    if (loader) loader();
}

}  // namespace Vantrel
