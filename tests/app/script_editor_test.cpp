// The script editor windows: colouring, checking, moving between key
// frames, printing, saving, and large or broken texts.
#include "actions/JavascriptActions.h"
#include "actions/ScriptActions.h"
#include "app/CompilerTreeDlg.h"
#include "app/ScriptDictionaryDlg.h"
#include "app/ScriptEditorDlg.h"
#include "app/ScriptLibraryDlg.h"
#include "app/ScriptView.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/ProcessWatcher.h"
#include "library/dialogs/LinkNameTable.h"
#include "model/KeyFrame.h"
#include "panels/ScriptFramesDlg.h"
#include "platform/Dib.h"
#include "platform/IdleUpdate.h"
#include "platform/Print.h"
#include "support/DialogControls.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ScriptEditorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CPrintDialog::SetResponder(nullptr);
    }
    // Runs the editor; the driver acts on it while it is open.
    INT_PTR Run(CScriptEditorDlg& editor, const std::function<void(CScriptEditorDlg&)>& act)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d))
                act(*pEditor);
        });
        return editor.DoModal();
    }
    static QPlainTextEdit* Edit(CScriptEditorDlg& editor)
    {
        return editor.GetEditCtrl().GetEdit();
    }
    // Types the text into the editor at its caret, key by key.
    static void Type(CScriptEditorDlg& editor, const QString& text)
    {
        for (QChar ch : text)
            qxtest::PressKeyOn(Edit(editor), ch == '\n' ? Qt::Key_Return : ch.toUpper().unicode(), Qt::NoModifier,
                               ch == '\n' ? QString("\r") : QString(ch));
    }

    // Frames > Edit Action Script... from the canvas's popup menu.
    bool OpenKeyFrameEditor()
    {
        const QPoint at(40, 40);
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] {
                QContextMenuEvent e(QContextMenuEvent::Mouse, at, window.Canvas()->mapToGlobal(at));
                QCoreApplication::sendEvent(window.Canvas(), &e);
            },
            kEditScript);
        return offered.bChosen;
    }
    static constexpr UINT kEditScript = 33243;

    qxtest::ProgramWindow window;
};

TEST_F(ScriptEditorTest, LinesAreColouredByTheirWordsAndTheStateBefore)
{
    constexpr int N = COLORINDEX_NORMALTEXT, K = COLORINDEX_KEYWORD, C = COLORINDEX_COMMENT,
                  D = COLORINDEX_NUMBER, S = COLORINDEX_STRING, P = COLORINDEX_PREPROCESSOR;
    struct Case
    {
        const char* text;
        int nDialect;   // 0 ActionScript 1/2, 1 ActionScript 3
        int nLine, nChar, nColour;
    };
    const Case cases[] = {
        {"x = 0x1F;", 0, 0, 4, D},
        {"x = 1e5;", 0, 0, 4, D},
        {"x = 12px;", 0, 0, 4, N},
        {"x = 0x;", 0, 0, 4, N},
        {"x = 0xZZ;", 0, 0, 4, N},
        {"x = 1.5;", 0, 0, 6, D},
        {"s = \"a\\\"b\"; y", 0, 0, 8, S},     // the escaped quote keeps the string open
        {"s = \"a\\\"b\"; y", 0, 0, 12, N},
        {"s = \"a//b\"; y", 0, 0, 7, S},       // no comment inside a string
        {"gotoAndPlay(2);", 0, 0, 0, K},
        {"gotoAndPlay(2);", 0, 0, 12, D},
        {"int(2);", 0, 0, 0, N},               // a word of the other table
        {"int(2);", 1, 0, 0, K},
        {"gotoAndPlay\"x\"", 0, 0, 0, N},      // a word directly before a quote
        {"_root.x", 0, 0, 1, N},
        {"a = 1; // note", 0, 0, 10, C},
        {"#include \"x.as\"", 0, 0, 2, P},
        {"  #initclip", 0, 0, 3, P},
        {"a = 1 # 2", 0, 0, 6, N},
        {"#x /* c */", 0, 0, 5, C},
        {"/* open\nstill */ stop();", 0, 1, 2, C},
        {"/* open\nstill */ stop();", 0, 1, 9, K},
        {"/* open\n\nx", 0, 2, 0, C},          // an empty line passes the comment on
        {"s = \"a \\\nb\"; c", 0, 1, 0, S},     // a backslash carries the string over
        {"s = \"a\nb", 0, 1, 0, N},
    };
    for (const Case& c : cases) {
        CString script = c.text;
        CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, c.nDialect != 0, false, nullptr);
        int nShown = -2;
        Run(editor, [&](CScriptEditorDlg& e) { nShown = e.GetEditCtrl().GetColourAt(c.nLine, c.nChar); });
        EXPECT_EQ(c.nColour, nShown) << c.text << " at " << c.nLine << ":" << c.nChar;
    }
}

TEST_F(ScriptEditorTest, TypingRecoloursTheLinesAfterIt)
{
    CString script = "a = 1;\r\nstop();";
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    int nBefore = -1, nAfter = -1;
    Run(editor, [&](CScriptEditorDlg& e) {
        nBefore = e.GetEditCtrl().GetColourAt(1, 0);
        e.GetEditCtrl().SetCaret(0, 0);
        Type(e, "/*");
        nAfter = e.GetEditCtrl().GetColourAt(1, 0);
    });
    EXPECT_EQ(COLORINDEX_KEYWORD, nBefore);
    EXPECT_EQ(COLORINDEX_COMMENT, nAfter);
}

// The editor's colouring as it works through a long script: it counts the
// lines it colours.
class CountingScriptView : public CScriptView
{
public:
    DWORD ParseLine(DWORD dwCookie, const char16_t* pText, int nLength,
                    std::vector<QxColourBlock>* pBlocks) override
    {
        ++m_nLines;
        return CScriptView::ParseLine(dwCookie, pText, nLength, pBlocks);
    }
    int m_nLines = 0;
};

class ScriptHost : public CWnd
{
public:
    ScriptHost() { AttachWidget(new QWidget); }
};

// Sends the key to the widget as a key press and release, and lets nothing
// else run (the colouring left for idle time waits).
void SendKey(QWidget* pWidget, int nKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, nKey, modifiers, text);
    QCoreApplication::sendEvent(pWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, modifiers, text);
    QCoreApplication::sendEvent(pWidget, &release);
}

// Lets the editor colour on idle until no line waits.
void FinishColouring(CScriptEditCtrl& view)
{
    for (int i = 0; view.IsColouring() && i < 100000; ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(view.IsColouring());
}

// A keystroke colours its own line again, and the lines after it only while
// the state a line starts with changes: a typed letter colours one line; a
// block comment opened above colours every line down to where it closes
// (or to the end), and closing it again restores them. Counted to the end
// of the colouring the editor leaves for idle time; the keystroke itself
// colours far fewer of them than a long comment changes (the lines on
// screen and a few hundred after them).
TEST(ScriptRecolour, AKeystrokeColoursOnlyTheLinesWhoseStateChanged)
{
    constexpr int kLines = 3000;
    CString script;
    for (int i = 0; i < kLines; ++i)
        script += i == 2000 ? "x = 1; */ stop();\r\n" : "stop(); // line\r\n";
    ScriptHost host;
    CountingScriptView view;
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 9000));
    view.LoadText(script);
    QPlainTextEdit* pEdit = view.GetEdit();
    int nMostAtOnce = 0;
    auto press = [&](int nKey, const QString& text) {
        const int nBefore = view.m_nLines;
        SendKey(pEdit, nKey, Qt::NoModifier, text);
        nMostAtOnce = std::max(nMostAtOnce, view.m_nLines - nBefore);
        FinishColouring(view);
    };
    auto type = [&](int nLine, int nChar, const QString& text) {
        view.SetCaret(nLine, nChar);
        view.m_nLines = 0;
        for (QChar ch : text)
            press(ch.toUpper().unicode(), QString(ch));
        return view.m_nLines;
    };
    auto backspace = [&](int nTimes) {
        view.m_nLines = 0;
        for (int i = 0; i < nTimes; ++i)
            press(Qt::Key_Backspace, QString());
        return view.m_nLines;
    };
    EXPECT_EQ(COLORINDEX_KEYWORD, view.GetColourAt(2500, 0));
    EXPECT_EQ(1, type(2500, 0, "a"));
    EXPECT_EQ(1, backspace(1));
    // "/" alone changes no state; "*" opens the comment down to line 2000.
    EXPECT_EQ(1, type(10, 0, "/"));
    EXPECT_EQ(2000 - 10 + 1, type(10, 1, "*"));
    for (int nLine : {10, 11, 1500, 2000})
        EXPECT_EQ(COLORINDEX_COMMENT, view.GetColourAt(nLine, 0)) << nLine;
    EXPECT_EQ(COLORINDEX_KEYWORD, view.GetColourAt(2000, 10));
    EXPECT_EQ(COLORINDEX_KEYWORD, view.GetColourAt(2001, 0));
    // Below the close: a comment opened there runs to the end.
    // (The script ends with a line break: an empty last line.)
    EXPECT_EQ(1 + kLines + 1 - 2600, type(2600, 0, "/*"));
    EXPECT_EQ(COLORINDEX_COMMENT, view.GetColourAt(kLines - 1, 0));
    EXPECT_EQ(kLines + 1 - 2600, backspace(1));
    EXPECT_EQ(COLORINDEX_KEYWORD, view.GetColourAt(kLines - 1, 0));
    view.SetCaret(10, 2);
    EXPECT_EQ(2000 - 10 + 1, backspace(1));
    EXPECT_EQ(COLORINDEX_KEYWORD, view.GetColourAt(1500, 0));
    EXPECT_GT(nMostAtOnce, 0);
    EXPECT_LT(nMostAtOnce, 1000);
}

// The colours of a line as the text control holds them, with its state.
std::string LineColours(const QTextBlock& block)
{
    std::string out = std::to_string(block.userState()) + ":";
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        out += " " + std::to_string(range.start) + "+" + std::to_string(range.length) + "="
               + range.format.foreground().color().name().toStdString();
    return out;
}

// Edits that change the state of many lines, each typed key by key, and the
// colouring left for idle time run to its end: every line then has the
// colours and the state a control given the final text has. Some edits come
// before the colouring of the one before them is done. A jump to lines whose
// colours still wait shows them right in the first picture drawn there, and
// drawing them again colours nothing again.
TEST(ScriptRecolour, ColouringOnIdleEndsAsAFreshColouringDoes)
{
    constexpr int kLines = 3000;
    CString script;
    for (int i = 0; i < kLines; ++i)
        script += i == 1000   ? "n = 0; /* a long note\r\n"
                  : i == 2600 ? "x = 1; */ stop();\r\n"
                  : i % 7 == 3 ? "s = \"text\"; gotoAndPlay(3);\r\n"
                               : "stop(); // line\r\n";
    ScriptHost host;
    host.GetWidget()->resize(640, 420);
    host.GetWidget()->show();
    CountingScriptView view;
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 9000));
    view.LoadText(script);
    QPlainTextEdit* pEdit = view.GetEdit();
    ScriptHost freshHost;
    CScriptView fresh;
    ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &freshHost, 9000));
    // The lines from nFirst through nLast coloured as the fresh control
    // colours the same text.
    auto expectFresh = [&](int nFirst, int nLast, const char* what) {
        fresh.LoadText(view.GetText());
        ASSERT_EQ(fresh.GetLineCount(), view.GetLineCount());
        int nWrong = 0;
        for (int nLine = nFirst; nLine <= nLast; ++nLine) {
            const std::string mine = LineColours(pEdit->document()->findBlockByNumber(nLine));
            const std::string theirs = LineColours(fresh.GetEdit()->document()->findBlockByNumber(nLine));
            if (mine != theirs && ++nWrong <= 3)
                ADD_FAILURE() << what << ": line " << nLine << " is " << mine << ", not " << theirs;
        }
        EXPECT_EQ(0, nWrong) << what;
    };
    struct Step
    {
        const char* what;
        int nLine, nChar;    // the caret; -1 where it stays
        const char* typed;   // "\b" a Backspace, "\x1a" Ctrl+Z
        bool bWait;          // the idle colouring runs to its end after it
        int nUndoesTo;       // the step whose text the undo brings back; -1
    };
    const Step steps[] = {
        {"a comment opened at the top", 10, 0, "/*", false, -1},
        {"typed inside the comment before its colours are done", 1500, 2, "ab", true, -1},
        {"the comment closed", 20, 0, "*/", true, -1},
        {"a string opened before a long comment's start", 1000, 7, "\"", true, -1},
        {"the string undone", -1, -1, "\x1a", true, 3},
        {"the comment's start deleted", 1000, 9, "\b\b", false, -1},
        {"a line broken above, before the colours are done", 5, 3, "\n", true, -1},
        {"the break and the deletion undone", -1, -1, "\x1a\x1a", true, 5},
    };
    int nMostAtOnce = 0;
    std::vector<CString> textBefore;
    for (const Step& step : steps) {
        textBefore.push_back(view.GetText());
        if (step.nLine >= 0)
            view.SetCaret(step.nLine, step.nChar);
        for (const char* p = step.typed; *p; ++p) {
            const int nBefore = view.m_nLines;
            if (*p == '\b')
                SendKey(pEdit, Qt::Key_Backspace, Qt::NoModifier, QString());
            else if (*p == '\x1a')
                SendKey(pEdit, Qt::Key_Z, Qt::ControlModifier, QString());
            else if (*p == '\n')
                SendKey(pEdit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else
                SendKey(pEdit, QChar(*p).toUpper().unicode(), Qt::NoModifier, QString(QChar(*p)));
            nMostAtOnce = std::max(nMostAtOnce, view.m_nLines - nBefore);
        }
        if (step.nUndoesTo >= 0)
            EXPECT_TRUE(view.GetText() == textBefore[step.nUndoesTo]) << step.what;
        if (!step.bWait)
            continue;
        FinishColouring(view);
        expectFresh(0, view.GetLineCount() - 1, step.what);
    }
    // Each of those keystrokes changed the state of hundreds or thousands of
    // lines; none coloured more than the screen and a few hundred lines.
    EXPECT_LT(nMostAtOnce, 1000);

    // The comment's start deleted again, and a jump to the end: the lines
    // shown are right in the first picture, before any idle colouring.
    view.SetCaret(1000, 9);
    SendKey(pEdit, Qt::Key_Backspace, Qt::NoModifier, QString());
    SendKey(pEdit, Qt::Key_Backspace, Qt::NoModifier, QString());
    ASSERT_TRUE(view.IsColouring());
    view.SetCaret(2615, 0);
    pEdit->viewport()->repaint();
    const int nTop = pEdit->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int nBottom = pEdit->cursorForPosition(QPoint(0, pEdit->viewport()->height() - 1)).blockNumber();
    ASSERT_LT(nTop, 2600);
    ASSERT_GE(nBottom, 2600);
    expectFresh(nTop, nBottom, "the lines shown after the jump");
    // Drawn again, the same screen is not coloured again.
    const int nColoured = view.m_nLines;
    pEdit->viewport()->repaint();
    EXPECT_EQ(nColoured, view.m_nLines);
    FinishColouring(view);
    expectFresh(0, view.GetLineCount() - 1, "after the jump");
}

// A line the editor lays out again in place after a keystroke has the
// geometry the plain text control gives it, and the width of the text (the
// horizontal scroll range) follows the widest line as the plain control's
// does, a moment after the typing stops: typed into the widest line, into
// another, and back with Backspace, and after a line break.
TEST(ScriptRecolour, LinesLaidOutInPlaceMatchThePlainControl)
{
    QString text;
    // Line 150 is the widest, line 151 a little narrower, both wider than
    // the window.
    for (int i = 0; i < 300; ++i)
        text += i == 150   ? QStringLiteral("var widest:String = \"%1\";\n").arg(QString(120, QChar('w')))
                : i == 151 ? QStringLiteral("var second:String = \"%1\";\n").arg(QString(115, QChar('s')))
                           : QStringLiteral("stop(); // line\n");
    ScriptHost host;
    host.GetWidget()->resize(640, 420);
    host.GetWidget()->show();
    CScriptView view;
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 9000));
    view.LoadText(CString(text.toUtf8().constData()));
    QPlainTextEdit* pEdit = view.GetEdit();
    QPlainTextEdit plain(host.GetWidget());
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.setFont(pEdit->font());
    plain.setGeometry(pEdit->geometry());
    plain.setPlainText(text);
    plain.show();
    qxtest::PumpEventsFor(50);
    struct Step
    {
        int nLine, nChar;
        const char* typed;   // "\b" a Backspace
    };
    const Step steps[] = {
        {150, 10, "xyz"},            // the widest grows
        {150, 13, "\b\b\b"},         // and shrinks back
        {150, 30, "\b\b\b\b\b\b\b\b"},   // below line 151
        {151, 3, "abc"},             // the new widest grows
        {20, 3, "a short line grows"},
        {151, 60, "\n"},             // the widest splits
    };
    for (const Step& step : steps) {
        for (QPlainTextEdit* pOne : {pEdit, &plain}) {
            QTextCursor cursor(pOne->document()->findBlockByNumber(step.nLine));
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, step.nChar);
            pOne->setTextCursor(cursor);
            for (const char* p = step.typed; *p; ++p) {
                if (*p == '\b')
                    qxtest::PressKeyOn(pOne, Qt::Key_Backspace);
                else if (*p == '\n')
                    qxtest::PressKeyOn(pOne, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                else
                    qxtest::PressKeyOn(pOne, QChar(*p).toUpper().unicode(), Qt::NoModifier, QString(QChar(*p)));
            }
        }
        qxtest::PumpEventsFor(500);
        ASSERT_EQ(plain.toPlainText(), pEdit->toPlainText());
        EXPECT_EQ(plain.horizontalScrollBar()->maximum(), pEdit->horizontalScrollBar()->maximum())
            << step.nLine << " " << step.typed;
        for (int nLine : {step.nLine - 1, step.nLine, step.nLine + 1}) {
            const QTextBlock mine = pEdit->document()->findBlockByNumber(nLine);
            const QTextBlock theirs = plain.document()->findBlockByNumber(nLine);
            pEdit->document()->documentLayout()->blockBoundingRect(mine);
            plain.document()->documentLayout()->blockBoundingRect(theirs);
            ASSERT_EQ(theirs.layout()->lineCount(), mine.layout()->lineCount()) << nLine;
            for (int i = 0; i < mine.layout()->lineCount(); ++i) {
                const QTextLine a = mine.layout()->lineAt(i), b = theirs.layout()->lineAt(i);
                EXPECT_EQ(b.width(), a.width()) << nLine;
                EXPECT_EQ(b.naturalTextWidth(), a.naturalTextWidth()) << nLine;
                EXPECT_EQ(b.position(), a.position()) << nLine;
                EXPECT_EQ(b.height(), a.height()) << nLine;
            }
            EXPECT_EQ(plain.document()->documentLayout()->blockBoundingRect(theirs),
                      pEdit->document()->documentLayout()->blockBoundingRect(mine))
                << nLine;
        }
    }
}

TEST_F(ScriptEditorTest, CheckShowsNoErrorsOrTheFirstErrorWithItsLine)
{
    struct Case
    {
        const char* script;
        const char* shown;
    };
    const Case cases[] = {
        {"a = 1;\r\nstop();", "No errors."},
        {"a = 1;\r\nb = 2;\r\nc = (3;\r\nd = );", "Line 3"},
    };
    for (const Case& c : cases) {
        Messages().Clear();
        CString script = c.script;
        CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
        Run(editor, [](CScriptEditorDlg& e) { qxtest::Click(e, CScriptEditorDlg::IDC_CHECK); });
        ASSERT_EQ(1u, Messages().Count()) << c.script;
        EXPECT_NE(std::string::npos, std::string(Messages().Last()).find(c.shown)) << Messages().Last().str();
    }
}

TEST_F(ScriptEditorTest, OkWithErrorsAsksAndKeepsTheWindowOnYes)
{
    CString script = "a = (;";
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    Messages().QueueAnswer(IDOK);    // the compiler's error
    Messages().QueueAnswer(IDYES);   // keep the window open
    Messages().QueueAnswer(IDOK);
    Messages().QueueAnswer(IDNO);    // close it all the same
    int nFirst = -1;
    const INT_PTR result = Run(editor, [&](CScriptEditorDlg& e) {
        qxtest::Click(e, IDOK);
        nFirst = static_cast<int>(Messages().Count());
        qxtest::Click(e, IDOK);
    });
    EXPECT_EQ(2, nFirst);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, editor.m_bErrors);
    EXPECT_EQ("a = (;", std::string(editor.m_strScript));
}

// Append File Contents inserts the file at the caret, tabs as three blanks
// and without CR characters of its own; the caret ends after it.
TEST_F(ScriptEditorTest, AppendedFilesGoInAtTheCaret)
{
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("part.as").toStdString();
    {
        std::ofstream part(path, std::ios::binary);
        part << "a\tb\r\nc";
    }
    CString script = "XY";
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    CString atStart, atEnd, text;
    Run(editor, [&](CScriptEditorDlg& e) {
        e.SendMessage(WM_IDLEUPDATECMDUI);
        e.GetDlgItemText(CScriptEditorDlg::IDC_CARET, atStart);
        e.GetEditCtrl().SetCaret(0, 1);
        qxtest::Choosers().QueuePath(path.c_str());
        qxtest::Click(e, CScriptEditorDlg::IDC_APPEND);
        qxtest::Choosers().QueuePath((path + ".missing").c_str());
        qxtest::Click(e, CScriptEditorDlg::IDC_APPEND);
        e.SendMessage(WM_IDLEUPDATECMDUI);
        e.GetDlgItemText(CScriptEditorDlg::IDC_CARET, atEnd);
        text = e.GetEditCtrl().GetText();
    });
    EXPECT_EQ("Ln 1, Col 1", std::string(atStart));
    EXPECT_EQ("Xa   b\r\ncY", std::string(text));
    EXPECT_EQ("Ln 2, Col 2", std::string(atEnd));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ("Could not open the file " + path + ".missing", std::string(Messages().Last()));
}

// The row of the properties panel of a jQuery Mobile widget button: at
// another level nothing happens; an object that is no such button is refused.
TEST(JQueryButtonEventsCommand, OnlyAWidgetButtonAtTheJQueryLevelOpensIt)
{
    for (int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_JQUERY_MOBILE}) {
        qxtest::ProgramWindow window(nLevel);
        bool bOpened = false;
        CDialog::SetModalDriver([&](CDialog&) { bOpened = true; });
        window.Frame()->SendMessage(WM_COMMAND, 6221, 0);
        CDialog::SetModalDriver(nullptr);
        EXPECT_FALSE(bOpened);
        if (nLevel == QX_SKILL_JQUERY_MOBILE) {
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_EQ("Selected object is not a JQuery widget button", std::string(Messages().Last()));
        } else {
            EXPECT_EQ(0u, Messages().Count());
        }
    }
}

// The dialect box switches the document's version: the author is asked
// first, the keywords follow at once, and the document takes the dialect
// with OK only; declining puts the box back.
TEST_F(ScriptEditorTest, TheDialectSwitchesTheDocumentOnOkAfterAsking)
{
    ASSERT_FALSE(window.Doc()->IsAS3());
    window.Doc()->BuildAS3Catalogue();
    ASSERT_EQ(9, window.Doc()->GetAS3CatalogueVersion());
    const int nBefore = window.Doc()->GetSwfVersion();
    struct Case
    {
        int nAnswer;       // to the question
        UINT nClose;       // the button that closes the editor
        int nColour;       // of the keyword of the other dialect, after the choice
        const char* shown; // the dialect box after the choice
        int nVersion;      // the document's version afterwards
    };
    const Case cases[] = {
        {IDYES, IDCANCEL, COLORINDEX_KEYWORD, "ActionScript 3.0 (Flash 10)", nBefore},
        {IDNO, IDOK, COLORINDEX_NORMALTEXT, "ActionScript 1.0", nBefore},
        {IDYES, IDOK, COLORINDEX_KEYWORD, "ActionScript 3.0 (Flash 10)", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        SCOPED_TRACE(c.nClose);
        qxtest::Messages().Clear();
        qxtest::Messages().QueueAnswer(c.nAnswer);
        CString script = "int(1);";
        CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
        int nColour = -1, nVersionWhileOpen = -1;
        CString shown;
        Run(editor, [&](CScriptEditorDlg& e) {
            EXPECT_EQ(COLORINDEX_NORMALTEXT, e.GetEditCtrl().GetColourAt(0, 0));
            qxtest::Choose(e, CScriptEditorDlg::IDC_DIALECT, "ActionScript 3.0 (Flash 10)");
            nColour = e.GetEditCtrl().GetColourAt(0, 0);
            shown = qxtest::Selected(e, CScriptEditorDlg::IDC_DIALECT);
            nVersionWhileOpen = window.Doc()->GetSwfVersion();
            qxtest::Click(e, c.nClose);
        });
        ASSERT_EQ(1u, qxtest::Messages().Count());
        EXPECT_NE(std::string(qxtest::Messages().Last()).find(
                      "Do you want to proceed with changing the Flash version to 9?"),
                  std::string::npos);
        EXPECT_EQ(c.nColour, nColour);
        EXPECT_EQ(std::string(c.shown), std::string(shown));
        EXPECT_EQ(nBefore, nVersionWhileOpen);
        EXPECT_EQ(c.nVersion, window.Doc()->GetSwfVersion());
    }
    // The checks know the classes of the new version.
    CString package;
    EXPECT_EQ(10, window.Doc()->GetAS3CatalogueVersion());
    EXPECT_TRUE(window.Doc()->LookupAS3Catalogue("MouseCursor", package));
}

TEST_F(ScriptEditorTest, AByteOrderMarkIsDroppedForTheCallerToo)
{
    CString script = "\xEF\xBB\xBFstop();";
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    CString shown;
    Run(editor, [&](CScriptEditorDlg& e) { shown = e.GetEditCtrl().GetText(); });
    EXPECT_EQ("stop();", std::string(script));
    EXPECT_EQ("stop();", std::string(shown));
}

// The script actions open the editor of their kind; Cancel leaves the action
// and the document as they were, OK takes the typed text.
TEST_F(ScriptEditorTest, ScriptActionsEditThroughTheEditor)
{
    CActionScripting frameAction("a = 1;");
    CBtnActionScripting buttonAction("on (release) { stop(); }");
    CSpriteActionScripting clipAction("onClipEvent (load) { stop(); }");
    for (CActionScripting* pAction :
         std::initializer_list<CActionScripting*>{&frameAction, &buttonAction, &clipAction}) {
        window.Doc()->SetModifiedFlag(FALSE);
        const CString before = pAction->m_strScript;
        const char* kind = "";
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d);
            ASSERT_NE(nullptr, pEditor);
            kind = dynamic_cast<CSpriteScriptEditorDlg*>(pEditor) ? "clip"
                   : dynamic_cast<CBtnScriptEditorDlg*>(pEditor) ? "button"
                                                                  : "frame";
            pEditor->GetEditCtrl().SetCaret(0, 0);
            Type(*pEditor, "x");
            qxtest::Click(d, IDCANCEL);
        });
        EXPECT_FALSE(pAction->Edit(FALSE));
        EXPECT_EQ(std::string(before), std::string(pAction->m_strScript));
        EXPECT_FALSE(window.Doc()->IsModified());
        EXPECT_STREQ(pAction == &frameAction ? "frame" : pAction == &buttonAction ? "button" : "clip", kind);

        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d);
            pEditor->GetEditCtrl().SetCaret(0, 0);
            Type(*pEditor, "// x\n");
            qxtest::Click(d, IDOK);
        });
        EXPECT_TRUE(pAction->Edit(FALSE));
        EXPECT_EQ("// x\r\n" + std::string(before), std::string(pAction->m_strScript));
        EXPECT_EQ(0, pAction->HasErrors());
    }
}

// The HTML5 JavaScript actions open the JavaScript form: the ActionScript 3
// keywords even in an ActionScript 1/2 document, no dialect box or print
// button, and the JavaScript checks.
TEST_F(ScriptEditorTest, JavascriptActionsOpenTheJavascriptForm)
{
    ASSERT_FALSE(window.Doc()->IsAS3());
    CJavascriptHtml5 action;
    action.m_strScript = "int(1);";
    bool bDialectShown = true, bPrintShown = true;
    int nColour = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pEditor = dynamic_cast<CJavascriptEditorDlg*>(&d);
        ASSERT_NE(nullptr, pEditor);
        bDialectShown = d.GetDlgItem(CScriptEditorDlg::IDC_DIALECT)->IsWindowVisible();
        bPrintShown = d.GetDlgItem(CScriptEditorDlg::IDC_PRINT)->IsWindowVisible();
        nColour = pEditor->GetEditCtrl().GetColourAt(0, 0);
        pEditor->GetEditCtrl().SetCaret(0, 7);
        Type(*pEditor, " x = (;");
        Messages().QueueAnswer(IDOK);
        Messages().QueueAnswer(IDNO);   // close with the errors
        qxtest::Click(d, IDOK);
    });
    EXPECT_TRUE(action.Edit(FALSE));
    EXPECT_FALSE(bDialectShown);
    EXPECT_FALSE(bPrintShown);
    EXPECT_EQ(COLORINDEX_KEYWORD, nColour);
    EXPECT_EQ("int(1); x = (;", std::string(action.m_strScript));
    EXPECT_EQ(1, action.HasErrors());
}

// Frames > Edit Action Script... opens the key frame's script; moving to
// another key frame stores the edited text and loads that frame's own.
TEST_F(ScriptEditorTest, NavigationKeepsEachKeyFramesText)
{
    CZivDoc* pDoc = window.Doc();
    pDoc->AppendNewKeyFrame();
    ASSERT_EQ(2, pDoc->GetKeyFrameCount());
    pDoc->GetKeyFrame(1)->AddAction(new CActionScripting("play();"));
    pDoc->SetModifiedFlag(FALSE);

    std::vector<std::string> shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pEditor = dynamic_cast<CScriptEditorWithNavigationDlg*>(&d)) {
            shown.emplace_back(pEditor->GetEditCtrl().GetText());
            Type(*pEditor, "stop();");
            Messages().QueueAnswer(IDYES);   // save the changes
            qxtest::Click(d, CScriptEditorDlg::IDC_KEYFRAME);
            shown.emplace_back(pEditor->GetEditCtrl().GetText());
            // No edit: moving back asks nothing.
            qxtest::Click(d, CScriptEditorDlg::IDC_KEYFRAME);
            shown.emplace_back(pEditor->GetEditCtrl().GetText());
            qxtest::Click(d, CScriptEditorDlg::IDC_KEYFRAME);
            pEditor->GetEditCtrl().SetCaret(0, 0);
            Type(*pEditor, "gotoAndPlay(1);\n");
            qxtest::Click(d, IDOK);
        } else if (d.GetTemplateID() == CScriptFramesDlg::IDD) {
            const int nOther = dynamic_cast<CScriptFramesDlg&>(d).m_nChosen == 0 ? 1 : 0;
            const std::vector<CString> rows = qxtest::ListEntries(d, CScriptFramesDlg::IDC_FRAMES);
            ASSERT_EQ(2u, rows.size());
            qxtest::ChooseListEntry(d, CScriptFramesDlg::IDC_FRAMES, rows[static_cast<size_t>(nOther)]);
        }
    });
    ASSERT_TRUE(OpenKeyFrameEditor());
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("", shown[0]);
    EXPECT_EQ("play();", shown[1]);
    EXPECT_EQ("stop();", shown[2]);
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ("stop();", std::string(CScriptEditorWithNavigationDlg::KeyFrameScript(pDoc->GetKeyFrame(0))));
    EXPECT_EQ("gotoAndPlay(1);\r\nplay();",
              std::string(CScriptEditorWithNavigationDlg::KeyFrameScript(pDoc->GetKeyFrame(1))));
    EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(ScriptEditorTest, NavigationCancelledAddsNothing)
{
    CZivDoc* pDoc = window.Doc();
    pDoc->SetModifiedFlag(FALSE);
    BOOL bWatchWhileOpen = FALSE;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d)) {
            // The end of an outside editor may reach the windows meanwhile.
            bWatchWhileOpen = QxEditorWatchFlag();
            Type(*pEditor, "stop();");
            qxtest::Click(d, IDCANCEL);
        }
    });
    ASSERT_TRUE(OpenKeyFrameEditor());
    EXPECT_EQ(0, pDoc->GetKeyFrame(0)->GetActionCount());
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(bWatchWhileOpen);
    EXPECT_FALSE(QxEditorWatchFlag());

    // OK with an empty text on a key frame without actions adds nothing
    // either (the editor opened from the Frames menu this time).
    bool bOpened = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        bOpened = dynamic_cast<CScriptEditorWithNavigationDlg*>(&d) != nullptr;
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kEditScript));
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(0, pDoc->GetKeyFrame(0)->GetActionCount());
}

// The help menu's "Syntax Assistance...", the symbol-names button and the
// library button open the program's own windows; the library's chosen code
// goes in at the caret.
TEST_F(ScriptEditorTest, TheButtonsOpenTheDictionaryTheSymbolNamesAndTheLibrary)
{
    QTemporaryDir dir;
    const std::filesystem::path library = dir.path().toStdString() + "/Bin/AS3/Script library";
    std::filesystem::create_directories(library);
    std::ofstream(library / "Stop.xml", std::ios::binary)
        << "<snippet description=\"Stops\" keywords=\"stop\"><code>stop();</code></snippet>";
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    pApp->m_strProgramFolder = dir.path().toUtf8().constData();

    std::vector<std::string> opened;
    CString text;
    CString script = "XY";
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pDictionary = dynamic_cast<CScriptDictionary*>(&d)) {
            CTreeCtrl& tree = pDictionary->GetTree();
            opened.push_back("dictionary " + std::string(tree.GetItemText(tree.GetRootItem())));
        } else if (auto* pTable = dynamic_cast<CLinkNameTable*>(&d)) {
            CString caption;
            pTable->GetWindowText(caption);
            opened.push_back("names " + std::string(caption));
        } else if (auto* pLibrary = dynamic_cast<CScriptLibraryDlg*>(&d)) {
            opened.emplace_back("library");
            qxtest::ClickTreeEntry(&pLibrary->GetTree(), pApp->GetScriptLibraryItem(0)->GetHTreeItem());
            QElapsedTimer clock;
            clock.start();
            while (pLibrary->GetScriptText().IsEmpty() && clock.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            qxtest::Click(d, IDOK);
        } else if (auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d)) {
            pEditor->GetEditCtrl().SetCaret(0, 1);
            const qxtest::OfferedPopup help = qxtest::ChooseInPopup(
                [&] { qxtest::Click(d, CScriptEditorDlg::IDC_HELP_MENU); }, CScriptEditorDlg::ID_SYNTAX_ASSISTANCE);
            EXPECT_TRUE(help.bChosen);
            qxtest::Click(d, CScriptEditorDlg::IDC_SYMBOL_NAMES);
            // In an ActionScript 3 document the table lists class names.
            qxtest::Choose(d, CScriptEditorDlg::IDC_DIALECT, "ActionScript 3.0 (Flash 9)");
            qxtest::Click(d, CScriptEditorDlg::IDC_SYMBOL_NAMES);
            qxtest::Click(d, CScriptEditorDlg::IDC_LIBRARY);
            text = pEditor->GetEditCtrl().GetText();
        }
    });
    editor.DoModal();
    EXPECT_EQ((std::vector<std::string>{"dictionary Syntax", "names Link Names", "names Classes", "library"}), opened);
    EXPECT_EQ("Xstop();Y", std::string(text));
}

// The syntax-tree button (hidden unless a build shows it) opens the tree of
// the parsed text: the statements above, the functions below, each root
// expanded; a text with an error opens nothing.
TEST_F(ScriptEditorTest, TheSyntaxTreeButtonShowsTheParsedTree)
{
    std::function<std::string(CTreeCtrl&, HTREEITEM, int)> render = [&](CTreeCtrl& tree, HTREEITEM hItem,
                                                                        int nIndent) {
        std::string out;
        for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h)) {
            out += std::string(2 * static_cast<size_t>(nIndent), ' ') + tree.GetItemText(h).GetString();
            if (tree.ItemHasChildren(h) && (tree.GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED))
                out += " +";
            out += "\n";
            if (tree.GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED)
                out += render(tree, h, nIndent + 1);
        }
        return out;
    };
    struct Case
    {
        const char* script;
        int nVersion;   // the document's SWF version
        bool bJavascript;
        const char* statements;   // the upper tree's first line; "" when no tree opens
        const char* functions;    // the lower tree
    };
    const Case cases[] = {
        {"stop();\r\nfunction go() { play(); }", 8, false, "Global Statements +\n", "Functions +\n  go +\n"},
        {"var n:int = 1;", 9, false, "Global Statements +\n", "Functions\n"},
        {"var n = 1;", 8, true, "Global Statements +\n", "Functions\n"},
        {"a = (;", 8, false, "", ""},
    };
    for (const Case& c : cases) {
        window.Doc()->m_nSwfVersion = c.nVersion;
        Messages().Clear();
        CString script = c.script;
        std::unique_ptr<CScriptEditorDlg> pEditor;
        if (c.bJavascript)
            pEditor = std::make_unique<CJavascriptEditorDlg>(script, nullptr);
        else
            pEditor = std::make_unique<CScriptEditorDlg>(CScriptEditorDlg::IDD, script, c.nVersion >= 9, false, nullptr);
        std::string statements, functions;
        int nStatements = 0;
        bool bHiddenAtStart = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pTree = dynamic_cast<CCompilerTreeDlg*>(&d)) {
                CTreeCtrl& upper = pTree->GetStatementTree();
                statements = render(upper, TVI_ROOT, 0);
                for (HTREEITEM h = upper.GetChildItem(upper.GetRootItem()); h; h = upper.GetNextSiblingItem(h))
                    ++nStatements;
                functions = render(pTree->GetFunctionTree(), TVI_ROOT, 0);
            } else if (dynamic_cast<CScriptEditorDlg*>(&d)) {
                CWnd* pButton = d.GetDlgItem(CScriptEditorDlg::IDC_TREE);
                bHiddenAtStart = !pButton->IsWindowVisible() && !pButton->IsWindowEnabled();
                pButton->ShowWindow(SW_SHOW);
                pButton->EnableWindow(TRUE);
                qxtest::Click(d, CScriptEditorDlg::IDC_TREE);
            }
        });
        pEditor->DoModal();
        EXPECT_TRUE(bHiddenAtStart) << c.script;
        if (*c.statements) {
            EXPECT_EQ(0u, statements.find(c.statements)) << c.script << "\n" << statements;
            EXPECT_EQ(1, nStatements) << c.script << "\n" << statements;
            EXPECT_EQ(0u, functions.find(c.functions)) << c.script << "\n" << functions;
        } else {
            // The compiler shows the error; no tree opens.
            EXPECT_TRUE(statements.empty() && functions.empty()) << c.script;
            EXPECT_EQ(0, Messages().Last().Find("Line 1")) << Messages().Last().str();
        }
        EXPECT_EQ(*c.statements ? 0u : 1u, Messages().Count()) << c.script << " " << Messages().Last().str();
    }
}

// Find and Replace open with what was last asked of them, kept in the
// profile for the next run; the search and the replacement use it.
TEST_F(ScriptEditorTest, FindAndReplaceKeepTheirSettingsForTheNextRun)
{
    constexpr UINT kFindDlg = 1540, kReplaceDlg = 1541, kWhat = 1152, kWith = 1153, kCase = 1041, kWord = 1040,
                   kUp = 1056;
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(nullptr, pApp);
    for (LPCTSTR section : {"CrystalEdit\\Find", "CrystalEdit\\Replace"})
        pApp->WriteProfileString(section, nullptr, nullptr);

    struct Shown
    {
        std::string what, with;
        UINT nCase = 9, nWord = 9, nUp = 9;
    };
    // Each run opens Find and Replace once; the first run fills them in.
    // The find starts in the middle of "stop();" (character 10).
    int nFoundAt = -1;
    auto run = [&](bool bFill, Shown& find, Shown& replace) {
        CString script = "Stop(); stop(); stopper();";
        CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
        CString text;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() == kFindDlg || d.GetTemplateID() == kReplaceDlg) {
                Shown& shown = d.GetTemplateID() == kFindDlg ? find : replace;
                CString what, with;
                d.GetDlgItemText(kWhat, what);
                if (d.GetTemplateID() == kReplaceDlg)
                    d.GetDlgItemText(kWith, with);
                shown = {std::string(what), std::string(with), d.IsDlgButtonChecked(kCase), d.IsDlgButtonChecked(kWord),
                         d.GetTemplateID() == kFindDlg ? d.IsDlgButtonChecked(kUp) : 0u};
                if (bFill) {
                    d.SetDlgItemText(kWhat, "stop");
                    if (d.GetTemplateID() == kReplaceDlg) {
                        d.SetDlgItemText(kWith, "play");
                        d.CheckDlgButton(kWord, BST_CHECKED);
                    } else {
                        d.CheckDlgButton(kCase, BST_CHECKED);
                        qxtest::Click(d, kUp);   // search towards the start
                    }
                }
                qxtest::Click(d, IDOK);
            } else if (auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d)) {
                pEditor->GetEditCtrl().SetCaret(0, 10);
                qxtest::Click(d, CScriptEditorDlg::IDC_FIND);
                int nLine = 0;
                pEditor->GetEditCtrl().GetCaret(nLine, nFoundAt);
                qxtest::Click(d, CScriptEditorDlg::IDC_REPLACE);
                text = pEditor->GetEditCtrl().GetText();
            }
        });
        editor.DoModal();
        return std::string(text);
    };
    Shown find, replace;
    EXPECT_EQ("play(); play(); stopper();", run(true, find, replace));
    EXPECT_EQ("", find.what);
    EXPECT_EQ(0u, find.nCase);
    EXPECT_EQ(0u, find.nUp);
    EXPECT_EQ("", replace.with);
    EXPECT_EQ(12, nFoundAt);   // upwards, case-sensitive: the "stop" of "stop();"

    // The profile holds the values under the names the editor always used.
    EXPECT_EQ(CString("stop"), pApp->GetProfileString("CrystalEdit\\Find", "FindWhat"));
    EXPECT_EQ(1u, pApp->GetProfileInt("CrystalEdit\\Find", "MatchCase", 0));
    EXPECT_EQ(0u, pApp->GetProfileInt("CrystalEdit\\Find", "Direction", 1));
    EXPECT_EQ(CString("play"), pApp->GetProfileString("CrystalEdit\\Replace", "ReplaceWith"));
    EXPECT_EQ(1u, pApp->GetProfileInt("CrystalEdit\\Replace", "WholeWord", 0));

    // The next run shows them (the find and replace windows keep separate
    // settings) and searches with them again.
    EXPECT_EQ("play(); play(); stopper();", run(false, find, replace));
    EXPECT_EQ("stop", find.what);
    EXPECT_EQ(1u, find.nCase);
    EXPECT_EQ(0u, find.nWord);
    EXPECT_EQ(1u, find.nUp);
    EXPECT_EQ(12, nFoundAt);
    EXPECT_EQ("stop", replace.what);
    EXPECT_EQ("play", replace.with);
    EXPECT_EQ(0u, replace.nCase);
    EXPECT_EQ(1u, replace.nWord);
    for (LPCTSTR section : {"CrystalEdit\\Find", "CrystalEdit\\Replace"})
        pApp->WriteProfileString(section, nullptr, nullptr);
}

// "Add Syntax" offers the snippets of the program's language file and puts
// the chosen one in at the caret.
TEST_F(ScriptEditorTest, AddSyntaxInsertsTheChosenSnippetAtTheCaret)
{
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    CString script = "XY";
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    CString text;
    qxtest::OfferedPopup offered;
    Run(editor, [&](CScriptEditorDlg& e) {
        e.GetEditCtrl().SetCaret(0, 1);
        offered = qxtest::ChooseInPopup([&] { qxtest::Click(e, CScriptEditorDlg::IDC_ADD_SYNTAX); }, 506);
        text = e.GetEditCtrl().GetText();
    });
    EXPECT_TRUE(offered.bChosen);
    EXPECT_EQ(0u, Messages().Count()) << Messages().Last().str();
    EXPECT_EQ("Xif (condition) {\r\n}Y", std::string(text));
}

// The buttons show their pictures, cells of the main window's tool strip,
// in place of their captions.
TEST_F(ScriptEditorTest, TheButtonsShowTheirCellsOfTheToolStrip)
{
    const CDibSection* pBits = window.Frame()->m_bmpShared3.GetSection();
    ASSERT_NE(nullptr, pBits);
    const QImage strip(reinterpret_cast<const uchar*>(pBits->GetBits()), pBits->GetWidth(), pBits->GetHeight(),
                       pBits->GetWidth() * 4, QImage::Format_RGB32);
    const struct
    {
        UINT nID;
        int nCell;
    } cases[] = {{CScriptEditorDlg::IDC_ADD_SYNTAX, 31}, {CScriptEditorDlg::IDC_LIBRARY, 50},
                 {CScriptEditorDlg::IDC_CHECK, 29},      {CScriptEditorDlg::IDC_COPY, 7},
                 {CScriptEditorDlg::IDC_REPLACE, 47},    {CScriptEditorDlg::IDC_HELP_MENU, 28}};
    CString script;
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    Run(editor, [&](CScriptEditorDlg& e) {
        for (const auto& c : cases) {
            auto* pButton = qobject_cast<QAbstractButton*>(e.GetDlgItem(c.nID)->GetWidget());
            ASSERT_NE(nullptr, pButton);
            const QImage shown =
                pButton->icon().pixmap(16, pBits->GetHeight()).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(shown == strip.copy(c.nCell * 16, 0, 16, pBits->GetHeight())) << c.nID;
            EXPECT_TRUE(pButton->text().isEmpty()) << c.nID;
        }
    });
}

// The edit control keeps Escape (the window stays open) and has its own
// keys: Ctrl+F finds, F3 finds again, Ctrl+H replaces, Ctrl+Z and Alt+
// Backspace undo, Ctrl+Y redoes.
TEST_F(ScriptEditorTest, TheEditControlsKeysAndEscape)
{
    CString script = "one two one";
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    std::vector<UINT> opened;
    bool bOpenAfterEscape = false;
    int nFoundAt = -1, nFoundAgainAt = -1;
    std::string replaced, undone, redone, undoneByAlt;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (d.GetTemplateID() == 1540 || d.GetTemplateID() == 1541) {
            opened.push_back(d.GetTemplateID());
            d.SetDlgItemText(1152, "one");
            if (d.GetTemplateID() == 1541)
                d.SetDlgItemText(1153, "1");
            qxtest::Click(d, IDOK);
            return;
        }
        auto& e = dynamic_cast<CScriptEditorDlg&>(d);
        QWidget* pEdit = Edit(e);
        int nLine = 0;
        qxtest::PressKeyOn(pEdit, Qt::Key_Escape);
        bOpenAfterEscape = e.IsWindowVisible() != FALSE;
        qxtest::PressKeyOn(pEdit, Qt::Key_F, Qt::ControlModifier);
        e.GetEditCtrl().GetCaret(nLine, nFoundAt);
        qxtest::PressKeyOn(pEdit, Qt::Key_F3);
        e.GetEditCtrl().GetCaret(nLine, nFoundAgainAt);
        qxtest::PressKeyOn(pEdit, Qt::Key_H, Qt::ControlModifier);
        replaced = e.GetEditCtrl().GetText();
        qxtest::PressKeyOn(pEdit, Qt::Key_Z, Qt::ControlModifier);
        undone = e.GetEditCtrl().GetText();
        qxtest::PressKeyOn(pEdit, Qt::Key_Y, Qt::ControlModifier);
        redone = e.GetEditCtrl().GetText();
        qxtest::PressKeyOn(pEdit, Qt::Key_Backspace, Qt::AltModifier);
        undoneByAlt = e.GetEditCtrl().GetText();
    });
    editor.DoModal();
    EXPECT_TRUE(bOpenAfterEscape);
    EXPECT_EQ((std::vector<UINT>{1540, 1541}), opened);
    EXPECT_EQ(3, nFoundAt);     // the caret after the first "one"
    EXPECT_EQ(11, nFoundAgainAt);
    EXPECT_EQ("1 two 1", replaced);
    EXPECT_EQ("one two one", undone);
    EXPECT_EQ("1 two 1", redone);
    EXPECT_EQ("one two one", undoneByAlt);
    for (LPCTSTR section : {"CrystalEdit\\Find", "CrystalEdit\\Replace"})
        AfxGetApp()->WriteProfileString(section, nullptr, nullptr);
}

// The help menu's "Context Help..." and the documentation button show the
// program's own pages: the editor's help (the class editor's for the class
// editor) and the component documentation, which ships in "Bin".
TEST_F(ScriptEditorTest, HelpAndDocumentationShowTheProgramsPages)
{
    const CString program = QX_SOURCE_DIR "/resources/program";
    QxGetZivApp()->m_strProgramFolder = program;
    struct Case
    {
        bool bClassEditor;
        UINT nButton;   // the help menu's entry when 0
        const char* page;
    };
    const Case cases[] = {
        {false, 0, "/help/Context Help/scripteditor.htm"},
        {true, 0, "/help/Context Help/packagescripteditor.htm"},
        {false, CScriptEditorDlg::IDC_DOCUMENTATION, "/Bin/AS3/Documentation/qx/index.html"},
    };
    for (const Case& c : cases) {
        CString script;
        std::unique_ptr<CScriptEditorDlg> pEditor;
        if (c.bClassEditor)
            pEditor = std::make_unique<CPackageScriptEditorDlg>(script, true, false, nullptr);
        else
            pEditor = std::make_unique<CScriptEditorDlg>(CScriptEditorDlg::IDD, script, false, false, nullptr);
        CString page;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d)) {
                page = pHelp->GetPagePath();
            } else if (c.nButton) {
                qxtest::Click(d, c.nButton);
            } else {
                qxtest::ChooseInPopup([&] { qxtest::Click(d, CScriptEditorDlg::IDC_HELP_MENU); },
                                      CScriptEditorDlg::ID_CONTEXT_HELP);
            }
        });
        pEditor->DoModal();
        EXPECT_EQ(std::string(program) + c.page, std::string(page));
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(page.GetString()))) << page.GetString();
    }
}

// In an ActionScript 3 document a frame script is checked after the code of
// the key frames before it, so that it meets their declarations; an error
// there names its key frame. The button kind checks its text alone.
TEST_F(ScriptEditorTest, FrameScriptsAreCheckedAfterTheEarlierKeyFrames)
{
    CZivDoc* pDoc = window.Doc();
    pDoc->m_nSwfVersion = 9;
    pDoc->AppendNewKeyFrame();
    ASSERT_EQ(2, pDoc->GetKeyFrameCount());
    window.Frame()->m_nCurrentKeyFrame = 1;
    struct Case
    {
        const char* earlier;   // the first key frame's script
        const char* text;
        bool bButton;
        std::vector<std::string> shown;   // the start of each message
    };
    const Case cases[] = {
        {"var a:int = 1;", "var a:int = 2;", false, {"Line 1: var a:int = 2;"}},
        {"var a:int = 1;", "var b:int = 2;", false, {"No errors."}},
        {"var = ;", "var b:int = 2;", false, {"Key Frame : Key frame 1", "No errors."}},
        {"var a:int = 1;", "var a:int = 2;", true, {"No errors."}},
        // A warning comes with the answer; it is no error.
        {"var a:int = 1;", "var r:RegExp = /x\ny/;", false,
         {"No errors.\r\n\r\nWarning: line 1: line terminators in regular expression constants"}},
    };
    for (const Case& c : cases) {
        CKeyFrame* pFirst = pDoc->GetKeyFrame(0);
        while (pFirst->GetActionCount() > 0)
            pFirst->RemoveAction(pFirst->GetAction(0));
        pFirst->AddAction(new CActionScripting(c.earlier));
        Messages().Clear();
        CString script = c.text;
        std::unique_ptr<CScriptEditorDlg> pEditor;
        if (c.bButton)
            pEditor = std::make_unique<CBtnScriptEditorDlg>(script, true, false, nullptr);
        else
            pEditor = std::make_unique<CScriptEditorDlg>(CScriptEditorDlg::IDD, script, true, false, nullptr);
        Run(*pEditor, [](CScriptEditorDlg& e) { qxtest::Click(e, CScriptEditorDlg::IDC_CHECK); });
        ASSERT_EQ(c.shown.size(), Messages().Count()) << c.earlier << " / " << c.text << ": " << Messages().Last().str();
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(0, Messages().Messages()[i].text.Find(c.shown[i].c_str()))
                << c.text << ": " << Messages().Messages()[i].text.str();
    }
}

// The check goes through every key frame before the edited one, in order:
// a later one sees the declarations of an earlier one, an error names the
// key frame and the SWF frame it starts at (after the tween frames of the
// key frames before it), and the editor keeps the check's error flag.
TEST_F(ScriptEditorTest, CheckCountsSwfFramesAndKeepsTheErrorFlag)
{
    CZivDoc* pDoc = window.Doc();
    pDoc->m_nSwfVersion = 9;
    pDoc->AppendNewKeyFrame();
    pDoc->AppendNewKeyFrame();
    ASSERT_EQ(3, pDoc->GetKeyFrameCount());
    pDoc->GetKeyFrame(0)->SetTweenCountRaw(3);
    pDoc->GetKeyFrame(1)->SetTweenCountRaw(5);
    window.Frame()->m_nCurrentKeyFrame = 2;
    struct Case
    {
        const char* first;
        const char* second;
        const char* text;
        std::vector<std::string> shown;   // the start of each message
        int errors;                       // the editor's error flag after the check
    };
    const Case cases[] = {
        {"var a:int = 1;", "var = ;", "var b:int = 2;", {"Key Frame : Key frame 2 (4 swf frames)", "No errors."}, 0},
        {"var = ;", "var a:int = 1;", "var b:int = 2;", {"Key Frame : Key frame 1 (0 swf frames)", "No errors."}, 0},
        {"var a:int = 1;", "var b:int = a;", "var b:int = 3;", {"Line 1: var b:int = 3;"}, 1},
        {"var a:int = 1;", "var b:int = a;", "var c:int = a + b;", {"No errors."}, 0},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 2; ++k) {
            CKeyFrame* pFrame = pDoc->GetKeyFrame(k);
            while (pFrame->GetActionCount() > 0)
                pFrame->RemoveAction(pFrame->GetAction(0));
            pFrame->AddAction(new CActionScripting(k == 0 ? c.first : c.second));
        }
        Messages().Clear();
        CString script = c.text;
        CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, true, false, nullptr);
        int errors = -1;
        Run(editor, [&](CScriptEditorDlg& e) {
            qxtest::Click(e, CScriptEditorDlg::IDC_CHECK);
            errors = e.m_bErrors;
        });
        EXPECT_EQ(c.errors, errors) << c.text;
        ASSERT_EQ(c.shown.size(), Messages().Count()) << c.second << " / " << c.text << ": " << Messages().Last().str();
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(0, Messages().Messages()[i].text.Find(c.shown[i].c_str()))
                << c.text << ": " << Messages().Messages()[i].text.str();
    }
}

TEST(ScriptPrinting, LinesWrapAtBlanksAndEveryLineEnd)
{
    struct Case
    {
        const char* text;
        int nWidth;
        int nCharWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab cd", 4, 1, {"ab ", "cd"}},
        {"abcdef", 3, 1, {"ab", "cd", "ef"}},
        {"abc", 5, 10, {"a", "b", "c"}},   // a glyph wider than the page
        {"a\r\nb\rc\nd", 100, 1, {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", 100, 1, {"a", "", "b"}},
        {"", 100, 1, {}},
    };
    for (const Case& c : cases) {
        CStringArray lines;
        QxWrapPrintLines(c.text, c.nWidth, [&](const CString& s) { return s.GetLength() * c.nCharWidth; }, lines);
        std::vector<std::string> got;
        for (int i = 0; i < lines.GetSize(); ++i)
            got.emplace_back(lines[i]);
        EXPECT_EQ(c.lines, got) << c.text;
    }
}

TEST_F(ScriptEditorTest, PrintingFillsPagesOfLinesPerPage)
{
    QTemporaryDir dir;
    int nJob = 0;
    int nHeight = 300;
    auto pagesOf = [&](int nJobIndex) {
        return QDir(dir.path()).entryList({QString("job%1-*.png").arg(nJobIndex)}, QDir::Files).size();
    };
    CPrintDialog::SetResponder([&](CPrintDialog& p) {
        p.SetOutputFile(QDir(dir.path()).filePath(QString("job%1.png").arg(nJob)).toUtf8().constData());
        p.SetPagePixels(300, nHeight, 96);
        return static_cast<INT_PTR>(IDOK);
    });
    const int nPerPage = QxPrintScript("x", 10, nullptr);
    ASSERT_GT(nPerPage, 1);
    EXPECT_EQ(1, pagesOf(0));

    for (int nLines : {nPerPage, nPerPage + 1}) {
        ++nJob;
        CString text;
        for (int i = 0; i < nLines; ++i)
            text += i ? "\r\nline" : "line";
        CString script = text;
        CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
        Run(editor, [](CScriptEditorDlg& e) { qxtest::Click(e, CScriptEditorDlg::IDC_PRINT); });
        EXPECT_EQ(nLines == nPerPage ? 1 : 2, pagesOf(nJob)) << nLines;
    }

    // A page lower than one line prints nothing, and ends.
    ++nJob;
    nHeight = 3;
    EXPECT_EQ(0, QxPrintScript("a\r\nb", 10, nullptr));
    EXPECT_EQ(0, pagesOf(nJob));
}

TEST_F(ScriptEditorTest, SavedScriptsEndLinesWithCrLfAndFailuresAreShown)
{
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("saved.as").toStdString();
    {
        std::ofstream old(path, std::ios::binary);
        old << "old";
    }
    CString script = "a = 1;\r\nb = 2;";
    CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
    Run(editor, [&](CScriptEditorDlg& e) {
        qxtest::Choosers().QueuePath(path.c_str());
        qxtest::Click(e, CScriptEditorDlg::IDC_SAVE);
        qxtest::Choosers().QueuePath((QDir(dir.path()).filePath("missing/x.as")).toUtf8().constData());
        qxtest::Click(e, CScriptEditorDlg::IDC_SAVE);
    });
    EXPECT_EQ("a = 1;\r\nb = 2;\r\n", ReadBytes(path));
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_NE(std::string::npos, std::string(Messages().Last()).find("missing/x.as"));
    EXPECT_EQ(QStringList({"saved.as"}), QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
}

TEST_F(ScriptEditorTest, ClassFilesAreSavedWhereTheirPackageAndNameFit)
{
    window.Doc()->m_nSwfVersion = 9;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("a/b");
    QDir(dir.path()).mkpath("a/c");
    // The compiler finds the package's folder beside the project.
    window.Doc()->m_strProjectFolder = dir.path().toUtf8().constData();
    const char* kClass = "package a.b {\r\npublic class C {\r\n}\r\n}";
    struct Case
    {
        const char* script;
        const char* file;   // relative to the folder; null: no chooser
        const char* message;
        INT_PTR result;
        bool bWritten;
    };
    const Case cases[] = {
        {kClass, "a/b/C.as", "", IDOK, true},
        {kClass, "A/B/c.AS", "", IDCANCEL, false},   // folders that do not exist: nothing written
        {kClass, "a/c/C.as", "The directory path you are saving to is not consistent", IDCANCEL, false},
        {kClass, "a/b/D.as", "Class name is different from file name.", IDCANCEL, false},
        {"package {\r\npublic class C {\r\n}\r\n}", "a/c/C.as", "", IDOK, true},
        {"", nullptr, "The compiler is intrepreting this file as having multiple packages.", IDOK, false},
        {"package a.b {\r\nvar x = 1;\r\n}", nullptr, "no class or function within package", IDOK, false},
    };
    for (const Case& c : cases) {
        Messages().Clear();
        const QString file = c.file ? QDir(dir.path()).filePath(c.file) : QString();
        if (c.file)
            QFile::remove(file);
        CString script = c.script;
        CPackageScriptEditorDlg editor(script, true, false, nullptr);
        const INT_PTR result = Run(editor, [&](CScriptEditorDlg& e) {
            if (c.file)
                qxtest::Choosers().QueuePath(file.toUtf8().constData());
            qxtest::Click(e, IDOK);
        });
        EXPECT_EQ(c.result, result) << c.script << " " << (c.file ? c.file : "");
        if (*c.message) {
            EXPECT_NE(std::string::npos, std::string(Messages().Last()).find(c.message)) << Messages().Last().str();
        } else if (c.bWritten) {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Last().str();
        }
        if (c.file) {
            EXPECT_EQ(c.bWritten, QFile::exists(file)) << c.file;
        }
        if (c.bWritten) {
            EXPECT_EQ(std::string(c.script) + "\r\n", ReadBytes(file.toStdString()));
        }
    }
}

TEST_F(ScriptEditorTest, LargeAndMalformedScriptsOpenAndCheck)
{
    std::string big;
    for (int i = 0; big.size() < 10u * 1024 * 1024; ++i)
        big += "var value" + std::to_string(i % 1000) + " = \"text /* not a comment\" + 0x1F; // note\r\n";
    const std::string kMalformed = "a = \"\xFF\xFE\"; b = \xC3;";
    for (const std::string& text : {big, kMalformed}) {
        Messages().Clear();
        CString script(text.data(), static_cast<int>(text.size()));
        CScriptEditorDlg editor(CScriptEditorDlg::IDD, script, false, false, nullptr);
        int nLines = 0;
        Run(editor, [&](CScriptEditorDlg& e) {
            nLines = e.GetEditCtrl().GetLineCount();
            qxtest::Click(e, CScriptEditorDlg::IDC_CHECK);
        });
        EXPECT_GE(nLines, 1);
        EXPECT_EQ(1u, Messages().Count());
    }
}

} // namespace

// The check of a frame script warns of a method or property that a class
// file's class (sealed, its bases class files) or a sealed player class
// does not have, read, written or static, as the export's
// report does: the answer is still "No errors." and the flag stays clear. A
// dynamic class, a member of the base and an error give no warning.
TEST_F(ScriptEditorTest, CheckWarnsOfMembersAClassFileDoesNotHave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder(dir.path().toStdString());
    std::ofstream(folder / "Shape2.as") << "package {\n  public class Shape2 {\n    public var id:int = 1;\n"
                                           "    public function area():Number { return 0; }\n  }\n}\n";
    std::ofstream(folder / "Square.as") << "package {\n  public class Square extends Shape2 {\n"
                                           "    public function side():int { return 2; }\n  }\n}\n";
    std::ofstream(folder / "Loose.as") << "package {\n  public dynamic class Loose {\n  }\n}\n";
    CZivDoc* pDoc = window.Doc();
    pDoc->m_nSwfVersion = 9;
    ASSERT_TRUE(pDoc->OnSaveDocument((folder / "p.ziv").string().c_str()));
    struct Case
    {
        const char* text;
        std::vector<std::string> warned;   // in the answer, in this order
        std::vector<std::string> notWarned;
        int errors;
    };
    const Case cases[] = {
        {"var q:Square = new Square();\nq.nosuch(1);\ntrace(q.nothere);\n",
         {"line 2: Square has no method 'nosuch'", "line 3: Square has no property 'nothere'"}, {}, 0},
        {"var q:Square = new Square();\nfunction f():void { trace(q.gone); }\n",
         {"line 2: Square has no property 'gone'"}, {}, 0},
        {"var q:Square = new Square();\ntrace(q.side() + q.area() + q.id);\n"
         "var l:Loose = new Loose();\nl.any = 3;\n",
         {}, {"Warning", "'any'", "'side'", "'area'", "'id'"}, 0},
        // The parser's warnings come with the compiler's.
        {"var q:Square = new Square();\nvar r:RegExp = /x\ny/;\nq.nosuch();\n",
         {"line 2: line terminators in regular expression constants", "line 4: Square has no method 'nosuch'"}, {}, 0},
        // A write, a static of the class file's class, a sealed player class.
        {"var q:Square = new Square();\nq.nowrite = 1;\ntrace(Square.NONE);\nvar s:Sprite = new Sprite();\n"
         "s.bogus = 2;\ns.x = 1;\n",
         {"line 2: Square has no property 'nowrite'", "line 3: Square has no static property 'NONE'",
          "line 5: flash.display.Sprite has no property 'bogus'"},
         {"'x'"}, 0},
    };
    for (const Case& c : cases) {
        Messages().Clear();
        int errors = -1;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pEditor = dynamic_cast<CScriptEditorDlg*>(&d);
            ASSERT_NE(nullptr, pEditor);
            Type(*pEditor, c.text);
            qxtest::Click(d, CScriptEditorDlg::IDC_CHECK);
            errors = pEditor->m_bErrors;
            qxtest::Click(d, IDCANCEL);
        });
        ASSERT_TRUE(OpenKeyFrameEditor());
        EXPECT_EQ(c.errors, errors) << c.text;
        ASSERT_EQ(1u, Messages().Count()) << c.text << Messages().Last().str();
        const std::string answer = Messages().Last().str();
        EXPECT_EQ(0u, answer.find("No errors.")) << answer;
        size_t at = 0;
        for (const std::string& warning : c.warned) {
            const size_t found = answer.find(warning, at);
            EXPECT_NE(std::string::npos, found) << c.text << "\n" << answer;
            at = found == std::string::npos ? at : found;
        }
        for (const std::string& absent : c.notWarned)
            EXPECT_EQ(std::string::npos, answer.find(absent)) << answer;
    }
}
