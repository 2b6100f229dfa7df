// The ActionScript 3 motion scripts shipped beside the program: each
// description names its script, its player version and the ActionScript 1/2
// effect it stands for, offers its parameters, and gives code with every
// value in place that our ActionScript 3 compiler takes as a frame script,
// with the call the build appends.
#include "app/ZivApp.h"
#include "effects/described/CodeTemplates.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "support/As3Harness.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace {

TEST(AS3MotionCatalogue, EveryShippedScriptLoadsAndCompiles)
{
    CZivApp app;
    app.m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    const std::vector<QxDescribedTemplate> scripts = QxListDescribedTemplates(CMotionScriptAS3Parameters::Folder());
    ASSERT_GE(scripts.size(), 8u);
    std::set<std::string> ids;
    for (const QxDescribedTemplate& t : scripts) {
        SCOPED_TRACE(t.title.GetString());
        qxtest::Messages().Clear();
        CString id, version, equivalent;
        ASSERT_EQ(1, CMotionScriptAS3Parameters::ReadDescriptionHeader(t.path, id, version, equivalent));
        EXPECT_TRUE(ids.insert(id.GetString()).second) << "the id is taken: " << id.GetString();
        EXPECT_STREQ("9", version);
        // The equivalent is an effect the ActionScript 1/2 list offers.
        const auto& entries = CMotionScriptDlg::AS1Entries();
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                                [&](const CMotionScriptDlg::Entry& e) { return equivalent == e.label; }))
            << equivalent.GetString();

        CMotionScriptAS3Parameters script(t.title);
        script.LoadParameterDescription();
        EXPECT_GE(script.GetParameterCount(), 4);
        CString code;
        ASSERT_EQ(1, script.GetAS3Code(code));
        EXPECT_EQ(-1, code.Find('#')) << code.GetString();
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();

        const std::string movie =
            (std::filesystem::temp_directory_path() / ("qx_as3_catalogue_" + std::string(t.title.GetString()) + ".swf"))
                .string();
        const as3test::Compiled compiled = as3test::CompileFrameScript(std::string(code.GetString()) + "runScript(); \r\n",
                                                                       movie);
        EXPECT_TRUE(compiled.ok) << compiled.error;
        std::error_code ignored;
        std::filesystem::remove(movie, ignored);
    }
}

} // namespace
