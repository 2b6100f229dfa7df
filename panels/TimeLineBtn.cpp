/*
 * Paints the timeline's frame ruler and turns mouse positions on it into key-frame indexes.
 * Drawing and hit testing both start from the score window's first visible frame, which counts
 * within the current scene, while key frames are indexed over the whole document, so the scene's
 * first frame is added or subtracted wherever the two meet. Document and scroll position are
 * fetched through the page at each use, and nothing is cached between calls.
 */
#include "panels/TimeLineBtn.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "panels/ScorePage.h"
#include "panels/ScoreWindow.h"
#include "platform/ButtonFace.h"
#include "platform/DC.h"
#include "platform/Menu.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CTimeLineBtn, CPaintedButton)

namespace {

constexpr COLORREF kSelectedFrame = RGB(255, 224, 193);
constexpr COLORREF kPastTheEnd = RGB(230, 230, 230);

CZivDoc* DocOf(const CScorePage* pPage)
{
    return pPage && pPage->m_pMainFrame ? pPage->m_pMainFrame->GetDocument() : nullptr;
}

// Without a page or a score window the ruler behaves as if it were not scrolled.
int FirstVisibleFrame(const CScorePage* pPage)
{
    return pPage && pPage->m_pScoreDlg ? pPage->m_pScoreDlg->GetFirstVisibleFrame() : 0;
}

} // namespace

// The 2 pixels are the ruler's border. With a scene starting at 10, 5 frames scrolled away and x
// at 21, the result is 10 + 19 / 8 + 5 = 17. It is not limited to the scene or the document, so
// callers must check it.
int CTimeLineBtn::FrameAt(int x) const
{
    const CZivDoc* pDoc = DocOf(m_pScorePage);
    const int nSceneStart = pDoc ? std::max(pDoc->GetCurrentSceneFirstFrame(), 0) : 0;
    return nSceneStart + (x - 2) / kCellWidth + FirstVisibleFrame(m_pScorePage);
}

void CTimeLineBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = lpDIS->hDC;
    const CRect rc(lpDIS->rcItem);
    CRect rcFrame(rc);
    DrawFrameControl(pDC, &rcFrame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED);
    QxFillSolidRect(pDC, CRect(rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2), RGB(255, 255, 255));

    const int f = FirstVisibleFrame(m_pScorePage);
    // Where the cell numbered 0 would begin. Frame numbers on the ruler count from 1, so number f
    // + 1, the first visible one, falls on the left edge.
    const int x0 = rc.left - (f + 1) * kCellWidth;
    const int mid = (rc.top + rc.bottom) / 2;

    // The selected key frames of the current scene, where their cells lie
    // whole on the ruler; then the room after the scene's last frame.
    if (CZivDoc* pDoc = DocOf(m_pScorePage); pDoc && pDoc->GetCurrentMovie()) {
        const int nStart = std::max(pDoc->GetCurrentSceneFirstFrame(), 0);
        const int nEnd = std::min(pDoc->GetCurrentSceneEndFrame(), pDoc->GetKeyFrameCount());
        const int n = std::max(nEnd - nStart, 0);
        for (int l = 0; l < n; ++l) {
            const CKeyFrame* pFrame = pDoc->GetKeyFrame(nStart + l);
            if (!pFrame || !pFrame->IsSelected())
                continue;
            const int left = x0 + kCellWidth * (l + 1) + 1, right = x0 + kCellWidth * (l + 1) + 8;
            // Key frames scrolled off to the left or running over the right edge fail this test
            // and get no shading.
            if (left >= rc.left && right < rc.right)
                QxFillSolidRect(pDC, CRect(left, rc.top + 2, right, rc.bottom - 2), kSelectedFrame);
        }
        // The grey starts just before the first cell after the scene. When that point is scrolled
        // off to the left, the limit keeps the fill inside the border.
        const int left = std::max(x0 + kCellWidth * (n + 1) + 1 - 2, static_cast<int>(rc.left) + 2);
        if (left < rc.right - 2)
            QxFillSolidRect(pDC, CRect(left, rc.top + 2, rc.right - 2, rc.bottom - 2), kPastTheEnd);
    }

    // Numbers on every tenth frame, ticks on every frame.
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->SetBkMode(TRANSPARENT);
    int i = f + 1;
    do {
        const int x = x0 + kCellWidth * i;
        // The text reaches 14 pixels to each side of x. The third visible cell starts at 16, so
        // its number just clears the 2-pixel border; the first two cells would run over it and get
        // none.
        if (i % 10 == 0 && i > f + 2 && x - 9 < rc.right - 10) {
            CString number;
            number.Format("%d", i);
            QxDrawText(pDC, this, number, CRect(x - 14, mid - 12, x + 14, mid - 2),
                       DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(0, 0, 0));
        }
        // The first visible cell's tick would lie on the ruler's left edge, so it is left out.
        if (i > f + 1) {
            pDC->MoveTo(x, mid + 1);
            pDC->LineTo(x, mid + (i % 5 == 0 ? 8 : 5));
        }
        ++i;
    } while (x0 + kCellWidth * i <= rc.right - 3);
    // The pen is a local object and has to be out of the device context before it is destroyed.
    pDC->SelectObject(pOldPen);
}

void CTimeLineBtn::OnLButtonDown(UINT nFlags, CPoint point)
{
    CMainFrame* pMainFrame = m_pScorePage ? m_pScorePage->m_pMainFrame : nullptr;
    CZivDoc* pDoc = DocOf(m_pScorePage);
    if (!pMainFrame || !pDoc || !pDoc->GetCurrentMovie())
        return;
    // Worked out before the scrolling below, which can change the first visible frame and with it
    // the meaning of point.x.
    const int frame = FrameAt(point.x);
    // With Shift the selection grows: the key frames selected now are
    // selected again after the click made its frame current.
    std::vector<CKeyFrame*> selected;
    if (nFlags & MK_SHIFT)
        for (int k = 0; k < pDoc->GetKeyFrameCount(); ++k)
            if (CKeyFrame* pFrame = pDoc->GetKeyFrame(k); pFrame && pFrame->IsSelected())
                selected.push_back(pFrame);
    // The board counts its frames within the current scene.
    if (m_pScorePage->m_pScoreDlg)
        m_pScorePage->m_pScoreDlg->ScrollToFrame(frame - std::max(pDoc->GetCurrentSceneFirstFrame(), 0));
    // A click beyond the document's last key frame may still scroll, but leaves the current key
    // frame and the selection as they are.
    if (frame < pDoc->GetKeyFrameCount()) {
        pMainFrame->SetCurrentKeyFrame(frame, 0, 1, 1, 1, 1, 1);
        for (CKeyFrame* pFrame : selected)
            pFrame->Select();
    }
    if (GetSafeHwnd())
        Invalidate();
}

void CTimeLineBtn::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    CMainFrame* pMainFrame = m_pScorePage ? m_pScorePage->m_pMainFrame : nullptr;
    // On a frame that is not current the right button does nothing; it does not make that frame
    // current first.
    if (!pMainFrame || FrameAt(point.x) != pMainFrame->GetCurrentKeyFrameIndex())
        return;
    CMenu menu;
    if (!menu.LoadMenu(kFrameMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    CPoint pt(point);
    // The menu is placed in screen coordinates, while the mouse position is relative to the ruler.
    ClientToScreen(&pt);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, m_pScorePage);
}
