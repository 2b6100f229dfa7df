// The rich edit control: streaming its content out and back in, and the
// formatting of the selection.
#include "common/AutoRichEditCtrl.h"
#include "platform/ColorDialog.h"

#include <gtest/gtest.h>

namespace {

class RichEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &m_host, 100));
    }
    // The responder is static; left set, it would answer colour dialogs in later tests.
    void TearDown() override { CColorDialog::SetResponder(nullptr); }

    // Plain text in, then the range [start, end) selected.
    void Type(const char* text, long start, long end)
    {
        // The empty RTF document removes what an earlier call left, so offsets count from the
        // start of the new text. Equal start and end give a bare caret.
        m_edit.SetRTF("{\\rtf1 }");
        m_edit.ReplaceSel(text);
        m_edit.SetSel(start, end);
    }

    CWnd m_host;
    CAutoRichEditCtrl m_edit;
};

} // namespace

TEST_F(RichEditTest, FormattedTextStreamsOutAndBackInUnchanged)
{
    // Bold is at 0 to 4, the next two words at 5 to 10 and 11 to 14; position 30 lies in the
    // second paragraph.
    Type("Bold words and plain ones\r\nA second paragraph with ümlauts, 日本語 and 🎞", 0, 4);
    m_edit.ToggleBold();
    m_edit.SetSel(5, 10);
    m_edit.ToggleItalic();
    m_edit.ToggleUnderline();
    m_edit.SetFontSize(14);
    m_edit.SetFontName("DejaVu Serif");
    CColorDialog::SetResponder([](CColorDialog& dlg) {
        dlg.SetColor(RGB(200, 10, 30));
        return IDOK;
    });
    m_edit.SetSel(11, 14);
    m_edit.ChooseTextColor();
    m_edit.SetSel(30, 31);
    // One selected character is enough: alignment and bullets apply to its whole paragraph.
    m_edit.AlignCenter();
    m_edit.ToggleBullets();

    const CString rtf = m_edit.GetRTF();
    const CString plain = m_edit.GetPlainText();
    EXPECT_EQ("Bold words and plain ones\r\nA second paragraph with ümlauts, 日本語 and 🎞", plain);

    // This second control sees only the RTF, so a format found in it must have travelled in the
    // stream.
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, "other", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    CAutoRichEditCtrl copy;
    ASSERT_TRUE(copy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &other, 100));
    copy.SetRTF(rtf);
    EXPECT_EQ(rtf, copy.GetRTF());
    EXPECT_EQ(plain, copy.GetPlainText());

    // The formats themselves came back.
    copy.SetSel(0, 4);
    EXPECT_TRUE(copy.IsSelectionBold());
    EXPECT_FALSE(copy.IsSelectionItalic());
    copy.SetSel(5, 10);
    EXPECT_TRUE(copy.IsSelectionItalic());
    EXPECT_TRUE(copy.IsSelectionUnderlined());
    EXPECT_EQ(14, copy.GetSelectionFontSize());
    EXPECT_EQ("DejaVu Serif", copy.GetSelectionFontName());
    copy.SetSel(11, 14);
    CHARFORMAT cf{};
    copy.GetSelectionCharFormat(cf);
    EXPECT_EQ(RGB(200, 10, 30), cf.crTextColor);
    EXPECT_FALSE(cf.dwEffects & CFE_AUTOCOLOR);
    copy.SetSel(30, 31);
    EXPECT_TRUE(copy.IsCentered());
    EXPECT_TRUE(copy.IsBulleted());
    copy.SetSel(0, 1);
    EXPECT_TRUE(copy.IsLeftAligned());
    EXPECT_FALSE(copy.IsBulleted());
}

TEST_F(RichEditTest, LongTextStreamsInWholeWhateverTheChunkSize)
{
    CString text;
    // 500 pieces of 11 bytes, é taking two in UTF-8, and 500 of 9 make 10000 bytes; with 1500
    // escaping backslashes the RTF passes 11500.
    for (int i = 0; i < 1000; ++i)
        text += i % 2 ? "abcdéfghi\\" : "{0123456}";
    // The text as RTF: backslashes and braces escaped.
    CString rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == '{' || c == '}')
            rtf += '\\';
        rtf += c;
    }
    rtf += "}";
    // A chunk of 1 splits every escape and each é, 7 cuts at shifting places, 4096 needs three
    // chunks and 100000 takes all in one. The text must not depend on where the cuts fall.
    for (int chunk : {1, 7, 4096, 100000}) {
        SCOPED_TRACE(chunk);
        m_edit.SetStreamChunkSize(chunk);
        m_edit.SetRTF(rtf);
        EXPECT_EQ(text, m_edit.GetPlainText());
    }
    m_edit.SetRTF("");
    EXPECT_EQ("", m_edit.GetPlainText());
    EXPECT_EQ(0, m_edit.GetTextLength());
}

TEST_F(RichEditTest, ToggleMakesAMixedSelectionWholeThenClearsIt)
{
    Type("half bold", 0, 4);
    m_edit.ToggleBold();
    m_edit.SetSel(0, 9);
    CHARFORMAT cf{};
    m_edit.GetSelectionCharFormat(cf);
    // A cleared mask bit means the selection is mixed: four bold characters, five not. The toggle
    // treats that as not bold and sets bold throughout.
    EXPECT_FALSE(cf.dwMask & CFM_BOLD);
    m_edit.ToggleBold();
    m_edit.SetSel(5, 9);
    EXPECT_TRUE(m_edit.IsSelectionBold());
    m_edit.SetSel(0, 9);
    m_edit.ToggleBold();
    // Asked one character at a time, since a selection with some bold left in it could also answer
    // not bold.
    for (long i = 0; i < 9; ++i) {
        m_edit.SetSel(i, i + 1);
        EXPECT_FALSE(m_edit.IsSelectionBold()) << i;
    }
}

TEST_F(RichEditTest, BulletsTwiceResetIndentAndOffset)
{
    Type("a paragraph", 0, 0);
    m_edit.ToggleBullets();
    PARAFORMAT pf{};
    m_edit.GetParaFormat(pf);
    EXPECT_EQ(PFN_BULLET, pf.wNumbering);
    EXPECT_EQ(4, pf.dxOffset);
    m_edit.ToggleBullets();
    m_edit.GetParaFormat(pf);
    EXPECT_EQ(0, pf.wNumbering);
    EXPECT_EQ(0, pf.dxOffset);
    EXPECT_EQ(0, pf.dxStartIndent);
}

TEST_F(RichEditTest, FontSizeAndNameOfTheSelection)
{
    Type("Some text", 0, 4);
    m_edit.SetFontSize(12);
    CHARFORMAT cf{};
    m_edit.GetSelectionCharFormat(cf);
    // Heights are in twentieths of a point: 12 * 20 = 240.
    EXPECT_EQ(240, cf.yHeight);
    EXPECT_EQ(12, m_edit.GetSelectionFontSize());
    m_edit.SetFontName("Tahoma");
    m_edit.SetFontName("Arial");
    EXPECT_EQ("Arial", m_edit.GetSelectionFontName());
    // A name longer than the record holds is cut to 31 bytes, never inside
    // a character.
    m_edit.SetFontName("ééééééééééééééééééééé");
    // Each é is two bytes: 15 of them take 30, and a sixteenth would need 32.
    EXPECT_EQ("ééééééééééééééé", m_edit.GetSelectionFontName());
}

TEST_F(RichEditTest, CancelledColourMakesTheAutomaticColourExplicit)
{
    Type("colour", 0, 6);
    CHARFORMAT cf{};
    m_edit.GetSelectionCharFormat(cf);
    EXPECT_TRUE(cf.dwEffects & CFE_AUTOCOLOR);
    CColorDialog::SetResponder([](CColorDialog& dlg) {
        EXPECT_EQ(RGB(0, 0, 0), dlg.GetColor());
        return IDCANCEL;
    });
    // Cancelling still writes a colour: the black the dialog was opened with becomes explicit and
    // the automatic flag goes.
    m_edit.ChooseTextColor();
    m_edit.GetSelectionCharFormat(cf);
    EXPECT_FALSE(cf.dwEffects & CFE_AUTOCOLOR);
    EXPECT_EQ(RGB(0, 0, 0), cf.crTextColor);
}

TEST_F(RichEditTest, ForeignRtfIsReadAndBrokenRtfIsSafe)
{
    // Another writer's forms: a colour table with the automatic entry,
    // code-page bytes, \u with its fallback, skipped destinations.
    m_edit.SetRTF("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                  "{\\*\\generator Other;}{\\info{\\title T}}\\pard\\qr\\f0\\fs20\\cf1 Caf\\'e9 \\u8364?5\\par "
                  "\\b x\\b0 y}");
    EXPECT_EQ("Café €5\r\nxy", m_edit.GetPlainText());
    m_edit.SetSel(0, 1);
    CHARFORMAT cf{};
    m_edit.GetSelectionCharFormat(cf);
    // The empty first entry of the colour table is number 0, so \cf1 is the red one. \fs20 counts
    // half points, giving 10.
    EXPECT_EQ(RGB(255, 0, 0), cf.crTextColor);
    EXPECT_EQ(10, m_edit.GetSelectionFontSize());
    EXPECT_TRUE(m_edit.IsRightAligned());
    // The first line has 7 characters and the break counts as one position, so x is at 8.
    m_edit.SetSel(8, 9);
    EXPECT_TRUE(m_edit.IsSelectionBold());

    // Not RTF, unbalanced, absurdly nested or with huge numbers: no crash,
    // the text that can be read.
    m_edit.SetRTF("plain words");
    EXPECT_EQ("", m_edit.GetPlainText());
    CString deep = "{\\rtf1 a";
    for (int i = 0; i < 5000; ++i)
        deep += "{";
    deep += "b";
    m_edit.SetRTF(deep);
    // The b lies 5000 groups down and is not returned; the text before the nesting survives.
    EXPECT_EQ("a", m_edit.GetPlainText());
    // Numbers too large for 32 bits, a hex escape without hex digits and a lone backslash at the
    // end. The check asks only that the control can still write its content out.
    m_edit.SetRTF("{\\rtf1\\fs99999999999999999999 \\u-99999999999? \\'zz \\");
    EXPECT_FALSE(m_edit.GetRTF().IsEmpty());
}
