#include "text/dialogs/TextHtmlSettings.h"

#include "model/ModelHost.h"
#include "model/ShapeParent.h"

IMPLEMENT_DYNAMIC(CTextHtmlSettings, CDialog)

CTextHtmlSettings::CTextHtmlSettings(CShapeParent* pShape, int typeSize, COLORREF textColor, COLORREF backColor,
                                     int wordWrap, int ignoreCR, CMainFrame* pMainFrame, const CString& fontName,
                                     LONG weight, BOOL italic, BYTE charSet, LOGFONT* pLogFont, CWnd* pParent)
    : CDialog(IDD, pParent)
    , CFontChoice(pMainFrame, pLogFont)
    , m_TextColor(textColor)
    , m_BackColor(backColor)
    , m_TypeSize(typeSize)
    , m_WordWrap(wordWrap)
    , m_IgnoreCR(ignoreCR)
    , m_pShape(pShape)
{
    m_Italic = italic ? TRUE : FALSE;
    m_CharSet = charSet;
    m_Weight = weight;
    m_RequestedFace = fontName;
    if (m_pLogFont) {
        *m_pLogFont = LOGFONT{};
        m_pLogFont->lfWeight = weight;
        m_pLogFont->lfItalic = italic ? 1 : 0;
    }
    MapCommand(IDC_TEXT_COLOR, &CTextHtmlSettings::OnTextColor);
    MapCommand(IDC_BACK_COLOR, &CTextHtmlSettings::OnBackColor);
    MapNotify(CBN_SELCHANGE, IDC_FACE, &CTextHtmlSettings::OnFaceChanged);
    MapNotify(CBN_SELCHANGE, IDC_STYLE, &CTextHtmlSettings::OnStyleChanged);
    MapNotify(CBN_SELCHANGE, IDC_SCRIPT, &CTextHtmlSettings::OnScriptChanged);
}

CTextHtmlSettings::~CTextHtmlSettings()
{
    FreeFontEntriesAfterClose();
}

void CTextHtmlSettings::BuildControls()
{
    SetTemplate("Text/Html Settings", 224, 186);
    AddButton("OK", IDOK, 167, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 167, 24, 50, 14);
    AddButton("Text Colors", IDC_STATIC, 7, 7, 150, 36, BS_GROUPBOX);
    AddStatic("Text", IDC_STATIC, 15, 22, 20, 9);
    AddButton("", IDC_TEXT_COLOR, 37, 20, 30, 14, BS_OWNERDRAW);
    AddStatic("Background", IDC_STATIC, 77, 22, 40, 9);
    AddButton("", IDC_BACK_COLOR, 119, 20, 30, 14, BS_OWNERDRAW);
    AddButton("Font Details", IDC_STATIC, 7, 49, 210, 80, BS_GROUPBOX);
    AddStatic("Font", IDC_STATIC, 15, 63, 40, 9);
    auto* pFace = AddComboBox(IDC_FACE, 60, 61, 150, 150, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Style", IDC_STATIC, 15, 81, 40, 9);
    auto* pStyle = AddComboBox(IDC_STYLE, 60, 79, 150, 80);
    AddStatic("Script", IDC_STATIC, 15, 99, 40, 9);
    auto* pScript = AddComboBox(IDC_SCRIPT, 60, 97, 150, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    AddStatic("Type size", IDC_STATIC, 15, 114, 40, 9);
    AddEdit(IDC_TYPE_SIZE, 60, 112, 30, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddButton("Display Options", IDC_OPTIONS_GROUP, 7, 135, 210, 44, BS_GROUPBOX);
    AddButton("Word wrap", IDC_WORD_WRAP, 15, 148, 120, 10, BS_AUTOCHECKBOX);
    AddButton("Ignore carriage returns", IDC_IGNORE_CR, 15, 162, 120, 10, BS_AUTOCHECKBOX);
    AttachControls(this, pFace, pStyle, pScript, nullptr);
}

void CTextHtmlSettings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT_COLOR, m_TextColorBtn);
    DDX_Control(pDX, IDC_BACK_COLOR, m_BackColorBtn);
    DDX_Text(pDX, IDC_TYPE_SIZE, m_TypeSize);
    DDV_MinMaxInt(pDX, m_TypeSize, 6, 100);
    DDX_CBString(pDX, IDC_FACE, m_FontName);
    DDX_Check(pDX, IDC_WORD_WRAP, m_WordWrap);
    DDX_Check(pDX, IDC_IGNORE_CR, m_IgnoreCR);
    if (pDX->m_bSaveAndValidate && !pDX->m_bFailed)
        SaveRecordAfterExchange();
}

BOOL CTextHtmlSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_TextColorBtn.SetColor(m_TextColor);
    m_BackColorBtn.SetColor(m_BackColor);

    FillFaceList(TRUE);
    ChooseInitialFace(FALSE);
    SetRecordFaceName();
    FillStyleList();
    SetRecordFaceName();

    const int nStyle = m_pStyleList->FindString(-1, StyleNameFor(m_Weight, m_Italic));
    m_StyleIndex = nStyle == CB_ERR ? 0 : nStyle;
    m_pStyleList->SetCurSel(m_StyleIndex);
    ApplyStyleText();

    FillScriptList();
    ChooseScript(FALSE);
    ApplyScript();

    // A third-version component shows its text without these options.
    if (m_pShape && m_pShape->IsComponentDefinition() && m_pShape->IsVersion2())
        for (UINT nID : {IDC_WORD_WRAP, IDC_IGNORE_CR, IDC_OPTIONS_GROUP}) {
            GetDlgItem(static_cast<int>(nID))->EnableWindow(FALSE);
            GetDlgItem(static_cast<int>(nID))->ShowWindow(SW_HIDE);
        }
    return TRUE;
}

void CTextHtmlSettings::PickColor(COLORREF& color, CColorBtn& button)
{
    if (!QxModelHost().PickTextColor(m_pMainFrame, color))
        return;
    button.SetColor(color);
    button.Invalidate();
}

void CTextHtmlSettings::OnTextColor()
{
    PickColor(m_TextColor, m_TextColorBtn);
}

void CTextHtmlSettings::OnBackColor()
{
    PickColor(m_BackColor, m_BackColorBtn);
}

void CTextHtmlSettings::OnFaceChanged()
{
    FillStyleList();
    FinishFaceChange();
}

void CTextHtmlSettings::OnStyleSelected()
{
    m_StyleIndex = m_pStyleList->GetCurSel();
    ApplyStyleText();
    ReadBack();
}

void CTextHtmlSettings::OnStyleChanged()
{
    OnStyleSelected();
}

void CTextHtmlSettings::OnScriptChanged()
{
    m_ScriptIndex = m_pScriptList->GetCurSel();
    ApplyScript();
    ReadBack();
}

void CTextHtmlSettings::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CommitRecord();
    FreeFontEntries();
    EndDialog(IDOK);
}

void CTextHtmlSettings::OnCancel()
{
    FreeFontEntries();
    CDialog::OnCancel();
}
