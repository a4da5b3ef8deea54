/*
 * Creates an asynchronous-services layer of the polled kind and runs it on the GUI thread by
 * calling PollOnce. The calls come from TryBefore, once for each event the manager handles, and
 * from an optional repeating timer. m_PumpingActive gates both sources, and SetAsioEvents switches
 * it while starting or stopping the timer.
 */
#include "UserInterface/wxDocManagerASIO.h"

#include "OrbiskThreads/AsynchronousServicesLayer.h"

namespace Orbisk {

wxBEGIN_EVENT_TABLE(wxDocManagerASIO, wxDocManager)
    EVT_TIMER(wxDocManagerASIO::ID_AsioPumpTimer, wxDocManagerASIO::OnTimer)
wxEND_EVENT_TABLE()

wxDocManagerASIO::wxDocManagerASIO(long flags, bool initialize, unsigned int timerPeriodMs)
    : wxDocManager(flags, initialize),
      m_AsynchronousServicesLayer(
          OrbiskAsynchronous::AsynchronousServicesLayer::FactoryFunction_GetAsynchronousServicesLayer(
              OrbiskAsynchronous::THREADING_TYPE_PolledByHolder, nullptr)),
      m_TimerPeriodMs(timerPeriodMs),
      m_Timer(nullptr),
      m_PumpingActive(true)
{
    // A period of 0 leaves m_Timer null, which SetAsioEvents and the destructor allow for.
    if (m_TimerPeriodMs != 0) {
        // The manager owns the timer events, so the ticks reach OnTimer through the event table.
        m_Timer = new wxTimer(this, ID_AsioPumpTimer);
        m_PumpingActive = true;
        m_Timer->Start(static_cast<int>(m_TimerPeriodMs), wxTIMER_CONTINUOUS);
    }
}

wxDocManagerASIO::~wxDocManagerASIO()
{
    // The timer goes before the layer is reset, since PerformWorkRelatedToASIO uses the layer
    // without a null check.
    delete m_Timer;
    m_Timer = nullptr;
    m_AsynchronousServicesLayer.reset();
}

bool wxDocManagerASIO::TryBefore(wxEvent& event)
{
    // Polling before the base class handles the event lets ready completions run first.
    PerformWorkRelatedToASIO();
    return wxDocManager::TryBefore(event);
}

void wxDocManagerASIO::OnTimer(wxTimerEvent& event)
{
    if (event.GetId() == ID_AsioPumpTimer) PerformWorkRelatedToASIO();
    // Skip lets other handlers still see the timer event.
    event.Skip();
}

void wxDocManagerASIO::PerformWorkRelatedToASIO()
{
    // Turning pumping off stops the per-event polls as well as the timer's.
    if (m_PumpingActive) m_AsynchronousServicesLayer->PollOnce();
}

void wxDocManagerASIO::SetAsioEvents(bool on)
{
    m_PumpingActive = on;
    if (!m_Timer) return;
    if (on)
        m_Timer->Start(static_cast<int>(m_TimerPeriodMs), wxTIMER_CONTINUOUS);
    else
        m_Timer->Stop();
}

void wxDocManagerASIO::ActivateAsioIdleEvents() { SetAsioEvents(true); }

void wxDocManagerASIO::DeactivateAsioIdleEvents() { SetAsioEvents(false); }

}  // namespace Orbisk
