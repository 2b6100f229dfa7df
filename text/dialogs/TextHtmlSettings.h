// CTextHtmlSettings: "Text/Html Settings", how a scroll pane shows its
// text: text and background colours, the font (with the player's device
// fonts), style, script, type size (6 to 100), word wrap and whether
// carriage returns are ignored. For a component at its third version the
// two display options are hidden and come back unchanged.
//
// The caller reads the members after OK: m_WordWrap, m_IgnoreCR,
// m_TextColor, m_BackColor, m_Italic, m_TypeSize, m_Weight, m_FaceName
// (the installed face), the character set from its font record, and the
// listed font name (a device font name when one was chosen) through
// GetFontName. The font record is written back on OK only.
#pragma once

#include "common/ColorBtn.h"
#include "platform/Dialog.h"
#include "text/dialogs/FontChoice.h"

class CShapeParent;

class CTextHtmlSettings : public CDialog, public CFontChoice
{
    DECLARE_DYNAMIC(CTextHtmlSettings)
public:
    static constexpr UINT IDD = 4644;
    static constexpr UINT IDC_TEXT_COLOR = 1933;
    static constexpr UINT IDC_BACK_COLOR = 1934;
    static constexpr UINT IDC_TYPE_SIZE = 1172;
    static constexpr UINT IDC_OPTIONS_GROUP = 30071;
    static constexpr UINT IDC_WORD_WRAP = 1928;
    static constexpr UINT IDC_IGNORE_CR = 1929;

    CTextHtmlSettings(CShapeParent* pShape, int typeSize, COLORREF textColor, COLORREF backColor, int wordWrap,
                      int ignoreCR, CMainFrame* pMainFrame, const CString& fontName, LONG weight, BOOL italic,
                      BYTE charSet, LOGFONT* pLogFont, CWnd* pParent = nullptr);
    ~CTextHtmlSettings() override;

    void GetFontName(CString& name) const { name = m_FontName; }

    COLORREF m_TextColor;
    COLORREF m_BackColor;
    int m_TypeSize;
    int m_WordWrap;
    int m_IgnoreCR;
    using CFontChoice::m_CharSet;
    using CFontChoice::m_FaceName;
    using CFontChoice::m_Italic;
    using CFontChoice::m_Weight;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnStyleSelected() override;

    void OnTextColor();
    void OnBackColor();
    void OnFaceChanged();
    void OnStyleChanged();
    void OnScriptChanged();

private:
    // Opens the colour picker on the colour; on OK takes the choice.
    void PickColor(COLORREF& color, CColorBtn& button);

    CShapeParent* m_pShape;   // not owned; asked once whether it is a third-version component
    CColorBtn m_TextColorBtn;
    CColorBtn m_BackColorBtn;
};
