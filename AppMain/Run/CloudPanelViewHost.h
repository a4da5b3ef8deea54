#pragma once
// The cloud panel's host inside the program: the run-task view, its experiment
// document, the document manager, the presenter and the random stream. The host
// knows the view only by what it asks of it, so the view may include this header
// and this file need not include the view.

#include "CloudPanel/CloudPanelHost.h"

#include <cstdint>
#include <memory>

class wxDocManager;
class wxString;
class wxView;
class wxWindow;

namespace Vantrel {

class VTExperiment;

// What the host asks of the view its panel fills (the run-task view).
class RunTaskViewActions
{
public:
    virtual void RunCloudExperiment(const wxString& dataFile, std::uint32_t groupID, bool saveData) = 0;
    virtual void SetCloseOnNextIdle(bool close) = 0;
    virtual void ActivateDocumentWinCompat() = 0;
    virtual void ForceAppExit() = 0;

protected:
    ~RunTaskViewActions() = default;
};

std::unique_ptr<CloudPanelHost> MakeRunTaskViewHost(RunTaskViewActions* view, VTExperiment* experiment,
                                                    wxDocManager* docManager);
// The window the view's panel belongs in: the view's frame, else the top window.
wxWindow* RunTaskViewFrame(wxView* view);

}  // namespace Vantrel
