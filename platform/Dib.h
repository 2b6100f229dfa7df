// A device-independent bitmap section: 32 bits per pixel, rows top-down,
// each row directly after the previous one (stride = width words). A pixel
// word is 0x00RRGGBB (bytes in memory: blue, green, red, unused).
//
// The memory is the program's to write directly; the platform layer turns it
// into an image for display, copying and image files.
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <vector>

// Header of the device-independent bitmap: its size and pixel layout.
struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr DWORD BI_RGB = 0;

struct ImageFilePixels;

class CDibSection
{
public:
    CDibSection();
    ~CDibSection();
    CDibSection(const CDibSection&) = delete;
    CDibSection& operator=(const CDibSection&) = delete;

    // Allocates width x height pixels (contents undefined). FALSE when a
    // size is not positive, too large, or the memory cannot be had; the
    // section is then empty.
    BOOL Create(int nWidth, int nHeight);
    // Shows width x height pixel words owned elsewhere (rows top-down,
    // stride = width), which must outlive the section; FALSE, the section
    // empty, when a size is not positive or no pixels are given.
    BOOL Attach(DWORD* pBits, int nWidth, int nHeight);
    void Destroy();

    DWORD* GetBits() const { return m_pBits; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // Reads an image file (any format the platform's image reader knows)
    // into the section, resized to the image. FALSE when it cannot be read
    // or its size is refused (QxImageSizeAllowed). With pDetails, also what
    // the opaque copy leaves out, from the same decoding.
    BOOL LoadImageFile(LPCSTR pszPath, ImageFilePixels* pDetails = nullptr);
    // Writes the section as a PNG file (the unused byte is not written).
    BOOL SavePng(LPCSTR pszPath) const;

private:
    std::unique_ptr<DWORD[]> m_pOwned;
    DWORD* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// Writes width x height pixel words (rows top-down, stride = width) as a PNG
// file. FALSE when there are no pixels or the file cannot be written.
BOOL SavePixelsAsPng(const DWORD* pBits, int nWidth, int nHeight, LPCSTR pszPath);
// The same as a BMP, JPEG (quality 90) or PNG file: pszFormat "bmp", "jpg" or "png".
BOOL SavePixelsAsImage(const DWORD* pBits, int nWidth, int nHeight, LPCSTR pszPath, LPCSTR pszFormat);
// What saving a captured picture into its file came to.
enum class CaptureFileResult {
    Written,
    NotAPictureName, // the path's extension is none of bmp, jpg and png
    ZeroDimension,   // nothing is left of the area to capture
    NoPicture,       // the window gave no picture of the area
    CannotOpen,      // the file cannot be opened for writing
    CannotWrite,     // writing the file failed; what was written is deleted
};
// The same as SavePixelsAsImage, telling an unopenable file from a failed
// write; after either the system's reason is the last error.
CaptureFileResult WritePixelsAsImageFile(const DWORD* pBits, int nWidth, int nHeight, LPCSTR pszPath,
                                         LPCSTR pszFormat);
// Writes width x height colours (red in the lowest byte, then green, then
// blue; rows top-down) with their alpha values (0 transparent, 255 opaque;
// none: opaque) as a 32-bit PNG file, colours not premultiplied. FALSE when
// there are no pixels or the file cannot be written.
BOOL SaveColorsAsPng(const DWORD* pColors, const BYTE* pAlpha, int nWidth, int nHeight, LPCSTR pszPath);
// Compresses width x height pixel words (rows top-down, stride = width) as a
// baseline JPEG stream of the quality (1 to 100) into out. FALSE when there
// are no pixels or the compression fails.
BOOL EncodePixelsAsJpeg(const DWORD* pBits, int nWidth, int nHeight, int nQuality, std::vector<BYTE>& out);
