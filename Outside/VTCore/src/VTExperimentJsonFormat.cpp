#include "VTExperimentJsonFormat.h"

#include "VTCore/JsonDocumentScanner.h"
#include "JsonFieldReader.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <NonPersistentHelpers/WxQtStrings.h>
#include <VTCore/ElementDocumentText.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <wx/intl.h>
#include <wx/log.h>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_set>
#include <memory>

namespace Vantrel {

namespace {

// Qt's writer writes U+FEFF as it is, and its reader takes a U+FEFF at the start of a
// text for a byte-order mark and drops it. Every one is written as the escape
// "\ufeff" instead, which every reader of the format takes as the character itself.
// Every other character comes back from Qt's reader as its writer wrote it (control
// characters, U+0000 and lone surrogates are escaped by the writer). A U+FEFF is
// three bytes in UTF-8, and those bytes are never part of another character.
// Where the next U+FEFF starts at or after `from`, -1 when there is none: found by its
// first byte, which only the characters from U+F000 to U+FFFF begin with, so the
// search runs at the speed of a byte search over ordinary text.
int FindByteOrderMark(const QByteArray& bytes, int from)
{
    const char* const data = bytes.constData();
    const char* const end = data + bytes.size();
    for (const char* at = data + from; at < end;) {
        const auto* lead = static_cast<const char*>(std::memchr(at, '\xEF', std::size_t(end - at)));
        if (!lead) return -1;
        if (end - lead >= 3 && lead[1] == '\xBB' && lead[2] == '\xBF') return int(lead - data);
        at = lead + 1;
    }
    return -1;
}

void EscapeByteOrderMarks(QByteArray& bytes)
{
    int at = FindByteOrderMark(bytes, 0);
    if (at < 0) return;
    int marks = 0;
    for (int next = at; next >= 0; next = FindByteOrderMark(bytes, next + 3)) ++marks;
    QByteArray escaped;
    escaped.reserve(bytes.size() + 3 * marks);
    int from = 0;
    for (; at >= 0; at = FindByteOrderMark(bytes, from)) {
        escaped.append(bytes.constData() + from, at - from).append("\\ufeff");
        from = at + 3;
    }
    escaped.append(bytes.constData() + from, bytes.size() - from);
    bytes.swap(escaped);
}

// The document as Qt's writer lays out the whole root object indented, made a few
// elements at a time, so that only their trees exist at once beside the bytes. The
// root's keys come in Qt's order, and "elements" sorts before the others: the list is
// written first and the rest of the root after it. Bytes past `limit` are not kept;
// Finish then says so, after every element has still been checked in turn.
class IndentedDocumentWriter
{
public:
    explicit IndentedDocumentWriter(long long limit) : m_Limit(limit)
    {
        // Room for the largest document at once: the bytes are never moved as they
        // grow, and the pages they do not reach take no memory.
        m_Bytes.reserve(int(limit));
        m_Bytes.append("{\n    \"elements\": [\n");
    }

    void AddElement(QJsonObject element)
    {
        m_Batch.append(std::move(element));
        if (m_Batch.size() >= m_BatchSize) Flush();
    }

    // The whole document with the rest of the root (everything but "elements") after
    // the list; null when it would be larger than the limit.
    const QByteArray* Finish(const QJsonObject& rest)
    {
        Flush();
        if (m_Elements > 0) Append("\n", 1);
        Append("    ],\n", 7);
        QByteArray text = QJsonDocument(rest).toJson(QJsonDocument::Indented);
        EscapeByteOrderMarks(text);
        // Without its opening "{\n": the list took that place.
        Append(text.constData() + 2, text.size() - 2);
        return m_Over ? nullptr : &m_Bytes;
    }

private:
    // Elements are written in batches of about this many bytes: writing each small one
    // alone makes and frees its memory once per element, which the system's allocator
    // hands back and asks for again each time. A batch is kept small, so that its text
    // reuses the memory the last one freed: a larger one takes fresh pages every time.
    static constexpr int kBatchBytes = 64 * 1024;

    // The batch written as Qt writes a list at the top level, "[", one element a line
    // group at one level deep, "]": inside the document the list is one level deeper,
    // so each line but the brackets moves in by four spaces (a text's line breaks are
    // escapes, never raw).
    void Flush()
    {
        if (m_Batch.isEmpty()) return;
        const int count = m_Batch.size();
        QByteArray text = QJsonDocument(m_Batch).toJson(QJsonDocument::Indented);
        m_Batch = QJsonArray();
        EscapeByteOrderMarks(text);
        if (m_Elements > 0) Append(",\n", 2);
        m_Elements += count;
        const char* at = text.constData() + 2;                       // after "[\n"
        const char* const end = text.constData() + text.size() - 3;  // before "\n]\n"
        while (at < end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
            if (!lineEnd) lineEnd = end;
            if (at != text.constData() + 2) Append("\n", 1);
            Append("    ", 4);
            Append(at, lineEnd - at);
            at = lineEnd + 1;
        }
        // The next batch as many elements as fit the bytes these took each.
        const qsizetype each = std::max<qsizetype>(1, text.size() / count);
        m_BatchSize = int(std::clamp<qsizetype>(kBatchBytes / each, 1, 4096));
    }

    void Append(const char* bytes, qsizetype length)
    {
        if (m_Over || m_Bytes.size() + length > m_Limit) {
            m_Over = true;
            return;
        }
        m_Bytes.append(bytes, int(length));
    }

    const long long m_Limit;
    QByteArray m_Bytes;
    QJsonArray m_Batch;
    int m_BatchSize = 1;
    int m_Elements = 0;
    bool m_Over = false;
};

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

void ReadElementFields(Minimal_VTElement& el, JsonFieldReader& f)
{
    if (auto* e = dynamic_cast<VTElement*>(&el)) e->SetSortKey(f.Int32("sortKey", 0));
    el.GetFieldTable().Read(el, f);
    if (f.Ok()) el.AfterFieldsRead();
}

wxString Describe(const Minimal_VTElement& el)
{
    return wxString::Format(_("The %s \"%s\" (id %u)"), VTElement::ElementTypeName(el.GetElementType()), el.GetName(),
                            unsigned(el.GetID()));
}

// At most five ids, for a warning: "3, 7, ...".
wxString ShownIds(const std::vector<std::uint32_t>& ids)
{
    wxString shown;
    for (std::size_t k = 0; k < ids.size() && k < 5; ++k) shown += wxString::Format(wxS("%u, "), ids[k]);
    if (ids.size() > 5)
        shown += wxS("...");
    else
        shown.RemoveLast(2);
    return shown;
}

// A document that a crash or an older version left with dangling references still
// opens: tags without their tag set and references to missing elements are
// dropped, each with a warning that names it. What rules name (blocks, events,
// parameters, ...) is kept even where it does not exist, with a warning: a run
// refuses such a rule, naming it and the item, and the editors show it as missing.
void RepairReferences(VTExperiment& experiment)
{
    const auto exists = [&experiment](VTElementType type, std::uint32_t id) {
        return experiment.LookupElementByTypeAndID(type, id) != nullptr;
    };
    VTElementsList& tags = experiment.GetElementsOfType(ElementType::Tag);
    std::unordered_set<const Minimal_VTElement*> orphans;
    wxString firstOrphan;
    for (std::size_t i = 0; i < tags.Size(); ++i)
        if (auto* tag = dynamic_cast<VTTag*>(tags[i]); tag && !exists(ElementType::TagSet, tag->GetParentTagSetID())) {
            if (orphans.empty()) firstOrphan = Describe(*tag);
            orphans.insert(tag);
        }
    // One warning however many: a document can hold very many orphans.
    if (orphans.size() == 1)
        wxLogWarning(_("%s belongs to no tag set; it was removed."), firstOrphan);
    else if (!orphans.empty())
        wxLogWarning(_("%zu tags belong to no tag set and were removed; the first: %s."), orphans.size(), firstOrphan);
    if (!orphans.empty())
        static_cast<VTElementsList_Concrete&>(tags).DeleteElementsIf(
            [&orphans](const Minimal_VTElement& el) { return orphans.count(&el) != 0; });

    // One warning per element and missing type, however many references it lost, and
    // one per element for what its rules keep.
    const auto parameters = experiment.GetParameters();
    for (VTElementType type = 0; type < ElementType::Count; ++type) {
        VTElementsList& list = experiment.GetElementsOfType(type);
        for (std::size_t i = 0; i < list.Size(); ++i) {
            Minimal_VTElement* el = list[i];
            std::map<VTElementType, std::vector<std::uint32_t>> missing;
            std::map<VTElementType, std::vector<std::uint32_t>> kept;
            el->VisitReferencesForLoad(
                [&](VTElementType refType, std::uint32_t id) {
                    if (exists(refType, id)) return true;
                    missing[refType].push_back(id);
                    return false;
                },
                [&](VTElementType refType, std::uint32_t id) {
                    std::vector<std::uint32_t>& ids = kept[refType];
                    if (!exists(refType, id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
                    return true;
                });
            for (const auto& [refType, ids] : missing) {
                const wxString typeName = VTElement::ElementTypeName(refType);
                if (ids.size() == 1) {
                    wxLogWarning(_("%s referred to a %s with id %u that does not exist; the reference was removed."),
                                 Describe(*el), typeName, unsigned(ids[0]));
                    continue;
                }
                wxLogWarning(_("%s referred to %zu %ss that do not exist (ids %s); the references were removed."),
                             Describe(*el), ids.size(), typeName, ShownIds(ids));
            }
            for (const auto& [refType, ids] : kept) {
                if (ids.empty()) continue;
                const wxString typeName = VTElement::ElementTypeName(refType);
                if (ids.size() == 1)
                    wxLogWarning(_("%s names the %s with id %u, which does not exist; it is kept, marked as missing, "
                                   "and a run refuses it until it is changed."),
                                 Describe(*el), typeName, unsigned(ids[0]));
                else
                    wxLogWarning(_("%s names %zu %ss that do not exist (ids %s); they are kept, marked as missing, "
                                   "and a run refuses them until they are changed."),
                                 Describe(*el), ids.size(), typeName, ShownIds(ids));
            }
            // Rules name parameters: a name no parameter has is kept the same way.
            std::vector<wxString> unknown;
            el->VisitParameterNames([&](const wxString& named) {
                if (!parameters->NameAlreadyExists(named) &&
                    std::find(unknown.begin(), unknown.end(), named) == unknown.end())
                    unknown.push_back(named);
                return true;
            });
            for (const wxString& name : unknown)
                wxLogWarning(_("%s names the parameter \"%s\", which does not exist; it is kept, marked as missing, "
                               "and a run refuses it until it is changed."),
                             Describe(*el), name);
        }
    }
    VTExperiment::FieldTable().VisitReferences(experiment, [&](VTElementType refType, std::uint32_t id) {
        if (exists(refType, id)) return true;
        wxLogWarning(_("The experiment's settings referred to a %s with id %u that does not exist; the setting was "
                       "reset."),
                     VTElement::ElementTypeName(refType), unsigned(id));
        return false;
    });
}

// The reader's own checks applied to what is about to be written, so that a saved
// document always opens again: the element's settings are read into a scratch
// element as a file's would be. On failure `error` names the element and the setting.
bool ReadsBack(const Minimal_VTElement& el, const QJsonObject& o, wxString& error)
{
    std::unique_ptr<Minimal_VTElement> scratch(NewElementOfType(el.GetElementType(), nullptr));
    if (!scratch) return true;
    // The element is named only when it fails: most never do, and a document may hold
    // very many.
    JsonFieldReader f(o, error, wxString(), JsonFieldReader::TextUse::Checked);
    ReadElementFields(*scratch, f);
    if (f.Ok()) return true;
    error = Describe(el) + error;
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

// The steps of Load, in order; each fails with `error` naming what it refused.

// The whole file, within the size limit: read what is there, not a buffer of the limit.
bool ReadWholeFile(const wxString& file, QByteArray& bytes, wxString& error)
{
    QFile in(ToQtString(file));
    if (!in.open(QIODevice::ReadOnly)) {
        error = ToWxString(in.errorString());
        return false;
    }
    if (in.size() > VTExperimentJsonFormat::kMaxFileBytes) {
        error = _("the file is too large to be an experiment.");
        return false;
    }
    bytes = in.readAll();
    if (bytes.size() > VTExperimentJsonFormat::kMaxFileBytes) {
        error = _("the file is too large to be an experiment.");
        return false;
    }
    return true;
}

// One pass finds the envelope and each element without building a tree of the whole
// file; only then is anything parsed, the envelope and one element at a time.
bool ScanDocument(const QByteArray& bytes, ScannedDocument& scanned, wxString& error)
{
    std::string what;
    int offset = 0;
    bool tooManyElements = false;
    if (!ScanJsonDocument(bytes, VTExperimentJsonFormat::kMaxElements, VTExperimentJsonFormat::kMaxNesting, scanned,
                          what, offset, tooManyElements)) {
        if (tooManyElements)
            error = wxString::Format(_("The file: the list \"elements\" holds more than %d entries."),
                                     VTExperimentJsonFormat::kMaxElements);
        else
            error = wxString::Format(_("the file is not a readable experiment (%s at byte %d)."),
                                     wxString::FromUTF8(what.c_str()), offset);
        return false;
    }
    if (!scanned.rootIsObject) {
        error = _("the file is not an experiment.");
        return false;
    }
    return true;
}

// The root object without its list of elements, which the scan took apart.
bool ParseEnvelope(const QByteArray& bytes, const ScannedDocument& scanned, QJsonObject& envelope, wxString& error)
{
    QByteArray text("{");
    for (const auto& [key, range] : scanned.rootMembers)
        text += '"' + key + "\":" + bytes.mid(range.begin, range.end - range.begin) + ',';
    if (text.size() > 1) text.chop(1);
    text += '}';
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error =
            wxString::Format(_("the file is not a readable experiment (%s)."), ToWxString(parseError.errorString()));
        return false;
    }
    envelope = document.object();
    return true;
}

// Loaded when the file names this format in a version this reader knows.
VTExperimentJsonFormat::LoadResult CheckFormatAndVersion(JsonFieldReader& root, wxString& error)
{
    using LoadResult = VTExperimentJsonFormat::LoadResult;
    if (root.String("format") != wxString::FromUTF8(VTExperimentJsonFormat::kFormatName)) {
        if (error.empty()) error = _("the file is not an experiment.");
        return LoadResult::Refused;
    }
    if (!root.Has("version")) {
        error = _("the file does not say which version of the format it uses.");
        return LoadResult::Refused;
    }
    const long long version = root.Int("version", 0, 1, INT_MAX);
    if (!root.Ok()) return LoadResult::Refused;
    if (version > VTExperiment::kFormatVersion) {
        error = wxString::Format(_("it was made by a newer version of Study Station (format %lld; this version reads "
                                   "up to %d). Please update Study Station to open it."),
                                 version, VTExperiment::kFormatVersion);
        return LoadResult::NewerVersion;
    }
    return LoadResult::Loaded;
}

bool ReadSettings(JsonFieldReader& root, VTExperiment& experiment)
{
    JsonFieldReader settings = root.Child(root.Object("experiment"));
    VTExperiment::FieldTable().Read(experiment, settings);
    return root.Ok();
}

// A list of elements was taken apart by the scan; anything else under "elements" is
// still in the envelope and refused here.
bool ElementsAreAList(JsonFieldReader& root)
{
    if (root.Has("elements")) root.Array("elements");
    return root.Ok();
}

// Element `number` (from 1): parsed, checked and added to its list. An element is
// named only when it fails: most never do, and a document may hold very many.
bool ReadElement(const QByteArray& bytes, const ScannedDocument::Range& range, int number, VTExperiment& experiment,
                 wxString& error)
{
    const auto where = [number] { return wxString::Format(_("Element %d"), number); };
    const auto refusedAs = [&error](const wxString& named) {
        error = named + error;
        return false;
    };
    if (bytes.at(range.begin) != '{') {
        error = where() + wxS(": ") + _("it is not an object.");
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument one = QJsonDocument::fromJson(
        QByteArray::fromRawData(bytes.constData() + range.begin, range.end - range.begin), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = wxString::Format(_("the file is not a readable experiment (%s at byte %d)."),
                                 ToWxString(parseError.errorString()), range.begin + parseError.offset);
        return false;
    }
    const QJsonObject object = one.object();
    JsonFieldReader envelope(object, error, wxString());
    if (!envelope.Has("type") || !envelope.Has("id")) {
        envelope.Fail(_("it needs a type and an id"));
        return refusedAs(where());
    }
    const VTElementType type = VTElementType(envelope.Int("type", 0, 0, ElementType::Count - 1));
    const std::uint32_t id = std::uint32_t(envelope.Int("id", 0, 1, kMaxElementID));
    if (!envelope.Ok()) return refusedAs(where());
    // Made without the experiment, so reading hands out no fresh ids.
    std::unique_ptr<Minimal_VTElement> el(NewElementOfType(type, nullptr));
    if (!el) {
        envelope.Fail(wxString::Format(_("there is no element type %d"), int(type)));
        return refusedAs(where());
    }
    // Problems with its settings name the element.
    const auto named = [&] {
        return wxString::Format(_("Element %d (%s, id %u)"), number, VTElement::ElementTypeName(type), unsigned(id));
    };
    JsonFieldReader f(object, error, wxString());
    el->ReplaceID_BeforeAddingToAList(id);
    el->SetOwningExperiment(&experiment);
    ReadElementFields(*el, f);
    if (!f.Ok()) return refusedAs(named());
    VTElementsList& list = experiment.GetElementsOfType(type);
    if (list.LookupElementPtrByID(id)) {
        f.Fail(wxString::Format(_("another %s already has the id %u"), VTElement::ElementTypeName(type), unsigned(id)));
        return refusedAs(named());
    }
    experiment.ReserveElementID(type, id);
    if (!list.AddElement(el.get(), -1)) {
        f.Fail(_("it could not be added"));
        return refusedAs(named());
    }
    el.release();
    return true;
}

// The model keeps its texts as wide characters, several times the bytes they take in
// the file: the file's bytes that have been read into it are handed back to the system
// as the elements are read (whole pages, a few at a time), so the two are not held in
// full at once. The envelope is parsed before any element, and elements come in the
// file's order: nothing reads the bytes before the next element again.
class ReadBytesRelease
{
public:
    explicit ReadBytesRelease(QByteArray& bytes) : m_Data(bytes.data()) {}

    void Before(qsizetype end)
    {
#ifdef __linux__
        static const std::uintptr_t kPage = std::uintptr_t(sysconf(_SC_PAGESIZE));
        constexpr std::uintptr_t kAtLeast = 1024 * 1024;
        const auto base = reinterpret_cast<std::uintptr_t>(m_Data);
        const std::uintptr_t from = (base + std::uintptr_t(m_Released) + kPage - 1) / kPage * kPage;
        const std::uintptr_t to = (base + std::uintptr_t(end)) / kPage * kPage;
        if (to < from + kAtLeast) return;
        // Pages of private memory given back read as zeros: the buffer stays valid.
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
        m_Released = qsizetype(to - base);
#else
        (void)end;
#endif
    }

private:
    char* m_Data;
    qsizetype m_Released = 0;
};

// Every element read: the lists (the experiment's own) in their stored order,
// references repaired, links resolved.
void FinishLoading(VTExperiment& experiment, std::vector<std::unique_ptr<VTElementsList_Concrete>>& lists)
{
    for (auto& list : lists) list->OnFinishLoading_SortByStreamedInKeyNumbers();
    RepairReferences(experiment);
    experiment.RefreshAllElementLinks();
}

}  // namespace

bool VTExperimentJsonFormat::Save(VTExperiment& experiment, const wxString& file, wxString& error)
{
    QJsonObject settings;
    VTExperiment::FieldTable().Write(experiment, settings);
    if (!SettingsReadBack(experiment, settings, error)) return false;

    IndentedDocumentWriter writer(kMaxFileBytes);
    int count = 0;
    for (VTElementType type = 0; type < ElementType::Count; ++type) {
        VTElementsList_Concrete& list = *experiment.m_Lists[std::size_t(type)];
        list.OnSaveToDisk_AssignSequentialSortKeysToCollection();
        const std::unique_ptr<Minimal_VTElement> fresh(NewElementOfType(type, nullptr));
        for (std::size_t i = 0; i < list.Size(); ++i) {
            if (!list[i]) continue;
            if (count++ >= kMaxElements) {
                error = wxString::Format(_("the experiment holds more than %d elements."), kMaxElements);
                return false;
            }
            QJsonObject o = ElementToJson(*list[i], fresh.get());
            if (!ReadsBack(*list[i], o, error)) return false;
            writer.AddElement(std::move(o));
        }
    }
    QJsonObject root;
    root["format"] = QString::fromLatin1(kFormatName);
    root["version"] = VTExperiment::kFormatVersion;
    root["experiment"] = settings;
    const QByteArray* bytes = writer.Finish(root);
    if (!bytes) {
        error = wxString::Format(_("the experiment would take more than %lld MB, more than a document may hold."),
                                 kMaxFileBytes / (1024 * 1024));
        return false;
    }
    QSaveFile out(ToQtString(file));
    if (!out.open(QIODevice::WriteOnly)) {
        error = ToWxString(out.errorString());
        return false;
    }
    if (out.write(*bytes) != bytes->size()) {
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

VTExperimentJsonFormat::LoadResult VTExperimentJsonFormat::Load(VTExperiment& experiment, const wxString& file,
                                                                wxString& error)
{
    QByteArray bytes;
    if (!ReadWholeFile(file, bytes, error)) return LoadResult::Refused;
    ScannedDocument scanned;
    if (!ScanDocument(bytes, scanned, error)) return LoadResult::Refused;
    QJsonObject envelope;
    if (!ParseEnvelope(bytes, scanned, envelope, error)) return LoadResult::Refused;
    JsonFieldReader root(envelope, error, _("The file"));
    const LoadResult format = CheckFormatAndVersion(root, error);
    if (format != LoadResult::Loaded) return format;
    if (!ReadSettings(root, experiment) || !ElementsAreAList(root)) return LoadResult::Refused;
    ReadBytesRelease release(bytes);
    for (std::size_t i = 0; i < scanned.elements.size(); ++i) {
        if (!ReadElement(bytes, scanned.elements[i], int(i) + 1, experiment, error)) return LoadResult::Refused;
        release.Before(i + 1 < scanned.elements.size() ? scanned.elements[i + 1].begin : bytes.size());
    }
    FinishLoading(experiment, experiment.m_Lists);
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
    return ReadsBack(element, ElementToJson(element), error);
}

bool ElementFromDocumentText(Minimal_VTElement& element, const wxString& text, wxString& error)
{
    error.clear();
    // Pasted text comes from anywhere; a repeated key is refused as the file reader refuses it.
    const QByteArray bytes = ToQtString(text).toUtf8();
    const QJsonDocument document = IsJsonWithDistinctKeys(bytes, VTExperimentJsonFormat::kMaxNesting)
                                       ? QJsonDocument::fromJson(bytes)
                                       : QJsonDocument();
    if (!document.isObject()) {
        error = _("the text is not an element.");
        return false;
    }
    JsonFieldReader f(document.object(), error, _("The element"));
    ReadElementFields(element, f);
    return f.Ok();
}

}  // namespace Vantrel
