// Waiting on a web-browser control: its loads run in the background, so a
// test lets events through until the control has finished the loads it
// expects, or a time limit has passed.
#pragma once

#include "platform/WebBrowserCtrl.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace qxtest {

// TRUE when the control has ended at least nLoads loads and has stayed idle
// for a moment (a load that replaces another starts just after the first
// ends), within the time limit, which a slow first start of the browser
// engine on a loaded machine fits in.
inline BOOL WaitForPageLoads(const CWebBrowserCtrl& browser, int nLoads, int nTimeoutMs = 120000)
{
    QElapsedTimer clock, idle;
    clock.start();
    idle.invalidate();
    while (clock.elapsed() < nTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (browser.GetLoadCount() < nLoads || browser.GetBusy()) {
            idle.invalidate();
            continue;
        }
        if (!idle.isValid())
            idle.start();
        else if (idle.elapsed() >= 150)
            return TRUE;
    }
    return FALSE;
}

} // namespace qxtest
