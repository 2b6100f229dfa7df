/*
 * Shows a Qt file or folder dialog and hands back the chosen path. The constructor and setters
 * store values; DoModal has Run act on them and, after IDOK for a file, writes its folder to the
 * application's profile, where GetLastFolder finds it for a later dialog. Run passes the modal
 * gate first, then lets an installed responder answer, and builds the window when there is none.
 * The result lands in m_strPathName, from which GetFileName and GetFileExt cut their parts.
 */
#include "platform/FileDialog.h"
#include "platform/ModalGate.h"
#include "platform/SystemPath.h"

#include "platform/MessageBox.h"
#include "platform/UserFolders.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

namespace {

CFileDialog::Responder& TheResponder()
{
    // One responder serves all dialogs of the process. It starts as an empty function, which Run
    // takes as "show the window".
    static CFileDialog::Responder responder;
    return responder;
}

} // namespace

// "Name (*.a)|*.a|Other (*.b)|*.b||" becomes "Name (*.a);;Other (*.b)". The
// file dialog takes its patterns from the parentheses of a name, and a name
// without them for patterns of its own: such a name ("*.html, *.htm") gets
// the entry's patterns in parentheses, blank-separated.
CString QxFileDialogNameFilters(const CString& filter)
{
    const QStringList parts = QString::fromUtf8(filter.GetString()).split('|');
    QStringList names;
    // Names and patterns come in pairs. The closing "||" leaves empty parts, so the empty name
    // ends the loop; a last name without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString name = parts[i];
        if (!name.contains('(')) {
            QString patterns = parts[i + 1];
            // "Web|*.html; *.htm" becomes "Web (*.html *.htm)"; simplified() removes the doubled
            // blank that replacing the semicolon leaves.
            patterns.replace(';', ' ');
            name += " (" + patterns.simplified() + ")";
        }
        names << name;
    }
    return CString(names.join(";;").toUtf8().constData());
}

namespace {

// Where the folder of the last file chosen is kept.
constexpr const char* kLastFolderSection = "File Dialogs";
constexpr const char* kLastFolderEntry = "Last Folder";

void RememberFolderOf(const CString& path)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || path.IsEmpty())
        return;
    // absolutePath() resolves a relative path against the current directory, so the stored folder
    // still holds when a later run starts elsewhere.
    const QString folder = QFileInfo(QString::fromUtf8(path.GetString())).absolutePath();
    pApp->WriteProfileString(kLastFolderSection, kLastFolderEntry, folder.toUtf8().constData());
}

} // namespace

// The path starts as the proposed name, so after a cancelled dialog GetPathName still returns that
// name, not an empty string.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_strDefaultExt(defaultExt), m_strInitialName(fileName), m_dwFlags(flags),
      m_strFilter(filter), m_pParent(pParentWnd), m_strPathName(fileName)
{
}

CFileDialog::Responder CFileDialog::SetResponder(Responder responder)
{
    Responder previous = std::move(TheResponder());
    TheResponder() = std::move(responder);
    return previous;
}

CString CFileDialog::FolderOf(const CString& path) { return SystemPath::FolderOf(path); }

CString CFileDialog::GetLastFolder()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetProfileString(kLastFolderSection, kLastFolderEntry) : CString();
}

CString CFileDialog::GetProposedPath() const
{
    CString folder = FolderOf(m_strInitialName);
    if (folder.IsEmpty())
        folder = m_strInitialFolder;
    if (folder.IsEmpty()) {
        // The remembered folder may have been deleted since, so it is tested; the two folders
        // before it are taken as given.
        folder = GetLastFolder();
        if (!folder.IsEmpty() && !QDir(QString::fromUtf8(folder.GetString())).exists())
            folder.Empty();
    }
    // Never the folder the program was started from (a checkout, the top of
    // the home folder, wherever a terminal stood).
    if (folder.IsEmpty())
        folder = UserFolders::DocumentsFolder();
    CString name = m_strInitialName.Mid(m_strInitialName.ReverseFind('/') + 1);
    // With the default extension "txt", a save dialog proposes "report.txt" for "report" but
    // leaves "report.v2" alone.
    if (!m_bOpen && !name.IsEmpty() && !m_strDefaultExt.IsEmpty() && name.Find('.') < 0)
        name += "." + m_strDefaultExt;
    return folder.Right(1) == "/" ? folder + name : folder + "/" + name;
}

int CFileDialog::DoModal()
{
    const int nAnswer = Run();
    // For a chosen folder, RememberFolderOf would store its parent, so folder dialogs leave the
    // memory unchanged. A responder's IDOK counts like the window's.
    if (nAnswer == IDOK && !(m_dwFlags & OFN_QXFOLDER))
        RememberFolderOf(m_strPathName);
    return nAnswer;
}

int CFileDialog::Run()
{
    if (!QxModalGatePass())
        return IDCANCEL;
    if (TheResponder())
        return TheResponder()(*this);
    QFileDialog dialog(m_pParent ? m_pParent->GetWidget() : nullptr);
    if (!m_strTitle.IsEmpty())
        dialog.setWindowTitle(QString::fromUtf8(m_strTitle.GetString()));
    // Wide enough for the list's size and date columns to show whole; the
    // name column takes what is left.
    dialog.resize(std::max(dialog.width(), 780), std::max(dialog.height(), 460));
    // Without a child of this name the column layout is skipped and the dialog works as usual.
    if (QTreeView* pDetails = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* pHeader = pDetails->header();
        pHeader->setStretchLastSection(false);
        for (int column = 1; column < pHeader->count(); ++column)
            pHeader->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        pHeader->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // In folder mode the initial name is itself the folder to open in. Filters, default extension
    // and GetProposedPath play no part.
    if (m_dwFlags & OFN_QXFOLDER) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        if (!m_strInitialName.IsEmpty())
            dialog.setDirectory(QString::fromUtf8(m_strInitialName.GetString()));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return IDCANCEL;
        m_strPathName = CString(dialog.selectedFiles().front().toUtf8().constData());
        return IDOK;
    }
    dialog.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_bOpen && (m_dwFlags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the missing flag has to switch the question off.
    if (!(m_dwFlags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!m_strDefaultExt.IsEmpty())
        dialog.setDefaultSuffix(QString::fromUtf8(m_strDefaultExt.GetString()));
    if (!m_strFilter.IsEmpty())
        dialog.setNameFilter(QString::fromUtf8(QxFileDialogNameFilters(m_strFilter).GetString()));
    // The folder first, then the name in it.
    const QString proposed = QString::fromUtf8(GetProposedPath().GetString());
    const qsizetype slash = proposed.lastIndexOf('/');
    // For "/a.txt" the slash is at 0, and the minimum of 1 keeps "/" as the folder instead of an
    // empty string.
    dialog.setDirectory(proposed.left(std::max<qsizetype>(1, slash)));
    if (slash + 1 < proposed.size())
        dialog.selectFile(proposed.mid(slash + 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_strPathName = CString(dialog.selectedFiles().front().toUtf8().constData());
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    const int slash = m_strPathName.ReverseFind('/');
    return m_strPathName.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    // Searching the name alone keeps a dot in a folder from counting: "/v1.2/notes" has no
    // extension, "a.tar.gz" has "gz".
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
