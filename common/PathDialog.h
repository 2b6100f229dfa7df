// CPathDialog: the folder chooser. It shows only folders of the file
// system, opens at a given folder and answers the folder the user chose.
#pragma once

#include "platform/FileDialog.h"
#include "platform/String.h"

class CWnd;

class CPathDialog
{
public:
    // The caption is the chooser's title (the title, a line the folder
    // browser showed above its tree, has no place in the chooser); it opens
    // at lpszInitialPath.
    CPathDialog(LPCTSTR lpszCaption, LPCTSTR lpszTitle, LPCTSTR lpszInitialPath, CWnd* pParent = nullptr);

    // IDOK with a chosen folder, or IDCANCEL.
    int DoModal();
    CString GetPathName() const { return m_strPath; }
    const CString& GetCaption() const { return m_strCaption; }

private:
    CString m_strCaption;
    CString m_strPath;
    CWnd* m_pParent;
};
