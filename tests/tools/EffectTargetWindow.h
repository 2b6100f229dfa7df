// The program's window with one object to give effects and attributes to:
// a movie clip or a drawn rectangle placed in the first key frame and
// selected there, and the effect dialogs' add menu driven as the author
// drives it.
#pragma once

#include "effects/Effect.h"
#include "effects/dialogs/FilterEffectsDlg.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "platform/Menu.h"
#include "platform/PopupDriver.h"
#include "support/DialogControls.h"
#include "tools/EditWindow.h"

#include <QAction>
#include <QMenu>

#include <string>

namespace qxtest {

class EffectTargetWindowTest : public EditWindowTest
{
protected:
    // A clip (or a blue 30 x 20 rectangle) placed at (x, y) in the first key
    // frame and selected there; its definition.
    CShapeParent* PlaceObject(bool bClip, float x = 0.0f, float y = 0.0f)
    {
        CShapeParent* pDef = nullptr;
        ShapeByFrame* pShape = nullptr;
        if (bClip) {
            auto* pClip = new CShapeSprite("clip");
            pClip->InitMovie(m_pDoc);
            pClip->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
            m_pDoc->AddShapeParent(pClip);
            pClip->GetClipMovie()->AppendNewKeyFrame();
            pShape = new CSpriteByFrame(pClip);
            pDef = pClip;
        } else {
            auto* pRect = new NSidedShape("box", 1);
            pRect->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
            m_pDoc->AddShapeParent(pRect);
            auto* pDrawn = new NSidedByFrame(pRect, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
            for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
                pDrawn->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pShape = pDrawn;
            pDef = pRect;
        }
        if (x != 0.0f || y != 0.0f) {
            pShape->SetXTranslate(x);
            pShape->SetYTranslate(y);
        }
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        SelectOnly(pShape);
        return pDef;
    }
    // The object alone selected, in every key frame.
    void SelectOnly(ShapeByFrame* pShape)
    {
        CGlobalUnselectShapes(m_pFrame).Execute();
        Frame(m_pFrame->m_nCurrentKeyFrame)->UnselectShapes(0);
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
    }
    // The short names of a filter list, joined by ", ".
    template <typename At>
    static std::string ShortNames(int nCount, At at)
    {
        std::string names;
        for (int i = 0; i < nCount; ++i) {
            CString name;
            at(i)->GetShortName(name);
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        return names;
    }
};

// Presses the filter dialog's add button and chooses the entry of the
// command from the menu it opens, as the author does.
inline void AddThroughMenu(CDialog& d, UINT nCommand)
{
    QxSetPopupDriver([nCommand](CMenu& menu) {
        for (QAction* pAction : menu.m_hMenu->actions())
            if (pAction->data().toUInt() == nCommand)
                pAction->trigger();
    });
    Click(d, CFilterEffectsDlg::IDC_ADD);
    QxSetPopupDriver(nullptr);
    PumpEvents();
}

} // namespace qxtest
