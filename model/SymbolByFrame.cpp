#include "model/SymbolByFrame.h"

#include "file/ZivTagStream.h"
#include "model/ShapeParent.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CSymbolByFrame, ShapeByFrame)

CSymbolByFrame::CSymbolByFrame(CShapeParent* pParent)
{
    if (pParent)
        SetParent(pParent);
}

int CSymbolByFrame::SaveByFrame(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CSymbolByFrame pointer");
        return 0;
    }
    if (!ShapeByFrame::Write(out, pDoc, bAllParent))
        return 0;
    out.Item("$sx$", static_cast<double>(m_fScaleX));
    out.Item("$sy$", static_cast<double>(m_fScaleY));
    out.Item("$cos$", static_cast<double>(m_fSkew0));
    out.Item("$sin$", static_cast<double>(m_fSkew1));
    return out.Good() ? 1 : 0;
}

int CSymbolByFrame::LoadByFrame(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!ShapeByFrame::Read(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CSymbolByFrame";
    in.ReadLine(line);
    if (std::strcmp(line, "$sx$") != 0 && std::strcmp(line, "$scale$") != 0 && std::strcmp(line, "$sc$") != 0) {
        ZivTagStreamError::ExpectedTag("$sx$", ctx.m_LoadingClass);
        return 0;
    }
    m_fScaleX = static_cast<float>(in.ReadReal(line));
    m_fScaleY = m_fScaleX;
    if (ctx.m_FileVersion >= 9 && !in.ReadRealItem(line, "$sy$", nullptr, nullptr, m_fScaleY))
        return 0;
    if (ctx.m_FileVersion >= 10
        && (!in.ReadRealItem(line, "$cos$", nullptr, nullptr, m_fSkew0)
            || !in.ReadRealItem(line, "$sin$", nullptr, nullptr, m_fSkew1)))
        return 0;
    return 1;
}

void CSymbolByFrame::CopyTo(ShapeByFrame* pTarget)
{
    if (pTarget == nullptr)
        return;
    ShapeByFrame::CopyTo(pTarget);
    pTarget->SetScaleX(m_fScaleX);
    pTarget->SetScaleY(m_fScaleY);
    pTarget->SetRotateSkew0(m_fSkew0);
    pTarget->SetRotateSkew1(m_fSkew1);
}

ShapeByFrame* CSymbolByFrame::CloneOnParent(CShapeParent* pParent)
{
    ShapeByFrame* pCopy = CloneFrame();
    if (pCopy && pParent)
        pCopy->SetParent(pParent);
    return pCopy;
}
