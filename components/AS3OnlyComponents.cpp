// Rich text editor, date chooser, colour picker, knob and window: records,
// copies and set-up code.
#include "components/AS3OnlyComponents.h"

#include "file/ZivTagStream.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <new>

IMPLEMENT_DYNAMIC(CAS3OnlyComponent, CShapeComponent)
IMPLEMENT_DYNAMIC(CDuotoneComponent, CAS3OnlyComponent)
IMPLEMENT_DYNAMIC(CShapeRichTextEditor, CDuotoneComponent)
IMPLEMENT_DYNAMIC(CShapeDateChooser, CDuotoneComponent)
IMPLEMENT_DYNAMIC(CShapeColorPicker, CAS3OnlyComponent)
IMPLEMENT_DYNAMIC(CShapeKnob, CAS3OnlyComponent)
IMPLEMENT_DYNAMIC(CShapeWindow, CAS3OnlyComponent)

// ---------------------------------------------------------------------------
// What the five kinds share

void CAS3OnlyComponent::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
}

int CAS3OnlyComponent::SaveKind(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR tag, LPCTSTR className)
{
    if (!BeginKindRecord(out, tag, className))
        return 0;
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

// ---------------------------------------------------------------------------
// Duotone colours

CDuotoneComponent::CDuotoneComponent() : m_DuotoneColor1(RGB(64, 32, 0)), m_DuotoneColor2(RGB(255, 248, 240)) {}

void CDuotoneComponent::CopySettingsTo(CShapeComponent& target) const
{
    CShapeComponent::CopySettingsTo(target);
    if (auto* p = dynamic_cast<CDuotoneComponent*>(&target)) {
        p->SetColor1(m_DuotoneColor1);
        p->SetColor2(m_DuotoneColor2);
    }
}

void CDuotoneComponent::SaveDuotone(ZivOutStream& out) const
{
    out.Item("$cl1$", m_DuotoneColor1);
    out.Item("$cl2$", m_DuotoneColor2);
}

BOOL CDuotoneComponent::LoadDuotone(ZivInStream& in, char* line)
{
    int dark = 0, light = 0;
    if (!in.ReadIntItem(line, "$cl1$", nullptr, nullptr, dark) || !in.ReadIntItem(line, "$cl2$", nullptr, nullptr, light))
        return FALSE;
    m_DuotoneColor1 = static_cast<COLORREF>(dark);
    m_DuotoneColor2 = static_cast<COLORREF>(light);
    return TRUE;
}

void CDuotoneComponent::WriteDuotoneLine(CString& text) const
{
    text += "duotone = [" + ScriptHex(m_DuotoneColor1) + "," + ScriptHex(m_DuotoneColor2) + "]; "
            + kComponentLineEnd;
}

// ---------------------------------------------------------------------------
// Rich text editor

CShapeRichTextEditor::CShapeRichTextEditor()
{
    SetKindNames("", "qx.components.RichTextEditor", "RichTextEditor", TRUE);
}

int CShapeRichTextEditor::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$srt$", "CShapeRichTextEditor"))
        return 0;
    out.Item("$it$", m_Italic);
    SaveDuotone(out);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapeRichTextEditor::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeRichTextEditor";
    if (!ReadFlag(in, line, "$it$", m_Italic) || !LoadDuotone(in, line))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

void CShapeRichTextEditor::CopySettingsTo(CShapeComponent& target) const
{
    CDuotoneComponent::CopySettingsTo(target);
    target.SetItalic(m_Italic);
}

void CShapeRichTextEditor::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    WriteExtraLine(text, extra);
    WriteSetSize(text, static_cast<int>(width), static_cast<int>(height));
    WriteDuotoneLine(text);
    text += "defaultTextFormat = " + TextFormatText() + "; " + kComponentLineEnd;
    // The editor starts with several lines as often as not: a line break
    // goes as an escape, or it would end the string in the script.
    CString start = GetEscapedText();
    start.Replace("\r", "\\r");
    start.Replace("\n", "\\n");
    text += "text = \"" + start + "\"; " + kComponentLineEnd;
}

CTweenShape* CShapeRichTextEditor::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background,
                                               ShapeByFrame* pStart, int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenRichTextEditor(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Date chooser

CShapeDateChooser::CShapeDateChooser()
{
    SetKindNames("", "qx.components.DateChooser", "DateChooser", FALSE);
}

int CShapeDateChooser::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (!BeginKindRecord(out, "$sdc$", "CShapeDateChooser"))
        return 0;
    SaveDuotone(out);
    return CShapeComponent::SaveParent(out, pDoc, bAllParent);
}

int CShapeDateChooser::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    in.Context().m_LoadingClass = "CShapeDateChooser";
    if (!LoadDuotone(in, line))
        return 0;
    return CShapeComponent::LoadParent(in, pDoc, line);
}

void CShapeDateChooser::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    (void)width;
    (void)height;
    WriteExtraLine(text, extra);
    WriteDuotoneLine(text);
}

CTweenShape* CShapeDateChooser::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                            int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenDateChooser(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Colour picker

CShapeColorPicker::CShapeColorPicker()
{
    SetKindNames("", "qx.components.ColorPicker", "ColorPicker", FALSE);
}

void CShapeColorPicker::WriteAS3Setup(CString& text, float width, float height, const CString& extra) const
{
    (void)width;
    (void)height;
    WriteExtraLine(text, extra);
}

CTweenShape* CShapeColorPicker::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                            int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenColorPicker(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Knob

CShapeKnob::CShapeKnob()
{
    SetKindNames("", "qx.components.Knob", "Knob", FALSE);
}

CTweenShape* CShapeKnob::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                     int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenKnob(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// ---------------------------------------------------------------------------
// Window

CShapeWindow::CShapeWindow()
{
    SetKindNames("", "qx.components.Window", "Window", FALSE);
}

CTweenShape* CShapeWindow::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                       int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenWindow(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}
