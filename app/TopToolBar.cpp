#include "app/TopToolBar.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Scene.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CTopToolBar, CDockBar)
IMPLEMENT_DYNAMIC(CNavBar, CTopToolBar)
IMPLEMENT_DYNAMIC(CNavBarX, CTopToolBar)
IMPLEMENT_DYNAMIC(CPagesBar, CTopToolBar)
IMPLEMENT_DYNAMIC(CZoomBar, CTopToolBar)
IMPLEMENT_DYNAMIC(CListsBarBase, CZoomBar)
IMPLEMENT_DYNAMIC(CListsBarA, CListsBarBase)
IMPLEMENT_DYNAMIC(CListsBarW, CTopToolBar)
IMPLEMENT_DYNAMIC(CSpriteBar, CListsBarBase)
IMPLEMENT_DYNAMIC(CSymbolBar, CZoomBar)
IMPLEMENT_DYNAMIC(CBonesBar, CZoomBar)
IMPLEMENT_DYNAMIC(CSingleStepBar, CTopToolBar)

namespace {

// The label style of the bars.
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP;
constexpr DWORD kComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
// The zoom box of every bar that has one.
constexpr UINT kZoomComboId = 4170;
// The navigation bar's frame scroll bar.
constexpr UINT kFrameScrollId = 144;
// The picture strip of the navigation bar's buttons: play, add, delete,
// duration, scene; 16-pixel cells.
constexpr UINT kNavStrip = 4542;

// The side the navigation bars dock at.
DWORD NavBarAlignment()
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp && pApp->nNavToolBarPos == QX_NAVBAR_TOP ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM;
}

// A picture strip of the bars, its background turned to the button face.
bool LoadStrip(CBitmap& strip, UINT nStripId, CMainFrame* pMainFrame)
{
    if (!strip.LoadBitmap(nStripId))
        return false;
    if (pMainFrame)
        pMainFrame->SetBitmapBackgroundToButtonFace(&strip, 0);
    return true;
}

// The title of an editing bar: a blank, the kind, a blank and the name.
CString EditingTitle(UINT nKindId, const char* pszKind, const CString& name)
{
    return " " + AfxLoadStringOr(nKindId, pszKind) + " " + name;
}

int NavBarDockStyle()
{
    return NavBarAlignment() == CBRS_ALIGN_TOP ? QX_NAVBAR_TOP : QX_NAVBAR_BOTTOM;
}

// The first-frame and last-frame glyphs: a bar beside a triangle.
void DrawEndGlyphs(CBitmap& strip)
{
    constexpr int kCell = 13;
    if (!strip.CreateBitmap(2 * kCell, kCell))
        return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int x = 0; x < 2 * kCell; ++x)
        for (int y = 0; y < kCell; ++y)
            strip.SetPixel(x, y, face);
    const COLORREF ink = RGB(0, 0, 0);
    for (int y = 3; y <= 9; ++y) {
        strip.SetPixel(3, y, ink);                 // start: bar on the left
        strip.SetPixel(kCell + 9, y, ink);         // end: bar on the right
        const int half = 3 - std::abs(y - 6);      // triangle rows
        for (int d = 0; d <= half; ++d) {
            strip.SetPixel(5 + (3 - half) + d, y, ink);          // pointing left
            strip.SetPixel(kCell + 7 - (3 - half) - d, y, ink);  // pointing right
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CTopToolBar

CTopToolBar::CTopToolBar() = default;
CTopToolBar::~CTopToolBar() = default;

CTopToolBar* CTopToolBar::SetMainFrame(CMainFrame* pMainFrame)
{
    m_pMainFrame = pMainFrame;
    return this;
}

int CTopToolBar::CreateBar(CMainFrame* /*pMainFrame*/)
{
    return 1;
}

void CTopToolBar::GetFrameRange(int* pMin, int* pMax)
{
    if (pMin)
        *pMin = 0;
    if (pMax)
        *pMax = 0;
}

void CTopToolBar::PostNcDestroy()
{
    CDockBar::PostNcDestroy();
    // A bar lives exactly as long as its window; the main window forgets it.
    if (m_pMainFrame) {
        auto forget = [this](auto*& pMember) {
            if (pMember && static_cast<CTopToolBar*>(pMember) == this)
                pMember = nullptr;
        };
        CMainFrame* pFrame = m_pMainFrame;
        forget(pFrame->m_pNavBar);
        forget(pFrame->m_pNavBarX);
        forget(pFrame->m_pPagesBar);
        forget(pFrame->m_pListsBarW);
        forget(pFrame->m_pListsBarA);
        forget(pFrame->m_pSpriteBar);
        forget(pFrame->m_pSymbolBar);
        forget(pFrame->m_pBonesBar);
        forget(pFrame->m_pSingleStepBar);
    }
    delete this;
}

int CTopToolBar::LayoutWidth() const
{
    if (m_pMainFrame && m_pMainFrame->m_nSavedWindowWidth > 0)
        return m_pMainFrame->m_nSavedWindowWidth;
    return GetSystemMetrics(SM_CXFULLSCREEN);
}

CString CTopToolBar::SkillLevelName(int nSkillLevel, int nOtherLevel)
{
    switch (nSkillLevel) {
    case QX_SKILL_BASIC: return AfxLoadStringOr(2778, "Basic skills interface");
    case QX_SKILL_ADVANCED: return AfxLoadStringOr(2779, "Advanced skills interface");
    case QX_SKILL_BONES: return AfxLoadStringOr(3291, "Cartooning with bones");
    case QX_SKILL_HTML5_KEYFRAMES: return AfxLoadStringOr(21103, "Html5 with Keyframe Animation");
    case QX_SKILL_JQUERY_MOBILE: return AfxLoadStringOr(21192, "Html5 with jQuery Mobile Pages");
    case QX_SKILL_WIZARDS: return AfxLoadStringOr(3290, "Wizards for effects/slideshow");
    default: return nOtherLevel == nSkillLevel ? CString() : SkillLevelName(nOtherLevel, nOtherLevel);
    }
}

int CTopToolBar::CreateBarWindow(CMainFrame* pMainFrame, DWORD dwAlign, UINT nID, const UINT* pIds, int nCount,
                                 UINT nStripId)
{
    const int W = pMainFrame && pMainFrame->m_nSavedWindowWidth > 0 ? pMainFrame->m_nSavedWindowWidth
                                                                     : GetSystemMetrics(SM_CXFULLSCREEN);
    const int nBorder = IsLarge(W) ? 4 : (IsMedium(W) ? 3 : 2);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | dwAlign;
    if (!CreateEx(pMainFrame, TBSTYLE_FLAT, dwStyle, CRect(2, nBorder, 2, nBorder), nID))
        return -1;
    SetButtons(pIds, nCount);
    if (nStripId && LoadStrip(m_bmpStrip, nStripId, pMainFrame))
        SetBitmap(&m_bmpStrip);
    SetMainFrame(pMainFrame);
    return 1;
}

// The slot of nPlaceholder at or after nFrom, or -1.
static int FindSlot(const CDockBar& bar, UINT nPlaceholder, int nFrom)
{
    for (int i = std::max(0, nFrom); i < bar.GetCount(); ++i)
        if (bar.GetItemID(i) == nPlaceholder)
            return i;
    return -1;
}

BOOL CTopToolBar::AddLabel(CStatic& label, UINT nLabelId, UINT nPlaceholder, int& nFrom, int nWidth)
{
    const int nIndex = FindSlot(*this, nPlaceholder, nFrom);
    if (nIndex < 0 || !label.Create("", kLabelStyle, CRect(0, 0, nWidth, 20), this, nLabelId))
        return FALSE;
    nFrom = nIndex + 1;
    return SetItemControl(nIndex, &label, nWidth);
}

BOOL CTopToolBar::AddCombo(CComboBox& combo, UINT nComboId, UINT nPlaceholder, int& nFrom, int nWidth)
{
    const int nIndex = FindSlot(*this, nPlaceholder, nFrom);
    if (nIndex < 0 || !combo.Create(kComboStyle, CRect(0, 0, nWidth, 153), this, nComboId))
        return FALSE;
    nFrom = nIndex + 1;
    return SetItemControl(nIndex, &combo, nWidth);
}

int CTopToolBar::CreateEditingBar(CMainFrame* pMainFrame, UINT nID, const UINT* pIds, int nCount, UINT nStripId,
                                  CStatic& nameLabel, int nNameWidth, CComboBox& zoom)
{
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_TOP, nID, pIds, nCount, nStripId);
    if (nResult < 0)
        return nResult;
    // The opening gap stays empty.
    HideButton(4136, TRUE);
    const bool bWide = IsWiderThan650(LayoutWidth());
    int nFrom = 0;
    if (!AddLabel(nameLabel, 4270, 4150, nFrom, nNameWidth) ||
        !AddCombo(zoom, kZoomComboId, 4174, nFrom, bWide ? 65 : 44))
        return 0;
    return 1;
}

int CTopToolBar::FinishBar(BOOL bSecondFont)
{
    ApplyFont(bSecondFont);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

CString CTopToolBar::GetLabelText(const CStatic& label)
{
    CString text;
    if (label.GetSafeHwnd())
        label.GetWindowText(text);
    return text;
}

void CTopToolBar::SetLabelText(CStatic& label, const CString& text)
{
    if (label.GetSafeHwnd())
        label.SetWindowText(text);
}

void CTopToolBar::ApplyTint(BOOL bWhite)
{
    if (bWhite)
        SetControlBackground(RGB(255, 255, 255));
    else if (m_pMainFrame)
        SetControlBackground(m_pMainFrame->m_crFrameTint);
}

void CTopToolBar::ApplyFont(BOOL bSecondFont)
{
    if (m_pMainFrame)
        SetControlFont(bSecondFont ? &m_pMainFrame->m_fontUI2 : &m_pMainFrame->m_fontUI);
}

// ---------------------------------------------------------------------------
// Zoom table

int CZoomBarPart::FindIndex(float fFactor)
{
    for (int i = 0; i < static_cast<int>(std::size(kZoomFactors)); ++i)
        if (kZoomFactors[i] == fFactor)
            return i;
    return -1;
}

float CZoomBarPart::FactorAt(int nIndex)
{
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(kZoomFactors)) ? kZoomFactors[nIndex] : 0.0f;
}

void CZoomBarPart::Fill(CComboBox& combo)
{
    if (!combo.GetSafeHwnd())
        return;
    combo.ResetContent();
    combo.AddString(".5x");
    for (size_t i = 1; i < std::size(kZoomFactors); ++i) {
        CString entry;
        entry.Format("%dx", static_cast<int>(kZoomFactors[i]));
        combo.AddString(entry);
    }
}

void CZoomBarPart::Select(CComboBox& combo, float fFactor)
{
    if (combo.GetSafeHwnd())
        combo.SetCurSel(FindIndex(fFactor));
}

// ---------------------------------------------------------------------------
// CZoomBar

CZoomBar::CZoomBar()
{
    MapNotify(CBN_SELCHANGE, kZoomComboId, &CZoomBar::OnZoomSelChange);
}

void CZoomBar::OnZoomSelChange()
{
    if (!m_pMainFrame || !m_zoom.GetSafeHwnd())
        return;
    m_pMainFrame->m_nZoomComboIndex = m_zoom.GetCurSel();
    m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kZoomComboId), 0), 0);
}

// ---------------------------------------------------------------------------
// CNavBar

CNavBar::CNavBar()
{
    MapNotify(static_cast<int>(SB_THUMBPOSITION), kFrameScrollId, &CNavBar::OnFrameScroll);
}

void CNavBar::OnFrameScroll()
{
    CMainFrame* pFrame = m_pMainFrame;
    if (!pFrame || pFrame->m_bPlaying)
        return;
    CZivDoc* pDoc = pFrame->GetDocument();
    const int nFirst = pDoc && pDoc->UsesScenes() ? pDoc->GetCurrentSceneFirstFrame() : 0;
    // The bar is moved by the main window's refresh, never here.
    pFrame->SetCurrentKeyFrame(m_scroll.GetScrollPos() + nFirst - 1, 1, 1, 1, 1, 1, 0);
}

int CNavBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {0,    4150, 283, 0,   111, 4137, 112, 0,   496,
                                0,    860,  4143, 0,  4176, 826, 0,   676, 922};
    const int nResult = CreateBarWindow(pMainFrame, NavBarAlignment(), BarIds::kNavBar, kIds,
                                        static_cast<int>(std::size(kIds)), 0);
    if (nResult < 0)
        return nResult;
    if (pMainFrame)
        pMainFrame->m_nNavBarDock = NavBarDockStyle();

    const int W = LayoutWidth();
    const bool bWide = IsWiderThan650(W), bMediumOrLarge = IsMedium(W) || IsLarge(W);
    auto pick = [&](int nNormal, int nWide, int nBig) { return bMediumOrLarge ? nBig : (bWide ? nWide : nNormal); };
    int nScrollWidth = 125;
    if (bMediumOrLarge)
        nScrollWidth = W - 700;
    else if (bWide)
        nScrollWidth = W - 580;
    nScrollWidth = std::max(100, nScrollWidth);

    int nFrom = 0;
    if (!AddLabel(m_frameLabel, 177, 4150, nFrom, pick(100, 110, 130)) ||
        !AddLabel(m_elapsedLabel, 521, 283, nFrom, pick(50, 65, 90)))
        return 0;
    const int nScrollSlot = CommandToIndex(4137);
    if (nScrollSlot < 0 || !m_scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, nScrollWidth, 16), this, kFrameScrollId) ||
        !SetItemControl(nScrollSlot, &m_scroll, nScrollWidth))
        return 0;
    // One key frame a page: the thumb is as long as one frame's share.
    m_scroll.SetPageSize(1);
    m_scroll.SetScrollRange(1, 1, FALSE);
    m_scroll.SetScrollPos(1, FALSE);
    nFrom = nScrollSlot + 1;
    if (!AddLabel(m_tweenLabel, 4172, 4176, nFrom, pick(70, 86, 100)) ||
        !AddLabel(m_sceneLabel, 920, 676, nFrom, pick(80, 80, 95)))
        return 0;

    // The pictures of the buttons.
    CBitmap strip;
    if (LoadStrip(strip, kNavStrip, pMainFrame)) {
        const UINT kPictures[] = {496, 860, 4143, 826, 922};
        for (int i = 0; i < static_cast<int>(std::size(kPictures)); ++i)
            SetButtonImage(kPictures[i], &strip, i, 16);
    }
    CBitmap ends;
    DrawEndGlyphs(ends);
    SetButtonImage(111, &ends, 0, 13);
    SetButtonImage(112, &ends, 1, 13);

    ApplyTint(FALSE);
    ApplyFont(FALSE);
    ShowSceneControls(FALSE);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

int CNavBar::GetFramePos()
{
    return m_scroll.GetScrollPos();
}

int CNavBar::GetFrameLimit()
{
    int nMin = 0, nMax = 0;
    m_scroll.GetScrollRange(&nMin, &nMax);
    return nMax;
}

void CNavBar::SetFrameText(const CString& text)
{
    SetLabelText(m_frameLabel, LabelText(text));
}

void CNavBar::SetElapsedText(const CString& text)
{
    SetLabelText(m_elapsedLabel, LabelText(text));
}

void CNavBar::SetFramePos(int nPos, BOOL bRedraw)
{
    m_scroll.SetScrollPos(nPos, bRedraw);
}

void CNavBar::SetFrameRange(int nMin, int nMax, BOOL bRedraw)
{
    m_scroll.SetScrollRange(nMin, nMax, bRedraw);
}

void CNavBar::GetFrameRange(int* pMin, int* pMax)
{
    m_scroll.GetScrollRange(pMin, pMax);
}

void CNavBar::EnableFrameArrows(UINT nArrows)
{
    m_scroll.EnableScrollBar(nArrows);
}

void CNavBar::ShowTweenLength(int nCount, BOOL bInSeconds)
{
    if (!m_tweenLabel.GetSafeHwnd())
        return;
    CString number;
    CString unit;
    const CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : QxGetDocument();
    if (bInSeconds && pDoc && pDoc->m_nFrameRate > 0) {
        number.Format("%#8.3f", static_cast<double>(nCount + 1) / pDoc->m_nFrameRate);
        number.TrimLeft();
        unit = AfxLoadStringOr(2885, "sec");
    } else {
        number.Format("%d", nCount);
        unit = AfxLoadStringOr(2884, "tweens");
    }
    m_tweenLabel.SetWindowText(" " + number + " " + unit);
}

void CNavBar::ShowSceneName(CZivDoc* pDoc)
{
    if (!m_sceneLabel.GetSafeHwnd())
        return;
    CString name;
    if (pDoc) {
        if (CScene* pScene = pDoc->GetScene(pDoc->GetCurrentScene()))
            name = pScene->m_strName;
    }
    m_sceneLabel.SetWindowText(LabelText(name));
}

void CNavBar::ShowSceneControls(BOOL bShow)
{
    m_bSceneControls = bShow;
    ShowItemControl(&m_sceneLabel, bShow);
    HideButton(922, !bShow);
    EnableButton(922, bShow);
    // Without the scene controls the bar shows its other two buttons.
    HideButton(860, FALSE);
    HideButton(4143, FALSE);
}

CString CNavBar::GetFrameText() const
{
    return GetLabelText(m_frameLabel);
}

CString CNavBar::GetElapsedText() const
{
    return GetLabelText(m_elapsedLabel);
}

CString CNavBar::GetTweenText() const
{
    return GetLabelText(m_tweenLabel);
}

CString CNavBar::GetSceneText() const
{
    return GetLabelText(m_sceneLabel);
}

// ---------------------------------------------------------------------------
// CNavBarX

int CNavBarX::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {0, 4150};
    const int nResult = CreateBarWindow(pMainFrame, NavBarAlignment(), BarIds::kNavBarX, kIds,
                                        static_cast<int>(std::size(kIds)), 0);
    if (nResult < 0)
        return nResult;
    if (pMainFrame)
        pMainFrame->m_nNavBarDock = NavBarDockStyle();
    const int W = LayoutWidth();
    const int nWidth = IsMedium(W) || IsLarge(W) ? 130 : (IsWiderThan650(W) ? 110 : 100);
    int nFrom = 0;
    if (!AddLabel(m_label, 177, 4150, nFrom, nWidth))
        return 0;
    ApplyTint(FALSE);
    return FinishBar(FALSE);
}

void CNavBarX::SetFrameText(const CString& text)
{
    SetLabelText(m_label, LabelText(text));
}

CString CNavBarX::GetLabel() const
{
    return GetLabelText(m_label);
}

// ---------------------------------------------------------------------------
// CPagesBar

int CPagesBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {0, 4137, 496, 0, 6216, 6217};
    // The pages bar lies along the bottom whatever the navigation side.
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_BOTTOM, BarIds::kPagesBar, kIds,
                                        static_cast<int>(std::size(kIds)), 0);
    if (nResult < 0)
        return nResult;
    if (pMainFrame)
        pMainFrame->m_nNavBarDock = QX_NAVBAR_BOTTOM;
    const int W = LayoutWidth();
    int nWidth = 125;
    if (IsMedium(W) || IsLarge(W))
        nWidth = W - 155;
    else if (IsWiderThan650(W))
        nWidth = W - 35;
    nWidth = std::max(100, nWidth);
    const int nSlot = CommandToIndex(4137);
    if (nSlot < 0 || !m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, nWidth, 22), this, 6215) ||
        !SetItemControl(nSlot, &m_tabs, nWidth))
        return 0;
    CBitmap strip;
    if (LoadStrip(strip, kNavStrip, pMainFrame)) {
        SetButtonImage(496, &strip, 0, 16);
        SetButtonImage(6216, &strip, 1, 16);
        SetButtonImage(6217, &strip, 2, 16);
    }
    return FinishBar(FALSE);
}

void CPagesBar::AppendTab(const CString& text)
{
    m_tabs.InsertItem(m_tabs.GetItemCount(), text);
}

void CPagesBar::RecalcTabs()
{
    if (m_tabs.GetSafeHwnd())
        m_tabs.Invalidate(TRUE);
}

// ---------------------------------------------------------------------------
// Lists bars

int CListsBarBase::CreateBar(CMainFrame* /*pMainFrame*/)
{
    return 1;
}

void CListsBarBase::FillZoomCombo()
{
    CZoomBarPart::Fill(m_zoom);
    if (m_zoom.GetSafeHwnd())
        m_zoom.SetCurSel(1);
}

void CListsBarBase::ShowSkillLevel(int nSkillLevel)
{
    SetLabelText(m_interfaceLabel, LabelText(SkillLevelName(nSkillLevel, QX_SKILL_WIZARDS)));
}

CString CListsBarBase::GetInterfaceText() const
{
    return GetLabelText(m_interfaceLabel);
}

int CListsBarA::ChooseList(int nSkillLevel, int nScreenWidth, BOOL bLargeIconToolbar)
{
    if (nSkillLevel == QX_SKILL_JQUERY_MOBILE)
        return 0;
    return nScreenWidth >= 901 && !bLargeIconToolbar ? 2 : 1;
}

std::vector<UINT> CListsBarA::CommandList(int nList)
{
    switch (nList) {
    case 0:
        return {57600, 57601, 57603, 632, 0, 32952, 0, 57643, 57644, 0, 4133, 132, 4174, 0, 57670, 670, 671, 6199};
    case 2:
        return {57600, 57601, 57603, 632, 0,     32952, 638, 33150, 0,    32907, 4144, 4145,
                0,     57643, 57644, 0,   4133, 132,   4174, 0,    57670, 670,  671,  6199};
    default:
        return {57600, 57601, 57603, 632, 0, 32952, 638, 33150, 0, 57643, 57644, 0, 4133, 132, 4174, 0, 57670,
                670,   671,   6199};
    }
}

int CListsBarA::CreateBar(CMainFrame* pMainFrame)
{
    const CZivApp* pApp = QxGetZivApp();
    const int nLevel = QxApp().nSkillLevel;
    const int nScreen = GetSystemMetrics(SM_CXFULLSCREEN);
    const BOOL bLargeIcons = pApp ? pApp->bLargeIconToolbar : TRUE;
    const int nList = ChooseList(nLevel, nScreen, bLargeIcons);
    if (pMainFrame)
        pMainFrame->m_bListsBarWide = nScreen >= 901 && !bLargeIcons;
    const UINT kStrips[] = {4840, 467, 4545};
    const std::vector<UINT> ids = CommandList(nList);
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_TOP, BarIds::kListsBarA, ids.data(),
                                        static_cast<int>(ids.size()), kStrips[nList]);
    if (nResult < 0)
        return nResult;
    int nFrom = 0;
    if (!AddCombo(m_zoom, kZoomComboId, 4174, nFrom, 65))
        return 0;
    FillZoomCombo();
    // The gap before the interface name stays empty.
    HideButton(670, TRUE);
    if (!AddLabel(m_interfaceLabel, 6197, 671, nFrom, 230))
        return 0;
    m_interfaceLabel.SetWindowText(LabelText(SkillLevelName(nLevel, QX_SKILL_BASIC)));
    ApplyTint(TRUE);
    return FinishBar(TRUE);
}

int CListsBarW::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4150, 4174, 154, 4175, 670, 671, 6199};
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_TOP, BarIds::kListsBarW, kIds,
                                        static_cast<int>(std::size(kIds)), 4509);
    if (nResult < 0)
        return nResult;
    if (pMainFrame)
        pMainFrame->m_nWizardStep = 0;
    HideButton(4150, TRUE);
    HideButton(154, TRUE);
    HideButton(670, TRUE);
    int nFrom = 0;
    if (!AddCombo(m_wizards, 788, 4174, nFrom, 165) || !AddLabel(m_stepLabel, 789, 4175, nFrom, 249) ||
        !AddLabel(m_interfaceLabel, 6197, 671, nFrom, 230))
        return 0;
    m_stepLabel.TrackPresses();
    FillWizardCombo();
    if (pMainFrame)
        pMainFrame->m_nWizardKind = 0;
    SetWizardStep(0);
    ShowSkillLevel(QX_SKILL_WIZARDS);
    ApplyTint(TRUE);
    return FinishBar(TRUE);
}

CListsBarW::CListsBarW()
{
    MapNotify(CBN_SELCHANGE, 788, &CListsBarW::OnWizardSelChange);
    MapNotify(STN_CLICKED, 789, &CListsBarW::OnStepStripPress);
}

void CListsBarW::OnStepStripPress()
{
    // The strip's zones, from its left edge: setup, create, export; a press
    // between two zones does nothing.
    struct Zone
    {
        int left, right;
        UINT nCommand;
    };
    static constexpr Zone kZones[] = {{2, 80, 785}, {90, 164, 786}, {174, 245, 787}};
    const int x = m_stepLabel.GetLastPress().x;
    for (const Zone& zone : kZones)
        if (x >= zone.left && x <= zone.right && m_pMainFrame) {
            m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(zone.nCommand), 0), 0);
            return;
        }
}

void CListsBarW::FillWizardCombo()
{
    if (!m_wizards.GetSafeHwnd())
        return;
    m_wizards.ResetContent();
    // Only the wizards whose dialogs the program has are offered: the text
    // effect, image effect and slide show wizards join when theirs exist.
    for (const char* pszText : {"Select a wizard...", "Banner"})
        m_wizards.AddString(pszText);
    m_wizards.SetCurSel(0);
}

void CListsBarW::OnWizardSelChange()
{
    if (!m_pMainFrame || !m_wizards.GetSafeHwnd())
        return;
    m_pMainFrame->m_nWizardChoice = m_wizards.GetCurSel();
    m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(788, 0), 0);
}

void CListsBarW::SetWizardStep(int nStep)
{
    // The step strip: the current step stands in brackets.
    static const char* const kSteps[] = {"Setup", "Create", "Export"};
    CString text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text += "   ";
        text += i + 1 == nStep ? CString("[") + kSteps[i] + "]" : CString(kSteps[i]);
    }
    if (nStep < 1 || nStep > 3)
        text = "Select Setup, Create, or Export";
    SetLabelText(m_stepLabel, text);
}

void CListsBarW::ShowSkillLevel(int nSkillLevel)
{
    SetLabelText(m_interfaceLabel, LabelText(SkillLevelName(nSkillLevel, QX_SKILL_WIZARDS)));
}

CString CListsBarW::GetInterfaceText() const
{
    return GetLabelText(m_interfaceLabel);
}

// ---------------------------------------------------------------------------
// CSpriteBar

int CSpriteBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4136, 4150, 0,   703,  0, 32952, 638, 0, 57643, 57644,
                                0,    4133, 132, 4174, 0, 33084, 0,   57670};
    const int nResult = CreateEditingBar(pMainFrame, BarIds::kSpriteBar, kIds, static_cast<int>(std::size(kIds)),
                                         4338, m_nameLabel, IsWiderThan650(LayoutWidth()) ? 140 : 120, m_zoom);
    if (nResult < 1)
        return nResult;
    FillZoomCombo();
    ApplyTint(FALSE);
    return FinishBar(FALSE);
}

void CSpriteBar::SetEditedSymbolName(const CString& name)
{
    m_strName = name;
    SetLabelText(m_nameLabel, GetTitleText());
}

void CSpriteBar::SetParentName(const CString& name)
{
    m_strParent = name;
    SetButtonText(703, " " + name);
}

CString CSpriteBar::GetTitleText() const
{
    return EditingTitle(2559, "Movie Clip", m_strName);
}

// ---------------------------------------------------------------------------
// CSymbolBar

int CSymbolBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4136, 4150,  0,     959, 0,    504, 505,  506, 0, 32952,
                                0,    57643, 57644, 0,   4133, 132, 4174, 0,   57670};
    const int nResult = CreateEditingBar(pMainFrame, BarIds::kSymbolBar, kIds, static_cast<int>(std::size(kIds)),
                                         367, m_nameLabel, IsWiderThan650(LayoutWidth()) ? 125 : 100, m_zoom);
    if (nResult < 1)
        return nResult;
    SetButtonText(504, "  Up");
    SetButtonText(505, "  Over");
    SetButtonText(506, "  Down");
    PressState(504);
    FillZoomCombo();
    ApplyTint(FALSE);
    return FinishBar(FALSE);
}

void CSymbolBar::PressState(UINT nStateCommand)
{
    for (UINT nID : {504u, 505u, 506u})
        SetButtonCheck(nID, nID == nStateCommand);
}

void CSymbolBar::SetEditedSymbolName(const CString& name)
{
    m_strName = name;
    SetLabelText(m_nameLabel, GetTitleText());
}

void CSymbolBar::SetParentName(const CString& name)
{
    m_strParent = name;
    SetButtonText(959, " " + name);
}

CString CSymbolBar::GetTitleText() const
{
    return EditingTitle(2560, "Button", m_strName);
}

// ---------------------------------------------------------------------------
// CBonesBar

int CBonesBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4136, 4150, 0, 531, 0, 6064, 6063, 0, 57643, 57644, 0, 4133, 132, 4174, 0, 57670};
    const int nResult = CreateEditingBar(pMainFrame, BarIds::kBonesBar, kIds, static_cast<int>(std::size(kIds)),
                                         544, m_nameLabel, IsWiderThan650(LayoutWidth()) ? 125 : 100, m_zoom);
    if (nResult < 1)
        return nResult;
    SetButtonText(6064, "  Draw");
    SetButtonText(6063, "  Orient");
    SetButtonCheck(6064, TRUE);
    SetButtonCheck(6063, FALSE);
    SetParentName(CString());
    FillZoomCombo();
    ApplyTint(FALSE);
    return FinishBar(FALSE);
}

void CBonesBar::SetParentName(const CString& /*name*/)
{
    SetButtonText(531, " " + AfxLoadStringOr(2562, "Shape body"));
}

void CBonesBar::SetShapeName(const CString& name)
{
    m_strName = name;
    SetLabelText(m_nameLabel, GetTitleText());
}

CString CBonesBar::GetTitleText() const
{
    return EditingTitle(2561, "Shape", m_strName);
}

// ---------------------------------------------------------------------------
// CSingleStepBar

int CSingleStepBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4136, 182, 283, 4150, 4137, 173, 229, 32874, 32873, 116, 32872};
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_TOP, BarIds::kSingleStepBar, kIds,
                                        static_cast<int>(std::size(kIds)), 0);
    if (nResult < 0)
        return nResult;
    // The gaps stay empty.
    HideButton(4136, TRUE);
    HideButton(4150, TRUE);
    HideButton(173, TRUE);
    const bool bWide = IsWiderThan650(LayoutWidth());
    int nFrom = 0;
    if (!AddLabel(m_frameLabel, 184, 182, nFrom, bWide ? 125 : 100) ||
        !AddLabel(m_tweenLabel, 285, 283, nFrom, bWide ? 75 : 60))
        return 0;
    const int nSlot = CommandToIndex(4137);
    if (nSlot < 0 || !m_progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 109, 14), this, 219) ||
        !SetItemControl(nSlot, &m_progress, 109))
        return 0;
    SetButtonText(229, "Stop Play");
    SetButtonText(32874, "Step Backward");
    SetButtonText(32873, "Step Forward");
    SetButtonText(116, "Convert to Key");
    SetButtonText(32872, "Capture Movie Frames");
    ApplyTint(FALSE);
    return FinishBar(FALSE);
}

void CSingleStepBar::SetFrameText(const CString& text)
{
    SetLabelText(m_frameLabel, LabelText(text));
}

void CSingleStepBar::SetTweenText(const CString& text)
{
    // The string's own blanks stand on either side of the word.
    SetLabelText(m_tweenLabel, AfxLoadStringOr(2270, " Tween ") + text);
}

CString CSingleStepBar::GetFrameLabelText() const
{
    return GetLabelText(m_frameLabel);
}

CString CSingleStepBar::GetTweenLabelText() const
{
    return GetLabelText(m_tweenLabel);
}

void CSingleStepBar::SetProgressRange(int nMin, int nMax)
{
    m_progress.SetRange32(nMin, nMax);
}

void CSingleStepBar::SetProgressPos(int nPos)
{
    m_progress.SetPos(nPos);
}

void CSingleStepBar::HideStepButtons()
{
    for (UINT nID : {32874u, 32873u, 116u, 32872u}) {
        EnableButton(nID, FALSE);
        HideButton(nID, TRUE);
    }
}

void CSingleStepBar::ShowStepButtons()
{
    for (UINT nID : {32874u, 32873u, 116u, 32872u}) {
        EnableButton(nID, TRUE);
        HideButton(nID, FALSE);
    }
}
