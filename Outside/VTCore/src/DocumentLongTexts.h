#pragma once
// Long texts between the model's strings and the document's bytes without Qt's JSON
// trees. Qt's objects copy a text several times on the way in and out (UTF-16, its
// own encoding, back to UTF-16 for its writer, then UTF-8), which costs little for
// short texts but many times the file's bytes in copies and fresh pages for one long
// one. A long text therefore stands in an element's object as a short placeholder,
// a lone U+DBFF and its number, and is written from, or read into, the model's string
// directly, in the same bytes Qt's writer and reader make and take. A document in which
// anything else holds a U+DBFF that could be mistaken for a placeholder goes through
// Qt's trees whole, as it always did.

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace Vantrel {

// Texts of at least this many characters (or bytes in the file) are long.
constexpr std::size_t kDocumentLongTextLength = 64 * 1024;

// The value a field writes for a text: the text itself, or while the thread writes a
// document (a LongTextsToWrite lives) a placeholder for a long text.
QJsonValue DocumentTextValue(const wxString& text);

// The long texts the elements' objects of one document hold placeholders for, while it lives.
class LongTextsToWrite
{
public:
    LongTextsToWrite();
    ~LongTextsToWrite();
    LongTextsToWrite(const LongTextsToWrite&) = delete;
    LongTextsToWrite& operator=(const LongTextsToWrite&) = delete;

    // The writing thread's, null when none lives.
    static LongTextsToWrite* Current();

    QString Placeholder(const wxString& text);
    std::size_t Count() const { return m_Texts.size(); }
    const wxString& Text(std::size_t number) const { return *m_Texts[number]; }

private:
    std::vector<const wxString*> m_Texts;
    LongTextsToWrite* m_Outer;
};

// Calls `write(bytes, length)` with the text as Qt's writer writes it inside quotes,
// every U+FEFF as its escape, a few kilobytes at a time; stops when `write` says false.
void WriteDocumentText(const wxString& text, const std::function<bool(const char*, qsizetype)>& write);

// The places in `json` (a batch of elements as Qt's writer made it) where a placeholder
// stands: the byte after its opening quote, the byte of its closing quote and its
// number. False when anything else could be taken for one (a text holding a U+DBFF).
struct PlaceholderInText
{
    qsizetype begin;
    qsizetype end;
    std::size_t number;
};
bool FindPlaceholders(const QByteArray& json, std::size_t issued, std::vector<PlaceholderInText>& found);

// The long texts of one element of a document being read.
class LongTextsToRead
{
public:
    // The element's `length` bytes at `data` (JSON text, already checked as such).
    LongTextsToRead(const char* data, qsizetype length);

    // Whether the element has long texts that stand as placeholders in Thinned().
    bool Lifted() const { return !m_Texts.empty(); }
    // The element with a placeholder in place of each long text.
    const QByteArray& Thinned() const { return m_Thinned; }

    // When `value` is a placeholder: its text, as Qt's reader and the model's
    // conversion would make it, into `out`, and true.
    bool Take(const QString& value, wxString& out);
    // Whether every long text was taken, each as Qt's reader would have taken it.
    bool AllTaken() const;

private:
    struct Text
    {
        qsizetype begin;  // after the opening quote
        qsizetype end;    // at the closing quote
        bool taken;
    };
    const char* m_Data;
    std::vector<Text> m_Texts;
    QByteArray m_Thinned;
    bool m_Failed = false;
};

}  // namespace Vantrel
