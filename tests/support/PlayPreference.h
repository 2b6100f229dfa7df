// The Play preference (where Play in Web Browser and the previews show
// their page) set to the desktop's browser while the object lives, and put
// back after: tests that answer the desktop's opener choose it.
#pragma once

#include "app/ZivApp.h"

namespace qxtest {

class DesktopBrowserChosen
{
public:
    DesktopBrowserChosen() : m_saved(QxGetZivApp() ? QxGetZivApp()->nBrowser : 0)
    {
        if (CZivApp* pApp = QxGetZivApp())
            pApp->nBrowser = 1;
    }
    ~DesktopBrowserChosen()
    {
        if (CZivApp* pApp = QxGetZivApp())
            pApp->nBrowser = m_saved;
    }
    DesktopBrowserChosen(const DesktopBrowserChosen&) = delete;
    DesktopBrowserChosen& operator=(const DesktopBrowserChosen&) = delete;

private:
    int m_saved;
};

} // namespace qxtest
