#include "DocumentReadBack.h"

#include "DocumentElementFields.h"
#include "JsonFieldReader.h"

#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include <wx/intl.h>

#include <memory>

namespace Vantrel {

// The element's settings are read into a scratch element as a file's would be.
bool ElementReadsBack(const Minimal_VTElement& el, const QJsonObject& o, wxString& error)
{
    std::unique_ptr<Minimal_VTElement> scratch(NewElementOfType(el.GetElementType(), nullptr));
    if (!scratch) return true;
    // The element is named only when it fails: most never do, and a document may hold
    // very many.
    JsonFieldReader f(o, error, wxString(), JsonFieldReader::TextUse::Checked);
    ReadElementFields(*scratch, f);
    if (f.Ok()) return true;
    error = DescribeElement(el) + error;
    return false;
}

// The parameters are checked by their count alone: the collection already holds each
// one as the reader takes it (a name of its own, settings of their types), and reading
// a hundred thousand of them back would double the time a save takes.
bool SettingsReadBack(const VTExperiment& experiment, QJsonObject settings, wxString& error)
{
    if (experiment.GetParameters()->ItemCount() > unsigned(JsonFieldReader::kMaxEntriesPerList)) {
        error = wxString::Format(_("The experiment's settings: the list \"parameters\" holds more than %d entries."),
                                 JsonFieldReader::kMaxEntriesPerList);
        return false;
    }
    settings.remove(QLatin1String("parameters"));
    VTExperiment scratch;
    JsonFieldReader f(settings, error, _("The experiment's settings"), JsonFieldReader::TextUse::Checked);
    VTExperiment::FieldTable().Read(scratch, f);
    return f.Ok();
}

}  // namespace Vantrel
