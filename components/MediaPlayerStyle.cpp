#include "components/MediaPlayerStyle.h"

#include "common/RunReport.h"
#include "platform/File.h"
#include "platform/FileFind.h"
#include "platform/StringTable.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CMediaPlayerStyle, CObject)

BOOL QxReadCatalogueLines(const CString& path, std::vector<CString>& lines, bool& bLastCut)
{
    lines.clear();
    bLastCut = false;
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText)) {
        CString message;
        if (!AfxLoadString(2038, message))
            message = "Could not open the file";
        QxRunReport().Tell(message + " " + path, MB_OK, ReportSeverity::kError, path);
        return FALSE;
    }
    CString line;
    while (file.ReadString(line)) {
        line.Remove('\r');
        if (line.GetLength() > QX_CATALOGUE_LINE) {
            lines.push_back(line.Left(QX_CATALOGUE_LINE));
            bLastCut = true;
            break;
        }
        lines.push_back(line);
    }
    file.Close();
    return TRUE;
}

CString QxJoinCatalogueScript(const std::vector<CString>& lines, bool bLastCut)
{
    CString text;
    const size_t nCount = bLastCut && !lines.empty() ? lines.size() - 1 : lines.size();
    for (size_t i = 0; i < nCount; ++i) {
        if (!text.IsEmpty())
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

int QxCatalogueNumber(const CString& line)
{
    return std::atoi(line.GetString());
}

void QxReadCatalogueKeys(const std::vector<CString>& lines, std::initializer_list<QxCatalogueKey> keys, int* pFlag,
                         const char* pszFlagKey)
{
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        for (const QxCatalogueKey& key : keys) {
            if (lines[i] != key.pszKey)
                continue;
            *key.pField = QxCatalogueNumber(lines[i + 1]);
            if (pFlag && CString(key.pszKey) == pszFlagKey)
                *pFlag = 1;
            ++i;
            break;
        }
    }
}

void QxForEachCatalogueFolder(const CString& folder,
                              const std::function<void(const CString& name, const CString& path)>& fn)
{
    CFileFind finder;
    const CString pattern = folder.IsEmpty() || folder.Right(1) == "/" ? folder + "*" : folder + "/*";
    BOOL bMore = finder.FindFile(pattern);
    while (bMore) {
        bMore = finder.FindNextFile();
        if (!finder.IsDots() && finder.IsDirectory())
            fn(finder.GetFileName(), finder.GetFilePath());
    }
}

bool QxIsSkinImage(const CString& fileName)
{
    const int dot = fileName.ReverseFind('.');
    if (dot < 0 || fileName.GetLength() - dot - 1 != 3)
        return false;
    const CString extension = fileName.Mid(dot + 1);
    return extension.CompareNoCase("gif") == 0 || extension.CompareNoCase("jpg") == 0 ||
           extension.CompareNoCase("png") == 0;
}

void CMediaPlayerStyle::ReadInfo(const std::vector<CString>& lines)
{
    QxReadCatalogueKeys(lines,
                        {{"minw", &m_nMinWidth}, {"maxw", &m_nMaxWidth}, {"minh", &m_nMinHeight},
                         {"maxh", &m_nMaxHeight}, {"cshadow", &m_bShadow}, {"audvid", &m_nMedia},
                         {"fd", &m_bFrequencyData}, {"pl", &m_bPlaylist}, {"drag", &m_bDraggable},
                         {"colors", &m_nColors}, {"argb", &m_bArgb}},
                        &m_bSizeLimits, "minw");
}

void CMediaPlayerStyle::ReadFolder(const CString& folder)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(folder + "/*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        const CString name = finder.GetFileName();
        const CString path = finder.GetFilePath();
        const bool bImage = QxIsSkinImage(name);
        std::vector<CString> lines;
        bool bCut = false;
        if (name == "name.txt") {
            if (QxReadCatalogueLines(path, lines, bCut) && !lines.empty())
                m_strTitle = lines.front();
        } else if (name == "load.as") {
            if (QxReadCatalogueLines(path, lines, bCut))
                m_strScript = QxJoinCatalogueScript(lines, bCut);
        } else if (name == "info.txt") {
            if (QxReadCatalogueLines(path, lines, bCut))
                ReadInfo(lines);
        } else if (bImage) {
            AddFile(path);
        }
    }
}
