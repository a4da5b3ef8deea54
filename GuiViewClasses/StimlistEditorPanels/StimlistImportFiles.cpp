#include "StimlistImportFiles.h"

#include <wx/file.h>

#include <UserInterface/UtilityClasses/FileReadingHelpers.h>

#include <algorithm>
#include <string>

namespace Vantrel {

ImportFileRead ReadStimlistImportFile(const wxString& path, wxString& text)
{
    wxFile file;
    if (!wxFile::Exists(path) || !file.Open(path, wxFile::read)) return ImportFileRead::CannotOpen;
    const wxFileOffset length = file.Length();
    if (length < 0) return ImportFileRead::CannotOpen;
    if (std::uint64_t(length) > kMaxStimlistImportFileBytes) return ImportFileRead::TooLarge;
    std::string bytes(std::size_t(length), '\0');
    // Read up to one byte more than the limit, so a file that grew meanwhile is caught.
    std::size_t total = 0;
    char chunk[4096];
    for (;;) {
        const ssize_t got = file.Read(chunk, sizeof chunk);
        if (got == wxInvalidOffset) return ImportFileRead::CannotOpen;
        if (got == 0) break;
        if (total + std::size_t(got) > kMaxStimlistImportFileBytes) return ImportFileRead::TooLarge;
        if (total + std::size_t(got) > bytes.size()) bytes.resize(total + std::size_t(got));
        std::copy(chunk, chunk + got, bytes.begin() + long(total));
        total += std::size_t(got);
    }
    bytes.resize(total);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    // wx would decode encoded surrogates and code points beyond U+10FFFF, which the
    // list could not save; a zero byte is not text either.
    if (!Orbisk::IsStrictUtf8(bytes.data(), bytes.size()) || bytes.find('\0') != std::string::npos)
        return ImportFileRead::NotUtf8;
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    return ImportFileRead::Read;
}

std::vector<wxString> SortedPaths(const wxArrayString& paths)
{
    std::vector<wxString> sorted(paths.begin(), paths.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace Vantrel
