#pragma once
// A pseudo-terminal standing in for the serial trigger interface of digital-output
// runs (link with util for openpty).

#include "TimeScale.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

// A pseudo-terminal standing in for the trigger interface: the run opens its far end,
// the test reads what arrives at the near one.
struct TriggerPty
{
    int master = -1;
    std::string path;
    TriggerPty()
    {
        int slave = -1;
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        termios tio{};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
        path = name;
        // Closing the far end would hang the line up until the run opens it again;
        // keeping it open here holds no lock the run needs.
        m_Slave = slave;
    }
    ~TriggerPty()
    {
        if (m_Slave >= 0) close(m_Slave);
        if (master >= 0) close(master);
    }
    // The bytes that arrive until `count` have, or a test has waited as long as it waits
    // for anything (TestSupport::kLostMs).
    std::vector<int> Read(std::size_t count) const
    {
        std::vector<int> bytes;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(TestSupport::kLostMs));
        while (bytes.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            unsigned char buffer[64];
            const ssize_t n = read(master, buffer, sizeof buffer);
            for (ssize_t i = 0; i < n; ++i) bytes.push_back(buffer[i]);
        }
        return bytes;
    }

private:
    int m_Slave = -1;
};
