// The samples that show a fill.
//
// CColorSample: the large sample of the fill dialog. It shows the dialog's
// current fill: a solid colour, the gradient the dialog's colour stops
// describe, or a tiled and transformed image. A transparent colour shows
// lightened toward white and crossed by a grid of the pure colour.
// CBitmapSample shows only the loaded image.
//
// Each sample draws into an off-screen surface made at its first paint in
// the item's size and re-made when the item's size changes.
#pragma once

#include "platform/Controls.h"
#include "platform/String.h"
#include "view/DibSurface.h"

class CDavBitmap;
class CFillDlg;

class CColorSample : public CButton
{
    DECLARE_DYNAMIC(CColorSample)
public:
    CColorSample();
    ~CColorSample() override;

    // Colour and 8-bit transparency (0 opaque .. 255); the caller repaints.
    void SetColor(COLORREF crColor, int nTransparency);
    COLORREF GetColor() const { return m_crColor; }
    int GetTransparency() const { return m_nTransparency; }
    void SetFillDialog(CFillDlg* pFillDlg) { m_pFillDlg = pFillDlg; }

    // Loads the image of an image fill: 1 on success, 0 otherwise. The
    // path is made absolute against the project's folder; only "bmp",
    // "jpg", "png", "gif", "tif" and "pcx" files are taken (others: "Not a
    // supported image format").
    virtual BOOL SetBitmapFile(const CString& path);
    const CString& GetFileName() const { return m_strFileName; }
    BOOL HasImage() const { return m_pImage != nullptr; }
    int GetImageWidth() const { return m_nImageWidth; }
    int GetImageHeight() const { return m_nImageHeight; }

    // The image mapping of an image fill. InvertImageMatrix answers FALSE
    // (and leaves the inverse alone) when the fill's matrix has no inverse;
    // MapToImage then answers FALSE too.
    BOOL InvertImageMatrix();
    BOOL MapToImage(int x, int y, int& u, int& v) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // Makes the surface in the item's size; FALSE when it cannot be had.
    BOOL PrepareSurface(int nWidth, int nHeight);
    void CopySurface(CDC* pDC, int nWidth, int nHeight);
    // Draws the image unscaled at (0, 0) on the surface.
    void DrawImageUnscaled();
    void ReleaseImage();

    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    float m_Identity[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    float m_Inverse[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    BOOL m_bInverse = FALSE;
    CDibSurface m_Surface;
    CFillDlg* m_pFillDlg = nullptr;   // not owned
    CDavBitmap* m_pImage = nullptr;   // owned
    int m_nTransparency = 0;
    COLORREF m_crColor = 0;
    CString m_strFileName;
};

class CBitmapSample : public CColorSample
{
    DECLARE_DYNAMIC(CBitmapSample)
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
