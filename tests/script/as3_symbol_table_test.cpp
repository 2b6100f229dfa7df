// The symbol table of an ActionScript 3 script: class members found under
// the namespace in force and along the chain of base classes, the registers
// of a function's variables, timeline slots and properties, and imports of
// classes and whole packages.
#include "as3_name_support.h"

#include "model/ShapeParent.h"
#include "script/JSCompiler.h"
#include "script/StreamString.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/MethodKindsAS3.h"
#include "support/MessageLog.h"

namespace as3_symbol_table_test {

namespace {

using qxtest::AS3NameTest;

TEST_F(AS3NameTest, MembersInAnOpenNamespace)
{
    CSymbolHolder& table = *pBall->m_SymbolHolder;
    table.SetOpenNamespace("game:tools", "tools");
    CClassVariable* pHidden = new CClassVariable("Ball", "game", "hidden", "tools", 0);
    pHidden->m_strNamespaceKey = "game:tools";
    table.AddClassVariable(pHidden);
    CClassVariable* pPlain = AddMember(pBall, "plain", "public");
    EXPECT_EQ(pHidden, table.FindClassVariable("game:tools:hidden"));
    EXPECT_EQ(0, table.IsMemberNameFree("hidden", "game:tools"));
    EXPECT_EQ(1, table.IsMemberNameFree("hidden", ""));

    // Found while the namespace is open in the table, the function or the
    // function around it; a plain member always.
    Cfunction_declaration inner(1, "inner", nullptr, nullptr);
    inner.m_pEnclosing = pMethod;
    EXPECT_EQ(pHidden, table.FindClassMember(&inner, "", "Ball", "hidden", 0));
    table.SetOpenNamespace("", "");
    EXPECT_EQ(nullptr, table.FindClassMember(&inner, "", "Ball", "hidden", 0));
    pMethod->Extras().m_strOpenNamespaceKey = "game:tools";
    EXPECT_EQ(pHidden, table.FindClassMember(&inner, "", "Ball", "hidden", 0));
    EXPECT_EQ(pPlain, table.FindClassMember(&inner, "", "Ball", "plain", 0));

    // No type class, or no definition: nothing.
    EXPECT_EQ(nullptr, table.FindClassMember(pMethod, "", "", "plain", 0));
    table.m_strDefinitionName.Empty();
    EXPECT_EQ(nullptr, table.FindMember(pMethod, "game", "Ball", "plain", 0));
}

TEST_F(AS3NameTest, MembersAlongTheClassChain)
{
    CClassVariable* pMass = AddMember(pBase, "mass", "protected", "Number");
    CSymbolHolder& table = *pBall->m_SymbolHolder;
    EXPECT_EQ(pMass, table.FindMember(nullptr, "game", "Ball", "mass", 0));
    EXPECT_EQ(pMass, table.FindMember(nullptr, "game", "Ball", "mass", 1));
    AddMember(pBall, "own", "public");
    EXPECT_EQ(nullptr, table.FindMember(nullptr, "game", "Ball", "own", 1)) << "inherited only";

    // A player class ends the chain: its members are never in tables.
    CClassHierarchy* pSprite = NewClass("Sprite", "flash.display", "", "");
    pSprite->m_BuiltIn = 1;
    pSprite->m_SymbolHolder->AddClassVariable(new CClassVariable("Sprite", "flash.display", "graphics", "public", 0));
    pBase->m_pBaseRecord = pSprite;
    EXPECT_EQ(nullptr, table.FindMember(nullptr, "game", "Ball", "graphics", 0));

    // A cycle of bases gives up.
    pBase->m_pBaseRecord = pBall;
    EXPECT_EQ(nullptr, table.FindMember(nullptr, "game", "Ball", "nowhere", 0));
    EXPECT_EQ(1, table.IsOutsideClass("nowhere"));
    EXPECT_EQ(0, table.IsOutsideClass("mass"));
}

TEST_F(AS3NameTest, RegistersOfParametersLocalsAndArguments)
{
    struct Case
    {
        const char* label;
        bool bLocal;
        int bUsesArguments;
        int bWantArguments;
        std::vector<int> registers;   // a, b, then c when there is one
        int argumentsRegister;        // -1: no arguments variable made
    };
    const Case cases[] = {
        {"arguments after the parameters", true, 1, 1, {1, 2, 4}, 3},
        {"no locals", false, 1, 1, {1, 2}, 3},
        {"arguments not wanted", true, 1, 0, {1, 2, 4}, -1},
        {"arguments unused", true, 0, 1, {1, 2, 3}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Cfunction_declaration f(4, "f", nullptr, nullptr);
        f.m_bUsesArguments = c.bUsesArguments;
        std::vector<CFunctionVariable*> variables;
        for (const char* name : {"a", "b"}) {
            variables.push_back(new CFunctionVariable(name, &f, "", 0, 1, 1));
            variables.back()->m_bParameter = 1;
            f.AddVariable(variables.back());
        }
        if (c.bLocal) {
            variables.push_back(new CFunctionVariable("c", &f, "int", 1, 1, 0));
            f.AddVariable(variables.back());
        }
        // A name only assigned to gets no register.
        auto* pAssigned = new CFunctionVariable("d", &f, "", 0, 0, 1);
        f.AddVariable(pAssigned);
        EXPECT_EQ(2, frameScript.AssignRegisters(&f, 1, c.bWantArguments));
        for (size_t i = 0; i < variables.size(); ++i)
            EXPECT_EQ(c.registers[i], variables[i]->m_nRegister) << i;
        EXPECT_EQ(-1, pAssigned->m_nRegister);
        const CFunctionVariable* pArguments = CSymbolHolder::FindFunctionVariable(&f, "arguments");
        if (c.argumentsRegister < 0) {
            EXPECT_EQ(nullptr, pArguments);
        } else {
            ASSERT_NE(nullptr, pArguments);
            EXPECT_EQ(c.argumentsRegister, pArguments->m_nRegister);
            EXPECT_EQ(1, pArguments->m_bArguments);
        }
    }
}

TEST_F(AS3NameTest, TimelinePropertiesAndInheritedSlots)
{
    struct Case
    {
        const char* name;
        int bDeclared;
        const char* type;
        int answer;
    };
    const Case cases[] = {
        {"x", 0, "", 1}, {"currentFrame", 0, "", 1}, {"x", 1, "", 0}, {"X", 0, "", 0}, {"alpha", 1, "Number", 0},
    };
    for (const Case& c : cases) {
        CFunctionVariable variable(c.name, nullptr, c.type, !CString(c.type).IsEmpty(), c.bDeclared, 1);
        EXPECT_EQ(c.answer, variable.IsTimelineProperty()) << c.name << (c.bDeclared ? " declared" : "");
    }

    // A slot whose name the base class declares is inherited, not added.
    AddMember(pBase, "speed", "public", "Number");
    CSymbolHolder level("Level", "");
    level.m_strBaseClass = "game.Ball";
    pBall->m_SymbolHolder->m_strDefinitionName = "Ball";
    for (const char* name : {"speed", "height2"}) {
        auto* pSlot = new CSlotInfoAS3;
        pSlot->m_Name = CQNameAS3("", kAbcNsPackage, name, kAbcQName);
        level.AddSlot(pSlot);
    }
    ASSERT_EQ(1, level.GetSlotCount());
    EXPECT_EQ("height2", std::string(level.GetSlot(0)->m_Name.m_strName));
}

TEST_F(AS3NameTest, ATableIsEmptiedBeforeItsSourceIsParsedAgain)
{
    // A frame script parsed twice: the second parse sees none of the
    // first one's declarations, and declares its own again.
    CMethodInfoAS3 script(&frameScript);
    for (int round = 0; round < 2; ++round) {
        frameScript.DeleteVariables();
        frameScript.DeleteWithVariables();
        frameScript.DeleteSlots();
        CAS3Compiler compiler(doc.get(), -1, &script, &frameScript);
        qxtest::Messages().Clear();
        compiler.Parse("var a:int = 1; var b:String; with (this) { var c = 2; }");
        EXPECT_EQ(0u, qxtest::Messages().Count()) << "round " << round << ": " << qxtest::Messages().Last();
        EXPECT_EQ(2, frameScript.GetVariableCount()) << "round " << round;
        EXPECT_EQ(1, frameScript.GetWithVariableCount()) << "round " << round;
        EXPECT_EQ(2, frameScript.GetSlotCount()) << "round " << round;
    }
}

// An object of the stage of the kinds the table asks about.
class StageObject : public CShapeParent
{
public:
    StageObject(LPCTSTR name, int kind, CZivMovie* pClip = nullptr) : CShapeParent(name), m_nKind(kind), m_pClip(pClip)
    {
    }
    enum { kShape, kClip, kButton, kComponent, kField };
    BOOL IsMovieClipParent() const override { return m_nKind == kClip; }
    BOOL IsButton() const override { return m_nKind == kButton; }
    BOOL IsComponentDefinition() const override { return m_nKind == kComponent; }
    BOOL IsTextField() const override { return m_nKind == kField; }
    CZivMovie* GetClipMovie() const override { return m_pClip; }
    int m_nKind;
    CZivMovie* m_pClip;   // not owned
};

TEST_F(AS3NameTest, StageInstancesBecomeSlots)
{
    CZivMovie* pClip = NewClipHolder()->GetMovie();
    movie->AddShapeParent(new StageObject("ball", StageObject::kClip));
    movie->AddShapeParent(new StageObject("shape1", StageObject::kShape));
    movie->AddShapeParent(new StageObject("go", StageObject::kButton));
    movie->AddShapeParent(new StageObject("bare", StageObject::kComponent));
    movie->AddShapeParent(new StageObject("knob", StageObject::kComponent, pClip));
    movie->AddShapeParent(new StageObject("label", StageObject::kField));
    movie->AddShapeParent(new StageObject("", StageObject::kClip));
    frameScript.DeclareStageInstances(movie);
    std::string names;
    for (int i = 0; i < frameScript.GetSlotCount(); ++i)
        names += std::string(frameScript.GetSlot(i)->m_Name.m_strName) + " ";
    EXPECT_EQ("ball go knob label ", names);
}

TEST_F(AS3NameTest, ImportsOfClassesAndPackages)
{
    CSymbolHolder table;
    table.ImportClass("a", "C", doc.get());
    table.ImportClass("a", "C", doc.get());
    EXPECT_EQ(1, table.GetImportCount());
    EXPECT_EQ("a", std::string(table.m_strImportedPackage));
    EXPECT_EQ(0, table.m_bImportsSeveralPackages);
    table.ImportClass("b", "C", doc.get());
    EXPECT_EQ(2, table.GetImportCount());
    ASSERT_NE(nullptr, table.FindImport("C"));
    EXPECT_EQ("b", std::string(table.FindImport("C")->m_strPackage));
    EXPECT_EQ(1, table.m_bImportsSeveralPackages);
    EXPECT_EQ("a", std::string(table.m_strImportedPackage));

    // Player packages: flash.text.engine takes the classes of flash.text;
    // flash.desktop has none.
    CSymbolHolder engine;
    engine.ImportClass("flash.text.engine", "*", doc.get());
    ASSERT_NE(nullptr, engine.FindImport("TextField"));
    EXPECT_EQ("flash.text.engine", std::string(engine.FindImport("TextField")->m_strPackage));
    EXPECT_EQ(1, engine.GetImportCount()) << "the package import alone is listed";
    CSymbolHolder desktop;
    desktop.ImportClass("flash.desktop", "*", doc.get());
    EXPECT_EQ(nullptr, desktop.FindImport("Clipboard"));
    CSymbolHolder display;
    display.ImportClass("flash.display", "*", doc.get());
    for (const char* name : {"ActionScriptVersion", "Sprite", "SWFVersion"})
        EXPECT_NE(nullptr, display.FindImport(name)) << name;
    EXPECT_EQ(nullptr, display.FindImport("Event"));
}

} // namespace

namespace {

using qxtest::AS3NameTest;

// Parses a frame script against the table, as the program does.
void ParseInto(CZivDoc* pDoc, CSymbolHolder* pTable, CScriptContainer* pScript, const char* source,
               const char* classLabel = "", const char* frameLabel = "")
{
    CAS3Compiler compiler(pDoc, -1, pScript, pTable);
    compiler.SetSourceClassName(classLabel);
    compiler.SetSourceFrameLabel(frameLabel);
    compiler.Parse(source);
}

TEST_F(AS3NameTest, ParsingResolvesImportedClassesAndNotesArguments)
{
    CSymbolHolder table;
    CFrameScriptMethod script(&table);
    qxtest::Messages().Clear();
    ParseInto(doc.get(), &table, &script,
              "import flash.display.Sprite;\n"
              "function f() { return arguments.length; }\n"
              "function g() { return 1; }\n"
              "var n = Sprite.prototype;\n");
    ASSERT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last();
    ASSERT_EQ(2, script.GetFunctionCount());
    EXPECT_EQ(1, script.GetFunction(0)->m_bUsesArguments);
    EXPECT_EQ(0, script.GetFunction(1)->m_bUsesArguments);
    EXPECT_EQ("flash.display", std::string(table.m_strImportedPackage));

    // A name the imports resolve gets the package and the class mark.
    CStreamString stream("", doc.get(), &script, &table);
    CAS3Compiler compiler(doc.get(), -1, &script, &table);
    Cexpr_identifier sprite(1, CString("Sprite"));
    EXPECT_EQ(1, sprite.ResolvePackage(&stream, &compiler));
    CString qualifier;
    sprite.GetQualifier(qualifier);
    EXPECT_EQ("flash.display", std::string(qualifier));
    EXPECT_EQ(1, sprite.IsClassReference());
}

TEST_F(AS3NameTest, ParseErrorsNameTheirClassAndKeyFrame)
{
    CSymbolHolder table;
    CFrameScriptMethod script(&table);
    qxtest::Messages().Clear();
    ParseInto(doc.get(), &table, &script, "var = ;", "game.Ball", "Frame 3");
    ASSERT_EQ(1u, qxtest::Messages().Count());
    const std::string text(qxtest::Messages().Last());
    EXPECT_NE(std::string::npos, text.find("Class: game.Ball")) << text;
    EXPECT_NE(std::string::npos, text.find("Key Frame : Frame 3")) << text;
}

} // namespace

namespace {

using qxtest::AS3NameTest;

// The private namespace of the file: its package, "private@" and the file's
// class.
TEST_F(AS3NameTest, AFilePrivateClassIsNamedInThePrivateNamespace)
{
    CSymbolHolder& table = *pBall->m_SymbolHolder;
    CMethodInfoAS3 method(&table);
    method.AddParamType(new CQNameAS3("", kAbcNsPackage, "Helper", kAbcQName));
    method.AddParamType(new CQNameAS3("other", kAbcNsPackage, "Helper", kAbcQName));
    method.AddParamType(new CQNameAS3("", kAbcNsPackage, "Ball", kAbcQName));
    table.AddMethodInfo(&method);
    // A script variable, a script function with a parameter, a local and a
    // return type, a member typed Helper, and a member of Helper itself.
    auto* pVariable = new CFunctionVariable("h", nullptr, "Helper", 1, 1, 0);
    table.AddVariable(pVariable);
    auto* pQualified = new CFunctionVariable("q", nullptr, "Helper", 1, 1, 0);
    pQualified->m_strTypePackage = "other";
    table.AddVariable(pQualified);
    Cfunction_declaration make(1, "make", nullptr, nullptr);
    make.Extras().m_ParameterTypes.Add("Helper");
    make.Extras().m_ParameterPackages.Add("");
    make.Extras().m_strReturnType = "Helper";
    CFunctionVariable* pLocal = AddVariable(&make, "tmp", "Helper", 1);
    auto* pMake = new CFunctionVariable("make", nullptr, "", 0, 0, 1);
    pMake->m_bFunction = 1;
    pMake->m_pFunction = &make;
    table.AddVariable(pMake);
    CClassVariable* pMember = AddMember(pBall, "helper", "private", "Helper");
    CClassVariable* pOfHelper = new CClassVariable("Helper", "", "run", "public", 0);
    table.AddClassVariable(pOfHelper);

    table.MarkPrivateClass("Helper");
    EXPECT_EQ(kAbcNsPrivate, method.GetParamType(0)->m_Ns.m_nKind);
    EXPECT_EQ("private@game:Ball", std::string(method.GetParamType(0)->m_Ns.m_strName));
    EXPECT_EQ("other", std::string(method.GetParamType(1)->m_Ns.m_strName)) << "already qualified";
    EXPECT_EQ("", std::string(method.GetParamType(2)->m_Ns.m_strName)) << "another class";
    EXPECT_EQ("private@game:Ball", std::string(pVariable->m_strTypePackage));
    EXPECT_EQ("other", std::string(pQualified->m_strTypePackage));
    EXPECT_EQ("private@game:Ball", std::string(make.GetExtras().m_ParameterPackages[0]));
    EXPECT_EQ("private@game:Ball", std::string(make.GetExtras().m_strReturnPackage));
    EXPECT_EQ("private@game:Ball", std::string(pLocal->m_strTypePackage));
    EXPECT_EQ("private@game:Ball", std::string(pMember->m_strTypePackage));
    EXPECT_EQ("private@game:Ball", std::string(pOfHelper->m_strPackage));
}

} // namespace

}  // namespace as3_symbol_table_test
