#pragma once
// The bytes of a saved document, written a few elements at a time.

#include "DocumentLongTexts.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <cstddef>
#include <vector>

namespace Vantrel {

class LongTextsToWrite;

// The document as Qt's writer lays out the whole root object indented, made a few
// elements at a time, so that only their trees exist at once beside the bytes. The
// root's keys come in Qt's order, and "elements" sorts before the others: the list is
// written first and the rest of the root after it. Bytes past `limit` are not kept;
// Finish then says so, after every element has still been checked in turn.
// With `longTexts`, the placeholders its texts stand as in the elements are written as
// those texts; when a text of the document could be taken for a placeholder, Finish
// says so too and the document is written again without them.
class IndentedDocumentWriter
{
public:
    explicit IndentedDocumentWriter(long long limit, const LongTextsToWrite* longTexts = nullptr);

    void AddElement(QJsonObject element);

    // The whole document with the rest of the root (everything but "elements") after
    // the list; null when it would be larger than the limit or MistookAText.
    const QByteArray* Finish(const QJsonObject& rest);
    // Whether a text could be taken for a long text's placeholder.
    bool MistookAText() const { return m_Mistaken; }

private:
    void Flush();
    void FindBatchPlaceholders(const QByteArray& text);
    void Append(const char* bytes, qsizetype length);
    // The batch's line from `at` to `lineEnd`, its placeholders from `next` on as their texts.
    void AppendLine(const char* at, const char* lineEnd, const QByteArray& text, std::size_t& next);

    const long long m_Limit;
    QByteArray m_Bytes;
    QJsonArray m_Batch;
    int m_BatchSize = 1;
    int m_Elements = 0;
    bool m_Over = false;
    const LongTextsToWrite* m_LongTexts;
    std::size_t m_LongTextsWritten = 0;
    std::vector<PlaceholderInText> m_Placeholders;
    bool m_Mistaken = false;
};

}  // namespace Vantrel
