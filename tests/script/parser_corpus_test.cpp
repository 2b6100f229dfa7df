// The hand-written scripts under tests/data/scripts/ cover the grammar of
// both dialects and the button and clip handlers. Each parses without an
// error; its printed program parses back to the same tree, and printing
// that tree again gives the same text.
#include "parser_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace parser_corpus_test {

using namespace parsetest;

namespace {

std::string ReadScript(const char* name)
{
    std::ifstream in(std::string(QX_TEST_DATA_DIR) + "/scripts/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ParserCorpus, ScriptsParseAndPrintBackToTheSameTrees)
{
    const struct
    {
        const char* file;
        int version;
        Mode mode;
        int minStatements;   // top-level statements and handlers at least
    } scripts[] = {
        {"frame_as2.as", kAS2, Mode::Frame, 100},
        {"frame_as2.as", kAS1, Mode::Frame, 100},
        {"button_as2.as", kAS2, Mode::Button, 5},
        {"clip_as2.as", kAS2, Mode::Clip, 10},
        {"initclip_as2.as", kAS2, Mode::Frame, 0},
        {"frame_as3.as", kAS3v10, Mode::Frame, 45},
        // Class files: one package statement, and a file-private class
        // after it.
        {"class_as3.as", kAS3v10, Mode::ClassFile, 2},
        {"interface_as3.as", kAS3, Mode::ClassFile, 1},
        {"namespace_as3.as", kAS3, Mode::ClassFile, 1},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.file);
        const std::string source = ReadScript(script.file);
        ASSERT_GT(source.size(), 100u);
        Parsed first = Parse(source, script.version, script.mode);
        ASSERT_TRUE(first.ok) << first.box;
        EXPECT_GE(first.compiler->GetStatementCount(), script.minStatements);

        Parsed second = Parse(first.printed, script.version, script.mode);
        ASSERT_TRUE(second.ok) << second.box << "\nprinted:\n" << first.printed;
        EXPECT_EQ(first.dump, second.dump) << "printed:\n" << first.printed;
        EXPECT_EQ(first.printed, second.printed);
    }
}

} // namespace

}  // namespace parser_corpus_test
