// CImagePosition: the Background Image dialog. It shows the image file laid
// behind the stage (read-only, chosen with the "..." button), its left and
// top position in pixels relative to the stage's corner (-1000 to 1000, with
// arrows that step by one), and the JPEG quality the exports use (20 to 95
// in steps of 5; the HTML5 levels hide it). A newly chosen image is placed
// on the middle of the canvas. A preview shows the image unscaled. Clear
// empties the file and the preview, so that OK drops the image.
#pragma once

#include "panels/ColorSample.h"
#include "platform/Dialog.h"
#include "platform/Slider.h"

class CImagePosition : public CDialog
{
public:
    static constexpr UINT IDD = 234;
    static constexpr UINT IDC_FILE = 1140;
    static constexpr UINT IDC_BROWSE = 1141;
    static constexpr UINT IDC_LEFT = 1125;
    static constexpr UINT IDC_TOP = 1126;
    static constexpr UINT IDC_LEFT_SPIN = 1219;
    static constexpr UINT IDC_TOP_SPIN = 1220;
    static constexpr UINT IDC_QUALITY = 1145;
    static constexpr UINT IDC_QUALITY_LABEL = 30170;
    static constexpr UINT IDC_CLEAR = 101;
    static constexpr UINT IDC_PREVIEW = 1221;
    static constexpr UINT IDC_HIDDEN_DEFAULT = 1182;
    static constexpr int kMostOffset = 1000;

    // Without a file the position starts at 0, 0 whatever is given.
    CImagePosition(const CString& path, int nLeft, int nTop, int nQuality, CWnd* pParentWnd = nullptr);
    // Where the movie's origin lies from the stage's corner on the canvas
    // (the top one pixel lower), for placing a newly chosen image; 0, 1
    // unless set.
    void SetOriginOffset(int dx, int dy) { m_nOriginDx = dx, m_nOriginDy = dy; }

    // The preview of the image (none loaded: empty).
    const CBitmapSample& Preview() const { return m_preview; }

    // The results after OK.
    CString m_strFile;
    int m_nLeft = 0;
    int m_nTop = 0;
    CString m_strQuality;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();
    void OnClear();
    void OnStepped(UINT nSpin);
    void OnTyped(UINT nEdit);
    void ShowPosition(int nLeft, int nTop);

    // Gives the preview the file (none: empties it) and repaints it; TRUE
    // when it shows an image.
    BOOL ShowInPreview(const CString& path);

    CBitmapSample m_preview;
    CSpinButtonCtrl m_spinLeft;
    CSpinButtonCtrl m_spinTop;
    int m_nOriginDx = 0;
    int m_nOriginDy = 1;
};
