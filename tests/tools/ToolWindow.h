// The program's window for the tool tests, made as the application makes
// it, with what a user does to it: menu entries chosen after their update
// ran, keys pressed on the canvas, the mouse pressed, moved and released on
// the canvas, and the project saved to bytes.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "view/ZivView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace qxtest {

inline void Pump()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class ToolWindow
{
public:
    explicit ToolWindow(int nSkillLevel = QX_SKILL_ADVANCED)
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
        Pump();
        Messages().Clear();
    }
    ~ToolWindow()
    {
        CDialog::SetModalDriver(nullptr);
        QxSetDocument(nullptr);
        m_pTemplate.reset();
        QxApp().nSkillLevel = QX_SKILL_ADVANCED;
        Pump();
        m_pApp.reset();
    }
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    CMainFrame* Frame() const { return m_pFrame; }
    CZivDoc* Doc() const { return m_pDoc; }
    CZivView* View() const { return m_pFrame->GetView(); }
    QWidget* Canvas() const { return View()->GetWidget(); }
    QMainWindow* Window() const { return qobject_cast<QMainWindow*>(m_pFrame->GetWidget()); }
    CKeyFrame* Current() const { return m_pDoc->GetKeyFrame(m_pFrame->m_nCurrentKeyFrame); }

    // Key frames up to the count, in the one scene, the first current.
    void MakeFrames(int nCount)
    {
        while (m_pDoc->GetKeyFrameCount() < nCount)
            m_pDoc->AppendNewKeyFrame();
        m_pDoc->GetScene(0)->SetFrameCount(nCount);
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        Pump();
    }

    // The menu bar's entry of a command after its menu's update ran.
    QAction* MenuEntry(UINT nID) const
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
        for (QAction* pTop : Window()->menuBar()->actions())
            if (pTop->menu())
                if (QAction* pFound = find(pTop->menu()))
                    return pFound;
        return nullptr;
    }
    // Chooses the entry as the user does; false when it is missing or disabled.
    bool ChooseMenu(UINT nID)
    {
        QAction* pAction = MenuEntry(nID);
        if (!pAction || !pAction->isEnabled())
            return false;
        pAction->trigger();
        Pump();
        return true;
    }
    // A key pressed and released on the canvas.
    void PressKey(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, nKey, modifiers, text);
        QCoreApplication::sendEvent(Canvas(), &press);
        QKeyEvent release(QEvent::KeyRelease, nKey, modifiers, text);
        QCoreApplication::sendEvent(Canvas(), &release);
        Pump();
    }

    // The mouse on the canvas, in client coordinates.
    void Mouse(QEvent::Type type, QPoint client, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(
                                             m_bButtonDown || type != QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(client), QPointF(Canvas()->mapToGlobal(client)), button, buttons, modifiers);
        QCoreApplication::sendEvent(Canvas(), &e);
        if (type == QEvent::MouseButtonPress)
            m_bButtonDown = true;
        else if (type == QEvent::MouseButtonRelease)
            m_bButtonDown = false;
    }
    void Click(QPoint client, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, client, modifiers);
        Mouse(QEvent::MouseButtonRelease, client, modifiers);
        Pump();
    }
    // Press at a, nSteps moves on the straight line to b, release at b.
    void Drag(QPoint a, QPoint b, int nSteps = 4)
    {
        Mouse(QEvent::MouseButtonPress, a);
        for (int i = 1; i <= nSteps; ++i)
            Mouse(QEvent::MouseMove, a + (b - a) * i / nSteps);
        Mouse(QEvent::MouseButtonRelease, b);
        Pump();
    }

    // The records of every key frame as the project file holds them.
    std::string FrameRecords() const
    {
        std::ostringstream text;
        ZivOutStream out(text, *m_pDoc);
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            m_pDoc->GetKeyFrame(i)->Save(out, m_pDoc, FALSE);
        return text.str();
    }

private:
    std::unique_ptr<CZivApp> m_pApp;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    bool m_bButtonDown = false;
};

} // namespace qxtest
