// The scripts the program ships: the script editor's Add Syntax menu
// (resources/program/Bin/language.xml) inserts its snippets as they stand,
// so each statement snippet must parse in the kind of script it belongs to
// (handlers in button and clip scripts, the rest in frame scripts), and each
// operator or property word must parse where the editor puts it, inside an
// expression. Every parsed snippet prints back to the same tree.
#include "parser_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace parse_shipped_test {

using namespace parsetest;

namespace {

std::string Unescape(std::string text)
{
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&#10;", "\n"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"},
    };
    for (const auto& [entity, character] : kEntities) {
        const std::string from = entity;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, from.size(), character);
    }
    return text;
}

// (group, snippet) in file order.
std::vector<std::pair<std::string, std::string>> ReadSyntaxMenu()
{
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/resources/program/Bin/language.xml", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::pair<std::string, std::string>> items;
    static const std::regex kElement(R"re(<(group|item) name="([^"]*)")re");
    std::string group;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kElement); it != std::sregex_iterator(); ++it) {
        if ((*it)[1] == "group")
            group = (*it)[2];
        else
            items.emplace_back(group, Unescape((*it)[2]));
    }
    return items;
}

// Parses, then parses the printed program again: the same tree.
void ExpectParsesAndPrintsBack(const std::string& source, int version, Mode mode)
{
    SCOPED_TRACE(source);
    SCOPED_TRACE(version);
    Parsed first = Parse(source, version, mode);
    ASSERT_TRUE(first.ok) << first.box;
    EXPECT_GT(first.compiler->GetStatementCount() + first.compiler->GetFunctionCount(), 0);
    Parsed second = Parse(first.printed, version, mode);
    ASSERT_TRUE(second.ok) << second.box << "\nprinted:\n" << first.printed;
    EXPECT_EQ(first.dump, second.dump);
}

TEST(ShippedScripts, SyntaxMenuSnippetsParseWhereTheEditorInsertsThem)
{
    const auto items = ReadSyntaxMenu();
    ASSERT_GT(items.size(), 30u);
    int statements = 0;
    int handlers = 0;
    int fragments = 0;
    int as3Statements = 0;
    for (const auto& [group, snippet] : items) {
        if (group == "Events") {
            // Handlers of ActionScript 1/2 button and clip scripts.
            const Mode mode = snippet.rfind("onClipEvent", 0) == 0 ? Mode::Clip : Mode::Button;
            for (int version : {kAS1, kAS2})
                ExpectParsesAndPrintsBack(snippet, version, mode);
            ++handlers;
        } else if (group == "Operators") {
            for (int version : {kAS1, kAS2, kAS3})
                ExpectParsesAndPrintsBack("c = a " + snippet + " b;", version, Mode::Frame);
            ++fragments;
        } else if (group == "Properties") {
            // Movie-clip property words of ActionScript 1/2.
            for (int version : {kAS1, kAS2})
                ExpectParsesAndPrintsBack("v = " + snippet + ";", version, Mode::Frame);
            ++fragments;
        } else if (group == "ActionScript 3") {
            // Statements of ActionScript 3 frame scripts only.
            for (int version : {kAS3, kAS3v10})
                ExpectParsesAndPrintsBack(snippet, version, Mode::Frame);
            ++as3Statements;
        } else {
            for (int version : {kAS1, kAS2, kAS3})
                ExpectParsesAndPrintsBack(snippet, version, Mode::Frame);
            ++statements;
        }
    }
    // Every group of the menu was met.
    EXPECT_GE(statements, 15);
    EXPECT_GE(handlers, 6);
    EXPECT_GE(fragments, 15);
    EXPECT_GE(as3Statements, 15);
}

TEST(ShippedScripts, SyntaxMenuHandlersAreRefusedOutsideTheirScripts)
{
    // A clip handler is no statement of a button script, and a frame
    // script's statement is none of a handler script: each fails the
    // compile, none is left out silently.
    const struct
    {
        const char* source;
        Mode mode;
        const char* message;
    } cases[] = {
        {"onClipEvent (load) {\n}", Mode::Button, "expecting a statement"},
        {"gotoAndPlay(1);", Mode::Button, "expecting a mouse event statement"},
        {"gotoAndPlay(1);", Mode::Clip, "expecting a clip event statement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Parsed parsed = Parse(c.source, kAS2, c.mode);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(c.message, parsed.message);
    }
}

} // namespace

}  // namespace parse_shipped_test
