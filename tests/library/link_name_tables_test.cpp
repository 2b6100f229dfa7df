// The symbol-name tables the script editor opens: the ActionScript 1/2 kind
// keeps the caption "Link Names", the ActionScript 3 kind shows "Classes";
// each kind has a sheet of its own.
#include "app/ZivDoc.h"
#include "library/dialogs/LinkNameTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(LinkNameTables, EachKindShowsItsCaptionAndItsSheet)
{
    auto doc = std::make_unique<CZivDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    CLinkNameTableAS1 as1(doc.get());
    CLinkNameTableAS3 as3(doc.get());
    const struct
    {
        CLinkNameTable* pTable;
        BOOL bAS3;
        const char* caption;
    } cases[] = {{&as1, FALSE, "Link Names"}, {&as3, TRUE, "Classes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        CString caption;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetWindowText(caption);
            d.EndDialog(IDCANCEL);
        });
        c.pTable->DoModal();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(c.bAS3, c.pTable->IsAS3());
        EXPECT_EQ(CString(c.caption), caption);
    }
    EXPECT_NE(static_cast<CLinkNameSheet*>(nullptr), as1.GetSheet());
    EXPECT_NE(as1.GetSheet(), as3.GetSheet());
}

} // namespace
