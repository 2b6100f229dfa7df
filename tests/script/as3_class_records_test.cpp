// The class model's records that need no constant pools: the player
// classes' ancestor chains, package names and paths, the modifiers of a
// class member, and the exception records a container keeps.
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/ExceptionRecordsAS3.h"
#include "script/as3/ScriptContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace as3_class_records_test {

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

TEST(AS3ClassRecords, ContainerKeepsExceptionRecordsInFilingOrder)
{
    CScriptContainer container;
    EXPECT_EQ(nullptr, container.GetStatementAt(-1));
    EXPECT_EQ(nullptr, container.GetStatementAt(0));
    EXPECT_EQ(nullptr, container.GetCatchAt(0));
    EXPECT_EQ(nullptr, container.GetFinallyRecord());

    auto* pInner = new CCatchAS3;
    pInner->m_nFrom = 4;
    auto* pInnerFinally = new CFinallyAS3;
    pInnerFinally->m_nFrom = 2;
    auto* pOuter = new CCatchAS3;
    pOuter->m_nFrom = 1;
    auto* pOuterFinally = new CFinallyAS3;
    container.AddCatch(pInner);
    container.AddFinally(pInnerFinally);
    container.AddCatch(pOuter);
    container.AddFinally(pOuterFinally);

    ASSERT_EQ(2, container.GetCatchCount());
    EXPECT_EQ(pInner, container.GetCatchAt(0));
    EXPECT_EQ(pOuter, container.GetCatchAt(1));
    EXPECT_EQ(nullptr, container.GetCatchAt(2));
    EXPECT_EQ(pOuterFinally, container.GetFinallyRecord());
    ASSERT_EQ(4, container.GetExceptionRecordCount());
    const CExceptionRecordAS3* order[] = {pInner, pInnerFinally, pOuter, pOuterFinally};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(order[i], container.GetExceptionRecord(i)) << i;
    EXPECT_EQ(0, container.GetExceptionRecord(0)->IsFinally());
    EXPECT_EQ(1, container.GetExceptionRecord(1)->IsFinally());
}

} // namespace

}  // namespace as3_class_records_test
