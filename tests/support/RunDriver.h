#pragma once
// Drives a run from inside its own loop: a timer runs scripted steps, each waiting for
// its condition, so keys reach the presentation window through XTest while Run() works.

#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/stopwatch.h>
#include <wx/window.h>

#include "WindowUnderPointer.h"

#include <functional>
#include <vector>

class RunDriver : public wxTimer
{
public:
    struct Step
    {
        std::function<bool()> ready;  // may be empty: ready at once
        std::function<void()> act;
        long delayMs;  // after the previous step
    };

    void Then(long delayMs, std::function<void()> act, std::function<bool()> ready = {})
    {
        m_Steps.push_back({ready, act, delayMs});
    }
    void Begin()
    {
        m_Clock.Start();
        Start(5);
    }
    bool Finished() const { return m_Next >= m_Steps.size(); }

    void Notify() override
    {
        if (Finished()) {
            Stop();
            return;
        }
        Step& step = m_Steps[m_Next];
        if (m_Clock.Time() < step.delayMs) return;
        if (step.ready && !step.ready()) return;
        step.act();
        ++m_Next;
        m_Clock.Start();
    }

    static wxTopLevelWindow* PresentationWindow()
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (w->GetLabel() == "Study Station Presentation" && w->IsShownOnScreen())
                return static_cast<wxTopLevelWindow*>(w);
        return nullptr;
    }
    // True when the keyboard focus is in the presentation window.
    static bool PresentationHasKeyboard()
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && PresentationWindow() && wxGetTopLevelParent(focus) == PresentationWindow();
    }
    // Pointer to the presentation window, `fromCentre` off its middle (off the stimulus,
    // where a click there would answer), and a click, so it has the keyboard; the steps
    // after wait until it has. The window counts as shown as soon as the run has asked
    // for it, while the run still waits for the server to map and expose it (its timers,
    // this driver's too, go on meanwhile): the click waits until the server has the
    // pointer over the mapped window, so it goes there and not to whatever was below.
    void FocusPresentation(wxPoint fromCentre = wxPoint(0, 0))
    {
        Then(
            0,
            [fromCentre] {
                wxUIActionSimulator sim;
                wxRect r = PresentationWindow()->GetScreenRect();
                sim.MouseMove(r.GetPosition() + wxSize(r.width / 2, r.height / 2) + fromCentre);
            },
            [] { return PresentationWindow() != nullptr; });
        Then(
            0, [] { wxUIActionSimulator().MouseClick(); },
            [] {
                wxTopLevelWindow* presentation = PresentationWindow();
                return presentation && TestSupport::TitleOfWindowUnderPointer() == presentation->GetLabel();
            });
        Then(
            0, [] {}, &RunDriver::PresentationHasKeyboard);
    }

private:
    std::vector<Step> m_Steps;
    size_t m_Next = 0;
    wxStopWatch m_Clock;
};
