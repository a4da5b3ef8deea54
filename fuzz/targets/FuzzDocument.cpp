// Experiment documents as they arrive in a task package. A document that opens must
// save, the saved file must open again with every setting and every text as it was
// and save to the same bytes (nothing lost or changed on the way), and its run must
// plan.

#include "FuzzSupport.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTExperiment.h>
#include <VTRuntime/VTCompiledExperiment.h>

#include <string>

namespace {

// The document's own open and save, without a document manager around them.
class Document : public Vantrel::VTExperiment
{
public:
    using Vantrel::VTExperiment::DoOpenDocument;
    using Vantrel::VTExperiment::DoSaveDocument;
};

std::string ReadWhole(const wxString& path)
{
    std::string bytes;
    if (!FuzzSupport::ReadWholeFile(path.utf8_string(), bytes)) FuzzSupport::Fail("a saved document cannot be read");
    return bytes;
}

// Whether `reopened` holds every element of `document` with the same settings (every
// text among them, character by character) and the same settings of its own.
bool SameSettings(const Document& document, const Document& reopened)
{
    if (!Vantrel::VTExperiment::FieldTable().Differences(document, reopened).empty()) return false;
    for (Vantrel::VTElementType type = 0; type < Vantrel::ElementType::Count; ++type) {
        Vantrel::VTElementsList& list = document.GetReadOnlyElementsOfType(type);
        if (list.Size() != reopened.GetReadOnlyElementsOfType(type).Size()) return false;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const Vantrel::Minimal_VTElement* element = list[i];
            if (!element) continue;
            const Vantrel::Minimal_VTElement* other = reopened.LookupElementByTypeAndID(type, element->GetID());
            if (!other || !element->GetFieldTable().Differences(*element, *other).empty()) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::Initialise();
    const wxString input = FuzzSupport::WriteScratchFile("input.vt6", data, size);
    const wxString saved = FuzzSupport::ScratchFolder() + "/saved.vt6";
    const wxString again = FuzzSupport::ScratchFolder() + "/again.vt6";
    {
        Document document;
        if (document.DoOpenDocument(input)) {
            if (!document.DoSaveDocument(saved)) FuzzSupport::Fail("a document that opened did not save");
            {
                Document reopened;
                if (!reopened.DoOpenDocument(saved)) FuzzSupport::Fail("a saved document did not open again");
                if (!SameSettings(document, reopened))
                    FuzzSupport::Fail("a saved document opened again with a setting or a text changed");
                if (!reopened.DoSaveDocument(again)) FuzzSupport::Fail("a reopened document did not save");
            }
            if (ReadWhole(saved) != ReadWhole(again)) FuzzSupport::Fail("saving a reopened document changed it");
            wxString whyEmpty;
            Vantrel::VTCompiledExperiment::BuildPlan(document, &whyEmpty);
        }
    }
    for (const wxString& path : {input, saved, again}) FuzzSupport::RemoveScratchPath(path);
    return 0;
}
