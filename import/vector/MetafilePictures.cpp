#include "import/vector/MetafilePictures.h"

#include "common/RunReport.h"
#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/ImagePixels.h"
#include "platform/SafeFile.h"
#include "platform/WinMetaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

CMetafilePictures::CMetafilePictures(CZivProject& project, CZivMovie& movie, CMetafileShapes& shapes,
                                     const CString& prefix)
    : m_project(project), m_movie(movie), m_shapes(shapes), m_strPrefix(prefix)
{
}

CString CMetafilePictures::PrefixFor(const CString& path, const CString& folder)
{
    CString base = path.GetLength() > 4 ? path.Left(path.GetLength() - 4) : CString();
    const int slash = base.ReverseFind('/');
    if (slash >= 0)
        base = base.Mid(slash + 1);
    CString where = folder;
    if (where.IsEmpty() && slash >= 0)
        where = path.Left(slash);
    return where + "/" + base;
}

namespace {

// A mask as a record holds it: its rows top down or bottom up, each of
// stride bytes, of one bit a pixel (the highest bit first) or of more: 4 or
// 8 bits of indices into its colour table, 16 bits of five bits each of
// red, green and blue, 24 or 32 bits of blue, green and red. A mask of one
// bit is its bits; a mask of more is 1 where its colour is nearer white
// than black and 0 elsewhere, as the colours of a bitmap of more bits
// become those of one of a single bit.
struct MaskBits
{
    const unsigned char* pBits = nullptr;
    const unsigned char* pColors = nullptr;   // 4 bytes a colour: blue, green, red, unused
    long long colors = 0;
    int bitCount = 1;
    long long width = 0;
    long long height = 0;
    long long stride = 0;
    bool bTopDown = false;
    std::vector<unsigned char> decoded;   // a compressed mask's indices, a byte each

    // The mask's value at (x, y), counted from its upper left corner; -1
    // outside it.
    int At(long long x, long long y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return -1;
        const unsigned char* row = pBits + (bTopDown ? y : height - 1 - y) * stride;
        if (bitCount == 1)
            return row[x / 8] >> (7 - x % 8) & 1;
        int r = 0, g = 0, b = 0;
        if (bitCount <= 8) {
            const long long index = bitCount == 4 ? row[x / 2] >> (x % 2 ? 0 : 4) & 0x0F : row[x];
            if (index >= colors)
                return 0;
            b = pColors[4 * index], g = pColors[4 * index + 1], r = pColors[4 * index + 2];
        } else if (bitCount == 16) {
            const int v = row[2 * x] | row[2 * x + 1] << 8;
            r = (v >> 10 & 0x1F) * 255 / 31, g = (v >> 5 & 0x1F) * 255 / 31, b = (v & 0x1F) * 255 / 31;
        } else {
            const unsigned char* p = row + x * (bitCount / 8);
            b = p[0], g = p[1], r = p[2];
        }
        return r + g + b > 3 * 255 / 2 ? 1 : 0;
    }
};

// The indices of a run-length coded bitmap (4 or 8 bits a pixel) of
// width x height, bottom row first, a byte each: pairs of a count and an
// index (of 8 bits, or two of 4 taken in turn), or a 0 and then the end of
// a row (0), of the bitmap (1), a move right and up (2 and the two
// distances) or a run of that many indices as they are (3 or more, padded
// to a whole word). What the codes leave out is index 0; codes past the
// bitmap's sides are dropped.
std::vector<unsigned char> DecodeRle(const unsigned char* p, size_t size, long long width, long long height, int bits)
{
    std::vector<unsigned char> out(static_cast<size_t>(width * height), 0);
    long long x = 0, y = 0;
    const auto put = [&](int index) {
        if (x < width && y < height)
            out[static_cast<size_t>(y * width + x)] = static_cast<unsigned char>(index);
        ++x;
    };
    for (size_t at = 0; at + 1 < size && y < height;) {
        const int count = p[at], value = p[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < width; ++i)
                put(bits == 8 ? value : (i % 2 ? value & 0x0F : value >> 4));
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 2 > size)
                break;
            x += p[at];
            y += p[at + 1];
            at += 2;
        } else {
            const size_t bytes = bits == 8 ? value : (value + 1) / 2;
            if (bytes > size - at)
                break;
            for (int i = 0; i < value; ++i)
                put(bits == 8 ? p[at + i] : (i % 2 ? p[at + i / 2] & 0x0F : p[at + i / 2] >> 4));
            at += (bytes + 1) / 2 * 2;
        }
    }
    return out;
}

// The picture's mask when it is one the import follows: uncompressed, of
// 1, 4, 8, 16, 24 or 32 bits a pixel, its rows all within its bits (and
// the colours of 4 or 8 bits within its header's bytes), or run-length
// coded of 4 or 8 bits, decoded.
bool ReadMask(const MetaPicture& picture, MaskBits& mask)
{
    if (!picture.pMaskInfo || picture.cbMaskInfo < sizeof(U_BITMAPINFOHEADER) || !picture.pMaskBits)
        return false;
    U_BITMAPINFOHEADER header;
    std::memcpy(&header, picture.pMaskInfo, sizeof header);
    const int bits = header.biBitCount;
    const bool bRle = (header.biCompression == U_BI_RLE8 && bits == 8) || (header.biCompression == U_BI_RLE4 && bits == 4);
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        || (header.biCompression != U_BI_RGB && !bRle) || header.biWidth <= 0 || header.biHeight == 0
        || (bRle && header.biHeight < 0))
        return false;
    mask.bitCount = bits;
    mask.width = header.biWidth;
    mask.height = std::llabs(static_cast<long long>(header.biHeight));
    mask.bTopDown = header.biHeight < 0;
    mask.stride = (mask.width * bits + 31) / 32 * 4;
    if (!QxImageSizeAllowed(mask.width, mask.height))
        return false;
    if (bRle) {
        mask.decoded = DecodeRle(reinterpret_cast<const unsigned char*>(picture.pMaskBits), picture.cbMaskBits,
                                 mask.width, mask.height, bits);
        mask.bitCount = 8;
        mask.stride = mask.width;
    } else if (static_cast<unsigned long long>(mask.stride) * static_cast<unsigned long long>(mask.height)
               > picture.cbMaskBits) {
        return false;
    }
    if (bits == 4 || bits == 8) {
        const unsigned long long room = picture.cbMaskInfo > header.biSize ? picture.cbMaskInfo - header.biSize : 0;
        const unsigned long long given = header.biClrUsed > 0 ? header.biClrUsed : 1ull << bits;
        mask.colors = static_cast<long long>(std::min({given, room / 4, 1ull << bits}));
        mask.pColors = reinterpret_cast<const unsigned char*>(picture.pMaskInfo) + header.biSize;
    }
    mask.pBits = bRle ? mask.decoded.data() : reinterpret_cast<const unsigned char*>(picture.pMaskBits);
    return true;
}

// The record's bitmap as a BMP file (its header and colour table as they
// are, then its bits), read back into dib; false when the file could not
// be written (reported) or read.
bool LoadRecordBitmap(const char* pInfo, size_t cbInfo, const char* pBits, size_t cbBits, const CString& path,
                      CDibSection& dib, bool& bWritten)
{
    std::ofstream out;
    bWritten = SafeFile::OpenOutput(path, out);
    if (!bWritten) {
        QxRunReport().Tell("Cannot open file for writing!", MB_OK, ReportSeverity::kError, path);
        return false;
    }
    const uint32_t offset = static_cast<uint32_t>(14 + cbInfo);
    const uint32_t fileSize = static_cast<uint32_t>(offset + cbBits);
    unsigned char head[14] = {'B', 'M'};
    std::memcpy(head + 2, &fileSize, 4);
    std::memcpy(head + 10, &offset, 4);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    out.write(pInfo, static_cast<std::streamsize>(cbInfo));
    out.write(pBits, static_cast<std::streamsize>(cbBits));
    out.close();
    return out && dib.LoadImageFile(path.GetString());
}

// Whether two copies cover the same place from the same part of bitmaps
// of the same size.
bool SameCopy(const MetaPicture& a, const MetaPicture& b)
{
    const auto near = [](const MetaPoint& p, const MetaPoint& q) {
        return std::fabs(p.x - q.x) < 0.01 && std::fabs(p.y - q.y) < 0.01;
    };
    if (!near(a.corner, b.corner) || !near(a.across, b.across) || !near(a.down, b.down)
        || !near(a.opposite, b.opposite) || a.srcX != b.srcX || a.srcY != b.srcY || a.srcWidth != b.srcWidth
        || a.srcHeight != b.srcHeight || a.bFromBottom != b.bFromBottom || !a.pInfo || !b.pInfo
        || a.cbInfo < sizeof(U_BITMAPINFOHEADER) || b.cbInfo < sizeof(U_BITMAPINFOHEADER))
        return false;
    U_BITMAPINFOHEADER ha, hb;
    std::memcpy(&ha, a.pInfo, sizeof ha);
    std::memcpy(&hb, b.pInfo, sizeof hb);
    return ha.biWidth == hb.biWidth && ha.biHeight == hb.biHeight;
}

} // namespace

NSidedByFrame* CMetafilePictures::Place(const MetaPicture& picture, const MetaRegion& region,
                                        const MetaClipPath& clipPath)
{
    // The picture's first pixel goes to the corner the record names and
    // its rows and columns run the way the destination runs on the stage
    // (a negative extent, or a mapping whose y axis points up, turns them
    // over). A destination whose sides do not run along the axes (turned
    // or sheared) is written at its sides' lengths and turned onto it by
    // the fill's matrix.
    const MetaPoint& corner = picture.corner;
    const MetaPoint& across = picture.across;
    const MetaPoint& down = picture.down;
    const MetaPoint& opposite = picture.opposite;
    const double rowX = across.x - corner.x, rowY = across.y - corner.y;
    const double columnX = down.x - corner.x, columnY = down.y - corner.y;
    const double tolerance = 1e-6 * std::max({1.0, std::fabs(rowX), std::fabs(rowY), std::fabs(columnX),
                                              std::fabs(columnY)});
    const bool bTurned = std::fabs(rowY) > tolerance || std::fabs(columnX) > tolerance;
    for (double v : {corner.x, corner.y, across.x, across.y, down.x, down.y, opposite.x, opposite.y})
        if (!std::isfinite(v))
            return nullptr;
    const double placeLeft = std::min({corner.x, across.x, down.x, opposite.x});
    const double placeTop = std::min({corner.y, across.y, down.y, opposite.y});
    const double placeRight = std::max({corner.x, across.x, down.x, opposite.x});
    const double placeBottom = std::max({corner.y, across.y, down.y, opposite.y});
    const bool bMirrorX = !bTurned && across.x < corner.x;
    const bool bMirrorY = !bTurned && down.y < corner.y;
    const double sideX = bTurned ? std::hypot(rowX, rowY) : placeRight - placeLeft;
    const double sideY = bTurned ? std::hypot(columnX, columnY) : placeBottom - placeTop;
    if (!(sideX < 1e9 && sideY < 1e9)) {
        m_bTooLarge = TRUE;
        return nullptr;
    }
    const long long width = std::max(1LL, std::llround(sideX));
    const long long height = std::max(1LL, std::llround(sideY));
    const BOOL bSource = picture.pInfo && picture.cbInfo >= sizeof(U_BITMAPINFOHEADER) && picture.pBits
                         && picture.cbBits > 0 && picture.cbInfo <= 0x7FFFFFFF && picture.cbBits <= 0x7FFFFFFF;
    // Each picture, and all of them together, within a number of pixels: a
    // record of a few bytes may ask for any size.
    if (!QxImageSizeAllowed(width, height) || width * height > kMaxImagePixels
        || m_nPixels + width * height > kMaxImportPixels) {
        m_bTooLarge = TRUE;
        return nullptr;
    }
    // The bitmap read back is held to the reader's size, and all that one
    // import reads to a number of pixels: a record may announce a bitmap
    // far larger than its bytes.
    MaskBits mask;
    const bool bMask = bSource && picture.maskShows != 3 && ReadMask(picture, mask);
    // A blended copy's alpha: the bitmap's own where it has one (32 bits a
    // pixel, uncompressed and without colour masks, all its bits there),
    // scaled by the record's.
    const unsigned char* pAlphaBits = nullptr;
    long long alphaWidth = 0, alphaHeight = 0;
    bool bAlphaFromBottom = false;
    if (bSource && picture.bSourceAlpha) {
        U_BITMAPINFOHEADER header;
        std::memcpy(&header, picture.pInfo, sizeof header);
        alphaWidth = header.biWidth;
        alphaHeight = std::llabs(static_cast<long long>(header.biHeight));
        if (header.biBitCount == 32 && header.biCompression == U_BI_RGB && alphaWidth > 0 && alphaHeight > 0
            && static_cast<unsigned long long>(alphaWidth) * static_cast<unsigned long long>(alphaHeight) * 4
                   <= picture.cbBits) {
            pAlphaBits = reinterpret_cast<const unsigned char*>(picture.pBits);
            bAlphaFromBottom = header.biHeight > 0;
            // Alpha 0 everywhere: a writer that leaves the byte unused.
            bool bAny = false;
            for (long long i = 0; i < alphaWidth * alphaHeight && !bAny; ++i)
                bAny = pAlphaBits[i * 4 + 3] != 0;
            if (!bAny)
                pAlphaBits = nullptr;
        }
    }
    const int constantAlpha = std::clamp(picture.constantAlpha, 0, 255);
    const bool bBlend = bSource && (pAlphaBits || constantAlpha < 255);
    // The ORed copy this one ANDs over gives its alpha (it makes way).
    const OrCopy lastOr = m_LastOr;
    m_LastOr = {};
    const bool bPair = bSource && picture.clearColor == 0xFFFFFF && lastOr.pShape
                       && m_shapes.Count() == lastOr.shapesMade && SameCopy(picture, lastOr.picture);
    const bool bClear = bSource && picture.clearColor >= 0 && !bPair;
    const bool bAlpha = bMask || bBlend || bClear || bPair;
    if (bSource) {
        U_BITMAPINFOHEADER header;
        std::memcpy(&header, picture.pInfo, sizeof header);
        const long long w = std::llabs(static_cast<long long>(header.biWidth));
        const long long h = std::llabs(static_cast<long long>(header.biHeight));
        const long long maskPixels = bMask ? mask.width * mask.height : 0;
        if (!QxImageSizeAllowed(w, h) || m_nSourcePixels + w * h + maskPixels > kMaxSourcePixels) {
            m_bTooLarge = TRUE;
            return nullptr;
        }
        m_nSourcePixels += w * h + maskPixels;
    }
    m_nPixels += width * height;
    // The record's bitmap is written to the picture's own name first; a
    // masked picture goes to a PNG file of the same number.
    CString path, maskedPath;
    do {
        path.Format("%s_Img%d.bmp", m_strPrefix.GetString(), m_nCounter);
        maskedPath.Format("%s_Img%d.png", m_strPrefix.GetString(), m_nCounter++);
    } while (SafeFile::Exists(path) || (bAlpha && SafeFile::Exists(maskedPath)));

    // White where the record's bitmap gives nothing (a record without one,
    // or one the image reader does not take).
    std::vector<DWORD> pixels(static_cast<size_t>(width * height), 0x00FFFFFF);
    std::vector<BYTE> alpha;
    if (bAlpha)
        alpha.assign(pixels.size(), 255);
    if (bSource) {
        // The record's bitmap as a BMP file first, read back, then drawn.
        CDibSection source, alphaSource;
        bool bWritten = false;
        const bool bLoaded = LoadRecordBitmap(picture.pInfo, picture.cbInfo, picture.pBits, picture.cbBits, path,
                                              source, bWritten);
        if (!bWritten)
            return nullptr;
        bool bAlphaLoaded = false;
        if (bPair) {
            bAlphaLoaded = LoadRecordBitmap(lastOr.picture.pInfo, lastOr.picture.cbInfo, lastOr.picture.pBits,
                                            lastOr.picture.cbBits, path, alphaSource, bWritten)
                           && alphaSource.GetWidth() == source.GetWidth()
                           && alphaSource.GetHeight() == source.GetHeight();
            if (!bWritten)
                return nullptr;
        }
        const long long srcWidth = std::llabs(picture.srcWidth);
        const long long srcHeight = std::llabs(picture.srcHeight);
        if (bLoaded && srcWidth > 0 && srcHeight > 0) {
            U_BITMAPINFOHEADER header;
            std::memcpy(&header, picture.pInfo, sizeof header);
            const long long sourceWidth = source.GetWidth();
            const long long sourceHeight = source.GetHeight();
            const long long top = picture.bFromBottom && header.biHeight > 0
                                      ? sourceHeight - picture.srcY - srcHeight
                                      : picture.srcY;
            for (long long y = 0; y < height; ++y) {
                const long long sy = top + y * srcHeight / height;
                if (sy < 0 || sy >= sourceHeight)
                    continue;
                const long long row = bMirrorY ? height - 1 - y : y;
                for (long long x = 0; x < width; ++x) {
                    const long long sx = picture.srcX + x * srcWidth / width;
                    if (sx < 0 || sx >= sourceWidth)
                        continue;
                    const long long column = bMirrorX ? width - 1 - x : x;
                    const size_t at = static_cast<size_t>(row * width + column);
                    pixels[at] = source.GetBits()[static_cast<size_t>(sy * sourceWidth + sx)];
                    if (bClear && static_cast<int>(pixels[at] & 0xFFFFFF) == picture.clearColor)
                        alpha[at] = 0;
                    if (bAlphaLoaded) {
                        const DWORD m = alphaSource.GetBits()[static_cast<size_t>(sy * sourceWidth + sx)];
                        alpha[at] = static_cast<BYTE>(((m >> 16 & 0xFF) + (m >> 8 & 0xFF) + (m & 0xFF)) / 3);
                    }
                    if (bMask) {
                        // Off the mask nothing is copied.
                        const int bit = mask.At(picture.maskX + sx - picture.srcX, picture.maskY + sy - top);
                        alpha[at] = bit >= 0 && (picture.maskShows >> bit & 1) ? 255 : 0;
                    }
                    if (bBlend) {
                        int a = 255;
                        if (pAlphaBits && sx < alphaWidth && sy < alphaHeight) {
                            const long long fileRow = bAlphaFromBottom ? alphaHeight - 1 - sy : sy;
                            a = pAlphaBits[static_cast<size_t>((fileRow * alphaWidth + sx) * 4 + 3)];
                            // The colours come premultiplied by it.
                            const DWORD by = static_cast<DWORD>(a);
                            const auto unmultiply = [by](DWORD v) {
                                return by == 0 ? 0u : std::min<DWORD>(255u, (v * 255u + by / 2) / by);
                            };
                            DWORD& c = pixels[at];
                            c = unmultiply(c >> 16 & 0xFF) << 16 | unmultiply(c >> 8 & 0xFF) << 8
                                | unmultiply(c & 0xFF);
                        }
                        alpha[at] = static_cast<BYTE>(alpha[at] * a * constantAlpha / (255 * 255));
                    }
                }
            }
        }
    }
    if (bAlpha) {
        // The colours as the PNG writer takes them, red lowest.
        for (DWORD& c : pixels)
            c = (c >> 16 & 0xFF) | (c & 0xFF00) | (c & 0xFF) << 16;
        SafeFile::Remove(path);
        path = maskedPath;
    }
    if (!(bAlpha ? SaveColorsAsPng(pixels.data(), alpha.data(), static_cast<int>(width), static_cast<int>(height),
                                   path.GetString())
                 : SavePixelsAsImage(pixels.data(), static_cast<int>(width), static_cast<int>(height),
                                     path.GetString(), "bmp"))) {
        QxRunReport().Tell("Cannot write to file!", MB_OK, ReportSeverity::kError, path);
        SafeFile::Remove(path);
        return nullptr;
    }
    if (bPair) {
        m_Clips.erase(std::remove_if(m_Clips.begin(), m_Clips.end(),
                                     [&](const PictureClip& c) { return c.pShape == lastOr.pShape; }),
                      m_Clips.end());
        m_shapes.Remove(lastOr.pShape);
    }
    NSidedByFrame* pShape = AddBitmapFile(path);
    if (!pShape)
        return nullptr;
    if (bTurned) {
        // The rectangle's corners go to the destination's, and the fill's
        // matrix takes the picture's rows along its first side and its
        // columns along the other.
        const MetaPoint* to[4] = {&corner, &across, &opposite, &down};
        for (int i = 0; i < 4 && i < pShape->GetVertexCount(); ++i) {
            pShape->GetVertex(i)->SetX(static_cast<float>(to[i]->x));
            pShape->GetVertex(i)->SetY(static_cast<float>(to[i]->y));
        }
        pShape->SetBitmapScaleX(static_cast<float>(rowX / static_cast<double>(width)));
        pShape->SetBitmapSkew0(static_cast<float>(rowY / static_cast<double>(width)));
        pShape->SetBitmapSkew1(static_cast<float>(columnX / static_cast<double>(height)));
        pShape->SetBitmapScaleY(static_cast<float>(columnY / static_cast<double>(height)));
        pShape->SetBitmapTx(static_cast<float>(corner.x));
        pShape->SetBitmapTy(static_cast<float>(corner.y));
    } else {
        // Made at the origin, the picture goes to its destination.
        pShape->MoveBy(static_cast<float>(placeLeft), static_cast<float>(placeTop));
    }
    if (region.bSet) {
        m_Clips.push_back({pShape, bTurned, region, clipPath});
        m_shapes.KeepLevel();
    }
    if (bSource && picture.clearColor == 0x000000)
        m_LastOr = {picture, pShape, m_shapes.Count()};
    return pShape;
}

NSidedByFrame* CMetafilePictures::AddBitmapFile(const CString& path)
{
    CString relative = m_project.MakeRelativePath(path);
    if (relative.IsEmpty())
        relative = path;
    CShapeBitmap* pBitmap = QxGetBitmap(m_project, m_movie, relative);
    if (!pBitmap)
        return nullptr;
    NSidedByFrame* pShape = m_shapes.NewShape(TRUE, RGB(255, 255, 255), 0, RGB(0, 0, 0), TRUE);
    if (!pShape)
        return nullptr;
    const float w = static_cast<float>(pBitmap->GetWidth());
    const float h = static_cast<float>(pBitmap->GetHeight());
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
        pShape->AddLineVertex(x, y, 0);
    pShape->GetParentShape()->SetShapeBitmap(pBitmap);
    m_movie.ForEachShapeInFrames(pShape->GetParentShape());
    return pShape;
}

int CMetafilePictures::Clip(long long nRegionBudget)
{
    int nNotFollowed = 0;
    const std::vector<ShapeByFrame*>& made = m_shapes.Made();
    for (const PictureClip& clip : m_Clips) {
        ShapeByFrame* pShape = clip.pShape;
        auto* pImage = dynamic_cast<NSidedByFrame*>(pShape);
        if (!pImage || std::find(made.begin(), made.end(), pShape) == made.end())
            continue;
        float l = 0, t = 0, r = 0, b = 0;
        pImage->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        if (clip.region.Holds(std::vector<MetaPoint>{{l, t}, {r, b}}))
            continue;
        // The region's rectangles over the picture.
        std::vector<MetaRect> pieces;
        for (const MetaRect& rect : clip.region.rects) {
            const MetaRect c{std::max<double>(rect.left, l), std::max<double>(rect.top, t),
                             std::min<double>(rect.right, r), std::min<double>(rect.bottom, b)};
            if (c.left < c.right && c.top < c.bottom)
                pieces.push_back(c);
        }
        if (pieces.empty()) {
            m_shapes.Remove(pShape);
            continue;
        }
        // Cropped: the picture stays where it is, the rectangle that shows
        // it shrinks to the part inside.
        const auto crop = [pImage](const MetaRect& c) {
            for (int i = 0; i < pImage->GetVertexCount(); ++i) {
                CVertexByFrame* v = pImage->GetVertex(i);
                const double x = std::clamp<double>(v->GetX() + pImage->GetX(), c.left, c.right);
                const double y = std::clamp<double>(v->GetY() + pImage->GetY(), c.top, c.bottom);
                v->SetX(static_cast<float>(x - pImage->GetX()));
                v->SetY(static_cast<float>(y - pImage->GetY()));
            }
        };
        // A rectangle over an upright picture crops it; a turned one is
        // masked by it.
        if (pieces.size() == 1 && !clip.bTurned) {
            crop(pieces.front());
            continue;
        }
        // Several: a mask of them, within the clipping area too.
        const auto rectOutline = [](const MetaRect& c) {
            return QxCornerOutline({{{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}}});
        };
        std::vector<QxOutlineVertex> outline;
        if (clip.path) {
            MetaRegion cut;
            cut.bSet = true;
            cut.rects = pieces;
            MetaClipPath area;
            // Past the budget the region's part alone masks it.
            if (QxCombineClip(cut, area, *clip.path, false, U_RGN_AND, nRegionBudget) != MetaClipResult::kFollowed) {
                ++nNotFollowed;
            } else if (area) {
                outline = *area;
            } else if (cut.rects.size() == 1) {
                outline = rectOutline(cut.rects.front());
            } else {
                m_shapes.Remove(pShape);
                continue;
            }
        }
        if (outline.empty()) {
            std::vector<std::vector<QxOutlineVertex>> contours;
            for (const MetaRect& c : pieces)
                contours.push_back(rectOutline(c));
            std::vector<const std::vector<QxOutlineVertex>*> parts;
            for (const std::vector<QxOutlineVertex>& c : contours)
                parts.push_back(&c);
            outline = CMetafileShapes::JoinContours(parts);
        }
        // A mask the import cannot make: an upright picture is cropped to
        // the pieces' bounds.
        // The level kept free above the picture (levels move up as masks
        // of several parts are made).
        const int maskLevel = pShape->GetParentShape()->GetLevel() + 1;
        if (!m_shapes.MaskOne(pShape, outline, maskLevel) && !clip.bTurned) {
            MetaRect bounds = pieces.front();
            for (const MetaRect& c : pieces) {
                bounds.left = std::min(bounds.left, c.left), bounds.top = std::min(bounds.top, c.top);
                bounds.right = std::max(bounds.right, c.right), bounds.bottom = std::max(bounds.bottom, c.bottom);
            }
            crop(bounds);
        }
    }
    m_Clips.clear();
    return nNotFollowed;
}

MetaPoint MetafileNest::Place(double x, double y) const
{
    const double* m = place;
    return {std::clamp(x * m[0] + y * m[2] + m[4], -2000.0, 2000.0), std::clamp(x * m[1] + y * m[3] + m[5], -2000.0, 2000.0)};
}

void MetafileNest::Count(int made, int refusedRecords, int unsupportedRecords, int clips, bool bRegionsSimplified,
                         long long budget)
{
    shapes += made;
    refused += refusedRecords;
    unsupported += unsupportedRecords;
    clipsNotFollowed += clips;
    bSimplified = bSimplified || bRegionsSimplified;
    *pBudget = budget;
}

double MetafileNest::LengthScale() const
{
    return std::sqrt(std::fabs(place[0] * place[3] - place[1] * place[2]));
}

int QxCopyClearColor(uint32_t rop)
{
    constexpr uint32_t kSrcPaint = 0x00EE0086, kSrcAnd = 0x008800C6;
    return rop == kSrcPaint ? 0x000000 : rop == kSrcAnd ? 0xFFFFFF : -1;
}
