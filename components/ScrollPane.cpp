// The content pane. Topics: pages, version changes, the record, copies and
// the code of versions 8 and 9.
#include "components/ScrollPane.h"

#include "common/RunReport.h"
#include "components/ComponentContent.h"
#include "components/ContentPage.h"
#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <new>
#include <utility>

IMPLEMENT_DYNAMIC(CShapeScrollPane, CShapeComponent)

CShapeScrollPane::CShapeScrollPane() : m_crPageNumber(RGB(96, 32, 0)), m_crTextBackground(RGB(255, 252, 240))
{
    SetKindNames("ZC8_ContentPane", "qx.components.ContentPane", "ScrollPane", TRUE);
}

CShapeScrollPane::~CShapeScrollPane() = default;

// ---------------------------------------------------------------------------
// Pages

CContentPage* CShapeScrollPane::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_Pages[static_cast<size_t>(index)].get() : nullptr;
}

void CShapeScrollPane::AddPage(CContentPage* pPage)
{
    if (pPage)
        m_Pages.emplace_back(pPage);
}

BOOL CShapeScrollPane::RemovePage(CContentPage* pPage)
{
    for (size_t i = 0; i < m_Pages.size(); ++i)
        if (m_Pages[i].get() == pPage)
            return RemovePageAt(static_cast<int>(i));
    return FALSE;
}

BOOL CShapeScrollPane::RemovePageAt(int index)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    m_Pages.erase(m_Pages.begin() + index);
    return TRUE;
}

void CShapeScrollPane::SwapPages(int i, int j)
{
    if (i >= 0 && j >= 0 && i < GetPageCount() && j < GetPageCount())
        std::swap(m_Pages[static_cast<size_t>(i)], m_Pages[static_cast<size_t>(j)]);
}

void CShapeScrollPane::DeleteAllPages()
{
    m_Pages.clear();
}

CObject* CShapeScrollPane::GetPaneItem(int index) const
{
    return GetPage(index);
}

void CShapeScrollPane::AddPaneItem(CObject* pItem)
{
    AddPage(dynamic_cast<CContentPage*>(pItem));
}

BOOL CShapeScrollPane::RemovePaneItem(CObject* pItem)
{
    return RemovePage(dynamic_cast<CContentPage*>(pItem));
}

// ---------------------------------------------------------------------------
// Versions

void CShapeScrollPane::OnAttachedVersion8()
{
    if (!m_Pages.empty() || m_strImagePath.IsEmpty())
        return;
    auto* pPage = new CContentPage;
    pPage->m_nContentType = kContentGraphicFile;
    pPage->m_strContent = m_strImagePath;
    AddPage(pPage);
    m_strImagePath.Empty();
}

void CShapeScrollPane::ComponentHook()
{
    DeleteAllPages();
}

// ---------------------------------------------------------------------------
// Record

int CShapeScrollPane::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$spn$", "CShapeScrollPane"))
        return 0;
    out.Item("$ip$", m_strImagePath);
    out.Item("$tbg$", m_crTextBackground);
    out.Item("$ww$", m_bWordWrap);
    out.Item("$cr$", m_bIgnoreCR);
    out.Item("$it$", m_bItalic);
    out.Item("$mp$", m_bMultiPage);
    out.Item("$bt$", m_bBt);
    out.Item("$ah$", m_nAutoHide);
    out.Item("$pc$", m_crPageNumber);
    if (!CShapeComponent::SaveParent(out, pDoc, bAllParent))
        return 0;
    for (const auto& pPage : m_Pages)
        if (!pPage->Save(out))
            return 0;
    return out.Good() ? 1 : 0;
}

int CShapeScrollPane::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeScrollPane";
    const int version = in.Version();
    if (version > 41) {
        if (!in.ExpectTag(line, "$ip$"))
            return 0;
        m_strImagePath = in.ReadText(line);
    }
    if (version > 63) {
        int background = 0, pageNumber = 0;
        if (!in.ReadIntItem(line, "$tbg$", nullptr, nullptr, background) || !ReadFlag(in, line, "$ww$", m_bWordWrap)
            || !ReadFlag(in, line, "$cr$", m_bIgnoreCR) || !ReadFlag(in, line, "$it$", m_bItalic)
            || !ReadFlag(in, line, "$mp$", m_bMultiPage) || !ReadFlag(in, line, "$bt$", m_bBt)
            || !in.ReadIntItem(line, "$ah$", nullptr, nullptr, m_nAutoHide)
            || !in.ReadIntItem(line, "$pc$", nullptr, nullptr, pageNumber))
            return 0;
        m_crTextBackground = static_cast<COLORREF>(background);
        m_crPageNumber = static_cast<COLORREF>(pageNumber);
    }
    return CShapeComponent::LoadParent(in, pDoc, line);
}

// ---------------------------------------------------------------------------
// Copies

CObject* CShapeScrollPane::CopyContent() const
{
    return CComponentContent::Make(
        m_Pages, [](const CContentPage& page, ZivOutStream& out) { page.Save(out); }, {static_cast<long long>(m_crPageNumber)},
        m_strImagePath);
}

void CShapeScrollPane::RestoreContent(const CObject* pContent)
{
    const auto* pCopy = dynamic_cast<const CComponentContent*>(pContent);
    if (!pCopy)
        return;
    DeleteAllPages();
    for (CContentPage* pPage : pCopy->CloneEntries<CContentPage>())
        AddPage(pPage);
    m_crPageNumber = static_cast<COLORREF>(pCopy->GetValue(0));
    m_strImagePath = pCopy->GetPath();
}

CShapeParent* CShapeScrollPane::CloneWithName(LPCTSTR name) const
{
    CShapeParent* p = Clone();
    p->SetName(name);
    return p;
}

void CShapeScrollPane::CopyTo(CShapeParent* pTarget) const
{
    CShapeComponent::CopyTo(pTarget);
    auto* p = dynamic_cast<CShapeScrollPane*>(pTarget);
    if (!p || p == this)
        return;
    p->m_strImagePath = m_strImagePath;
    for (const auto& pPage : m_Pages)
        p->AddPage(pPage->Clone());
}

void CShapeScrollPane::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    auto* p = dynamic_cast<CShapeScrollPane*>(&target);
    if (!p)
        return;
    p->m_bWordWrap = m_bWordWrap;
    p->m_bIgnoreCR = m_bIgnoreCR;
    p->m_bItalic = m_bItalic;
    p->m_bMultiPage = m_bMultiPage;
    p->m_bBt = m_bBt;
    p->m_nAutoHide = m_nAutoHide;
    p->m_crPageNumber = m_crPageNumber;
    p->m_crTextBackground = m_crTextBackground;
}

// ---------------------------------------------------------------------------
// Code

void CShapeScrollPane::WriteSevenColors(CString& text, LPCTSTR prefix) const
{
    WriteColorArray(text, prefix,
                    {m_ScrollTrackColor, m_ScrollBarColor, m_FaceColor, m_ArrowColor, m_BackgroundColor,
                     m_crTextBackground, m_crPageNumber});
}

CString CShapeScrollPane::EscapedContent(const CContentPage& page, BOOL bApostrophes) const
{
    CString content = page.m_strContent;
    if (m_bIgnoreCR)
        content.Remove('\r');
    content.Replace("\\", "\\\\");
    content.Replace("\"", "\\\"");
    if (bApostrophes)
        content.Replace("'", "\\'");
    // A line break left in the content would end the script line; it goes
    // as an escape the string keeps.
    content.Replace("\r", "\\r");
    content.Replace("\n", "\\n");
    return content;
}

CString CShapeScrollPane::PageArguments(const CContentPage& page) const
{
    CString text;
    text.Format("%d,\"", page.m_nContentType);
    text += EscapedContent(page, FALSE) + "\"";
    if (!page.m_bApplyTransition)
        return text;
    CString part;
    part.Format(",%d,%d", page.m_nTransition, static_cast<int>(page.m_fDuration));
    text += part;
    CString lower = page.m_strContent;
    lower.MakeLower();
    if (page.m_nContentType == kContentGraphicFile && lower.Right(4) == ".swf") {
        if (page.m_nWidth != 0 && page.m_nHeight != 0) {
            part.Format(",new flash.geom.Rectangle(0,0,%d,%d)", page.m_nWidth, page.m_nHeight);
            text += part;
        } else {
            QxRunReport().Tell("Re-select the swf file and then export/play again. The Flash 8 component is missing "
                               "some information.",
                               MB_OK, ReportSeverity::kWarning, page.m_strContent);
        }
    }
    return text;
}

void CShapeScrollPane::WriteAS2ClipEvents(CString& text, int width, int height) const
{
    CString line;
    BeginClipEvents(text, width, height);
    WriteSevenColors(text, "c = ");
    WriteBevelArray(text, "s = ");
    line.Format("autoHide = %d;", m_nAutoHide);
    text += line + kComponentLineEnd;
    text += CString("barTrans = true;") + kComponentLineEnd;
    text += CString("}") + kComponentLineEnd;
    text += CString("onClipEvent(load){") + kComponentLineEnd;
    text += "setNewTextFormat(" + TextFormatText() + ");" + kComponentLineEnd;
    line.Format("ignoreCR = %d;", m_bIgnoreCR);
    text += line + kComponentLineEnd;
    line.Format("wordWrap = %d;", m_bWordWrap);
    text += line + kComponentLineEnd;
    const BOOL bSeveral = GetPageCount() > 1;
    if (bSeveral)
        text += CString("pages = new Array();") + kComponentLineEnd;
    for (const auto& pPage : m_Pages) {
        const CString arguments = PageArguments(*pPage);
        text += (bSeveral ? "pages.push([" + arguments + "]);" : "setContent(" + arguments + ");") + kComponentLineEnd;
    }
    if (bSeveral)
        text += CString("setContent(pages,1);") + kComponentLineEnd;
    text += CString("}") + kComponentLineEnd;
}

void CShapeScrollPane::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteSevenColors(text, "var c:Array = ");
    WriteBevelArray(text, "var s:Array = ");
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
    // The face goes into a single-quoted string here.
    CString font = m_FontAlias;
    font.Replace("\\", "\\\\");
    font.Replace("'", "\\'");
    CString line;
    line.Format("defaultTextFormat = new TextFormat('%s',%d,%s,%d,%d);", static_cast<LPCTSTR>(font), m_FontSize,
                static_cast<LPCTSTR>(ScriptHex(m_TextColor)), m_FontWeight == 700 ? 1 : 0, m_bItalic ? 1 : 0);
    text += line + kComponentLineEnd;
    text += "backgroundColor = " + ScriptHex(m_BackgroundColor) + ";" + kComponentLineEnd;
    if (const CContentPage* pFirst = GetPage(0)) {
        line.Format("setContent2(%d,'", pFirst->m_nContentType);
        text += line + EscapedContent(*pFirst, TRUE) + "');" + kComponentLineEnd;
    }
}

CTweenShape* CShapeScrollPane::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                           int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenScrollPane(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
