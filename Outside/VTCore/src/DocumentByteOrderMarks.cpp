#include "DocumentByteOrderMarks.h"

#include <cstring>

namespace Vantrel {

namespace {

// Every character but U+FEFF comes back from Qt's reader as its writer wrote it
// (control characters, U+0000 and lone surrogates are escaped by the writer). A U+FEFF
// is three bytes in UTF-8, and those bytes are never part of another character.
// Where the next U+FEFF starts at or after `from`, -1 when there is none: found by its
// first byte, which only the characters from U+F000 to U+FFFF begin with, so the
// search runs at the speed of a byte search over ordinary text.
int FindByteOrderMarkInDocument(const char* data, qsizetype length, int from)
{
    const char* const end = data + length;
    for (const char* at = data + from; at < end;) {
        const auto* lead = static_cast<const char*>(std::memchr(at, '\xEF', std::size_t(end - at)));
        if (!lead) return -1;
        if (end - lead >= 3 && lead[1] == '\xBB' && lead[2] == '\xBF') return int(lead - data);
        at = lead + 1;
    }
    return -1;
}

}  // namespace

void EscapeByteOrderMarks(QByteArray& bytes)
{
    int at = FindByteOrderMarkInDocument(bytes.constData(), bytes.size(), 0);
    if (at < 0) return;
    int marks = 0;
    for (int next = at; next >= 0; next = FindByteOrderMarkInDocument(bytes.constData(), bytes.size(), next + 3))
        ++marks;
    QByteArray escaped;
    escaped.reserve(bytes.size() + 3 * marks);
    int from = 0;
    for (; at >= 0; at = FindByteOrderMarkInDocument(bytes.constData(), bytes.size(), from)) {
        escaped.append(bytes.constData() + from, at - from).append("\\ufeff");
        from = at + 3;
    }
    escaped.append(bytes.constData() + from, bytes.size() - from);
    bytes.swap(escaped);
}

bool HasByteOrderMark(const char* data, qsizetype length) { return FindByteOrderMarkInDocument(data, length, 0) >= 0; }

}  // namespace Vantrel
