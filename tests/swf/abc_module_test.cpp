// The ABC module of an export as the SWF writers use it: one module over
// the collecting pass and the writing pass, each pass begun afresh, and the
// module's faults failing the writer it is attached to.
#include "swf/ExportSwf.h"

#include "script/abc/AbcPools.h"
#include "script/as3/AbcModule.h"
#include "support/MessageLog.h"
#include "swf/Avm2Opcodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Replays one short method body, EmitSample, into a CAbcModule under successive passes and
// compares the code bytes, pool sizes and fault state. The sample resets the method state first,
// so equal pools must give equal bytes. A collecting pass has to come before a writing pass,
// because the first adds names and strings to the pools and the second only looks them up. A fault
// arises in the module and reaches the writer attached to it.
void EmitSample(CAbcModule& module)
{
    module.ResetMethodState();
    module.BeginLocals(1, nullptr, nullptr);
    module.EmitOpPublicName(kAvm2GetLex, "trace");
    module.EmitOpString(kAvm2PushString, "hello");
    module.EmitOpPackageNameArgs(kAvm2CallPropVoid, "flash.display", "MovieClip", 1);
    module.EmitOp(kAvm2ReturnVoid);
}

} // namespace

TEST(AbcModule, OneModuleServesTheCollectingAndTheWritingPass)
{
    CAbcModule module;
    CExportSwf1stPass first;
    ASSERT_TRUE(first.Begin(10));
    // Attaching starts the module's pass with the writer's kind and version, so Begin(10) has
    // already run here.
    first.SetAbcModule(&module);
    EXPECT_TRUE(module.IsFirstPass());
    EXPECT_EQ(module.GetVersion(), 10);
    EmitSample(module);
    // A copy, because the pass begun below empties the module's code.
    const std::vector<BYTE> collected = module.GetAbcCode();
    const int names = module.GetAbcPools()->GetNameCount();
    const int strings = module.GetAbcPools()->GetStringCount();

    CExportSwf0 writer;
    ASSERT_TRUE(writer.Begin(10));
    writer.SetAbcModule(&module);
    EXPECT_FALSE(module.IsFirstPass());
    EXPECT_EQ(writer.GetAbcPools(), module.GetAbcPools());
    EmitSample(module);
    // Indexes are part of the code, so one name or string numbered differently would change these
    // bytes.
    EXPECT_EQ(module.GetAbcCode(), collected);
    EXPECT_EQ(module.GetAbcPools()->GetNameCount(), names);
    EXPECT_EQ(module.GetAbcPools()->GetStringCount(), strings);
    EXPECT_FALSE(writer.HasFailed());
    writer.SetAbcModule(nullptr);
    EXPECT_EQ(writer.GetAbcPools(), nullptr);
    writer.Close(TRUE);
}

TEST(AbcModule, ANewPassForgetsTheFormerPassButKeepsThePools)
{
    CAbcModule module;
    module.BeginPass(TRUE, 9);
    EmitSample(module);
    module.m_strAbcClass = "Ball";
    // Leftovers of a half-done method, which BeginPass has to clear along with the fault.
    module.m_AbcJumpTargets.emplace_back();
    module.EmitOp(0xFE);   // no such instruction
    ASSERT_TRUE(module.HasFailed());
    EXPECT_EQ(qxtest::Messages().Count(), 1u);
    const int strings = module.GetAbcPools()->GetStringCount();

    module.BeginPass(FALSE, 9);
    EXPECT_FALSE(module.HasFailed());
    EXPECT_TRUE(module.GetAbcError().IsEmpty());
    EXPECT_TRUE(module.m_strAbcClass.IsEmpty());
    EXPECT_TRUE(module.m_AbcJumpTargets.empty());
    EXPECT_TRUE(module.GetAbcCode().empty());
    EXPECT_EQ(module.GetAbcPools()->GetStringCount(), strings);
    // The writing pass finds what the collecting pass added.
    EmitSample(module);
    EXPECT_FALSE(module.HasFailed()) << module.GetAbcError();
}

TEST(AbcModule, TheWriterTakesOverTheModulesFault)
{
    CAbcModule module;
    CExportSwf0 writer;
    ASSERT_TRUE(writer.Begin(9));
    writer.SetAbcModule(&module);
    // The pools never collected this string, so the lookup fails in the module.
    writer.WriteStringIndex("never collected", TRUE);
    EXPECT_TRUE(module.HasFailed());
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_FALSE(writer.GetAbcError().IsEmpty());
    EXPECT_EQ(writer.GetAbcError(), module.GetAbcError());
    // Shown once, by the module.
    EXPECT_EQ(qxtest::Messages().Count(), 1u);
    writer.Close(TRUE);
}
