// The script library: snippet files read from the library folder once per
// run, their keywords indexed, broken files reported and left out; the
// parameter values filled into the code the script view shows; and the
// "AS3 Script Library" window driven through its tree, parameter list and
// buttons.
#include "app/ScriptLibrary.h"
#include "app/ScriptLibraryDlg.h"
#include "app/ZivApp.h"
#include "fuzz/ScriptLibraryFuzzInput.h"
#include "support/DialogControls.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

std::string Snippet(const std::string& keywords, const std::string& parameters, const std::string& code)
{
    return "<?xml version=\"1.0\"?>\r\n<snippet description=\"What it does\" author=\"me\" keywords=\"" + keywords +
           "\">\r\n" + parameters + " <code>\r\n" + code + "\r\n </code>\r\n</snippet>\r\n";
}

const std::string kTwoParameters = " <parameters>\r\n"
                                   "  <parameter description=\"Clip name\">myClip</parameter>\r\n"
                                   "  <parameter description=\"Speed\">speed</parameter>\r\n"
                                   " </parameters>\r\n";

// The script view's text once it holds the part, or after two seconds.
CString WaitForScript(CScriptLibraryDlg& dlg, const char* part)
{
    QElapsedTimer clock;
    clock.start();
    CString text = dlg.GetScriptText();
    while (text.Find(part) < 0 && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        text = dlg.GetScriptText();
    }
    return text;
}

std::vector<std::string> Strings(const CStringArray& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.GetSize(); ++i)
        out.emplace_back(static_cast<const char*>(array[i]));
    return out;
}

TEST(ScriptLibraryText, KeywordsSplitAtCommasUpToAHundredPieces)
{
    std::string many;
    for (int i = 0; i < 150; ++i)
        many += (i ? "," : "") + std::to_string(i);
    struct Case
    {
        std::string keywords;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {" timer ,\tdelay , repeat", {"timer", "delay", "repeat"}},
        {"a, b,", {"a", "b", ""}},
        {"a,,b", {"a", "", "b"}},
        {"", {""}},
    };
    CStringArray pieces;
    for (const Case& c : cases) {
        QxSplitScriptKeywords(c.keywords.c_str(), pieces);
        EXPECT_EQ(c.pieces, Strings(pieces)) << c.keywords;
    }
    QxSplitScriptKeywords(many.c_str(), pieces);
    ASSERT_EQ(100, pieces.GetSize());
    EXPECT_EQ(CString("99"), pieces[99]);
}

TEST(ScriptLibraryText, TokensBeforeTheSevenDelimitersTakeTheirValues)
{
    struct Case
    {
        const char* code;
        const char* filled;
    };
    const Case cases[] = {
        {"go(myClip);", "go(\\cf1 mc\\cf0 );"},
        {"myClip.x = 1;", "\\cf1 mc\\cf0 .x = 1;"},
        {"f(myClip, \"myClip\": myClip ", "f(\\cf1 mc\\cf0 , \"\\cf1 mc\\cf0 \": \\cf1 mc\\cf0  "},
        // Not replaced: before ";", at the end of a line, at the end, or
        // inside a longer word.
        {"a = myClip;", "a = myClip;"},
        {"a = myClip\r\nb", "a = myClip\\par b"},
        {"a = myClip", "a = myClip"},
        {"myClips.x", "myClips.x"},
        // Braces and backslashes of the code stay text.
        {"{ trace(\"a\\n\"); }", "\\{ trace(\"a\\\\n\"); \\}"},
        // Characters beyond ASCII as \u words; a stray byte as a code-page byte.
        {"s = \"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\";", "s = \"caf\\u233? \\u8364? \\u-10179?\\u-8704?\";"},
        {"s = \"\xE9t\xC3\";", "s = \"\\'e9t\\'c3\";"},
    };
    CStringArray tokens, values;
    tokens.Add("myClip");
    values.Add("mc");
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.filled), QxFillScriptLibraryCode(c.code, tokens, values)) << c.code;

    // A token that is also a word of RTF leaves the line breaks alone.
    CStringArray rtfWord, value;
    rtfWord.Add("par");
    value.Add("V");
    EXPECT_EQ(CString("a = par\\par \\cf1 V\\cf0 (x)"), QxFillScriptLibraryCode("a = par\r\npar(x)", rtfWord, value));

    // A later parameter's token is replaced inside an earlier value but not
    // at its end: the colour switch back stands before the delimiter there.
    CStringArray twoTokens, twoValues;
    twoTokens.Add("a");
    twoTokens.Add("z");
    twoValues.Add("z yz");
    twoValues.Add("Q");
    EXPECT_EQ(CString("f(\\cf1 \\cf1 Q\\cf0  yz\\cf0 )"), QxFillScriptLibraryCode("f(a)", twoTokens, twoValues));

    // A value with braces is escaped; an empty token replaces nothing.
    values[0] = "{x}";
    tokens.Add("");
    values.Add("zzz");
    EXPECT_EQ(CString("f(\\cf1 \\{x\\}\\cf0 ) . "), QxFillScriptLibraryCode("f(myClip) . ", tokens, values));
}

TEST(ScriptLibraryText, TheRtfNamesTheFaceAndTheDarkRedColour)
{
    EXPECT_EQ(CString("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Face;}}\r\n"
                      "{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
                      "{\\*\\generator Msftedit 5.41.15.1507;}\\viewkind4\\uc1\\pard\\f0\\fs16 body}"),
              QxScriptLibraryRtf("body", "Face"));
}

TEST(ScriptLibraryText, ASnippetReadsParametersOnlyBeforeItsCode)
{
    QxScriptSnippet snippet;
    CString error;
    ASSERT_TRUE(QxParseScriptSnippet(Snippet("k1, k2", kTwoParameters, "line1\r\nline2").c_str(), snippet, error));
    EXPECT_EQ(CString("What it does"), snippet.description);
    EXPECT_EQ(CString("me"), snippet.author);
    EXPECT_EQ(CString("k1, k2"), snippet.keywords);
    EXPECT_EQ((std::vector<std::string>{"myClip", "speed"}), Strings(snippet.tokens));
    EXPECT_EQ((std::vector<std::string>{"Clip name", "Speed"}), Strings(snippet.labels));
    EXPECT_EQ(CString("line1\r\nline2"), snippet.code);

    // "code" before "parameters": the forward search for "code" starts
    // after the parameters and finds none, so the file has no code.
    ASSERT_TRUE(QxParseScriptSnippet("<s><code>x</code><parameters><parameter>p</parameter></parameters></s>",
                                     snippet, error));
    EXPECT_EQ(1, snippet.tokens.GetSize());
    EXPECT_TRUE(snippet.code.IsEmpty());

    EXPECT_FALSE(QxParseScriptSnippet("<s><code>x</s>", snippet, error));
    EXPECT_FALSE(error.IsEmpty());
}

// The library in a program folder of the test's own.
class ScriptLibraryTest : public ::testing::Test
{
protected:
    ScriptLibraryTest()
    {
        Reset();
        m_savedFolder = App()->m_strProgramFolder;
        App()->m_strProgramFolder = m_folder.path().toUtf8().constData();
        m_library = m_folder.path().toStdString() + "/Bin/AS3/Script library";
        std::filesystem::create_directories(m_library);
    }
    ~ScriptLibraryTest() override
    {
        Reset();
        App()->m_strProgramFolder = m_savedFolder;
    }
    static CZivApp* App() { return QxGetZivApp(); }
    static void Reset()
    {
        App()->m_ScriptLibraryIndexes.DeleteAll();
        App()->m_ScriptLibraryItems.DeleteAll();
        App()->m_bScriptLibraryLoaded = 0;
    }
    void Write(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path path = m_library + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The labels of the tree below the item, depth first, indented by level.
    static void Labels(CTreeCtrl& tree, HTREEITEM hItem, int level, std::vector<std::string>& out)
    {
        for (; hItem; hItem = tree.GetNextSiblingItem(hItem)) {
            out.push_back(std::string(static_cast<size_t>(level), ' ') + static_cast<const char*>(tree.GetItemText(hItem)));
            Labels(tree, tree.GetChildItem(hItem), level + 1, out);
        }
    }
    static CScriptLibraryFile* File(CScriptLibraryTreeItem* pItem) { return dynamic_cast<CScriptLibraryFile*>(pItem); }

    qxtest::ProgramWindow window;
    QTemporaryDir m_folder;
    CString m_savedFolder;
    std::string m_library;
};

TEST_F(ScriptLibraryTest, LoadingKeepsGoodFilesAndFoldersAndReportsBrokenXmlOncePerRun)
{
    Write("Animation/Spin.xml", Snippet("spin, rotate,", kTwoParameters, "myClip.rotation += speed;"));
    Write("Animation/Empty.xml", Snippet("empty", "", ""));
    Write("Broken.xml", "<snippet><code>x</snippet>");
    Write("Stop.xml", Snippet("stop", "", "stop();"));
    std::filesystem::create_directories(m_library + "/Nothing here");

    App()->LoadScriptLibrary();
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(0, Messages().Last().Find("Broken.xml has the following xml error:\n ")) << Messages().Last();
    ASSERT_EQ(3, App()->GetScriptLibraryItemCount());
    CScriptLibraryTreeItem* pAnimation = App()->GetScriptLibraryItem(0);
    EXPECT_EQ(CString("Animation"), pAnimation->m_strName);
    ASSERT_EQ(1, pAnimation->GetChildCount());
    CScriptLibraryFile* pSpin = File(pAnimation->GetChild(0));
    ASSERT_NE(nullptr, pSpin);
    EXPECT_EQ(CString("Spin"), pSpin->m_strTitle);
    // The details wait until the file is shown.
    EXPECT_TRUE(pSpin->m_strCode.IsEmpty());
    EXPECT_EQ(0, App()->GetScriptLibraryItem(1)->GetChildCount());
    EXPECT_EQ(CString("Nothing here"), App()->GetScriptLibraryItem(1)->m_strName);
    EXPECT_EQ(CString("Stop"), App()->GetScriptLibraryItem(2)->m_strTitle);

    std::vector<std::string> keywords;
    for (int i = 0; i < App()->GetScriptLibraryIndexCount(); ++i)
        keywords.emplace_back(static_cast<const char*>(App()->GetScriptLibraryIndex(i)->m_strKeyword));
    EXPECT_EQ((std::vector<std::string>{"spin", "rotate", "", "stop"}), keywords);
    EXPECT_EQ(pSpin, App()->GetScriptLibraryIndex(0)->m_pItem);

    pSpin->LoadDetails();
    EXPECT_EQ(CString("myClip.rotation += speed;"), pSpin->m_strCode);
    EXPECT_EQ((std::vector<std::string>{"myClip", "speed"}), Strings(pSpin->m_Values));

    // The second load of the run reads nothing again.
    Messages().Clear();
    Write("Later.xml", Snippet("later", "", "play();"));
    App()->LoadScriptLibrary();
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_EQ(3, App()->GetScriptLibraryItemCount());
}

TEST_F(ScriptLibraryTest, TheWindowFillsInTheTypedValueAndInsertsTheCode)
{
    Write("Animation/Spin.xml", Snippet("spin", kTwoParameters, "myClip.rotation += (speed);\r\ntrace(myClip);"));
    Write("Stop.xml", Snippet("stop", "", "stop();"));
    App()->LoadScriptLibrary();
    CScriptLibraryFile* pSpin = File(App()->GetScriptLibraryItem(0)->GetChild(0));
    ASSERT_NE(nullptr, pSpin);

    std::vector<std::string> labels;
    CString description, shown;
    int nRows = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& dlg = dynamic_cast<CScriptLibraryDlg&>(d);
        CTreeCtrl& tree = dlg.GetTree();
        Labels(tree, tree.GetRootItem(), 0, labels);

        // The folder shows nothing; the file its description and rows.
        HTREEITEM hFolder = tree.GetChildItem(tree.GetRootItem());
        qxtest::ClickTreeEntry(&tree, hFolder);
        EXPECT_EQ(nullptr, dlg.GetParameters());
        qxtest::ClickTreeEntry(&tree, pSpin->GetHTreeItem());
        d.GetDlgItemText(CScriptLibraryDlg::IDC_DESCRIPTION, description);
        nRows = dlg.GetParameterList().GetRowCount();

        // The author types a value into the second row.
        qobject_cast<QListWidget*>(d.GetDlgItem(CScriptLibraryDlg::IDC_PARAMETERS)->GetWidget())->setCurrentRow(1);
        dlg.GetParameterList().GetEditor()->SetWindowText("v\xC3\xA9");
        dlg.GetParameterList().EndEditing();
        // The refresh timer rebuilds the view with the typed value.
        shown = WaitForScript(dlg, "(v\xC3\xA9)");
        qxtest::ClickButton(d.GetDlgItem(IDOK));
    });
    CScriptLibraryDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    CDialog::SetModalDriver(nullptr);

    EXPECT_EQ((std::vector<std::string>{"Script Library", " Animation", "  Spin", " Stop"}), labels);
    EXPECT_EQ(CString("What it does"), description);
    EXPECT_EQ(2, nRows);
    EXPECT_EQ(CString("v\xC3\xA9"), pSpin->m_Values[1]);
    EXPECT_EQ(CString("myClip.rotation += (v\xC3\xA9);\r\ntrace(myClip);"), shown);
    EXPECT_EQ(shown, dlg.m_strChosenCode);

    // Opened again, the window shows the same snippet with the typed value.
    CString again;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& second = dynamic_cast<CScriptLibraryDlg&>(d);
        EXPECT_NE(0u, second.GetTree().GetItemState(pSpin->GetHTreeItem(), TVIS_SELECTED) & TVIS_SELECTED);
        qxtest::ClickTreeEntry(&second.GetTree(), pSpin->GetHTreeItem());
        again = WaitForScript(second, "(v\xC3\xA9)");
        // A value typed but not yet entered stays with its snippet when
        // another one is chosen.
        qobject_cast<QListWidget*>(d.GetDlgItem(CScriptLibraryDlg::IDC_PARAMETERS)->GetWidget())->setCurrentRow(0);
        second.GetParameterList().GetEditor()->SetWindowText("ball");
        qxtest::ClickTreeEntry(&second.GetTree(), App()->GetScriptLibraryItem(1)->GetHTreeItem());
        EXPECT_EQ(0, second.GetParameterList().GetRowCount());
        qxtest::ClickButton(d.GetDlgItem(IDCANCEL));
    });
    CScriptLibraryDlg second;
    EXPECT_EQ(IDCANCEL, second.DoModal());
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(CString("myClip.rotation += (v\xC3\xA9);\r\ntrace(myClip);"), again);
    EXPECT_EQ(CString("ball"), pSpin->m_Values[0]);
    EXPECT_TRUE(second.m_strChosenCode.IsEmpty());
}

// The inputs the fuzz target kept (tests/data/fuzz-script-library/) and the
// snippets the program ships: the script view shows each one's code with the
// values put in, character for character.
TEST(ScriptLibraryText, KeptFuzzInputsAndShippedSnippetsShowTheirCode)
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {QX_TEST_DATA_DIR "/fuzz-script-library", QX_SOURCE_DIR "/resources/program/Bin/AS3"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 10u);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(qxfuzz::ScriptLibraryInputHolds(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << file.string();
    }
}

// "Search" lists the snippets whose keywords hold every word typed, by
// title; choosing one selects it alone in the tree and shows it.
TEST_F(ScriptLibraryTest, SearchListsTheSnippetsOfTheKeywordsAndShowsTheChosenOne)
{
    Write("Animation/Spin.xml", Snippet("spin, rotate, animation", kTwoParameters, "myClip.rotation += speed;"));
    Write("Animation/Fade.xml", Snippet("fade, alpha, Animation,", "", "alpha -= 0.1;"));
    Write("Stop.xml", Snippet("stop, timeline", "", "stop();"));
    App()->LoadScriptLibrary();
    // The items by title (the folder lists its entries in the file system's order).
    auto item = [](CScriptLibraryTreeItem* pParent, const char* title) -> CScriptLibraryTreeItem* {
        const int nCount = pParent ? pParent->GetChildCount() : App()->GetScriptLibraryItemCount();
        for (int i = 0; i < nCount; ++i) {
            CScriptLibraryTreeItem* p = pParent ? pParent->GetChild(i) : App()->GetScriptLibraryItem(i);
            if (p->m_strTitle == title)
                return p;
        }
        return nullptr;
    };
    CScriptLibraryTreeItem* pStop = item(nullptr, "Stop");
    CScriptLibraryTreeItem* pSpin = item(item(nullptr, "Animation"), "Spin");
    ASSERT_NE(nullptr, pStop);
    ASSERT_NE(nullptr, pSpin);

    struct Case
    {
        const char* text;
        std::vector<std::string> results;
    };
    const Case cases[] = {
        {"anim", {"Fade", "Spin"}},   // a part of a keyword, any case; sorted
        {"ROTATE", {"Spin"}},
        {"animation, rot", {"Spin"}},   // every word must be found
        {"  spin  ", {"Spin"}},
        {"line", {"Stop"}},
        {"zzz", {}},
        {" , ", {}},   // no words: no results
    };
    std::vector<std::vector<std::string>> shown;
    CString description;
    int nSelected = -1, nRows = -1;
    bool bStopSelected = false;
    bool bOpenAfterEnter = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& dlg = dynamic_cast<CScriptLibraryDlg&>(d);
        // The tree starts on another snippet.
        qxtest::ClickTreeEntry(&dlg.GetTree(), pStop->GetHTreeItem());
        for (const Case& c : cases) {
            d.SetDlgItemText(CScriptLibraryDlg::IDC_SEARCH_TEXT, c.text);
            qxtest::ClickButton(d.GetDlgItem(CScriptLibraryDlg::IDC_SEARCH));
            std::vector<std::string> results;
            for (const CString& entry : qxtest::ListEntries(d, CScriptLibraryDlg::IDC_RESULTS))
                results.emplace_back(static_cast<const char*>(entry));
            shown.push_back(results);
        }
        // Enter in the search box searches rather than inserting.
        d.SetDlgItemText(CScriptLibraryDlg::IDC_SEARCH_TEXT, "animation");
        QWidget* pSearchBox = d.GetDlgItem(CScriptLibraryDlg::IDC_SEARCH_TEXT)->GetWidget();
        pSearchBox->setFocus();
        qxtest::PressKeyOn(pSearchBox, Qt::Key_Return, Qt::NoModifier, "\r");
        bOpenAfterEnter = d.IsWindowVisible() != FALSE;
        qxtest::ChooseListEntry(d, CScriptLibraryDlg::IDC_RESULTS, "Spin");
        d.GetDlgItemText(CScriptLibraryDlg::IDC_DESCRIPTION, description);
        nRows = dlg.GetParameterList().GetRowCount();
        nSelected = dlg.GetTree().GetSelectedCount();
        bStopSelected = dlg.GetTree().IsItemSelected(pStop->GetHTreeItem()) != FALSE;
        qxtest::ClickButton(d.GetDlgItem(IDCANCEL));
    });
    CScriptLibraryDlg dlg;
    dlg.DoModal();
    CDialog::SetModalDriver(nullptr);

    ASSERT_EQ(std::size(cases), shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(cases[i].results, shown[i]) << cases[i].text;
    EXPECT_EQ(CString("What it does"), description);
    EXPECT_EQ(2, nRows);
    EXPECT_EQ(1, nSelected);
    EXPECT_FALSE(bStopSelected);
    EXPECT_TRUE(bOpenAfterEnter);
    EXPECT_TRUE(pSpin->m_bSelected);
    EXPECT_FALSE(pStop->m_bSelected);
}

} // namespace
