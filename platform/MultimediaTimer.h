// A periodic timer whose ticks run on a thread of their own, for pacing that
// must not wait for the user-interface thread. A callback object answers
// each tick; answering false asks the timer to stop, which it does at the
// next tick. Start, Stop and the ticks are serialised by the timer's lock.
#pragma once

#include "platform/WinTypes.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class CMultimediaTimerCallback
{
public:
    virtual ~CMultimediaTimerCallback() = default;
    // One tick (on the timer's thread); false asks the timer to stop.
    virtual bool OnTimer() = 0;
    virtual void OnStarted() {}
    // The timer stopped (on the thread that stopped it).
    virtual void OnStopped() {}
};

// The timer device's smallest and largest period, in milliseconds.
constexpr UINT QX_TIMER_PERIOD_MIN = 1;
constexpr UINT QX_TIMER_PERIOD_MAX = 1000000;
// The error code of a timer that could not be made.
constexpr UINT QX_TIMER_ERROR_NOCANDO = 97;

class CMultimediaTimer
{
public:
    explicit CMultimediaTimer(CMultimediaTimerCallback* pCallback);
    // Stops a running timer.
    virtual ~CMultimediaTimer();
    CMultimediaTimer(const CMultimediaTimer&) = delete;
    CMultimediaTimer& operator=(const CMultimediaTimer&) = delete;

    // Stops a running timer, then ticks every nDelay ms (delay and
    // resolution are kept within the device's periods). FALSE, with the
    // error code, when the timer cannot be made.
    BOOL Start(UINT nDelay, UINT& nErrorCode, UINT nResolution);
    // Stops the timer (calling OnStopped) when it runs.
    void Stop();
    BOOL IsRunning() const;

    // The delay the last Start used.
    UINT GetDelay() const { return m_nDelay; }

private:
    void Run(UINT nDelay);
    void Tick();
    // With the lock held: ends the period and tells the callback.
    void StopLocked();
    void JoinWorker();

    CMultimediaTimerCallback* m_pCallback;
    mutable std::recursive_mutex m_lock;
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
    std::thread m_worker;
    bool m_bValid = true;
    bool m_bRunning = false;
    bool m_bStopRequested = false;
    bool m_bQuit = false;
    UINT m_nDelay = 0;
};
