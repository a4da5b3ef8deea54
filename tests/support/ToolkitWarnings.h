#pragma once
// Makes a GUI test fail when GTK prints a warning or a critical while it runs:
// such a message means a widget was misused (sized before it had a size, given
// a resource that is not there, ...) even when nothing visibly broke. The
// standard error stream is read through a pipe and copied on unchanged, so the
// messages are caught however the toolkit printed them.

namespace TestSupport {

// Starts reading the standard error stream and registers the listener that
// fails the running test for each toolkit warning printed since it started.
void FailTestsOnToolkitWarnings();
// Stops reading and gives the standard error stream back.
void StopWatchingToolkitWarnings();

}  // namespace TestSupport
