/*
 * Ends the frame wait when the timer stops, if an application is set, and turns a frame rate into
 * a period: 25 gives 33 ms.
 */
#include "app/PlayTimer.h"

#include "app/ZivApp.h"

void CPlayTimerCallback::OnStopped()
{
    if (m_pApp)
        m_pApp->m_bWaitingForFrame = 0;
}

UINT PlayTimerDelay(int nFrameRate)
{
    return static_cast<UINT>(840 / (nFrameRate < 1 ? 1 : nFrameRate));
}
