// Keys pressed in the floating windows that reach the main window's
// commands: releasing Up or Down in the List of Objects or the timeline
// window changes the depth of the selection, releasing R, S or T with Ctrl
// and Alt on the tool palette starts a transform (a plain R does nothing
// there), and Enter plays the movie, once for a held key. The keys of the
// main window's own table work in those windows too, but not in a text box.
#include "tools/EditWindow.h"

#include "app/ToolPalette.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

#include <map>
#include <string>

namespace {

using qxtest::PumpEvents;

class FloatingKeysTest : public qxtest::EditWindowTest
{
protected:
    // One key frame holding the objects A and B (A at the bottom), A selected.
    void OpenTwoObjects()
    {
        OpenMovie("float_keys", 3);
        CKeyFrame* pKey = Frame(0);
        while (pKey->GetShapeCount() > 0) {
            ShapeByFrame* pShape = pKey->GetShape(0);
            pKey->RemoveShape(pShape);
            delete pShape;
        }
        for (char c : {'A', 'B'}) {
            CShapeParent*& pDef = m_defs[c];
            pDef = new NSidedShape(std::string(1, c).c_str(), 1);
            m_pDoc->AddShapeParent(pDef);
            auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
            for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {0, 20}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            pShape->SetXTranslate(static_cast<float>(40 * (c - 'A')));
            ASSERT_TRUE(pKey->AddShape(pShape));
        }
        m_pDoc->GetCurrentMovie()->NumberParentsByFirstUse();
        CGlobalUnselectShapes unselect(m_pFrame);
        unselect.Execute();
        CGlobalSelectShape select(m_pFrame, pKey->FindShapeByParent(m_defs['A']));
        select.Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
    }
    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < Frame(0)->GetShapeCount(); ++i) {
            CString name;
            Frame(0)->GetShape(i)->GetParentShape()->GetName(name);
            order += name.GetString();
        }
        return order;
    }
    static void Send(QWidget* pTarget, QEvent::Type type, int nKey, Qt::KeyboardModifiers modifiers,
                     bool bAutoRepeat = false)
    {
        QKeyEvent event(type, nKey, modifiers, QString(), bAutoRepeat);
        QCoreApplication::sendEvent(pTarget, &event);
        PumpEvents();
    }

    std::map<char, CShapeParent*> m_defs;
};

TEST_F(FloatingKeysTest, ReleasingUpOrDownInTheListOfObjectsOrTheTimelineChangesTheDepth)
{
    OpenTwoObjects();
    struct Case
    {
        const char* name;
        UINT nMenu;
        CWnd* CMainFrame::*pWindow;
    };
    const Case cases[] = {
        {"list of objects", MainFrameIds::kListOfObjects, &CMainFrame::m_pShapesDlg},
        {"timeline", 638, &CMainFrame::m_pScoreDlg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ChooseMenu(c.nMenu));
        ASSERT_NE(nullptr, m_pFrame->*c.pWindow);
        QWidget* pWindow = (m_pFrame->*c.pWindow)->GetWidget();
        ASSERT_EQ("AB", Order());
        Send(pWindow, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        EXPECT_EQ("BA", Order());
        Send(pWindow, QEvent::KeyRelease, Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ("AB", Order());
        // Other keys stay with the window.
        Send(pWindow, QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
        EXPECT_EQ("AB", Order());
    }
}

TEST_F(FloatingKeysTest, CtrlAltReleasesOnThePaletteStartTheTransforms)
{
    OpenTwoObjects();
    m_pFrame->CreateToolPalette();
    PumpEvents();
    CToolsDlgBase* pPalette = m_pFrame->m_pToolsA;
    ASSERT_NE(nullptr, pPalette);
    struct Case
    {
        int nKey;
        Qt::KeyboardModifiers modifiers;
        int nOverlay;
    };
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Case cases[] = {
        {Qt::Key_R, Qt::NoModifier, 0},
        {Qt::Key_R, Qt::AltModifier, 0},
        {Qt::Key_R, Qt::ControlModifier, 0},
        {Qt::Key_R, ctrlAlt, static_cast<int>(MainFrameIds::kRotateOverlay)},
        {Qt::Key_S, ctrlAlt, static_cast<int>(MainFrameIds::kScaleOverlay)},
        {Qt::Key_T, ctrlAlt, static_cast<int>(MainFrameIds::kSlantOverlay)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKey);
        SCOPED_TRACE(static_cast<int>(c.modifiers));
        m_pFrame->EndCurrentMode(1, 1);
        ASSERT_EQ(0, m_pFrame->m_nCurrentOverlay);
        Send(pPalette->GetWidget(), QEvent::KeyRelease, c.nKey, c.modifiers);
        EXPECT_EQ(c.nOverlay, m_pFrame->m_nCurrentOverlay);
    }
    m_pFrame->CloseAllToolPalettes();
}

TEST_F(FloatingKeysTest, TheMainWindowsKeysWorkInItsFloatingWindowsButNotInATextBox)
{
    constexpr UINT kBringForward = 602;
    OpenTwoObjects();
    m_pFrame->CreateToolPalette();
    ASSERT_TRUE(ChooseMenu(638));
    PumpEvents();
    ASSERT_NE(nullptr, m_pFrame->m_pToolsA);
    ASSERT_NE(nullptr, m_pFrame->m_pScoreDlg);
    struct Case
    {
        const char* name;
        QWidget* pWindow;
    };
    const Case cases[] = {{"tool palette", m_pFrame->m_pToolsA->GetWidget()},
                          {"timeline", m_pFrame->m_pScoreDlg->GetWidget()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ChooseMenu(kBringForward));
        ASSERT_EQ("BA", Order());
        Send(c.pWindow, QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ("AB", Order()) << "Ctrl+Z undoes";
    }
    // A text box keeps the keys typed into it (the palette owns the box).
    auto* pBox = new QLineEdit(m_pFrame->m_pToolsA->GetWidget());
    ASSERT_TRUE(ChooseMenu(kBringForward));
    Send(pBox, QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ("BA", Order());
    m_pFrame->CloseAllToolPalettes();
}

TEST_F(FloatingKeysTest, EnterOnThePalettePlaysTheMovieButAHeldEnterDoesNotAgain)
{
    OpenTwoObjects();
    m_pDoc->m_nFrameRate = 50;
    m_pFrame->CreateToolPalette();
    PumpEvents();
    CToolsDlgBase* pPalette = m_pFrame->m_pToolsA;
    ASSERT_NE(nullptr, pPalette);
    CMainFrame* f = m_pFrame;

    // A repeated press (the key held down) posts nothing.
    Send(pPalette->GetWidget(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true);
    EXPECT_EQ(0, f->m_bPlaying);

    // The first press plays in a loop; the loop is stopped from a timer. The
    // timers go with the test.
    bool bLooping = false;
    QObject timerOwner;
    QTimer::singleShot(150, &timerOwner, [&] {
        bLooping = f->m_bPlayLoop != 0;
        f->StopPlay();
    });
    QTimer::singleShot(3000, &timerOwner, [&] { f->StopPlay(); });
    Send(pPalette->GetWidget(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(bLooping);
    EXPECT_EQ(0, f->m_bPlaying);
    m_pFrame->CloseAllToolPalettes();
}

} // namespace
