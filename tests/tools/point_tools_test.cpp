// The point tools through the program's window: the tool is chosen as the
// user chooses it (menu entry, key or palette button) and the canvas view
// gets real mouse and key events. Drawing point by point (closing on the
// first point, Esc, the double click, curves, the minimum of two points, an
// outline dropped unfinished) and editing points (move, insert in every key
// frame, add and remove a curve, append, delete, bone marks), each edit one
// undo step whose Undo and Redo give back the saved project exactly.
#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "text/fonts/GlyphHolder.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "platform/DocTemplate.h"
#include "platform/IdleUpdate.h"
#include "platform/PictureButton.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"
#include "tools/PointDrawTools.h"
#include "view/ZivView.h"
#include "platform/Cursor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace MainFrameIds;
using qxtest::Messages;

constexpr UINT kPolygon = 32781, kOpenBorder = 32783, kLine = 32784;
constexpr UINT kMovePoint = 32787, kAddPointAll = 32904, kAddCurve = 32788, kAppendToLine = 32883,
               kDeletePoint = 32786, kSelectBone = 6065;
constexpr UINT kAddCurveButton = 1469;   // the palette's Add Curve button

using qxtest::PumpEvents;

// A model point (movie units) as a point of the canvas.
struct Model
{
    float x, y;
};

class PointToolsTest : public ::testing::Test
{
public:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    void Open()
    {
        m_pWindow = std::make_unique<qxtest::ProgramWindow>();
        m_pDoc = m_pWindow->Doc();
        m_pFrame = m_pWindow->Frame();
        ASSERT_NE(nullptr, m_pFrame);
        m_pDoc->m_bSaveCompressed = 0;
        m_folder = std::filesystem::temp_directory_path() / ("point_tools_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        Messages().Clear();
    }
    void Close()
    {
        m_pWindow.reset();
        m_pDoc = nullptr;
        m_pFrame = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // A fresh window and document.
    void Reopen()
    {
        Close();
        Open();
    }

    CMainFrame* Frame() const { return m_pFrame; }
    CZivDoc* Doc() const { return m_pDoc; }
    QWidget* Canvas() const { return m_pFrame->GetView()->GetWidget(); }
    CKeyFrame* Key(int i) const { return m_pDoc->GetKeyFrame(i); }

    // --- the movie

    // Key frames, each holding the same outline (a copy of the first
    // frame's shape, as a new key frame's copy is) at the position given.
    NSidedByFrame* BuildOutlineMovie(const std::vector<Model>& vertices, BOOL bClosed, int nFrames = 1,
                                     Model position = {100.0f, 50.0f})
    {
        auto* pDef = new NSidedShape("R", bClosed);
        m_pDoc->AddShapeParent(pDef);
        NSidedByFrame* pFirst = nullptr;
        for (int f = 0; f < nFrames; ++f) {
            if (f > 0)
                m_pDoc->AppendNewKeyFrame();
            CKeyFrame* pKey = Key(f);
            NSidedByFrame* pShape = nullptr;
            if (!pFirst) {
                pShape = pFirst = new NSidedByFrame(pDef, RGB(0, 0, 255), 1, 0, 1);
                for (const Model& v : vertices)
                    pShape->AddLineVertex(v.x, v.y, 0);
            } else {
                pShape = static_cast<NSidedByFrame*>(pFirst->CloneFrame());
            }
            pShape->SetXTranslate(position.x);
            pShape->SetYTranslate(position.y);
            EXPECT_TRUE(pKey->AddShape(pShape));
        }
        if (nFrames > 1)
            m_pDoc->GetScene(0)->SetFrameCount(nFrames);
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        PumpEvents();
        return pFirst;
    }
    // The 60 x 40 rectangle at (100, 50).
    void BuildRectangle(int nFrames = 1)
    {
        BuildOutlineMovie({{0, 0}, {60, 0}, {60, 40}, {0, 40}}, 1, nFrames);
    }

    // The canvas point of a movie point.
    QPoint At(Model p) const
    {
        const CPoint o = m_pFrame->m_ptMovieOrigin;
        const float z = m_pFrame->m_fZoom;
        return QPoint(static_cast<int>(o.x + z * p.x), static_cast<int>(o.y + z * p.y));
    }
    // The movie point of a shape's vertex.
    static Model VertexOf(const ShapeByFrame* pShape, int i)
    {
        const CVertexByFrame* v = pShape->GetVertex(i);
        return {v->GetX() + pShape->GetX(), v->GetY() + pShape->GetY()};
    }

    // --- choosing tools as the user does

    QAction* MenuEntry(UINT nID) const { return m_pWindow->MenuEntry(nID); }
    // The menu entry; Move Point by its key (F7), Add Curve by its palette
    // button, as they have no menu entry.
    void ChooseTool(UINT nID)
    {
        if (nID == kMovePoint) {
            PressKey(Qt::Key_F7);
        } else if (nID == kAddCurve) {
            m_pFrame->ShowToolPalette();
            PumpEvents();
            CToolsDlgBase* pPalette = m_pFrame->m_pToolsA;
            ASSERT_NE(nullptr, pPalette);
            m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
            CToolbarBtn* pButton = pPalette->GetButton(kAddCurveButton);
            ASSERT_NE(nullptr, pButton);
            ASSERT_EQ(nID, pPalette->GetButtonCommand(kAddCurveButton));
            ASSERT_TRUE(pButton->IsWindowEnabled());
            qxtest::ClickToolButton(pButton);
            PumpEvents();
        } else {
            QAction* pAction = MenuEntry(nID);
            ASSERT_NE(nullptr, pAction) << nID;
            ASSERT_TRUE(pAction->isEnabled()) << nID;
            pAction->trigger();
            PumpEvents();
        }
        ASSERT_EQ(static_cast<int>(nID), m_pFrame->m_nCurrentTool);
    }
    void PressKey(int nKey, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_pWindow->PressKey(nKey, modifiers, text);
    }

    // --- the mouse on the canvas

    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent e(type, QPointF(p), QPointF(Canvas()->mapToGlobal(p)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
        QCoreApplication::sendEvent(Canvas(), &e);
    }
    void Press(QPoint p) { Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void Release(QPoint p) { Mouse(QEvent::MouseButtonRelease, p, Qt::NoButton); }
    void Hover(QPoint p) { Mouse(QEvent::MouseMove, p, Qt::NoButton); }
    void Click(QPoint p)
    {
        Press(p);
        Release(p);
    }
    // As the window system delivers it: press, release, press, double click, release.
    void DoubleClick(QPoint p)
    {
        Press(p);
        Release(p);
        Press(p);
        Mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        Release(p);
        PumpEvents();
    }
    // A press at from, steps moves with the button held to to, a release.
    void Drag(QPoint from, QPoint to, int steps = 10)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
        Release(to);
        PumpEvents();
    }

    // --- what is saved

    std::string SavedBytes()
    {
        const std::string path = (m_folder / "saved.ziv").string();
        EXPECT_TRUE(m_pDoc->OnSaveDocument(path.c_str()));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The labels of the versions after the first in the key frame.
    static std::vector<std::string> Labels(const CKeyFrame* pKey)
    {
        std::vector<std::string> labels;
        for (int i = 1; i <= pKey->GetUndoCount(); ++i)
            labels.emplace_back(static_cast<const char*>(pKey->GetMod(i)->m_strLabel));
        return labels;
    }
    // Edit > Undo and Edit > Redo as the user chooses them.
    void Undo() { ChooseCommand(57643); }
    void Redo() { ChooseCommand(57644); }
    void ChooseCommand(UINT nID)
    {
        QAction* pAction = MenuEntry(nID);
        ASSERT_NE(nullptr, pAction) << nID;
        ASSERT_TRUE(pAction->isEnabled()) << nID;
        pAction->trigger();
        PumpEvents();
    }

    std::unique_ptr<qxtest::ProgramWindow> m_pWindow;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    std::filesystem::path m_folder;
};

// ---------------------------------------------------------------------------
// Drawing point by point

struct DrawCase
{
    const char* name;
    UINT nTool;
    // The gesture after the tool is chosen, on the canvas points of the
    // movie points A (100, 100), B (200, 100), C (200, 180).
    std::function<void(PointToolsTest&, QPoint, QPoint, QPoint)> gesture;
    int nVertices;
    BOOL bClosed;
    BOOL bFilled;
};

TEST_F(PointToolsTest, DrawingPointByPointMakesOneObjectInOneStep)
{
    const std::vector<DrawCase> cases = {
        {"the polygon closes on its first point", kPolygon,
         [](PointToolsTest& t, QPoint a, QPoint b, QPoint c) {
             t.Click(a);
             t.Click(b);
             t.Click(c);
             t.Click(a + QPoint(1, -1));
         },
         3, 1, 1},
        {"an open border finished by a double click", kOpenBorder,
         [](PointToolsTest& t, QPoint a, QPoint b, QPoint c) {
             t.Click(a);
             t.Click(b);
             t.DoubleClick(c);
         },
         3, 0, 1},
        {"a line finished by Esc", kLine,
         [](PointToolsTest& t, QPoint a, QPoint b, QPoint c) {
             t.Click(a);
             t.Click(b);
             t.Click(c);
             t.PressKey(Qt::Key_Escape, QString(QChar(27)));
         },
         3, 0, 0},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        const int nDefinitions = m_pDoc->GetCurrentMovie()->m_ShapeParents.GetSize();
        ChooseTool(c.nTool);
        c.gesture(*this, At({100, 100}), At({200, 100}), At({200, 180}));
        PumpEvents();
        CKeyFrame* pKey = Key(0);
        ASSERT_EQ(1, pKey->GetShapeCount());
        ShapeByFrame* pShape = pKey->GetShape(0);
        ASSERT_EQ(c.nVertices, pShape->GetVertexCount());
        EXPECT_EQ(c.bClosed, pShape->IsClosed());
        EXPECT_EQ(c.bFilled, pShape->IsFilled());
        const Model expected[] = {{100, 100}, {200, 100}, {200, 180}};
        for (int i = 0; i < c.nVertices; ++i) {
            EXPECT_NEAR(expected[i].x, VertexOf(pShape, i).x, 1.0f) << i;
            EXPECT_NEAR(expected[i].y, VertexOf(pShape, i).y, 1.0f) << i;
        }
        EXPECT_EQ(std::vector<std::string>{"Add to Movie"}, Labels(pKey));
        EXPECT_EQ(nDefinitions + 1, m_pDoc->GetCurrentMovie()->m_ShapeParents.GetSize());
        // The drawing tool is left for Select/Move.
        PumpEvents();
        EXPECT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool);
        // Undo takes the object away; Redo brings it back.
        Undo();
        EXPECT_EQ(0, Key(0)->GetShapeCount());
        Redo();
        EXPECT_EQ(1, Key(0)->GetShapeCount());
    }
}

TEST_F(PointToolsTest, PressAndDragBendsTheSegmentIntoACurve)
{
    ChooseTool(kLine);
    const QPoint a = At({100, 100}), b = At({200, 100}), m = At({200, 140});
    Click(a);
    // Pressing at b and dragging to m: the control point is the middle of
    // a..b moved by the drag, (150, 140).
    Drag(b, m);
    // A drag of 2 units keeps the next vertex straight.
    Drag(At({300, 100}), At({301, 101}), 1);
    PressKey(Qt::Key_Escape, QString(QChar(27)));
    ASSERT_EQ(1, Key(0)->GetShapeCount());
    ShapeByFrame* pShape = Key(0)->GetShape(0);
    ASSERT_EQ(3, pShape->GetVertexCount());
    EXPECT_FALSE(pShape->GetVertex(0)->IsSpline());
    ASSERT_TRUE(pShape->GetVertex(1)->IsSpline());
    EXPECT_NEAR(150.0f, pShape->GetVertex(1)->GetXControl() + pShape->GetX(), 1.0f);
    EXPECT_NEAR(140.0f, pShape->GetVertex(1)->GetYControl() + pShape->GetY(), 1.0f);
    EXPECT_FALSE(pShape->GetVertex(2)->IsSpline());
    // The curve is saved and read back with its identity counted.
    const std::string saved = SavedBytes();
    EXPECT_NE(std::string::npos, saved.find("$nvp$"));
}

// While a segment is bent the pointer shows the curve cursor.
TEST_F(PointToolsTest, BendingASegmentShowsTheCurveCursor)
{
    ChooseTool(kLine);
    const QPoint a = At({100, 100}), b = At({200, 100}), m = At({200, 140});
    Click(a);
    Press(b);
    for (int i = 1; i <= 5; ++i)
        Mouse(QEvent::MouseMove, b + (m - b) * i / 5, Qt::LeftButton);
    EXPECT_EQ(4618u, QxCursorResourceId(m_pFrame->m_hCurrentCursor));
    EXPECT_EQ(4618u, QxCursorResourceId(::GetCursor()));
    Release(m);
    PressKey(Qt::Key_Escape, QString(QChar(27)));
}

TEST_F(PointToolsTest, InBonesModeTheLineToolDrawsAStraightBone)
{
    // The Create bones command is not built yet; its mode is set as it sets it.
    m_pFrame->m_bBonesMode = 1;
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    const int nBones = pMovie->GetBonesParentCount();
    ChooseTool(kLine);
    Click(At({100, 100}));
    // A press and drag bends nothing here.
    Drag(At({200, 100}), At({200, 160}));
    PressKey(Qt::Key_Escape, QString(QChar(27)));
    ASSERT_EQ(1, Key(0)->GetShapeCount());
    ShapeByFrame* pBone = Key(0)->GetShape(0);
    EXPECT_TRUE(pBone->IsBones());
    ASSERT_EQ(2, pBone->GetVertexCount());
    EXPECT_FALSE(pBone->GetVertex(1)->IsSpline());
    ASSERT_EQ(nBones + 1, pMovie->GetBonesParentCount());
    CString name;
    pBone->GetParentShape()->GetName(name);
    EXPECT_EQ('B', name.GetAt(0));
}

TEST_F(PointToolsTest, TooFewPointsAndDroppedOutlinesLeaveNothing)
{
    const int nDefinitions = m_pDoc->GetCurrentMovie()->m_ShapeParents.GetSize();
    // Esc with one point placed: the message, nothing added, the tool left.
    ChooseTool(kPolygon);
    Click(At({100, 100}));
    PressKey(Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ("Requires a minimum of 2 points.", Messages().Last());
    EXPECT_EQ(0, Key(0)->GetShapeCount());
    EXPECT_EQ(0, Key(0)->GetUndoCount());

    // An outline dropped by choosing the tool again is gone with its
    // definition: nothing joins the movie.
    ChooseTool(kLine);
    Click(At({100, 100}));
    Click(At({150, 120}));
    auto* pTool = dynamic_cast<DrawPointsTool*>(m_pFrame->FindTool(kLine));
    ASSERT_NE(nullptr, pTool);
    EXPECT_TRUE(pTool->HasOutlineInProgress());
    ChooseTool(kLine);
    EXPECT_FALSE(pTool->HasOutlineInProgress());
    // A new outline starts afresh.
    Click(At({300, 100}));
    Click(At({300, 200}));
    ChooseTool(kPolygon);
    EXPECT_FALSE(pTool->HasOutlineInProgress());
    EXPECT_EQ(0, Key(0)->GetShapeCount());
    EXPECT_EQ(0, Key(0)->GetUndoCount());
    EXPECT_EQ(nDefinitions, m_pDoc->GetCurrentMovie()->m_ShapeParents.GetSize());
    // Drawn as symbols (the switch is on), the dropped outlines leave no
    // drawing behind either.
    EXPECT_TRUE(QxGetZivApp()->m_bDrawSymbolsEffective);
    EXPECT_EQ(0, m_pDoc->GetCurrentMovie()->GetGlyphHolderCount());
    EXPECT_EQ(0, m_pDoc->GetCurrentMovie()->GetSymbolGlyphParentCount());
}

// With the draw-as-symbol switch on, the points go into a symbol's drawing,
// which moves to its origin when the outline is finished; the instance in
// the key frame stands at the outline's top left.
TEST_F(PointToolsTest, PointsDrawnAsASymbolGoIntoItsDrawing)
{
    ASSERT_TRUE(QxGetZivApp()->m_bDrawSymbolsEffective);
    ChooseTool(kPolygon);
    Click(At({100, 120}));
    Click(At({200, 100}));
    Click(At({180, 180}));
    Click(At({101, 119}));
    PumpEvents();
    ASSERT_EQ(1, Key(0)->GetShapeCount());
    ShapeByFrame* pInstance = Key(0)->GetShape(0);
    ASSERT_TRUE(pInstance->IsNonText());
    EXPECT_NEAR(100.0f, pInstance->GetX(), 1.0f);
    EXPECT_NEAR(100.0f, pInstance->GetY(), 1.0f);
    CShapeParent* pSymbol = pInstance->GetParentShape();
    ShapeByFrame* pDrawing = pSymbol->GetGlyphHolder()->GetCurrentShape();
    ASSERT_NE(nullptr, pDrawing);
    EXPECT_EQ(3, pDrawing->GetVertexCount());
    EXPECT_NEAR(0.0f, pDrawing->GetVertex(0)->GetX(), 1.0f);
    EXPECT_NEAR(20.0f, pDrawing->GetVertex(0)->GetY(), 1.0f);
    EXPECT_EQ(1, m_pDoc->GetCurrentMovie()->GetGlyphHolderCount());
    EXPECT_EQ(0, m_pDoc->GetSymbolGlyphParentIndex(pDrawing->GetParentShape()));
    EXPECT_EQ(std::vector<std::string>{"Add to Movie"}, Labels(Key(0)));
    Undo();
    EXPECT_EQ(0, Key(0)->GetShapeCount());
    Redo();
    EXPECT_EQ(1, Key(0)->GetShapeCount());
}

TEST_F(PointToolsTest, TheOutlineInProgressIsPaintedOverTheCanvasUntilDropped)
{
    // Dark pixels of the canvas on the straight run from p to q, past 10
    // pixels at each end.
    auto darkPixels = [&](QPoint p, QPoint q) {
        m_pFrame->GetView()->QxPaint();
        const int steps = std::max(std::abs(q.x() - p.x()), std::abs(q.y() - p.y()));
        int n = 0;
        for (int i = 10; i <= steps - 10; ++i) {
            const QPoint at = p + (q - p) * i / steps;
            const COLORREF cr = m_pFrame->GetView()->GetWindowPixel(at.x(), at.y());
            n += GetRValue(cr) + GetGValue(cr) + GetBValue(cr) < 200;
        }
        return n;
    };
    const QPoint a = At({100, 100}), b = At({200, 100}), c = At({200, 200});
    ChooseTool(kLine);
    EXPECT_EQ(0, darkPixels(a, b));
    Click(a);
    Click(b);
    Hover(c);
    // The segment drawn and the rubber band to the pointer show; the key
    // frame holds nothing yet.
    EXPECT_GT(darkPixels(a, b), 10);
    EXPECT_GT(darkPixels(b, c), 10);
    EXPECT_EQ(0, Key(0)->GetShapeCount());
    // Dropped by choosing the tool again, nothing is left behind.
    ChooseTool(kLine);
    EXPECT_EQ(0, darkPixels(a, b));
    EXPECT_EQ(0, darkPixels(b, c));
}

// ---------------------------------------------------------------------------
// Editing points

TEST_F(PointToolsTest, MovingAPointIsOneStepOfThisFrameOnly)
{
    BuildRectangle(2);
    const std::string before = SavedBytes();
    ChooseTool(kMovePoint);
    // The vertex (160, 50) dragged by (20, 30) in ten moves.
    Drag(At({160, 50}), At({180, 80}));
    ShapeByFrame* pShape = Key(0)->GetShape(0);
    EXPECT_NEAR(180.0f, VertexOf(pShape, 1).x, 1.0f);
    EXPECT_NEAR(80.0f, VertexOf(pShape, 1).y, 1.0f);
    EXPECT_EQ(std::vector<std::string>{"Move point"}, Labels(Key(0)));
    EXPECT_EQ(0, Key(1)->GetUndoCount());
    EXPECT_NEAR(160.0f, VertexOf(Key(1)->GetShape(0), 1).x, 0.01f);
    // A press and release without a move records nothing.
    Click(At({100, 50}));
    EXPECT_EQ(1, Key(0)->GetUndoCount());
    Undo();
    EXPECT_EQ(before, SavedBytes());
}

TEST_F(PointToolsTest, InsertingAPointIsOneChangeInEveryKeyFrame)
{
    BuildRectangle(3);
    const std::string before = SavedBytes();
    ChooseTool(kAddPointAll);
    // A click that misses every segment records nothing and grabs nothing.
    Drag(At({130, 70}), At({140, 75}), 2);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(0, Key(k)->GetUndoCount()) << k;

    // On the top edge at x 120, then dragged down by 10.
    Drag(At({120, 50}), At({120, 60}));
    CVertexParent* pNew = nullptr;
    int nChange = -1;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ShapeByFrame* pShape = Key(k)->GetShape(0);
        ASSERT_EQ(5, pShape->GetVertexCount());
        // Every key frame holds the new vertex on the same identity.
        CVertexParent* pIdentity = pShape->GetVertex(1)->GetVertexParent();
        if (k == 0)
            pNew = pIdentity;
        EXPECT_EQ(pNew, pIdentity);
        CModifiedFrame* pAdd = Key(k)->GetMod(1);
        ASSERT_NE(nullptr, pAdd);
        EXPECT_EQ("Add point", std::string(static_cast<const char*>(pAdd->m_strLabel)));
        EXPECT_TRUE(pAdd->m_bGlobal);
        if (k == 0)
            nChange = pAdd->m_nEditNumber;
        EXPECT_EQ(nChange, pAdd->m_nEditNumber);
    }
    EXPECT_NE(0, nChange);
    // The new vertex followed the pointer in this frame only.
    EXPECT_NEAR(120.0f, VertexOf(Key(0)->GetShape(0), 1).x, 1.0f);
    EXPECT_NEAR(60.0f, VertexOf(Key(0)->GetShape(0), 1).y, 1.0f);
    EXPECT_NEAR(130.0f, VertexOf(Key(1)->GetShape(0), 1).x, 0.01f);
    EXPECT_NEAR(50.0f, VertexOf(Key(1)->GetShape(0), 1).y, 0.01f);
    // The drag of the new point is part of the same step.
    EXPECT_EQ(std::vector<std::string>{"Add point"}, Labels(Key(0)));

    // One Undo takes the point out of every frame at once.
    Undo();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(4, Key(k)->GetShape(0)->GetVertexCount()) << k;
    Redo();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(5, Key(k)->GetShape(0)->GetVertexCount()) << k;
    Undo();
    EXPECT_EQ(before, SavedBytes());
}

TEST_F(PointToolsTest, DeletingAPointKeepsTheOutlineAShape)
{
    struct Case
    {
        const char* name;
        std::vector<Model> vertices;
        BOOL bClosed;
        bool bDeleted;
    };
    const std::vector<Case> cases = {
        {"a triangle keeps its three points", {{0, 0}, {60, 0}, {60, 40}}, 1, false},
        {"a line of three loses one", {{0, 0}, {60, 0}, {60, 40}}, 0, true},
        {"a line of two keeps both", {{0, 0}, {60, 0}}, 0, false},
        {"a rectangle loses one", {{0, 0}, {60, 0}, {60, 40}, {0, 40}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        BuildOutlineMovie(c.vertices, c.bClosed);
        const std::string before = SavedBytes();
        const int n = static_cast<int>(c.vertices.size());
        ChooseTool(kDeletePoint);
        Click(At({160, 50}));
        if (!c.bDeleted) {
            EXPECT_EQ("Point cannot be deleted.", Messages().Last());
            EXPECT_EQ(n, Key(0)->GetShape(0)->GetVertexCount());
            EXPECT_EQ(0, Key(0)->GetUndoCount());
            continue;
        }
        ASSERT_EQ(n - 1, Key(0)->GetShape(0)->GetVertexCount());
        EXPECT_NEAR(160.0f, VertexOf(Key(0)->GetShape(0), 1).x, 0.01f);
        EXPECT_NEAR(90.0f, VertexOf(Key(0)->GetShape(0), 1).y, 0.01f);
        EXPECT_EQ(std::vector<std::string>{"Delete point"}, Labels(Key(0)));
        Undo();
        EXPECT_EQ(before, SavedBytes());
    }
}

TEST_F(PointToolsTest, AddingACurveIsAnUndoStepThatKeepsTheHistory)
{
    BuildRectangle(2);
    // An earlier step of the frame, which the curve must not wipe out.
    ChooseTool(kMovePoint);
    Drag(At({100, 90}), At({95, 95}), 3);
    ASSERT_EQ(1, Key(0)->GetUndoCount());
    // An object copied earlier, which the object clipboard must keep.
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    pMovie->m_CopiedShapes.Add(Key(1)->GetShape(0)->CloneFrame());

    ChooseTool(kAddCurve);
    // The top edge (its end vertex (160, 50) is straight) bent at (130, 50),
    // its control point dragged to (130, 20).
    Drag(At({130, 50}), At({130, 20}));
    ShapeByFrame* pShape = Key(0)->GetShape(0);
    CVertexByFrame* pEnd = pShape->GetVertex(1);
    ASSERT_TRUE(pEnd->IsSpline());
    EXPECT_NEAR(130.0f, pEnd->GetXControl() + pShape->GetX(), 1.0f);
    EXPECT_NEAR(20.0f, pEnd->GetYControl() + pShape->GetY(), 1.0f);
    // The other key frame's vertex is a curve too, its control point midway.
    ShapeByFrame* pOther = Key(1)->GetShape(0);
    ASSERT_TRUE(pOther->GetVertex(1)->IsSpline());
    EXPECT_NEAR(30.0f, pOther->GetVertex(1)->GetXControl(), 0.01f);
    EXPECT_NEAR(0.0f, pOther->GetVertex(1)->GetYControl(), 0.01f);
    EXPECT_EQ(1, pMovie->GetWorkShapeCount());
    // The earlier step is still there; the drag of the control point is
    // part of the curve's step.
    EXPECT_EQ((std::vector<std::string>{"Move point", "Add curve"}), Labels(Key(0)));
    EXPECT_EQ(std::vector<std::string>{"Add curve"}, Labels(Key(1)));

    // One Undo: straight again in every frame.
    Undo();
    EXPECT_FALSE(Key(0)->GetShape(0)->GetVertex(1)->IsSpline());
    EXPECT_FALSE(Key(1)->GetShape(0)->GetVertex(1)->IsSpline());
    EXPECT_EQ(std::vector<std::string>{"Move point"}, Labels(Key(0)));
    Redo();
    EXPECT_TRUE(Key(0)->GetShape(0)->GetVertex(1)->IsSpline());
    EXPECT_TRUE(Key(1)->GetShape(0)->GetVertex(1)->IsSpline());

    // Saved and read back, the curve keeps its point (its identity is
    // counted, so saving neither drops nor duplicates it).
    SavedBytes();
    ASSERT_TRUE(m_pDoc->OnOpenDocument((m_folder / "saved.ziv").string().c_str()));
    PumpEvents();
    ASSERT_EQ(1, Key(0)->GetShapeCount());
    ASSERT_EQ(4, Key(0)->GetShape(0)->GetVertexCount());
    EXPECT_TRUE(Key(0)->GetShape(0)->GetVertex(1)->IsSpline());
    EXPECT_TRUE(Key(1)->GetShape(0)->GetVertex(1)->IsSpline());
}

TEST_F(PointToolsTest, DeleteTakesACurveOutAsAnUndoStep)
{
    BuildRectangle();
    ChooseTool(kAddCurve);
    Drag(At({130, 50}), At({130, 20}));
    const std::string curved = SavedBytes();
    ChooseTool(kDeletePoint);
    // The control point (130, 20): its curve goes, the vertex stays.
    Click(At({130, 20}));
    ShapeByFrame* pShape = Key(0)->GetShape(0);
    ASSERT_EQ(4, pShape->GetVertexCount());
    EXPECT_FALSE(pShape->GetVertex(1)->IsSpline());
    EXPECT_EQ(std::vector<std::string>{"Remove curve"}, Labels(Key(0)));
    Undo();
    EXPECT_EQ(curved, SavedBytes());
}

TEST_F(PointToolsTest, AppendingExtendsTheNearerEndOfASelectedLine)
{
    struct Case
    {
        const char* name;
        Model click;
        int nNewIndex;   // where the new vertex lands
    };
    // The line (100, 50) - (160, 50), selected.
    const std::vector<Case> cases = {
        {"near the last point", {200, 50}, 2},
        {"near the first point", {60, 50}, 0},
        {"at equal distance the first point", {130, 90}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        NSidedByFrame* pLine = BuildOutlineMovie({{0, 0}, {60, 0}}, 0);
        Key(0)->SelectOnly(pLine);
        const std::string before = SavedBytes();
        ChooseTool(kAppendToLine);
        Click(At(c.click));
        ShapeByFrame* pShape = Key(0)->GetShape(0);
        ASSERT_EQ(3, pShape->GetVertexCount());
        EXPECT_NEAR(c.click.x, VertexOf(pShape, c.nNewIndex).x, 1.0f);
        EXPECT_NEAR(c.click.y, VertexOf(pShape, c.nNewIndex).y, 1.0f);
        EXPECT_EQ(std::vector<std::string>{"Append point"}, Labels(Key(0)));
        Undo();
        EXPECT_EQ(before, SavedBytes());
    }
    // A closed outline has no end to extend: the command stays disabled.
    Reopen();
    NSidedByFrame* pRectangle = BuildOutlineMovie({{0, 0}, {60, 0}, {60, 40}, {0, 40}}, 1);
    Key(0)->SelectOnly(pRectangle);
    QAction* pAppend = MenuEntry(kAppendToLine);
    ASSERT_NE(nullptr, pAppend);
    EXPECT_FALSE(pAppend->isEnabled());
}

TEST_F(PointToolsTest, BoneMarksAreUndoableAndModifyTheDocument)
{
    BuildRectangle(2);
    const std::string before = SavedBytes();
    ASSERT_FALSE(m_pDoc->IsModified());
    // The bones palette that chooses this tool is not built yet; the tool is
    // made current as its button will make it.
    m_pFrame->m_nCurrentTool = static_cast<int>(kSelectBone);
    auto mark = [&](int k) { return Key(k)->GetShape(0)->GetVertex(0)->GetVertexParent()->GetBoneOrientation(); };
    // The top edge starts at vertex 0, which carries the mark.
    Click(At({130, 50}));
    EXPECT_EQ(1, mark(0));
    EXPECT_EQ(1, mark(1));
    EXPECT_TRUE(Key(0)->GetShape(0)->GetVertex(0)->IsFlagged());
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(std::vector<std::string>{"Mark bone segment"}, Labels(Key(0)));
    // Each click toggles it; Undo gives each state back.
    Click(At({130, 50}));
    EXPECT_EQ(0, mark(0));
    Undo();
    EXPECT_EQ(1, mark(0));
    EXPECT_EQ(1, mark(1));
    Undo();
    EXPECT_EQ(0, mark(0));
    EXPECT_EQ(0, mark(1));
    EXPECT_EQ(before, SavedBytes());
    // The mark is saved with the project.
    Click(At({130, 50}));
    EXPECT_NE(before, SavedBytes());
}

} // namespace
