#include "import/ShapeBitmap.h"

#include "app/ZivDoc.h"
#include "file/MissingFileDlg.h"
#include "platform/File.h"

IMPLEMENT_DYNAMIC(CShapeBitmap, CObject)

BOOL CShapeBitmap::IsFileNewer(CZivDoc* pDoc)
{
    if (m_strFileName.IsEmpty() || !pDoc)
        return 0;
    CString path = m_strFileName;
    pDoc->MakeAbsolutePath(path);
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) {
        m_bFileMissing = 1;
        return 0;
    }
    return status.m_mtime > pDoc->m_ReferenceTime ? 1 : 0;
}

BOOL CShapeBitmap::LocateFile(CZivDoc* pDoc)
{
    if (!pDoc)
        return 0;
    CString absolute = m_strFileName;
    pDoc->MakeAbsolutePath(absolute);
    CString found;
    if (!CCantFindFile::LocateFile(pDoc, CCantFindFile::kImageFile, m_strFileName, absolute, found)) {
        m_bFileMissing = 1;
        return 0;
    }
    if (found != absolute)
        m_strFileName = found;
    return 1;
}
