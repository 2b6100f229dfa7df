#include "common/UnwrittenFiles.h"

#include "common/RunReport.h"
#include "platform/MultiByte.h"

#include <algorithm>

namespace {

thread_local CUnwrittenFiles* t_pUnwrittenFiles = nullptr;

int UnwrittenLastSeparator(const CString& path)
{
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

} // namespace

CString QxSystemReason(DWORD code)
{
    if (code == 0)
        return CString();
    CString text = FormatSystemMessage(code);
    text.TrimRight(" \r\n.");
    return text;
}

CUnwrittenFiles::CUnwrittenFiles() : m_pOuter(t_pUnwrittenFiles)
{
    t_pUnwrittenFiles = this;
}

CUnwrittenFiles::~CUnwrittenFiles()
{
    t_pUnwrittenFiles = m_pOuter;
    Tell();
}

CUnwrittenFiles* CUnwrittenFiles::Current()
{
    return t_pUnwrittenFiles;
}

void CUnwrittenFiles::Add(const CString& path, DWORD code)
{
    const int cut = UnwrittenLastSeparator(path);
    File file{cut >= 0 ? path.Left(cut > 0 ? cut : 1) : CString("."), path.Mid(cut + 1), code};
    for (const File& f : m_files)
        if (f.folder == file.folder && f.name == file.name)
            return;
    m_files.push_back(file);
}

CString CUnwrittenFiles::Text() const
{
    CString text;
    std::vector<CString> folders;
    for (const File& f : m_files)
        if (std::find(folders.begin(), folders.end(), f.folder) == folders.end())
            folders.push_back(f.folder);
    for (const CString& folder : folders) {
        // The reason is the first the system gave for a file of the folder.
        const auto first = std::find_if(m_files.begin(), m_files.end(),
                                        [&folder](const File& f) { return f.folder == folder && f.code != 0; });
        if (!text.IsEmpty())
            text += "\r\n\r\n";
        text += "These files could not be written in " + folder;
        text += first != m_files.end() ? " (" + QxSystemReason(first->code) + "):" : CString(":");
        for (const File& f : m_files)
            if (f.folder == folder)
                text += "\r\n" + f.name;
    }
    return text;
}

void CUnwrittenFiles::Tell()
{
    if (m_files.empty())
        return;
    const CString text = Text();
    const CString subject = m_files.front().folder;
    m_files.clear();
    QxRunReport().Tell(text, MB_OK | MB_ICONEXCLAMATION, ReportSeverity::kError, subject);
}

void QxReportUnwrittenFile(const CString& path)
{
    const DWORD code = GetLastError();
    if (CUnwrittenFiles* pFiles = CUnwrittenFiles::Current()) {
        pFiles->Add(path, code);
        return;
    }
    CUnwrittenFiles alone;
    alone.Add(path, code);
}
