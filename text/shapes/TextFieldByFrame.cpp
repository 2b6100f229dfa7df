#include "text/shapes/TextFieldByFrame.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/RectFloat.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "text/shapes/TextField.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CTextFieldByFrame, CSymbolByFrame)

CTextField* CTextFieldByFrame::GetTextField() const
{
    return DYNAMIC_DOWNCAST(CTextField, m_pParent);
}

// ---------------------------------------------------------------------------
// Bounds

CRect& CTextFieldByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                                    float f, float g, float h, BOOL bFlag)
{
    (void)scale; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; (void)bFlag;
    rect.left = static_cast<int>(zoom * m_fX) + origin.x;
    rect.top = static_cast<int>(zoom * m_fY) + origin.y;
    rect.right = rect.left + static_cast<int>(zoom * m_fWidth);
    rect.bottom = rect.top + static_cast<int>(zoom * m_fHeight);
    if (rect.right == rect.left)
        ++rect.right;
    if (rect.bottom == rect.top)
        ++rect.bottom;
    return rect;
}

CRect& CTextFieldByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                           float e, float f, float g, float h, BOOL bFlag)
{
    return GetBounds(rect, origin, zoom, scale, c, d, e, f, g, h, bFlag);
}

int CTextFieldByFrame::GetBoundsWidth()
{
    CRect r;
    GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return r.right - r.left;
}

// ---------------------------------------------------------------------------
// Resizing

void CTextFieldByFrame::ScaleAbout(float factor, float px, float py)
{
    m_fX = px - (px - m_fX) * factor;
    m_fY = py - (py - m_fY) * factor;
    m_fWidth *= factor;
    m_fHeight *= factor;
}

void CTextFieldByFrame::ScaleYAbout(float factor, float py)
{
    m_fY = py - (py - m_fY) * factor;
    m_fHeight *= factor;
}

void CTextFieldByFrame::ResizeFromHandles(ShapeByFrame* pReference, float left, float right, float top,
                                          float bottom, float e, float f, float g, float h)
{
    auto* pRef = DYNAMIC_DOWNCAST(CTextFieldByFrame, pReference);
    if (QxMainWindow().nEditBlock != 0 || !IsEditable() || !IsSelected() || pRef == nullptr)
        return;
    const float W = pRef->m_fWidth;
    const float H = pRef->m_fHeight;
    if (W == 0.0f || H == 0.0f)
        return;
    const float x0 = pRef->m_fX;
    const float y0 = pRef->m_fY;
    m_fX = x0 + f * (x0 - left) + e * (right - x0);
    m_fY = y0 + h * (y0 - top) + g * (bottom - y0);
    const float dW = W * f - W * e;
    const float dH = H * h - H * g;
    if (std::fabs(dW) > 1.0f && std::fabs(dH) > 1.0f) {
        m_fWidth = W * (1.0f + f - e);
        m_fHeight = H * (1.0f + h - g);
    } else if (std::fabs(dW) > 1.0f) {
        m_fWidth = W * (1.0f + f - e);
        m_fHeight = H;
    } else {
        m_fWidth = W;
        m_fHeight = H * (1.0f + h - g);
    }
}

void CTextFieldByFrame::StretchFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                                    float g, float h)
{
    ResizeFromHandles(pSnapshot, a, b, c, d, e, f, g, h);
}

// ---------------------------------------------------------------------------
// Changes passed to the definition

void CTextFieldByFrame::SetDeviceFont(LPCTSTR fontName, LPCTSTR text, int italic, int weight, int size,
                                      int charset)
{
    CTextField* p = GetTextField();
    if (p == nullptr || !IsEditable() || !IsSelected())
        return;
    p->SetFontName(fontName);
    p->SetStoredText(text ? text : "");
    p->SetItalic(italic);
    p->SetWeight(weight);
    p->SetFontSize(size);
    p->SetCharset(static_cast<BYTE>(charset & 0xFF));
}

void CTextFieldByFrame::SetSecondFontName(LPCTSTR name)
{
    CTextField* p = GetTextField();
    if (p && IsEditable() && IsSelected())
        p->SetSecondFontName(name);
}

void CTextFieldByFrame::SetVariableName(LPCTSTR name)
{
    CTextField* p = GetTextField();
    if (p && IsEditable() && IsSelected())
        p->SetVariableName(name);
}

void CTextFieldByFrame::SetLeading(int leading)
{
    CTextField* p = GetTextField();
    if (p && IsEditable() && IsSelected())
        p->SetLeading(leading);
}

void CTextFieldByFrame::SetEmbedding(int embedFlags, LPCTSTR otherCharacters)
{
    CTextField* p = GetTextField();
    if (p == nullptr || !IsEditable() || !IsSelected())
        return;
    p->SetEmbedFlags(embedFlags);
    p->SetOtherCharacters(otherCharacters);
}

// ---------------------------------------------------------------------------
// Copies

ShapeByFrame* CTextFieldByFrame::CloneFrame()
{
    auto* pCopy = new CTextFieldByFrame;
    CSymbolByFrame::CopyTo(pCopy);
    pCopy->m_fWidth = m_fWidth;
    pCopy->m_fHeight = m_fHeight;
    return pCopy;
}

ShapeByFrame* CTextFieldByFrame::CloneUnderParent(CShapeParent* pParent)
{
    return CSymbolByFrame::CloneUnderParent(pParent);
}

void CTextFieldByFrame::CopyTo(ShapeByFrame* pTarget)
{
    if (auto* t = DYNAMIC_DOWNCAST(CTextFieldByFrame, pTarget)) {
        t->m_fWidth = m_fWidth;
        t->m_fHeight = m_fHeight;
    }
    CSymbolByFrame::CopyTo(pTarget);
}

// ---------------------------------------------------------------------------
// The "$tfs$" record

int CTextFieldByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTextFieldByFrame pointer");
        return 0;
    }
    out.Line("$tfs$");
    if (!CSymbolByFrame::Write(out, pDoc, bAllParent))
        return 0;
    out.Item("$wd$", static_cast<double>(m_fWidth));
    out.Item("$ht$", static_cast<double>(m_fHeight));
    return out.Good() ? 1 : 0;
}

int CTextFieldByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CSymbolByFrame::Read(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CTextFieldByFrame";
    // The box lies within the reach of a coordinate, as positions do: the
    // paint and the export compute with it in int arithmetic.
    return in.ReadCoordinateItem(line, "$wd$", nullptr, nullptr, m_fWidth)
                   && in.ReadCoordinateItem(line, "$ht$", nullptr, nullptr, m_fHeight)
               ? 1
               : 0;
}
