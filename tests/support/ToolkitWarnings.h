#pragma once
// Makes a GUI test fail when GTK prints a warning or a critical while it runs:
// such a message means a widget was misused (sized before it had a size, given
// a resource that is not there, ...) even when nothing visibly broke. The
// standard error stream goes through a relay process that copies it on unchanged
// (also what a crashing test prints last), so the messages are caught however the
// toolkit printed them.

namespace TestSupport {

// Starts the relay of the standard error stream and registers the listener that
// fails the running test for each toolkit warning printed since it started.
void FailTestsOnToolkitWarnings();
// Gives the standard error stream back and waits for the relay to end.
void StopWatchingToolkitWarnings();

}  // namespace TestSupport
