// The AVM2 instruction emitter: operands and their pool indexes, the choice
// of push, the look-behind over the previous instruction, registers, local
// variables and their starting values, stack and scope depths, branch
// patches, exception records, and the two passes giving the same code.
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

#include "script/abc/AbcNames.h"
#include "script/abc/AbcPools.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/FunctionGeneral.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Avm2Bytes = std::vector<BYTE>;

// Emits the same code on a first pass and then on a writing pass over one
// set of pools, as an export does; checks that both passes agree.
struct Avm2TwoPasses
{
    // Both modules work on this one set of pools, so an index the first pass got for a name or
    // string must name the same entry in the writing pass. Declared before the modules, it is also
    // destroyed after them.
    CAbcConstantPools pools;
    CAbcModule first;
    CAbcModule writer;

    Avm2TwoPasses()
    {
        first.SetAbcPools(&pools);
        // TRUE makes this the first pass, the one that may add pool entries. The other module gets
        // FALSE and has to find its entries already there.
        first.BeginPass(TRUE, 0);
        writer.SetAbcPools(&pools);
        writer.BeginPass(FALSE, 0);
    }

    // The writing pass's code.
    Avm2Bytes Run(const std::function<void(CAbcModule&)>& body)
    {
        // The order matters: the first module fills the pools, and only then can the writer run
        // without adding to them. Swapped, the two count checks below would fail for any body that
        // uses a new name or string.
        for (CAbcModule* pPass : {&first, &writer}) {
            // Method state is cleared and register 0 reserved on each call, so one fixture can run
            // several bodies in a row. The pools are not cleared, so indexes carry over from one
            // call to the next.
            pPass->ResetMethodState();
            pPass->BeginLocals(1, nullptr, nullptr);
            // Taken after the first pass has run, these counts show whether the writer's run of
            // the body adds to the pools. Integers and doubles are not counted here.
            const int names = pools.GetNameCount();
            const int strings = pools.GetStringCount();
            body(*pPass);
            if (pPass == &writer) {
                EXPECT_EQ(pools.GetNameCount(), names) << "the writing pass added a name";
                EXPECT_EQ(pools.GetStringCount(), strings) << "the writing pass added a string";
            }
        }
        // Equal bytes are not enough: the stack, register and scope figures must agree too, since
        // a pass that tracked them differently would describe the same code with other limits.
        EXPECT_EQ(first.GetAbcCode(), writer.GetAbcCode());
        EXPECT_EQ(first.GetMaxStack(), writer.GetMaxStack());
        EXPECT_EQ(first.GetHighestRegister(), writer.GetHighestRegister());
        EXPECT_EQ(first.GetPushScopeCount(), writer.GetPushScopeCount());
        EXPECT_TRUE(writer.GetAbcError().IsEmpty()) << writer.GetAbcError();
        return writer.GetAbcCode();
    }
};

} // namespace

TEST(Avm2Emitter, IntegersChooseTheShortestPush)
{
    // The cases sit on both sides of each limit. 127 is the last pushbyte and 128 the first
    // pushshort; 32763 still goes as a pushshort while 32764 goes to the integer pool; 1073760808
    // is the last pooled integer and one more becomes a double. Negative numbers never take
    // pushbyte here, not even -1. A pushshort operand holds seven bits a byte, low bits first: -5
    // is 0xFFFB in sixteen bits, which gives 0xFB, 0xFF, 0x03.
    struct Case { double value; Avm2Bytes code; };
    // Each case in fresh pools, so a pooled value is entry 1.
    const Case cases[] = {
        {0, {kAvm2PushByte, 0x00}},
        {127, {kAvm2PushByte, 0x7F}},
        {128, {kAvm2PushShort, 0x80, 0x01}},
        {-1, {kAvm2PushShort, 0xFF, 0xFF, 0x03}},
        {-5, {kAvm2PushShort, 0xFB, 0xFF, 0x03}},
        {32763, {kAvm2PushShort, 0xFB, 0xFF, 0x01}},
        {32764, {kAvm2PushInt, 0x01}},
        {-32764, {kAvm2PushInt, 0x01}},
        {1073760808, {kAvm2PushInt, 0x01}},
        {1073760809, {kAvm2PushDouble, 0x01}},
        {-1073760809, {kAvm2PushDouble, 0x01}},
    };
    for (const Case& c : cases) {
        Avm2TwoPasses passes;
        EXPECT_EQ(passes.Run([&](CAbcModule& w) { w.EmitPushInteger(c.value); }), c.code) << c.value;
        EXPECT_EQ(passes.writer.GetMaxStack(), 1);
        // The opcode tells which pool holds the value. Its operand is only an index, so the bytes
        // alone would not show that the right number was stored.
        if (c.code[0] == kAvm2PushInt)
            EXPECT_EQ(passes.pools.GetInt(1), static_cast<int>(c.value));
        if (c.code[0] == kAvm2PushDouble)
            EXPECT_EQ(passes.pools.GetDouble(1), c.value);
    }
}

TEST(Avm2Emitter, LookBehindLeavesOutNeedlessConversions)
{
    const CStringArray none;
    // Each body runs through both passes, so what the look-behind leaves out must be left out on
    // the first pass as well, or the code positions would drift apart.
    struct Case { const char* name; std::function<void(CAbcModule&)> body; Avm2Bytes code; };
    const Case cases[] = {
        {"convert_i after pushbyte",
         [](CAbcModule& w) { w.EmitOpInt(kAvm2PushByte, 5); w.EmitOp(kAvm2ConvertI); },
         {kAvm2PushByte, 5}},
        {"convert_i after getlocal stays",
         [](CAbcModule& w) { w.EmitGetLocal(1); w.EmitOp(kAvm2ConvertI); },
         {kAvm2GetLocal1, kAvm2ConvertI}},
        {"coerce_s after a string sum",
         [](CAbcModule& w) {
             // Both operands are known strings, so the sum is one too and the coerce_s adds
             // nothing. The strings take entries 1 and 2 of the pool.
             w.EmitOpString(kAvm2PushString, "a");
             w.EmitOpString(kAvm2PushString, "b");
             w.EmitOp(kAvm2Add);
             w.EmitOp(kAvm2CoerceS);
         },
         {kAvm2PushString, 1, kAvm2PushString, 2, kAvm2Add}},
        {"coerce_s after a sum whose last operand was no string",
         [](CAbcModule& w) {
             // Here the operand just before the add is a register of unknown type. The emitter
             // does not conclude from the first string that the sum is one, and the coerce_s
             // stays.
             w.EmitOpString(kAvm2PushString, "a");
             w.EmitGetLocal(1);
             w.EmitOp(kAvm2Add);
             w.EmitOp(kAvm2CoerceS);
         },
         {kAvm2PushString, 1, kAvm2GetLocal1, kAvm2Add, kAvm2CoerceS}},
        {"coerce_a before setproperty",
         [](CAbcModule& w) {
             // The coerce_a is already in the code when setproperty arrives, so the emitter has to
             // take the byte back out, not merely skip a new one.
             w.EmitGetLocal(1);
             w.EmitOp(kAvm2CoerceA);
             w.EmitOpPublicName(kAvm2SetProperty, "x");
         },
         {kAvm2GetLocal1, kAvm2SetProperty, 1}},
        {"coerce_a before setproperty of a runtime name stays",
         [](CAbcModule& w) {
             // A name of kind kAbcMultinameL is read from the stack at run time. The same opcode
             // as in the case before therefore keeps the coerce_a in front of it.
             w.EmitGetLocal(1);
             w.EmitOp(kAvm2CoerceA);
             w.EmitOpNssetName(kAvm2SetProperty, "", kAbcMultinameL, 1);
         },
         {kAvm2GetLocal1, kAvm2CoerceA, kAvm2SetProperty, 1}},
        {"coerce_a then convert_d",
         [](CAbcModule& w) { w.EmitGetLocal(1); w.EmitOp(kAvm2CoerceA); w.EmitOp(kAvm2ConvertD); },
         {kAvm2GetLocal1, kAvm2ConvertD}},
        {"coerce_a before newobject with a property",
         [](CAbcModule& w) {
             // newobject 1 takes one pair from the stack, the name "p" and then its value. The
             // conversion dropped is the one on the value, the last thing pushed.
             w.EmitOpString(kAvm2PushString, "p");
             w.EmitGetLocal(1);
             w.EmitOp(kAvm2CoerceA);
             w.EmitOpInt(kAvm2NewObject, 1);
         },
         {kAvm2PushString, 1, kAvm2GetLocal1, kAvm2NewObject, 1}},
        {"a second coerce_a",
         [](CAbcModule& w) { w.EmitGetLocal(1); w.EmitOp(kAvm2CoerceA); w.EmitOp(kAvm2CoerceA); },
         {kAvm2GetLocal1, kAvm2CoerceA}},
        {"a second coerce to the same type",
         [](CAbcModule& w) {
             // Both coerces resolve to name entry 1, and the repeated one is left out. The next
             // case differs only in the class name, which gives entry 2 and keeps both.
             w.EmitGetLocal(1);
             w.EmitOpPackageName(kAvm2Coerce, "flash.display", "Sprite");
             w.EmitOpPackageName(kAvm2Coerce, "flash.display", "Sprite");
         },
         {kAvm2GetLocal1, kAvm2Coerce, 1}},
        {"a coerce to another type stays",
         [](CAbcModule& w) {
             w.EmitGetLocal(1);
             w.EmitOpPackageName(kAvm2Coerce, "flash.display", "Sprite");
             w.EmitOpPackageName(kAvm2Coerce, "flash.display", "MovieClip");
         },
         {kAvm2GetLocal1, kAvm2Coerce, 1, kAvm2Coerce, 2}},
        {"convert_b after a comparison, convert_u after urshift, convert_d after modulo",
         [](CAbcModule& w) {
             // No operands are pushed, as only the result type of each instruction counts here.
             // Each conversion is dropped because the instruction before it already yields that
             // type.
             w.EmitOp(kAvm2LessThan);
             w.EmitOp(kAvm2ConvertB);
             w.EmitOp(kAvm2URShift);
             w.EmitOp(kAvm2ConvertU);
             w.EmitOp(kAvm2Modulo);
             w.EmitOp(kAvm2ConvertD);
         },
         {kAvm2LessThan, kAvm2URShift, kAvm2Modulo}},
        {"nothing reaches back over a position a caller took",
         [](CAbcModule& w) {
             w.EmitOpString(kAvm2PushString, "a");
             // The returned value is not needed; the call itself is the point. Once a position has
             // been handed out a branch may land there, so the coerce_s after it cannot rely on
             // the string pushed before it.
             w.GetCodePosition();
             w.EmitOp(kAvm2CoerceS);
             w.EmitOp(kAvm2CoerceA);
             // Without this call the convert_d would replace the coerce_a, as in the earlier case.
             // With it, both stay.
             w.GetCodePosition();
             w.EmitOp(kAvm2ConvertD);
         },
         {kAvm2PushString, 1, kAvm2CoerceS, kAvm2CoerceA, kAvm2ConvertD}},
    };
    for (const Case& c : cases) {
        // Fresh pools for each case make every expected index start again at 1.
        Avm2TwoPasses passes;
        EXPECT_EQ(passes.Run(c.body), c.code) << c.name;
    }
}

TEST(Avm2Emitter, OperandsAreWrittenAsTheirOpcodeTakesThem)
{
    Avm2TwoPasses passes;
    CNamespaceAS3 method;
    const Avm2Bytes code = passes.Run([&](CAbcModule& w) {
        w.EmitOpPackageNameArgs(kAvm2CallPropVoid, "flash.display", "addChild", 1);   // name 1
        w.EmitOpName(kAvm2GetProperty, "private", kAbcNsPackage, "secret", kAbcQName);  // name 2
        w.EmitOpTwoRegisters(kAvm2HasNext2, 5, 6);
        w.EmitOpMethod(kAvm2NewFunction, &method);
        w.EmitOpInt(kAvm2GetScopeObject, 1);
        // pushbyte takes one raw byte, so -1 is written as 0xFF and not in the variable-length
        // form other operands use.
        w.EmitOpInt(kAvm2PushByte, -1);
        // 300 does not fit in seven bits: the low seven are 0x2C, written as 0xAC with the
        // continuation bit set, and the remaining 2 follows as 0x02.
        w.EmitOpInt(kAvm2Kill, 300);
        w.EmitOpDouble(kAvm2PushDouble, 2.5);
        w.EmitOpInt(kAvm2ApplyType, 1);
    });
    // A call by name carries the name index and then the argument count, hasnext2 carries its two
    // registers, and pushdouble carries the index of 2.5 in the double pool rather than the
    // number.
    EXPECT_EQ(code, (Avm2Bytes{kAvm2CallPropVoid, 1, 1, kAvm2GetProperty, 2, kAvm2HasNext2, 5, 6, kAvm2NewFunction, 0,
                               kAvm2GetScopeObject, 1, kAvm2PushByte, 0xFF, kAvm2Kill, 0xAC, 0x02, kAvm2PushDouble, 1,
                               kAvm2ApplyType, 1}));
    // A namespace named "private" of package kind is the private namespace.
    EXPECT_EQ(passes.pools.FindNamespace("private", kAbcNsPrivate), 2);
    // The kind passed by the caller was kAbcNsPackage, yet no such entry may exist: -1 means not
    // found. The private namespace is entry 2 because "flash.display" came first.
    EXPECT_EQ(passes.pools.FindNamespace("private", kAbcNsPackage), -1);
}

TEST(Avm2Emitter, StackAndScopeDepths)
{
    Avm2TwoPasses passes;
    passes.Run([](CAbcModule& w) {
        // The receiver goes onto the stack and then onto the scope stack, which leaves the value
        // stack at 0 and the scope depth at 1.
        w.EmitGetLocal(0);
        w.EmitOp(kAvm2PushScope);
        w.EmitOpPublicName(kAvm2FindPropStrict, "trace");
        w.EmitOpString(kAvm2PushString, "hi");
        // The call takes its one argument and the object found by findpropstrict, so the depth
        // falls from 2 to 0. Ignoring the argument count would leave a value behind and raise
        // every later depth.
        w.EmitOpPublicNameArgs(kAvm2CallPropVoid, "trace", 1);
        w.EmitGetLocal(1);
        // pushwith moves a value to the scope stack just as pushscope does, bringing the scope
        // depth to 2 until the popscope.
        w.EmitOp(kAvm2PushWith);
        w.EmitOp(kAvm2PopScope);
        // A runtime name takes its name from the stack: obj, name -> value.
        w.EmitGetLocal(1);
        w.EmitGetLocal(2);
        // Two values go in and one comes out, so the depth is 1 here and the pop brings it to 0.
        // With a name fixed in the pool only the object would be taken.
        w.EmitOpNssetName(kAvm2GetProperty, "", kAbcMultinameL, 1);
        w.EmitOp(kAvm2Pop);
        w.EmitOp(kAvm2ReturnVoid);
    });
    const CAbcModule& w = passes.writer;
    EXPECT_EQ(w.GetMaxStack(), 2);
    EXPECT_EQ(w.GetStackDepth(), 0);
    // The first pushscope is still open at the end, while the pushwith was closed. The maximum of
    // 2 comes from the moment both were open.
    EXPECT_EQ(w.GetScopeDepth(), 1);
    EXPECT_EQ(w.GetMaxScopeDepth(), 2);
    // This counts pushes, not depth: pushscope and pushwith make 2, and the popscope takes nothing
    // off.
    EXPECT_EQ(w.GetPushScopeCount(), 2);
}

TEST(Avm2Emitter, BranchesArePatchedAsSigned24BitOffsets)
{
    Avm2TwoPasses passes;
    const Avm2Bytes code = passes.Run([](CAbcModule& w) {
        // while (c) {}: jump to the condition, label, body, condition, iftrue back.
        w.EmitOpInt(kAvm2Jump, 0);
        // The jump is four bytes long, so this is 4. Its offset field is the last three of them,
        // at 1 to 3, which is why the patch goes to afterJump - 3.
        const int afterJump = w.GetCodePosition();
        const int top = w.GetCodePosition();
        w.EmitOp(kAvm2Label);
        // Offsets count from the end of the branch. The position is now 5, past the label, so the
        // jump gets 5 - 4 = 1 and lands on the condition.
        w.PatchS24(afterJump - 3, w.GetCodePosition() - afterJump);
        w.EmitGetLocal(1);
        // The end of the iftrue must be known before it is emitted: position 6 plus one opcode
        // byte and three offset bytes gives 10. The offset back to the label is 4 - 10 = -6,
        // written low byte first as FA FF FF.
        const int end = w.GetCodePosition() + 4;
        w.EmitOpInt(kAvm2IfTrue, top - end);
        w.EmitOp(kAvm2ReturnVoid);
    });
    EXPECT_EQ(code, (Avm2Bytes{kAvm2Jump, 1, 0, 0, kAvm2Label, kAvm2GetLocal1, kAvm2IfTrue, 0xFA, 0xFF, 0xFF,
                               kAvm2ReturnVoid}));
}

TEST(Avm2Emitter, RegistersAndTheirShortForms)
{
    Avm2TwoPasses passes;
    const Avm2Bytes code = passes.Run([](CAbcModule& w) {
        // Registers 0 to 3 have one-byte opcodes of their own; from 4 on the number follows as an
        // operand.
        for (int r = 0; r <= 4; ++r)
            w.EmitGetLocal(r);
        for (int r = 0; r <= 4; ++r)
            w.EmitSetLocal(r);
    });
    EXPECT_EQ(code, (Avm2Bytes{kAvm2GetLocal0, kAvm2GetLocal1, kAvm2GetLocal2, kAvm2GetLocal3, kAvm2GetLocal, 4,
                               kAvm2SetLocal0, kAvm2SetLocal1, kAvm2SetLocal2, kAvm2SetLocal3, kAvm2SetLocal, 4}));

    CAbcModule w(nullptr);

    w.SetAbcPools(nullptr);

    w.BeginPass(FALSE, 0);
    w.ResetMethodState();
    // Three registers are taken from the start, 0 to 2, so the highest is 2 and the first free one
    // is 3.
    w.BeginLocals(3, nullptr, nullptr);
    EXPECT_EQ(w.GetHighestRegister(), 2);
    // Peeking does not take the register: the allocation that follows gets the same 3.
    EXPECT_EQ(w.PeekFreeRegister(), 3);
    EXPECT_EQ(w.AllocRegister(), 3);
    EXPECT_EQ(w.AllocRegister(), 4);
    // Freeing writes a kill into the code, so it may only be called where that instruction
    // belongs.
    w.FreeRegister(3);
    EXPECT_EQ(w.GetAbcCode(), (Avm2Bytes{kAvm2Kill, 3}));
    // The lowest free register is reused before a new one is opened, and so the highest stays at
    // 4.
    EXPECT_EQ(w.AllocRegister(), 3);
    EXPECT_EQ(w.GetHighestRegister(), 4);
    // Register 0, the receiver, is never handed out again.
    w.FreeRegister(0);
    EXPECT_EQ(w.PeekFreeRegister(), 5);
    // This takes everything up to register 255 without an error. The next request finds none left,
    // returns -1 and marks the module as failed, with a single message.
    for (int r = 5; r < 256; ++r)
        EXPECT_EQ(w.AllocRegister(), r);
    EXPECT_TRUE(w.GetAbcError().IsEmpty());
    EXPECT_EQ(w.AllocRegister(), -1);
    EXPECT_FALSE(w.GetAbcError().IsEmpty());
    EXPECT_TRUE(w.HasFailed());
    EXPECT_EQ(qxtest::Messages().Count(), 1u);
}

namespace {

CFunctionVariable* Avm2Local(Cfunction_general& function, const char* name, const char* type, int r,
                             bool parameter = false)
{
    auto* pVariable = new CFunctionVariable(name, &function, type, 1, 1, 0);
    // The same number serves as the register or, in a function with an activation object, as the
    // slot. A value of -1 stands for a variable without a register.
    pVariable->m_nRegister = r;
    pVariable->m_bParameter = parameter;
    function.AddVariable(pVariable);
    return pVariable;
}

} // namespace

TEST(Avm2Emitter, LocalsStartWithTheDefaultOfTheirType)
{
    Cfunction_declaration function;
    // A parameter gets no starting code, since its register already holds the argument. The
    // expected bytes therefore begin with the variable "s".
    Avm2Local(function, "p", "String", 1, true);
    Avm2Local(function, "s", "String", 2);
    Avm2Local(function, "u", "uint", 3);
    Avm2Local(function, "n", "Number", 4);
    Avm2Local(function, "i", "int", 5);
    Avm2Local(function, "b", "Boolean", 6);
    Avm2Local(function, "o", "Object", 7);
    Avm2Local(function, "a", "*", 8);
    // The package has to reach the coerce operand as well, or the type would name a class at the
    // top level. Object took name entry 1, so this one is entry 2.
    Avm2Local(function, "m", "MovieClip", 9)->m_strTypePackage = "flash.display";
    Avm2TwoPasses passes;
    const Avm2Bytes code = passes.Run([&](CAbcModule& w) { w.EmitLocalDefaults(nullptr, &function); });
    EXPECT_EQ(code, (Avm2Bytes{kAvm2PushNull, kAvm2CoerceS, kAvm2SetLocal2,
                               kAvm2PushByte, 0, kAvm2ConvertU, kAvm2SetLocal3,
                               kAvm2PushNaN, kAvm2SetLocal, 4,
                               kAvm2PushByte, 0, kAvm2SetLocal, 5,
                               kAvm2PushFalse, kAvm2SetLocal, 6,
                               kAvm2PushNull, kAvm2Coerce, 1, kAvm2SetLocal, 7,
                               kAvm2PushUndefined, kAvm2CoerceA, kAvm2SetLocal, 8,
                               kAvm2PushNull, kAvm2Coerce, 2, kAvm2SetLocal, 9}));
    EXPECT_EQ(passes.pools.GetName(2)->m_Ns.m_strName, "flash.display");

    // In an activation object, the same values go to the slots.
    function.m_bHasTry = 1;
    Cfunction_declaration other;
    Avm2Local(other, "s", "String", 2);
    // A try block alone is enough to move the variables into an activation object, which then
    // holds their values in place of registers.
    other.m_bHasTry = 1;
    const Avm2Bytes slots = passes.Run([&](CAbcModule& w) {
        w.EmitLocalDefaults(nullptr, &other);   // nothing: it has an activation
        w.EmitActivationDefaults(nullptr, &other);
        w.EmitGetVariable(2, &other);
    });
    // The activation object is fetched from scope 1 for each access. For setslot it has to lie
    // under the value, so it is fetched before the default is pushed.
    EXPECT_EQ(slots, (Avm2Bytes{kAvm2GetScopeObject, 1, kAvm2PushNull, kAvm2CoerceS, kAvm2SetSlot, 2,
                                kAvm2GetScopeObject, 1, kAvm2GetSlot, 2}));
}

TEST(Avm2Emitter, NamedVariablesUseTheirRegisterOrSlot)
{
    Cfunction_declaration function;
    Avm2Local(function, "x", "int", 4);
    Avm2Local(function, "y", "int", -1);
    Avm2TwoPasses passes;
    const Avm2Bytes code = passes.Run([&](CAbcModule& w) {
        // The result tells the caller whether code was written. FALSE, as for "y" without a
        // register, an unknown name or no function at all, comes with no bytes, which leaves the
        // caller free to look the name up another way.
        EXPECT_TRUE(w.EmitGetNamedVariable("x", &function));
        EXPECT_TRUE(w.EmitSetNamedVariable("x", &function));
        EXPECT_FALSE(w.EmitGetNamedVariable("y", &function));
        EXPECT_FALSE(w.EmitGetNamedVariable("z", &function));
        EXPECT_FALSE(w.EmitGetNamedVariable("x", nullptr));
    });
    EXPECT_EQ(code, (Avm2Bytes{kAvm2GetLocal, 4, kAvm2SetLocal, 4}));
    EXPECT_FALSE(passes.writer.IsActivationVariable("x", &function));
    // Using with has the same effect as a try block: the variable now lives in a slot, though its
    // number stays 4.
    function.m_bUsesWith = 1;
    EXPECT_TRUE(passes.writer.IsActivationVariable("x", &function));
    // Only the setslot is written. The activation object must already lie under the value on the
    // stack, so the caller has to push it before the value.
    EXPECT_EQ(passes.Run([&](CAbcModule& w) { w.EmitSetNamedVariable("x", &function); }),
              (Avm2Bytes{kAvm2SetSlot, 4}));
}

namespace {

CCatchAS3* Avm2Catch(int from, int to, int target, const char* type)
{
    auto* pCatch = new CCatchAS3();
    pCatch->m_nFrom = from;
    pCatch->m_nTo = to;
    pCatch->m_nTarget = target;
    pCatch->m_strTypeName = type;
    return pCatch;
}

} // namespace

TEST(Avm2Emitter, PendingExceptionRecordsAreFiledIntoTheContainer)
{
    Cfunction_declaration function;
    CAbcModule w(nullptr);
    w.SetAbcPools(nullptr);
    w.BeginPass(FALSE, 0);
    w.ResetMethodState();
    // The records wait in the module until a container is there to take them. The test does not
    // delete them after handing them over.
    w.AddPendingCatch(Avm2Catch(2, 10, 12, "Error"));
    w.AddPendingCatch(Avm2Catch(2, 10, 20, ""));
    auto* pFinally = new CFinallyAS3();
    pFinally->m_nTo = 24;
    w.SetPendingFinally(pFinally);
    // The finally record is held apart from the catches and does not count here.
    EXPECT_EQ(w.GetPendingCatchCount(), 2);
    CScriptContainer container;
    // Flushing moves the records in the order they were added, sets the function as their owner
    // and empties the pending list.
    w.FlushCatches(&container, &function);
    w.FlushFinally(&container, &function);
    ASSERT_EQ(container.GetCatchCount(), 2);
    EXPECT_EQ(container.GetCatchAt(0)->m_strTypeName, "Error");
    EXPECT_EQ(container.GetCatchAt(1)->m_nTarget, 20);
    EXPECT_EQ(container.GetCatchAt(1)->m_pOwner, &function);
    ASSERT_TRUE(container.GetFinallyRecord());
    EXPECT_EQ(container.GetFinallyRecord()->m_nTo, 24);
    EXPECT_EQ(container.GetFinallyRecord()->m_pOwner, &function);
    EXPECT_EQ(container.GetExceptionRecordCount(), 3);
    EXPECT_EQ(w.GetPendingCatchCount(), 0);
    // A new body starts without pending records.
    w.AddPendingCatch(new CCatchAS3());
    w.SetPendingFinally(new CFinallyAS3());
    // Both kinds of record are dropped here. If they survived, the flush below would file them
    // under a function whose code they do not describe.
    w.ResetMethodState();
    CScriptContainer other;
    w.FlushCatches(&other, &function);
    w.FlushFinally(&other, &function);
    EXPECT_EQ(other.GetExceptionRecordCount(), 0);
}

TEST(Avm2Emitter, TheBodysCodeIsHandedToTheBlockWriter)
{
    Avm2TwoPasses passes;
    const Avm2Bytes code = passes.Run([](CAbcModule& w) {
        w.EmitOpPublicName(kAvm2GetLex, "x");
        w.EmitOp(kAvm2ReturnValue);
    });
    // The body's bytes stay in the emitter's own buffer until WriteAbcCode hands them over;
    // emitting alone puts nothing out.
    EXPECT_TRUE(passes.writer.GetAbcBodyOut().empty());
    passes.writer.WriteAbcCode();
    EXPECT_EQ(passes.writer.GetAbcBodyOut(), code);
}

TEST(Avm2Emitter, AFrameScriptsVariablesBecomeSlotsOnce)
{
    CSymbolHolder symbols;
    CAbcModule first;
    CAbcModule writer;
    first.BeginPass(TRUE, 0);
    writer.BeginPass(FALSE, 0);
    CStringArray none;
    CStringArray argPackages, argNames;
    argPackages.Add("");
    argNames.Add("int");
    for (CAbcModule* pPass : {&first, &writer}) {
        // Both passes declare into the same symbol holder, so the second pass repeats declarations
        // that already exist.
        pPass->m_pAbcSymbols = &symbols;
        pPass->DeclareSlot("a", "", "", none, none);
        pPass->DeclareSlot("v", "Vector", "__AS3__.vec", argPackages, argNames);
        // "a" is declared again with another type. The first declaration wins: its type is still
        // the empty one, kAbcNameNone, and the six calls over both passes leave two slots.
        pPass->DeclareSlot("a", "String", "", none, none);
    }
    ASSERT_EQ(symbols.GetSlotCount(), 2);
    const CSlotInfoAS3* pAny = symbols.FindVariable("a");
    ASSERT_TRUE(pAny);
    EXPECT_EQ(pAny->m_Name.m_nKind, kAbcQName);
    EXPECT_EQ(pAny->m_Name.m_Ns.m_nKind, kAbcNsPackage);
    EXPECT_EQ(pAny->m_Type.m_nKind, kAbcNameNone);
    const CSlotInfoAS3* pVector = symbols.FindVariable("v");
    ASSERT_TRUE(pVector);
    EXPECT_EQ(pVector->m_Type.m_Ns.m_strName, "__AS3__.vec");
    EXPECT_EQ(pVector->m_Type.m_TypeArgNames.GetSize(), 1);
    // Code of a class declares no slots.
    first.m_strAbcClass = "Ball";
    first.DeclareSlot("b", "", "", none, none);
    EXPECT_EQ(symbols.GetSlotCount(), 2);
}

TEST(Avm2Emitter, AnUnknownInstructionIsAFault)
{
    CAbcModule w(nullptr);
    w.SetAbcPools(nullptr);
    w.BeginPass(FALSE, 0);
    w.ResetMethodState();
    // Nothing is written for an opcode the emitter does not know, not even the byte itself,
    // because it could not tell which operands or stack effect belong to it. The error gives the
    // opcode in hexadecimal.
    w.EmitOp(0xFE);
    EXPECT_TRUE(w.GetAbcCode().empty());
    EXPECT_TRUE(w.HasFailed());
    EXPECT_NE(w.GetAbcError().Find("0xFE"), -1);
}
