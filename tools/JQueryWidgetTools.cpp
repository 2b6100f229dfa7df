/*
 * Builds jQuery Mobile widgets for the current movie from three starting points: a box dragged on
 * the canvas, the command that lays a bar across the stage, and the factories that make members
 * for a widget group. All of them end in a few templates that take a name from the movie, register
 * a new definition and return a state for it. The canvas tools pass that state on to
 * FinishNewShape, while the group factories hand it to their caller. Widgets with a text run the
 * modal text dialog before anything is created, and CJQueryEditText uses the same dialog and font
 * lookup on an existing widget.
 */
#include "tools/JQueryWidgetTools.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/DefinitionInFrames.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "view/ZivView.h"


// The second name must be the direct base class, since runtime type checks walk this chain. The
// navbar therefore names the toolbar, not DrawJQueryTool.
IMPLEMENT_DYNAMIC(DrawJQueryTool, PrimitiveShapeTool)
IMPLEMENT_DYNAMIC(DrawJQueryButton, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryTextInput, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryCheckBox, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryRadioBox, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryListView, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryContainer, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryToolbar, DrawJQueryTool)
IMPLEMENT_DYNAMIC(DrawJQueryNavbar, DrawJQueryToolbar)
IMPLEMENT_DYNAMIC(CJQueryEditText, CTextTool)

namespace {

// The text size of every new widget.
constexpr int kWidgetTextSize = 18;
// What the new widgets stand above the box's top.
constexpr int kWidgetTopOffset = 8;
// The size of a new group member.
constexpr float kMemberWidth = 89, kMemberHeight = 47;
constexpr UINT kEmptyTextMessage = 2175; // "Text string cannot be empty."

// Gives null for a missing frame as well as for a missing document, so callers need only one test.
CZivDoc* DocumentOf(CMainFrame* f)
{
    return f ? f->GetDocument() : nullptr;
}

// The definition named by the movie's generator, on top of the others and
// in the movie's list.
template <class Definition>
Definition* AddDefinition(CZivDoc* pDoc, Definition* pDefinition)
{
    // The level is assigned before the definition joins the document's list. The template returns
    // the concrete type, so the result goes straight into the Frame constructor without a cast.
    pDefinition->AssignNextLevelIn(pDoc->GetCurrentMovie());
    pDoc->AddShapeParent(pDefinition);
    return pDefinition;
}

// A widget with a text: its text asked first; the state at the box's
// corner, 8 higher, with the fixed size.
template <class Definition, class Frame>
ShapeByFrame* MakeTextWidget(CMainFrame* f, const CRect* pBox, const char* caption, BOOL bAllowBlank,
                             void (CZivMovie::*makeName)(CString&) const, float width, float height)
{
    CZivDoc* pDoc = DocumentOf(f);
    // Tested before the dialog opens, so the user is not asked for a text that has no movie to go
    // into.
    if (!pDoc || !pDoc->GetCurrentMovie())
        return nullptr;
    CString text;
    CShapeFont* pFont = DrawJQueryTool::AskWidgetText(f, caption, bAllowBlank, text);
    if (!pFont) {
        // A null font stands for a cancelled dialog here. bAllowBlank thus does two jobs: it lets
        // the dialog accept an empty text, and it lets the widget be made after Cancel.
        if (!bAllowBlank)
            return nullptr;
        // The text input goes on with an empty text, in the shared font.
        text.Empty();
        pFont = DrawJQueryTool::WidgetFont(pDoc);
    }
    // The name is taken only once the text is settled, so a cancelled widget asks the movie for
    // none. makeName is a member pointer because each widget kind has its own generator.
    CString name;
    (pDoc->GetCurrentMovie()->*makeName)(name);
    auto* pDefinition = AddDefinition(pDoc, new Definition(name, text, pFont, kWidgetTextSize));
    auto* pShape = new Frame(pDefinition);
    // Group members pass no box and get no translation here. A box with left 100 and top 50 puts
    // the state at 100, 42; its right and bottom edges are not used, as width and height come from
    // the caller.
    if (pBox) {
        pShape->SetXTranslate(static_cast<float>(pBox->left));
        pShape->SetYTranslate(static_cast<float>(pBox->top - kWidgetTopOffset));
    }
    pShape->SetBoxWidth(width);
    pShape->SetBoxHeight(height);
    return pShape;
}

// A group: named, its state at the place with the size given.
template <class Definition, class Frame>
ShapeByFrame* MakeGroupWidget(CMainFrame* f, void (CZivMovie::*makeName)(CString&) const, float x, float y,
                              float width, float height)
{
    // Returns null only when there is no document or current movie, as a group asks no text that
    // could be cancelled.
    CZivDoc* pDoc = DocumentOf(f);
    if (!pDoc || !pDoc->GetCurrentMovie())
        return nullptr;
    CString name;
    (pDoc->GetCurrentMovie()->*makeName)(name);
    auto* pDefinition = AddDefinition(pDoc, new Definition);
    pDefinition->SetName(name);
    auto* pShape = new Frame(pDefinition);
    // The position is used as given, without kWidgetTopOffset; a caller that wants the offset
    // subtracts it first.
    pShape->SetXTranslate(x);
    pShape->SetYTranslate(y);
    pShape->SetBoxWidth(width);
    pShape->SetBoxHeight(height);
    return pShape;
}

// A group that takes the box whole.
template <class Definition, class Frame>
ShapeByFrame* MakeBoxGroup(CMainFrame* f, void (CZivMovie::*makeName)(CString&) const, const CRect& box)
{
    // A box from 10, 20 to 110, 80 gives a group at 10, 20 that is 100 wide and 60 high.
    return MakeGroupWidget<Definition, Frame>(f, makeName, static_cast<float>(box.left), static_cast<float>(box.top),
                                              static_cast<float>(box.Width()), static_cast<float>(box.Height()));
}

} // namespace

// ---------------------------------------------------------------------------
// The text dialog

CJQueryWidgetText::CJQueryWidgetText(const CString& text, const CString& caption, BOOL bAllowBlank, CWnd* pParent)
    : CDialog(IDD, pParent), m_bAllowBlank(bAllowBlank), m_sText(text), m_sCaption(caption)
{
}

void CJQueryWidgetText::BuildControls()
{
    SetTemplate("Text", 188, 47);
    AddStatic("Text", IDC_STATIC, 8, 9, 22, 9);
    AddEdit(IDC_TEXT, 31, 7, 148, 14);
    // As the default button, OK also answers the Enter key, so that way of closing passes through
    // the blank check in OnOK too.
    AddButton("OK", IDOK, 75, 28, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 28, 50, 14);
}

void CJQueryWidgetText::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Works in both directions: it fills the edit from m_sText when the dialog opens and reads it
    // back when OnOK calls UpdateData(TRUE).
    DDX_Text(pDX, IDC_TEXT, m_sText);
}

BOOL CJQueryWidgetText::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Replaces the general title with the caller's caption, which tells the user what kind of
    // widget the text is for.
    SetWindowText(m_sCaption);
    return TRUE;
}

void CJQueryWidgetText::OnOK()
{
    // m_sText holds the old text until this call, so the blank test must come after it. A failed
    // exchange leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    // Only a text of length zero counts as blank; a single space passes. The return skips
    // EndDialog, so the user can correct the text or cancel.
    if (!m_bAllowBlank && m_sText.IsEmpty()) {
        AfxMessageBox("Blank string is not allowed", MB_OK);
        return;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// DrawJQueryTool

CShapeFont* DrawJQueryTool::WidgetFont(CZivDoc* pDoc)
{
    if (!pDoc)
        return nullptr;
    // The search values and the constructor values below must stay in step. If they differed, the
    // lookup would miss the font made earlier and each call would add another one.
    if (CShapeFont* pFont = pDoc->FindFont("Arial", 600, FALSE, 0, 0, FALSE, 0))
        return pFont;
    auto* pFont = new CShapeFont("Arial", 600, FALSE, 0);
    pDoc->AddFont(pFont);
    return pFont;
}

CShapeFont* DrawJQueryTool::AskWidgetText(CMainFrame* pFrame, const CString& caption, BOOL bAllowBlank, CString& text)
{
    // The incoming text is the edit's starting content. It is overwritten only on OK, so after
    // Cancel the caller's string is unchanged.
    CJQueryWidgetText dialog(text, caption, bAllowBlank, pFrame);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    text = dialog.m_sText;
    CZivDoc* pDoc = DocumentOf(pFrame);
    CShapeFont* pFont = WidgetFont(pDoc);
    if (pFont) {
        // Glyphs are requested for this text only, so any code that changes a widget's text later
        // has to request them again, as EditText does.
        LOGFONT logFont = QxDesignLogFont(*pFont);
        QxCreateGlyphs(pDoc, logFont, pFont, text, FALSE);
    }
    return pFont;
}

void DrawJQueryTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    TrackBox(nFlags, point, 0, 0);
}

void DrawJQueryTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CRect box;
    // When the release yields no usable box the tool stops here, before any dialog or definition.
    if (!EndModelBox(point, box))
        return;
    ShapeByFrame* pShape = CreateWidget(box);
    if (!pShape) {
        // The text was cancelled: nothing is made and the tool stays.
        CMainFrame* f = m_pMainFrame;
        if (CZivView* pView = f->GetView())
            pView->Invalidate(TRUE);
        f->m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
        return;
    }
    // Up to this point the state belongs to no key frame. AddAtTop ends with the same call, so
    // dragged and command-placed widgets are finished alike.
    FinishNewShape(this, pShape);
}

ShapeByFrame* DrawJQueryButton::CreateWidget(const CRect& box)
{
    // The drag sets only the corner; the size is 89 by 47 however large the box is.
    return MakeTextWidget<CShapeJQueryButton, CJQueryButtonByFrame>(m_pMainFrame, &box, "Button Label", FALSE,
                                                                    &CZivMovie::MakeJqButtonInstanceName, 89, 47);
}

ShapeByFrame* DrawJQueryTextInput::CreateWidget(const CRect& box)
{
    // TRUE makes this the one canvas widget that accepts an empty text and is still created after
    // Cancel.
    return MakeTextWidget<CShapeJQueryTextInput, CJQueryTextInputByFrame>(
        m_pMainFrame, &box, "TextInput Text", TRUE, &CZivMovie::MakeJqTextInputInstanceName, 184, 37);
}

ShapeByFrame* DrawJQueryCheckBox::CreateWidget(const CRect& box)
{
    return MakeTextWidget<CShapeJQueryCheckBox, CJQueryCheckBoxByFrame>(
        m_pMainFrame, &box, "Checkbox Label", FALSE, &CZivMovie::MakeJqCheckBoxInstanceName, 89, 47);
}

ShapeByFrame* DrawJQueryRadioBox::CreateWidget(const CRect& box)
{
    return MakeTextWidget<CShapeJQueryRadioBox, CJQueryRadioBoxByFrame>(
        m_pMainFrame, &box, "Radiobox Label", FALSE, &CZivMovie::MakeJqRadioInstanceName, 89, 47);
}

ShapeByFrame* DrawJQueryListView::CreateWidget(const CRect& box)
{
    // Uses the dragged box for both place and size, with no upward shift.
    return MakeBoxGroup<CShapeJQueryListView, CJQueryListViewShapeGroup>(m_pMainFrame,
                                                                         &CZivMovie::MakeJqListViewInstanceName, box);
}

ShapeByFrame* DrawJQueryContainer::CreateWidget(const CRect& box)
{
    // MakeGroupWidget does not shift the position, so the offset is taken off here: a box top of
    // 50 gives 42.
    return MakeGroupWidget<CShapeJQueryContainer, CJQueryContainerShapeGroup>(
        m_pMainFrame, &CZivMovie::MakeJqContainerInstanceName, static_cast<float>(box.left),
        static_cast<float>(box.top - kWidgetTopOffset), 89, 47);
}

ShapeByFrame* DrawJQueryToolbar::CreateWidget(const CRect& box)
{
    return MakeBoxGroup<CShapeJQueryToolbar, CJQueryToolbarShapeGroup>(m_pMainFrame,
                                                                       &CZivMovie::MakeJqToolbarInstanceName, box);
}

ShapeByFrame* DrawJQueryNavbar::CreateWidget(const CRect& box)
{
    // AddAtTop reaches this override through the virtual call, so the navbar shares the toolbar's
    // placement code and differs only in its types, name and height.
    return MakeBoxGroup<CShapeJQueryNavbar, CJQueryNavbarShapeGroup>(m_pMainFrame,
                                                                     &CZivMovie::MakeJqNavbarInstanceName, box);
}

BOOL DrawJQueryToolbar::AddAtTop()
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = DocumentOf(f);
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
    if (!pKeyFrame)
        return 0;
    // The height doubles as the test for the kind of bar. If the navbar's BarHeight changes, this
    // number must change with it, or navbars will be counted and reported as toolbars.
    const BOOL bNavbar = BarHeight() == 36;
    int count = 0;
    for (int i = 0; i < pKeyFrame->GetShapeCount(); ++i) {
        const ShapeByFrame* p = pKeyFrame->GetShape(i);
        count += p && (bNavbar ? p->IsJQueryNavbar() : p->IsJQueryToolbar()) ? 1 : 0;
    }
    // Counted before CreateWidget, because that call registers a definition in the movie at once.
    // With one bar present a second is still allowed; with two the command stops here.
    if (count >= 2) {
        AfxMessageBox(bNavbar ? "Page already has 2 Navbars." : "Page already has 2 Toolbars.", MB_OK);
        return 0;
    }
    const int left = QxJQueryStageLeft(*pDoc), top = QxJQueryStageTop(*pDoc);
    // The box is already in stage coordinates, so MakeBoxGroup takes its size unchanged: movie
    // width by 45, or by 36 for a navbar.
    const CRect box(left, top, left + pDoc->m_nMovieWidth, top + BarHeight());
    ShapeByFrame* pShape = CreateWidget(box);
    return pShape ? FinishNewShape(this, pShape) : 0;
}

// ---------------------------------------------------------------------------
// The text of an existing widget

namespace {

// The text dialog's caption of the widget's kind.
const char* CaptionOf(const CShapeJQuery& widget)
{
    if (widget.IsJQueryButton())
        return "Button Label";
    if (widget.IsJQueryCheckBox())
        return "Checkbox Label";
    if (widget.IsJQueryRadioBox())
        return "Radiobox Label";
    if (widget.IsJQueryTextInput())
        return "TextInput Text";
    // Reached by kinds not tested above, including the plain text widget, whose factory uses the
    // same caption.
    return "Text";
}

} // namespace

CJQueryEditText::CJQueryEditText(CShapeJQuery* pWidget, CMainFrame* pMainFrame)
    : CTextTool(0, pMainFrame), m_pWidget(pWidget)
{
}

BOOL CJQueryEditText::EditText()
{
    CZivDoc* pDoc = DocumentOf(m_pMainFrame);
    // The document and movie are needed for the shared font and for the walk over the key frames
    // below.
    if (!m_pWidget || !pDoc || !pDoc->GetCurrentMovie())
        return FALSE;
    // The widget's font, else the shared one a new widget gets.
    CShapeFont* pFont = m_pWidget->GetFont();
    if (!pFont)
        pFont = DrawJQueryTool::WidgetFont(pDoc);
    if (!pFont)
        return FALSE;
    const BOOL bAllowBlank = m_pWidget->IsJQueryTextInput();
    // Kept as a copy, since the dialog edits its own string and the result is compared with the
    // old text afterwards.
    const CString before = m_pWidget->m_strText;
    CJQueryWidgetText dialog(before, CaptionOf(*m_pWidget), bAllowBlank, m_pMainFrame);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_strText = dialog.m_sText;
    RemoveTrailingBreaks(m_strText);
    // The dialog has already refused an empty text, but dropping trailing breaks can leave
    // nothing, so the test is repeated on the shortened text.
    if (m_strText.IsEmpty() && !bAllowBlank) {
        AfxMessageBox(kEmptyTextMessage, MB_OK);
        return FALSE;
    }
    // The same text counts as no change only if the widget already has a font. A widget without
    // one goes on, so that it receives the shared font.
    if (m_strText == before && m_pWidget->GetFont())
        return FALSE;
    CString name;
    m_pWidget->GetName(name);
    // Name and font size are read from the widget and passed back unchanged, because the call sets
    // all four properties together.
    m_pWidget->SetTextProperties(name, m_strText, pFont, m_pWidget->GetStoredFontSize());
    LOGFONT logFont = QxDesignLogFont(*pFont);
    CreateGlyphs(logFont, pFont, m_strText, FALSE);
    // The stored size of every state follows the new text.
    QxForDefinitionInKeyFrames(pDoc->GetCurrentMovie(), m_pWidget, [](ShapeByFrame* pShape) {
        if (auto* pState = DYNAMIC_DOWNCAST(CJQueryByFrame, pShape)) {
            // Runs after the text and its glyphs are in place, so the size read back is that of
            // the new text. States that are not CJQueryByFrame are left alone.
            pState->SetBoxWidth(pState->GetWidgetWidth());
            pState->SetBoxHeight(pState->GetWidgetHeight());
        }
    });
    if (CZivView* pView = m_pMainFrame->GetView())
        pView->Invalidate(TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The members the Content dialog adds

ShapeByFrame* CAddJQueryTextToGroup::Create(CMainFrame* pMainFrame)
{
    // The null box leaves the state untranslated, since a member belongs at its group's origin
    // rather than at a canvas position.
    return MakeTextWidget<CShapeJQueryText, CJQueryTextByFrame>(pMainFrame, nullptr, "Text", FALSE,
                                                                &CZivMovie::MakeJqTextInstanceName, kMemberWidth,
                                                                kMemberHeight);
}

ShapeByFrame* CAddJQueryButtonToGroup::Create(CMainFrame* pMainFrame)
{
    return MakeTextWidget<CShapeJQueryButton, CJQueryButtonByFrame>(pMainFrame, nullptr, "Button Label", FALSE,
                                                                    &CZivMovie::MakeJqButtonInstanceName,
                                                                    kMemberWidth, kMemberHeight);
}

ShapeByFrame* CAddJQueryCheckBoxToGroup::Create(CMainFrame* pMainFrame)
{
    return MakeTextWidget<CShapeJQueryCheckBox, CJQueryCheckBoxByFrame>(
        pMainFrame, nullptr, "Checkbox Label", FALSE, &CZivMovie::MakeJqCheckBoxInstanceName, kMemberWidth,
        kMemberHeight);
}

ShapeByFrame* CAddJQueryRadioBoxToGroup::Create(CMainFrame* pMainFrame)
{
    return MakeTextWidget<CShapeJQueryRadioBox, CJQueryRadioBoxByFrame>(
        pMainFrame, nullptr, "Radiobox Label", FALSE, &CZivMovie::MakeJqRadioInstanceName, kMemberWidth,
        kMemberHeight);
}

ShapeByFrame* CAddJQueryTextInputToGroup::Create(CMainFrame* pMainFrame)
{
    // Keeps the canvas tool's 184 by 37 instead of the common member size, and is likewise created
    // after Cancel.
    return MakeTextWidget<CShapeJQueryTextInput, CJQueryTextInputByFrame>(
        pMainFrame, nullptr, "TextInput Text", TRUE, &CZivMovie::MakeJqTextInputInstanceName, 184, 37);
}

ShapeByFrame* CAddJQueryNavbarToGroup::Create(CMainFrame* pMainFrame)
{
    // Takes the member size, not the stage-wide 36-high bar of AddAtTop, and does not pass through
    // the limit of two navbars.
    return MakeGroupWidget<CShapeJQueryNavbar, CJQueryNavbarShapeGroup>(
        pMainFrame, &CZivMovie::MakeJqNavbarInstanceName, 0, 0, kMemberWidth, kMemberHeight);
}
