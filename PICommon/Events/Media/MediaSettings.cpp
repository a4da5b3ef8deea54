// The limits and settings both sides of the media library boundary use.
#include "MediaPlayer.h"

#include <wx/utils.h>

namespace VantrelMedia {

bool FrameSizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width * height <= kMaximumFramePixels;
}

wxString FrameTooLargeProblem(long long width, long long height)
{
    return wxString::Format("its frames are too large (%lld x %lld pixels; at most %lld megapixels are shown)", width,
                            height, kMaximumFramePixels / 1000000);
}

wxString AudioSinkDescription()
{
    wxString description;
    if (wxGetEnv("VANTREL_AUDIO_SINK", &description) && !description.Trim().Trim(false).empty()) return description;
    return "autoaudiosink";
}

}  // namespace VantrelMedia
