// CFillColorPage: the solid colour page of the fill dialog. It edits the
// dialog's colour and transparency in red, green, blue and transparency
// fields (with up-down controls), an HTML hex field ("#" and six hex
// digits), a palette picture to click into, the "RGB and HSL Sliders"
// window and the grab-colour tool that takes a colour from a shape on the
// canvas. Every change goes straight into the dialog and its sample.
//
// CColorPalettePicture: the palette picture. A click takes the colour of
// the pixel under the mouse from the picture the control painted, never
// from the screen; over it the cursor is the eyedropper.
//
// The hex text helpers are shared with the other colour fields.
#pragma once

#include "panels/FillPage.h"
#include "platform/Gdi.h"
#include "platform/MouseWatch.h"
#include "platform/PaintedButton.h"
#include "view/DibSurface.h"

class CFillColorPage;

// "#RRGGBB" in upper case.
CString QxHexColorText(COLORREF cr);
// What a typed hex text holds: not seven characters (nothing to do), no
// leading "#", a character that is no hex digit, or a colour.
enum class QxHexColor { kIncomplete, kNoHash, kBadDigit, kColor };
QxHexColor QxParseHexColor(const CString& text, COLORREF& cr);

class CColorPalettePicture : public CPaintedButton
{
    DECLARE_DYNAMIC(CColorPalettePicture)
public:
    static constexpr UINT kPicture = 4699, kEyedropperCursor = 174;
    static constexpr COLORREF kNoColor = 0xFFFFFFFF;

    void SetPage(CFillColorPage* pPage) { m_pPage = pPage; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // The colour painted at a client point; kNoColor where nothing was
    // painted yet or outside the control.
    COLORREF GetShownColor(CPoint point) const;

private:
    CFillColorPage* m_pPage = nullptr;   // not owned
    CBitmap m_Picture;
    CDibSurface m_Surface;
};

class CFillColorPage : public CFillPage
{
    DECLARE_DYNAMIC(CFillColorPage)
public:
    static constexpr UINT IDD = 315;
    static constexpr UINT IDC_HEX = 1696, IDC_PALETTE = 1181, IDC_GRAB = 700, IDC_TRANSPARENCY_PICTURE = 1099;
    static constexpr UINT kMsgStartWithHash = 2812, kMsgBadHexDigit = 2813;

    explicit CFillColorPage(CFillDlg* pFillDlg);
    ~CFillColorPage() override;

    // Reads the four fields into the dialog's colour and transparency and
    // shows them in its sample; bRefreshCode also rewrites the hex field.
    void ApplyEditedColor(BOOL bRefreshCode) override;
    // A sample's colour and transparency percentage.
    void SetColorAndTransparency(COLORREF cr, int nPercent);
    // The dialog's transparency into the transparency field.
    void RefreshTransparency();
    // The palette's colour (or a picked one) with the current transparency.
    void TakeColor(COLORREF cr);
    CColorPalettePicture& GetPalette() { return m_Palette; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void WriteHex();
    void OnFieldSpin(UINT nID);
    void OnFieldEdited(UINT nID);
    void OnHexEdited();
    void OnSlidersButton();
    void OnGrabButton();
    void OnPageMouseMove(UINT nFlags, CPoint point);

    CColorPalettePicture m_Palette;
    CMouseWatch m_MouseWatch;
    // Set while the page writes its own fields.
    int m_bUpdating = 0;
};
