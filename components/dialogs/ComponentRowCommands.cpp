#include "components/dialogs/ComponentRowCommands.h"

#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ShapeComponent.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "panels/FillDlg.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyList.h"
#include "platform/StringTable.h"
#include "text/dialogs/AddNonRichTextDlg.h"
#include "text/dialogs/TextHtmlSettings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A command that gives one value to a setting.
struct QxComponentSwitch
{
    UINT nID;
    void (CComponentByFrame::*pSet)(int);
    int value;
};

using C = CComponentByFrame;

constexpr QxComponentSwitch kSwitches[] = {
    // Gradient, liquid and shaded rendering off / on.
    {800, &C::SetGradientStyle, 0}, {801, &C::SetGradientStyle, 1},
    {802, &C::SetLiquid, 0}, {803, &C::SetLiquid, 1},
    {804, &C::SetShaded, 0}, {805, &C::SetShaded, 1},
    // Several content pages off / on.
    {968, &C::SetMultiPage, 0}, {969, &C::SetMultiPage, 1},
    // Scroll bar hiding: lists 0 no, 1 yes; the pane 0 none, 1 horizontal,
    // 2 vertical, 3 both.
    {970, &C::SetAutoHide, 0}, {971, &C::SetAutoHide, 1}, {972, &C::SetAutoHide, 2}, {1009, &C::SetAutoHide, 3},
    // Multiple selection of lists off / on.
    {980, &C::SetMultipleSelection, 0}, {981, &C::SetMultipleSelection, 1},
    // The slider horizontal / vertical.
    {985, &C::SetHorizontal, 1}, {986, &C::SetHorizontal, 0},
    // Border off / on.
    {6000, &C::SetBorder, 0}, {6001, &C::SetBorder, 1},
    // The slide show's navigation controls off / on and its loop off / on.
    {6002, &C::SetNavigation, 0}, {6003, &C::SetNavigation, 1},
    {6011, &C::SetLoop, 0}, {6012, &C::SetLoop, 1},
    // Drop shadow intensity in per cent.
    {6007, &C::SetDropShadowIntensity, 0}, {6008, &C::SetDropShadowIntensity, 10},
    {6009, &C::SetDropShadowIntensity, 20}, {6010, &C::SetDropShadowIntensity, 30},
    // The slide show's sound and slide timing.
    {6045, &C::SetSoundMode, 0}, {6046, &C::SetSoundMode, 1}, {6047, &C::SetSoundMode, 2},
    // Shuffled play off / on.
    {6185, &C::SetShuffle, 0}, {6186, &C::SetShuffle, 1},
    // The media player: repeat no, the selected file only, all; start
    // paused off / on; scale to fit, scale and crop, crop, the skin's way.
    {6088, &C::SetRepeat, 0}, {6089, &C::SetRepeat, 1}, {6090, &C::SetRepeat, 2},
    {6104, &C::SetStartPaused, 0}, {6105, &C::SetStartPaused, 1},
    {6106, &C::SetScaleMode, 0}, {6107, &C::SetScaleMode, 1}, {6108, &C::SetScaleMode, 2},
    {6109, &C::SetScaleMode, 3},
    // The analyser's afterglow and solid bars off / on.
    {6157, &C::SetAfterglow, 0}, {6158, &C::SetAfterglow, 1},
    {6159, &C::SetSolidBars, 0}, {6160, &C::SetSolidBars, 1},
};

// A command that picks a colour, starting from the topmost selected
// object's, and gives it to the selected components; with a transparency
// getter the picker has a transparency too.
struct QxComponentColor
{
    UINT nID;
    COLORREF (CShapeParent::*pGet)() const;
    void (CComponentByFrame::*pSet)(COLORREF);
    int (CShapeParent::*pGetTransparency)() const;
    void (CComponentByFrame::*pSetTransparency)(int);
};

using P = CShapeParent;

constexpr QxComponentColor kColors[] = {
    {806, &P::GetComponentArk, &C::SetArrowColor, nullptr, nullptr},
    {807, &P::GetComponentBgk, &C::SetBackgroundColor, nullptr, nullptr},
    {808, &P::GetComponentBrk, &C::SetComponentBorderColor, nullptr, nullptr},
    {809, &P::GetComponentChk, &C::SetCheckColor, nullptr, nullptr},
    {810, &P::GetComponentFak, &C::SetFaceColor, nullptr, nullptr},
    {812, &P::GetComponentSbk, &C::SetScrollBarColor, nullptr, nullptr},
    {813, &P::GetComponentStk, &C::SetScrollTrackColor, nullptr, nullptr},
    {814, &P::GetComponentSek, &C::SetSelectionColor, nullptr, nullptr},
    {815, &P::GetComponentTck, &C::SetTextColor, nullptr, nullptr},
    {816, &P::GetComponentTsk, &C::SetTextSelectedColor, nullptr, nullptr},
    {979, &P::GetTbg, &C::SetTextBackgroundColor, nullptr, nullptr},
    // The two tones of the rich text editor and the date chooser.
    {6152, &P::GetColor1, &C::SetColor1, nullptr, nullptr},
    {6153, &P::GetColor2, &C::SetColor2, nullptr, nullptr},
    // The analyser's bar and peak colours.
    {6154, &P::GetColor1, &C::SetColor1, &P::GetColor1Transparency, &C::SetColor1Transparency},
    {6155, &P::GetColor2, &C::SetColor2, &P::GetColor2Transparency, &C::SetColor2Transparency},
};

// A command that reads the typed value of its row as a whole number and
// gives it, kept within its limits, to the selected components. Without
// bEmptyIsZero an empty text changes nothing.
struct QxComponentNumber
{
    UINT nID;
    void (CComponentByFrame::*pSet)(int);
    int nLowest;
    int nHighest;
    BOOL bEmptyIsZero;
};

constexpr QxComponentNumber kNumbers[] = {
    {6094, &C::SetStillsDuration, 0, 1000, FALSE},  // seconds a still shows
    {6095, &C::SetBufferTime, 0, 1000, FALSE},      // seconds of buffered video
    {6096, &C::SetVolume, 0, 100, FALSE},           // starting volume
    {6193, &C::SetItemHeight, 10, 100, TRUE},       // the menu's item height
};

constexpr UINT kTextHtmlSettings = 964, kChangeScript = 820;

// Every object of the current key frame; the selected components take the
// change (see the header).
void ApplyToComponents(CMainFrame& frame, const std::function<void(CComponentByFrame&)>& apply)
{
    frame.ForEachObjectOfKeyFrame([&apply](ShapeByFrame* p) { p->ForEachSelectedComponent(apply); }, TRUE);
}

void RunColor(CMainFrame& frame, const QxComponentColor& row)
{
    if (frame.m_bPlaying || !frame.GetDocument())
        return;
    frame.EndCurrentMode(TRUE, TRUE);
    ShapeByFrame* pTop = frame.TopSelectedShape();
    const CShapeParent* pDef = pTop ? pTop->GetParentShape() : nullptr;
    if (!pDef)
        return;
    const COLORREF current = (pDef->*row.pGet)();
    if (!row.pGetTransparency) {
        const std::optional<COLORREF> picked = QxPickColor(&frame, current);
        if (picked)
            ApplyToComponents(frame, [&](CComponentByFrame& c) { (c.*row.pSet)(*picked); });
        return;
    }
    const std::optional<QxPickedColor> picked =
        QxPickColorAndTransparency(&frame, current, (pDef->*row.pGetTransparency)());
    if (picked)
        ApplyToComponents(frame, [&](CComponentByFrame& c) {
            (c.*row.pSet)(picked->crColor);
            (c.*row.pSetTransparency)(picked->nTransparency);
        });
}

// The text that the panel's edited row committed; none without a panel.
std::optional<CString> CommittedText(CMainFrame& frame)
{
    auto* pPanel = dynamic_cast<CPropertiesDlg*>(frame.m_pPropertiesDlg);
    CPropertyList* pList = pPanel ? pPanel->GetEditedList() : nullptr;
    if (!pList)
        return std::nullopt;
    return pList->m_LastText;
}

void RunNumber(CMainFrame& frame, const QxComponentNumber& row)
{
    if (frame.m_bPlaying)
        return;
    std::optional<CString> text = CommittedText(frame);
    if (!text || (text->IsEmpty() && !row.bEmptyIsZero))
        return;
    // The whole number the text begins with; anything else reads as 0.
    const long read = std::strtol(text->GetString(), nullptr, 10);
    const int value = static_cast<int>(std::clamp<long>(read, row.nLowest, row.nHighest));
    ApplyToComponents(frame, [&row, value](CComponentByFrame& c) { (c.*row.pSet)(value); });
}

// "Text/Html Settings" (964) on the topmost selected component's text;
// after OK every selected component takes the nine values.
void RunTextHtmlSettings(CMainFrame& frame)
{
    if (frame.m_bPlaying || !frame.GetDocument())
        return;
    frame.EndCurrentMode(TRUE, TRUE);
    ShapeByFrame* pTop = frame.TopSelectedShape();
    auto* pDef = pTop ? dynamic_cast<CShapeComponent*>(pTop->GetParentShape()) : nullptr;
    if (!pDef)
        return;
    LOGFONT logFont{};
    CTextHtmlSettings dlg(pDef, pDef->GetFontSize(), pDef->GetTextColor(), pDef->GetTbg(), pDef->GetWordWrap(),
                          pDef->GetScrollPaneCr(), &frame, pDef->GetFontName(), pDef->GetFontWeight(),
                          pDef->GetItalic(), pDef->GetCharSet(), &logFont);
    if (dlg.DoModal() != IDOK)
        return;
    CString fontName;
    dlg.GetFontName(fontName);
    ApplyToComponents(frame, [&](CComponentByFrame& c) {
        c.SetPaneTextSettings(dlg.m_WordWrap, dlg.m_IgnoreCR, dlg.m_TextColor, dlg.m_BackColor, dlg.m_Italic,
                              static_cast<int>(dlg.m_Weight), dlg.m_TypeSize, fontName, dlg.m_CharSet);
    });
}

// The text dialogs of the component rows: the label of push buttons and
// check boxes (817), the item font of lists (818), the rich text editor's
// text (6156) and the slide show's caption font (6043).
struct QxComponentText
{
    UINT nID;
    UINT nTemplate;
    BOOL bEditsText;      // otherwise the dialog shows "Item 1" and each component keeps its text
    BOOL bApplyOnCancel;  // Cancel gives the settings read, unchanged
    BOOL bSlideShowsOnly;
};

constexpr QxComponentText kTexts[] = {
    {817, CAddNonRichTextDlg::IDD_LABEL_TEXT, TRUE, FALSE, FALSE},
    {818, CAddNonRichTextDlg::IDD_LIST_BOX_TEXT, FALSE, TRUE, FALSE},
    {6156, CAddNonRichTextDlg::IDD_RICH_TEXT, TRUE, FALSE, FALSE},
    {6043, CAddNonRichTextDlg::IDD_SLIDE_SHOW_CAPTIONS, FALSE, FALSE, TRUE},
};

constexpr UINT kItemSampleText = 2861;

// The dialog opens on the topmost selected component's text and font; the
// face, weight, style, size and script it gives (and the listed name of the
// face, which scripts get) go to every selected component.
void RunText(CMainFrame& frame, const QxComponentText& row)
{
    if (frame.m_bPlaying || !frame.GetDocument())
        return;
    frame.EndCurrentMode(TRUE, TRUE);
    ShapeByFrame* pTop = frame.TopSelectedShape();
    auto* pDef = pTop ? dynamic_cast<CShapeComponent*>(pTop->GetParentShape()) : nullptr;
    if (!pDef)
        return;
    CString face = pDef->GetFontName(), alias = pDef->GetFontAlias(), text = pDef->GetText();
    LONG weight = pDef->GetFontWeight();
    BOOL bItalic = pDef->GetItalic();
    int size = pDef->GetFontSize(), spacing = 0;
    BYTE charSet = pDef->GetCharSet();
    LOGFONT lf{};
    lf.lfWeight = weight;
    lf.lfItalic = bItalic ? 1 : 0;
    lf.lfCharSet = charSet;
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    CAddNonRichTextDlg dlg(row.nTemplate, &frame, row.bEditsText ? text : AfxLoadStringOr(kItemSampleText, "Item 1"),
                           face, weight, bItalic, size, spacing, charSet, &lf);
    if (dlg.DoModal() == IDOK) {
        dlg.GetFontSettings(face, weight, bItalic, size, spacing, charSet);
        dlg.GetFontName(alias);
        if (row.bEditsText)
            dlg.GetText(text);
    } else if (!row.bApplyOnCancel) {
        return;
    }
    ApplyToComponents(frame, [&](CComponentByFrame& c) {
        if (row.bSlideShowsOnly && !c.IsSlideShow())
            return;
        const CShapeComponent* pEach = c.GetComponent();
        if (!pEach)
            return;
        const CString kept = row.bEditsText ? text : pEach->GetText();
        c.SetTextSettings(face, kept, bItalic, static_cast<int>(weight), size, charSet);
        c.SetFontAlias(alias);
    });
}

// The change script of the topmost selected component (820): its first
// action in the script editor, or a new action kept only when the editor
// gives it a script. An existing action whose script is emptied goes.
void RunChangeScript(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (frame.m_bPlaying || !pDoc)
        return;
    ShapeByFrame* pTop = frame.TopSelectedShape();
    CShapeParent* pDef = pTop ? pTop->GetParentShape() : nullptr;
    if (!pDef || !pDef->IsComponentDefinition())
        return;
    CString script;
    if (pDef->GetActionCount() == 0) {
        auto pAction = std::make_unique<CComponentActionScripting>();
        if (!pAction->Edit(TRUE))
            return;
        pAction->GetScriptText(script);
        if (script.IsEmpty())
            return;
        pDef->AddAction(pAction.release());
    } else {
        CAction* pAction = pDef->GetAction(0);
        if (!pAction || !pAction->Edit(FALSE))
            return;
        pAction->GetScriptText(script);
        if (script.IsEmpty())
            pDef->RemoveAction(pAction);   // and deletes it
    }
    pDoc->SetModifiedFlag(TRUE);
    frame.RefreshMovieOverview(TRUE);
    frame.RefreshPropertiesPanel();
}

} // namespace

std::vector<QxCommandEntry> QxComponentRowCommands(CMainFrame* pFrame)
{
    std::vector<QxCommandEntry> entries;
    for (const QxComponentSwitch& row : kSwitches)
        entries.push_back(
            {row.nID, [pFrame, row] { ApplyToComponents(*pFrame, [&row](C& c) { (c.*row.pSet)(row.value); }); },
             nullptr});
    for (const QxComponentColor& row : kColors)
        entries.push_back({row.nID, [pFrame, row] { RunColor(*pFrame, row); }, nullptr});
    for (const QxComponentNumber& row : kNumbers)
        entries.push_back({row.nID, [pFrame, row] { RunNumber(*pFrame, row); }, nullptr});
    for (const QxComponentText& row : kTexts)
        entries.push_back({row.nID, [pFrame, row] { RunText(*pFrame, row); }, nullptr});
    entries.push_back({kChangeScript, [pFrame] { RunChangeScript(*pFrame); }, nullptr});
    entries.push_back({kTextHtmlSettings, [pFrame] { RunTextHtmlSettings(*pFrame); }, nullptr});
    return entries;
}
