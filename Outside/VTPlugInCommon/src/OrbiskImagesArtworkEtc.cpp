/*
 * Serves PNG artwork built into the program as wxBitmaps. Load finds an image by file name in
 * kEntries, decodes it once and caches the result. The getters, the toolbar lookup, the lookup by
 * getter name and the self-test are all generated by including ArtworkNames.inc several times.
 * Each pass defines one of ARTWORK_GETTER and ARTWORK_TOOLBAR to emit code and the other to
 * nothing.
 */
#include "VTPlugInCommon/OrbiskImagesArtworkEtc.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstring>
#include <map>
#include <mutex>

namespace OrbiskArtworkData {
// One built-in image: its file name, its PNG bytes and their count. The table ends at an entry
// whose name is null, which is what stops the scan in Load.
struct Entry
{
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const Entry kEntries[];
}  // namespace OrbiskArtworkData

namespace Orbisk {

namespace {

// Decoded once per image; callers get copies sharing the data.
wxBitmap Load(const wxString& fileName)
{
    // Never freed: bitmaps must not be released after the GUI library has shut down.
    static auto& cache = *new std::map<wxString, wxBitmap>;
    auto found = cache.find(fileName);
    // A name seen before returns at once, even when its first decode failed, because a failed
    // result is cached too.
    if (found != cache.end()) return found->second;
    wxBitmap bitmap;
    for (const OrbiskArtworkData::Entry* e = OrbiskArtworkData::kEntries; e->name; ++e) {
        if (fileName != e->name) continue;
        // The PNG handler is added only if none is registered yet, so decoding works before any
        // image handlers are installed.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        wxMemoryInputStream in(e->data, e->size);
        wxImage image(in, wxBITMAP_TYPE_PNG);
        // An entry whose bytes do not decode leaves the bitmap invalid, which TestAllImages counts
        // as a failure.
        if (image.IsOk()) bitmap = wxBitmap(image);
        // Only the first entry with a matching name is used.
        break;
    }
    // An unknown name caches an invalid bitmap, so later calls return it without scanning the
    // table again.
    cache[fileName] = bitmap;
    return bitmap;
}

}  // namespace

// Each getter entry becomes a member that loads "<entry>.png"; an entry Foo gives Foo(), which
// loads "Foo.png".
#define ARTWORK_GETTER(name)                                                                                           \
    wxBitmap OrbiskImagesArtworkEtc::name() { return Load(#name ".png"); }
#define ARTWORK_TOOLBAR(file, stored)
#include "ArtworkNames.inc"
#undef ARTWORK_GETTER
#undef ARTWORK_TOOLBAR

// Maps a toolbar file name to the stored file it is kept under; the first matching entry wins, and
// an unknown name gives an invalid bitmap.
wxBitmap OrbiskImagesArtworkEtc::GetIcon_ToolBarIcon(const wxString& name)
{
#define ARTWORK_GETTER(getter)
#define ARTWORK_TOOLBAR(file, stored)                                                                                  \
    if (name == file) return Load(stored);
#include "ArtworkNames.inc"
#undef ARTWORK_GETTER
#undef ARTWORK_TOOLBAR
    return wxBitmap();
}

// Dispatches on the getter's name as text: "Foo" calls Foo(). An unknown name gives an invalid
// bitmap.
wxBitmap OrbiskImagesArtworkEtc::GetByName(const wxString& getterName)
{
#define ARTWORK_GETTER(getter)                                                                                         \
    if (getterName == #getter) return getter();
#define ARTWORK_TOOLBAR(file, stored)
#include "ArtworkNames.inc"
#undef ARTWORK_GETTER
#undef ARTWORK_TOOLBAR
    return wxBitmap();
}

// Loads every getter image and every toolbar image and logs one error for each that is not OK; the
// count returned is 0 when all of them load.
int OrbiskImagesArtworkEtc::TestAllImages()
{
    int failures = 0;
#define ARTWORK_GETTER(getter)                                                                                         \
    if (!getter().IsOk()) {                                                                                            \
        ++failures;                                                                                                    \
        wxLogError(_("The image %s could not be loaded."), #getter);                                                   \
    }
#define ARTWORK_TOOLBAR(file, stored)                                                                                  \
    if (!GetIcon_ToolBarIcon(file).IsOk()) {                                                                           \
        ++failures;                                                                                                    \
        wxLogError(_("The toolbar image %s could not be loaded."), file);                                              \
    }
#include "ArtworkNames.inc"
#undef ARTWORK_GETTER
#undef ARTWORK_TOOLBAR
    return failures;
}

}  // namespace Orbisk
