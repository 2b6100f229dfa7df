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

NSidedByFrame* CMetafilePictures::Place(const MetaPicture& picture, const MetaRegion& region,
                                        const MetaClipPath& clipPath)
{
    // The picture's first pixel goes to the corner the record names and
    // its rows and columns run the way the destination runs on the stage
    // (a negative extent, or a mapping whose y axis points up, turns them
    // over). A turned destination is taken as its upright bounds.
    const MetaPoint& corner = picture.corner;
    const MetaPoint& across = picture.across;
    const MetaPoint& down = picture.down;
    const MetaPoint& opposite = picture.opposite;
    const double placeLeft = std::min({corner.x, across.x, down.x, opposite.x});
    const double placeTop = std::min({corner.y, across.y, down.y, opposite.y});
    const double placeRight = std::max({corner.x, across.x, down.x, opposite.x});
    const double placeBottom = std::max({corner.y, across.y, down.y, opposite.y});
    const bool bMirrorX = across.x < corner.x;
    const bool bMirrorY = down.y < corner.y;
    const long long width = std::max(1LL, std::llround(placeRight - placeLeft));
    const long long height = std::max(1LL, std::llround(placeBottom - placeTop));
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
    if (bSource) {
        U_BITMAPINFOHEADER header;
        std::memcpy(&header, picture.pInfo, sizeof header);
        const long long w = std::llabs(static_cast<long long>(header.biWidth));
        const long long h = std::llabs(static_cast<long long>(header.biHeight));
        if (!QxImageSizeAllowed(w, h) || m_nSourcePixels + w * h > kMaxSourcePixels) {
            m_bTooLarge = TRUE;
            return nullptr;
        }
        m_nSourcePixels += w * h;
    }
    m_nPixels += width * height;
    CString path;
    do {
        path.Format("%s_Img%d.bmp", m_strPrefix.GetString(), m_nCounter++);
    } while (SafeFile::Exists(path));

    // White where the record's bitmap gives nothing (a record without one,
    // or one the image reader does not take).
    std::vector<DWORD> pixels(static_cast<size_t>(width * height), 0x00FFFFFF);
    if (bSource) {
        // The record's bitmap as a BMP file first: its header and colour
        // table as they are, then its bits; read back, then drawn.
        std::ofstream out;
        if (!SafeFile::OpenOutput(path, out)) {
            QxRunReport().Tell("Cannot open file for writing!", MB_OK, ReportSeverity::kError, path);
            return nullptr;
        }
        const uint32_t offset = static_cast<uint32_t>(14 + picture.cbInfo);
        const uint32_t fileSize = static_cast<uint32_t>(offset + picture.cbBits);
        unsigned char head[14] = {'B', 'M'};
        std::memcpy(head + 2, &fileSize, 4);
        std::memcpy(head + 10, &offset, 4);
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out.write(picture.pInfo, static_cast<std::streamsize>(picture.cbInfo));
        out.write(picture.pBits, static_cast<std::streamsize>(picture.cbBits));
        out.close();
        CDibSection source;
        const long long srcWidth = std::llabs(picture.srcWidth);
        const long long srcHeight = std::llabs(picture.srcHeight);
        if (out && srcWidth > 0 && srcHeight > 0 && source.LoadImageFile(path.GetString())) {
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
                    pixels[static_cast<size_t>(row * width + column)] =
                        source.GetBits()[static_cast<size_t>(sy * sourceWidth + sx)];
                }
            }
        }
    }
    if (!SavePixelsAsImage(pixels.data(), static_cast<int>(width), static_cast<int>(height), path.GetString(),
                           "bmp")) {
        QxRunReport().Tell("Cannot write to file!", MB_OK, ReportSeverity::kError, path);
        SafeFile::Remove(path);
        return nullptr;
    }
    NSidedByFrame* pShape = AddBitmapFile(path);
    if (!pShape)
        return nullptr;
    // Made at the origin, the picture goes to its destination.
    pShape->MoveBy(static_cast<float>(placeLeft), static_cast<float>(placeTop));
    if (region.bSet) {
        m_Clips.push_back({pShape, pShape->GetParentShape()->GetLevel() + 1, region, clipPath});
        m_shapes.KeepLevel();
    }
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
        if (pieces.size() == 1) {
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
        // A mask of more points than a shape holds: the pieces' bounds.
        if (!m_shapes.MaskOne(pShape, outline, clip.nMaskLevel)) {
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
