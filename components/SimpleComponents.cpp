// Scroll bar, push button, check box and slider: records, copies and code.
#include "components/SimpleComponents.h"

#include "components/ComponentContent.h"
#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <cstdio>
#include <new>

IMPLEMENT_DYNAMIC(CShapeScrollBar, CShapeComponent)
IMPLEMENT_DYNAMIC(CShapePushButton, CShapeComponent)
IMPLEMENT_DYNAMIC(CShapeCheckBox, CShapeComponent)
IMPLEMENT_DYNAMIC(CShapeSlider, CShapeComponent)

namespace {

CString Line(const char* format, int value)
{
    CString text;
    text.Format(format, value);
    return text + kComponentLineEnd;
}

} // namespace

// ---------------------------------------------------------------------------
// Scroll bar

CShapeScrollBar::CShapeScrollBar()
{
    SetKindNames("", "qx.components.ScrollBar", "ScrollBar", FALSE);
}

int CShapeScrollBar::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$sbr$", "CShapeScrollBar"))
        return 0;
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

void CShapeScrollBar::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    text += CString(IsHorizontal() ? "orientation = 1;" : "orientation = 0;") + kComponentLineEnd;
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
}

CTweenShape* CShapeScrollBar::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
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

int CShapePushButton::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$pbn$", "CShapePushButton"))
        return 0;
    out.Item("$it$", m_Italic);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapePushButton::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapePushButton";
    if (in.Version() >= 67 && !ReadFlag(in, line, "$it$", m_Italic))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

void CShapePushButton::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    target.SetItalic(m_Italic);
}

void CShapePushButton::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteColorArray(text, "var c:Array = ", {m_FaceColor});
    WriteBevelArray(text, "var s:Array = ");
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
    text += "label.defaultTextFormat = " + TextFormatText() + "; " + kComponentLineEnd;
    text += "label.text = \"" + GetEscapedText() + "\"; " + kComponentLineEnd;
}

void CShapePushButton::WriteAS2ClipEvents(CString& text, int width, int height) const
{
    BeginClipEvents(text, width, height);
    WriteColorArray(text, "c = ", {m_FaceColor});
    WriteBevelArray(text, "s = ");
    text += CString("}") + kComponentLineEnd;
    text += CString("onClipEvent(load){") + kComponentLineEnd;
    text += "tf = " + TextFormatText() + ";" + kComponentLineEnd;
    text += CString("tf.align = 'center';") + kComponentLineEnd;
    text += "setLabel(\"" + GetEscapedText() + "\",tf);" + kComponentLineEnd;
    WriteHandler(text, "onClick", "()");
    text += CString("}") + kComponentLineEnd;
}

CTweenShape* CShapePushButton::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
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

int CShapeCheckBox::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$cbx$", "CShapeCheckBox"))
        return 0;
    out.Item("$it$", m_Italic);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapeCheckBox::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeCheckBox";
    if (in.Version() >= 97 && !ReadFlag(in, line, "$it$", m_Italic))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

void CShapeCheckBox::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    target.SetItalic(m_Italic);
}

void CShapeCheckBox::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteColorArray(text, "var c:Array = ", {m_BackgroundColor, m_BorderColor, m_CheckColor});
    WriteBevelArray(text, "var s:Array = ");
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width) + 200, static_cast<int>(height) + 20);
    text += "defaultTextFormat = " + TextFormatText() + "; " + kComponentLineEnd;
    CString label = GetEscapedText();
    label.Replace("'", "\\'");
    text += "text = '" + label + "'; " + kComponentLineEnd;
    text += CString("checked = false; ") + kComponentLineEnd;
    text += CString("valign = 'top'; ") + kComponentLineEnd;
}

CTweenShape* CShapeCheckBox::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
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

CObject* CShapeSlider::CopyContent() const
{
    auto* pCopy = new CComponentContent;
    for (int value : {m_Minimum, m_Maximum, m_Position})
        pCopy->AddValue(value);
    pCopy->Finish();
    return pCopy;
}

void CShapeSlider::RestoreContent(const CObject* pContent)
{
    if (const auto* pCopy = dynamic_cast<const CComponentContent*>(pContent)) {
        m_Minimum = static_cast<int>(pCopy->GetValue(0));
        m_Maximum = static_cast<int>(pCopy->GetValue(1));
        m_Position = static_cast<int>(pCopy->GetValue(2));
    }
}

int CShapeSlider::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$sdr$", "CShapeSlider"))
        return 0;
    out.Item("$hz$", m_Horizontal);
    out.Item("$ma$", m_Maximum);
    out.Item("$mi$", m_Minimum);
    out.Item("$st$", m_Position);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapeSlider::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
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

void CShapeSlider::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    if (auto* p = dynamic_cast<CShapeSlider*>(&target)) {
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
    text += line + kComponentLineEnd;
    // A hundredth of the range, in a field of at least six characters.
    char step[64];
    std::snprintf(step, sizeof step, "%#6.3f", (static_cast<double>(m_Maximum) - m_Minimum) * 0.01);
    text += CString("lineScrollSize = ") + step + ";" + kComponentLineEnd;
    text += Line("scrollPosition = %d;", m_Position);
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
}

void CShapeSlider::WriteAS2ClipEvents(CString& text, int width, int height) const
{
    text = CString("onClipEvent(construct){") + kComponentLineEnd;
    text += Line("length = %d;", IsHorizontal() ? width : height);
    WriteColorArray(text, "c = ", {m_ScrollTrackColor, m_ScrollBarColor, m_FaceColor, m_ArrowColor});
    WriteBevelArray(text, "s = ");
    text += Line("horizontal = %d;", IsHorizontal() ? 1 : 0);
    text += CString("}") + kComponentLineEnd;
    text += CString("onClipEvent(load){") + kComponentLineEnd;
    CString line;
    line.Format("setSlider(%d,%d,%d);", m_Minimum, m_Maximum, m_Position);
    text += line + kComponentLineEnd;
    WriteHandler(text, "onMove", "(v)");
    text += CString("}") + kComponentLineEnd;
}

CTweenShape* CShapeSlider::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                       int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenSlider(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
