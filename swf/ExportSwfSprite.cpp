// Characters that CExportSwf0 writes whole, each under one id: empty sprites
// (the placeholders of imported SWF files and components), the sprite of a
// 3D effect, the DefineEditText of a text field, the DefineVideoStream of a
// video object, and the scroll bar that a text field carries: two shapes, a
// button that drags itself, the clip around that button and the clip that
// turns the slider's position into the field's scroll position.
//
// A sprite here is framed as the clip pre-passes frame theirs: the
// DefineSprite is the nested tag and its inner tags use the plain framing,
// so the placement and action writers work inside it unchanged. Nothing
// between the sprite's header and its end empties the buffer into the file.
#include "swf/ExportSwf.h"

#include "actions/ButtonMovieControl.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "swf/ExportDriver.h"
#include "swf/SwfActionCodes.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"
#include "swf/SymbolClass.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <algorithm>
#include <utility>

namespace {

// The fourteen scroll-bar values of a text field, by position.
enum ScrollBarValue
{
    kSliderWidth = 0,
    kSliderBorder,
    kSliderBorderColor,
    kSliderBorderTransparency,
    kSliderFilled,
    kSliderFillColor,
    kSliderFillTransparency,
    kTrackWidth,
    kTrackBorder,
    kTrackBorderColor,
    kTrackBorderTransparency,
    kTrackFilled,
    kTrackFillColor,
    kTrackFillTransparency,
};

// The DefineEditText flags every field has: its colour, maximum length,
// font and layout are always written.
constexpr int kEditBase = kEditHasTextColor | kEditHasMaxLength | kEditHasFont | kEditHasLayout;

// A rectangle with the corners given (pixels), filled and bordered as the
// scroll-bar values at the offsets say.
SwfFrameShape ScrollBarBox(const int values[14], int first, int left, int top, int right, int bottom)
{
    SwfFrameShape shape;
    const double corners[4][2] = {{double(left), double(top)},
                                  {double(right), double(top)},
                                  {double(right), double(bottom)},
                                  {double(left), double(bottom)}};
    for (const auto& corner : corners) {
        SwfOutlineVertex v;
        v.x = corner[0];
        v.y = corner[1];
        shape.vertices.push_back(v);
    }
    shape.bounds = RECT{left, top, right, bottom};
    const int border = std::max(values[first + kSliderBorder], 0);
    shape.filled = values[first + kSliderFilled] != 0;
    shape.bodyColor = static_cast<COLORREF>(values[first + kSliderFillColor]);
    shape.bodyTransparency = values[first + kSliderFillTransparency];
    shape.borderColor = static_cast<COLORREF>(values[first + kSliderBorderColor]);
    shape.borderTransparency = values[first + kSliderBorderTransparency];
    shape.borderWidth = border;
    shape.scaledBorderWidth = border;
    return shape;
}

} // namespace

void CExportSwf0::WriteEmptySprite(int id)
{
    WriteEmptySpriteFrames(id, 1);
}

void CExportSwf0::WriteEmptySprite2Frames(int id)
{
    WriteEmptySpriteFrames(id, 2);
}

void CExportSwf0::WriteEmptySpriteFrames(int id, int frames)
{
    if (!CheckCharacterId(id))
        return;
    BeginDefineSprite(id, frames);
    for (int i = 0; i < frames; ++i)
        WriteShowFrame();
    EndDefineSprite();
}

void CExportSwf0::WriteComponentSprite(int id, ShapeByFrame* pStart)
{
    if (pStart)
        pStart->m_nCharId = id;
    WriteEmptySprite(id);
}

int CExportSwf0::Write3dEffectSprite(int* pCounter, int steps, BOOL bLoop, BOOL bActionScript3, const CString& name)
{
    const int id = *pCounter + steps;
    // The sprite's id is the largest of the effect's ids.
    if (!CheckCharacterId(id))
        return id;
    // On the ActionScript 3 road a sprite that plays once is bound to a
    // class of the effect's name that stops it on its last frame (the
    // document keeps no package for generated classes, so the class is in
    // the top-level package).
    if (bActionScript3 && !bLoop && m_pProject)
        m_pProject->AddSymbolClass(new C3DSpriteSymbolClass(name, name, name, id, steps));
    BeginDefineSprite(id, steps);
    for (int i = 0; i < steps; ++i) {
        if (i > 0)
            WriteRemoveObject2(i);
        if (!bActionScript3 && !bLoop && i == steps - 1) {
            BeginTag(kTagDoAction);
            CStopMovie().WriteSwfActions(this);
            WriteU8(kActionEnd);
            EndTag(FALSE);
        }
        WritePlaceWithMatrix(*pCounter, i + 1, 0, 0, 4096, 4096, 0, 0, 0);
        WriteShowFrame();
        ++*pCounter;
    }
    EndDefineSprite();
    return id;
}

void CExportSwf0::WriteDefineEditText(CKeyFrameTween& tween, int id, int fontId)
{
    ShapeByFrame* pStart = tween.GetStartShape();
    const CShapeParent* d = tween.GetParent();
    if (!pStart || !d || !CheckCharacterId(id))
        return;
    pStart->m_nCharId = id;
    const auto* pBox = dynamic_cast<const CTextFieldByFrame*>(pStart);
    const double width = pBox ? pBox->GetWidth() : 0.0;
    const double height = pBox ? pBox->GetHeight() : 0.0;

    CString text;
    d->GetText(text);
    text.Remove('\n');
    const auto* pField = dynamic_cast<const CTextField*>(d);
    const CString embedded = pField ? pField->BuildEmbeddedCharacters() : CString();
    const int leading = pField ? pField->GetLeading() : 0;

    int flags = kEditBase;
    const std::pair<bool, int> fieldFlags[] = {
        {d->GetFieldPassword() != 0, kEditPassword}, {d->GetFieldMultiline() != 0, kEditMultiline},
        {d->GetFieldReadOnly() != 0, kEditReadOnly}, {!d->GetFieldXs(), kEditNoSelect},
        {d->GetFieldBorder() != 0, kEditBorder},     {d->GetWordWrap() != 0, kEditWordWrap},
        {d->GetFieldHtml() != 0, kEditHtml}};
    for (const auto& [on, flag] : fieldFlags)
        if (on)
            flags |= flag;
    // The embedded set always holds the blank; a field embeds characters
    // when its choices add any.
    if (embedded.GetLength() > 1)
        flags |= kEditUseOutlines;
    if (!text.IsEmpty())
        flags |= kEditHasText;

    int bar[14];
    d->GetScrollBarMetrics(bar);
    int rightMargin = 16;
    if (d->GetFieldScrollBar() && height > 2.0 * bar[kSliderWidth])
        rightMargin = bar[kTrackWidth] * 20 + 20;
    int alignment = 0;
    if (d->IsAlignLeft())
        alignment = 0;
    else if (d->IsAlignRight())
        alignment = 1;
    else if (d->IsAlignCenter())
        alignment = 2;
    else if (d->IsAlignJustify())
        alignment = 3;

    CString variable;
    if (!m_bActionScript3) {
        d->GetName(variable);
        const BOOL bUnnamed = m_pProject && m_pProject->m_bUnnamedTextFields;
        if (m_nVersion >= 6 && !bUnnamed)
            d->GetVariableName(variable);
    }

    COLORREF color = 0;
    int transparency = 0;
    tween.GetColor(0, color, transparency);

    BeginTag(kTagDefineEditText);
    WriteU16(id);
    WriteRect(RECT{0, 0, SwfTrunc(width * 20.0), SwfTrunc(height * 20.0)});
    WriteU8(flags >> 8);
    WriteU8(flags & 0xFF);
    WriteU16(fontId);
    WriteU16(d->GetFontSize() * 20);
    WriteRgbaFromTransparency(color, transparency);
    WriteU16(0);   // MaxLength
    WriteU8(alignment);
    WriteU16(16);  // LeftMargin
    WriteU16(rightMargin);
    WriteU16(0);   // Indent
    WriteU16(std::max(leading, 0) * 20);
    WriteString(variable, TRUE);
    if (!text.IsEmpty())
        WriteString(text, TRUE);
    EndTag(FALSE);
}

void CExportSwf0::WriteDefineVideoStream(CKeyFrameTween& tween, int id)
{
    ShapeByFrame* pStart = tween.GetStartShape();
    const CShapeParent* d = tween.GetParent();
    if (!CheckCharacterId(id))
        return;
    if (pStart)
        pStart->m_nCharId = id;
    BeginTag(kTagDefineVideoStream);
    WriteU16(id);
    WriteU16(0);   // NumFrames: the player streams the file
    WriteU16(d ? d->GetContentWidth() : 0);
    WriteU16(d ? d->GetContentHeight() : 0);
    WriteU8(0);    // no deblocking, no smoothing
    WriteU8(0);    // CodecID
    EndTag(FALSE);
}

int CExportSwf0::WriteTextFieldScrollBar(int* pCounter, CShapeParent* pField, int fieldHeight,
                                         const CString& fieldName)
{
    // Its six ids, the outer sprite's the largest.
    if (!CheckCharacterId(*pCounter + 6))
        return 0;
    int bar[14];
    pField->GetScrollBarMetrics(bar);
    const int H = SwfTrunc(fieldHeight * 0.5);
    const int s = SwfTrunc(bar[kSliderWidth] * 0.5);
    const int t = SwfTrunc(bar[kTrackWidth] * 0.5);
    const int B = bar[kTrackBorder];
    const int b1 = bar[kSliderBorder] > 0 ? 1 : 0;
    const int b2 = bar[kTrackBorder] > 0 ? 1 : 0;
    // The slider's range: its centre moves between top and bottom.
    const int top = (s - H) + 1 + B;
    const int bottom = (H - s) - 1 - B;
    const auto number = [](int value) {
        CString text;
        text.Format("%d", value);
        return text;
    };
    // The scripts push their values inline: no constant pool is written
    // ahead of them.

    // The slider square, and the area that catches the mouse around it.
    const int slider = ++*pCounter;
    WriteFrameShape(ScrollBarBox(bar, kSliderWidth, -s, -s, s - b1, s - b1), FALSE, slider, 0.0, 0.0, 1.0, 1.0,
                    0.0, 0.0);
    const int hit = ++*pCounter;
    WriteHitRectShape(hit, -1 - s, s + 1, -1 - s, s + 1);

    // The button drags its own clip up and down the track while pressed.
    const int button = ++*pCounter;
    WriteButtonFromIds(button, slider, slider, slider, hit, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0);
    CSwfActionBuffer drag = MakeActionBuffer();
    drag.MarkActionLength();
    drag.WriteButtonConditionHead(kButtonCondOverUpToOverDown);   // press
    drag.PushPooledString("0");
    drag.PushPooledString(number(top));
    drag.PushPooledString("0");
    drag.PushPooledString(number(bottom));
    drag.PushPooledString("1");
    drag.PushPooledString("0");
    drag.PushPooledString("");
    drag.WriteAction(kActionStartDrag);
    drag.WriteAction(kActionEnd);
    drag.PatchActionLength(FALSE);
    // The last condition (its length stays 0): release, release outside.
    drag.WriteButtonConditionHead(kButtonCondOverDownToOverUp | kButtonCondOutDownToIdle);
    drag.WriteAction(kActionEndDrag);
    drag.WriteAction(kActionEnd);
    WriteActionBytes(drag);
    EndTag(FALSE);

    // The slider clip.
    const int sliderClip = ++*pCounter;
    BeginDefineSprite(sliderClip, 1);
    WritePlaceWithMatrix(button, 1, 0, 0, 4096, 4096, 0, 0, 0);
    WriteShowFrame();
    EndDefineSprite();

    // The track.
    const int track = ++*pCounter;
    WriteFrameShape(ScrollBarBox(bar, kTrackWidth, -t, 1 - H, t - b2, H - 1 - b2), FALSE, track, 0.0, 0.0, 1.0, 1.0,
                    0.0, 0.0);

    // The scroll bar: frame 1 sets the field's scroll position from the
    // slider's, frame 2 loops back to it.
    const int n = bottom;
    const int scrollBar = ++*pCounter;
    BeginDefineSprite(scrollBar, 2);
    BeginTag(kTagDoAction);
    // _parent[name].scroll = int((n + slider._y) / (2 n) * (_parent[name].maxscroll - 1)) + 1
    CSwfActionBuffer scroll = MakeActionBuffer();
    scroll.PushPooledString("_parent");
    scroll.WriteAction(kActionGetVariable);
    scroll.PushPooledString(fieldName);
    scroll.WriteAction(kActionGetMember);
    scroll.PushPooledString("scroll");
    scroll.PushPooledString(number(n));
    scroll.PushPooledString("slider");
    scroll.PushPooledString("1");
    scroll.WriteAction(kActionGetProperty);
    scroll.WriteAction(kActionAdd);
    scroll.PushPooledString(number(2 * n));
    scroll.WriteAction(kActionDivide);
    scroll.PushPooledString("_parent");
    scroll.WriteAction(kActionGetVariable);
    scroll.PushPooledString(fieldName);
    scroll.WriteAction(kActionGetMember);
    scroll.PushPooledString("maxscroll");
    scroll.WriteAction(kActionGetMember);
    scroll.PushPooledString("1");
    scroll.WriteAction(kActionSubtract);
    scroll.WriteAction(kActionMultiply);
    scroll.WriteAction(kActionToInteger);
    scroll.PushPooledString("1");
    scroll.WriteAction(kActionAdd);
    scroll.WriteAction(kActionSetMember);
    WriteActionBytes(scroll);
    WriteU8(kActionEnd);
    EndTag(FALSE);
    WritePlaceWithMatrix(track, 1, 0, 0, 4096, 4096, 0, 0, 0);
    WritePlaceNamedTranslated(sliderClip, 2, "slider", nullptr, 0, top * 20, 0, 0, 0, 0, FALSE, 0);
    WriteShowFrame();
    BeginTag(kTagDoAction);
    CSwfActionBuffer loop = MakeActionBuffer();
    WriteLoopTail(loop);
    WriteActionBytes(loop);
    WriteU8(kActionEnd);
    EndTag(FALSE);
    WriteShowFrame();
    EndDefineSprite();
    return scrollBar;
}

void CExportSwf0::BeginDefineSprite(int id, int frameCount)
{
    BeginNestedTag(kTagDefineSprite);
    WriteU16(id & 0xFFFF);
    WriteU16(frameCount);
}

void CExportSwf0::EndDefineSprite()
{
    BeginTag(kTagEnd);
    EndNestedTag();
}
