// The ABC block of the DoABC tag, written for a small hand-built program
// (methods of every body shape, a class with its instance and class traits,
// a script whose slots hold every kind of value) on the collecting pass and
// then on the writing pass, and read back by an independent reader
// (abc_read.py) that knows only the published format: counts, indexes,
// values, code lengths on both sides of the one-byte limit, exception
// records and the layout to the tag's last byte.
#include "swf/ExportSwf.h"
#include "script/as3/AbcModule.h"

#include "script/abc/AbcPools.h"
#include "script/as3/ExceptionRecordsAS3.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"
#include "support/MessageLog.h"
#include "swf/Avm2Opcodes.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A method of one of the kinds whose body, made through the emitter, is a
// run of labels ending in returnvoid, of the given length; 0 makes no code
// at all.
template <class Kind>
class FixedBody : public Kind
{
public:
    template <class... Args>
    FixedBody(int codeLength, Args&&... args) : Kind(std::forward<Args>(args)...), m_nCodeLength(codeLength)
    {
    }
    void EmitBody(CAbcModule* pWriter) override
    {
        for (int i = 0; i + 1 < m_nCodeLength; ++i)
            pWriter->EmitOp(kAvm2Label);
        if (m_nCodeLength > 0)
            pWriter->EmitOp(kAvm2ReturnVoid);
        pWriter->WriteAbcCode();
        ++m_nEmitted;
    }
    int m_nCodeLength;
    int m_nEmitted = 0;
};

std::string Labels(int count)
{
    std::string hex;
    for (int i = 0; i < count; ++i)
        hex += "09";
    return hex;
}

CSlotInfoAS3* MakeSlot(const char* name, int kind, int slotId, const CQNameAS3& type)
{
    auto* pSlot = new CSlotInfoAS3;
    pSlot->m_Name = CQNameAS3("", kAbcNsPackage, name, kAbcQName);
    pSlot->m_nTraitKind = kind;
    pSlot->m_nSlotId = slotId;
    pSlot->m_Type = type;
    return pSlot;
}

CCatchAS3* MakeCatch(Cfunction_general* pOwner, int from, int to, int target, const char* type,
                     const char* package, const char* variable)
{
    auto* pCatch = new CCatchAS3;
    pCatch->m_pOwner = pOwner;
    pCatch->m_nFrom = from;
    pCatch->m_nTo = to;
    pCatch->m_nTarget = target;
    pCatch->m_strTypeName = type;
    pCatch->m_strTypePackage = package;
    pCatch->m_strVariableName = variable;
    return pCatch;
}

CQNameAS3 Type(const char* package, const char* name)
{
    return CQNameAS3(package, kAbcNsPackage, name, kAbcQName);
}

class AbcBlock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_interfaceSymbols.m_bInterface = 1;
        // A module for each writer over the one set of pools.
        m_firstModule.SetAbcPools(&m_pools);
        m_writerModule.SetAbcPools(&m_pools);
        m_first.SetAbcModule(&m_firstModule);
        m_writer.SetAbcModule(&m_writerModule);
    }
    void TearDown() override { m_writer.Close(TRUE); }

    // Builds the program: its records go into the pools' lists in the
    // order of their indexes.
    void BuildProgram()
    {
        auto* pScriptInit = Keep(new FixedBody<CFrameScriptInitMethod>(3, &m_symbols, nullptr, 0));
        pScriptInit->m_strMethodName = "script0$init";

        // A frame script with two catch clauses and a finally of its own
        // code, and a nested function with a catch of its own in the same
        // container.
        m_pFrame = Keep(new FixedBody<CFrameScriptMethod>(127, &m_symbols));
        m_pFrame->m_nMaxStack = 2;
        m_pFrame->m_nLocalCount = 3;
        m_pFrame->m_nInitScopeDepth = 4;
        m_pFrame->m_nMaxScopeDepth = 6;
        m_pFrame->m_strMethodName = "frame1";
        auto* pNode = new Cfunction_declaration(1);
        m_pFrame->AddFunction(pNode);
        auto* pTyped = MakeCatch(nullptr, 1, 5, 9, "IOError", "flash.errors", "e");
        auto* pOfNested = MakeCatch(pNode, 2, 3, 4, "", "", "inner");
        auto* pUntyped = MakeCatch(nullptr, 10, 20, 30, "*", "", "x");
        auto* pFinally = new CFinallyAS3;
        pFinally->m_nFrom = 1;
        pFinally->m_nTo = 40;
        pFinally->m_nTarget = 50;
        m_pFrame->AddCatch(pTyped);
        m_pFrame->AddCatch(pOfNested);
        m_pFrame->AddCatch(pUntyped);
        m_pFrame->AddFinally(pFinally);

        m_pNested = Keep(new FixedBody<CFunctionMethod>(128, &m_symbols, m_pFrame, 0));
        m_pNested->ResolveFunctionNode();
        m_pNested->m_pExceptionContainer = m_pFrame;
        m_pNested->m_nMaxStack = 1;
        auto* pActivation = new CActivationTraits(&m_symbols);
        pActivation->AddMember(MakeSlot("count", kAbcTraitSlot, 1, Type("", "int")));
        m_pNested->SetActivationTraits(pActivation);

        // The class: constructor without code, static initialiser, an
        // interface's method (no body) and a static method with a full
        // signature.
        m_pConstructor = Keep(new FixedBody<CClassConstructor>(0, &m_symbols, "game", "Ball"));
        auto* pClassInit = Keep(new FixedBody<CSymbolInitMethod>(1, &m_symbols));
        Keep(new FixedBody<CClassFunction>(1, &m_interfaceSymbols, "game", "IThing", nullptr));
        m_pSignature = Keep(new FixedBody<CClassFunction>(2, &m_symbols, "game", "Ball", nullptr));
        m_pSignature->m_nTraitKind = kAbcTraitMethod;
        m_pSignature->m_nSlotId = 1;
        m_pSignature->m_nTraitAttributes = kAbcTraitFinal;
        m_pSignature->m_Name = Type("game", "bounce");
        m_pSignature->m_strMethodName = "*";
        m_pSignature->m_ReturnType = Type("__AS3__.vec", "Vector");
        m_pSignature->m_ReturnType.m_TypeArgPackages.Add("");
        m_pSignature->m_ReturnType.m_TypeArgNames.Add("String");
        auto* pVectorParam = new CQNameAS3(Type("__AS3__.vec", "Vector"));
        pVectorParam->m_TypeArgPackages.Add("");
        pVectorParam->m_TypeArgNames.Add("int");
        m_pSignature->AddParamType(pVectorParam);
        m_pSignature->AddParamType(new CQNameAS3("*", kAbcNameNone));
        m_pSignature->m_nExtraFlags = kAbcMethodHasParamNames;
        m_pSignature->m_bNeedRest = 1;
        m_namespace = CNamespaceAS3("http://example.org/ns", kAbcNsNamespace);
        const struct
        {
            int kind;
            int infinity, nan;
            int intValue;
            double doubleValue;
            const char* text;
        } options[] = {{kAbcConstUtf8, 0, 0, 0, 0, "*"},     {kAbcConstInt, 0, 0, -5, 0, ""},
                       {kAbcConstUint, 0, 0, 7, 0, ""},      {kAbcConstDouble, 0, 1, 0, 0, ""},
                       {kAbcConstDouble, 1, 0, 0, 0, ""},    {kAbcConstDouble, 0, 0, 0, 2.5, ""},
                       {kAbcConstFalse, 0, 0, 0, 0, ""},     {kAbcConstNull, 0, 0, 0, 0, ""},
                       {kAbcConstNamespace, 0, 0, 0, 0, ""}};
        for (const auto& o : options) {
            auto* pValue = new COptionalAS3;
            pValue->m_nKind = o.kind;
            pValue->m_bInfinity = o.infinity;
            pValue->m_bNaN = o.nan;
            pValue->m_nIntValue = o.intValue;
            pValue->m_uUintValue = static_cast<DWORD>(o.intValue);
            pValue->m_DoubleValue = o.doubleValue;
            pValue->m_strValue = o.text;
            if (o.kind == kAbcConstNamespace)
                pValue->m_pNamespace = &m_namespace;
            m_pSignature->AddOptional(pValue);
        }

        m_pInstance = new CInstanceTraits(&m_symbols);
        m_pInstance->m_Name = Type("game", "Ball");
        m_pInstance->m_SuperName = Type("flash.display", "Sprite");
        m_pInstance->m_nInstanceFlags = kAbcClassSealed | kAbcClassProtectedNs;
        m_pInstance->m_ProtectedNs = CNamespaceAS3("game:Ball", kAbcNsProtected);
        m_pInstance->AddInterface(new CQNameAS3(Type("game", "IThing")));
        m_pInstance->m_pInitMethod = m_pConstructor;
        CSlotInfoAS3* pHelper = MakeSlot("helper", kAbcTraitSlot, 1, Type("game", "Helper"));
        pHelper->MakePrivate();
        m_pInstance->AddMember(pHelper);
        m_pInstance->AddTrait(m_pSignature);
        m_pClass = new CClassTraits(&m_symbols);
        m_pClass->m_pInitMethod = pClassInit;
        m_pClass->m_pPairedTraits = m_pInstance;
        m_pInstance->m_pClassTraits = m_pClass;

        // The script: its class, and a slot for each kind of value.
        m_pScript = new CScriptTraits(&m_symbols, 0);
        m_pScript->m_pInitMethod = pScriptInit;
        CSlotInfoAS3* pClassSlot = MakeSlot("Ball", kAbcTraitClass, 1, CQNameAS3("*", kAbcNameNone));
        pClassSlot->m_Name = Type("game", "Ball");
        pClassSlot->m_pClassTraits = m_pClass;
        m_pScript->AddMember(pClassSlot);
        const struct
        {
            const char* name;
            const char* text;
            const char* word;
            const char* type;
        } slots[] = {{"i", "-5", "int", "int"},       {"u", "7", "uint", "uint"},
                     {"big", "2000000000", "int", "int"}, {"d", "0.5", "double", "Number"},
                     {"inf", "", "infinity", "Number"}, {"s", "hello", "string", "String"},
                     {"t", "", "true", "Boolean"},     {"f", "", "false", "Boolean"},
                     {"n", "", "null", "Object"},      {"ns", "http://example.org/ns", "namespace", "Namespace"},
                     {"v", "", "none", "Object"}};
        int slotId = 2;
        for (const auto& s : slots) {
            CSlotInfoAS3* pSlot = MakeSlot(s.name, kAbcTraitConst, slotId++, Type("", s.type));
            pSlot->SetDefaultValue(s.text, s.word);
            m_pScript->AddMember(pSlot);
        }
        CSlotInfoAS3* pNaN = MakeSlot("nan", kAbcTraitSlot, slotId++, Type("", "Number"));
        pNaN->m_strValueKind = "double";
        pNaN->m_bNaN = 1;
        m_pScript->AddMember(pNaN);

        m_pools.AddRecord(CAbcConstantPools::kInstances, m_pInstance);
        m_pools.AddRecord(CAbcConstantPools::kClasses, m_pClass);
        m_pools.AddRecord(CAbcConstantPools::kScripts, m_pScript);
    }

    template <class T>
    T* Keep(T* pMethod)
    {
        m_methods.emplace_back(pMethod);
        m_pools.AddRecord(CAbcConstantPools::kMethods, pMethod);
        return pMethod;
    }

    // Both passes, the tag read back.
    swftest::ReaderResult WriteAndRead()
    {
        m_first.WriteAbcRecords();
        EXPECT_EQ("", std::string(m_first.GetAbcError().GetString()));
        m_stringsAfterFirstPass = m_pools.GetStringCount();
        m_namesAfterFirstPass = m_pools.GetNameCount();
        EXPECT_TRUE(m_writer.Begin(9));
        const int start = m_writer.GetBufferPosition();
        EXPECT_TRUE(m_writer.WriteDoAbcTag());
        EXPECT_EQ("", std::string(m_writer.GetAbcError().GetString()));
        const std::vector<BYTE> tag(m_writer.GetBuffer() + start, m_writer.GetBuffer() + m_writer.GetBufferPosition());
        const std::string path = m_folder.File("abc.tags");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tag.data()),
                                                     static_cast<std::streamsize>(tag.size()));
        return swftest::ReadWithReaderScript("abc_read.py", path);
    }

    CAbcConstantPools m_pools;
    CSymbolHolder m_symbols;
    CSymbolHolder m_interfaceSymbols;
    CAbcModule m_firstModule;
    CAbcModule m_writerModule;
    CExportSwf1stPass m_first;
    CExportSwf0 m_writer;
    swftest::ScratchFolder m_folder;
    std::vector<std::unique_ptr<CMethodInfoAS3>> m_methods;
    CNamespaceAS3 m_namespace;
    FixedBody<CFrameScriptMethod>* m_pFrame = nullptr;
    FixedBody<CFunctionMethod>* m_pNested = nullptr;
    FixedBody<CClassConstructor>* m_pConstructor = nullptr;
    FixedBody<CClassFunction>* m_pSignature = nullptr;
    CInstanceTraits* m_pInstance = nullptr;
    CClassTraits* m_pClass = nullptr;
    CScriptTraits* m_pScript = nullptr;
    int m_stringsAfterFirstPass = 0;
    int m_namesAfterFirstPass = 0;

public:
    ~AbcBlock() override
    {
        delete m_pScript;
        delete m_pClass;
        delete m_pInstance;
    }
};

TEST_F(AbcBlock, ReadBackByAnIndependentReader)
{
    BuildProgram();
    const swftest::ReaderResult read = WriteAndRead();
    ASSERT_NE(3, read.status) << "python3 is not installed";
    ASSERT_EQ(0, read.status) << read.Get("error");
    EXPECT_EQ("0", read.Get("abc.fault_count")) << read.Get("abc.fault.0");
    EXPECT_EQ("0", read.Get("abc.rest"));
    // The pools did not grow on the writing pass.
    EXPECT_EQ(m_stringsAfterFirstPass, m_pools.GetStringCount());
    EXPECT_EQ(m_namesAfterFirstPass, m_pools.GetNameCount());

    // The tag: code 82 in its long form, lazy initialisation, no name, 46.16.
    EXPECT_EQ("1", read.Get("tag_count"));
    EXPECT_EQ("82", read.Get("tag.0").substr(0, 2));
    EXPECT_EQ('1', read.Get("tag.0").back());
    EXPECT_EQ("1", read.Get("tag.0.flags"));
    EXPECT_EQ("", read.Get("tag.0.name"));
    EXPECT_EQ("46.16", read.Get("abc.version"));

    // Pools: none is written with the count 1; the namespace-set pool is empty.
    EXPECT_EQ("0", read.Get("abc.pool.nsset_count"));
    for (const char* pool : {"int", "uint", "double", "string", "namespace", "multiname"})
        EXPECT_NE("1", read.Get(std::string("abc.pool.") + pool + "_count")) << pool;

    // Signatures.
    EXPECT_EQ("7", read.Get("abc.method_count"));
    EXPECT_EQ("script0$init", read.Get("abc.method.0.name"));
    EXPECT_EQ("*", read.Get("abc.method.0.return"));
    EXPECT_EQ("2", read.Get("abc.method.2.flags"));   // the activation traits
    EXPECT_EQ("__AS3__.vec[22]::Vector<[22]::String>", read.Get("abc.method.6.return"));
    // A parameter keeps its type arguments: the player refuses a Vector.<int>
    // for a parameter of the plain Vector.
    EXPECT_EQ("__AS3__.vec[22]::Vector<[22]::int>,*", read.Get("abc.method.6.params"));
    EXPECT_EQ("*", read.Get("abc.method.6.name"));
    EXPECT_EQ(std::to_string(0x80 | 0x08 | 0x04), read.Get("abc.method.6.flags"));
    EXPECT_EQ("0,0", read.Get("abc.method.6.param_names"));
    EXPECT_EQ("1:*;3:-5;4:7;6:cc0000000000f87f;6:000000000000f07f;6:0000000000000440;10:false;12:null;"
              "8:http://example.org/ns[8]",
              read.Get("abc.method.6.options"));

    // The class.
    EXPECT_EQ("1", read.Get("abc.class_count"));
    EXPECT_EQ("game[22]::Ball", read.Get("abc.instance.0.name"));
    EXPECT_EQ("flash.display[22]::Sprite", read.Get("abc.instance.0.super"));
    EXPECT_EQ("9", read.Get("abc.instance.0.flags"));
    EXPECT_EQ("game:Ball[24]", read.Get("abc.instance.0.protected_ns"));
    EXPECT_EQ("game[22]::IThing", read.Get("abc.instance.0.interfaces"));
    EXPECT_EQ("3", read.Get("abc.instance.0.iinit"));
    EXPECT_EQ("2", read.Get("abc.instance.0.trait_count"));
    EXPECT_EQ("[5]::Helper", read.Get("abc.instance.0.trait.0.type"));   // private: no name
    EXPECT_EQ("null", read.Get("abc.instance.0.trait.0.value"));   // a new slot's value
    EXPECT_EQ("game[22]::bounce", read.Get("abc.instance.0.trait.1.name"));
    EXPECT_EQ("1", read.Get("abc.instance.0.trait.1.kind"));
    EXPECT_EQ("1", read.Get("abc.instance.0.trait.1.attributes"));   // final
    EXPECT_EQ("6", read.Get("abc.instance.0.trait.1.method"));
    EXPECT_EQ("4", read.Get("abc.class.0.cinit"));
    EXPECT_EQ("0", read.Get("abc.class.0.trait_count"));

    // The script's slots, one of each value.
    EXPECT_EQ("1", read.Get("abc.script_count"));
    EXPECT_EQ("0", read.Get("abc.script.0.init"));
    EXPECT_EQ("4", read.Get("abc.script.0.trait.0.kind"));
    EXPECT_EQ("0", read.Get("abc.script.0.trait.0.class"));
    const struct
    {
        const char* vkind;
        const char* value;
    } values[] = {{"3", "-5"},
                  {"4", "7"},
                  {"6", "0000000065cddd41"},   // 2000000000 as a double
                  {"6", "000000000000e03f"},
                  {"6", "000000000000f07f"},
                  {"1", "hello"},
                  {"11", "true"},
                  {"10", "false"},
                  {"12", "null"},
                  {"8", "http://example.org/ns[8]"},
                  {"<none>", "<none>"},   // no value
                  {"6", "cc0000000000f87f"}};
    for (int i = 0; i < 12; ++i) {
        const std::string key = "abc.script.0.trait." + std::to_string(i + 1);
        EXPECT_EQ(values[i].vkind, read.Get(key + ".vkind")) << key;
        EXPECT_EQ(values[i].value, read.Get(key + ".value")) << key;
        EXPECT_EQ(std::to_string(i + 2), read.Get(key + ".slot_id")) << key;
    }
    EXPECT_EQ("0", read.Get("abc.script.0.trait.11.vindex"));

    // Bodies: the interface's method has none.
    EXPECT_EQ("6", read.Get("abc.body_count"));
    const struct
    {
        const char* method;
        int codeLength;
        int lengthBytes;
        int exceptions;
    } bodies[] = {{"0", 3, 1, 0}, {"1", 127, 1, 3}, {"2", 128, 2, 1}, {"3", 1, 1, 0}, {"4", 1, 1, 0}, {"6", 2, 1, 0}};
    for (int b = 0; b < 6; ++b) {
        const std::string key = "abc.body." + std::to_string(b);
        EXPECT_EQ(bodies[b].method, read.Get(key + ".method")) << key;
        EXPECT_EQ(std::to_string(bodies[b].codeLength), read.Get(key + ".code_length")) << key;
        EXPECT_EQ(std::to_string(bodies[b].lengthBytes), read.Get(key + ".code_length_bytes")) << key;
        EXPECT_EQ(Labels(bodies[b].codeLength - 1) + "47", read.Get(key + ".code")) << key;
        EXPECT_EQ(std::to_string(bodies[b].exceptions), read.Get(key + ".exception_count")) << key;
    }
    // The frame script: its own records in filing order, the finally
    // last and not counted in the stack.
    EXPECT_EQ("4", read.Get("abc.body.1.max_stack"));
    EXPECT_EQ("3", read.Get("abc.body.1.local_count"));
    EXPECT_EQ("4", read.Get("abc.body.1.init_scope_depth"));
    EXPECT_EQ("6", read.Get("abc.body.1.max_scope_depth"));
    EXPECT_EQ("1,5,9,flash.errors[22]::IOError,[22]::e", read.Get("abc.body.1.exception.0"));
    EXPECT_EQ("10,20,30,*,[22]::x", read.Get("abc.body.1.exception.1"));
    EXPECT_EQ("1,40,50,*,*", read.Get("abc.body.1.exception.2"));
    // The nested function: its own catch and its activation slot.
    EXPECT_EQ("2", read.Get("abc.body.2.max_stack"));
    EXPECT_EQ("2,3,4,*,[22]::inner", read.Get("abc.body.2.exception.0"));
    EXPECT_EQ("1", read.Get("abc.body.2.trait_count"));
    EXPECT_EQ("[22]::count", read.Get("abc.body.2.trait.0.name"));
    EXPECT_EQ("[22]::int", read.Get("abc.body.2.trait.0.type"));

    // Every body was made once on each pass.
    EXPECT_EQ(2, m_pFrame->m_nEmitted);
    EXPECT_EQ(2, m_pNested->m_nEmitted);
}

// Far more names and values than the block's first exporter allowed: the
// counts take more than one byte each, nothing is dropped and nothing warns.
TEST_F(AbcBlock, PoolsHaveNoCap)
{
    constexpr int kSlots = 9500;
    auto* pInit = Keep(new FixedBody<CFrameScriptInitMethod>(1, &m_symbols, nullptr, 0));
    pInit->m_strMethodName = "*";   // no name
    CScriptTraits script(&m_symbols, 0);
    script.m_pInitMethod = pInit;
    for (int i = 0; i < kSlots; ++i) {
        const CString name = ("slot" + std::to_string(i)).c_str();
        CSlotInfoAS3* pSlot = MakeSlot("", kAbcTraitSlot, i + 1, Type(name, "T"));
        pSlot->m_Name = Type("pkg", name);
        pSlot->SetDefaultValue(std::to_string(i) + ".25", "double");
        script.AddMember(pSlot);
    }
    m_pools.AddRecord(CAbcConstantPools::kScripts, &script);
    qxtest::Messages().Clear();
    const swftest::ReaderResult read = WriteAndRead();
    ASSERT_EQ(0, read.status) << read.Get("error");
    EXPECT_EQ(0u, qxtest::Messages().Count());
    EXPECT_EQ("0", read.Get("abc.fault_count")) << read.Get("abc.fault.0");
    EXPECT_EQ(std::to_string(kSlots), read.Get("abc.script.0.trait_count"));
    EXPECT_EQ(std::to_string(kSlots + 1), read.Get("abc.pool.double_count"));
    // Two names a slot (its own and its type's); the strings "slot<i>", "T" and "pkg".
    EXPECT_EQ(std::to_string(2 * kSlots + 1), read.Get("abc.pool.multiname_count"));
    EXPECT_EQ(std::to_string(kSlots + 3), read.Get("abc.pool.string_count"));
    EXPECT_EQ(std::to_string(kSlots + 2), read.Get("abc.pool.namespace_count"));
    const std::string last = "abc.script.0.trait." + std::to_string(kSlots - 1);
    EXPECT_EQ("pkg[22]::slot" + std::to_string(kSlots - 1), read.Get(last + ".name"));
    EXPECT_EQ("slot" + std::to_string(kSlots - 1) + "[22]::T", read.Get(last + ".type"));
    EXPECT_EQ(std::to_string(kSlots - 1) + ".25", read.Get("abc.double." + std::to_string(kSlots) + ".value"));
}

TEST_F(AbcBlock, NoMethodsNoTag)
{
    ASSERT_TRUE(m_writer.Begin(9));
    const int start = m_writer.GetBufferPosition();
    EXPECT_FALSE(m_writer.WriteDoAbcTag());
    EXPECT_EQ(start, m_writer.GetBufferPosition());
}

// A script without an initialiser is a fault of the export, not a block
// the player rejects.
TEST_F(AbcBlock, MissingInitialiserIsAFault)
{
    Keep(new FixedBody<CFrameScriptMethod>(1, &m_symbols));
    CScriptTraits script(&m_symbols, 0);
    m_pools.AddRecord(CAbcConstantPools::kScripts, &script);
    qxtest::Messages().Clear();
    m_first.WriteAbcRecords();
    EXPECT_NE("", std::string(m_first.GetAbcError().GetString()));
    EXPECT_EQ(1u, qxtest::Messages().Count());
    EXPECT_TRUE(m_first.HasFailed());
}

} // namespace
