#include "effects/dialogs/ParameterDlgParts.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/ResizingDialog.h"
#include "effects/text/ByCharEffect.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "panels/FillDlg.h"
#include "panels/GradientPage.h"
#include "platform/WebBrowserCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstdlib>

void QxSetUpHelpButton(CWnd& dlg, UINT nID, CMainFrame* pMainFrame)
{
    auto* pHelp = dynamic_cast<CButton*>(dlg.GetDlgItem(nID));
    if (!pHelp)
        return;
    if (pMainFrame)
        pHelp->SetImage(&pMainFrame->m_bmpShared3, QxListButtonCells::kHelp, QxListButtonCells::kWidth);
    pHelp->SetTip(AfxLoadStringOr(IDS_HELP_TIP, "Help"));
}

void QxRestartTimer(CWnd& wnd, UINT_PTR& nTimer, UINT nID, UINT nPeriod)
{
    if (nTimer)
        wnd.KillTimer(nTimer);
    nTimer = wnd.SetTimer(nID, nPeriod, nullptr);
    if (!nTimer)
        ShowMessageBox(nullptr, "Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
}

void QxStopTimer(CWnd& wnd, UINT_PTR& nTimer)
{
    if (!nTimer)
        return;
    wnd.KillTimer(nTimer);
    nTimer = 0;
}

BOOL QxIsSizeAfterOpening(const CWnd& dlg, int nSizeCount)
{
    // Two size messages come with the opening where every size is told;
    // the window layer tells only sizes that change, so the opening may
    // bring one. A size message of a dialog already on the screen is the
    // user's either way.
    return nSizeCount >= 2 || dlg.IsWindowVisible();
}

void QxParameterDlgSized(CResizingDialog& dlg, WPARAM wParam, LPARAM lParam, int& nSizeCount, UINT_PTR& nResizeTimer,
                         UINT nResizeTimerId)
{
    const auto size = static_cast<DWORD_PTR>(lParam);
    dlg.OnSize(static_cast<UINT>(wParam), LOWORD(size), HIWORD(size));
    if (QxIsSizeAfterOpening(dlg, nSizeCount))
        QxRestartTimer(dlg, nResizeTimer, nResizeTimerId, 500);
    ++nSizeCount;
}

BOOL QxPreviewDlgTimer(CWnd& dlg, UINT_PTR nIDEvent, UINT_PTR& nResizeTimer, UINT nResizeTimerId,
                       UINT_PTR& nPreviewTimer, UINT nPreviewTimerId, UINT nBuildPreview, CWebBrowserCtrl& browser)
{
    if (nIDEvent == nResizeTimerId) {
        dlg.KillTimer(nResizeTimerId);
        nResizeTimer = 0;
        browser.Refresh();
        return TRUE;
    }
    if (nIDEvent == nPreviewTimerId) {
        dlg.KillTimer(nPreviewTimerId);
        nPreviewTimer = 0;
        dlg.PostMessage(WM_COMMAND, nBuildPreview);
        return TRUE;
    }
    return FALSE;
}

void QxReplayDlgSized(CResizingDialog& dlg, WPARAM wParam, LPARAM lParam, int& nSizeCount, UINT_PTR& nReplayTimer,
                      UINT nReplayTimerId)
{
    const auto size = static_cast<DWORD_PTR>(lParam);
    dlg.OnSize(static_cast<UINT>(wParam), LOWORD(size), HIWORD(size));
    const BOOL bAfterOpening = QxIsSizeAfterOpening(dlg, nSizeCount);
    ++nSizeCount;
    if (bAfterOpening && dlg.m_nLastWidth > 0)
        QxRestartTimer(dlg, nReplayTimer, nReplayTimerId, 500);
}

BOOL QxReplayDlgTimer(CWnd& dlg, UINT_PTR nIDEvent, UINT_PTR& nReplayTimer, UINT nReplayTimerId,
                      CWebBrowserCtrl& browser)
{
    if (nIDEvent != nReplayTimerId)
        return FALSE;
    QxStopTimer(dlg, nReplayTimer);
    browser.Refresh();
    return TRUE;
}

void QxReplayPreview(CWebBrowserCtrl& browser, const CZivDoc* pDoc)
{
    browser.Refresh();
    // Without the browser engine the control only names the page: the
    // desktop's browser plays it.
    if (!CWebBrowserCtrl::HasEngine() && pDoc && !pDoc->m_strPreviewPage.IsEmpty())
        QxOpenPreviewPage(pDoc->m_strPreviewPage);
}

LPCTSTR QxNoFiltersInPreviewText()
{
    return "This preview cannot show filters here: the display has no 3D graphics. The exported movie shows them.";
}

void QxShowWhereNoFiltersInPreview(CWnd& dlg, CWebBrowserCtrl& browser, UINT nNoteID)
{
    // The answer comes while the browser lives, and the browser goes with
    // the dialog.
    browser.WhenWebGlKnown([&dlg, nNoteID](BOOL bWebGl) {
        if (CWnd* pNote = dlg.GetDlgItem(nNoteID))
            pNote->ShowWindow(bWebGl ? SW_HIDE : SW_SHOW);
    });
}

CMainFrame* QxBeginLibraryCommand(CZivDoc& doc, BOOL bStopWhileBones, BOOL bCloseLists, BOOL bBasicLevel,
                                  UINT nLibraryCommand)
{
    CMainFrame* pFrame = doc.m_pMainFrame ? doc.m_pMainFrame : QxGetMainFrame();
    if (!pFrame || pFrame->m_bPlaying || (bStopWhileBones && pFrame->m_bBonesMode))
        return nullptr;
    pFrame->EndCurrentMode(TRUE, TRUE);
    if (nLibraryCommand)
        pFrame->ShowLibraryCommandOnPalettes(nLibraryCommand);
    if (bCloseLists)
        pFrame->CloseListWindows();
    if (bBasicLevel && QxApp().nSkillLevel == QX_SKILL_WIZARDS)
        pFrame->SwitchToBasicSkillLevel();
    return pFrame;
}

void QxShowBlankPreview(CWebBrowserCtrl& browser, const CZivApp* pApp)
{
    const CString page = QxPreviewPagePath();
    if (QxWriteBlankPage(page, pApp ? pApp->bMarkOfWeb : TRUE))
        browser.Navigate(page);
}

void QxPreviewOffsets(const CZivDoc& doc, CWebBrowserCtrl& browser, int& offX, int& offY)
{
    CRect rcBrowser;
    browser.GetClientRect(&rcBrowser);
    offX = static_cast<int>(0.5 * (doc.m_nMovieWidth - rcBrowser.Width()));
    offY = static_cast<int>(0.5 * (doc.m_nMovieHeight - rcBrowser.Height()));
}

void QxShowPreviewPage(CZivDoc& doc, CWebBrowserCtrl& browser)
{
    doc.PumpMessages(FALSE);
    if (!doc.m_strPreviewPage.IsEmpty())
        browser.Navigate(doc.m_strPreviewPage);
    doc.PumpMessages(FALSE);
}

ShapeByFrame* QxObjectStateIn(const CZivMovie& movie, CShapeParent* pObject, int nCurrent)
{
    ShapeByFrame* pState = nullptr;
    if (CKeyFrame* pFrame = movie.GetKeyFrame(nCurrent))
        pState = pFrame->FindShapeByParent(pObject);
    for (int i = 0; !pState && i < movie.GetKeyFrameCount(); ++i)
        if (CKeyFrame* pFrame = movie.GetKeyFrame(i))
            pState = pFrame->FindShapeByParent(pObject);
    return pState;
}

BOOL QxIsNoEffectScript(const CEffect* e)
{
    const auto* p = dynamic_cast<const CByCharAS*>(e);
    return p && p->IsNoEffect();
}

COLORREF QxColourOfRowText(const CString& text)
{
    const auto value = static_cast<unsigned long>(std::strtoull(text.Mid(1).GetString(), nullptr, 10) & 0xFFFFFFFFull);
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

BOOL QxPickRowColour(const CString& current, CMainFrame* pMainFrame, CString& chosen)
{
    CBasicColorNoTransDlg picker(QxColourOfRowText(current), pMainFrame);
    if (picker.DoModal() != IDOK)
        return FALSE;
    const COLORREF cr = picker.GetColor();
    const unsigned long argb = 0xFF000000UL | (static_cast<unsigned long>(GetRValue(cr)) << 16) |
                               (static_cast<unsigned long>(GetGValue(cr)) << 8) | GetBValue(cr);
    chosen.Format("#%lu", argb);
    return TRUE;
}

BOOL QxPickRowGradient(const CGradient& current, CMainFrame* pMainFrame, CString& chosen)
{
    std::unique_ptr<CGradient> pChosen = QxPickGradient(pMainFrame, &current);
    if (!pChosen)
        return FALSE;
    chosen.Empty();
    for (int i = 0; i < pChosen->GetBandCount(); ++i) {
        const CGradientBand* pBand = pChosen->GetBand(i);
        const int t = std::clamp(static_cast<int>(pBand->GetTransparencyPercent() * 255 / 100.0 + 0.5), 0, 255);
        const unsigned long argb = (static_cast<unsigned long>(255 - t) << 24) |
                                   (static_cast<unsigned long>(GetRValue(pBand->m_crColor)) << 16) |
                                   (static_cast<unsigned long>(GetGValue(pBand->m_crColor)) << 8) |
                                   GetBValue(pBand->m_crColor);
        CString stop;
        stop.Format("#%lu|%d", argb, static_cast<int>(pBand->m_fPosition * 10000));
        chosen += stop;
    }
    return TRUE;
}
