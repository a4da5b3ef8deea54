#pragma once
// The dialogs' XRC layouts are parsed when the first dialog needs them, not while
// the program starts: parsing all of them takes longer than building the first
// window. The program names the loader once; every place that builds a dialog or
// panel from the layouts asks for them first.

namespace Vantrel {

// Makes loader the one that EnsureDialogLayoutsLoaded runs, once, on first use.
void SetDialogLayoutLoader(void (*loader)());
// Runs the loader named by SetDialogLayoutLoader if it has not run yet; does nothing
// when none is named (the layouts were loaded by whoever built the process).
void EnsureDialogLayoutsLoaded();

}  // namespace Vantrel
