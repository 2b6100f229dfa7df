// The text tools on the program's window: Add Static Text chosen from the
// menu and a click on the canvas, the text typed key by key into the
// "Text and Font" dialog; the text added without a click (posted as the
// getting-started guide posts it); Edit Text... chosen from the canvas's
// pop-up menu on a selected text. OK makes or changes the text, Cancel
// changes nothing.
#include "ToolWindow.h"

#include "platform/Dialog.h"
#include "support/PopupChoice.h"
#include "text/dialogs/AddTextDlg.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"
#include "tools/TextTool.h"

#include <QContextMenuEvent>

#include <cstring>
#include <functional>
#include <optional>

namespace text_variants_test {

namespace {

using qxtest::Messages;
using qxtest::PressKeyOn;
using qxtest::Pump;
using qxtest::ToolWindowTest;

constexpr UINT kAddText = 136, kAddTextNoClick = 952, kEditText = 32905, kSelectObjects = 32882;
constexpr UINT kUndo = 57643;
constexpr const char* kFace = "DejaVu Sans";

// A key typed into the widget: Return for a line break, else the character.
void Type(QWidget* pWidget, const std::string& keys)
{
    for (char c : keys) {
        if (c == '\n')
            PressKeyOn(pWidget, Qt::Key_Return, Qt::NoModifier, "\r");
        else if (c == ' ')
            PressKeyOn(pWidget, Qt::Key_Space, Qt::NoModifier, " ");
        else
            PressKeyOn(pWidget, QChar(c).toUpper().unicode(), Qt::NoModifier, QString(QChar(c)));
    }
}

// Answers the "Text and Font" dialog: records what it showed, types the
// keys into its text box (or replaces the text) and presses OK or Cancel.
struct TextDialogAnswer
{
    std::string keys = {};
    std::optional<CString> replacement = {};
    bool bOK = true;
    int nShown = 0;
    CString title = {};
    CString shownText = {};

    void Install()
    {
        CDialog::SetModalDriver([this](CDialog& dlg) {
            ++nShown;
            dlg.GetWindowText(title);
            auto* pDlg = dynamic_cast<CAddTextDlg*>(&dlg);
            ASSERT_NE(nullptr, pDlg);
            ASSERT_NE(nullptr, pDlg->GetTextPage());
            CEdit* pEdit = pDlg->GetTextPage()->GetEdit();
            ASSERT_NE(nullptr, pEdit);
            pEdit->GetWindowText(shownText);
            if (replacement)
                pEdit->SetWindowText(*replacement);
            Type(pEdit->GetWidget(), keys);
            dlg.GetDlgItem(bOK ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
    }
};

class TextTools : public ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        // New texts start in a face every machine has.
        auto* pTool = dynamic_cast<CTextTool*>(m_pFrame->FindTool(kAddText));
        ASSERT_NE(nullptr, pTool);
        pTool->m_strFaceName = kFace;
        pTool->m_nSize = 20;
        m_pFrame->m_bSnapToGrid = 0;
    }

    CKeyFrame* KeyFrame() const { return m_w->Current(); }
    // The client box of the object's ink.
    CRect InkBox(int index) const
    {
        ShapeByFrame* pShape = KeyFrame()->GetShape(index);
        const BOOL bSelected = pShape->IsSelected();
        pShape->Select();
        CRect rc;
        KeyFrame()->GetSelectionBounds(rc, m_pFrame->m_ptMovieOrigin, m_pFrame->m_fZoom);
        if (!bSelected)
            pShape->Deselect();
        return rc;
    }
    CShapeText* TextAt(int index) const
    {
        ShapeByFrame* pShape = KeyFrame()->GetShape(index);
        return pShape ? dynamic_cast<CShapeText*>(pShape->GetParentShape()) : nullptr;
    }

    // Add Static Text from the menu, then a click on the canvas answered by the dialog.
    void ClickText(TextDialogAnswer& answer, QPoint at)
    {
        ASSERT_TRUE(m_w->ChooseMenu(kAddText));
        ASSERT_EQ(static_cast<int>(kAddText), m_pFrame->m_nCurrentTool);
        answer.Install();
        m_w->Click(at);
        Pump();
        CDialog::SetModalDriver(nullptr);
    }

    // The canvas's pop-up menu at the point, and the entry chosen in it as
    // the menu shows; false when the menu did not show it enabled.
    bool ChooseInContextMenu(QPoint at, UINT nID)
    {
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] {
                QContextMenuEvent e(QContextMenuEvent::Mouse, at, m_w->Canvas()->mapToGlobal(at));
                QCoreApplication::sendEvent(m_w->Canvas(), &e);
            },
            nID);
        Pump();
        return offered.bChosen;
    }
};

TEST_F(TextTools, TypingAnAfterAClickMakesATextWithItsGlyphsAtThePoint)
{
    const int nUndo = KeyFrame()->GetUndoCount();
    TextDialogAnswer answer{"a b"};
    ClickText(answer, At(100, 80));

    EXPECT_EQ(1, answer.nShown);
    EXPECT_EQ(CString("Text and Font"), answer.title);
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    ShapeByFrame* pShape = KeyFrame()->GetShape(0);
    CShapeText* pText = TextAt(0);
    ASSERT_NE(nullptr, pText);
    EXPECT_TRUE(pShape->IsText());
    EXPECT_EQ(CString("a b"), pText->GetStoredText());
    CString name;
    pText->GetName(name);
    EXPECT_EQ(CString("a b"), name);
    EXPECT_EQ(20, pText->GetFontSize());
    EXPECT_FLOAT_EQ(100.0f, pShape->GetX());
    EXPECT_FLOAT_EQ(80.0f, pShape->GetY());

    // The font asset holds a, space and b, each named for its character.
    CShapeFont* pFont = pText->GetFont();
    ASSERT_NE(nullptr, pFont);
    EXPECT_EQ(CString(kFace), pFont->GetFontName());
    ASSERT_EQ(3, pFont->GetGlyphCount());
    const struct
    {
        UINT code;
        const char* name;
    } glyphs[] = {{'a', "a"}, {' ', "space"}, {'b', "b"}};
    for (const auto& g : glyphs) {
        SCOPED_TRACE(g.name);
        CCharGlyph* pGlyph = pFont->FindGlyph(g.code);
        ASSERT_NE(nullptr, pGlyph);
        CString glyphName;
        pGlyph->GetParentShape()->GetName(glyphName);
        EXPECT_EQ(CString(g.name), glyphName);
        EXPECT_EQ(g.code != ' ', pGlyph->GetVertexCount() > 0);
    }

    // One undo step, and the select tool is back.
    EXPECT_EQ(nUndo + 1, KeyFrame()->GetUndoCount());
    EXPECT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool);
    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(0, KeyFrame()->GetShapeCount());
}

TEST_F(TextTools, WhatTheDialogAnswersDecidesWhatIsMadeAndWhichToolFollows)
{
    struct Case
    {
        const char* what;
        std::string keys;
        bool bOK;
        int nShapes;
        const char* text;
        const char* name;
        UINT tool;
    };
    const Case cases[] = {
        {"cancel", "abc", false, 0, "", "", kSelectObjects},
        {"line breaks only", "\n\n", true, 0, "", "", kAddText},
        {"trailing line breaks", "Hi\n\n", true, 1, "Hi", "Hi", kSelectObjects},
        {"a long text is named after its first 12 characters", "  twenty characters!!", true, 1,
         "  twenty characters!!", "twenty chara", kSelectObjects},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (KeyFrame()->GetShapeCount() > 0)
            ASSERT_TRUE(m_w->ChooseMenu(kUndo));
        const std::string before = m_w->FrameRecords();
        TextDialogAnswer answer{c.keys};
        answer.bOK = c.bOK;
        ClickText(answer, At(50, 50));
        EXPECT_EQ(1, answer.nShown);
        ASSERT_EQ(c.nShapes, KeyFrame()->GetShapeCount());
        if (c.nShapes == 0) {
            EXPECT_EQ(before, m_w->FrameRecords());
        } else {
            EXPECT_EQ(CString(c.text), TextAt(0)->GetStoredText());
            CString name;
            TextAt(0)->GetName(name);
            EXPECT_EQ(CString(c.name), name);
        }
        EXPECT_EQ(static_cast<int>(c.tool), m_pFrame->m_nCurrentTool);
    }
}

TEST_F(TextTools, TheKeyTChoosesTheTextTool)
{
    m_w->PressKey(Qt::Key_T, Qt::NoModifier, "t");
    EXPECT_EQ(static_cast<int>(kAddText), m_pFrame->m_nCurrentTool);
    QAction* pEntry = m_w->MenuEntry(kAddText);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_TRUE(pEntry->isChecked());
}

TEST_F(TextTools, TheTextAddedWithoutAClickIsCentredOnTheStage)
{
    TextDialogAnswer answer{"Mid"};
    answer.Install();
    m_pFrame->PostMessage(WM_COMMAND, kAddTextNoClick, 0);
    Pump();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(1, answer.nShown);
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    EXPECT_EQ(CString("Mid"), TextAt(0)->GetStoredText());
    const CPoint centre = InkBox(0).CenterPoint();
    const CPoint stage = m_pFrame->m_rcMovieFrame.CenterPoint();
    EXPECT_NEAR(stage.x, centre.x, 2);
    EXPECT_NEAR(stage.y, centre.y, 2);
    EXPECT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool);
}

TEST_F(TextTools, EditTextFromThePopUpMenuChangesTheSelectedTextOnOKOnly)
{
    TextDialogAnswer make{"HH"};
    ClickText(make, At(60, 60));
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    CShapeText* pText = TextAt(0);
    CShapeFont* pFont = pText->GetFont();
    ASSERT_EQ(1, pFont->GetGlyphCount());
    // The select tool picks the text by the bar of its first H.
    const CRect ink = InkBox(0);
    const QPoint onText(ink.left + ink.Width() / 4, ink.top + ink.Height() / 2);
    ASSERT_EQ(static_cast<int>(kSelectObjects), m_pFrame->m_nCurrentTool);
    m_w->Click(onText);
    ASSERT_TRUE(KeyFrame()->GetShape(0)->IsSelected());

    // Cancel: the dialog shows the text and nothing changes.
    m_pDoc->SetModifiedFlag(FALSE);
    const std::string before = m_w->SavedBytes();
    TextDialogAnswer cancel;
    cancel.replacement = CString("changed");
    cancel.bOK = false;
    cancel.Install();
    ASSERT_TRUE(ChooseInContextMenu(onText, kEditText));
    EXPECT_EQ(1, cancel.nShown);
    EXPECT_EQ(CString("HH"), cancel.shownText);
    EXPECT_EQ(before, m_w->SavedBytes());
    EXPECT_FALSE(m_pDoc->IsModified());

    // An empty text is refused with a message.
    Messages().Clear();
    TextDialogAnswer empty;
    empty.replacement = CString("\r\n");
    empty.Install();
    ASSERT_TRUE(ChooseInContextMenu(onText, kEditText));
    EXPECT_EQ(CString("Text string cannot be empty."), Messages().Last());
    EXPECT_EQ(before, m_w->SavedBytes());

    // OK: 17 characters name the text after their first 12; the font gains
    // only the glyphs it lacked.
    TextDialogAnswer edit;
    edit.replacement = CString("HA seventeen char");
    edit.Install();
    ASSERT_TRUE(ChooseInContextMenu(onText, kEditText));
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(1, edit.nShown);
    EXPECT_EQ(CString("HA seventeen char"), pText->GetStoredText());
    CString name;
    pText->GetName(name);
    EXPECT_EQ(CString("HA seventeen"), name);
    EXPECT_EQ(pFont, pText->GetFont());
    EXPECT_EQ(12, pFont->GetGlyphCount()); // H A space s e v n t c h a r
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(TextTools, ADoubleClickOnAStaticTextOpensItsTextDialog)
{
    TextDialogAnswer make{"HH"};
    ClickText(make, At(60, 60));
    ASSERT_EQ(1, KeyFrame()->GetShapeCount());
    CShapeText* pText = TextAt(0);
    const CRect ink = InkBox(0);
    const QPoint onText(ink.left + ink.Width() / 4, ink.top + ink.Height() / 2);
    // Nothing selected: the double click picks the text and opens it.
    m_w->Click(At(350, 280));
    ASSERT_FALSE(KeyFrame()->GetShape(0)->IsSelected());

    TextDialogAnswer edit;
    edit.replacement = CString("Edited");
    edit.Install();
    m_w->Mouse(QEvent::MouseButtonPress, onText);
    m_w->Mouse(QEvent::MouseButtonRelease, onText);
    m_w->Mouse(QEvent::MouseButtonPress, onText);
    m_w->Mouse(QEvent::MouseButtonDblClick, onText);
    m_w->Mouse(QEvent::MouseButtonRelease, onText);
    Pump();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(1, edit.nShown);
    EXPECT_EQ(CString("HH"), edit.shownText);
    EXPECT_EQ(CString("Edited"), pText->GetStoredText());
    EXPECT_TRUE(m_pDoc->IsModified());
}

} // namespace

namespace {

// The font of the selected text fields, as the properties panel's dynamic
// text row posts it: Cancel changes nothing; OK gives the chosen font to
// every selected field, builds the glyphs of the characters the top one
// embeds in a font asset of its face, and says that the embedding must be
// chosen again when the face or style changed.
TEST_F(TextTools, TextFieldFontGoesToTheSelectedFieldsAndRebuildsTheEmbeddedGlyphs)
{
    std::vector<CTextField*> fields;
    for (const char* pszName : {"first", "second", "other"}) {
        auto* pField = new CTextField(pszName, "text", nullptr, 12, 0);
        pField->SetFontName(kFace);
        pField->SetWeight(400);
        pField->SetEmbedFlags(4 | 32);
        pField->SetOtherCharacters("xyz");
        m_pDoc->AddShapeParent(pField);
        auto* pShape = new CTextFieldByFrame(pField);
        KeyFrame()->AddShape(pShape);
        if (std::strcmp(pszName, "other") != 0)
            pShape->Select();
        fields.push_back(pField);
    }
    m_pDoc->SetModifiedFlag(FALSE);
    Messages().Clear();

    struct Case
    {
        bool bOK;
        int nWeight;
        size_t nMessages;
    };
    for (const Case& c : {Case{false, 400, 0u}, Case{true, 700, 1u}}) {
        SCOPED_TRACE(c.bOK);
        CString title;
        CDialog::SetModalDriver([&](CDialog& dlg) {
            dlg.GetWindowText(title);
            if (c.bOK)
                dlg.GetDlgItem(CAddTextDlg::IDC_BOLD)->SendMessage(BM_CLICK);
            dlg.GetDlgItem(c.bOK ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        m_pFrame->PostMessage(WM_COMMAND, 663, 0);
        Pump();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString("Dynamic Text Type"), title);
        EXPECT_EQ(c.nWeight, fields[0]->GetWeight());
        EXPECT_EQ(c.nWeight, fields[1]->GetWeight());
        EXPECT_EQ(400, fields[2]->GetWeight());
        EXPECT_EQ(c.bOK, m_pDoc->IsModified() != FALSE);
        ASSERT_EQ(c.nMessages, Messages().Count());
    }
    EXPECT_EQ(CString("The dynamic text font has changed since embed characters was selected. Select embed "
                      "characters again."),
              Messages().Last());
    // The top selected field's font asset.
    EXPECT_EQ(nullptr, fields[0]->GetFont());
    CShapeFont* pFont = fields[1]->GetFont();
    ASSERT_NE(nullptr, pFont);
    EXPECT_EQ(1, pFont->GetFlag2());
    EXPECT_EQ(1, pFont->GetHeightMode());
    EXPECT_EQ(700, pFont->GetWeight());
    EXPECT_TRUE(pFont->HasGlyph('x'));
    EXPECT_TRUE(pFont->HasGlyph('z'));
}

} // namespace

}  // namespace text_variants_test
