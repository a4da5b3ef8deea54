/*
 * Reads typed fields from one JSON object and turns bad input into a single error message. Every
 * getter returns its default, or leaves its target unchanged, when the key is absent, the value
 * has the wrong type or range, or an error came before. Once the reader is not Ok, Fail leaves the
 * message as it is. Texts go through TakeText, where a long-text table may supply the string
 * before plain conversion. Callers read any number of fields and check the error once at the end.
 */
#include "JsonFieldReader.h"

#include "DocumentLongTexts.h"

#include <NonPersistentHelpers/VTLinkT.h>
#include <NonPersistentHelpers/WxQtStrings.h>

#include <wx/intl.h>

#include <climits>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace Vantrel {

// Wraps the place name in a shared pointer, so readers built from the same pointer share one copy
// of it.
JsonFieldReader::JsonFieldReader(QJsonObject o, wxString& error, wxString where, TextUse texts)
    : JsonFieldReader(std::move(o), error, std::make_shared<const wxString>(std::move(where)), texts)
{}

JsonFieldReader::JsonFieldReader(QJsonObject o, wxString& error, std::shared_ptr<const wxString> where, TextUse texts)
    : m_O(std::move(o)), m_Error(error), m_Where(std::move(where)), m_Texts(texts)
{}

bool JsonFieldReader::ToInt(const QJsonValue& v, long long min, long long max, long long& out)
{
    // Only JSON numbers count, so the text "5" is rejected. The value must be finite, whole and
    // within the bounds: 2.0 passes as 2, while 2.5 or NaN fail. out is untouched on failure.
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d || d < double(min) || d > double(max)) return false;
    out = static_cast<long long>(d);
    return true;
}

void JsonFieldReader::Fail(const wxString& what)
{
    // The message is the place name, then ": ", then what, then a final period. Later failures
    // leave the first message in place.
    if (Ok()) m_Error = *m_Where + wxS(": ") + what + wxS(".");
}

QJsonValue JsonFieldReader::Value(const char* key) const
{
    // Keys are Latin-1 literals: looked up without making a string of each.
    const auto found = m_O.constFind(QLatin1String(key));
    // An absent key yields Undefined, which every getter treats as "use the default".
    return found == m_O.constEnd() ? QJsonValue(QJsonValue::Undefined) : found.value();
}

void JsonFieldReader::TakeText(const QJsonValue& value, wxString& out)
{
    const QString text = value.toString();
    // A long-text table, when set, may supply the text; otherwise the Qt string is converted.
    if (!m_LongTexts || !m_LongTexts->Take(text, out)) AssignQtText(out, text);
}

long long JsonFieldReader::Int(const char* key, long long def, long long min, long long max)
{
    if (!Ok()) return def;
    const QJsonValue v = Value(key);
    if (v.isUndefined()) return def;
    long long value = def;
    // On failure value still holds def, so a bad field reads as its default while the error states
    // the bounds.
    if (!ToInt(v, min, max, value))
        Fail(wxString::Format(_("the field \"%s\" must be a whole number from %lld to %lld"), key, min, max));
    return value;
}

bool JsonFieldReader::Bool(const char* key, bool def)
{
    if (!Ok()) return def;
    const QJsonValue v = Value(key);
    if (v.isUndefined()) return def;
    if (!v.isBool()) {
        Fail(wxString::Format(_("the field \"%s\" must be true or false"), key));
        return def;
    }
    return v.toBool();
}

wxString JsonFieldReader::String(const char* key, const wxString& def)
{
    if (!Ok()) return def;
    const QJsonValue v = Value(key);
    if (v.isUndefined()) return def;
    if (!v.isString()) {
        Fail(wxString::Format(_("the field \"%s\" must be a text"), key));
        return def;
    }
    wxString text;
    TakeText(v, text);
    return text;
}

void JsonFieldReader::Text(const char* key, wxString& v)
{
    if (!Ok()) return;
    const QJsonValue value = Value(key);
    if (value.isUndefined()) return;
    if (!value.isString()) {
        Fail(wxString::Format(_("the field \"%s\" must be a text"), key));
        return;
    }
    // In Checked mode the value is only type-checked, and v is left unchanged.
    if (m_Texts == TextUse::Taken) TakeText(value, v);
}

void JsonFieldReader::Texts(const char* key, std::vector<wxString>& v)
{
    if (!Ok() || !Has(key)) return;
    const QJsonArray array = Array(key);
    std::vector<wxString> texts;
    // wxString has no moves: made in place, never copied on growth.
    texts.reserve(m_Texts == TextUse::Taken ? std::size_t(array.size()) : 0);
    for (const QJsonValue& value : array) {
        if (!value.isString()) {
            Fail(wxString::Format(_("the list \"%s\" must hold texts"), key));
            return;
        }
        if (m_Texts == TextUse::Checked) continue;
        texts.emplace_back();
        TakeText(value, texts.back());
    }
    // v is replaced only after every entry has passed, so a bad entry leaves the old list in
    // place.
    if (Ok() && m_Texts == TextUse::Taken) v.swap(texts);
}

QJsonArray JsonFieldReader::Array(const char* key, int maxEntries)
{
    if (!Ok()) return QJsonArray();
    const QJsonValue v = Value(key);
    if (v.isUndefined()) return QJsonArray();
    if (!v.isArray()) {
        Fail(wxString::Format(_("the field \"%s\" must be a list"), key));
        return QJsonArray();
    }
    const QJsonArray array = v.toArray();
    // An over-long list fails and reads as empty: 5 entries with maxEntries 4 give an empty array
    // and an error.
    if (array.size() > maxEntries) {
        Fail(wxString::Format(_("the list \"%s\" holds more than %d entries"), key, maxEntries));
        return QJsonArray();
    }
    return array;
}

QJsonObject JsonFieldReader::Object(const char* key)
{
    if (!Ok()) return QJsonObject();
    const QJsonValue v = Value(key);
    if (v.isUndefined()) return QJsonObject();
    if (!v.isObject()) {
        Fail(wxString::Format(_("the field \"%s\" must be an object"), key));
        return QJsonObject();
    }
    return v.toObject();
}

std::vector<JsonFieldReader> JsonFieldReader::Objects(const char* key, const wxString& entry)
{
    std::vector<JsonFieldReader> readers;
    const QJsonArray array = Array(key);
    readers.reserve(std::size_t(array.size()));
    for (const QJsonValue& v : array) {
        if (!v.isObject()) {
            // entry names the item in the message. One non-object entry discards the whole result.
            Fail(wxString::Format(_("%s must be an object"), entry));
            return {};
        }
        readers.push_back(Child(v.toObject()));
    }
    return readers;
}

std::vector<int> JsonFieldReader::Ints(const char* key, long long min, long long max, const std::vector<int>& def)
{
    if (!Ok() || !Has(key)) return def;
    std::vector<int> values;
    for (const QJsonValue& v : Array(key)) {
        long long n = 0;
        if (!ToInt(v, min, max, n)) {
            Fail(wxString::Format(_("the list \"%s\" must hold whole numbers from %lld to %lld"), key, min, max));
            return def;
        }
        values.push_back(int(n));
    }
    return values;
}

std::vector<std::uint32_t> JsonFieldReader::IDs(const char* key, const std::vector<std::uint32_t>& def)
{
    if (!Ok() || !Has(key)) return def;
    std::vector<std::uint32_t> ids;
    for (const QJsonValue& v : Array(key)) {
        long long id = 0;
        // Ids run from 1 to kMaxElementID, so a 0 is rejected and the whole list falls back to
        // def.
        if (!ToInt(v, 1, kMaxElementID, id)) {
            Fail(wxString::Format(_("the list \"%s\" must hold element ids"), key));
            return def;
        }
        ids.push_back(std::uint32_t(id));
    }
    return ids;
}

std::vector<wxString> JsonFieldReader::Strings(const char* key, const std::vector<wxString>& def)
{
    if (!Ok() || !Has(key)) return def;
    const QJsonArray array = Array(key);
    std::vector<wxString> strings;
    strings.reserve(std::size_t(array.size()));
    for (const QJsonValue& v : array) {
        if (!v.isString()) {
            Fail(wxString::Format(_("the list \"%s\" must hold texts"), key));
            return def;
        }
        strings.emplace_back();
        // Unlike Texts, these entries are taken whatever the TextUse is.
        TakeText(v, strings.back());
    }
    return strings;
}

void JsonFieldReader::Links(const char* key, VTLinkT& links)
{
    if (!Ok() || !Has(key)) return;
    // A present key clears the links first, so the stored list replaces the links rather than
    // extending them.
    links.RemoveAllElements();
    JsonFieldReader list = Child(Object(key));
    // A missing "unique" means unique. The flag is set before the loop, so the duplicate check
    // below uses it.
    links.SetEnforceUniqueness(list.Bool("unique", true));
    std::unordered_set<std::uint32_t> seen;
    for (const QJsonValue& v : list.Array("links")) {
        const QJsonArray pair = v.toArray();
        long long id = 0, extra = 0;
        // Each entry must be [id, extra], with id in 1..kMaxElementID and extra in 0..UINT32_MAX;
        // for example [[5, 0], [9, 7]].
        if (!v.isArray() || pair.size() != 2 || !ToInt(pair.at(0), 1, kMaxElementID, id) ||
            !ToInt(pair.at(1), 0, UINT32_MAX, extra)) {
            Fail(wxString::Format(_("the links \"%s\" must be pairs of an element id and a number"), key));
            return;
        }
        // A duplicate id fails only in a unique list; a non-unique list keeps both. Links appended
        // before a failing entry stay in the list.
        if (!seen.insert(std::uint32_t(id)).second && links.CollectionIsEnforcingUniquenessOfElements()) {
            Fail(wxString::Format(_("the links \"%s\" name one element twice"), key));
            return;
        }
        links.AppendLinkForLoading(std::uint32_t(id), std::uint32_t(extra));
    }
}

}  // namespace Vantrel
