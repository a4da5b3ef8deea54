/*
 * Opens an experiment document in steps: the whole file is read within a size limit, scanned once
 * for the root's members and each element's byte range, and only then parsed in pieces. The
 * envelope is rebuilt from the root members alone and checked for format and version before the
 * settings are read. Each element is then parsed from its own range and added to its type's list.
 * Every step returns false and fills `error`, so the caller stops at the first refusal.
 * ReadBytesRelease lets the caller hand back pages of bytes that earlier elements have already
 * used.
 */
#include "DocumentReader.h"

#include "DocumentByteOrderMarks.h"
#include "DocumentElementFields.h"
#include "DocumentLongTexts.h"
#include "JsonFieldReader.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <NonPersistentHelpers/WxQtStrings.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include <QFile>
#include <QJsonDocument>
#include <wx/intl.h>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

namespace Vantrel {

namespace {

// Qt's parser of JSON text that keeps every U+FEFF it holds: each is made an escape
// first, which only a document another program wrote needs. A text that is not JSON
// is refused with Qt's own reason and place in the bytes as they are.
QJsonDocument ParseDocumentText(const QByteArray& text, QJsonParseError& parseError)
{
    // With no U+FEFF present, the bytes go to Qt unchanged and are not copied.
    if (!HasByteOrderMark(text.constData(), text.size())) return QJsonDocument::fromJson(text, &parseError);
    QByteArray escaped = text;
    EscapeByteOrderMarks(escaped);
    const QJsonDocument document = QJsonDocument::fromJson(escaped, &parseError);
    // If the escaped text fails to parse, the original is parsed again, because escaping moves
    // bytes and Qt's offset must count from the bytes as they are in the file.
    if (parseError.error == QJsonParseError::NoError) return document;
    return QJsonDocument::fromJson(text, &parseError);
}

// Element `number` made from its object: its envelope (type and id) and its settings;
// null with `error` naming it when the reader refuses them.
std::unique_ptr<Minimal_VTElement> ReadElementSettings(const QJsonObject& object, int number, VTExperiment& experiment,
                                                       LongTextsToRead* longTexts, wxString& error)
{
    // Puts the element's name in front of the reader's message. The lambda returns nullptr, which
    // becomes an empty unique_ptr at each `return`.
    const auto refusedAs = [&error](const wxString& named) {
        error = named + error;
        return nullptr;
    };
    const auto where = [number] { return wxString::Format(_("Element %d"), number); };
    // The envelope reader has no name of its own, so its messages get one only from refusedAs.
    JsonFieldReader envelope(object, error, wxString());
    if (!envelope.Has("type") || !envelope.Has("id")) {
        envelope.Fail(_("it needs a type and an id"));
        return refusedAs(where());
    }
    // The type must lie in 0..Count-1 and the id in 1..kMaxElementID. A single Ok() check
    // afterwards covers both.
    const VTElementType type = VTElementType(envelope.Int("type", 0, 0, ElementType::Count - 1));
    const std::uint32_t id = std::uint32_t(envelope.Int("id", 0, 1, kMaxElementID));
    if (!envelope.Ok()) return refusedAs(where());
    // Made without the experiment, so reading hands out no fresh ids.
    std::unique_ptr<Minimal_VTElement> el(NewElementOfType(type, nullptr));
    // A type number can be in range and still make no element.
    if (!el) {
        envelope.Fail(wxString::Format(_("there is no element type %d"), int(type)));
        return refusedAs(where());
    }
    // A second reader handles the settings. When `longTexts` is given, it takes the texts behind
    // placeholders from there instead of from the thinned object.
    JsonFieldReader f(object, error, wxString());
    f.TakeLongTextsFrom(longTexts);
    el->ReplaceID_BeforeAddingToAList(id);
    el->SetOwningExperiment(&experiment);
    ReadElementFields(*el, f);
    // Problems with its settings name the element.
    if (!f.Ok())
        return refusedAs(
            wxString::Format(_("Element %d (%s, id %u)"), number, VTElement::ElementTypeName(type), unsigned(id)));
    return el;
}

}  // namespace

bool ReadDocumentFile(const wxString& file, QByteArray& bytes, wxString& error)
{
    QFile in(ToQtString(file));
    if (!in.open(QIODevice::ReadOnly)) {
        error = ToWxString(in.errorString());
        return false;
    }
    // The size is checked before reading so that an oversized file is never loaded. It is checked
    // again after readAll because the file can change between the two calls.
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

// `tooManyElements` tells an overfull "elements" list apart from bytes that are not JSON. `offset`
// is a byte position in `bytes`.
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

bool ParseDocumentEnvelope(const QByteArray& bytes, const ScannedDocument& scanned, QJsonObject& envelope,
                           wxString& error)
{
    // Rebuilds the root from the scanned members. For example, "format" and "version" give
    // {"format":…,"version":…}; the trailing comma is chopped, and with no members the text is
    // "{}".
    QByteArray text("{");
    for (const auto& [key, range] : scanned.rootMembers)
        text += '"' + key + "\":" + bytes.mid(range.begin, range.end - range.begin) + ',';
    if (text.size() > 1) text.chop(1);
    text += '}';
    QJsonParseError parseError;
    const QJsonDocument document = ParseDocumentText(text, parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error =
            wxString::Format(_("the file is not a readable experiment (%s)."), ToWxString(parseError.errorString()));
        return false;
    }
    envelope = document.object();
    return true;
}

VTExperimentJsonFormat::LoadResult CheckDocumentFormatAndVersion(JsonFieldReader& root, wxString& error)
{
    using LoadResult = VTExperimentJsonFormat::LoadResult;
    if (root.String("format") != wxString::FromUTF8(VTExperimentJsonFormat::kFormatName)) {
        // A message the reader already set, such as for a "format" of the wrong type, is kept
        // instead of the general one.
        if (error.empty()) error = _("the file is not an experiment.");
        return LoadResult::Refused;
    }
    if (!root.Has("version")) {
        error = _("the file does not say which version of the format it uses.");
        return LoadResult::Refused;
    }
    const long long version = root.Int("version", 0, 1, INT_MAX);
    if (!root.Ok()) return LoadResult::Refused;
    // A newer version gets its own result, so that the caller can tell it apart from a refused
    // file.
    if (version > VTExperiment::kFormatVersion) {
        error = wxString::Format(_("it was made by a newer version of Study Station (format %lld; this version reads "
                                   "up to %d). Please update Study Station to open it."),
                                 version, VTExperiment::kFormatVersion);
        return LoadResult::NewerVersion;
    }
    return LoadResult::Loaded;
}

bool ReadDocumentSettings(JsonFieldReader& root, VTExperiment& experiment)
{
    JsonFieldReader settings = root.Child(root.Object("experiment"));
    VTExperiment::FieldTable().Read(experiment, settings);
    // Success is judged by root's state once the child has read the settings.
    return root.Ok();
}

bool DocumentElementsAreAList(JsonFieldReader& root)
{
    // A missing "elements" is allowed. Anything still here is not a list, so Array is called only
    // so that it fails.
    if (root.Has("elements")) root.Array("elements");
    return root.Ok();
}

bool ReadDocumentElement(const QByteArray& bytes, const ScannedDocument::Range& range, int number,
                         VTExperiment& experiment, wxString& error)
{
    // range.begin is the first byte of the element's value. Any byte other than '{' means it is
    // not an object, and this is decided without parsing.
    if (bytes.at(range.begin) != '{') {
        error = wxString::Format(_("Element %d"), number) + wxS(": ") + _("it is not an object.");
        return false;
    }
    const char* const data = bytes.constData() + range.begin;
    const int length = range.end - range.begin;
    std::unique_ptr<Minimal_VTElement> el;
    // Long texts are read from the file's bytes straight into the model; an element
    // whose reading leaves any doubt about them is read again through Qt's trees whole.
    LongTextsToRead longTexts(data, length);
    // Fast path. Messages go to `quiet` and are dropped. Any message, or any long text not taken,
    // discards the partial element, and the full path below reads it again and reports its own
    // error.
    if (longTexts.Lifted()) {
        QJsonParseError parseError;
        const QJsonDocument thinned = ParseDocumentText(longTexts.Thinned(), parseError);
        wxString quiet;
        if (parseError.error == QJsonParseError::NoError)
            el = ReadElementSettings(thinned.object(), number, experiment, &longTexts, quiet);
        if (!quiet.empty() || !longTexts.AllTaken()) el.reset();
    }
    if (!el) {
        QJsonParseError parseError;
        // fromRawData wraps the file's bytes without copying them. Offsets are reported from the
        // file's start: an element at byte 1000 that fails at its 12th byte gives byte 1012.
        const QJsonDocument one = ParseDocumentText(QByteArray::fromRawData(data, length), parseError);
        if (parseError.error != QJsonParseError::NoError) {
            error = wxString::Format(_("the file is not a readable experiment (%s at byte %d)."),
                                     ToWxString(parseError.errorString()), range.begin + parseError.offset);
            return false;
        }
        el = ReadElementSettings(one.object(), number, experiment, nullptr, error);
        if (!el) return false;
    }
    const VTElementType type = el->GetElementType();
    const std::uint32_t id = el->GetID();
    const auto refused = [&](const wxString& what) {
        error = wxString::Format(_("Element %d (%s, id %u)"), number, VTElement::ElementTypeName(type), unsigned(id)) +
                wxS(": ") + what + wxS(".");
        return false;
    };
    VTElementsList& list = experiment.GetElementsOfType(type);
    // Ids are unique only within a type, since each type has its own list.
    if (list.LookupElementPtrByID(id))
        return refused(
            wxString::Format(_("another %s already has the id %u"), VTElement::ElementTypeName(type), unsigned(id)));
    experiment.ReserveElementID(type, id);
    if (!list.AddElement(el.get(), -1)) return refused(_("it could not be added"));
    // Ownership passes to the list only after AddElement succeeds; a failed add still frees the
    // element through the unique_ptr.
    el.release();
    return true;
}

void ReadBytesRelease::Before(qsizetype end)
{
#ifdef __linux__
    // The page size is read once. `from` rounds the first unreleased byte up to a page boundary
    // and `to` rounds `end` down, so only whole pages are given back.
    static const std::uintptr_t kPage = std::uintptr_t(sysconf(_SC_PAGESIZE));
    constexpr std::uintptr_t kAtLeast = 1024 * 1024;
    const auto base = reinterpret_cast<std::uintptr_t>(m_Data);
    const std::uintptr_t from = (base + std::uintptr_t(m_Released) + kPage - 1) / kPage * kPage;
    const std::uintptr_t to = (base + std::uintptr_t(end)) / kPage * kPage;
    // Example with 4096-byte pages, base 8192, nothing released yet and end 1,500,000: from = 8192
    // and to = 1,507,328. The span of 1,499,136 bytes is at least 1 MiB, so it is released.
    // Shorter spans wait for a later call.
    if (to < from + kAtLeast) return;
    // Pages of private memory given back read as zeros: the buffer stays valid.
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    // The next call starts where this one stopped.
    m_Released = qsizetype(to - base);
#else
    (void)end;
#endif
}

}  // namespace Vantrel
