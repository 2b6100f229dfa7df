// The main window's list windows held suspended while the document replaces
// the objects they show (a project opened, a new project started): made
// before the change, the object marks the timeline's columns and rows out of
// date and closes the list windows, remembering which were open; when it
// goes, after the change, they are reopened or refilled for the content that
// stands then, whichever way the change ended.
#pragma once

#include "app/MainFrame.h"

class QxListWindowsSuspension
{
public:
    // pFrame: the main window, or null (no window: nothing to do).
    explicit QxListWindowsSuspension(CMainFrame* pFrame) : m_pFrame(pFrame)
    {
        if (!m_pFrame)
            return;
        m_pFrame->MarkTimelineFramesDirty();
        m_pFrame->MarkTimelineRowsDirty();
        m_pFrame->MarkTimelineEffectsDirty();
        m_pFrame->CloseListWindows();
    }
    ~QxListWindowsSuspension()
    {
        if (m_pFrame)
            m_pFrame->ReopenListWindows();
    }
    QxListWindowsSuspension(const QxListWindowsSuspension&) = delete;
    QxListWindowsSuspension& operator=(const QxListWindowsSuspension&) = delete;

private:
    CMainFrame* m_pFrame; // not owned
};
