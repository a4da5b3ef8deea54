#pragma once
// The serial trigger interface of digital-output lists: a USB serial device that sets
// eight TTL lines from each byte it receives. Opened raw, non-blocking and exclusive
// before a run; each code is one byte, written within a short bound.

#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace Orbisk {
class QPXLink;
}

namespace Vantrel {

class VTTriggerPort
{
public:
    VTTriggerPort();
    ~VTTriggerPort();
    VTTriggerPort(const VTTriggerPort&) = delete;
    VTTriggerPort& operator=(const VTTriggerPort&) = delete;

    // The device named by VANTREL_TRIGGER_PORT; empty when it names none.
    static wxString ConfiguredPath();
    // False with `problem` naming the device and why.
    bool Open(const wxString& path, wxString& problem);
    // Writes the code as one byte; false when the device refuses it or stalls.
    bool Send(std::uint8_t code);

private:
    std::unique_ptr<Orbisk::QPXLink> m_Link;
};

}  // namespace Vantrel
