// The recent-file list: newest first, no path twice, at most its size, each
// entry numbered in the menu, and the menu's entries refreshed in place.
#include "platform/Menu.h"
#include "platform/RecentFileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RecentFileListTest, NewestFirstWithoutRepeatsWithinItsSize)
{
    CRecentFileList list(57616, "Recent File List", "File", 3);
    for (const char* path : {"/p/a.ziv", "/p/b.ziv", "/p/a.ziv", "/q/c.ziv", "/q/d.ziv"})
        list.Add(path);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[0], "/q/d.ziv");
    EXPECT_EQ(list[1], "/q/c.ziv");
    EXPECT_EQ(list[2], "/p/a.ziv");

    // A name that two entries share is shown with its folder; "&" shows as itself.
    list.Add("/q/a.ziv");
    list.Add("/r/x&y.ziv");
    EXPECT_EQ(list.GetDisplayName(0), "&1 x&&y.ziv");
    EXPECT_EQ(list.GetDisplayName(1), "&2 a.ziv");
    list.Add("/p/a.ziv");
    EXPECT_EQ(list.GetDisplayName(0), "&1 /p/a.ziv");
    EXPECT_EQ(list.GetDisplayName(2), "&3 /q/a.ziv");
    list.Remove(0);
    EXPECT_EQ(list.GetDisplayName(1), "&2 a.ziv");
}

// The entries go before Exit with a separator after them; a second refresh
// replaces them, and an emptied list takes them and their separator away.
TEST(RecentFileListTest, MenuEntriesGoBeforeExitAndAreReplaced)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 57600, "&New");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 57665, "E&xit");
    auto ids = [&menu] {
        std::vector<UINT> result;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            result.push_back(menu.GetMenuItemID(i));
        return result;
    };

    CRecentFileList list(57616, "Recent File List", "File", 4);
    list.UpdateMenu(&menu, 57665);
    EXPECT_EQ(ids(), (std::vector<UINT>{57600, 0, 57665}));
    list.Add("/p/a.ziv");
    list.Add("/p/b.ziv");
    list.UpdateMenu(&menu, 57665);
    EXPECT_EQ(ids(), (std::vector<UINT>{57600, 0, 57616, 57617, 0, 57665}));
    CString text;
    menu.GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&1 b.ziv");
    list.Remove(1);
    list.UpdateMenu(&menu, 57665);
    EXPECT_EQ(ids(), (std::vector<UINT>{57600, 0, 57616, 0, 57665}));
    list.Remove(0);
    list.UpdateMenu(&menu, 57665);
    EXPECT_EQ(ids(), (std::vector<UINT>{57600, 0, 57665}));
}

} // namespace
