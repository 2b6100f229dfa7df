// The depth order dialogs as the author reaches them with Alt+Up and
// Alt+Down: the list of the objects above (below) the selection, the
// object the list's cursor shows, and the depth change on Select in every
// key frame; Cancel and an empty list change nothing.
#include "tools/EditWindow.h"
#include "tools/DepthOrderDlg.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"

#include <gtest/gtest.h>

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
    Select({2});
    m_pDoc->SetModifiedFlag(FALSE);
    Run(true, [&](CDepthOrderDlg& d) {
        EXPECT_TRUE(d.GetListed().empty());
        EXPECT_EQ(nullptr, d.GetShown());
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ("ABC", Order(0));
    EXPECT_FALSE(m_pDoc->IsModified());
}

} // namespace
