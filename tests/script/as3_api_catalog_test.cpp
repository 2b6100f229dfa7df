// What the ActionScript 3 compiler knows of the player's API: the names of
// the flash.* packages per movie version and how the document's catalogue
// follows the version, the names one package import brings, the member
// types of the player classes walked up the class registry, and the
// parameter types of player methods.
#include "app/ZivDoc.h"
#include "script/as3/As3BuildState.h"
#include "script/abc/ApiCatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace as3_api_catalog_test {

namespace {

// A document whose class registry holds the player's classes.
struct RegistryDoc
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    RegistryDoc()
    {
        doc.m_nSwfVersion = 9;
        docState.BuildBuiltinClassHierarchy();
    }
};

TEST(AS3ApiCatalog, EachVersionHasItsNames)
{
    struct Case
    {
        int nSwfVersion;
        int nCatalogueVersion;
        int nNames;
        UINT nBuckets;
    };
    for (const Case& c : {Case{9, 9, 160, 233}, Case{10, 10, 252, 347}, Case{16, 10, 252, 347}}) {
        SCOPED_TRACE(c.nSwfVersion);
        CZivDoc doc;
        CAs3BuildState docState{doc};
        doc.m_nSwfVersion = c.nSwfVersion;
        doc.BuildAS3Catalogue();
        EXPECT_EQ(c.nCatalogueVersion, doc.GetAS3CatalogueVersion());
        EXPECT_EQ(c.nNames, doc.m_AS3ApiCatalogue.GetCount());
        EXPECT_EQ(c.nBuckets, doc.m_AS3ApiCatalogue.GetHashTableSize());
    }

    struct Lookup
    {
        int nSwfVersion;
        const char* pszName;
        const char* pszPackage;   // null: not in the catalogue
    };
    const Lookup lookups[] = {
        {9, "MovieClip", "flash.display"},   {9, "Bitmap", "flash.display"},
        {9, "Shader", nullptr},              {10, "Shader", "flash.display"},
        {9, "Clipboard", nullptr},           {10, "Clipboard", "flash.desktop"},
        {10, "startSampling", "flash.sampler"}, {10, "TextBlock", "flash.text.engine"},
        {10, "TextField", "flash.text"},     {10, "Object", nullptr},
        {10, "trace", nullptr},              {10, "movieclip", nullptr},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.pszName) + " at " + std::to_string(l.nSwfVersion));
        CZivDoc doc;
        CAs3BuildState docState{doc};
        doc.m_nSwfVersion = l.nSwfVersion;
        doc.BuildAS3Catalogue();
        CString package = "unchanged";
        EXPECT_EQ(l.pszPackage != nullptr, doc.LookupAS3Catalogue(l.pszName, package) != FALSE);
        EXPECT_EQ(std::string(l.pszPackage ? l.pszPackage : "unchanged"), std::string(package));
    }
}

// Only a move across 9 and 10 rebuilds the catalogue: a movie moved down to
// ActionScript 1/2 keeps the names it had.
TEST(AS3ApiCatalog, TheCatalogueFollowsMovesAcrossNineAndTen)
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = 9;
    doc.BuildAS3Catalogue();
    struct Step
    {
        int nSwfVersion;
        int nCatalogueVersion;   // afterwards
    };
    const Step steps[] = {{10, 10}, {8, 10}, {9, 9}, {6, 9}, {16, 10}, {10, 10}, {9, 9}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.nSwfVersion);
        doc.m_nSwfVersion = s.nSwfVersion;
        doc.UpdateAS3CatalogueForVersion();
        EXPECT_EQ(s.nCatalogueVersion, doc.GetAS3CatalogueVersion());
        CString package;
        EXPECT_EQ(s.nCatalogueVersion == 10, doc.LookupAS3Catalogue("Shader", package) != FALSE);
        EXPECT_EQ(s.nCatalogueVersion == 10 ? 252 : 160, doc.m_AS3ApiCatalogue.GetCount());
    }
}

// An import of package.* brings the names of that package only; a package
// that begins like another is not part of it.
TEST(AS3ApiCatalog, APackageImportBringsThatPackageOnly)
{
    struct Case
    {
        const char* pszPackage;
        int nVersion;
        int nNames;
        const char* pszIn;      // among them; null: none to check
        const char* pszNotIn;   // not among them
    };
    const Case cases[] = {
        {"flash.text.engine", 10, 32, "TextBlock", "TextField"},
        {"flash.text", 10, 18, "TextField", "TextBlock"},
        {"flash.text.engine", 9, 0, nullptr, "TextBlock"},
        {"flash.desktop", 10, 3, "Clipboard", "Accessibility"},
        {"flash.display", 9, 32, "MovieClip", "Shader"},
        {"flash.display", 10, 57, "Shader", "Event"},
        {"flash", 10, 0, nullptr, "MovieClip"},
        {"", 10, 0, nullptr, "Object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszPackage) + " at " + std::to_string(c.nVersion));
        CStringArray names;
        QxAppendAS3PackageNames(c.pszPackage, c.nVersion, names);
        EXPECT_EQ(c.nNames, names.GetSize());
        bool bIn = false;
        bool bNotIn = false;
        for (int i = 0; i < names.GetSize(); ++i) {
            bIn = bIn || (c.pszIn && names[i] == c.pszIn);
            bNotIn = bNotIn || names[i] == c.pszNotIn;
        }
        EXPECT_EQ(c.pszIn != nullptr, bIn);
        EXPECT_FALSE(bNotIn);
    }
}

TEST(AS3ApiCatalog, BuiltinPackagesAreTheTopLevelAndFlash)
{
    EXPECT_TRUE(QxIsAS3BuiltinPackage(""));
    EXPECT_TRUE(QxIsAS3BuiltinPackage("flash.display"));
    EXPECT_TRUE(QxIsAS3BuiltinPackage("flash.text.engine"));
    EXPECT_FALSE(QxIsAS3BuiltinPackage("flash"));
    EXPECT_FALSE(QxIsAS3BuiltinPackage("flashy.display"));
    EXPECT_FALSE(QxIsAS3BuiltinPackage("game.flash"));
}

// Member types walk up the registry's base chains; a member a row does not
// list either goes on to the base or ends with an unknown type.
TEST(AS3ApiCatalog, MemberTypesWalkUpThePlayersClasses)
{
    RegistryDoc r;
    struct Case
    {
        const char* pszClass;
        const char* pszPackage;
        const char* pszMember;
        const char* pszType;   // "" unknown
        const char* pszTypePackage;
    };
    const Case cases[] = {
        // MovieClip, Sprite, DisplayObjectContainer, InteractiveObject, DisplayObject
        {"MovieClip", "flash.display", "x", "Number", ""},
        {"MovieClip", "flash.display", "currentScene", "Scene", "flash.display"},
        {"MovieClip", "flash.display", "parent", "DisplayObjectContainer", "flash.display"},
        {"MovieClip", "flash.display", "dispatchEvent", "Boolean", ""},
        // ... and on to EventDispatcher, which has no base.
        {"MovieClip", "flash.display", "noSuchMember", "", ""},
        {"Sprite", "flash.display", "soundTransform", "SoundTransform", "flash.media"},
        {"SoundTransform", "flash.media", "volume", "Number", ""},
        {"SoundTransform", "flash.media", "leftToRight", "Number", ""},
        {"TextField", "flash.text", "defaultTextFormat", "TextFormat", "flash.text"},
        {"TextField", "flash.text", "x", "Number", ""},
        {"MouseEvent", "flash.events", "localX", "Number", ""},
        {"MouseEvent", "flash.events", "clone", "Event", "flash.events"},
        {"MouseEvent", "flash.events", "type", "String", ""},   // Event's row
        {"IOErrorEvent", "flash.events", "type", "", ""},       // no row of its own
        // Rowless classes that go on to their base.
        {"Bitmap", "flash.display", "x", "Number", ""},
        {"Sound", "flash.media", "hasEventListener", "Boolean", ""},
        {"Bitmap", "flash.utils", "x", "", ""},
        {"Stage", "flash.display", "focus", "InteractiveObject", "flash.display"},
        {"Stage", "flash.display", "numChildren", "int", ""},
        {"URLLoader", "flash.net", "data", "*", ""},
        {"Timer", "flash.utils", "willTrigger", "Boolean", ""},
        {"Point", "flash.geom", "clone", "Point", "flash.geom"},
        {"Object", "", "width", "int", ""},
        {"XML", "", "length", "int", ""},
        {"XMLList", "", "parent", "Object", ""},
        {"Vector3D", "flash.geom", "x", "", ""},
        {"Ball", "game", "x", "", ""},
        {"Ball", "", "x", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszPackage) + " " + c.pszClass + "." + c.pszMember);
        CString type = "before";
        CString package = "before";
        const BOOL bKnown = r.docState.GetBuiltinMemberType(c.pszClass, c.pszPackage, c.pszMember, type, package);
        EXPECT_EQ(*c.pszType != 0, bKnown != FALSE);
        EXPECT_EQ(std::string(c.pszType), std::string(type));
        EXPECT_EQ(std::string(c.pszTypePackage), std::string(package));
    }
}

// A row that stops answers without asking for a base; a walk that never
// ends gives up after 100 steps and leaves the outs alone.
TEST(AS3ApiCatalog, MemberWalksAskForBasesOnlyAsFarAsNeeded)
{
    int asked = 0;
    const QxAS3BaseOf selfBase = [&asked](const CString& package, const CString& className, CString& basePackage,
                                          CString& baseName) {
        ++asked;
        basePackage = package;
        baseName = className;
        return TRUE;
    };
    CString type = "before";
    CString package = "before";
    EXPECT_FALSE(QxAS3BuiltinMemberType("XML", "", "noSuchMember", selfBase, type, package));
    EXPECT_EQ(0, asked);
    EXPECT_EQ("", std::string(type));

    type = package = "before";
    EXPECT_TRUE(QxAS3BuiltinMemberType("DisplayObject", "flash.display", "x", selfBase, type, package));
    EXPECT_EQ(0, asked);

    type = package = "before";
    EXPECT_FALSE(QxAS3BuiltinMemberType("MovieClip", "flash.display", "noSuchMember", selfBase, type, package));
    EXPECT_EQ(99, asked);
    EXPECT_EQ("before", std::string(type));
    EXPECT_EQ("before", std::string(package));

    // A base the registry reports with an empty name ends the walk.
    const QxAS3BaseOf emptyBase = [](const CString&, const CString&, CString& basePackage, CString& baseName) {
        basePackage = "flash.display";
        baseName.Empty();
        return TRUE;
    };
    type = package = "before";
    EXPECT_FALSE(QxAS3BuiltinMemberType("MovieClip", "flash.display", "x", emptyBase, type, package));
    EXPECT_EQ("", std::string(type));
    EXPECT_EQ("", std::string(package));
}

TEST(AS3ApiCatalog, ParameterTypesOfPlayerMethods)
{
    struct Case
    {
        const char* pszType;
        const char* pszPackage;
        const char* pszMember;
        BOOL bHeld;
        int nNumbers;   // parameters, each a top-level Number
    };
    const Case cases[] = {
        {"Matrix", "flash.geom", "createGradientBox", TRUE, 5},
        {"Matrix", "flash.geom", "translate", FALSE, 0},
        {"Matrix", "", "createGradientBox", FALSE, 0},
        {"Rectangle", "flash.geom", "inflate", TRUE, 0},
        {"BitmapData", "flash.display", "clone", TRUE, 0},
        {"BitmapData", "flash.display", "draw", FALSE, 0},
        {"TextField", "flash.text", "text", TRUE, 0},
        {"TextField", "flash.text", "appendText", FALSE, 0},
        {"URLLoader", "flash.net", "url", TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszType) + "." + c.pszMember);
        CStringArray types;
        CStringArray packages;
        types.Add("kept");
        packages.Add("kept");
        EXPECT_EQ(c.bHeld, QxAS3BuiltinParameterTypes(c.pszType, c.pszPackage, c.pszMember, types, packages));
        ASSERT_EQ(1 + c.nNumbers, types.GetSize());
        ASSERT_EQ(1 + c.nNumbers, packages.GetSize());
        EXPECT_EQ("kept", std::string(types[0]));
        for (int i = 1; i < types.GetSize(); ++i) {
            EXPECT_EQ("Number", std::string(types[i]));
            EXPECT_EQ("", std::string(packages[i]));
        }
    }
}

} // namespace

}  // namespace as3_api_catalog_test
