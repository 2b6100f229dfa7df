// A key frame's duration set from each place that sets it (the navigation
// bar's duration button, the List of Key Frames' duration button, the "..."
// of the actions and sounds overview) is one edit: the navigation bar shows
// it, the document is modified, Edit > Undo takes it back and Redo makes it
// again.
#include "actions/dialogs/ActionsOverviewDlg.h"
#include "app/ListWindowDlgs.h"
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "panels/FrameDurationDlg.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace {

using qxtest::PumpEvents;
using namespace MainFrameIds;

constexpr UINT kEditUndo = 57643, kEditRedo = 57644, kOverview = 32907, kNavDuration = 826;

// Sends a left press and release straight to the widget behind pWnd, bypassing the event queue, so
// both are handled before this returns. The point is in the widget's own coordinates. The release
// carries Qt::NoButton as its held buttons because the left one is up by then.
void ClickAt(CWnd* pWnd, CPoint at)
{
    QWidget* pWidget = pWnd->GetWidget();
    const QPointF point(at.x, at.y);
    QMouseEvent press(QEvent::MouseButtonPress, point, pWidget->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, pWidget->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &release);
}

// A failed ASSERT here leaves only this helper; the calling test goes on to its own checks.
void Press(CWnd* pButton)
{
    ASSERT_NE(nullptr, pButton);
    auto* pQt = qobject_cast<QAbstractButton*>(pButton->GetWidget());
    ASSERT_NE(nullptr, pQt);
    pQt->click();
    PumpEvents();
}

// The duration dialog that opens next takes the tween count and OK; any
// other dialog runs through drive (and is cancelled after it).
void AnswerDuration(int nTweens, const std::function<void(CDialog&)>& drive = nullptr)
{
    // Both values are captured by copy because the driver runs after this function has returned.
    // Whatever drive itself refers to must live until the driver is reset.
    CDialog::SetModalDriver([nTweens, drive](CDialog& d) {
        if (d.GetTemplateID() == CFrameDurationDlg::IDD_FRAME) {
            d.GetDlgItem(CFrameDurationDlg::IDC_VALUE)->SetWindowText(std::to_string(nTweens).c_str());
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            // Without this return the dialog just accepted would also be sent the cancel below.
            return;
        }
        if (drive)
            drive(d);
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

TEST(FrameDurationEdits, EachWayIsShownModifiesAndIsUndoneAndRedone)
{
    enum Way
    {
        kNavBarButton,
        kFramesList,
        kEventList,
    };
    // Each way gets its own program window and document, so no edit or undo step carries over to
    // the next.
    for (const Way way : {kNavBarButton, kFramesList, kEventList}) {
        SCOPED_TRACE(way);
        qxtest::ProgramWindow w;
        CMainFrame* f = w.Frame();
        CZivDoc* doc = w.Doc();
        doc->AppendNewKeyFrame();
        doc->AppendNewKeyFrame();
        // The two appended frames make indexes 0 to 2 valid. Starting from 11 makes the later 5 a
        // visible change.
        for (int i = 0; i < 3; ++i) {
            doc->GetKeyFrame(i)->SetTweenCountRaw(11);
            doc->GetKeyFrame(i)->SetTweenUnit(0);
        }
        f->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
        PumpEvents();
        ASSERT_EQ(CString(" 11 tweens"), f->m_pNavBar->GetTweenText());
        // Cleared after the setup, so that the modified check further down can only be met by the
        // duration edit.
        doc->SetModifiedFlag(FALSE);

        bool bButtonHadFocus = false;
        switch (way) {
        case kNavBarButton:
            AnswerDuration(5);
            Press(f->m_pNavBar->GetDlgItem(kNavDuration));
            break;
        case kFramesList: {
            ASSERT_TRUE(w.ChooseMenu(kListOfKeyFrames));
            auto* pList = dynamic_cast<CFramesDlg*>(f->m_pFramesDlg);
            ASSERT_NE(nullptr, pList);
            // The list stays open after its menu command returns, so the driver is needed only
            // from here on.
            AnswerDuration(5);
            Press(pList->GetDlgItem(CFramesDlg::IDC_DURATION));
            break;
        }
        case kEventList:
            // The driver must be in place before the menu choice, as the overview runs inside it.
            // It is called twice, nested: first for the overview, then for the duration dialog,
            // which gets 5 and OK. The overview is cancelled last, and the edit must survive that.
            AnswerDuration(5, [&](CDialog& d) {
                auto* pOverview = dynamic_cast<CFrameSound*>(&d);
                ASSERT_NE(nullptr, pOverview);
                PumpEvents();
                CEventListBox& list = pOverview->m_List;
                (void)list.GetWidget()->grab();
                const CRect row = list.GetCellRect(1, 0);
                ClickAt(&list, CPoint(row.left + 10, row.top + 5));
                (void)list.GetWidget()->grab();
                CButton* pEllipsis = list.GetEllipsisButton();
                ASSERT_NE(nullptr, pEllipsis);
                // Noted before the click, while the button is certain to exist, and checked once
                // the overview has closed.
                bButtonHadFocus = pEllipsis->GetWidget()->hasFocus() ||
                                  QApplication::focusWidget() == pEllipsis->GetWidget();
                // The duration dialog opens inside the overview.
                pEllipsis->SendMessage(BM_CLICK);
                PumpEvents();
            });
            ASSERT_TRUE(w.ChooseMenu(kOverview));
            break;
        }
        // The driver may hold a reference to bButtonHadFocus, which ends with this pass.
        CDialog::SetModalDriver(nullptr);
        if (way == kEventList) {
            EXPECT_TRUE(bButtonHadFocus);
        }
        EXPECT_EQ(5, doc->GetKeyFrame(1)->GetTweenCount(doc));
        // The neighbouring frame keeps 11: only the current key frame, index 1, was edited.
        EXPECT_EQ(11, doc->GetKeyFrame(0)->GetTweenCount(doc));
        EXPECT_EQ(CString(" 5 tweens"), f->m_pNavBar->GetTweenText());
        EXPECT_TRUE(doc->IsModified());

        // A single Undo must bring back both the stored count and the bar's text, from 5 to 11.
        ASSERT_TRUE(w.ChooseMenu(kEditUndo));
        EXPECT_EQ(11, doc->GetKeyFrame(1)->GetTweenCount(doc));
        EXPECT_EQ(CString(" 11 tweens"), f->m_pNavBar->GetTweenText());
        ASSERT_TRUE(w.ChooseMenu(kEditRedo));
        EXPECT_EQ(5, doc->GetKeyFrame(1)->GetTweenCount(doc));
        EXPECT_EQ(CString(" 5 tweens"), f->m_pNavBar->GetTweenText());
    }
}

} // namespace
