#include "import/DavBitmap.h"

#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/ImagePixels.h"
#include "platform/SafeFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>

IMPLEMENT_DYNCREATE(CDavBitmap, CShapeBitmap)

namespace {

// A true-colour decoding of a palette file (the reader gives GIF files in
// full colour) back in palette form: FALSE when it has more than 256
// distinct colours.
BOOL PaletteOf(const ImageFilePixels& image, std::vector<DWORD>& palette, std::vector<BYTE>& indices)
{
    std::map<DWORD, int> seen;
    indices.resize(image.colors.size());
    for (size_t i = 0; i < image.colors.size(); ++i) {
        const DWORD a = image.alpha.empty() ? 255 : image.alpha[i];
        const DWORD c = image.colors[i];
        // 0xAARRGGBB, as the reader's colour tables; every transparent pixel is one entry
        const DWORD entry = a == 0 ? 0 : a << 24 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
        auto it = seen.find(entry);
        if (it == seen.end()) {
            if (palette.size() == 256)
                return FALSE;
            it = seen.emplace(entry, static_cast<int>(palette.size())).first;
            palette.push_back(entry);
        }
        indices[i] = static_cast<BYTE>(it->second);
    }
    return TRUE;
}

} // namespace

BYTE CDavBitmap::GetAlpha(int x, int y) const
{
    const int w = GetWidth(), h = GetHeight();
    if (m_AlphaPlane.empty() || x < 0 || y < 0 || x >= w || y >= h
        || m_AlphaPlane.size() < static_cast<size_t>(w) * h)
        return 255;
    return m_AlphaPlane[static_cast<size_t>(y) * w + x];
}

const char* CDavBitmap::ReadErrorText(int result)
{
    static const char* const kTexts[] = {
        nullptr,
        "Operation aborted by user.",
        "Unexpected file format encountered; the header does not correspond to the expected file type.",
        "File is damaged. An identifiable header was encountered but the actual data does not match the expected "
        "file structure for the format associated with that header.",
        "Error encountered when closing the file.",
        "Error opening the file; could be a file-not-found error.  This error could occur on occasion when illegal "
        "or unrecognized file formats are encountered.",
        "Error writing to the file.",
        "Unexpected EOF or read error.",
        "There was not enough memory to complete the operation.",
        "Function or format not supported.",
        "GIF file contains more than 256 colors.",
        "GIF decompression could not be completed.",
        "Invalid parameter combination.",
        "Error message from FLT import filter.",
        "The FLT file is not a valid FLT import filter.",
        "Was the specified filter actually a text filter?.",
    };
    return result > 0 && result < static_cast<int>(std::size(kTexts)) ? kTexts[result] : nullptr;
}

CString CDavBitmap::LoadFailureText(const CString& path)
{
    if (!SafeFile::Exists(path))
        return path + "  " + ReadErrorText(5);
    int width = 0, height = 0;
    if (!GetImageSize(path, width, height))
        return ReadErrorText(2);
    return ReadErrorText(QxImageSizeAllowed(width, height) ? 3 : 8);
}

BOOL CDavBitmap::SaveImage(const CString& path) const
{
    const CDibSection* pDib = GetDib();
    if (path.IsEmpty() || !pDib || !pDib->GetBits() || pDib->GetWidth() <= 0 || pDib->GetHeight() <= 0)
        return 0;
    const int w = pDib->GetWidth(), h = pDib->GetHeight();
    if (CZivProject::HasExtension(path, "png") && HasAlphaPlane()
        && m_AlphaPlane.size() == static_cast<size_t>(w) * h) {
        std::vector<DWORD> colors(m_AlphaPlane.size());
        for (size_t i = 0; i < colors.size(); ++i) {
            const DWORD p = pDib->GetBits()[i];   // 0x00RRGGBB
            colors[i] = (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
        }
        return SaveColorsAsPng(colors.data(), m_AlphaPlane.data(), w, h, path);
    }
    for (const char* format : {"bmp", "jpg", "png"})
        if (CZivProject::HasExtension(path, format))
            return SavePixelsAsImage(pDib->GetBits(), w, h, path, format);
    return 0;
}

CShapeBitmap* CDavBitmap::Clone(const CZivProject* pProject) const
{
    return FinishClone(new CDavBitmap(m_strFileName), pProject);
}

BOOL CDavBitmap::WriteBmp(const CString& path) const
{
    const CDibSection* pDib = GetDib();
    if (path.IsEmpty() || !pDib || !pDib->GetBits() || pDib->GetWidth() <= 0 || pDib->GetHeight() <= 0)
        return 0;
    const int w = pDib->GetWidth(), h = pDib->GetHeight();
    const uint32_t rowLength = ((static_cast<uint32_t>(w) * 24 + 31) & ~31u) / 8;
    const uint32_t imageSize = rowLength * static_cast<uint32_t>(h);
    std::vector<unsigned char> head;
    const auto put16 = [&](uint32_t v) { head.push_back(v & 0xFF), head.push_back(v >> 8 & 0xFF); };
    const auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    head.push_back('B'), head.push_back('M');
    put32(imageSize + 54), put16(0), put16(0), put32(54);
    put32(40), put32(static_cast<uint32_t>(w)), put32(static_cast<uint32_t>(h)), put16(1), put16(24);
    for (int i = 0; i < 6; ++i)
        put32(0);   // compression, image size, resolutions, colours
    std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size())))
        return 0;
    const BOOL bAlpha = m_AlphaPlane.size() == static_cast<size_t>(w) * h;
    std::vector<char> row(rowLength, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const DWORD p = pDib->GetBits()[i];   // 0x00RRGGBB
            int red = p >> 16 & 0xFF, green = p >> 8 & 0xFF, blue = p & 0xFF;
            if (bAlpha) {
                const double f = m_AlphaPlane[i] * (1.0 / 255);
                red = static_cast<int>(red * f), green = static_cast<int>(green * f), blue = static_cast<int>(blue * f);
            }
            row[static_cast<size_t>(x) * 3] = static_cast<char>(blue);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(green);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(red);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    out.close();
    return out ? 1 : 0;
}

void CDavBitmap::KeepImageDetails(const ImageFilePixels& image, const CString& path)
{
    m_bHasAlphaPlane = m_bColorMapped = m_bTransparentIndex = m_bTransparencyInUse = 0;
    m_crTransparent = 0;
    m_nPaletteSize = 256;
    m_nTransparentIndex = -1;
    m_ColorMapped.clear();
    m_AlphaPlane.clear();
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    if (count == 0 || image.colors.size() != count)
        return;
    const BOOL bGif = CZivProject::HasExtension(path, "gif");
    if (!bGif && !CZivProject::HasExtension(path, "png") && !CZivProject::HasExtension(path, "bmp"))
        return;

    std::vector<DWORD> palette = image.palette;
    std::vector<BYTE> indices = image.indices;
    if (palette.empty() && bGif && !PaletteOf(image, palette, indices))
        palette.clear();
    if (palette.empty() || indices.size() != count) {
        if (image.bAlphaChannel && image.alpha.size() == count) {
            // Every pixel carries its own alpha: the plane, no transparent colour.
            m_bHasAlphaPlane = 1;
            m_bTransparentIndex = 1;
            m_AlphaPlane = image.alpha;
        }
        return;
    }

    // The transparent index: the file's fully transparent entry, where the
    // file put it; none when no pixel carries it.
    m_bColorMapped = 1;
    m_nPaletteSize = static_cast<int>(palette.size());
    int transparent = -1;
    for (size_t i = 0; i < palette.size() && transparent < 0; ++i)
        if ((palette[i] >> 24) == 0)
            transparent = static_cast<int>(i);
    BOOL bTableAlpha = FALSE;
    for (DWORD entry : palette)
        bTableAlpha |= (entry >> 24) != 0xFF;
    if (transparent >= 0) {
        size_t first = count;
        for (size_t i = 0; i < count && first == count; ++i)
            if (indices[i] == transparent)
                first = i;
        if (first < count) {
            m_nTransparentIndex = transparent;
            m_bTransparentIndex = m_bTransparencyInUse = 1;
            m_crTransparent = image.colors[first];
        } else {
            // Unused: the entry is an ordinary (opaque) colour.
            palette[static_cast<size_t>(transparent)] |= 0xFF000000u;
            bTableAlpha = FALSE;
            for (DWORD entry : palette)
                bTableAlpha |= (entry >> 24) != 0xFF;
        }
    }

    // The colour table (red, green, blue, and alpha when some entry is not
    // opaque, colours premultiplied as lossless bitmaps with alpha keep
    // them), then the index rows padded to 4 bytes.
    const size_t stride = (static_cast<size_t>(image.width) + 3) & ~static_cast<size_t>(3);
    m_ColorMapped.reserve(palette.size() * 4 + stride * image.height);
    for (DWORD entry : palette) {
        const DWORD a = entry >> 24;
        const auto channel = [&](int shift) {
            const DWORD v = (entry >> shift) & 0xFF;
            return static_cast<BYTE>(bTableAlpha ? v * a / 255 : v);
        };
        m_ColorMapped.push_back(channel(16));
        m_ColorMapped.push_back(channel(8));
        m_ColorMapped.push_back(channel(0));
        if (bTableAlpha)
            m_ColorMapped.push_back(static_cast<BYTE>(a));
    }
    for (int y = 0; y < image.height; ++y) {
        const BYTE* row = indices.data() + static_cast<size_t>(y) * image.width;
        m_ColorMapped.insert(m_ColorMapped.end(), row, row + image.width);
        m_ColorMapped.insert(m_ColorMapped.end(), stride - image.width, 0);
    }
}
