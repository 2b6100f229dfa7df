// The document's paint of a key frame of the movie being edited: the key
// frame paints every layer into the canvas view's surface, which then goes
// to the window in one copy.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "platform/DC.h"
#include "tools/DrawTool.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

void CZivDoc::DrawFrame(CZivView* pView, int index, CDC* pDC, int x, int y, float zoom)
{
    CKeyFrame* pKeyFrame = GetKeyFrame(index);
    if (!pView || !pKeyFrame)
        return;
    CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
    if (pFrame) {
        // The stage rectangle and the layers the paint reads come from the
        // main window as they are now.
        pFrame->UpdateMovieFrameRect(CPoint(x, y), zoom);
        pFrame->PublishCanvasState();
    }
    CRect rcClient;
    pView->GetClientRect(rcClient);
    // A paint of part of the window (a drag step invalidates only where the
    // moved objects were and are) renews that part alone: the frame is
    // painted into a surface of the part's size with the origin moved by
    // its corner, which gives the same pixels there. Overlays draw in window
    // pixels, and so does a tool's transient outline: while either shows,
    // the whole canvas is painted.
    CRect rcPart;
    CDibSurface* pCanvas = pView->GetSurface();
    if (pDC && !pDC->IsPrinting() && pDC->GetClipBox(&rcPart) == SIMPLEREGION && rcPart != rcClient && pCanvas &&
        pCanvas->GetBits() && pCanvas->GetWidth() == rcClient.Width() &&
        pCanvas->GetHeight() == rcClient.Height() && !(pFrame && pFrame->m_nCurrentOverlay != 0) &&
        !(pFrame && pFrame->FindTool(static_cast<UINT>(pFrame->m_nCurrentTool)) &&
          pFrame->FindTool(static_cast<UINT>(pFrame->m_nCurrentTool))->HasTransient())) {
        CDibSurface* pPart = pView->GetPartSurface();
        const CPoint shifted(x - rcPart.left, y - rcPart.top);
        pKeyFrame->Paint(pPart, pView->GetPartMask(), CRect(0, 0, rcPart.Width(), rcPart.Height()), nullptr, shifted,
                         zoom);
        // What the paint measured goes back to window pixels.
        for (CRectFloat* pBounds : {&QxCanvasPaint().rcSelectionBounds, &QxCanvasPaint().rcDragBounds}) {
            if (pBounds->left <= pBounds->right) {
                pBounds->left += rcPart.left;
                pBounds->right += rcPart.left;
                pBounds->top += rcPart.top;
                pBounds->bottom += rcPart.top;
            }
        }
        pCanvas->CopyFrom(*pPart, rcPart.left, rcPart.top);
        pCanvas->BlitRectTo(pDC, rcPart);
        return;
    }
    pKeyFrame->Paint(pCanvas, pView->GetMask(), rcClient, pDC, CPoint(x, y), zoom);
}
