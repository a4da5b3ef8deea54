/*
 * Exercises VTHwQpxDevice's detection and shared connections against simulated q-nodes, whose
 * device paths ScopedQpxDevicePaths lays out in a set order for each test. The simulated ports can
 * be silent, foreign, already held open elsewhere, answer as a wanted model, or answer as some
 * other device. The tests check which device detection returns and how long it takes, that one
 * connection per model is shared, that end-of-run hooks drop queued input, and that a hung-up
 * device can no longer be opened.
 */
#include "VTPlugInCommon/VTHwQpxDevice.h"

#include "QPXDriver/QPXDevice.h"
#include "ScopedQpxDevicePaths.h"
#include "SimulatedQNode.h"

#include "LengthenedTimeLimits.h"
#include "TestSupport.h"
#include "TimeScale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Orbisk::Testing::SimulatedQNode;
using Orbisk::Testing::SimulatedQNodeIdentity;
using TestSupport::ScopedQpxDevicePaths;
using VantrelSDK::VTHwQpxDevice;
using Clock = std::chrono::steady_clock;

namespace {
// Models detection is asked to prefer; 4410, used below, is deliberately not among them.
const std::vector<unsigned> kQNodeModels{5071, 5103, 5122};
// A simulated q-node answers as a loaded machine lets it: where every port answers, each
// identification waits for it as long as a test waits for anything.
constexpr int kHwIdentifyWaitMs = int(TestSupport::kLostMs);

// Builds the model number, model character and device name a simulated q-node reports when
// identified.
SimulatedQNodeIdentity Identity(unsigned model, char character, const std::string& name)
{
    SimulatedQNodeIdentity id;
    id.modelNumber = model;
    id.modelCharacter = character;
    id.deviceName = name;
    return id;
}
}  // namespace

TEST(VTHwQpxDevice, DetectionSkipsUselessPortsAndFindsTheQNodeBehindThem)
{
    SimulatedQNode silent(SimulatedQNodeIdentity(), SimulatedQNode::Personality::Silent);
    SimulatedQNode foreign(SimulatedQNodeIdentity(), SimulatedQNode::Personality::Foreign);
    SimulatedQNode busy;
    // Opened before detection starts, so the detector meets this port already in use.
    auto holder = Orbisk::QPXDevice::Open(busy.DevicePath(), kHwIdentifyWaitMs);  // another program's line
    ASSERT_TRUE(holder);
    SimulatedQNode qnode(Identity(5122, '4', "q-node 4"));
    // Each identification waits a loaded machine's lateness, which the silent and the
    // foreign port each take twice.
    const int leastIdentifyMs = int(TestSupport::kLateMs);
    const TestSupport::LengthenedTimeLimits limits{std::chrono::milliseconds(leastIdentifyMs)};
    // The q-node comes last, so detection must get past an absent path, a held port, a silent one
    // and a foreign one before reaching it.
    ScopedQpxDevicePaths env(
        {"/dev/ttyUSB-absent", busy.DevicePath(), silent.DevicePath(), foreign.DevicePath(), qnode.DevicePath()});

    VTHwQpxDevice hw;
    const auto start = Clock::now();
    auto found = hw.AutoDetectQpxModel(nullptr, kQNodeModels, "q-node", 2);
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    ASSERT_TRUE(found);
    EXPECT_EQ(5122u, found->GetModelID());
    EXPECT_EQ(wxString("q-node 4"), found->GetDisplayName());
    EXPECT_EQ(qnode.DevicePath(), found->GetDevicePath());
    // Two tries of the silent port, nothing more (counted by the port; the time-outs
    // of the tries take the rest, however slow the machine).
    EXPECT_LE(silent.IdentifyRequests(), 2);
    // Two tries each of the silent and foreign ports give 4 × leastIdentifyMs; the two extra
    // latenesses leave room for everything else.
    EXPECT_LT(tookMs, 4 * leastIdentifyMs + 2 * TestSupport::kLateMs);
    EXPECT_EQ(0, busy.IdentifyRequests() - 1);  // only the holder ever asked it
}

TEST(VTHwQpxDevice, AWantedModelWinsOverAnotherDeviceFoundFirst)
{
    SimulatedQNode other(Identity(4410, 'K', "KP response pad"));
    SimulatedQNode qnode(Identity(5071, '1', "q-node 1"));
    const TestSupport::LengthenedTimeLimits limits;
    ScopedQpxDevicePaths env({other.DevicePath(), qnode.DevicePath()});
    VTHwQpxDevice hw;
    // The other device comes first in path order, yet the wanted model 5071 is returned.
    auto found = hw.AutoDetectQpxModel(nullptr, kQNodeModels, "q-node", 2);
    ASSERT_TRUE(found);
    EXPECT_EQ(5071u, found->GetModelID());
}

TEST(VTHwQpxDevice, AnotherDeviceAloneIsDescribedSoTheCallerCanNameIt)
{
    SimulatedQNode other(Identity(4410, 'K', "KP response pad"));
    const TestSupport::LengthenedTimeLimits limits;
    ScopedQpxDevicePaths env({other.DevicePath()});
    VTHwQpxDevice hw;
    auto found = hw.AutoDetectQpxModel(nullptr, kQNodeModels, "q-node", 2);
    ASSERT_TRUE(found);
    // With no wanted model present, detection still returns the other device so its name can be
    // shown, but model 5103 is neither available nor openable.
    EXPECT_EQ(4410u, found->GetModelID());
    EXPECT_EQ(wxString("KP response pad"), found->GetDisplayName());
    EXPECT_FALSE(hw.IsModelAvailable(5103));
    EXPECT_FALSE(hw.OpenModel(5103));
}

TEST(VTHwQpxDevice, NothingConnectedGivesNull)
{
    // The only path does not exist, so detection, the availability check and opening all fail.
    ScopedQpxDevicePaths env({"/dev/ttyUSB-absent"});
    VTHwQpxDevice hw;
    EXPECT_FALSE(hw.AutoDetectQpxModel(nullptr, kQNodeModels, "q-node", 2));
    EXPECT_FALSE(hw.IsModelAvailable(5103));
    EXPECT_FALSE(hw.OpenModel(5103));
}

TEST(VTHwQpxDevice, OneConnectionPerModelIsSharedAndAGoneDeviceIsDropped)
{
    auto qnode = std::make_unique<SimulatedQNode>(Identity(5103, '2', "q-node 2"));
    const TestSupport::LengthenedTimeLimits limits;
    ScopedQpxDevicePaths env({qnode->DevicePath()});
    VTHwQpxDevice hw;
    ASSERT_TRUE(hw.IsModelAvailable(5103));
    auto a = hw.OpenModel(5103);
    auto b = hw.OpenModel(5103);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    // The availability check identified the device once; neither open, nor the detection below,
    // identifies it again.
    EXPECT_EQ(1, qnode->IdentifyRequests());
    ASSERT_TRUE(hw.AutoDetectQpxModel(nullptr, kQNodeModels, "q-node", 2));
    EXPECT_EQ(1, qnode->IdentifyRequests());

    // Stale input is dropped at the end of a run.
    qnode->Press(3);
    // Polls until the press shows as one key down, so there is input queued when the run ends.
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        a->PollForResponse();
        return a->GetNumberOfKeysDown() == 1;
    }));
    // The end-of-run hook drops that queued input, so nothing is left after the next poll.
    hw.OnEndExperimentBeforeBase();
    a->PollForResponse();
    EXPECT_FALSE(a->HasQueuedResponses());

    qnode->HangUp();
    TestSupport::WaitUntil([&] {
        a->PollForResponse();
        return !a->IsConnected();
    });
    // After the end-of-run hook, and with both shared handles released, model 5103 can no longer
    // be opened.
    hw.OnEndExperimentAfterBase();
    a.reset();
    b.reset();
    EXPECT_FALSE(hw.OpenModel(5103));
}
