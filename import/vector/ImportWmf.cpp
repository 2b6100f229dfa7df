#include "import/vector/ImportWmf.h"

#include "import/vector/VectorImportEntry.h"
#include "import/vector/WmfOptionsDlg.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;

enum : unsigned int {
    kSetMapMode = 0x0103,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kPolyPolygon = 0x0538,
    kRectangle = 0x041B,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kEllipse = 0x0418,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePen = 0x02FA,
    kCreateBrush = 0x02FC,
    kCreatePatternBrush = 0x0142,
    kCreatePalette = 0x00F7,
    kCreateFont = 0x02FB,
    kCreateRegion = 0x06FF,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
};

uint32_t Word32(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16
           | static_cast<uint32_t>(b[at + 3]) << 24;
}

unsigned int Word16(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<unsigned int>(b[at]) | static_cast<unsigned int>(b[at + 1]) << 8;
}

int Signed16(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(Word16(b, at)));
}

} // namespace

CImportWmf::CImportWmf(CZivMovie& movie, const CString& path, int nSmoothing)
    : m_movie(movie), m_strPath(path), m_nSmoothing(nSmoothing), m_Objects(kObjectCount)
{
}

BOOL CImportWmf::IsPlaceable(const std::vector<unsigned char>& file)
{
    return file.size() >= 4 && Word32(file, 0) == kPlaceableKey;
}

int CImportWmf::Import()
{
    Mapping map;
    m_bPlaceable = FALSE;
    BOOL bOpen = QxReadWholeFile(m_strPath, m_File);
    if (bOpen && IsPlaceable(m_File)) {
        // The placeable header, then the metafile's own.
        bOpen = m_File.size() >= 40;
        if (bOpen) {
            const int left = Signed16(m_File, 6), top = Signed16(m_File, 8);
            const int right = Signed16(m_File, 10), bottom = Signed16(m_File, 12);
            const int inch = static_cast<int>(Word16(m_File, 14));
            bOpen = inch > 0;
            if (bOpen) {
                map.xScale = inch / kPixelsPerInchX;
                map.width = std::abs(right - left) / static_cast<double>(inch) * kPixelsPerInchX;
                map.yScale = inch / kPixelsPerInchY;
                map.height = std::abs(bottom - top) / static_cast<double>(inch) * kPixelsPerInchY;
            }
        }
        m_bPlaceable = TRUE;
        m_nFirstRecord = 40;
    } else {
        m_nFirstRecord = 18;
    }
    const size_t header = m_nFirstRecord - 18;
    if (bOpen)
        bOpen = m_File.size() >= m_nFirstRecord && Word16(m_File, header + 2) == 9;
    if (!bOpen) {
        AfxMessageBox("A problem, couldn't open wmf", MB_OK);
        return -1;
    }
    m_nLargestRecord = Word32(m_File, header + 12);

    CKeyFrame* pFrame = m_movie.GetCurrentKeyFrame();
    if (!pFrame)
        return -1;
    CMetafileShapes shapes(m_movie, *pFrame, m_nSmoothing);
    m_pShapes = &shapes;
    ReadRecords(map, TRUE);
    ReadRecords(map, FALSE);
    m_pShapes = nullptr;
    m_File.clear();
    if (m_bDrawingSeen)
        return 0;
    AfxMessageBox("No vector drawing commands encountered. Most likely bitmap based clipart.", MB_OK);
    return -1;
}

int CImportWmf::ReadRecords(Mapping& map, BOOL bMappingPass)
{
    map.curX = map.curY = map.winOrgX = map.winOrgY = 0.0;
    map.vpOrgX = map.vpOrgY = map.vpExtX = map.vpExtY = map.winExtX = map.winExtY = 0;
    map.mode = 6;
    map.bMappingPass = bMappingPass;
    const size_t length = m_File.size();
    for (size_t at = m_nFirstRecord; at + 6 <= length;) {
        const uint32_t size = Word32(m_File, at);
        const unsigned int function = Word16(m_File, at + 4);
        if (size == 0) {
            AfxMessageBox("size was 0, giving up now silently", MB_OK);
            break;
        }
        if (size > m_nLargestRecord || size < 3) {
            // Not read: reading goes on after its function word.
            at += 6;
            if (function == 0)
                break;
            continue;
        }
        // The parameters the record carries, as far as the file has them.
        Params p;
        p.data = m_File.data() + at + 6;
        p.count = std::min<size_t>(size - 3, (length - at - 6) / 2);
        switch (function) {
        case kSetMapMode:
            if (p.Has(1)) {
                map.mode = p[0];
                ComputeScale(map);
            }
            break;
        case kSetWindowOrg:
            if (p.Has(2))
                map.winOrgX = p[1], map.winOrgY = p[0];
            break;
        case kSetWindowExt:
            if (p.Has(2)) {
                map.winExtX = p[1], map.winExtY = p[0];
                ComputeScale(map);
            }
            break;
        case kSetViewportOrg:
            if (p.Has(2))
                map.vpOrgX = p[1], map.vpOrgY = p[0];
            break;
        case kSetViewportExt:
            if (p.Has(2)) {
                map.vpExtX = p[1], map.vpExtY = p[0];
                ComputeScale(map);
            }
            break;
        default:
            if (!bMappingPass)
                OnDrawingRecord(map, function, p);
            break;
        }
        if (function == 0)
            break;
        at += static_cast<size_t>(size) * 2;
    }
    ComputeScale(map);
    return 0;
}

void CImportWmf::ComputeScale(Mapping& map) const
{
    if (map.width != 0.0 && m_bPlaceable) {
        // A window without extent keeps the placeable header's scale.
        if (map.winExtX != 0)
            map.xScale = map.yScale = map.winExtX / map.width;
        return;
    }
    const double P = 640.0 / 297.0;
    const double Q = 640.0 / (297.0 / 25.4);
    const double twips = 1.0 / (Q / (map.winExtX < 400 || map.winExtY < 400 ? 100.0 : 1440.0));
    double scale = map.xScale;
    switch (map.mode) {
    case 1: scale = 1.0; break;
    case 2: scale = 1.0 / (P / 10.0); break;
    case 3: scale = 1.0 / (P / 100.0); break;
    case 4: scale = 1.0 / (Q / 100.0); break;
    case 5: scale = 1.0 / (Q / 1000.0); break;
    case 6: scale = twips; break;
    case 7:
    case 8:
        scale = map.vpExtX != 0 && map.winExtX != 0 ? static_cast<double>(map.vpExtX) / map.winExtX : twips;
        break;
    default: break;
    }
    if (scale != 0.0 && std::isfinite(scale))
        map.xScale = map.yScale = scale;
    map.width = map.winExtX == 0 ? 800.0 : std::abs(std::trunc(map.winExtX / map.xScale));
    map.height = map.winExtY == 0 ? 600.0 : std::abs(std::trunc(map.winExtY / map.yScale));
}

int CImportWmf::FindFreeObjectSlot() const
{
    for (int i = 0; i < kObjectCount; ++i)
        if (m_Objects[i].kind == 0)
            return i;
    return -1;
}

COLORREF CImportWmf::BrushColor() const
{
    return QxMetaObjectColor(QxMetaObjectOf(m_Objects, m_nCurBrush, 2));
}

COLORREF CImportWmf::PenColor() const
{
    return QxMetaObjectColor(QxMetaObjectOf(m_Objects, m_nCurPen, 1));
}

int CImportWmf::PenWidth() const
{
    const MetaObject* pPen = QxMetaObjectOf(m_Objects, m_nCurPen, 1);
    return pPen ? pPen->width : 0;
}

void CImportWmf::OnDrawingRecord(Mapping& map, unsigned int function, const Params& p)
{
    const auto create = [&](int kind, const Params* pColor, size_t colorAt) {
        const int slot = FindFreeObjectSlot();
        if (slot < 0)
            return static_cast<MetaObject*>(nullptr);
        MetaObject& o = m_Objects[slot];
        o.kind = kind;
        if (pColor) {
            const unsigned int rg = static_cast<uint16_t>((*pColor)[colorAt]);
            const unsigned int b = static_cast<uint16_t>((*pColor)[colorAt + 1]);
            o.red = static_cast<int>(rg & 0xFF);
            o.green = static_cast<int>(rg >> 8);
            o.blue = static_cast<int>(b & 0xFF);
        }
        return &o;
    };
    switch (function) {
    case kPolyPolygon:
        m_bDrawingSeen = TRUE;
        AddPolyPolygon(map, p);
        break;
    case kRectangle:
        m_bDrawingSeen = TRUE;
        AddRectangle(map, p);
        break;
    case kPolygon:
        m_bDrawingSeen = TRUE;
        AddPolygon(map, p);
        break;
    case kPolyline:
        m_bDrawingSeen = TRUE;
        AddPolyline(map, p);
        break;
    case kEllipse:
        m_bDrawingSeen = TRUE;
        AddEllipse(map, p);
        break;
    case kLineTo:
        m_bDrawingSeen = TRUE;
        if (!p.Has(2))
            break;
        if (NSidedByFrame* pShape = m_pShapes->NewShape(FALSE, m_crLineBody, PenWidth(), PenColor(), FALSE)) {
            pShape->AddLineVertex(static_cast<float>(map.curX), static_cast<float>(map.curY), 0);
            pShape->AddLineVertex(static_cast<float>(MapX(map, p[1])), static_cast<float>(MapY(map, p[0])), 0);
        }
        map.curX = MapX(map, p[1]), map.curY = MapY(map, p[0]);
        break;
    case kMoveTo:
        if (p.Has(2))
            map.curX = MapX(map, p[1]), map.curY = MapY(map, p[0]);
        break;
    case kCreatePen:
        if (p.Has(5))
            if (MetaObject* pPen = create(1, &p, 3))
                pPen->width = std::max(p[1], 0);
        break;
    case kCreateBrush:
        if (p.Has(3))
            create(2, &p, 1);
        break;
    case kCreatePatternBrush:
        create(2, nullptr, 0);
        break;
    case kCreatePalette:
        create(5, nullptr, 0);
        break;
    case kCreateFont:
        create(6, nullptr, 0);
        break;
    case kCreateRegion:
        create(8, nullptr, 0);
        break;
    case kSelectObject:
        if (p.Has(1) && p[0] >= 0 && p[0] < kObjectCount) {
            m_nLastObject = p[0];
            if (m_Objects[p[0]].kind == 1)
                m_nCurPen = p[0];
            else if (m_Objects[p[0]].kind == 2)
                m_nCurBrush = p[0];
        }
        break;
    case kDeleteObject:
        if (p.Has(1) && p[0] >= 0 && p[0] < kObjectCount)
            m_Objects[p[0]].kind = 0;
        break;
    default:
        break;
    }
}

BOOL CImportWmf::ReadPoints(const Mapping& map, const Params& p, size_t first, size_t count,
                            std::vector<MetaPoint>& points) const
{
    if (!p.Has(first + 2 * count))
        return FALSE;
    points.clear();
    for (size_t i = 0; i < count; ++i)
        points.push_back({MapX(map, p[first + 2 * i]), MapY(map, p[first + 2 * i + 1])});
    return TRUE;
}

void CImportWmf::AddPolyline(const Mapping& map, const Params& p)
{
    std::vector<MetaPoint> points;
    if (!p.Has(1) || p[0] < 2 || !ReadPoints(map, p, 1, static_cast<size_t>(p[0]), points))
        return;
    if (NSidedByFrame* pShape = m_pShapes->NewShape(FALSE, m_crLineBody, PenWidth(), PenColor(), FALSE))
        for (const MetaPoint& pt : points)
            pShape->AddLineVertex(static_cast<float>(pt.x), static_cast<float>(pt.y), 0);
}

void CImportWmf::AddPolygon(const Mapping& map, const Params& p)
{
    std::vector<MetaPoint> points;
    if (!p.Has(1) || p[0] < 3 || !ReadPoints(map, p, 1, static_cast<size_t>(p[0]), points))
        return;
    if (NSidedByFrame* pShape = m_pShapes->NewShape(TRUE, BrushColor(), PenWidth(), PenColor(), TRUE))
        m_pShapes->AddPolygonOutline(*pShape, points, FALSE);
}

void CImportWmf::AddPolyPolygon(const Mapping& map, const Params& p)
{
    if (!p.Has(1) || p[0] <= 0 || !p.Has(1 + static_cast<size_t>(p[0])))
        return;
    // Counts whose points the record does not carry leave it out whole.
    const size_t polygons = static_cast<size_t>(p[0]);
    size_t total = 0;
    for (size_t i = 0; i < polygons; ++i) {
        if (p[1 + i] < 0)
            return;
        total += static_cast<size_t>(p[1 + i]);
    }
    if (!p.Has(1 + polygons + 2 * total))
        return;
    size_t at = 1 + polygons;
    for (size_t i = 0; i < polygons; ++i) {
        const size_t count = static_cast<size_t>(p[1 + i]);
        std::vector<MetaPoint> points;
        ReadPoints(map, p, at, count, points);
        at += 2 * count;
        if (count <= 2)
            continue;
        if (NSidedByFrame* pShape = m_pShapes->NewShape(TRUE, BrushColor(), PenWidth(), PenColor(), TRUE))
            m_pShapes->AddPolygonOutline(*pShape, points, TRUE);
    }
}

void CImportWmf::AddRectangle(const Mapping& map, const Params& p)
{
    if (!p.Has(4))
        return;
    const double bottom = MapY(map, p[0]), right = MapX(map, p[1]), top = MapY(map, p[2]), left = MapX(map, p[3]);
    if (NSidedByFrame* pShape = m_pShapes->NewShape(FALSE, BrushColor(), 0, m_crBoxBorder, TRUE)) {
        const MetaPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (const MetaPoint& c : corners)
            pShape->AddLineVertex(static_cast<float>(c.x), static_cast<float>(c.y), 0);
    }
}

void CImportWmf::AddEllipse(const Mapping& map, const Params& p)
{
    if (!p.Has(4))
        return;
    const double bottom = p[0], right = p[1], top = p[2], left = p[3];
    NSidedByFrame* pShape = m_pShapes->NewShape(TRUE, BrushColor(), 0, m_crBoxBorder, TRUE);
    if (!pShape)
        return;
    const double r = std::trunc((right - left) / 2.0 + 0.5);
    const double cx = std::trunc((right + left) / 2.0 + 0.5);
    const double cy = std::trunc((top + bottom) / 2.0 + 0.5);
    CMetafileShapes::AddCircle(*pShape, cx, cy, r,
                               [&](MetaPoint pt) { return MetaPoint{MapX(map, pt.x), MapY(map, pt.y)}; });
    if (right != left)
        pShape->ScaleYAbout(static_cast<float>((bottom - top) / (right - left)),
                            static_cast<float>(std::trunc(MapY(map, cy))));
}

void QxImportWmfFile(CZivProject& project, CZivMovie& movie, const CString& path)
{
    CWmfOptions options;
    QxRunVectorImport(
        project, movie, "Import WMF", [&] { return options.DoModal() == IDOK; },
        [&](CKeyFrame&) { CImportWmf(movie, path, options.m_nReduction).Import(); });
}
