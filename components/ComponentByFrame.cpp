// Components in key frames. Topics: the record, the size in every key
// frame and the fitted size, bounds, transforms and the placeholder, copies
// and the version-6 frame scripts.
#include "components/ComponentByFrame.h"
#include "swf/SwfExportRun.h"

#include "common/Globals.h"
#include "components/ListComponents.h"
#include "components/ScrollPane.h"
#include "components/ShapeComponent.h"
#include "file/ZivTagStream.h"
#include "model/BoxStretch.h"
#include "model/DefinitionInFrames.h"
#include "model/KeyFrame.h"
#include "model/RectFloat.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportSwf.h"
#include "swf/ExportSession.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CComponentByFrame, CSpriteByFrame)
IMPLEMENT_DYNAMIC(CScrollBarByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CPushButtonByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CCheckBoxByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CSliderByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CListBoxByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CComboBoxByFrame, CListBoxByFrame)
IMPLEMENT_DYNAMIC(CScrollPaneByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CSlideShowByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CRichTextEditorByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CDateChooserByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CColorPickerByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CKnobByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CWindowByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CMenuByFrame, CComponentByFrame)
IMPLEMENT_DYNAMIC(CTreeByFrame, CComponentByFrame)

namespace {

// How thick a slider shows across its length.
constexpr float kSliderThickness = 19.0f;
// The least side of a content pane outside version 9.
constexpr float kLeastPaneSide = 75.0f;
// A date chooser shows one month at one size.
constexpr float kDateChooserSide = 176.0f;

} // namespace

CShapeComponent* CComponentByFrame::GetComponent() const
{
    return dynamic_cast<CShapeComponent*>(m_pParent);
}

BOOL CComponentByFrame::IsMovieClip() const
{
    const CShapeComponent* p = GetComponent();
    return p && p->HasClipMovie();
}

// ---------------------------------------------------------------------------
// Record

int CComponentByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return WriteBox(out, pDoc, bAllParent, RecordTag(), CString("bad ") + KindClassName() + " pointer");
}

int CComponentByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    return ReadBox(in, pDoc, line, "CComponentByFrame");
}

// ---------------------------------------------------------------------------
// Size in every key frame

template <typename Fn>
void CComponentByFrame::InAllFrames(Fn fn)
{
    BOOL bThisDone = FALSE;
    QxForDefinitionInKeyFrames(QxCurrentMovie(), m_pParent, [&](ShapeByFrame* p) {
        if (auto* pShape = dynamic_cast<CComponentByFrame*>(p)) {
            fn(pShape);
            bThisDone = bThisDone || pShape == this;
        }
    });
    // A shape held by no key frame of the edited movie yet (a new one, or
    // a copy) changes too.
    if (!bThisDone)
        fn(this);
}

void CComponentByFrame::SetWidthInAllFrames(float w)
{
    InAllFrames([w](CComponentByFrame* p) { p->SetWidth(w); });
}

void CComponentByFrame::SetHeightInAllFrames(float h)
{
    InAllFrames([h](CComponentByFrame* p) { p->SetHeight(h); });
}

void CComponentByFrame::SetXInAllFrames(float x)
{
    InAllFrames([x](CComponentByFrame* p) { p->SetXTranslate(x); });
}

void CComponentByFrame::SetYInAllFrames(float y)
{
    InAllFrames([y](CComponentByFrame* p) { p->SetYTranslate(y); });
}

void CComponentByFrame::SetSizeInAllFrames(float w, float h)
{
    InAllFrames([w, h](CComponentByFrame* p) {
        p->SetWidth(w);
        p->SetHeight(h);
    });
}

void CComponentByFrame::FitSizeToSkin(CZivProjectFile* pDoc)
{
    float w = m_Width, h = m_Height;
    const CShapeComponent* p = GetComponent();
    if (p && p->IsVersion9())
        p->ClampToSkinSize(pDoc, w, h);
    SetSizeInAllFrames(w, h);
}

void CComponentByFrame::FitSizeToSkinIfSelected(CZivProjectFile* pDoc)
{
    if (IsSelected() && IsEditable())
        FitSizeToSkin(pDoc);
}

void CCheckBoxByFrame::FitSizeToSkin(CZivProjectFile* pDoc)
{
    const CShapeComponent* p = GetComponent();
    if (p && p->IsVersion9()) {
        CComponentByFrame::FitSizeToSkin(pDoc);
        return;
    }
    SetSizeInAllFrames(12.0f, 12.0f);
}

void CScrollPaneByFrame::FitSizeToSkin(CZivProjectFile* pDoc)
{
    FitToSkinOrAtLeast(pDoc, kLeastPaneSide);
}

void CSlideShowByFrame::FitSizeToSkin(CZivProjectFile* pDoc)
{
    FitToSkinOrAtLeast(pDoc, kLeastPaneSide);
}

void CComponentByFrame::FitToSkinOrAtLeast(CZivProjectFile* pDoc, float least)
{
    const CShapeComponent* p = GetComponent();
    if (p && p->IsVersion9()) {
        CComponentByFrame::FitSizeToSkin(pDoc);
        return;
    }
    SetSizeInAllFrames(std::max(m_Width, least), std::max(m_Height, least));
}

void CDateChooserByFrame::FitSizeToSkin(CZivProjectFile* pDoc)
{
    (void)pDoc;
    SetSizeInAllFrames(kDateChooserSide, kDateChooserSide);
}

void CSliderByFrame::SetWidthInAllFrames(float w)
{
    if (m_pParent && m_pParent->IsHorizontal())
        CComponentByFrame::SetWidthInAllFrames(w);
}

void CSliderByFrame::SetHeightInAllFrames(float h)
{
    if (m_pParent && !m_pParent->IsHorizontal())
        CComponentByFrame::SetHeightInAllFrames(h);
}

// ---------------------------------------------------------------------------
// Bounds, transforms and the placeholder

void CComponentByFrame::GetShownSize(float& w, float& h) const
{
    w = m_Width;
    h = m_Height;
    if (IsSlider()) {
        if (m_pParent && m_pParent->IsHorizontal())
            h = kSliderThickness;
        else
            w = kSliderThickness;
    }
}

// ---------------------------------------------------------------------------
// Copies

ShapeByFrame* CComponentByFrame::CloneFrame()
{
    CComponentByFrame* pCopy = NewOfKind();
    if (!pCopy)
        return nullptr;
    CSymbolByFrame::CopyTo(pCopy);
    pCopy->SetWidth(m_Width);
    pCopy->SetHeight(m_Height);
    return pCopy;
}

// ---------------------------------------------------------------------------
// Version-6 frame scripts

void CComponentByFrame::GetScriptPosition(int& x, int& y) const
{
    float fx = m_fX, fy = m_fY;
    const CZivProject* pDoc = QxGetProject();
    const CZivMovie* pMovie = QxCurrentMovieOf(pDoc);
    if (pMovie && !pMovie->m_bMainMovie) {
        fx -= static_cast<float>(QxMainWindow().nClipOffsetX);
        fy -= static_cast<float>(QxMainWindow().nClipOffsetY);
    } else if (CExportSwf0* pWriter = pDoc ? CSwfExportRun::WriterOf(pDoc) : nullptr; pWriter && pWriter->HasSession()) {
        // The export places the main movie's objects from the stage's corner
        // on the canvas; the script that moves the component there does the
        // same, or the component would jump by that corner when it is set up.
        const POINT corner = pWriter->Session().m_StageOrigin;
        fx -= static_cast<float>(corner.x) / 20.0f;
        fy -= static_cast<float>(corner.y) / 20.0f;
    }
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
}

template <class Kind>
const Kind* CComponentByFrame::Version6Definition(CString& text, int& x, int& y) const
{
    const auto* c = dynamic_cast<const Kind*>(GetComponent());
    text.Empty();
    if (!c || c->IsVersion8() || c->IsVersion9())
        return nullptr;
    GetScriptPosition(x, y);
    return c;
}

namespace {

// "N.zConvertMC("Class"<values>" and the line end.
void WriteConvertLine(CString& text, const CString& name, LPCTSTR className, const CString& values)
{
    text += name + ".zConvertMC(\"" + className + "\"" + values + kComponentLineEnd;
}

// The head shared by the push button and the check box: conversion,
// position and label.
void WriteLabelledHead(CString& text, const CShapeComponent& c, const CString& name, LPCTSTR className,
                       const int* pSize, int x, int y)
{
    CString line;
    WriteConvertLine(text, name, className, ");");
    if (pSize) {
        line.Format(".setSize(%d,%d);", pSize[0], pSize[1]);
        text += name + line + kComponentLineEnd;
    }
    line.Format("._x = %d;", x);
    text += name + line + kComponentLineEnd;
    line.Format("._y = %d;", y);
    text += name + line + kComponentLineEnd;
    text += name + ".setLabel(\"" + c.GetEscapedText() + "\");" + kComponentLineEnd;
}

// The style lines, the style statement (no line end) and the handler.
void WriteStyleAndHandler(CString& text, const CShapeComponent& c, const CString& name, LPCTSTR event)
{
    c.WriteStyleScript(text);
    text += name + ".setStyle(myStyle);";
    CString script;
    if (event && c.GetHandlerScript(script))
        text += name + "." + event + " = function() {" + kComponentLineEnd + script + "}" + kComponentLineEnd;
}

} // namespace

void CPushButtonByFrame::WriteFrameScript(CString& text)
{
    int x = 0, y = 0;
    const auto* c = Version6Definition<CShapeComponent>(text, x, y);
    if (!c)
        return;
    const int size[2] = {static_cast<int>(m_Width), static_cast<int>(m_Height)};
    WriteLabelledHead(text, *c, c->m_strName, "ZPushButton", size, x, y);
    WriteStyleAndHandler(text, *c, c->m_strName, "onClick");
}

void CCheckBoxByFrame::WriteFrameScript(CString& text)
{
    int x = 0, y = 0;
    const auto* c = Version6Definition<CShapeComponent>(text, x, y);
    if (!c)
        return;
    WriteLabelledHead(text, *c, c->m_strName, "ZCheckBox", nullptr, x, y);
    WriteStyleAndHandler(text, *c, c->m_strName, "onChange");
}

void CListBoxByFrame::WriteFrameScript(CString& text)
{
    int x = 0, y = 0;
    const auto* c = Version6Definition<CShapeListBox>(text, x, y);
    if (!c)
        return;
    const CString& name = c->m_strName;
    CString values;
    values.Format(",{'_x':%d,'_y':%d,'width':%d,'rowcount':%d});", x, y, static_cast<int>(m_Width),
                  static_cast<int>(m_Height) / 18);
    WriteConvertLine(text, name, "ZListBox", values);
    WriteStyleAndHandler(text, *c, name, "onChange");
    for (int i = 0; i < c->GetItemCount(); ++i) {
        CString label, value;
        c->GetScriptItem(i, label, value);
        text += name + ".addItem(\"" + label + "\",\"" + value + "\");" + kComponentLineEnd;
    }
}

void CScrollPaneByFrame::WriteFrameScript(CString& text)
{
    int x = 0, y = 0;
    const auto* c = Version6Definition<CShapeScrollPane>(text, x, y);
    if (!c)
        return;
    const CString& name = c->m_strName;
    CString values;
    values.Format(",{'width':%d,'height':%d,'_x':%d,'_y':%d,allowDragging:true});", static_cast<int>(m_Width),
                  static_cast<int>(m_Height), x, y);
    WriteConvertLine(text, name, "ZScrollPane", values);
    // The scroll pane has no handler.
    WriteStyleAndHandler(text, *c, name, nullptr);
    if (!c->m_strImagePath.IsEmpty()) {
        CString path = c->m_strImagePath;
        path.Replace("\\", "\\\\");
        path.Replace("\"", "\\\"");
        text += name + ".loadContent(\"" + path + "\");" + kComponentLineEnd;
    }
}
