#include "components/dialogs/ComponentRowCommands.h"

#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ShapeComponent.h"
#include "components/dialogs/ContentEditors.h"
#include "model/KeyFrame.h"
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
    const char* label;   // the row's name, the name of its undo step
};

using C = CComponentByFrame;

constexpr QxComponentSwitch kSwitches[] = {
    // Gradient, liquid and shaded rendering off / on.
    {800, &C::SetGradientStyle, 0, "Has gradient style"}, {801, &C::SetGradientStyle, 1, "Has gradient style"},
    {802, &C::SetLiquid, 0, "Has liquid style"}, {803, &C::SetLiquid, 1, "Has liquid style"},
    {804, &C::SetShaded, 0, "Has shaded style"}, {805, &C::SetShaded, 1, "Has shaded style"},
    // Several content pages off / on.
    {968, &C::SetMultiPage, 0, "Multipage content"}, {969, &C::SetMultiPage, 1, "Multipage content"},
    // Scroll bar hiding: lists 0 no, 1 yes; the pane 0 none, 1 horizontal,
    // 2 vertical, 3 both.
    {970, &C::SetAutoHide, 0, "Hide scrollbars"}, {971, &C::SetAutoHide, 1, "Hide scrollbars"},
    {972, &C::SetAutoHide, 2, "Hide scrollbars"}, {1009, &C::SetAutoHide, 3, "Hide scrollbars"},
    // Multiple selection of lists off / on.
    {980, &C::SetMultipleSelection, 0, "Multiple selection"}, {981, &C::SetMultipleSelection, 1, "Multiple selection"},
    // The slider horizontal / vertical.
    {985, &C::SetHorizontal, 1, "Orientation"}, {986, &C::SetHorizontal, 0, "Orientation"},
    // Border off / on.
    {6000, &C::SetBorder, 0, "Border"}, {6001, &C::SetBorder, 1, "Border"},
    // The slide show's navigation controls off / on and its loop off / on.
    {6002, &C::SetNavigation, 0, "Navigation controls"}, {6003, &C::SetNavigation, 1, "Navigation controls"},
    {6011, &C::SetLoop, 0, "Loop"}, {6012, &C::SetLoop, 1, "Loop"},
    // Drop shadow intensity in per cent.
    {6007, &C::SetDropShadowIntensity, 0, "Border shadow"}, {6008, &C::SetDropShadowIntensity, 10, "Border shadow"},
    {6009, &C::SetDropShadowIntensity, 20, "Border shadow"}, {6010, &C::SetDropShadowIntensity, 30, "Border shadow"},
    // The slide show's sound and slide timing.
    {6045, &C::SetSoundMode, 0, "Sound/slide timing"}, {6046, &C::SetSoundMode, 1, "Sound/slide timing"},
    {6047, &C::SetSoundMode, 2, "Sound/slide timing"},
    // Shuffled play off / on.
    {6185, &C::SetShuffle, 0, "Shuffle play"}, {6186, &C::SetShuffle, 1, "Shuffle play"},
    // The media player: repeat no, the selected file only, all; start
    // paused off / on; scale to fit, scale and crop, crop, the skin's way.
    {6088, &C::SetRepeat, 0, "Repeat playlist"}, {6089, &C::SetRepeat, 1, "Repeat playlist"},
    {6090, &C::SetRepeat, 2, "Repeat playlist"},
    {6104, &C::SetStartPaused, 0, "Start paused"}, {6105, &C::SetStartPaused, 1, "Start paused"},
    {6106, &C::SetScaleMode, 0, "Scale/crop"}, {6107, &C::SetScaleMode, 1, "Scale/crop"},
    {6108, &C::SetScaleMode, 2, "Scale/crop"}, {6109, &C::SetScaleMode, 3, "Scale/crop"},
    // The analyser's afterglow and solid bars off / on.
    {6157, &C::SetAfterglow, 0, "Afterglow effect"}, {6158, &C::SetAfterglow, 1, "Afterglow effect"},
    {6159, &C::SetSolidBars, 0, "Solid bars"}, {6160, &C::SetSolidBars, 1, "Solid bars"},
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
    const char* label;
};

using P = CShapeParent;

constexpr QxComponentColor kColors[] = {
    {806, &P::GetComponentArk, &C::SetArrowColor, nullptr, nullptr, "Arrow color"},
    {807, &P::GetComponentBgk, &C::SetBackgroundColor, nullptr, nullptr, "Background color"},
    {808, &P::GetComponentBrk, &C::SetComponentBorderColor, nullptr, nullptr, "Border color"},
    {809, &P::GetComponentChk, &C::SetCheckColor, nullptr, nullptr, "Check color"},
    {810, &P::GetComponentFak, &C::SetFaceColor, nullptr, nullptr, "Button color"},
    {812, &P::GetComponentSbk, &C::SetScrollBarColor, nullptr, nullptr, "Scroll bar color"},
    {813, &P::GetComponentStk, &C::SetScrollTrackColor, nullptr, nullptr, "Scroll track color"},
    {814, &P::GetComponentSek, &C::SetSelectionColor, nullptr, nullptr, "Selection bar color"},
    {815, &P::GetComponentTck, &C::SetTextColor, nullptr, nullptr, "Text color"},
    {816, &P::GetComponentTsk, &C::SetTextSelectedColor, nullptr, nullptr, "Selected text color"},
    {979, &P::GetTbg, &C::SetTextBackgroundColor, nullptr, nullptr, "Text background color"},
    // The two tones of the rich text editor and the date chooser.
    {6152, &P::GetColor1, &C::SetColor1, nullptr, nullptr, "Duotone color 1"},
    {6153, &P::GetColor2, &C::SetColor2, nullptr, nullptr, "Duotone color 2"},
    // The analyser's bar and peak colours.
    {6154, &P::GetColor1, &C::SetColor1, &P::GetColor1Transparency, &C::SetColor1Transparency, "Bar color"},
    {6155, &P::GetColor2, &C::SetColor2, &P::GetColor2Transparency, &C::SetColor2Transparency, "Peak color"},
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
    const char* label;
};

constexpr QxComponentNumber kNumbers[] = {
    {6094, &C::SetStillsDuration, 0, 1000, FALSE, "Stills duration (s)"},  // seconds a still shows
    {6095, &C::SetBufferTime, 0, 1000, FALSE, "FLV/MP4 buffer time (s)"},  // seconds of buffered video
    {6096, &C::SetVolume, 0, 100, FALSE, "Starting volume"},  // starting volume
    {6193, &C::SetItemHeight, 10, 100, TRUE, "Menu item height"},  // the menu's item height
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
    return CPropertiesDlg::CommittedTextOf(frame.m_pPropertiesDlg);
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
    const char* label;    // the dialog's caption
};

constexpr QxComponentText kTexts[] = {
    {817, CAddNonRichTextDlg::IDD_LABEL_TEXT, TRUE, FALSE, FALSE, "Label Text"},
    {818, CAddNonRichTextDlg::IDD_LIST_BOX_TEXT, FALSE, TRUE, FALSE, "List Box Text"},
    {6156, CAddNonRichTextDlg::IDD_RICH_TEXT, TRUE, FALSE, FALSE, "Rich Text Component"},
    {6043, CAddNonRichTextDlg::IDD_SLIDE_SHOW_CAPTIONS, FALSE, FALSE, TRUE, "Font Details for Slide Show Captions"},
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

// The change script of the topmost selected component (820).
void RunChangeScript(CMainFrame& frame)
{
    if (frame.m_bPlaying || !frame.GetDocument())
        return;
    ShapeByFrame* pTop = frame.TopSelectedShape();
    QxEditComponentScript(frame, pTop ? pTop->GetParentShape() : nullptr);
}

} // namespace

void QxEditComponentScript(CMainFrame& frame, CShapeParent* pDef)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || !pDef || !pDef->IsComponentDefinition())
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

void QxRunComponentRowAsUndoStep(CMainFrame& frame, const CString& label, const std::function<void()>& run)
{
    CZivDoc* pDoc = frame.GetDocument();
    CKeyFrame* pFrame = pDoc && !frame.m_bPlaying ? pDoc->GetKeyFrame(frame.GetCurrentKeyFrameIndex()) : nullptr;
    std::vector<CShapeParent*> definitions;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->ForEachSelectedComponent(
                [&definitions](CComponentByFrame& c) { definitions.push_back(c.GetParentShape()); });
    QxEditContentAsUndoStep(pFrame, definitions, label, run);
}

std::vector<QxCommandEntry> QxComponentRowCommands(CMainFrame* pFrame)
{
    std::vector<QxCommandEntry> entries;
    // Every row is one undo step named after the row.
    const auto add = [pFrame, &entries](UINT nID, const char* label, std::function<void()> run) {
        entries.push_back(
            {nID, [pFrame, label, run = std::move(run)] { QxRunComponentRowAsUndoStep(*pFrame, label, run); },
             nullptr});
    };
    for (const QxComponentSwitch& row : kSwitches)
        add(row.nID, row.label,
            [pFrame, row] { ApplyToComponents(*pFrame, [&row](C& c) { (c.*row.pSet)(row.value); }); });
    for (const QxComponentColor& row : kColors)
        add(row.nID, row.label, [pFrame, row] { RunColor(*pFrame, row); });
    for (const QxComponentNumber& row : kNumbers)
        add(row.nID, row.label, [pFrame, row] { RunNumber(*pFrame, row); });
    for (const QxComponentText& row : kTexts)
        add(row.nID, row.label, [pFrame, row] { RunText(*pFrame, row); });
    add(kChangeScript, "On change", [pFrame] { RunChangeScript(*pFrame); });
    add(kTextHtmlSettings, "Text/Html Settings", [pFrame] { RunTextHtmlSettings(*pFrame); });
    return entries;
}
