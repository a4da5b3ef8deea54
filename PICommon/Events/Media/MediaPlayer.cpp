// The plug-ins' side of the media library boundary: the GStreamer part is opened
// on first use, so finding the sound and film plug-ins at start-up loads none of it.
#include "MediaLibrary.h"

#include "VTPlugInCommon/VTTimer.h"

#include <wx/filename.h>

#include <dlfcn.h>

#include <mutex>

namespace VantrelMedia {

namespace {

// The media library sits among the program's libraries, where this plug-in's run path
// points ($ORIGIN/../lib and $ORIGIN/../../lib). dlopen searches a run path only for
// the object that calls it, and an interposed dlopen (a sanitizer's) hides that caller,
// so the places are tried by name first; the plain name covers the rest of the path.
void* OpenBesideThisPlugIn()
{
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&OpenBesideThisPlugIn), &self) && self.dli_fname) {
        const wxString folder = wxFileName(wxString::FromUTF8(self.dli_fname)).GetPath();
        for (const char* up : {"../lib", "../../lib"}) {
            wxFileName candidate(folder + "/" + up, kMediaLibraryFileName);
            candidate.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            if (!candidate.FileExists()) continue;
            if (void* handle = dlopen(candidate.GetFullPath().utf8_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        }
    }
    return dlopen(kMediaLibraryFileName, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

MediaLibrary* OpenMediaLibrary(wxString& problem)
{
    static std::once_flag once;
    static MediaLibrary* library = nullptr;
    static wxString why;
    std::call_once(once, [] {
        void* handle = OpenBesideThisPlugIn();
        const auto entry = handle ? reinterpret_cast<MediaLibraryEntry>(dlsym(handle, kMediaLibraryEntry)) : nullptr;
        if (entry) library = entry();
        if (!library) {
            const char* error = dlerror();
            why = wxString::Format("the media library \"%s\" cannot be opened (%s)", kMediaLibraryFileName,
                                   error ? wxString::FromUTF8(error) : wxString("it offers no media functions"));
        }
    });
    if (!library) problem = why;
    return library;
}

bool EnsureGStreamer(wxString& problem)
{
    MediaLibrary* library = OpenMediaLibrary(problem);
    return library && library->EnsureGStreamer(problem);
}

bool CheckMediaFile(const wxString& path, Streams streams, wxString& problem)
{
    MediaLibrary* library = OpenMediaLibrary(problem);
    return library && library->CheckMediaFile(path, streams, problem);
}

struct MediaPlayer::Impl
{
    std::unique_ptr<PlayerBackend> backend;
};

MediaPlayer::MediaPlayer() : m_Impl(new Impl) {}
MediaPlayer::~MediaPlayer() {}

bool MediaPlayer::Preroll(const wxString& path, Streams streams, wxString& problem)
{
    if (!m_Impl->backend) {
        MediaLibrary* library = OpenMediaLibrary(problem);
        if (!library) return false;
        m_Impl->backend.reset(library->NewPlayer_CallerMustDelete());
    }
    return m_Impl->backend->Preroll(path, streams, problem);
}

int MediaPlayer::PollPreroll(wxString& problem)
{
    if (m_Impl->backend) return m_Impl->backend->PollPreroll(problem);
    problem = "nothing is loaded";
    return -1;
}

bool MediaPlayer::TakePrerollFrame(wxImage& frame)
{
    return m_Impl->backend && m_Impl->backend->TakePrerollFrame(frame);
}

unsigned long long MediaPlayer::Play()
{
    if (m_Impl->backend) return m_Impl->backend->Play();
    return Vantrel::VTTimer::GetTimer().GetElapsedMicroseconds();
}

bool MediaPlayer::TakeNewFrame(wxImage& frame, unsigned long& skipped)
{
    skipped = 0;
    return m_Impl->backend && m_Impl->backend->TakeNewFrame(frame, skipped);
}

bool MediaPlayer::ReachedEnd() { return m_Impl->backend && m_Impl->backend->ReachedEnd(); }

wxString MediaPlayer::TakeError() { return m_Impl->backend ? m_Impl->backend->TakeError() : wxString(); }

void MediaPlayer::Stop()
{
    if (m_Impl->backend) m_Impl->backend->Stop();
}

GstElement* MediaPlayer::GetAudioSink() { return m_Impl->backend ? m_Impl->backend->GetAudioSink() : nullptr; }

}  // namespace VantrelMedia
