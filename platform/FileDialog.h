// CFileDialog: the open and save file dialogs over QFileDialog. The filter
// is the program's form, "Name (*.ext)|*.ext|...||"; the default extension is
// added to a chosen name that has none. Overwriting an existing file is
// confirmed by the dialog itself when OFN_OVERWRITEPROMPT is given.
//
// Where it opens: the folder of the proposed name when that names one, else
// the initial folder (SetInitialFolder), else the folder of the last file
// chosen in any file dialog (kept in the application's settings), else the
// user's documents folder, else home (never the folder the program was
// started from). A save dialog shows the proposed name with the default
// extension when the name has none. A file chosen with OK makes its folder
// the last one.
//
// Tests: a responder (SetResponder) answers DoModal instead of the window:
// it may read where the dialog would open (GetProposedPath), set the chosen
// path with SetPathName and returns IDOK or IDCANCEL.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_QXFOLDER = 0x40000000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

class CFileDialog
{
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    virtual int DoModal();
    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const;
    CString GetFileExt() const;
    void SetPathName(const CString& path) { m_strPathName = path; }

    BOOL IsOpenDialog() const { return m_bOpen; }
    const CString& GetDefaultExt() const { return m_strDefaultExt; }
    const CString& GetInitialName() const { return m_strInitialName; }
    const CString& GetFilter() const { return m_strFilter; }
    DWORD GetFlags() const { return m_dwFlags; }
    // The window's title (the platform's own when empty).
    void SetTitle(const CString& title) { m_strTitle = title; }
    const CString& GetTitle() const { return m_strTitle; }

    // The folder the dialog opens in when the proposed name names none.
    void SetInitialFolder(const CString& folder) { m_strInitialFolder = folder; }
    // The folder part of a file's path, without the last separator; empty
    // when the path names no folder.
    static CString FolderOf(const CString& path);
    // What the dialog shows when it opens: its folder, a "/" and the name it
    // proposes (empty when it proposes none).
    CString GetProposedPath() const;
    // The folder of the last file chosen with OK (empty when none was).
    static CString GetLastFolder();

    using Responder = std::function<int(CFileDialog& dialog)>;
    // Installs a responder (or none); answers the previous one.
    static Responder SetResponder(Responder responder);

private:
    // The dialog, or the responder, without the folder memory.
    int Run();

    BOOL m_bOpen;
    CString m_strDefaultExt;
    CString m_strInitialName;
    DWORD m_dwFlags;
    CString m_strFilter;
    CWnd* m_pParent;
    CString m_strPathName;
    CString m_strTitle;
    CString m_strInitialFolder;
};

// The dialog's name filters of a filter in the "Name|patterns|...||" form:
// "Name (patterns);;..." with the patterns blank-separated, each name
// keeping parentheses of its own.
CString QxFileDialogNameFilters(const CString& filter);

