/*
 * Opens, identifies and reads a QPX device over a QPXLink. Open maps a failed serial open to a
 * QPXOpenResult; otherwise it hands the link to OpenOnLink, which builds the device and sends an
 * identify frame. Only a device that answers with an identification frame in time is returned.
 * Afterwards PollForResponse drains the link into the frame parser, turns key records into queued
 * QPXResponses and tracks which key-port pairs are down, while commands go out through SendLocked.
 * Every public method takes m_Mutex, and the first failed read or write marks the device
 * disconnected for good.
 */
#include "QPXDriver/QPXDevice.h"

#include "QPXDriver/QPXProtocol.h"

#include <OrbiskTimeLimits/TimeLimitVariables.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <glob.h>

namespace Orbisk {

namespace {
// A device that floods the line must not keep a poll busy for ever.
constexpr std::size_t kMaxBytesPerPoll = 64 * 1024;
// A queue nobody empties stops growing here; the oldest records go first.
constexpr std::size_t kMaxQueuedResponses = 4096;

// Appends every match of the pattern in the order glob returns them, which is sorted by default.
// No match leaves out unchanged.
void AppendGlob(const char* pattern, std::vector<std::string>& out)
{
    glob_t g{};
    if (::glob(pattern, 0, nullptr, &g) == 0) {
        for (std::size_t i = 0; i < g.gl_pathc; ++i) out.emplace_back(g.gl_pathv[i]);
    }
    ::globfree(&g);
}
}  // namespace

struct QPXDevice::Parser
{
    QPXProtocol::FrameParser frames;
};

// Key and port are cut to 16 bits, so negative values survive the round trip through Key() and
// Port(). For example, key 5 on port 3, pressed at 1000 ms, gives keyAndPort 0x0000000500000003
// and flags 0x000003E800000001.
QPXResponse QPXResponse::Make(int key, int port, bool pressed, std::uint32_t deviceTimeMs)
{
    QPXResponse r;
    r.keyAndPort = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(key)) << 32) |
                   static_cast<std::uint64_t>(static_cast<std::uint16_t>(port));
    r.flags = (static_cast<std::uint64_t>(deviceTimeMs) << 32) | (pressed ? 1u : 0u);
    return r;
}

DeviceConfig::DeviceConfig(unsigned modelNumber, char modelID, int majorVersion, std::string deviceName)
    : m_ModelNumber(modelNumber), m_ModelID(modelID), m_MajorVersion(majorVersion), m_DeviceName(std::move(deviceName))
{}

QPXDevice::QPXDevice(std::unique_ptr<QPXLink> link) : m_Link(std::move(link)), m_Parser(new Parser) {}

QPXDevice::~QPXDevice() = default;

boost::shared_ptr<QPXDevice> QPXDevice::Open(const std::string& path, int identifyTimeoutMs, QPXOpenResult& result,
                                             std::string& reason)
{
    // Starts as Refused, so a link failure that leaves the result unchanged is reported as
    // Refused.
    SerialOpenResult serial = SerialOpenResult::Refused;
    std::unique_ptr<QPXLink> link = OpenSerialLink(path, serial, reason);
    if (!link) {
        // Every serial result other than Absent, Busy and NotATerminal is reported as Refused.
        switch (serial) {
            case SerialOpenResult::Absent: result = QPXOpenResult::Absent; break;
            case SerialOpenResult::Busy: result = QPXOpenResult::Busy; break;
            case SerialOpenResult::NotATerminal: result = QPXOpenResult::NotATerminal; break;
            default: result = QPXOpenResult::Refused; break;
        }
        return {};
    }
    boost::shared_ptr<QPXDevice> device = OpenOnLink(std::move(link), identifyTimeoutMs);
    if (!device) {
        result = QPXOpenResult::NoAnswer;
        reason = path + ": no QPX device answered";
        return {};
    }
    result = QPXOpenResult::Opened;
    reason.clear();
    return device;
}

boost::shared_ptr<QPXDevice> QPXDevice::Open(const std::string& path, int identifyTimeoutMs)
{
    QPXOpenResult result;
    std::string reason;
    return Open(path, identifyTimeoutMs, result, reason);
}

boost::shared_ptr<QPXDevice> QPXDevice::OpenOnLink(std::unique_ptr<QPXLink> link, int identifyTimeoutMs)
{
    if (!link) return {};
    boost::shared_ptr<QPXDevice> device(new QPXDevice(std::move(link)));
    // The given timeout passes through IdentifyTimeoutMs here, so Open's timeout is lengthened the
    // same way.
    if (!device->Identify(IdentifyTimeoutMs(identifyTimeoutMs))) return {};
    return device;
}

int QPXDevice::IdentifyTimeoutMs(int givenMs)
{
    // The lengthened duration is converted back to whole milliseconds as an int.
    return int(Orbisk::Lengthened(std::chrono::milliseconds(givenMs), Orbisk::kQpxIdentify).count());
}

std::vector<std::string> QPXDevice::CandidatePaths()
{
    std::vector<std::string> found;
    if (const char* env = std::getenv("VANTREL_QPX_DEVICE")) {
        std::string list(env);
        std::size_t start = 0;
        // Empty segments are skipped: "a::b:" yields a and b. After the last segment, start ends
        // one past the size, which stops the loop.
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(':', start), list.size());
            if (end > start) found.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    AppendGlob("/dev/ttyUSB*", found);
    AppendGlob("/dev/ttyACM*", found);
    std::vector<std::string> unique;
    // Keeps the first occurrence of each path, so a path named in the variable stays ahead of the
    // same glob match.
    for (const std::string& path : found) {
        bool seen = false;
        for (const std::string& u : unique) seen = seen || u == path;
        if (!seen) unique.push_back(path);
    }
    return unique;
}

bool QPXDevice::Identify(int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Pending input is discarded before the request, so earlier bytes on the line are not read as
    // its answer.
    m_Link->DiscardInput();
    const auto request = QPXProtocol::Encode(QPXProtocol::kIdentify);
    if (!m_Link->WriteAll(request.data(), request.size())) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::uint8_t buffer[256];
    std::size_t foreignBytes = 0;
    for (;;) {
        const long n = m_Link->ReadAvailable(buffer, sizeof buffer);
        // A read error fails the identification at once.
        if (n < 0) return false;
        if (n > 0) {
            m_Parser->frames.Feed(buffer, static_cast<std::size_t>(n));
            QPXProtocol::Frame frame;
            while (m_Parser->frames.Next(frame)) {
                QPXProtocol::Identification id;
                if (QPXProtocol::DecodeIdentification(frame, id)) {
                    // The first frame that decodes as an identification wins. Frames still
                    // buffered behind it stay in the parser for the first poll.
                    m_Config = DeviceConfig(id.modelNumber, id.modelCharacter, id.majorVersion, id.deviceName);
                    m_MinorFirmwareVersion = id.minorVersion;
                    return true;
                }
                // Key records sent before identification belong to nobody.
            }
            // A chatty foreign device is given up on early rather than parsed for ever.
            foreignBytes += static_cast<std::size_t>(n);
            // Counts every byte read, QPX frames included, so more than 4096 bytes without an
            // identification ends the wait before the deadline.
            if (foreignBytes > 4096) return false;
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        // Waits only as long as the deadline allows, then loops back to read.
        m_Link->WaitReadable(static_cast<int>(left));
    }
}

void QPXDevice::ReadAndParseLocked()
{
    if (!m_Connected) return;
    std::uint8_t buffer[512];
    std::size_t total = 0;
    // Reads 512 bytes at a time and stops once 64 KiB or more have arrived or the link is empty.
    // Whatever remains waits for the next poll.
    while (total < kMaxBytesPerPoll) {
        const long n = m_Link->ReadAvailable(buffer, sizeof buffer);
        if (n < 0) {
            // A device pulled out with a key held must not leave a release wait hanging.
            m_Connected = false;
            m_KeysDown.clear();
            break;
        }
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
        m_Parser->frames.Feed(buffer, static_cast<std::size_t>(n));
    }
    QPXProtocol::Frame frame;
    // Frames buffered before a read failure are still parsed and queued.
    while (m_Parser->frames.Next(frame)) {
        QPXProtocol::KeyRecord record;
        // Anything that is not a well-formed key record, including an identification, is dropped
        // here.
        if (!QPXProtocol::DecodeKeyRecord(frame, record)) continue;
        const auto key = std::make_pair(record.key, record.port);
        // A repeated press of the same key and port stays one entry, and releasing a key that is
        // not down changes nothing.
        if (record.pressed)
            m_KeysDown.insert(key);
        else
            m_KeysDown.erase(key);
        // At 4096 records the oldest is dropped before the new one goes in.
        if (m_Queue.size() >= kMaxQueuedResponses) m_Queue.pop_front();
        m_Queue.push_back(QPXResponse::Make(record.key, record.port, record.pressed, record.deviceTimeMs));
    }
}

void QPXDevice::SendLocked(const std::vector<std::uint8_t>& frame)
{
    // After the first failed write, no further frames are sent.
    if (m_Connected && !m_Link->WriteAll(frame.data(), frame.size())) m_Connected = false;
}

void QPXDevice::PollForResponse()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ReadAndParseLocked();
}

bool QPXDevice::HasQueuedResponses() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_Queue.empty();
}

QPXResponse QPXDevice::GetNextResponse()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // An empty queue yields a default record with both fields 0, which reads as key 0, port 0, a
    // release at time 0.
    if (m_Queue.empty()) return QPXResponse();
    const QPXResponse r = m_Queue.front();
    m_Queue.pop_front();
    return r;
}

void QPXDevice::ClearResponseQueue()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Queue.clear();
}

void QPXDevice::ResetRtTimer()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SendLocked(QPXProtocol::Encode(QPXProtocol::kResetTimer));
}

int QPXDevice::GetNumberOfKeysDown() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<int>(m_KeysDown.size());
}

void QPXDevice::SetQNodeInputMode(unsigned char mode)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SendLocked(QPXProtocol::Encode(QPXProtocol::kInputMode, {mode}));
}

std::string QPXDevice::GetPath() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Link->Description();
}

bool QPXDevice::IsConnected() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Connected;
}

}  // namespace Orbisk
