// The ABC constant pools: reserved entries, the order in which indexes are
// handed out, exact doubles, the keys of names and parameterised types,
// namespace sets, record lists and the reset of a new export.
#include "script/abc/AbcNames.h"
#include "script/abc/AbcPools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace abc_pools_test {

namespace {

CStringArray AbcPoolsTestList(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return list;
}

} // namespace

TEST(AbcPools, ReservedEntriesStandOnlyForTheAnyNameAndNamespace)
{
    CAbcConstantPools pools;
    EXPECT_EQ(pools.GetIntCount(), 1);
    EXPECT_EQ(pools.GetUintCount(), 1);
    EXPECT_EQ(pools.GetDoubleCount(), 1);
    EXPECT_EQ(pools.GetStringCount(), 1);
    EXPECT_EQ(pools.GetNamespaceCount(), 1);
    EXPECT_EQ(pools.GetNssetCount(), 1);
    EXPECT_EQ(pools.GetNameCount(), 1);
    // "*" as a name is the any-name; as a value it gets an entry of its own.
    EXPECT_EQ(pools.AddString("*", FALSE), 0);
    EXPECT_EQ(pools.FindString("*", TRUE), -1);
    EXPECT_EQ(pools.AddString("*", TRUE), 1);
    EXPECT_EQ(pools.FindString("*", TRUE), 1);
    EXPECT_EQ(pools.FindString("*", FALSE), 0);
    // Kind 0: no entry.
    EXPECT_EQ(pools.AddNamespace("flash.display", kAbcNsNone), 0);
    EXPECT_EQ(pools.AddName("flash.display", kAbcNsPackage, "x", kAbcNameNone), 0);
    EXPECT_EQ(pools.GetNamespaceCount(), 1);
    EXPECT_EQ(pools.GetNameCount(), 1);
    // A value is never entry 0, so that no instruction or slot value refers to it.
    EXPECT_EQ(pools.FindInt(0), -1);
    EXPECT_EQ(pools.AddInt(0), 1);
    EXPECT_EQ(pools.AddUint(0), 1);
    EXPECT_EQ(pools.AddDouble(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(AbcPools, IndexesFollowFirstUseWithTheirPartsFirst)
{
    CAbcConstantPools pools;
    EXPECT_EQ(pools.AddName("flash.display", kAbcNsPackage, "MovieClip", kAbcQName), 1);
    EXPECT_EQ(pools.GetString(1), "MovieClip");
    EXPECT_EQ(pools.GetString(2), "flash.display");
    EXPECT_EQ(pools.FindNamespace("flash.display", kAbcNsPackage), 1);
    EXPECT_EQ(pools.GetNamespaceNameIndex(1), 2);
    const CAbcNameRefs& refs = pools.GetNameRefs(1);
    EXPECT_EQ(refs.nName, 1);
    EXPECT_EQ(refs.nNamespace, 1);
    // The same name again, and the same local name in another package.
    EXPECT_EQ(pools.AddName("flash.display", kAbcNsPackage, "MovieClip", kAbcQName), 1);
    EXPECT_EQ(pools.AddName("", kAbcNsPackage, "MovieClip", kAbcQName), 2);
    EXPECT_EQ(pools.GetStringCount(), 4);   // "" joined
    EXPECT_EQ(pools.GetNamespaceCount(), 3);
    // The same name as an attribute name, and in another namespace kind.
    EXPECT_EQ(pools.AddName("flash.display", kAbcNsPackage, "MovieClip", kAbcQNameA), 3);
    EXPECT_EQ(pools.AddName("flash.display", kAbcNsPackageInternal, "MovieClip", kAbcQName), 4);
    EXPECT_EQ(pools.FindName("flash.display", kAbcNsPackage, "MovieClip", kAbcQName), 1);
    EXPECT_EQ(pools.FindName("flash.display", kAbcNsPackage, "Sprite", kAbcQName), -1);
}

TEST(AbcPools, NamesKeepOnlyWhatTheirKindCarries)
{
    CAbcConstantPools pools;
    // A namespace name that looks like a key of another name cannot meet it.
    EXPECT_NE(pools.AddName("a[22::b", kAbcNsPackage, "c", kAbcQName),
              pools.AddName("a", kAbcNsPackage, "b[7::c", kAbcQName));
    const int before = pools.GetNameCount();
    // Multiname: the namespace set counts, the namespace does not.
    const int m3 = pools.AddName("ignored", kAbcNsPackage, "x", kAbcMultiname, 3);
    EXPECT_EQ(pools.AddName("", kAbcNsNone, "x", kAbcMultiname, 3), m3);
    EXPECT_NE(pools.AddName("", kAbcNsNone, "x", kAbcMultiname, 4), m3);
    EXPECT_EQ(pools.GetName(m3)->GetNssetIndex(), 3);
    EXPECT_EQ(pools.GetNameRefs(m3).nNsset, 3);
    // MultinameL: no local name, no string entry.
    const int strings = pools.GetStringCount();
    const int l = pools.AddName("", kAbcNsNone, "anything", kAbcMultinameL, 3);
    EXPECT_EQ(pools.AddName("", kAbcNsNone, "other", kAbcMultinameL, 3), l);
    EXPECT_EQ(pools.GetStringCount(), strings);
    // RTQName: the local name only; the namespace comes at run time.
    const int rt = pools.AddName("ns1", kAbcNsPackage, "y", kAbcRTQName);
    EXPECT_EQ(pools.AddName("ns2", kAbcNsNamespace, "y", kAbcRTQName), rt);
    EXPECT_EQ(pools.GetNameRefs(rt).nNamespace, 0);
    EXPECT_EQ(pools.GetNameCount(), before + 4);
    // A QName of the any-namespace refers to namespace 0, whatever its name.
    const int any = pools.AddName("whatever", kAbcNsNone, "z", kAbcQName);
    EXPECT_EQ(pools.AddName("", kAbcNsNone, "z", kAbcQName), any);
    EXPECT_EQ(pools.GetNameRefs(any).nNamespace, 0);
}

TEST(AbcPools, DoublesArePooledByTheirExactValue)
{
    CAbcConstantPools pools;
    struct Case { double a; double b; bool same; };
    const Case cases[] = {
        {0.123456781, 0.123456789, false},
        {2.5, 2.50000001, false},
        {0.1, 0.10000001, false},
        {1.0, 1, true},
        {0.0, -0.0, false},
        {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(), true},
        {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases) {
        const int a = pools.AddDouble(c.a);
        const int b = pools.AddDouble(c.b);
        EXPECT_EQ(a == b, c.same) << c.a << " " << c.b;
        EXPECT_EQ(pools.FindDouble(c.a), a);
        if (!std::isnan(c.a)) {
            EXPECT_EQ(pools.GetDouble(a), c.a);
            EXPECT_EQ(std::signbit(pools.GetDouble(b)), std::signbit(c.b));
        }
    }
    // Every NaN is the one quiet NaN of the pool.
    const int nan = pools.FindDouble(std::nan("7"));
    EXPECT_GT(nan, 0);
    EXPECT_EQ(pools.GetDoubleBits(nan), kAbcNaNBits);
    // Values that no decimal text of seven places tells apart stay apart.
    EXPECT_EQ(pools.GetDouble(pools.AddDouble(1.0 / 3.0)), 1.0 / 3.0);
}

TEST(AbcPools, IntegersAndUnsignedIntegersKeepAll32Bits)
{
    CAbcConstantPools pools;
    const int values[] = {1073760809, -5, -2147483647 - 1, 2147483647};
    for (const int v : values)
        EXPECT_EQ(pools.GetInt(pools.AddInt(v)), v);
    EXPECT_EQ(pools.GetUint(pools.AddUint(0xFFFFFFFFu)), 0xFFFFFFFFu);
    EXPECT_EQ(pools.AddInt(-5), 2);
    EXPECT_EQ(pools.GetIntCount(), 5);
}

TEST(AbcPools, ParameterisedTypesNameTheirBaseAndArgument)
{
    CAbcConstantPools pools;
    const int plain = pools.AddName("__AS3__.vec", kAbcNsPackage, "Vector", kAbcQName);
    const int ofString = pools.AddTypeName("__AS3__.vec", kAbcNsPackage, "Vector", kAbcQName,
                                           AbcPoolsTestList({""}), AbcPoolsTestList({"String"}));
    EXPECT_NE(ofString, plain);
    const CQNameAS3* pEntry = pools.GetName(ofString);
    EXPECT_EQ(pEntry->m_nKind, kAbcTypeName);
    EXPECT_EQ(pools.GetNameRefs(ofString).nBase, plain);
    const int string = pools.FindName("", kAbcNsPackage, "String", kAbcQName);
    EXPECT_EQ(pools.GetNameRefs(ofString).nTypeArg, string);
    EXPECT_EQ(pools.IndexOfName(pEntry->m_pTypeArg), string);
    EXPECT_LT(string, ofString);   // the parts come first
    // Nested: Vector.<Vector.<int>> brings Vector.<int> along, found again alone.
    const int nested = pools.AddTypeName("__AS3__.vec", kAbcNsPackage, "Vector", kAbcQName,
                                         AbcPoolsTestList({"__AS3__.vec", ""}),
                                         AbcPoolsTestList({"Vector", "int"}));
    const int ofInt = pools.FindTypeName("__AS3__.vec", kAbcNsPackage, "Vector", kAbcQName,
                                         AbcPoolsTestList({""}), AbcPoolsTestList({"int"}));
    ASSERT_GT(ofInt, 0);
    EXPECT_EQ(pools.GetNameRefs(nested).nTypeArg, ofInt);
    EXPECT_EQ(pools.GetNameRefs(nested).nBase, plain);
    EXPECT_EQ(pools.GetNameRefs(ofInt).nTypeArg, pools.FindName("", kAbcNsPackage, "int", kAbcQName));
    EXPECT_EQ(pools.AddTypeName("__AS3__.vec", kAbcNsPackage, "Vector", kAbcQName, AbcPoolsTestList({""}),
                                AbcPoolsTestList({"int"})),
              ofInt);
    // Without arguments: the plain name; kind 0: the any-name.
    EXPECT_EQ(pools.AddTypeName("__AS3__.vec", kAbcNsPackage, "Vector", kAbcQName, CStringArray(), CStringArray()),
              plain);
    EXPECT_EQ(pools.AddTypeName("__AS3__.vec", kAbcNsPackage, "Vector", kAbcNameNone, AbcPoolsTestList({""}),
                                AbcPoolsTestList({"int"})),
              0);
}

TEST(AbcPools, NamespaceSetsPoolTheirNamespaces)
{
    CAbcConstantPools pools;
    auto* pSet = new CNssetAS3(kAbcNssetInstance);
    pSet->m_Namespaces.push_back(new CNamespaceAS3("flash.display", kAbcNsPackage));
    pSet->m_Namespaces.push_back(new CNamespaceAS3("", kAbcNsPackage));
    EXPECT_EQ(pools.AddNsset(pSet), 1);
    EXPECT_EQ(pools.AddNsset(pSet), 1);
    EXPECT_EQ(pools.FindNsset(pSet), 1);
    EXPECT_EQ(pools.FindNamespace("flash.display", kAbcNsPackage), 1);
    EXPECT_EQ(pools.FindNamespace("", kAbcNsPackage), 2);
    pools.AddToNsset(1, "flash.events", kAbcNsPackage);
    EXPECT_EQ(pSet->m_Namespaces.size(), 3u);
    EXPECT_EQ(pools.FindNamespace("flash.events", kAbcNsPackage), 3);
    EXPECT_EQ(pools.GetNsset(0), nullptr);
}

TEST(AbcPools, RecordsAreFoundByIdentity)
{
    CAbcConstantPools pools;
    CNamespaceAS3 a, b, c;
    EXPECT_EQ(pools.AddRecord(CAbcConstantPools::kMethods, &a), 0);
    EXPECT_EQ(pools.AddRecord(CAbcConstantPools::kMethods, &b), 1);
    EXPECT_EQ(pools.AddRecord(CAbcConstantPools::kMethods, &a), 0);
    EXPECT_EQ(pools.FindRecord(CAbcConstantPools::kClasses, &a), -1);
    pools.InsertRecord(CAbcConstantPools::kMethods, 0, &c);
    EXPECT_EQ(pools.FindRecord(CAbcConstantPools::kMethods, &c), 0);
    EXPECT_EQ(pools.FindRecord(CAbcConstantPools::kMethods, &a), 1);
    EXPECT_EQ(pools.FindRecord(CAbcConstantPools::kMethods, &b), 2);
    EXPECT_EQ(pools.GetRecord(CAbcConstantPools::kMethods, 2), &b);
}

TEST(AbcPools, AResetStartsTheIndexesAgain)
{
    CAbcConstantPools pools;
    pools.AddName("flash.display", kAbcNsPackage, "MovieClip", kAbcQName);
    pools.AddInt(7);
    pools.AddDouble(2.5);
    CNamespaceAS3 method;
    pools.AddRecord(CAbcConstantPools::kMethods, &method);
    pools.AddNsset(new CNssetAS3(kAbcNssetArray));
    pools.Reset();
    EXPECT_EQ(pools.GetStringCount(), 1);
    EXPECT_EQ(pools.GetNameCount(), 1);
    EXPECT_EQ(pools.GetNssetCount(), 1);
    EXPECT_EQ(pools.GetRecordCount(CAbcConstantPools::kMethods), 0);
    EXPECT_EQ(pools.FindInt(7), -1);
    EXPECT_EQ(pools.AddName("flash.events", kAbcNsPackage, "Event", kAbcQName), 1);
    EXPECT_EQ(pools.AddDouble(3.5), 1);
}

}  // namespace abc_pools_test
