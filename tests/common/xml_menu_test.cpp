/*
 * Builds popup menus from XML files, picks an entry by its command number and checks the label
 * that comes back. ChooseInPopup runs the tracking call, answers the popup with the given number,
 * or dismisses it for 0, and reports what was offered. The owner window listens for the same
 * numbers, which shows that a choice reaches the caller as a return value and not as a command.
 * The last test does the same with the menu files in the program's resources.
 */
#include "common/XmlMenu.h"
#include "platform/Dialog.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using qxtest::Messages;

namespace {

namespace fs = std::filesystem;

// Entries are numbered upwards from here in document order, those inside sub-menus included, so
// the tests name an entry as an offset from it.
constexpr UINT kFirstCmd = 500;

// A window that owns the menus and notes any command that reaches it.
class CMenuOwner : public CDialog
{
public:
    CMenuOwner()
    {
        // The range has to cover the numbers the tests choose; a command outside it would go
        // unnoticed and the checks for an empty m_heard would pass wrongly.
        MapCommandRange(kFirstCmd, kFirstCmd + 50, &CMenuOwner::OnAnyCommand);
        Create(0);
    }
    void OnAnyCommand(UINT nID) { m_heard.push_back(nID); }
    std::vector<UINT> m_heard;
};

class XmlMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("qx_xml_menu_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString Write(const std::string& bytes) const
    {
        std::ofstream(m_dir / "menu.xml", std::ios::binary) << bytes;
        return CString((m_dir / "menu.xml").string());
    }

    fs::path m_dir;
    CMenuOwner m_owner;
};

using Entries = std::vector<std::pair<UINT, std::string>>;

TEST_F(XmlMenuTest, BuildsEntriesAndSubMenusAndAnswersTheChosenLabel)
{
    // A takes 500, B inside the group 501, and the three entries after the group 502 to 504; the
    // group itself takes no number and is listed with 0. The label is the named attribute, else
    // the element's text, else its tag.
    const CString path = Write("<menu><item name=\"A\"/><group name=\"G\"><item name=\"B\"/></group>"
                               "<item>text label</item><plain/><item name=\"x &amp; y\"/></menu>");
    CXmlMenu menu;
    CString chosen;
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
        [&] { chosen = menu.TrackAt(&m_owner, path, "name", 40, 60, kFirstCmd); }, kFirstCmd + 1);
    // A, then the sub-menu G, then the entries labelled by text, by tag
    // name and by a label with an ampersand shown as one.
    EXPECT_EQ((Entries{{kFirstCmd, "A"}, {0, "G"}, {kFirstCmd + 2, "text label"}, {kFirstCmd + 3, "plain"},
                       {kFirstCmd + 4, "x && y"}}),
              offered.entries);
    EXPECT_EQ((Entries{{kFirstCmd + 1, "B"}}), offered.subEntries);
    EXPECT_EQ(QPoint(40, 60), offered.at);
    EXPECT_STREQ("B", chosen);
    // The owner is told nothing.
    EXPECT_TRUE(m_owner.m_heard.empty());

    // Chosen again, the menu is built afresh with the same numbers.
    qxtest::ChooseInPopup([&] { chosen = menu.TrackAt(&m_owner, path, "name", 0, 0, kFirstCmd); },
                          kFirstCmd + 4);
    // The doubled ampersand is for display only; the answer has the single one of the label.
    EXPECT_STREQ("x & y", chosen);
}

TEST_F(XmlMenuTest, ADismissedMenuOrAMissingFileAnswersNothing)
{
    const CString path = Write("<menu><item name=\"A\"/></menu>");
    CXmlMenu menu;
    // The starting text shows that the call really assigned an empty answer.
    CString chosen = "unchanged";
    const qxtest::OfferedPopup offered =
        qxtest::ChooseInPopup([&] { chosen = menu.TrackAtCursor(&m_owner, path, "name", kFirstCmd); }, 0);
    EXPECT_TRUE(offered.bShown);
    EXPECT_STREQ("", chosen);

    chosen = "unchanged";
    const qxtest::OfferedPopup none = qxtest::ChooseInPopup(
        [&] { chosen = menu.TrackAt(&m_owner, CString((m_dir / "gone.xml").string()), "name", 0, 0, kFirstCmd); },
        kFirstCmd);
    // An entry number is offered as the choice here, but no popup appears to take it.
    EXPECT_FALSE(none.bShown);
    EXPECT_STREQ("", chosen);
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_NE(-1, Messages().Last().Find("gone.xml"));
}

TEST_F(XmlMenuTest, TheEffectsMenuAnswersTheFileFoundFirst)
{
    // The first element (in document order) with a "file" attribute gives
    // the file of every entry after it; entries before it have none.
    const CString path = Write("<effects><item name=\"none\"/><group name=\"Fades\" file=\"fade.css\">"
                               "<item name=\"fadeIn\"/><item name=\"fadeOut\" file=\"other.css\"/></group>"
                               "<item name=\"bounce\" file=\"bounce.css\"/></effects>");
    // fadeOut and bounce have files of their own and still answer fade.css, because the group's
    // attribute comes first in the document. "none" stands before it and gets no file.
    struct Case { UINT nChoose; const char* label; const char* file; };
    const Case cases[] = {
        {kFirstCmd, "none", ""},
        {kFirstCmd + 1, "fadeIn", "fade.css"},
        {kFirstCmd + 2, "fadeOut", "fade.css"},
        {kFirstCmd + 3, "bounce", "fade.css"},
        {0, "", ""},
    };
    // One menu object serves all the cases, so the dismissal at the end also shows that the file
    // of the previous choice is cleared.
    CXmlMenuCSSEfects menu;
    for (const Case& c : cases) {
        CString chosen;
        qxtest::ChooseInPopup([&] { chosen = menu.TrackAt(&m_owner, path, "name", 0, 0, kFirstCmd); }, c.nChoose);
        EXPECT_STREQ(c.label, chosen) << c.nChoose;
        EXPECT_STREQ(c.file, menu.GetChosenFile()) << c.nChoose;
    }
    EXPECT_TRUE(m_owner.m_heard.empty());
}

TEST_F(XmlMenuTest, TheShippedMenusReadWhole)
{
    // The add-syntax menu inserts its labels as they stand, line breaks
    // included; the effects menu names one style sheet.
    const CString language = CString(QX_SOURCE_DIR) + "/resources/program/Bin/language.xml";
    CXmlMenu syntax;
    CString chosen;
    // Offset 6 is the seventh numbered entry, counted through the sub-menus, so inserting an entry
    // before it in the file shifts this choice; the same holds for offset 8 below.
    qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
        [&] { chosen = syntax.TrackAt(&m_owner, language, "name", 0, 0, kFirstCmd); }, kFirstCmd + 6);
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_GT(offered.subEntries.size(), 30u);
    EXPECT_STREQ("if (condition) {\n}", chosen);

    const CString effects = CString(QX_SOURCE_DIR) + "/resources/program/CSS3 Animation Effects/cssmenuitems.xml";
    CXmlMenuCSSEfects css;
    offered = qxtest::ChooseInPopup(
        [&] { chosen = css.TrackAt(&m_owner, effects, "name", 0, 0, kFirstCmd); }, kFirstCmd + 8);
    EXPECT_EQ(0u, Messages().Count());
    EXPECT_STREQ("bounceIn", chosen);
    EXPECT_STREQ("animate.min.css", css.GetChosenFile());
}

} // namespace
