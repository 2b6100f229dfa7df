// The "Syntax" window of the script editor: the dictionary's 427 entries
// under their categories, in order, with only the root expanded; a click on
// an entry changes nothing.
#include "app/ScriptDictionaryDlg.h"
#include "script/dictionary/ScriptDictionary.h"
#include "support/ListWindowClicks.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Walks the dictionary tree by first child and next sibling, and counts the entries below an item.
// A child with children of its own is a category: it adds its entries but isn't counted itself. An
// item without children gives 0. The tests use this to compare the tree in the dialog with the
// size of the stored table.
int CountBelow(CTreeCtrl& tree, HTREEITEM hItem)
{
    int n = 0;
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        n += tree.GetChildItem(h) ? CountBelow(tree, h) : 1;
    return n;
}

// Direct children with their entry counts, in tree order. Pairs in a vector rather than a map,
// since the name "Object" occurs twice at the top level.
std::vector<std::pair<std::string, int>> Children(CTreeCtrl& tree, HTREEITEM hItem)
{
    std::vector<std::pair<std::string, int>> out;
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        out.emplace_back(static_cast<const char*>(tree.GetItemText(h)), CountBelow(tree, h));
    return out;
}

std::vector<std::string> Texts(CTreeCtrl& tree, HTREEITEM hItem)
{
    std::vector<std::string> out;
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        out.emplace_back(static_cast<const char*>(tree.GetItemText(h)));
    return out;
}

TEST(ScriptDictionary, HoldsFourHundredTwentySevenEntries)
{
    std::size_t count = 0;
    const QxDictionaryEntry* pEntries = QxGetScriptDictionary(&count);
    // Stops the test on a wrong count, so that index 426 below stays inside the table.
    ASSERT_EQ(427u, count);
    EXPECT_STREQ("duplicateMovieClip(myMovieClip, \"newname\", depth);", pEntries[0].text);
    EXPECT_STREQ("myObject.unWatch(\"property\");", pEntries[426].text);
}

TEST(ScriptDictionary, TheWindowShowsTheCategoriesInOrderAndChangesNothing)
{
    qxtest::ProgramWindow window;
    using Rows = std::vector<std::pair<std::string, int>>;
    Rows top, flashMx;
    std::vector<std::string> lastObject, date, operators;
    // These flags and rootData start at the opposite of what is expected, so the checks fail if
    // the driver never runs.
    bool rootExpanded = false, categoryExpanded = true;
    DWORD_PTR rootData = 1;
    std::string caption;
    // Installed before DoModal, since the dialog can be inspected only while it is open. The
    // results go into the locals above and are mostly compared after it closes.
    CDialog::SetModalDriver([&](CDialog& d) {
        CTreeCtrl& tree = dynamic_cast<CScriptDictionary&>(d).GetTree();
        CString text;
        d.GetWindowText(text);
        caption = static_cast<const char*>(text);
        HTREEITEM hRoot = tree.GetRootItem();
        ASSERT_NE(nullptr, hRoot);
        EXPECT_EQ(CString("Syntax"), tree.GetItemText(hRoot));
        EXPECT_EQ(nullptr, tree.GetNextSiblingItem(hRoot));
        rootData = tree.GetItemData(hRoot);
        rootExpanded = (tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        top = Children(tree, hRoot);
        HTREEITEM hCategory = tree.GetChildItem(hRoot);
        // Read before the category is expanded for the click further down.
        categoryExpanded = (tree.GetItemState(hCategory, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        HTREEITEM hLast = nullptr;
        for (HTREEITEM h = hCategory; h; h = tree.GetNextSiblingItem(h)) {
            const CString name = tree.GetItemText(h);
            if (name == "Flash MX")
                flashMx = Children(tree, h);
            else if (name == "Date")
                date = Texts(tree, h);
            else if (name == "Operators")
                operators = Texts(tree, h);
            // After the loop this is the last category. It has to be found by position, because
            // its name "Object" also belongs to an earlier one.
            hLast = h;
        }
        lastObject = Texts(tree, hLast);
        // A click on an entry selects it and nothing else happens.
        tree.Expand(hCategory, TVE_EXPAND);
        // The category was expanded first so that its first entry has a row to click.
        qxtest::ClickTreeEntry(&tree, tree.GetChildItem(hCategory));
        EXPECT_EQ(tree.GetChildItem(hCategory), tree.GetSelectedItem());
        // Compares names, order and counts with those taken before the click.
        EXPECT_EQ(top, Children(tree, hRoot));
        d.EndDialog(IDCANCEL);
    });
    CScriptDictionary dlg;
    dlg.DoModal();
    // The driver refers to this test's locals and must not outlive them.
    CDialog::SetModalDriver(nullptr);

    EXPECT_EQ("Syntax", caption);
    EXPECT_EQ(0u, rootData);
    EXPECT_TRUE(rootExpanded);
    EXPECT_FALSE(categoryExpanded);
    // The counts add up to 427, the size of the table, so no entry is lost or shown twice
    // unnoticed. Flash MX contributes 154 through its subcategories, which aren't counted
    // themselves.
    EXPECT_EQ((Rows{{"Actions", 17}, {"Array", 16}, {"Color", 3}, {"Control/Looping", 7}, {"Date", 40},
                    {"Functions", 2}, {"Key", 17}, {"Math", 25}, {"Miscellaneous", 7}, {"Mouse", 2},
                    {"MovieClip", 46}, {"Object", 7}, {"Operators", 26}, {"Sound", 15}, {"String", 14},
                    {"XML", 27}, {"Flash MX", 154}, {"Object", 2}}),
              top);
    // These add up to the 154 shown for Flash MX above.
    EXPECT_EQ((Rows{{"Functions", 2}, {"LoadVars", 10}, {"MovieClip", 37}, {"Miscellaneous", 2}, {"Mouse", 2},
                    {"SharedObject", 5}, {"Sound", 1}, {"Stage", 4}, {"System.capabilities", 14},
                    {"TextField", 59}, {"TextFormat", 18}}),
              flashMx);
    EXPECT_EQ((std::vector<std::string>{"myObject.watch(\"property\", callback [, userdata]);",
                                        "myObject.unWatch(\"property\");"}),
              lastObject);
    // Texts as stored, slips included.
    ASSERT_GE(date.size(), 4u);
    // The same text stands in two neighbouring rows, and both must be kept.
    EXPECT_EQ("myDate.getDate();", date[2]);
    EXPECT_EQ("myDate.getDate();", date[3]);
    // Only the presence of this entry is checked, not its place.
    EXPECT_NE(std::find(operators.begin(), operators.end(), "|| (logical or)"), operators.end());
}

} // namespace
