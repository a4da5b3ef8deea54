#pragma once
// Ending a file dialog without tearing its chooser down under the toolkit's feet.
//
// GTK's file chooser takes in a preset folder and file name on timers and background
// look-ups of its own, which run from the event loop after the dialog is made; the
// file name's timer is stopped only when the chooser's last reference goes, and its
// look-ups hold references of their own. A chooser torn down before they ran (its
// children are gone at once) can so still get that timer, which then works on a file
// list that is no more: the toolkit warns of a tree view that is none. A dialog
// answered without being shown, or closed at once, is torn down that early, the more
// likely the busier the machine. A retired dialog is hidden at once and destroyed
// from the event loop once that work is done.

#include <memory>

class wxFileDialog;

namespace Orbisk {

// Hides `dialog` (made with new) and destroys it a little later; null does nothing.
// A dialog destroyed before that (the program ending) takes its pending retirement along.
void RetireFileDialog(wxFileDialog* dialog);

struct FileDialogRetirer
{
    void operator()(wxFileDialog* dialog) const { RetireFileDialog(dialog); }
};

// A file dialog that is retired, not deleted, when it goes out of scope.
using FileDialogPtr = std::unique_ptr<wxFileDialog, FileDialogRetirer>;

}  // namespace Orbisk
