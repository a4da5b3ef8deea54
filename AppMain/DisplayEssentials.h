#pragma once

namespace Vantrel {

// Registers, once per process, every image handler, the XRC handlers and the
// program's embedded bitmaps, and names the loader of its dialog layouts, which
// run when the first dialog asks for them (EnsureDialogLayoutsLoaded). Dialogs
// built from XRC need all of it, and the preferences check runs before the
// application's own start-up.
void EnsureThatGUIDisplayEssentialsAreInitialized();

}  // namespace Vantrel
