/*
 * Runs a callback periodically on a worker thread. Start launches Run, which sleeps until each
 * deadline and calls Tick; Stop raises m_bQuit and wakes it. m_lock guards the running state and
 * is held during callbacks, while m_waitMutex guards only m_bQuit.
 */
#include "platform/MultimediaTimer.h"

#include <algorithm>
#include <chrono>
#include <system_error>

CMultimediaTimer::CMultimediaTimer(CMultimediaTimerCallback* pCallback) : m_pCallback(pCallback) {}

CMultimediaTimer::~CMultimediaTimer()
{
    Stop();
    JoinWorker();
    m_bValid = false;
}

void CMultimediaTimer::JoinWorker()
{
    // A thread cannot join itself: after a Stop made inside OnTimer, Run ends by itself on seeing
    // m_bQuit.
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}

BOOL CMultimediaTimer::Start(UINT nDelay, UINT& nErrorCode, UINT nResolution)
{
    Stop();
    JoinWorker();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    nResolution = std::clamp(nResolution, QX_TIMER_PERIOD_MIN, QX_TIMER_PERIOD_MAX);
    nDelay = std::clamp(nDelay, QX_TIMER_PERIOD_MIN, QX_TIMER_PERIOD_MAX);
    (void)nResolution;   // the thread's sleep is as fine as the system allows
    m_nDelay = nDelay;
    {
        std::lock_guard<std::mutex> wait(m_waitMutex);
        m_bQuit = false;
    }
    m_bStopRequested = false;
    m_bRunning = true;
    try {
        m_worker = std::thread(&CMultimediaTimer::Run, this, nDelay);
    } catch (const std::system_error&) {
        m_bRunning = false;
        nErrorCode = QX_TIMER_ERROR_NOCANDO;
        return FALSE;
    }
    nErrorCode = 0;
    if (m_pCallback)
        m_pCallback->OnStarted();
    return TRUE;
}

void CMultimediaTimer::Run(UINT nDelay)
{
    const auto period = std::chrono::milliseconds(nDelay);
    auto next = std::chrono::steady_clock::now() + period;
    for (;;) {
        {
            std::unique_lock<std::mutex> wait(m_waitMutex);
            if (m_wake.wait_until(wait, next, [this] { return m_bQuit; }))
                return;
        }
        // Counted from the last deadline, so delays do not add up: with a 10 ms period, a tick
        // taking 4 ms is still followed by one at 20, not 24.
        next += period;
        Tick();
    }
}

void CMultimediaTimer::Tick()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_bValid || !m_bRunning)
        return;
    if (m_bStopRequested) {
        StopLocked();
        return;
    }
    if (m_pCallback && !m_pCallback->OnTimer())
        m_bStopRequested = true;
}

void CMultimediaTimer::StopLocked()
{
    m_bRunning = false;
    {
        // Without this mutex the wake could fall between Run's check of m_bQuit and its sleep, and
        // be lost until the deadline.
        std::lock_guard<std::mutex> wait(m_waitMutex);
        m_bQuit = true;
    }
    m_wake.notify_all();
    if (m_pCallback)
        m_pCallback->OnStopped();
    m_bStopRequested = false;
}

void CMultimediaTimer::Stop()
{
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (m_bRunning)
            StopLocked();
    }
    // Joined after m_lock is released, since the worker may be waiting for it in Tick.
    JoinWorker();
}

BOOL CMultimediaTimer::IsRunning() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_bRunning ? TRUE : FALSE;
}
