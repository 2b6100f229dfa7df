#include "text/shapes/TextFieldByFrame.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/RectFloat.h"
#include "model/ShapeParent.h"
#include "view/Mask.h"
#include "text/shapes/TextField.h"
#include "view/DibSurface.h"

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
// Painting

void CTextFieldByFrame::Paint(ShapePaintArgs& a)
{
    CTextField* p = GetTextField();
    CDibSurface* pSurface = a.pSurface;
    if (p == nullptr || pSurface == nullptr || !p->m_bVisible)
        return;
    if (p->IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (p->IsShowingMasking() && !a.bMaskPass)
            return;
    }
    const float zoom = a.zoom;
    pSurface->SetLineColor(p->GetBorder() ? RGB(0, 0, 0) : RGB(153, 153, 153));
    pSurface->SetLineWidth(1);
    const int left = static_cast<int>(zoom * m_fX) + a.origin.x;
    const int top = static_cast<int>(zoom * m_fY) + a.origin.y;
    int right = left + static_cast<int>(zoom * m_fWidth);
    const int bottom = top + static_cast<int>(zoom * m_fHeight);
    pSurface->DrawFrame(left, top, right, bottom);

    if (p->GetScrollBar() && m_fHeight > 2.0f * static_cast<float>(p->GetSliderWidth())) {
        int v[14];
        p->GetScrollBarValues(v);
        const int sw = static_cast<int>(zoom * static_cast<float>(v[0]));
        const int sb = static_cast<int>(zoom * static_cast<float>(v[1]));
        const int tw = static_cast<int>(zoom * static_cast<float>(v[7]));
        const int tb = static_cast<int>(zoom * static_cast<float>(v[8]));
        auto alpha = [](int transparency) { return std::clamp(255 - transparency, 0, 255); };
        auto blend = [&](int x, int y, int w, int h, int color, int transparency) {
            const auto c = static_cast<COLORREF>(color);
            pSurface->BlendRect(x, y, w, h, GetRValue(c), GetGValue(c), GetBValue(c), alpha(transparency));
        };
        const int x0 = right - tw - 1;
        const int y0 = top + 1;
        const int H = bottom - top - 2;
        if (v[11])
            blend(x0, y0, tw, H, v[12], v[13]);
        if (tb > 0) {
            blend(x0, y0, tb, H, v[9], v[10]);
            blend(x0 + tw - tb, y0, tb, H, v[9], v[10]);
            blend(x0 + tb, y0, tw - 2 * tb, tb, v[9], v[10]);
            blend(x0 + tb, y0 + H - tb, tw - 2 * tb, tb, v[9], v[10]);
        }
        const int d = static_cast<int>(static_cast<float>(tw - sw) * 0.5f);
        if (v[4])
            blend(x0 + d, y0 + tb, sw, sw, v[5], v[6]);
        if (sb > 0) {
            blend(x0 + d, y0 + tb, sb, sw, v[2], v[3]);
            blend(x0 + d + sw - sb, y0 + tb, sb, sw, v[2], v[3]);
            blend(x0 + d + sb, y0 + tb, sw - 2 * sb, sb, v[2], v[3]);
            blend(x0 + d + sb, y0 + tb + sw - sb, sw - 2 * sb, sb, v[2], v[3]);
        }
        right = right - tw - 1;
    }

    const int right1 = right - 1;
    const int bottom1 = bottom - 1;
    pSurface->ThickLine(left, top, right1, bottom1, RGB(0, 0, 0), 1, 0);
    pSurface->ThickLine(right1, top, left, bottom1, RGB(0, 0, 0), 1, 0);
    if (a.pDirty) {
        a.pDirty->left = static_cast<float>(left);
        a.pDirty->right = static_cast<float>(right1);
        a.pDirty->top = static_cast<float>(top);
        a.pDirty->bottom = static_cast<float>(bottom1);
    }

    if (!a.bNoMarks) {
        CRect box;
        GetBounds(box, a.origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        const int margin = static_cast<int>(zoom * 4.0f);
        if (p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
            || p->HasCssEffectFlag() || p->GetBlendMode() > 1)
            DrawRectOutline(pSurface, box, margin, RGB(150, 130, 255));
        else if (p->HasTransition() || p->HasSpinRotate())
            DrawRectOutline(pSurface, box, margin, RGB(0, 155, 70));
        DrawNameLabel(a.pDoc, pSurface, box.left, box.right, box.top, 12);
    }
}

// ---------------------------------------------------------------------------
// The "$tfs$" record

int CTextFieldByFrame::Write(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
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

int CTextFieldByFrame::Read(ZivInStream& in, CZivDoc* pDoc, char* line)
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
