// The plug-ins' side of the media library boundary: the GStreamer part is opened
// on first use, so finding the sound and film plug-ins at start-up loads none of it.
#include "MediaLibrary.h"

#include "VTPlugInCommon/VTTimer.h"

#include <dlfcn.h>

#include <mutex>

namespace VantrelMedia {

MediaLibrary* OpenMediaLibrary(wxString& problem)
{
    static std::once_flag once;
    static MediaLibrary* library = nullptr;
    static wxString why;
    std::call_once(once, [] {
        // Found through this library's run path, beside the program's other libraries.
        void* handle = dlopen(kMediaLibraryFileName, RTLD_NOW | RTLD_LOCAL);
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
