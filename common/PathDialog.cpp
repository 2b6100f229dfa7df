#include "common/PathDialog.h"

#include "platform/MessageBox.h"

CPathDialog::CPathDialog(LPCTSTR lpszCaption, LPCTSTR /*lpszTitle*/, LPCTSTR lpszInitialPath, CWnd* pParent)
    : m_strCaption(lpszCaption), m_strPath(lpszInitialPath), m_pParent(pParent)
{
}

int CPathDialog::DoModal()
{
    CFileDialog chooser(TRUE, nullptr, m_strPath, OFN_QXFOLDER | OFN_PATHMUSTEXIST, nullptr, m_pParent);
    chooser.SetTitle(m_strCaption);
    if (chooser.DoModal() != IDOK || chooser.GetPathName().IsEmpty())
        return IDCANCEL;
    m_strPath = chooser.GetPathName();
    return IDOK;
}
