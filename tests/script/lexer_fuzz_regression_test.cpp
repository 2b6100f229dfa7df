// Inputs that the script compiler must survive, run as the fuzz target runs
// them (fuzz/ScriptFuzzInput.h): the findings kept in tests/data/fuzz-script/
// and the hostile inputs made here (random bytes, invalid UTF-8, deep
// nesting, a line of a megabyte) in every kind of script. Each ends in a
// parse with or without an error; under the sanitizer build no fault, leak or
// overflow may show.
#include "fuzz/ScriptFuzzInput.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace lexer_fuzz_regression_test {

namespace {

// The source in every kind of script, in ActionScript 1/2 and 3.
void RunAllKinds(const std::string& source)
{
    for (int kind = 0; kind < 8; ++kind) {
        for (int version = 0; version < 4; version += 2) {
            std::string input(1, static_cast<char>(kind | (version << 3) | ((kind * 3 & 7) << 5)));
            input += source;
            qxfuzz::RunScriptInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        }
    }
}

// A large source through the three roads that differ for it: an
// ActionScript 2 frame script, an ActionScript 3 method, the lexer alone.
void RunMainKinds(const std::string& source)
{
    for (int first : {0 | (1 << 3), 4 | (2 << 3), 7 | (2 << 3)}) {
        std::string input(1, static_cast<char>(first));
        input += source;
        qxfuzz::RunScriptInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}

std::string Repeat(const std::string& piece, size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(ScriptFuzzRegression, KeptFindingsEndInAResult)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QX_TEST_DATA_DIR) + "/fuzz-script"))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        qxfuzz::RunScriptInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        // The same text in every kind of script.
        if (!bytes.empty())
            RunAllKinds(bytes.substr(1));
    }
}

TEST(ScriptFuzzRegression, HostileInputsEndInAResult)
{
    std::mt19937 random(7);
    std::vector<std::pair<std::string, std::string>> inputs;
    for (int i = 0; i < 20; ++i) {
        std::string bytes(256 + i * 64, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFF);
        inputs.push_back({"random bytes", bytes});
    }
    inputs.push_back({"invalid UTF-8",
                      "x = \"\xC3\x28\xA0\xA1\xE2\x28\xA1\xF0\x90\x28\xBC\xFF\xFE\"; caf\xC3 = 1; #'\xE2\x82'; "
                      "\xF8\x88\x80\x80\x80 = <a \xC0\xAF>\xED\xA0\x80</a>; /\xC2/g;"});
    for (const char* open : {"(", "[", "{", "a(", "a[", "x=function(){", "if(a)", "-", "!", "new ", "<a>"}) {
        inputs.push_back({std::string("10,000 times ") + open, Repeat(open, 10000)});
    }
    inputs.push_back({"balanced brackets", Repeat("(", 10000) + "1" + Repeat(")", 10000)});
    for (const auto& [name, source] : inputs) {
        SCOPED_TRACE(name);
        RunAllKinds(source);
    }

    // Lines of a megabyte, and a text of many short statements.
    inputs.clear();
    inputs.push_back({"a long string", "x = \"" + std::string(1 << 20, 'a') + "\";"});
    inputs.push_back({"a long name", std::string(1 << 20, 'n') + " = 1;"});
    inputs.push_back({"a long comment", "x = 1; /*" + std::string(1 << 20, '*')});
    inputs.push_back({"a long XML literal", "x = <a>" + Repeat("<b>", 1 << 16)});
    inputs.push_back({"many statements", Repeat("a;", 1 << 17)});
    for (const auto& [name, source] : inputs) {
        SCOPED_TRACE(name);
        RunMainKinds(source);
    }
}

TEST(ScriptFuzzRegression, DeepNestingIsAnError)
{
    for (const char* open : {"(", "[", "{", "a(", "-", "!"}) {
        SCOPED_TRACE(open);
        qxtest::Messages().Clear();
        CActionScriptCompiler compiler;
        compiler.Parse(CString("x = " + Repeat(open, 10000) + "1"));
        EXPECT_TRUE(compiler.m_bError);
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
    }
}

// A megabyte of one flat operator chain: the tree it makes is as deep as
// the chain is long, and everything that walks it recurses.
TEST(ScriptFuzzRegression, ALongOperatorChainEndsInAResult)
{
    RunMainKinds("x = " + Repeat("1 + ", 262144) + "1;");
}

} // namespace

// A name followed by a string on its line, the shape of an include whose
// directive is not taken as one, in a frame script, a function, a class
// body and after the package block: each parse ends.
TEST(ScriptFuzzRegression, ANameBeforeAStringEndsInAResult)
{
    for (const char* source :
         {"include \"x.as\"\ntrace(1);\n", "foo \"x.as\"\n", "foo \"x.as\";", "function f() { foo \"x\" }\n",
          "package { public class A { foo \"x.as\"\n public var v:int; } }\n",
          "package { public class A { include \"x.as\" } }\n", "package { }\ninclude \"x.as\"\nclass B { }\n",
          "class C { foo \"a\" \"b\" 'c' }\n", "foo \"x\" bar \"y\" (1) \"z\"\n", "var a = b \"s\";\n",
          "package p { foo \"x\" }\n", "package { foo \"x\" public class A {} }\n"}) {
        SCOPED_TRACE(source);
        RunAllKinds(source);
    }
}

}  // namespace lexer_fuzz_regression_test
