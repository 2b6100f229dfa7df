// The script value record: its defaults, what a peeked token keeps, and its
// display in the compiler tree (kind name, then the text below it).
#include "platform/TreeCtrl.h"
#include "platform/Wnd.h"
#include "script/TokenValue.h"

#include <gtest/gtest.h>

namespace lexer_token_value_test {

namespace {

TEST(TokenValue, DefaultsAndCopy)
{
    CTokenValue value;
    EXPECT_EQ(value.m_nTag, 1);
    EXPECT_EQ(value.m_nKind, CTokenValue::kUndefined);
    EXPECT_EQ(value.Parameter().m_nDefaultKind, CTokenValue::kNoDefault);
    EXPECT_TRUE(value.m_Text.IsEmpty());

    CTokenValue other(CTokenValue::kFloat, "2.5");
    other.Parameter().m_TypeName = "Number";
    value.CopyType(other);
    EXPECT_EQ(value.m_nKind, CTokenValue::kFloat);
    EXPECT_EQ(value.m_Text, "2.5");
    EXPECT_TRUE(value.Parameter().m_TypeName.IsEmpty());
}

TEST(TokenValue, TreeShowsKindThenText)
{
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 100));
    const struct
    {
        int kind;
        const char* label;
    } cases[] = {
        {0, "undefined"}, {1, "null"}, {2, "boolean"}, {3, "integer"}, {4, "string"}, {5, "float"},
        {6, "array"}, {7, "object"}, {8, "char"}, {9, ""}, {10, ""}, {11, "builtin"}, {12, "NaN"},
        {13, "Infinity"}, {14, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        tree.DeleteAllItems();
        CTokenValue value(c.kind, "text");
        HTREEITEM hItem = value.AddToTree(&tree, TVI_ROOT);
        ASSERT_NE(hItem, nullptr);
        EXPECT_EQ(tree.GetItemText(hItem), c.label);
        HTREEITEM hChild = tree.GetChildItem(hItem);
        ASSERT_NE(hChild, nullptr);
        EXPECT_EQ(tree.GetItemText(hChild), "text");
        EXPECT_EQ(tree.GetNextSiblingItem(hChild), nullptr);
        EXPECT_NE(tree.GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
    }
    host.DestroyWindow();
}

} // namespace

}  // namespace lexer_token_value_test
