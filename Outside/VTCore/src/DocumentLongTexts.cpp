#include "DocumentLongTexts.h"

#include <NonPersistentHelpers/WxQtStrings.h>

#include <QChar>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Vantrel {

namespace {

thread_local LongTextsToWrite* tLongTextsBeingWritten = nullptr;

constexpr ushort kPlaceholderMark = 0xDBFF;

const char kLowerHexDigits[] = "0123456789abcdef";

// The number after a placeholder's mark, -1 when `value` is no placeholder.
long long LongTextPlaceholderNumber(const QString& value)
{
    if (value.size() < 2 || value.at(0).unicode() != kPlaceholderMark) return -1;
    long long number = 0;
    for (int i = 1; i < value.size(); ++i) {
        const ushort c = value.at(i).unicode();
        if (c < '0' || c > '9' || i > 12) return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Whether the four bytes at `at` spell DBFF in hexadecimal digits of either case.
bool SpellsPlaceholderMark(const char* at)
{
    return (at[0] | 0x20) == 'd' && (at[1] | 0x20) == 'b' && (at[2] | 0x20) == 'f' && (at[3] | 0x20) == 'f';
}

// Where a text might hold U+DBFF: an escape "\uDBFF" in either case, or its bytes in
// UTF-8 (which Qt's reader may take).
std::size_t CountPlaceholderMarks(const QByteArray& json)
{
    std::size_t count = 0;
    const char* const data = json.constData();
    const qsizetype size = json.size();
    for (qsizetype at = 0; at + 3 <= size; ++at) {
        if (data[at] == '\\' && at + 6 <= size && data[at + 1] == 'u' && SpellsPlaceholderMark(data + at + 2)) ++count;
        if (data[at] == '\xED' && data[at + 1] == '\xAF' && data[at + 2] == '\xBF') ++count;
    }
    return count;
}

// Qt's writer's escapes and UTF-8 for a text of UTF-16 units, one unit at a time with
// the next one at hand for a surrogate pair, into a buffer written out when full.
class DocumentTextEncoder
{
public:
    explicit DocumentTextEncoder(const std::function<bool(const char*, qsizetype)>& write) : m_Write(write) {}

    // False once the writer has said to stop.
    bool Unit(ushort u, const ushort* next)
    {
        if (m_Filled + 12 > sizeof m_Buffer && !Flush()) return false;
        char* out = m_Buffer + m_Filled;
        const char* const start = out;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                *out++ = char(u);
            } else {
                *out++ = '\\';
                switch (u) {
                    case '"': *out++ = '"'; break;
                    case '\\': *out++ = '\\'; break;
                    case '\b': *out++ = 'b'; break;
                    case '\f': *out++ = 'f'; break;
                    case '\n': *out++ = 'n'; break;
                    case '\r': *out++ = 'r'; break;
                    case '\t': *out++ = 't'; break;
                    default: out = Escape(out - 1, u);
                }
            }
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && next && QChar::isLowSurrogate(*next)) {
            const uint c = QChar::surrogateToUcs4(u, *next);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
            m_SkipNext = true;
        } else if (QChar::isSurrogate(u) || u == 0xFEFF) {
            // A lone half of a pair, as Qt writes it; U+FEFF as Save escapes it.
            out = Escape(out, u);
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
        m_Filled += std::size_t(out - start);
        return true;
    }
    // Whether the last unit took the one after it as its pair.
    bool TookNext()
    {
        const bool took = m_SkipNext;
        m_SkipNext = false;
        return took;
    }
    bool Flush()
    {
        const std::size_t filled = m_Filled;
        m_Filled = 0;
        return filled == 0 || m_Write(m_Buffer, qsizetype(filled));
    }

private:
    static char* Escape(char* out, ushort u)
    {
        *out++ = '\\';
        *out++ = 'u';
        for (int shift = 12; shift >= 0; shift -= 4) *out++ = kLowerHexDigits[(u >> shift) & 0xF];
        return out;
    }

    const std::function<bool(const char*, qsizetype)>& m_Write;
    char m_Buffer[16 * 1024];
    std::size_t m_Filled = 0;
    bool m_SkipNext = false;
};

// The model's conversion of UTF-16 units (WxQtStrings.h): a pair becomes its
// character, a lone half '?'; into a buffer appended to `out` when full.
class DocumentTextDecoder
{
public:
    explicit DocumentTextDecoder(wxString& out) : m_Out(out) {}
    ~DocumentTextDecoder() { Finish(); }

    void Unit(uint u)
    {
        if (QChar::isHighSurrogate(u)) {
            if (m_High) Put('?');
            m_High = u;
            return;
        }
        if (QChar::isLowSurrogate(u)) {
            Put(m_High ? QChar::surrogateToUcs4(ushort(m_High), ushort(u)) : uint('?'));
            m_High = 0;
            return;
        }
        Character(u);
    }
    // A run of plain ASCII characters.
    void Ascii(const char* p, std::size_t n)
    {
        if (m_High) {
            Put('?');
            m_High = 0;
        }
        while (n > 0) {
            const std::size_t k = std::min(n, kChunk - m_Filled);
            for (std::size_t i = 0; i < k; ++i) m_Chunk[m_Filled + i] = wchar_t(static_cast<unsigned char>(p[i]));
            m_Filled += k;
            p += k;
            n -= k;
            if (m_Filled == kChunk) {
                m_Out.append(m_Chunk, m_Filled);
                m_Filled = 0;
            }
        }
    }
    // A character that needs no pair.
    void Character(uint c)
    {
        if (m_High) {
            Put('?');
            m_High = 0;
        }
        Put(c);
    }
    void Finish()
    {
        if (m_High) Put('?');
        m_High = 0;
        m_Out.append(m_Chunk, m_Filled);
        m_Filled = 0;
    }

private:
    void Put(uint c)
    {
        m_Chunk[m_Filled++] = wchar_t(c);
        if (m_Filled == kChunk) {
            m_Out.append(m_Chunk, m_Filled);
            m_Filled = 0;
        }
    }

    static constexpr std::size_t kChunk = 4096;
    wxString& m_Out;
    wchar_t m_Chunk[kChunk];
    std::size_t m_Filled = 0;
    uint m_High = 0;
};

// A long text's characters take four bytes each, in memory fresh from the system: in
// pages of two megabytes where the system makes them on request, they are made a
// five-hundredth as often.
void AdviseHugePages(const void* data, std::size_t bytes)
{
#ifdef __linux__
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    const auto from = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) / kHugePage * kHugePage;
    const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) / kHugePage * kHugePage;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
    return -1;
}

// The text between a string's quotes as Qt's reader and the model's conversion make it,
// except that a U+FEFF at its start stays. False for anything Qt's reader might judge
// otherwise than this strict reading (malformed or unusual UTF-8, a raw DEL): the
// element is then read through Qt's trees.
bool DecodeDocumentText(const char* p, const char* const end, wxString& out)
{
    out.clear();
    out.reserve(std::size_t(end - p));
    AdviseHugePages(out.wx_str(), std::size_t(end - p) * sizeof(wchar_t));
    DocumentTextDecoder decoder(out);
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) return false;
            if (c != '\\') {
                const char* q = p + 1;
                while (q < end && *q >= 0x20 && *q < 0x7F && *q != '\\') ++q;
                decoder.Ascii(p, std::size_t(q - p));
                p = q;
                continue;
            }
            if (end - p < 2) return false;
            const char e = p[1];
            p += 2;
            switch (e) {
                case '"': decoder.Character('"'); break;
                case '\\': decoder.Character('\\'); break;
                case '/': decoder.Character('/'); break;
                case 'b': decoder.Character('\b'); break;
                case 'f': decoder.Character('\f'); break;
                case 'n': decoder.Character('\n'); break;
                case 'r': decoder.Character('\r'); break;
                case 't': decoder.Character('\t'); break;
                case 'u': {
                    if (end - p < 4) return false;
                    int value = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = HexValue(p[i]);
                        if (digit < 0) return false;
                        value = value * 16 + digit;
                    }
                    p += 4;
                    decoder.Unit(uint(value));
                    break;
                }
                default: return false;
            }
            continue;
        }
        // Strict UTF-8: no overlong forms, halves of pairs, code points past U+10FFFF or
        // noncharacters.
        int length = 0;
        uint code = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return false;
            code = (code << 6) | (b & 0x3F);
        }
        if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE) return false;
        p += length;
        if (code > 0xFFFF) {
            decoder.Unit(QChar::highSurrogate(code));
            decoder.Unit(QChar::lowSurrogate(code));
        } else {
            decoder.Character(code);
        }
    }
    decoder.Finish();
    return true;
}

// The closing quote of the string whose text starts at `p`.
const char* EndOfDocumentString(const char* p, const char* end)
{
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
        if (!quote) return end;
        std::size_t backslashes = 0;
        while (quote - backslashes > p && quote[-1 - qsizetype(backslashes)] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return quote;
        p = quote + 1;
    }
}

}  // namespace

QJsonValue DocumentTextValue(const wxString& text)
{
    if (text.length() >= kDocumentLongTextLength)
        if (LongTextsToWrite* longTexts = LongTextsToWrite::Current()) return longTexts->Placeholder(text);
    return ToQtString(text);
}

LongTextsToWrite::LongTextsToWrite() : m_Outer(tLongTextsBeingWritten) { tLongTextsBeingWritten = this; }

LongTextsToWrite::~LongTextsToWrite() { tLongTextsBeingWritten = m_Outer; }

LongTextsToWrite* LongTextsToWrite::Current() { return tLongTextsBeingWritten; }

QString LongTextsToWrite::Placeholder(const wxString& text)
{
    m_Texts.push_back(&text);
    return QChar(kPlaceholderMark) + QString::number(qulonglong(m_Texts.size() - 1));
}

void WriteDocumentText(const wxString& text, const std::function<bool(const char*, qsizetype)>& write)
{
    // The units ToQtString makes of the text: one per character, or the two halves of a pair.
    const wchar_t* const in = text.wx_str();
    const std::size_t length = text.length();
    DocumentTextEncoder encoder(write);
    ushort pending[2];
    int held = 0;  // units of `pending` not yet written
    std::size_t i = 0;
    const auto refill = [&] {
        while (held < 2 && i < length) {
            const std::uint32_t u = std::uint32_t(in[i++]);
            if (u <= 0xFFFF) {
                pending[held++] = ushort(u);
            } else if (held == 0) {
                pending[held++] = QChar::highSurrogate(u);
                pending[held++] = QChar::lowSurrogate(u);
            } else {
                --i;  // its two units when the first has room
                break;
            }
        }
    };
    for (refill(); held > 0; refill()) {
        if (!encoder.Unit(pending[0], held > 1 ? &pending[1] : nullptr)) return;
        const int used = encoder.TookNext() ? 2 : 1;
        held -= used;
        if (held > 0) pending[0] = pending[used];
    }
    encoder.Flush();
}

bool FindPlaceholders(const QByteArray& json, std::size_t issued, std::vector<PlaceholderInText>& found)
{
    found.clear();
    if (issued == 0) return true;
    const char* const data = json.constData();
    for (qsizetype at = json.indexOf("\"\\udbff"); at >= 0; at = json.indexOf("\"\\udbff", at + 1)) {
        qsizetype end = at + 7;
        std::size_t number = 0;
        while (end < json.size() && data[end] >= '0' && data[end] <= '9' && end - at < 20)
            number = number * 10 + std::size_t(data[end++] - '0');
        if (end == at + 7 || end >= json.size() || data[end] != '"') continue;
        found.push_back({at + 1, end, number});
    }
    return found.size() == issued && CountPlaceholderMarks(json) == issued;
}

LongTextsToRead::LongTextsToRead(const char* data, qsizetype length) : m_Data(data)
{
    if (std::size_t(length) < kDocumentLongTextLength) return;
    const char* const end = data + length;
    for (const char* p = data; p < end;) {
        const auto* open = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
        if (!open) break;
        const char* const close = EndOfDocumentString(open + 1, end);
        if (close >= end) break;
        const char* after = close + 1;
        while (after < end && (*after == ' ' || *after == '\n' || *after == '\r' || *after == '\t')) ++after;
        const bool isKey = after < end && *after == ':';
        if (!isKey && std::size_t(close - open - 1) >= kDocumentLongTextLength)
            m_Texts.push_back({qsizetype(open + 1 - data), qsizetype(close - data), false});
        p = close + 1;
    }
    if (m_Texts.empty()) return;
    qsizetype from = 0;
    for (std::size_t n = 0; n < m_Texts.size(); ++n) {
        m_Thinned.append(data + from, int(m_Texts[n].begin - from));
        m_Thinned.append("\\udbff").append(QByteArray::number(qulonglong(n)));
        from = m_Texts[n].end;
    }
    m_Thinned.append(data + from, int(length - from));
    // A text of the element that could be taken for a placeholder: read as it always was.
    if (CountPlaceholderMarks(m_Thinned) != m_Texts.size()) {
        m_Texts.clear();
        m_Thinned.clear();
    }
}

bool LongTextsToRead::Take(const QString& value, wxString& out)
{
    const long long number = LongTextPlaceholderNumber(value);
    if (number < 0 || std::size_t(number) >= m_Texts.size()) return false;
    Text& text = m_Texts[std::size_t(number)];
    text.taken = true;
    if (!DecodeDocumentText(m_Data + text.begin, m_Data + text.end, out)) m_Failed = true;
    return true;
}

bool LongTextsToRead::AllTaken() const
{
    if (m_Failed) return false;
    for (const Text& text : m_Texts)
        if (!text.taken) return false;
    return true;
}

}  // namespace Vantrel
