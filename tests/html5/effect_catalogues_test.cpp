// The catalogues of HTML5 effects read from the folders beside the program:
// a program folder copied from Windows may spell its folders in any letter
// case, and the catalogues, and the effects that look for their files, find
// them all the same. Folders among the descriptions and files of other kinds
// are no entries; skins lie one folder per component kind.
#include "app/ZivApp.h"
#include "effects/described/CodeTemplates.h"
#include "support/MessageLog.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace effect_catalogues
{
namespace fs = std::filesystem;

struct Entry
{
    std::string title, id, kind;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << "{" << e.title << ", " << e.id << ", " << e.kind << "}";
}

void Write(const fs::path& file, const std::string& firstLine)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << firstLine << "\n<code/>\n";
}

TEST(Html5EffectCatalogues, FolderCasesAndLetterCaseOfTheProgramFolder)
{
    swftest::ScratchFolder scratch;
    const fs::path program = scratch.File("program");
    // The folders as a copy from Windows may spell them.
    Write(program / "motion scripts html5" / "a.xml", "<script name=\"Bounce\" version=\"2\">");
    Write(program / "motion scripts html5" / "b.xml", "<script>");
    fs::create_directories(program / "motion scripts html5" / "c.xml");
    Write(program / "MOTION SCRIPTS HTML5 TEXT" / "T.xml", "<script name=\"Type\">");
    Write(program / "transitions html5" / "Wipe.XML", "<script name=\"Wipe\">");
    Write(program / "bin" / "HTML5" / "skins" / "SlideShow" / "Blue.xml", "<skin name=\"VCRControls\">");
    Write(program / "bin" / "HTML5" / "skins" / "SlideShow" / "Red.XML", "<skin name=\"Red\">");
    Write(program / "bin" / "HTML5" / "skins" / "SlideShow" / "Blue.png", "not a description");
    fs::create_directories(program / "bin" / "HTML5" / "skins" / "SlideShow" / "more");
    Write(program / "bin" / "HTML5" / "skins" / "Loose.xml", "<skin name=\"Loose\">");

    CZivApp app;
    app.m_strProgramFolder = program.string().c_str();
    struct Family
    {
        const char* name;
        std::function<void(CObArray&)> load;
        std::vector<Entry> expected;
    };
    const Family families[] = {
        {"motion scripts",
         [](CObArray& a) { QxLoadCatalogue<CMotionScriptHtml5Parameters>(a, CMotionScriptHtml5Parameters("").GetFolder()); },
         {{"a", "Bounce", ""}, {"b", "", ""}}},
        {"text motion scripts",
         [](CObArray& a) {
             QxLoadCatalogue<CMotionScriptHtml5TextParameters>(a, CMotionScriptHtml5TextParameters("").GetFolder());
         },
         {{"T", "Type", ""}}},
        {"transitions",
         [](CObArray& a) { QxLoadCatalogue<CTransitionHtml5Parameters>(a, CTransitionHtml5Parameters("").GetFolder()); },
         {{"Wipe", "Wipe", ""}}},
        {"skins", [](CObArray& a) { QxLoadHtml5Skins(a); }, {{"Blue", "VCRControls", "SlideShow"}, {"Red", "Red", "SlideShow"}}},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        CObArray catalogue;
        family.load(catalogue);
        family.load(catalogue);   // a second load replaces the first
        std::vector<Entry> entries;
        for (int i = 0; i < catalogue.GetSize(); ++i) {
            auto* pEntry = dynamic_cast<CMotionScriptHtml5Parameters*>(catalogue.GetAt(i));
            ASSERT_NE(nullptr, pEntry);
            auto* pSkin = dynamic_cast<CComponentSkinHtml5Parameters*>(pEntry);
            entries.push_back({std::string(pEntry->GetName()), std::string(pEntry->GetId()),
                               pSkin ? std::string(pSkin->GetSkinFolder()) : std::string()});
            // Each entry finds its own description.
            EXPECT_TRUE(pEntry->IsAvailable()) << entries.back();
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.title < y.title; });
        EXPECT_EQ(family.expected, entries);
        QxClearCatalogue(catalogue);
    }

    // An effect whose description was renamed finds it by the name written
    // inside; one whose name no description carries stays missing.
    CMotionScriptHtml5Parameters renamed("Old Bounce");
    renamed.SetId("Bounce");
    EXPECT_TRUE(renamed.IsAvailable());
    EXPECT_EQ(CString("a"), renamed.GetName());
    CMotionScriptHtml5Parameters lost("Old Bounce");
    lost.SetId("Nothing");
    EXPECT_FALSE(lost.IsAvailable());
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
}

TEST(Html5EffectCatalogues, ADescriptionThatCannotBeOpenedIsSaidAndListedWithoutAName)
{
    swftest::ScratchFolder scratch;
    const fs::path program = scratch.File("program");
    const fs::path folder = program / "Motion Scripts Html5";
    Write(folder / "a.xml", "<script name=\"Bounce\">");
    // A link to nothing: listed by the folder, not to be opened.
    fs::create_symlink(folder / "nowhere.xml", folder / "Gone.xml");

    CZivApp app;
    app.m_strProgramFolder = program.string().c_str();
    qxtest::Messages().Clear();
    CObArray catalogue;
    QxLoadCatalogue<CMotionScriptHtml5Parameters>(catalogue, CMotionScriptHtml5Parameters("").GetFolder());
    std::vector<Entry> entries;
    for (int i = 0; i < catalogue.GetSize(); ++i)
        if (auto* pEntry = dynamic_cast<CMotionScriptHtml5Parameters*>(catalogue.GetAt(i)))
            entries.push_back({std::string(pEntry->GetName()), std::string(pEntry->GetId()), ""});
    QxClearCatalogue(catalogue);
    EXPECT_EQ((std::vector<Entry>{{"a", "Bounce", ""}, {"Gone", "", ""}}), entries);
    ASSERT_EQ(1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    const std::string message(qxtest::Messages().Last());
    EXPECT_EQ(0u, message.rfind("Could not open the file ", 0)) << message;
    EXPECT_NE(std::string::npos, message.find("Gone.xml")) << message;
}

} // namespace effect_catalogues
