// The main window of a new document as the clip and button timeline tests
// drive it: menu entries chosen, bar buttons pressed, rectangles placed in
// a key frame, the audit trail read back.
#pragma once

#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeByFrame.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <utility>

namespace qxtest {

class SymbolTimelineTest : public ::testing::Test
{
protected:
    ProgramWindow w;
    CMainFrame* f = w.Frame();
    CZivDoc* doc = w.Doc();

    void Choose(UINT nID) { ASSERT_TRUE(ChooseMenuEntry(f, nID)) << nID; }
    void PressBarButton(CWnd* pBar, UINT nID)
    {
        QAction* pButton = FindBarButton(pBar, nID);
        ASSERT_NE(pButton, nullptr) << nID;
        pButton->trigger();
        PumpEvents();
    }
    // A selected 40 x 20 rectangle at (x, y) in key frame index of the
    // current movie.
    ShapeByFrame* AddRectangle(int index, float x, float y)
    {
        auto* pDef = new NSidedShape("R", 1);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 0, RGB(200, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        doc->GetKeyFrame(index)->AddShape(pShape);
        pShape->Select();
        f->UpdateSelectionState();
        return pShape;
    }
    CString LastAudit() const
    {
        const CAuditTrail& trail = doc->GetAuditTrail();
        return trail.GetCount() ? trail.GetEntry(trail.GetCount() - 1) : CString();
    }
};

} // namespace qxtest
