// The program's window for the edit tests: a movie of rectangles in key
// frames, reached through the window's menus and keys as the author reaches
// it, and the project's saved bytes to compare states exactly.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "support/CanvasWindowFixture.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "file/ZivTagStream.h"
#include "tools/GlobalSelect.h"


#include <sstream>
#include <iterator>
#include <memory>
#include <string>

namespace qxtest {

class EditWindowTest : public CanvasWindowTest
{
protected:
    // Key frames each holding the same 60 x 40 rectangle (or of the size
    // given) at x 50, 150, ..., the first key frame current, scope This Frame.
    void OpenMovie(const std::string& name, int nKeyFrames, int nWidth = 60, int nHeight = 40)
    {
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        OpenWindow(name, RGB(255, 255, 255));
        std::vector<std::pair<int, float>> frames;
        for (int i = 0; i < nKeyFrames; ++i)
            frames.push_back({10, 50.0f + 100.0f * static_cast<float>(i)});
        BuildRectangleMovie(frames, RGB(200, 0, 0), nWidth, nHeight);
        if (m_pDoc->GetSceneCount() > 0)
            m_pDoc->GetScene(0)->SetFrameCount(nKeyFrames);
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        PumpEvents();
        Messages().Clear();
    }
    void TearDown() override
    {
        CloseWindow();
        PumpEvents();
        m_pApp.reset();
    }

    CKeyFrame* Frame(int i) const { return m_pDoc->GetKeyFrame(i); }
    ShapeByFrame* Rect(int i) const { return Frame(i)->GetShape(0); }

    // Chooses the scope command (This Frame 554, All Frames 557, ...).
    bool ChooseScope(UINT nID) { return ChooseMenu(nID); }
    // Selects the rectangle of the current key frame as a click does: the
    // other frames forget their selection, then the scope spreads it.
    void SelectRectangle()
    {
        CGlobalUnselectShapes unselect(m_pFrame);
        unselect.Execute();
        CGlobalSelectShape select(m_pFrame, Rect(m_pFrame->m_nCurrentKeyFrame));
        select.Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
    }

    QAction* MenuEntry(UINT nID) const { return FindMenuEntry(m_pFrame, nID); }
    bool IsMenuEnabled(UINT nID) const
    {
        QAction* pAction = MenuEntry(nID);
        return pAction && pAction->isEnabled();
    }
    bool ChooseMenu(UINT nID) { return ChooseMenuEntry(m_pFrame, nID); }
    void PressKey(int nKey, Qt::KeyboardModifiers modifiers) { PressKeyOn(m_pView->GetWidget(), nKey, modifiers); }

    // The key frames as the project file records them now. (Saving the
    // project itself ends the undo history, so the tests read the records
    // the save would write instead.)
    std::string SavedBytes()
    {
        std::ostringstream text;
        ZivOutStream out(text, *m_pDoc);
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            EXPECT_TRUE(Frame(i)->Save(out, m_pDoc, 0));
        return text.str();
    }

    // The box of the shapes of the current version of key frame i, and of
    // its selected shapes, in model units.
    CRect Box(int i) const
    {
        CRect rc;
        Frame(i)->GetShapesBounds(rc, CPoint(0, 0), 1.0f);
        return rc;
    }
    CRect SelectionBox(int i) const
    {
        CRect rc;
        Frame(i)->GetSelectionBounds(rc, CPoint(0, 0), 1.0f);
        return rc;
    }

    std::unique_ptr<CZivApp> m_pApp;
};

} // namespace qxtest
