#pragma once
// The names of the cloud panel's background jobs and the outbox's sender. A job
// that fails unexpectedly is reported as "<name> failed unexpectedly: <what>", so
// each name says which job the participant was waiting for.

#include <wx/intl.h>
#include <wx/string.h>

namespace Vantrel {

inline wxString PackageDownloadJobName() { return _("The download"); }
inline wxString TaskChecksJobName() { return _("The check of the task ID"); }
inline wxString HandBackJobName() { return _("Sending the data file to the researcher"); }
inline wxString OutboxJobName() { return _("Sending the data files of earlier runs"); }

}  // namespace Vantrel
