// The snippets of the script library the program ships
// (resources/program/Bin/AS3/Script library): each reads as a snippet, its
// code parses as an ActionScript 3 frame script as it stands, and every
// parameter's token stands somewhere the library dialog fills in its value
// (before a blank, ".", ",", "(", ")", a double quote or ":").
#include "app/ScriptLibrary.h"
#include "common/TextFile.h"
#include "parser_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace script_library_snippets_test {

using namespace parsetest;

TEST(ShippedScripts, ScriptLibrarySnippetsParseAndUseEveryParameter)
{
    const std::filesystem::path library = std::string(QX_SOURCE_DIR) + "/resources/program/Bin/AS3/Script library";
    int nSnippets = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(library)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        CString text;
        ASSERT_TRUE(ReadTextFile(entry.path().string().c_str(), text));
        QxScriptSnippet snippet;
        CString error;
        ASSERT_TRUE(QxParseScriptSnippet(text, snippet, error)) << error;
        ASSERT_FALSE(snippet.code.IsEmpty());
        EXPECT_FALSE(snippet.description.IsEmpty());
        EXPECT_FALSE(snippet.keywords.IsEmpty());
        Parsed parsed = Parse(static_cast<const char*>(snippet.code), kAS3);
        EXPECT_TRUE(parsed.ok) << parsed.box;
        for (int i = 0; i < snippet.tokens.GetSize(); ++i) {
            CStringArray tokens, values;
            tokens.Add(snippet.tokens[i]);
            values.Add("VALUE");
            EXPECT_NE(-1, QxFillScriptLibraryCode(snippet.code, tokens, values).Find("\\cf1 VALUE\\cf0 "))
                << snippet.tokens[i];
            EXPECT_FALSE(snippet.labels[i].IsEmpty());
        }
        ++nSnippets;
    }
    EXPECT_GE(nSnippets, 30);
}

}  // namespace script_library_snippets_test
