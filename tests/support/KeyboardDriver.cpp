#include "KeyboardDriver.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/vlbox.h>
#include <wx/window.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace Keyboard {

namespace {

// The driver's own connection to the X server: the keys it sends enter the
// server's queue like a keyboard's, and the toolkit reads them on its own.
Display* Connection()
{
    static Display* display = [] {
        Display* opened = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (opened && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
            std::fprintf(stderr, "the X server has no XTest extension\n");
            XCloseDisplay(opened);
            opened = nullptr;
        }
        return opened;
    }();
    return display;
}

struct KeySend
{
    KeyCode code = 0;
    bool shifted = false;  // the keysym is on the key's shifted level
};

KeySend CodeOf(Display* display, unsigned long keysym)
{
    KeySend send;
    send.code = XKeysymToKeycode(display, KeySym(keysym));
    if (send.code != 0 && XkbKeycodeToKeysym(display, send.code, 0, 0) != KeySym(keysym) &&
        XkbKeycodeToKeysym(display, send.code, 0, 1) == KeySym(keysym))
        send.shifted = true;
    return send;
}

// Sends one press and release with the modifiers held; false when the key has
// no key code on this server.
bool SendKey(unsigned long keysym, int modifiers)
{
    Display* display = Connection();
    if (!display) return false;
    const KeySend key = CodeOf(display, keysym);
    if (key.code == 0) return false;
    std::vector<KeyCode> held;
    if ((modifiers & Shift) || key.shifted) held.push_back(XKeysymToKeycode(display, XK_Shift_L));
    if (modifiers & Control) held.push_back(XKeysymToKeycode(display, XK_Control_L));
    if (modifiers & Alt) held.push_back(XKeysymToKeycode(display, XK_Alt_L));
    for (KeyCode m : held) XTestFakeKeyEvent(display, m, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, False, CurrentTime);
    for (auto m = held.rbegin(); m != held.rend(); ++m) XTestFakeKeyEvent(display, *m, False, CurrentTime);
    XSync(display, False);
    return true;
}

// The X window of a top-level window, through GTK's own functions (the GTK
// headers are not installed, the library is loaded with wx).
Window XWindowOf(wxWindow* top)
{
    using WidgetWindow = void* (*)(void*);
    using WindowXid = unsigned long (*)(void*);
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto windowXid = reinterpret_cast<WindowXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!widgetWindow || !windowXid || !top->GetHandle()) return None;
    void* gdkWindow = widgetWindow(top->GetHandle());
    return gdkWindow ? Window(windowXid(gdkWindow)) : None;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool GiveXFocus(wxWindow* top)
{
    Display* display = Connection();
    const Window window = XWindowOf(top);
    if (!display || window == None) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    // A window unmapped between the check and the request is no reason to end the run.
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
    return true;
}

}  // namespace

namespace {

wxWindow* WindowOfWidget(wxWindow* window, void* widget)
{
    if (window->GetHandle() == widget) return window;
    for (wxWindow* child : window->GetChildren())
        if (wxWindow* found = WindowOfWidget(child, widget)) return found;
    return nullptr;
}

// The control that holds the toolkit's focus when wx knows none: a composite control
// (a choice) gives the focus to an inner widget that is no window of wx.
wxWindow* FocusedByToolkit()
{
    using WindowFocus = void* (*)(void*);
    using HasFocus = int (*)(void*);
    using Parent = void* (*)(void*);
    static const auto windowFocus = reinterpret_cast<WindowFocus>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
    static const auto hasFocus = reinterpret_cast<HasFocus>(dlsym(RTLD_DEFAULT, "gtk_window_has_toplevel_focus"));
    static const auto parent = reinterpret_cast<Parent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
    if (!windowFocus || !hasFocus || !parent) return nullptr;
    for (wxWindow* top : wxTopLevelWindows) {
        if (!top->GetHandle() || !top->IsShown() || !hasFocus(top->GetHandle())) continue;
        for (void* widget = windowFocus(top->GetHandle()); widget; widget = parent(widget))
            if (wxWindow* found = WindowOfWidget(top, widget)) return found;
    }
    return nullptr;
}

}  // namespace

wxWindow* Focused()
{
    if (wxWindow* focused = wxWindow::FindFocus()) return focused;
    return FocusedByToolkit();
}

bool HasFocusWithin(wxWindow* window)
{
    for (wxWindow* w = Focused(); w; w = w->GetParent())
        if (w == window) return true;
    return false;
}

bool Focus(wxWindow* window)
{
    if (!window) return false;
    wxWindow* top = wxGetTopLevelParent(window);
    if (!TestSupport::WaitUntil([&] { return top->IsShownOnScreen(); })) return false;
    const bool topFocused = TestSupport::WaitUntil([&] {
        if (HasFocusWithin(top)) return true;
        GiveXFocus(top);
        TestSupport::DeliverInput();
        return HasFocusWithin(top);
    });
    if (!topFocused) return false;
    if (window == top || !window->AcceptsFocus()) return true;
    window->SetFocus();
    return TestSupport::WaitUntil([&] { return HasFocusWithin(window); });
}

bool Activate(wxWindow* top)
{
    using HasFocus = int (*)(void*);
    static const auto hasFocus = reinterpret_cast<HasFocus>(dlsym(RTLD_DEFAULT, "gtk_window_has_toplevel_focus"));
    if (!top || !hasFocus || !TestSupport::WaitUntil([&] { return top->IsShownOnScreen(); })) return false;
    const auto active = [&] { return top->GetHandle() && hasFocus(top->GetHandle()); };
    return TestSupport::WaitUntil([&] {
        if (active()) return true;
        GiveXFocus(top);
        TestSupport::DeliverInput();
        return active();
    });
}

// The key is handled once it is out of the server and through the toolkit, whichever
// window takes it (a popup menu's grab takes keys away from wx).
void Press(unsigned long keysym, int modifiers)
{
    if (!SendKey(keysym, modifiers)) {
        ADD_FAILURE() << "no key code for keysym " << keysym;
        return;
    }
    TestSupport::DeliverInput();
}

bool PressUntil(unsigned long keysym, int modifiers, const std::function<bool()>& condition)
{
    Press(keysym, modifiers);
    return TestSupport::WaitUntil(condition);
}

void Type(const wxString& text)
{
    // Latin-1 characters are their own keysyms.
    for (wxUniChar c : text) Press(c == '\n' ? XK_Return : (c == ' ' ? XK_space : (unsigned long)c.GetValue()));
}

bool TabTo(wxWindow* target, bool backwards, int maxPresses)
{
    for (int i = 0; i < maxPresses; ++i) {
        if (HasFocusWithin(target)) return true;
        Press(XK_Tab, backwards ? Shift : Plain);
    }
    return HasFocusWithin(target);
}

std::vector<wxWindow*> TabStops(int maxPresses)
{
    std::vector<wxWindow*> stops;
    for (int i = 0; i < maxPresses; ++i) {
        Press(XK_Tab);
        wxWindow* now = Focused();
        if (!stops.empty() && now == stops.front()) break;
        stops.push_back(now);
    }
    return stops;
}

wxString IdleStops(const std::vector<wxWindow*>& stops)
{
    wxString faults;
    for (wxWindow* stop : stops) {
        if (!stop) {
            faults += "a stop that is no window of the program\n";
            continue;
        }
        const wxString kind = stop->GetClassInfo()->GetClassName();
        auto* text = dynamic_cast<wxTextCtrl*>(stop);
        // A list box drawn by wx itself is a panel too, and a control.
        const bool idle = (dynamic_cast<wxPanel*>(stop) && !dynamic_cast<wxVListBox*>(stop)) ||
                          (dynamic_cast<wxBookCtrlBase*>(stop) && !dynamic_cast<wxNotebook*>(stop)) ||
                          dynamic_cast<wxStaticText*>(stop) || dynamic_cast<wxStaticBitmap*>(stop) ||
                          dynamic_cast<wxStaticBox*>(stop) ||
                          (text && !text->IsEditable() && kind != "KeyCaptureField");
        if (idle) faults += wxString::Format("%s \"%s\" (id %d)\n", kind, stop->GetName(), stop->GetId());
    }
    return faults;
}

struct Script::State : wxTimer
{
    std::vector<Step> steps;
    size_t next = 0;
    long ticksLeft = 0;
    bool failed = false;

    void Notify() override
    {
        if (next >= steps.size()) {
            Stop();
            return;
        }
        if (--ticksLeft < 0) {
            failed = true;
            Stop();
            return;
        }
        const Step& step = steps[next];
        if (step.ready && !step.ready()) return;
        // No event processing here: the loop that runs this timer does it.
        if (!SendKey(step.keysym, step.modifiers)) failed = true;
        ++next;
    }
};

Script::Script(std::vector<Step> steps, long boundMs) : m_State(new State)
{
    m_State->steps = std::move(steps);
    m_State->ticksLeft = boundMs / 50;
    m_State->Start(50);
}

Script::~Script()
{
    m_State->Stop();
    delete m_State;
}

bool Script::Done() const { return m_State->next >= m_State->steps.size(); }
bool Script::Failed() const { return m_State->failed || !Done(); }

}  // namespace Keyboard
