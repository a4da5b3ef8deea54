/*
 * Checks how the q-node input plug-in behaves during a run: which device it opens, how simulated
 * key presses and releases become collected responses, and how flushing, waiting for released keys
 * and a missing device are handled. The plug-in is one shared object and the opened device sits in
 * the static VTSdkQpxInput::ms_pQpxPort, so the fixture resets that state and the run timer in
 * SetUp and TearDown. Each test creates SimulatedQNode devices, points detection at their paths
 * with ScopedQpxDevicePaths, and starts a run through StartRun. It then drives input and reads
 * results through the plug-in's poll function pointer and Collect.
 */
#include "QNodeTestHelpers.h"

#include "QPXDriver/QPXProtocol.h"
#include "VTPlugInCommon/VTTimer.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <thread>

#include "TestSupport.h"
#include "TimeScale.h"

using namespace VantrelSDK;
using Orbisk::Testing::SimulatedQNode;
using Clock = std::chrono::steady_clock;

namespace {

// How long the test waits for what the device or the plug-in does.
const std::chrono::milliseconds kQNodeRunWait{long(TestSupport::kLostMs)};

// Error text that the not-found tests expect to see in the log.
const char* const kNotFound = "Vantrel couldn't find a q-node with input connected to this computer.";

// The run's defined responses: the listed keys on port 3.
class DefinedKeys : public Interface_DREForPlugins
{
public:
    // Keys, on port 3, that count as defined responses.
    explicit DefinedKeys(std::set<int> keys) : m_Keys(std::move(keys)) {}
    // Gives 100 plus the key number for a key response from plug-in 2103 on port 3 whose key is in
    // the set, and the undefined id otherwise. For example, key 1 gives 101, which is the id
    // WithDefinedResponsesOnlyOtherLinesAreIgnored expects.
    int FindDefinedResponseID(int pluginID, const VTSdkBaseResponse& response) const override
    {
        // Null for a response that is not a key response, so such responses fall through to the
        // undefined id.
        const auto* key = dynamic_cast<const VTSdkDiscreteKeyResp*>(&response);
        if (pluginID == 2103 && key && key->GetPortNumber() == 3 && m_Keys.count(key->GetKeyNumber()))
            return 100 + key->GetKeyNumber();
        return VTSdkBaseResponse::GetUniqueIdForUndefined();
    }

private:
    std::set<int> m_Keys;
};

class QNodeRun : public ::testing::Test
{
protected:
    // The plug-in and the opened device outlive each test, so every test starts with no device, a
    // default-constructed settings suite (the empty edit changes nothing), no pending
    // cancellation, a reset timer and an empty log.
    void SetUp() override
    {
        QNodeTest::ForgetDevices();
        QNodeTest::ApplySettings([](VTSdkQpxInputSettings&) {});
        Vantrel::VTTimer::GetTimer().ClearCancellationKeypress();
        Vantrel::VTTimer::GetTimer().Reset();
        TestSupport::ClearLog();
    }
    void TearDown() override
    {
        // A cancellation signalled by a test would otherwise end the next test's release wait at
        // once.
        Vantrel::VTTimer::GetTimer().ClearCancellationKeypress();
        QNodeTest::ForgetDevices();
    }

    // Returns what OnStartExperiment returns: 0 when a device was opened, and -10 in the tests
    // where none is found.
    int StartRun()
    {
        RunningExperimentNecessities necessities;
        return plugin.OnStartExperiment(necessities);
    }

    // Calls the runtime's poll function until it reports a response (for as long as a test
    // waits for anything).
    bool PollUntilFound(RAII_InputDetectionForCyclingOverAllDevices* detection = nullptr)
    {
        auto poll = plugin.GetIsInputDetectedFunctionPtr();
        const auto deadline = Clock::now() + kQNodeRunWait;
        while (Clock::now() < deadline) {
            if (poll(detection)) return true;
            // The short sleep keeps the loop from spinning flat out while the device's input is
            // still on its way.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    // Calls the runtime's poll function `polls` times, as a run's loop does between two
    // frames: true when none reported a response. Each call returns, whatever the line
    // does, so a dead line is shown by a count of calls rather than by a time.
    bool PollsFindNothing(int polls)
    {
        auto poll = plugin.GetIsInputDetectedFunctionPtr();
        for (int i = 0; i < polls; ++i) {
            if (poll(nullptr)) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Reads what the device has sent until `keys` keys are down: input the test sent is
    // then waiting in the driver, however late a busy machine delivers it.
    bool WaitForKeysDown(int keys)
    {
        // With no opened device this returns false at once, without waiting.
        Orbisk::QPXDevice* device = VTSdkQpxInput::ms_pQpxPort.get();
        return device && TestSupport::WaitUntil([&] {
                   // Reading what has arrived updates the key-down count. The loop ends only when
                   // the count equals `keys` exactly.
                   device->PollForResponse();
                   return device->GetNumberOfKeysDown() == keys;
               });
    }

    // Polls for a while and tells whether any poll reported a response.
    bool AnyFoundWithin(std::chrono::milliseconds span)
    {
        auto poll = plugin.GetIsInputDetectedFunctionPtr();
        const auto deadline = Clock::now() + span;
        // The poll is written on the left of `||` so it runs on every pass, even after a find.
        // With `found || poll(...)` polling would stop at the first response, and later input
        // would stay unread.
        bool found = false;
        while (Clock::now() < deadline) found = poll(nullptr) || found;
        return found;
    }

    boost::shared_ptr<VTSdkDiscreteKeyResp> Collect(unsigned long long& time)
    {
        // Passes an empty defined-response pointer. `time` receives the response's time. The cast
        // gives null when the response is not a key response.
        auto response = plugin.OnGetCompleteResponse(time, boost::shared_ptr<Interface_DREForPlugins>());
        return boost::dynamic_pointer_cast<VTSdkDiscreteKeyResp>(response);
    }

    VTSdkQNodeInput& plugin = QNodeTest::PlugIn();
};

}  // namespace

// A saved path with configValue 0 is opened directly. The other q-node is listed first, so
// detection would have chosen model 5071. The second check waits for the saved device to receive
// the input mode the run sets.
TEST_F(QNodeRun, ASavedDeviceThatIsThereIsOpenedWithoutDetection)
{
    SimulatedQNode first(QNodeTest::Identity(5071, '1', 2, 21, "q-node 1"));
    SimulatedQNode saved(QNodeTest::Identity(5122, '4', 2, 21, "q-node 4"));
    QNodeTest::ScopedQpxDevicePaths env({first.DevicePath(), saved.DevicePath()});
    QNodeTest::ApplySettings([&](VTSdkQpxInputSettings& s) {
        s.modelID = 5122;
        s.portConfig.portName = saved.DevicePath();
        s.portConfig.configValue = 0;
    });
    ASSERT_EQ(0, StartRun()) << TestSupport::LogAsText();
    ASSERT_TRUE(VTSdkQpxInput::ms_pQpxPort);
    EXPECT_EQ(5122u, VTSdkQpxInput::ms_pQpxPort->GetDeviceConfig().GetModelNumber());
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return saved.LastInputMode() == 116; })) << int(saved.LastInputMode());
}

TEST_F(QNodeRun, ANameWithAnUnsetConfigurationMeansDetection)
{
    SimulatedQNode first(QNodeTest::Identity(5071, '1', 2, 21, "q-node 1"));
    SimulatedQNode saved(QNodeTest::Identity(5122, '4', 2, 21, "q-node 4"));
    // Unlike the previous test, the saved device is listed first here.
    QNodeTest::ScopedQpxDevicePaths env({saved.DevicePath(), first.DevicePath()});
    QNodeTest::ApplySettings([&](VTSdkQpxInputSettings& s) {
        s.modelID = 5122;
        s.portConfig.portName = saved.DevicePath();
        s.portConfig.configValue = VTHwSerialPortConfigInfo::CONFIG_UNSET;
    });
    ASSERT_EQ(0, StartRun()) << TestSupport::LogAsText();
    ASSERT_TRUE(VTSdkQpxInput::ms_pQpxPort);
    // Detection takes the first accepted model; the saved one is not consulted.
    EXPECT_EQ(5071u, VTSdkQpxInput::ms_pQpxPort->GetDeviceConfig().GetModelNumber());
    // A detected model is not written back into the settings by a run.
    EXPECT_EQ(5122, plugin.GetQpxSettings()->modelID);
}

// The listed path has no device behind it, so the run fails with -10, logs the not-found error and
// leaves no device open.
TEST_F(QNodeRun, NothingConnectedStopsTheRunWithAnError)
{
    QNodeTest::ScopedQpxDevicePaths env({"/dev/ttyUSB-absent"});
    EXPECT_EQ(-10, StartRun());
    EXPECT_TRUE(TestSupport::LogContains(kNotFound, wxLOG_Error)) << TestSupport::LogAsText();
    EXPECT_FALSE(VTSdkQpxInput::ms_pQpxPort);
}

// A device of another model answers identification. The run refuses it and names it, by the name
// it reported, in the error.
TEST_F(QNodeRun, AnotherModelIsNamedAndRefused)
{
    SimulatedQNode other(QNodeTest::Identity(4410, 'K', 3, 2, "KP response pad"));
    QNodeTest::ScopedQpxDevicePaths env({other.DevicePath()});
    EXPECT_EQ(-10, StartRun());
    EXPECT_TRUE(TestSupport::LogContains("Vantrel found an \"KP response pad\" but not a q-node that supports input.",
                                         wxLOG_Error))
        << TestSupport::LogAsText();
    EXPECT_FALSE(VTSdkQpxInput::ms_pQpxPort);
}

// With releases enabled, a press gives a type 1 response and its release a type 2 response, both
// for key 6 on port 3. The press time must fall between the run-timer readings taken before the
// press and after its collection.
TEST_F(QNodeRun, PressesAndReleasesBecomeResponsesWithTheRunTime)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    // Without this, the release would give no response.
    QNodeTest::ApplySettings([](VTSdkQpxInputSettings& s) { s.keySettings.SetRespondToPressesOnly(false); });
    ASSERT_EQ(0, StartRun());
    // Starts a trial, which resets the device clock and the response being assembled (see
    // TrialStartResetsTheDeviceClockAndTheResponse).
    plugin.OnStartTrial(TrialInfoNecessities());

    const unsigned long long before = Vantrel::VTTimer::GetTimer().GetElapsedTime();
    sim.Press(6);
    ASSERT_TRUE(PollUntilFound());
    unsigned long long time = 0;
    auto press = Collect(time);
    const unsigned long long after = Vantrel::VTTimer::GetTimer().GetElapsedTime();
    ASSERT_TRUE(press);
    EXPECT_EQ(1, press->GetResponseType());
    EXPECT_EQ(6, press->GetKeyNumber());
    EXPECT_EQ(3, press->GetPortNumber());
    EXPECT_FALSE(press->IsPluginStatic());
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
    // The response being assembled starts again from its defaults.
    EXPECT_EQ(-1, VTSdkQpxInput::ms_LastResponse.GetKeyNumber());

    sim.Release(6);
    ASSERT_TRUE(PollUntilFound());
    auto release = Collect(time);
    ASSERT_TRUE(release);
    EXPECT_EQ(2, release->GetResponseType());
    EXPECT_EQ(6, release->GetKeyNumber());
    // Each collection returns a new response object instead of handing back the same one again.
    EXPECT_NE(press.get(), release.get());
}

// In presses-only mode, the release is still read from the device: no later poll reports it,
// nothing is left queued, and the key-down count falls back to 0.
TEST_F(QNodeRun, WithPressesOnlyAReleaseIsConsumedAndDropped)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    QNodeTest::ApplySettings([](VTSdkQpxInputSettings& s) { s.keySettings.SetRespondToPressesOnly(true); });
    ASSERT_EQ(0, StartRun());
    sim.Press(2);
    sim.Release(2);
    ASSERT_TRUE(PollUntilFound());
    unsigned long long time = 0;
    EXPECT_EQ(1, Collect(time)->GetResponseType());
    // 100 ms of polling gives the release time to arrive and be consumed.
    EXPECT_FALSE(AnyFoundWithin(std::chrono::milliseconds(100)));
    EXPECT_FALSE(VTSdkQpxInput::ms_pQpxPort->HasQueuedResponses());
    EXPECT_EQ(0, VTSdkQpxInput::ms_pQpxPort->GetNumberOfKeysDown());
}

TEST_F(QNodeRun, WithDefinedResponsesOnlyOtherLinesAreIgnored)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    QNodeTest::ApplySettings([](VTSdkQpxInputSettings& s) { s.keySettings.SetAcceptOnlyDefinedResponses(true); });
    ASSERT_EQ(0, StartRun());
    DefinedKeys defined({1});
    // Carries DefinedKeys into the poll, so only key 1 on port 3 counts as defined.
    RAII_InputDetectionForCyclingOverAllDevices detection(&defined);
    auto poll = plugin.GetIsInputDetectedFunctionPtr();

    sim.Press(0);
    const auto deadline = Clock::now() + std::chrono::milliseconds(300);
    bool found = false;
    while (Clock::now() < deadline) found = poll(&detection) || found;
    EXPECT_FALSE(found);

    sim.Press(1);
    ASSERT_TRUE(PollUntilFound(&detection));
    unsigned long long time = 0;
    auto response = Collect(time);
    EXPECT_EQ(1, response->GetKeyNumber());
    // 101 is the id DefinedKeys gives key 1.
    EXPECT_EQ(101, response->GetResponseID());
}

// The press sets the response being assembled to key 4. Starting a trial puts it back to -1 and
// sends the device exactly one timer reset.
TEST_F(QNodeRun, TrialStartResetsTheDeviceClockAndTheResponse)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    ASSERT_EQ(0, StartRun());
    sim.Press(4);
    ASSERT_TRUE(PollUntilFound());
    EXPECT_EQ(4, VTSdkQpxInput::ms_LastResponse.GetKeyNumber());
    plugin.OnStartTrial(TrialInfoNecessities());
    EXPECT_EQ(-1, VTSdkQpxInput::ms_LastResponse.GetKeyNumber());
    // The wait allows for the reset to arrive late. The check that follows shows no second reset
    // was sent.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return sim.TimerResets() >= 1; }));
    EXPECT_EQ(1, sim.TimerResets());
}

// With no device, the poll is the plain static function. Polling, flushing, starting a trial,
// waiting for released keys and ending the run all return at once, and the release wait and the
// run's end both return 0.
TEST_F(QNodeRun, WithoutADeviceEverythingReturnsAtOnce)
{
    auto poll = plugin.GetIsInputDetectedFunctionPtr();
    ASSERT_EQ(&VTSdkQpxInput::IsResponsePadInputFound, poll);
    const auto start = Clock::now();
    EXPECT_FALSE(poll(nullptr));
    plugin.OnFlushInput();
    plugin.OnStartTrial(TrialInfoNecessities());
    EXPECT_EQ(0, plugin.WaitForAllKeysToBeReleased(nullptr));
    // Nothing waits for a device that is not there (a wait would be the device's time-outs,
    // or for ever); a busy machine may still take its time.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(long(TestSupport::kLateMs)));
    EXPECT_EQ(0, plugin.OnEndExperiment());
}

TEST_F(QNodeRun, FlushDropsWaitingInputQuietly)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    QNodeTest::ApplySettings([](VTSdkQpxInputSettings& s) { s.keySettings.SetRespondToPressesOnly(false); });
    ASSERT_EQ(0, StartRun());
    for (int k = 0; k < 8; ++k) sim.Press(k);
    // Waiting until all eight keys are down makes sure the input is in the driver, so the flush
    // has something to drop.
    ASSERT_TRUE(WaitForKeysDown(8));
    plugin.OnFlushInput();
    EXPECT_FALSE(AnyFoundWithin(std::chrono::milliseconds(50)));
    // An empty log shows the flush dropped the input without reporting anything.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
}

namespace {
// A device that never stops sending: every read brings another key record.
class EndlessKeysLink : public Orbisk::QPXLink
{
public:
    // The first read returns an identification frame for model 5103. Every later read returns one
    // key record on port 3. The key uses m_Count before the increment and `pressed` uses the same
    // old value. For example, count 0 gives key 0 pressed, count 1 gives key 1 released, and count
    // 8 gives key 0 pressed again.
    long ReadAvailable(std::uint8_t* buffer, std::size_t size) override
    {
        std::vector<std::uint8_t> frame;
        if (!m_Identified) {
            Orbisk::QPXProtocol::Identification id;
            id.modelNumber = 5103;
            id.modelCharacter = '2';
            id.majorVersion = 2;
            id.minorVersion = 21;
            id.deviceName = "endless q-node";
            frame = Orbisk::QPXProtocol::EncodeIdentification(id);
            m_Identified = true;
        } else {
            Orbisk::QPXProtocol::KeyRecord record;
            record.key = m_Count % 8;
            record.port = 3;
            record.pressed = (m_Count++ % 2) == 0;
            frame = Orbisk::QPXProtocol::EncodeKeyRecord(record);
        }
        // Copies at most `size` bytes of the frame and returns how many were copied.
        const std::size_t n = std::min(size, frame.size());
        std::copy(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        return static_cast<long>(n);
    }
    // The link always reports itself readable and writes always succeed, so a flush reading from
    // it never sees the input run dry.
    bool WaitReadable(int) override { return true; }
    bool WriteAll(const std::uint8_t*, std::size_t) override { return true; }
    void DiscardInput() override {}
    std::string Description() const override { return "endless"; }

private:
    bool m_Identified = false;
    int m_Count = 0;
};

boost::shared_ptr<Orbisk::QPXDevice> EndlessDevice()
{
    // Opens a device over the endless link.
    return Orbisk::QPXDevice::OpenOnLink(std::unique_ptr<Orbisk::QPXLink>(new EndlessKeysLink), 100);
}
}  // namespace

// A flush fed endless input stops at its time limit. The warning appears once per run: a second
// flush in the same run adds none, and a new run warns again.
TEST_F(QNodeRun, AFlushThatRunsOutOfTimeWarnsOncePerRun)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    // The run timer's injected clock: every reading is one millisecond later, so the
    // flush's limit is reached by counting, not by waiting.
    struct SteppingClock
    {
        std::atomic<unsigned long long> now{0};
        SteppingClock()
        {
            Vantrel::VTTimer::GetTimer().SetMicrosecondClockForTesting([this] { return now += 1000; });
        }
        // Clears the injected clock on leaving, so later code reads the timer's normal clock.
        ~SteppingClock() { Vantrel::VTTimer::GetTimer().SetMicrosecondClockForTesting({}); }
    };
    // Measures the flush in stepped readings. Each reading adds one millisecond, so `took` counts
    // how many times the clock was read, and the 101 to 110 range shows the flush gives up just
    // after its limit.
    auto flushTimed = [&] {
        SteppingClock clock;
        Vantrel::VTTimer& timer = Vantrel::VTTimer::GetTimer();
        const unsigned long long start = timer.GetElapsedTime();
        plugin.OnFlushInput();
        return static_cast<long long>(timer.GetElapsedTime() - start);
    };
    // Counts error records with exactly this text (each match adds 1).
    auto warnings = [] {
        int n = 0;
        for (const auto& record : TestSupport::RecordedLog())
            n += record.level == wxLOG_Error &&
                 record.text == "Flushing QPX input buffers took an unusually long time. \n\n"
                                "QPX responses occurring during ISI periods may have carried over into "
                                "subsequent events. \n\nPlease contact Orbisk Corp. for assistance if "
                                "this problem persists.";
        return n;
    };

    ASSERT_EQ(0, StartRun());
    // StartRun opened the simulated device. The endless device replaces it so the flush never sees
    // empty input.
    VTSdkQpxInput::ms_pQpxPort = EndlessDevice();
    ASSERT_TRUE(VTSdkQpxInput::ms_pQpxPort);
    const auto took = flushTimed();
    EXPECT_GE(took, 101);
    EXPECT_LT(took, 110) << "the flush stops as soon as its limit has passed";
    // A second flush in the same run must not add a warning.
    flushTimed();
    EXPECT_EQ(1, warnings()) << TestSupport::LogAsText();

    // A new run, with a fresh endless device, warns again.
    ASSERT_EQ(0, StartRun());
    VTSdkQpxInput::ms_pQpxPort = EndlessDevice();
    flushTimed();
    EXPECT_EQ(2, warnings()) << TestSupport::LogAsText();
}

// With keys 0 and 5 down, the wait keeps blocking after key 0 is released and ends only when key 5
// goes up, returning BLOCK_RELEASED.
TEST_F(QNodeRun, TheReleaseWaitEndsWhenTheLastKeyIsUp)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    ASSERT_EQ(0, StartRun());
    sim.Press(0);
    sim.Press(5);
    ASSERT_TRUE(WaitForKeysDown(2));
    // The wait runs on another thread so this thread can release keys while it blocks.
    auto waiting = std::async(std::launch::async, [&] { return plugin.WaitForAllKeysToBeReleased(nullptr); });
    EXPECT_EQ(std::future_status::timeout, waiting.wait_for(std::chrono::milliseconds(80)));
    sim.Release(0);
    EXPECT_EQ(std::future_status::timeout, waiting.wait_for(std::chrono::milliseconds(80)));
    sim.Release(5);
    ASSERT_EQ(std::future_status::ready, waiting.wait_for(kQNodeRunWait));
    EXPECT_EQ(Vantrel::VTTimer::BLOCK_RELEASED, waiting.get());
}

// A cancellation key press signalled while a key is held ends the release wait with
// BLOCK_CANCELLED. TearDown clears the signal afterwards.
TEST_F(QNodeRun, TheReleaseWaitGivesWayToTheCancellationKey)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    ASSERT_EQ(0, StartRun());
    sim.Press(3);
    ASSERT_TRUE(WaitForKeysDown(1));
    auto waiting = std::async(std::launch::async, [&] { return plugin.WaitForAllKeysToBeReleased(nullptr); });
    EXPECT_EQ(std::future_status::timeout, waiting.wait_for(std::chrono::milliseconds(80)));
    Vantrel::VTTimer::GetTimer().SignalCancellationKeypress();
    ASSERT_EQ(std::future_status::ready, waiting.wait_for(kQNodeRunWait));
    EXPECT_EQ(Vantrel::VTTimer::BLOCK_CANCELLED, waiting.get());
}

// Ending the run keeps the same device object and drops its unread input. The next run reuses that
// device without identifying it again, so only one identify request is ever made.
TEST_F(QNodeRun, EndOfRunKeepsTheDeviceForTheNextRun)
{
    SimulatedQNode sim;
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    ASSERT_EQ(0, StartRun());
    auto device = VTSdkQpxInput::ms_pQpxPort;
    sim.Press(1);
    ASSERT_TRUE(WaitForKeysDown(1));
    EXPECT_EQ(0, plugin.OnEndExperiment());
    EXPECT_EQ(device.get(), VTSdkQpxInput::ms_pQpxPort.get());
    EXPECT_FALSE(device->HasQueuedResponses());  // stale input is gone
    ASSERT_EQ(0, StartRun());
    EXPECT_EQ(device.get(), VTSdkQpxInput::ms_pQpxPort.get());
    EXPECT_EQ(1, sim.IdentifyRequests());
}

TEST_F(QNodeRun, AnUnpluggedDeviceIsFoundMissingAtTheNextStart)
{
    // Held through a pointer so the device can be destroyed in the middle of the run.
    auto sim = std::make_unique<SimulatedQNode>();
    QNodeTest::ScopedQpxDevicePaths env({sim->DevicePath()});
    ASSERT_EQ(0, StartRun());
    sim.reset();
    // Destroying the simulated device leaves the opened device with a dead line. Polling it 1000
    // times must return each time with nothing found.
    EXPECT_TRUE(PollsFindNothing(1000));  // polling a dead line neither throws, nor hangs, nor finds a key
    // With no live line, the release wait returns 0 instead of blocking.
    EXPECT_EQ(0, plugin.WaitForAllKeysToBeReleased(nullptr));
    EXPECT_EQ(-10, StartRun());
    EXPECT_TRUE(TestSupport::LogContains(kNotFound, wxLOG_Error));
}
