// Study Station's real application object with one addition: it prints the
// moments of its start-up phases (see StartupClock.h) and, once the run-task
// view's frame is on screen, that moment, and then closes the program.
#include "StartupClock.h"

#include "AppFactory.h"
#include "VTApp.h"
#include "Run/VTRunTaskView.h"
#include "UserInterface/wxDocManagerASIO.h"

#include <wx/init.h>
#include <wx/timer.h>

#include <cstdio>

namespace {

class ProbedStudyStation : public Vantrel::VTApp
{
public:
    bool OnInit() override
    {
        if (!VTApp::OnInit()) return false;
        m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Check(); });
        m_Timer.Start(1);
        return true;
    }

protected:
    void StartupPhaseReached(StartupPhase phase) override
    {
        PrintPhase(phase == StartupPhase::SplashShown ? kPhaseSplash : kPhasePlugIns);
    }

private:
    void Check()
    {
        for (wxDocument* doc : GetDocManager()->GetDocumentsVector()) {
            auto* view = wxDynamicCast(doc->GetFirstView(), Vantrel::VTRunTaskView);
            if (!view || !view->GetChildFrame() || !view->GetChildFrame()->IsShownOnScreen()) continue;
            m_Timer.Stop();
            PrintPhase(kPhaseShown);
            if (wxWindow* top = GetTopWindow()) top->Close(false);
            return;
        }
    }
    wxTimer m_Timer;
};

}  // namespace

int main(int argc, char** argv)
{
    PrintPhase(kPhaseMain);
    Vantrel::PrepareToStartTheApplication();
    wxApp::SetInstance(new ProbedStudyStation);
    return wxEntry(argc, argv);
}
