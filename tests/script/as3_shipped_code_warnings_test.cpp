// The ActionScript 3 code the program ships compiles with no unknown-member
// warning: the classes of the components, filters, preloaders, 3D models and
// motion, all on one class path and each used by a frame script, and the
// preloaders' frame scripts and the import scripts of clips against them.
// A member the player's tables lack, or one misspelt in the shipped code,
// shows here as a warning.
#include "support/As3Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace as3_shipped_code_warnings_test {

namespace {

const std::filesystem::path kAS3Folder = std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Bin/AS3";

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Every class file of the shipped class folder, by its path under it.
std::vector<as3test::ClassFile> ShippedClassFiles()
{
    std::vector<as3test::ClassFile> files;
    const std::filesystem::path root = kAS3Folder / "Classes";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".as")
            files.push_back({std::filesystem::relative(entry.path(), root).generic_string(), ReadText(entry.path())});
    return files;
}

// A frame script that imports and names each public class of the files.
std::string UsingEveryClass(const std::vector<as3test::ClassFile>& files)
{
    static const std::regex kPackage(R"(package\s+([A-Za-z0-9_.]+))");
    static const std::regex kClass(R"(public\s+(?:final\s+|dynamic\s+)*class\s+([A-Za-z0-9_]+))");
    std::string imports;
    std::string uses;
    for (const as3test::ClassFile& file : files) {
        std::smatch package;
        std::smatch name;
        if (!std::regex_search(file.source, package, kPackage) || !std::regex_search(file.source, name, kClass))
            continue;
        imports += "import " + package[1].str() + "." + name[1].str() + ";\n";
        uses += "trace(" + name[1].str() + ");\n";
    }
    return imports + uses;
}

// An import script as the import fills it in: its texture is a picture of
// the library, its numbers and names plain values.
std::string FilledIn(std::string script)
{
    script = std::regex_replace(script, std::regex("new __replacematerial"), "new BitmapData");
    return std::regex_replace(script, std::regex("__replace[a-z]+"), "1");
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(As3ShippedCode, TheShippedClassesCompileWithNoUnknownMemberWarning)
{
    const std::vector<as3test::ClassFile> files = ShippedClassFiles();
    ASSERT_GT(files.size(), 40u);
    const std::string movie = (std::filesystem::temp_directory_path() / "qx_shipped_classes.swf").string();
    for (int version : {9, 10}) {
        SCOPED_TRACE(version);
        const as3test::Compiled compiled = as3test::CompileProgram(files, UsingEveryClass(files), movie, version);
        ASSERT_TRUE(compiled.ok) << compiled.error;
        EXPECT_TRUE(compiled.warnings.empty()) << Joined(compiled.warnings);
    }
    std::filesystem::remove(movie);
}

TEST(As3ShippedCode, ThePreloaderAndImportScriptsCompileWithNoUnknownMemberWarning)
{
    const std::vector<as3test::ClassFile> files = ShippedClassFiles();
    std::vector<std::filesystem::path> scripts;
    for (const char* folder : {"Preloader frames", "Import scripts"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kAS3Folder / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".as")
                scripts.push_back(entry.path());
    ASSERT_GT(scripts.size(), 20u);
    const std::string movie = (std::filesystem::temp_directory_path() / "qx_shipped_script.swf").string();
    for (const std::filesystem::path& script : scripts) {
        SCOPED_TRACE(script.string());
        const as3test::Compiled compiled = as3test::CompileProgram(files, FilledIn(ReadText(script)), movie, 10);
        ASSERT_TRUE(compiled.ok) << compiled.error;
        EXPECT_TRUE(compiled.warnings.empty()) << Joined(compiled.warnings);
    }
    std::filesystem::remove(movie);
}

} // namespace

}  // namespace as3_shipped_code_warnings_test
