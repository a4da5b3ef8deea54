#pragma once
// Reading the text files that the user imports into a stimulus list. The files are
// the user's own but untrusted all the same: each is read only up to a size limit,
// and only as UTF-8 (a leading byte-order mark is dropped).

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace Vantrel {

// Larger import files are refused: a list of this size is far beyond any experiment.
constexpr std::uint64_t kMaxStimlistImportFileBytes = 8 * 1024 * 1024;

enum class ImportFileRead
{
    Read,
    CannotOpen,
    TooLarge,
    NotUtf8
};

// The whole text of the file at `path`; `text` is left alone unless it was read.
ImportFileRead ReadStimlistImportFile(const wxString& path, wxString& text);

// The paths sorted ascending, the order in which chosen files are taken.
std::vector<wxString> SortedPaths(const wxArrayString& paths);

}  // namespace Vantrel
