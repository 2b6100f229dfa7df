#include "platform/FolderBrowser.h"

#include "platform/MessageBox.h"
#include "platform/SystemPath.h"
#include "platform/WndQt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

#include <cstring>
#include <filesystem>

struct QxFolderItem
{
    CString path;
};

namespace {

QxFolderBrowserResponder& TheResponder()
{
    static QxFolderBrowserResponder responder;
    return responder;
}

// The folder named by a path typed in the edit box: an absolute path as it
// stands, a relative one below the selected folder.
CString TypedFolder(const CString& typed, const CString& selection)
{
    if (typed.IsEmpty() || typed[0] == '/' || SystemPath::HasDrive(typed) || selection.IsEmpty())
        return typed;
    return selection + (selection.Right(1) == "/" ? "" : "/") + typed;
}

} // namespace

// The folder tree: the file system's folders, the browser's selection.
class CFolderTreeCtrl : public CWnd
{
public:
    BOOL Create(const CRect& rect, CWnd* pParent, UINT nID, const CString& rootPath)
    {
        auto* pView = new QTreeView(pParent->GetWidget());
        m_pModel = new QFileSystemModel(pView);
        m_pModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        // Writable only so that a folder just made can be named in place:
        // nothing but OnNewFolder starts an edit, and the tree takes no drops.
        m_pModel->setReadOnly(false);
        const QString root = rootPath.IsEmpty() ? QDir::rootPath() : QxToQString(SystemPath::ToSystem(rootPath));
        m_pModel->setRootPath(root);
        // Rows the model takes out (a folder renamed, or gone from the disk)
        // move the tree's current item without the user: that is no choice.
        // Connected before the view's own handlers, so that the flag is up
        // when they move the current item.
        QObject::connect(m_pModel, &QAbstractItemModel::rowsAboutToBeRemoved, m_pContext.get(),
                         [this] { m_bRemoving = true; });
        QObject::connect(m_pModel, &QAbstractItemModel::rowsRemoved, m_pContext.get(), [this] {
            m_bRemoving = false;
            if (!m_pending.isEmpty())
                Reveal(m_pModel->index(m_pending));
        });
        pView->setModel(m_pModel);
        pView->setRootIndex(m_pModel->index(root));
        for (int column = 1; column < m_pModel->columnCount(); ++column)
            pView->hideColumn(column);
        pView->setHeaderHidden(true);
        pView->setUniformRowHeights(true);
        pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        pView->setDragDropMode(QAbstractItemView::NoDragDrop);
        pView->setGeometry(QxToQRect(rect));
        m_pView = pView;
        AttachWidget(pView, nID);
        // Folders load in the background: the selected one is brought into
        // view again once the folders on its way have loaded.
        QObject::connect(m_pModel, &QFileSystemModel::directoryLoaded, m_pContext.get(), [this](const QString& folder) {
            if (m_pending.isEmpty() || !m_pending.startsWith(folder))
                return;
            // After the model has sorted what it loaded.
            QTimer::singleShot(50, m_pContext.get(), [this, folder] {
                if (m_pending.isEmpty())
                    return;
                Reveal(m_pModel->index(m_pending));
                if (QFileInfo(m_pending).absolutePath() == folder)
                    m_pending.clear();
            });
        });
        QObject::connect(pView->selectionModel(), &QItemSelectionModel::currentChanged, m_pContext.get(),
                         [this](const QModelIndex& current) {
                             if (m_bSilent || m_bRemoving || !current.isValid())
                                 return;
                             m_pending.clear();
                             if (m_onSelect)
                                 m_onSelect(SystemPath::FromSystem(QxFromQString(m_pModel->filePath(current))));
                         });
        // A folder named in place is selected under its new name. The model
        // takes the old row out before it adds the new one, which moves the
        // tree's current item away: the new one becomes current again.
        QObject::connect(m_pModel, &QFileSystemModel::fileRenamed, m_pContext.get(),
                         [this](const QString& folder, const QString&, const QString& newName) {
                             const QString path = QDir(folder).filePath(newName);
                             m_pending = path;
                             Reveal(m_pModel->index(path));
                             if (m_onSelect)
                                 m_onSelect(SystemPath::FromSystem(QxFromQString(path)));
                         });
        return TRUE;
    }

    // Makes the folder in the parent, selects it and opens its name for
    // editing. Its path, or empty when it could not be made.
    CString MakeFolder(const CString& parent, const CString& name)
    {
        const QModelIndex parentIndex = m_pModel->index(QxToQString(SystemPath::ToSystem(parent)));
        if (!parentIndex.isValid())
            return CString();
        const QModelIndex index = m_pModel->mkdir(parentIndex, QxToQString(name));
        if (!index.isValid())
            return CString();
        m_pending.clear();
        m_pView->expand(parentIndex);
        Reveal(index);
        m_pView->edit(index);
        return SystemPath::FromSystem(QxFromQString(m_pModel->filePath(index)));
    }

    // Shows and selects the folder when the tree holds it, without telling.
    void ShowFolder(const CString& path)
    {
        m_pending = QxToQString(SystemPath::ToSystem(path));
        Reveal(m_pModel->index(m_pending));
    }

    void ExpandFolder(const CString& path)
    {
        const QModelIndex index = m_pModel->index(QxToQString(SystemPath::ToSystem(path)));
        if (index.isValid())
            m_pView->expand(index);
    }

    std::function<void(const CString&)> m_onSelect;

private:
    void Reveal(const QModelIndex& index)
    {
        if (!index.isValid())
            return;
        m_bSilent = true;
        m_pView->setCurrentIndex(index);
        m_pView->scrollTo(index);
        m_bSilent = false;
    }

    QTreeView* m_pView = nullptr;
    QFileSystemModel* m_pModel = nullptr;
    bool m_bSilent = false;
    bool m_bRemoving = false;
    // The receiver of the view's and the model's signals: it goes with this
    // object, while the widgets may outlive it until the event loop deletes them.
    std::unique_ptr<QObject> m_pContext = std::make_unique<QObject>();
    // A folder selected before the folders on its way had loaded.
    QString m_pending;
};

LPITEMIDLIST QxFolderItemFromPath(const CString& path)
{
    if (path.IsEmpty() || !SystemPath::IsDirectory(path))
        return nullptr;
    return new QxFolderItem{path};
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, CString& path)
{
    path.Empty();
    if (!pidl || pidl->path.IsEmpty())
        return FALSE;
    path = pidl->path;
    return TRUE;
}

void ILFree(LPITEMIDLIST pidl)
{
    delete pidl;
}

BOOL QxSpecialFolderPath(int nFolder, CString& path)
{
    path.Empty();
    QString found;
    switch (nFolder) {
    case CSIDL_DESKTOP: found = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); break;
    case CSIDL_PERSONAL: found = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); break;
    case CSIDL_DRIVES: found = QDir::rootPath(); break;
    case CSIDL_PROFILE: found = QDir::homePath(); break;
    default: return FALSE;
    }
    path = QxFromQString(found);
    return !path.IsEmpty();
}

BOOL CreateDirectory(LPCTSTR lpPathName, LPVOID /*lpSecurityAttributes*/)
{
    if (!lpPathName || !*lpPathName)
        return FALSE;
    std::error_code error;
    return std::filesystem::create_directory(SystemPath::ToSystemTarget(lpPathName).GetString(), error) && !error;
}

BOOL QxIsShortcut(const CString& path)
{
    std::error_code error;
    return std::filesystem::is_symlink(SystemPath::ToSystem(path).GetString(), error) && !error;
}

BOOL MessageBeep(UINT /*uType*/)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
    return TRUE;
}

QxFolderBrowserResponder QxSetFolderBrowserResponder(QxFolderBrowserResponder responder)
{
    return std::exchange(TheResponder(), std::move(responder));
}

CFolderBrowseWnd::CFolderBrowseWnd(BROWSEINFO& info) : CDialog(0, info.hwndOwner), m_info(info)
{
    MapMessage(BFFM_SETSTATUSTEXT, &CFolderBrowseWnd::OnSetStatusText);
    MapMessage(BFFM_ENABLEOK, &CFolderBrowseWnd::OnEnableOK);
    MapMessage(BFFM_SETSELECTION, &CFolderBrowseWnd::OnSetSelection);
    MapMessage(BFFM_SETOKTEXT, &CFolderBrowseWnd::OnSetOKText);
    MapMessage(BFFM_SETEXPANDED, &CFolderBrowseWnd::OnSetExpanded);
    MapCommand(QX_IDC_BROWSE_NEWFOLDER, &CFolderBrowseWnd::OnNewFolder);
}

CFolderBrowseWnd::~CFolderBrowseWnd() = default;

void CFolderBrowseWnd::BuildControls()
{
    SetTemplate("Browse for Folder", 232, 250);
    // The title line (when there is one), the status line, then the tree.
    int y = 7;
    CStatic* pTitle = AddStatic(m_info.lpszTitle, QX_IDC_BROWSE_TITLE, 7, y, 218, 16);
    if (m_info.lpszTitle && *m_info.lpszTitle)
        y += 19;
    else if (pTitle)
        pTitle->ShowWindow(SW_HIDE);
    CStatic* pStatus = AddStatic("", QX_IDC_BROWSE_STATUS, 7, y, 218, 10, SS_LEFTNOWORDWRAP);
    if (pStatus && !(m_info.ulFlags & BIF_STATUSTEXT))
        pStatus->ShowWindow(SW_HIDE);
    const int nTreeBottom = (m_info.ulFlags & BIF_EDITBOX) ? 200 : 220;
    CRect treeRect(7, y + 18, 225, nTreeBottom);
    MapDialogRect(treeRect);
    CString root;
    SHGetPathFromIDList(m_info.pidlRoot, root);
    auto pTree = std::make_unique<CFolderTreeCtrl>();
    pTree->Create(treeRect, this, QX_IDC_BROWSE_TREE, root);
    pTree->m_onSelect = [this](const CString& path) { SelectFolder(path); };
    m_pTree = AdoptChild(std::move(pTree));
    if (m_info.ulFlags & BIF_EDITBOX) {
        AddStatic("Folder:", IDC_STATIC, 7, 206, 30, 8);
        AddEdit(QX_IDC_BROWSE_EDIT, 40, 204, 185, 12);
    }
    if ((m_info.ulFlags & BIF_NEWDIALOGSTYLE) && !(m_info.ulFlags & BIF_NONEWFOLDERBUTTON))
        AddButton("Make New Folder", QX_IDC_BROWSE_NEWFOLDER, 7, 228, 70, 14);
    AddButton("OK", IDOK, 121, 228, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 175, 228, 50, 14);
}

int CFolderBrowseWnd::Callback(UINT uMsg, LPARAM lParam)
{
    return m_info.lpfn ? m_info.lpfn(this, uMsg, lParam, m_info.lParam) : 0;
}

BOOL CFolderBrowseWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    Callback(BFFM_INITIALIZED, 0);
    return TRUE;
}

BOOL CFolderBrowseWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pHook && m_pHook->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFolderBrowseWnd::SelectFolder(const CString& path)
{
    m_strSelection = path;
    if (m_pTree)
        m_pTree->ShowFolder(path);
    if (CWnd* pEdit = GetDlgItem(QX_IDC_BROWSE_EDIT); pEdit && (m_info.ulFlags & BIF_EDITBOX)) {
        const int slash = path.ReverseFind('/');
        pEdit->SetWindowText(slash >= 0 && slash + 1 < path.GetLength() ? path.Mid(slash + 1) : path);
    }
    QxFolderItem item{path};
    Callback(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&item));
}

void CFolderBrowseWnd::OnOK()
{
    CString chosen = m_strSelection;
    if (m_info.ulFlags & BIF_EDITBOX) {
        CString typed;
        GetDlgItemText(static_cast<int>(QX_IDC_BROWSE_EDIT), typed);
        typed.Trim();
        // The edit box shows the selected folder's name; anything else was typed.
        const int slash = m_strSelection.ReverseFind('/');
        const CString shown = slash >= 0 ? m_strSelection.Mid(slash + 1) : m_strSelection;
        if (!typed.IsEmpty() && typed != shown && typed != m_strSelection) {
            const CString folder = TypedFolder(typed, m_strSelection);
            if (SystemPath::IsDirectory(folder)) {
                chosen = folder;
            } else if (m_info.ulFlags & BIF_VALIDATE) {
                if (Callback(BFFM_VALIDATEFAILED, reinterpret_cast<LPARAM>(typed.GetString())) == 0)
                    EndDialog(IDCANCEL);
                return;
            }
        }
    }
    if (chosen.IsEmpty())
        return;
    m_strChosen = chosen;
    EndDialog(IDOK);
}

void CFolderBrowseWnd::OnNewFolder()
{
    CString folder;
    if (m_pTree && SystemPath::IsDirectory(m_strSelection)) {
        const CString base = m_strSelection + (m_strSelection.Right(1) == "/" ? "" : "/");
        CString name = "New Folder";
        for (int n = 2; n < 1000 && SystemPath::Exists(base + name); ++n)
            name.Format("New Folder (%d)", n);
        if (!SystemPath::Exists(base + name))
            folder = m_pTree->MakeFolder(m_strSelection, name);
    }
    if (folder.IsEmpty()) {
        MessageBeep(MB_ICONHAND);
        return;
    }
    SelectFolder(folder);
}

LRESULT CFolderBrowseWnd::OnSetStatusText(WPARAM, LPARAM lParam)
{
    SetDlgItemText(static_cast<int>(QX_IDC_BROWSE_STATUS), reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

LRESULT CFolderBrowseWnd::OnEnableOK(WPARAM, LPARAM lParam)
{
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->EnableWindow(lParam != 0);
    return 0;
}

LRESULT CFolderBrowseWnd::OnSetSelection(WPARAM wParam, LPARAM lParam)
{
    CString path;
    if (wParam)
        path = reinterpret_cast<LPCTSTR>(lParam);
    else
        SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path);
    if (!path.IsEmpty())
        SelectFolder(path);
    return 0;
}

LRESULT CFolderBrowseWnd::OnSetOKText(WPARAM, LPARAM lParam)
{
    SetDlgItemText(IDOK, reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

LRESULT CFolderBrowseWnd::OnSetExpanded(WPARAM wParam, LPARAM lParam)
{
    CString path;
    if (wParam)
        path = reinterpret_cast<LPCTSTR>(lParam);
    else
        SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path);
    if (m_pTree && !path.IsEmpty())
        m_pTree->ExpandFolder(path);
    return 0;
}

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* lpbi)
{
    if (!lpbi)
        return nullptr;
    CFolderBrowseWnd window(*lpbi);
    INT_PTR nResult = IDCANCEL;
    if (QxFolderBrowserResponder responder = TheResponder()) {
        // The responder answers the initialised window in the user's place.
        CFolderBrowseWnd* pWindow = &window;
        const CDialog::ModalDriver previous = CDialog::SetModalDriver([&](CDialog&) {
            CString chosen;
            if (responder(*pWindow, chosen) == IDOK && !chosen.IsEmpty()) {
                pWindow->SetChosenPath(chosen);
                pWindow->EndDialog(IDOK);
            } else {
                pWindow->EndDialog(IDCANCEL);
            }
        });
        nResult = window.DoModal();
        CDialog::SetModalDriver(previous);
    } else {
        nResult = window.DoModal();
    }
    if (nResult != IDOK || window.GetChosenPath().IsEmpty())
        return nullptr;
    auto* pItem = new QxFolderItem{window.GetChosenPath()};
    if (lpbi->pszDisplayName) {
        const int slash = pItem->path.ReverseFind('/');
        const CString name = slash >= 0 && slash + 1 < pItem->path.GetLength() ? pItem->path.Mid(slash + 1) : pItem->path;
        std::strncpy(lpbi->pszDisplayName, name, 259);
        lpbi->pszDisplayName[259] = '\0';
    }
    return pItem;
}
