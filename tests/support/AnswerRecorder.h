#pragma once
// What the completion of one request on the asynchronous layer answered, for the
// suites of the version check and the file download: how often it was called and
// what its last call said. The layer is polled by its holder, so completions run on
// the test's own thread and the fields are read without a lock.

#include "TestSupport.h"

#include <OrbiskThreads/AsynchronousServicesLayer.h>

#include <wx/string.h>

#include <chrono>
#include <functional>

namespace TestSupport {

class Answer
{
public:
    int Calls() const { return m_Calls; }
    bool Success() const { return m_Success; }
    const wxString& Message() const { return m_Message; }
    // What a download handed over; empty for a check's answer.
    const wxString& Contents() const { return m_Contents; }

    void Record(bool success, const wxString& message, const wxString& contents = wxString())
    {
        ++m_Calls;
        m_Success = success;
        m_Message = message;
        m_Contents = contents;
    }
    // A completion of (success, message) that records into this answer; it must not outlive it.
    std::function<void(bool, wxString)> Recorder()
    {
        return [this](bool success, wxString message) { Record(success, message); };
    }
    // A download's completion of (success, message, contents), recording likewise.
    std::function<void(bool, wxString, wxString)> DownloadRecorder()
    {
        return [this](bool success, wxString message, wxString contents) { Record(success, message, contents); };
    }

private:
    int m_Calls = 0;
    bool m_Success = false;
    wxString m_Message;
    wxString m_Contents;
};

// Polls the layer, as the GUI pump does, until the answer came (WaitUntil's patience);
// true when it came.
inline bool PollUntilAnswered(OrbiskAsynchronous::AsynchronousServicesLayer& layer, const Answer& answer)
{
    return WaitUntil([&] {
        layer.PollOnce();
        return answer.Calls() != 0;
    });
}

// Polls the layer for `ms` as the GUI pump does: for what must not come within it.
inline void PollFor(OrbiskAsynchronous::AsynchronousServicesLayer& layer, long ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        layer.PollOnce();
        PumpFor(2);
    }
}

}  // namespace TestSupport
