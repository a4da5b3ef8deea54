/*
 * Checks whether text is strict UTF-8 and reads whole files into strings. CheckIfFileIsValidUTF8
 * reads a sample of the file and runs it through DecodeStrictUtf8, which relies on IsStrictUtf8.
 * ReadAll reads an opened wxFile in chunks and converts the result with the current conversion.
 */
#include "UserInterface/UtilityClasses/FileReadingHelpers.h"

#include <wx/file.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace Orbisk {

// Rejects overlong forms, surrogates, code points above U+10FFFF and cut-off sequences. Only the
// first continuation byte has a narrowed range: F4 90 fails because 90 is above 8F.
bool IsStrictUtf8(const char* bytes, std::size_t size)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    const auto* const end = s + size;
    while (s != end) {
        const unsigned char lead = *s++;
        int continuation;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
        } else {
            return false;
        }
        // A lead byte without enough bytes left after it, such as E2 at the very end, is rejected.
        if (end - s < continuation) return false;
        for (int i = 0; i < continuation; ++i, ++s) {
            if (*s < low || *s > high) return false;
            // Any further continuation bytes take the full range 80 to BF.
            low = 0x80;
            high = 0xBF;
        }
    }
    return true;
}

namespace {

// The text up to its first zero byte, or "" when that is not valid UTF-8.
wxString DecodeStrictUtf8(const char* text)
{
    return IsStrictUtf8(text, std::strlen(text)) ? wxString::FromUTF8(text) : wxString();
}

}  // namespace

bool CheckIfFileIsValidUTF8(const wxString& path)
{
    constexpr std::streamsize SampleSize = 1003;
    std::ifstream in(static_cast<const char*>(path.fn_str()), std::ios::in | std::ios::binary);
    if (!in.is_open()) return false;

    char buffer[SampleSize + 1] = {};
    in.read(buffer, SampleSize);
    const std::streamsize count = in.gcount();
    if (in.bad()) return false;
    if (in.fail() && !in.eof()) return false;

    // A full sample may end inside a multi-byte sequence: cut up to three bytes off.
    wxString decoded;
    for (int attempt = 0; attempt < 3 && decoded.empty(); ++attempt) {
        // With a full 1003-byte sample, the three attempts end the text at 1002, 1001 and 1000
        // bytes. With a shorter file, every attempt uses the whole count.
        const std::streamsize end = count < SampleSize ? count : SampleSize - 1 - attempt;
        buffer[end] = '\0';
        decoded = DecodeStrictUtf8(buffer);
    }
    return !decoded.empty();
}

bool ReadAll(wxFile& file, wxString& out)
{
    if (!file.IsOpened()) return false;
    const wxFileOffset length = file.Length();
    if (length == wxInvalidOffset) return false;
    const size_t wanted = static_cast<size_t>(length);

    constexpr size_t ChunkSize = 4096;
    // The extra byte leaves room for the terminating zero that the conversion needs.
    std::vector<char> buffer(wanted + 1, '\0');
    size_t total = 0;
    while (total < wanted) {
        // Each read asks for at most 4096 bytes and never for more than what remains of the length
        // measured before reading.
        const ssize_t got = file.Read(buffer.data() + total, std::min(ChunkSize, wanted - total));
        if (got == wxInvalidOffset) return false;
        // No bytes before the length is reached: the file shrank. Stop instead of spinning.
        if (got == 0) return false;
        total += static_cast<size_t>(got);
    }
    buffer[total] = '\0';
    // The bytes are converted with the current conversion, not checked as UTF-8.
    out = wxString(buffer.data(), *wxConvCurrent);
    return true;
}

}  // namespace Orbisk
