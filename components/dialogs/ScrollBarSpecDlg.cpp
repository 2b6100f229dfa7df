#include "components/dialogs/ScrollBarSpecDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "panels/ColorPickerDlgs.h"
#include "text/shapes/TextField.h"

QxScrollBarSpecs QxScrollBarSpecsOf(const CTextField& f)
{
    QxScrollBarSpecs s;
    f.GetScrollBarSettings(s.nSliderWidth, s.nSliderBorder, s.crSliderBorder, s.nSliderBorderTransparency,
                           s.bSliderFilled, s.crSliderFill, s.nSliderFillTransparency, s.nTrackWidth,
                           s.nTrackBorder, s.crTrackBorder, s.nTrackBorderTransparency, s.bTrackFilled,
                           s.crTrackFill, s.nTrackFillTransparency);
    return s;
}

namespace {

void GiveSpecs(CTextField& f, const QxScrollBarSpecs& s)
{
    f.SetScrollBarSettings(s.nSliderWidth, s.nSliderBorder, s.crSliderBorder, s.nSliderBorderTransparency,
                           s.bSliderFilled, s.crSliderFill, s.nSliderFillTransparency, s.nTrackWidth,
                           s.nTrackBorder, s.crTrackBorder, s.nTrackBorderTransparency, s.bTrackFilled,
                           s.crTrackFill, s.nTrackFillTransparency);
}

} // namespace

CScrollBarSpecDlg::CScrollBarSpecDlg(const QxScrollBarSpecs& specs, CWnd* pParent)
    : CDialog(IDD, pParent), m_Specs(specs)
{
    AddCommandEntry(CN_COMMAND, IDC_SLIDER_BORDER_COLOR, IDC_SLIDER_BORDER_COLOR, [this](UINT) {
        PickColor(m_Specs.crSliderBorder, m_Specs.nSliderBorderTransparency, m_SliderBorderBtn);
    });
    AddCommandEntry(CN_COMMAND, IDC_SLIDER_FILL_COLOR, IDC_SLIDER_FILL_COLOR, [this](UINT) {
        PickColor(m_Specs.crSliderFill, m_Specs.nSliderFillTransparency, m_SliderFillBtn);
    });
    AddCommandEntry(CN_COMMAND, IDC_TRACK_BORDER_COLOR, IDC_TRACK_BORDER_COLOR, [this](UINT) {
        PickColor(m_Specs.crTrackBorder, m_Specs.nTrackBorderTransparency, m_TrackBorderBtn);
    });
    AddCommandEntry(CN_COMMAND, IDC_TRACK_FILL_COLOR, IDC_TRACK_FILL_COLOR, [this](UINT) {
        PickColor(m_Specs.crTrackFill, m_Specs.nTrackFillTransparency, m_TrackFillBtn);
    });
    for (UINT nID : {IDC_SLIDER_FILLED, IDC_TRACK_FILLED})
        AddCommandEntry(CBN_SELCHANGE, nID, nID, [this](UINT n) { OnFilledChanged(n); });
}

void CScrollBarSpecDlg::BuildControls()
{
    SetTemplate("Scroll Bar Details", 236, 150);
    const struct
    {
        const char* name;
        int x;
        UINT width, border, borderColor, filled, fillColor;
    } groups[] = {
        {"Slider", 6, IDC_SLIDER_WIDTH, IDC_SLIDER_BORDER, IDC_SLIDER_BORDER_COLOR, IDC_SLIDER_FILLED,
         IDC_SLIDER_FILL_COLOR},
        {"Track", 120, IDC_TRACK_WIDTH, IDC_TRACK_BORDER, IDC_TRACK_BORDER_COLOR, IDC_TRACK_FILLED,
         IDC_TRACK_FILL_COLOR},
    };
    for (const auto& g : groups) {
        AddButton(g.name, IDC_STATIC, g.x, 4, 110, 118, BS_GROUPBOX);
        AddStatic("Width", IDC_STATIC, g.x + 8, 20, 56, 8);
        AddEdit(g.width, g.x + 66, 18, 36, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
        AddStatic("Border thickness", IDC_STATIC, g.x + 8, 40, 56, 8);
        AddEdit(g.border, g.x + 66, 38, 36, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
        AddStatic("Border color", IDC_STATIC, g.x + 8, 60, 56, 8);
        AddButton("", g.borderColor, g.x + 66, 58, 36, 14, BS_OWNERDRAW);
        AddStatic("Filled", IDC_STATIC, g.x + 8, 80, 56, 8);
        AddComboBox(g.filled, g.x + 66, 78, 36, 60);
        AddStatic("Fill color", IDC_STATIC, g.x + 8, 100, 56, 8);
        AddButton("", g.fillColor, g.x + 66, 98, 36, 14, BS_OWNERDRAW);
    }
    AddButton("OK", IDOK, 124, 130, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 180, 130, 50, 14);
}

BOOL CScrollBarSpecDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const struct
    {
        CPaletteBtn* pButton;
        COLORREF color;
        int transparency;
    } buttons[] = {
        {&m_TrackFillBtn, m_Specs.crTrackFill, m_Specs.nTrackFillTransparency},
        {&m_TrackBorderBtn, m_Specs.crTrackBorder, m_Specs.nTrackBorderTransparency},
        {&m_SliderFillBtn, m_Specs.crSliderFill, m_Specs.nSliderFillTransparency},
        {&m_SliderBorderBtn, m_Specs.crSliderBorder, m_Specs.nSliderBorderTransparency},
    };
    for (const auto& b : buttons) {
        b.pButton->SetColor(b.color);
        b.pButton->SetTransparency(b.transparency);
        b.pButton->SetDrawEdge(TRUE);
    }
    const struct { UINT nID; int bFilled; } filled[] = {{IDC_SLIDER_FILLED, m_Specs.bSliderFilled},
                                                       {IDC_TRACK_FILLED, m_Specs.bTrackFilled}};
    for (const auto& f : filled) {
        if (auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(f.nID)))) {
            pCombo->AddString("yes");
            pCombo->AddString("no");
            pCombo->SetCurSel(f.bFilled ? 0 : 1);
        }
    }
    return TRUE;
}

void CScrollBarSpecDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLIDER_BORDER_COLOR, m_SliderBorderBtn);
    DDX_Control(pDX, IDC_SLIDER_FILL_COLOR, m_SliderFillBtn);
    DDX_Control(pDX, IDC_TRACK_BORDER_COLOR, m_TrackBorderBtn);
    DDX_Control(pDX, IDC_TRACK_FILL_COLOR, m_TrackFillBtn);
    DDX_Text(pDX, IDC_SLIDER_WIDTH, m_Specs.nSliderWidth);
    DDV_MinMaxInt(pDX, m_Specs.nSliderWidth, 10, 40);
    DDX_Text(pDX, IDC_SLIDER_BORDER, m_Specs.nSliderBorder);
    DDV_MinMaxInt(pDX, m_Specs.nSliderBorder, 0, 6);
    DDX_Text(pDX, IDC_TRACK_WIDTH, m_Specs.nTrackWidth);
    DDV_MinMaxInt(pDX, m_Specs.nTrackWidth, 10, 40);
    DDX_Text(pDX, IDC_TRACK_BORDER, m_Specs.nTrackBorder);
    DDV_MinMaxInt(pDX, m_Specs.nTrackBorder, 0, 6);
}

void CScrollBarSpecDlg::PickColor(COLORREF& color, int& transparency, CColorBtn& button)
{
    CColorButtonDlg::Pick(this, color, transparency, &button);
}

void CScrollBarSpecDlg::OnFilledChanged(UINT nID)
{
    auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(nID)));
    const int bFilled = pCombo && pCombo->GetCurSel() == 0 ? 1 : 0;
    (nID == IDC_SLIDER_FILLED ? m_Specs.bSliderFilled : m_Specs.bTrackFilled) = bFilled;
}

void QxRunScrollBarSpecCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || frame.m_bPlaying)
        return;
    frame.EndCurrentMode(TRUE, TRUE);
    ShapeByFrame* pTarget = frame.TopSelectedShape();
    const auto* pField = pTarget ? dynamic_cast<const CTextField*>(pTarget->GetParentShape()) : nullptr;
    if (!pField)
        return;
    CScrollBarSpecDlg dlg(QxScrollBarSpecsOf(*pField));
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->SetModifiedFlag(TRUE);
    CKeyFrame* pFrame = pDoc->GetCurrentKeyFrameItem();
    const int count = pFrame ? pFrame->GetShapeCount() : 0;
    for (int i = 0; i < count; ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        auto* pEach = pShape ? dynamic_cast<CTextField*>(pShape->GetParentShape()) : nullptr;
        if (pEach && pShape->IsSelected() && pShape->IsEditable())
            GiveSpecs(*pEach, dlg.m_Specs);
    }
    if (count > 0)
        frame.InvalidateView();
    frame.RefreshPropertiesPanel();
}
