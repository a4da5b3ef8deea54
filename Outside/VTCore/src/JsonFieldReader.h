#pragma once
// Reads typed fields of one JSON object of a document. The first problem is kept
// in the shared error text ("Element 4 (trial, id 9): the field ...") and later
// reads do nothing, so callers check once at the end.

#include <VTCore/ElementDocumentText.h>
#include <VTCore/VTElementType.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <wx/string.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vantrel {

class LongTextsToRead;
class VTLinkT;

class JsonFieldReader
{
public:
    // Entries of one list (links, list items, levels, parameters) at most.
    static constexpr int kMaxEntriesPerList = kMaxDocumentListEntries;

    // What a reader does with the texts it finds under Text and Texts: takes them, or
    // (for Save's check that what it writes opens again) only checks that they are
    // texts, which is all the reader ever asks of them, and copies none.
    enum class TextUse
    {
        Taken,
        Checked
    };

    JsonFieldReader(QJsonObject o, wxString& error, wxString where, TextUse texts = TextUse::Taken);
    JsonFieldReader Child(const QJsonObject& o) const
    {
        JsonFieldReader child(o, m_Error, m_Where, m_Texts);
        child.m_LongTexts = m_LongTexts;
        return child;
    }
    // The texts the object holds placeholders for (DocumentLongTexts.h), for it and its children.
    void TakeLongTextsFrom(LongTextsToRead* longTexts) { m_LongTexts = longTexts; }

    bool Ok() const { return m_Error.empty(); }
    bool Has(const char* key) const { return m_O.contains(QLatin1String(key)); }
    const wxString& Where() const { return *m_Where; }

    long long Int(const char* key, long long def, long long min, long long max);
    int Int32(const char* key, int def) { return int(Int(key, def, INT_MIN, INT_MAX)); }
    bool Bool(const char* key, bool def);
    wxString String(const char* key, const wxString& def = wxString());
    // The text under `key` into `v` in place, converted once; `v` stays as it is when
    // the key is missing, the value is not a text, or the texts are only checked.
    void Text(const char* key, wxString& v);
    // The same for a list of texts, replacing `v` when the list is read.
    void Texts(const char* key, std::vector<wxString>& v);
    QJsonArray Array(const char* key, int maxEntries = kMaxEntriesPerList);
    QJsonObject Object(const char* key);
    // A list of objects, each as a reader of its own; an entry that is not an
    // object fails with `entry` named ("a list item must be an object").
    std::vector<JsonFieldReader> Objects(const char* key, const wxString& entry);
    // Ids of elements, each from 1 to kMaxElementID.
    std::vector<std::uint32_t> IDs(const char* key, const std::vector<std::uint32_t>& def = {});
    std::vector<wxString> Strings(const char* key, const std::vector<wxString>& def = {});
    std::vector<int> Ints(const char* key, long long min, long long max, const std::vector<int>& def = {});
    // Replaces the entries of `links` with the document's; unresolved, checked later.
    void Links(const char* key, VTLinkT& links);

    void Fail(const wxString& what);
    // A whole number within [min, max].
    static bool ToInt(const QJsonValue& v, long long min, long long max, long long& out);

private:
    // The value under `key`; undefined when the object has none.
    QJsonValue Value(const char* key) const;
    // A text value into `out`, converted once.
    void TakeText(const QJsonValue& value, wxString& out);

    QJsonObject m_O;
    wxString& m_Error;
    // Shared by a reader's children: a list of many entries copies no text.
    std::shared_ptr<const wxString> m_Where;
    TextUse m_Texts;
    LongTextsToRead* m_LongTexts = nullptr;

    JsonFieldReader(QJsonObject o, wxString& error, std::shared_ptr<const wxString> where, TextUse texts);
};

}  // namespace Vantrel
