// The class model's records that need no constant pools: the player
// classes' ancestor chains, package names and paths, the modifiers of a
// class member, and the exception tables a container keeps.
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/ScriptContainer.h"
#include "script/tree/SyntaxTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Joined(const CStringArray& packages, const CStringArray& classes)
{
    std::vector<std::string> out;
    for (int i = 0; i < classes.GetSize(); ++i)
        out.push_back(std::string(packages[i].GetString()) + " " + classes[i].GetString());
    return out;
}

TEST(AS3ClassRecords, BuiltinAncestorsGoInFrontFarthestFirst)
{
    struct Case
    {
        const char* package;
        const char* name;
        std::vector<std::string> expected;   // after the one entry the lists held before
    };
    const Case cases[] = {
        {"flash.display", "MovieClip",
         {"flash.events EventDispatcher", "flash.display DisplayObject", "flash.display InteractiveObject",
          "flash.display DisplayObjectContainer", "flash.display Sprite"}},
        {"flash.events", "MouseEvent", {"flash.events Event"}},
        {"flash.events", "IOErrorEvent", {"flash.events Event", "flash.events TextEvent", "flash.events ErrorEvent"}},
        {"flash.events", "DataEvent", {"flash.events Event", "flash.events TextEvent"}},
        {"flash.filters", "ConvolutionFilter", {"flash.filters BitmapFilter"}},
        {"flash.display", "Stage", {}},
        {"flash.events", "Mouse", {}},             // not a whole word of the table
        {"flash.text", "MovieClip", {}},           // the package must match too
        {"flash.display", "movieclip", {}},        // case-sensitive
    };
    for (const Case& c : cases) {
        CStringArray packages;
        CStringArray classes;
        packages.Add("user");
        classes.Add("Own");
        CScriptContainer::GetBuiltinAncestors(packages, classes, c.package, c.name);
        std::vector<std::string> expected = c.expected;
        expected.push_back("user Own");
        EXPECT_EQ(expected, Joined(packages, classes)) << c.package << " " << c.name;
    }
}

TEST(AS3ClassRecords, PackageNamesAndPaths)
{
    CStringArray parts;
    parts.Add("qx");
    parts.Add("core");
    const CPackageAS3 fromParts(parts);
    const CPackageAS3 fromDotted("qx.core");
    const CPackageAS3 topLevel("");
    for (const CPackageAS3* pPackage : {&fromParts, &fromDotted}) {
        EXPECT_EQ("qx.core", pPackage->GetName());
        ASSERT_EQ(2, pPackage->GetNamePartCount());
        EXPECT_EQ("core", pPackage->GetNamePart(1));
        CString dotted;
        pPackage->GetDottedName(dotted);
        EXPECT_EQ("qx.core", dotted);
        CString prefixed = "a";
        pPackage->GetDottedName(prefixed);
        EXPECT_EQ("a.qx.core", prefixed);
        CString path;
        pPackage->GetPath(path);
        EXPECT_EQ("\\qx\\core", path);
    }
    EXPECT_EQ(0, topLevel.GetNamePartCount());
    CString unchanged = "a";
    topLevel.GetDottedName(unchanged);
    EXPECT_EQ("a", unchanged);
    CString path = "left over";
    topLevel.GetPath(path);
    EXPECT_EQ("", path);
}

TEST(AS3ClassRecords, MemberModifiers)
{
    struct Case
    {
        const char* modifiers;
        int isPrivate, isPublic, isProtected, isStatic, isInternal, isConst;
    };
    const Case cases[] = {
        {"static", 0, 1, 0, 1, 0, 0},
        {"static const", 0, 0, 0, 1, 1, 1},
        {"  static const", 0, 0, 0, 1, 1, 1},   // leading blanks do not count
        {"", 0, 0, 0, 0, 1, 0},
        {"const", 0, 0, 0, 0, 1, 1},
        {"private static", 1, 0, 0, 1, 0, 0},
        {"protected", 0, 0, 1, 0, 0, 0},
        {"public const", 0, 1, 0, 0, 0, 1},
        {"internal var", 0, 0, 0, 0, 1, 0},
        {"override public", 0, 1, 0, 0, 0, 0},
        {"Private", 0, 1, 0, 0, 0, 0},          // words are case-sensitive
    };
    for (const Case& c : cases) {
        const CClassVariable member("Ball", "game", "speed", c.modifiers, 0);
        const int got[] = {member.m_bPrivate,  member.m_bPublic,   member.m_bProtected,
                           member.m_bStatic,   member.m_bInternal, member.m_bConst};
        const int want[] = {c.isPrivate, c.isPublic, c.isProtected, c.isStatic, c.isInternal, c.isConst};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(want[i], got[i]) << "'" << c.modifiers << "' flag " << i;
    }
    const CClassVariable member("Ball", "game", "speed", "public", 0);
    EXPECT_EQ("", member.GetReturnTypeName());
    EXPECT_EQ(0, member.GetParamCount());
}

// A class file is the exception container of all its methods: each
// method's records, its finally record too, stay apart from the others'.
TEST(AS3ClassRecords, ContainerKeepsAnExceptionTableForEachFunction)
{
    CScriptContainer container;
    EXPECT_EQ(nullptr, container.GetStatementAt(-1));
    EXPECT_EQ(nullptr, container.GetStatementAt(0));
    EXPECT_EQ(nullptr, container.FindExceptionTable(nullptr));

    Cfunction_declaration first(1);
    Cfunction_declaration second(2);
    auto* pFirstCatch = new CCatchAS3(&first, 1, 2, 3, "Error", "", "e");
    auto* pScriptCatch = new CCatchAS3(nullptr, 4, 5, 6, "", "", "x");
    auto* pFirstFinally = new CFinallyAS3(&first, 1, 7, 8);
    auto* pSecondFinally = new CFinallyAS3(&second, 10, 17, 18);
    auto* pSecondCatch = new CCatchAS3(&first, 20, 21, 22, "", "", "f");
    container.AddCatch(pFirstCatch);
    container.AddCatch(pScriptCatch);
    container.AddFinally(pFirstFinally);
    container.AddFinally(pSecondFinally);
    container.AddCatch(pSecondCatch);

    const CAbcExceptionTable* pFirst = container.FindExceptionTable(&first);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_EQ(2u, pFirst->m_Catches.size());
    EXPECT_EQ(pFirstCatch, pFirst->m_Catches[0].get());
    EXPECT_EQ(pSecondCatch, pFirst->m_Catches[1].get());
    EXPECT_EQ(pFirstFinally, pFirst->m_pFinally.get());
    const CAbcExceptionTable* pSecond = container.FindExceptionTable(&second);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_TRUE(pSecond->m_Catches.empty());
    EXPECT_EQ(pSecondFinally, pSecond->m_pFinally.get());
    const CAbcExceptionTable* pScript = container.FindExceptionTable(nullptr);
    ASSERT_NE(nullptr, pScript);
    ASSERT_EQ(1u, pScript->m_Catches.size());
    EXPECT_EQ(nullptr, pScript->m_pFinally);
    // The emitter flushes into the same table.
    EXPECT_EQ(pFirst, container.GetExceptionTable(&first));
}

} // namespace
