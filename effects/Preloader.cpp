#include "effects/Preloader.h"

#include "app/ZivDoc.h"
#include "file/ZivTagStream.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

IMPLEMENT_DYNAMIC(CPreloaderEffect, CMotionScriptEffect)
IMPLEMENT_DYNCREATE(CUserDefinedPreloader, CPreloaderEffect)
IMPLEMENT_DYNCREATE(CTextPreloader, CPreloaderEffect)
IMPLEMENT_DYNCREATE(CZivFilePreloader, CPreloaderEffect)

namespace {

CString LoadText(UINT id)
{
    CString text;
    AfxLoadString(id, text);
    return text;
}

// A Windows colour value (0x00BBGGRR) as an opaque 0xAARRGGBB colour.
COLORREF OpaqueRgb(COLORREF color)
{
    return 0xFF000000u | (static_cast<COLORREF>(GetRValue(color)) << 16)
           | (static_cast<COLORREF>(GetGValue(color)) << 8) | GetBValue(color);
}

// Writes each field as its tag line and its value line.
struct FieldWriter
{
    ZivOutStream& out;
    bool operator()(LPCTSTR tag, const CString& value) { out.Item(tag, value); return true; }
    bool operator()(LPCTSTR tag, int value) { out.Item(tag, value); return true; }
    bool operator()(LPCTSTR tag, COLORREF value) { out.Item(tag, value); return true; }
};

// Reads each field after its tag line; a line other than the tag shows
// "expected <tag> in <the class being read>" and stops the record.
struct FieldReader
{
    ZivInStream& in;
    char* line;
    bool operator()(LPCTSTR tag, CString& value)
    {
        if (!in.ExpectTag(line, tag))
            return false;
        value = in.ReadText(line);
        return true;
    }
    bool operator()(LPCTSTR tag, int& value)
    {
        if (!in.ExpectTag(line, tag))
            return false;
        value = in.ReadInt(line);
        return true;
    }
    bool operator()(LPCTSTR tag, COLORREF& value)
    {
        if (!in.ExpectTag(line, tag))
            return false;
        value = static_cast<COLORREF>(in.ReadInt(line));
        return true;
    }
};

} // namespace

// --- user-defined

int CUserDefinedPreloader::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$upr$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    out.Line("$cl$").Value(m_name);
    return out.Good() ? 1 : 0;
}

int CUserDefinedPreloader::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CPreloaderEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CUserDefinedPreloader";
    if (!in.ExpectTag(line, "$cl$"))
        return 0;
    m_name = in.ReadText(line);
    return 1;
}

// --- text message

CTextPreloader::CTextPreloader()
{
    m_name = "TextMessagePreloader";
    AfxLoadString(2255, m_strMessage);   // "Loading"
}

template <class Self, class Visitor>
bool CTextPreloader::VisitFields(Self& self, Visitor& visit)
{
    return visit("$pm$", self.m_strMessage) && visit("$pf$", self.m_strFontFace)
           && visit("$pc$", self.m_crTextColor) && visit("$ps$", self.m_nFontSize)
           && visit("$pw$", self.m_nWeight) && visit("$pi$", self.m_bItalic) && visit("$ph$", self.m_nCharSet)
           && visit("$pb$", self.m_bHasProgressBar) && visit("$pp$", self.m_nPercent)
           && visit("$bw$", self.m_nBarWidth) && visit("$bh$", self.m_nBarHeight)
           && visit("$bx$", self.m_nOffsetX) && visit("$by$", self.m_nOffsetY)
           && visit("$bt$", self.m_nBarTransparency) && visit("$bc$", self.m_crBarColor);
}

int CTextPreloader::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$tpr$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    FieldWriter writer{out};
    VisitFields(*this, writer);
    return out.Good() ? 1 : 0;
}

int CTextPreloader::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CPreloaderEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CTextPreloader";
    FieldReader reader{in, line};
    return VisitFields(*this, reader) ? 1 : 0;
}

CEffect* CTextPreloader::Clone() const
{
    auto* pClone = new CTextPreloader;
    CopyTo(pClone);
    return pClone;
}

void CTextPreloader::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CTextPreloader*>(pOther);
    if (!p)
        return;
    p->m_bItalic = m_bItalic;
    p->m_bHasProgressBar = m_bHasProgressBar;
    p->m_nPercent = m_nPercent;
    p->m_nFontSize = m_nFontSize;
    p->m_nBarWidth = m_nBarWidth;
    p->m_nBarHeight = m_nBarHeight;
    p->m_nOffsetX = m_nOffsetX;
    p->m_nOffsetY = m_nOffsetY;
    p->m_nCharSet = m_nCharSet;
    p->m_nWeight = m_nWeight;
    p->m_nBarTransparency = m_nBarTransparency;
    p->m_crBarColor = m_crBarColor;
    p->m_crTextColor = m_crTextColor;
    p->m_strFontFace = m_strFontFace;
    p->m_strMessage = m_strMessage;
}

void CTextPreloader::SetTextPreloaderValues(int percent, LPCTSTR message, int fontSize, COLORREF textColor,
                                            LPCTSTR fontFace, int weight, int italic, BYTE charSet,
                                            int hasProgressBar, int barWidth, int barHeight, COLORREF barColor,
                                            int barTransparency, int offsetX, int offsetY)
{
    m_nPercent = percent;
    m_strMessage = message;
    m_nFontSize = fontSize;
    m_crTextColor = OpaqueRgb(textColor);
    m_strFontFace = fontFace;
    m_nWeight = weight;
    m_bItalic = italic;
    m_nCharSet = charSet;
    m_bHasProgressBar = hasProgressBar;
    m_nBarWidth = barWidth;
    m_nBarHeight = barHeight;
    m_crBarColor = OpaqueRgb(barColor);
    m_nBarTransparency = barTransparency;
    m_nOffsetX = offsetX;
    m_nOffsetY = offsetY;
}

// --- another project's movie

template <class Self, class Visitor>
bool CZivFilePreloader::VisitFields(Self& self, Visitor& visit)
{
    return visit("$pb$", self.m_bHasProgressBar) && visit("$pp$", self.m_nPercent)
           && visit("$bw$", self.m_nBarWidth) && visit("$bh$", self.m_nBarHeight)
           && visit("$bx$", self.m_nOffsetX) && visit("$by$", self.m_nOffsetY)
           && visit("$bt$", self.m_nBarTransparency) && visit("$bc$", self.m_crBarColor);
}

int CZivFilePreloader::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$zvp$");
    if (!CPreloaderEffect::Save(out, pDoc))
        return 0;
    FieldWriter writer{out};
    VisitFields(*this, writer);
    out.Item("$pf$", pDoc && !m_strFile.IsEmpty() ? pDoc->MakeRelativePath(m_strFile) : m_strFile);
    return out.Good() ? 1 : 0;
}

int CZivFilePreloader::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CPreloaderEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CZivFilePreloader";
    FieldReader reader{in, line};
    CString file;
    if (!VisitFields(*this, reader) || !reader("$pf$", file))
        return 0;
    // Written relative to the project's folder where it could be; kept with
    // its full path. A preloader without a file yet has nothing to look for.
    m_strFile = file;
    if (file.IsEmpty())
        return 1;
    if (CheckPreloaderFile(file, pDoc)) {
        if (pDoc)
            pDoc->MakeAbsolutePath(m_strFile);
    } else {
        m_strFile = AskForPreloaderFile();
    }
    return 1;
}

CEffect* CZivFilePreloader::Clone() const
{
    auto* pClone = new CZivFilePreloader;
    CopyTo(pClone);
    return pClone;
}

void CZivFilePreloader::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CZivFilePreloader*>(pOther);
    if (!p)
        return;
    p->m_bHasProgressBar = m_bHasProgressBar;
    p->m_nPercent = m_nPercent;
    p->m_nBarWidth = m_nBarWidth;
    p->m_nBarHeight = m_nBarHeight;
    p->m_nOffsetX = m_nOffsetX;
    p->m_nOffsetY = m_nOffsetY;
    p->m_nBarTransparency = m_nBarTransparency;
    p->m_crBarColor = m_crBarColor;
    p->m_strFile = m_strFile;
}

void CZivFilePreloader::SetZivFilePreloaderValues(int percent, LPCTSTR file, int hasProgressBar, int barWidth,
                                                  int barHeight, COLORREF barColor, int barTransparency,
                                                  int offsetX, int offsetY)
{
    m_nPercent = percent;
    m_strFile = file;
    m_bHasProgressBar = hasProgressBar;
    m_nBarWidth = barWidth;
    m_nBarHeight = barHeight;
    m_crBarColor = OpaqueRgb(barColor);
    m_nBarTransparency = barTransparency;
    m_nOffsetX = offsetX;
    m_nOffsetY = offsetY;
}

BOOL CZivFilePreloader::CheckPreloaderFile(LPCTSTR file, CZivDoc* pDoc)
{
    CString path = file;
    if (pDoc)
        pDoc->MakeAbsolutePath(path);
    if (!path.IsEmpty() && SystemPath::Exists(path) && !SystemPath::IsDirectory(path))
        return 1;
    AfxMessageBox("Can't find preloader movie file - " + path);
    m_strFile.Empty();
    return 0;
}

CString CZivFilePreloader::AskForPreloaderFile()
{
    CFileDialog dialog(TRUE, "ziv", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, LoadText(2724));
    if (dialog.DoModal() != IDOK)
        return CString();
    CString extension = dialog.GetFileExt();
    if (extension.MakeLower() != "ziv") {
        AfxMessageBox(LoadText(2024));   // "Preloader file is not a .ziv file."
        return CString();
    }
    return dialog.GetPathName();
}
