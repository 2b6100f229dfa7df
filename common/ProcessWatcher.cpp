#include "common/ProcessWatcher.h"

#include "platform/Wnd.h"

BOOL& QxEditorWatchFlag()
{
    static BOOL bWatch = FALSE;
    return bWatch;
}

UINT QxProcessTerminatedMessage()
{
    static const UINT nMessage =
        RegisterWindowMessage("UWM_PROCESS_TERMINATED-{F7113F80-6D03-11d3-9FDD-006067718D04}");
    return nMessage;
}

CProcessWatch* WaitInfo::Start(HANDLE hProcess, CWnd* pWnd, CZivApp* pApp)
{
    m_hProcess = hProcess;
    m_pWnd = pWnd;
    m_pApp = pApp;
    if (!m_Watch.Watch(hProcess, [this] { OnProcessEnded(); }))
        return nullptr;
    return &m_Watch;
}

void WaitInfo::OnProcessEnded()
{
    if (QxEditorWatchFlag() && m_pWnd)
        m_pWnd->PostMessage(QxProcessTerminatedMessage(), 0, reinterpret_cast<LPARAM>(m_hProcess));
}
