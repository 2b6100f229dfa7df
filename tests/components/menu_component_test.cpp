// The menu component: its popups and items saved in the project and read
// back whole (nesting, order, texts of any length and with line breaks),
// deep copies, the records of older and damaged files, and the set-up code
// with the menu as an XML literal.
#include "components/ComponentByFrame.h"
#include "components/ComponentFileTest.h"
#include "components/ComponentTestText.h"
#include "components/MenuPopup.h"
#include "components/ShapeMenu.h"
#include "model/KeyFrame.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using qxtest::Messages;
using qxtest::S;

namespace menu_component_test {

using qxtest::ReadBytes;

CMenuTextItem* Text(const char* label, const char* value)
{
    auto* p = new CMenuTextItem;
    p->m_Label = label;
    p->m_Value = value;
    return p;
}

// A sub-menu item over a new sub-menu of the layout with the items.
CMenuPopupItem* Sub(const char* label, const char* value, int orientation, int width,
                    std::initializer_list<CMenuItem*> items)
{
    auto* pPopup = new CSubmenuPopup;
    pPopup->m_Orientation = orientation;
    pPopup->m_ItemWidth = width;
    for (CMenuItem* p : items)
        pPopup->Add(p);
    auto* pItem = new CMenuPopupItem(pPopup);
    pItem->m_Label = label;
    pItem->m_Value = value;
    return pItem;
}

// The whole tree as one text: each popup's class, layout and items.
std::string Describe(const CMenuPopup* pPopup)
{
    if (!pPopup)
        return "none";
    std::string text = std::string(pPopup->GetRuntimeClass()->m_lpszClassName) + " "
                       + std::to_string(pPopup->m_Orientation) + " " + std::to_string(pPopup->m_ItemWidth) + " {";
    for (int i = 0; i < pPopup->GetCount(); ++i) {
        const CMenuItem* p = pPopup->GetAt(i);
        text += std::string(" ") + p->GetRuntimeClass()->m_lpszClassName + "(" + S(p->m_Label) + "|" + S(p->m_Value)
                + ")";
        if (dynamic_cast<const CMenuPopupItem*>(p))
            text += " -> " + Describe(p->GetSubmenu());
    }
    return text + " }";
}

class MenuComponent : public qxtest::ComponentFileTest
{
protected:
    // A menu three levels deep, with texts of every sort, in the first key
    // frame.
    CShapeMenu* PlaceNestedMenu()
    {
        auto* pMain = new CMainmenuPopup;
        pMain->m_Orientation = 1;
        pMain->m_ItemWidth = 120;
        pMain->Add(Text("File\r\nand more", "it's \"quoted\" \\ back"));
        pMain->Add(Sub("Edit", "target", 1, 90,
                       {Text("Copy", "c"),
                        Sub("Deeper", "_blank", 0, 50,
                            {Sub("Deepest", "d", 1, 10, {Text(std::string(3000, 'w').c_str(), "")})}),
                        Text("", "empty label")}));
        // An item of the editor's kind whose sub-menu was never made.
        auto* pBare = new CMenuPopupItem;
        pBare->m_Label = "bare";
        pMain->Add(pBare);
        pMain->Add(Text("<b>Bold</b> & co", "last"));
        auto* pMenu = new CShapeMenu("menu1", pMain);
        pMenu->SetItalic(TRUE);
        pMenu->SetItemHeight(44);
        pMenu->SetText("two\r\nlines");
        EXPECT_TRUE(pMenu->AttachVersion9Clip(doc.get(), TRUE));
        doc->AddShapeParent(pMenu);
        auto* pShape = new CMenuByFrame(pMenu);
        pShape->SetXTranslate(12.5f);
        pShape->SetYTranslate(7);
        pShape->SetWidth(300);
        pShape->SetHeight(44);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pMenu;
    }
};

TEST_F(MenuComponent, NestedMenusReopenWholeAndCopyDeep)
{
    CShapeMenu* pMenu = PlaceNestedMenu();
    const std::string tree = Describe(pMenu->GetMainPopup());
    EXPECT_EQ(pMenu->GetMenuItemCount(), 4);

    // A copy is deep and alike, down to the sub-menu items' values.
    std::unique_ptr<CShapeParent> pClone(pMenu->CloneWithName("menu2"));
    auto* pCopy = dynamic_cast<CShapeMenu*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(S(pCopy->m_strName), "menu2");
    EXPECT_EQ(Describe(pCopy->GetMainPopup()), tree);
    EXPECT_NE(pCopy->GetMainPopup(), pMenu->GetMainPopup());
    EXPECT_NE(pCopy->GetMainPopup()->GetAt(1)->GetSubmenu(), pMenu->GetMainPopup()->GetAt(1)->GetSubmenu());
    EXPECT_TRUE(pCopy->GetItalic());
    EXPECT_EQ(pCopy->GetItemHeight(), 44);
    EXPECT_NE(pCopy->GetClipMovie(), pMenu->GetClipMovie());
    pClone.reset();

    // The stacking levels follow first use, as the editor keeps them.
    doc->GetMainMovie()->NumberParentsByFirstUse();
    doc->m_bSaveCompressed = FALSE;
    const std::string first = Path("first.ziv");
    ASSERT_EQ(doc->OnSave(first.c_str(), 0), 1);
    ASSERT_EQ(doc->OpenProject(first.c_str()), 1) << S(Messages().Last());

    ASSERT_EQ(doc->GetMainMovie()->GetShapeParentCount(), 1);
    auto* pRead = dynamic_cast<CShapeMenu*>(doc->GetMainMovie()->GetShapeParent(0));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(Describe(pRead->GetMainPopup()), tree);
    EXPECT_TRUE(pRead->GetItalic());
    EXPECT_EQ(pRead->GetItemHeight(), 44);
    EXPECT_EQ(S(pRead->GetText()), "two\r\nlines");
    EXPECT_TRUE(pRead->IsVersion9());
    ASSERT_TRUE(pRead->HasClipMovie());
    EXPECT_EQ(S(pRead->GetClipMovie()->m_ClassName), "qx.components.Menu");
    ASSERT_EQ(doc->GetKeyFrame(0)->GetShapeCount(), 1);
    auto* pShape = dynamic_cast<CMenuByFrame*>(doc->GetKeyFrame(0)->GetShape(0));
    ASSERT_NE(pShape, nullptr);
    EXPECT_TRUE(pShape->IsMenu());
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 300.0f);
    EXPECT_FLOAT_EQ(pShape->GetX(), 12.5f);

    const std::string second = Path("second.ziv");
    ASSERT_EQ(doc->OnSave(second.c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

TEST_F(MenuComponent, OlderAndDamagedRecords)
{
    // The menu's own fields: "$it$" from version 106, "$ih$" from 107.
    CShapeMenu menu("m", new CMainmenuPopup);
    menu.SetItalic(TRUE);
    menu.SetItemHeight(25);
    const std::string record = qxtest::DefinitionRecord(*doc, menu);
    const auto without = [&](std::initializer_list<const char*> tags) {
        std::string text = record;
        for (const char* tag : tags) {
            const size_t at = text.find(std::string(tag) + "\r\n");
            text.erase(at, text.find('\n', text.find('\n', at) + 1) + 1 - at);
        }
        return text;
    };
    struct Case
    {
        int version;
        std::string record;
        int italic, height;
    };
    const Case cases[] = {{105, without({"$it$", "$ih$"}), 0, 30},
                          {106, without({"$ih$"}), 1, 30},
                          {107, record, 1, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CShapeMenu read;
        ASSERT_EQ(qxtest::ReadDefinitionRecord(*doc, read, c.record, c.version), 1) << S(Messages().Last());
        EXPECT_EQ(read.GetItalic(), c.italic);
        EXPECT_EQ(read.GetItemHeight(), c.height);
    }
    std::string badItalic = record;
    badItalic.replace(badItalic.find("$it$\r\n1"), 7, "$it$\r\n2");
    CShapeMenu read;
    EXPECT_EQ(qxtest::ReadDefinitionRecord(*doc, read, badItalic, 107), 0);
    EXPECT_EQ(S(Messages().Last()), "bad value for $it$ in CShapeMenu");

    // Whole files: a block end with no block open, a popup without its
    // layout and an item without its label fail the open with their
    // message; a sub-menu block after a plain item is read and dropped.
    PlaceNestedMenu();
    doc->m_bSaveCompressed = FALSE;
    const std::string path = Path("menu.ziv");
    ASSERT_EQ(doc->OnSave(path.c_str(), 0), 1);
    const std::string good = ReadBytes(path);
    struct Damage
    {
        const char* find;
        const char* replace;
        const char* message;   // empty: the file opens
    };
    const Damage damages[] = {
        {"$mpe$\r\n", "$mpe$\r\n$spe$\r\n", "bad value for $spe$ in CZivFile"},
        {"$mpb$\r\n$or$\r\n", "$mpb$\r\n$wi$\r\n", "expected $or$ in CMenuPopup"},
        {"$mti$\r\n$n$\r\nCopy", "$mti$\r\n$v$\r\nCopy", "expected $n$ in CMenuItem"},
        {"$mti$\r\n$n$\r\nCopy\r\n$v$\r\nc\r\n", "$mti$\r\n$n$\r\nCopy\r\n$v$\r\nc\r\n$spb$\r\n$or$\r\n0\r\n$wi$\r\n5\r\n$mti$\r\n$n$\r\nx\r\n$v$\r\ny\r\n$spe$\r\n", ""},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.replace);
        bool bShown = false;
        const int opened = OpenDamaged(path, good, d.find, d.replace, d.message, bShown);
        if (*d.message) {
            EXPECT_EQ(opened, 0);
            EXPECT_TRUE(bShown) << S(Messages().Last());
        } else {
            ASSERT_EQ(opened, 1) << S(Messages().Last());
            auto* pRead = dynamic_cast<CShapeMenu*>(doc->GetMainMovie()->GetShapeParent(0));
            ASSERT_NE(pRead, nullptr);
            const CMenuPopup* pEdit = pRead->GetMainPopup()->GetAt(1)->GetSubmenu();
            ASSERT_NE(pEdit, nullptr);
            EXPECT_EQ(pEdit->GetCount(), 3);
            EXPECT_EQ(S(pEdit->GetAt(1)->m_Label), "Deeper");
        }
    }
}

TEST_F(MenuComponent, SetupCodeHoldsTheMenuAsXml)
{
    auto* pMain = new CMainmenuPopup;
    CShapeMenu menu("m", pMain);
    menu.SetFontAlias("Sans");
    menu.SetFontSize(12);
    menu.SetTextColor(RGB(255, 0, 16));
    menu.SetFontWeight(700);
    menu.SetItemHeight(24);

    // An empty menu: nothing between the data lines.
    CString code;
    menu.WriteAS3Setup(code, 300, 40, "");
    EXPECT_EQ(S(code),
              "_orientation = 1; \r\n"
              "listItem.setSize(100,24); \r\n"
              "listItem.label.defaultTextFormat = new TextFormat(\"Sans\",12,0xff0010,1,0);\r\n"
              "if (subStyle)\r\n{\r\n"
              "subStyle.listItem.label.defaultTextFormat = new TextFormat(\"Sans\",12,0xff0010,1,0);\r\n}\r\n"
              "subHeight = 24; \r\n"
              "var menuData:XML = \r\n<data>\r\n</data>; \r\nsetDataXML(menuData);\r\n");

    // A vertical bar with the skin's statements, texts that the literal and
    // the XML must carry unchanged, and sub-menus of both layouts (the
    // script numbers them the other way round).
    pMain->m_Orientation = 1;
    pMain->m_ItemWidth = 80;
    menu.SetItalic(TRUE);
    pMain->Add(Text("it's", "say \"hi\" \\o/"));
    pMain->Add(Text("<b>Bold</b> & co", "line\r\nbreak"));
    pMain->Add(Sub("More", "_blank", 1, 70, {Text("a", "1"), Sub("Across", "x", 0, 40, {Text("b", "2")})}));
    code.Empty();
    menu.WriteAS3Setup(code, 300, 40, "colors = c;");
    EXPECT_EQ(S(code),
              "_orientation = 0; \r\n"
              "colors = c; \r\n"
              "listItem.setSize(80,24); \r\n"
              "listItem.label.defaultTextFormat = new TextFormat(\"Sans\",12,0xff0010,1,1);\r\n"
              "if (subStyle)\r\n{\r\n"
              "subStyle.listItem.label.defaultTextFormat = new TextFormat(\"Sans\",12,0xff0010,1,1);\r\n}\r\n"
              "subHeight = 24; \r\n"
              "var menuData:XML = \r\n<data>\r\n"
              "<item label='it\\'s' value='say \\\"hi\\\" \\\\o/' />\r\n"
              "<item label='&lt;b&gt;Bold&lt;/b&gt; &amp; co' value='line&#13;&#10;break' />\r\n"
              "<item label='More' value='_blank' orientation='0' subwidth='70'>\r\n"
              "<item label='a' value='1' />\r\n"
              "<item label='Across' value='x' orientation='1' subwidth='40'>\r\n"
              "<item label='b' value='2' />\r\n"
              "</item>\r\n"
              "</item>\r\n"
              "</data>; \r\nsetDataXML(menuData);\r\n");
}

} // namespace menu_component_test
