// CTextOverlay: the "Text Overlay" dialog, which edits one text overlay of a
// slide or a media-player entry: the text, the box's position, height and
// corner radius (counted from the top or the bottom), its background and
// border colours and an optional link. The values are validated on OK and
// read back from the members.
#pragma once

#include "common/ColorBtn.h"
#include "platform/Dialog.h"

class CTextOverlay : public CDialog
{
public:
    static constexpr UINT IDC_TEXT = 1850, IDC_X = 1851, IDC_Y = 1852, IDC_HEIGHT = 1853, IDC_RADIUS = 1854;
    static constexpr UINT IDC_FROM_TOP = 1855, IDC_FROM_BOTTOM = 1856, IDC_FILL = 1857, IDC_BORDER = 1858;
    static constexpr UINT IDC_LINK = 1859;

    CTextOverlay(const CString& text, int x, int y, int height, int radius, int bFromBottom, const CString& link,
                 COLORREF crFill, COLORREF crBorder, CWnd* pParent = nullptr);

    CString m_strText;
    int m_nX;
    int m_nY;
    int m_nHeight;
    int m_nRadius;
    int m_bFromBottom;
    CString m_strLink;
    COLORREF m_crFill;
    COLORREF m_crBorder;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The colour picker on one of the two colours.
    void PickColor(CColorBtn& button, COLORREF& color);

    CColorBtn m_FillBtn;
    CColorBtn m_BorderBtn;
};
