// A mask over two shapes on the canvas: made with the properties panel's
// "Is a mask" row and its masking depth, or imported from an SVG clip
// path. Where the masking shows (Options > Show All Masking on the editing
// canvas, and always in play), the two shapes paint only inside the mask's
// outline and the mask itself not at all; the canvas play's picture is the
// exported SWF's as the tests' player shows it.
#include "app/MainFrame.h"
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ZivDoc.h"
#include "view/ZivView.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "tools/GlobalSelect.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PaletteWindow.h"
#include "support/PanelRows.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using qxtest::Messages;

namespace mask_canvas_match {

constexpr UINT kImportVector = 32978;
constexpr UINT kImportDrawer = 1461;
constexpr UINT kExportMovieSwf = 4000;
constexpr UINT kOptionShowAllMasking = 33005;
constexpr UINT kAddBlankKeyFrameToEnd = 4001;
constexpr UINT kSelectAll = 32823, kCopyObjects = 57634, kPasteObjects = 57637, kDeleteObjects = 32796;
constexpr UINT kGroup = 32816, kUngroup = 32817, kAlignTop = 33073, kSpaceHorizontally = 33237;
constexpr UINT kBringForward = 602, kSendBackward = 603, kBringToFront = 32807, kSendToBack = 32810,
               kBringForwardSelection = 32808;
constexpr int kIsMaskRow = 25, kMaskingDepthRow = 26;

// A red and a blue rectangle of 400 x 300 drawing, clipped by a circle
// over parts of both: 3070 pixels of each show.
std::string WriteClippedSvg(const std::string& svg)
{
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
                          "<defs><clipPath id=\"c\"><circle cx=\"200\" cy=\"130\" r=\"80\"/>"
                          "</clipPath></defs>"
                          "<g clip-path=\"url(#c)\">"
                          "<rect x=\"40\" y=\"100\" width=\"120\" height=\"100\" fill=\"#ff0000\"/>"
                          "<rect x=\"240\" y=\"100\" width=\"120\" height=\"100\" fill=\"#0000ff\"/>"
                          "</g></svg>";
    return svg;
}

// How many pixels of the picture are plainly red, blue and black.
struct Colours
{
    int red = 0, blue = 0, black = 0;
};
Colours CountColours(const QImage& picture)
{
    Colours n;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            n.red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
            n.blue += qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
            n.black += qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
        }
    return n;
}

// The clip of WriteClippedSvg shows as much red and blue as its circle lets
// through: 3070 pixels of the 12000 of each rectangle.
void ExpectCircleLetsThrough(const Colours& n)
{
    EXPECT_NEAR(n.red, 3070, 300);
    EXPECT_NEAR(n.blue, 3070, 300);
}

class MaskCanvasMatch : public qxtest::PaletteWindowTest
{
protected:
    void SetUp() override
    {
        PaletteWindowTest::SetUp();
        MakeWhiteStage(400, 300, m_left, m_top);
    }
    static bool CanPlay()
    {
        return std::filesystem::exists("/usr/bin/chromium") && !QStandardPaths::findExecutable("node").isEmpty();
    }
    CKeyFrame* Frame() const { return Doc()->GetCurrentMovie()->GetCurrentKeyFrame(); }

    // A w x h rectangle of the colour, its top left at (x, y) of the stage.
    ShapeByFrame* Rectangle(const char* name, COLORREF colour, float x, float y, float w, float h)
    {
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(Doc()->GetCurrentMovie());
        Doc()->GetCurrentMovie()->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, colour, 0, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
            pShape->AddLineVertex(px, py, 0);
        pShape->SetXTranslate(m_left + x);
        pShape->SetYTranslate(m_top + y);
        Frame()->AddShape(pShape);
        return pShape;
    }

    // The panel's "Is a mask" row set to yes and its masking depth typed, on
    // the selected object.
    void MakeMaskInPanel(ShapeByFrame* pShape, int depth)
    {
        Frame()->UnselectShapes(0);
        CGlobalSelectShape(f, pShape).Execute();
        f->UpdateSelectionState();
        qxtest::PumpEvents();
        qxtest::PressKeyOn(m_w->View()->GetWidget(), Qt::Key_P, Qt::NoModifier, "p");
        qxtest::PumpEvents();
        auto* pPanel = dynamic_cast<CPropertiesDlg*>(f->m_pPropertiesDlg);
        ASSERT_NE(nullptr, pPanel);
        CPropertyList* pList = pPanel->GetAllPageList();
        ASSERT_NO_FATAL_FAILURE(qxtest::PickRowChoice(pList, qxtest::RowIndexOf(pList, kIsMaskRow), "yes"));
        pList->SelectPropertyItem(qxtest::RowIndexOf(pList, kMaskingDepthRow));
        ASSERT_NE(nullptr, pList->GetTextEditor());
        auto* pEdit = qobject_cast<QLineEdit*>(pList->GetTextEditor()->GetWidget());
        ASSERT_NE(nullptr, pEdit);
        pEdit->setText(QString::number(depth));
        qxtest::PressKeyOn(pEdit, Qt::Key_Return, Qt::NoModifier, "\r");
        qxtest::PumpEvents();
        f->CloseFloatingWindow();
        Frame()->UnselectShapes(0);
        f->UpdateSelectionState();
    }

    // The drawer's Import Vector Graphic button and the file.
    void ImportThroughPalette(const std::string& file)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportDrawer);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pVector = qxtest::FindBarButton(f->m_pSubToolBar, kImportVector);
        ASSERT_NE(pVector, nullptr);
        pVector->trigger();
        qxtest::PumpEvents();
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
    }

    // File > Import Vector Graphic (Clip Art)... of the file.
    void ImportThroughFileMenu(const std::string& file)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        ASSERT_TRUE(m_w->ChooseMenu(kImportVector));
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
    }

    // The canvas point of a point of the stage.
    QPoint OnCanvas(int x, int y) const
    {
        return QPoint(f->m_ptMovieOrigin.x + static_cast<int>(m_left) + x, f->m_ptMovieOrigin.y + static_cast<int>(m_top) + y);
    }
    void Mouse(QEvent::Type type, QPoint at)
    {
        QWidget* pCanvas = m_w->Canvas();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(pCanvas->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(pCanvas, &e);
    }
    // A press held past the view's hold time (a drag of the selection
    // starts only then), moves in steps, the release.
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from);
        QElapsedTimer clock;
        clock.start();
        while (m_w->View()->m_nHoldTimer != 0 && !m_w->View()->m_bHoldElapsed && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(m_w->View()->m_bHoldElapsed) << "waited 5 s for the view's hold time";
        for (int k = 1; k <= 5; ++k)
            Mouse(QEvent::MouseMove, from + (to - from) * k / 5);
        Mouse(QEvent::MouseButtonRelease, to);
        qxtest::PumpEvents();
    }
    // Each object's box on the stage, in the key frame's order.
    std::vector<CRect> Boxes() const
    {
        std::vector<CRect> boxes;
        for (int i = 0; i < Frame()->GetShapeCount(); ++i) {
            CRect r;
            Frame()->GetShape(i)->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            boxes.push_back(r);
        }
        return boxes;
    }
    int MaskCount(bool bShowing) const
    {
        int n = 0;
        for (int i = 0; i < Frame()->GetShapeCount(); ++i)
            if (const CShapeParent* p = Frame()->GetShape(i)->GetParentShape(); p && p->IsMask())
                n += (p->IsShowingMasking() != 0) == bShowing ? 1 : 0;
        return n;
    }

    // The editing canvas painted afresh, as a stage-sized picture.
    QImage EditingCanvas()
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&m_w->View()->GetWindowImageForDrawing());
        Doc()->DrawFrame(m_w->View(), 0, &dc, f->m_ptMovieOrigin.x, f->m_ptMovieOrigin.y, f->m_fZoom);
        QImage picture(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                const COLORREF c = m_w->View()->GetSurface()->GetPixel(
                    f->m_ptMovieOrigin.x + static_cast<int>(m_left) + x, f->m_ptMovieOrigin.y + static_cast<int>(m_top) + y);
                picture.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return picture;
    }

    // The movie exported through the File menu and its first frame as the
    // player shows it.
    QImage Played(const std::string& name)
    {
        const std::string file = m_dir.path().toStdString() + "/" + name + ".swf";
        if (qxtest::FindMenuEntry(f, kExportMovieSwf)) {
            qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, file);
        } else {
            // The basic level's menus have no export: the command itself.
            qxtest::Choosers().QueuePath(file.c_str());
            f->SendMessage(WM_COMMAND, kExportMovieSwf, 0);
            qxtest::PumpEvents();
        }
        EXPECT_TRUE(std::filesystem::exists(file));
        const std::string out = m_dir.path().toStdString() + "/played";
        EXPECT_EQ("", qxtest::PlayInPlayer({file}, "1", out));
        return QImage(QString::fromStdString(out + "/" + name + "-f1.png")).convertToFormat(QImage::Format_RGB32);
    }

    // The canvas play's first frame against the exported movie's as the
    // player shows it (in played): their mean difference.
    double PlayedAgainstCanvas(const std::string& name, QImage& played)
    {
        Doc()->ResetFrames();
        const QImage canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/" + name + "-", 1).front();
        played = Played(name);
        EXPECT_EQ(canvas.size(), played.size());
        return canvas.size() == played.size() ? qxtest::MeanDifference(canvas, played) : 255.0;
    }

    // What the picture shows at a point of the stage.
    static QRgb At(const QImage& picture, int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; }

    QTemporaryDir m_dir;
    float m_left = 0, m_top = 0;
};

// Rectangles, each clipped by a circle of its own: (rectangle x, y, w, h,
// circle x, y, r, colour) each.
struct ClippedRect
{
    int x, y, w, h, cx, cy, r;
    const char* colour;
};
std::string WriteClippedRects(const std::string& svg, const std::vector<ClippedRect>& rects)
{
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"><defs>";
    for (size_t i = 0; i < rects.size(); ++i)
        text += "<clipPath id=\"c" + std::to_string(i) + "\"><circle cx=\"" + std::to_string(rects[i].cx) + "\" cy=\""
                + std::to_string(rects[i].cy) + "\" r=\"" + std::to_string(rects[i].r) + "\"/></clipPath>";
    text += "</defs>";
    for (size_t i = 0; i < rects.size(); ++i)
        text += "<rect x=\"" + std::to_string(rects[i].x) + "\" y=\"" + std::to_string(rects[i].y) + "\" width=\""
                + std::to_string(rects[i].w) + "\" height=\"" + std::to_string(rects[i].h) + "\" fill=\""
                + rects[i].colour + "\" clip-path=\"url(#c" + std::to_string(i) + ")\"/>";
    std::ofstream(svg) << text << "</svg>";
    return svg;
}

// Two rectangles under a mask over parts of both: a point of each inside
// the mask and one outside it, and a point of the mask over nothing.
struct MaskedScene
{
    QPoint redInside, redOutside, blueInside, blueOutside, maskOnly;
};

// Inside the mask the shapes show in their colours; outside it, and where
// the mask covers nothing, the stage shows.
void ExpectMasked(const QImage& picture, const MaskedScene& s, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_FALSE(picture.isNull());
    auto near = [&](QPoint p, QRgb want) {
        const QRgb c = picture.pixel(p);
        return std::abs(qRed(c) - qRed(want)) < 24 && std::abs(qGreen(c) - qGreen(want)) < 24
               && std::abs(qBlue(c) - qBlue(want)) < 24;
    };
    EXPECT_TRUE(near(s.redInside, qRgb(255, 0, 0))) << std::hex << picture.pixel(s.redInside);
    EXPECT_TRUE(near(s.blueInside, qRgb(0, 0, 255))) << std::hex << picture.pixel(s.blueInside);
    EXPECT_TRUE(near(s.redOutside, qRgb(255, 255, 255))) << std::hex << picture.pixel(s.redOutside);
    EXPECT_TRUE(near(s.blueOutside, qRgb(255, 255, 255))) << std::hex << picture.pixel(s.blueOutside);
    EXPECT_TRUE(near(s.maskOnly, qRgb(255, 255, 255))) << std::hex << picture.pixel(s.maskOnly);
}

TEST_F(MaskCanvasMatch, AMaskMadeInThePanelMasksOnTheCanvasAsInThePlayedSwf)
{
    // Red at 40..160, blue at 240..360 (y 100..200); the green mask from 100
    // to 300, y 80..180, above both.
    Rectangle("red", RGB(255, 0, 0), 40, 100, 120, 100);
    Rectangle("blue", RGB(0, 0, 255), 240, 100, 120, 100);
    ShapeByFrame* pMask = Rectangle("mask", RGB(0, 160, 0), 100, 80, 200, 100);
    ASSERT_NO_FATAL_FAILURE(MakeMaskInPanel(pMask, 2));
    ASSERT_TRUE(pMask->GetParentShape()->IsMask());
    ASSERT_EQ(2, pMask->GetParentShape()->GetMaskDepth());
    const MaskedScene scene{{130, 150}, {60, 150}, {260, 150}, {340, 150}, {200, 120}};

    // For editing the mask paints as a shape of its own over the others.
    const QImage editing = EditingCanvas();
    EXPECT_EQ(qRgb(0, 160, 0) & 0xFFFFFF, At(editing, 200, 120));
    EXPECT_EQ(qRgb(255, 0, 0) & 0xFFFFFF, At(editing, 60, 150));

    // Options > Show All Masking shows the masking on the editing canvas.
    ASSERT_TRUE(qxtest::ChooseMenuEntry(f, kOptionShowAllMasking));
    ExpectMasked(EditingCanvas(), scene, "editing canvas");

    // The canvas play masks whatever the option says.
    ASSERT_TRUE(qxtest::ChooseMenuEntry(f, kOptionShowAllMasking));
    Doc()->ResetFrames();
    const QImage canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/made-", 1).front();
    ExpectMasked(canvas, scene, "canvas play");
    if (!CanPlay())
        GTEST_SKIP() << "chromium and node are needed for the player (run ./setup)";
    const QImage played = Played("made");
    ExpectMasked(played, scene, "player");
    ASSERT_EQ(canvas.size(), played.size());
    const double difference = qxtest::MeanDifference(canvas, played);
    std::printf("[ mask     ] made in the panel: mean difference %.3f\n", difference);
    // As for the imported drawings: a shape shown whole or the mask painted
    // differs by far more.
    EXPECT_LT(difference, 3.0);
}

// A mask that moves between two key frames masks every in-between picture
// of the canvas play as the player shows the exported movie's frames.
TEST_F(MaskCanvasMatch, AMovingMaskMasksEveryInBetweenAsInThePlayedSwf)
{
    ShapeByFrame* pRed = Rectangle("red", RGB(255, 0, 0), 40, 100, 120, 100);
    ShapeByFrame* pBlue = Rectangle("blue", RGB(0, 0, 255), 240, 100, 120, 100);
    ShapeByFrame* pMask = Rectangle("mask", RGB(0, 160, 0), 60, 80, 200, 100);
    ASSERT_NO_FATAL_FAILURE(MakeMaskInPanel(pMask, 2));
    ASSERT_TRUE(m_w->ChooseMenu(kAddBlankKeyFrameToEnd));
    ASSERT_EQ(2, Doc()->GetCurrentMovie()->GetKeyFrameCount());
    CKeyFrame* pLast = Doc()->GetCurrentMovie()->GetKeyFrame(1);
    for (ShapeByFrame* pShape : {pRed, pBlue, pMask}) {
        ShapeByFrame* pCopy = pShape->CloneFrame();
        if (pShape == pMask)
            pCopy->SetXTranslate(pMask->GetX() + 80.0f);
        pLast->AddShape(pCopy);
    }
    Doc()->GetCurrentMovie()->GetKeyFrame(0)->SetTweenCount(4);
    const int frames = Doc()->GetCurrentMovie()->GetTotalFrameCount();
    ASSERT_GE(frames, 5);
    Doc()->ResetFrames();
    const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/moving-", frames);
    // The red part shrinks and the blue one grows as the mask moves right.
    auto count = [](const QImage& picture, auto is) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += is(picture.pixel(x, y)) ? 1 : 0;
        return n;
    };
    const auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
    const auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; };
    const auto green = [](QRgb c) { return qGreen(c) > 120 && qRed(c) < 60 && qBlue(c) < 60; };
    for (int i = 1; i < frames; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(canvas[static_cast<size_t>(i)].isNull());
        EXPECT_LT(count(canvas[static_cast<size_t>(i)], red), count(canvas[static_cast<size_t>(i - 1)], red));
        EXPECT_GT(count(canvas[static_cast<size_t>(i)], blue), count(canvas[static_cast<size_t>(i - 1)], blue));
        EXPECT_EQ(0, count(canvas[static_cast<size_t>(i)], green));
    }
    if (!CanPlay())
        GTEST_SKIP() << "chromium and node are needed for the player (run ./setup)";
    const std::string file = m_dir.path().toStdString() + "/moving.swf";
    qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, file);
    std::string list;
    for (int i = 1; i <= frames; ++i)
        list += (i > 1 ? "," : "") + std::to_string(i);
    const std::string out = m_dir.path().toStdString() + "/played";
    ASSERT_EQ("", qxtest::PlayInPlayer({file}, list, out));
    for (int i = 1; i <= frames; ++i) {
        SCOPED_TRACE(i);
        const QImage played(QString::fromStdString(out + "/moving-f" + std::to_string(i) + ".png"));
        const double difference = qxtest::MeanDifference(canvas[static_cast<size_t>(i - 1)], played);
        std::printf("[ mask     ] moving mask, frame %d: mean difference %.3f\n", i, difference);
        EXPECT_GE(difference, 0.0);
        EXPECT_LT(difference, 3.0);
    }
}

TEST_F(MaskCanvasMatch, AnImportedSvgClipMasksOnTheCanvasAsInThePlayedSwf)
{
    ImportThroughPalette(WriteClippedSvg(m_dir.path().toStdString() + "/clip.svg"));
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    Frame()->UnselectShapes(0);
    f->UpdateSelectionState();
    Doc()->ResetFrames();
    const QImage canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/imported-", 1).front();
    ASSERT_FALSE(canvas.isNull());
    if (!CanPlay())
        GTEST_SKIP() << "chromium and node are needed for the player (run ./setup)";
    const QImage played = Played("imported");
    ASSERT_EQ(canvas.size(), played.size());
    const double difference = qxtest::MeanDifference(canvas, played);
    std::printf("[ mask     ] imported clip: mean difference %.3f\n", difference);
    EXPECT_LT(difference, 3.0);
    // The shapes show inside the clip only: as much red and blue as the
    // circle lets through (3070 pixels of the 12000 of each), no mask
    // colour.
    const Colours n = CountColours(canvas);
    ExpectCircleLetsThrough(n);
    EXPECT_LT(n.black, 50);
}

// An imported drawing with a clip moves, is copied and goes as one with its
// mask, at the basic level: the import shows the mask's masking with
// Options > Show All Masking turned on (so that Ctrl+M's first press turns
// it off); a click picks the shape under the mask, never the mask; Select
// All and a drag (or a nudge of the keys) move the mask with what it masks,
// so the canvas and the exported movie show the same picture at its new
// place.
TEST_F(MaskCanvasMatch, AnImportedClippedDrawingMovesIsCopiedAndGoesAsOneWithItsMask)
{
    // The basic level, whose File menu imports the drawing.
    m_w.reset();
    m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_BASIC);
    f = m_w->Frame();
    ASSERT_NE(nullptr, f);
    MakeWhiteStage(400, 300, m_left, m_top);
    ImportThroughFileMenu(WriteClippedSvg(m_dir.path().toStdString() + "/moved.svg"));
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    ASSERT_EQ(3, Frame()->GetShapeCount());
    EXPECT_EQ(1, MaskCount(true));
    EXPECT_TRUE(f->m_bShowAllMasking);
    QAction* pEntry = qxtest::FindMenuEntry(f, kOptionShowAllMasking);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_TRUE(pEntry->isChecked());

    // A click inside the circle on the red part picks the red rectangle.
    Frame()->UnselectShapes(0);
    f->UpdateSelectionState();
    const QImage before = EditingCanvas();
    Mouse(QEvent::MouseButtonPress, OnCanvas(130, 150));
    Mouse(QEvent::MouseButtonRelease, OnCanvas(130, 150));
    qxtest::PumpEvents();
    std::vector<std::string> picked;
    for (int i = 0; i < Frame()->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = Frame()->GetShape(i); pShape->IsSelected())
            picked.push_back(pShape->IsMask() ? "mask" : pShape->GetBodyColor() == RGB(255, 0, 0) ? "red" : "other");
    EXPECT_EQ(std::vector<std::string>{"red"}, picked);

    // Select All, then a drag of 40 right and 30 down from the red part.
    ASSERT_TRUE(m_w->ChooseMenu(kSelectAll));
    const std::vector<CRect> boxes = Boxes();
    ASSERT_NO_FATAL_FAILURE(Drag(OnCanvas(130, 150), OnCanvas(170, 180)));
    const std::vector<CRect> moved = Boxes();
    ASSERT_EQ(boxes.size(), moved.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i].left + 40, moved[i].left);
        EXPECT_EQ(boxes[i].top + 30, moved[i].top);
    }
    EXPECT_EQ(1, MaskCount(true));
    // The same picture, 40 right and 30 down.
    Frame()->UnselectShapes(0);
    f->UpdateSelectionState();
    const QImage after = EditingCanvas();
    const double shifted = qxtest::MeanDifference(before.copy(0, 0, 360, 270), after.copy(40, 30, 360, 270));
    const Colours n = CountColours(after);
    std::printf("[ mask     ] imported clip moved: red %d, blue %d pixels; mean difference from the picture before %.3f\n",
                n.red, n.blue, shifted);
    EXPECT_LT(shifted, 1.0);
    ExpectCircleLetsThrough(n);
    if (CanPlay()) {
        QImage played;
        PlayedAgainstCanvas("moved", played);
        ASSERT_EQ(after.size(), played.size());
        EXPECT_LT(qxtest::MeanDifference(after, played), 3.0);
    }

    // Shift+Right nudges the selection, its mask with it.
    ASSERT_TRUE(m_w->ChooseMenu(kSelectAll));
    qxtest::PressKeyOn(m_w->Canvas(), Qt::Key_Right, Qt::ShiftModifier);
    const std::vector<CRect> nudged = Boxes();
    for (size_t i = 0; i < moved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(moved[i].left + 10, nudged[i].left);
        EXPECT_EQ(moved[i].top, nudged[i].top);
    }

    // Ctrl+M: its first press shows the mask as a shape, the second masks again.
    for (bool bShowing : {false, true}) {
        qxtest::PressKeyOn(m_w->Canvas(), Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(bShowing, f->m_bShowAllMasking != 0);
        EXPECT_EQ(1, MaskCount(bShowing));
    }

    // Copy and Paste: the copy brings a mask of its own, showing its masking
    // over the copied shapes.
    std::vector<const CShapeParent*> originals;
    for (int i = 0; i < Frame()->GetShapeCount(); ++i)
        originals.push_back(Frame()->GetShape(i)->GetParentShape());
    const auto isOriginal = [&](const ShapeByFrame* pShape) {
        return std::find(originals.begin(), originals.end(), pShape->GetParentShape()) != originals.end();
    };
    ASSERT_TRUE(m_w->ChooseMenu(kSelectAll));
    ASSERT_TRUE(m_w->ChooseMenu(kCopyObjects));
    ASSERT_TRUE(m_w->ChooseMenu(kPasteObjects));
    ASSERT_EQ(6, Frame()->GetShapeCount());
    EXPECT_EQ(2, MaskCount(true));
    EditingCanvas();
    int pastedMasked = 0;
    for (int i = 0; i < Frame()->GetShapeCount(); ++i) {
        const ShapeByFrame* pShape = Frame()->GetShape(i);
        if (pShape->IsMask())
            continue;
        ASSERT_NE(nullptr, pShape->GetLinkedShape()) << i;
        EXPECT_EQ(isOriginal(pShape), isOriginal(pShape->GetLinkedShape())) << i;
        pastedMasked += isOriginal(pShape) ? 0 : 1;
    }
    EXPECT_EQ(2, pastedMasked);

    // Select All and Delete leave nothing.
    ASSERT_TRUE(m_w->ChooseMenu(kSelectAll));
    ASSERT_TRUE(m_w->ChooseMenu(kDeleteObjects));
    EXPECT_EQ(0, Frame()->GetShapeCount());
}

// Select All and Group take the imported clip's mask into the group with the
// shapes it masks: the group masks on the canvas as before, and so does the
// exported movie in the player; a drag moves the masked drawing as one, and
// Ungroup gives the mask back above its shapes, still masking.
TEST_F(MaskCanvasMatch, AGroupOfAnImportedClippedDrawingHoldsItsMaskAndMasksAsBefore)
{
    ImportThroughPalette(WriteClippedSvg(m_dir.path().toStdString() + "/grouped.svg"));
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    ASSERT_EQ(3, Frame()->GetShapeCount());
    Frame()->UnselectShapes(0);
    f->UpdateSelectionState();
    const QImage before = EditingCanvas();

    ASSERT_TRUE(m_w->ChooseMenu(kSelectAll));
    qxtest::PressKeyOn(m_w->Canvas(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(1, Frame()->GetShapeCount());
    ShapeByFrame* pGroup = Frame()->GetShape(0);
    ASSERT_EQ(3, pGroup->GetMemberCount());
    const ShapeByFrame* pMask = pGroup->GetMember(2);
    ASSERT_TRUE(pMask->IsMask());
    EXPECT_TRUE(pMask->GetParentShape()->IsShowingMasking());
    Frame()->UnselectShapes(0);
    f->UpdateSelectionState();
    const QImage grouped = EditingCanvas();
    const Colours n = CountColours(grouped);
    std::printf("[ mask     ] grouped: red %d, blue %d pixels; mean difference from the picture before %.3f\n", n.red,
                n.blue, qxtest::MeanDifference(before, grouped));
    EXPECT_LT(qxtest::MeanDifference(before, grouped), 0.2);
    ExpectCircleLetsThrough(n);
    if (CanPlay()) {
        QImage played;
        const double difference = PlayedAgainstCanvas("grouped", played);
        const Colours p = CountColours(played);
        std::printf("[ mask     ] grouped, played: red %d, blue %d pixels; mean difference from the canvas %.3f\n",
                    p.red, p.blue, difference);
        EXPECT_LT(difference, 3.0);
        ExpectCircleLetsThrough(p);
    }

    // A click picks the group; a drag of 40 right and 30 down moves the
    // whole picture.
    ASSERT_NO_FATAL_FAILURE(Drag(OnCanvas(130, 150), OnCanvas(170, 180)));
    Frame()->UnselectShapes(0);
    f->UpdateSelectionState();
    const QImage dragged = EditingCanvas();
    EXPECT_LT(qxtest::MeanDifference(before.copy(0, 0, 360, 270), dragged.copy(40, 30, 360, 270)), 1.0);

    // Ungroup: the three shapes again, the mask on top and masking.
    ASSERT_TRUE(m_w->ChooseMenu(kSelectAll));
    ASSERT_TRUE(m_w->ChooseMenu(kUngroup));
    ASSERT_EQ(3, Frame()->GetShapeCount());
    EXPECT_TRUE(Frame()->GetShape(2)->IsMask());
    EXPECT_EQ(1, MaskCount(true));
    Frame()->UnselectShapes(0);
    f->UpdateSelectionState();
    EXPECT_LT(qxtest::MeanDifference(dragged, EditingCanvas()), 0.2);
}

// Align and Space Evenly move each selected shape on its own; the mask of
// each imported clip moves as the shape it masks, so that every clipped
// rectangle shows as much of itself, and the same part, at its new place.
TEST_F(MaskCanvasMatch, AlignAndSpaceEvenlyMoveEachImportedMaskWithTheShapeItMasks)
{
    // Red, blue and green squares of 80 at uneven places, each showing the
    // circle of 30 about its middle (the drawing's box centred on the stage,
    // where the import places it).
    ImportThroughPalette(WriteClippedRects(m_dir.path().toStdString() + "/arranged.svg",
                                           {{20, 120, 80, 80, 60, 160, 30, "#ff0000"},
                                            {140, 80, 80, 80, 180, 120, 30, "#0000ff"},
                                            {300, 140, 80, 80, 340, 180, 30, "#00a000"}}));
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    ASSERT_EQ(6, Frame()->GetShapeCount());
    ASSERT_EQ(3, MaskCount(true));
    // The count and the middle of the pixels of each colour.
    struct Spot
    {
        int n = 0;
        double x = 0, y = 0;
    };
    const auto spots = [](const QImage& picture) {
        std::vector<Spot> s(3);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                const int k = qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60    ? 0
                              : qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60  ? 1
                              : qGreen(c) > 120 && qRed(c) < 60 && qBlue(c) < 60 ? 2
                                                                                  : -1;
                if (k < 0)
                    continue;
                Spot& spot = s[static_cast<size_t>(k)];
                ++spot.n;
                spot.x += x;
                spot.y += y;
            }
        for (Spot& spot : s)
            if (spot.n > 0) {
                spot.x /= spot.n;
                spot.y /= spot.n;
            }
        return s;
    };
    Frame()->UnselectShapes(0);
    f->UpdateSelectionState();
    const std::vector<Spot> was = spots(EditingCanvas());
    ASSERT_GT(was[0].n, 2500);

    struct Step
    {
        const char* what;
        UINT nCommand;
        QPointF moved[3];   // of the red, blue and green circle
    };
    const Step steps[] = {
        // The tops go to the highest: red moves up 40, green up 60.
        {"Align Top", kAlignTop, {{0, -40}, {0, 0}, {0, -60}}},
        // Lefts 20, 140 and 300, widths 80: the gaps become 60, blue moves
        // right 20.
        {"Space Evenly Horizontally", kSpaceHorizontally, {{0, -40}, {20, 0}, {0, -60}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(m_w->ChooseMenu(kSelectAll));
        ASSERT_TRUE(m_w->ChooseMenu(step.nCommand));
        EXPECT_EQ(3, MaskCount(true));
        Frame()->UnselectShapes(0);
        f->UpdateSelectionState();
        const std::vector<Spot> now = spots(EditingCanvas());
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            std::printf("[ mask     ] %s, circle %d: %d pixels (before %d), moved by %.2f, %.2f\n", step.what,
                        static_cast<int>(k), now[k].n, was[k].n, now[k].x - was[k].x, now[k].y - was[k].y);
            EXPECT_NEAR(now[k].n, was[k].n, 20);
            EXPECT_NEAR(now[k].x - was[k].x, step.moved[k].x(), 0.5);
            EXPECT_NEAR(now[k].y - was[k].y, step.moved[k].y(), 0.5);
        }
    }
}

// Changing the depth of an imported clipped drawing moves its mask with the
// shape it masks, and steps over another clipped drawing as a whole, so that
// both keep masking: where the two circles overlap the upper drawing shows.
TEST_F(MaskCanvasMatch, TheDepthCommandsMoveAnImportedClippedDrawingWholeOverAnother)
{
    ImportThroughPalette(WriteClippedRects(m_dir.path().toStdString() + "/stacked.svg",
                                           {{70, 80, 160, 120, 150, 140, 60, "#ff0000"},
                                            {170, 100, 160, 120, 250, 160, 60, "#0000ff"}}));
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    ASSERT_EQ(4, Frame()->GetShapeCount());
    // The drawing's box is centred on the stage, where the import places it.
    const QPoint overlap(200, 150), redOnly(110, 140), blueOnly(290, 160), outside(90, 90);
    const auto pick = [&](QPoint at) {
        Frame()->UnselectShapes(0);
        f->UpdateSelectionState();
        Mouse(QEvent::MouseButtonPress, OnCanvas(at.x(), at.y()));
        Mouse(QEvent::MouseButtonRelease, OnCanvas(at.x(), at.y()));
        qxtest::PumpEvents();
    };
    // The frame's order from the bottom: r, b for the shapes, m for a mask.
    const auto order = [&] {
        std::string text;
        for (int i = 0; i < Frame()->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = Frame()->GetShape(i);
            text += pShape->IsMask() ? 'm' : pShape->GetBodyColor() == RGB(255, 0, 0) ? 'r' : 'b';
        }
        return text;
    };
    struct Step
    {
        const char* what;
        QPoint pickAt;
        UINT nCommand;
        const char* order;
        QRgb atOverlap;
    };
    const Step steps[] = {
        {"Send Backward of the blue", blueOnly, kSendBackward, "bmrm", qRgb(255, 0, 0)},
        {"Bring Forward of the blue", blueOnly, kBringForward, "rmbm", qRgb(0, 0, 255)},
        {"Bring to Front of the red", redOnly, kBringToFront, "bmrm", qRgb(255, 0, 0)},
        {"Send to Back of the red", redOnly, kSendToBack, "rmbm", qRgb(0, 0, 255)},
        // The dialog lists what lies above the red drawing, its own mask not
        // among them, and starts with the topmost.
        {"Bring Forward Selection... of the red", redOnly, kBringForwardSelection, "bmrm", qRgb(255, 0, 0)},
    };
    CDialog::SetModalDriver([](CDialog& d) { d.GetDlgItem(IDOK)->SendMessage(BM_CLICK); });
    ASSERT_EQ("rmbm", order());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        pick(step.pickAt);
        ASSERT_TRUE(m_w->ChooseMenu(step.nCommand));
        EXPECT_EQ(step.order, order());
        EXPECT_EQ(2, MaskCount(true));
        Frame()->UnselectShapes(0);
        f->UpdateSelectionState();
        const QImage after = EditingCanvas();
        EXPECT_EQ(step.atOverlap & 0xFFFFFF, At(after, overlap.x(), overlap.y()));
        EXPECT_EQ(qRgb(255, 0, 0) & 0xFFFFFF, At(after, redOnly.x(), redOnly.y()));
        EXPECT_EQ(qRgb(0, 0, 255) & 0xFFFFFF, At(after, blueOnly.x(), blueOnly.y()));
        EXPECT_EQ(qRgb(255, 255, 255) & 0xFFFFFF, At(after, outside.x(), outside.y()));
    }
}

} // namespace mask_canvas_match
