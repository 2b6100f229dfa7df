// The ActionScript 1/2 code of button and clip event handlers, tellTarget,
// #include and #initclip, through the compile entries of frame, button and
// clip scripts.
#include "gen_statements_support.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace gen_events_test {

using namespace qxgen;

namespace {

class GenEvents : public GenFixture
{
protected:
    void TearDown() override
    {
        GenFixture::TearDown();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    // Writes a file into a folder of the test's own, which becomes the
    // document's folder.
    void WriteFile(const char* name, const std::string& text)
    {
        if (folder.empty()) {
            folder = std::filesystem::temp_directory_path() /
                     ("qx-genevents-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::create_directories(folder);
        }
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    void UseFolder() { doc->m_strProjectFolder = CString((folder.string() + "/").c_str()); }

    Bytes CompileInFolder(const char* source, int* pOk = nullptr)
    {
        MakeDocument(8);
        UseFolder();
        CExportSwf0* w = ExportWriter();
        const int start = w->GetBufferPosition();
        CActionScriptCompiler compiler(doc.get());
        const int ok = QxCompileIntoWriter(*w, [&](CScriptContext& context, CSwfActionBuffer& out) {
            return compiler.CompileActions(source, context, out);
        });
        if (pOk)
            *pOk = ok;
        return Bytes(w->GetBuffer() + start, w->GetBuffer() + w->GetBufferPosition());
    }

    std::filesystem::path folder;
};

TEST_F(GenEvents, ButtonConditionRecords)
{
    const Bytes setX = Seq({Str("x"), Int(1), Op(kActionSetVariable)});
    const GenCase cases[] = {
        {"on (press) {}", Seq({U16(0), U16(0x0004), {0}})},
        {"on (press, release) {}", Seq({U16(0), U16(0x000C), {0}})},
        {"on (dragOut) {}", Seq({U16(0), U16(0x0110), {0}})},
        {"on (dragOver, releaseOutside) {}", Seq({U16(0), U16(0x00E0), {0}})},
        {"on (rollOver, rollOut) { x = 1; }", Seq({U16(0), U16(0x0003), setX, {0}})},
        // A function declared in a handler is defined where it stands.
        {"on (press) { x = 1; function f() {} }", Seq({U16(0), U16(0x0004), setX, DefineFunction("f", {}, {}), {0}})},
        // Every record but the last carries its length; the last carries 0.
        {"on (press) {}\non (release) { x = 1; }\non (rollOver) {}",
         Seq({U16(5), U16(0x0004), {0}, U16(5 + Len(setX)), U16(0x0008), setX, {0}, U16(0), U16(0x0001), {0}})},
    };
    for (const GenCase& c : cases) {
        SCOPED_TRACE(c.source);
        // The button's writer marks where the first record begins.
        MakeDocument(8);
        CExportSwf0* w = ExportWriter();
        const int start = w->GetBufferPosition();
        w->MarkActionLength();
        CBtnActionScriptCompiler compiler(doc.get());
        EXPECT_EQ(QxCompileIntoWriter(*w,
                                      [&](CScriptContext& context, CSwfActionBuffer& out) {
                                          return compiler.CompileButtonActions(c.source, context, out);
                                      }),
                  1)
            << qxtest::Messages().Last();
        const Bytes actual(w->GetBuffer() + start, w->GetBuffer() + w->GetBufferPosition());
        EXPECT_EQ(actual, c.expected) << Hex(actual);
    }
}

TEST_F(GenEvents, ClipEventRecordsByPlayerVersion)
{
    const struct
    {
        const char* source;
        int version;
        Bytes expected;
        bool mark6;
        bool mark7;
    } cases[] = {
        {"onClipEvent (enterFrame) {}", 5, Seq({U16(0x2), U32(1), {0}}), false, false},
        {"onClipEvent (enterFrame) {}", 6, Seq({U32(0x2), U32(1), {0}}), false, false},
        {"onClipEvent (load) { x = 1; }", 6,
         Seq({U32(0x1), U32(16), Str("x"), Int(1), Op(kActionSetVariable), {0}}), false, false},
        {"onClipEvent (mouseDown, keyUp, data) {}", 5, Seq({U16(0x190), U32(1), {0}}), false, false},
        // A button event on a clip needs player 6: before it, the handler
        // falls back to load.
        {"on (press) {}", 6, Seq({U32(0x400), U32(1), {0}}), true, false},
        {"on (press) {}", 5, Seq({U16(0x1), U32(1), {0}}), true, false},
        {"onClipEvent (construct) {}", 7, Seq({U32(0x40000), U32(1), {0}}), false, true},
        {"onClipEvent (initialize) {}", 6, Seq({U32(0x200), U32(1), {0}}), true, false},
        // The key code follows the size of a key-press record.
        {"onClipEvent (keyPress) {}", 6, Seq({U32(0x20000), U32(2), {0}, {0}}), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " v" + std::to_string(c.version));
        const Bytes actual = Compile(c.source, c.version, kClip);
        EXPECT_EQ(actual, c.expected) << Hex(actual);
        EXPECT_EQ(bool(doc->ScriptNeedsVersion6()), c.mark6);
        EXPECT_EQ(bool(doc->ScriptNeedsVersion7()), c.mark7);
    }
}

TEST_F(GenEvents, ClipEventUnionCoversEveryHandler)
{
    MakeDocument(6);
    CScriptContext context = QxMakeScriptContext(*ExportWriter());
    CSwfActionBuffer out;
    CSpriteActionScriptCompiler compiler(doc.get());
    const char* source = "onClipEvent (load) {}\nonClipEvent (enterFrame, mouseDown) {}\non (release) {}";
    ASSERT_EQ(compiler.CompileClipActions(source, context, out), 1);
    EXPECT_EQ(out.m_ClipEventFlags, 0x1 | 0x2 | 0x10 | 0x800);
}

TEST_F(GenEvents, TellTargetSetsTheTargetForItsBodyOnly)
{
    const Bytes actual = Compile("tellTarget (\"/clip\") { x = 1; }\ny = 2;");
    const Bytes expected = Seq({Op(kActionSetTarget), U16(6), Text("/clip"), Str("x"), Int(1), Op(kActionSetVariable),
                                Op(kActionSetTarget), U16(1), {0}, Str("y"), Int(2), Op(kActionSetVariable)});
    EXPECT_EQ(actual, expected) << Hex(actual);
}

TEST_F(GenEvents, IncludeCompilesTheFileInPlace)
{
    WriteFile("lib.as", "a = 1;\r\nb = 2;");
    EXPECT_EQ(CompileInFolder("#include \"lib.as\"\nc = 3;"),
              Seq({Str("a"), Int(1), Op(kActionSetVariable), Str("b"), Int(2), Op(kActionSetVariable), Str("c"),
                   Int(3), Op(kActionSetVariable)}));
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Last();

    // Neither the script nor the included text keeps a pool: the player
    // holds one at a time, and code on either side may run again after the
    // other's (tests/script/gen_include_test.cpp), so every string is pushed
    // inline.
    WriteFile("pooled.as", "a = 1; a = 2;");
    const Bytes actual = CompileInFolder("#include \"pooled.as\"\nq = 1; q = 2;");
    EXPECT_EQ(actual, Seq({Str("a"), Int(1), Op(kActionSetVariable), Str("a"), Int(2), Op(kActionSetVariable),
                           Str("q"), Int(1), Op(kActionSetVariable), Str("q"), Int(2), Op(kActionSetVariable)}))
        << Hex(actual);
}

TEST_F(GenEvents, IncludeFailuresAreShownAndTheScriptGoesOn)
{
    WriteFile("self.as", "x = 1;\n#include \"self.as\"\n");
    int ok = 0;
    EXPECT_EQ(CompileInFolder("#include \"missing.as\"\ny = 2;", &ok), Seq({Str("y"), Int(2), Op(kActionSetVariable)}));
    EXPECT_EQ(ok, 1);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), CString(("Could not open the file " + (folder / "missing.as").string()).c_str()));

    // A file that includes itself is compiled once.
    qxtest::Messages().Clear();
    EXPECT_EQ(CompileInFolder("#include \"self.as\"", &ok), Seq({Str("x"), Int(1), Op(kActionSetVariable)}));
    EXPECT_EQ(ok, 1);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_NE(qxtest::Messages().Last().Find("includes itself"), -1) << qxtest::Messages().Last();
}

TEST_F(GenEvents, InitClipBlockAndItsOrder)
{
    const char* source = "#initclip 2\nfunction f() {}\nx = 1;\n#endinitclip\ny = 2;";
    // Written as a clip's initialisation: the block's functions, then its
    // statements; the script's own statements are not.
    EXPECT_EQ(Compile(source, 8, kInitClip),
              Seq({DefineFunction("f", {}, {}), Str("x"), Int(1), Op(kActionSetVariable)}));
    EXPECT_TRUE(doc->ScriptNeedsVersion6());
    // Written as a frame script: the statements outside the block.
    EXPECT_EQ(Compile(source, 8, kFrame), Seq({Str("y"), Int(2), Op(kActionSetVariable)}));

    // The order of a block in an included file.
    WriteFile("init.as", "#initclip 3\nz = 1;\n#endinitclip\n");
    MakeDocument(8);
    UseFolder();
    const struct
    {
        const char* source;
        int order;
    } cases[] = {
        {"#include \"init.as\"", 3},
        {"#initclip\n#endinitclip", -1},
        {"x = 1;", -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CActionScriptCompiler compiler(doc.get());
        int order = -2;
        EXPECT_EQ(compiler.GetInitClipOrder(c.source, order, doc.get()), 1);
        EXPECT_EQ(order, c.order);
    }
}

} // namespace

}  // namespace gen_events_test
