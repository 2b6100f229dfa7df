// The document's ActionScript 3 class registry as the back end uses it:
// the player's classes at its head with their base chains, the subclass
// and interface questions, and the definition order of the movie's
// classes (every class behind its base).
#include "app/ZivDoc.h"
#include "script/as3/As3BuildState.h"
#include "script/abc/ClassOrder.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/SymbolHolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace as3_class_order_test {

namespace {

struct Registry
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    explicit Registry(int nSwfVersion = 9)
    {
        doc.m_nSwfVersion = nSwfVersion;
        docState.BuildBuiltinClassHierarchy();
    }
    // A class of the movie, with its symbol table, registered behind the
    // ones before it.
    CClassHierarchy* Add(const char* pszName, const char* pszPackage, const char* pszBase, const char* pszBasePackage)
    {
        auto* pClass = new CClassHierarchy(pszName, pszPackage, pszBase, pszBasePackage);
        pClass->m_SymbolHolder = new CSymbolHolder(pszName, pszPackage);
        docState.RegisterAS3Class(pClass);
        return pClass;
    }
    // The same, its base written "pkg:Name", "Name" (top level) or "" (none).
    CClassHierarchy* AddInGame(const char* pszName, const std::string& base)
    {
        const size_t colon = base.find(':');
        const std::string basePackage = colon == std::string::npos ? "" : base.substr(0, colon);
        const std::string baseName = colon == std::string::npos ? base : base.substr(colon + 1);
        return Add(pszName, "game", baseName.c_str(), basePackage.c_str());
    }
    std::string Order()
    {
        std::string names;
        const int count = docState.OrderAS3Classes();
        EXPECT_EQ(count, docState.GetOrderedClassCount());
        for (int i = 0; i < count; ++i)
            names += (i ? " " : "") + std::string(docState.GetOrderedClass(i)->m_ClassName);
        return names;
    }
};

TEST(AS3ClassRegistry, ThePlayersClassesGiveTheBaseChains)
{
    Registry r;
    ASSERT_EQ(kQxBuiltinAS3ClassCount, r.docState.m_AS3Records[CAs3BuildState::as3ClassHierarchy].GetSize());

    struct Case
    {
        const char* pszClass;
        const char* pszPackage;
        const char* pszBase;
        const char* pszBasePackage;
        bool bSubclass;
    };
    const Case cases[] = {
        {"MovieClip", "flash.display", "DisplayObject", "flash.display", true},
        {"MovieClip", "flash.display", "EventDispatcher", "flash.events", true},
        {"Video", "flash.media", "DisplayObject", "flash.display", true},
        {"IOErrorEvent", "flash.events", "TextEvent", "flash.events", true},
        {"SecurityErrorEvent", "flash.events", "TextEvent", "flash.events", true},
        {"SecurityErrorEvent", "flash.events", "Event", "flash.events", true},
        {"DataEvent", "flash.events", "ErrorEvent", "flash.events", false},
        {"TextEvent", "flash.events", "ErrorEvent", "flash.events", false},
        {"MouseEvent", "flash.events", "EventDispatcher", "flash.events", false},
        {"GlowFilter", "flash.filters", "BitmapFilter", "flash.filters", true},
        {"IOErrorEvent", "flash.events", "TextEvent", "flash.text", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszClass) + " of " + c.pszBase);
        EXPECT_EQ(c.bSubclass,
                  r.docState.IsAS3SubclassOfQualified(c.pszClass, c.pszPackage, c.pszBase, c.pszBasePackage) != FALSE);
        if (std::string(c.pszBasePackage) != "flash.text")
            EXPECT_EQ(c.bSubclass, r.docState.IsAS3SubclassOf(c.pszClass, c.pszBase) != FALSE);
    }

    CString basePackage = "unchanged";
    CString baseName = "unchanged";
    EXPECT_TRUE(r.docState.HasAS3BaseClass("flash.events", "ErrorEvent", basePackage, baseName));
    EXPECT_EQ("flash.events TextEvent", std::string(basePackage + " " + baseName));
    basePackage = baseName = "unchanged";
    EXPECT_FALSE(r.docState.HasAS3BaseClass("flash.events", "EventDispatcher", basePackage, baseName));
    EXPECT_FALSE(r.docState.HasAS3BaseClass("flash.events", "Event", basePackage, baseName));
    EXPECT_EQ("unchanged unchanged", std::string(basePackage + " " + baseName));
}

// Built again for the next export, the player's classes are not doubled,
// and a class of the movie registered under the same name stays the one
// the maps find.
TEST(AS3ClassRegistry, RebuildingThePlayersClassesKeepsTheMoviesClasses)
{
    Registry r;
    CClassHierarchy* pTimer = r.Add("Timer", "", "Object", "");
    r.docState.BuildBuiltinClassHierarchy();
    const CObArray& classes = r.docState.m_AS3Records[CAs3BuildState::as3ClassHierarchy];
    ASSERT_EQ(kQxBuiltinAS3ClassCount + 1, classes.GetSize());
    EXPECT_EQ(pTimer, classes[kQxBuiltinAS3ClassCount]);
    EXPECT_EQ(pTimer, r.docState.FindAS3Class("", "Timer"));
    EXPECT_FALSE(r.docState.IsAS3SubclassOf("Timer", "EventDispatcher"));
    EXPECT_TRUE(r.docState.IsAS3SubclassOfQualified("Timer", "flash.utils", "EventDispatcher", "flash.events"));
    EXPECT_NE(nullptr, r.docState.FindAS3Class("flash.utils", "Timer"));
    EXPECT_EQ("Timer", r.Order());
}

TEST(AS3ClassRegistry, AncestorSearchesStopAfterAHundredSteps)
{
    Registry r;
    // C0 extends C1 extends ... C101.
    for (int i = 0; i <= 101; ++i)
        r.Add(("C" + std::to_string(i)).c_str(), "deep", i < 101 ? ("C" + std::to_string(i + 1)).c_str() : "",
              i < 101 ? "deep" : "");
    EXPECT_TRUE(r.docState.IsAS3SubclassOf("C0", "C100"));
    EXPECT_FALSE(r.docState.IsAS3SubclassOf("C0", "C101"));
    EXPECT_TRUE(r.docState.IsAS3SubclassOfQualified("C0", "deep", "C100", "deep"));
    EXPECT_FALSE(r.docState.IsAS3SubclassOfQualified("C0", "deep", "C101", "deep"));
    EXPECT_TRUE(r.docState.IsAS3SubclassOf("Unknown", "Unknown"));
    EXPECT_FALSE(r.docState.IsAS3SubclassOf("Unknown", "Object"));
}

TEST(AS3ClassRegistry, InterfacesRelateThroughTheirLists)
{
    Registry r;
    auto interfaces = [&r](const char* pszName, std::initializer_list<const char*> list) {
        CClassHierarchy* pClass = r.Add(pszName, "api", "", "");
        for (const char* pszInterface : list) {
            pClass->m_InterfaceNames.Add(pszInterface);
            pClass->m_InterfacePackages.Add("api");
        }
    };
    interfaces("Shape2", {"IMovable", "IScalable"});
    interfaces("IMovable", {"IThing"});
    interfaces("IScalable", {"IThing"});
    interfaces("IThing", {});
    interfaces("Marker", {"IShared"});
    interfaces("IOther", {"IShared"});
    // A cycle, and a web in which every interface lists the next two, the
    // last ones pointing back to the first.
    interfaces("ILoopA", {"ILoopB"});
    interfaces("ILoopB", {"ILoopA"});
    const int web = 40;
    for (int i = 0; i < web; ++i) {
        const std::string next = "IWeb" + std::to_string((i + 1) % web);
        const std::string after = "IWeb" + std::to_string((i + 2) % web);
        interfaces(("IWeb" + std::to_string(i)).c_str(), {next.c_str(), after.c_str()});
    }
    r.Add("Impl", "api", "Shape2", "api");

    struct Case
    {
        const char* pszClass;
        const char* pszOther;
        bool bRelated;
    };
    const Case cases[] = {
        {"Shape2", "IMovable", true}, {"Shape2", "IThing", true},   {"IMovable", "IScalable", true},
        {"Marker", "IOther", true},   {"IThing", "IMovable", false}, {"Impl", "IThing", false},
        {"ILoopA", "IThing", false},  {"ILoopA", "ILoopA", true},   {"IWeb0", "IThing", false},
        {"IWeb0", "IWeb39", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszClass) + " / " + c.pszOther);
        EXPECT_EQ(c.bRelated, r.docState.IsAS3InterfaceRelated(c.pszClass, c.pszOther) != FALSE);
    }
    // A subclass question counts the interfaces of the class itself, and
    // its base chain.
    EXPECT_TRUE(r.docState.IsAS3SubclassOf("Shape2", "IThing"));
    EXPECT_TRUE(r.docState.IsAS3SubclassOf("Impl", "Shape2"));
    EXPECT_FALSE(r.docState.IsAS3SubclassOf("IWeb3", "Object"));
}

// One movie's classes, each with its base, its order marks and the class in
// whose file it is declared.
struct ClassEntry
{
    const char* pszName;
    const char* pszBase;   // "pkg:Name", "Name" (top level) or "" (none)
    int nMarkA = 0;
    int nMarkB = 0;
    const char* pszFileOf = nullptr;   // a secondary class of that class
};

struct OrderCase
{
    const char* pszName;
    int nSwfVersion;
    std::vector<ClassEntry> classes;
    const char* pszOrder;
};

TEST(AS3ClassOrder, EveryClassFollowsItsBase)
{
    const OrderCase cases[] = {
        {"no classes", 9, {}, ""},
        {"document class and a subclass", 9,
         {{"Ball", "game:Main"}, {"Main", "flash.display:MovieClip"}}, "Main Ball"},
        {"roots first, then their subclasses", 9, {{"R", ""}, {"B", "game:A"}, {"A", ""}}, "R A B"},
        {"a marked root and its subclass before other roots", 9,
         {{"R", ""}, {"B", "game:A"}, {"A", "", 1}}, "A B R"},
        {"mark B before mark A", 9, {{"A", "", 1}, {"B", "", 0, 1}, {"C", "game:B"}}, "B A C"},
        {"player bases in their list's order", 9,
         {{"Clip", "flash.display:MovieClip"}, {"Dispatcher", "flash.events:EventDispatcher"},
          {"Box", "flash.display:Sprite"}},
         "Dispatcher Box Clip"},
        {"other player bases last", 9,
         {{"Click", "flash.events:MouseEvent"}, {"Panel", "flash.display:Sprite"}}, "Panel Click"},
        {"top-level bases", 9, {{"Oops", "Error"}, {"Items", "Array"}, {"Thing", "Object"}}, "Oops Items Thing"},
        {"Vector is no base at version 9", 9, {{"Points", "Vector"}, {"Thing", "Object"}}, "Thing"},
        {"Vector is a base at version 10", 10, {{"Points", "Vector"}, {"Thing", "Object"}}, "Points Thing"},
        {"a secondary class follows its file's class", 9,
         {{"Main", "flash.display:MovieClip"}, {"Helper", "flash.events:MouseEvent", 0, 0, "Main"},
          {"Tool", "game:Main", 0, 0, "Main"}, {"Panel", "flash.display:Sprite"}},
         "Panel Main Helper Tool"},
        {"a secondary class whose base comes later waits for it", 9,
         {{"Main", "flash.display:MovieClip"}, {"Helper", "game:Ball", 0, 0, "Main"},
          {"Tool", "game:Main", 0, 0, "Main"}, {"Ball", "game:Main"}},
         "Main Tool Ball Helper"},
        {"an unknown base leaves a class out", 9,
         {{"Main", "flash.display:MovieClip"}, {"Stray", "elsewhere:Missing"}, {"Child", "game:Stray"}}, "Main"},
        {"a cycle of bases leaves both out", 9, {{"P", "game:Q"}, {"Q", "game:P"}, {"Root", ""}}, "Root"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        Registry r(c.nSwfVersion);
        std::map<std::string, CClassHierarchy*> made;
        for (const ClassEntry& entry : c.classes) {
            CClassHierarchy* pClass = r.AddInGame(entry.pszName, entry.pszBase);
            pClass->m_SymbolHolder->m_OrderMarkA = entry.nMarkA;
            pClass->m_SymbolHolder->m_OrderMarkB = entry.nMarkB;
            if (entry.pszFileOf)
                made.at(entry.pszFileOf)->AddSecondaryClass(pClass);
            made[entry.pszName] = pClass;
        }
        EXPECT_EQ(c.pszOrder, r.Order());
        // Ordering again gives the same order.
        EXPECT_EQ(c.pszOrder, r.Order());
        // No class of the movie comes before its base.
        std::map<std::string, int> position;
        for (int i = 0; i < r.docState.GetOrderedClassCount(); ++i) {
            const CClassHierarchy* pClass = r.docState.GetOrderedClass(i);
            position[std::string(pClass->m_ClassName)] = i;
            if (pClass->m_BasePackage == "game")
                EXPECT_EQ(1u, position.count(std::string(pClass->m_BaseName))) << pClass->m_ClassName.GetString();
        }
        for (int i = 0; i < kQxBuiltinAS3ClassCount; ++i) {
            auto* pBuiltin = dynamic_cast<CClassHierarchy*>(r.docState.m_AS3Records[CAs3BuildState::as3ClassHierarchy][i]);
            ASSERT_NE(nullptr, pBuiltin);
            EXPECT_EQ(0, pBuiltin->m_Placed);
            EXPECT_EQ(1, pBuiltin->m_BuiltIn);
        }
    }
}

// A class comes after the interfaces it implements, an interface after
// the ones it extends (the parser lists an interface's base among its
// interfaces too); the rest keep their places, and a cycle of interfaces
// loses no class.
TEST(AS3ClassOrder, InterfacesComeBeforeWhatNamesThem)
{
    struct Entry
    {
        const char* pszName;
        const char* pszBase;   // "pkg:Name" or ""
        std::vector<const char*> interfaces;   // of the package "game"
    };
    struct Case
    {
        const char* pszName;
        std::vector<Entry> classes;
        const char* pszOrder;
    };
    const Case cases[] = {
        {"a class read before its interface",
         {{"Pet", "", {"ISpeaker"}}, {"ISpeaker", "", {}}, {"Bust", "", {}}, {"Main", "flash.display:MovieClip", {}},
          {"Dog", "game:Pet", {}}},
         "ISpeaker Pet Bust Main Dog"},
        {"an interface extending an interface",
         {{"Sq", "", {"IShape"}}, {"IThing", "", {}}, {"Main", "flash.display:MovieClip", {}},
          {"IShape", "game:IThing", {"IThing"}}},
         "IThing Main IShape Sq"},
        {"a class implementing two interfaces",
         {{"Duck", "", {"IFlyer", "ISwimmer"}}, {"ISwimmer", "", {}}, {"IFlyer", "", {}}}, "ISwimmer IFlyer Duck"},
        {"a subclass implementing an interface read last",
         {{"Main", "flash.display:MovieClip", {}}, {"Ball", "game:Main", {"IRound"}}, {"IRound", "", {}}},
         "IRound Main Ball"},
        {"a cycle of interfaces keeps both", {{"IA", "", {"IB"}}, {"IB", "", {"IA"}}}, "IA IB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Registry r;
        for (const Entry& entry : c.classes) {
            CClassHierarchy* pClass = r.AddInGame(entry.pszName, entry.pszBase);
            for (const char* pszInterface : entry.interfaces) {
                pClass->m_InterfaceNames.Add(pszInterface);
                pClass->m_InterfacePackages.Add("game");
            }
        }
        EXPECT_EQ(c.pszOrder, r.Order());
    }
}

} // namespace

}  // namespace as3_class_order_test
