// GTK draws text through pango. Pango's font map reads the system's font
// configuration (every font folder and its cache) on a worker thread that starts
// when the map is first asked for, and the first text measured waits until that
// read is done. GTK first asks for the map when the splash makes its font, so the
// splash's first status text waited for the whole read (about as much work as
// starting a bare frame's libraries). Asked for here, the read runs beside the
// preferences, the command line and the splash's making.
//
// The read calls getenv on pango's thread, and the C library's setenv may move the
// array that getenv walks: so this starts once the application has initialised
// (wx and GTK set and unset variables while they do) and the program has made its own
// changes (VTApp::OnInit), never before.
//
// The default font map is one per thread and this runs on the GUI thread, so GTK
// later gets this same map: nothing about the fonts changes, only when they are read.
#include "FontSetupAhead.h"

#include <dlfcn.h>

namespace Vantrel {

void StartReadingFontConfiguration()
{
    // Looked up among the libraries already loaded (GTK's own), rather than linked:
    // the program needs no pango headers, and a toolkit built without pango's cairo
    // font map simply skips this.
    using DefaultFontMap = void* (*)();
    if (auto fontMap = reinterpret_cast<DefaultFontMap>(dlsym(RTLD_DEFAULT, "pango_cairo_font_map_get_default")))
        fontMap();
}

}  // namespace Vantrel
