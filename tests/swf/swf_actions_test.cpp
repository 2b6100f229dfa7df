// The writer's ActionScript 1/2 records: the pushes of each value kind, the
// constant pool filled by the collecting pass, and the generated texts of
// the preloader's load check.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "swf/ExportSwf.h"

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
        w.SetDocument(doc.get());
        first.SetDocument(doc.get());
        ASSERT_TRUE(w.Begin(8));
    }
    void TearDown() override { w.Close(TRUE); }
    std::vector<BYTE> Written(const std::function<void(CExportSwf0&)>& action)
    {
        const int start = w.GetBufferPosition();
        action(w);
        return std::vector<BYTE>(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition());
    }

    std::unique_ptr<CZivDoc> doc;
    CExportSwf0 w;
    CExportSwf1stPass first;
};

TEST_F(SwfActions, PushesOfEachKind)
{
    struct Case
    {
        const char* name;
        std::function<void(CExportSwf0&)> write;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"empty string", [](CExportSwf0& x) { x.PushStringLiteral(""); }, {0x96, 2, 0, 0, 0}},
        {"string", [](CExportSwf0& x) { x.PushString("ab"); }, {0x96, 4, 0, 0, 'a', 'b', 0}},
        {"UTF-8 string", [](CExportSwf0& x) { x.PushString("\xC3\xA9"); }, {0x96, 4, 0, 0, 0xC3, 0xA9, 0}},
        {"integer", [](CExportSwf0& x) { x.PushInteger(-2); }, {0x96, 5, 0, 7, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"float 1.0", [](CExportSwf0& x) { x.PushFloatHighWord(0x3F80); }, {0x96, 5, 0, 1, 0, 0, 0x80, 0x3F}},
        {"boolean", [](CExportSwf0& x) { x.PushBoolean(5); }, {0x96, 2, 0, 5, 1}},
        {"double 1.0, high word first", [](CExportSwf0& x) { x.PushDouble(1.0f); },
         {0x96, 9, 0, 6, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0}},
        {"null", [](CExportSwf0& x) { x.PushNull(); }, {0x96, 1, 0, 2}},
        {"undefined", [](CExportSwf0& x) { x.PushUndefined(); }, {0x96, 1, 0, 3}},
        {"zero", [](CExportSwf0& x) { x.PushZero(); }, {0x96, 9, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"load target", [](CExportSwf0& x) { x.WriteGetUrl2LoadTarget(); }, {0x9A, 1, 0, 0x40}},
        {"set target", [](CExportSwf0& x) { x.WriteActionSetTarget("_root"); },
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
    w.ClearConstantPool();
    const int before = w.GetBufferPosition();
    for (const char* text : {"plcount", "barmc", "barmc"})
        first.PushPoolString(text);
    EXPECT_EQ(w.GetBufferPosition(), before) << "the collecting pass writes nothing";
    EXPECT_EQ(Written([](CExportSwf0& x) { x.WriteActionConstantPool(); }),
              (std::vector<BYTE>{0x88, 16, 0, 2, 0, 'p', 'l', 'c', 'o', 'u', 'n', 't', 0, 'b', 'a', 'r', 'm', 'c', 0}));
    EXPECT_EQ(Written([](CExportSwf0& x) { x.PushPoolString("barmc"); }), (std::vector<BYTE>{0x96, 2, 0, 8, 1}));
    EXPECT_EQ(Written([](CExportSwf0& x) { x.PushPoolStringLiteral("other"); }),
              (std::vector<BYTE>{0x96, 7, 0, 0, 'o', 't', 'h', 'e', 'r', 0}));

    // Every string once: no pool, inline pushes.
    w.ClearConstantPool();
    for (const char* text : {"a", "b"})
        first.PushPoolStringLiteral(text);
    EXPECT_TRUE(Written([](CExportSwf0& x) { x.WriteActionConstantPool(); }).empty());
    EXPECT_EQ(Written([](CExportSwf0& x) { x.PushPoolString("b"); }), (std::vector<BYTE>{0x96, 3, 0, 0, 'b', 0}));
    w.ClearConstantPool();
    EXPECT_EQ(doc->m_PoolStrings.GetSize(), 0);
}

// A branch's offset counts the bytes from the end of the branch record to
// the position where it is patched.
TEST_F(SwfActions, BranchPatchedToItsTarget)
{
    const std::vector<BYTE> bytes = Written([](CExportSwf0& x) {
        const int branch = x.WriteBranch(0x9D);
        x.PushNull();
        x.WriteAction(0x06);
        x.PatchBranch(branch);
    });
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x9D, 2, 0, 5, 0, 0x96, 1, 0, 2, 0x06}));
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
