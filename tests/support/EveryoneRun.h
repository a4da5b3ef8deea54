#pragma once
// The run most editor-to-run suites make of a saved and reopened document: participant
// "p01" of the group "Everyone" (which the fixtures make), the data written to one file.

#include <VTCore/VTExperiment.h>
#include <VTCore/VTParticipantGroup.h>

#include "VTRuntime/VTCompiledExperiment.h"

namespace Fixture {

// Sets the document's run options for that run and builds it into `compiled`; false
// when the document cannot be run (the log says why).
inline bool BuildRunOfEveryone(Vantrel::VTExperiment& x, const wxString& dataFile,
                               Vantrel::VTCompiledExperiment& compiled)
{
    Vantrel::VTRunOptions& options = x.GetRunOptions();
    options.SetGroupID(int(x.GetGroupElementByName("Everyone")->GetID()));
    options.SetSubjectName("p01");
    options.SetSaveCollectedDataFlag(true, dataFile);
    return x.InstructCompiledExperimentBuilderToBuild(compiled, false) != nullptr;
}

}  // namespace Fixture
