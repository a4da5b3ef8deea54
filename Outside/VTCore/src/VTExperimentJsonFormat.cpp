#include "VTExperimentJsonFormat.h"

#include "DocumentByteOrderMarks.h"
#include "DocumentElementFields.h"
#include "DocumentLongTexts.h"
#include "DocumentReadBack.h"
#include "DocumentReader.h"
#include "DocumentReferenceRepair.h"
#include "DocumentWriter.h"
#include "JsonFieldReader.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <NonPersistentHelpers/WxQtStrings.h>
#include <VTCore/ElementDocumentText.h>
#include <VTCore/JsonDocumentScanner.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <wx/intl.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel {

namespace {

// The envelope of one element: its type, id and place in its list; the settings
// are the element's own declared fields.
// With `fresh` (a new element of the same type, made without an experiment as the
// reader makes one), a setting equal to its value is left out: the reader gives a
// missing setting exactly that value, and a document of many elements stays small and
// quick to save and open. What a new element holds is therefore part of the format.
QJsonObject ElementToJson(const Minimal_VTElement& el, const Minimal_VTElement* fresh = nullptr)
{
    QJsonObject o;
    o[QLatin1String("type")] = int(el.GetElementType());
    o[QLatin1String("id")] = qint64(el.GetID());
    if (const auto* e = dynamic_cast<const VTElement*>(&el)) o[QLatin1String("sortKey")] = e->GetSortKey();
    if (!fresh) {
        el.GetFieldTable().Write(el, o);
        return o;
    }
    for (const ElementField* field : el.GetFieldTable().Fields())
        if (!field->Equal(el, *fresh)) field->Write(el, o);
    return o;
}

// Every element read: the lists (the experiment's own) in their stored order,
// references repaired, links resolved.
void FinishDocumentLoading(VTExperiment& experiment, std::vector<std::unique_ptr<VTElementsList_Concrete>>& lists)
{
    for (auto& list : lists) list->OnFinishLoading_SortByStreamedInKeyNumbers();
    RepairReferences(experiment);
    experiment.RefreshAllElementLinks();
}

// The document's root without its elements: the format, its version and the
// experiment's own settings; false with `error` when the settings would not read back.
bool DocumentRoot(VTExperiment& experiment, QJsonObject& root, wxString& error)
{
    QJsonObject settings;
    VTExperiment::FieldTable().Write(experiment, settings);
    if (!SettingsReadBack(experiment, settings, error)) return false;
    root["format"] = QString::fromLatin1(VTExperimentJsonFormat::kFormatName);
    root["version"] = VTExperiment::kFormatVersion;
    root["experiment"] = settings;
    return true;
}

// Every element of the lists, in their order (sort keys made sequential), each checked
// to read back as it is; false with `error` at the first that would not, or past the
// element limit.
bool WriteDocumentElements(std::vector<std::unique_ptr<VTElementsList_Concrete>>& lists, IndentedDocumentWriter& writer,
                           wxString& error)
{
    int count = 0;
    for (VTElementType type = 0; type < ElementType::Count; ++type) {
        VTElementsList_Concrete& list = *lists[std::size_t(type)];
        list.OnSaveToDisk_AssignSequentialSortKeysToCollection();
        const std::unique_ptr<Minimal_VTElement> fresh(NewElementOfType(type, nullptr));
        for (std::size_t i = 0; i < list.Size(); ++i) {
            if (!list[i]) continue;
            if (count++ >= VTExperimentJsonFormat::kMaxElements) {
                error = wxString::Format(_("the experiment holds more than %d elements."),
                                         VTExperimentJsonFormat::kMaxElements);
                return false;
            }
            QJsonObject o = ElementToJson(*list[i], fresh.get());
            if (!ElementReadsBack(*list[i], o, error)) return false;
            writer.AddElement(std::move(o));
        }
    }
    return true;
}

// The whole document through `writer`: false with `error` when an element would not
// read back. `bytes` stays null when the writer keeps none (past its limit, or a text
// taken for a long text's place); they share the writer's buffer, not a copy of it.
bool WriteDocument(std::vector<std::unique_ptr<VTElementsList_Concrete>>& lists, const QJsonObject& root,
                   IndentedDocumentWriter& writer, QByteArray& bytes, wxString& error)
{
    if (!WriteDocumentElements(lists, writer, error)) return false;
    const QByteArray* written = writer.Finish(root);
    bytes = written ? *written : QByteArray();
    return true;
}

// The file replaced by `bytes` only once they are all written; false with the system's reason.
bool ReplaceFileWith(const wxString& file, const QByteArray& bytes, wxString& error)
{
    QSaveFile out(ToQtString(file));
    if (!out.open(QIODevice::WriteOnly)) {
        error = ToWxString(out.errorString());
        return false;
    }
    if (out.write(bytes) != bytes.size()) {
        error = ToWxString(out.errorString());
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        error = ToWxString(out.errorString());
        return false;
    }
    return true;
}

}  // namespace

void ReadElementFields(Minimal_VTElement& el, JsonFieldReader& f)
{
    if (auto* e = dynamic_cast<VTElement*>(&el)) e->SetSortKey(f.Int32("sortKey", 0));
    el.GetFieldTable().Read(el, f);
    if (f.Ok()) el.AfterFieldsRead();
}

wxString DescribeElement(const Minimal_VTElement& el)
{
    return wxString::Format(_("The %s \"%s\" (id %u)"), VTElement::ElementTypeName(el.GetElementType()), el.GetName(),
                            unsigned(el.GetID()));
}

bool VTExperimentJsonFormat::Save(VTExperiment& experiment, const wxString& file, wxString& error)
{
    QJsonObject root;
    if (!DocumentRoot(experiment, root, error)) return false;
    // Long texts go from the model's strings straight into the bytes; a document in which
    // another text could be taken for the place of one is written again through Qt's
    // trees alone.
    QByteArray bytes;
    bool mistookAText = false;
    {
        LongTextsToWrite longTexts;
        IndentedDocumentWriter writer(kMaxFileBytes, &longTexts);
        if (!WriteDocument(experiment.m_Lists, root, writer, bytes, error)) return false;
        mistookAText = writer.MistookAText();
    }
    if (mistookAText) {
        IndentedDocumentWriter writer(kMaxFileBytes);
        if (!WriteDocument(experiment.m_Lists, root, writer, bytes, error)) return false;
    }
    if (bytes.isNull()) {
        error = wxString::Format(_("the experiment would take more than %lld MB, more than a document may hold."),
                                 kMaxFileBytes / (1024 * 1024));
        return false;
    }
    return ReplaceFileWith(file, bytes, error);
}

VTExperimentJsonFormat::LoadResult VTExperimentJsonFormat::Load(VTExperiment& experiment, const wxString& file,
                                                                wxString& error)
{
    QByteArray bytes;
    if (!ReadDocumentFile(file, bytes, error)) return LoadResult::Refused;
    ScannedDocument scanned;
    if (!ScanDocument(bytes, scanned, error)) return LoadResult::Refused;
    QJsonObject envelope;
    if (!ParseDocumentEnvelope(bytes, scanned, envelope, error)) return LoadResult::Refused;
    JsonFieldReader root(envelope, error, _("The file"));
    const LoadResult format = CheckDocumentFormatAndVersion(root, error);
    if (format != LoadResult::Loaded) return format;
    if (!ReadDocumentSettings(root, experiment) || !DocumentElementsAreAList(root)) return LoadResult::Refused;
    ReadBytesRelease release(bytes);
    for (std::size_t i = 0; i < scanned.elements.size(); ++i) {
        if (!ReadDocumentElement(bytes, scanned.elements[i], int(i) + 1, experiment, error)) return LoadResult::Refused;
        release.Before(i + 1 < scanned.elements.size() ? scanned.elements[i + 1].begin : bytes.size());
    }
    FinishDocumentLoading(experiment, experiment.m_Lists);
    return LoadResult::Loaded;
}

wxString ElementToDocumentText(const Minimal_VTElement& element)
{
    QByteArray bytes = QJsonDocument(ElementToJson(element)).toJson(QJsonDocument::Compact);
    EscapeByteOrderMarks(bytes);
    return ToWxString(QString::fromUtf8(bytes));
}

bool ElementFitsDocument(const Minimal_VTElement& element, wxString& error)
{
    error.clear();
    return ElementReadsBack(element, ElementToJson(element), error);
}

bool ElementFromDocumentText(Minimal_VTElement& element, const wxString& text, wxString& error)
{
    error.clear();
    // Pasted text comes from anywhere: it is checked as it is, as the file reader checks a
    // document's bytes (a repeated key, or a backslash before a raw U+FEFF, is refused
    // with the reader's reason and place), and only then is each U+FEFF made its escape,
    // so that a text that starts with one keeps it, as in a document another program wrote.
    QByteArray bytes = ToQtString(text).toUtf8();
    ScannedDocument scanned;
    std::string what;
    int offset = 0;
    bool tooMany = false;
    // An element stands two levels deep in a document (the root object, its "elements"
    // list), so it may nest two levels less on its own than a document may.
    constexpr int kElementMaxNesting = VTExperimentJsonFormat::kMaxNesting - 2;
    if (!ScanJsonDocument(bytes, std::numeric_limits<int>::max(), kElementMaxNesting, scanned, what, offset, tooMany)) {
        error = wxString::Format(_("the text is not an element (%s at byte %d)."), wxString::FromUTF8(what.c_str()),
                                 offset);
        return false;
    }
    EscapeByteOrderMarks(bytes);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject()) {
        error = _("the text is not an element.");
        return false;
    }
    JsonFieldReader f(document.object(), error, _("The element"));
    ReadElementFields(element, f);
    return f.Ok();
}

}  // namespace Vantrel
