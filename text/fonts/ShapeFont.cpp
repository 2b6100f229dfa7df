#include "text/fonts/ShapeFont.h"

#include "common/RunReport.h"
#include "file/ZivTagStream.h"
#include "model/ZivMovie.h"
#include "platform/MultiByte.h"
#include "swf/ExportSwf.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphCreation.h"

#include <cstring>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CShapeFont, CObject)

namespace {
// Font assets are defined in a SWF export by the writer's font tags.
[[maybe_unused]] const bool g_bFontExportHooks = (QxInstallFontExportHooks(), true);
} // namespace

CShapeFont::~CShapeFont()
{
    if (!m_bGlyphsBorrowed) {
        for (int i = m_Glyphs.GetSize() - 1; i >= 0; --i)
            delete m_Glyphs[i];
    }
    m_Glyphs.RemoveAll();
    // The glyphs went first: each held a use of one of these parents.
    for (int i = m_GlyphParents.GetSize() - 1; i >= 0; --i)
        delete m_GlyphParents[i];
    m_GlyphParents.RemoveAll();
    m_nValid = 0;
}

// ---------------------------------------------------------------------------
// Glyphs

void CShapeFont::AddGlyph(CCharGlyph* pGlyph)
{
    if (pGlyph)
        m_Glyphs.Add(pGlyph);
}

CCharGlyph* CShapeFont::GetGlyph(int index) const
{
    if (index < 0 || index >= m_Glyphs.GetSize())
        return nullptr;
    return m_Glyphs[index];
}

CCharGlyph* CShapeFont::FindGlyph(UINT code) const
{
    for (int i = 0; i < m_Glyphs.GetSize(); ++i) {
        CCharGlyph* pGlyph = m_Glyphs[i];
        if (pGlyph && pGlyph->GetCharacterCode() == code)
            return pGlyph;
    }
    return nullptr;
}

void CShapeFont::ClearGlyphMarks()
{
    for (int i = 0; i < m_Glyphs.GetSize(); ++i) {
        if (m_Glyphs[i])
            m_Glyphs[i]->SetMarked(0);
    }
}

void CShapeFont::DeleteUnmarkedGlyphs()
{
    for (int i = m_Glyphs.GetSize() - 1; i >= 0; --i) {
        CCharGlyph* pGlyph = m_Glyphs[i];
        if (pGlyph && pGlyph->IsMarked())
            continue;
        m_Glyphs.RemoveAt(i);
        if (!m_bGlyphsBorrowed)
            delete pGlyph;
    }
}

void CShapeFont::SweepGlyphs(const std::vector<CString>& texts)
{
    if (m_bGlyphsBorrowed || m_nF2 != 0 || m_nUseCount > static_cast<int>(texts.size()))
        return;
    ClearGlyphMarks();
    // The glyph FindGlyph gives for each code (the first one of it), taken
    // once: the marks change no code and no entry of the list.
    std::unordered_map<UINT, CCharGlyph*> firstOfCode;
    for (int i = 0; i < m_Glyphs.GetSize(); ++i) {
        if (CCharGlyph* pGlyph = m_Glyphs[i])
            firstOfCode.emplace(pGlyph->GetCharacterCode(), pGlyph);
    }
    for (const CString& text : texts) {
        const char* p = text.GetString();
        const size_t size = static_cast<size_t>(text.GetLength());
        for (size_t pos = 0; pos < size;) {
            int length = 0;
            const UINT code = DecodeChar(p + pos, size - pos, &length);
            pos += static_cast<size_t>(length > 0 ? length : 1);
            const auto found = firstOfCode.find(code);
            if (found != firstOfCode.end())
                found->second->SetMarked(1);
        }
    }
    DeleteUnmarkedGlyphs();
}

template <class Key>
CCharGlyph* CShapeFont::GlyphOfRank(int i, Key key)
{
    if (i < 0 || i >= m_Glyphs.GetSize())
        return nullptr;
    ClearGlyphMarks();
    CCharGlyph* pTaken = nullptr;
    for (int rank = 0; rank <= i; ++rank) {
        pTaken = nullptr;
        for (int k = 0; k < m_Glyphs.GetSize(); ++k) {
            CCharGlyph* pGlyph = m_Glyphs[k];
            if (pGlyph && !pGlyph->IsMarked() && (!pTaken || key(pGlyph) < key(pTaken)))
                pTaken = pGlyph;
        }
        if (!pTaken)
            return nullptr;
        pTaken->SetMarked(1);
    }
    return pTaken;
}

CCharGlyph* CShapeFont::GetGlyphInCodeOrder(int i)
{
    return GlyphOfRank(i, [](const CCharGlyph* p) { return p->GetCharacterCode(); });
}

int CShapeFont::GetCodeOrderIndex(UINT code)
{
    for (int i = 0; i < m_Glyphs.GetSize(); ++i) {
        CCharGlyph* pGlyph = GetGlyphInCodeOrder(i);
        if (pGlyph && pGlyph->GetCharacterCode() == code)
            return i;
    }
    return -1;
}

CCharGlyph* CShapeFont::GetGlyphInCharOrder(int i)
{
    return GlyphOfRank(i, [](const CCharGlyph* p) { return p->GetCharCode(); });
}

int CShapeFont::GetCharOrderIndex(const CCharGlyph* pGlyph)
{
    for (int i = 0; i < m_Glyphs.GetSize(); ++i) {
        if (GetGlyphInCharOrder(i) == pGlyph)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Glyph parents

void CShapeFont::AddGlyphParent(CGlyphParent* pParent)
{
    if (!pParent)
        return;
    pParent->m_nListKind = 3;
    m_GlyphParents.Add(pParent);
}

CGlyphParent* CShapeFont::GetGlyphParent(int index) const
{
    if (index < 0 || index >= m_GlyphParents.GetSize())
        return nullptr;
    return m_GlyphParents[index];
}

int CShapeFont::FindGlyphParent(const CShapeParent* pParent) const
{
    if (!pParent)
        return -1;
    if (m_nGlyphParentsIndexed > m_GlyphParents.GetSize()) {
        m_GlyphParentIndex.clear();
        m_nGlyphParentsIndexed = 0;
    }
    for (; m_nGlyphParentsIndexed < m_GlyphParents.GetSize(); ++m_nGlyphParentsIndexed) {
        // An earlier entry of the same parent stays.
        if (const CShapeParent* pEntry = m_GlyphParents[m_nGlyphParentsIndexed])
            m_GlyphParentIndex.emplace(pEntry, m_nGlyphParentsIndexed);
    }
    const auto found = m_GlyphParentIndex.find(pParent);
    return found == m_GlyphParentIndex.end() ? -1 : found->second;
}

// ---------------------------------------------------------------------------
// Linkage

BOOL CShapeFont::IsExported(BOOL bAS3) const
{
    if (bAS3)
        return !m_strClassName.IsEmpty() && m_bIncludeInExport;
    return !m_strLinkageName.IsEmpty();
}

CString CShapeFont::GetExportName(BOOL bAS3) const
{
    return bAS3 ? m_strClassName : m_strLinkageName;
}

void CShapeFont::SetExportName(BOOL bAS3, const CString& name)
{
    if (bAS3)
        m_strClassName = name;
    else
        m_strLinkageName = name;
}

void CShapeFont::GetClassDetails(CString& linkage, CString& className, CString& baseClass, int& exportOrder,
                                 BOOL& bInclude) const
{
    linkage = m_strLinkageName;
    className = m_strClassName;
    baseClass = m_strBaseClass;
    exportOrder = m_nExportOrder;
    bInclude = m_bIncludeInExport;
}

void CShapeFont::SetClassDetails(const CString& className, const CString& baseClass, int exportOrder, BOOL bInclude)
{
    m_strClassName = className;
    m_strBaseClass = baseClass;
    m_nExportOrder = exportOrder;
    m_bIncludeInExport = bInclude;
}

// ---------------------------------------------------------------------------
// Measuring and cloning

void CShapeFont::MeasureLineHeight()
{
    if (m_nLineHeight != 0)
        return;
    LOGFONT logFont = QxDesignLogFont(*this);
    m_nLineHeight = QxMeasureLineHeight(logFont);
}

CShapeFont* CShapeFont::CloneToMovie(CZivMovie* pMovie) const
{
    auto* pClone = new CShapeFont;
    pClone->m_bSmallText = m_bSmallText;
    pClone->m_bItalic = m_bItalic;
    pClone->m_nCharSet = m_nCharSet;
    pClone->m_nWeight = m_nWeight;
    pClone->m_nLineHeight = m_nLineHeight;
    pClone->m_strFontName = m_strFontName;
    pClone->m_bFromSwf = m_bFromSwf;
    pClone->m_nHeightMode = m_nHeightMode;
    pClone->m_nF2 = m_nF2;
    pClone->m_bGlyphsBorrowed = m_bGlyphsBorrowed;
    for (int i = 0; i < m_Glyphs.GetSize(); ++i) {
        CCharGlyph* pGlyph = m_Glyphs[i];
        auto* pParent = pGlyph ? dynamic_cast<CGlyphParent*>(pGlyph->GetParentShape()) : nullptr;
        if (!pParent)
            continue;
        CShapeParent* pParentClone = pParent->Clone();
        if (pMovie)
            pMovie->AddCharGlyphParent(pParentClone);
        pClone->AddGlyph(pGlyph->CloneOnParent(pParentClone));
    }
    if (pMovie)
        pMovie->AddShapeFont(pClone);
    return pClone;
}

// ---------------------------------------------------------------------------
// Records

namespace {

void WriteFontFields(ZivOutStream& out, const CShapeFont& font, int lineHeight, const CString& linkage,
                     const CString& className, const CString& baseClass, BOOL bInclude)
{
    out.Item("$n$", font.m_strFontName);
    out.Item("$w$", font.m_nWeight);
    out.Item("$cs$", font.m_nCharSet);
    out.Item("$sm$", font.m_bSmallText ? 1 : 0);
    out.Item("$f2$", font.m_nF2 ? 1 : 0);
    out.Item("$i$", font.m_bItalic ? 1 : 0);
    out.Item("$lh$", lineHeight);
    out.Item("$u$", font.m_nHeightMode);
    out.Item("$swi$", font.m_bFromSwf ? 1 : 0);
    out.Item("$lk$", linkage);
    out.Item("$cl$", className);
    out.Item("$bc$", baseClass);
    out.Item("$ex$", bInclude ? 1 : 0);
}

} // namespace

BOOL CShapeFont::Save(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeFont pointer");
        return 0;
    }
    out.Line("$f$");
    WriteFontFields(out, *this, m_nLineHeight, m_strLinkageName, m_strClassName, m_strBaseClass,
                    m_bIncludeInExport);
    for (int i = 0; i < m_Glyphs.GetSize(); ++i) {
        CCharGlyph* pGlyph = m_Glyphs[i];
        if (!pGlyph || !pGlyph->Write(out, pDoc, bAllParent))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

BOOL CShapeFont::SaveLibraryFont(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    (void)bAllParent;
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeFont pointer");
        return 0;
    }
    out.Line("$flib$");
    WriteFontFields(out, *this, m_nLineHeight, m_strLinkageName, m_strClassName, m_strBaseClass,
                    m_bIncludeInExport);
    for (int i = 0; i < m_GlyphParents.GetSize(); ++i) {
        CGlyphParent* pParent = m_GlyphParents[i];
        if (!pParent || !pParent->SaveParent(out, pDoc, 1))
            return 0;
    }
    for (int i = 0; i < m_Glyphs.GetSize(); ++i) {
        CCharGlyph* pGlyph = m_Glyphs[i];
        if (!pGlyph || !pGlyph->SaveWithFont(out, pDoc, this))
            return 0;
    }
    return out.Good() ? 1 : 0;
}

BOOL CShapeFont::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeFont";
    const int version = ctx.m_FileVersion;
    // Most lines hold at most 255 characters; the height mode, the linkage
    // lines and the "$ex$" tag line up to 2,559.
    constexpr int kLong = kZivTextLimit;
    const auto expect = [&](LPCTSTR tag, LPCTSTR longTag, LPCTSTR message, int limit = kZivShortLineLimit) {
        in.ReadLine(line, limit);
        if (std::strcmp(line, tag) == 0 || (longTag && std::strcmp(line, longTag) == 0))
            return true;
        QxRunReport().Tell(message, MB_OK, ReportSeverity::kError);
        return false;
    };
    const auto flag = [&](int limit = kZivShortLineLimit) { return in.ReadInt(line, limit) != 0 ? 1 : 0; };
    const auto strictFlag = [&](LPCTSTR tag, BOOL& value, int limit) {
        const int v = in.ReadInt(line, limit);
        if (v != 0 && v != 1) {
            ZivTagStreamError::BadValue(tag, "CShapeFont");
            return false;
        }
        value = v;
        return true;
    };

    if (!expect("$n$", "$name$", "expected $name$ in ShapeFont"))
        return 0;
    // The face name is in the code page of the font's character set, read
    // after it.
    m_strFontName = in.ReadTextAsWritten(line);
    if (!expect("$w$", "$weight$", "expected $weight$ in ShapeFont"))
        return 0;
    m_nWeight = in.ReadInt(line);
    if (version >= 27) {
        if (!expect("$cs$", nullptr, "expected $cs$ in ShapeFont"))
            return 0;
        if (version == 27) {
            in.ReadLine(line);
            m_nCharSet = line[0] ? static_cast<unsigned char>(line[0]) : 255;
        } else {
            m_nCharSet = in.ReadInt(line) & 0xFF;
        }
    }
    m_strFontName = ZivTextFromCodePage(m_strFontName, m_nCharSet);
    if (version >= 58) {
        if (!expect("$sm$", nullptr, "expected $sm$ in ShapeFont"))
            return 0;
        m_bSmallText = flag();
    }
    if (version >= 61) {
        if (!expect("$f2$", nullptr, "expected $f2$ in ShapeFont"))
            return 0;
        m_nF2 = flag();
    }
    if (!expect("$i$", "$italic$", "expected $italic$ in ShapeFont"))
        return 0;
    m_bItalic = flag();
    if (version >= 15) {
        if (!expect("$lh$", nullptr, "expected $lh$ in ShapeFont"))
            return 0;
        m_nLineHeight = in.ReadInt(line);
    }
    if (version >= 48) {
        if (!expect("$u$", nullptr, "expected $u$ in CShapeFont", kLong))
            return 0;
        m_nHeightMode = in.ReadInt(line, kLong);
    } else {
        m_nHeightMode = 0;
    }
    if (version >= 44) {
        if (!expect("$swi$", nullptr, "expected $swi$ in CShapeFont"))
            return 0;
        if (!strictFlag("$swi$", m_bFromSwf, kZivShortLineLimit))
            return 0;
    }
    if (version >= 101) {
        if (!expect("$lk$", nullptr, "expected $lk$ in CShapeFont", kLong))
            return 0;
        m_strLinkageName = in.ReadText(line, kLong);
        if (!expect("$cl$", nullptr, "expected $cl$ in CShapeFont", kLong))
            return 0;
        m_strClassName = in.ReadText(line, kLong);
        if (!expect("$bc$", nullptr, "expected $bc$ in CShapeFont", kLong))
            return 0;
        m_strBaseClass = in.ReadText(line, kLong);
        if (!expect("$ex$", nullptr, "expected $ex$ in CShapeFont", kLong))
            return 0;
        if (!strictFlag("$ex$", m_bIncludeInExport, kZivShortLineLimit))
            return 0;
    }
    return in.Failed() ? 0 : 1;
}
