// The tree component: its elements saved in the project and read back whole
// (nesting, order, labels and ids of any length and with line breaks), deep
// copies, the records of damaged files, and the set-up code with the tree
// as an XML literal.
#include "components/ComponentByFrame.h"
#include "components/ComponentFileTest.h"
#include "components/ComponentTestText.h"
#include "components/ShapeTree.h"
#include "components/TreeComponentItem.h"
#include "model/KeyFrame.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using qxtest::Messages;
using qxtest::S;

namespace tree_component_test {

using qxtest::ReadBytes;

// An element with the children.
CTreeComponentTreeItem* Element(const std::string& label, const char* id,
                                std::initializer_list<CTreeComponentTreeItem*> children = {})
{
    // The text behind both pointers need only live until the constructor returns: the tests pass
    // c_str() of temporaries.
    auto* p = new CTreeComponentTreeItem(label.c_str(), id);
    for (CTreeComponentTreeItem* pChild : children)
        p->AddChild(pChild);
    return p;
}

// The elements as one text: label|id and the children in braces; also
// checks that every child knows its parent.
std::string Describe(const CTreeComponentTreeItem* p)
{
    // A tree without a root becomes text too, so a failed comparison prints it and the test
    // doesn't read through null.
    if (!p)
        return "none";
    std::string text = S(p->m_Label) + "|" + S(p->m_Id);
    if (p->GetChildCount() == 0)
        return text;
    // Braces appear only round children, so nesting shows in the text: a with the one child a1
    // gives a|1{a1|11}, while two siblings give a|1,a1|11 inside their parent's braces.
    text += "{";
    for (int i = 0; i < p->GetChildCount(); ++i) {
        EXPECT_EQ(p->GetChild(i)->m_Parent, p);
        text += (i ? "," : "") + Describe(p->GetChild(i));
    }
    return text + "}";
}

// Both helpers hand back borrowed pointers into doc. SaveAndOpen opens the file into the same
// document, so a pointer from Place must not be used after it; what a test compares later is taken
// as text beforehand.
class TreeComponent : public qxtest::ComponentFileTest
{
protected:
    CShapeTree* Place(CTreeComponentTreeItem* pRoot, BOOL bItalic)
    {
        auto* pTree = new CShapeTree("tree1", pRoot);
        pTree->SetItalic(bItalic);
        EXPECT_TRUE(pTree->AttachVersion9Clip(doc.get(), TRUE));
        doc->AddShapeParent(pTree);
        auto* pShape = new CTreeByFrame(pTree);
        pShape->SetXTranslate(10);
        pShape->SetYTranslate(20);
        pShape->SetWidth(120);
        pShape->SetHeight(200);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pTree;
    }
    // Saves and opens the project; the tree read back.
    CShapeTree* SaveAndOpen(const char* name)
    {
        // The parents are numbered here before the first save only. The second save in the round
        // trip goes without this call and must still give the same bytes.
        doc->GetMainMovie()->NumberParentsByFirstUse();
        doc->m_bSaveCompressed = FALSE;
        const std::string path = Path(name);
        EXPECT_EQ(doc->OnSave(path.c_str(), 0), 1);
        EXPECT_EQ(doc->OpenProject(path.c_str()), 1) << S(Messages().Last());
        // Exactly one definition may come back. Another count, or a definition of another type,
        // gives null, which the caller asserts on.
        return doc->GetMainMovie()->GetShapeParentCount() == 1
                   ? dynamic_cast<CShapeTree*>(doc->GetMainMovie()->GetShapeParent(0))
                   : nullptr;
    }
};

TEST_F(TreeComponent, TreesReopenWholeAndCopyDeep)
{
    const struct Case
    {
        // A factory and not a finished tree, so that each case's elements are made only when its
        // own document is ready to take them.
        const char* name;
        std::function<CTreeComponentTreeItem*()> make;
        BOOL bItalic;
    } cases[] = {
        {"a new tree", [] { return CShapeTree::NewRoot(); }, FALSE},
        {"three levels",
         [] {
             return Element("root label", "0",
                            {Element("a", "1", {Element("a1", "11", {Element("a11", "111")}), Element("a2", "12")}),
                             Element("b", "2"), Element("c", "3", {Element("c1", "31")})});
         },
         TRUE},
        {"texts of every sort",
         [] {
             // Quotes, a backslash, a line break and markup, then a label of 3000 characters with
             // an empty id, and an empty label with an id of 300. The temporary behind c_str()
             // lives until the return statement ends, so the pointer holds while the elements are
             // built.
             return Element("it's \"quoted\" \\ back", "id'0",
                            {Element("two\r\nlines", "<b>&</b>"), Element(std::string(3000, 'w'), ""),
                             Element("", std::string(300, 'i').c_str())});
         },
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The document still holds the tree read back by the case before; left there, it would be
        // saved as a second definition and SaveAndOpen would give null.
        doc->DeleteContents();
        ASSERT_TRUE(doc->OnNewDocument());
        CShapeTree* pTree = Place(c.make(), c.bItalic);
        const std::string tree = Describe(pTree->GetRootItem());
        CString code;
        pTree->WriteAS3Setup(code, 120, 200, "");

        // A copy is deep and alike.
        std::unique_ptr<CShapeParent> pClone(pTree->CloneWithName("tree2"));
        auto* pCopy = dynamic_cast<CShapeTree*>(pClone.get());
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(S(pCopy->m_strName), "tree2");
        EXPECT_EQ(Describe(pCopy->GetRootItem()), tree);
        // Equal texts would also come from two trees sharing one root, so the pointers have to
        // differ as well.
        EXPECT_NE(pCopy->GetRootItem(), pTree->GetRootItem());
        EXPECT_EQ(pCopy->GetItalic(), c.bItalic);
        // The copy goes before the save, so the original must still be whole after its copy's
        // destruction when it is written and compared below.
        pClone.reset();

        CShapeTree* pRead = SaveAndOpen("first.ziv");
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(Describe(pRead->GetRootItem()), tree);
        EXPECT_EQ(pRead->GetItalic(), c.bItalic);
        EXPECT_TRUE(pRead->IsVersion9());
        ASSERT_TRUE(pRead->HasClipMovie());
        EXPECT_EQ(S(pRead->GetClipMovie()->m_ClassName), "qx.components.Tree");
        CString readCode;
        pRead->WriteAS3Setup(readCode, 120, 200, "");
        EXPECT_EQ(S(readCode), S(code));
        ASSERT_EQ(doc->GetKeyFrame(0)->GetShapeCount(), 1);
        auto* pShape = dynamic_cast<CTreeByFrame*>(doc->GetKeyFrame(0)->GetShape(0));
        ASSERT_NE(pShape, nullptr);
        EXPECT_TRUE(pShape->IsTree());
        EXPECT_FLOAT_EQ(pShape->GetHeight(), 200.0f);

        // Written again, the same bytes.
        const std::string first = ReadBytes(Path("first.ziv"));
        // This save writes the document as it was read back, so a value lost, changed or reordered
        // by the reading shows up as a difference in the bytes.
        ASSERT_EQ(doc->OnSave(Path("second.ziv").c_str(), 0), 1);
        EXPECT_EQ(ReadBytes(Path("second.ziv")), first);
    }
}

TEST_F(TreeComponent, DamagedRecordsFailTheOpen)
{
    CShapeTree tree("t", CShapeTree::NewRoot());
    // Italic is written as 1, which the search below needs: if the text were not found, replace
    // would be given npos and throw.
    tree.SetItalic(TRUE);
    std::string badItalic = qxtest::DefinitionRecord(*doc, tree);
    // Seven characters are replaced: four of the tag, two of the line break and the digit. The
    // result differs from a good record only in the value 2.
    badItalic.replace(badItalic.find("$it$\r\n1"), 7, "$it$\r\n2");
    CShapeTree read;
    EXPECT_EQ(qxtest::ReadDefinitionRecord(*doc, read, badItalic, 110), 0);
    EXPECT_EQ(S(Messages().Last()), "bad value for $it$ in CShapeTree");

    // The leaf labelled b is there for the last two damages, which look for that label; no other
    // element has it.
    Place(Element("root label", "0", {Element("a", "1", {Element("a1", "11")}), Element("b", "2")}), FALSE);
    // The damages are searched for and replaced as plain text in the saved bytes, so the file must
    // not be compressed.
    doc->m_bSaveCompressed = FALSE;
    const std::string path = Path("tree.ziv");
    ASSERT_EQ(doc->OnSave(path.c_str(), 0), 1);
    const std::string good = ReadBytes(path);
    struct Damage
    {
        const char* find;
        const char* replace;
        const char* message;
    };
    // The first four leave the elements' own records whole and add a surplus record at the tree's
    // end, reported under CZivFile. The last three put a wrong tag where a certain one is due, and
    // the message names the class that expected it.
    const Damage damages[] = {
        // Element records outside a tree's block, a block end too many, a
        // second root, and elements without their fields.
        {"$tre$\r\n", "$tre$\r\n$tci$\r\n$n$\r\nx\r\n$v$\r\ny\r\n", "bad value for $tci$ in CZivFile"},
        {"$tre$\r\n", "$tce$\r\n$tre$\r\n", "bad value for $tce$ in CZivFile"},
        {"$tre$\r\n", "$tre$\r\n$tre$\r\n", "bad value for $tre$ in CZivFile"},
        {"$tre$\r\n", "$tre$\r\n$trb$\r\n$tci$\r\n$n$\r\nx\r\n$v$\r\ny\r\n$tce$\r\n$tre$\r\n",
         "bad value for $trb$ in CZivFile"},
        {"$trb$\r\n$tci$\r\n", "$trb$\r\n$tcx$\r\n", "expected $tci$ in CShapeTree"},
        {"$tci$\r\n$n$\r\nb\r\n", "$tci$\r\n$v$\r\nb\r\n", "expected $n$ in CTreeComponentTreeItem"},
        {"$n$\r\nb\r\n$v$\r\n", "$n$\r\nb\r\n$w$\r\n", "expected $v$ in CTreeComponentTreeItem"},
    };
    for (const Damage& d : damages) {
        // The replacement names the case, since the first four share the same search text.
        SCOPED_TRACE(d.replace);
        bool bShown = false;
        // Each damage starts from the good bytes, so they never add up. The failed open and the
        // message are checked apart.
        EXPECT_EQ(OpenDamaged(path, good, d.find, d.replace, d.message, bShown), 0);
        EXPECT_TRUE(bShown) << S(Messages().Last());
    }
}

TEST_F(TreeComponent, SetupCodeHoldsTheTreeAsXml)
{
    CShapeTree tree("t", CShapeTree::NewRoot());
    tree.SetFontAlias("Sans");
    tree.SetFontSize(12);
    // RGB keeps red in the lowest byte, so this colour is the number 0x1000ff; the code must hold
    // it turned round, as 0xff0010.
    tree.SetTextColor(RGB(255, 0, 16));
    CString code;
    // The sizes are cut and not rounded: 120.9 comes out as 120.
    tree.WriteAS3Setup(code, 120.9f, 200.2f, "");
    EXPECT_EQ(S(code),
              "htmlLabels = true; \r\n"
              "setSize(120,200); \r\n"
              "listItem.label.defaultTextFormat = new TextFormat(\"Sans\",12,0xff0010,0,0);\r\n"
              "var treeData:XML = \r\n<data>\r\n"
              "<item label='root label' id='0'>\r\n</item>\r\n"
              "</data>; \r\n"
              "setDataXML(treeData, false); \r\n"
              "expand('id', '0', true); \r\n");

    // Texts that the literal and the XML carry unchanged; the root's id
    // stands in a string literal too.
    tree.SetRootItem(Element("it's", "r'1\\", {Element("<b>B</b> & c", "say \"hi\"", {Element("x", "line\r\nbreak")})}));
    // Italic and the weight of 700 turn the last two arguments of TextFormat, bold and italic,
    // from 0,0 into 1,1.
    tree.SetItalic(TRUE);
    tree.SetFontWeight(700);
    // Emptied so that the comparison below sees the second call's text alone.
    code.Empty();
    // The last argument becomes the first line of the code; the empty one above added no line.
    tree.WriteAS3Setup(code, 80, 90, "colors = c;");
    EXPECT_EQ(S(code),
              "colors = c; \r\n"
              "htmlLabels = true; \r\n"
              "setSize(80,90); \r\n"
              "listItem.label.defaultTextFormat = new TextFormat(\"Sans\",12,0xff0010,1,1);\r\n"
              "var treeData:XML = \r\n<data>\r\n"
              "<item label='it\\'s' id='r\\'1\\\\'>\r\n"
              "<item label='&lt;b&gt;B&lt;/b&gt; &amp; c' id='say \\\"hi\\\"'>\r\n"
              "<item label='x' id='line&#13;&#10;break'>\r\n</item>\r\n"
              "</item>\r\n"
              "</item>\r\n"
              "</data>; \r\n"
              "setDataXML(treeData, false); \r\n"
              "expand('id', 'r\\'1\\\\', true); \r\n");
}

} // namespace tree_component_test
