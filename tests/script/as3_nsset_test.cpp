// The namespace sets of run-time names: which namespaces each kind of set
// holds, in which order, for frame scripts and class files, by version,
// imports and ancestors; and how the writer hands out their indexes.
#include "script/as3/As3BuildState.h"
#include "as3_name_support.h"

#include "script/as3/NssetMapping.h"
#include "script/as3/ScriptContainer.h"

namespace as3_nsset_test {

namespace {

using qxtest::AS3NameTest;

class AS3NssetTest : public AS3NameTest
{
protected:
    // The namespaces of the mapping's set, built into the pools.
    std::vector<std::string> Built(CNssetMapping* pMapping)
    {
        mappings.emplace_back(pMapping);
        pMapping->Build(docState.get(), pools);
        std::vector<std::string> out;
        for (const CNamespaceAS3* pNs : pools.GetNsset(pMapping->m_nNssetIndex)->m_Namespaces)
            out.push_back(qxtest::NamespaceText(pNs->m_nKind, pNs->m_strName));
        return out;
    }

    std::vector<std::unique_ptr<CNssetMapping>> mappings;
    const std::string builtin = std::string("ns:") + kQxBuiltinNamespaceUri;
};

using Names = std::vector<std::string>;

TEST_F(AS3NssetTest, SingleNamespaceSets)
{
    EXPECT_EQ(Names{"private"}, Built(new CPackageNsset("private", 1)));
    EXPECT_EQ(Names{"pkg:flash.display"}, Built(new CPackageNsset("flash.display", 2)));
    EXPECT_EQ(Names{"pkg:"}, Built(new CSymbolNsset(3)));
    EXPECT_EQ(Names{"internal:doc_ziv"}, Built(new CDocumentNsset(4)));
}

TEST_F(AS3NssetTest, FrameScriptInstanceSetByVersionAndImports)
{
    CScriptContainer script(&frameScript);
    const Names version10 = {
        "private", "pkg:", "private", "internal:", builtin, "pkg:adobe.utils", "pkg:flash.accessibility",
        "pkg:flash.desktop", "pkg:flash.display", "pkg:flash.errors", "pkg:flash.events", "pkg:flash.external",
        "pkg:flash.filters", "pkg:flash.geom", "pkg:flash.media", "pkg:flash.net", "pkg:flash.printing",
        "pkg:flash.profiler", "pkg:flash.sampler", "pkg:flash.system", "pkg:flash.text", "pkg:flash.text.engine",
        "pkg:flash.ui", "pkg:flash.utils", "pkg:flash.xml", "protected:", "sprot:",
        "sprot:flash.display:MovieClip", "sprot:flash.display:Sprite", "sprot:flash.display:DisplayObjectContainer",
        "sprot:flash.display:InteractiveObject", "sprot:flash.display:DisplayObject",
        "sprot:flash.events:EventDispatcher", "sprot:Object", "pkg:__AS3__.vec"};
    // The first namespace is the private namespace "*": the pool writes it
    // with its name, which the text above leaves out.
    EXPECT_EQ(version10, Built(new CInstanceNsset("", "", "flash.display.MovieClip", "", "", &script, 1)));

    doc->m_nSwfVersion = 9;
    const Names version9 = Built(new CInstanceNsset("", "", "flash.display.MovieClip", "", "", &script, 2));
    for (const char* absent : {"pkg:flash.desktop", "pkg:flash.profiler", "pkg:flash.sampler",
                               "pkg:flash.text.engine", "pkg:__AS3__.vec"})
        EXPECT_EQ(0, std::count(version9.begin(), version9.end(), absent)) << absent;
    EXPECT_EQ(version10.size() - 5, version9.size());

    // With imports flash.text moves to the front and each import's package
    // comes last, a package already in the set a second time.
    frameScript.AddPackageImport("flash.display", "Sprite", 0);
    frameScript.AddPackageImport("com.tools", "Knife", 0);
    const Names imported = Built(new CInstanceNsset("", "", "flash.display.MovieClip", "", "", &script, 3));
    EXPECT_EQ("pkg:flash.text", imported[2]);
    EXPECT_EQ(1, std::count(imported.begin(), imported.end(), "pkg:flash.text"));
    EXPECT_EQ(2, std::count(imported.begin(), imported.end(), "pkg:flash.display"));
    EXPECT_EQ("pkg:com.tools", imported.back());

    // The single imported package goes after flash.text and is not repeated at the end.
    auto* pWithPackage = new CInstanceNsset("", "", "flash.display.MovieClip", "", "", &script, 4);
    pWithPackage->SetImportedPackage("com.tools");
    const Names single = Built(pWithPackage);
    EXPECT_EQ("pkg:com.tools", single[3]);
    EXPECT_EQ(1, std::count(single.begin(), single.end(), "pkg:com.tools"));
}

TEST_F(AS3NssetTest, BaseClassesOfProgramClasses)
{
    // game.Ball extends game.Base, which extends flash.display.Sprite: a
    // timeline class extending Ball sees Ball and Base, not Sprite twice.
    pBase->m_BaseName = "Sprite";
    pBase->m_BasePackage = "flash.display";
    CScriptContainer script(&frameScript);
    const Names set = Built(new CInstanceNsset("Level", "doc_ziv", "game.Ball", "", "", &script, 1));
    const auto at = std::find(set.begin(), set.end(), "sprot:doc_ziv:Level");
    ASSERT_NE(set.end(), at);
    EXPECT_EQ((Names{"sprot:doc_ziv:Level", "sprot:game:Ball", "sprot:game:Base", "sprot:flash.display:MovieClip"}),
              Names(at, at + 4));
    // The timeline package is the class's own: public and internal names of it.
    EXPECT_EQ((Names{"pkg:doc_ziv", "internal:doc_ziv"}), Names(set.begin() + 3, set.begin() + 5));

    const Names sprite = Built(new CInstanceNsset("Clip", "", "flash.display.Sprite", "", "", &script, 2));
    const auto atClip = std::find(sprite.begin(), sprite.end(), "sprot:Clip");
    ASSERT_NE(sprite.end(), atClip);
    EXPECT_EQ("sprot:flash.display:MovieClip", *(atClip + 1));
}

TEST_F(AS3NssetTest, ClassFileSets)
{
    // A class file of game.Ball (base game.Base, base flash.utils.Proxy).
    pBase->m_BaseName = "Proxy";
    pBase->m_BasePackage = "flash.utils";
    CPackageAS3 package("game");
    CPackageFile file(pBall->m_SymbolHolder, &package, "Ball");
    pBall->m_SymbolHolder->AddPackageImport("flash.events", "Event", 0);
    EXPECT_EQ((Names{"private", "pkg:", "sprot:game:Ball", "protected:game:Ball", "pkg:game", "internal:game",
                     "sprot:game:Base", "sprot:flash.utils:Proxy", "sprot:Object", "private", builtin,
                     "pkg:flash.events", "pkg:__AS3__.vec"}),
              Built(new CInstanceNsset("Ball", "game", "game.Base", "", "", &file, 1)));
    EXPECT_EQ((Names{"private", "pkg:", "sprot:game:Ball", "protected:game:Ball", "internal:game",
                     "sprot:game:Base", "sprot:flash.utils:Proxy", builtin, "sprot:Object"}),
              Built(new CArrayNsset("Ball", "game", "game.Base", "", "", &file, 2)));
    // Without Proxy among the ancestors the two interfaces close the set.
    pBase->m_BaseName.Empty();
    pBase->m_BasePackage.Empty();
    const Names plain = Built(new CArrayNsset("Ball", "game", "game.Base", "", "", &file, 3));
    EXPECT_EQ((Names{"ns:flash.display:IBitmapDrawable", "ns:flash.events:IEventDispatcher"}),
              Names(plain.end() - 2, plain.end()));
}

TEST_F(AS3NssetTest, ArraySetOfFrameScriptsHasNoPlayerPackagesBeforeVersion10)
{
    CScriptContainer script(&frameScript);
    doc->m_nSwfVersion = 9;
    const Names set = Built(new CArrayNsset("", "", "flash.display.MovieClip", "", "", &script, 1));
    EXPECT_EQ((Names{"private", "pkg:", "internal:", "protected:", "sprot:", "sprot:flash.display:MovieClip"}),
              Names(set.begin(), set.begin() + 6));
    EXPECT_EQ(0, std::count(set.begin(), set.end(), builtin));
    doc->m_nSwfVersion = 10;
    const Names ten = Built(new CArrayNsset("", "", "flash.display.MovieClip", "", "", &script, 2));
    EXPECT_EQ(1, std::count(ten.begin(), ten.end(), builtin));
    EXPECT_EQ(0, std::count(ten.begin(), ten.end(), "pkg:flash.text"));
    EXPECT_EQ(1, std::count(ten.begin(), ten.end(), "pkg:flash.text.engine"));
}

TEST_F(AS3NssetTest, BuildingTwiceKeepsTheSet)
{
    CScriptContainer script(&frameScript);
    auto* pMapping = new CInstanceNsset("", "", "", "", "", &script, 1);
    const Names once = Built(pMapping);
    frameScript.AddPackageImport("com.tools", "Knife", 0);
    pMapping->Build(docState.get(), pools);
    std::vector<std::string> again;
    for (const CNamespaceAS3* pNs : pools.GetNsset(1)->m_Namespaces)
        again.push_back(qxtest::NamespaceText(pNs->m_nKind, pNs->m_strName));
    EXPECT_EQ(once, again);
}

TEST_F(AS3NssetTest, WriterHandsOutOneIndexPerKindAndIdentity)
{
    InFrameScript(nullptr);
    auto pA = std::make_unique<Cexpr_identifier>(1, CString("a"));
    auto pB = std::make_unique<Cexpr_identifier>(1, CString("b"));
    const int instance = writer.GetNssetIndex(pA.get(), kAbcNssetInstance);
    EXPECT_EQ(1, instance);
    EXPECT_EQ(instance, first.GetNssetIndex(pB.get(), kAbcNssetInstance));
    const int array = writer.GetNssetIndex(pA.get(), kAbcNssetArray);
    EXPECT_EQ(2, array);
    EXPECT_EQ(3, writer.GetPackageNamespace("flash.display"));
    EXPECT_EQ(3, writer.GetPackageNamespace("flash.display"));
    EXPECT_EQ(4, writer.GetNssetIndex(nullptr, kAbcNssetDocument));
    // Inside a class an array access uses the class's instance set.
    InClass(pBall);
    const int ball = writer.GetNssetIndex(pA.get(), kAbcNssetInstance);
    EXPECT_EQ(5, ball);
    EXPECT_EQ(ball, writer.GetNssetIndex(pA.get(), kAbcNssetArray));

    // Built in index order, each at its index.
    docState->BuildNssetMappings(pools);
    ASSERT_EQ(6, pools.GetNssetCount());
    EXPECT_EQ(kAbcNssetArray, pools.GetNsset(2)->m_nOrigin);
    EXPECT_EQ(kAbcNssetPackage, pools.GetNsset(3)->m_nOrigin);
    EXPECT_EQ(kAbcNssetDocument, pools.GetNsset(4)->m_nOrigin);
}

} // namespace

}  // namespace as3_nsset_test
