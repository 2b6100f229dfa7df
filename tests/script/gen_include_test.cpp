// #include where the code around it runs again after the included block: in
// a loop, in a function called later, in an included file. The player holds
// one constant pool at a time, so no 8-bit or 16-bit constant push may be
// written on either side of an #include; a script without one keeps its
// pool.
#include "gen_statements_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gen_include_test {

using namespace qxgen;

namespace {

// What a list of action records holds: the pools it writes and every string
// it pushes, inline or by a pool index.
struct Walk
{
    int pools = 0;
    int constantPushes = 0;
    std::vector<std::string> inlineStrings;
    bool wellFormed = true;
};

Walk WalkActions(const Bytes& bytes)
{
    Walk walk;
    size_t i = 0;
    while (i < bytes.size()) {
        const int code = bytes[i++];
        if (code < 0x80)
            continue;
        if (i + 2 > bytes.size()) {
            walk.wellFormed = false;
            break;
        }
        const size_t length = bytes[i] | (bytes[i + 1] << 8);
        i += 2;
        const size_t end = i + length;
        if (end > bytes.size()) {
            walk.wellFormed = false;
            break;
        }
        if (code == kActionConstantPool)
            ++walk.pools;
        if (code == kActionPush) {
            size_t p = i;
            while (p < end) {
                const int type = bytes[p++];
                switch (type) {
                case 0: {
                    std::string text;
                    while (p < end && bytes[p] != 0)
                        text += static_cast<char>(bytes[p++]);
                    ++p;
                    walk.inlineStrings.push_back(text);
                    break;
                }
                case 1: case 7: p += 4; break;
                case 6: p += 8; break;
                case 4: case 5: p += 1; break;
                case 8: p += 1; ++walk.constantPushes; break;
                case 9: p += 2; ++walk.constantPushes; break;
                default: break;   // null, undefined
                }
            }
        }
        i = end;
    }
    return walk;
}

class GenInclude : public GenFixture
{
protected:
    void TearDown() override
    {
        GenFixture::TearDown();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    void WriteFile(const char* name, const std::string& text)
    {
        if (folder.empty()) {
            folder = std::filesystem::temp_directory_path() /
                     ("qx-geninclude-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::create_directories(folder);
        }
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    // Compiles a frame script with the folder as the project's, on a fresh
    // document or, with bSameDocument, on the one of the previous compile.
    Bytes CompileInFolder(const char* source, bool bSameDocument = false)
    {
        if (!bSameDocument || !doc)
            MakeDocument(8);
        doc->m_strProjectFolder = CString((folder.string() + "/").c_str());
        CExportSwf0* w = ExportWriter();
        const int start = w->GetBufferPosition();
        CActionScriptCompiler compiler(doc.get());
        EXPECT_EQ(QxCompileIntoWriter(*w,
                                      [&](CScriptContext& context, CSwfActionBuffer& out) {
                                          return compiler.CompileActions(source, context, out);
                                      }),
                  1)
            << source << "\n" << qxtest::Messages().Last();
        return Bytes(w->GetBuffer() + start, w->GetBuffer() + w->GetBufferPosition());
    }

    std::filesystem::path folder;
};

TEST_F(GenInclude, NoConstantPushesAroundAnInclude)
{
    // Each included file repeats its strings, so it would pool them.
    WriteFile("lib.as", "s = \"inc\"; s = \"inc\";\r\nfunction helper() { t = \"inc\"; t = \"inc\"; }");
    WriteFile("outer.as", "u = \"mid\"; u = \"mid\";\r\n#include \"lib.as\"\r\nu = \"mid\";");
    struct Case
    {
        const char* name;
        const char* source;
        std::vector<std::string> strings;   // each must be pushed inline somewhere
    };
    const Case cases[] = {
        {"in a for loop", "for (i = 0; i < 2; i++) { name = \"outer\"; name = \"outer\";\n#include \"lib.as\"\n}",
         {"name", "outer", "s", "inc", "i"}},
        {"in a while loop", "k = \"go\";\nwhile (k == \"go\") { k = \"go\";\n#include \"lib.as\"\n}",
         {"k", "go", "s", "inc"}},
        {"in a function called after it", "function f() { v = \"fn\"; v = \"fn\"; }\n#include \"lib.as\"\nf();\nf();",
         {"v", "fn", "f", "s", "inc"}},
        {"in a function body", "function g() {\n#include \"lib.as\"\nw = \"body\"; }\nw = \"body\";\ng();",
         {"w", "body", "g", "s", "inc"}},
        {"through a nested include", "for (j = 0; j < 2; j++) { x = \"top\"; x = \"top\";\n#include \"outer.as\"\n}",
         {"x", "top", "u", "mid", "s", "inc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = CompileInFolder(c.source);
        const Walk walk = WalkActions(bytes);
        ASSERT_TRUE(walk.wellFormed) << Hex(bytes);
        EXPECT_EQ(walk.constantPushes, 0) << Hex(bytes);
        EXPECT_EQ(walk.pools, 0) << Hex(bytes);
        for (const std::string& s : c.strings)
            EXPECT_NE(std::find(walk.inlineStrings.begin(), walk.inlineStrings.end(), s), walk.inlineStrings.end())
                << s;
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Last();
    }
}

// The scripts compiled after one with an #include pool their repeated
// strings again, also when its included file could not be read.
TEST_F(GenInclude, LaterScriptsKeepTheirPool)
{
    WriteFile("lib.as", "a = 1;");
    for (const char* include : {"#include \"lib.as\"\n", "#include \"missing.as\"\n"}) {
        SCOPED_TRACE(include);
        CompileInFolder((std::string("q = 1;\n") + include + "q = 2;").c_str());
        qxtest::Messages().Clear();
        const Bytes bytes = CompileInFolder("r = 1; r = 2;", true);
        EXPECT_EQ(bytes, Seq({Pool({"r"}), Const(0), Int(1), Op(kActionSetVariable), Const(0), Int(2),
                              Op(kActionSetVariable)}))
            << Hex(bytes);
    }
}

} // namespace

}  // namespace gen_include_test
