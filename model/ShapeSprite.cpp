#include "model/ShapeSprite.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/MovieHolder.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportClipHooks.h"

#include <cstring>
#include <new>
#include <string>

IMPLEMENT_DYNCREATE(CShapeSprite, CShapeSymbol)

// Clips reach the SWF export through the library-symbols step, installed
// with the clip kind (this file is in every program that has clips).
[[maybe_unused]] static const bool g_bClipExportHooks = (QxInstallClipExportHooks(), true);

CShapeSprite::~CShapeSprite()
{
    if (m_pClipHolder) {
        m_pClipHolder->Release();
        if (m_pClipHolder->IsInUse() <= 0)
            delete m_pClipHolder;
        m_pClipHolder = nullptr;
    }
    DeleteParameters();
}

int CShapeSprite::GetClipExportId() const
{
    CZivMovie* pMovie = GetClipMovie();
    return pMovie ? static_cast<int>(pMovie->GetExportId()) : 0;
}

void CShapeSprite::SetClipExportId(int id)
{
    if (CZivMovie* pMovie = GetClipMovie())
        pMovie->SetExportId(static_cast<unsigned>(id));
}

CZivMovie* CShapeSprite::GetClipMovie() const
{
    return m_pClipHolder ? m_pClipHolder->GetMovie() : nullptr;
}

CParameter* CShapeSprite::GetParameter(int index) const
{
    if (index < 0 || index >= m_Parameters.GetSize())
        return nullptr;
    return m_Parameters.GetAt(index);
}

BOOL CShapeSprite::RemoveParameter(CParameter* pParameter)
{
    for (int i = 0; i < m_Parameters.GetSize(); ++i) {
        if (m_Parameters.GetAt(i) == pParameter)
            return RemoveParameterAt(i);
    }
    return 0;
}

BOOL CShapeSprite::RemoveParameterAt(int index)
{
    if (index < 0 || index >= m_Parameters.GetSize())
        return 0;
    CParameter* pParameter = m_Parameters.GetAt(index);
    m_Parameters.RemoveAt(index);
    delete pParameter;
    return 1;
}

void CShapeSprite::AddParameter(CParameter* pParameter)
{
    m_Parameters.Add(pParameter);
}

void CShapeSprite::SwapParameters(int i, int j)
{
    const int count = m_Parameters.GetSize();
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    CParameter* pParameter = m_Parameters.GetAt(i);
    m_Parameters.SetAt(i, m_Parameters.GetAt(j));
    m_Parameters.SetAt(j, pParameter);
}

void CShapeSprite::DeleteParameters()
{
    for (int i = m_Parameters.GetSize() - 1; i >= 0; --i)
        delete m_Parameters.GetAt(i);
    m_Parameters.RemoveAll();
}

void CShapeSprite::SetKindFlags(CZivMovieHolder* pHolder, CZivMovie* pMovie) const
{
    const BOOL bButton = IsButtonGlyphParent() || IsButton();
    const BOOL bVideo = IsVideoClipParent();
    const BOOL bComponent = IsComponentDefinition();
    if (pMovie) {
        pMovie->m_bButtonMovie = bButton;
        pMovie->m_bVideoMovie = bVideo;
        pMovie->m_bComponentMovie = bComponent;
    }
    pHolder->m_bRoot = 0;
    pHolder->m_bButton = bButton;
    pHolder->m_bVideo = bVideo;
    pHolder->m_bComponent = bComponent;
}

void CShapeSprite::InitMovie(CZivProject* pProject)
{
    auto* pMovie = new CZivMovie;
    pMovie->SetDocument(pProject);
    pMovie->m_bMainMovie = 0;
    if (pProject)
        pMovie->m_nMovieNumber = pProject->NextMovieNumber();
    m_pClipHolder = new CZivMovieHolder(pMovie);
    m_pClipHolder->AddRef();
    SetKindFlags(m_pClipHolder, pMovie);
    m_pClipHolder->SetParentHolder(pProject ? pProject->GetCurrentMovieHolder() : nullptr);
}

void CShapeSprite::InitMovie(CZivMovie* pMovie, CZivMovieHolder* pParentHolder)
{
    m_pClipHolder = new CZivMovieHolder(pMovie);
    m_pClipHolder->AddRef();
    // An attached movie is numbered again; its own kind flags stay.
    CZivProject* pProject = QxProjectOfMovie(pMovie);
    if (pMovie && pProject)
        pMovie->m_nMovieNumber = pProject->NextMovieNumber();
    SetKindFlags(m_pClipHolder, nullptr);
    m_pClipHolder->SetParentHolder(pParentHolder);
}

void CShapeSprite::ShareHolder(CZivMovieHolder* pHolder)
{
    if (pHolder == m_pClipHolder)
        return;
    if (pHolder)
        pHolder->AddRef();
    if (m_pClipHolder) {
        m_pClipHolder->Release();
        if (m_pClipHolder->IsInUse() <= 0)
            delete m_pClipHolder;
    }
    m_pClipHolder = pHolder;
}

// ---------------------------------------------------------------------------
// Copies

CShapeParent* CShapeSprite::Clone() const
{
    auto* p = new CShapeSprite;
    CShapeSymbol::CopyTo(p);
    p->ShareHolder(m_pClipHolder);
    p->m_strDocumentation = m_strDocumentation;
    p->m_bKp = m_bKp;
    return p;
}

void CShapeSprite::CopyTo(CShapeParent* pTarget) const
{
    CShapeSymbol::CopyTo(pTarget);
    auto* pClip = dynamic_cast<CShapeSprite*>(pTarget);
    if (pClip == nullptr || pClip == this)
        return;
    pClip->ShareHolder(m_pClipHolder);
    pClip->m_strDocumentation = m_strDocumentation;
    pClip->m_bKp = m_bKp;
    for (int i = 0; i < m_Parameters.GetSize(); ++i) {
        if (CParameter* pParameter = m_Parameters.GetAt(i)) {
            if (CParameter* pCopy = pParameter->Clone())
                pClip->m_Parameters.Add(pCopy);
        }
    }
}

// ---------------------------------------------------------------------------
// In-between frames

CTweenShape* CShapeSprite::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                       int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeSprite(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

CTweenShape* CShapeSprite::CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                           ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenMaskSprite(pDoc, antiAlias, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Record

namespace {

// A documentation line that the reader would take for the end of the text,
// or for an escaped line, is written in the escaped form.
bool DocumentationLineNeedsEscape(const std::string& line)
{
    return line == "$dce$" || (!line.empty() && line[0] == kZivEscapedText);
}

} // namespace

int CShapeSprite::SaveClipHead(ZivOutStream& out)
{
    out.Item("$id$", m_strId);
    out.Line("$dcm$");
    // One line per line of the text (CR LF or LF apart): an empty text is
    // one empty line.
    const std::string text = m_strDocumentation.GetString();
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (DocumentationLineNeedsEscape(line))
            line = std::string(1, kZivEscapedText) + ZivEscapeText(line);
        out.Line(line.c_str());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    out.Line("$dce$");
    out.Item("$kp$", m_bKp);
    out.Item("$bc$", m_bBc);
    return out.Good() ? 1 : 0;
}

int CShapeSprite::SaveClipTail(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bActionsAndEffects)
{
    CZivMovie* pMovie = GetClipMovie();
    const int saveNumber = pMovie ? pMovie->GetSaveIndex() : 0;
    out.Item("$mci$", saveNumber);
    if (bActionsAndEffects && !SaveActionsAndEffects(out, pDoc))
        return 0;
    for (int i = 0; i < m_Parameters.GetSize(); ++i) {
        CParameter* pParameter = m_Parameters.GetAt(i);
        if (pParameter == nullptr || !pParameter->Save(out))
            return 0;
    }
    if (saveNumber == 0 && pMovie) {
        out.Line("$mc$");
        if (!pMovie->SaveContent(out, m_pClipHolder))
            return 0;
        out.Line("$mce$");
    }
    return out.Good() ? 1 : 0;
}

int CShapeSprite::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeSprite pointer");
        return 0;
    }
    out.Line("$spp$");
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent) || !SaveClipHead(out))
        return 0;
    return SaveClipTail(out, pDoc, 1);
}

int CShapeSprite::LoadClipHead(ZivInStream& in, char* line, LPCTSTR className, BOOL bMciForBc, BOOL& bMciRead)
{
    ZivRecordContext& ctx = in.Context();
    const int version = ctx.m_FileVersion;
    bMciRead = 0;
    ctx.m_LoadingClass = "CShapeSprite";
    if (version >= 36) {
        if (!in.ExpectTag(line, "$id$"))
            return 0;
        m_strId = in.ReadText(line);
    }
    if (version >= 38) {
        ctx.m_LoadingClass = "CSpriteShape";
        if (!in.ExpectTag(line, "$dcm$"))
            return 0;
        m_strDocumentation.Empty();
        std::string text;
        std::string each;
        while (in.ReadWholeLine(each)) {
            if (each == "$dce$")
                break;
            if (!each.empty() && each[0] == kZivEscapedText)
                each = ZivUnescapeText(each.substr(1));
            std::string kept;
            for (char ch : each) {
                if (ch != '\r')
                    kept += ch;
            }
            if (!text.empty())
                text += "\r\n";
            text += kept;
        }
        m_strDocumentation = ZivTextFromCodePage(CString(text.c_str()), 0);
        ctx.m_LoadingClass = "CShapeSprite";
        if (!in.ReadIntItem(line, "$kp$", nullptr, nullptr, m_bKp, 1))
            return 0;
    }
    if (version >= 75) {
        in.ReadLine(line);
        if (bMciForBc && std::strcmp(line, "$mci$") == 0) {
            bMciRead = 1;
            return 1;
        }
        ctx.m_LoadingClass = className;
        if (std::strcmp(line, "$bc$") != 0) {
            ZivTagStreamError::ExpectedTag("$bc$", className);
            return 0;
        }
        const int value = in.ReadInt(line);
        if (value != 0 && value != 1) {
            ZivTagStreamError::BadValue("$bc$", className);
            return 0;
        }
        m_bBc = value;
    }
    return 1;
}

int CShapeSprite::LoadClipMovie(ZivInStream& in, CZivProjectFile* pDoc, char* line, LPCTSTR className, BOOL bMciRead)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = className;
    int number = 0;
    if (ctx.m_FileVersion >= 52) {
        if (!bMciRead && !in.ExpectTag(line, "$mci$"))
            return 0;
        number = in.ReadInt(line);
    }
    // The document that reads is the one whose lists the record names.
    CZivProjectFile* pListDoc = QxProjectFileOf(dynamic_cast<CZivProject*>(&ctx));
    if (pListDoc == nullptr)
        pListDoc = pDoc;
    CZivProject* pListProject = QxProjectOf(pListDoc);
    CZivMovieHolder* pCurrent = pListProject ? pListProject->GetCurrentMovieHolder() : nullptr;
    if (number <= 0) {
        InitMovie(pListProject);
        return 1;
    }
    CZivMovie* pFound = nullptr;
    if (pListProject) {
        for (CZivMovie* pMovie : pListProject->m_NumberedMovies) {
            if (pMovie && pMovie->GetSaveIndex() == number) {
                pFound = pMovie;
                break;
            }
        }
    }
    if (pFound == nullptr) {
        QxRunReport().Tell("Can't find previously defined movie.", MB_OK, ReportSeverity::kError);
        return 0;
    }
    // A clip inside its own movie, or inside a movie within it, would hold
    // itself: its movie could never go and every walk through it would loop.
    if (pCurrent && pCurrent->IsMovieInChain(pFound)) {
        ZivTagStreamError::BadValue("$mci$", className);
        return 0;
    }
    InitMovie(pFound, pCurrent);
    return 1;
}

int CShapeSprite::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    BOOL bMciRead = 0;
    if (!LoadClipHead(in, line, "CShapeSprite", 1, bMciRead))
        return 0;
    return LoadClipMovie(in, pDoc, line, "CShapeSprite", bMciRead);
}
