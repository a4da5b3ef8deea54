/*
 * Plays a serial device behind a pseudo-terminal so the driver can open its slave path like a real
 * line. The constructor opens and unlocks the master, makes it non-blocking, holds one slave
 * descriptor open in raw mode, starts the device clock and then the serving thread. Serve polls
 * the master, parses host frames and answers identify, reset-timer and input-mode commands
 * according to the personality. Press and Release stamp key records with the milliseconds since
 * the last clock start. m_WriteMutex serialises writes from the caller's thread and the serving
 * thread, and it also guards the master descriptor, so HangUp can close it while Serve runs.
 */
#include "SimulatedQNode.h"

#include "QPXDriver/QPXProtocol.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace Orbisk {
namespace Testing {

namespace {
// Steady-clock nanoseconds. The clock start and each key record's time use this same base, so only
// their difference matters.
std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SimulatedQNode::SimulatedQNode(const SimulatedQNodeIdentity& identity, Personality personality)
    : m_Identity(identity), m_Personality(personality)
{
    m_Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Open, grant and unlock must all succeed before the slave side can be opened by its name.
    if (m_Master < 0 || ::grantpt(m_Master) != 0 || ::unlockpt(m_Master) != 0)
        throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
    char name[128] = {};
    // Fills the slave's name, a /dev/pts path, into the local buffer; that name is the path the
    // driver opens.
    if (::ptsname_r(m_Master, name, sizeof name) != 0) throw std::runtime_error("pseudo-terminal has no name");
    m_Path = name;
    ::fcntl(m_Master, F_SETFL, ::fcntl(m_Master, F_GETFL) | O_NONBLOCK);
    // Keeping one slave descriptor open means the master never reads EIO between
    // the driver's opens, and the line starts raw, as a real serial adapter does.
    m_SlaveKeeper = ::open(m_Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_SlaveKeeper >= 0) {
        termios tio{};
        ::tcgetattr(m_SlaveKeeper, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_SlaveKeeper, TCSANOW, &tio);
    }
    // Device time counts from construction until the first reset-timer command.
    m_ClockStartNs = NowNs();
    // The thread starts last, so Serve sees the master descriptor, the path and the clock already
    // set.
    m_Thread = std::thread([this] { Serve(); });
}

SimulatedQNode::~SimulatedQNode()
{
    // The serving thread sees the stop flag within one 20 ms poll. Joining before HangUp lets the
    // thread finish while the master is still open.
    m_Stop = true;
    if (m_Thread.joinable()) m_Thread.join();
    HangUp();
    if (m_SlaveKeeper >= 0) ::close(m_SlaveKeeper);
}

void SimulatedQNode::HangUp()
{
    std::lock_guard<std::mutex> lock(m_WriteMutex);
    if (m_Master >= 0) {
        // The serving thread polls with a timeout and checks the descriptor under this lock.
        ::close(m_Master);
        m_Master = -1;
    }
    if (m_SlaveKeeper >= 0) {
        ::close(m_SlaveKeeper);
        m_SlaveKeeper = -1;
    }
}

void SimulatedQNode::Write(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(m_WriteMutex);
    if (m_Master < 0) return;
    std::size_t done = 0;
    int stalls = 0;
    // Loops over partial writes. EINTR retries at once. A full buffer or any other failure sleeps
    // 1 ms, and after 101 such stalls (about 100 ms) the remaining bytes are left unwritten.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_Master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (++stalls > 100) return;
            ::usleep(1000);
        }
    }
}

void SimulatedQNode::SendRaw(const std::vector<std::uint8_t>& bytes) { Write(bytes); }

std::chrono::steady_clock::time_point SimulatedQNode::SendKey(int key, int port, bool pressed)
{
    QPXProtocol::KeyRecord record;
    record.key = key;
    record.port = port;
    record.pressed = pressed;
    // Milliseconds since the clock start. For example, 1,500,000,000 ns after the start gives
    // 1500. The uint32 wraps after about 49.7 days.
    record.deviceTimeMs = static_cast<std::uint32_t>((NowNs() - m_ClockStartNs.load()) / 1000000);
    const auto bytes = QPXProtocol::EncodeKeyRecord(record);
    // Taken before the write, so it marks the moment just before the bytes are handed to the
    // master.
    const auto when = std::chrono::steady_clock::now();
    Write(bytes);
    return when;
}

std::chrono::steady_clock::time_point SimulatedQNode::Press(int key, int port) { return SendKey(key, port, true); }

std::chrono::steady_clock::time_point SimulatedQNode::Release(int key, int port) { return SendKey(key, port, false); }

void SimulatedQNode::Serve()
{
    QPXProtocol::FrameParser parser;
    std::uint8_t buffer[256];
    while (!m_Stop) {
        int fd;
        {
            std::lock_guard<std::mutex> lock(m_WriteMutex);
            fd = m_Master;
        }
        if (fd < 0) return;
        pollfd p{fd, POLLIN, 0};
        // The 20 ms poll bounds how long a stop request waits.
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) {
            if (p.revents & (POLLHUP | POLLERR)) ::usleep(5000);  // no slave open right now; wait for the next one
            continue;
        }
        ssize_t n;
        {
            // Checked again under the lock, because HangUp may have closed the master between the
            // poll and the read.
            std::lock_guard<std::mutex> lock(m_WriteMutex);
            if (m_Master < 0) return;
            n = ::read(m_Master, buffer, sizeof buffer);
        }
        // The master is non-blocking, so when there is nothing to read or a passing error occurs,
        // the thread sleeps 5 ms and polls again.
        if (n <= 0) {
            ::usleep(5000);
            continue;
        }
        // A foreign device ignores framing and replies to each chunk it reads with plain text,
        // which holds no sync byte for the driver's parser.
        if (m_Personality == Personality::Foreign) {
            static const char reply[] = "\r\nERROR\r\nOK\r\n";
            Write(std::vector<std::uint8_t>(reply, reply + sizeof reply - 1));
            continue;
        }
        // The parser keeps partial frames across reads, so a frame split over two reads is still
        // found.
        parser.Feed(buffer, static_cast<std::size_t>(n));
        QPXProtocol::Frame frame;
        while (parser.Next(frame)) {
            switch (frame.type) {
                case QPXProtocol::kIdentify:
                    // Counted for every personality, so a Silent device also counts the requests
                    // it never answers.
                    ++m_IdentifyRequests;
                    if (m_Personality == Personality::QNode) {
                        QPXProtocol::Identification id;
                        id.modelNumber = m_Identity.modelNumber;
                        id.modelCharacter = m_Identity.modelCharacter;
                        id.majorVersion = m_Identity.majorVersion;
                        id.minorVersion = m_Identity.minorVersion;
                        id.deviceName = m_Identity.deviceName;
                        Write(QPXProtocol::EncodeIdentification(id));
                    }
                    break;
                case QPXProtocol::kResetTimer:
                    // Later key records count from this moment.
                    m_ClockStartNs = NowNs();
                    ++m_TimerResets;
                    break;
                case QPXProtocol::kInputMode:
                    // An empty payload leaves the last mode in place but is still counted.
                    if (!frame.payload.empty()) m_LastInputMode = frame.payload[0];
                    ++m_InputModeCommands;
                    break;
                default: break;
            }
        }
    }
}

}  // namespace Testing
}  // namespace Orbisk
