/*
 * Wraps one serial link: Open replaces it with a newly opened device, and Send writes single bytes
 * to it, returning false while no link is open.
 */
#include "VTTriggerPort.h"

#include <QPXDriver/QPXLink.h>

#include <cstdlib>

namespace Vantrel {

VTTriggerPort::VTTriggerPort() = default;
VTTriggerPort::~VTTriggerPort() = default;

wxString VTTriggerPort::ConfiguredPath()
{
    const char* path = std::getenv("VANTREL_TRIGGER_PORT");
    return path ? wxString::FromUTF8(path) : wxString();
}

bool VTTriggerPort::Open(const wxString& path, wxString& problem)
{
    Orbisk::SerialOpenResult result = Orbisk::SerialOpenResult::Absent;
    std::string reason;
    // A failed open leaves m_Link empty, so Send returns false until an Open succeeds.
    m_Link = Orbisk::OpenSerialLink(path.utf8_string(), result, reason);
    if (m_Link) return true;
    problem = wxString::FromUTF8(reason);
    return false;
}

bool VTTriggerPort::Send(std::uint8_t code) { return m_Link && m_Link->WriteAll(&code, 1); }

}  // namespace Vantrel
