// Images whose files changed on disk while the program was in the
// background come in again when the main window is maximized.
#include "app/ZivDoc.h"

#include "model/ZivMovie.h"
#include "platform/File.h"

void CZivDoc::ReloadChangedBitmaps()
{
    if (CZivMovie* pMovie = GetCurrentMovie())
        pMovie->ReloadChangedBitmaps();

    if (!m_bBackgroundBitmapSet || !m_pBackgroundBitmap || m_strBackgroundImageFile.IsEmpty())
        return;
    CString path = m_strBackgroundImageFile;
    MakeAbsolutePath(path);
    CFileStatus status;
    if (!CFile::GetStatus(path, status) || !(status.m_mtime > m_ReferenceTime))
        return;
    // A file that can no longer be read takes the background with it, so
    // that no stale picture stays on the stage or goes into an export.
    if (!LoadBackgroundImage()) {
        DeleteBackgroundBitmap();
        m_strBackgroundImageFile.Empty();
    }
}
