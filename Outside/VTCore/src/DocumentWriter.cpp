#include "DocumentWriter.h"

#include "DocumentByteOrderMarks.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstring>

namespace Vantrel {

namespace {

// Elements are written in batches of about this many bytes: writing each small one
// alone makes and frees its memory once per element, which the system's allocator
// hands back and asks for again each time. A batch is kept small, so that its text
// reuses the memory the last one freed: a larger one takes fresh pages every time.
constexpr int kDocumentBatchBytes = 64 * 1024;

}  // namespace

IndentedDocumentWriter::IndentedDocumentWriter(long long limit, const LongTextsToWrite* longTexts)
    : m_Limit(limit), m_LongTexts(longTexts)
{
    // Room for the largest document at once: the bytes are never moved as they grow,
    // and the pages they do not reach take no memory.
    m_Bytes.reserve(int(limit));
    m_Bytes.append("{\n    \"elements\": [\n");
}

void IndentedDocumentWriter::AddElement(QJsonObject element)
{
    m_Batch.append(std::move(element));
    if (m_Batch.size() >= m_BatchSize) Flush();
}

const QByteArray* IndentedDocumentWriter::Finish(const QJsonObject& rest)
{
    Flush();
    if (m_Elements > 0) Append("\n", 1);
    Append("    ],\n", 7);
    QByteArray text = QJsonDocument(rest).toJson(QJsonDocument::Indented);
    EscapeByteOrderMarks(text);
    // Without its opening "{\n": the list took that place.
    Append(text.constData() + 2, text.size() - 2);
    return m_Over || m_Mistaken ? nullptr : &m_Bytes;
}

// The batch written as Qt writes a list at the top level, "[", one element a line
// group at one level deep, "]": inside the document the list is one level deeper, so
// each line but the brackets moves in by four spaces (a text's line breaks are
// escapes, never raw).
void IndentedDocumentWriter::Flush()
{
    if (m_Batch.isEmpty()) return;
    const int count = m_Batch.size();
    QByteArray text = QJsonDocument(m_Batch).toJson(QJsonDocument::Indented);
    m_Batch = QJsonArray();
    EscapeByteOrderMarks(text);
    FindBatchPlaceholders(text);
    if (m_Elements > 0) Append(",\n", 2);
    m_Elements += count;
    const char* at = text.constData() + 2;                       // after "[\n"
    const char* const end = text.constData() + text.size() - 3;  // before "\n]\n"
    std::size_t next = 0;
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        if (!lineEnd) lineEnd = end;
        if (at != text.constData() + 2) Append("\n", 1);
        Append("    ", 4);
        AppendLine(at, lineEnd, text, next);
        at = lineEnd + 1;
    }
    // The next batch as many elements as fit the bytes these took each.
    const qsizetype each = std::max<qsizetype>(1, text.size() / count);
    m_BatchSize = int(std::clamp<qsizetype>(kDocumentBatchBytes / each, 1, 4096));
}

// The batch's placeholders, each of a text given out for its elements; none when any
// other text could be taken for one.
void IndentedDocumentWriter::FindBatchPlaceholders(const QByteArray& text)
{
    m_Placeholders.clear();
    if (!m_LongTexts) return;
    const std::size_t first = m_LongTextsWritten;
    m_LongTextsWritten = m_LongTexts->Count();
    if (!FindPlaceholders(text, m_LongTextsWritten - first, m_Placeholders)) m_Mistaken = true;
    for (const PlaceholderInText& place : m_Placeholders)
        if (place.number < first || place.number >= m_LongTextsWritten) m_Mistaken = true;
    if (m_Mistaken) m_Placeholders.clear();
}

void IndentedDocumentWriter::AppendLine(const char* at, const char* lineEnd, const QByteArray& text, std::size_t& next)
{
    for (; next < m_Placeholders.size() && text.constData() + m_Placeholders[next].begin < lineEnd; ++next) {
        const PlaceholderInText& place = m_Placeholders[next];
        Append(at, text.constData() + place.begin - at);
        WriteDocumentText(m_LongTexts->Text(place.number), [this](const char* bytes, qsizetype length) {
            Append(bytes, length);
            return !m_Over;
        });
        at = text.constData() + place.end;
    }
    Append(at, lineEnd - at);
}

void IndentedDocumentWriter::Append(const char* bytes, qsizetype length)
{
    if (m_Over || m_Bytes.size() + length > m_Limit) {
        m_Over = true;
        return;
    }
    m_Bytes.append(bytes, int(length));
}

}  // namespace Vantrel
