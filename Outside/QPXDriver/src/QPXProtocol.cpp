/*
 * Builds and parses the frames of the serial protocol. Encode writes the sync byte, type, length
 * and payload, then appends a check byte. The Encode helpers lay out identification and key-record
 * payloads little-endian, and the Decode functions read them back after checking type and size.
 * FrameParser collects bytes through Feed; Next searches for a sync byte, validates type, length
 * and check, and removes each frame it returns. Whenever a candidate fails, Next drops one byte so
 * it can resynchronise.
 */
#include "QPXDriver/QPXProtocol.h"

#include <algorithm>

namespace Orbisk {
namespace QPXProtocol {

namespace {
bool IsKnownType(std::uint8_t type)
{
    switch (type) {
        case kIdentify:
        case kInputMode:
        case kResetTimer:
        case kIdentification:
        case kKeyRecord: return true;
        default: return false;
    }
}
}  // namespace

std::vector<std::uint8_t> Encode(std::uint8_t type, const std::vector<std::uint8_t>& payload)
{
    // Payloads longer than 64 bytes are truncated, not rejected.
    const std::size_t length = std::min(payload.size(), kMaxPayload);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length + 4);
    bytes.push_back(kSync);
    bytes.push_back(type);
    bytes.push_back(static_cast<std::uint8_t>(length));
    unsigned sum = type + static_cast<unsigned>(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes.push_back(payload[i]);
        sum += payload[i];
    }
    // Makes type + length + payload + check equal 0 mod 256. For an identify frame the sum is
    // 0x49, so the check is 0xB7 and 0x49 + 0xB7 = 0x100. A sum already 0 mod 256 gives 0x100,
    // which the cast turns into 0.
    bytes.push_back(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
    return bytes;
}

std::vector<std::uint8_t> EncodeIdentification(const Identification& id)
{
    std::vector<std::uint8_t> payload{
        static_cast<std::uint8_t>(id.modelNumber & 0xFF), static_cast<std::uint8_t>((id.modelNumber >> 8) & 0xFF),
        static_cast<std::uint8_t>(id.modelCharacter), static_cast<std::uint8_t>(id.majorVersion),
        static_cast<std::uint8_t>(id.minorVersion)};
    // The name is cut at 59 bytes, so the 5 fixed bytes plus the name fit within the 64-byte
    // payload.
    const std::size_t nameBytes = std::min(id.deviceName.size(), kMaxNameBytes);
    for (std::size_t i = 0; i < nameBytes; ++i) payload.push_back(static_cast<std::uint8_t>(id.deviceName[i]));
    return Encode(kIdentification, payload);
}

std::vector<std::uint8_t> EncodeKeyRecord(const KeyRecord& record)
{
    const std::uint32_t t = record.deviceTimeMs;
    return Encode(kKeyRecord, {static_cast<std::uint8_t>(record.key), static_cast<std::uint8_t>(record.port),
                               static_cast<std::uint8_t>(record.pressed ? 1 : 0), static_cast<std::uint8_t>(t & 0xFF),
                               static_cast<std::uint8_t>((t >> 8) & 0xFF), static_cast<std::uint8_t>((t >> 16) & 0xFF),
                               static_cast<std::uint8_t>((t >> 24) & 0xFF)});
}

bool DecodeIdentification(const Frame& frame, Identification& out)
{
    // At least 5 bytes are required. Whatever follows them, possibly nothing, is the name.
    if (frame.type != kIdentification || frame.payload.size() < 5) return false;
    const auto& p = frame.payload;
    out.modelNumber = static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
    out.modelCharacter = static_cast<char>(p[2]);
    out.majorVersion = p[3];
    out.minorVersion = p[4];
    out.deviceName.assign(p.begin() + 5, p.end());
    return true;
}

bool DecodeKeyRecord(const Frame& frame, KeyRecord& out)
{
    // A key record must be exactly 7 bytes. Key, port and state are unsigned bytes, so keys decode
    // as 0..255.
    if (frame.type != kKeyRecord || frame.payload.size() != 7) return false;
    const auto& p = frame.payload;
    out.key = p[0];
    out.port = p[1];
    out.pressed = p[2] != 0;
    // Little-endian: the bytes E8 03 00 00 give 1000.
    out.deviceTimeMs = static_cast<std::uint32_t>(p[3]) | (static_cast<std::uint32_t>(p[4]) << 8) |
                       (static_cast<std::uint32_t>(p[5]) << 16) | (static_cast<std::uint32_t>(p[6]) << 24);
    return true;
}

void FrameParser::Feed(const std::uint8_t* data, std::size_t size)
{
    m_Buffer.insert(m_Buffer.end(), data, data + size);
}

bool FrameParser::Next(Frame& out)
{
    for (;;) {
        // Bytes before the first sync byte are discarded; with no sync byte at all, the buffer
        // empties.
        auto sync = std::find(m_Buffer.begin(), m_Buffer.end(), kSync);
        m_Buffer.erase(m_Buffer.begin(), sync);
        // Sync, type, length and check must all be present before anything can be judged.
        if (m_Buffer.size() < 4) return false;
        const std::uint8_t type = m_Buffer[1];
        const std::size_t length = m_Buffer[2];
        // An unknown type or oversized length is rejected before waiting for a payload, so one bad
        // header cannot stall the parser.
        if (!IsKnownType(type) || length > kMaxPayload) {
            m_Buffer.erase(m_Buffer.begin());
            continue;
        }
        // An incomplete frame stays buffered for a later Feed.
        if (m_Buffer.size() < length + 4) return false;
        unsigned sum = 0;
        // Sums type, length, payload and check. For example, 49 00 B7 totals 0x100, which passes.
        for (std::size_t i = 1; i < length + 4; ++i) sum += m_Buffer[i];
        if ((sum & 0xFF) != 0) {
            // Dropping only the sync byte lets a real frame that starts inside the rejected bytes
            // still be found.
            m_Buffer.erase(m_Buffer.begin());
            continue;
        }
        out.type = type;
        out.payload.assign(m_Buffer.begin() + 3, m_Buffer.begin() + 3 + static_cast<std::ptrdiff_t>(length));
        m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(length + 4));
        return true;
    }
}

}  // namespace QPXProtocol
}  // namespace Orbisk
