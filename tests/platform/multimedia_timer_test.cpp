// The periodic timer whose ticks run on a thread of their own: what its
// client is told and when, the periods it keeps to, and that a timer that
// goes away first stops and waits for its thread, so that no tick reaches
// a client that is gone.
#include "platform/MultimediaTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Notes every call, in order: "+" started, "t" a tick, "-" stopped.
class RecordingClient : public CMultimediaTimerCallback
{
public:
    explicit RecordingClient(int nTicksToRun) : m_nTicksToRun(nTicksToRun) {}
    ~RecordingClient() override { m_bGone = true; }

    bool OnTimer() override
    {
        // A tick after the client went would be a use after free.
        EXPECT_FALSE(m_bGone.load());
        Note('t');
        return ++m_nTicks < m_nTicksToRun;
    }
    void OnStarted() override { Note('+'); }
    void OnStopped() override { Note('-'); }

    std::string Calls()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_calls;
    }
    // Waits (2 s at most) until the calls end with the text.
    bool WaitFor(const std::string& ending)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            const std::string calls = Calls();
            if (calls.size() >= ending.size() && calls.compare(calls.size() - ending.size(), ending.size(), ending) == 0)
                return true;
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    void Note(char c)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_calls += c;
    }

    std::mutex m_mutex;
    std::string m_calls;
    int m_nTicks = 0;
    const int m_nTicksToRun;
    std::atomic<bool> m_bGone{false};
};

TEST(MultimediaTimer, AClientThatAsksToStopIsStoppedAtTheNextTick)
{
    struct Case
    {
        int nTicksToRun;      // the tick that answers false
        const char* calls;    // in full, once stopped
    };
    const Case cases[] = {
        {1, "+t-"},    // the play timer's one-shot wait of two periods
        {3, "+ttt-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        RecordingClient client(c.nTicksToRun);
        CMultimediaTimer timer(&client);
        UINT nError = 99;
        ASSERT_TRUE(timer.Start(5, nError, 1));
        EXPECT_EQ(0u, nError);
        ASSERT_TRUE(client.WaitFor("-"));
        // No tick after the stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(client.Calls(), c.calls);
        EXPECT_FALSE(timer.IsRunning());
    }
}

TEST(MultimediaTimer, StartAndStopTellTheClientOnlyWhatHappened)
{
    RecordingClient client(1000000);
    CMultimediaTimer timer(&client);
    // Stopping a timer that never ran tells nothing.
    timer.Stop();
    EXPECT_EQ(client.Calls(), "");
    UINT nError = 0;
    ASSERT_TRUE(timer.Start(1000, nError, 0));
    // A running timer started again is stopped first.
    ASSERT_TRUE(timer.Start(1000, nError, 0));
    EXPECT_EQ(client.Calls(), "+-+");
    timer.Stop();
    timer.Stop();
    EXPECT_EQ(client.Calls(), "+-+-");
    // Periods are kept to the device's range.
    ASSERT_TRUE(timer.Start(0, nError, 0));
    EXPECT_EQ(timer.GetDelay(), QX_TIMER_PERIOD_MIN);
    ASSERT_TRUE(timer.Start(QX_TIMER_PERIOD_MAX + 1, nError, QX_TIMER_PERIOD_MAX + 1));
    EXPECT_EQ(timer.GetDelay(), QX_TIMER_PERIOD_MAX);
}

// A timer destroyed while it ticks stops, tells its client, and waits for
// its thread before the client (made before it, so gone after it) goes.
TEST(MultimediaTimer, ATimerThatGoesFirstStopsBeforeItsClientGoes)
{
    for (int round = 0; round < 20; ++round) {
        RecordingClient client(1000000);
        {
            CMultimediaTimer timer(&client);
            UINT nError = 0;
            ASSERT_TRUE(timer.Start(1, nError, 1));
            ASSERT_TRUE(client.WaitFor("t"));
        }
        const std::string calls = client.Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), '-') << calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        EXPECT_EQ(client.Calls(), calls);
    }
}

} // namespace
