// The ABC encodings and the constant-pool indexes of the two writers: the
// first pass adds and writes nothing, the writing pass writes the indexes
// the first pass handed out, and reports a value it never saw.
#include "swf/ExportSwf.h"
#include "script/as3/AbcModule.h"

#include "script/abc/AbcEncoding.h"
#include "script/abc/AbcNames.h"
#include "script/abc/AbcPools.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AbcEncoding, VariableLengthAndBranchOffsets)
{
    struct Case { DWORD value; std::vector<BYTE> bytes; };
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
        {0x10000000, {0x80, 0x80, 0x80, 0x80, 0x01}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},             // -1
        {static_cast<DWORD>(-5), {0xFB, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> out;
        QxAbcAppendU30(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
        EXPECT_EQ(QxAbcU30Length(c.value), static_cast<int>(c.bytes.size())) << c.value;
        // The writer writes the same bytes at its write position.
        CExportSwf0 w;
        ASSERT_TRUE(w.Begin(9));
        const int start = w.GetBufferPosition();
        w.WriteU30(c.value);
        EXPECT_EQ(std::vector<BYTE>(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition()), c.bytes);
        w.Close(TRUE);
    }
    struct S24Case { int value; std::vector<BYTE> bytes; };
    const S24Case offsets[] = {{0, {0, 0, 0}}, {-1, {0xFF, 0xFF, 0xFF}}, {-5, {0xFB, 0xFF, 0xFF}},
                               {0x123456, {0x56, 0x34, 0x12}}, {-8388608, {0x00, 0x00, 0x80}}};
    for (const S24Case& c : offsets) {
        std::vector<BYTE> out;
        QxAbcAppendS24(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
}

namespace {

// Runs the same index requests on a first pass and on a writing pass over
// one set of pools; the bytes the writing pass wrote.
class AbcIndexPasses : public ::testing::Test
{
protected:
    template <class Requests>
    std::vector<BYTE> RunBothPasses(Requests requests)
    {
        CExportSwf1stPass first;
        first.SetAbcModule(&module);
        EXPECT_TRUE(first.IsFirstPass());
        EXPECT_TRUE(module.IsFirstPass());
        requests(first);
        EXPECT_TRUE(first.GetAbcError().IsEmpty());
        return Write(requests);
    }
    template <class Requests>
    std::vector<BYTE> Write(Requests requests)
    {
        CExportSwf0 w;
        EXPECT_TRUE(w.Begin(9));
        w.SetAbcModule(&module);
        const int start = w.GetBufferPosition();
        requests(w);
        std::vector<BYTE> bytes(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition());
        failed = w.HasFailed();
        error = w.GetAbcError();
        w.Close(TRUE);
        return bytes;
    }

    AbcIndexPasses() { module.SetAbcPools(&pools); }

    CAbcConstantPools pools;
    CAbcModule module;
    BOOL failed = FALSE;
    CString error;
};

} // namespace

TEST_F(AbcIndexPasses, TheWritingPassWritesWhatTheFirstPassHandedOut)
{
    CNamespaceAS3 method;
    auto requests = [&](CExportSwf& w) {
        w.WriteMultinameIndex("flash.display", kAbcNsPackage, "MovieClip", kAbcQName);
        w.WriteStringIndex("*", FALSE);
        w.WriteStringIndex("*", TRUE);
        w.WriteIntIndex(-1);
        w.WriteUintIndex(7);
        w.WriteDoubleIndex(0.5);
        w.WriteNamespaceIndex("flash.display", kAbcNsPackage);
        w.WriteNamespaceIndex("", kAbcNsNone);
        w.WriteMultinameIndex("", kAbcNsNone, "x", kAbcNameNone);
        w.WriteTypeNameIndex("__AS3__.vec", kAbcNsPackage, "Vector", kAbcQName, CStringArray(), CStringArray());
        w.WriteMethodIndex(&method);
        w.WriteMultinameIndex("flash.display", kAbcNsPackage, "MovieClip", kAbcQName);
    };
    const std::vector<BYTE> bytes = RunBothPasses(requests);
    EXPECT_FALSE(failed);
    // MovieClip 1; "*" 0, then its own entry 3 (after "MovieClip" and
    // "flash.display"); int 1; uint 1; double 1; namespace 1; 0; 0;
    // Vector 2; method 0; MovieClip 1.
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0, 3, 1, 1, 1, 1, 0, 0, 2, 0, 1}));
    // The writing pass only looked up.
    EXPECT_EQ(pools.GetNameCount(), 3);
    EXPECT_EQ(pools.GetStringCount(), 6);
}

TEST_F(AbcIndexPasses, AValueTheFirstPassNeverSawIsReportedOnce)
{
    RunBothPasses([](CExportSwf& w) { w.WriteStringIndex("seen", TRUE); });
    const std::vector<BYTE> bytes = Write([](CExportSwf& w) {
        w.WriteStringIndex("unseen", TRUE);
        w.WriteMultinameIndex("flash.text", kAbcNsPackage, "TextField", kAbcQName);
        w.WriteStringIndex("seen", TRUE);
    });
    EXPECT_TRUE(failed);
    EXPECT_NE(error.Find("\"unseen\""), -1);
    EXPECT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), error);
    // A failed writer writes nothing more.
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(pools.FindString("unseen", TRUE), -1);
}

TEST_F(AbcIndexPasses, ANewFileReportsItsOwnFaults)
{
    CExportSwf0 w;
    w.SetAbcModule(&module);
    ASSERT_TRUE(w.Begin(9));
    w.WriteStringIndex("first", TRUE);
    w.Close(TRUE);
    ASSERT_TRUE(w.Begin(9));
    EXPECT_TRUE(w.GetAbcError().IsEmpty());
    EXPECT_TRUE(module.GetAbcError().IsEmpty());
    w.WriteStringIndex("second", TRUE);
    EXPECT_NE(w.GetAbcError().Find("second"), -1);
    EXPECT_EQ(qxtest::Messages().Count(), 2u);
    w.Close(TRUE);
}

TEST(AbcIndexes, AWriterWithoutPoolsReportsInsteadOfWriting)
{
    // A writer with no module, and a module with no pools.
    CExportSwf1stPass first;
    first.WriteStringIndex("a", TRUE);
    EXPECT_TRUE(first.HasFailed());
    EXPECT_FALSE(first.GetAbcError().IsEmpty());
    CAbcModule module;
    module.SetAbcPools(nullptr);
    module.BeginPass(TRUE, 9);
    EXPECT_EQ(module.GetStringIndex("a", TRUE), 0);
    EXPECT_TRUE(module.HasFailed());
    EXPECT_FALSE(module.GetAbcError().IsEmpty());
}
