// The program's ActionScript 3 preloaders: each style's first-frame script,
// with the style's settings in place of its marker, compiles with the
// style's class into a movie that the independent verifier accepts; in the
// SWF player the preloader shows on the stopped timeline while a slow
// download is pretended, and with the real (local, whole) file it has
// finished, taken itself away and let the movie play at once.
#include "effects/Preloader.h"
#include "support/As3Harness.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace preloader_classes_play_test {

namespace {

const std::string kProgram = std::string(QX_SOURCE_DIR) + "/resources/program/Bin/AS3/";

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the test reads after the preloader's first frame ran: whether it has
// finished, whether it is on the timeline, whether it drew anything, and
// whether the timeline was left playing.
const char kProbe[] = "\ntrace(_pl_.complete + \" \" + (_pl_.parent == this) + \" \" + (_pl_.width > 0));\n";

TEST(PreloaderClassesPlay, EachStyleShowsWhileLoadingAndStepsAsideOnceLoaded)
{
    struct Style
    {
        const char* name;
        std::unique_ptr<CPreloaderEffect> style;
    };
    std::vector<Style> styles;
    styles.push_back({"TextMessagePreloader", std::make_unique<CTextPreloader>()});
    styles.push_back({"GradientBarPreloader", std::make_unique<CCorvelPreloader>()});
    styles.push_back({"GlowBarPreloader", std::make_unique<CGlowBarPreloader>()});
    styles.push_back({"MovingLinesPreloader", std::make_unique<CMovingLinesPreloader>()});
    // The gradient bar as the dialog leaves it: with its default stops.
    styles[1].style->BuildParameters();

    swftest::ScratchFolder scratch;
    std::vector<std::string> movies;
    std::vector<std::string> expected;
    const std::string base = ReadText(kProgram + "Classes/qx/preloaders/support/PreloaderBase.as");
    ASSERT_FALSE(base.empty());
    for (const Style& s : styles) {
        SCOPED_TRACE(s.name);
        const std::string classText = ReadText(kProgram + "Classes/qx/preloaders/" + s.name + ".as");
        ASSERT_FALSE(classText.empty());
        const std::vector<as3test::ClassFile> classes = {
            {"qx/preloaders/support/PreloaderBase.as", base},
            {std::string("qx/preloaders/") + s.name + ".as", classText},
        };
        // The second frame's script is there, and waits for the preloader.
        const std::string folder = kProgram + "Preloader frames/" + s.name + "/";
        EXPECT_NE(ReadText(folder + "frame2.as").find("_pl_.complete"), std::string::npos);
        for (const char* variant : {"frame1", "frame1_dialup", "frame1_dsl"}) {
            SCOPED_TRACE(variant);
            CString script = ReadText(folder + variant + ".as").c_str();
            ASSERT_NE(script.Find("// customize here"), -1);
            s.style->CustomizeScript(script);
            ASSERT_EQ(script.Find("// customize here"), -1);
            const std::string movie = scratch.File(std::string(s.name) + "_" + variant + ".swf");
            const as3test::Compiled compiled = as3test::CompileProgram(classes, script.GetString() + std::string(kProbe),
                                                                       movie);
            ASSERT_TRUE(compiled.ok) << compiled.error;
            EXPECT_EQ("", as3test::VerifyAbc(movie));
            movies.push_back(movie);
            // A pretended download has not begun when the first frame ran.
            expected.push_back(std::string(variant) == "frame1" ? "true false true" : "false true true");
        }
    }

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing
                                 << "); run ./setup to install it";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies(movies, scratch.File("played"), failure);
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), movies.size());
    for (size_t i = 0; i < movies.size(); ++i) {
        SCOPED_TRACE(movies[i]);
        EXPECT_EQ("", played[i].errors);
        ASSERT_FALSE(played[i].trace.empty());
        EXPECT_EQ(played[i].trace[0], expected[i]);
    }
}

} // namespace

}  // namespace preloader_classes_play_test
