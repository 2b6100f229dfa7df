// "Specify Value by Frame": the curve of percentages along which an
// animated filter value changes over the object's life. The curve is a
// polyline through a fixed set of points that the author drags: sideways
// between their neighbours (the first stays at 0 % of the frames, the last
// at 100 %) and up and down (0 to 100 %, or -100 to 100 % for a signed
// value). The curve is kept as a spread text "#<value>|<position>...".
#pragma once

#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/PaintedButton.h"

#include <memory>
#include <vector>

// The drawing and mouse surface of the editor.
class CSpreadCanvas : public CPaintedButton
{
public:
    struct Point
    {
        int position; // percent of the frames
        int value;    // percent
    };

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

    // The index of the point drawn at the client point, or -1.
    int HitTest(CPoint point) const;
    // Where a point is drawn, in client pixels (after a drawing).
    CPoint PixelOf(const Point& p) const;
    const CRect& GetPlot() const { return m_rcPlot; }

    std::vector<Point> m_Points;
    int m_bSigned = 0;

private:
    // The plot rectangle and the two scales of the client size.
    void Layout(CDC* pDC, const CRect& rcClient);

    CRect m_rcPlot;
    int m_nXScale = 1, m_nYScale = 1;
    int m_nSelected = -1;
    int m_bDragging = 0;
    std::unique_ptr<CFont> m_pFont;
};

class CSpreadParmDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4658;
    static constexpr UINT IDC_CANVAS = 1946, IDC_HELP = 1674;

    CSpreadParmDlg(int bSigned, const CString& spread, CWnd* pParent = nullptr);

    // The spread text: as given, and the edited curve after OK.
    const CString& GetSpread() const { return m_strSpread; }
    CSpreadCanvas& GetCanvas() { return m_Canvas; }

    // The points of a spread text: one per "#" whose "|" follows it; an
    // empty text is one point at (0, 0).
    static std::vector<CSpreadCanvas::Point> ReadPoints(const CString& spread);
    static CString WritePoints(const std::vector<CSpreadCanvas::Point>& points);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnHelp();

    int m_bSigned;
    CString m_strSpread;
    CSpreadCanvas m_Canvas;
};

// Runs the editor on a spread text; TRUE, and the text edited, after OK.
BOOL QxEditSpread(int bSigned, CString& spread);
