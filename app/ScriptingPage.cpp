#include "app/ScriptingPage.h"

#include "app/PreferencesDlg.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/DC.h"
#include "platform/FontDialog.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CScriptingPage, CPreferenceValuesPage)

namespace {

using V = QxPreferenceValues;
using Flag = CPreferenceValuesPage::FlagControl;

constexpr Flag kScriptingFlags[] = {
    {CScriptingPage::IDC_COMPONENTS, &V::bImportComponents, FALSE},
    {CScriptingPage::IDC_CORE, &V::bImportCore, FALSE},
    {CScriptingPage::IDC_MATH, &V::bImportMath, FALSE},
    {CScriptingPage::IDC_DISPLAY, &V::bImportDisplay, FALSE},
    {CScriptingPage::IDC_SKINS, &V::bImportSkins, FALSE},
    {CScriptingPage::IDC_UI, &V::bImportUi, FALSE},
    {CScriptingPage::IDC_TRACE, &V::bTraceOutput, FALSE},
};

// The font quality that draws the text as the screen shows it.
constexpr BYTE kProofQuality = 2;

} // namespace

CScriptingPage::CScriptingPage() : CPreferenceValuesPage(IDD, "Scripting", kScriptingFlags, {})
{
    MapCommand(IDC_FONT, &CScriptingPage::OnFont);
}

void CScriptingPage::LoadFromWorkingCopy()
{
    CPreferenceValuesPage::LoadFromWorkingCopy();
    if (const CPreferencesDlg* pDlg = GetPreferencesDlg()) {
        m_values.nScriptFontWeight = pDlg->nScriptFontWeight;
        m_values.nScriptFontSize = pDlg->nScriptFontSize;
        m_values.strScriptFontName = pDlg->strScriptFontName;
        m_values.nScriptCharSet = pDlg->nScriptCharSet;
        m_values.bScriptItalic = pDlg->bScriptItalic;
    }
}

void CScriptingPage::BuildControls()
{
    SetTemplate(GetCaption(), 290, 194, WS_CHILD);
    AddStatic("Font", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_DESCRIPTION, 40, 7, 200, 13, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER);
    AddButton("...", IDC_FONT, 246, 7, 20, 13);
    AddButton("Default Imports", IDC_IMPORTS, 7, 28, 276, 66, BS_GROUPBOX);
    AddButton("qx.components.*", IDC_COMPONENTS, 14, 41, 120, 10, BS_AUTOCHECKBOX);
    AddButton("qx.core.*", IDC_CORE, 14, 55, 120, 10, BS_AUTOCHECKBOX);
    AddButton("qx.math.*", IDC_MATH, 14, 69, 120, 10, BS_AUTOCHECKBOX);
    AddButton("qx.display.*", IDC_DISPLAY, 146, 41, 120, 10, BS_AUTOCHECKBOX);
    AddButton("qx.skins.*", IDC_SKINS, 146, 55, 120, 10, BS_AUTOCHECKBOX);
    AddButton("qx.ui.*", IDC_UI, 146, 69, 120, 10, BS_AUTOCHECKBOX);
    AddButton("Options", IDC_OPTIONS, 7, 100, 276, 28, BS_GROUPBOX);
    AddButton("Enable trace output in exported swf", IDC_TRACE, 14, 113, 250, 10, BS_AUTOCHECKBOX);
}

void CScriptingPage::DoDataExchange(CDataExchange* pDX)
{
    CPreferenceValuesPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
}

BOOL CScriptingPage::OnInitDialog()
{
    CPreferenceValuesPage::OnInitDialog();
    Describe();
    CZivDoc* pDoc = QxGetDocument();
    const bool bHtml5 = QxIsHtml5Level(QxApp().nSkillLevel);
    if (!(pDoc && pDoc->IsAS3()) || bHtml5) {
        for (UINT nID : {IDC_IMPORTS, IDC_OPTIONS})
            HideControl(nID);
        for (const FlagControl& flag : m_flags)
            HideControl(flag.nID);
    }
    return TRUE;
}

void CScriptingPage::Describe()
{
    m_strDescription.Format("%s, %dpoints", m_values.strScriptFontName.GetString(), m_values.nScriptFontSize);
    SetDlgItemText(IDC_DESCRIPTION, m_strDescription);
    if (CPreferencesDlg* pDlg = GetPreferencesDlg()) {
        pDlg->nScriptFontWeight = m_values.nScriptFontWeight;
        pDlg->nScriptFontSize = m_values.nScriptFontSize;
        pDlg->strScriptFontName = m_values.strScriptFontName;
        pDlg->nScriptCharSet = m_values.nScriptCharSet;
        pDlg->bScriptItalic = m_values.bScriptItalic;
    }
}

void CScriptingPage::OnFont()
{
    LOGFONT lf{};
    CDC screen;
    lf.lfHeight = -((m_values.nScriptFontSize * screen.GetDeviceCaps(LOGPIXELSY) + 36) / 72);
    lf.lfWeight = m_values.nScriptFontWeight;
    lf.lfItalic = m_values.bScriptItalic ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(m_values.nScriptCharSet);
    lf.lfQuality = kProofQuality;
    std::strncpy(lf.lfFaceName, m_values.strScriptFontName, LF_FACESIZE - 1);
    CFontDialog dialog(&lf, CF_SCREENFONTS | CF_TTONLY | CF_FIXEDPITCHONLY | CF_INITTOLOGFONTSTRUCT, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_values.strScriptFontName = dialog.GetFaceName();
    m_values.nScriptFontSize = dialog.GetSize() / 10;
    m_values.nScriptFontWeight = dialog.GetWeight();
    m_values.nScriptCharSet = dialog.GetCharSet();
    m_values.bScriptItalic = dialog.IsItalic();
    Describe();
}
