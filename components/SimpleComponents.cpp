// Scroll bar, push button, check box and slider: records, copies and code.
#include "components/SimpleComponents.h"

#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"

#include <cstdio>
#include <new>

IMPLEMENT_DYNAMIC(CShapeScrollBar, CShapeComponent)
IMPLEMENT_DYNAMIC(CShapePushButton, CShapeComponent)
IMPLEMENT_DYNAMIC(CShapeCheckBox, CShapeComponent)
IMPLEMENT_DYNAMIC(CShapeSlider, CShapeComponent)

namespace {

constexpr char kLineEnd[] = "\r\n";

CString Line(const char* format, int value)
{
    CString text;
    text.Format(format, value);
    return text + kLineEnd;
}

} // namespace

// ---------------------------------------------------------------------------
// Scroll bar

CShapeScrollBar::CShapeScrollBar()
{
    SetKindNames("", "qx.components.ScrollBar", "ScrollBar", FALSE);
}

int CShapeScrollBar::SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$sbr$", "CShapeScrollBar"))
        return 0;
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

CShapeParent* CShapeScrollBar::Clone() const
{
    auto* p = new CShapeScrollBar;
    CopyTo(p);
    return p;
}

void CShapeScrollBar::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    text += IsHorizontal() ? CString("orientation = 1;") + kLineEnd : CString("orientation = 0;") + kLineEnd;
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
}

CTweenShape* CShapeScrollBar::CreateTween(CZivDoc* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                          int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenScrollBar(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Push button

CShapePushButton::CShapePushButton()
{
    SetKindNames("ZC8_Button", "qx.components.LabelButton", "LabelButton", TRUE);
}

int CShapePushButton::SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$pbn$", "CShapePushButton"))
        return 0;
    out.Item("$it$", m_Italic);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapePushButton::LoadParent(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapePushButton";
    if (in.Version() >= 67 && !ReadFlag(in, line, "$it$", m_Italic))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

CShapeParent* CShapePushButton::Clone() const
{
    auto* p = new CShapePushButton;
    CopyTo(p);
    return p;
}

void CShapePushButton::CopyTo(CShapeParent* pTarget) const
{
    CShapeComponent::CopyTo(pTarget);
    if (auto* p = dynamic_cast<CShapePushButton*>(pTarget); p && p != this)
        p->SetItalic(m_Italic);
}

void CShapePushButton::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteColorArray(text, "var c:Array = ", {m_FaceColor});
    WriteBevelArray(text, "var s:Array = ");
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
    text += "label.defaultTextFormat = " + TextFormatText() + "; " + kLineEnd;
    text += "label.text = \"" + GetEscapedText() + "\"; " + kLineEnd;
}

void CShapePushButton::WriteAS2ClipEvents(CString& text, int width, int height) const
{
    text = CString("onClipEvent(construct){") + kLineEnd;
    text += Line("width = %d;", width);
    text += Line("height = %d;", height);
    WriteColorArray(text, "c = ", {m_FaceColor});
    WriteBevelArray(text, "s = ");
    text += CString("}") + kLineEnd;
    text += CString("onClipEvent(load){") + kLineEnd;
    text += "tf = " + TextFormatText() + ";" + kLineEnd;
    text += CString("tf.align = 'center';") + kLineEnd;
    text += "setLabel(\"" + GetEscapedText() + "\",tf);" + kLineEnd;
    WriteHandler(text, "onClick", "()");
    text += CString("}") + kLineEnd;
}

CTweenShape* CShapePushButton::CreateTween(CZivDoc* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                           int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenPushButton(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Check box

CShapeCheckBox::CShapeCheckBox()
{
    SetKindNames("", "qx.components.CheckBox", "CheckBox", TRUE);
}

int CShapeCheckBox::SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$cbx$", "CShapeCheckBox"))
        return 0;
    out.Item("$it$", m_Italic);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapeCheckBox::LoadParent(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeCheckBox";
    if (in.Version() >= 97 && !ReadFlag(in, line, "$it$", m_Italic))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

CShapeParent* CShapeCheckBox::Clone() const
{
    auto* p = new CShapeCheckBox;
    CopyTo(p);
    return p;
}

void CShapeCheckBox::CopyTo(CShapeParent* pTarget) const
{
    CShapeComponent::CopyTo(pTarget);
    if (auto* p = dynamic_cast<CShapeCheckBox*>(pTarget); p && p != this)
        p->SetItalic(m_Italic);
}

void CShapeCheckBox::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteColorArray(text, "var c:Array = ", {m_BackgroundColor, m_BorderColor, m_CheckColor});
    WriteBevelArray(text, "var s:Array = ");
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width) + 200, static_cast<int>(height) + 20);
    text += "defaultTextFormat = " + TextFormatText() + "; " + kLineEnd;
    CString label = GetEscapedText();
    label.Replace("'", "\\'");
    text += "text = '" + label + "'; " + kLineEnd;
    text += CString("checked = false; ") + kLineEnd;
    text += CString("valign = 'top'; ") + kLineEnd;
}

CTweenShape* CShapeCheckBox::CreateTween(CZivDoc* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                         int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenCheckBox(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Slider

CShapeSlider::CShapeSlider()
{
    SetKindNames("ZC8_Slider", "qx.components.ScrollBar", "ScrollBar", FALSE);
}

int CShapeSlider::SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$sdr$", "CShapeSlider"))
        return 0;
    out.Item("$hz$", m_Horizontal);
    out.Item("$ma$", m_Maximum);
    out.Item("$mi$", m_Minimum);
    out.Item("$st$", m_Position);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapeSlider::LoadParent(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeSlider";
    if (!ReadFlag(in, line, "$hz$", m_Horizontal))
        return 0;
    if (in.Version() >= 69
        && (!in.ReadIntItem(line, "$ma$", nullptr, nullptr, m_Maximum)
            || !in.ReadIntItem(line, "$mi$", nullptr, nullptr, m_Minimum)
            || !in.ReadIntItem(line, "$st$", nullptr, nullptr, m_Position)))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

CShapeParent* CShapeSlider::Clone() const
{
    auto* p = new CShapeSlider;
    CopyTo(p);
    return p;
}

void CShapeSlider::CopyTo(CShapeParent* pTarget) const
{
    CShapeComponent::CopyTo(pTarget);
    if (auto* p = dynamic_cast<CShapeSlider*>(pTarget); p && p != this) {
        p->SetHorizontal(m_Horizontal);
        p->SetMaximum(m_Maximum);
        p->SetMinimum(m_Minimum);
        p->SetPosition(m_Position);
    }
}

void CShapeSlider::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteColorArray(text, "var c:Array = ", {m_ScrollTrackColor, m_ScrollBarColor, m_FaceColor, m_ArrowColor});
    WriteBevelArray(text, "var s:Array = ");
    text += Line("orientation = %d;", m_Horizontal == 1 ? 1 : 0);
    CString line;
    line.Format("setScrollProperties(0, %d, %d);", m_Minimum, m_Maximum);
    text += line + kLineEnd;
    // A hundredth of the range, in a field of at least six characters.
    char step[64];
    std::snprintf(step, sizeof step, "%#6.3f", (static_cast<double>(m_Maximum) - m_Minimum) * 0.01);
    text += CString("lineScrollSize = ") + step + ";" + kLineEnd;
    text += Line("scrollPosition = %d;", m_Position);
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
}

void CShapeSlider::WriteAS2ClipEvents(CString& text, int width, int height) const
{
    text = CString("onClipEvent(construct){") + kLineEnd;
    text += Line("length = %d;", IsHorizontal() ? width : height);
    WriteColorArray(text, "c = ", {m_ScrollTrackColor, m_ScrollBarColor, m_FaceColor, m_ArrowColor});
    WriteBevelArray(text, "s = ");
    text += Line("horizontal = %d;", IsHorizontal() ? 1 : 0);
    text += CString("}") + kLineEnd;
    text += CString("onClipEvent(load){") + kLineEnd;
    CString line;
    line.Format("setSlider(%d,%d,%d);", m_Minimum, m_Maximum, m_Position);
    text += line + kLineEnd;
    WriteHandler(text, "onMove", "(v)");
    text += CString("}") + kLineEnd;
}

CTweenShape* CShapeSlider::CreateTween(CZivDoc* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                       int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenSlider(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
