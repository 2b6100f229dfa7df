#include "platform/FileDialog.h"
#include "platform/ModalGate.h"

#include "platform/MessageBox.h"
#include "platform/Wnd.h"

#include <QFileDialog>
#include <QStringList>

namespace {

CFileDialog::Responder& TheResponder()
{
    static CFileDialog::Responder responder;
    return responder;
}

// "Name (*.a)|*.a|Other (*.b)|*.b||" becomes "Name (*.a);;Other (*.b)".
QString QtFilter(const CString& filter)
{
    const QStringList parts = QString::fromUtf8(filter.GetString()).split('|');
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        names << parts[i];
    }
    return names.join(";;");
}

} // namespace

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

int CFileDialog::DoModal()
{
    if (!QxModalGatePass())
        return IDCANCEL;
    if (TheResponder())
        return TheResponder()(*this);
    QFileDialog dialog(m_pParent ? m_pParent->GetWidget() : nullptr);
    if (!m_strTitle.IsEmpty())
        dialog.setWindowTitle(QString::fromUtf8(m_strTitle.GetString()));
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
    if (!(m_dwFlags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!m_strDefaultExt.IsEmpty())
        dialog.setDefaultSuffix(QString::fromUtf8(m_strDefaultExt.GetString()));
    if (!m_strFilter.IsEmpty())
        dialog.setNameFilter(QtFilter(m_strFilter));
    if (!m_strInitialName.IsEmpty())
        dialog.selectFile(QString::fromUtf8(m_strInitialName.GetString()));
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
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
