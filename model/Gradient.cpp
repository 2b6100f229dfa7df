#include "model/Gradient.h"

#include "file/ZivTagStream.h"
#include "model/Marker.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CGradientBand, CObject)
IMPLEMENT_DYNAMIC(CFilterGradientBand, CGradientBand)
IMPLEMENT_DYNAMIC(CGradient, CObject)

// ---------------------------------------------------------------------------
// Bands

int CGradientBand::SaveWithTag(ZivOutStream& out, LPCTSTR tag, LPCTSTR className)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport(CString("bad ") + className + " pointer");
        return 0;
    }
    out.Line(tag);
    out.Item("$col$", m_crColor);
    out.Item("$pos$", m_fPosition);
    out.Item("$tra$", m_nTransparency);
    return out.Good() ? 1 : 0;
}

int CGradientBand::Save(ZivOutStream& out, CZivDoc*)
{
    return SaveWithTag(out, "$gbd$", "CGradientBand");
}

int CGradientBand::Load(ZivInStream& in, CZivDoc*, char* line)
{
    in.Context().m_LoadingClass = "CGradientBand";
    int color = 0;
    if (!in.ReadIntItem(line, "$col$", nullptr, nullptr, color))
        return 0;
    m_crColor = static_cast<COLORREF>(color);
    if (!in.ExpectTag(line, "$pos$"))
        return 0;
    // A stop lies on the gradient (0 to 1) and is 0 to 255 transparent; the
    // colour tables and the export index with both.
    const double position = in.ReadReal(line);
    if (!(position >= 0.0 && position <= 1.0)) {
        ZivTagStreamError::BadValue("$pos$", "CGradientBand");
        return 0;
    }
    m_fPosition = position;
    if (!in.ReadIntItem(line, "$tra$", nullptr, nullptr, m_nTransparency, 0, 255))
        return 0;
    return 1;
}

void CGradientBand::CopyTo(CGradientBand* pOther) const
{
    pOther->m_nTransparency = m_nTransparency;
    pOther->m_fPosition = m_fPosition;
    pOther->m_crColor = m_crColor;
}

CGradientBand* CGradientBand::Clone() const
{
    CGradientBand* p = new CGradientBand;
    CopyTo(p);
    return p;
}

CMarker* CGradientBand::ToMarker() const
{
    auto* pMarker = new CMarker;
    pMarker->m_crColor = m_crColor;
    pMarker->m_fPosition = static_cast<float>(m_fPosition);
    pMarker->m_nTransparency = GetTransparencyPercent();
    return pMarker;
}

int CFilterGradientBand::Save(ZivOutStream& out, CZivDoc*)
{
    return SaveWithTag(out, "$fbd$", "CFilterGradientBand");
}

int CFilterGradientBand::SaveSecond(ZivOutStream& out, CZivDoc*)
{
    return SaveWithTag(out, "$fbi$", "CFilterGradientBand");
}

int CFilterGradientBand::SaveThird(ZivOutStream& out, CZivDoc*)
{
    return SaveWithTag(out, "$fbo$", "CFilterGradientBand");
}

CGradientBand* CFilterGradientBand::Clone() const
{
    CFilterGradientBand* p = new CFilterGradientBand;
    CopyTo(p);
    return p;
}

// ---------------------------------------------------------------------------
// Gradient

const int* CGradientTable::Zeros()
{
    static const int zeros[256] = {};
    return zeros;
}

// The tables start cleared (made cleared when first written); a build
// writes only what its bands cover.
CGradient::CGradient()
    : m_nValid(1), m_bLinear(1), m_fScaleX(1.0f), m_fScaleY(1.0f), m_fRotateB(0.0f), m_fRotateC(0.0f),
      m_fTranslateX(0.5f), m_fTranslateY(0.5f)
{
}

CGradient::~CGradient()
{
    for (int i = m_Bands.GetSize() - 1; i >= 0; --i)
        delete m_Bands.GetAt(i);
    m_Bands.RemoveAll();
}

CGradient* CGradient::Clone() const
{
    CGradient* p = new CGradient;
    for (int i = 0; i < m_Bands.GetSize(); ++i) {
        if (m_Bands.GetAt(i))
            p->AddBand(m_Bands.GetAt(i)->Clone());
    }
    p->m_bLinear = m_bLinear;
    p->m_fScaleX = m_fScaleX;
    p->m_fScaleY = m_fScaleY;
    p->m_fRotateB = m_fRotateB;
    p->m_fRotateC = m_fRotateC;
    p->m_fTranslateX = m_fTranslateX;
    p->m_fTranslateY = m_fTranslateY;
    return p;
}

void CGradient::BuildColorTable(int fade)
{
    int* tables[4] = {m_Red, m_Green, m_Blue, m_Transparency};
    auto put = [&](int j, const int values[4]) {
        if (j < 0 || j > 255)
            return;
        for (int k = 0; k < 4; ++k)
            tables[k][j] = values[k];
    };

    int previous[4] = {0, 0, 0, 0};
    double previousPosition = 0.0;
    BOOL bFirst = 1;
    const int count = m_Bands.GetSize();
    for (int b = 0; b < count; ++b) {
        const CGradientBand* pBand = m_Bands.GetAt(b);
        if (!pBand)
            continue;
        const COLORREF c = pBand->m_crColor;
        const double p = pBand->m_fPosition;
        int t = pBand->m_nTransparency;
        if (fade > 0) {
            t = t + (((255 - t) * fade) >> 8);
            t = t < 0 ? 0 : (t > 255 ? 255 : t);
        }
        const int values[4] = {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                               static_cast<int>((c >> 16) & 0xFF), t};
        if (bFirst && p > 0.0) {
            const int e = static_cast<int>(255 * p);
            for (int j = 0; j <= e && j <= 255; ++j)
                put(j, values);
        } else if (!bFirst) {
            const int s = static_cast<int>(255 * previousPosition);
            const int e = static_cast<int>(255 * p);
            if (s >= e)
                continue;   // the band is skipped altogether
            const int n = e - s;
            int steps[4];
            for (int k = 0; k < 4; ++k)
                steps[k] = ((values[k] - previous[k]) * 256) / n;
            for (int j = s; j <= e; ++j) {
                int ramp[4];
                for (int k = 0; k < 4; ++k)
                    ramp[k] = previous[k] + ((steps[k] * (j - s)) >> 8);
                put(j, ramp);
            }
        }
        bFirst = 0;
        if (b == count - 1 && p < 1.0) {
            for (int j = static_cast<int>(255 * p); j <= 255; ++j)
                put(j, values);
        }
        for (int k = 0; k < 4; ++k)
            previous[k] = values[k];
        previousPosition = p;
    }
}

int CGradient::RadialIndex(int distanceSquared)
{
    if (distanceSquared <= 0)
        return 0;
    if (distanceSquared >= 65025)
        return 255;
    int r = static_cast<int>(std::sqrt(static_cast<double>(distanceSquared)));
    // Exact integer square root.
    while (r * r > distanceSquared)
        --r;
    while ((r + 1) * (r + 1) <= distanceSquared)
        ++r;
    return r;
}

int CGradient::SaveAsShapeGradient(ZivOutStream& out, CZivDoc* pDoc)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CGradient pointer");
        return 0;
    }
    out.Line("$gra$");
    return SaveBody(out, pDoc);
}

int CGradient::SaveAsSample(ZivOutStream& out, CZivDoc* pDoc)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CGradient pointer");
        return 0;
    }
    out.Line("$gsa$");
    return SaveBody(out, pDoc);
}

int CGradient::SaveBody(ZivOutStream& out, CZivDoc* pDoc)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CGradient pointer");
        return 0;
    }
    out.Item("$lin$", m_bLinear);
    out.Item("$gxt$", static_cast<double>(m_fTranslateX));
    out.Item("$gyt$", static_cast<double>(m_fTranslateY));
    out.Item("$gsx$", static_cast<double>(m_fScaleX));
    out.Item("$gsy$", static_cast<double>(m_fScaleY));
    out.Item("$grb$", static_cast<double>(m_fRotateB));
    out.Item("$grc$", static_cast<double>(m_fRotateC));
    for (int i = 0; i < m_Bands.GetSize(); ++i) {
        CGradientBand* pBand = m_Bands.GetAt(i);
        if (!pBand || !pBand->Save(out, pDoc)) {
            out.Context().WriteBugReport("m_GradientBands -- pBand->Save(out)");
            return 0;
        }
    }
    return out.Good() ? 1 : 0;
}

int CGradient::Load(ZivInStream& in, CZivDoc*, char* line)
{
    in.Context().m_LoadingClass = "CGradient";
    if (!in.ReadIntItem(line, "$lin$", nullptr, nullptr, m_bLinear, 1))
        return 0;
    return in.ReadRealItem(line, "$gxt$", nullptr, nullptr, m_fTranslateX)
           && in.ReadRealItem(line, "$gyt$", nullptr, nullptr, m_fTranslateY)
           && in.ReadRealItem(line, "$gsx$", nullptr, nullptr, m_fScaleX)
           && in.ReadRealItem(line, "$gsy$", nullptr, nullptr, m_fScaleY)
           && in.ReadRealItem(line, "$grb$", nullptr, nullptr, m_fRotateB)
           && in.ReadRealItem(line, "$grc$", nullptr, nullptr, m_fRotateC);
}
