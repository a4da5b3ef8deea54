#include "WindowUnderPointer.h"

#include <wx/utils.h>

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace TestSupport {

namespace {

wxString NetWmName(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    wxString title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        if (type == utf8 && format == 8) title = wxString::FromUTF8(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return title;
}

}  // namespace

wxString TitleOfWindowUnderPointer()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11 || !info.dpy) return wxString();
    Display* display = static_cast<Display*>(info.dpy);
    // The root's child under the pointer is the top-level window itself, or the frame a
    // window manager put around it: the first window down from there that has a title.
    Window window = DefaultRootWindow(display);
    for (;;) {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &mask) || child == 0)
            return wxString();
        const wxString title = NetWmName(display, child);
        if (!title.empty()) return title;
        window = child;
    }
}

}  // namespace TestSupport
