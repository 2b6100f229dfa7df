// A scroll pane's content page: editing through the content dialog, the
// type of what was chosen, the library names a page can show, the record.
#include "components/ContentPage.h"

#include "components/ComponentEditor.h"
#include "file/ZivTagStream.h"
#include "file/ZivTextLines.h"
#include "import/ShapeBitmap.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void QxContentLinkNames(CZivProjectFile* pDocument, std::vector<CString>& clips, std::vector<CString>& bitmaps)
{
    clips.clear();
    bitmaps.clear();
    CZivProject* pDoc = QxProjectOf(pDocument);
    if (!pDoc)
        return;
    for (int i = 0; i < pDoc->GetLibMovieClipCount(); ++i) {
        const CZivMovie* pClip = pDoc->GetLibMovieClip(i);
        if (pClip && pClip->IsExported() && !pClip->m_bButtonMovie && !pClip->m_bComponentMovie)
            clips.push_back(pClip->GetLinkageName());
    }
    const BOOL bAS3 = pDoc->IsAS3();
    for (int i = 0; i < pDoc->GetLibBitmapCount(); ++i) {
        const CShapeBitmap* pBitmap = pDoc->GetLibBitmap(i);
        if (pBitmap && pBitmap->IsExported(bAS3))
            bitmaps.push_back(bAS3 ? pBitmap->m_ClassName : pBitmap->m_LinkageName);
    }
}

BOOL CContentPage::EditContent(CShapeComponent* pComponent, CZivProjectFile* pDoc)
{
    return QxComponentEditor().EditContentPage(*this, pComponent, pDoc);
}

void CContentPage::TakeTypeOf(int mode, BOOL bHtml, CZivProjectFile* pDoc)
{
    if (mode == kContentSourceText) {
        m_nContentType = bHtml ? kContentHtml : kContentText;
        return;
    }
    if (mode == kContentSourceFile) {
        const int dot = m_strContent.ReverseFind('.');
        CString ext = dot >= 0 ? m_strContent.Mid(dot) : CString();
        ext.MakeLower();
        if (ext == ".txt")
            m_nContentType = kContentTextFile;
        else if (ext == ".html" || ext == ".htm")
            m_nContentType = kContentHtmlFile;
        else if (ext == ".swf" || ext == ".gif" || ext == ".png" || ext == ".jpg")
            m_nContentType = kContentGraphicFile;
        return;
    }
    std::vector<CString> clips, bitmaps;
    QxContentLinkNames(pDoc, clips, bitmaps);
    if (std::find(clips.begin(), clips.end(), m_strContent) != clips.end())
        m_nContentType = kContentClip;
    if (std::find(bitmaps.begin(), bitmaps.end(), m_strContent) != bitmaps.end())
        m_nContentType = kContentBitmap;
}

void CContentPage::GetContentTypeLabel(CString& label) const
{
    static const struct { UINT id; const char* text; } kLabels[] = {
        {3372, "text"}, {3366, "html"}, {3367, "text file"}, {3368, "html file"},
        {3369, "graphic file"}, {3370, "symbol movie clip"}, {3371, "symbol image"},
    };
    if (m_nContentType < 0 || m_nContentType >= static_cast<int>(std::size(kLabels))) {
        label.Empty();
        return;
    }
    label = AfxLoadStringOr(kLabels[m_nContentType].id, kLabels[m_nContentType].text);
}

// ---------------------------------------------------------------------------
// Record

BOOL CContentPage::Save(ZivOutStream& out) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CContentPage pointer");
        return FALSE;
    }
    out.Line("$cp$");
    out.Item("$bt$", m_bApplyTransition);
    out.Item("$nt$", m_nTransition);
    out.Item("$du$", static_cast<double>(m_fDuration));
    out.Item("$ct$", m_nContentType);
    out.Item("$wd$", m_nWidth);
    out.Item("$ht$", m_nHeight);
    out.Line("$txm$");
    ZivWriteTextLines(out, m_strContent);
    out.Line(kZivTextLinesEnd);
    return out.Good() ? TRUE : FALSE;
}

BOOL CContentPage::Load(ZivInStream& in, char* line)
{
    in.Context().m_LoadingClass = "CContentPage";
    if (!in.ReadIntItem(line, "$bt$", nullptr, nullptr, m_bApplyTransition, 1)
        || !in.ReadIntItem(line, "$nt$", nullptr, nullptr, m_nTransition)
        || !in.ReadRealItem(line, "$du$", nullptr, nullptr, m_fDuration)
        // A type outside the table would show nothing and export nonsense.
        || !in.ReadIntItem(line, "$ct$", nullptr, nullptr, m_nContentType, kContentText, kContentBitmap))
        return FALSE;
    if (!std::isfinite(m_fDuration))
        m_fDuration = 3.0f;
    if (in.Version() > 67
        && (!in.ReadIntItem(line, "$wd$", nullptr, nullptr, m_nWidth)
            || !in.ReadIntItem(line, "$ht$", nullptr, nullptr, m_nHeight)))
        return FALSE;
    if (!in.ExpectTag(line, "$txm$"))
        return FALSE;
    CString text;
    if (!ZivReadTextLines(in, text))
        return FALSE;
    m_strContent = ZivTextFromCodePage(text, 0);
    return TRUE;
}
