/*
 * Checks a JSON text in one pass without building a tree. It enforces a nesting limit, distinct
 * keys within each object and no text after the value, and it keeps the first error with its byte
 * offset. When the root is an object, it also records each root member's raw key and the byte
 * range of its value. For a root "elements" list it records the byte range of each entry, up to a
 * given count. One cursor moves over the bytes: Value dispatches on the first byte to Object,
 * List, String, Word or Number, and each of these advances the cursor past what it accepts.
 */
#include "VTCore/JsonDocumentScanner.h"

#include <array>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace Vantrel {

namespace {

// The bytes that end a run of plain text in a string: its closing quote, an escape
// and the control characters, which a text may not hold raw.
constexpr std::array<bool, 256> MakePlainRunEnds()
{
    // A table indexed by byte: true for control characters below 0x20, for the quote and for the
    // backslash. These are the bytes that stop the fast path in String.
    std::array<bool, 256> ends{};
    for (int c = 0; c < 0x20; ++c) ends[std::size_t(c)] = true;
    ends['"'] = ends['\\'] = true;
    return ends;
}
constexpr std::array<bool, 256> kEndsPlainRun = MakePlainRunEnds();

class Scanner
{
public:
    Scanner(const QByteArray& bytes, int maxDepth)
        : m_Begin(bytes.constData()),
          m_P(bytes.constData()),
          m_End(bytes.constData() + bytes.size()),
          m_MaxDepth(maxDepth)
    {}

    // A root object goes through Root, which records ranges. Any other root value is only checked,
    // at depth 0, so an object there counts as depth 1, like the root object.
    bool Document(int maxElements, ScannedDocument& out, bool& tooMany)
    {
        SkipSpace();
        if (m_P < m_End && *m_P == '{') {
            out.rootIsObject = true;
            if (!Root(maxElements, out, tooMany)) return false;
        } else if (!Value(0)) {
            return false;
        }
        SkipSpace();
        // Spaces after the value are allowed; anything else is an error.
        return m_P == m_End || Fail("text after the end of the document");
    }

    const std::string& What() const { return m_What; }
    int Offset() const { return m_ErrorAt; }

private:
    int Here() const { return int(m_P - m_Begin); }
    // Only the first failure is kept. Outer calls then just return false, so the message and
    // offset point at where the problem was found.
    bool Fail(const char* what)
    {
        if (m_What.empty()) {
            m_What = what;
            m_ErrorAt = Here();
        }
        return false;
    }
    void SkipSpace()
    {
        while (m_P < m_End && (*m_P == ' ' || *m_P == '\n' || *m_P == '\r' || *m_P == '\t')) ++m_P;
    }
    // Skips spaces first. On a mismatch the cursor stays at the unexpected byte, which is where a
    // later Fail reports.
    bool Expect(char c)
    {
        SkipSpace();
        if (m_P < m_End && *m_P == c) {
            ++m_P;
            return true;
        }
        return false;
    }

    // Encodes one code point as UTF-8: 0xE9 takes the two-byte branch and gives 0xC3 0xA9.
    static void AppendUtf8(std::string& s, unsigned cp)
    {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | (cp >> 18));
            s += char(0x80 | ((cp >> 12) & 0x3F));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }

    // Reads exactly four hex digits and advances past them, in either case: the digits 00E9 give
    // 0xE9.
    bool Hex4(unsigned& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i, ++m_P) {
            if (m_P >= m_End) return Fail("an unfinished escape");
            const char c = *m_P;
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= unsigned(c - 'A' + 10);
            else
                return Fail("a malformed escape");
        }
        return true;
    }

    // A string at m_P; its decoded text goes to `decoded` when given (keys).
    bool String(std::string* decoded)
    {
        if (m_P >= m_End || *m_P != '"') return Fail("a missing text");
        ++m_P;
        while (m_P < m_End) {
            const unsigned char c = static_cast<unsigned char>(*m_P);
            if (c == '"') {
                ++m_P;
                return true;
            }
            if (c < 0x20) return Fail("a control character in a text");
            // Without a decode target, plain bytes are skipped through the table, but escapes are
            // still validated below.
            if (c != '\\' && !decoded) {
                // Long texts are most of a large document: their plain bytes are passed
                // over in a tight loop.
                ++m_P;
                while (m_P < m_End && !kEndsPlainRun[static_cast<unsigned char>(*m_P)]) ++m_P;
                continue;
            }
            if (c != '\\') {
                if (decoded) *decoded += char(c);
                ++m_P;
                continue;
            }
            // A backslash as the last byte leaves the loop and fails as an unfinished text.
            if (++m_P >= m_End) break;
            const char e = *m_P++;
            unsigned cp = 0;
            switch (e) {
                case '"': cp = '"'; break;
                case '\\': cp = '\\'; break;
                case '/': cp = '/'; break;
                case 'b': cp = '\b'; break;
                case 'f': cp = '\f'; break;
                case 'n': cp = '\n'; break;
                case 'r': cp = '\r'; break;
                case 't': cp = '\t'; break;
                case 'u': {
                    if (!Hex4(cp)) return false;
                    // A surrogate pair names one character.
                    if (cp >= 0xD800 && cp < 0xDC00 && m_End - m_P >= 6 && m_P[0] == '\\' && m_P[1] == 'u') {
                        m_P += 2;
                        unsigned low = 0;
                        if (!Hex4(low)) return false;
                        if (low >= 0xDC00 && low < 0xE000)
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        else if (decoded)
                            AppendUtf8(*decoded, cp), cp = low;
                    }
                    break;
                }
                default: return Fail("a malformed escape");
            }
            if (decoded) AppendUtf8(*decoded, cp);
        }
        return Fail("an unfinished text");
    }

    bool Digits()
    {
        const char* start = m_P;
        while (m_P < m_End && *m_P >= '0' && *m_P <= '9') ++m_P;
        return m_P > start;
    }

    // Accepts an optional minus, digits, an optional fraction and an optional signed exponent, and
    // each part needs at least one digit. The digits are only passed over, never converted.
    bool Number()
    {
        if (m_P < m_End && *m_P == '-') ++m_P;
        if (!Digits()) return Fail("a malformed number");
        if (m_P < m_End && *m_P == '.') {
            ++m_P;
            if (!Digits()) return Fail("a malformed number");
        }
        if (m_P < m_End && (*m_P == 'e' || *m_P == 'E')) {
            ++m_P;
            if (m_P < m_End && (*m_P == '+' || *m_P == '-')) ++m_P;
            if (!Digits()) return Fail("a malformed number");
        }
        return true;
    }

    bool Word(const char* word)
    {
        const std::size_t n = std::strlen(word);
        // Compares the literal bytes only. "truex" passes here and then fails at the next
        // separator check, or as text after the end of the document.
        if (std::size_t(m_End - m_P) < n || std::memcmp(m_P, word, n) != 0) return Fail("an unknown word");
        m_P += n;
        return true;
    }

    bool Value(int depth)
    {
        SkipSpace();
        if (m_P >= m_End) return Fail("a missing value");
        switch (*m_P) {
            // A nested container is one level deeper than the value's own depth.
            case '{': return Object(depth + 1, nullptr);
            case '[': return List(depth + 1, nullptr);
            case '"': return String(nullptr);
            case 't': return Word("true");
            case 'f': return Word("false");
            case 'n': return Word("null");
            // Any other first byte is tried as a number, so a stray character is reported as a
            // malformed number.
            default: return Number();
        }
    }

    bool Object(int depth, void* rootContext)
    {
        if (depth > m_MaxDepth) return Fail("nesting too deep");
        ++m_P;  // '{'
        std::unordered_set<std::string> keys;
        if (Expect('}')) return true;
        do {
            SkipSpace();
            const char* keyStart = m_P;
            std::string key;
            if (!String(&key)) return false;
            // The raw key is the bytes between the quotes with escapes undecoded; it is what root
            // members record.
            const QByteArray raw(keyStart + 1, int(m_P - keyStart - 2));
            if (!keys.insert(key).second) {
                // The cursor moves back to the key, so the error offset points at the repeated
                // key.
                m_P = keyStart;
                return Fail("a key named twice in one object");
            }
            if (!Expect(':')) return Fail("a missing ':'");
            // rootContext is set only for the root object, whose members go through RootMember
            // instead of Value.
            if (rootContext) {
                if (!RootMember(raw, key, *static_cast<RootContext*>(rootContext))) return false;
            } else if (!Value(depth)) {
                return false;
            }
        } while (Expect(','));
        // A trailing comma before '}' has already failed, when String found no opening quote.
        return Expect('}') || Fail("a missing ',' or '}'");
    }

    // With an entries vector, each entry's byte range, from its first byte to just after it, is
    // appended. The entry after maxEntries is parsed and then rejected, with tooMany set.
    bool List(int depth, std::vector<ScannedDocument::Range>* entries, int maxEntries = 0, bool* tooMany = nullptr)
    {
        if (depth > m_MaxDepth) return Fail("nesting too deep");
        ++m_P;  // '['
        if (Expect(']')) return true;
        do {
            SkipSpace();
            const int begin = Here();
            if (!Value(depth)) return false;
            if (entries) {
                if (int(entries->size()) >= maxEntries) {
                    *tooMany = true;
                    return Fail("too many elements");
                }
                entries->push_back({begin, Here()});
            }
        } while (Expect(','));
        return Expect(']') || Fail("a missing ',' or ']'");
    }

    struct RootContext
    {
        ScannedDocument* out;
        int maxElements;
        bool* tooMany;
    };

    bool RootMember(const QByteArray& raw, const std::string& key, RootContext& root)
    {
        SkipSpace();
        const int begin = Here();
        // Only a root key "elements" whose value starts with '[' is split into entries. Any other
        // value under that key is recorded as an ordinary root member.
        if (key == "elements" && m_P < m_End && *m_P == '[') {
            root.out->elementsIsList = true;
            // Depth 2 is that of a list nested in the root object, so entry objects sit at depth
            // 3.
            return List(2, &root.out->elements, root.maxElements, root.tooMany);
        }
        if (!Value(1)) return false;
        root.out->rootMembers.push_back({raw, {begin, Here()}});
        return true;
    }

    bool Root(int maxElements, ScannedDocument& out, bool& tooMany)
    {
        RootContext root{&out, maxElements, &tooMany};
        return Object(1, &root);
    }

    const char* m_Begin;
    const char* m_P;
    const char* m_End;
    int m_MaxDepth;
    std::string m_What;
    int m_ErrorAt = 0;
};

}  // namespace

bool ScanJsonDocument(const QByteArray& bytes, int maxElements, int maxDepth, ScannedDocument& out, std::string& what,
                      int& offset, bool& tooMany)
{
    // The output is reset first, so no ranges survive from an earlier scan. what and offset are
    // written only on failure.
    out = ScannedDocument();
    tooMany = false;
    Scanner scanner(bytes, maxDepth);
    if (scanner.Document(maxElements, out, tooMany)) return true;
    what = scanner.What();
    offset = scanner.Offset();
    return false;
}

bool IsJsonWithDistinctKeys(const QByteArray& bytes, int maxDepth)
{
    ScannedDocument scanned;
    std::string what;
    int offset = 0;
    bool tooMany = false;
    // With no element cap, tooMany is never set: only syntax, depth and distinct keys decide the
    // result.
    return ScanJsonDocument(bytes, std::numeric_limits<int>::max(), maxDepth, scanned, what, offset, tooMany);
}

}  // namespace Vantrel
