// The compile-time questions a name answers before calls and member
// accesses choose their instructions: members the player knows, plain
// values, objects of a fixed type, private and internal-constant members,
// parameter types, and subclass tests of the static type.
#include "as3_name_support.h"

#include "script/tree/CallNodes.h"

namespace as3_name_queries_test {

namespace {

using qxtest::AS3NameTest;

Cexpr_identifier* NewName(const char* text)
{
    return new Cexpr_identifier(1, CString(text));
}

TEST_F(AS3NameTest, MembersOfPlayerClasses)
{
    AddVariable(pMethod, "e", "Event", 2)->m_strTypePackage = "flash.events";
    AddVariable(pMethod, "mc", "MovieClip", 3)->m_strTypePackage = "flash.display";
    AddVariable(pMethod, "sp", "Sprite", 4)->m_strTypePackage = "flash.display";
    AddVariable(pMethod, "list", "Array", 5);
    AddVariable(pMethod, "o", "Object", 6);
    struct Case
    {
        const char* label;
        std::function<Cexpr*()> object;
        const char* member;
        int answer;
        int bChain;
    };
    const Case cases[] = {
        {"e.currentTarget", [] { return NewName("e"); }, "currentTarget", 0, 0},
        {"e.type", [] { return NewName("e"); }, "type", 0, 0},
        {"e.stopPropagation", [] { return NewName("e"); }, "stopPropagation", 1, 0},
        {"e.target.name",
         [] { return new Cexpr_object_property(1, NewName("e"), NewName("target")); }, "name", 1, 1},
        {"e.target.prototype",
         [] { return new Cexpr_object_property(1, NewName("e"), NewName("target")); }, "prototype", 0, 0},
        {"mc.currentFrame", [] { return NewName("mc"); }, "currentFrame", 0, 0},
        {"sp.currentFrame", [] { return NewName("sp"); }, "currentFrame", 1, 0},
        {"list.length", [] { return NewName("list"); }, "length", 0, 0},
        {"list.extra", [] { return NewName("list"); }, "extra", 1, 0},
        {"o.prototype", [] { return NewName("o"); }, "prototype", 0, 0},
        {"o.anything", [] { return NewName("o"); }, "anything", 1, 0},
        {"f().x", [] { return new CUserDefinedCall(1, NewName("f"), nullptr, nullptr); }, "x", 0, 0},
        {"a[i].x", [] { return new Cexpr_object_array(1, NewName("a"), NewName("i")); }, "x", 1, 0},
        {"untyped.x", [] { return NewName("untyped"); }, "x", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<Cexpr> pObject(c.object());
        std::unique_ptr<Cexpr_identifier> pMember(NewName(c.member));
        int bChain = 7;
        EXPECT_EQ(c.answer, pMember->ResolveBuiltinMember(&writer, pObject.get(), bChain));
        EXPECT_EQ(c.bChain, bChain);
    }
}

TEST_F(AS3NameTest, MembersReachedThroughAProgramClass)
{
    // Ball(x).target.q: the first member of the chain is looked up in
    // Ball's table; its type Object makes the rest resolve at run time.
    AddMember(pBall, "target", "public", "Object");
    AddMember(pBall, "size", "public", "int");
    std::unique_ptr<Cexpr_identifier> pMember(NewName("q"));
    auto* pCallee = NewName("Ball");
    pCallee->SetQualifier("game");
    Cexpr_object_property object(1, new CUserDefinedCall(1, pCallee, nullptr, nullptr), NewName("target"));
    int bChain = 0;
    EXPECT_EQ(1, pMember->ResolveBuiltinMember(&writer, &object, bChain));
    EXPECT_EQ(1, bChain);
    Cexpr_object_property sized(1, new CUserDefinedCall(1, NewName("Ball"), nullptr, nullptr), NewName("size"));
    bChain = 0;
    EXPECT_EQ(0, pMember->ResolveBuiltinMember(&writer, &sized, bChain)) << "Ball unqualified is a call";
}

TEST_F(AS3NameTest, PlainValuesCalledThroughThemselves)
{
    InFrameScript(pMethod);
    AddVariable(pMethod, "callback", "", 2)->m_bUntyped = 1;
    CFunctionVariable* pTyped = AddVariable(pMethod, "ball", "Ball", 3);
    pTyped->m_strTypePackage = "game";
    pTyped->m_bUntyped = 1;
    auto* pAssigned = new CFunctionVariable("made", pMethod, "", 0, 0, 1);
    pAssigned->m_nRegister = 4;
    pMethod->AddVariable(pAssigned);
    auto* pNamedFunction = new CFunctionVariable("helper", pMethod, "", 0, 0, 1);
    pNamedFunction->m_bFunction = 1;
    pNamedFunction->m_nRegister = 5;
    pMethod->AddVariable(pNamedFunction);
    struct Case
    {
        const char* name;
        int answer;
    };
    const Case cases[] = {
        {"this", 0}, {"callback", 1}, {"ball", 0}, {"made", 1}, {"helper", 0}, {"p", 0}, {"nowhere", 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Cexpr_identifier> pName(NewName(c.name));
        EXPECT_EQ(c.answer, pName->IsDeclaredName(&writer)) << c.name;
    }
}

TEST_F(AS3NameTest, DeclaredNamesOfBaseClassesAndACycle)
{
    auto* pShared = new CFunctionVariable("shared", nullptr, "", 0, 1, 1);
    pBase->m_SymbolHolder->AddVariable(pShared);
    std::unique_ptr<Cexpr_identifier> pName(NewName("shared"));
    EXPECT_EQ(1, pName->IsDeclaredName(&writer));
    // Base and Ball name each other as base: the walk gives up.
    pBase->m_pBaseRecord = pBall;
    std::unique_ptr<Cexpr_identifier> pMissing(NewName("missing"));
    EXPECT_EQ(0, pMissing->IsDeclaredName(&writer));
}

TEST_F(AS3NameTest, ObjectsOfFixedType)
{
    AddVariable(pMethod, "any", "*", 2);
    AddVariable(pMethod, "obj", "Object", 3);
    AddVariable(pMethod, "ball", "Ball", 4);
    AddVariable(pMethod, "bare", "", 5);
    AddMember(pBall, "bare", "public", "Sprite");
    struct Case
    {
        const char* label;
        std::function<Cexpr*()> object;
        int answer;
    };
    const Case cases[] = {
        {"*", [] { return NewName("any"); }, 0},
        {"Object", [] { return NewName("obj"); }, 0},
        {"a class", [] { return NewName("ball"); }, 1},
        {"untyped local, typed member", [] { return NewName("bare"); }, 1},
        {"an index access", [] { return new Cexpr_object_array(1, NewName("a"), NewName("i")); }, 0},
        {"a member access", [] { return new Cexpr_object_property(1, NewName("a"), NewName("b")); }, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Cexpr> pObject(c.object());
        std::unique_ptr<Cexpr_identifier> pMember(NewName("go"));
        EXPECT_EQ(c.answer, pMember->HasFixedType(&writer, pObject.get())) << c.label;
    }
}

TEST_F(AS3NameTest, PrivateAndInternalConstantMembers)
{
    AddMember(pBall, "secret", "private", "int");
    AddMember(pBall, "LIMIT", "static const", "int");
    AddMember(pBall, "open", "public", "int");
    struct Case
    {
        const char* member;
        const char* object;   // "" for none
        int answer;
        int bPrivate;
        int bInternalConst;
        const char* package;
    };
    const Case cases[] = {
        {"secret", "", 1, 1, 0, ""},     {"secret", "this", 1, 1, 0, ""}, {"LIMIT", "", 1, 0, 1, "game"},
        {"open", "this", 0, 0, 0, ""},   {"secret", "stranger", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.member);
        std::unique_ptr<Cexpr_identifier> pMember(NewName(c.member));
        std::unique_ptr<Cexpr_identifier> pObject(*c.object ? NewName(c.object) : nullptr);
        int bPrivate = 0;
        int bInternalConst = 0;
        CString package;
        EXPECT_EQ(c.answer, pMember->ResolveQualifiedName(&writer, pObject.get(), bPrivate, bInternalConst, package));
        EXPECT_EQ(c.bPrivate, bPrivate);
        EXPECT_EQ(c.bInternalConst, bInternalConst);
        EXPECT_EQ(c.package, std::string(package));
    }
}

TEST_F(AS3NameTest, ParameterTypesOfTheNamedFunction)
{
    auto joined = [](const CStringArray& names, const CStringArray& packages) {
        std::string out;
        for (int i = 0; i < names.GetSize(); ++i)
            out += std::string(packages[i]) + ":" + std::string(names[i]) + " ";
        return out;
    };
    // A method of the class and a getter.
    CClassVariable* pMove = AddMember(pBall, "move", "public", "", 1);
    Cfunction_declaration move(1, "move", nullptr, nullptr);
    move.Extras().m_ParameterTypes.Add("Number");
    move.Extras().m_ParameterPackages.Add("");
    move.Extras().m_ParameterTypes.Add("Point");
    move.Extras().m_ParameterPackages.Add("flash.geom");
    pMove->m_pFunctionNode = &move;
    CClassVariable* pSize = AddMember(pBall, "size", "public", "", 1);
    pSize->m_bGetter = 1;
    Cfunction_declaration size(1, "size", nullptr, nullptr);
    size.Extras().m_strReturnType = "uint";
    pSize->m_pFunctionNode = &size;
    // A function declared by a frame script.
    Cfunction_declaration f(1, "f", nullptr, nullptr);
    f.Extras().m_ParameterTypes.Add("String");
    f.Extras().m_ParameterPackages.Add("");
    auto* pF = new CFunctionVariable("f", nullptr, "", 0, 0, 1);
    pF->m_bFunction = 1;
    pF->m_pFunction = &f;
    frameScript.AddVariable(pF);
    struct Case
    {
        const char* name;
        bool bFrameScript;
        std::string types;
    };
    const Case cases[] = {
        {"move", false, ":Number flash.geom:Point "},
        {"size", false, ":uint "},
        {"f", true, ":String "},
        {"unknown", false, ""},
    };
    for (const Case& c : cases) {
        if (c.bFrameScript)
            InFrameScript(nullptr);
        else
            InClass(pBall);
        std::unique_ptr<Cexpr_identifier> pName(NewName(c.name));
        CStringArray names;
        CStringArray packages;
        CParmTypenameArray nameLists;
        CParmTypenameArray packageLists;
        pName->CollectMemberInfo(&writer, names, packages, nameLists, packageLists);
        EXPECT_EQ(c.types, joined(names, packages)) << c.name;
    }
}

TEST_F(AS3NameTest, StaticTypeAsSubclass)
{
    AddVariable(pMethod, "b", "Ball", 2)->m_strTypePackage = "game";
    AddVariable(pMethod, "n", "Number", 3);
    struct Case
    {
        const char* name;
        const char* className;
        const char* package;
        int answer;
    };
    const Case cases[] = {
        {"b", "Base", "game", 1}, {"b", "Ball", "game", 1}, {"this", "Base", "game", 1},
        {"b", "Sprite", "flash.display", 0}, {"n", "Base", "game", 0}, {"b", "Base", "", 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Cexpr_identifier> pName(NewName(c.name));
        EXPECT_EQ(c.answer, pName->LookUpMemberOfType(&writer, c.className, c.package))
            << c.name << " as " << c.className;
    }
}

} // namespace

}  // namespace as3_name_queries_test
