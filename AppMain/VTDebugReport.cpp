/*
 * Builds the crash-report subject suffix once, with the program version appended, and lets every
 * report through unchanged.
 */
#include "VTDebugReport.h"

#include "AppIdentity.h"

namespace Vantrel {

const wxString& VTDebugReport::SubjectSuffix()
{
    static const wxString suffix = wxString(" crash report VT") + ProgramVersionString;
    return suffix;
}

bool VTDebugReport::DoProcess()
{
    SubjectSuffix();
    return true;
}

}  // namespace Vantrel
