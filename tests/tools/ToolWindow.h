// The program's window for the tool tests: besides its menus and keys, the
// mouse pressed, moved and released on the canvas, and the project saved to
// bytes.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace qxtest {

inline void Pump()
{
    PumpEvents();
}

class ToolWindow : public ProgramWindow
{
public:
    explicit ToolWindow(int nSkillLevel = QX_SKILL_ADVANCED)
        : ProgramWindow(nSkillLevel)
    {
    }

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

    // The project as a save writes it now (the document's modified flag is
    // kept). A save ends the undo history, so undo tests compare FrameRecords.
    std::string SavedBytes()
    {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("qx_tools_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / "saved.ziv";
        const BOOL bModified = m_pDoc->IsModified();
        if (!m_pDoc->OnSaveDocument(path.string().c_str()))
            return std::string();
        m_pDoc->SetModifiedFlag(bModified);
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::filesystem::remove_all(folder);
        return bytes.str();
    }

private:
    bool m_bButtonDown = false;
};

// A test on the program's window with a 400 x 300 movie; the window closes
// after each test.
class ToolWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<ToolWindow>();
        ASSERT_NE(nullptr, m_w->Frame());
        m_pDoc = m_w->Doc();
        m_pFrame = m_w->Frame();
        m_pView = m_w->View();
        m_pDoc->m_nMovieWidth = 400;
        m_pDoc->m_nMovieHeight = 300;
    }
    void TearDown() override { m_w.reset(); }

    void Redraw()
    {
        m_pView->Invalidate(TRUE);
        Pump();
    }
    // Model units to the view's client point.
    QPoint At(float x, float y) const
    {
        const CPoint o = m_pFrame->m_ptMovieOrigin;
        const float z = m_pFrame->m_fZoom;
        return QPoint(o.x + static_cast<int>(x * z), o.y + static_cast<int>(y * z));
    }

    std::unique_ptr<ToolWindow> m_w;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CZivView* m_pView = nullptr;
};

} // namespace qxtest
