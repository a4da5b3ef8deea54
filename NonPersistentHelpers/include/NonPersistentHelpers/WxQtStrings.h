#pragma once
// Text crossing between the two string types, for the translation units that
// talk to Qt (streams, JSON). Not for widely included headers.
//
// Character by character in one pass, straight between UTF-16 and the wide
// characters wxString keeps: Qt's decoders (fromUtf8, fromUcs4, fromWCharArray)
// drop a byte-order mark at the start, so a text beginning with U+FEFF would lose it
// on the way, and a detour through UTF-8 costs two more copies of every text, which
// a document of long texts pays on every save and open.

#include <QString>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace Vantrel {

inline QString ToQtString(const wxString& s)
{
    const wchar_t* in = s.wx_str();
    const std::size_t length = s.length();
    // Almost every text is in the Basic Multilingual Plane, one unit a character: it is
    // copied in one plain pass that notes whether any character lies beyond, and only
    // such a text is written again with surrogate pairs.
    QString out(int(length), Qt::Uninitialized);
    ushort* to = reinterpret_cast<ushort*>(out.data());
    std::uint32_t beyond = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t u = std::uint32_t(in[i]);
        beyond |= u;
        to[i] = ushort(u);
    }
    if (beyond <= 0xFFFF) return out;
    std::size_t units = length;
    for (std::size_t i = 0; i < length; ++i)
        if (QChar::requiresSurrogates(uint(in[i]))) ++units;
    out = QString(int(units), Qt::Uninitialized);
    QChar* pair = out.data();
    for (std::size_t i = 0; i < length; ++i) {
        const uint u = uint(in[i]);
        if (QChar::requiresSurrogates(u)) {
            *pair++ = QChar(QChar::highSurrogate(u));
            *pair++ = QChar(QChar::lowSurrogate(u));
        } else {
            *pair++ = QChar(ushort(u));
        }
    }
    return out;
}

// Replaces `out` with the `length` UTF-16 units at `in`; a surrogate without its
// other half becomes '?', as Qt's own conversions make it. Written through a small
// buffer into `out` as it is, so a long text is copied once.
inline void AssignQtText(wxString& out, const QChar* in, std::size_t length)
{
    out.clear();
    out.reserve(length);
    constexpr std::size_t kChunk = 1024;
    wchar_t chunk[kChunk];
    std::size_t filled = 0;
    for (std::size_t i = 0; i < length; ++i) {
        uint u = in[i].unicode();
        if (QChar::isSurrogate(u)) {
            if (QChar::isHighSurrogate(u) && i + 1 < length && in[i + 1].isLowSurrogate())
                u = QChar::surrogateToUcs4(ushort(u), in[++i].unicode());
            else
                u = '?';
        }
        chunk[filled++] = wchar_t(u);
        if (filled == kChunk) {
            out.append(chunk, filled);
            filled = 0;
        }
    }
    out.append(chunk, filled);
}

inline void AssignQtText(wxString& out, const QString& s) { AssignQtText(out, s.constData(), std::size_t(s.size())); }

inline wxString ToWxString(const QString& s)
{
    wxString out;
    AssignQtText(out, s);
    return out;
}

}  // namespace Vantrel
