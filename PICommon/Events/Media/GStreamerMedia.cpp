// The GStreamer part of sound and film playback, in a library of its own that the
// media plug-ins open on first use (MediaLibrary.h).
#include "MediaLibrary.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <gst/video/video.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "VTPlugInCommon/VTTimer.h"

namespace VantrelMedia {

namespace {

// playbin's flags (GstPlayFlags): what it decodes and renders.
constexpr guint kPlayVideo = 1u << 0;
constexpr guint kPlayAudio = 1u << 1;
// Soft volume makes playbin apply volume itself rather than leaving it to the audio device.
constexpr guint kPlaySoftVolume = 1u << 4;

wxString FromUtf8(const char* text) { return text ? wxString::FromUTF8(text) : wxString(); }

// Returns an empty string on failure, with problem set, and callers test for that; the GError and
// the URI are freed here.
wxString FileUri(const wxString& path, wxString& problem)
{
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(path.utf8_str(), &error);
    if (!uri) {
        problem = error ? FromUtf8(error->message) : wxString("the path cannot be made into a URI");
        if (error) g_error_free(error);
        return wxString();
    }
    const wxString result = FromUtf8(uri);
    g_free(uri);
    return result;
}

bool SampleToImage(GstSample* sample, wxImage& image, GstClockTime* ptsOrNull)
{
    GstVideoInfo info;
    // The caps must describe the RGB frames the appsink was asked for, since each pixel is copied
    // as three bytes.
    if (!sample || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample))) return false;
    // A frame beyond the limit is never copied (CheckMediaFile refuses such films first).
    if (!FrameSizeAllowed(info.width, info.height)) return false;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstVideoFrame frame;
    if (!buffer || !gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) return false;
    const int width = GST_VIDEO_FRAME_WIDTH(&frame), height = GST_VIDEO_FRAME_HEIGHT(&frame);
    const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    const auto* source = static_cast<const unsigned char*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    // An image that already has the right size is reused, so successive frames do not reallocate
    // it.
    if (!image.IsOk() || image.GetWidth() != width || image.GetHeight() != height) image.Create(width, height, false);
    unsigned char* target = image.GetData();
    // Copied row by row because GStreamer rows may be padded: at width 641 a row holds 1923 bytes,
    // but a stride rounded to 4 bytes is 1924.
    for (int y = 0; y < height; ++y)
        memcpy(target + size_t(y) * size_t(width) * 3, source + size_t(y) * size_t(stride), size_t(width) * 3);
    // Records the frame's timestamp, so TakeNewFrame can skip frames that are not newer.
    if (ptsOrNull) *ptsOrNull = GST_BUFFER_PTS(buffer);
    gst_video_frame_unmap(&frame);
    return true;
}

}  // namespace

bool StartGStreamer(wxString& problem)
{
    // Start-up is tried once per process and its result and reason are kept, so after a failure
    // every call reports the same reason without trying again.
    static std::once_flag once;
    static bool ok = false;
    static wxString why;
    std::call_once(once, [] {
        GError* error = nullptr;
        ok = gst_init_check(nullptr, nullptr, &error);
        if (!ok) why = error ? FromUtf8(error->message) : wxString("GStreamer could not be started");
        if (error) g_error_free(error);
    });
    if (!ok) problem = why;
    return ok;
}

struct PlayerState
{
    GstElement* pipeline = nullptr;
    GstElement* audioSink = nullptr;  // owned by the pipeline
    GstElement* frameSink = nullptr;  // appsink, owned by the pipeline
    bool ended = false;
    Streams streams = Streams::Audio;
    // Buffers that reached the audio output (counted on GStreamer's streaming thread).
    std::atomic<unsigned long> audioBuffers{0};
    wxString error;
    // While this is GST_CLOCK_TIME_NONE, no frame has been shown and TakeNewFrame skips nothing.
    GstClockTime shownPts = GST_CLOCK_TIME_NONE;

    ~PlayerState() { Release(); }

    void Release()
    {
        if (pipeline) {
            // The pipeline is stopped before its reference is dropped, so its streaming threads
            // end first.
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
        }
        pipeline = audioSink = frameSink = nullptr;
    }

    // Takes the messages that matter off the bus.
    void DrainBus()
    {
        if (!pipeline) return;
        GstBus* bus = gst_element_get_bus(pipeline);
        // Does not block, taking only messages already posted. End of stream sets ended, and only
        // the first error is kept until TakeError clears it.
        while (GstMessage* message = gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS))) {
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
                ended = true;
            } else if (error.empty()) {
                GError* gerror = nullptr;
                gst_message_parse_error(message, &gerror, nullptr);
                error = gerror ? FromUtf8(gerror->message) : wxString("playback failed");
                if (gerror) g_error_free(gerror);
            }
            gst_message_unref(message);
        }
        gst_object_unref(bus);
    }
};

class GstPlayer : public PlayerBackend
{
public:
    bool Preroll(const wxString& path, Streams streams, wxString& problem) override;
    int PollPreroll(wxString& problem) override;
    bool TakePrerollFrame(wxImage& frame) override;
    unsigned long long Play() override;
    bool TakeNewFrame(wxImage& frame, unsigned long& skipped) override;
    bool ReachedEnd() override;
    wxString TakeError() override;
    void Stop() override;
    GstElement* GetAudioSink() override;

private:
    std::unique_ptr<PlayerState> m_Impl = std::make_unique<PlayerState>();
};

bool GstPlayer::Preroll(const wxString& path, Streams streams, wxString& problem)
{
    // Any earlier file's pipeline is released first, so a player holds at most one pipeline.
    m_Impl->Release();
    if (!StartGStreamer(problem)) return false;
    const wxString uri = FileUri(path, problem);
    if (uri.empty()) return false;

    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) {
        problem = "the GStreamer element \"playbin\" is not installed";
        return false;
    }
    // Takes ownership of the floating reference; Release drops it.
    m_Impl->pipeline = GST_ELEMENT(gst_object_ref_sink(pipeline));

    GError* error = nullptr;
    // TRUE ghosts the bin's unlinked pad, which gives the bin the "sink" pad probed below.
    GstElement* audioSink = gst_parse_bin_from_description(AudioSinkDescription().utf8_str(), TRUE, &error);
    if (!audioSink) {
        problem = wxString::Format("the audio output \"%s\" cannot be made: %s", AudioSinkDescription(),
                                   error ? FromUtf8(error->message) : wxString("unknown error"));
        if (error) g_error_free(error);
        m_Impl->Release();
        return false;
    }
    if (error) g_error_free(error);
    m_Impl->audioSink = audioSink;
    m_Impl->streams = streams;
    // Reset before the probe is added, so the count covers this file only.
    m_Impl->audioBuffers = 0;
    if (GstPad* pad = gst_element_get_static_pad(audioSink, "sink")) {
        // Counts each buffer or buffer list that reaches the audio output; PollPreroll uses the
        // count to tell a sound with samples from an empty one. The counter lives in PlayerState,
        // which outlives the pipeline.
        gst_pad_add_probe(
            pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
            [](GstPad*, GstPadProbeInfo*, gpointer counter) {
                ++*static_cast<std::atomic<unsigned long>*>(counter);
                return GST_PAD_PROBE_OK;
            },
            &m_Impl->audioBuffers, nullptr);
        gst_object_unref(pad);
    }

    // Audio is decoded for films as well; video is added only for films.
    guint flags = kPlayAudio | kPlaySoftVolume;
    if (streams == Streams::Film) {
        flags |= kPlayVideo;
        GstElement* frameSink = gst_element_factory_make("appsink", nullptr);
        if (!frameSink) {
            problem = "the GStreamer element \"appsink\" is not installed";
            gst_object_unref(audioSink);
            m_Impl->Release();
            return false;
        }
        // Asking for RGB with square pixels makes playbin convert and scale frames into the layout
        // that SampleToImage copies. With drop off, a full queue of 64 frames holds the pipeline
        // back until the GUI pulls.
        GstCaps* caps = gst_caps_from_string("video/x-raw,format=RGB,pixel-aspect-ratio=1/1");
        // Frames are released at their presentation time and wait for the GUI thread.
        g_object_set(frameSink, "caps", caps, "sync", TRUE, "max-buffers", 64u, "drop", FALSE, "enable-last-sample",
                     FALSE, nullptr);
        gst_caps_unref(caps);
        // playbin takes the appsink as its video sink, and frameSink stays a borrowed pointer.
        g_object_set(m_Impl->pipeline, "video-sink", frameSink, nullptr);
        m_Impl->frameSink = frameSink;
    }
    g_object_set(m_Impl->pipeline, "uri", static_cast<const char*>(uri.utf8_str()), "audio-sink", audioSink, "flags",
                 flags, nullptr);

    // PAUSED starts prerolling in the background; a failure at once is reported here, and anything
    // later through PollPreroll.
    if (gst_element_set_state(m_Impl->pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        m_Impl->DrainBus();
        problem = m_Impl->error.empty() ? wxString("it cannot be played") : m_Impl->error;
        m_Impl->Release();
        return false;
    }
    return true;
}

// Returns -1 with problem set on failure, 0 while prerolling goes on and 1 once ready; it never
// waits.
int GstPlayer::PollPreroll(wxString& problem)
{
    if (!m_Impl->pipeline) {
        problem = "nothing is loaded";
        return -1;
    }
    m_Impl->DrainBus();
    if (!m_Impl->error.empty()) {
        problem = m_Impl->error;
        return -1;
    }
    GstState state = GST_STATE_NULL;
    // A timeout of 0 asks for the current state without blocking.
    switch (gst_element_get_state(m_Impl->pipeline, &state, nullptr, 0)) {
        case GST_STATE_CHANGE_SUCCESS:
        case GST_STATE_CHANGE_NO_PREROLL:
            if (state < GST_STATE_PAUSED) return 0;
            // A sink prerolls on its first sample, or on the end of a stream that has
            // none: a sound with a header and no samples would play as silence.
            if (m_Impl->streams == Streams::Audio && m_Impl->audioBuffers.load() == 0) {
                problem = "it holds nothing to play (no samples after its header)";
                return -1;
            }
            return 1;
        case GST_STATE_CHANGE_ASYNC: return 0;
        case GST_STATE_CHANGE_FAILURE:
        default:
            m_Impl->DrainBus();
            problem = m_Impl->error.empty() ? wxString("it cannot be played") : m_Impl->error;
            return -1;
    }
}

bool GstPlayer::TakePrerollFrame(wxImage& frame)
{
    if (!m_Impl->frameSink) return false;
    // Does not block, and gives no frame for sounds, which have no appsink.
    GstSample* sample = gst_app_sink_try_pull_preroll(GST_APP_SINK(m_Impl->frameSink), 0);
    if (!sample) return false;
    const bool ok = SampleToImage(sample, frame, &m_Impl->shownPts);
    gst_sample_unref(sample);
    return ok;
}

unsigned long long GstPlayer::Play()
{
    Vantrel::VTTimer& timer = Vantrel::VTTimer::GetTimer();
    // With nothing loaded, the current run time is returned as if playback began now.
    if (!m_Impl->pipeline) return timer.GetElapsedMicroseconds();
    if (gst_element_set_state(m_Impl->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        m_Impl->DrainBus();
        if (m_Impl->error.empty()) m_Impl->error = "the output would not start";
    }
    GstClock* clock = gst_element_get_clock(m_Impl->pipeline);
    const unsigned long long requested = timer.GetElapsedMicroseconds();
    // Without a pipeline clock, the run time at the request is returned.
    if (!clock) return requested;
    // The sinks render running time 0 at base time + latency on the pipeline clock.
    GstClockTime latency = 0;
    GstQuery* query = gst_query_new_latency();
    if (gst_element_query(m_Impl->pipeline, query)) {
        gboolean live = FALSE;
        GstClockTime minimum = 0, maximum = 0;
        gst_query_parse_latency(query, &live, &minimum, &maximum);
        if (GST_CLOCK_TIME_IS_VALID(minimum)) latency = minimum;
    }
    gst_query_unref(query);
    // due is when the first sample is output, on the pipeline clock.
    const GstClockTime due = gst_element_get_base_time(m_Impl->pipeline) + latency;
    // The pipeline clock and the run timer are read back to back, so their difference converts one
    // into the other.
    const GstClockTime clockNow = gst_clock_get_time(clock);
    const unsigned long long runNow = timer.GetElapsedMicroseconds();
    gst_object_unref(clock);
    // Converts nanoseconds to microseconds: a due time 20 ms ahead of the clock, with the run
    // timer at 1000000 us, gives a start of 1020000.
    const long long aheadMicroseconds = (static_cast<long long>(due) - static_cast<long long>(clockNow)) / 1000;
    // A start earlier than the beginning of the run is reported as 0 rather than wrapping around.
    if (aheadMicroseconds < 0 && static_cast<unsigned long long>(-aheadMicroseconds) > runNow) return 0;
    return static_cast<unsigned long long>(static_cast<long long>(runNow) + aheadMicroseconds);
}

bool GstPlayer::TakeNewFrame(wxImage& frame, unsigned long& skipped)
{
    skipped = 0;
    if (!m_Impl->frameSink) return false;
    GstSample* newest = nullptr;
    // Pulls every sample already waiting, without blocking, and keeps only the newest; with three
    // new samples, two are counted as skipped.
    while (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(m_Impl->frameSink), 0)) {
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        const GstClockTime pts = buffer ? GST_BUFFER_PTS(buffer) : GST_CLOCK_TIME_NONE;
        // The prerolled frame is released again when playing starts; it is on screen already.
        if (GST_CLOCK_TIME_IS_VALID(m_Impl->shownPts) && GST_CLOCK_TIME_IS_VALID(pts) && pts <= m_Impl->shownPts) {
            gst_sample_unref(sample);
            continue;
        }
        if (newest) {
            ++skipped;
            gst_sample_unref(newest);
        }
        newest = sample;
    }
    if (!newest) return false;
    // The newest frame's timestamp becomes shownPts, so that frame is not shown twice.
    const bool ok = SampleToImage(newest, frame, &m_Impl->shownPts);
    gst_sample_unref(newest);
    return ok;
}

bool GstPlayer::ReachedEnd()
{
    m_Impl->DrainBus();
    return m_Impl->ended;
}

wxString GstPlayer::TakeError()
{
    m_Impl->DrainBus();
    wxString error;
    // Swapping empties the stored error, so each error is returned only once.
    error.swap(m_Impl->error);
    return error;
}

// Drops the pipeline; playing again needs a new Preroll.
void GstPlayer::Stop() { m_Impl->Release(); }

GstElement* GstPlayer::GetAudioSink() { return m_Impl->audioSink; }

bool CheckFile(const wxString& path, Streams streams, wxString& problem)
{
    if (!StartGStreamer(problem)) return false;
    const wxString uri = FileUri(path, problem);
    if (uri.empty()) return false;
    GError* error = nullptr;
    // The discoverer gives up on a file after 5 seconds.
    GstDiscoverer* discoverer = gst_discoverer_new(5 * GST_SECOND, &error);
    if (!discoverer) {
        problem = error ? FromUtf8(error->message) : wxString("GStreamer cannot examine files");
        if (error) g_error_free(error);
        return false;
    }
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.utf8_str(), &error);
    bool ok = false;
    const GstDiscovererResult result = info ? gst_discoverer_info_get_result(info) : GST_DISCOVERER_ERROR;
    switch (result) {
        case GST_DISCOVERER_OK: {
            GList* audio = gst_discoverer_info_get_audio_streams(info);
            GList* video = gst_discoverer_info_get_video_streams(info);
            bool moving = false;
            long long width = 0, height = 0;
            for (GList* item = video; item; item = item->next) {
                auto* stream = GST_DISCOVERER_VIDEO_INFO(item->data);
                // Still images in a file, such as embedded pictures, do not count as film.
                if (gst_discoverer_video_info_is_image(stream)) continue;
                moving = true;
                // The largest width and the largest height over all moving streams are checked
                // against the frame limit, even when they come from different streams.
                width = std::max<long long>(width, gst_discoverer_video_info_get_width(stream));
                height = std::max<long long>(height, gst_discoverer_video_info_get_height(stream));
            }
            // A sound needs an audio stream; a film needs a moving video stream but not audio.
            if (streams == Streams::Audio && !audio)
                problem = "it holds no sound";
            else if (streams == Streams::Film && !moving)
                problem = "it holds no film";
            else if (streams == Streams::Film && !FrameSizeAllowed(width, height))
                problem = FrameTooLargeProblem(width, height);
            else
                ok = true;
            gst_discoverer_stream_info_list_free(audio);
            gst_discoverer_stream_info_list_free(video);
            break;
        }
        case GST_DISCOVERER_TIMEOUT: problem = "it could not be examined within 5 seconds"; break;
        case GST_DISCOVERER_MISSING_PLUGINS: problem = "no decoder for its format is installed"; break;
        case GST_DISCOVERER_URI_INVALID: problem = "its path is not valid"; break;
        default:
            problem = wxString::Format("it cannot be decoded (%s)",
                                       error ? FromUtf8(error->message) : wxString("unknown format"));
            break;
    }
    // Freed on every path, whether or not discovery succeeded.
    if (error) g_error_free(error);
    if (info) g_object_unref(info);
    g_object_unref(discoverer);
    return ok;
}

class GstLibrary : public MediaLibrary
{
public:
    bool EnsureGStreamer(wxString& problem) override { return StartGStreamer(problem); }
    // The caller owns the new player and must delete it.
    PlayerBackend* NewPlayer_CallerMustDelete() override { return new GstPlayer; }
    bool CheckMediaFile(const wxString& path, Streams streams, wxString& problem) override
    {
        return CheckFile(path, streams, problem);
    }
};

}  // namespace VantrelMedia

// Exported with C linkage so the plug-ins can look it up by name once the library is open; the
// library object is built on the first call and shared by every later one.
extern "C" __attribute__((visibility("default"))) VantrelMedia::MediaLibrary* VantrelMediaLibrary()
{
    static VantrelMedia::GstLibrary library;
    return &library;
}
