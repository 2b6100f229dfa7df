// The ActionScript 1/2 records of the action buffer: the pushes of each
// value kind, the constant pool filled by the collecting pass; the buffer's
// bytes copied into the writer; and the generated texts of the preloader's
// load check.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class SwfActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = std::make_unique<CZivDoc>();
        w.SetProject(doc.get());
        ASSERT_TRUE(w.Begin(8));
    }
    void TearDown() override { w.Close(TRUE); }
    std::vector<BYTE> Written(const std::function<void(CSwfActionBuffer&)>& action)
    {
        const int start = a.GetLength();
        action(a);
        return std::vector<BYTE>(a.GetData() + start, a.GetData() + a.GetLength());
    }

    std::unique_ptr<CZivDoc> doc;
    CExportSwf0 w;
    CSwfActionBuffer a{8};
    CSwfActionBuffer first{8, CSwfActionBuffer::Mode::Collect};
};

TEST_F(SwfActions, PushesOfEachKind)
{
    struct Case
    {
        const char* name;
        std::function<void(CSwfActionBuffer&)> write;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"empty string", [](CSwfActionBuffer& x) { x.PushStringLiteral(""); }, {0x96, 2, 0, 0, 0}},
        {"string", [](CSwfActionBuffer& x) { x.PushString("ab"); }, {0x96, 4, 0, 0, 'a', 'b', 0}},
        {"UTF-8 string", [](CSwfActionBuffer& x) { x.PushString("\xC3\xA9"); }, {0x96, 4, 0, 0, 0xC3, 0xA9, 0}},
        {"integer", [](CSwfActionBuffer& x) { x.PushInteger(-2); }, {0x96, 5, 0, 7, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"float 1.0", [](CSwfActionBuffer& x) { x.PushFloatHigh(0x3F80); }, {0x96, 5, 0, 1, 0, 0, 0x80, 0x3F}},
        {"boolean", [](CSwfActionBuffer& x) { x.PushBoolean(5); }, {0x96, 2, 0, 5, 1}},
        {"double 1.0, high word first", [](CSwfActionBuffer& x) { x.PushDouble(1.0f); },
         {0x96, 9, 0, 6, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0}},
        {"null", [](CSwfActionBuffer& x) { x.PushNull(); }, {0x96, 1, 0, 2}},
        {"undefined", [](CSwfActionBuffer& x) { x.PushUndefined(); }, {0x96, 1, 0, 3}},
        {"zero", [](CSwfActionBuffer& x) { x.PushDoubleZero(); }, {0x96, 9, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"load target", [](CSwfActionBuffer& x) { x.WriteGetUrl2LoadTarget(); }, {0x9A, 1, 0, 0x40}},
        {"set target", [](CSwfActionBuffer& x) { x.WriteActionSetTarget("_root"); },
         {0x8B, 6, 0, '_', 'r', 'o', 'o', 't', 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.write), c.bytes) << c.name;
}

// The collecting pass fills the pool in the order it meets the strings and
// puts it in use only when a string repeats; a pooled push then refers to
// the string by its index, anything else is pushed inline.
TEST_F(SwfActions, ConstantPoolProtocol)
{
    for (const char* text : {"plcount", "barmc", "barmc"})
        first.PushPoolString(text);
    EXPECT_EQ(first.GetLength(), 0) << "the collecting pass writes nothing";
    EXPECT_TRUE(first.GetBytes().empty());
    a.TakeConstantPool(first);
    EXPECT_EQ(first.GetPoolSize(), 0);
    EXPECT_EQ(Written([](CSwfActionBuffer& x) { x.WriteActionConstantPool(); }),
              (std::vector<BYTE>{0x88, 16, 0, 2, 0, 'p', 'l', 'c', 'o', 'u', 'n', 't', 0, 'b', 'a', 'r', 'm', 'c', 0}));
    EXPECT_EQ(Written([](CSwfActionBuffer& x) { x.PushPoolString("barmc"); }), (std::vector<BYTE>{0x96, 2, 0, 8, 1}));
    EXPECT_EQ(Written([](CSwfActionBuffer& x) { x.PushPooledStringLiteral("other"); }),
              (std::vector<BYTE>{0x96, 7, 0, 0, 'o', 't', 'h', 'e', 'r', 0}));

    // Every string once: no pool, inline pushes.
    a.ClearConstantPool();
    for (const char* text : {"a", "b"})
        first.PushPooledStringLiteral(text);
    a.TakeConstantPool(first);
    EXPECT_TRUE(Written([](CSwfActionBuffer& x) { x.WriteActionConstantPool(); }).empty());
    EXPECT_EQ(Written([](CSwfActionBuffer& x) { x.PushPoolString("b"); }), (std::vector<BYTE>{0x96, 3, 0, 0, 'b', 0}));
    a.ClearConstantPool();
    EXPECT_EQ(a.GetPoolSize(), 0);
}

// A branch's offset counts the bytes from the end of the branch record to
// the position where it is patched.
TEST_F(SwfActions, BranchPatchedToItsTarget)
{
    const std::vector<BYTE> bytes = Written([](CSwfActionBuffer& x) {
        const int branch = x.WriteBranch(0x9D);
        x.PushNull();
        x.WriteAction(0x06);
        x.PatchBranch(branch);
    });
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x9D, 2, 0, 5, 0, 0x96, 1, 0, 2, 0x06}));
}

// The writer copies a buffer's records to its write position. A buffer that
// marked a button condition record hands its mark over (the caller then
// patches that record's length); one without a mark leaves the writer's.
TEST_F(SwfActions, WriterCopiesTheRecordsAndTheirMark)
{
    const auto record = [](CSwfActionBuffer& x, int conditions, int action) {
        x.WriteU16(0);
        x.WriteU16(conditions);
        x.WriteAction(action);
        x.WriteU8(0);
    };
    CSwfActionBuffer two(8);
    record(two, 0x0004, 0x06);
    two.MarkActionLength();
    record(two, 0x0008, 0x07);
    const int start = w.GetBufferPosition();
    w.MarkActionLength();
    ASSERT_TRUE(w.WriteActionBytes(two));
    w.PatchActionLength(FALSE);
    EXPECT_EQ(std::vector<BYTE>(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition()),
              (std::vector<BYTE>{0, 0, 4, 0, 0x06, 0, 6, 0, 8, 0, 0x07, 0}));

    CSwfActionBuffer one(8);
    record(one, 0x0001, 0x06);
    const int next = w.GetBufferPosition();
    w.MarkActionLength();
    ASSERT_TRUE(w.WriteActionBytes(one));
    w.PatchActionLength(FALSE);
    EXPECT_EQ(std::vector<BYTE>(w.GetBuffer() + next, w.GetBuffer() + w.GetBufferPosition()),
              (std::vector<BYTE>{6, 0, 1, 0, 0x06, 0}));

    const int end = w.GetBufferPosition();
    EXPECT_TRUE(w.WriteActionBytes(CSwfActionBuffer(8)));
    EXPECT_EQ(w.GetBufferPosition(), end);
}

TEST_F(SwfActions, LoadCheckTexts)
{
    EXPECT_EQ(CExportSwf0::MakeLoadCheck(0.9, 7),
              CString("if (getBytesLoaded() >= Math.floor( 0.900 * getBytesTotal()))\r\n{\r\n   gotoAndPlay(7);\r\n}\r\n"));
    struct Case { BOOL simulate; int connection; BOOL compress; int version; const char* line; };
    const Case cases[] = {
        {FALSE, 1, FALSE, 8, nullptr},
        {TRUE, 1, FALSE, 8, "   return Math.min(5.66 * getTimer(), getBytesTotal());}\r\n"},
        {TRUE, 1, TRUE, 6, "   return Math.min(4 * 5.66 * getTimer(), getBytesTotal());}\r\n"},
        {TRUE, 1, TRUE, 5, "   return Math.min(5.66 * getTimer(), getBytesTotal());}\r\n"},
        {TRUE, 0, TRUE, 8, "   return Math.min(4 * 25.6 * getTimer(), getBytesTotal());}\r\n"},
        {TRUE, 0, FALSE, 8, "   return Math.min(25.6 * getTimer(), getBytesTotal());}\r\n"},
    };
    for (const Case& c : cases) {
        doc->m_bSimulateDownload = c.simulate;
        doc->m_nSimulatedConnection = c.connection;
        doc->m_bCompressSwf = c.compress;
        w.Close(TRUE);
        ASSERT_TRUE(w.Begin(c.version));
        CString text = "x";
        w.AppendDownloadSimulation(text, doc.get());
        const CString expected = c.line ? CString("xgetBytesLoaded = function(){\r\n") + c.line : CString("x");
        EXPECT_EQ(text, expected) << c.connection << c.compress << c.version;
    }
}

} // namespace
