/*
 * Shows the current key frame in a scrolling canvas window and passes mouse and keyboard input to
 * the current overlay or drawing tool. Zoom, scroll position, movie origin and the current tool
 * live in the main frame; the wheel and scroll handlers change them there and then have the canvas
 * shown anew. PaintKeyFrame works through an off-screen surface and a mask that
 * EnsureDrawingSurfaces keeps at the client size, and repaints only a part while the kept picture
 * still matches. Captures are cut from the window's image after a paint, and printing splits the
 * zoomed stage into pages.
 */
#include "view/ZivView.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/UnwrittenFiles.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ShapeByFrame.h"
#include "platform/Cursor.h"
#include "platform/Gdi.h"
#include "platform/Dib.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WinApp.h"
#include "tools/DrawTool.h"
#include "tools/Overlay.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <cmath>
#include <vector>

IMPLEMENT_DYNCREATE(CZivView, CScrollView)

using namespace MainFrameIds;

namespace {

// The view that last had its initial update; null before the first one and after that view is
// destroyed.
CZivView* g_pCanvasView = nullptr;

// Hands an input event to the current overlay, or else to the current tool. With bZoomFirst the
// zoom-rectangle tool takes the event even over an overlay.
template <typename Deliver>
void RouteInput(CMainFrame* pFrame, bool bZoomFirst, Deliver deliver)
{
    // Either pointer may be null; with neither an overlay nor a tool the event is dropped. The
    // deliver argument is a generic lambda, since the two targets are unrelated types to this
    // template.
    COverlay* pOverlay = pFrame->FindOverlay(static_cast<UINT>(pFrame->m_nCurrentOverlay));
    // Press, move and release pass bZoomFirst as true; double clicks and keys pass false, so an
    // overlay still gets the keys while the zoom rectangle is dragged over it.
    if (pOverlay && !(bZoomFirst && pFrame->m_nCurrentTool == static_cast<int>(kZoomRectTool)))
        deliver(pOverlay);
    else if (CDrawTool* pTool = pFrame->FindTool(static_cast<UINT>(pFrame->m_nCurrentTool)))
        deliver(pTool);
}

// The overlays that write their own status text while the pointer moves.
bool IsRotatingOverlay(CMainFrame* pFrame, const COverlay* pOverlay)
{
    if (!pOverlay)
        return false;
    // The overlay is recognised by the frame's current id, the pointer serving only as a null
    // test. OnDraw tests the same three ids, so a new rotating overlay has to be added in both
    // places.
    const int nOverlay = pFrame->m_nCurrentOverlay;
    return nOverlay == 4148 || nOverlay == 32999 || nOverlay == 32950;
}
// The overload for tools lets the one lambda in OnMouseMove compile for both kinds of target.
bool IsRotatingOverlay(CMainFrame*, const CDrawTool*)
{
    return false;
}

// The point tools: their context menu is the points menu.
bool IsPointTool(int nTool)
{
    switch (nTool) {
    case 32881: case 32895: case 32915: case 32914: case 32904: case 32786: case 32787: case 32788:
        return true;
    default:
        return false;
    }
}

// The platform's MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = static_cast<long long>(a) * b;
    // Half of the divisor is added to the absolute values and the sign is put back afterwards. For
    // -60 * 3 / 120 that gives (180 + 60) / 120 = 2, so -2, where plain integer division would
    // give -1.
    const long long q = (std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

} // namespace

CZivView::Preferences& CZivView::Prefs()
{
    // One set for all canvas views, built on the first call. The caller gets a reference, so what
    // it writes is seen by the next reader.
    static Preferences prefs;
    return prefs;
}

CZivView* CZivView::GetCanvasView()
{
    return g_pCanvasView;
}

CZivView::CZivView()
{
    // The framework's print commands.
    MapCommand(ID_FILE_PRINT, &CView::OnFilePrint);
    MapCommand(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect);
    MapCommand(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview);
}

CZivView::~CZivView()
{
    // Only the registered view clears the pointer: when an older view goes after a newer one has
    // registered, the newer one stays reachable.
    if (g_pCanvasView == this)
        g_pCanvasView = nullptr;
}

CZivDoc* CZivView::GetZivDoc() const
{
    // Null when no document is attached or it is of another class, which is why the callers test
    // the result.
    return dynamic_cast<CZivDoc*>(GetDocument());
}

CMainFrame* CZivView::Frame() const
{
    // The parent is not necessarily the main frame; in that case the application's own one is
    // used.
    if (auto* pFrame = dynamic_cast<CMainFrame*>(GetParent()))
        return pFrame;
    return QxGetMainFrame();
}

// ---------------------------------------------------------------------------
// Creation, size and scroll sizes

BOOL CZivView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Double clicks and redraw on resize are the widget's own; no erase
    // brush: every pixel comes from the surface.
    m_strWndClass = "QuillaxonCanvas";
    // The structure holds only a pointer to the name, so the string is a member and outlives this
    // call.
    cs.lpszClass = m_strWndClass;
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    return CScrollView::PreCreateWindow(cs);
}

void CZivView::EnsureDrawingSurfaces(int cx, int cy, BOOL bOpenGL)
{
    // The objects are created even when the size is empty, so that later code finds them; only the
    // sizing is skipped then, and the previous sizes stay.
    if (!m_pSurface)
        m_pSurface = std::make_unique<CDibSurface>();
    if (!m_pMask)
        m_pMask = std::make_unique<CMask>();
    // A one-way switch: FALSE leaves the surface's mode as it is, so the paints and OnSize can
    // pass FALSE without turning OpenGL off.
    if (bOpenGL)
        m_pSurface->EnableOpenGL(1);
    if (cx <= 0 || cy <= 0)
        return;
    m_pSurface->EnsureSize(cx, cy);
    // The mask and the footprint have one cell per client pixel and are created again only when
    // the size differs, not on every paint.
    if (m_pMask->GetWidth() != cx || m_pMask->GetHeight() != cy)
        m_pMask->Create(cx, cy);
    if (m_FootPrint.GetWidth() != cx || m_FootPrint.GetHeight() != cy)
        m_FootPrint.Create(cx, cy);
}

void CZivView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    ApplyScrollPreferences();
    g_pCanvasView = this;
    CRect rc;
    GetClientRect(rc);
    // The client size is known only now that the window exists. The paths that paint call this
    // again, so a later change of size is caught there too.
    EnsureDrawingSurfaces(rc.Width(), rc.Height(), Prefs().bEnableOpenGL);
    if (CMainFrame* pFrame = Frame())
        pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, pFrame->m_fZoom);
}

void CZivView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CScrollView::OnUpdate(pSender, lHint, pHint);
}

void CZivView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Nothing is sized while painting is suppressed; PaintKeyFrame and PaintSingleStep fit the
    // surfaces themselves before they draw.
    if (Prefs().bSuppressPaint)
        return;
    EnsureDrawingSurfaces(cx, cy, FALSE);
}

void CZivView::ApplyScrollPreferences()
{
    const Preferences& prefs = Prefs();
    // An axis that is switched off gets an extent of 1, which fits into the window and so needs no
    // scroll bar.
    CSize total(prefs.bHorizontalScroll ? prefs.nMaxHScroll : 1, prefs.bVerticalScroll ? prefs.nMaxVScroll : 1);
    SetScrollSizes(MM_TEXT, total);
    if (CMainFrame* pFrame = Frame()) {
        // The frame keeps its own copy of the scroll position. It has to go back to zero with the
        // new sizes, and UpdateScrollOrigin must follow each change of it.
        pFrame->m_ptScrollPos = CPoint(0, 0);
        pFrame->UpdateScrollOrigin();
    }
}

void CZivView::ClearScrollSizes()
{
    // Unlike ApplyScrollPreferences this ignores the preferences and leaves neither axis anything
    // to scroll.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    if (CMainFrame* pFrame = Frame()) {
        pFrame->m_ptScrollPos = CPoint(0, 0);
        pFrame->UpdateScrollOrigin();
    }
}

void CZivView::ScrollToPosition(int x, int y)
{
    if (HasScrollBar(SB_HORZ))
        SetScrollPos(SB_HORZ, x, TRUE);
    if (HasScrollBar(SB_VERT))
        SetScrollPos(SB_VERT, y, TRUE);
    if (CMainFrame* pFrame = Frame()) {
        // The frame takes both values, even for an axis that has no bar to show them.
        pFrame->m_ptScrollPos = CPoint(x, y);
        pFrame->UpdateScrollOrigin();
    }
}

// ---------------------------------------------------------------------------
// Painting

BOOL CZivView::OnEraseBkgnd(CDC* /*pDC*/)
{
    return 0; // every pixel comes from the surface
}

void CZivView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The view scrolls by moving the movie origin, never the device
    // context: client and logical coordinates are the same.
    CScrollView::OnPrepareDC(pDC, pInfo);
}

void CZivView::OnDraw(CDC* pDC)
{
    // The tests go from the strongest reason not to draw to the normal paint, and each early
    // return leaves a pending capture or panel refresh for a later paint.
    if (Prefs().bSuppressPaint)
        return;
    CMainFrame* pFrame = Frame();
    CZivDoc* pDoc = GetZivDoc();
    if (!pFrame || !pDoc)
        return;
    if (pFrame->m_bPlayOnce || pFrame->m_bPlayLoop)
        return; // the play loops draw the canvas themselves
    if (pDoc->m_bLoadingMedia) {
        // A paint that arrives while the media load (a dialog of the load
        // is up): the stage and its surroundings only.
        pDoc->PaintWhileBusy(this, pDC, pFrame);
        return;
    }
    if (!pDoc->m_bRedrawAfterOpen) {
        // The first paint after the start or an opening loads the media.
        pDoc->m_bRedrawAfterOpen = 1;
        // The flag is already set at this point, so a paint that arrives while the media load does
        // not start a second load.
        pDoc->ReloadMedia();
        pDoc->PrepareMovieTree(pDoc->GetMainMovieHolder());
    }
    if (pFrame->m_bSingleStep) {
        PaintSingleStep(pDC);
    } else {
        // A capture shows the frame alone: no selection, no grid. A paint
        // for the printer leaves the request to the next paint on screen.
        const BOOL bCapture = pFrame->m_bCaptureRequested && !(pDC && pDC->IsPrinting());
        if (bCapture) {
            if (CKeyFrame* pFrameItem = pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame))
                pFrameItem->UnselectShapes(0);
            pFrame->m_bObjectsSelected = 0;
            pFrame->m_bPointsSelected = 0;
            pFrame->m_bGrid = 0;
        }
        pDoc->DrawFrame(this, pFrame->m_nCurrentKeyFrame, pDC, pFrame->m_ptMovieOrigin.x, pFrame->m_ptMovieOrigin.y,
                        pFrame->m_fZoom);
        // The request is cleared before the capture runs: a failure opens a message box, and a
        // paint during that box would otherwise capture again. DrawFrame has to come first,
        // because the capture reads the window's image.
        if (bCapture) {
            pFrame->m_bCaptureRequested = 0;
            CaptureMovieFrame();
        }
        // The status bar follows the frame just shown: where the pointer
        // is, unless a rotating overlay writes its own text.
        const int nOverlay = pFrame->m_nCurrentOverlay;
        if (m_bHasLastMouse && !(pDC && pDC->IsPrinting()) && nOverlay != 4148 && nOverlay != 32999 &&
            nOverlay != 32950)
            pFrame->ShowCursorPosition(m_ptLastMouse);
    }
    // A refresh of the properties panel asked for after this paint.
    if (m_bRefreshAfterTransform || m_bRefreshAfterEdit) {
        // Both flags ask for the same refresh, so two requests before a paint cost one call.
        pFrame->RefreshPropertiesPanel();
        m_bRefreshAfterTransform = 0;
        m_bRefreshAfterEdit = 0;
    }
}

void CZivView::PaintKeyFrame(CKeyFrame* pKeyFrame, CDC* pDC, CPoint origin, float zoom)
{
    if (!pKeyFrame)
        return;
    const CRepeatedMessageCounter repeats(m_paintMessagesShown);
    CRect rcClient;
    GetClientRect(rcClient);
    EnsureDrawingSurfaces(rcClient.Width(), rcClient.Height(), FALSE);
    // Used only by the partial paints below and therefore not created with the other two surfaces.
    if (!m_pWorkSurface)
        m_pWorkSurface = std::make_unique<CDibSurface>();
    CRect rcPart;
    // Only a single rectangle smaller than the client area counts as a part. A clip region of
    // several rectangles, an empty one and a printer page take the full paint.
    const bool bAsksPart = pDC && !pDC->IsPrinting() && pDC->GetClipBox(&rcPart) == SIMPLEREGION
        && rcPart != rcClient;
    // The surface still holds a full picture of this key frame at the same origin, zoom and window
    // size. If one of them differs, the pixels around the part would belong to another picture.
    const bool bKept = m_Kept.bValid && m_Kept.pKeyFrame == pKeyFrame && m_Kept.origin == origin
        && m_Kept.zoom == zoom && m_Kept.size == rcClient.Size();
    // The request is taken and cleared at once, so it covers this paint alone, whichever way the
    // paint goes.
    const BOOL bFillStep = m_bFillStepAsked;
    m_bFillStepAsked = FALSE;
    // Any other paint may follow a change the fill preview's cache does not
    // see: it goes.
    if (!(bAsksPart && bKept && bFillStep))
        m_FillPreviewCache.Drop();
    // Either partial painter may answer that it cannot do it; control then falls through to the
    // full paint, so the part is never left unpainted.
    if (bAsksPart && bKept
        && (bFillStep ? pKeyFrame->PaintFillPreviewStep(m_FillPreviewCache, m_pSurface.get(), m_pWorkSurface.get(),
                                                        m_pMask.get(), rcClient, rcPart, pDC, origin, zoom)
                      : pKeyFrame->PaintPart(m_pSurface.get(), m_pWorkSurface.get(), m_pMask.get(), rcClient, rcPart,
                                             pDC, origin, zoom))) {
        // The clip box may reach past the client area, so the recorded rectangle is cut to it.
        m_rcLastPaint.IntersectRect(rcPart, rcClient);
        return;
    }
    m_FillPreviewCache.Drop();
    pKeyFrame->Paint(m_pSurface.get(), m_pMask.get(), rcClient, pDC, origin, zoom);
    m_rcLastPaint = rcClient;
    // Recorded after the paint, and valid only if the surface has pixels to keep; without them the
    // next request for a part takes the full paint.
    m_Kept = KeptPaint{pKeyFrame, origin, zoom, rcClient.Size(), m_pSurface->GetBits() != nullptr};
    // A paint asked for part of the window that had to paint all of it:
    // the rest of the window follows.
    if (bAsksPart && !bKept)
        Invalidate(FALSE);
}

void CZivView::InvalidateChangedArea(const CRect& rc)
{
    CMainFrame* pFrame = Frame();
    CZivDoc* pDoc = GetZivDoc();
    CKeyFrame* pKeyFrame = pFrame && pDoc ? pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame) : nullptr;
    // Asking for less than the whole window pays only if the key frame can paint a part;
    // otherwise, or without a key frame, everything is invalidated.
    if (pKeyFrame && pKeyFrame->CanPaintPart())
        InvalidateRect(rc, FALSE);
    else
        Invalidate(FALSE);
}

void CZivView::InvalidateFillPreviewArea(const CRect& rc)
{
    InvalidateChangedArea(rc);
    // Read by the next PaintKeyFrame. If the whole window was invalidated instead, that paint is a
    // full one, which drops the preview's cache and the request with it.
    m_bFillStepAsked = TRUE;
}

void CZivView::PaintSingleStep(CDC* pDC)
{
    CZivDoc* pDoc = GetZivDoc();
    CRect rc;
    GetClientRect(rc);
    // The movie paints through this view, so the surfaces have to fit the window before it is
    // called.
    EnsureDrawingSurfaces(rc.Width(), rc.Height(), FALSE);
    if (!pDoc || !Frame())
        return;
    const CRepeatedMessageCounter repeats(m_paintMessagesShown);
    if (CZivMovie* pMovie = pDoc->GetCurrentMovie())
        pMovie->PaintSingleStep(this, pDC);
}

void CZivView::CaptureMovieFrame()
{
    const CMainFrame* pFrame = Frame();
    CZivDoc* pDoc = GetZivDoc();
    if (!pFrame || !pDoc)
        return;
    // The stage's rectangle of the picture as shown, kept on the window; the
    // document lists the capture's file, a failed one (told) as well.
    SaveWindowImageArea(pDoc->m_CaptureFile, pFrame->m_rcMovieFrame);
    pDoc->AddCapturedFile(pDoc->m_CaptureFile);
}

int CZivView::SaveWindowImageArea(const CString& path, CRect rc) const
{
    // The name's extension alone decides the format. A name with none of the three ends the call
    // with 0 and no message; the failures further down are told to the user.
    const char* pFormat = nullptr;
    for (const char* ext : {"bmp", "jpg", "png"}) {
        if (CZivDoc::HasExtension(path, ext)) {
            pFormat = ext;
            break;
        }
    }
    if (!pFormat)
        return 0;
    const CDibSection& shown = GetWindowImage();
    // Cut to the image, right and bottom being exclusive: on an image 200 wide, a rectangle from
    // -20 to 300 becomes 0 to 200.
    rc.left = std::max<LONG>(rc.left, 0);
    rc.top = std::max<LONG>(rc.top, 0);
    rc.right = std::min<LONG>(rc.right, shown.GetWidth());
    rc.bottom = std::min<LONG>(rc.bottom, shown.GetHeight());
    // This has to precede the buffer's allocation, since a negative width or height would turn
    // into a huge size there.
    if (rc.right <= rc.left || rc.bottom <= rc.top) {
        QxTellCaptureFailure(CaptureFileResult::ZeroDimension, path);
        return 0;
    }
    if (!shown.GetBits()) {
        QxTellCaptureFailure(CaptureFileResult::NoPicture, path);
        return 0;
    }
    const int w = rc.Width(), h = rc.Height();
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    // The image has one DWORD per pixel and its rows follow each other at its full width, while
    // the buffer is packed at width w. The first pixel of row y is therefore at (top + y) * image
    // width + left in the image and at y * w in the buffer.
    for (int y = 0; y < h; ++y)
        std::copy_n(shown.GetBits() + static_cast<size_t>(rc.top + y) * shown.GetWidth() + rc.left, w,
                    pixels.data() + static_cast<size_t>(y) * w);
    const CaptureFileResult result = WritePixelsAsImageFile(pixels.data(), w, h, path, pFormat);
    if (result != CaptureFileResult::Written) {
        QxTellCaptureFailure(result, path);
        return 0;
    }
    return 1;
}

void QxTellCaptureFailure(CaptureFileResult result, const CString& path)
{
    switch (result) {
    case CaptureFileResult::Written:
    case CaptureFileResult::NotAPictureName:
        // Nothing to tell: a name of another kind is not captured at all.
        break;
    case CaptureFileResult::ZeroDimension: AfxMessageBox(2092, MB_OK); break;
    case CaptureFileResult::NoPicture: AfxMessageBox(2093, MB_OK); break;
    case CaptureFileResult::CannotOpen:
    case CaptureFileResult::CannotWrite:
        // A folder that takes no file fails every capture of a run alike:
        // one message names the folder, the reason and the files.
        QxReportUnwrittenFile(path);
        break;
    }
}

// ---------------------------------------------------------------------------
// Printing

BOOL CZivView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CZivView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CMainFrame* pFrame = Frame();
    if (pFrame && pDC && pInfo) {
        const int nHeight = pDC->GetDeviceCaps(VERTRES);
        const int nWidth = pDC->GetDeviceCaps(HORZRES);
        pFrame->m_nPrintPageHeight = nHeight;
        pFrame->m_nPrintPageWidth = nWidth;
        // As many pages down and across as the zoomed stage needs; a
        // printer that reports no printable area gets one page.
        const CSize stage = pFrame->m_szZoomedMovie;
        // Rounds up and never gives less than one page: an extent of 2500 on pages of 1000 needs
        // 3, one of 2000 needs 2.
        auto pages = [](LONG extent, int page) {
            if (page <= 0 || extent <= 0)
                return 1;
            return static_cast<int>(extent / page + (extent % page > 0 ? 1 : 0));
        };
        pFrame->m_nPrintRows = pages(stage.cy, nHeight);
        pFrame->m_nPrintColumns = pages(stage.cx, nWidth);
        pInfo->SetMinPage(1);
        // The pages form a grid of rows and columns, and both factors are at least 1, so the last
        // page is never below the first.
        pInfo->SetMaxPage(static_cast<UINT>(pFrame->m_nPrintRows * pFrame->m_nPrintColumns));
    }
    CScrollView::OnBeginPrinting(pDC, pInfo);
}

void CZivView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

// ---------------------------------------------------------------------------
// Input

void CZivView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return;
    // The running mode ends before the click is routed, so the target receives it with that mode
    // already closed.
    pFrame->EndCurrentMode(0, 0);
    RouteInput(pFrame, true, [&](auto* pTarget) { pTarget->OnLButtonDown(nFlags, point); });
    // A request for a single repaint: it is cleared here and has to be set again for another
    // click.
    if (m_bInvalidateOnClick) {
        Invalidate(TRUE);
        m_bInvalidateOnClick = 0;
    }
}

BOOL CZivView::PrepareMouseMove(CPoint point)
{
    // Not tested for null here; OnMouseMove calls this only once it has found a frame.
    CMainFrame* pFrame = Frame();
    if (pFrame->m_bPlaying) {
        // The hint to stop shows even while the movie plays.
        CString hint;
        AfxLoadString(2890, hint);
        if (pFrame->GetStatusBar().GetSafeHwnd())
            pFrame->GetStatusBar().SetPaneText(0, CString("  ") + hint);
        // FALSE keeps the move from the overlay and the tool, and from the remembered pointer
        // position as well.
        return FALSE;
    }
    // During a drag the cursor stays as it is, and leaving the client area does not end the mode.
    if (!pFrame->m_bDragging) {
        CRect rc;
        GetClientRect(rc);
        if (rc.PtInRect(point)) {
            HCURSOR hCursor = pFrame->m_hCurrentCursor;
            if (QxCursorResourceId(hCursor) == 377) {
                // Over dark pixels the drawing cursor shows in its light form.
                const COLORREF cr = GetWindowPixel(point.x, point.y);
                // The three channels are added up: (17, 17, 17) gives 51 and takes the light
                // cursor, (20, 20, 20) gives 60 and does not. If the light one fails to load, the
                // normal one is used. The frame's cursor is not replaced, so the choice is made
                // anew on each move.
                if (GetRValue(cr) + GetGValue(cr) + GetBValue(cr) <= 51)
                    if (HCURSOR hLight = AfxLoadCursor(1031))
                        hCursor = hLight;
            }
            ::SetCursor(hCursor);
        } else {
            ::SetCursor(LoadStandardCursor(IDC_ARROW));
            pFrame->EndCurrentMode(0, 0);
        }
    }
    return TRUE;
}

void CZivView::OnMouseMove(UINT nFlags, CPoint point)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame || !PrepareMouseMove(point))
        return;
    // Kept so that OnDraw can write the position under a resting pointer again after the picture
    // has changed.
    m_ptLastMouse = point;
    m_bHasLastMouse = TRUE;
    RouteInput(pFrame, true, [&](auto* pTarget) {
        pTarget->OnMouseMove(nFlags, point);
        // The rotating overlays write their own status text.
        if (!IsRotatingOverlay(pFrame, pTarget))
            pFrame->ShowCursorPosition(point);
    });
}

void CZivView::OnLButtonUp(UINT nFlags, CPoint point)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return;
    RouteInput(pFrame, true, [&](auto* pTarget) { pTarget->OnLButtonUp(nFlags, point); });
}

void CZivView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return;
    RouteInput(pFrame, false, [&](auto* pTarget) { pTarget->OnLButtonDblClk(nFlags, point); });
}

void CZivView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return;
    // Escape comes as a key press and as a character, so OnChar makes the same test. While a play
    // loop runs, neither the overlay nor the tool gets to see it.
    if (nChar == VK_ESCAPE && (pFrame->m_bPlayOnce || pFrame->m_bPlayLoop)) {
        pFrame->StopPlaying();
        return;
    }
    RouteInput(pFrame, false, [&](auto* pTarget) { pTarget->OnKeyDown(nChar, nRepCnt, nFlags); });
}

void CZivView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return;
    if (nChar == VK_ESCAPE && (pFrame->m_bPlayOnce || pFrame->m_bPlayLoop)) {
        pFrame->StopPlaying();
        return;
    }
    RouteInput(pFrame, false, [&](auto* pTarget) { pTarget->OnChar(nChar, nRepCnt, nFlags); });
}

// ---------------------------------------------------------------------------
// Hold timer

void CZivView::StartHoldTimer()
{
    // At most one hold timer runs: a restart drops the old one, so the 50 ms count from the latest
    // call.
    if (m_nHoldTimer != 0)
        KillTimer(m_nHoldTimer);
    m_bHoldElapsed = 0;
    m_nHoldTimer = SetTimer(kHoldTimerId, 50, nullptr);
    if (m_nHoldTimer == 0)
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
}

void CZivView::StopHoldTimer()
{
    // Stopping counts as elapsed as well, so code that waits for the flag does not hang on a timer
    // that was stopped early.
    m_bHoldElapsed = 1;
    if (m_nHoldTimer != 0)
        KillTimer(m_nHoldTimer);
    m_nHoldTimer = 0;
}

void CZivView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHoldTimerId) {
        m_bHoldElapsed = 1;
        // The platform's timer repeats until it is killed; stopping it on its first tick makes it
        // a single delay.
        StopHoldTimer();
    }
    CScrollView::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------
// Context menu

UINT CZivView::ChooseContextMenu() const
{
    CMainFrame* pFrame = Frame();
    CZivDoc* pDoc = GetZivDoc();
    // Each flag starts as true and is cleared by the first selected shape that does not fit, so it
    // speaks for the whole selection. With nothing selected they all stay 1, which is why the
    // tests below also ask for bObjects.
    BOOL bButtons = 1, bClips = 1, bVideo = 1, bGif = 1, b3D = 1, bComponents = 1, bShapes = 1, bTexts = 1,
         bMarked = 1;
    CKeyFrame* pKeyFrame = pDoc && pFrame ? pDoc->GetKeyFrame(pFrame->m_nCurrentKeyFrame) : nullptr;
    for (int i = 0; pKeyFrame && i < pKeyFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pKeyFrame->GetShape(i);
        if (!pShape || !pShape->IsSelected())
            continue;
        if (!pShape->IsButton())
            bButtons = 0;
        if (!pShape->IsMovieClip())
            bClips = 0;
        // Video, animated GIF, 3D and component objects are kinds of their
        // own that plain shapes never are.
        bVideo = bGif = b3D = bComponents = 0;
        if (pShape->GetVertexCount() <= 0)
            bShapes = 0;
        if (!pShape->IsText() && !pShape->IsGlyph() && !pShape->IsTextField())
            bTexts = 0;
        if (!pShape->IsMarked())
            bMarked = 0;
    }
    const int nLevel = QxApp().nSkillLevel;
    const bool bMobile = nLevel == 6196 || nLevel == 6213;
    const bool bBasic = nLevel == 33095 || nLevel == 779;
    const BOOL bObjects = pFrame && pFrame->m_bObjectsSelected;
    // The first match wins, so the order matters: points come before objects, and the narrower
    // kinds before plain shapes. A selection of clips that all have vertices gets the shapes menu;
    // the clips menu is reached only when a selected one has none.
    if (pFrame && (IsPointTool(pFrame->m_nCurrentTool) || pFrame->m_bPointsSelected))
        return 4522;
    if (bObjects && bButtons)
        return bMobile ? 4784 : (bBasic ? 4669 : 4611);
    if (bObjects && bTexts)
        return bMobile ? 4785 : 4610;
    if (bObjects && bShapes)
        return bMobile ? 4786 : 4615;
    if (bObjects && (bVideo || bGif || b3D || bComponents))
        return 4752;
    if (bObjects && bClips)
        return 4621;
    if (bObjects && bMarked)
        return 4613;
    // Reached when nothing is selected or when the selection fits none of the kinds above.
    return bMobile ? 4783 : (bBasic ? 133 : 185);
}

void CZivView::OnContextMenu(CWnd* /*pWnd*/, CPoint pos)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return;
    pFrame->EndCurrentMode(0, 0);
    if (pFrame->m_bDragging || pFrame->m_bSingleStep)
        return;
    // An outline that is still being drawn keeps the right click from opening a menu over it.
    if (CDrawTool* pTool = pFrame->FindTool(static_cast<UINT>(pFrame->m_nCurrentTool));
        pTool && pTool->HasOutlineInProgress())
        return;
    // Both coordinates are -1 when the menu was asked for from the keyboard. It then opens 5
    // pixels inside the client area's corner, turned into screen coordinates as the popup expects
    // them.
    if (pos.x == -1 && pos.y == -1) {
        CRect rc;
        GetClientRect(rc);
        pos = CPoint(rc.left + 5, rc.top + 5);
        ClientToScreen(&pos);
    }
    CMenu menu;
    if (!menu.LoadMenu(ChooseContextMenu()))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    // Removes the command from this loaded copy only; the menu is loaded afresh each time it
    // opens.
    if (QxApp().nSkillLevel == 6213)
        pPopup->DeleteMenu(752, MF_BYCOMMAND);
    // The frame is the popup's owner, so the chosen command goes to it and not to this view.
    pPopup->TrackPopupMenu(TPM_LEFTALIGN, pos.x, pos.y, pFrame);
}

// ---------------------------------------------------------------------------
// Wheel and scroll bars

BOOL CZivView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame || pFrame->m_bPlaying)
        return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
    // Without a vertical bar there is nothing to scroll, so the wheel zooms whatever the
    // preference says.
    if (HasScrollBar(SB_VERT) && Prefs().nMouseWheel != 1)
        WheelScroll(zDelta);
    else
        WheelZoom(zDelta, pt);
    return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
}

void CZivView::WheelScroll(short zDelta)
{
    CMainFrame* pFrame = Frame();
    int lines = QxWheelScrollLines();
    // Turning the wheel away from the user gives a positive delta and has to scroll up, hence the
    // minus: a delta of 120 at 3 lines gives -3.
    const int n = MulDiv(-zDelta, lines, WHEEL_DELTA);
    int step = 0;
    // A setting of -1 means a whole page per notch, so the line count in n is not used and only
    // the delta's sign matters.
    if (lines == -1) {
        step = GetPageSize().cy;
        if (zDelta > 0)
            step = -step;
    } else {
        step = n * GetLineSize().cy;
        if (step > GetPageSize().cy)
            step = GetPageSize().cy;
    }
    int pos = GetScrollPos(SB_VERT) + step;
    // The inner max keeps the upper bound from falling below 0 for an empty extent; std::clamp
    // requires ordered bounds.
    pos = std::clamp(pos, 0, std::max(0, static_cast<int>(GetTotalSize().cy) - 1));
    SetScrollPos(SB_VERT, pos, TRUE);
    pFrame->m_ptScrollPos.y = pos;
    pFrame->UpdateScrollOrigin();
    pFrame->RefreshAfterScroll(this);
}

void CZivView::WheelZoom(short zDelta, CPoint screenPoint)
{
    if (zDelta == 0)
        return;
    CMainFrame* pFrame = Frame();
    // The wheel reports the pointer in screen coordinates; the zoom is
    // anchored at the pointer in the canvas, so take it in client ones.
    CPoint point = screenPoint;
    ScreenToClient(&point);
    pFrame->m_ptLastClick = point;
    pFrame->m_ptLastClick2 = point;

    // A reference into the frame: each assignment to Z changes the zoom at once. The origin and
    // the scroll position are copies from before the change.
    float& Z = pFrame->m_fZoom;
    const CPoint O = pFrame->m_ptMovieOrigin;
    const CPoint S = pFrame->m_ptScrollPos;
    CRect rc;
    GetClientRect(rc);
    const int W = rc.Width();
    const int H = rc.Height();
    // The movie point under the pointer, worked out at the old zoom, so it must come before Z
    // changes. With the origin at 100, a zoom of 1 and the pointer at 300 it is 200.
    const int mx = static_cast<int>(static_cast<float>(point.x - O.x) / Z + 0.5f);
    const int my = static_cast<int>(static_cast<float>(point.y - O.y) / Z + 0.5f);
    // Puts that movie point in the middle of the client area and adds the scroll position, reading
    // the new Z. With a width of 800, mx 200, Z 2 and no scroll, P.x becomes 400 - 400 = 0.
    auto anchor = [&](CPoint& P) {
        P.x = static_cast<int>(static_cast<float>(W / 2) - static_cast<float>(mx) * Z + 0.5f) + S.x;
        P.y = static_cast<int>(static_cast<float>(H / 2) - static_cast<float>(my) * Z + 0.5f) + S.y;
    };
    CPoint& P = pFrame->m_ptPanPosition;
    if (zDelta > 0) {
        // Half size is the one step that is not whole: zooming in from 0.5 goes to 1 and centres
        // the stage, and later steps add 1.
        if (static_cast<double>(Z) < 0.6) {
            Z = 1.0f;
            pFrame->CenterMovieFrame();
        } else {
            Z = CMainFrame::ClampZoom(Z + 1.0f);
            anchor(P);
            if (static_cast<double>(Z) == 2.0) {
                P.x -= 50;
                P.y += 180;
            } else if (static_cast<double>(Z) == 3.0) {
                P.x -= 40;
                P.y += 140;
            } else if (static_cast<double>(Z) == 4.0) {
                P.y += 90;
            }
        }
    } else {
        // At the smallest zoom there is nothing to zoom out: the stage stays
        // where it is instead of sliding after the pointer out of sight.
        if (static_cast<double>(Z) < 0.6)
            return;
        // From 1 the zoom drops to 0.5, as a whole step would reach 0 and the divisions above need
        // a zoom above zero. Back at 1 the stage is centred instead of following the pointer.
        Z = static_cast<double>(Z) < 1.1 ? 0.5f : Z - 1.0f;
        if (static_cast<double>(Z) != 1.0)
            anchor(P);
        else
            pFrame->CenterMovieFrame();
    }
    // Comes before UpdateMovieFrameRect, which is handed the movie origin, so that the rectangle
    // is built from the new pan position.
    pFrame->UpdateScrollOrigin();
    pFrame->m_ptLastPanPosition = P;
    // OnBeginPrinting counts its pages from this size, so it has to follow each change of the
    // zoom.
    if (CZivDoc* pDoc = GetZivDoc())
        pFrame->m_szZoomedMovie = CSize(static_cast<int>(static_cast<float>(pDoc->m_nMovieWidth) * Z + 0.5f),
                                        static_cast<int>(static_cast<float>(pDoc->m_nMovieHeight) * Z + 0.5f));
    pFrame->UpdateZoomCombo(Z);
    pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, Z);
    // The overlay's outline follows the selection.
    if (pFrame->m_nCurrentOverlay != 0)
        pFrame->UpdateOverlayBounds();
    Invalidate(TRUE);
    // The properties panel is refreshed by OnDraw, after the repaint asked for here.
    m_bRefreshAfterEdit = 1;
}

void CZivView::ScrollAxis(bool bVertical, UINT nSBCode, UINT nPos)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return;
    const int nBar = bVertical ? SB_VERT : SB_HORZ;
    const int line = bVertical ? GetLineSize().cy : GetLineSize().cx;
    const int page = bVertical ? GetPageSize().cy : GetPageSize().cx;
    const int total = bVertical ? GetTotalSize().cy : GetTotalSize().cx;
    int pos = GetScrollPos(nBar);
    // The codes for left and right have the same values as those for up and down, so one switch
    // serves both bars. A code not listed keeps the position but still runs the refresh below.
    switch (nSBCode) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(nPos); break;
    default: break;
    }
    // The last position is total - 1: with a total of 1000, a line of 20 down from 990 stops at
    // 999.
    pos = std::clamp(pos, 0, std::max(0, total - 1));
    SetScrollPos(nBar, pos, TRUE);
    if (bVertical)
        pFrame->m_ptScrollPos.y = pos;
    else
        pFrame->m_ptScrollPos.x = pos;
    // The frame's position is stored first, since the origin and the refresh are to work with the
    // new one.
    pFrame->UpdateScrollOrigin();
    pFrame->RefreshAfterScroll(this);
}

void CZivView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    ScrollAxis(false, nSBCode, nPos);
}

void CZivView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    ScrollAxis(true, nSBCode, nPos);
}
