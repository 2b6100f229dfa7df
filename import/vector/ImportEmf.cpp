#include "import/vector/ImportEmf.h"

#include "import/DavBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "import/swf/ImportedSwfFolder.h"
#include "import/vector/VectorImportEntry.h"
#include "import/vector/WmfOptionsDlg.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/EnhMetaFile.h"
#include "platform/ImagePixels.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr int kMaxShapesInFrame = 4096;
constexpr UINT kImageFolderTemplate = 4681;

const char* const kNotMetafile = CDavBitmap::ReadErrorText(2);
const char* const kDamaged = CDavBitmap::ReadErrorText(3);
const char* const kCannotOpen = CDavBitmap::ReadErrorText(5);

// The records' fixed parts as they lie in the file.
template <typename T>
T Read(const char* record)
{
    T value;
    std::memcpy(&value, record, sizeof value);
    return value;
}

// Whether count items of itemSize bytes from offset lie inside the record.
bool Fits(size_t nSize, size_t offset, unsigned long long count, size_t itemSize)
{
    return offset <= nSize && count <= (nSize - offset) / itemSize;
}

// The points of a 32-bit (bShort false) or 16-bit poly record: count at
// countAt, the points at pointsAt. Empty with FALSE when the count runs past
// the record.
BOOL ReadPoints(const char* record, size_t nSize, size_t countAt, size_t pointsAt, BOOL bShort,
                std::vector<MetaPoint>& points)
{
    if (countAt + 4 > nSize)
        return FALSE;
    const uint32_t count = Read<uint32_t>(record + countAt);
    const size_t item = bShort ? sizeof(U_POINT16) : sizeof(U_POINTL);
    if (!Fits(nSize, pointsAt, count, item))
        return FALSE;
    points.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (bShort) {
            const auto p = Read<U_POINT16>(record + pointsAt + i * item);
            points[i] = {static_cast<double>(p.x), static_cast<double>(p.y)};
        } else {
            const auto p = Read<U_POINTL>(record + pointsAt + i * item);
            points[i] = {static_cast<double>(p.x), static_cast<double>(p.y)};
        }
    }
    return TRUE;
}

// The colours and fills of the stock objects 0 to 8 (white, light grey,
// grey, dark grey, black and null brush; white, black and null pen).
struct StockObject
{
    int kind;
    int level;
    int fillOrWidth;
};
const StockObject kStock[] = {{2, 255, 1}, {2, 204, 1}, {2, 127, 1}, {2, 51, 1}, {2, 0, 1},
                              {2, 255, 0}, {1, 255, 1}, {1, 0, 1},   {1, 0, 0}};

} // namespace

CImportEmf::CImportEmf(CZivProject& project, CZivMovie& movie, const CString& path, const CString& folder,
                       int nSmoothing)
    : m_project(project), m_movie(movie), m_strPath(path), m_strFolder(folder), m_nSmoothing(nSmoothing),
      m_Objects(kObjectCount + 2)
{
}

float CImportEmf::MapX(double v) const
{
    return std::clamp(static_cast<float>(v * m_dScale), -2000.0f, 2000.0f);
}

float CImportEmf::MapY(double v) const
{
    return std::clamp(static_cast<float>(v * m_dScale), -2000.0f, 2000.0f);
}

int CImportEmf::Import()
{
    std::vector<unsigned char> bytes;
    if (CZivProject::HasExtension(m_strPath, "dxf")) {
        if (!SafeFile::Exists(m_strPath)) {
            AfxMessageBox(kCannotOpen, MB_OK);
            return 0;
        }
        if (!QxDxfToMetafile(m_strPath, bytes)) {
            AfxMessageBox(kNotMetafile, MB_OK);
            return 0;
        }
    } else if (!QxReadWholeFile(m_strPath, bytes)) {
        AfxMessageBox(kCannotOpen, MB_OK);
        return 0;
    }
    return ImportMetafile(bytes.data(), bytes.size());
}

int CImportEmf::ImportMetafile(const unsigned char* data, size_t size)
{
    const char* p = reinterpret_cast<const char*>(data);
    if (size < U_SIZE_EMRHEADER_MIN || Read<uint32_t>(p) != U_EMR_HEADER
        || Read<uint32_t>(p + offsetof(U_EMRHEADER, dSignature)) != U_ENHMETA_SIGNATURE) {
        AfxMessageBox(kNotMetafile, MB_OK);
        return 0;
    }
    // The images go beside the folder's prefix: the file's base name.
    CString base = m_strPath.GetLength() > 4 ? m_strPath.Left(m_strPath.GetLength() - 4) : CString();
    const int slash = base.ReverseFind('/');
    if (slash >= 0)
        base = base.Mid(slash + 1);
    CString folder = m_strFolder;
    if (folder.IsEmpty() && slash >= 0)
        folder = m_strPath.Left(slash);
    m_strImagePrefix = folder + "/" + base;

    BeginFrame();
    if (!m_pFrame)
        return 0;
    CMetafileShapes shapes(m_movie, *m_pFrame, m_nSmoothing);
    m_pShapes = &shapes;
    const BOOL bDamaged = !QxWalkEnhMetaFile(data, size, [this](const char* record, size_t nSize, BOOL bSafe) {
        OnRecord(record, nSize, bSafe);
    });
    m_pShapes = nullptr;
    if (bDamaged)
        AfxMessageBox(kDamaged, MB_OK);
    return FinishFrame();
}

void CImportEmf::BeginFrame()
{
    m_pFrame = m_movie.GetCurrentKeyFrame();
    if (!m_pFrame)
        return;
    for (int i = 0; i < m_pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = m_pFrame->GetShape(i))
            pShape->Deselect();
}

void CImportEmf::OnRecord(const char* record, size_t nSize, BOOL bSafe)
{
    if (m_pFrame->GetShapeCount() > kMaxShapesInFrame) {
        m_bTooManyShapes = TRUE;
        return;
    }
    // Fields that run past the record, colour tables and bitmaps larger than
    // the record included: such a record is left out.
    if (!bSafe) {
        ++m_nRefusedRecords;
        return;
    }
    const uint32_t type = Read<U_EMR>(record).iType;
    std::vector<MetaPoint> points;
    const auto readPoly = [&](BOOL bShort) {
        const size_t countAt = offsetof(U_EMRPOLYLINE, cptl);
        if (ReadPoints(record, nSize, countAt, countAt + 4, bShort, points)) {
            for (MetaPoint& pt : points)
                pt = {MapX(pt.x), MapY(pt.y)};
            ++m_nShapeCount;
            return TRUE;
        }
        ++m_nRefusedRecords;
        return FALSE;
    };
    const auto SaveRaster = [&](const EmfRasterImage& image) {
        ++m_nRasterRecords;
        ++m_nShapeCount;
        SaveImage(record, nSize, image);
    };
    const auto box = [&](auto&& add) {
        const auto rc = Read<U_RECTL>(record + sizeof(U_EMR));
        ++m_nShapeCount;
        add(MapX(rc.left), MapY(rc.top), MapX(rc.right), MapY(rc.bottom));
    };
    switch (type) {
    case U_EMR_HEADER:
        SetHeader(record);
        break;
    case U_EMR_SETMAPMODE:
        m_nMapMode = static_cast<int>(Read<U_EMRSETMAPMODE>(record).iMode);
        break;
    case U_EMR_MOVETOEX: {
        const auto pt = Read<U_EMRMOVETOEX>(record).ptl;
        m_fCurX = MapX(pt.x);
        m_fCurY = MapY(pt.y);
        break;
    }
    case U_EMR_LINETO: {
        const auto pt = Read<U_EMRLINETO>(record).ptl;
        ++m_nShapeCount;
        const MetaPoint to{MapX(pt.x), MapY(pt.y)};
        AddLineTo(to);
        m_fCurX = static_cast<float>(to.x);
        m_fCurY = static_cast<float>(to.y);
        break;
    }
    case U_EMR_POLYLINE:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYLINETO:
    case U_EMR_POLYLINETO16:
        if (readPoly(type == U_EMR_POLYLINE16 || type == U_EMR_POLYLINETO16))
            AddPolyline(points, type == U_EMR_POLYLINETO || type == U_EMR_POLYLINETO16);
        break;
    case U_EMR_POLYGON:
    case U_EMR_POLYGON16:
        if (readPoly(type == U_EMR_POLYGON16))
            AddPolygon(points);
        break;
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYBEZIERTO16:
        if (readPoly(type == U_EMR_POLYBEZIER16 || type == U_EMR_POLYBEZIERTO16))
            AddPolyBezier(points, type == U_EMR_POLYBEZIERTO || type == U_EMR_POLYBEZIERTO16);
        break;
    case U_EMR_POLYPOLYGON: {
        const auto head = Read<U_EMRPOLYPOLYGON>(record);
        const size_t countsAt = offsetof(U_EMRPOLYPOLYGON, aPolyCounts);
        const size_t pointsAt = countsAt + 4ull * head.nPolys;
        std::vector<int> counts;
        unsigned long long total = 0;
        if (Fits(nSize, countsAt, head.nPolys, 4) && Fits(nSize, pointsAt, head.cptl, sizeof(U_POINTL))) {
            for (uint32_t i = 0; i < head.nPolys; ++i) {
                const uint32_t c = Read<uint32_t>(record + countsAt + 4 * i);
                total += c;
                counts.push_back(static_cast<int>(std::min<uint32_t>(c, head.cptl)));
            }
        }
        if (counts.empty() || total > head.cptl) {
            ++m_nRefusedRecords;
            break;
        }
        for (uint32_t i = 0; i < head.cptl; ++i) {
            const auto pt = Read<U_POINTL>(record + pointsAt + i * sizeof(U_POINTL));
            points.push_back({MapX(pt.x), MapY(pt.y)});
        }
        ++m_nShapeCount;
        AddPolyPolygon(counts, points);
        break;
    }
    case U_EMR_RECTANGLE:
        box([this](float l, float t, float r, float b) { AddRectangle(l, t, r, b); });
        break;
    case U_EMR_ELLIPSE:
        box([this](float l, float t, float r, float b) { AddEllipse(l, t, r, b); });
        break;
    case U_EMR_BITBLT: {
        // The source, if any, is copied at the destination's size.
        const auto r = Read<U_EMRBITBLT>(record);
        SaveRaster({r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cDest.x, r.cDest.y, FALSE, r.offBmiSrc, r.cbBmiSrc,
                    r.offBitsSrc, r.cbBitsSrc});
        break;
    }
    case U_EMR_STRETCHBLT: {
        const auto r = Read<U_EMRSTRETCHBLT>(record);
        SaveRaster({r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y, FALSE, r.offBmiSrc, r.cbBmiSrc,
                    r.offBitsSrc, r.cbBitsSrc});
        break;
    }
    case U_EMR_SETDIBITSTODEVICE: {
        const auto r = Read<U_EMRSETDIBITSTODEVICE>(record);
        SaveRaster({r.cSrc.x, r.cSrc.y, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y, TRUE, r.offBmiSrc, r.cbBmiSrc,
                    r.offBitsSrc, r.cbBitsSrc});
        break;
    }
    case U_EMR_STRETCHDIBITS: {
        const auto r = Read<U_EMRSTRETCHDIBITS>(record);
        SaveRaster({r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y, FALSE, r.offBmiSrc, r.cbBmiSrc,
                    r.offBitsSrc, r.cbBitsSrc});
        break;
    }
    case U_EMR_SETPIXELV:
    case U_EMR_PAINTRGN:
    case U_EMR_MASKBLT:
    case U_EMR_PLGBLT:
        ++m_nRasterRecords;
        break;
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYPOLYGON16:
    case U_EMR_POLYDRAW:
    case U_EMR_POLYDRAW16:
        ++m_nUnsupportedRecords;
        break;
    case U_EMR_SELECTOBJECT:
        SelectObject(record);
        break;
    case U_EMR_CREATEPEN:
        CreatePen(record, FALSE);
        break;
    case U_EMR_EXTCREATEPEN:
        CreatePen(record, TRUE);
        break;
    case U_EMR_CREATEBRUSHINDIRECT:
        CreateBrush(record);
        break;
    case U_EMR_DELETEOBJECT:
        DeleteObject(record);
        break;
    case U_EMR_BEGINPATH:
        m_PathShapes.clear();
        m_pCurShape = nullptr;
        m_bInPath = TRUE;
        break;
    case U_EMR_CLOSEFIGURE:
        if (m_pCurShape)
            m_pCurShape->SetClosed();
        break;
    case U_EMR_FILLPATH:
    case U_EMR_STROKEANDFILLPATH:
    case U_EMR_STROKEPATH:
        if (m_pCurShape)
            ApplyPath(static_cast<int>(type));
        m_bInPath = FALSE;
        break;
    default:
        break;
    }
}

void CImportEmf::SetHeader(const char* record)
{
    const auto bounds = Read<U_RECTL>(record + offsetof(U_EMRHEADER, rclBounds));
    const double width = static_cast<double>(bounds.right) - static_cast<double>(bounds.left);
    m_dScale = width > 1000.0 ? 1000.0 / width : 1.0;
}

BOOL CImportEmf::IsTableIndex(unsigned int index)
{
    if (index < static_cast<unsigned int>(kObjectCount))
        return TRUE;
    ++m_nRefusedRecords;
    return FALSE;
}

void CImportEmf::CreatePen(const char* record, BOOL bExtended)
{
    uint32_t index = 0, style = 0, width = 0;
    U_COLORREF color{};
    if (bExtended) {
        const auto r = Read<U_EMREXTCREATEPEN>(record);
        index = r.ihPen;
        // Geometric pens carry their end-cap, join and type in the upper
        // bits; the line's own style is in the lowest ones.
        style = r.elp.elpPenStyle & U_PS_STYLE_MASK;
        width = r.elp.elpWidth;
        color = r.elp.elpColor;
    } else {
        const auto r = Read<U_EMRCREATEPEN>(record);
        index = r.ihPen;
        style = r.lopn.lopnStyle;
        width = static_cast<uint32_t>(std::max<int16_t>(r.lopn.lopnWidth.x, 0));
        color = r.lopn.lopnColor;
    }
    if (!IsTableIndex(index))
        return;
    MetaObject& o = m_Objects[index];
    o.kind = 1;
    if (style == 0 || style == 2 || style == 3 || style == 4 || style == 6) {
        o.red = color.Red;
        o.green = color.Green;
        o.blue = color.Blue;
        o.width = static_cast<int>(std::min<uint32_t>(width, 10000));
    } else {
        o.red = o.green = o.blue = 0;
        o.width = style == 5 ? 0 : 1;
    }
}

void CImportEmf::CreateBrush(const char* record)
{
    const auto r = Read<U_EMRCREATEBRUSHINDIRECT>(record);
    if (!IsTableIndex(r.ihBrush))
        return;
    MetaObject& o = m_Objects[r.ihBrush];
    o.kind = 2;
    if (r.lb.lbStyle == 0 || r.lb.lbStyle == 2) {
        o.red = r.lb.lbColor.Red;
        o.green = r.lb.lbColor.Green;
        o.blue = r.lb.lbColor.Blue;
        o.filled = 1;
    } else {
        const int level = r.lb.lbStyle == 1 ? 0 : 255;
        o.red = o.green = o.blue = level;
        o.filled = 0;
    }
}

void CImportEmf::SelectObject(const char* record)
{
    const uint32_t index = Read<U_EMRSELECTOBJECT>(record).ihObject;
    if (index & U_STOCK_OBJECT) {
        const uint32_t stock = index & ~U_STOCK_OBJECT;
        if (stock >= std::size(kStock))
            return;
        // The stock brush and the stock pen each keep a slot of their own,
        // so that selecting one does not take the other away.
        const StockObject& s = kStock[stock];
        const int slot = s.kind == 2 ? kStockBrushSlot : kStockPenSlot;
        MetaObject& o = m_Objects[slot];
        o.kind = s.kind;
        o.red = o.green = o.blue = s.level;
        if (s.kind == 2) {
            o.filled = s.fillOrWidth;
            m_nCurBrush = slot;
        } else {
            o.width = s.fillOrWidth;
            m_nCurPen = slot;
        }
        return;
    }
    if (!IsTableIndex(index))
        return;
    m_nLastObject = static_cast<int>(index);
    if (m_Objects[index].kind == 1)
        m_nCurPen = static_cast<int>(index);
    else if (m_Objects[index].kind == 2)
        m_nCurBrush = static_cast<int>(index);
}

void CImportEmf::DeleteObject(const char* record)
{
    const uint32_t index = Read<U_EMRDELETEOBJECT>(record).ihObject;
    if (index & U_STOCK_OBJECT)
        return;
    if (IsTableIndex(index))
        m_Objects[index].kind = 0;
}

COLORREF CImportEmf::BrushColor() const
{
    return QxMetaObjectColor(QxMetaObjectOf(m_Objects, m_nCurBrush, 2));
}

BOOL CImportEmf::BrushFills() const
{
    const MetaObject* pBrush = QxMetaObjectOf(m_Objects, m_nCurBrush, 2);
    return pBrush && pBrush->filled;
}

COLORREF CImportEmf::PenColor() const
{
    return QxMetaObjectColor(QxMetaObjectOf(m_Objects, m_nCurPen, 1));
}

int CImportEmf::PenWidth(int nDefault) const
{
    const MetaObject* pPen = QxMetaObjectOf(m_Objects, m_nCurPen, 1);
    return pPen ? pPen->width : nDefault;
}

NSidedByFrame* CImportEmf::NewShape(BOOL bClosed, COLORREF body, int thickness, COLORREF border, BOOL bFilled,
                                    BOOL bMark)
{
    NSidedByFrame* pShape = m_pShapes->NewShape(bClosed, body, thickness, border, bFilled);
    if (pShape && bMark)
        m_PathShapes.push_back(pShape);
    m_pCurShape = pShape;
    return pShape;
}

void CImportEmf::AddPolyline(std::vector<MetaPoint> points, BOOL bTo)
{
    // The "to" form draws from the current position.
    if (bTo)
        points.insert(points.begin(), MetaPoint{m_fCurX, m_fCurY});
    if (points.size() < 2)
        return;
    if (NSidedByFrame* pShape = NewShape(FALSE, m_crLineBody, PenWidth(1), PenColor(), FALSE, TRUE))
        for (const MetaPoint& p : points)
            pShape->AddLineVertex(static_cast<float>(p.x), static_cast<float>(p.y), 0);
    if (bTo) {
        m_fCurX = static_cast<float>(points.back().x);
        m_fCurY = static_cast<float>(points.back().y);
    }
}

void CImportEmf::AddLineTo(const MetaPoint& to)
{
    if (NSidedByFrame* pShape = NewShape(FALSE, m_crLineBody, PenWidth(1), PenColor(), FALSE, TRUE)) {
        pShape->AddLineVertex(m_fCurX, m_fCurY, 0);
        pShape->AddLineVertex(static_cast<float>(to.x), static_cast<float>(to.y), 0);
    }
}

void CImportEmf::AddPolygon(const std::vector<MetaPoint>& points)
{
    if (points.size() < 3) {
        m_pCurShape = nullptr;
        return;
    }
    if (NSidedByFrame* pShape = NewShape(TRUE, BrushColor(), PenWidth(0), PenColor(), BrushFills(), FALSE))
        m_pShapes->AddPolygonOutline(*pShape, points, FALSE);
}

void CImportEmf::AddPolyPolygon(const std::vector<int>& counts, const std::vector<MetaPoint>& points)
{
    size_t first = 0;
    for (int count : counts) {
        const size_t n = static_cast<size_t>(count);
        if (n > 2) {
            const std::vector<MetaPoint> polygon(points.begin() + first, points.begin() + first + n);
            if (NSidedByFrame* pShape = NewShape(TRUE, BrushColor(), PenWidth(0), PenColor(), BrushFills(), TRUE))
                m_pShapes->AddPolygonOutline(*pShape, polygon, TRUE);
        }
        first += n;
    }
}

void CImportEmf::AddPolyBezier(const std::vector<MetaPoint>& points, BOOL bTo)
{
    if (points.size() <= 2)
        return;
    std::vector<MetaPoint> run = points;
    if (bTo)
        run.insert(run.begin(), MetaPoint{m_fCurX, m_fCurY});
    const size_t segments = (run.size() - 1) / 3;
    if (segments == 0)
        return;
    // Inside a path the curves go on from the figure drawn so far; outside
    // one every record is an outline of its own.
    NSidedByFrame* pShape = m_bInPath ? m_pCurShape : nullptr;
    if (!pShape) {
        pShape = NewShape(FALSE, BrushColor(), PenWidth(0), PenColor(), BrushFills(), TRUE);
        if (!pShape)
            return;
        // A curve that does not come back to its start begins with it.
        const MetaPoint& start = run.front();
        const MetaPoint& end = run[segments * 3];
        if (start.x != end.x || start.y != end.y)
            pShape->AddLineVertex(static_cast<float>(start.x), static_cast<float>(start.y), 0);
    }
    for (size_t s = 0; s < segments; ++s)
        CMetafileShapes::AddCubic(*pShape, run[3 * s], run[3 * s + 1], run[3 * s + 2], run[3 * s + 3]);
    if (bTo) {
        m_fCurX = static_cast<float>(run[segments * 3].x);
        m_fCurY = static_cast<float>(run[segments * 3].y);
    }
}

void CImportEmf::AddRectangle(double left, double top, double right, double bottom)
{
    if (NSidedByFrame* pShape = NewShape(FALSE, BrushColor(), 0, RGB(0, 0, 0), BrushFills(), TRUE)) {
        const MetaPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (const MetaPoint& p : corners)
            pShape->AddLineVertex(static_cast<float>(p.x), static_cast<float>(p.y), 0);
    }
}

void CImportEmf::AddEllipse(double left, double top, double right, double bottom)
{
    NSidedByFrame* pShape = NewShape(TRUE, BrushColor(), 0, RGB(0, 0, 0), BrushFills(), TRUE);
    if (!pShape)
        return;
    const double r = (right - left) / 2.0 + 0.5;
    const double cx = (left + right) / 2.0 + 0.5;
    const double cy = (top + bottom) / 2.0 + 0.5;
    CMetafileShapes::AddCircle(*pShape, cx, cy, r);
    if (right != left)
        pShape->ScaleYAbout(static_cast<float>((bottom - top) / (right - left)), static_cast<float>(cy));
}

void CImportEmf::ApplyPath(int type)
{
    m_pCurShape->SetClosed();
    for (NSidedByFrame* pShape : m_PathShapes) {
        if (type != U_EMR_STROKEPATH) {
            pShape->SetBodyColor(BrushColor());
            if (BrushFills())
                pShape->SetFilled();
            else
                pShape->SetUnfilled();
        } else {
            pShape->SetUnfilled();
        }
        if (type != U_EMR_FILLPATH) {
            pShape->SetBorderColor(PenColor());
            pShape->SetBorderThickness(PenWidth(1));
        }
    }
}

void CImportEmf::SaveImage(const char* record, size_t nSize, const EmfRasterImage& image)
{
    const long long width = std::llabs(image.width);
    const long long height = std::llabs(image.height);
    if (width == 0 || height == 0 || !QxImageSizeAllowed(width, height))
        return;
    CString path;
    do {
        path.Format("%s_Img%d.bmp", m_strImagePrefix.GetString(), m_nImageCounter++);
    } while (SafeFile::Exists(path));

    // White where the record's bitmap gives nothing (a record without one,
    // or one the image reader does not take).
    std::vector<DWORD> pixels(static_cast<size_t>(width * height), 0x00FFFFFF);
    const BOOL bSource = image.cbBmi >= sizeof(U_BITMAPINFOHEADER) && image.cbBits > 0
                         && Fits(nSize, image.offBmi, image.cbBmi, 1) && Fits(nSize, image.offBits, image.cbBits, 1);
    if (bSource) {
        // The record's bitmap as a BMP file first: its header and colour
        // table as they are, then its bits; read back, then drawn.
        std::ofstream out;
        if (!SafeFile::OpenOutput(path, out)) {
            AfxMessageBox("Cannot open file for writing!", MB_OK);
            return;
        }
        const uint32_t offset = 14 + image.cbBmi;
        const uint32_t fileSize = offset + image.cbBits;
        unsigned char head[14] = {'B', 'M'};
        std::memcpy(head + 2, &fileSize, 4);
        std::memcpy(head + 10, &offset, 4);
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out.write(record + image.offBmi, image.cbBmi);
        out.write(record + image.offBits, image.cbBits);
        out.close();
        CDibSection source;
        const long long srcWidth = std::llabs(image.srcWidth);
        const long long srcHeight = std::llabs(image.srcHeight);
        if (out && srcWidth > 0 && srcHeight > 0 && source.LoadImageFile(path.GetString())) {
            const auto header = Read<U_BITMAPINFOHEADER>(record + image.offBmi);
            const long long sourceWidth = source.GetWidth();
            const long long sourceHeight = source.GetHeight();
            const long long top = image.bFromBottom && header.biHeight > 0
                                      ? sourceHeight - image.srcY - srcHeight
                                      : image.srcY;
            for (long long y = 0; y < height; ++y) {
                const long long sy = top + y * srcHeight / height;
                if (sy < 0 || sy >= sourceHeight)
                    continue;
                const long long row = image.height < 0 ? height - 1 - y : y;
                for (long long x = 0; x < width; ++x) {
                    const long long sx = image.srcX + x * srcWidth / width;
                    if (sx < 0 || sx >= sourceWidth)
                        continue;
                    const long long column = image.width < 0 ? width - 1 - x : x;
                    pixels[static_cast<size_t>(row * width + column)] =
                        source.GetBits()[static_cast<size_t>(sy * sourceWidth + sx)];
                }
            }
        }
    }
    if (!SavePixelsAsImage(pixels.data(), static_cast<int>(width), static_cast<int>(height), path.GetString(),
                           "bmp")) {
        AfxMessageBox("Cannot write to file!", MB_OK);
        SafeFile::Remove(path);
        return;
    }
    AddBitmapFile(path);
}

void CImportEmf::AddBitmapFile(const CString& path)
{
    CString relative = m_project.MakeRelativePath(path);
    if (relative.IsEmpty())
        relative = path;
    CShapeBitmap* pBitmap = QxGetBitmap(m_project, m_movie, relative);
    if (!pBitmap)
        return;
    NSidedByFrame* pShape = m_pShapes->NewShape(TRUE, RGB(255, 255, 255), 0, RGB(0, 0, 0), TRUE);
    if (!pShape)
        return;
    const float w = static_cast<float>(pBitmap->GetWidth());
    const float h = static_cast<float>(pBitmap->GetHeight());
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
        pShape->AddLineVertex(x, y, 0);
    pShape->GetParentShape()->SetShapeBitmap(pBitmap);
    m_movie.ForEachShapeInFrames(pShape->GetParentShape());
}

int CImportEmf::FinishFrame()
{
    if (m_nRefusedRecords > 0) {
        CString text;
        text.Format("Damaged records left out: %d.", m_nRefusedRecords);
        AfxMessageBox(text, MB_OK);
    }
    if (m_nUnsupportedRecords > 0) {
        CString text;
        text.Format("%d uncoded functions were encountered.", m_nUnsupportedRecords);
        AfxMessageBox(text, MB_OK);
    }
    if (m_nShapeCount == 0)
        return 0;
    if (m_bTooManyShapes)
        AfxMessageBox("Too many shapes so some not imported.", MB_OK);

    // Shapes that show nothing go; an image just before one lands on it.
    for (int i = m_pFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = m_pFrame->GetShape(i);
        if (!pShape || !pShape->IsSelected() || pShape->IsFilled() || pShape->GetBorderThickness() != 0)
            continue;
        ShapeByFrame* pBefore = i > 0 ? m_pFrame->GetShape(i - 1) : nullptr;
        if (pBefore && pBefore->IsSelected() && pBefore->GetParentShape()
            && pBefore->GetParentShape()->HasShapeBitmap()) {
            float l = 0, t = 0, r = 0, b = 0;
            pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            pBefore->MoveBy(l, t);
        }
        if (m_pCurShape == pShape)
            m_pCurShape = nullptr;
        m_pFrame->RemoveShape(pShape);
        delete pShape;
    }

    float left = 0, top = 0, right = 0, bottom = 0;
    const BOOL bAny = m_pFrame->GetSelectionBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f);
    if (bAny && m_nRasterRecords == 0 && (right > 600.0f || bottom > 400.0f)) {
        const float s = std::min(right > 0 ? 600.0f / right : 1.0f, bottom > 0 ? 400.0f / bottom : 1.0f);
        const float cx = static_cast<float>(static_cast<int>((left + right) / 2.0f + 0.5f));
        const float cy = static_cast<float>(static_cast<int>((top + bottom) / 2.0f + 0.5f));
        for (int i = 0; i < m_pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = m_pFrame->GetShape(i);
            if (!pShape || !pShape->IsSelected())
                continue;
            pShape->ScaleAbout(s, cx, cy);
            pShape->MoveBy(300.0f - cx, 200.0f - cy);
            const int thickness = pShape->GetBorderThickness();
            int scaled = static_cast<int>(static_cast<float>(thickness) * s + 0.5f);
            if (thickness > 0 && scaled < 1)
                scaled = 1;
            pShape->SetBorderThickness(scaled);
        }
    }
    // The metric, English and twips modes count y upwards.
    if (m_nMapMode >= 2 && m_nMapMode <= 6)
        for (int i = 0; i < m_pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = m_pFrame->GetShape(i); pShape && pShape->IsSelected())
                pShape->MirrorY(200.0f);
    return 1;
}

void QxImportEmfFile(CZivProject& project, CZivMovie& movie, const CString& path)
{
    const int slash = path.ReverseFind('/');
    CImportedSwfFolder folder(kImageFolderTemplate, "Folder for Images",
                              "Select a folder to hold the individual images contained in this graphic:",
                              slash < 0 ? CString() : path.Left(slash));
    CWmfOptions options;
    QxRunVectorImport(
        project, movie, "Import EMF", [&] { return folder.DoModal() == IDOK && options.DoModal() == IDOK; },
        [&](CKeyFrame&) { CImportEmf(project, movie, path, folder.m_strFolder, options.m_nReduction).Import(); });
}
