#include "platform/Document.h"

IMPLEMENT_DYNAMIC(CDocument, CObject)

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    m_strPathName.Empty();
    return TRUE;
}
