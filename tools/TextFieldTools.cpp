/*
 * Turns a finished box drag into a new text field or HTML div. The shared release handler ends the
 * drag, has the derived tool build its object through CreateBoxObject, passes the box to
 * SetBoxSize, positions the object and hands it to FinishNewShape. Both CreateBoxObject versions
 * take a name from the movie and register the definition with the document before they wrap it in
 * the by-frame object they return.
 */
#include "tools/TextFieldTools.h"

#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/ShapeDiv.h"
#include "model/ZivMovie.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(DrawBoxObjectTool, PrimitiveShapeTool)
IMPLEMENT_DYNAMIC(DrawTextFieldTool, DrawBoxObjectTool)
IMPLEMENT_DYNAMIC(DrawHtmlDivTool, DrawBoxObjectTool)

namespace {

constexpr int kNormalWeight = 400;

} // namespace

// ---------------------------------------------------------------------------
// The drag, shared

void DrawBoxObjectTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    TrackBox(nFlags, point, 0, 0);
}

void DrawBoxObjectTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    CPoint anchor, end;
    if (!EndBox(point, Corner::Free, anchor, end))
        return;
    CZivDoc* pDoc = f->GetDocument();
    // These checks must come before CreateBoxObject, which already adds a definition to the
    // document; the zoom is a divisor further down.
    if (!pDoc || !pDoc->GetCurrentMovie() || f->m_fZoom <= 0.0f)
        return;
    ShapeByFrame* pShape = CreateBoxObject(pDoc);
    if (!pShape)
        return;
    const float zoom = f->m_fZoom;
    const CPoint origin = f->m_ptMovieOrigin;
    // Sorting the corners makes the drag direction irrelevant. With zoom 2 and origin (100, 50), a
    // drag from (300, 250) to (200, 150) gives a 50 by 50 box at (50, 50).
    const int left = std::min(anchor.x, end.x), right = std::max(anchor.x, end.x);
    const int top = std::min(anchor.y, end.y), bottom = std::max(anchor.y, end.y);
    SetBoxSize(pShape, static_cast<float>(right - left) / zoom, static_cast<float>(bottom - top) / zoom);
    pShape->SetXTranslate(static_cast<float>(left - origin.x) / zoom);
    pShape->SetYTranslate(static_cast<float>(top - origin.y) / zoom);
    FinishNewShape(this, pShape);
}

// ---------------------------------------------------------------------------
// Text field

int DrawTextFieldTool::NewFieldFontSize(int nSkillLevel)
{
    return QxIsHtml5Level(nSkillLevel) ? 18 : 16;
}

ShapeByFrame* DrawTextFieldTool::CreateBoxObject(CZivDoc* pDoc)
{
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    CString name;
    pMovie->MakeTextInstanceName(name);
    auto* pField = new CTextField(name, CString(), nullptr, 0, 0);
    pField->AssignNextLevelIn(pMovie);
    pDoc->AddShapeParent(pField);
    const CZivApp* pApp = QxGetZivApp();
    // Without an application object the field falls back to Arial, character set 0 and the size
    // for QX_SKILL_BASIC.
    const CString face = pApp ? pApp->m_strUiFontName : CString("Arial");
    pField->SetItalic(0);
    pField->SetWeight(kNormalWeight);
    pField->SetFontName(face);
    pField->SetFontAlias(face);
    pField->SetCharset(pApp ? pApp->m_nFontCharSet : 0);
    pField->SetFontSize(NewFieldFontSize(pApp ? pApp->nSkillLevel : QX_SKILL_BASIC));
    pField->SetName(name);
    // Must follow SetName, as the variable name is made from the field's name.
    pField->SetDefaultVariableName();

    auto* pFrame = new CTextFieldByFrame(pField);
    pFrame->SetBodyColor(pDoc->m_crDefaultText);
    pFrame->SetBorderThickness(1);
    pFrame->SetBorderColor(RGB(0, 0, 0));
    pFrame->SetFilled();
    return pFrame;
}

void DrawTextFieldTool::SetBoxSize(ShapeByFrame* pShape, float width, float height)
{
    // The cast holds because OnLButtonUp passes in the very object this class's CreateBoxObject
    // returned.
    auto* pField = static_cast<CTextFieldByFrame*>(pShape);
    pField->SetWidth(width);
    pField->SetHeight(height);
}

// ---------------------------------------------------------------------------
// HTML div

ShapeByFrame* DrawHtmlDivTool::CreateBoxObject(CZivDoc* pDoc)
{
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    CString name;
    pMovie->MakeDivInstanceName(name);
    CShapeDiv* pDiv = CShapeDiv::CShapeDivNamed(name);
    pDiv->AssignNextLevelIn(pMovie);
    pDoc->AddShapeParent(pDiv);
    return new CDivByFrame(pDiv);
}

void DrawHtmlDivTool::SetBoxSize(ShapeByFrame* pShape, float width, float height)
{
    pShape->SetBoxWidth(width);
    pShape->SetBoxHeight(height);
}
