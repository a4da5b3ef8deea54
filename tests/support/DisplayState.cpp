/*
 * Opens its own X connection, undoes held input and modifier state through the XTest and XKB
 * extensions, then syncs so every request reaches the server before the connection closes.
 */
#include "DisplayState.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace TestSupport {

namespace {

void ReleaseHeldKeys(Display* display)
{
    // XQueryKeymap fills 32 bytes, one bit per key code, so key code 37 is bit 5 of byte 4.
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (int code = 0; code < 256; ++code) {
        if (keys[code / 8] & (1 << (code % 8))) XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
}

void ReleaseHeldButtons(Display* display, Window root)
{
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // False when the pointer is on another screen; then no button is released.
    if (!XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask)) return;
    const unsigned int buttonMasks[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    for (unsigned int button = 1; button <= 5; ++button) {
        if (mask & buttonMasks[button - 1]) XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
}

}  // namespace

void ResetDisplayState()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    ReleaseHeldKeys(display);
    ReleaseHeldButtons(display, root);
    // Mask 0xff covers all eight core modifiers, each cleared to 0.
    XkbLockModifiers(display, XkbUseCoreKbd, 0xff, 0);
    XkbLatchModifiers(display, XkbUseCoreKbd, 0xff, 0);
    // Where the server puts the pointer when it starts.
    XTestFakeMotionEvent(display, screen, DisplayWidth(display, screen) / 2, DisplayHeight(display, screen) / 2,
                         CurrentTime);
    // The focus then follows the pointer.
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

}  // namespace TestSupport
