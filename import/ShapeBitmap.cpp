#include "import/ShapeBitmap.h"

#include "file/MissingFileDlg.h"
#include "model/ZivProject.h"
#include "platform/File.h"

IMPLEMENT_DYNAMIC(CShapeBitmap, CObject)

BOOL CShapeBitmap::IsFileNewer(const CZivProject* pProject)
{
    if (m_strFileName.IsEmpty() || !pProject)
        return 0;
    CString path = m_strFileName;
    pProject->MakeAbsolutePath(path);
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) {
        m_bFileMissing = 1;
        return 0;
    }
    return status.m_mtime > pProject->m_ReferenceTime ? 1 : 0;
}

BOOL CShapeBitmap::LocateFile(CZivDoc* pDoc)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    if (!pProject)
        return 0;
    CString absolute = m_strFileName;
    pProject->MakeAbsolutePath(absolute);
    CString found;
    if (!CCantFindFile::LocateFile(pDoc, CCantFindFile::kImageFile, m_strFileName, absolute, found)) {
        m_bFileMissing = 1;
        return 0;
    }
    if (found != absolute)
        m_strFileName = found;
    return 1;
}
