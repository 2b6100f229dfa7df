#include "file/dialogs/MissingFileDlg.h"

#include "common/Globals.h"
#include "model/ZivProject.h"
#include "platform/FileDialog.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/UrlOpen.h"

namespace {

int LastSeparator(const CString& path)
{
    const int slash = path.ReverseFind('/');
    const int backslash = path.ReverseFind('\\');
    return slash > backslash ? slash : backslash;
}

} // namespace

CCantFindFile::CCantFindFile(CZivProjectFile* pDoc, const CString& missingPath, int bImageFile, int bSoundFile,
                             const CString& message, int bLookFirst, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd),
      m_strMissingPath(missingPath),
      m_strMessage(message),
      m_bLookFirst(bLookFirst),
      m_pProject(QxProjectOf(pDoc)),
      m_bImageFile(bImageFile),
      m_bSoundFile(bSoundFile)
{
    MapCommand(IDC_BROWSE, &CCantFindFile::OnBrowse);
    MapCommand(IDC_LOOK_FIRST, &CCantFindFile::OnLookFirst);
}

void CCantFindFile::BuildControls()
{
    SetTemplate("Cannot Find File", 291, 92);
    AddButton("OK", IDOK, 183, 71, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Skip", IDCANCEL, 237, 71, 50, 14);
    AddEdit(IDC_NEW_PATH, 5, 48, 264, 14);
    AddButton("...", IDC_BROWSE, 271, 48, 16, 14);
    AddEdit(IDC_MESSAGE, 5, 4, 281, 32, ES_MULTILINE | ES_READONLY | WS_BORDER);
    AddStatic("Locate the correct file path or press Skip:", IDC_STATIC, 5, 37, 207, 8);
    AddButton("Look in this folder first for other moved files", IDC_LOOK_FIRST, 5, 72, 175, 10, BS_AUTOCHECKBOX);
}

void CCantFindFile::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_PATH, m_strNewPath);
    DDX_Text(pDX, IDC_MESSAGE, m_strMessage);
    DDX_Check(pDX, IDC_LOOK_FIRST, m_bLookFirst);
}

BOOL CCantFindFile::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NEW_PATH, "");
    return TRUE;
}

void CCantFindFile::OnBrowse()
{
    CString filter;
    if (m_bImageFile) {
        filter = QxLoadText(2730);
    } else if (m_bSoundFile) {
        // The HTML5 levels (key-frame animations and jQuery Mobile pages)
        // also play OGG sounds.
        const int level = QxApp().nSkillLevel;
        filter = QxLoadText(level == QX_SKILL_HTML5_JQUERY || level == QX_SKILL_HTML5_KEYFRAMES ? 21138 : 2729);
    } else {
        return;
    }
    CFileDialog dialog(TRUE, nullptr, m_strMissingPath, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString picked = dialog.GetPathName();
    if (picked.IsEmpty())
        return;
    m_strChosenPath = picked;
    // Relative only when the file lies below the project folder.
    m_strNewPath = m_strChosenPath;
    if (m_pProject) {
        const CString relative = m_pProject->MakeRelativePath(m_strChosenPath);
        if (relative != ".." && relative.Left(3) != "../" && relative.Left(1) != "/")
            m_strNewPath = relative;
    }
    SetDlgItemText(IDC_NEW_PATH, m_strNewPath);
}

void CCantFindFile::OnLookFirst()
{
    // The check box toggles itself; its state is the flag.
    m_bLookFirst = IsDlgButtonChecked(IDC_LOOK_FIRST) == BST_CHECKED ? 1 : 0;
    if (m_pProject)
        m_pProject->m_LookInMovedFolder = m_bLookFirst;
}

void CCantFindFile::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_bLookFirst && !m_strChosenPath.IsEmpty() && m_pProject) {
        const int cut = LastSeparator(m_strChosenPath);
        if (cut >= 0)
            m_pProject->m_MovedFilesFolder = m_strChosenPath.Left(cut);
    }
    EndDialog(IDOK);
}

int CCantFindFile::LocateFile(CZivProjectFile* pDoc, FileKind kind, const CString& storedPath, CString& usePath)
{
    if (!pDoc || storedPath.IsEmpty())
        return 0;
    CString absolute = storedPath;
    QxProjectOf(pDoc)->MakeAbsolutePath(absolute);
    return LocateFile(pDoc, kind, storedPath, absolute, usePath);
}

int CCantFindFile::LocateFile(CZivProjectFile* pDoc, FileKind kind, const CString& storedPath, const CString& absolutePath,
                              CString& usePath)
{
    if (!pDoc || storedPath.IsEmpty())
        return 0;
    if (SafeFile::Exists(absolutePath)) {
        usePath = absolutePath;
        return 1;
    }
    return LocateElsewhere(pDoc, kind, storedPath, usePath);
}

int CCantFindFile::LocateElsewhere(CZivProjectFile* pDoc, FileKind kind, const CString& storedPath, CString& usePath)
{
    CString found;
    if (QxProjectOf(pDoc)->FindFileInMovedFolder(storedPath, found)) {
        usePath = found;
        return 1;
    }
    static constexpr UINT kMessages[] = {2276, 2282, 3969, 21135};
    // The path is appended as plain text: it never takes part in formatting.
    const CString message = QxLoadText(kMessages[kind]) + storedPath;
    CCantFindFile dialog(pDoc, storedPath, kind == kImageFile, kind == kSoundFile, message,
                         QxProjectOf(pDoc)->m_LookInMovedFolder);
    if (dialog.DoModal() != IDOK || dialog.m_strNewPath.IsEmpty() || dialog.m_strNewPath == storedPath)
        return 0;
    usePath = dialog.m_strNewPath;
    return 1;
}

int CCantFindFile::LocateStoredPath(CZivProjectFile* pDoc, FileKind kind, CString& storedPath)
{
    if (QxIsWebAddress(storedPath))
        return 1;
    if (!pDoc)
        return 0;
    CString absolute = storedPath;
    QxProjectOf(pDoc)->MakeAbsolutePath(absolute);
    if (SafeFile::Exists(absolute))
        return 1;
    CString found;
    if (storedPath.IsEmpty() || !LocateElsewhere(pDoc, kind, storedPath, found))
        return 0;
    storedPath = found;
    return 1;
}
