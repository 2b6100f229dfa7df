// The document's play timer: while the movie plays in the canvas, the play
// loop sets the application's frame-wait flag and starts the timer for each
// frame; the timer clears the flag when the frame's time is over (two
// periods after the start: the first tick asks it to stop, the second stops
// it), and the loop goes on to the next frame.
#pragma once

#include "platform/MultimediaTimer.h"

class CZivApp;

class CPlayTimerCallback : public CMultimediaTimerCallback
{
public:
    void SetApp(CZivApp* pApp) { m_pApp = pApp; }
    CZivApp* GetApp() const { return m_pApp; }

    bool OnTimer() override { return false; }
    void OnStarted() override {}
    void OnStopped() override;

private:
    CZivApp* m_pApp = nullptr;
};

class CPlayTimer : public CMultimediaTimer
{
public:
    explicit CPlayTimer(CPlayTimerCallback* pCallback) : CMultimediaTimer(pCallback) {}
    ~CPlayTimer() override = default;
};

// The period of the play timer for a frame rate: 840 / rate ms, truncated;
// a rate below 1 counts as 1.
UINT PlayTimerDelay(int nFrameRate);
// The timer's resolution in milliseconds.
constexpr UINT QX_PLAY_TIMER_RESOLUTION = 21;
