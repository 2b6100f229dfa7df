// The document's paint of a key frame of the movie being edited: the key
// frame paints every layer into the canvas view's surface, which then goes
// to the window in one copy.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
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
    pView->PaintKeyFrame(pKeyFrame, pDC, CPoint(x, y), zoom);
}
