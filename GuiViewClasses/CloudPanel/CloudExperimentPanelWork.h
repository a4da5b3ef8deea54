#pragma once
// What the cloud panel's files share behind its header: the service client, the
// experiment's information record, and the background jobs of a task (the checks
// of a task code, the package download, the hand-back of the data file) with what
// each hands back once it has ended.

#include "CloudExperimentPanel.h"
#include "CloudHandBack.h"
#include "CloudJobNames.h"
#include "CloudTaskChecks.h"

#include "CloudClient/OmbraAPIHelper.h"
#include "CloudTaskSupport/BackgroundJob.h"

#include <wx/arrstr.h>
#include <wx/timer.h>

#include <memory>
#include <string>

using CloudPanelJob = Vantrel::BackgroundJob<ProgStruct>;

struct CloudExperimentPanel::Work
{
    OmbraAPIHelper apiHelper;
    ExpInfo expInfo;
    CloudPanelJob download{Vantrel::PackageDownloadJobName()};
    // The checks of the typed task code; their result is read once they have ended.
    CloudPanelJob checks{Vantrel::TaskChecksJobName()};
    std::shared_ptr<Vantrel::TaskChecksResult> checksResult;
    // The hand-back of a finished run's data file.
    CloudPanelJob handBack{Vantrel::HandBackJobName()};
    std::shared_ptr<Vantrel::HandBackResult> handBackResult;
    wxString handBackDataFile;
    std::string outboxEntry;            // the data file's copy that waits until it is received
    wxString packagePath;               // the package of the download under way
    std::shared_ptr<wxString> failure;  // the worker's message, read once it has ended
    wxTimer openDelay;                  // the pause on the full gauge
};

namespace Vantrel {

// The service's texts as the window shows them.
wxString CloudPanelText(const QString& text);

// Every "*.vt6" under the folder, subfolders included, hidden entries left out.
wxArrayString ExperimentDocumentsIn(const wxString& folder);

// The experiment code last run on this computer (0: none), kept in the
// preferences for run-once experiments.
long ReadLastRunExperimentCode();
void WriteLastRunExperimentCode(long code);

}  // namespace Vantrel
