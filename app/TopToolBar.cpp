/*
 * Builds the bars docked around the main window and passes their input on to it. A bar's row of
 * ids mixes real buttons with placeholders; CreateBarWindow lays the row out, then the Add helpers
 * put controls into the placeholder slots, with nFrom as a cursor that moves from left to right.
 * Creation gives -1 when the window fails, 0 when a control fails and 1 on success. Notifications
 * mapped in the constructors post WM_COMMAND or set the key frame, while setters show the state
 * handed to them. A bar deletes itself once its window is gone.
 */
#include "app/TopToolBar.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Scene.h"
#include "platform/ButtonFace.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

// The second name must be the real C++ base, since IsKindOf follows this chain. CListsBarW stands
// outside CListsBarBase and so has its own ShowSkillLevel and GetInterfaceText.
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

// How far a label slot's control stands in from the top and the bottom of
// the bar's buttons.
constexpr int kSlotInset = 3;
// The label style of the bars.
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP;
// The owner-drawn buttons of the bars.
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
// The icon of the buttons that lead back to the parent timeline.
constexpr UINT kReturnIcon = 368;
// There is no CBS_SORT, and there must be none: the handlers use an entry's position as the zoom
// index or as the wizard's kind.
constexpr DWORD kComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
// The zoom box of every bar that has one.
constexpr UINT kZoomComboId = 4170;
// The navigation bar's Play slot: the Play button and the arrow of the play
// menu share its 35 pixels.
constexpr int kPlayButtonWidth = 23, kPlayArrowWidth = 12;
constexpr UINT kPlayMenuId = 496;
// The navigation bar's frame scroll bar.
constexpr UINT kFrameScrollId = 144;
// The picture strip of the navigation bar's buttons: play, add, delete,
// duration, scene; 16-pixel cells.
constexpr UINT kNavStrip = 4542;
// The divider images (2 x 15) of the navigation, mode-title and pages bars.
// The wizard step strip: four 249 x 25 cells.
constexpr UINT kStepStrip = 4512;
constexpr UINT kNavDividerStrip = 167, kNavXDividerStrip = 4543, kPagesDividerStrip = 4827;

// The side the navigation bars dock at.
DWORD NavBarAlignment()
{
    const CZivApp* pApp = QxGetZivApp();
    // Without an application object, or with a position other than top, the bar goes to the
    // bottom.
    return pApp && pApp->nNavToolBarPos == QX_NAVBAR_TOP ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM;
}

// A picture strip of the bars, its background turned to the button face.
bool LoadBarBitmap(CBitmap& strip, UINT nStripId, const CMainFrame* pMainFrame)
{
    if (!strip.LoadBitmap(nStripId))
        return false;
    // Passing no main window keeps the strip's own background, as CListsBarW does for its step
    // pictures.
    if (pMainFrame)
        pMainFrame->SetBitmapBackgroundToButtonFace(&strip, 0);
    return true;
}

// The title of an editing bar: a blank, the kind, a blank and the name.
CString EditingTitle(UINT nKindId, const char* pszKind, const CString& name)
{
    // With the fallback text and the name Hero, a movie clip's title reads " Movie Clip Hero".
    return " " + AfxLoadStringOr(nKindId, pszKind) + " " + name;
}

int NavBarDockStyle()
{
    // Goes through NavBarAlignment so that the side recorded in m_nNavBarDock agrees with the side
    // the bar was really created at, even when the setting holds some other value.
    return NavBarAlignment() == CBRS_ALIGN_TOP ? QX_NAVBAR_TOP : QX_NAVBAR_BOTTOM;
}

} // namespace

// ---------------------------------------------------------------------------
// CTopToolBar

CTopToolBar::CTopToolBar() = default;
CTopToolBar::~CTopToolBar() = default;

CTopToolBar* CTopToolBar::SetMainFrame(CMainFrame* pMainFrame)
{
    // The pointer is borrowed. PostNcDestroy still writes through it, so the main window object
    // must outlive the bar's window.
    m_pMainFrame = pMainFrame;
    return this;
}

int CTopToolBar::CreateBar(CMainFrame* /*pMainFrame*/)
{
    // Creates no window; the bars with content override it.
    return 1;
}

void CTopToolBar::GetFrameRange(int* pMin, int* pMax)
{
    // The default for bars without a frame scroll bar is the empty range 0 to 0. Either pointer
    // may be null.
    if (pMin)
        *pMin = 0;
    if (pMax)
        *pMax = 0;
}

void CTopToolBar::PostNcDestroy()
{
    // The base class finishes with the window first, then the main window's pointers are cleared,
    // and the object goes last. Bars must therefore be allocated with new, and nobody may delete
    // one whose window still exists.
    CDockBar::PostNcDestroy();
    // A bar lives exactly as long as its window; the main window forgets it.
    if (m_pMainFrame) {
        // The members have different pointer types, hence the generic lambda and the cast to the
        // common base. A member is cleared only if it points to this very bar, so a new bar
        // already stored there is kept.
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
    // No member may be touched after this line.
    delete this;
}

int CTopToolBar::LayoutWidth() const
{
    // The saved window width comes before the screen's, so layouts follow the window the user last
    // had. A width of 0 counts as not saved.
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
    // An unknown level takes the name of nOtherLevel. The recursion passes that level twice, so if
    // it is unknown too, the second call returns an empty string and the recursion ends.
    default: return nOtherLevel == nSkillLevel ? CString() : SkillLevelName(nOtherLevel, nOtherLevel);
    }
}

int CTopToolBar::CreateBarWindow(CMainFrame* pMainFrame, DWORD dwAlign, UINT nID, const UINT* pIds, int nCount,
                                 UINT nStripId, int nImageWidth)
{
    // Same rule as LayoutWidth, but read from the parameter, because m_pMainFrame is only set
    // further down, once the window exists.
    const int W = pMainFrame && pMainFrame->m_nSavedWindowWidth > 0 ? pMainFrame->m_nSavedWindowWidth
                                                                     : GetSystemMetrics(SM_CXFULLSCREEN);
    // The width class sets the border (4, 3 or 2 pixels) and the button sizes. A picture width of
    // 2 marks a bar whose strip holds dividers, and its buttons are made much narrower: 15, 11 or
    // 9 pixels instead of 36, 33 or 31.
    const int nBorder = IsLarge(W) ? 4 : (IsMedium(W) ? 3 : 2);
    // Button and picture sizes by the screen-width class.
    if (nImageWidth == 2)
        SetSizes(IsLarge(W) ? CSize(15, 27) : (IsMedium(W) ? CSize(11, 23) : CSize(9, 21)), CSize(2, 15));
    else
        SetSizes(IsLarge(W) ? CSize(36, 31) : (IsMedium(W) ? CSize(33, 31) : CSize(31, 31)), CSize(24, 24));
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | dwAlign;
    if (!CreateEx(pMainFrame, TBSTYLE_FLAT, dwStyle, CRect(2, nBorder, 2, nBorder), nID))
        return -1;
    // The buttons must be in place before LoadStrip, which walks over them to hand out the
    // pictures.
    SetButtons(pIds, nCount);
    SetMainFrame(pMainFrame);
    if (nStripId)
        LoadStrip(nStripId, nImageWidth);
    return 1;
}

BOOL CTopToolBar::LoadStrip(UINT nIDResource, int nImageWidth)
{
    m_bmpStrip.DeleteObject();
    m_nImageWidth = nImageWidth;
    // The width test comes first and also protects the division below from a zero width.
    BOOL bLoaded = nImageWidth > 0 && m_bmpStrip.LoadBitmap(nIDResource);
    if (bLoaded) {
        // As many pictures as the strip holds whole; the colour of its
        // bottom-left pixel is the transparent one.
        const int nImages = m_bmpStrip.GetWidth() / nImageWidth;
        const COLORREF crMask = m_bmpStrip.GetPixel(0, m_bmpStrip.GetHeight() - 1);
        // The image list reads the strip from the resource again; m_bmpStrip only supplies the
        // size and the mask colour here, and later the divider cells.
        bLoaded = m_ImageList.Create(nImageWidth, m_bmpStrip.GetHeight(), 0, nImages) &&
                  m_ImageList.AddStrip(nIDResource, crMask);
    }
    // Each button that is not a separator takes the next picture, or none.
    int nImage = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const UINT nID = GetItemID(i);
        if (nID == ID_SEPARATOR)
            continue;
        if (bLoaded)
            SetButtonImageLists(nID, m_ImageList.GetImageList(ALPHA_IMAGE_NORMAL),
                                m_ImageList.GetImageList(ALPHA_IMAGE_HOT),
                                m_ImageList.GetImageList(ALPHA_IMAGE_DISABLED), nImage);
        else
            SetButtonImage(nID, nullptr, 0, 0);
        // Placeholders use up a picture as well. In the row 4136, 4150, 0, 154 the ids take cells
        // 0, 1 and 2, the 0 being a separator. Adding or removing an id therefore shifts the
        // pictures of the buttons after it, and the strip has to change with it.
        ++nImage;
    }
    return bLoaded;
}

int CTopToolBar::FindSlot(UINT nPlaceholder, int nFrom) const
{
    // Placeholders such as 4136 can occur several times in a row, so the search starts at the
    // cursor and takes the first match from there. A negative start counts as 0.
    for (int i = std::max(0, nFrom); i < GetCount(); ++i)
        if (GetItemID(i) == nPlaceholder)
            return i;
    return -1;
}

BOOL CTopToolBar::AddSpacer(UINT nPlaceholder, int& nFrom, int nWidth, CSpacerBtn** ppSpacer)
{
    // The cursor moves on only after success. A spacer that fails is destroyed with its unique_ptr
    // on return.
    const int nIndex = FindSlot(nPlaceholder, nFrom);
    auto pSpacer = std::make_unique<CSpacerBtn>();
    if (nIndex < 0 || !pSpacer->CreateSpacer(CRect(0, 0, nWidth, 20), this) ||
        !SetItemControl(nIndex, pSpacer.get(), nWidth))
        return FALSE;
    nFrom = nIndex + 1;
    if (ppSpacer)
        *ppSpacer = pSpacer.get();
    // The bar owns the spacer from here on. Moving the unique_ptr does not move the object, so the
    // pointer given to the slot and to ppSpacer stays valid.
    m_spacers.push_back(std::move(pSpacer));
    return TRUE;
}

BOOL CTopToolBar::AddButton(CButton& button, LPCTSTR lpszCaption, UINT nButtonId, UINT nPlaceholder, int& nFrom,
                            int nWidth)
{
    // nPlaceholder finds the slot, while nButtonId is the id the control itself gets; the two
    // usually differ, as with 703 in slot 154. The button is the caller's member and is not owned
    // here.
    const int nIndex = FindSlot(nPlaceholder, nFrom);
    if (nIndex < 0 || !button.Create(lpszCaption, kButtonStyle, CRect(0, 0, nWidth, 24), this, nButtonId) ||
        !SetItemControl(nIndex, &button, nWidth))
        return FALSE;
    nFrom = nIndex + 1;
    return TRUE;
}

BOOL CTopToolBar::AddDividers()
{
    constexpr UINT kDivider = 4136;
    int nImage = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const UINT nID = GetItemID(i);
        if (nID == ID_SEPARATOR)
            continue;
        // Dividers take their cell by position among the non-separators, counted as in LoadStrip.
        // In the navigation bar's row the 4136 entries stand at 0, 3, 7, 9, 12 and 15 and take
        // just those cells.
        if (nID == kDivider) {
            auto pDivider = std::make_unique<CStaticBitmapBtn>();
            const int nWidth = std::max(1, m_nImageWidth);
            if (!pDivider->Create("", kButtonStyle, CRect(0, 0, nWidth, 15), this, kDivider) ||
                !SetItemControl(i, pDivider.get(), nWidth))
                return FALSE;
            // A divider is decoration, so its button is disabled and cannot be pressed.
            pDivider->EnableWindow(FALSE);
            if (m_bmpStrip.IsLoaded())
                pDivider->SetStripCell(&m_bmpStrip, nImage, m_nImageWidth);
            m_dividers.push_back(std::move(pDivider));
        }
        ++nImage;
    }
    return TRUE;
}

BOOL CTopToolBar::AddOpeningGap(int& nFrom)
{
    // Fills the first 4136 slot from the cursor on with six empty pixels, in the bars that do not
    // call AddDividers.
    return AddSpacer(4136, nFrom, 6);
}

BOOL CTopToolBar::AddLabel(CStatic& label, UINT nLabelId, UINT nPlaceholder, int& nFrom, int nWidth)
{
    const int nIndex = FindSlot(nPlaceholder, nFrom);
    // The label starts empty; its text comes later through SetLabelText or SetWindowText.
    if (nIndex < 0 || !label.Create("", kLabelStyle, CRect(0, 0, nWidth, 20), this, nLabelId))
        return FALSE;
    nFrom = nIndex + 1;
    return SetItemControl(nIndex, &label, nWidth);
}

BOOL CTopToolBar::AddCombo(CComboBox& combo, UINT nComboId, UINT nPlaceholder, int& nFrom, int nWidth)
{
    const int nIndex = FindSlot(nPlaceholder, nFrom);
    // For a drop-down list the height of 153 includes the opened list, not just the closed box.
    if (nIndex < 0 || !combo.Create(kComboStyle, CRect(0, 0, nWidth, 153), this, nComboId))
        return FALSE;
    nFrom = nIndex + 1;
    return SetItemControl(nIndex, &combo, nWidth);
}

BOOL CTopToolBar::InsetInSlot(CWnd& control)
{
    // With a button height of 31 the control gets 31 - 2 * 3 = 25 pixels, which is also the height
    // of a wizard step cell.
    return SetItemControlHeight(&control, GetButtonSize().cy - 2 * kSlotInset);
}

int CTopToolBar::CreateEditingBar(CMainFrame* pMainFrame, UINT nID, const UINT* pIds, int nCount, UINT nStripId,
                                  CStatic& nameLabel, int nNameWidth, CComboBox& zoom)
{
    // A result of -1 is handed on as it is, so callers can stop on anything below 1 and still tell
    // a missing window from a missing control.
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_TOP, nID, pIds, nCount, nStripId);
    if (nResult < 0)
        return nResult;
    const bool bWide = IsWiderThan650(LayoutWidth());
    // This cursor is local. The calling bar finds its own place again with FindSlot(4150, 0) + 1,
    // just behind the name label.
    int nFrom = 0;
    if (!AddOpeningGap(nFrom) || !AddLabel(nameLabel, 4270, 4150, nFrom, nNameWidth) || !InsetInSlot(nameLabel))
        return 0;
    // The zoom box stands after the buttons that each bar adds itself.
    int nZoomFrom = nFrom;
    // A separate cursor jumps ahead to slot 4174, since the buttons still to come have their slots
    // before it.
    if (!AddCombo(zoom, kZoomComboId, 4174, nZoomFrom, bWide ? 65 : 44))
        return 0;
    return 1;
}

int CTopToolBar::FinishBar(BOOL bSecondFont)
{
    // Sets the font of the bar's controls as a whole, so it has to come after they were added.
    ApplyFont(bSecondFont);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

CString CTopToolBar::GetLabelText(const CStatic& label)
{
    CString text;
    // A label without a window reads as an empty string, so the getters also work before
    // CreateBar.
    if (label.GetSafeHwnd())
        label.GetWindowText(text);
    return text;
}

void CTopToolBar::SetLabelText(CStatic& label, const CString& text)
{
    // Text set before the label has a window is dropped, not kept for later.
    if (label.GetSafeHwnd())
        label.SetWindowText(text);
}

void CTopToolBar::ApplyTint(BOOL bWhite)
{
    // White is used by the lists bars, the main window's tint by the others. Without a main window
    // and without white the background stays as it was.
    if (bWhite)
        SetControlBackground(RGB(255, 255, 255));
    else if (m_pMainFrame)
        SetControlBackground(m_pMainFrame->m_crFrameTint);
}

void CTopToolBar::ApplyFont(BOOL bSecondFont)
{
    // The fonts belong to the main window and are only lent to the controls, so they must outlive
    // them.
    if (m_pMainFrame)
        SetControlFont(bSecondFont ? &m_pMainFrame->m_fontUI2 : &m_pMainFrame->m_fontUI);
}

void CTopToolBar::SetUIFont(CWnd& control, BOOL bSecondFont)
{
    if (m_pMainFrame && control.GetSafeHwnd())
        control.SetFont(bSecondFont ? &m_pMainFrame->m_fontUI2 : &m_pMainFrame->m_fontUI);
}

// ---------------------------------------------------------------------------
// Zoom table

int CZoomBarPart::FindIndex(float fFactor)
{
    // The comparison is exact, so only a factor taken from the table is found; one that was
    // computed and differs slightly gives -1.
    for (int i = 0; i < static_cast<int>(std::size(kZoomFactors)); ++i)
        if (kZoomFactors[i] == fFactor)
            return i;
    return -1;
}

float CZoomBarPart::FactorAt(int nIndex)
{
    // An index out of range, including the -1 of a combo box without a selection, gives 0, which
    // callers must not use as a factor.
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(kZoomFactors)) ? kZoomFactors[nIndex] : 0.0f;
}

void CZoomBarPart::Fill(CComboBox& combo)
{
    if (!combo.GetSafeHwnd())
        return;
    combo.ResetContent();
    // Written out as text because the cast to int below would turn a half into "0x". The entries
    // must keep the order of kZoomFactors, since positions in the box are used as indexes into it.
    combo.AddString(".5x");
    for (size_t i = 1; i < std::size(kZoomFactors); ++i) {
        CString entry;
        entry.Format("%dx", static_cast<int>(kZoomFactors[i]));
        combo.AddString(entry);
    }
}

void CZoomBarPart::Select(CComboBox& combo, float fFactor)
{
    // A factor that is not in the table gives -1, and SetCurSel(-1) clears the selection.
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
    // The posted command carries only the box's id, so the chosen index is stored first for the
    // main window to find when the command arrives.
    m_pMainFrame->m_nZoomComboIndex = m_zoom.GetCurSel();
    m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kZoomComboId), 0), 0);
}

int CZoomBar::FinishEditingBar(CMainFrame* pMainFrame, CDibTextBtn& returnButton, CStatic& nameLabel)
{
    // Last step of the editing bars, run when their controls exist: fill the zoom box, set the
    // fonts, the return icon and the tint, then allow docking.
    FillZoomCombo();
    SetUIFont(m_zoom, TRUE);
    SetUIFont(returnButton, FALSE);
    SetUIFont(nameLabel, FALSE);
    returnButton.SetIcon(kReturnIcon, pMainFrame);
    ApplyTint(FALSE);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

void CZoomBar::ShowReturnTarget(CDibTextBtn& returnButton, const CString& target)
{
    if (returnButton.GetSafeHwnd()) {
        // The text is only the way back's name after a blank; the icon was set by
        // FinishEditingBar. The button is repainted explicitly.
        returnButton.SetWindowText(" " + target);
        returnButton.Invalidate();
    }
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
    // While the movie plays, scrolling is ignored so that it does not compete with playback for
    // the current frame.
    if (!pFrame || pFrame->m_bPlaying)
        return;
    CZivDoc* pDoc = pFrame->GetDocument();
    // The scroll bar counts from 1 within the scene, key frames from 0 within the document.
    // Position 3 in a scene whose first frame is 10 gives key frame 3 + 10 - 1 = 12. Without
    // scenes the first frame is 0.
    const int nFirst = pDoc && pDoc->UsesScenes() ? pDoc->GetCurrentSceneFirstFrame() : 0;
    // The bar is moved by the main window's refresh, never here.
    pFrame->SetCurrentKeyFrame(m_scroll.GetScrollPos() + nFirst - 1, 1, 1, 1, 1, 1, 0);
}

int CNavBar::CreateBar(CMainFrame* pMainFrame)
{
    // The controls below are added in the order of this row, because the cursor only moves
    // forward. Moving an id here without moving its Add call would make FindSlot fail and
    // CreateBar return 0.
    static const UINT kIds[] = {4136, 4150, 283, 4136, 154, 4137, 155, 4136, 4174,
                                4136, 182,  4175, 4136, 4176, 670, 4136, 676, 921};
    const int nResult = CreateBarWindow(pMainFrame, NavBarAlignment(), BarIds::kNavBar, kIds,
                                        static_cast<int>(std::size(kIds)), kNavDividerStrip, 2);
    if (nResult < 0)
        return nResult;
    if (pMainFrame)
        pMainFrame->m_nNavBarDock = NavBarDockStyle();
    if (!AddDividers())
        return 0;

    const int W = LayoutWidth();
    const bool bWide = IsWiderThan650(W), bMediumOrLarge = IsMedium(W) || IsLarge(W);
    // The medium and large classes win over the wide one, so the widest value is used even where
    // both tests hold.
    auto pick = [&](int nNormal, int nWide, int nBig) { return bMediumOrLarge ? nBig : (bWide ? nWide : nNormal); };
    int nScrollWidth = 125;
    if (bMediumOrLarge)
        nScrollWidth = W - 700;
    else if (bWide)
        nScrollWidth = W - 580;
    // In the medium or large class a width of 1280 leaves 1280 - 700 = 580 pixels for the scroll
    // bar; results below 100 are raised to 100 so that it stays usable.
    nScrollWidth = std::max(100, nScrollWidth);
    LoadBarBitmap(m_bmpNav, kNavStrip, pMainFrame);

    int nFrom = 0;
    if (!AddLabel(m_frameLabel, 177, 4150, nFrom, pick(100, 110, 130)) ||
        !AddLabel(m_elapsedLabel, 521, 283, nFrom, pick(50, 65, 90)) ||
        !AddButton(m_firstButton, "", 111, 154, nFrom, 13))
        return 0;
    // Does by hand what AddButton does for buttons: find the slot, create the control, put it in,
    // and move the cursor behind it.
    const int nScrollSlot = FindSlot(4137, nFrom);
    if (nScrollSlot < 0 ||
        !m_scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, nScrollWidth, 16), this, kFrameScrollId) ||
        !SetItemControl(nScrollSlot, &m_scroll, nScrollWidth))
        return 0;
    nFrom = nScrollSlot + 1;
    // One key frame a page; a new bar knows one key frame, both arrows off.
    m_scroll.SetPageSize(1);
    m_scroll.SetScrollRange(1, 1, FALSE);
    m_scroll.SetScrollPos(1, FALSE);
    m_scroll.EnableScrollBar(ESB_DISABLE_BOTH);
    // The Play slot holds the Play button, which plays the movie in the
    // canvas, and beside it the arrow that opens the menu of the other ways
    // to play.
    const int nPlaySlot = FindSlot(4174, nFrom);
    // The Play slot was looked up before this call, because adding the Play button moves the
    // cursor past it. The arrow then joins the same slot, 23 + 12 = 35 pixels in all.
    if (!AddButton(m_lastButton, "", 112, 155, nFrom, 13) ||
        !AddButton(m_playButton, "", MainFrameIds::kPlayLoop, 4174, nFrom, kPlayButtonWidth) ||
        !m_playMenuButton.Create("", kButtonStyle, CRect(0, 0, kPlayArrowWidth, 24), this, kPlayMenuId) ||
        !AddSlotControl(nPlaySlot, &m_playMenuButton, kPlayArrowWidth) ||
        !AddButton(m_addButton, "", 860, 182, nFrom, 35) ||
        !AddButton(m_deleteButton, "", 4143, 4175, nFrom, 35) ||
        !AddLabel(m_tweenLabel, 4172, 4176, nFrom, pick(70, 86, 100)) ||
        !AddButton(m_durationButton, "", 826, 670, nFrom, 23))
        return 0;
    // The second argument is the cell in the navigation strip, following the order given at
    // kNavStrip.
    m_playButton.SetBitmapStrip(&m_bmpNav, 0, 16, MainFrameIds::kPlayLoop);
    m_addButton.SetBitmapStrip(&m_bmpNav, 1, 16, 860);
    m_deleteButton.SetBitmapStrip(&m_bmpNav, 2, 16, 4143);
    m_durationButton.SetBitmapStrip(&m_bmpNav, 3, 16, 826);

    // The scene label and the Select Scene button each stand on a spacer
    // that shows in their place while the scene controls are off.
    const int nSceneWidth = pick(80, 80, 95);
    // The index is taken before AddSpacer moves the cursor, so that the label can go into the same
    // slot as its spacer.
    const int nLabelSlot = FindSlot(676, nFrom);
    if (!AddSpacer(676, nFrom, nSceneWidth, &m_pSceneLabelSpacer) ||
        !m_sceneLabel.Create("", kLabelStyle, CRect(0, 0, nSceneWidth, 20), this, 920) ||
        !AddSlotControl(nLabelSlot, &m_sceneLabel, nSceneWidth))
        return 0;
    const int nButtonSlot = FindSlot(921, nFrom);
    if (!AddSpacer(921, nFrom, 23, &m_pSceneButtonSpacer) ||
        !m_sceneButton.Create("", kButtonStyle, CRect(0, 0, 23, 24), this, 922) ||
        !AddSlotControl(nButtonSlot, &m_sceneButton, 23))
        return 0;
    m_sceneButton.SetBitmapStrip(&m_bmpNav, 4, 16, 922);
    // A slot shows either its spacer or its control. A new bar starts with the spacers hidden, so
    // the scene label and button are the ones that show.
    ShowItemControl(m_pSceneLabelSpacer, FALSE);
    ShowItemControl(m_pSceneButtonSpacer, FALSE);

    ApplyTint(FALSE);
    for (CStatic* pLabel : {&m_frameLabel, &m_elapsedLabel, &m_tweenLabel, &m_sceneLabel})
        SetUIFont(*pLabel, FALSE);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

void CNavBar::CMenuArrowBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The button draws no focus mark, so a change of focus alone needs no painting.
    if (lpDIS->itemAction == ODA_FOCUS)
        return;
    const BOOL bPushed = (lpDIS->itemState & ODS_SELECTED) != 0;
    CRect rc(lpDIS->rcItem);
    DrawFrameControl(lpDIS->hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (bPushed ? DFCS_CHECKED : 0));
    // Rows of 7, 5, 3 and 1 pixels, centred.
    const COLORREF crArrow = (lpDIS->itemState & ODS_DISABLED) ? RGB(160, 160, 160) : RGB(0, 0, 0);
    // A pushed button moves its arrow one pixel right and down. In a face of 12 x 24 that is not
    // pushed, cx is 6 and top is 11: the first row covers x 3 to 9 and the last only x 6.
    const int cx = rc.left + rc.Width() / 2 + (bPushed ? 1 : 0);
    const int top = rc.top + rc.Height() / 2 - 1 + (bPushed ? 1 : 0);
    for (int row = 0; row < 4; ++row)
        QxFillSolidRect(lpDIS->hDC, CRect(cx - 3 + row, top + row, cx + 4 - row, top + row + 1), crArrow);
}

int CNavBar::GetFramePos()
{
    return m_scroll.GetScrollPos();
}

int CNavBar::GetFrameLimit()
{
    // The maximum less the page size minus 1.
    int nMin = 0, nMax = 0;
    m_scroll.GetScrollRange(&nMin, &nMax);
    // The last position the thumb can reach. A maximum of 20 gives 20 with a page of 1 and 16 with
    // a page of 5; a page size of 0 is treated as 1.
    return nMax - (std::max(1, static_cast<int>(m_scroll.GetPageSize())) - 1);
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
    // Expects a position counted from 1, in the same terms that OnFrameScroll reads back.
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
    // Takes the ESB_ flags, such as the ESB_DISABLE_BOTH with which a new bar starts.
    m_scroll.EnableScrollBar(nArrows);
}

void CNavBar::ShowTweenLength(int nCount, BOOL bInSeconds)
{
    if (!m_tweenLabel.GetSafeHwnd())
        return;
    CString number;
    CString unit;
    const CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : QxGetDocument();
    // Seconds need a document with a frame rate above 0, which also rules out a division by zero;
    // otherwise the plain count is shown even when seconds were asked for.
    if (bInSeconds && pDoc && pDoc->m_nFrameRate > 0) {
        // One frame more than the count is timed: 11 tweens at 12 frames a second give 12 / 12,
        // shown as " 1.000 sec". The format pads to eight places, which TrimLeft takes off again.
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
    if (!m_sceneLabel.GetSafeHwnd() || !pDoc)
        return;
    // A current scene that is none of the document's leaves the label.
    const int nScene = pDoc->GetCurrentScene();
    // The index is checked against the scene count before GetScene is called.
    CScene* pScene = nScene >= 0 && nScene < pDoc->GetSceneCount() ? pDoc->GetScene(nScene) : nullptr;
    if (pScene)
        m_sceneLabel.SetWindowText(LabelText(pScene->m_strName));
}

void CNavBar::ShowSceneControls(BOOL bShow)
{
    // Each control and its spacer are switched in opposite directions, so the slots never go empty
    // and the bar keeps its layout.
    m_bSceneControls = bShow;
    ShowItemControl(&m_sceneLabel, bShow);
    ShowItemControl(&m_sceneButton, bShow);
    // The hidden button is disabled too, so that it cannot be triggered while the scene controls
    // are off.
    if (m_sceneButton.GetSafeHwnd())
        m_sceneButton.EnableWindow(bShow);
    ShowItemControl(m_pSceneLabelSpacer, !bShow);
    ShowItemControl(m_pSceneButtonSpacer, !bShow);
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
    // Only one divider and one label; the label has the same id, 177, and the same widths as the
    // frame label of CNavBar.
    static const UINT kIds[] = {4136, 4150};
    const int nResult = CreateBarWindow(pMainFrame, NavBarAlignment(), BarIds::kNavBarX, kIds,
                                        static_cast<int>(std::size(kIds)), kNavXDividerStrip, 2);
    if (nResult < 0)
        return nResult;
    if (pMainFrame)
        pMainFrame->m_nNavBarDock = NavBarDockStyle();
    if (!AddDividers())
        return 0;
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

CPagesBar::CPagesBar()
{
    MapNotify(TCN_SELCHANGE, 6215, &CPagesBar::OnTabSelChange);
}

int CPagesBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4136, 4137, 4174, 4136, 182, 4175};
    // The pages bar lies along the bottom whatever the navigation side.
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_BOTTOM, BarIds::kPagesBar, kIds,
                                        static_cast<int>(std::size(kIds)), kPagesDividerStrip, 2);
    if (nResult < 0)
        return nResult;
    // Recorded as bottom whatever the setting says, to match the fixed alignment above.
    if (pMainFrame)
        pMainFrame->m_nNavBarDock = QX_NAVBAR_BOTTOM;
    if (!AddDividers())
        return 0;
    const int W = LayoutWidth();
    int nWidth = 125;
    if (IsMedium(W) || IsLarge(W))
        nWidth = W - 155;
    else if (IsWiderThan650(W))
        nWidth = W - 35;
    // The tabs take what the three buttons and the dividers leave over, but never less than 100
    // pixels. A width of 1280 in the medium or large class gives 1280 - 155 = 1125.
    nWidth = std::max(100, nWidth);
    const int nSlot = FindSlot(4137, 0);
    if (nSlot < 0 || !m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, nWidth, 22), this, 6215) ||
        !SetItemControl(nSlot, &m_tabs, nWidth))
        return 0;
    LoadBarBitmap(m_bmpNav, kNavStrip, pMainFrame);
    // Each button's slot is searched from the start.
    const struct
    {
        CBmpButton* pButton;
        UINT nId, nPlaceholder;
        int nCell;
    } kButtons[] = {{&m_playButton, 496, 4174, 0}, {&m_addButton, 6216, 182, 1}, {&m_deleteButton, 6217, 4175, 2}};
    // The play button here has id 496, the same as the play menu arrow of the navigation bar, not
    // the kPlayLoop id of that bar's Play button.
    for (const auto& b : kButtons) {
        int nFrom = 0;
        if (!AddButton(*b.pButton, "", b.nId, b.nPlaceholder, nFrom, 35))
            return 0;
        b.pButton->SetBitmapStrip(&m_bmpNav, b.nCell, 16, b.nId);
    }
    SetUIFont(m_tabs, FALSE);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

void CPagesBar::OnTabSelChange()
{
    OnTabSelected(&m_tabs, m_tabs.GetCurSel());
}

void CPagesBar::OnTabSelected(CTabCtrl* pTabs, int nTab)
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    // A selection of -1 (no tab) is ignored. A document also implies a main window, since it was
    // fetched through m_pMainFrame, so the call below needs no further test.
    if (!pTabs || !pDoc || nTab < 0)
        return;
    // Pages are found by name: the first of that name, exactly.
    const CString text = pTabs->GetItemText(nTab);
    for (int i = 0; i < pDoc->GetSceneCount(); ++i) {
        const CScene* pScene = pDoc->GetScene(i);
        if (pScene && pScene->m_strName == text) {
            // Shows the page by going to its first frame. Of two pages with the same name, both
            // tabs lead to the first one; a tab whose name matches no page does nothing.
            m_pMainFrame->SetCurrentKeyFrame(pDoc->GetSceneFirstFrame(i), 0, 0, 0, 1, 1, 0);
            return;
        }
    }
}

void CPagesBar::AppendTab(const CString& text)
{
    // Tabs are added at the end, so the order of the calls is the order on screen. The text has to
    // equal the scene's name exactly, or OnTabSelected will not find the page.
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
    // Selects the entry after ".5x". This must follow Fill, which empties the box and with it the
    // selection.
    if (m_zoom.GetSafeHwnd())
        m_zoom.SetCurSel(1);
}

void CListsBarBase::ShowSkillLevel(int nSkillLevel)
{
    // An unknown level is shown under the wizard level's name, whereas CListsBarA::CreateBar falls
    // back to the basic one.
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
    // A screen width of 1280 gives list 2 with small icons and list 1 with large ones; 900 gives
    // list 1 either way. The jQuery Mobile level was settled above, whatever the width.
    return nScreenWidth >= 901 && !bLargeIconToolbar ? 2 : 1;
}

std::vector<UINT> CListsBarA::CommandList(int nList)
{
    // A 0 is a separator. Slots 4174, 670 and 671 must be in each list, as CreateBar fills them
    // with the zoom box, a spacer and the level box. Changing a list also means changing its
    // picture strip, because pictures go by position.
    switch (nList) {
    case 0:
        return {57600, 57601, 57603, 632, 0, 32952, 0, 57643, 57644, 0, 4133, 132, 4174, 0, 57670, 670, 671, 6199};
    // Story Board (33067) and Import Sound (33190) follow the Movie Overview.
    case 2:
        return {57600, 57601, 57603, 632,   0,   32952, 638,  33150, 33067, 33190, 0,    32907, 4144, 4145,
                0,     57643, 57644, 0,     4133, 132,  4174, 0,     57670, 670,   671,  6199};
    default:
        return {57600, 57601, 57603, 632, 0,   32952, 638, 33150, 33067, 33190, 0,  57643,
                57644, 0,     4133,  132, 4174, 0,   57670, 670, 671,   6199};
    }
}

int CListsBarA::CreateBar(CMainFrame* pMainFrame)
{
    const CZivApp* pApp = QxGetZivApp();
    const int nLevel = QxApp().nSkillLevel;
    // The list goes by the real screen, not by the saved window width that LayoutWidth prefers.
    const int nScreen = GetSystemMetrics(SM_CXFULLSCREEN);
    // Without an application object the icons count as large, which rules out the long list 2.
    const BOOL bLargeIcons = pApp ? pApp->bLargeIconToolbar : TRUE;
    const int nList = ChooseList(nLevel, nScreen, bLargeIcons);
    if (pMainFrame)
        pMainFrame->m_bListsBarWide = nScreen >= 901 && !bLargeIcons;
    // Indexed by ChooseList's result, so this row must have one strip for each value from 0 to 2,
    // in that order.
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
    SetUIFont(m_zoom, TRUE);
    if (!AddLevelChooser(m_interfaceLabel, nFrom))
        return 0;
    m_interfaceLabel.SetWindowText(LabelText(SkillLevelName(nLevel, QX_SKILL_BASIC)));
    ApplyTint(TRUE);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

void CTopToolBar::FitInterfaceLabel(CStatic& label)
{
    // Measured once on the longest interface name; it does not grow later.
    const CSize size = QxGetTextExtent(&label, AfxLoadStringOr(21192, "Html5 with jQuery Mobile Pages"));
    // The 40 pixels are room beside the text. A text of 170 pixels gives 210, one of 30 is raised
    // to 100, and one of 360 is cut to 380.
    const int nWidth = std::clamp(static_cast<int>(size.cx) + 40, 100, 380);
    const int nIndex = FindSlot(671, 0);
    // Resizes only if the label really sits in slot 671, which keeps its placeholder id after it
    // has been filled.
    if (nIndex >= 0 && GetItemControl(nIndex) == &label)
        ResizeItemControl(&label, nWidth);
}

BOOL CTopToolBar::AddLevelChooser(CStaticImageButton& label, int& nFrom)
{
    // The level box answers a press with its own id, which the main window
    // takes as the Select User Interface command opened at the box.
    if (!AddSpacer(670, nFrom, 45) || !AddLabel(label, LevelChooserIds::kLevelBox, 671, nFrom, 100) || !InsetInSlot(label) ||
        !label.TrackPresses())
        return FALSE;
    // The font is set before FitInterfaceLabel measures the text on this label, so that the width
    // fits what will be drawn.
    SetUIFont(label, TRUE);
    FitInterfaceLabel(label);
    // The button says what it does beside its picture.
    SetButtonCaption(LevelChooserIds::kSelectLevel, "Skill Level");
    return TRUE;
}

int CListsBarW::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4150, 4174, 154, 4175, 670, 671, 6199};
    const int nResult = CreateBarWindow(pMainFrame, CBRS_ALIGN_TOP, BarIds::kListsBarW, kIds,
                                        static_cast<int>(std::size(kIds)), 4509);
    if (nResult < 0)
        return nResult;
    // The wizard state in the main window is reset along with the bar: step 0 here, and kind 0
    // below to match the first entry of the box.
    if (pMainFrame)
        pMainFrame->m_nWizardStep = 0;
    int nFrom = 0;
    if (!AddSpacer(4150, nFrom, 8) || !AddCombo(m_wizards, 788, 4174, nFrom, 165) || !AddSpacer(154, nFrom, 8) ||
        !AddLabel(m_stepLabel, 789, 4175, nFrom, 249) || !InsetInSlot(m_stepLabel) ||
        !AddLevelChooser(m_interfaceLabel, nFrom))
        return 0;
    // Presses have to be tracked for OnStepStripPress, which reads the place of the last one.
    m_stepLabel.TrackPresses();
    LoadBarBitmap(m_bmpSteps, kStepStrip, nullptr);
    FillWizardCombo();
    if (pMainFrame)
        pMainFrame->m_nWizardKind = 0;
    // Must come after the strip is loaded, because SetWizardStep does nothing without its
    // pictures.
    SetWizardStep(0);
    SetUIFont(m_wizards, TRUE);
    ShowSkillLevel(QX_SKILL_WIZARDS);
    ApplyTint(TRUE);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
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
    // Measured from the label's left edge, with both zone edges included: x = 100 posts 786, while
    // x = 85 lies between two zones and posts nothing. The zones belong to the 249-pixel picture
    // and must be changed with it.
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
    // An entry's position is its wizard's kind.
    for (const char* pszText :
         {"Select a wizard...", "Banner", "Text Effects Wizard", "Image Effects", "Create Slide Show Wizard"})
        m_wizards.AddString(pszText);
    m_wizards.SetCurSel(0);
}

void CListsBarW::OnWizardSelChange()
{
    if (!m_pMainFrame || !m_wizards.GetSafeHwnd())
        return;
    // Stored before posting, as in CZoomBar::OnZoomSelChange, since the command itself carries
    // only the box's id, 788.
    m_pMainFrame->m_nWizardChoice = m_wizards.GetCurSel();
    m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(788, 0), 0);
}

void CListsBarW::SetWizardStep(int nStep)
{
    // Cell 0 highlights no step, cells 1 to 3 the setup, create or export step.
    constexpr int kStepCellWidth = 249;
    // A step outside 1 to 3 shows cell 0. Without the label's window or the loaded strip nothing
    // changes.
    if (m_stepLabel.GetSafeHwnd() && m_bmpSteps.IsLoaded())
        m_stepLabel.SetImage(&m_bmpSteps, nStep >= 1 && nStep <= 3 ? nStep : 0, kStepCellWidth);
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
    static const UINT kIds[] = {4136, 4150, 0,   154,  0, 32952, 638, 0, 57643, 57644,
                                0,    4133, 132, 4174, 0, 33084, 0,   57670};
    const bool bWide = IsWiderThan650(LayoutWidth());
    const int nResult = CreateEditingBar(pMainFrame, BarIds::kSpriteBar, kIds, static_cast<int>(std::size(kIds)),
                                         4338, m_nameLabel, bWide ? 140 : 120, m_zoom);
    // Covers both failures, -1 and 0, and hands them on unchanged.
    if (nResult < 1)
        return nResult;
    // Continues behind the name label: 4150 stands at index 1, so the search for slot 154 starts
    // at 2. The zoom box in slot 4174 is already placed.
    int nFrom = FindSlot(4150, 0) + 1;
    if (!AddButton(m_returnButton, "", 703, 154, nFrom, bWide ? 125 : 90) || !InsetInSlot(m_returnButton))
        return 0;
    return FinishEditingBar(pMainFrame, m_returnButton, m_nameLabel);
}

CString CSpriteBar::GetTitleText() const
{
    return EditingTitle(2559, "Movie Clip", m_strName);
}

// ---------------------------------------------------------------------------
// CSymbolBar

int CSymbolBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4136, 4150,  0,     154, 0,    182, 4175, 4176, 0, 32952,
                                0,    57643, 57644, 0,   4133, 132, 4174, 0,    57670};
    const bool bWide = IsWiderThan650(LayoutWidth());
    const int nResult = CreateEditingBar(pMainFrame, BarIds::kSymbolBar, kIds, static_cast<int>(std::size(kIds)),
                                         367, m_nameLabel, bWide ? 125 : 100, m_zoom);
    if (nResult < 1)
        return nResult;
    int nFrom = FindSlot(4150, 0) + 1;
    if (!AddButton(m_returnButton, "", 959, 154, nFrom, bWide ? 125 : 100) || !InsetInSlot(m_returnButton))
        return 0;
    // The state buttons: "  Up", "  Over", "  Down" with their icons.
    const struct
    {
        UINT nId, nPlaceholder, nIcon;
        const char* pszText;
    } kStates[] = {{504, 182, 4636, "  Up"}, {505, 4175, 4637, "  Over"}, {506, 4176, 4638, "  Down"}};
    // The cursor runs on through the loop, so the entries of kStates must follow the order of
    // slots 182, 4175 and 4176 in the row.
    for (int i = 0; i < 3; ++i) {
        const auto& state = kStates[i];
        if (!AddButton(m_stateButtons[i], state.pszText, state.nId, state.nPlaceholder, nFrom, 85) ||
            !InsetInSlot(m_stateButtons[i]))
            return 0;
        // A new bar starts in the Up state; later changes come through PressState.
        if (i == 0)
            m_stateButtons[i].SetChecked(TRUE);
    }
    for (int i = 0; i < 3; ++i) {
        SetUIFont(m_stateButtons[i], FALSE);
        m_stateButtons[i].SetIcon(kStates[i].nIcon, pMainFrame);
    }
    return FinishEditingBar(pMainFrame, m_returnButton, m_nameLabel);
}

void CSymbolBar::PressState(UINT nStateCommand)
{
    // Each button compares its own id with the command, so pressing one releases the others. A
    // command that is none of 504, 505 and 506 releases all three.
    for (CDibTextBtn& button : m_stateButtons)
        if (button.GetSafeHwnd())
            button.SetChecked(static_cast<UINT>(button.GetDlgCtrlID()) == nStateCommand);
}

CString CSymbolBar::GetTitleText() const
{
    return EditingTitle(2560, "Button", m_strName);
}

// ---------------------------------------------------------------------------
// CBonesBar

int CBonesBar::CreateBar(CMainFrame* pMainFrame)
{
    static const UINT kIds[] = {4136, 4150, 0, 154, 0, 182, 4175, 0, 57643, 57644, 0, 4133, 132, 4174, 0, 57670};
    const bool bWide = IsWiderThan650(LayoutWidth());
    const int nResult = CreateEditingBar(pMainFrame, BarIds::kBonesBar, kIds, static_cast<int>(std::size(kIds)),
                                         544, m_nameLabel, bWide ? 125 : 100, m_zoom);
    if (nResult < 1)
        return nResult;
    int nFrom = FindSlot(4150, 0) + 1;
    if (!AddButton(m_returnButton, "", 531, 154, nFrom, bWide ? 125 : 100) ||
        !AddButton(m_drawButton, "  " + AfxLoadStringOr(2436, "Draw"), 6064, 182, nFrom, 85) ||
        !AddButton(m_orientButton, CString("  Orient"), 6063, 4175, nFrom, 85) || !InsetInSlot(m_returnButton) ||
        !InsetInSlot(m_drawButton) || !InsetInSlot(m_orientButton))
        return 0;
    // Drawing is the first step, so its button starts pressed; PressStep moves the mark later.
    m_drawButton.SetChecked(TRUE);
    // The empty name does no harm: SetParentName ignores its argument and always writes the same
    // target.
    SetParentName(CString());
    SetUIFont(m_drawButton, FALSE);
    SetUIFont(m_orientButton, FALSE);
    return FinishEditingBar(pMainFrame, m_returnButton, m_nameLabel);
}

void CBonesBar::PressStep(UINT nStepCommand)
{
    // Works like CSymbolBar::PressState: 6064 presses Draw, 6063 presses Orient, and another
    // command releases both.
    for (CTextBtn* pButton : {&m_drawButton, &m_orientButton})
        if (pButton->GetSafeHwnd())
            pButton->SetChecked(static_cast<UINT>(pButton->GetDlgCtrlID()) == nStepCommand);
}

void CBonesBar::SetParentName(const CString& /*name*/)
{
    // The way back always leads to the shape's body.
    ShowReturnTarget(m_returnButton, AfxLoadStringOr(2562, "Shape body"));
}

void CBonesBar::SetShapeName(const CString& name)
{
    // The name is stored first because GetTitleText builds the label's text from it.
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
                                        static_cast<int>(std::size(kIds)), 150);
    if (nResult < 0)
        return nResult;
    const bool bWide = IsWiderThan650(LayoutWidth());
    int nFrom = 0;
    if (!AddOpeningGap(nFrom) || !AddLabel(m_frameLabel, 184, 182, nFrom, bWide ? 125 : 100) ||
        !AddLabel(m_tweenLabel, 285, 283, nFrom, bWide ? 75 : 60) || !AddSpacer(4150, nFrom, 4) ||
        !InsetInSlot(m_frameLabel) || !InsetInSlot(m_tweenLabel))
        return 0;
    // The progress bar is placed by hand, as AddLabel and AddButton do not fit its type; the
    // cursor is then moved behind it for the spacer in slot 173.
    const int nSlot = FindSlot(4137, nFrom);
    if (nSlot < 0 || !m_progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 109, 14), this, 219) ||
        !SetItemControl(nSlot, &m_progress, 109) || !InsetInSlot(m_progress))
        return 0;
    nFrom = nSlot + 1;
    // A starting range only; SetProgressRange replaces it.
    m_progress.SetRange32(0, 16);
    m_progress.SetPos(0);
    if (!AddSpacer(173, nFrom, 4))
        return 0;
    SetUIFont(m_frameLabel, FALSE);
    SetUIFont(m_tweenLabel, FALSE);
    ApplyTint(FALSE);
    EnableDocking(CBRS_ALIGN_ANY);
    return 1;
}

void CSingleStepBar::SetFrameText(const CString& text)
{
    SetLabelText(m_frameLabel, LabelText(text));
}

void CSingleStepBar::SetTweenText(const CString& text)
{
    // The string's own blanks stand on either side of the word, and one
    // more blank before the number.
    SetLabelText(m_tweenLabel, AfxLoadStringOr(2270, " Tween ") + " " + text);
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

int CSingleStepBar::SetProgress(int nPos)
{
    // -1 means that there is no progress bar window; otherwise the result is the one SetPos gives.
    if (!m_progress.GetSafeHwnd())
        return -1;
    return m_progress.SetPos(nPos);
}

void CSingleStepBar::HideStepButtons()
{
    // The four buttons are disabled as well as hidden, so that an invisible one cannot be used.
    // ShowStepButtons undoes both with the same four ids; a change to one list belongs in the
    // other too.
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
