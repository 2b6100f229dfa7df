// CImageSample: a button that shows an image fitted into a square, never
// enlarging it, in a sunken frame.
#pragma once

#include "platform/Controls.h"
#include "platform/String.h"

class CDavBitmap;

// The image's pixel, its coordinates clamped to the image; white without
// pixels.
COLORREF QxImagePixel(const CDavBitmap* pImage, int u, int v);

class CImageSample : public CButton
{
    DECLARE_DYNAMIC(CImageSample)
public:
    CImageSample() = default;
    ~CImageSample() override;

    // Loads the image: 1 on success; 0 without a message when the file
    // cannot be opened or read.
    BOOL SetImageFile(const CString& path);
    const CString& GetFileName() const { return m_strFileName; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    CDavBitmap* m_pImage = nullptr;   // owned
    CString m_strFileName;
};
