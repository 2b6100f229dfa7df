// Effects > Fade/Size... and Effects > Spin/Rotate... as the author uses
// them: the dialog switches the selected object's transitions or spin and
// rotate effects on and off through their editors, makes room for a new
// effect's key frames, and puts everything back on Cancel; the editors'
// number boxes and their checks.
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "platform/Dialog.h"
#include "platform/Slider.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PlayerRun.h"
#include "tools/EditWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qxtest::Click;
using qxtest::DialogScript;
using qxtest::EditWindowTest;
using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kFadeSize = 637, kSpinRotate = 730, kNextFrame = 33211;
constexpr UINT kTransitionsDlg = 4526, kSpinRotateDlg = 4528, kFadeEditor = 473, kZoomEditor = 4358,
               kRotateEditor = 4371, kSpinEditor = 4372;

bool IsChecked(CCmdTarget* pTarget, UINT nID)
{
    int nCheck = 0;
    QxIsCommandEnabled(pTarget, nID, &nCheck);
    return nCheck == 1;
}

class EffectSwitchesTest : public EditWindowTest
{
protected:
    // A 30 x 20 rectangle of a definition of its own in the key frames,
    // selected in the first of them, which becomes the current key frame.
    CShapeParent* PlaceObject(const std::vector<int>& frames)
    {
        auto* pDef = new NSidedShape("E", 1);
        pDef->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pDef);
        ShapeByFrame* pFirst = nullptr;
        for (int f : frames) {
            auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
            for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
                pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
            pShape->SetXTranslate(300.0f);
            pShape->SetYTranslate(200.0f);
            EXPECT_TRUE(Frame(f)->AddShape(pShape));
            if (!pFirst)
                pFirst = pShape;
        }
        m_pFrame->SetCurrentKeyFrame(frames.front(), 0, 1, 0, 1, 1, 0);
        CGlobalUnselectShapes(m_pFrame).Execute();
        CGlobalSelectShape(m_pFrame, pFirst).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
        return pDef;
    }
    // Selects the object again in the current key frame (the commands end
    // with the object select tool, which starts without a selection).
    void Reselect(CShapeParent* pDef)
    {
        CGlobalUnselectShapes(m_pFrame).Execute();
        CGlobalSelectShape(m_pFrame, Frame(m_pFrame->m_nCurrentKeyFrame)->FindShapeByParent(pDef)).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
    }
    std::string Holding(const CShapeParent* pDef) const
    {
        std::string marks;
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            marks += Frame(i)->FindShapeByParent(const_cast<CShapeParent*>(pDef)) ? '1' : '0';
        return marks;
    }
};

// The fade editor's answer: key frames and "Add frames if needed", then OK.
DialogScript::Step FadeEditor(int nFrames, BOOL bAddFrames)
{
    return [=](CDialog& d) {
        d.SetDlgItemText(1385, std::to_string(nFrames).c_str());
        d.CheckDlgButton(1387, bAddFrames ? BST_CHECKED : BST_UNCHECKED);
        Click(d, IDOK);
    };
}

TEST_F(EffectSwitchesTest, AFadeInThroughTheMenuCarriesTheObjectOnAndAddsAKeyFrame)
{
    struct Case
    {
        const char* name;
        BOOL bAddFrames;
        const char* holding;
    };
    const Case cases[] = {
        {"with added frames", 1, "111"},
        {"without", 0, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMovie(std::string("qx_switch_fade_") + c.name, 2);
        CShapeParent* pDef = PlaceObject({0});
        m_pDoc->SetModifiedFlag(FALSE);
        DialogScript script({{kTransitionsDlg,
                              [](CDialog& d) {
                                  Click(d, 1702);
                                  EXPECT_TRUE(d.GetDlgItem(1708)->IsWindowEnabled());
                                  Click(d, IDOK);
                              }},
                             {kFadeEditor, [&c](CDialog& d) {
                                  // A new fade's editor offers "Add frames if needed".
                                  EXPECT_TRUE(d.GetDlgItem(1387)->IsWindowVisible());
                                  CString caption;
                                  d.GetWindowText(caption);
                                  EXPECT_STREQ(caption, "Initial Fade In");
                                  FadeEditor(2, c.bAddFrames)(d);
                              }}});
        EXPECT_FALSE(IsChecked(m_pFrame, kFadeSize));
        ASSERT_TRUE(ChooseMenu(kFadeSize));
        EXPECT_EQ(c.holding, Holding(pDef));
        ASSERT_EQ(1, pDef->GetTransitionCount());
        EXPECT_TRUE(pDef->GetTransition(0)->IsFadeIn());
        EXPECT_EQ(2, pDef->GetTransition(0)->GetFrameCount());
        EXPECT_EQ(c.bAddFrames, pDef->GetTransition(0)->GetAddFrames());
        EXPECT_TRUE(m_pDoc->IsModified());
        // Each key frame, the added one too, is named by its number on the
        // navigation bar as Edit > Next Frame reaches it.
        for (int f = 0; f < m_pDoc->GetKeyFrameCount(); ++f) {
            if (f > 0)
                ASSERT_TRUE(ChooseMenu(kNextFrame));
            EXPECT_EQ(CString((" Key frame " + std::to_string(f + 1)).c_str()), m_pFrame->m_pNavBar->GetFrameText());
        }
        TearDown();
    }
}

// Cancel and the close box put the object's transitions back exactly,
// whatever was switched and edited in between.
TEST_F(EffectSwitchesTest, CancelChangesNoSavedByte)
{
    for (const bool bClose : {false, true}) {
        SCOPED_TRACE(bClose ? "close box" : "Cancel");
        OpenMovie(bClose ? "qx_switch_close" : "qx_switch_cancel", 4);
        CShapeParent* pDef = PlaceObject({0, 1, 2, 3});
        auto* pFade = new CFadeIn;
        pFade->SetFrameCount(3);
        pDef->AddTransition(pFade);
        auto* pZoom = new CZoomOut;
        pZoom->SetZoomPercent(800);
        pDef->AddTransition(pZoom);
        const std::string before = SavedBytes();
        DialogScript script({{kTransitionsDlg,
                              [bClose](CDialog& d) {
                                  EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(1702));
                                  EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(1707));
                                  EXPECT_FALSE(d.GetDlgItem(1709)->IsWindowEnabled());
                                  Click(d, 1702);   // fade in off
                                  Click(d, 1703);   // grow on, over 1 key frame
                                  Click(d, 1715);   // the zoom out edited
                                  if (bClose)
                                      d.SendMessage(WM_CLOSE);
                                  else
                                      Click(d, IDCANCEL);
                              }},
                             {kFadeEditor, FadeEditor(1, 0)},
                             {kZoomEditor, [](CDialog& d) {
                                  d.SetDlgItemText(1385, "3");
                                  Click(d, IDOK);
                              }}});
        ASSERT_TRUE(ChooseMenu(kFadeSize));
        EXPECT_EQ((std::vector<UINT>{kTransitionsDlg, kFadeEditor, kZoomEditor}), script.Seen());
        EXPECT_EQ(before, SavedBytes());
        ASSERT_EQ(2, pDef->GetTransitionCount());
        EXPECT_TRUE(pDef->GetTransition(0)->IsFadeIn());
        EXPECT_TRUE(pDef->GetTransition(1)->IsZoomOut());
        EXPECT_EQ(800, pDef->GetTransition(1)->GetZoomPercent());
        TearDown();
    }
}

// A size transition keeps the other of its end out, a motion script every
// transition and both spin and rotate; a cancelled editor adds nothing.
TEST_F(EffectSwitchesTest, RefusalsAndCancelledEditorsLeaveTheBoxOff)
{
    OpenMovie("qx_switch_refusals", 4);
    CShapeParent* pDef = PlaceObject({0, 1, 2, 3});
    pDef->AddTransition(new CExpand);
    DialogScript script({{kTransitionsDlg,
                          [](CDialog& d) {
                              Click(d, 1704);   // zoom in beside the grow
                              EXPECT_STREQ(Messages().Last(), "Not compatible with other size transition.");
                              EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(1704));
                              Click(d, 1705);   // fade out, whose editor is cancelled
                              EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(1705));
                              EXPECT_FALSE(d.GetDlgItem(1711)->IsWindowEnabled());
                              Click(d, IDOK);
                          }},
                         {kFadeEditor, [](CDialog& d) { Click(d, IDCANCEL); }}});
    ASSERT_TRUE(ChooseMenu(kFadeSize));
    ASSERT_EQ(1, pDef->GetTransitionCount());
    EXPECT_TRUE(pDef->GetTransition(0)->IsExpand());
    Reselect(pDef);
    EXPECT_TRUE(IsChecked(m_pFrame, kFadeSize));
    EXPECT_FALSE(IsChecked(m_pFrame, kSpinRotate));

    pDef->AddMotionScript(new CMotionScriptEffect);
    for (const auto& [nCommand, nTemplate, nBox] :
         {std::tuple{kFadeSize, kTransitionsDlg, 1705u}, {kSpinRotate, kSpinRotateDlg, 1703u}}) {
        Messages().Clear();
        Reselect(pDef);
        DialogScript refused({{nTemplate, [nBox = nBox](CDialog& d) {
                                   Click(d, nBox);
                                   EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(nBox));
                                   Click(d, IDOK);
                               }}});
        ASSERT_TRUE(ChooseMenu(nCommand));
        EXPECT_STREQ(Messages().Last(), "Not compatible with motion scripts.");
        EXPECT_EQ((std::vector<UINT>{nTemplate}), refused.Seen());
    }
    EXPECT_EQ(0, pDef->GetSpinRotateCount());
}

// A rotation over its first 4 key frames on an object in 2 of 10 key
// frames needs 3 more; checking a span unchecks "All frames".
TEST_F(EffectSwitchesTest, ARotationOverItsFirstKeyFramesMakesRoomForThem)
{
    OpenMovie("qx_switch_rotate", 10);
    CShapeParent* pDef = PlaceObject({2, 3});
    DialogScript script({{kSpinRotateDlg,
                          [](CDialog& d) {
                              Click(d, 1702);
                              Click(d, IDOK);
                          }},
                         {kRotateEditor, [](CDialog& d) {
                              EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(1551));
                              EXPECT_FALSE(d.GetDlgItem(1552)->IsWindowEnabled());
                              Click(d, 1549);
                              EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(1551));
                              EXPECT_TRUE(d.GetDlgItem(1552)->IsWindowEnabled());
                              Click(d, 1551);
                              EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(1549));
                              Click(d, 1549);
                              Click(d, IDOK);
                          }}});
    ASSERT_TRUE(ChooseMenu(kSpinRotate));
    EXPECT_EQ("0011111000", Holding(pDef));
    ASSERT_EQ(1, pDef->GetSpinRotateCount());
    const CEffect* e = pDef->GetSpinRotate(0);
    EXPECT_TRUE(e->IsRotate());
    EXPECT_EQ(1, e->GetInitialFramesFlag());
    EXPECT_EQ(0, e->GetAllFramesFlag());
    EXPECT_EQ(4, e->GetInitialFrameCount());
    EXPECT_EQ(90, e->GetDegrees());
}

TEST_F(EffectSwitchesTest, CancelAfterRemovingASpinAndAddingARotateRestoresTheSpin)
{
    OpenMovie("qx_switch_spin", 3);
    CShapeParent* pDef = PlaceObject({0, 1, 2});
    auto* pSpin = new CSpinEffect;
    pSpin->SetDegrees(30);
    pDef->AddSpinRotate(pSpin);
    const std::string before = SavedBytes();
    DialogScript script({{kSpinRotateDlg,
                          [](CDialog& d) {
                              EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(1703));
                              Click(d, 1703);
                              Click(d, 1702);
                              Click(d, IDCANCEL);
                          }},
                         {kRotateEditor, [](CDialog& d) { Click(d, IDOK); }}});
    ASSERT_TRUE(ChooseMenu(kSpinRotate));
    EXPECT_EQ(before, SavedBytes());
    ASSERT_EQ(1, pDef->GetSpinRotateCount());
    EXPECT_TRUE(pDef->GetSpinRotate(0)->IsSpin());
    EXPECT_EQ(30, pDef->GetSpinRotate(0)->GetDegrees());
}

// A new effect that carries the object on and appends key frames while the
// dialog is open: Cancel gives the movie back its key frames, their
// contents and their undo histories.
TEST_F(EffectSwitchesTest, CancelTakesBackTheKeyFramesTheDialogAdded)
{
    struct Case
    {
        const char* name;
        UINT nCommand, nDialog, nBox, nEditor;
        DialogScript::Step editor;
        const char* holdingWhileOpen;
    };
    const Case cases[] = {
        {"fade in", kFadeSize, kTransitionsDlg, 1702, kFadeEditor, FadeEditor(2, 1), "111"},
        {"rotate", kSpinRotate, kSpinRotateDlg, 1702, kRotateEditor,
         [](CDialog& d) {
             Click(d, 1549);
             d.SetDlgItemText(1552, "3");
             d.CheckDlgButton(1387, BST_CHECKED);
             Click(d, IDOK);
         },
         "1111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMovie(std::string("qx_switch_cancel_frames_") + c.name, 2);
        CShapeParent* pDef = PlaceObject({0});
        // An edit in each key frame, so that both have a history to lose.
        for (int f : {0, 1}) {
            m_pFrame->SetCurrentKeyFrame(f, 0, 1, 0, 1, 1, 0);
            Frame(f)->NewModFrame(FALSE, "edit", Frame(f)->NewEditNumber());
        }
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        Reselect(pDef);
        const std::string before = SavedBytes();
        const std::vector<CKeyFrame*> frames = {Frame(0), Frame(1)};
        const std::vector<int> undos = {Frame(0)->GetUndoCount(), Frame(1)->GetUndoCount()};
        ASSERT_GT(undos[1], 0);
        std::string holdingWhileOpen;
        DialogScript script({{c.nDialog,
                              [&](CDialog& d) {
                                  Click(d, c.nBox);
                                  holdingWhileOpen = Holding(pDef);
                                  Click(d, IDCANCEL);
                              }},
                             {c.nEditor, c.editor}});
        ASSERT_TRUE(ChooseMenu(c.nCommand));
        EXPECT_EQ(c.holdingWhileOpen, holdingWhileOpen);
        EXPECT_EQ("10", Holding(pDef));
        ASSERT_EQ(2, m_pDoc->GetKeyFrameCount());
        EXPECT_EQ(frames[0], Frame(0));
        EXPECT_EQ(frames[1], Frame(1));
        EXPECT_EQ(undos[0], Frame(0)->GetUndoCount());
        EXPECT_EQ(undos[1], Frame(1)->GetUndoCount());
        EXPECT_EQ(before, SavedBytes());
        EXPECT_EQ(0, pDef->GetTransitionCount() + pDef->GetSpinRotateCount());
        TearDown();
    }
}

// OK keeps the new effect's key frames: the key frame the object was
// carried into and the one appended are new, the object's own key frame is
// the one it was; it keeps its history unless key frames were appended.
TEST_F(EffectSwitchesTest, OkKeepsTheKeyFramesItDidNotChange)
{
    struct Case
    {
        const char* name;
        int nMovieFrames;
        const char* holding;
        bool bHistoryKept;
    };
    for (const Case& c : {Case{"appended", 2, "111", false}, Case{"carried only", 3, "111", true}}) {
        SCOPED_TRACE(c.name);
        OpenMovie(std::string("qx_switch_ok_frames_") + c.name, c.nMovieFrames);
        CShapeParent* pDef = PlaceObject({0});
        Frame(0)->NewModFrame(FALSE, "edit", Frame(0)->NewEditNumber());
        Reselect(pDef);
        CKeyFrame* pOwn = Frame(0);
        const int nUndo = Frame(0)->GetUndoCount();
        ASSERT_GT(nUndo, 0);
        DialogScript script({{kTransitionsDlg,
                              [](CDialog& d) {
                                  Click(d, 1702);
                                  Click(d, IDOK);
                              }},
                             {kFadeEditor, FadeEditor(2, 1)}});
        ASSERT_TRUE(ChooseMenu(kFadeSize));
        EXPECT_EQ(c.holding, Holding(pDef));
        EXPECT_EQ(pOwn, Frame(0));
        EXPECT_EQ(c.bHistoryKept, nUndo == Frame(0)->GetUndoCount());
        EXPECT_EQ(1, pDef->GetTransitionCount());
        TearDown();
    }
}

TEST_F(EffectSwitchesTest, TheCommandsWantOneSelectedObject)
{
    OpenMovie("qx_switch_selection", 2);
    PlaceObject({0});
    CGlobalSelectShape(m_pFrame, Rect(0)).Execute();
    m_pFrame->UpdateSelectionState();
    DialogScript script({});
    for (UINT nID : {kFadeSize, kSpinRotate}) {
        Messages().Clear();
        ASSERT_TRUE(ChooseMenu(nID));
        EXPECT_STREQ(Messages().Last(),
                     "Effects can be viewed or edited for a single selected shape. Reduce the selections to one.");
    }
    EXPECT_TRUE(script.Seen().empty());
}

// The editors' number boxes: typing is held within 0 to 999 (the degrees
// box takes what is typed), the arrows step the box's number, and OK checks
// the range; a zoom percentage outside the list stays.
TEST_F(EffectSwitchesTest, EditorBoxesHoldTheirNumbersAndOkChecksThem)
{
    OpenMovie("qx_switch_boxes", 2);
    const auto text = [](CDialog& d, UINT nID) {
        CString value;
        d.GetDlgItemText(static_cast<int>(nID), value);
        return std::string(value.GetString());
    };
    const auto arrow = [](CDialog& d, UINT nSpin, int nDelta) {
        dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(nSpin))->Step(nDelta);
    };

    CZoomIn zoom;
    zoom.SetZoomPercent(250);
    DialogScript boxes({{kZoomEditor, [&](CDialog& d) {
                            EXPECT_FALSE(d.GetDlgItem(1387)->IsWindowVisible());
                            CString selected;
                            d.GetDlgItemText(1504, selected);
                            EXPECT_STREQ(selected, "");
                            d.SetDlgItemText(1385, "1500");
                            EXPECT_EQ("999", text(d, 1385));
                            d.SetDlgItemText(1385, "998");
                            arrow(d, 1378, 1);
                            EXPECT_EQ("999", text(d, 1385));
                            arrow(d, 1378, -1);
                            arrow(d, 1378, -1);
                            EXPECT_EQ("997", text(d, 1385));
                            d.SetDlgItemText(1385, "0");
                            Messages().Clear();
                            Click(d, IDOK);
                            EXPECT_STREQ(Messages().Last(), "Enter an integer between 1 and 999.");
                            d.SetDlgItemText(1385, "999");
                            Click(d, IDOK);
                        }}});
    EXPECT_EQ(1, zoom.Edit(FALSE));
    EXPECT_EQ(999, zoom.GetFrameCount());
    EXPECT_EQ(250, zoom.GetZoomPercent());

    CRotateEffect rotate;
    DialogScript degrees({{kRotateEditor, [&](CDialog& d) {
                              d.SetDlgItemText(1529, "500");
                              EXPECT_EQ("500", text(d, 1529));
                              Messages().Clear();
                              Click(d, IDOK);
                              EXPECT_STREQ(Messages().Last(), "Enter an integer between 1 and 180.");
                              d.SetDlgItemText(1529, "45");
                              Click(d, 1549);
                              d.SetDlgItemText(1552, "999");
                              Click(d, IDOK);
                          }}});
    EXPECT_EQ(1, rotate.Edit(FALSE));
    EXPECT_EQ(45, rotate.GetDegrees());
    EXPECT_EQ(999, rotate.GetInitialFrameCount());

    // Unchanged: 0 for an existing effect, 1 for a new one; Cancel 0.
    CSpinEffect spin;
    DialogScript same({{kSpinEditor, [](CDialog& d) { Click(d, IDOK); }}});
    EXPECT_EQ(0, spin.Edit(FALSE));
    EXPECT_EQ(1, spin.Edit(TRUE));
    DialogScript cancelled({{kSpinEditor, [](CDialog& d) {
                                 Click(d, 1527);
                                 Click(d, IDCANCEL);
                             }}});
    EXPECT_EQ(0, spin.Edit(FALSE));
    EXPECT_EQ(0, spin.GetDirection());
}

} // namespace

namespace {

// The canvas at key frame i: the box of the pixels that are far from white,
// and how many of them are the rectangle's full red.
struct Painted
{
    QRect box;
    int fullRed = 0;
    int any = 0;
};

class EffectCanvasTest : public EditWindowTest
{
protected:
    Painted PaintAt(int i)
    {
        m_pFrame->SetCurrentKeyFrame(i, 0, 1, 0, 1, 1, 0);
        CGlobalUnselectShapes(m_pFrame).Execute();
        m_pDoc->NumberShapeOccurrences(i);
        m_pView->GetWidget()->repaint();
        PumpEvents();
        const QImage shot = m_pView->GetWidget()->grab().toImage();
        Painted p;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The rectangle is red (200, 0, 0): its green and blue say
                // how far it is faded toward white.
                if (c.red() - c.green() < 40 || c.green() != c.blue())
                    continue;
                ++p.any;
                if (c.green() < 30)
                    ++p.fullRed;
                p.box |= QRect(x, y, 1, 1);
            }
        return p;
    }
};

// Painted key frames: a fade in over 2 shows nothing, then the rectangle
// half faded, then in full; a zoom in from 500 percent paints it five
// times as large at first; a rotation by 90 degrees stands it on end.
TEST_F(EffectCanvasTest, KeyFramesPaintTheirEffectValues)
{
    OpenMovie("qx_effect_canvas_fade", 3);
    Rect(0)->GetParentShape()->AddTransition(new CFadeIn);
    Painted first = PaintAt(0), second = PaintAt(1), third = PaintAt(2);
    EXPECT_EQ(0, first.any);
    EXPECT_GT(second.any, 0);
    EXPECT_EQ(0, second.fullRed);
    EXPECT_GT(third.fullRed, 0);
    TearDown();

    OpenMovie("qx_effect_canvas_zoom", 3, 20, 10);
    Rect(0)->GetParentShape()->AddTransition(new CZoomIn);
    const Painted zoomed = PaintAt(0), own = PaintAt(2);
    ASSERT_GT(own.any, 0);
    EXPECT_NEAR(5.0, static_cast<double>(zoomed.box.width()) / own.box.width(), 0.5);
    TearDown();

    OpenMovie("qx_effect_canvas_rotate", 5, 60, 20);
    auto* pRotate = new CRotateEffect;
    pRotate->SetAllFramesFlag(0);
    pRotate->SetInitialFramesFlag(1);
    Rect(0)->GetParentShape()->AddSpinRotate(pRotate);
    const Painted upright = PaintAt(0), turned = PaintAt(1), stopped = PaintAt(4);
    EXPECT_GT(upright.box.width(), 2 * upright.box.height());
    EXPECT_GT(turned.box.height(), 2 * turned.box.width());
    EXPECT_GT(stopped.box.width(), 2 * stopped.box.height());
}

} // namespace

namespace {

constexpr UINT kExportSwf = 4000;

// A rectangle drawn with the rectangle tool in a new movie, given a fade in
// over 2 key frames from Effects > Fade/Size (which adds the key frame it
// needs), and the movie exported from File > Export SWF.
class FadeExportTest : public EffectSwitchesTest
{
protected:
    static constexpr UINT kRectangleTool = 32775;

    void SetUp() override
    {
        EffectSwitchesTest::SetUp();
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        OpenWindow("qx_fade_export", RGB(255, 255, 255));
        ASSERT_TRUE(ChooseMenu(kRectangleTool));
        QWidget* pCanvas = m_pView->GetWidget();
        const QPoint from = Canvas(60, 50), to = Canvas(160, 120);
        const auto mouse = [&](QEvent::Type type, QPoint at) {
            const bool bUp = type == QEvent::MouseButtonRelease;
            QMouseEvent e(type, QPointF(at), QPointF(pCanvas->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          bUp ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pCanvas, &e);
        };
        mouse(QEvent::MouseButtonPress, from);
        for (int k = 1; k <= 5; ++k)
            mouse(QEvent::MouseMove, from + (to - from) * k / 5);
        mouse(QEvent::MouseButtonRelease, to);
        PumpEvents();
        ASSERT_EQ(1, Frame(0)->GetShapeCount());
        m_pDefinition = Frame(0)->GetShape(0)->GetParentShape();
        Reselect(m_pDefinition);
        DialogScript script({{kTransitionsDlg,
                              [](CDialog& d) {
                                  Click(d, 1702);
                                  Click(d, IDOK);
                              }},
                             {kFadeEditor, FadeEditor(2, 1)}});
        ASSERT_TRUE(ChooseMenu(kFadeSize));
        ASSERT_EQ(1, m_pDefinition->GetTransitionCount());
        ASSERT_EQ(3, m_pDoc->GetKeyFrameCount());
    }
    // The canvas point of a movie point.
    QPoint Canvas(int x, int y) const
    {
        return QPoint(m_pFrame->m_ptMovieOrigin.x + static_cast<int>(x * m_pFrame->m_fZoom),
                      m_pFrame->m_ptMovieOrigin.y + static_cast<int>(y * m_pFrame->m_fZoom));
    }
    // The canvas as it shows key frame i.
    QImage CanvasAt(int i)
    {
        m_pFrame->SetCurrentKeyFrame(i, 0, 1, 0, 1, 1, 0);
        CGlobalUnselectShapes(m_pFrame).Execute();
        m_pFrame->UpdateSelectionState();
        m_pView->GetWidget()->repaint();
        PumpEvents();
        return m_pView->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    std::string Export()
    {
        const std::string path = (m_folder / "fade.swf").string();
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(ChooseMenu(kExportSwf));
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }

    CShapeParent* m_pDefinition = nullptr;
};

// Exporting leaves the canvas as it was: key frame 1 still shows nothing of
// the rectangle that fades in from it, and key frame 2 the rectangle in full.
TEST_F(FadeExportTest, ExportingLeavesTheCanvasAsItWas)
{
    const QImage first = CanvasAt(0), second = CanvasAt(1);
    Export();
    EXPECT_TRUE(CanvasAt(0) == first);
    EXPECT_TRUE(CanvasAt(1) == second);
    EXPECT_FALSE(second == first);   // the rectangle half faded in
}

// The file fades the rectangle in: drawn once and placed with a colour
// transform, it shows with no alpha in the first frame, with more from frame
// to frame and in full once the fade is over (frame 15, the third key
// frame).
TEST_F(FadeExportTest, TheFileFadesTheRectangleIn)
{
    const std::string path = Export();
    std::string frames;
    for (int f = 1; f <= 15; ++f)
        frames += (f > 1 ? "," : "") + std::to_string(f);
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("effect_looks_read.py", path, {frames}, true);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0) << read.Get("error");
    ASSERT_EQ("15", read.Get("frames"));
    std::vector<int> alpha;
    for (int f = 1; f <= 15; ++f) {
        const std::string fill = read.Get("frame[" + std::to_string(f) + "].depth[1].fill");
        ASSERT_NE(std::string::npos, fill.rfind(',')) << "frame " << f << ": " << fill;
        alpha.push_back(std::stoi(fill.substr(fill.rfind(',') + 1)));
    }
    EXPECT_EQ(0, alpha.front());
    EXPECT_EQ(255, alpha.back());
    EXPECT_TRUE(std::is_sorted(alpha.begin(), alpha.end()));
    EXPECT_LT(alpha[6], 200);   // half way, half faded
}

// The red of a picture's faded rectangle: the colour in the middle of what
// is not the white stage; 255 when the picture shows nothing.
int FillRed(const QImage& picture)
{
    QRect shown;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != QColor(255, 255, 255))
                shown |= QRect(x, y, 1, 1);
    return shown.isEmpty() ? 255 : picture.pixelColor(shown.center()).red();
}

// The canvas's Play Once and the exported file show the one fade: the
// rectangle's colour in every picture the canvas plays (captured as it
// plays, so none is skipped) is the file's fill at that frame over the
// white stage, the key frames' values at the key frames (0, 50 and 100%)
// and the same in-betweens. A level or two apart is the rounding of the
// two alphas (the file's in 256ths).
TEST_F(FadeExportTest, CanvasPlayShowsTheFilesFadeFrameByFrame)
{
    const std::string path = Export();
    const std::string shots = (m_folder / "shots").string();
    std::filesystem::create_directories(shots);
    m_pDoc->m_CaptureBase = CString((shots + "/shot").c_str());
    m_pDoc->m_CaptureExt = "png";
    m_pDoc->m_nCaptureNumber = 1;
    m_pDoc->m_nCaptureDigits = 3;
    m_pDoc->m_bCaptureWhilePlaying = 1;
    m_pFrame->m_bFastestSpeed = 1;
    ASSERT_TRUE(ChooseMenu(MainFrameIds::kPlayOnce));
    std::vector<int> canvas;   // the red of the rectangle's middle, picture by picture
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/shot%03d.png", n);
        const QImage picture(QString::fromStdString(shots + name));
        if (picture.isNull())
            break;
        canvas.push_back(FillRed(picture));
    }
    std::string frames;
    for (size_t f = 1; f <= canvas.size(); ++f)
        frames += (f > 1 ? "," : "") + std::to_string(f);
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("effect_looks_read.py", path, {frames}, true);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0) << read.Get("error");
    ASSERT_EQ(std::to_string(canvas.size()), read.Get("frames")) << "a picture for each frame of the file";
    std::vector<int> file;
    for (size_t f = 1; f <= canvas.size(); ++f) {
        const std::string fill = read.Get("frame[" + std::to_string(f) + "].depth[1].fill");
        const size_t comma = fill.find(',');
        ASSERT_NE(std::string::npos, fill.rfind(',')) << "frame " << f << ": " << fill;
        const int red = std::stoi(fill.substr(0, comma));
        const int alpha = std::stoi(fill.substr(fill.rfind(',') + 1));
        file.push_back(255 - (255 - red) * alpha / 255);
    }
    for (size_t f = 0; f < canvas.size(); ++f)
        EXPECT_NEAR(file[f], canvas[f], 2) << "frame " << f + 1;
}

// A text of one square glyph, 40 pixels across, teal, in a new movie,
// selected.
class OneGlyphTextTest : public EffectSwitchesTest
{
protected:
    void SetUpText(const char* name)
    {
        EffectSwitchesTest::SetUp();
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        OpenWindow(name, RGB(255, 255, 255));
        auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        pFont->SetLineHeight(60);
        m_pDoc->AddFont(pFont);
        auto* pGlyphParent = new CGlyphParent("g");
        m_pDoc->AddTextParent(pGlyphParent);
        auto* pGlyph = new CCharGlyph(pGlyphParent, 'A', 0, 0, 0, 1);
        for (auto [x, y] : {std::pair{0.0f, -40.0f}, {40.0f, -40.0f}, {40.0f, 0.0f}, {0.0f, 0.0f}})
            pGlyph->AddLineVertex(x, y, 0);
        pGlyph->SetAdvance(45);
        pFont->AddGlyph(pGlyph);
        auto* pText = new CShapeText("t", "A", pFont, 51, 0);
        pText->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 128, 128), 0, 0, 1);
        pShape->SetXTranslate(100.0f);
        pShape->SetYTranslate(120.0f);
        ASSERT_TRUE(Frame(0)->AddShape(pShape));
        m_pDefinition = pText;
        Reselect(m_pDefinition);
    }

    CShapeParent* m_pDefinition = nullptr;
};

// The text given the same fade in over 2 key frames from Effects >
// Fade/Size.
class TextFadeTest : public OneGlyphTextTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpText("qx_text_fade"));
        DialogScript script({{kTransitionsDlg,
                              [](CDialog& d) {
                                  Click(d, 1702);
                                  Click(d, IDOK);
                              }},
                             {kFadeEditor, FadeEditor(2, 1)}});
        ASSERT_TRUE(ChooseMenu(kFadeSize));
        ASSERT_EQ(1, m_pDefinition->GetTransitionCount());
        ASSERT_EQ(3, m_pDoc->GetKeyFrameCount());
    }
    // The red of the text on the canvas as it shows key frame i.
    int StillRed(int i)
    {
        m_pFrame->SetCurrentKeyFrame(i, 0, 1, 0, 1, 1, 0);
        CGlobalUnselectShapes(m_pFrame).Execute();
        m_pFrame->UpdateSelectionState();
        m_pView->GetWidget()->repaint();
        PumpEvents();
        const QImage canvas = m_pView->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const CRect stage = m_pFrame->m_rcMovieFrame;
        return FillRed(canvas.copy(stage.left, stage.top, stage.Width(), stage.Height()));
    }
};

// Key frames of a fading text at 0, 50 and 100% show so in the editor; the
// canvas's Play Once shows those values at the key frames and the frames
// between them step evenly from one to the next, and the exported movie,
// played in the independent player, shows the same at every frame. The
// player's pictures are its own rendering of the glyph (its edges
// anti-aliased its way), so the middle of the glyph is compared, within 3
// levels: a frame's step of the fade is about 18.
TEST_F(TextFadeTest, CanvasPlayAndTheFileShowTheKeyFramesValuesAndTheSameInBetweens)
{
    const int still[3] = {StillRed(0), StillRed(1), StillRed(2)};
    EXPECT_NEAR(255, still[0], 3);
    EXPECT_NEAR(128, still[1], 3);
    EXPECT_NEAR(0, still[2], 3);

    const std::string shots = (m_folder / "shots").string();
    std::filesystem::create_directories(shots);
    m_pDoc->m_CaptureBase = CString((shots + "/shot").c_str());
    m_pDoc->m_CaptureExt = "png";
    m_pDoc->m_nCaptureNumber = 1;
    m_pDoc->m_nCaptureDigits = 3;
    m_pDoc->m_bCaptureWhilePlaying = 1;
    m_pFrame->m_bFastestSpeed = 1;
    m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
    ASSERT_TRUE(ChooseMenu(MainFrameIds::kPlayOnce));
    std::vector<int> played;
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/shot%03d.png", n);
        const QImage picture(QString::fromStdString(shots + name));
        if (picture.isNull())
            break;
        played.push_back(FillRed(picture));
    }
    const int tweens = Frame(0)->GetTweenCount(m_pDoc);
    ASSERT_EQ(static_cast<size_t>(2 * (tweens + 1) + 1), played.size());
    // The key frames' values at the key frames, and even steps between.
    const int span = tweens + 1;
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(still[k], played[static_cast<size_t>(k * span)], 3) << "key frame " << k;
    for (size_t f = 0; f + 1 < played.size(); ++f) {
        const int k = static_cast<int>(f) / span, s = static_cast<int>(f) % span;
        const double expected = still[k] + (still[k + 1] - still[k]) * static_cast<double>(s) / span;
        EXPECT_NEAR(expected, played[f], 3) << "picture " << f + 1;
    }

    const std::string path = (m_folder / "fade.swf").string();
    qxtest::Choosers().QueuePath(path.c_str());
    ASSERT_TRUE(ChooseMenu(kExportSwf));
    ASSERT_TRUE(std::filesystem::exists(path)) << qxtest::Messages().Texts();
    std::string frames;
    for (size_t f = 1; f <= played.size(); ++f)
        frames += (f > 1 ? "," : "") + std::to_string(f);
    const std::string out = (m_folder / "played").string();
    ASSERT_EQ("", qxtest::PlayInPlayer({path}, frames, out));
    for (size_t f = 1; f <= played.size(); ++f) {
        const QImage picture(QString::fromStdString(out + "/fade-f" + std::to_string(f) + ".png"));
        ASSERT_FALSE(picture.isNull()) << "frame " << f;
        EXPECT_NEAR(played[f - 1], FillRed(picture), 3) << "frame " << f;
    }
}

// The box of a picture's teal pixels (the text's glyph); empty when none.
QRect TealBox(const QImage& picture)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() < 100 && c.green() > 90 && std::abs(c.green() - c.blue()) < 24)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The text given a spin from Effects > Spin/Rotate and a second key frame
// to spin over: the exported movie, played in the independent player,
// shows its first frame's glyph, not yet turned, where the canvas shows
// the first key frame's, within a pixel (the movie placed the text as if
// it stood at the canvas's corner, off the stage).
TEST_F(OneGlyphTextTest, ASpinningTextStartsWhereTheCanvasShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(SetUpText("qx_text_spin"));
    DialogScript script({{kSpinRotateDlg,
                          [](CDialog& d) {
                              Click(d, 1703);
                              Click(d, IDOK);
                          }},
                         {kSpinEditor, [](CDialog& d) { Click(d, IDOK); }}});
    ASSERT_TRUE(ChooseMenu(kSpinRotate));
    ASSERT_EQ(1, m_pDefinition->GetSpinRotateCount());
    ASSERT_TRUE(m_pDefinition->GetSpinRotate(0)->IsSpin());
    if (m_pDoc->GetKeyFrameCount() < 2) {
        Frame(0)->SetTweenCountRaw(6);
        m_pDoc->AppendNewKeyFrame();
        Frame(1)->AddShape(Frame(0)->FindShapeByParent(m_pDefinition)->CloneFrame());
    }
    m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
    CGlobalUnselectShapes(m_pFrame).Execute();
    m_pFrame->UpdateSelectionState();
    m_pView->GetWidget()->repaint();
    PumpEvents();
    const CRect stage = m_pFrame->m_rcMovieFrame;
    const QRect canvas = TealBox(m_pView->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(
        stage.left, stage.top, stage.Width(), stage.Height()));
    ASSERT_FALSE(canvas.isEmpty());

    const std::string path = (m_folder / "spin.swf").string();
    qxtest::Choosers().QueuePath(path.c_str());
    ASSERT_TRUE(ChooseMenu(kExportSwf));
    ASSERT_TRUE(std::filesystem::exists(path)) << qxtest::Messages().Texts();
    const std::string out = (m_folder / "played").string();
    ASSERT_EQ("", qxtest::PlayInPlayer({path}, "1", out));
    const QImage played(QString::fromStdString(out + "/spin-f1.png"));
    ASSERT_FALSE(played.isNull());
    const QRect shown = TealBox(played.convertToFormat(QImage::Format_RGB32));
    std::printf("spinning text at its first frame: (%d,%d)-(%d,%d) in the player, (%d,%d)-(%d,%d) on the canvas\n",
                shown.left(), shown.top(), shown.right(), shown.bottom(), canvas.left(), canvas.top(),
                canvas.right(), canvas.bottom());
    ASSERT_FALSE(shown.isEmpty()) << "the player shows no glyph";
    EXPECT_LE(std::abs(shown.left() - canvas.left()), 1);
    EXPECT_LE(std::abs(shown.top() - canvas.top()), 1);
    EXPECT_LE(std::abs(shown.right() - canvas.right()), 1);
    EXPECT_LE(std::abs(shown.bottom() - canvas.bottom()), 1);
}

// The player's run, in a suite of its own as it takes a while.
class FadeExportPlayTest : public FadeExportTest
{
};

// Played in the independent player, the rectangle is not to be seen in the
// first frame and shows in full colour in the last.
TEST_F(FadeExportPlayTest, ThePlayerShowsTheRectangleFadingIn)
{
    const std::string path = Export();
    const std::string out = (m_folder / "played").string();
    const std::string failure = qxtest::PlayInPlayer({path}, "1,15", out);
    ASSERT_EQ("", failure);
    const auto tinted = [&](int frame) {
        const QImage picture(QString::fromStdString(out + "/fade-f" + std::to_string(frame) + ".png"));
        EXPECT_FALSE(picture.isNull()) << "frame " << frame;
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The rectangle's fill is teal; over the white stage a
                // faded one is a paler teal.
                n += c.red() < 250 && c.green() > c.red() + 10 && std::abs(c.green() - c.blue()) < 12 ? 1 : 0;
            }
        return n;
    };
    EXPECT_EQ(0, tinted(1));
    EXPECT_GT(tinted(15), 2000);
}

} // namespace
