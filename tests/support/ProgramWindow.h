// The program's window as the document template makes it: a new document,
// the main window with its canvas view, and the document told its window;
// and what a user does to it: menu entries chosen after their menu's update
// ran, keys pressed on a widget.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "view/ZivView.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <functional>
#include <memory>

namespace qxtest {

// Lets the window deliver what was posted to it.
inline void PumpEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Lets the window run for ms milliseconds: its timers fire meanwhile.
inline void PumpEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The template owns the document and the window; pDoc and pFrame are null
// when either could not be made.
inline std::unique_ptr<CSingleDocTemplate> OpenProgramWindow(CZivDoc*& pDoc, CMainFrame*& pFrame)
{
    auto pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                          RUNTIME_CLASS(CZivView));
    pDoc = dynamic_cast<CZivDoc*>(pTemplate->OpenDocumentFile(nullptr, TRUE));
    pFrame = dynamic_cast<CMainFrame*>(pTemplate->GetFrame());
    if (pDoc)
        pDoc->m_pMainFrame = pFrame;
    return pTemplate;
}

// The menu bar's entry of a command, after the update of its menu ran as it
// runs before the menu shows; null when the menus have no such entry.
inline QAction* FindMenuEntry(CMainFrame* pFrame, UINT nID)
{
    std::function<QAction*(QMenu*)> find = [&](QMenu* pMenu) -> QAction* {
        Q_EMIT pMenu->aboutToShow();
        for (QAction* pAction : pMenu->actions()) {
            if (QMenu* pSub = pAction->menu()) {
                if (QAction* pFound = find(pSub))
                    return pFound;
            } else if (!pAction->isSeparator() && pAction->data().toUInt() == nID) {
                return pAction;
            }
        }
        return nullptr;
    };
    auto* pWindow = qobject_cast<QMainWindow*>(pFrame->GetWidget());
    for (QAction* pTop : pWindow->menuBar()->actions())
        if (pTop->menu())
            if (QAction* pFound = find(pTop->menu()))
                return pFound;
    return nullptr;
}

// Chooses the entry as the user does; false when it is missing or disabled.
inline bool ChooseMenuEntry(CMainFrame* pFrame, UINT nID)
{
    QAction* pAction = FindMenuEntry(pFrame, nID);
    if (!pAction || !pAction->isEnabled())
        return false;
    pAction->trigger();
    PumpEvents();
    return true;
}

// The tool bar action of a bar's button; null when the bar or the button
// is missing.
inline QAction* FindBarButton(CWnd* pBar, UINT nID)
{
    auto* pToolBar = pBar ? qobject_cast<QToolBar*>(pBar->GetWidget()) : nullptr;
    if (!pToolBar)
        return nullptr;
    for (QAction* pAction : pToolBar->actions())
        if (pAction->data().toUInt() == nID)
            return pAction;
    return nullptr;
}

// A key pressed and released while the widget has the keyboard.
inline void PressKeyOn(QWidget* pWidget, int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                       const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, nKey, modifiers, text);
    QCoreApplication::sendEvent(pWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, modifiers, text);
    QCoreApplication::sendEvent(pWidget, &release);
    PumpEvents();
}

// The program's window at a skill level, made as the application makes it
// (with the application object, which takes the framework's New, Open and
// Exit as in the running program), 1000 x 700 at (100, 100).
class ProgramWindow
{
public:
    explicit ProgramWindow(int nSkillLevel = QX_SKILL_ADVANCED)
    {
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        QxApp().nSkillLevel = nSkillLevel;
        if (CZivApp* pApp = QxGetZivApp())
            pApp->nSkillLevel = nSkillLevel;
        m_pTemplate = OpenProgramWindow(m_pDoc, m_pFrame);
        QxSetDocument(m_pDoc);
        if (m_pFrame) {
            m_pFrame->GetWidget()->setWindowState(Qt::WindowNoState);
            m_pFrame->GetWidget()->setGeometry(100, 100, 1000, 700);
        }
        PumpEvents();
        Messages().Clear();
    }
    ~ProgramWindow()
    {
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder(nullptr);
        QxSetDocument(nullptr);
        m_pTemplate.reset();
        QxApp().nSkillLevel = QX_SKILL_ADVANCED;
        PumpEvents();
        m_pApp.reset();
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    CMainFrame* Frame() const { return m_pFrame; }
    CZivDoc* Doc() const { return m_pDoc; }
    CZivView* View() const { return m_pFrame ? m_pFrame->GetView() : nullptr; }
    QWidget* Canvas() const { return View()->GetWidget(); }
    QMainWindow* Window() const { return qobject_cast<QMainWindow*>(m_pFrame->GetWidget()); }

    QAction* MenuEntry(UINT nID) const { return FindMenuEntry(m_pFrame, nID); }
    bool ChooseMenu(UINT nID) { return ChooseMenuEntry(m_pFrame, nID); }
    // A key pressed and released on the canvas.
    void PressKey(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        PressKeyOn(Canvas(), nKey, modifiers, text);
    }

protected:
    std::unique_ptr<CZivApp> m_pApp;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
};

// The program's window whose document the application's File > New, Open
// and the recent files act on, as in the running program.
class DocumentWindow : public ProgramWindow
{
public:
    explicit DocumentWindow(int nSkillLevel = QX_SKILL_ADVANCED) : ProgramWindow(nSkillLevel)
    {
        if (CZivApp* pApp = QxGetZivApp())
            pApp->AddDocTemplate(m_pTemplate.get());
    }
    ~DocumentWindow()
    {
        if (CZivApp* pApp = QxGetZivApp(); pApp && pApp->GetDocTemplate() == m_pTemplate.get())
            pApp->AddDocTemplate(nullptr);
    }
};

} // namespace qxtest
