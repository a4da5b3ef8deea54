#pragma once
// Qt's writer writes U+FEFF as it is, and its reader takes a U+FEFF at the start of a
// text for a byte-order mark and drops it. Every one in a document's JSON text is
// therefore made the escape "\ufeff" before Qt's reader sees it (a document another
// program wrote, a pasted element) and as Save writes it, and every reader of the
// format takes the escape as the character itself.

#include <QByteArray>

namespace Vantrel {

// Every U+FEFF of `bytes` (JSON text, so every one is inside a text) made "\ufeff".
void EscapeByteOrderMarks(QByteArray& bytes);
// Whether `length` bytes at `data` hold a U+FEFF.
bool HasByteOrderMark(const char* data, qsizetype length);

}  // namespace Vantrel
