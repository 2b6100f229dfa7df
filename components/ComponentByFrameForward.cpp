// Components in key frames: the forwarders of the property changes made on
// the selection. The values live in the definition, so a change made
// through one key frame's shape holds in every key frame.
#include "components/ComponentByFrame.h"

#include "components/MediaPlayer.h"
#include "components/ShapeComponent.h"
#include "components/SlideShow.h"
#include "model/ZivProject.h"

namespace {

// The face, style, size and script of a component's text; the script is
// the low byte.
void SetFontOf(CShapeComponent& component, LPCTSTR fontName, BOOL bItalic, int weight, int size, int charSet)
{
    component.SetFontName(fontName);
    component.SetItalic(bItalic);
    component.SetFontWeight(weight);
    component.SetFontSize(size);
    component.SetCharSet(static_cast<BYTE>(charSet & 0xff));
}

} // namespace

void CComponentByFrame::ForEachSelectedComponent(const std::function<void(CComponentByFrame&)>& apply)
{
    if (IsSelectedAndEditable() && GetParentShape())
        apply(*this);
}

// ---------------------------------------------------------------------------
// The style set

void CComponentByFrame::SetGradientStyle(int value) { GetParentShape()->SetComponentGrk(value); }
void CComponentByFrame::SetLiquid(int value) { GetParentShape()->SetComponentLik(value); }
void CComponentByFrame::SetShaded(int value) { GetParentShape()->SetComponentShk(value); }
void CComponentByFrame::SetArrowColor(COLORREF color) { GetParentShape()->SetComponentArk(color); }
void CComponentByFrame::SetBackgroundColor(COLORREF color) { GetParentShape()->SetComponentBgk(color); }
void CComponentByFrame::SetComponentBorderColor(COLORREF color) { GetParentShape()->SetComponentBrk(color); }
void CComponentByFrame::SetCheckColor(COLORREF color) { GetParentShape()->SetComponentChk(color); }
void CComponentByFrame::SetFaceColor(COLORREF color) { GetParentShape()->SetComponentFak(color); }
void CComponentByFrame::SetScrollBarColor(COLORREF color) { GetParentShape()->SetComponentSbk(color); }
void CComponentByFrame::SetScrollTrackColor(COLORREF color) { GetParentShape()->SetComponentStk(color); }
void CComponentByFrame::SetSelectionColor(COLORREF color) { GetParentShape()->SetComponentSek(color); }
void CComponentByFrame::SetTextColor(COLORREF color) { GetParentShape()->SetComponentTck(color); }
void CComponentByFrame::SetTextSelectedColor(COLORREF color) { GetParentShape()->SetComponentTsk(color); }

void CComponentByFrame::SetBevel(int angle, int thickness)
{
    GetParentShape()->SetBevelAngle(angle);
    GetParentShape()->SetBevelThickness(thickness);
}

void CComponentByFrame::SetDropShadowIntensity(int percent) { GetParentShape()->SetComponentDs(percent); }

void CComponentByFrame::SetBorder(int value)
{
    if (CShapeComponent* pComponent = GetComponent())
        pComponent->SetBorder(value);
}

void CComponentByFrame::SetTextSettings(LPCTSTR fontName, LPCTSTR text, BOOL bItalic, int weight, int size,
                                        int charSet)
{
    if (CShapeComponent* pComponent = GetComponent()) {
        pComponent->SetText(text);
        SetFontOf(*pComponent, fontName, bItalic, weight, size, charSet);
    }
}

void CComponentByFrame::SetFontAlias(LPCTSTR alias) { GetParentShape()->SetFontAlias(alias); }

// ---------------------------------------------------------------------------
// Lists and the scroll pane

void CComponentByFrame::SetAutoHide(int value) { GetParentShape()->SetAh(value); }
void CComponentByFrame::SetMultipleSelection(int value) { GetParentShape()->SetMultiSelect(value); }
void CComponentByFrame::SetTextBackgroundColor(COLORREF color) { GetParentShape()->SetTbg(color); }
void CComponentByFrame::SetMultiPage(int value) { GetParentShape()->SetPaneMp(value); }
void CComponentByFrame::SetBt(int value) { GetParentShape()->SetScrollPaneBt(value); }
void CComponentByFrame::SetPageNumberColor(COLORREF color)
{
    GetParentShape()->SetScrollPanePc(static_cast<int>(color));
}

void CComponentByFrame::SetPaneTextSettings(int wordWrap, int ignoreCR, COLORREF textColor, COLORREF background,
                                            BOOL bItalic, int weight, int size, LPCTSTR fontName, int charSet)
{
    CShapeComponent* pComponent = GetComponent();
    if (!pComponent)
        return;
    pComponent->SetWordWrap(wordWrap);
    pComponent->SetScrollPaneCr(ignoreCR);
    pComponent->SetTextColor(textColor);
    pComponent->SetTbg(background);
    SetFontOf(*pComponent, fontName, bItalic, weight, size, charSet);
}

// ---------------------------------------------------------------------------
// The slider

void CComponentByFrame::SetHorizontal(int value) { GetParentShape()->SetHorizontal(value); }

void CComponentByFrame::SetRange(int minimum, int maximum, int position)
{
    GetParentShape()->SetSliderMin(minimum);
    GetParentShape()->SetSliderMax(maximum);
    GetParentShape()->SetSliderStep(position);
}

// ---------------------------------------------------------------------------
// The slide show and the media player

void CComponentByFrame::SetNavigation(int value) { GetParentShape()->SetSlideShowNa(value); }
void CComponentByFrame::SetLoop(int value) { GetParentShape()->SetSlideShowLoop(value); }
void CComponentByFrame::SetSoundMode(int value) { GetParentShape()->SetSlideShowSs(value); }
void CComponentByFrame::SetShuffle(int value) { GetParentShape()->SetUf(value); }
void CComponentByFrame::SetStartPaused(int value) { GetParentShape()->SetMediaSb(value); }
void CComponentByFrame::SetScaleMode(int value) { GetParentShape()->SetMediaSm(value); }
void CComponentByFrame::SetRepeat(int value) { GetParentShape()->SetMediaRepeat(value); }
void CComponentByFrame::SetStillsDuration(int seconds) { GetParentShape()->SetMediaSd(seconds); }
void CComponentByFrame::SetBufferTime(int seconds) { GetParentShape()->SetMediaFt(seconds); }
void CComponentByFrame::SetVolume(int volume) { GetParentShape()->SetMediaAv(volume); }

void CComponentByFrame::SetSixColors(const COLORREF (&colors)[6])
{
    CShapeParent* pDef = GetParentShape();
    if (auto* pShow = dynamic_cast<CShapeSlideShow*>(pDef)) {
        for (int i = 0; i < 6; ++i)
            pShow->SetSkinColor(i, colors[i]);
    } else if (auto* pPlayer = dynamic_cast<CShapeMediaPlayer*>(pDef)) {
        for (int i = 0; i < 6; ++i)
            pPlayer->SetSkinColor(i + 1, colors[i]);
    }
}

// ---------------------------------------------------------------------------
// Two-colour kinds, the analyser and the menu

void CComponentByFrame::SetColor1(COLORREF color) { GetParentShape()->SetColor1(color); }
void CComponentByFrame::SetColor2(COLORREF color) { GetParentShape()->SetColor2(color); }
void CComponentByFrame::SetColor1Transparency(int transparency)
{
    GetParentShape()->SetColor1Transparency(transparency);
}
void CComponentByFrame::SetColor2Transparency(int transparency)
{
    GetParentShape()->SetColor2Transparency(transparency);
}
void CComponentByFrame::SetAfterglow(int value) { GetParentShape()->SetAnalyzerAgl(value); }
void CComponentByFrame::SetSolidBars(int value) { GetParentShape()->SetAnalyzerSba(value); }
void CComponentByFrame::SetItemHeight(int value) { GetParentShape()->SetMenuIh(value); }

void CComponentByFrame::OnSwfVersionChanged(CZivProjectFile* pDoc, int version)
{
    if (CShapeComponent* pComponent = GetComponent())
        pComponent->ConvertComponentVersion(pDoc, version);
}
