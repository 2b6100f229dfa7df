// Rename Shape... from the canvas pop-up menu: a drawn shape takes any
// text; a clip's instance name must be free and an identifier, and the
// actions that addressed the clip follow it to the new name.
#include "tools/EditWindow.h"

#include "actions/ButtonMovieControl.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "panels/RenameShapeDlg.h"
#include "support/PopupChoice.h"
#include "tools/GlobalSelect.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>

#include <string>

namespace {

constexpr UINT kRename = 33116;

class RenameObjectTest : public qxtest::EditWindowTest
{
protected:
    void SetUp() override { OpenMovie("rename_object", 1); }

    // The canvas point in the middle of a shape of the current key frame.
    QPoint CentreOf(ShapeByFrame* pShape)
    {
        const BOOL bSelected = pShape->IsSelected();
        pShape->Select();
        CRect rc;
        Frame(0)->GetSelectionBounds(rc, m_pFrame->m_ptMovieOrigin, m_pFrame->m_fZoom);
        if (!bSelected)
            pShape->Deselect();
        return QPoint(rc.CenterPoint().x, rc.CenterPoint().y);
    }
    void Select(ShapeByFrame* pShape)
    {
        CGlobalUnselectShapes(m_pFrame).Execute();
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
        qxtest::PumpEvents();
    }
    // Rename from the canvas pop-up over the shape, the dialog answered with
    // the text (null: Cancel). Returns the name the dialog showed first, or
    // "(not shown)".
    std::string Rename(ShapeByFrame* pShape, const char* text)
    {
        std::string shown = "(not shown)";
        CDialog::SetModalDriver([&](CDialog& d) {
            CString initial;
            d.GetDlgItemText(CRenameShapeDlg::IDC_NAME, initial);
            shown = initial.GetString();
            if (text)
                d.SetDlgItemText(CRenameShapeDlg::IDC_NAME, text);
            d.GetDlgItem(text ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        const QPoint at = CentreOf(pShape);
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] {
                QContextMenuEvent e(QContextMenuEvent::Mouse, at, m_pView->GetWidget()->mapToGlobal(at));
                QCoreApplication::sendEvent(m_pView->GetWidget(), &e);
            },
            kRename);
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(offered.bChosen);
        return shown;
    }
    static CString NameOf(ShapeByFrame* pShape)
    {
        CString name;
        pShape->GetParentShape()->GetName(name);
        return name;
    }
    // A clip instance beside the rectangle, named.
    CSpriteByFrame* AddClip(const char* name, float x)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(m_pDoc);
        m_pDoc->AddShapeParent(pClip);
        pClip->GetClipMovie()->AddKeyFrame(new CKeyFrame);
        auto* pInstance = new CSpriteByFrame(pClip);
        pInstance->SetXTranslate(x);
        pInstance->SetYTranslate(150.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pInstance));
        return pInstance;
    }
};

TEST_F(RenameObjectTest, ADrawnShapeTakesAnyTextAndCancelKeepsTheName)
{
    ShapeByFrame* pRect = Rect(0);
    pRect->GetParentShape()->SetName("box");
    Select(pRect);
    m_pDoc->SetModifiedFlag(FALSE);

    EXPECT_EQ("box", Rename(pRect, nullptr));
    EXPECT_EQ(CString("box"), NameOf(pRect));
    EXPECT_FALSE(m_pDoc->IsModified());

    // Blanks and a leading digit are fine for a drawn shape; line breaks go.
    EXPECT_EQ("box", Rename(pRect, "1 red\r\nbox"));
    EXPECT_EQ(CString("1 redbox"), NameOf(pRect));
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(0u, qxtest::Messages().Count());
}

TEST_F(RenameObjectTest, AClipNameMustBeFreeAndAnIdentifierAndItsActionsFollowIt)
{
    CSpriteByFrame* pClip = AddClip("mc1", 300.0f);
    AddClip("mc2", 420.0f);
    // A frame action addresses mc1, another mc2.
    auto* pToClip = new CPlayMovie;
    pToClip->SetTarget("mc1");
    auto* pToOther = new CPlayMovie;
    pToOther->SetTarget("mc2");
    Frame(0)->AddAction(pToClip);
    Frame(0)->AddAction(pToOther);
    Select(pClip);

    const struct
    {
        const char* text;
        const char* message;
    } refused[] = {
        {"mc2", "Name is already in use."},
        {"1abc", "Name must contain no spaces and begin with a character (a-z or A-Z)."},
        {"my clip", "Name must contain no spaces and begin with a character (a-z or A-Z)."},
        {"", "Name must contain no spaces and begin with a character (a-z or A-Z)."},
    };
    for (const auto& c : refused) {
        qxtest::Messages().Clear();
        EXPECT_EQ("mc1", Rename(pClip, c.text)) << c.text;
        EXPECT_EQ(CString("mc1"), NameOf(pClip)) << c.text;
        EXPECT_EQ(CString(c.message), qxtest::Messages().Last()) << c.text;
    }

    // Its own name changes nothing and is no error.
    qxtest::Messages().Clear();
    m_pDoc->SetModifiedFlag(FALSE);
    EXPECT_EQ("mc1", Rename(pClip, "mc1"));
    EXPECT_EQ(CString("mc1"), NameOf(pClip));
    EXPECT_EQ(0u, qxtest::Messages().Count());
    EXPECT_FALSE(m_pDoc->IsModified());

    qxtest::Messages().Clear();
    Rename(pClip, "hero");
    EXPECT_EQ(CString("hero"), NameOf(pClip));
    EXPECT_EQ(0u, qxtest::Messages().Count());
    CString target;
    pToClip->GetTarget(target);
    EXPECT_EQ(CString("hero"), target);
    pToOther->GetTarget(target);
    EXPECT_EQ(CString("mc2"), target);
}

} // namespace
