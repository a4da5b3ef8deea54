// The batched document writer on its own: the bytes it makes a few elements at a time
// are the bytes Qt's indented writer makes of the whole root object, every U+FEFF
// escaped, and a document past the limit is refused, not cut short.

#include "DocumentByteOrderMarks.h"
#include "DocumentLongTexts.h"
#include "DocumentWriter.h"

#include <NonPersistentHelpers/WxQtStrings.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kByteOrderMark(QChar(0xFEFF));

QJsonObject WriterTestRest()
{
    return QJsonObject{{"format", "Study Station experiment"},
                       {"version", 1},
                       {"experiment", QJsonObject{{"name", kByteOrderMark + "x"}, {"levels", QJsonArray{1, 2}}}}};
}

// Elements of very different sizes, so that the writer's batches change size.
std::vector<QJsonObject> WriterTestElements(int count)
{
    std::vector<QJsonObject> elements;
    for (int i = 1; i <= count; ++i) {
        QJsonObject o{{"type", i % 5}, {"id", i}, {"sortKey", i}};
        if (i % 97 == 0) o["description"] = QString(20000 + i, QChar('a' + i % 26));
        if (i % 31 == 0) o["name"] = kByteOrderMark + QStringLiteral("caf\u00e9 ") + kByteOrderMark;
        if (i % 7 == 0) o["items"] = QJsonArray{QJsonObject{{"id", 1}, {"text", "line\nbreak \"quoted\""}}};
        elements.push_back(o);
    }
    return elements;
}

// What the writer must make: Qt's layout of the whole root, every U+FEFF escaped.
QByteArray WriterTestExpected(const std::vector<QJsonObject>& elements, const QJsonObject& rest)
{
    QJsonObject root = rest;
    QJsonArray list;
    for (const QJsonObject& o : elements) list.append(o);
    root["elements"] = list;
    QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    Vantrel::EscapeByteOrderMarks(bytes);
    return bytes;
}

QByteArray WriterTestWrite(const std::vector<QJsonObject>& elements, const QJsonObject& rest, long long limit)
{
    Vantrel::IndentedDocumentWriter writer(limit);
    for (const QJsonObject& o : elements) writer.AddElement(o);
    const QByteArray* bytes = writer.Finish(rest);
    return bytes ? *bytes : QByteArray();
}

TEST(DocumentWriter, WritesTheBytesQtWritesOfTheWholeDocumentWithEveryByteOrderMarkEscaped)
{
    for (const int count : {0, 1, 2, 3000}) {
        const std::vector<QJsonObject> elements = WriterTestElements(count);
        const QByteArray expected = WriterTestExpected(elements, WriterTestRest());
        EXPECT_EQ(WriterTestWrite(elements, WriterTestRest(), 64LL * 1024 * 1024), expected) << count << " elements";
    }
}

TEST(DocumentWriter, EveryByteOrderMarkReadsBackAsItWasWritten)
{
    const std::vector<QJsonObject> elements = WriterTestElements(31);
    const QByteArray bytes = WriterTestWrite(elements, WriterTestRest(), 1024 * 1024);
    EXPECT_FALSE(bytes.contains("\xEF\xBB\xBF"));
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(root["elements"].toArray().last().toObject()["name"].toString(), elements.back()["name"].toString());
    EXPECT_EQ(root["experiment"].toObject()["name"].toString(), kByteOrderMark + "x");
}

TEST(DocumentWriter, KeepsADocumentOfExactlyTheLimitAndRefusesOneByteMore)
{
    const std::vector<QJsonObject> elements = WriterTestElements(200);
    const QByteArray expected = WriterTestExpected(elements, WriterTestRest());
    EXPECT_EQ(WriterTestWrite(elements, WriterTestRest(), expected.size()), expected);
    Vantrel::IndentedDocumentWriter writer(expected.size() - 1);
    for (const QJsonObject& o : elements) writer.AddElement(o);
    EXPECT_EQ(writer.Finish(WriterTestRest()), nullptr);
}

// Long texts written from the model's strings: every character as Qt's writer writes
// it (escapes, lone halves of pairs, characters past U+FFFF, U+FEFF escaped), each
// text at its own place among short ones.
TEST(DocumentWriter, WritesALongTextAsQtWritesIt)
{
    const wxString padding(wxS('a'), Vantrel::kDocumentLongTextLength);
    const wxString tricky = wxString(wchar_t(0xFEFF)) + wxS("\"\\/\b\f\n\r\t") + wxString(wchar_t(1)) +
                            wxString(wchar_t(0x7F)) + wxS("caf\u00e9\u2014") + wxString(wchar_t(0xD800)) + wxS("x") +
                            wxString(wchar_t(0xDC00)) + wxString(wchar_t(0xDBFF)) + wxString(wchar_t(0xDFFF)) +
                            wxString(wchar_t(0x1F600)) + wxString(wchar_t(0xFFFF)) + wxString(wchar_t(0x110000)) +
                            wxString(wchar_t(0xD800));
    const std::vector<wxString> texts = {tricky + padding, padding + tricky, padding + wxString(wchar_t(0xFEFF))};
    std::vector<QJsonObject> plain;
    for (int i = 0; i < 3; ++i) {
        QJsonObject o{{"type", 8}, {"id", i + 1}, {"name", "short"}};
        o["description"] = Vantrel::ToQtString(texts[std::size_t(i)]);
        o["items"] = QJsonArray{QJsonObject{{"id", 1}, {"text", Vantrel::ToQtString(texts[std::size_t(2 - i)])}}};
        plain.push_back(o);
    }
    {
        Vantrel::LongTextsToWrite longTexts;
        Vantrel::IndentedDocumentWriter lifted(64LL * 1024 * 1024, &longTexts);
        for (int i = 0; i < 3; ++i) {
            QJsonObject o{{"type", 8}, {"id", i + 1}, {"name", "short"}};
            o["description"] = Vantrel::DocumentTextValue(texts[std::size_t(i)]);
            o["items"] =
                QJsonArray{QJsonObject{{"id", 1}, {"text", Vantrel::DocumentTextValue(texts[std::size_t(2 - i)])}}};
            EXPECT_LT(QJsonDocument(o).toJson().size(), 1000) << "the long texts stand as placeholders";
            lifted.AddElement(o);
        }
        const QByteArray* bytes = lifted.Finish(WriterTestRest());
        ASSERT_NE(bytes, nullptr);
        EXPECT_FALSE(lifted.MistookAText());
        EXPECT_EQ(*bytes, WriterTestExpected(plain, WriterTestRest()));
    }
}

// A short text that holds a lone U+DBFF could be taken for a long text's place: the
// writer says so and keeps nothing, and the document is written without placeholders.
TEST(DocumentWriter, SaysSoWhenAnotherTextCouldBeTakenForALongTextsPlace)
{
    Vantrel::LongTextsToWrite longTexts;
    Vantrel::IndentedDocumentWriter writer(64LL * 1024 * 1024, &longTexts);
    QJsonObject o{{"type", 8}, {"id", 1}, {"name", Vantrel::ToQtString(wxString(wchar_t(0xDBFF)) + wxS("0"))}};
    o["description"] = Vantrel::DocumentTextValue(wxString(wxS('a'), Vantrel::kDocumentLongTextLength));
    writer.AddElement(o);
    EXPECT_EQ(writer.Finish(WriterTestRest()), nullptr);
    EXPECT_TRUE(writer.MistookAText());
}

}  // namespace
