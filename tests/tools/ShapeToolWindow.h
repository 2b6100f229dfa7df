// The fixture of the shape and free-hand tool tests: the program's window
// (tests/tools/ToolWindow.h) and what those tests read back from it: the
// key frame's newest edit, canvas points in model units, curve counts.
#pragma once

#include "ToolWindow.h"

#include "file/ZivTagStream.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"
#include "view/ZivView.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qxtest {

class ShapeToolTest : public ::testing::Test
{
protected:
    CMainFrame* Frame() const { return m_window.Frame(); }
    CKeyFrame* KeyFrame() const { return m_window.Current(); }
    std::string SavedBytes() { return m_window.SavedBytes(); }
    bool ChooseMenu(UINT nID) { return m_window.ChooseMenu(nID); }
    // The key frames as the project file records them now: saving the
    // project itself ends the undo history, so undo tests compare these.
    std::string FrameRecords()
    {
        CZivDoc* pDoc = m_window.Doc();
        std::ostringstream text;
        ZivOutStream out(text, *pDoc);
        for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i)
            EXPECT_TRUE(pDoc->GetKeyFrame(i)->Save(out, pDoc, 0));
        return text.str();
    }

    // Press at from, steps moves evenly to to, release at to. A drag of the
    // selection starts only once the button was held past the view's hold
    // time: bHold waits for it after the press.
    void Drag(QPoint from, QPoint to, int steps = 5, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              bool bHold = false)
    {
        m_window.Mouse(QEvent::MouseButtonPress, from, modifiers);
        if (bHold) {
            QElapsedTimer clock;
            clock.start();
            while (Frame()->GetView()->m_nHoldTimer != 0 && !Frame()->GetView()->m_bHoldElapsed && clock.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        for (int k = 1; k <= steps; ++k)
            m_window.Mouse(QEvent::MouseMove, from + (to - from) * k / steps, modifiers);
        m_window.Mouse(QEvent::MouseButtonRelease, to, modifiers);
        Pump();
    }
    // The label of the key frame's newest edit, or empty.
    CString LastEditLabel() const
    {
        CModifiedFrame* pMod = KeyFrame() ? KeyFrame()->GetCurrentMod() : nullptr;
        return pMod ? pMod->m_strLabel : CString();
    }
    // The canvas point in model units.
    void ToModel(QPoint p, float& x, float& y) const
    {
        x = (static_cast<float>(p.x()) - static_cast<float>(Frame()->m_ptMovieOrigin.x)) / Frame()->m_fZoom;
        y = (static_cast<float>(p.y()) - static_cast<float>(Frame()->m_ptMovieOrigin.y)) / Frame()->m_fZoom;
    }
    static int CurveCount(const ShapeByFrame* pShape)
    {
        int n = 0;
        for (int i = 0; i < pShape->GetVertexCount(); ++i)
            n += pShape->GetVertex(i) && pShape->GetVertex(i)->IsCurve() ? 1 : 0;
        return n;
    }

    ToolWindow m_window;
};

} // namespace qxtest
