#include "import/vector/ImportWmf.h"

#include "common/RunReport.h"
#include "import/vector/ImportEmf.h"
#include "import/vector/MetafilePictures.h"
#include "import/vector/VectorImportEntry.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/WinMetaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// The emulated screen: 640 pixels over 297 mm.
constexpr double kPixelsPerMm = 640.0 / 297.0;

template <typename T>
T Take(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The record's function, its low byte naming it.
unsigned int RecordFunction(const char* record)
{
    return Take<uint16_t>(record + 4);
}

COLORREF WmfColor(const U_COLORREF& c)
{
    return RGB(c.Red, c.Green, c.Blue);
}

// A colour reference into a table entry: its colour, or a palette index
// (flag byte 1, the index in its low 16 bits).
void WmfSetColor(MetaObject& o, const U_COLORREF& c)
{
    o.red = c.Red, o.green = c.Green, o.blue = c.Blue;
    o.paletteIndex = c.Reserved == 1 ? (c.Red | c.Green << 8) : -1;
}

// The entries of a palette record, as the files hold them: red, green,
// blue, flags. FALSE when they run past the record.
BOOL WmfPaletteEntries(const char* record, size_t nSize, const U_PALETTE& palette, const char* entries,
                    std::vector<COLORREF>& out)
{
    if (!entries || entries < record || entries > record + nSize
        || palette.NumEntries > static_cast<size_t>(record + nSize - entries) / 4)
        return FALSE;
    out.clear();
    for (uint16_t i = 0; i < palette.NumEntries; ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(entries + 4 * i);
        out.push_back(RGB(b[0], b[1], b[2]));
    }
    return TRUE;
}

// Logical units per stage unit of a file without the placeable header, by
// its mapping mode: the fixed modes by their units, twips (100 units to the
// inch for windows under 400 units) otherwise.
double PlainWmfScale(int mode, double winExtX, double winExtY)
{
    const double P = kPixelsPerMm;
    const double Q = 640.0 / (297.0 / 25.4);
    switch (mode) {
    case 1: return 1.0;
    case 2: return 1.0 / (P / 10.0);
    case 3: return 1.0 / (P / 100.0);
    case 4: return 1.0 / (Q / 100.0);
    case 5: return 1.0 / (Q / 1000.0);
    default:
        return 1.0 / (Q / (std::fabs(winExtX) < 400 || std::fabs(winExtY) < 400 ? 100.0 : 1440.0));
    }
}

// The bytes of each record's fixed part (its size and function words
// included) that its reader takes: a shorter record is left out.
size_t FixedWmfSize(unsigned int function)
{
    switch (function & 0xFF) {
    case U_WMR_SAVEDC & 0xFF: return 6;
    case U_WMR_SETMAPMODE & 0xFF:
    case U_WMR_RESTOREDC & 0xFF:
    case U_WMR_SETPOLYFILLMODE & 0xFF:
    case U_WMR_SETROP2 & 0xFF:
    case U_WMR_SETTEXTALIGN & 0xFF:
    case U_WMR_SELECTOBJECT & 0xFF:
    case U_WMR_DELETEOBJECT & 0xFF:
    case U_WMR_POLYGON & 0xFF:
    case U_WMR_POLYLINE & 0xFF:
    case U_WMR_POLYPOLYGON & 0xFF:
    case U_WMR_TEXTOUT & 0xFF: return 8;
    case U_WMR_SETWINDOWORG & 0xFF:
    case U_WMR_SETWINDOWEXT & 0xFF:
    case U_WMR_SETVIEWPORTORG & 0xFF:
    case U_WMR_SETVIEWPORTEXT & 0xFF:
    case U_WMR_OFFSETWINDOWORG & 0xFF:
    case U_WMR_OFFSETVIEWPORTORG & 0xFF:
    case U_WMR_MOVETO & 0xFF:
    case U_WMR_LINETO & 0xFF:
    case U_WMR_SETTEXTCOLOR & 0xFF: return 10;
    case U_WMR_SCALEWINDOWEXT & 0xFF:
    case U_WMR_SCALEVIEWPORTEXT & 0xFF:
    case U_WMR_RECTANGLE & 0xFF:
    case U_WMR_ELLIPSE & 0xFF:
    case U_WMR_INTERSECTCLIPRECT & 0xFF:
    case U_WMR_EXCLUDECLIPRECT & 0xFF:
    case U_WMR_EXTTEXTOUT & 0xFF:
    case U_WMR_CREATEBRUSHINDIRECT & 0xFF: return 14;
    case U_WMR_CREATEPENINDIRECT & 0xFF: return 16;
    case U_WMR_ROUNDRECT & 0xFF: return 18;
    case U_WMR_ARC & 0xFF:
    case U_WMR_PIE & 0xFF:
    case U_WMR_CHORD & 0xFF: return 22;
    case U_WMR_SELECTPALETTE & 0xFF:
    case U_WMR_RESIZEPALETTE & 0xFF: return 8;
    case U_WMR_CREATEPALETTE & 0xFF:
    case U_WMR_SETPALENTRIES & 0xFF:
    case U_WMR_ANIMATEPALETTE & 0xFF: return 10;
    case U_WMR_CREATEFONTINDIRECT & 0xFF: return 6 + offsetof(U_FONT, FaceName);
    case U_WMR_DIBBITBLT & 0xFF: return 22;
    case U_WMR_SETDIBTODEV & 0xFF: return 24;
    case U_WMR_DIBSTRETCHBLT & 0xFF: return 26;
    case U_WMR_STRETCHDIB & 0xFF: return 28;
    // The copies without a bitmap of their own are the shorter.
    case U_WMR_BITBLT & 0xFF: return U_SIZE_WMRBITBLT_NOPX;
    case U_WMR_STRETCHBLT & 0xFF: return U_SIZE_WMRSTRETCHBLT_NOPX;
    case U_WMR_PATBLT & 0xFF: return 18;
    default: return 6;
    }
}

// The device-independent bitmap at dib, which runs to the record's end:
// its header and colour table, then its bits. Left empty (the picture
// white) where the image reader would not take it: a core header, colours
// given as palette indices, a colour table past the record.
void WmfDibParts(const char* dib, const char* end, unsigned int usage, MetaPicture& picture)
{
    if (end - dib < static_cast<ptrdiff_t>(sizeof(U_BITMAPINFOHEADER)) || usage == U_DIB_PAL_COLORS)
        return;
    const auto header = Take<U_BITMAPINFOHEADER>(dib);
    const auto room = static_cast<unsigned long long>(end - dib);
    if (header.biSize < sizeof(U_BITMAPINFOHEADER) || header.biSize > room)
        return;
    unsigned long long colors = header.biClrUsed;
    if (colors == 0 && header.biBitCount >= 1 && header.biBitCount <= 8)
        colors = 1ull << header.biBitCount;
    unsigned long long info = header.biSize + 4 * colors;
    // The three masks of a bitmap of bit fields follow a header of the
    // first size.
    if (header.biCompression == U_BI_BITFIELDS && header.biSize == sizeof(U_BITMAPINFOHEADER))
        info += 12;
    if (info >= room)
        return;
    picture.pInfo = dib;
    picture.cbInfo = static_cast<size_t>(info);
    picture.pBits = dib + info;
    picture.cbBits = static_cast<size_t>(room - info);
}

// The colours of a device-dependent bitmap of 4 or 8 bits a pixel, whose
// pixels name entries of the device's palette, taken as the default one: the
// sixteen colours of a display of 4 bits; for 8 bits the twenty fixed
// colours, ten at either end, black between.
std::vector<COLORREF> WmfDevicePalette(int bits)
{
    static const COLORREF kFixed[20] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
        RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
        RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
        RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
    std::vector<COLORREF> colors(static_cast<size_t>(1) << bits, RGB(0, 0, 0));
    const size_t half = colors.size() == 16 ? 8 : 10;
    for (size_t i = 0; i < half; ++i) {
        colors[i] = kFixed[i];
        colors[colors.size() - half + i] = kFixed[20 - half + i];
    }
    return colors;
}

// A device-dependent bitmap of the old copy records, of one plane, as a
// device-independent one, rows from the top: of one bit a pixel black for
// the bits clear and white for the bits set; of 4 or 8 bits the device's
// palette's colours; of 16 (five bits each of red, green and blue), 24 or
// 32 bits the colours its pixels give. FALSE for any other kind, or rows
// past the record.
BOOL WmfBitmap16AsDib(const U_BITMAP16& bitmap, const char* bits, const char* end, std::vector<char>& dib)
{
    const int width = bitmap.Width, height = bitmap.Height, widthBytes = bitmap.WidthBytes;
    const int depth = bitmap.BitsPixel;
    const long long rowBytes = (static_cast<long long>(width) * depth + 7) / 8;
    if (!bits || bits > end || bitmap.Planes != 1 || width <= 0 || height <= 0
        || (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        || widthBytes < rowBytes || static_cast<long long>(widthBytes) * height > end - bits)
        return FALSE;
    std::vector<COLORREF> colors;
    if (depth == 1)
        colors = {RGB(0, 0, 0), RGB(255, 255, 255)};
    else if (depth <= 8)
        colors = WmfDevicePalette(depth);
    const size_t stride = static_cast<size_t>((static_cast<long long>(width) * depth + 31) / 32 * 4);
    U_BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<uint16_t>(depth);
    header.biSizeImage = static_cast<uint32_t>(stride * static_cast<size_t>(height));
    header.biClrUsed = static_cast<uint32_t>(colors.size());
    const size_t table = 4 * colors.size();
    dib.assign(sizeof header + table + stride * static_cast<size_t>(height), 0);
    std::memcpy(dib.data(), &header, sizeof header);
    for (size_t i = 0; i < colors.size(); ++i) {
        const unsigned char entry[4] = {GetBValue(colors[i]), GetGValue(colors[i]), GetRValue(colors[i]), 0};
        std::memcpy(dib.data() + sizeof header + 4 * i, entry, 4);
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(dib.data() + sizeof header + table + stride * static_cast<size_t>(y),
                    bits + static_cast<ptrdiff_t>(widthBytes) * y, static_cast<size_t>(rowBytes));
    return TRUE;
}

// Room after the last record, so that no reader of a record's fixed part
// passes the end of the bytes.
constexpr size_t kWmfPadding = 64;

// The file's bytes with the padding the record reader may look into.
std::vector<char> PaddedCopy(const unsigned char* data, size_t size)
{
    std::vector<char> bytes(size + kWmfPadding, 0);
    if (size > 0)
        std::memcpy(bytes.data(), data, size);
    return bytes;
}


// The enhanced metafile that a WMF converted from one carries whole in its
// comment escapes, one piece to a record (the GDI's conversion and
// LibreOffice's WMF writer put it there, before the records that stand in
// for it): its pieces joined, or nothing when they are not all there, in
// order, adding up to the size they give.
std::vector<unsigned char> EmbeddedEnhMetafile(const char* begin, const char* end)
{
    constexpr uint32_t kIdentifier = 0x43464D57; // "WMFC"
    constexpr size_t kPieceHeader = 34;          // identifier to the whole's size
    std::vector<unsigned char> whole;
    uint32_t total = 0;
    for (const char* at = begin; at + 6 <= end;) {
        const size_t nSize = U_WMRRECSAFE_get(at, end);
        if (nSize == 0 || RecordFunction(at) == 0)
            break;
        const char* const escape = at + 6;
        const size_t length = nSize >= 10 ? Take<uint16_t>(escape + 2) : 0;
        const bool bPiece = (RecordFunction(at) & 0xFF) == (U_WMR_ESCAPE & 0xFF)
                            && Take<uint16_t>(escape) == U_MFE_META_ESCAPE_ENHANCED_METAFILE && length >= kPieceHeader
                            && 10 + length <= nSize && Take<uint32_t>(escape + 4) == kIdentifier;
        if (bPiece) {
            const char* const piece = escape + 4;
            const uint32_t type = Take<uint32_t>(piece + 4), version = Take<uint32_t>(piece + 8);
            const uint32_t size = Take<uint32_t>(piece + 22), remaining = Take<uint32_t>(piece + 26);
            const uint32_t given = Take<uint32_t>(piece + 30);
            if (type != 1 || version != 0x10000 || size > length - kPieceHeader || (total != 0 && given != total)
                || given > static_cast<size_t>(end - begin) || uint64_t{whole.size()} + size + remaining != given)
                return {};
            total = given;
            whole.insert(whole.end(), piece + kPieceHeader, piece + kPieceHeader + size);
            if (remaining == 0)
                return whole;
        } else if (total != 0) {
            // Another record between the pieces: not the whole.
            return {};
        }
        at += nSize;
    }
    return {};
}

} // namespace

CImportWmf::CImportWmf(CZivProject& project, CZivMovie& movie, const CString& path, const CString& folder,
                       int nSmoothing)
    : m_project(project), m_movie(movie), m_strPath(path), m_strFolder(folder), m_nSmoothing(nSmoothing),
      m_Objects(kObjectCount)
{
    m_dc.map.unitsPerMm = kPixelsPerMm;
}

BOOL CImportWmf::IsPlaceable(const std::vector<unsigned char>& file)
{
    return file.size() >= 4 && Take<uint32_t>(reinterpret_cast<const char*>(file.data())) == kPlaceableKey;
}

int CImportWmf::Import()
{
    std::vector<unsigned char> bytes;
    if (!QxReadWholeFile(m_strPath, bytes)) {
        QxRunReport().Tell("A problem, couldn't open wmf", MB_OK, ReportSeverity::kError, m_strPath);
        return -1;
    }
    return ImportBytes(bytes.data(), bytes.size());
}

int CImportWmf::ImportBytes(const unsigned char* data, size_t size)
{
    const std::vector<char> bytes = PaddedCopy(data, size);
    const char* const begin = bytes.data();
    const char* const end = begin + size;
    const int headerSize = ReadHeader(begin, end);
    if (headerSize <= 0) {
        QxRunReport().Tell("A problem, couldn't open wmf", MB_OK, ReportSeverity::kError, m_strPath);
        return -1;
    }
    // A WMF that carries the enhanced metafile it was made from is drawn
    // from that: its records are what the drawing was (gradients,
    // see-through fills, curves), the WMF records only what the old format
    // could hold of it.
    const std::vector<unsigned char> enhanced = EmbeddedEnhMetafile(begin + headerSize, end);
    if (!enhanced.empty() && CImportEmf::IsEnhMetafile(enhanced.data(), enhanced.size()))
        return CImportEmf(m_project, m_movie, m_strPath, m_strFolder, m_nSmoothing)
                           .ImportMetafile(enhanced.data(), enhanced.size())
                       > 0
                   ? 0
                   : -1;
    CKeyFrame* pFrame = m_movie.GetCurrentKeyFrame();
    if (!pFrame)
        return -1;
    CMetafileShapes shapes(m_movie, *pFrame, m_nSmoothing);
    m_pShapes = &shapes;
    shapes.SetDashSource([this] { return PenDashes(); });
    CMetafilePictures pictures(m_project, m_movie, shapes, CMetafilePictures::PrefixFor(m_strPath, m_strFolder));
    m_pPictures = &pictures;
    m_nRegionBudget = MetaRegion::BudgetFor(size);
    shapes.UseBudget(&m_nRegionBudget);
    WalkRecords(begin + headerSize, end);
    if (m_nCopiesLeftOut > 0) {
        CString text;
        text.Format(m_nCopiesLeftOut == 1 ? "%d copy that inverts or mixes in what lies below it was left out."
                                          : "%d copies that invert or mix in what lies below them were left out.",
                    m_nCopiesLeftOut);
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, m_strPath);
    }
    // Records whose counts run past them are left out without a word, as
    // a file cut short is.
    if (pictures.TooLarge())
        QxRunReport().Tell("Images too large for the import were left out.", MB_OK, ReportSeverity::kWarning, m_strPath);
    if (shapes.TooMany())
        QxRunReport().Tell("Too many shapes so some not imported.", MB_OK, ReportSeverity::kWarning, m_strPath);
    shapes.FinishDashes();
    const int nClipsNotFollowed = pictures.Clip(m_nRegionBudget);
    shapes.Commit();
    QxTellClipping(nClipsNotFollowed, m_bRegionsSimplified || m_dc.region.bSimplified || shapes.MasksTooLarge(),
                   m_strPath);
    m_pPictures = nullptr;
    m_pShapes = nullptr;
    if (m_bDrawingSeen)
        return 0;
    QxRunReport().Tell("No vector drawing commands encountered. Most likely bitmap based clipart.", MB_OK, ReportSeverity::kError, m_strPath);
    return -1;
}

int CImportWmf::ReadHeader(const char* begin, const char* end)
{
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    const int headerSize = end - begin >= 18 ? wmfheader_get(begin, end, &placeable, &header) : 0;
    if (headerSize <= 0 || header.Size16w != 9)
        return 0;
    m_bPlaceable = placeable.Key == kPlaceableKey;
    if (m_bPlaceable) {
        m_box[0] = placeable.Dst.left;
        m_box[1] = placeable.Dst.top;
        m_box[2] = placeable.Dst.right;
        m_box[3] = placeable.Dst.bottom;
        m_nInch = placeable.Inch > 0 ? placeable.Inch : 1440;
        if (m_box[0] == m_box[2] || m_box[1] == m_box[3])
            m_bPlaceable = FALSE;
    }
    return headerSize;
}

void CImportWmf::WalkRecords(const char* begin, const char* end)
{
    // Each record's size is checked against the file and its own fields
    // against its size before it is read.
    for (const char* at = begin; at + 6 <= end;) {
        const size_t nSize = U_WMRRECSAFE_get(at, end);
        if (nSize == 0) {
            if (Take<uint32_t>(at) == 0)
                QxRunReport().Tell("size was 0, giving up now silently", MB_OK, ReportSeverity::kWarning, m_strPath);
            else
                ++m_nRefused;
            break;
        }
        const unsigned int function = RecordFunction(at);
        if (function == 0)
            break;
        if (nSize >= FixedWmfSize(function))
            OnRecord(at, nSize);
        if (m_pShapes->TooMany())
            break;
        at += nSize;
    }
}

void CImportWmf::DrawNested(const unsigned char* data, size_t size, MetafileNest& nest)
{
    const std::vector<char> bytes = PaddedCopy(data, size);
    const char* const begin = bytes.data();
    const char* const end = begin + size;
    const int headerSize = ReadHeader(begin, end);
    if (headerSize <= 0) {
        ++nest.refused;
        return;
    }
    m_pNest = &nest;
    m_pShapes = nest.pShapes;
    m_pPictures = nest.pPictures;
    m_nRegionBudget = *nest.pBudget;
    m_dc.region = nest.region;
    m_dc.clipPath = nest.clipPath;
    const int before = m_pShapes->Count();
    // The lines of the metafile inside are drawn whole.
    const auto outerDashes = m_pShapes->DashSource();
    m_pShapes->SetDashSource({});
    WalkRecords(begin + headerSize, end);
    m_pShapes->SetDashSource(outerDashes);
    nest.Count(m_pShapes->Count() - before, m_nRefused, m_nCopiesLeftOut, 0,
               m_bRegionsSimplified || m_dc.region.bSimplified, m_nRegionBudget);
    m_pShapes = nullptr;
    m_pPictures = nullptr;
    m_pNest = nullptr;
}

double CImportWmf::NestUnit() const
{
    // The placeable header's units; a plain file's picture as it is.
    return m_bPlaceable ? m_nInch / kPixelsPerInchX : 1.0;
}

void CImportWmf::FixFrame()
{
    if (m_bFrame)
        return;
    m_bFrame = TRUE;
    // The picture's box in logical units and its size on the stage.
    double l = 0, t = 0, r = 1, b = 1, width = 1, height = 1;
    const MetaMapping& map = m_dc.map;
    if (m_bPlaceable) {
        l = m_box[0], t = m_box[1], r = m_box[2], b = m_box[3];
        width = std::fabs(r - l) / m_nInch * kPixelsPerInchX;
        height = std::fabs(b - t) / m_nInch * kPixelsPerInchX;
    } else if ((map.mode == 7 || map.mode == 8) && (map.vpExtX != 1.0 || map.vpExtY != 1.0)) {
        // A viewport of the file's own: its units are the screen's.
        l = map.winOrgX, t = map.winOrgY, r = l + map.winExtX, b = t + map.winExtY;
        width = std::fabs(map.vpExtX), height = std::fabs(map.vpExtY);
    } else {
        const int mode = m_nPlainMode;
        const double s = PlainWmfScale(mode, m_bWindowSet ? map.winExtX : 0.0, m_bWindowSet ? map.winExtY : 0.0);
        if (m_bWindowSet && mode != 1 && (map.mode == 7 || map.mode == 8)) {
            l = map.winOrgX, t = map.winOrgY, r = l + map.winExtX, b = t + map.winExtY;
            width = std::fabs(map.winExtX) / s, height = std::fabs(map.winExtY) / s;
        } else {
            width = height = 1.0 / s;
        }
    }
    const MetaPoint d1 = map.ToDevice(l, t);
    const MetaPoint d2 = map.ToDevice(r, b);
    const double dx = std::fabs(d2.x - d1.x), dy = std::fabs(d2.y - d1.y);
    m_dScaleX = dx > 1e-12 ? width / dx : 1.0;
    m_dScaleY = dy > 1e-12 ? height / dy : m_dScaleX;
    if (!std::isfinite(m_dScaleX) || !std::isfinite(m_dScaleY) || m_dScaleX <= 0 || m_dScaleY <= 0)
        m_dScaleX = m_dScaleY = 1.0;
    m_dOriginX = std::min(d1.x, d2.x);
    m_dOriginY = std::min(d1.y, d2.y);
}

MetaPoint CImportWmf::Map(double x, double y)
{
    FixFrame();
    const MetaPoint d = m_dc.map.ToDevice(x, y);
    const MetaPoint local = {std::clamp((d.x - m_dOriginX) * m_dScaleX, -1e6, 1e6),
                             std::clamp((d.y - m_dOriginY) * m_dScaleY, -1e6, 1e6)};
    if (!m_pNest)
        return local;
    const double x0 = m_bPlaceable ? std::min(m_box[0], m_box[2]) : 0.0;
    const double y0 = m_bPlaceable ? std::min(m_box[1], m_box[3]) : 0.0;
    return m_pNest->Place(x0 + local.x * NestUnit(), y0 + local.y * NestUnit());
}

int CImportWmf::StageWidth(int width) const
{
    if (width == 0)
        return 0;
    if (width < 0)
        return 1;
    const double w = StageLength(width, false);
    return std::clamp(static_cast<int>(w + 0.5), 1, 2000);
}

double CImportWmf::StageLength(double length, bool bDevice) const
{
    // The emulated screen's pixels are the stage's units.
    if (bDevice)
        return length;
    return length * m_dc.map.LengthScale() * std::sqrt(m_dScaleX * m_dScaleY)
           * (m_pNest ? NestUnit() * m_pNest->LengthScale() : 1.0);
}

std::vector<double> CImportWmf::PenDashes() const
{
    const MetaObject* pPen = m_dc.sel.pen.get();
    std::vector<double> dashes;
    if (pPen && !m_bCopyFill)
        for (double d : pPen->dashes)
            dashes.push_back(StageLength(d, pPen->bDeviceDashes));
    return dashes;
}

int CImportWmf::FindFreeObjectSlot() const
{
    for (int i = 0; i < kObjectCount; ++i)
        if (m_Objects[i].kind == 0)
            return i;
    return -1;
}

MetaObject* CImportWmf::CreateObject(int kind)
{
    // Every object takes the lowest free slot, whatever its kind.
    const int slot = FindFreeObjectSlot();
    if (slot < 0)
        return nullptr;
    MetaObject& o = m_Objects[slot];
    o = MetaObject();
    o.kind = kind;
    return &o;
}

COLORREF CImportWmf::BrushColor() const
{
    if (m_bCopyFill)
        return m_crCopyFill;
    // Without a brush selected the context's own, white.
    const MetaObject* pBrush = m_dc.sel.brush.get();
    return pBrush || m_dc.curBrush >= 0 ? QxMetaObjectColor(pBrush, Palette()) : RGB(255, 255, 255);
}

BOOL CImportWmf::BrushFills() const
{
    if (m_bCopyFill)
        return TRUE;
    const MetaObject* pBrush = m_dc.sel.brush.get();
    return pBrush ? pBrush->filled != 0 : TRUE;
}

COLORREF CImportWmf::PenColor() const
{
    return QxMetaObjectColor(m_dc.sel.pen.get(), Palette());
}

int CImportWmf::PenWidth() const
{
    if (m_bCopyFill)
        return 0;
    // Without a pen selected the context's own, black and thin.
    const MetaObject* pPen = m_dc.sel.pen.get();
    if (!pPen)
        return m_dc.curPen < 0 ? 1 : 0;
    return StageWidth(pPen->width);
}

void CImportWmf::RestoreDc(int nRelative)
{
    QxRestoreSavedDc(m_dc, m_SavedDc, nRelative);
    if (m_pShapes)
        m_pShapes->SetMix(m_dc.mix);
}

void CImportWmf::OnRecord(const char* record, size_t nSize)
{
    const unsigned int function = RecordFunction(record);
    MetaMapping& map = m_dc.map;
    U_POINT16 pt{};
    U_POINT16 pt2{};
    U_RECT16 rc{};
    uint16_t u16 = 0;
    if (m_dc.region.bSimplified)
        m_bRegionsSimplified = TRUE;
    // What is drawn from here is masked by the clipping area, if any.
    m_pShapes->SetClipPath(m_dc.clipPath);
    // Lines one after another go on in one shape until any other record
    // (CMetafileShapes::JoinLine).
    const unsigned int type = function & 0xFF;
    if (type != (U_WMR_MOVETO & 0xFF) && type != (U_WMR_LINETO & 0xFF) && type != (U_WMR_POLYLINE & 0xFF))
        m_pShapes->EndLineRun();
    switch (type) {
    case U_WMR_SETMAPMODE & 0xFF:
        if (U_WMRSETMAPMODE_get(record, &u16)) {
            map.SetMode(u16);
            if (!m_bFrame)
                m_nPlainMode = u16;
        }
        break;
    case U_WMR_SETWINDOWORG & 0xFF:
        if (U_WMRSETWINDOWORG_get(record, &pt))
            map.winOrgX = pt.x, map.winOrgY = pt.y;
        break;
    case U_WMR_SETWINDOWEXT & 0xFF:
        if (U_WMRSETWINDOWEXT_get(record, &pt) && pt.x != 0 && pt.y != 0) {
            map.winExtX = pt.x, map.winExtY = pt.y;
            m_bWindowSet = TRUE;
        }
        break;
    case U_WMR_SETVIEWPORTORG & 0xFF:
        if (U_WMRSETVIEWPORTORG_get(record, &pt))
            map.vpOrgX = pt.x, map.vpOrgY = pt.y;
        break;
    case U_WMR_SETVIEWPORTEXT & 0xFF:
        if (U_WMRSETVIEWPORTEXT_get(record, &pt) && pt.x != 0 && pt.y != 0)
            map.vpExtX = pt.x, map.vpExtY = pt.y;
        break;
    case U_WMR_OFFSETWINDOWORG & 0xFF:
        if (U_WMROFFSETWINDOWORG_get(record, &pt))
            map.winOrgX += pt.x, map.winOrgY += pt.y;
        break;
    case U_WMR_OFFSETVIEWPORTORG & 0xFF:
        if (U_WMROFFSETVIEWPORTORG_get(record, &pt))
            map.vpOrgX += pt.x, map.vpOrgY += pt.y;
        break;
    case U_WMR_SCALEWINDOWEXT & 0xFF:
    case U_WMR_SCALEVIEWPORTEXT & 0xFF: {
        const bool bWindow = (function & 0xFF) == (U_WMR_SCALEWINDOWEXT & 0xFF);
        const int ok = bWindow ? U_WMRSCALEWINDOWEXT_get(record, &pt, &pt2)
                               : U_WMRSCALEVIEWPORTEXT_get(record, &pt, &pt2);
        // pt holds the divisors, pt2 the multipliers.
        if (!ok || pt.x == 0 || pt.y == 0 || pt2.x == 0 || pt2.y == 0)
            break;
        double& ex = bWindow ? map.winExtX : map.vpExtX;
        double& ey = bWindow ? map.winExtY : map.vpExtY;
        ex = ex * pt2.x / pt.x;
        ey = ey * pt2.y / pt.y;
        break;
    }
    case U_WMR_INTERSECTCLIPRECT & 0xFF:
        if (U_WMRINTERSECTCLIPRECT_get(record, &rc))
            CombineClip({MetaRegion::RectOf(Map(rc.left, rc.top), Map(rc.right, rc.bottom))}, U_RGN_AND);
        break;
    case U_WMR_EXCLUDECLIPRECT & 0xFF:
        if (U_WMREXCLUDECLIPRECT_get(record, &rc))
            CombineClip({MetaRegion::RectOf(Map(rc.left, rc.top), Map(rc.right, rc.bottom))}, U_RGN_DIFF);
        break;
    case U_WMR_OFFSETCLIPRGN & 0xFF:
        if (U_WMROFFSETCLIPRGN_get(record, &pt)) {
            const MetaPoint o = Map(0, 0), d = Map(pt.x, pt.y);
            m_dc.region.Offset(d.x - o.x, d.y - o.y);
            m_dc.clipPath = QxOffsetClipPath(m_dc.clipPath, d.x - o.x, d.y - o.y);
        }
        break;
    case U_WMR_SELECTCLIPREGION & 0xFF:
        if (U_WMRSELECTCLIPREGION_get(record, &u16))
            SelectClipRegion(u16);
        break;
    case U_WMR_SAVEDC & 0xFF:
        if (m_SavedDc.size() < 10000)
            m_SavedDc.push_back(m_dc);
        break;
    case U_WMR_RESTOREDC & 0xFF: {
        int16_t n = 0;
        if (U_WMRRESTOREDC_get(record, &n))
            RestoreDc(n);
        break;
    }
    case U_WMR_SETPOLYFILLMODE & 0xFF:
        if (U_WMRSETPOLYFILLMODE_get(record, &u16))
            m_dc.fillMode = u16 == 2 ? 2 : 1;
        break;
    case U_WMR_SETROP2 & 0xFF:
        if (U_WMRSETROP2_get(record, &u16)) {
            m_dc.mix = u16;
            m_pShapes->SetMix(u16);
        }
        break;
    case U_WMR_SETTEXTCOLOR & 0xFF: {
        U_COLORREF c{};
        if (U_WMRSETTEXTCOLOR_get(record, &c)) {
            m_dc.textColor = WmfColor(c);
            m_dc.textPaletteIndex = c.Reserved == 1 ? (c.Red | c.Green << 8) : -1;
        }
        break;
    }
    case U_WMR_SETTEXTALIGN & 0xFF:
        if (U_WMRSETTEXTALIGN_get(record, &u16))
            m_dc.textAlign = u16;
        break;
    case U_WMR_MOVETO & 0xFF:
        if (U_WMRMOVETO_get(record, &pt))
            m_dc.curX = pt.x, m_dc.curY = pt.y;
        break;
    case U_WMR_LINETO & 0xFF:
        if (U_WMRLINETO_get(record, &pt)) {
            m_bDrawingSeen = TRUE;
            AddPolyline({Map(m_dc.curX, m_dc.curY), Map(pt.x, pt.y)});
            m_dc.curX = pt.x, m_dc.curY = pt.y;
        }
        break;
    case U_WMR_POLYLINE & 0xFF:
    case U_WMR_POLYGON & 0xFF: {
        const bool bPolygon = (function & 0xFF) == (U_WMR_POLYGON & 0xFF);
        const char* data = nullptr;
        std::vector<MetaPoint> points;
        const int ok = bPolygon ? U_WMRPOLYGON_get(record, &u16, &data) : U_WMRPOLYLINE_get(record, &u16, &data);
        if (!ok || !ReadPoints(record, nSize, data, u16, points))
            break;
        m_bDrawingSeen = TRUE;
        if (bPolygon)
            AddPolygons({points});
        else
            AddPolyline(points);
        break;
    }
    case U_WMR_POLYPOLYGON & 0xFF: {
        uint16_t polygons = 0;
        const uint16_t* counts = nullptr;
        const char* data = nullptr;
        if (!U_WMRPOLYPOLYGON_get(record, &polygons, &counts, &data))
            break;
        const char* countsAt = reinterpret_cast<const char*>(counts);
        if (countsAt < record || countsAt + 2ull * polygons > record + nSize) {
            ++m_nRefused;
            break;
        }
        std::vector<std::vector<MetaPoint>> all(polygons);
        const char* at = data;
        bool bFits = true;
        for (size_t i = 0; i < polygons && bFits; ++i) {
            const uint16_t count = Take<uint16_t>(countsAt + 2 * i);
            bFits = ReadPoints(record, nSize, at, count, all[i]);
            at += 4ull * count;
        }
        if (!bFits)
            break;
        m_bDrawingSeen = TRUE;
        AddPolygons(all);
        break;
    }
    case U_WMR_ARC & 0xFF:
    case U_WMR_PIE & 0xFF:
    case U_WMR_CHORD & 0xFF: {
        const unsigned int kind = function & 0xFF;
        const int ok = kind == (U_WMR_ARC & 0xFF)   ? U_WMRARC_get(record, &pt, &pt2, &rc)
                       : kind == (U_WMR_PIE & 0xFF) ? U_WMRPIE_get(record, &pt, &pt2, &rc)
                                                    : U_WMRCHORD_get(record, &pt, &pt2, &rc);
        if (!ok)
            break;
        m_bDrawingSeen = TRUE;
        AddArc(kind, rc, pt, pt2, 0, 0);
        break;
    }
    case U_WMR_RECTANGLE & 0xFF:
    case U_WMR_ROUNDRECT & 0xFF:
    case U_WMR_ELLIPSE & 0xFF: {
        int16_t w = 0, h = 0;
        const unsigned int kind = function & 0xFF;
        const int ok = kind == (U_WMR_RECTANGLE & 0xFF)   ? U_WMRRECTANGLE_get(record, &rc)
                       : kind == (U_WMR_ELLIPSE & 0xFF) ? U_WMRELLIPSE_get(record, &rc)
                                                        : U_WMRROUNDRECT_get(record, &w, &h, &rc);
        if (!ok)
            break;
        m_bDrawingSeen = TRUE;
        if (kind == (U_WMR_ELLIPSE & 0xFF))
            AddEllipse(rc.left, rc.top, rc.right, rc.bottom);
        else if (kind == (U_WMR_ROUNDRECT & 0xFF) && w != 0 && h != 0)
            AddArc(kind, rc, pt, pt2, w, h);
        else
            AddRectangle(rc.left, rc.top, rc.right, rc.bottom);
        break;
    }
    case U_WMR_TEXTOUT & 0xFF: {
        // The length, the characters (to a whole word), then y and x: read
        // here, as the length may be anything.
        const int length = Take<int16_t>(record + 6);
        const size_t padded = static_cast<size_t>(length + 1) / 2 * 2;
        if (length <= 0 || 8 + padded + 4 > nSize)
            break;
        m_bDrawingSeen = TRUE;
        AddText(record + 8, static_cast<size_t>(length), Take<int16_t>(record + 8 + padded + 2),
                Take<int16_t>(record + 8 + padded));
        break;
    }
    case U_WMR_EXTTEXTOUT & 0xFF: {
        // y, x, the length, the options, the rectangle when the options
        // name one, then the characters.
        const int length = Take<int16_t>(record + 10);
        const unsigned int options = Take<uint16_t>(record + 12);
        const size_t at = 14 + ((options & (U_ETO_OPAQUE | U_ETO_CLIPPED)) ? 8 : 0);
        if (length <= 0 || at + static_cast<size_t>(length) > nSize)
            break;
        m_bDrawingSeen = TRUE;
        AddText(record + at, static_cast<size_t>(length), Take<int16_t>(record + 8), Take<int16_t>(record + 6));
        break;
    }
    case U_WMR_CREATEPENINDIRECT & 0xFF: {
        U_PEN pen{};
        if (!U_WMRCREATEPENINDIRECT_get(record, &pen))
            break;
        if (MetaObject* o = CreateObject(1)) {
            const int style = pen.Style & 0x0F;
            const int width = static_cast<int16_t>(pen.Widthw[0]);
            WmfSetColor(*o, pen.Color);
            // A null pen draws nothing; a width of 0 is the thinnest line.
            o->width = style == 5 ? 0 : (width <= 0 ? -1 : width);
            QxSetPenDashes(*o, static_cast<unsigned int>(style), false, false, width);
        }
        break;
    }
    case U_WMR_CREATEBRUSHINDIRECT & 0xFF: {
        const char* data = nullptr;
        if (!U_WMRCREATEBRUSHINDIRECT_get(record, &data) || !data || data + sizeof(U_WLOGBRUSH) > record + nSize)
            break;
        const auto brush = Take<U_WLOGBRUSH>(data);
        if (MetaObject* o = CreateObject(2)) {
            WmfSetColor(*o, brush.Color);
            // The null (hollow) brush fills nothing; a hatch fills in its
            // colour.
            o->filled = brush.Style == 1 ? 0 : 1;
            if (brush.Style == 3 || brush.Style == 5 || brush.Style == 6) {
                o->red = o->green = o->blue = 128;
                o->paletteIndex = -1;
            }
        }
        break;
    }
    case U_WMR_STRETCHDIB & 0xFF:
    case U_WMR_DIBSTRETCHBLT & 0xFF:
    case U_WMR_DIBBITBLT & 0xFF:
    case U_WMR_SETDIBTODEV & 0xFF:
    case U_WMR_BITBLT & 0xFF:
    case U_WMR_STRETCHBLT & 0xFF:
    case U_WMR_PATBLT & 0xFF:
        AddPicture(function, record, nSize);
        break;
    case U_WMR_DIBCREATEPATTERNBRUSH & 0xFF:
    case U_WMR_CREATEPATTERNBRUSH & 0xFF:
        // A picture brush: filled in grey, the picture left out.
        if (MetaObject* o = CreateObject(2))
            o->red = o->green = o->blue = 128;
        break;
    case U_WMR_CREATEFONTINDIRECT & 0xFF: {
        const char* data = nullptr;
        if (!U_WMRCREATEFONTINDIRECT_get(record, &data) || !data || data + offsetof(U_FONT, FaceName) > record + nSize)
            break;
        if (MetaObject* o = CreateObject(6)) {
            o->fontHeight = Take<int16_t>(data + offsetof(U_FONT, Height));
            o->weight = Take<int16_t>(data + offsetof(U_FONT, Weight));
            o->italic = Take<uint8_t>(data + offsetof(U_FONT, Italic));
            o->escapement = Take<int16_t>(data + offsetof(U_FONT, Escapement));
            o->orientation = Take<int16_t>(data + offsetof(U_FONT, Orientation));
            const char* face = data + offsetof(U_FONT, FaceName);
            const size_t room = std::min<size_t>(32, static_cast<size_t>(record + nSize - face));
            o->face = QxUtf8OfLatin1(face, room);
        }
        break;
    }
    case U_WMR_CREATEPALETTE & 0xFF: {
        U_PALETTE palette{};
        const char* entries = nullptr;
        std::vector<COLORREF> colors;
        if (!U_WMRCREATEPALETTE_get(record, &palette, &entries)
            || !WmfPaletteEntries(record, nSize, palette, entries, colors))
            colors.clear();
        // The slot is taken even when the entries are damaged, so that the
        // objects after it keep their indices.
        if (MetaObject* o = CreateObject(5))
            o->palette = std::move(colors);
        break;
    }
    case U_WMR_SELECTPALETTE & 0xFF:
        if (U_WMRSELECTPALETTE_get(record, &u16) && u16 < kObjectCount && m_Objects[u16].kind == 5)
            m_dc.curPalette = u16;
        break;
    case U_WMR_SETPALENTRIES & 0xFF:
    case U_WMR_ANIMATEPALETTE & 0xFF: {
        // The entries of the selected palette from the start given.
        U_PALETTE palette{};
        const char* entries = nullptr;
        std::vector<COLORREF> colors;
        const bool bSet = (function & 0xFF) == (U_WMR_SETPALENTRIES & 0xFF);
        const int ok = bSet ? U_WMRSETPALENTRIES_get(record, &palette, &entries)
                            : U_WMRANIMATEPALETTE_get(record, &palette, &entries);
        if (!ok || !WmfPaletteEntries(record, nSize, palette, entries, colors) || m_dc.curPalette < 0)
            break;
        std::vector<COLORREF>& target = m_Objects[static_cast<size_t>(m_dc.curPalette)].palette;
        for (size_t i = 0; i < colors.size() && palette.Start + i < target.size(); ++i)
            target[palette.Start + i] = colors[i];
        break;
    }
    case U_WMR_RESIZEPALETTE & 0xFF:
        if (U_WMRRESIZEPALETTE_get(record, &u16) && m_dc.curPalette >= 0 && u16 <= 1024)
            m_Objects[static_cast<size_t>(m_dc.curPalette)].palette.resize(u16, RGB(0, 0, 0));
        break;
    case U_WMR_REALIZEPALETTE & 0xFF:
        // Colours are taken from the selected palette as each shape is
        // drawn: realizing it changes nothing further.
        break;
    case U_WMR_CREATEREGION & 0xFF: {
        // The slot is taken even when the region is damaged, so that the
        // objects after it keep their indices.
        const char* region = nullptr;
        std::vector<MetaRect> rects;
        const bool bRead = U_WMRCREATEREGION_get(record, &region) && ReadRegion(record, nSize, region, rects);
        if (!bRead)
            ++m_nRefused;
        if (MetaObject* o = CreateObject(8)) {
            o->region = std::move(rects);
            o->bDamaged = !bRead;
        }
        break;
    }
    case U_WMR_SELECTOBJECT & 0xFF:
        if (U_WMRSELECTOBJECT_get(record, &u16)) {
            if (u16 >= kObjectCount) {
                ++m_nRefused;
                break;
            }
            m_nLastObject = u16;
            const int kind = m_Objects[u16].kind;
            m_dc.sel.Select(m_Objects[u16]);
            if (kind == 1)
                m_dc.curPen = u16;
            else if (kind == 2)
                m_dc.curBrush = u16;
            else if (kind == 6)
                m_dc.curFont = u16;
            else if (kind == 8)
                SelectClipRegion(u16);
        }
        break;
    case U_WMR_DELETEOBJECT & 0xFF:
        if (U_WMRDELETEOBJECT_get(record, &u16)) {
            if (u16 < kObjectCount) {
                m_Objects[u16].kind = 0;
                QxDeleteSelected(m_dc, m_SavedDc, u16);
            }
            else
                ++m_nRefused;
        }
        break;
    default:
        break;
    }
}

void CImportWmf::AddPicture(unsigned int function, const char* record, size_t nSize)
{
    const auto at = [record](size_t offset) { return static_cast<long long>(Take<int16_t>(record + offset)); };
    const char* const end = record + nSize;
    // The copies that may have no bitmap of their own paint with the brush
    // then (read through the checked readers, which tell the two forms
    // apart by the record's size).
    U_POINT16 dst{}, extent{}, src{}, srcExtent{};
    uint32_t rop = 0;
    U_BITMAP16 bitmap{};
    const char* bits = nullptr;
    int read = -1;
    switch (function & 0xFF) {
    case U_WMR_PATBLT & 0xFF: read = U_WMRPATBLT_get(record, &dst, &extent, &rop); break;
    case U_WMR_BITBLT & 0xFF: read = U_WMRBITBLT_get(record, &dst, &extent, &src, &rop, &bitmap, &bits); break;
    case U_WMR_STRETCHBLT & 0xFF:
        read = U_WMRSTRETCHBLT_get(record, &dst, &extent, &src, &srcExtent, &rop, &bitmap, &bits);
        break;
    case U_WMR_DIBBITBLT & 0xFF: read = U_WMRDIBBITBLT_get(record, &dst, &extent, &src, &rop, &bits); break;
    case U_WMR_DIBSTRETCHBLT & 0xFF:
        read = U_WMRDIBSTRETCHBLT_get(record, &dst, &extent, &src, &srcExtent, &rop, &bits);
        break;
    default: break;
    }
    if (read == 0) {
        ++m_nRefused;
        return;
    }
    if (read > 0 && !bits) {
        AddBrushCopy(dst, extent, rop);
        return;
    }
    // The fields after the raster operation (or the colour use), last
    // first: the destination's corner, its extent, the source's corner
    // and extent, then the bitmap.
    long long xDst = 0, yDst = 0, wDst = 0, hDst = 0;
    MetaPicture picture;
    std::vector<char> converted;
    switch (function & 0xFF) {
    case U_WMR_STRETCHDIB & 0xFF:
        xDst = at(26), yDst = at(24), wDst = at(22), hDst = at(20);
        picture.srcX = at(18), picture.srcY = at(16), picture.srcWidth = at(14), picture.srcHeight = at(12);
        WmfDibParts(record + 28, end, Take<uint16_t>(record + 10), picture);
        break;
    case U_WMR_DIBSTRETCHBLT & 0xFF:
        xDst = at(24), yDst = at(22), wDst = at(20), hDst = at(18);
        picture.srcX = at(16), picture.srcY = at(14), picture.srcWidth = at(12), picture.srcHeight = at(10);
        WmfDibParts(record + 26, end, U_DIB_RGB_COLORS, picture);
        break;
    case U_WMR_DIBBITBLT & 0xFF:
        xDst = at(20), yDst = at(18), wDst = at(16), hDst = at(14);
        picture.srcX = at(12), picture.srcY = at(10), picture.srcWidth = wDst, picture.srcHeight = hDst;
        WmfDibParts(record + 22, end, U_DIB_RGB_COLORS, picture);
        break;
    case U_WMR_SETDIBTODEV & 0xFF:
        // The source's corner counts scan lines from the bottom, as the
        // bitmap's rows are stored.
        xDst = at(22), yDst = at(20), wDst = at(18), hDst = at(16);
        picture.srcX = at(14), picture.srcY = at(12), picture.srcWidth = wDst, picture.srcHeight = hDst;
        picture.bFromBottom = TRUE;
        WmfDibParts(record + 24, end, Take<uint16_t>(record + 6), picture);
        break;
    case U_WMR_BITBLT & 0xFF:
    case U_WMR_STRETCHBLT & 0xFF: {
        const bool bStretch = (function & 0xFF) == (U_WMR_STRETCHBLT & 0xFF);
        // The bitmap's own fields within the record.
        if (nSize < (bStretch ? U_SIZE_WMRSTRETCHBLT_PX : U_SIZE_WMRBITBLT_PX) + U_SIZE_BITMAP16) {
            ++m_nRefused;
            return;
        }
        xDst = dst.x, yDst = dst.y, wDst = extent.x, hDst = extent.y;
        picture.srcX = src.x, picture.srcY = src.y;
        picture.srcWidth = bStretch ? srcExtent.x : wDst;
        picture.srcHeight = bStretch ? srcExtent.y : hDst;
        if (!WmfBitmap16AsDib(bitmap, bits, end, converted))
            return;
        WmfDibParts(converted.data(), converted.data() + converted.size(), U_DIB_RGB_COLORS, picture);
        break;
    }
    default:
        return;
    }
    if (wDst == 0 || hDst == 0)
        return;
    // The raster operation follows the record's size and function; the
    // checked readers gave it but for STRETCHDIB.
    if ((function & 0xFF) == (U_WMR_STRETCHDIB & 0xFF))
        rop = Take<uint32_t>(record + 6);
    if ((function & 0xFF) != (U_WMR_SETDIBTODEV & 0xFF))
        picture.clearColor = QxCopyClearColor(rop);
    picture.corner = Map(xDst, yDst);
    picture.across = Map(xDst + wDst, yDst);
    picture.down = Map(xDst, yDst + hDst);
    picture.opposite = Map(xDst + wDst, yDst + hDst);
    if (m_pPictures->Place(picture, m_dc.region, m_dc.clipPath))
        m_bDrawingSeen = TRUE;
}

void CImportWmf::AddBrushCopy(const U_POINT16& dst, const U_POINT16& extent, uint32_t rop)
{
    // A drawing record, whatever it paints (what it leaves out is said).
    m_bDrawingSeen = TRUE;
    if (extent.x == 0 || extent.y == 0)
        return;
    // The raster operation's index: its result for each brush, source and
    // destination bit (the brush's the highest). Without a source, only
    // those of the brush alone are drawn: the brush (PATCOPY), its inverse,
    // black (BLACKNESS) and white (WHITENESS). Those that invert or keep the
    // destination or mix it in (DSTINVERT, PATINVERT and the like) are left
    // out, and counted.
    const unsigned int op = rop >> 16 & 0xFF;
    const bool bOfDestination = ((op ^ op >> 1) & 0x55) != 0, bOfSource = ((op ^ op >> 2) & 0x33) != 0;
    if (bOfDestination || bOfSource) {
        ++m_nCopiesLeftOut;
        return;
    }
    COLORREF color = op == 0x00 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (op == 0xF0 || op == 0x0F) {
        // A hollow brush paints nothing.
        if (!BrushFills())
            return;
        color = BrushColor();
        if (op == 0x0F)
            color = RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
    }
    // The rectangle filled in that colour, without a border.
    m_bCopyFill = TRUE;
    m_crCopyFill = color;
    AddRectangle(dst.x, dst.y, static_cast<double>(dst.x) + extent.x, static_cast<double>(dst.y) + extent.y);
    m_bCopyFill = FALSE;
}

BOOL CImportWmf::ReadPoints(const char* record, size_t nSize, const char* at, size_t count,
                            std::vector<MetaPoint>& points)
{
    if (!at || at < record || static_cast<size_t>(at - record) > nSize
        || count > (nSize - static_cast<size_t>(at - record)) / 4) {
        ++m_nRefused;
        return FALSE;
    }
    points.clear();
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto p = Take<U_POINT16>(at + 4 * i);
        points.push_back(Map(p.x, p.y));
    }
    return TRUE;
}

void CImportWmf::AddPolyline(const std::vector<MetaPoint>& points)
{
    if (points.size() < 2)
        return;
    const bool bInside = m_dc.region.Holds(points);
    if (bInside && m_pShapes->JoinLine(points))
        return;
    if (!m_pShapes->Room(static_cast<long long>(points.size())))
        return;
    if (!bInside) {
        // Cut to the clipping region: the runs of it inside.
        m_pShapes->EndLineRun();
        AddOutlineShape(QxLineOutline(points), FALSE);
        return;
    }
    NSidedByFrame* pShape = m_pShapes->NewShape(FALSE, m_crLineBody, std::max(PenWidth(), 0), PenColor(), FALSE);
    if (!pShape)
        return;
    for (const MetaPoint& pt : points)
        pShape->AddLineVertex(static_cast<float>(pt.x), static_cast<float>(pt.y), 0);
    m_pShapes->StartLineRun(pShape);
}

void CImportWmf::AddPolygons(const std::vector<std::vector<MetaPoint>>& given)
{
    if (m_dc.region.IsPieces()
        && !std::all_of(given.begin(), given.end(), [&](const std::vector<MetaPoint>& p) { return m_dc.region.Holds(p); })) {
        // Several rectangles cut them: the fill and the border on their own.
        AddOutlineShape(QxCornerOutline(given), TRUE);
        return;
    }
    std::vector<std::vector<MetaPoint>> polygons;
    for (const std::vector<MetaPoint>& p : given)
        polygons.push_back(QxClipPolygon(p, m_dc.region.AsClip()));
    m_pShapes->AddPolyPolygon(polygons, m_dc.fillMode == 2, BrushColor(), PenWidth(), PenColor(), BrushFills());
}

void CImportWmf::AddRectangle(double left, double top, double right, double bottom)
{
    const std::vector<MetaPoint> box{Map(left, top), Map(right, top), Map(right, bottom), Map(left, bottom)};
    if (m_dc.region.IsPieces() && !m_dc.region.Holds(box)) {
        AddOutlineShape(QxCornerOutline({box}), TRUE);
        return;
    }
    const std::vector<MetaPoint> corners = QxClipPolygon(box, m_dc.region.AsClip());
    if (corners.empty())
        return;
    if (NSidedByFrame* pShape = m_pShapes->NewShape(TRUE, BrushColor(), PenWidth(), PenColor(), BrushFills()))
        for (const MetaPoint& c : corners)
            pShape->AddLineVertex(static_cast<float>(c.x), static_cast<float>(c.y), 0);
}

void CImportWmf::AddEllipse(double left, double top, double right, double bottom)
{
    // Part of it outside the clip: the ellipse as curves, cut.
    const std::vector<QxOutlineVertex> clipped =
        QxClippedEllipseOutline(left, top, right, bottom, m_dc.region, [this](double x, double y) { return Map(x, y); });
    if (!clipped.empty()) {
        AddOutlineShape(clipped, TRUE);
        return;
    }
    NSidedByFrame* pShape = m_pShapes->NewShape(TRUE, BrushColor(), PenWidth(), PenColor(), BrushFills());
    if (!pShape)
        return;
    // The circle of the box's width, squeezed to its height, then mapped.
    const double r = (right - left) / 2.0;
    const double cx = (right + left) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double ratio = right != left ? (bottom - top) / (right - left) : 1.0;
    CMetafileShapes::AddCircle(*pShape, cx, cy, r,
                               [&](MetaPoint p) { return Map(p.x, cy + (p.y - cy) * ratio); });
}

void CImportWmf::AddText(const char* text, size_t length, double x, double y)
{
    static const MetaObject kDefaultFont = [] {
        MetaObject f;
        f.kind = 6;
        f.fontHeight = -12;
        return f;
    }();
    const MetaObject* pFont = m_dc.sel.font.get();
    const MetaObject& font = pFont ? *pFont : kDefaultFont;
    const double height = std::fabs(static_cast<double>(font.fontHeight));
    FixFrame();
    const double em = (font.fontHeight < 0 ? height : height / 1.15) * m_dc.map.LengthScale()
                      * std::sqrt(m_dScaleX * m_dScaleY) * (m_pNest ? NestUnit() * m_pNest->LengthScale() : 1.0);
    const MetaPoint at = (m_dc.textAlign & 1) ? Map(m_dc.curX, m_dc.curY) : Map(x, y);
    const unsigned int vertical = m_dc.textAlign & 0x18;
    const double drop = vertical == 0 ? 0.905 * em : vertical == 0x08 ? -0.212 * em : 0.0;
    const COLORREF color =
        m_dc.textPaletteIndex >= 0 ? QxPaletteColor(m_dc.textPaletteIndex, Palette()) : m_dc.textColor;
    ShapeByFrame* pText = m_pShapes->AddText(QxUtf8OfLatin1(text, length), at.x, at.y, em, font, color,
                       static_cast<int>(m_dc.textAlign & 6), drop);
    // The region cannot cut a text: a mask of it does, where no clipping
    // area masks it already.
    if (!m_dc.clipPath)
        m_pShapes->MaskByRegion(pText, m_dc.region);
}

const MetaObject* CImportWmf::Palette() const
{
    return QxMetaObjectOf(m_Objects, m_dc.curPalette, 5);
}

bool CImportWmf::MappingFlips() const
{
    const MetaPoint o = m_dc.map.ToDevice(0.0, 0.0);
    const MetaPoint x = m_dc.map.ToDevice(1.0, 0.0);
    const MetaPoint y = m_dc.map.ToDevice(0.0, 1.0);
    return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x) < 0.0;
}

void CImportWmf::AddArc(unsigned int kind, const U_RECT16& box, const U_POINT16& start, const U_POINT16& end,
                        double w, double h)
{
    // Counterclockwise as the screen shows it: a metafile of this kind
    // has no other direction.
    std::vector<MetaPoint> beziers =
        kind == (U_WMR_ROUNDRECT & 0xFF)
            ? QxRoundRectBeziers(box.left, box.top, box.right, box.bottom, w, h)
            : QxArcBeziers(box.left, box.top, box.right, box.bottom,
                           {static_cast<double>(start.x), static_cast<double>(start.y)},
                           {static_cast<double>(end.x), static_cast<double>(end.y)}, MappingFlips());
    if (beziers.size() < 4)
        return;
    for (MetaPoint& p : beziers)
        p = Map(p.x, p.y);
    std::vector<QxOutlineVertex> vertices = QxBezierOutline(beziers);
    if (kind == (U_WMR_ARC & 0xFF)) {
        AddOutlineShape(vertices, FALSE);
        return;
    }
    if (kind == (U_WMR_PIE & 0xFF)) {
        const MetaPoint c = Map((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
        QxOutlineVertex centre;
        centre.x = static_cast<float>(c.x);
        centre.y = static_cast<float>(c.y);
        vertices.insert(vertices.begin(), centre);
    } else if (kind == (U_WMR_ROUNDRECT & 0xFF)) {
        // The last corner ends where the outline starts.
        vertices.erase(vertices.begin());
    }
    AddOutlineShape(vertices, TRUE);
}

void CImportWmf::AddOutlineShape(const std::vector<QxOutlineVertex>& vertices, BOOL bClosed)
{
    for (const MetaPiece& piece : QxClipPieces(vertices, bClosed != FALSE, m_dc.region)) {
        if (piece.vertices.size() < 2 || !m_pShapes->Room(static_cast<long long>(piece.vertices.size())))
            continue;
        // The border of a closed outline cut in runs: none without a pen.
        if (!piece.bClosed && bClosed && PenWidth() <= 0)
            continue;
        NSidedByFrame* pShape =
            piece.bClosed ? m_pShapes->NewShape(TRUE, BrushColor(), piece.bBorder ? PenWidth() : 0, PenColor(),
                                                piece.bFill && BrushFills())
                          : m_pShapes->NewShape(FALSE, m_crLineBody, std::max(PenWidth(), 0), PenColor(), FALSE);
        if (pShape)
            CMetafileShapes::AddOutline(*pShape, piece.vertices);
    }
}

BOOL CImportWmf::ReadRegion(const char* record, size_t nSize, const char* region, std::vector<MetaRect>& rects)
{
    // The region's header (its chain word, type, object count, size,
    // scan count, largest scan and bounds), then its scans: a count of x
    // coordinates, the scan's top and bottom, the left and right of each
    // stretch, the count again.
    const char* const end = record + nSize;
    if (!region || region < record || end - region < 22)
        return FALSE;
    const int scans = Take<int16_t>(region + 10);
    const char* at = region + 22;
    for (int i = 0; i < scans; ++i) {
        if (end - at < 6)
            return FALSE;
        const uint16_t count = Take<uint16_t>(at);
        const double top = Take<int16_t>(at + 2), bottom = Take<int16_t>(at + 4);
        at += 6;
        if (static_cast<size_t>(end - at) < 2u * count + 2u)
            return FALSE;
        for (uint16_t k = 0; k + 1 < count; k += 2)
            rects.push_back({static_cast<double>(Take<int16_t>(at + 2 * k)), top,
                             static_cast<double>(Take<int16_t>(at + 2 * k + 2)), bottom});
        at += 2u * count + 2u;
    }
    return TRUE;
}

void CImportWmf::SelectClipRegion(unsigned int index)
{
    if (index >= static_cast<unsigned int>(kObjectCount) || m_Objects[index].kind != 8) {
        m_dc.region = MetaRegion();
        m_dc.clipPath = nullptr;
        return;
    }
    // A region whose record could not be read leaves the clip as it is.
    if (m_Objects[index].bDamaged)
        return;
    std::vector<MetaRect> rects;
    for (const MetaRect& r : m_Objects[index].region)
        rects.push_back(MetaRegion::RectOf(Map(r.left, r.top), Map(r.right, r.bottom)));
    CombineClip(rects, U_RGN_COPY);
}

void CImportWmf::CombineClip(const std::vector<MetaRect>& rects, int mode)
{
    if (QxCombineClip(m_dc.region, m_dc.clipPath, rects, mode, m_nRegionBudget) != MetaClipResult::kFollowed
        || m_dc.region.bSimplified)
        m_bRegionsSimplified = TRUE;
}

void QxImportWmfFile(CZivProject& project, CZivMovie& movie, const CString& path, const MetafileAsk& ask)
{
    QxRunMetafileImport(project, movie, path, "Import WMF", ask, [&](const MetafileChoices& choices) {
        CImportWmf(project, movie, path, choices.folder, choices.nReduction).Import();
    });
}
