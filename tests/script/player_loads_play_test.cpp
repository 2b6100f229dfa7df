// Movies that ask for files over the network as they play (variables
// beside the movie, a file that is not there, the same file again and
// again from the handler of its last load), played in the independent
// player with every file answered late, as on a busy machine: the tests'
// player runs a frame only once what the movie asked for has come in, so
// each load's handler has run by the frame after the one that asked, and
// what a movie asked for in its last frame is its own, not the next movie's.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/As3Harness.h"
#include "support/Halves.h"
#include "support/MessageLog.h"
#include "swf/export_document.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace player_loads_play_test {

namespace {

using qxtest::Messages;

struct Case
{
    const char* name;
    const char* first;    // the first key frame's script
    std::vector<std::string> trace;
};

// Each movie's one frame begins by having the frame after it trace "next
// frame", once.
constexpr const char* kNextFrame = "var f = 0;\r\n"
                                   "this.onEnterFrame = function () { if (++f == 1) trace(\"next frame\"); };\r\n";

const Case kCases[] = {
    // Asked for in the last frame played (the third): in before the next
    // movie starts, and traced as this movie's.
    {"last",
     "var lv = new LoadVars();\r\n"
     "lv.onLoad = function (ok) { trace(\"last \" + ok + \" \" + this.a); };\r\n"
     "var g = 0;\r\n"
     "var first = this.onEnterFrame;\r\n"
     "this.onEnterFrame = function () { first(); if (++g == 2) lv.load(\"vars.txt\"); };\r\n",
     {"next frame", "last true 5"}},
    {"vars",
     "var lv = new LoadVars();\r\n"
     "lv.onLoad = function (ok) { trace(\"loaded \" + ok + \" \" + this.a); };\r\n"
     "lv.load(\"vars.txt\");\r\n",
     {"loaded true 5", "next frame"}},
    {"missing",
     "var lv = new LoadVars();\r\n"
     "lv.onLoad = function (ok) { trace(\"loaded \" + ok); };\r\n"
     "lv.load(\"missing.txt\");\r\n",
     {"loaded false", "next frame"}},
    {"again",
     "var n = 0;\r\n"
     "var lv = new LoadVars();\r\n"
     "lv.onLoad = function (ok) {\r\n"
     "  n++;\r\n"
     "  trace(\"load \" + n + \" \" + this.a);\r\n"
     "  if (n < 3) lv.load(\"vars.txt\");\r\n"
     "};\r\n"
     "lv.load(\"vars.txt\");\r\n",
     {"load 1 5", "load 2 5", "load 3 5", "next frame"}},
};

// Sets an environment variable of this process (and so of the player it
// starts) while it lives.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)),
                                                             m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(PlayerLoads, EachLoadIsInByTheNextFrameHoweverLateItComes)
{
    if (!as3test::PlayerInstalled())
        return;
    swftest::ScratchFolder scratch;
    std::ofstream(scratch.File("vars.txt"), std::ios::binary) << "a=5";
    std::vector<std::string> movies;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto doc = swftest::NewEmptyExportDocument();
        ASSERT_NE(nullptr, doc);
        doc->m_nSwfVersion = 8;
        doc->m_nMovieWidth = 100;
        doc->m_nMovieHeight = 100;
        CZivMovie* movie = doc->GetMainMovie();
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(0)->AddAction(new CActionScripting((std::string(kNextFrame) + c.first).c_str()));
        Messages().Clear();
        const std::string path = scratch.File(std::string(c.name) + ".swf");
        EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        for (const auto& message : Messages().Messages())
            ADD_FAILURE() << message.text.GetString();
        Messages().Clear();
        movies.push_back(path);
        QxSetDocument(nullptr);
    }
    if (HasFailure())
        return;
    // What is checked here is the tests' player: the normal half plays it.
    if (!qxtest::PlaysInThisHalf("the movies that load files"))
        return;

    // Every file (the missing one's answer too) comes half a second after
    // it was asked for: far more than the few frames played take when
    // nothing waits for it.
    const ScopedEnvironment late("QX_PLAYER_FILE_DELAY_MS", "500");
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies(movies, scratch.File("played"), failure, 3);
    ASSERT_EQ("", failure);
    ASSERT_EQ(std::size(kCases), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        EXPECT_EQ(kCases[i].trace, played[i].trace);
    }
}

} // namespace player_loads_play_test
