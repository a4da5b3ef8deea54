/*
 * Drives the watcher that runs a piece of work once its watched window has been quiet for a whole
 * period. The fixture's work callback advances the fake clock by workTakesMs_, so a test controls
 * both when a period ends and how long the work seems to take. Key and Click hand events straight
 * to a window's handler, which is how activity reaches the watcher. The tests pin down the rules:
 * ticks while disabled do nothing, the first quiet period runs the work, later runs need new
 * activity followed by a quiet period, and work slower than the period switches the watcher off.
 */
#include "TestSupport.h"
#include "UserInterface/UtilityClasses/WindowSurveillorThatWaitsForInactivity.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Orbisk::WindowSurveillorThatWaitsForInactivity;

// Ticks are delivered by the test, which pumps no events between them, so the
// real timer's own ticks never arrive; the work's duration comes from a fake clock.
class InactivityWatcherTest : public ::testing::Test
{
protected:
    // Watching period; work that takes one millisecond longer than this switches the watcher off.
    static constexpr int kPeriodMs = 200;

    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Watched", wxPoint(30, 30), wxSize(300, 200));
        panel_ = new wxPanel(frame_);
        child_ = new wxPanel(panel_, wxID_ANY, wxPoint(0, 0), wxSize(50, 50));
        // The work counts its runs and moves the fake clock forward, which is how the watcher
        // measures the work's duration.
        watcher_ = std::make_unique<WindowSurveillorThatWaitsForInactivity>(panel_, kPeriodMs, [this] {
            ++runs_;
            nowMs_ += workTakesMs_;
        });
        watcher_->SetClock([this] { return nowMs_; });
    }
    void TearDown() override
    {
        // The watcher is reset before the frame is destroyed, so it goes away while its watched
        // panel still exists.
        watcher_.reset();
        frame_->Destroy();
    }

    void Tick()
    {
        // Builds a timer event from the watcher's own timer and processes it on the watcher, as
        // the real timer firing would.
        wxTimerEvent tick(watcher_->GetTimer());
        watcher_->ProcessEvent(tick);
    }
    void Key(wxWindow* target)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(key);
    }
    void Click(wxWindow* target)
    {
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(click);
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
    wxPanel* child_ = nullptr;
    std::unique_ptr<WindowSurveillorThatWaitsForInactivity> watcher_;
    int runs_ = 0;
    long long nowMs_ = 1000;
    long long workTakesMs_ = 0;
};

// A run needs a full tick period without activity since the last run: a key makes the next tick a
// busy period and only the one after runs the work, and a click counts the same as a key.
TEST_F(InactivityWatcherTest, RunsOnceAfterTheFirstQuietPeriodThenOnlyAfterNewActivity)
{
    Tick();
    EXPECT_EQ(runs_, 0) << "ticks while disabled are ignored";
    watcher_->Enable();
    Tick();
    EXPECT_EQ(runs_, 1);
    Tick();
    Tick();
    EXPECT_EQ(runs_, 1);

    Key(panel_);
    Tick();  // the period had activity
    EXPECT_EQ(runs_, 1);
    Tick();  // a whole quiet period
    EXPECT_EQ(runs_, 2);

    Click(panel_);
    Tick();
    Tick();
    EXPECT_EQ(runs_, 3);
}

TEST_F(InactivityWatcherTest, ContinuousTypingPostponesTheWork)
{
    watcher_->Enable();
    Tick();
    ASSERT_EQ(runs_, 1);
    for (int i = 0; i < 5; ++i) {
        Key(panel_);
        Tick();
    }
    EXPECT_EQ(runs_, 1);
    Tick();
    EXPECT_EQ(runs_, 2);
}

// Only events on the watched panel itself count; a key and a click on its child leave the run
// count at 1.
TEST_F(InactivityWatcherTest, EventsOfChildWindowsDoNotCount)
{
    watcher_->Enable();
    Tick();
    Key(child_);
    Click(child_);
    Tick();
    Tick();
    EXPECT_EQ(runs_, 1);
}

// Work of 201 ms against a 200 ms period switches the watcher off after its first run; later
// activity, ticks, and even Disable followed by Enable never run it again.
TEST_F(InactivityWatcherTest, WorkSlowerThanThePeriodSwitchesTheWatcherOffForGood)
{
    workTakesMs_ = kPeriodMs + 1;
    watcher_->Enable();
    Tick();
    EXPECT_EQ(runs_, 1);
    EXPECT_TRUE(watcher_->IsSwitchedOff());
    Key(panel_);
    Tick();
    Tick();
    watcher_->Disable();
    watcher_->Enable();
    Tick();
    EXPECT_EQ(runs_, 1);
}

// The key seen before the second Enable still makes the following tick a busy period; after
// Disable the timer is stopped and ticks are ignored, and after Enable(true) a single tick runs
// the work again.
TEST_F(InactivityWatcherTest, EnableOnARunningWatcherKeepsTheSeenActivityAndDisableStopsTicks)
{
    watcher_->Enable();
    Tick();
    Key(panel_);
    watcher_->Enable();  // already running: activity stays noted
    Tick();
    EXPECT_EQ(runs_, 1);
    watcher_->Disable();
    EXPECT_FALSE(watcher_->GetTimer().IsRunning());
    Tick();
    EXPECT_EQ(runs_, 1);
    watcher_->Enable(true);
    Tick();
    EXPECT_EQ(runs_, 2);
}

TEST_F(InactivityWatcherTest, AWatchedWindowDestroyedFirstIsHarmless)
{
    // Destroying the watched panel before the watcher must not fault when the watcher is reset
    // afterwards.
    auto* doomed = new wxPanel(frame_);
    auto watcher = std::make_unique<WindowSurveillorThatWaitsForInactivity>(doomed, kPeriodMs, [] {});
    doomed->Destroy();
    watcher.reset();
}

TEST_F(InactivityWatcherTest, TheRealTimerRunsTheWorkAfterAQuietPeriod)
{
    // A 20 ms period with the real timer and clock: WaitUntil pumps events, which lets the timer
    // fire until the work has run once.
    auto quick = std::make_unique<WindowSurveillorThatWaitsForInactivity>(panel_, 20, [this] { ++runs_; });
    quick->Enable();
    EXPECT_TRUE(TestSupport::WaitUntil([this] { return runs_ == 1; }));
}

}  // namespace
