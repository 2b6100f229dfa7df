#include "components/MediaPlayerStyle.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/File.h"
#include "platform/FileFind.h"
#include "platform/MessageBox.h"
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
        AfxMessageBox(message + " " + path);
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
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const CString& key = lines[i];
        int* pField = nullptr;
        if (key == "minw") {
            pField = &m_nMinWidth;
            m_bSizeLimits = 1;
        } else if (key == "maxw") {
            pField = &m_nMaxWidth;
        } else if (key == "minh") {
            pField = &m_nMinHeight;
        } else if (key == "maxh") {
            pField = &m_nMaxHeight;
        } else if (key == "cshadow") {
            pField = &m_bShadow;
        } else if (key == "audvid") {
            pField = &m_nMedia;
        } else if (key == "fd") {
            pField = &m_bFrequencyData;
        } else if (key == "pl") {
            pField = &m_bPlaylist;
        } else if (key == "drag") {
            pField = &m_bDraggable;
        } else if (key == "colors") {
            pField = &m_nColors;
        } else if (key == "argb") {
            pField = &m_bArgb;
        }
        if (pField) {
            *pField = QxCatalogueNumber(lines[i + 1]);
            ++i;
        }
    }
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

// ---------------------------------------------------------------------------
// The document's list of styles

void CZivDoc::LoadMediaPlayerStyles(CZivApp* pApp)
{
    m_MediaPlayerStyles.DeleteAll();
    if (!pApp)
        return;
    const CString root = pApp->m_strProgramFolder + "/Bin/media player";
    CFileFind finder;
    BOOL bMore = finder.FindFile(root + "/*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots() || !finder.IsDirectory())
            continue;
        auto* pStyle = new CMediaPlayerStyle(finder.GetFileName());
        m_MediaPlayerStyles.Add(pStyle);
        pStyle->ReadFolder(finder.GetFilePath());
    }
}

int CZivDoc::GetMediaPlayerStyleCount() const
{
    return m_MediaPlayerStyles.GetSize();
}

CMediaPlayerStyle* CZivDoc::GetMediaPlayerStyle(int index) const
{
    return index >= 0 && index < m_MediaPlayerStyles.GetSize() ? m_MediaPlayerStyles[index] : nullptr;
}

CMediaPlayerStyle* CZivDoc::FindMediaPlayerStyle(const CString& name) const
{
    for (int i = 0; i < m_MediaPlayerStyles.GetSize(); ++i)
        if (m_MediaPlayerStyles[i]->m_strName == name)
            return m_MediaPlayerStyles[i];
    return nullptr;
}
