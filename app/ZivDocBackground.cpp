// The background image: an image file laid behind the stage of the main
// movie, kept in the project with its position and the JPEG quality of the
// exports.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

#include <cmath>
#include <cstdlib>

namespace {

// The extensions the image reader is asked to read, in the order tried.
const char* const kImageExtensions[] = {"bmp", "jpg", "png", "gif", "tif", "pcx"};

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
