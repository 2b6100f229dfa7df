// The background image: an image file laid behind the stage of the main
// movie, kept in the project with its position and the JPEG quality of the
// exports.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "panels/ImagePosition.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "view/ZivView.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// The extensions the image reader is asked to read, in the order tried.
const char* const kImageExtensions[] = {"bmp", "jpg", "png", "gif", "tif", "pcx"};

constexpr UINT kCmdBackgroundImage = 32896;
constexpr UINT kCmdDisplayTraceImage = 32866;
constexpr UINT kCmdClearTraceImage = 32870;

// The trace image is centred in this area of the stage (movie units).
constexpr int kTraceAreaWidth = 609;
constexpr int kTraceAreaHeight = 406;

// The trace image is read from BMP files only: the file starts "BM".
bool HasBmpSignature(const CString& path)
{
    char signature[2] = {};
    int read = 0;
    return SafeFile::ReadHead(path, signature, 2, read) && read == 2 && signature[0] == 'B' && signature[1] == 'M';
}

// The trace image commands are closed while the movie plays, a button's
// state movie is edited or bones are made.
bool TraceImageCommandsOpen(const CZivDoc& doc)
{
    const CMainFrame* pFrame = doc.m_pMainFrame ? doc.m_pMainFrame : QxGetMainFrame();
    const QxMainWindowState& state = QxMainWindow();
    const BOOL bPlaying = pFrame ? pFrame->m_bPlaying : state.bPlaying;
    return !bPlaying && !state.bEditingButtonMovie && !state.bBonesMode;
}

} // namespace

void CZivDoc::DeleteBackgroundBitmap()
{
    m_pBackgroundBitmap.reset();
    m_bBackgroundBitmapSet = 0;
}

int CZivDoc::LoadBackgroundImage()
{
    if (m_strBackgroundImageFile.IsEmpty())
        return 1;
    m_pBackgroundBitmap.reset();

    bool bKnown = false;
    for (const char* extension : kImageExtensions) {
        if (HasExtension(m_strBackgroundImageFile, extension)) {
            bKnown = true;
            break;
        }
    }
    if (!bKnown) {
        AfxMessageBox(2041, MB_OK);
        m_strBackgroundImageFile.Empty();
        m_bBackgroundBitmapSet = 0;
        return 0;
    }

    m_pBackgroundBitmap = std::make_unique<CDibSection>();
    m_bBackgroundBitmapSet = 1;

    // The stored path is relative to the project where it can be.
    CString path = m_strBackgroundImageFile;
    MakeAbsolutePath(path);
    if (!SystemPath::Exists(path) || SystemPath::IsDirectory(path) || !m_pBackgroundBitmap->LoadImageFile(path)) {
        CString message;
        AfxLoadString(2038, message);
        AfxMessageBox(message + " " + path);
        m_bBackgroundBitmapSet = 0;
        m_strBackgroundImageFile.Empty();
        return 0;
    }
    // The file as it was found.
    m_strBackgroundImageFile = path;
    m_BackgroundImageSize.cx = m_pBackgroundBitmap->GetWidth();
    m_BackgroundImageSize.cy = m_pBackgroundBitmap->GetHeight();
    if (m_BackgroundSurface.Create(m_BackgroundImageSize.cx, m_BackgroundImageSize.cy))
        m_BackgroundSurface.CopyFromBitmap(nullptr, m_pBackgroundBitmap.get());
    return 1;
}

void CZivDoc::DrawBackgroundImage(CDibSurface* pSurface, POINT origin, float fZoom) const
{
    if (!pSurface || !m_bBackgroundBitmapSet || !m_pBackgroundBitmap)
        return;
    const LONG x0 = m_BackgroundImageOffset.x;
    const LONG y0 = m_BackgroundImageOffset.y;
    int x, y;
    if (fZoom == 1.0f) {
        x = x0 + origin.x;
        y = y0 + origin.y;
    } else {
        x = static_cast<int>(std::trunc((x0 + 1) * static_cast<double>(fZoom) - 1)) + origin.x;
        y = static_cast<int>(std::trunc(y0 * static_cast<double>(fZoom))) + origin.y;
    }
    pSurface->BlendScaled(&m_BackgroundSurface, x, y, fZoom, 255);
}

void CZivDoc::SetBackgroundImage(const CString& path, int nLeft, int nTop, const CString& quality)
{
    const CString previous = m_strBackgroundImageFile;
    SetModifiedFlag(TRUE);
    m_strBackgroundImageFile = path;
    m_BackgroundImageOffset.x = nLeft;
    m_BackgroundImageOffset.y = nTop;
    int nQuality = std::atoi(quality);
    if (nQuality > 95)
        nQuality = 95;
    m_nBackgroundJpegQuality = nQuality;
    if (m_strBackgroundImageFile.IsEmpty())
        DeleteBackgroundBitmap();
    else if (m_strBackgroundImageFile != previous)
        LoadBackgroundImage();
}

void CZivDoc::OnUpdateBackgroundImage(CCmdUI* pCmdUI)
{
    const QxMainWindowState& state = QxMainWindow();
    pCmdUI->Enable(!state.bPlaying && !IsButtonMovie() && !state.bBonesMode &&
                   ZvDocCurrentMovie == m_pMainMovie);
}

void CZivDoc::MapBackgroundCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdBackgroundImage, &CZivDoc::OnBackgroundImage);
    map.MapUpdate(kCmdBackgroundImage, &CZivDoc::OnUpdateBackgroundImage);
    map.MapCommand(kCmdDisplayTraceImage, &CZivDoc::OnDisplayTraceImage);
    map.MapUpdate(kCmdDisplayTraceImage, &CZivDoc::OnUpdateDisplayTraceImage);
    map.MapCommand(kCmdClearTraceImage, &CZivDoc::OnClearTraceImage);
    map.MapUpdate(kCmdClearTraceImage, &CZivDoc::OnUpdateClearTraceImage);
}

void CZivDoc::OnBackgroundImage()
{
    CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
    if (pFrame ? pFrame->m_bPlaying : QxMainWindow().bPlaying)
        return;
    if (pFrame)
        pFrame->EndCurrentMode(1, 1);
    // The dialog shows the position relative to the stage's top-left; the
    // document keeps it relative to the movie origin.
    int cx = 0, cy = 1;
    if (pFrame) {
        cx = pFrame->m_ptMovieOrigin.x - pFrame->m_rcMovieFrame.left;
        cy = pFrame->m_ptMovieOrigin.y - pFrame->m_rcMovieFrame.top + 1;
    }
    CImagePosition dialog(m_strBackgroundImageFile, m_BackgroundImageOffset.x + cx, m_BackgroundImageOffset.y + cy,
                          m_nBackgroundJpegQuality, nullptr);
    dialog.SetOriginOffset(cx, cy);
    if (dialog.DoModal() != IDOK)
        return;
    SetBackgroundImage(dialog.m_strFile, dialog.m_nLeft - cx, dialog.m_nTop - cy, dialog.m_strQuality);
    if (pFrame)
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(TRUE);
}

void CZivDoc::ReloadMedia()
{
    m_bLoadingMedia = 1;
    LoadBackgroundImage();
    LoadMediaInTree(m_pMainMovie, 0, 1);
    m_bLoadingMedia = 0;
}

void CZivDoc::PaintWhileBusy(CZivView* pView, CDC* pDC, CMainFrame* pFrame)
{
    if (!pView || !pFrame)
        return;
    CDibSurface* pSurface = pView->GetSurface();
    if (!pSurface)
        return;
    CRect rc;
    pView->GetClientRect(rc);
    pSurface->EnsureSize(rc.Width(), rc.Height());
    pFrame->DrawClippedToMovieFrame(rc, pSurface, this, m_crBackground, m_crCanvas);
    if (pDC)
        pSurface->BlitTo(pDC, 0, 0);
}

BOOL CZivDoc::LoadTraceImage(const CString& path)
{
    ClearTraceImage();
    auto pImage = std::make_unique<CDibSection>();
    if (path.IsEmpty() || !pImage->LoadImageFile(path) || pImage->GetWidth() <= 0 || pImage->GetHeight() <= 0)
        return FALSE;
    const int w = pImage->GetWidth();
    const int h = pImage->GetHeight();
    if (!m_TraceSurface.Create(w, h))
        return FALSE;
    m_TraceSurface.CopyFromBitmap(nullptr, pImage.get());
    m_pTraceImage = std::move(pImage);
    const int left = std::max(0, (kTraceAreaWidth - w) / 2);
    const int top = std::max(0, (kTraceAreaHeight - h) / 2);
    m_TraceImageRect.SetRect(left, top, left + w, top + h);
    m_bShowTraceImage = 1;
    m_strTraceImageFile = path;
    return TRUE;
}

void CZivDoc::ClearTraceImage()
{
    m_pTraceImage.reset();
    m_bShowTraceImage = 0;
    m_strTraceImageFile.Empty();
}

void CZivDoc::DrawTraceImage(CDibSurface* pSurface, POINT origin, float fZoom) const
{
    if (!pSurface || !m_bShowTraceImage || !m_pTraceImage)
        return;
    int x, y;
    if (fZoom == 1.0f) {
        x = m_TraceImageRect.left + origin.x;
        y = m_TraceImageRect.top + origin.y;
    } else {
        x = static_cast<int>(m_TraceImageRect.left * static_cast<double>(fZoom) + 0.5) + origin.x;
        y = static_cast<int>(m_TraceImageRect.top * static_cast<double>(fZoom) + 0.5) + origin.y;
    }
    // A clip's timeline is drawn about the clip's centre.
    if (ZvDocCurrentMovie && ZvDocCurrentMovie != m_pMainMovie) {
        x -= QxMainWindow().nClipOffsetX;
        y -= QxMainWindow().nClipOffsetY;
    }
    pSurface->BlendScaled(&m_TraceSurface, x, y, fZoom, 127);
}

CString CZivDoc::FormatCaptureFileName() const
{
    CString number;
    number.Format("%d", m_nCaptureNumber);
    // A padding of more than five zeros (or none) puts none in front.
    const int padding = m_nCaptureDigits - number.GetLength();
    const int zeros = padding >= 1 && padding <= 5 ? padding : 0;
    return m_CaptureBase + CString(std::string(static_cast<size_t>(zeros), '0').c_str()) + number + "." +
           m_CaptureExt;
}

void CZivDoc::OnUpdateDisplayTraceImage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TraceImageCommandsOpen(*this) && !IsButtonMovie());
    pCmdUI->SetCheck(m_bShowTraceImage ? 1 : 0);
}

void CZivDoc::OnUpdateClearTraceImage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TraceImageCommandsOpen(*this) && !IsButtonMovie() && m_pTraceImage != nullptr);
}

void CZivDoc::OnDisplayTraceImage()
{
    CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
    if (pFrame ? pFrame->m_bPlaying : QxMainWindow().bPlaying)
        return;
    if (pFrame)
        pFrame->EndCurrentMode(1, 1);
    CString filter;
    AfxLoadString(2723, filter);
    CFileDialog dialog(TRUE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // The old image goes whether or not the new one can be read; a file
    // that cannot be read leaves no trace image and reports nothing.
    ClearTraceImage();
    if (!HasBmpSignature(path) || !LoadTraceImage(path))
        ClearTraceImage();
    if (pFrame)
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(TRUE);
}

void CZivDoc::OnClearTraceImage()
{
    CMainFrame* pFrame = m_pMainFrame ? m_pMainFrame : QxGetMainFrame();
    if (pFrame ? pFrame->m_bPlaying : QxMainWindow().bPlaying)
        return;
    if (pFrame)
        pFrame->EndCurrentMode(1, 1);
    ClearTraceImage();
    if (pFrame)
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(TRUE);
}
