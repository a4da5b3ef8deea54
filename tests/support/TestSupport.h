#pragma once
// Helpers shared by every test binary: the recorded log, the per-run home
// folder, waiting for something to happen while the event loop runs; whole-file
// reading and writing (TestFiles.h). CallbackRecorder.h records callbacks.

#include "TestFiles.h"

#include <wx/string.h>
#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxWindow;

namespace TestSupport {

struct LoggedRecord
{
    unsigned long level;  // wxLogLevel
    wxString text;
};

// Every wxLog record since the last ClearLog(), in order. Nothing is shown on screen.
const std::vector<LoggedRecord>& RecordedLog();
void ClearLog();
// True when some recorded record at or below `maxLevel` contains `fragment`.
bool LogContains(const wxString& fragment, unsigned long maxLevel = 0xffffffff);
// How many recorded records contain `fragment`.
int CountLogged(const wxString& fragment);
// All recorded texts joined by newlines, for failure messages.
std::string LogAsText();

// The fresh folder that HOME and the XDG folders point at for this test binary.
const std::string& HomeFolder();
// A new empty folder under the home folder.
std::string MakeTempFolder(const std::string& prefix = "tmp");

// Source tree and build tree of the project (for fixtures and built helpers).
std::string SourceDir();
std::string BinaryDir();

// Waits until condition() holds, processing pending wx and Qt events meanwhile (GUI
// and console suites alike), so that completions posted to the test's thread arrive.
// True when the condition held; false only after kLostMs (TimeScale.h), far beyond any
// stall of a loaded machine, so a late effect is never taken for a missing one. Never
// sleep-then-assert: wait for the condition.
bool WaitUntil(const std::function<bool()>& condition);
// Processes pending events for the given time, for two uses only: what a check proves
// does NOT happen within it, and the gap that keeps two clicks from being taken for a
// double click. Never as a wait for an effect.
void PumpFor(long ms);

// The pause before a click that keeps it from making a double click with the click
// before (GTK's double-click time is 400 ms between the server's stamps of the two,
// which a pause can only lengthen).
void PauseBetweenClicks();

// Waits until the windows destroyed so far (deleted by the toolkit at its next idle
// time, with what they had pending) are gone: before a test drops what they show.
void WaitForDestroyedWindows();

// Waits until the key presses and clicks sent to the X server so far have reached the
// toolkit and been handled, with what their handling set off at once, the idle handlers
// have run and what changed is drawn on the screen: in place of a pause after a key or
// a click, which a loaded machine outlasts. The input must have been sent on a
// connection that then synchronised with the server (the keyboard driver's,
// wxUIActionSimulator's).
void DeliverInput();

// Move the pointer to the middle of `window` and click it with the left button,
// waiting until the toolkit has handled the click (DeliverInput).
void ClickWindow(wxWindow* window);

// From a modal-dialog hook: once the dialog is on screen (inside its modal loop),
// runs the script, which should end it. A dialog still open when WaitUntil gives up
// is cancelled and fails the test, so a broken script never hangs the run.
void ScriptShownDialog(wxDialog* dialog, std::function<void(wxDialog&)> script);

}  // namespace TestSupport
