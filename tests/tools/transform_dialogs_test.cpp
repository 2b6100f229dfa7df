// The depth order dialogs as the author reaches them with Alt+Up and
// Alt+Down: the list of the objects above (below) the selection, the
// object the list's cursor shows, and the depth change on Select in every
// key frame; Cancel and an empty list change nothing. The numeric transform
// window opened with N: the constrained size, scaling about an anchor, a
// rotation, the other key frames taking what was applied, and the range
// checks of the scale dialog.
#include "tools/EditWindow.h"
#include "tools/DepthOrderDlg.h"
#include "tools/NumericTransformDlg.h"
#include "tools/Thumbnail.h"

#include "support/DialogControls.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

namespace {

class DepthOrderTest : public qxtest::EditWindowTest
{
protected:
    // Two key frames, each with A (bottom), B and C (top).
    void OpenStack()
    {
        OpenMovie("depth_order", 2);
        m_pDoc->GetKeyFrame(0)->GetShape(0)->GetParentShape()->SetName("A");
        for (const char* name : {"B", "C"}) {
            auto* pDef = new NSidedShape(name, 1);
            m_pDoc->AddShapeParent(pDef);
            for (int f = 0; f < 2; ++f) {
                auto* pShape = new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1);
                for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}})
                    pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
                ASSERT_TRUE(Frame(f)->AddShape(pShape));
            }
        }
        m_pDoc->GetMainMovie()->NumberParentsByFirstUse();
    }
    void Select(std::initializer_list<int> indices)
    {
        CGlobalUnselectShapes unselect(m_pFrame);
        unselect.Execute();
        Frame(0)->UnselectShapes(TRUE);
        for (int i : indices) {
            CGlobalSelectShape select(m_pFrame, Frame(0)->GetShape(i));
            select.Execute();
        }
        m_pFrame->UpdateSelectionState();
        qxtest::PumpEvents();
    }
    std::string Order(int f)
    {
        std::string order;
        for (int i = 0; i < Frame(f)->GetShapeCount(); ++i) {
            CString name;
            Frame(f)->GetShape(i)->GetParentShape()->GetName(name);
            order += name.GetString();
        }
        return order;
    }
    // Runs the command by its key with the dialog driven by the driver.
    void Run(bool bForward, const std::function<void(CDepthOrderDlg&)>& drive)
    {
        auto previous = CDialog::SetModalDriver([&](CDialog& d) {
            auto* pDlg = dynamic_cast<CDepthOrderDlg*>(&d);
            ASSERT_NE(nullptr, pDlg);
            m_caption = d.GetWidget()->windowTitle().toStdString();
            drive(*pDlg);
        });
        PressKey(bForward ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
        CDialog::SetModalDriver(previous);
    }
    static std::vector<std::string> Rows(CDepthOrderDlg& d)
    {
        std::vector<std::string> rows;
        for (CShapeParent* pParent : d.GetListed()) {
            CString name;
            pParent->GetName(name);
            rows.push_back(name.GetString());
        }
        return rows;
    }
    std::string m_caption;
};

TEST_F(DepthOrderTest, ListsTheObjectsAboveOrBelowTheSelection)
{
    OpenStack();
    struct Case
    {
        std::initializer_list<int> selected;
        bool bForward;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{1}, true, {"C"}},  {{1}, false, {"A"}},  {{0, 2}, true, {}},
        {{0, 2}, false, {}}, {{0}, true, {"C", "B"}}, {{2}, false, {"B", "A"}},
    };
    for (const Case& c : cases) {
        Select(c.selected);
        // With the topmost (bottom) object selected there is nothing to
        // move past: the command is off.
        const UINT nID = c.bForward ? 32808 : 32809;
        EXPECT_EQ(!c.rows.empty(), IsMenuEnabled(nID)) << c.bForward << " " << c.selected.size();
        if (c.rows.empty())
            continue;
        std::vector<std::string> rows;
        Run(c.bForward, [&](CDepthOrderDlg& d) {
            rows = Rows(d);
            EXPECT_EQ(0, d.GetChosenRow());
            d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(c.rows, rows) << c.bForward << " " << c.selected.size();
        EXPECT_EQ(c.bForward ? "Bring Shapes Forward" : "Send Shapes Backward", m_caption);
        EXPECT_EQ("ABC", Order(0));
    }
}

TEST_F(DepthOrderTest, TheCursorRowShowsItsObjectAndSelectMovesTheSelectionInEveryFrame)
{
    OpenStack();
    Select({0});
    Run(true, [&](CDepthOrderDlg& d) {
        EXPECT_EQ(Frame(0)->GetShape(2), d.GetShown());
        auto* pList = dynamic_cast<CListBox*>(d.GetDlgItem(CDepthOrderDlg::IDC_LIST_ABOVE));
        ASSERT_NE(nullptr, pList);
        // The arrow key moves the cursor to B; the preview follows.
        qxtest::PressKeyOn(pList->GetWidget(), Qt::Key_Down);
        EXPECT_EQ(1, d.GetChosenRow());
        EXPECT_EQ(Frame(0)->GetShape(1), d.GetShown());
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ("BAC", Order(0));
    EXPECT_EQ("BAC", Order(1));
    EXPECT_TRUE(m_pDoc->IsModified());
    // One undo step takes it back in every frame, and redo makes it again.
    constexpr UINT kUndo = 57643, kRedo = 57644;
    ASSERT_TRUE(ChooseMenu(kUndo));
    EXPECT_EQ("ABC", Order(0));
    EXPECT_EQ("ABC", Order(1));
    ASSERT_TRUE(ChooseMenu(kRedo));
    EXPECT_EQ("BAC", Order(0));
    EXPECT_EQ("BAC", Order(1));

    // A now sits second; Send Backward below B puts it back at the bottom.
    Select({1});
    Run(false, [&](CDepthOrderDlg& d) {
        EXPECT_EQ((std::vector<std::string>{"B"}), Rows(d));
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ("ABC", Order(0));
    EXPECT_EQ("ABC", Order(1));
}

TEST_F(DepthOrderTest, SelectOnAnEmptyListChangesNothing)
{
    OpenStack();
    // Both objects above A are left out of depth lists.
    Frame(0)->GetShape(1)->GetParentShape()->m_nWorkValue2 = 1;
    Frame(0)->GetShape(2)->GetParentShape()->m_nWorkValue2 = 1;
    Select({0});
    m_pDoc->SetModifiedFlag(FALSE);
    Run(true, [&](CDepthOrderDlg& d) {
        EXPECT_TRUE(d.GetListed().empty());
        EXPECT_EQ(nullptr, d.GetShown());
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ("Bring Shapes Forward", m_caption);
    EXPECT_EQ("ABC", Order(0));
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(DepthOrderTest, TheThumbnailPaintsTheCursorRowsObjectAndExcludedDefinitionsAreNotListed)
{
    OpenStack();
    m_pDoc->m_crBackground = RGB(255, 255, 0);
    Select({0});
    const auto count = [](const QImage& image, QRgb rgb) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    };
    Run(true, [&](CDepthOrderDlg& d) {
        CWnd* pThumb = d.GetDlgItem(CDepthOrderDlg::IDC_THUMB_ABOVE);
        ASSERT_NE(nullptr, pThumb);
        EXPECT_EQ(&d.GetThumbnail(), pThumb);
        const QImage image = pThumb->GetWidget()->grab().toImage();
        // C's blue square on the document's background, filling 0.7 of the
        // smaller side at most.
        const int blue = count(image, qRgb(0, 0, 200));
        EXPECT_GT(blue, 0);
        EXPECT_LT(blue, image.width() * image.height() / 2);
        EXPECT_GT(count(image, qRgb(255, 255, 0)), image.width() * image.height() / 2);
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });

    // A definition kept out of depth lists is skipped.
    Frame(0)->GetShape(2)->GetParentShape()->m_nWorkValue2 = 1;
    Run(true, [&](CDepthOrderDlg& d) {
        EXPECT_EQ((std::vector<std::string>{"B"}), Rows(d));
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
}

TEST_F(DepthOrderTest, AMemberSelectedInsideAGroupIsReportedAndTheDialogStillOpens)
{
    OpenStack();
    auto* pGroupDef = new CShapeGroupParent("G");
    m_pDoc->AddShapeParent(pGroupDef);
    auto* pGroup = new CShapeGroup(pGroupDef);
    auto* pMemberDef = new NSidedShape("M", 1);
    m_pDoc->AddShapeParent(pMemberDef);
    auto* pMember = new NSidedByFrame(pMemberDef, RGB(0, 200, 0), 0, RGB(0, 200, 0), 1);
    for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}})
        pMember->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    pGroup->AddMember(pMember);
    ASSERT_TRUE(Frame(0)->AddShape(pGroup));
    m_pDoc->GetMainMovie()->NumberParentsByFirstUse();
    Select({1});
    EXPECT_FALSE(pGroup->IsSelectedGroupItem());
    pMember->Select();
    EXPECT_TRUE(pGroup->IsSelectedGroupItem());
    qxtest::Messages().Clear();
    bool bOpened = false;
    Run(false, [&](CDepthOrderDlg& d) {
        bOpened = true;
        d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    EXPECT_TRUE(bOpened);
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(CString("Not yet working for group items."), qxtest::Messages().Last());
    // A group selected as a whole is no member selected inside it.
    pGroup->Select();
    EXPECT_FALSE(pGroup->IsSelectedGroupItem());
}

TEST(ThumbnailTest, ScalesTheObjectToSevenTenthsOfTheButton)
{
    struct Case
    {
        CRect bounds;
        int w, h;
        float scale;
    };
    for (const Case& c : {Case{CRect(0, 0, 10, 100), 60, 60, 0.42f}, Case{CRect(5, 5, 25, 15), 100, 50, 3.5f},
                          Case{CRect(0, 0, 2, 2), 50, 50, 7.0f}}) {
        CPoint offset;
        EXPECT_NEAR(c.scale, CThumbnail::Placement(c.bounds, c.w, c.h, offset), 1e-4) << c.w;
        // The drawn object stays inside the button.
        const float scale = CThumbnail::Placement(c.bounds, c.w, c.h, offset);
        EXPECT_GE(offset.x + c.bounds.left * scale, -1.0f);
        EXPECT_LE(offset.x + c.bounds.right * scale, c.w + 1.0f);
        EXPECT_LE(offset.y + c.bounds.bottom * scale, c.h + 1.0f);
    }
}

class NumericTransformTest : public qxtest::EditWindowTest
{
protected:
    static constexpr UINT kNumeric = 33077, kScopeAllFrames = 557;
    using Dlg = CNumericTransform;

    // Two key frames with a 50 x 20 rectangle, selected; the window open.
    Dlg* Open(bool bAllFrames = false)
    {
        OpenMovie("numeric", 2, 50, 20);
        if (bAllFrames) {
            EXPECT_TRUE(ChooseMenu(kScopeAllFrames));
        }
        SelectRectangle();
        EXPECT_TRUE(ChooseMenu(kNumeric));
        return dynamic_cast<Dlg*>(m_pFrame->m_pNumericTransform);
    }
    static CString Text(Dlg* d, UINT nID)
    {
        CString text;
        d->GetDlgItemText(static_cast<int>(nID), text);
        return text;
    }
    static void Type(Dlg* d, UINT nID, const char* text) { d->GetDlgItem(static_cast<int>(nID))->SetWindowText(text); }
    static void Click(Dlg* d, UINT nID) { qxtest::Click(*d, nID); }
    // Where the stage's corner lies in the movie's own coordinates: X and Y
    // are shown from there, as the status bar shows the mouse.
    CPoint StageCorner() const
    {
        const float z = m_pFrame->m_fZoom;
        return CPoint(static_cast<int>((m_pFrame->m_rcMovieFrame.left - m_pFrame->m_ptMovieOrigin.x) / z),
                      static_cast<int>((m_pFrame->m_rcMovieFrame.top - m_pFrame->m_ptMovieOrigin.y) / z));
    }
    static CString Shown(int value)
    {
        CString text;
        text.Format("%d.0", value);
        return text;
    }
};

TEST_F(NumericTransformTest, OpensWithTheSelectionAndConstrainedScaleKeepsTheCentre)
{
    Dlg* d = Open();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(Shown(50 - StageCorner().x), Text(d, Dlg::IDC_X));
    EXPECT_EQ(Shown(30 - StageCorner().y), Text(d, Dlg::IDC_Y));
    EXPECT_EQ(CString("50.0"), Text(d, Dlg::IDC_WIDTH));
    EXPECT_EQ(CString("20.0"), Text(d, Dlg::IDC_HEIGHT));
    EXPECT_FALSE(d->GetDlgItem(Dlg::IDC_WIDTH)->IsWindowEnabled());
    Click(d, Dlg::IDC_SCALE);
    // The groups exclude one another.
    EXPECT_EQ(UINT(BST_UNCHECKED), d->IsDlgButtonChecked(Dlg::IDC_POSITION));
    EXPECT_TRUE(d->GetDlgItem(Dlg::IDC_WIDTH)->IsWindowEnabled());
    Type(d, Dlg::IDC_WIDTH, "100");
    EXPECT_EQ(CString("40.0"), Text(d, Dlg::IDC_HEIGHT));
    Click(d, Dlg::IDC_APPLY);
    EXPECT_EQ(CRect(25, 20, 125, 60), SelectionBox(0));
    // Closing carries nothing in This Frame scope; the second frame keeps its own.
    ASSERT_TRUE(ChooseMenu(kNumeric));
    EXPECT_EQ(nullptr, m_pFrame->m_pNumericTransform);
    EXPECT_EQ(50, Box(1).Width());
}

TEST_F(NumericTransformTest, OpensWhereItWasLeftWithoutSkewAndRefusesToScaleAnEmptyClip)
{
    Dlg* d = Open();
    ASSERT_NE(nullptr, d);
    for (UINT nID : {Dlg::IDC_SKEW, Dlg::IDC_SKEW_X, Dlg::IDC_SKEW_Y}) {
        EXPECT_FALSE(d->GetDlgItem(static_cast<int>(nID))->IsWindowVisible()) << nID;
        EXPECT_FALSE(d->GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
    }
    EXPECT_NE(nullptr, d->GetDlgItem(static_cast<int>(Dlg::IDC_HELP_BUTTON)));
    EXPECT_TRUE(d->GetDlgItem(static_cast<int>(Dlg::IDC_SCALE))->IsWindowEnabled());
    d->SetWindowPos(nullptr, 140, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect placed;
    d->GetWindowRect(&placed);
    ASSERT_TRUE(ChooseMenu(kNumeric));

    // An empty clip selected: the window opens where it was, Scale off.
    auto* pClip = new CShapeSprite("empty");
    pClip->InitMovie(m_pDoc);
    m_pDoc->AddShapeParent(pClip);
    pClip->GetClipMovie()->AddKeyFrame(new CKeyFrame);
    auto* pInstance = new CSpriteByFrame(pClip);
    pInstance->SetXTranslate(10.0f);
    ASSERT_TRUE(Frame(0)->AddShape(pInstance));
    CGlobalSelectShape(m_pFrame, pInstance).Execute();
    m_pFrame->UpdateSelectionState();
    ASSERT_TRUE(ChooseMenu(kNumeric));
    d = dynamic_cast<Dlg*>(m_pFrame->m_pNumericTransform);
    ASSERT_NE(nullptr, d);
    CRect reopened;
    d->GetWindowRect(&reopened);
    EXPECT_EQ(placed.TopLeft(), reopened.TopLeft());
    EXPECT_FALSE(d->GetDlgItem(static_cast<int>(Dlg::IDC_SCALE))->IsWindowEnabled());
    EXPECT_TRUE(d->GetDlgItem(static_cast<int>(Dlg::IDC_ROTATE))->IsWindowEnabled());
}

TEST_F(NumericTransformTest, PercentAboutTheUpperLeftAndAQuarterTurn)
{
    Dlg* d = Open();
    ASSERT_NE(nullptr, d);
    Click(d, Dlg::IDC_SCALE);
    qxtest::Choose(*d, Dlg::IDC_UNIT, "percent");
    qxtest::Choose(*d, Dlg::IDC_ANCHOR, "upper left");
    Click(d, Dlg::IDC_CONSTRAIN);
    Type(d, Dlg::IDC_WIDTH, "200");
    EXPECT_EQ(CString("100"), Text(d, Dlg::IDC_HEIGHT));
    Click(d, Dlg::IDC_APPLY);
    EXPECT_EQ(CRect(50, 30, 150, 50), SelectionBox(0));

    Click(d, Dlg::IDC_ROTATE);
    Type(d, Dlg::IDC_ANGLE, "90");
    Click(d, Dlg::IDC_APPLY);
    // 100 x 20 about its centre (100, 40) stands 20 x 100.
    const CRect box = SelectionBox(0);
    EXPECT_NEAR(20, box.Width(), 1);
    EXPECT_NEAR(100, box.Height(), 1);
    EXPECT_NEAR(100, box.CenterPoint().x, 1);
    EXPECT_NEAR(40, box.CenterPoint().y, 1);
    EXPECT_EQ(CString("Rotate"), Frame(0)->GetCurrentMod()->m_strLabel);
}

TEST_F(NumericTransformTest, OtherFramesTakeWhatWasAppliedNotLaterEdits)
{
    Dlg* d = Open(true);
    ASSERT_NE(nullptr, d);
    qxtest::Messages().QueueAnswer(IDYES);
    Click(d, Dlg::IDC_POSITION);
    Click(d, Dlg::IDC_POSITION);
    Type(d, Dlg::IDC_X, "-0.0");
    Click(d, Dlg::IDC_APPLY);
    EXPECT_EQ(CString("0.0"), Text(d, Dlg::IDC_X));
    // X 0 is the stage's left edge.
    const int stageLeft = StageCorner().x;
    EXPECT_EQ(stageLeft, SelectionBox(0).left);
    // An edit after Apply is not what the other frames take.
    Type(d, Dlg::IDC_X, "300");
    ASSERT_TRUE(ChooseMenu(kNumeric));
    EXPECT_EQ(150 + stageLeft - 50, Box(1).left); // 150 moved as the first frame was
    EXPECT_EQ(stageLeft, Box(0).left);
}

TEST_F(NumericTransformTest, OutOfRangeValuesApplyNothing)
{
    Dlg* d = Open();
    ASSERT_NE(nullptr, d);
    const std::string before = SavedBytes();
    Type(d, Dlg::IDC_X, "6000");
    Click(d, Dlg::IDC_APPLY);
    EXPECT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(0, d->GetApplyCount());
    EXPECT_EQ(before, SavedBytes());
}

TEST(ScaleAllDlgTest, BothTranslationsAreRangeChecked)
{
    struct Case
    {
        const char *x, *y;
        INT_PTR result;
    };
    for (const Case& c : {Case{"20", "-30", IDOK}, Case{"0", "500", IDCANCEL}, Case{"500", "0", IDCANCEL}}) {
        CScaleAllDlg dlg("Scale/Translate Movie");
        auto previous = CDialog::SetModalDriver([&](CDialog& d) {
            EXPECT_EQ(28u, qxtest::Entries(d, CScaleAllDlg::IDC_PERCENT).size());
            d.GetDlgItem(CScaleAllDlg::IDC_PERCENT)->SetWindowText("150");
            d.GetDlgItem(CScaleAllDlg::IDC_TRANSLATE_X)->SetWindowText(c.x);
            d.GetDlgItem(CScaleAllDlg::IDC_TRANSLATE_Y)->SetWindowText(c.y);
            qxtest::Click(d, IDOK);
        });
        qxtest::Messages().Clear();
        EXPECT_EQ(c.result, dlg.DoModal()) << c.x << " " << c.y;
        CDialog::SetModalDriver(previous);
        EXPECT_EQ(c.result == IDOK ? 0u : 1u, qxtest::Messages().Count());
        if (c.result == IDOK) {
            EXPECT_EQ(150, dlg.m_nPercent);
            EXPECT_EQ(20, dlg.m_nTranslateX);
            EXPECT_EQ(-30, dlg.m_nTranslateY);
        }
    }
}

} // namespace

// Transforms > Scale/Translate Movie... and Scale/Translate Selected
// Shapes... as the author reaches them in the menu.
class ScaleTranslateTest : public qxtest::EditWindowTest
{
protected:
    // Chooses the menu entry and fills the dialog; FALSE to cancel it.
    void Run(UINT nID, const char* percent, const char* x, const char* y, bool bOK = true)
    {
        auto previous = CDialog::SetModalDriver([&](CDialog& d) {
            m_caption = d.GetWidget()->windowTitle().toStdString();
            d.GetDlgItem(CScaleAllDlg::IDC_PERCENT)->SetWindowText(percent);
            d.GetDlgItem(CScaleAllDlg::IDC_TRANSLATE_X)->SetWindowText(x);
            d.GetDlgItem(CScaleAllDlg::IDC_TRANSLATE_Y)->SetWindowText(y);
            qxtest::Click(d, bOK ? IDOK : IDCANCEL);
        });
        EXPECT_TRUE(ChooseMenu(nID));
        CDialog::SetModalDriver(previous);
    }
    std::string m_caption;
};

TEST_F(ScaleTranslateTest, MovesOrScalesEveryKeyFrameAsOneUndoStep)
{
    OpenMovie("scale_translate", 2);
    const CRect before[2] = {Box(0), Box(1)};

    Run(32884, "100", "10", "0");
    EXPECT_EQ("Scale/Translate Movie", m_caption);
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(before[f].left + 10, Box(f).left) << f;
        EXPECT_EQ(before[f].Width(), Box(f).Width()) << f;
        EXPECT_EQ(before[f].top, Box(f).top) << f;
    }
    ASSERT_TRUE(ChooseMenu(57643) /* Edit > Undo */);
    for (int f = 0; f < 2; ++f)
        EXPECT_EQ(before[f], Box(f)) << f;

    // The selected objects scale in every key frame about the centre of
    // their own bounds there.
    SelectRectangle();
    Run(32888, "200", "0", "0");
    EXPECT_EQ("Scale/Translate Selected Objects", m_caption);
    for (int f = 0; f < 2; ++f) {
        EXPECT_NEAR(2 * before[f].Width(), Box(f).Width(), 3) << f;
        EXPECT_NEAR(before[f].CenterPoint().x, Box(f).CenterPoint().x, 2) << f;
        EXPECT_NEAR(before[f].CenterPoint().y, Box(f).CenterPoint().y, 2) << f;
    }
}

TEST_F(ScaleTranslateTest, CancelChangesNothing)
{
    OpenMovie("scale_translate_cancel", 2);
    const std::string before = SavedBytes();
    Run(32884, "150", "10", "10", false);
    EXPECT_EQ(before, SavedBytes());
    EXPECT_FALSE(IsMenuEnabled(32888)); // nothing selected
}
