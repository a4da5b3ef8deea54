#pragma once
// A GUI test may run on a display that tests before it used (the display pool of
// scripts/test.sh). It starts from the state a fresh X server has, whatever an earlier
// test left behind when it ended, crashed or was stopped.

namespace TestSupport {

// On the display of $DISPLAY: releases every key and pointer button still held down,
// unlocks and unlatches the keyboard's modifiers, puts the pointer in the middle of the
// screen and gives the keyboard focus back to the window under the pointer, as a fresh
// server has them. Does nothing when no display opens (the test main then reports it).
void ResetDisplayState();

}  // namespace TestSupport
