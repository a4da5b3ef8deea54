#pragma once
// The boundary between the media plug-ins and the GStreamer part they play with.
//
// GStreamer and its dozens of libraries live in a library of their own that is
// opened the first time a run needs sound or film (its check of the files, or
// the preparation of a stimulus), not when the plug-in is found at start-up.
// MediaPlayer.h is what the plug-ins use; this header is only for the two sides
// of the boundary.

#include "MediaPlayer.h"

namespace VantrelMedia {

// One player of the GStreamer part; MediaPlayer forwards to it (see there).
class PlayerBackend
{
public:
    virtual ~PlayerBackend() = default;
    virtual bool Preroll(const wxString& path, Streams streams, wxString& problem) = 0;
    virtual int PollPreroll(wxString& problem) = 0;
    virtual bool TakePrerollFrame(wxImage& frame) = 0;
    virtual unsigned long long Play() = 0;
    virtual bool TakeNewFrame(wxImage& frame, unsigned long& skipped) = 0;
    virtual bool ReachedEnd() = 0;
    virtual wxString TakeError() = 0;
    virtual void Stop() = 0;
    virtual GstElement* GetAudioSink() = 0;
};

// What the GStreamer part offers; one object for the whole process.
class MediaLibrary
{
public:
    virtual bool EnsureGStreamer(wxString& problem) = 0;
    virtual PlayerBackend* NewPlayer_CallerMustDelete() = 0;
    virtual bool CheckMediaFile(const wxString& path, Streams streams, wxString& problem) = 0;

protected:
    ~MediaLibrary() = default;
};

// The file name of the GStreamer part (found through the caller's run path) and
// its one exported function, which returns its MediaLibrary.
constexpr const char* kMediaLibraryFileName = "libVTMediaGStreamer.so";
constexpr const char* kMediaLibraryEntry = "VantrelMediaLibrary";
using MediaLibraryEntry = MediaLibrary* (*)();

// Opens the GStreamer part once per process; null with `problem` when it cannot.
MediaLibrary* OpenMediaLibrary(wxString& problem);

}  // namespace VantrelMedia
