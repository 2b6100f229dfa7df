// The overlay tests' window: the edit window with the real mouse on the
// canvas (presses, held moves and releases as the view receives them) and
// the start of an overlay through its Transforms menu entry.
#pragma once

#include "support/SymbolFixtures.h"
#include "tools/EditWindow.h"
#include "tools/Overlay.h"

#include <QMouseEvent>

#include <sstream>
#include <string>

namespace qxtest {

class OverlayWindowTest : public EditWindowTest
{
protected:
    // Key frames each holding a w x h rectangle, selected in the first.
    void OpenBoxes(const std::string& name, int nKeyFrames, int w, int h,
                   UINT nScope = MainFrameIds::kScopeThisFrame)
    {
        OpenMovie(name, nKeyFrames, w, h);
        if (nScope != MainFrameIds::kScopeThisFrame) {
            ASSERT_TRUE(ChooseScope(nScope));
        }
        SelectRectangle();
    }
    // The frame's records and the points of the symbol drawing the first
    // rectangle shows.
    std::string SymbolState()
    {
        std::ostringstream text;
        const ShapeByFrame* pDrawing = qxtest::SymbolMasterOf(Rect(0));
        text << pDrawing->GetX() << ' ' << pDrawing->GetY();
        for (int i = 0; i < pDrawing->GetVertexCount(); ++i)
            text << ' ' << pDrawing->GetVertex(i)->GetX() << ' ' << pDrawing->GetVertex(i)->GetY();
        return SavedBytes() + text.str();
    }
    template <class T> T* Start(UINT nID)
    {
        EXPECT_TRUE(ChooseMenu(nID)) << nID;
        auto* pOverlay = dynamic_cast<T*>(m_pFrame->FindOverlay(nID));
        EXPECT_NE(nullptr, pOverlay);
        EXPECT_EQ(static_cast<int>(nID), m_pFrame->m_nCurrentOverlay);
        // The handles are where the last paint put them.
        m_pView->Invalidate(TRUE);
        qxtest::PumpEvents();
        return pOverlay;
    }

    void Mouse(QEvent::Type type, QPoint p)
    {
        const bool bDown = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                           (type == QEvent::MouseMove && m_bButtonDown);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(p), QPointF(m_pView->GetWidget()->mapToGlobal(p)), button,
                      bDown ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_pView->GetWidget(), &e);
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            m_bButtonDown = true;
        else if (type == QEvent::MouseButtonRelease)
            m_bButtonDown = false;
    }
    // Press at a, moves on the line to b, the button still down.
    void PressAndMove(QPoint a, QPoint b, int nSteps = 5)
    {
        Mouse(QEvent::MouseButtonPress, a);
        for (int i = 1; i <= nSteps; ++i)
            Mouse(QEvent::MouseMove, a + (b - a) * i / nSteps);
    }
    void Release(QPoint p)
    {
        Mouse(QEvent::MouseButtonRelease, p);
        qxtest::PumpEvents();
    }
    void Drag(QPoint a, QPoint b, int nSteps = 5)
    {
        PressAndMove(a, b, nSteps);
        Release(b);
    }
    static QPoint Centre(const CRect& rc) { return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }
    CString StatusText() { return m_pFrame->GetStatusBar().GetPaneText(0); }

    bool m_bButtonDown = false;
};

} // namespace qxtest
