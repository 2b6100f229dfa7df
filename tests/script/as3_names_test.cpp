// The ActionScript 3 code of a name: the order in which a read is resolved
// (registers, the activation, this, the class and its members with their
// namespaces, packages), the stores and look-ups the other nodes use, the
// conversion after a read, and the slot an undeclared frame-script name gets.
#include "as3_name_support.h"
#include "script/as3/AbcModule.h"

namespace as3_names_test {

namespace {

using qxtest::AS3NameTest;

std::unique_ptr<Cexpr_identifier> Name(const char* text)
{
    return std::make_unique<Cexpr_identifier>(1, CString(text));
}

TEST_F(AS3NameTest, ReadsResolveInOrder)
{
    AddMember(pBall, "speed", "private", "Number");
    AddMember(pBall, "count", "public static", "int");
    AddMember(pBall, "LIMIT", "protected static const", "int");
    AddMember(pBase, "mass", "protected", "Number");
    AddMember(pBall, "tag", "internal", "String");
    CClassVariable* pMarked = AddMember(pBall, "mark", "public", "String");
    pMarked->m_strNamespaceUri = "http://example.org/marks";
    pTable->AddPrivateMemberName("helper");
    struct Case
    {
        const char* label;
        const char* name;
        const char* qualifier;
        bool bInMethod;
        std::string code;
    };
    const Case cases[] = {
        {"a parameter in its register", "p", "", true, "getlocal_1"},
        {"this inside a method", "this", "", true, "getlocal_0"},
        {"this at class level", "this", "", false, "getlocal_0"},
        {"the class's own name in a method", "Ball", "", true, "getlex pkg:game::Ball"},
        {"the class qualified at class level", "Ball", "game", false, "getlocal_0"},
        {"a private member", "speed", "", true, "getlex private::speed"},
        {"a public static member", "count", "", true, "getlex pkg:::count"},
        {"a protected static const", "LIMIT", "", true, "getlex sprot:game:Ball::LIMIT"},
        {"a protected member of the base", "mass", "", true, "getlex protected:game:Base::mass"},
        {"an internal member", "tag", "", true, "getlex internal:game::tag"},
        {"a member in a namespace of the user's", "mark", "", true, "getlex ns:http://example.org/marks::mark"},
        {"a generated private name", "helper", "", true, "getlex private::helper"},
        {"a player class by its package", "Sprite", "flash.display", true, "getlex pkg:flash.display::Sprite"},
        {"a name nothing declares", "trace", "", true, "getlex pkg:::trace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InClass(pBall, c.bInMethod);
        auto pName = Name(c.name);
        pName->SetQualifier(c.qualifier);
        EXPECT_EQ(c.code, Run([&](CAbcModule& w) { pName->GenerateAbc(&w); }));
    }
}

TEST_F(AS3NameTest, ActivationVariablesAreSlotsOfTheirScope)
{
    // A try in the method: its variables live in the activation, scope 1;
    // in a function literal (no receiver scope) it is scope 0.
    pMethod->m_bHasTry = 1;
    AddVariable(pMethod, "n", "int", 2);
    auto pName = Name("n");
    EXPECT_EQ("getscopeobject 1; getslot 2", Run([&](CAbcModule& w) { pName->GenerateAbc(&w); }));
    EXPECT_EQ("getscopeobject 1", Run([&](CAbcModule& w) { pName->GenerateFindPropertyStrict(&w); }));
    EXPECT_EQ("setslot 2", Run([&](CAbcModule& w) { pName->GenerateInitOrFind(&w); }));

    Cexpr_literalfunction* pNoLiteral = nullptr;
    Cfunction_literalAS3 literal(1, pNoLiteral);
    literal.m_bHasClosure = 1;
    AddVariable(&literal, "k", "", 1);
    InFrameScript(&literal);
    auto pInner = Name("k");
    EXPECT_EQ("getscopeobject 0; getslot 1", Run([&](CAbcModule& w) { pInner->GenerateAbc(&w); }));
    // A with statement makes an activation too: the store still has its scope object.
    Cfunction_declaration withUser(1, "w", nullptr, nullptr);
    withUser.m_bUsesWith = 1;
    AddVariable(&withUser, "q", "", 1);
    InFrameScript(&withUser);
    auto pQ = Name("q");
    EXPECT_EQ("getscopeobject 1", Run([&](CAbcModule& w) { pQ->GenerateFindPropertyStrict(&w); }));
}

TEST_F(AS3NameTest, ALiteralWithATryReadsAnOuterParameterByItsActivationName)
{
    Cfunction_declaration outer(1, "outer", nullptr, nullptr);
    CFunctionVariable* pParameter = AddVariable(&outer, "p", "int", 1);
    pParameter->m_bParameter = 1;
    Cexpr_literalfunction* pNoLiteral = nullptr;
    Cfunction_literalAS3 literal(1, pNoLiteral);
    literal.m_bHasTry = 1;
    literal.m_pEnclosing = &outer;
    InFrameScript(&literal);
    auto pName = Name("p");
    EXPECT_EQ("getlex pkg:::p", Run([&](CAbcModule& w) { pName->GenerateAbc(&w); }));
    pParameter->m_bInActivation = 1;
    pParameter->m_strActivationNamespace = "doc_ziv";
    EXPECT_EQ("getlex internal:doc_ziv::p", Run([&](CAbcModule& w) { pName->GenerateAbc(&w); }));
}

TEST_F(AS3NameTest, ALocalShadowsTheMemberOfTheSameName)
{
    AddMember(pBall, "speed", "private", "Number");
    AddVariable(pMethod, "speed", "Number", 2);
    auto pName = Name("speed");
    EXPECT_EQ("getlocal_2", Run([&](CAbcModule& w) { pName->GenerateAbc(&w); }));
    InClass(pBall, false);
    EXPECT_EQ("getlex private::speed", Run([&](CAbcModule& w) { pName->GenerateAbc(&w); }));
}

TEST_F(AS3NameTest, StoresIntoMembersPickTheirInstruction)
{
    AddMember(pBall, "MAX", "public static const", "int");
    AddMember(pBall, "count", "public static", "int");
    AddMember(pBall, "speed", "private", "Number");
    AddMember(pBall, "LIMIT", "static const", "int");
    struct Case
    {
        const char* name;
        bool bInit;
        std::string code;
    };
    const Case cases[] = {
        {"MAX", false, "initproperty pkg:::MAX"},
        {"count", true, "setproperty pkg:::count"},
        {"count", false, "setproperty pkg:::count"},
        {"speed", false, "setproperty private::speed"},
        {"speed", true, "initproperty private::speed"},
        {"LIMIT", false, "initproperty internal:::LIMIT"},
        {"other", false, "setproperty pkg:::other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bInit ? " init" : " set"));
        auto pName = Name(c.name);
        EXPECT_EQ(c.code, Run([&](CAbcModule& w) {
                      if (c.bInit)
                          pName->GenerateInitProperty(&w);
                      else
                          pName->GenerateSetProperty(&w);
                  }));
    }
}

TEST_F(AS3NameTest, OwnersOfStoresAndImplicitFrameScriptSlots)
{
    AddMember(pBall, "speed", "private", "Number");
    auto pSpeed = Name("speed");
    EXPECT_EQ("findproperty private::speed", Run([&](CAbcModule& w) { pSpeed->GenerateFindPropertyStrict(&w); }));
    auto pParameter = Name("p");
    EXPECT_EQ("", Run([&](CAbcModule& w) { pParameter->GenerateFindPropertyStrict(&w); }));

    // Frame script: an assignment to an undeclared name makes a slot on the
    // first pass, except a timeline property such as alpha.
    InFrameScript(nullptr);
    auto* pAlpha = new CFunctionVariable("alpha", nullptr, "", 0, 0, 1);
    frameScript.AddVariable(pAlpha);
    auto* pScore = new CFunctionVariable("score", nullptr, "int", 1, 1, 0);
    frameScript.AddVariable(pScore);
    for (const char* name : {"alpha", "score", "fresh"}) {
        auto pName = Name(name);
        EXPECT_EQ(std::string("findproperty pkg:::") + name,
                  Run([&](CAbcModule& w) { pName->GenerateFindPropertyStrict(&w); }));
    }
    ASSERT_EQ(2, frameScript.GetSlotCount());
    EXPECT_EQ("score", std::string(frameScript.GetSlot(0)->m_Name.m_strName));
    EXPECT_EQ("int", std::string(frameScript.GetSlot(0)->m_Type.m_strName));
    EXPECT_EQ("fresh", std::string(frameScript.GetSlot(1)->m_Name.m_strName));
    EXPECT_EQ(nullptr, frameScript.FindVariable("alpha"));
}

TEST_F(AS3NameTest, ConversionAfterARead)
{
    // Locals of each type in registers 2..; each case reads one with an
    // expected type.
    AddVariable(pMethod, "i", "int", 2);
    AddVariable(pMethod, "n", "Number", 3);
    AddVariable(pMethod, "s", "Sprite", 4)->m_strTypePackage = "flash.display";
    AddVariable(pMethod, "r", "Rectangle", 5)->m_strTypePackage = "flash.geom";
    AddVariable(pMethod, "a", "", 6);
    AddVariable(pMethod, "b", "Ball", 7)->m_strTypePackage = "game";
    struct Case
    {
        const char* name;
        const char* type;
        const char* package;
        int bForced;
        std::string code;
    };
    const Case cases[] = {
        {"i", "Number", "", 0, "getlocal_2"},
        {"n", "int", "", 0, "getlocal_3"},
        {"n", "uint", "", 0, "getlocal_3; convert_u"},
        {"i", "uint", "", 0, "getlocal_2"},
        {"n", "String", "", 0, "getlocal_3; coerce_s"},
        {"a", "String", "", 0, "getlocal 6"},
        {"a", "String", "", 1, "getlocal 6; coerce_s"},
        {"n", "Boolean", "", 0, "getlocal_3; convert_b"},
        {"r", "Boolean", "", 0, "getlocal 5; convert_b"},
        {"s", "Rectangle", "flash.geom", 0, "getlocal 4; coerce_a"},
        {"s", "MovieClip", "flash.display", 0, "getlocal 4"},
        {"b", "MovieClip", "flash.display", 0, "getlocal 7; coerce pkg:flash.display::MovieClip"},
        {"n", "Object", "", 0, "getlocal_3"},
        {"n", "Object", "", 1, "getlocal_3; coerce pkg:::Object"},
        {"s", "Thing", "", 0, "getlocal 4; coerce pkg:::Thing"},
        {"i", "", "", 0, "getlocal_2"},
        {"i", "*", "", 1, "getlocal_2; coerce_a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + c.type + (c.bForced ? " forced" : ""));
        auto pName = Name(c.name);
        pName->SetExpectedType(c.type, c.package, c.bForced);
        EXPECT_EQ(c.code, Run([&](CAbcModule& w) { pName->GenerateAbc(&w); }));
    }
    // Script and class level never convert.
    InClass(pBall, false);
    auto pUndeclared = Name("elsewhere");
    pUndeclared->SetExpectedType("Number", "", 1);
    EXPECT_EQ("getlex pkg:::elsewhere", Run([&](CAbcModule& w) { pUndeclared->GenerateAbc(&w); }));
}

TEST_F(AS3NameTest, StaticTypesAndIntegerQuestions)
{
    AddVariable(pMethod, "u", "uint", 2);
    AddMember(pBall, "speed", "private", "Number");
    CClassVariable* pGetter = AddMember(pBall, "size", "public", "", 1);
    pGetter->m_bGetter = 1;
    Cfunction_declaration getter(1, "size", nullptr, nullptr);
    getter.Extras().m_strReturnType = "int";
    pGetter->m_pFunctionNode = &getter;
    struct Case
    {
        const char* name;
        const char* type;
        int bInt;
        int bUint;
        int bUintOrUntyped;
    };
    const Case cases[] = {
        {"p", "int", 1, 0, 0},        {"u", "uint", 0, 1, 0},  {"speed", "Number", 0, 0, 0},
        {"size", "int", 1, 0, 0},     {"unknown", "", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pName = Name(c.name);
        CString type;
        CString package;
        pName->GetStaticType(&writer, type, package);
        EXPECT_EQ(c.type, std::string(type));
        EXPECT_EQ(c.bInt, pName->IsIntValued(&writer));
        EXPECT_EQ(c.bUint, pName->IsUintValued(&writer));
        EXPECT_EQ(c.bUintOrUntyped, pName->IsUintOrUntyped(&writer));
    }
}

TEST_F(AS3NameTest, NamesLookedUpThroughASet)
{
    auto pName = Name("item");
    const int set = writer.GetNssetIndex(pName.get(), kAbcNssetInstance);
    ASSERT_GE(set, 1);
    const std::string s = "{set " + std::to_string(set) + "}::";
    struct Case
    {
        std::function<void(CAbcModule&)> emit;
        std::string code;
    };
    const Case cases[] = {
        {[&](CAbcModule& w) { pName->EmitGetPropertyMultiname(&w, set); }, "getproperty " + s + "item"},
        {[&](CAbcModule& w) { pName->EmitSetPropertyMultiname(&w, set); }, "setproperty " + s + "item"},
        {[&](CAbcModule& w) { pName->EmitInitPropertyMultiname(&w, set); }, "initproperty " + s + "item"},
        {[&](CAbcModule& w) { pName->EmitGetAttribute(&w, set); }, "getproperty " + s + "@item"},
        {[&](CAbcModule& w) { pName->EmitGetDescendants(&w, set); }, "getdescendants " + s + "item"},
        {[&](CAbcModule& w) { pName->EmitCallProperty(&w, set); }, "callproperty " + s + "item 0"},
        {[&](CAbcModule& w) { pName->EmitFindProperty(&w, set); }, "findproperty " + s + "item"},
        {[&](CAbcModule& w) { pName->EmitDeleteProperty(&w, set); }, "deleteproperty " + s + "item"},
        {[&](CAbcModule& w) { pName->GenerateAbcCallee(&w, set); }, "getlex " + s + "item"},
        {[&](CAbcModule& w) { pName->EmitGetPropertyQualified(&w, kAbcRTQNameA); }, "getproperty rt::@item"},
        {[&](CAbcModule& w) { pName->EmitSetPropertyInNamespace(&w, "urn:x"); }, "setproperty ns:urn:x::item"},
        {[&](CAbcModule& w) { pName->EmitGetPropertyInternal(&w, "game"); }, "getproperty internal:game::item"},
        {[&](CAbcModule& w) { pName->EmitSetPropertyPrivateQualified(&w); }, "setproperty private::item"},
        {[&](CAbcModule& w) { pName->EmitGetSuper(&w); }, "getsuper pkg:::item"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, Run(c.emit));
    // The marks of the member choose the form of a member read.
    auto pAttribute = Name("id");
    pAttribute->MarkAttribute();
    EXPECT_EQ("getproperty " + s + "@id", Run([&](CAbcModule& w) { pAttribute->GenerateAbcGetMember(&w, set); }));
    auto pQualified = Name("id");
    pQualified->MarkRuntimeQualified();
    EXPECT_EQ("getproperty rt::id", Run([&](CAbcModule& w) { pQualified->GenerateAbcGetMember(&w, set); }));
}

} // namespace

}  // namespace as3_names_test
