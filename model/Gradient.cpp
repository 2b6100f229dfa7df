#include "model/Gradient.h"

#include "file/ZivTagStream.h"
#include "model/Marker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>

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
    out.LineAndItems(tag, "$col$", m_crColor, "$pos$", m_fPosition, "$tra$", m_nTransparency);
    return out.Good() ? 1 : 0;
}

int CGradientBand::Save(ZivOutStream& out, CZivProjectFile*)
{
    return SaveWithTag(out, "$gbd$", "CGradientBand");
}

int CGradientBand::Load(ZivInStream& in, CZivProjectFile*, char* line)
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

CGradientBand* CGradientBand::CopyInto(void* place) const
{
    return new (place) CGradientBand(*this);
}

CMarker* CGradientBand::ToMarker() const
{
    auto* pMarker = new CMarker;
    pMarker->m_crColor = m_crColor;
    pMarker->m_fPosition = static_cast<float>(m_fPosition);
    pMarker->m_nTransparency = GetTransparencyPercent();
    return pMarker;
}

int CFilterGradientBand::Save(ZivOutStream& out, CZivProjectFile*)
{
    return SaveWithTag(out, "$fbd$", "CFilterGradientBand");
}

int CFilterGradientBand::SaveSecond(ZivOutStream& out, CZivProjectFile*)
{
    return SaveWithTag(out, "$fbi$", "CFilterGradientBand");
}

int CFilterGradientBand::SaveThird(ZivOutStream& out, CZivProjectFile*)
{
    return SaveWithTag(out, "$fbo$", "CFilterGradientBand");
}

CGradientBand* CFilterGradientBand::Clone() const
{
    CFilterGradientBand* p = new CFilterGradientBand;
    CopyTo(p);
    return p;
}

// A filter band takes the room of a plain one in a band list.
static_assert(sizeof(CFilterGradientBand) == sizeof(CGradientBand)
              && alignof(CFilterGradientBand) == alignof(CGradientBand));

CGradientBand* CFilterGradientBand::CopyInto(void* place) const
{
    return new (place) CFilterGradientBand(*this);
}

// ---------------------------------------------------------------------------
// Band list

CGradientBandList::CGradientBandList(const CGradientBandList& other)
{
    for (int i = 0; i < other.GetSize(); ++i)
        Add(*other.GetAt(i));
}

bool CGradientBandList::InRoom(const CGradientBand* p) const
{
    const std::less<const void*> before;
    const void* at = p;
    if (!before(at, m_Inline) && before(at, m_Inline + kInline))
        return true;
    return m_pMore && !before(at, m_pMore.get()) && before(at, m_pMore.get() + (m_nCapacity - kInline));
}

void CGradientBandList::Grow()
{
    if (m_nSize < m_nCapacity)
        return;
    // The block doubles: the bands in the old block are copied over and
    // end there; bands on the heap keep their place.
    const int capacity = m_nCapacity * 2;
    std::unique_ptr<Slot[]> pMore(new Slot[static_cast<size_t>(capacity - kInline)]);
    std::unique_ptr<CGradientBand*[]> pBands(new CGradientBand*[static_cast<size_t>(capacity)]);
    for (int i = 0; i < m_nSize; ++i) {
        CGradientBand* p = m_pBands[i];
        if (i >= kInline && InRoom(p)) {
            pBands[i] = p->CopyInto(&pMore[i - kInline]);
            p->~CGradientBand();
        } else {
            pBands[i] = p;
        }
    }
    m_pMore = std::move(pMore);
    m_pMoreBands = std::move(pBands);
    m_pBands = m_pMoreBands.get();
    m_nCapacity = capacity;
}

CGradientBand& CGradientBandList::Add(const CGradientBand& band)
{
    Grow();
    void* place = m_nSize < kInline ? static_cast<void*>(&m_Inline[m_nSize])
                                    : static_cast<void*>(&m_pMore[m_nSize - kInline]);
    CGradientBand* p = band.CopyInto(place);
    m_pBands[m_nSize++] = p;
    return *p;
}

void CGradientBandList::Adopt(CGradientBand* pBand)
{
    if (!pBand)
        return;
    Grow();
    m_pBands[m_nSize++] = pBand;
}

void CGradientBandList::RemoveAll()
{
    for (int i = m_nSize - 1; i >= 0; --i) {
        CGradientBand* p = m_pBands[i];
        if (InRoom(p))
            p->~CGradientBand();
        else
            delete p;
    }
    m_nSize = 0;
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

CGradient::~CGradient() = default;

CGradient* CGradient::Clone() const
{
    CGradient* p = new CGradient;
    for (int i = 0; i < m_Bands.GetSize(); ++i)
        p->m_Bands.Add(*m_Bands.GetAt(i));
    p->m_bLinear = m_bLinear;
    p->m_fScaleX = m_fScaleX;
    p->m_fScaleY = m_fScaleY;
    p->m_fRotateB = m_fRotateB;
    p->m_fRotateC = m_fRotateC;
    p->m_fTranslateX = m_fTranslateX;
    p->m_fTranslateY = m_fTranslateY;
    return p;
}

// The bands in order: a first band past the start fills the entries before
// it with its colour; each later band ramps from the band before it in 8.8
// fixed point steps (a band that does not advance is skipped altogether);
// a last band before the end fills the entries after it. run(first, last,
// from, steps) gets each run: entry j of first..last (those within 0..255
// are written) takes from[k] + ((steps[k] * (j - first)) >> 8) in table k,
// or from[k] where steps is null.
template <class Run>
void CGradient::WalkBands(int fade, Run run) const
{
    int previous[4] = {0, 0, 0, 0};
    double previousPosition = 0.0;
    BOOL bFirst = 1;
    const int count = m_Bands.GetSize();
    for (int b = 0; b < count; ++b) {
        const CGradientBand* pBand = m_Bands.GetAt(b);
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
            run(0, static_cast<int>(255 * p), values, nullptr);
        } else if (!bFirst) {
            const int s = static_cast<int>(255 * previousPosition);
            const int e = static_cast<int>(255 * p);
            if (s >= e)
                continue;   // the band is skipped altogether
            const int n = e - s;
            int steps[4];
            for (int k = 0; k < 4; ++k)
                steps[k] = ((values[k] - previous[k]) * 256) / n;
            run(s, e, previous, steps);
        }
        bFirst = 0;
        if (b == count - 1 && p < 1.0)
            run(static_cast<int>(255 * p), 255, values, nullptr);
        for (int k = 0; k < 4; ++k)
            previous[k] = values[k];
        previousPosition = p;
    }
}

unsigned long long CGradient::TableWrites() const
{
    return m_Red.GetWriteCount() + m_Green.GetWriteCount() + m_Blue.GetWriteCount()
           + m_Transparency.GetWriteCount();
}

bool CGradient::IsBuiltFrom(int fade) const
{
    if (!m_bBuilt || fade != m_nBuiltFade || TableWrites() != m_nBuiltWrites
        || static_cast<size_t>(m_Bands.GetSize()) != m_BuiltBands.size())
        return false;
    for (int i = 0; i < m_Bands.GetSize(); ++i) {
        const CGradientBand* pBand = m_Bands.GetAt(i);
        if (!(m_BuiltBands[static_cast<size_t>(i)]
              == BuiltBand{pBand->m_crColor, pBand->m_fPosition, pBand->m_nTransparency}))
            return false;
    }
    return true;
}

void CGradient::BuildColorTable(int fade)
{
    // A repaint builds every gradient's tables: most of the time from what
    // they were built from before.
    if (IsBuiltFrom(fade))
        return;
    m_BuiltBands.clear();
    for (int i = 0; i < m_Bands.GetSize(); ++i) {
        const CGradientBand* pBand = m_Bands.GetAt(i);
        m_BuiltBands.push_back(BuiltBand{pBand->m_crColor, pBand->m_fPosition, pBand->m_nTransparency});
    }
    m_nBuiltFade = fade;
    int* tables[4] = {m_Red, m_Green, m_Blue, m_Transparency};
    WalkBands(fade, [&](int first, int last, const int from[4], const int* steps) {
        const int lo = std::max(first, 0), hi = std::min(last, 255);
        if (lo > hi)
            return;
        // One table at a time, a run of entries each: the loops vectorise.
        for (int k = 0; k < 4; ++k) {
            int* const pTable = tables[k];
            const int base = from[k];
            if (!steps) {
                std::fill(pTable + lo, pTable + hi + 1, base);
                continue;
            }
            const int step = steps[k];
            for (int j = lo; j <= hi; ++j)
                pTable[j] = base + ((step * (j - first)) >> 8);
        }
    });
    m_nBuiltWrites = TableWrites();
    m_bBuilt = true;
}

struct CGradient::PaintForms
{
    // The gradients sharing the forms may be painted on different threads.
    std::mutex mutex;
    std::shared_ptr<const void> forms[kPaintFormKeys];
};

std::shared_ptr<CGradient::PaintForms> CGradient::JoinedForms() const
{
    return m_pPaintForms && m_nPaintFormWrites == TableWrites() ? m_pPaintForms : nullptr;
}

std::shared_ptr<const void> CGradient::GetPaintForm(int nKey) const
{
    const std::shared_ptr<PaintForms> pForms = JoinedForms();
    if (!pForms || nKey < 0 || nKey >= kPaintFormKeys)
        return nullptr;
    const std::lock_guard<std::mutex> lock(pForms->mutex);
    return pForms->forms[nKey];
}

void CGradient::KeepPaintForm(int nKey, std::shared_ptr<const void> pForm) const
{
    if (nKey < 0 || nKey >= kPaintFormKeys)
        return;
    std::shared_ptr<PaintForms> pForms = JoinedForms();
    if (!pForms) {
        // The tables were written since: what the others share is not
        // theirs any more.
        pForms = std::make_shared<PaintForms>();
        m_pPaintForms = pForms;
        m_nPaintFormWrites = TableWrites();
    }
    const std::lock_guard<std::mutex> lock(pForms->mutex);
    pForms->forms[nKey] = std::move(pForm);
}

void CGradient::TakeBuiltTables(const CGradient& built)
{
    CGradientTable* mine[4] = {&m_Red, &m_Green, &m_Blue, &m_Transparency};
    const CGradientTable* theirs[4] = {&built.m_Red, &built.m_Green, &built.m_Blue, &built.m_Transparency};
    for (int k = 0; k < 4; ++k) {
        const int* pFrom = *theirs[k];
        std::memcpy(static_cast<int*>(*mine[k]), pFrom, 256 * sizeof(int));
    }
    m_bBuilt = built.m_bBuilt && built.IsBuiltFrom(built.m_nBuiltFade);
    m_nBuiltFade = built.m_nBuiltFade;
    m_BuiltBands = built.m_BuiltBands;
    m_nBuiltWrites = TableWrites();
    // The forms kept of the tables go with them; the built gradient keeps
    // a share it did not have yet, so that what a painter keeps for one
    // reaches all.
    std::shared_ptr<PaintForms> pForms = built.JoinedForms();
    if (!pForms) {
        pForms = std::make_shared<PaintForms>();
        built.m_pPaintForms = pForms;
        built.m_nPaintFormWrites = built.TableWrites();
    }
    m_pPaintForms = std::move(pForms);
    m_nPaintFormWrites = TableWrites();
}

BOOL CGradient::BuildCoversEveryEntry() const
{
    char covered[256] = {};
    WalkBands(0, [&](int first, int last, const int*, const int*) {
        const int lo = std::max(first, 0), hi = std::min(last, 255);
        if (lo <= hi)
            std::memset(covered + lo, 1, static_cast<size_t>(hi - lo + 1));
    });
    return std::memchr(covered, 0, sizeof covered) == nullptr;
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

int CGradient::SaveAsShapeGradient(ZivOutStream& out, CZivProjectFile* pDoc)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CGradient pointer");
        return 0;
    }
    out.Line("$gra$");
    return SaveBody(out, pDoc);
}

int CGradient::SaveAsSample(ZivOutStream& out, CZivProjectFile* pDoc)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CGradient pointer");
        return 0;
    }
    out.Line("$gsa$");
    return SaveBody(out, pDoc);
}

int CGradient::SaveBody(ZivOutStream& out, CZivProjectFile* pDoc)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CGradient pointer");
        return 0;
    }
    out.Items("$lin$", m_bLinear, "$gxt$", static_cast<double>(m_fTranslateX), "$gyt$", static_cast<double>(m_fTranslateY),
              "$gsx$", static_cast<double>(m_fScaleX), "$gsy$", static_cast<double>(m_fScaleY), "$grb$",
              static_cast<double>(m_fRotateB), "$grc$", static_cast<double>(m_fRotateC));
    for (int i = 0; i < m_Bands.GetSize(); ++i) {
        CGradientBand* pBand = m_Bands.GetAt(i);
        if (!pBand || !pBand->Save(out, pDoc)) {
            out.Context().WriteBugReport("m_GradientBands -- pBand->Save(out)");
            return 0;
        }
    }
    return out.Good() ? 1 : 0;
}

int CGradient::Load(ZivInStream& in, CZivProjectFile*, char* line)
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
