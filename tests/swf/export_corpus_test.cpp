// The exported bytes of a few small movies (export_corpus.h), kept as
// checksums: shapes and a tween; frame, button and clip scripts; sounds and a
// bitmap; static texts; scripts that trace, each exported at versions 4 to 8;
// and the ActionScript 3 road's frame scripts, document class and class
// files, buttons, components, filters and preloader at versions 9 and 10.
// They are exported through the document's export entry, and the SHA-1 and
// size of every file must match the table below, so
// that a change to the export that alters a single byte of these files shows
// here. The same movie exported twice, or built twice in other folders,
// gives the same bytes. The texts' glyphs come from the installed
// "DejaVu Sans", so another version of that font changes the texts' rows.
//
// When a change is meant to alter the files, print today's table with
//   QX_EXPORT_CORPUS_PRINT=1 build/test_swf --gtest_filter=ExportCorpus.*
// and replace the table with it.
#include "export_corpus.h"
#include "export_hooks_kept.h"
#include "support/MessageLog.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace exportcorpus {

// Each movie of the corpus with the versions it is exported at.
struct Movie
{
    const char* fixture;
    std::vector<int> versions;
};
std::vector<Movie> Movies()
{
    std::vector<Movie> movies;
    for (const char* fixture : kFixtures)
        movies.push_back({fixture, {std::begin(kVersions), std::end(kVersions)}});
    for (const char* fixture : kFixturesAs3)
        movies.push_back({fixture, {std::begin(kVersionsAs3), std::end(kVersionsAs3)}});
    return movies;
}

// One exported file as the table keeps it.
struct Expected
{
    const char* fixture;
    int version;
    const char* sha1;
    size_t size;
};

// Today's files. A movie whose export fails at a version has the size 0.
const Expected kTable[] = {
    {"shapes", 4, "70fa4a0eb34b29efb40d52bd25df42975aa5d1aa", 560},
    {"shapes", 5, "665702a98bf66952e8ddd7182a05458dfbb63010", 560},
    {"shapes", 6, "4d2954748c4bfd6bae91ced79685f4aaae41acb5", 560},
    {"shapes", 7, "17d28c593db2a9e19f34e50967c010e7fb2c621e", 560},
    {"shapes", 8, "868719301340861c297e56945a73d8dd0ca171ac", 566},
    {"scripts", 4, "f4d9d56bde6b13e4836be02c5db3b0db6887fe52", 786},
    {"scripts", 5, "f5c7968f6d9484e63512d253c8330a7ff176cea2", 786},
    {"scripts", 6, "9977f165727ca2dda1898f7901a058fa46981364", 798},
    {"scripts", 7, "452a791b25bd873a03be35529fe0acc73e38c315", 798},
    {"scripts", 8, "580977a915e85412d19c1c8d986890aa99ea6d67", 804},
    {"media", 4, "be989529f7e1dd81cd157e0c0cda5980750fcd77", 3352},
    {"media", 5, "34e6e747c495c201a9215264bcd60f8436d753cf", 3352},
    {"media", 6, "cb81f502b8b3cce6225c1efa6f0b9531850d9a6c", 3352},
    {"media", 7, "991df7a059973bc46df8cb07f33ec95f368c1796", 3352},
    {"media", 8, "a5a3c9e11f59909b9f0e1974a21b3587abfa7a88", 3358},
    {"texts", 4, "d183927c9d104aed69e01acaf6a1ee15b37f03b0", 1229},
    {"texts", 5, "620454c86ef8acb8ab26d8f164a2c33090eece0a", 1229},
    {"texts", 6, "7dc1a43799854a2be44b2e03ce93c5cfad5a8a65", 1244},
    {"texts", 7, "b3aeb7575a06c1e8961b47e502622f3ebedb8bb3", 1244},
    {"texts", 8, "28cd51649c33b4281e3004c196ba10bf4d199086", 1250},
    {"traces", 4, "d76049e47d98c5ccfc94b760d5c4822ed38de92d", 706},
    {"traces", 5, "2ef2ac5110f4c784539fe0f49351b366109682ef", 706},
    {"traces", 6, "88b19ee87c519a69197c935f2810416cd764ead6", 712},
    {"traces", 7, "7357dda031ca087a91e022ca00ff9df6e30e58be", 712},
    {"traces", 8, "5a07ac96c18422df80b8b1e53101c07ece7e314e", 718},
    {"frames3", 9, "acbcf1b2e0613cb257b32e2fa65774175dead6e5", 1493},
    {"frames3", 10, "658036c4642ba1493219b326c20baffc22d4af75", 1493},
    {"classes3", 9, "2be828a3e521fcf1b885a7e710145f6e76417289", 1229},
    {"classes3", 10, "db25697c5980e50705a004315a63dc9972d052c9", 1229},
    {"buttons3", 9, "a07678a26653680d72bebabbb3761358d18d64fc", 3264},
    {"buttons3", 10, "3ad0a141305dac0ce31b1341191b826e213b59bf", 3280},
    {"components3", 9, "d7a0b40d956e8980ef94474fee3cc721ff39f143", 10057},
    {"components3", 10, "aca61121c9cd07f18bb92611001aa5850ca81db8", 10064},
    {"filters3", 9, "0a34887ac242be3cf7f150f893fa0853912d76d0", 1078},
    {"filters3", 10, "f0e5796fb15fade0bff9162a406fc99ac02a9e62", 4613},
    {"preloader3", 9, "cef351891c85e23f4104fd82dca4e85e2d28bbf0", 3005},
    {"preloader3", 10, "736234813c90ddfd2d8a4d3e3e29c15ba70ac349", 3005},
};

std::string Sha1(const std::vector<BYTE>& bytes)
{
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().toStdString();
}

class ExportCorpus : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;

    void SetUp() override { InstallExportHooks(); }
};

// A movie exported twice gives the same bytes, and so does the same movie
// built again in another document with its files in another folder.
TEST_F(ExportCorpus, ExportingAgainGivesTheSameBytes)
{
    for (const auto& [fixture, versions] : Movies()) {
        Corpus first(fixture);
        ASSERT_TRUE(first.ok) << fixture;
        std::vector<std::vector<BYTE>> files;
        for (int version : versions) {
            files.push_back(first.Export(version));
            EXPECT_FALSE(files.back().empty()) << fixture << " at version " << version << " was not exported";
        }
        for (size_t v = 0; v < versions.size(); ++v)
            EXPECT_TRUE(first.Export(versions[v]) == files[v])
                << fixture << " at version " << versions[v] << " exported a second time";
        Corpus second(fixture);
        ASSERT_TRUE(second.ok) << fixture;
        for (size_t v = 0; v < versions.size(); ++v)
            EXPECT_TRUE(second.Export(versions[v]) == files[v])
                << fixture << " at version " << versions[v] << " built a second time";
    }
}

// Every movie at every version gives the file of the table, and the export
// says nothing.
TEST_F(ExportCorpus, ExportedBytesMatchTheTable)
{
    const bool print = std::getenv("QX_EXPORT_CORPUS_PRINT") != nullptr;
    size_t checked = 0;
    for (const auto& [fixture, versions] : Movies()) {
        Corpus corpus(fixture);
        ASSERT_TRUE(corpus.ok) << fixture;
        for (int version : versions) {
            const size_t messages = qxtest::Messages().Count();
            const std::vector<BYTE> bytes = corpus.Export(version);
            EXPECT_EQ(qxtest::Messages().Count(), messages)
                << fixture << " at version " << version << ": " << qxtest::Messages().Last().str();
            const std::string sha1 = bytes.empty() ? std::string() : Sha1(bytes);
            if (print)
                std::printf("    {\"%s\", %d, \"%s\", %zu},\n", fixture, version, sha1.c_str(), bytes.size());
            const Expected* pExpected = nullptr;
            for (const Expected& e : kTable)
                if (std::string(fixture) == e.fixture && e.version == version)
                    pExpected = &e;
            if (!pExpected) {
                ADD_FAILURE() << fixture << " at version " << version << " has no entry in the table";
                continue;
            }
            ++checked;
            EXPECT_EQ(bytes.size(), pExpected->size) << fixture << " at version " << version;
            EXPECT_EQ(sha1, pExpected->sha1) << fixture << " at version " << version;
        }
    }
    EXPECT_EQ(checked, std::size(kTable));
}

// An export that stops half-way leaves nothing behind for the next one in
// the same run: after a frame script that does not compile (the export stops
// inside the movie's frames) and after a destination that cannot take the
// file, the next export gives the table's bytes, as the first export of a
// new run does.
TEST_F(ExportCorpus, AFailedExportLeavesNothingForTheNextOne)
{
    swftest::ScratchFolder folder;
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        const Expected* pExpected = nullptr;
        for (const Expected& e : kTable)
            if (std::string(e.fixture) == "scripts" && e.version == version)
                pExpected = &e;
        ASSERT_NE(pExpected, nullptr);
        Corpus corpus("scripts");
        ASSERT_TRUE(corpus.ok);
        CKeyFrame* pFrame = corpus.Document()->GetMainMovie()->GetKeyFrame(1);
        auto* pBroken = new CActionScripting("s = \"one\";\r\nt = \"one\" + (2 * ;\r\n");
        pFrame->AddAction(pBroken);
        EXPECT_TRUE(corpus.Export(version).empty()) << "the script with a syntax error was exported";
        EXPECT_GT(qxtest::Messages().Count(), 0u) << "the compile error was not shown";
        pFrame->RemoveAction(pBroken);
        EXPECT_EQ(Sha1(corpus.Export(version)), pExpected->sha1) << "after the failed compile";

        corpus.Document()->m_nSwfVersion = version;
        EXPECT_FALSE(corpus.Document()->ExportSwf(folder.File("missing/movie.swf").c_str(), TRUE, TRUE, FALSE))
            << "a file that could not be created was reported as written";
        EXPECT_EQ(Sha1(corpus.Export(version)), pExpected->sha1) << "after the destination failed";
        qxtest::Messages().Clear();
    }
}

// The same for the ActionScript 3 road: a class file that does not compile
// stops the export after the build state has taken in the classes before it
// (the document class, the player's classes); once the file compiles, the
// next export in the same process gives the table's bytes, and so does an
// export that names a class no class path holds.
TEST_F(ExportCorpus, AFailedClassFileBuildLeavesNothingForTheNextOne)
{
    for (int version : kVersionsAs3) {
        SCOPED_TRACE(version);
        const Expected* pExpected = nullptr;
        for (const Expected& e : kTable)
            if (std::string(e.fixture) == "classes3" && e.version == version)
                pExpected = &e;
        ASSERT_NE(pExpected, nullptr);
        Corpus corpus("classes3");
        ASSERT_TRUE(corpus.ok);
        ASSERT_EQ(Sha1(corpus.Export(version)), pExpected->sha1) << "before the failed build";
        ASSERT_NE(QxGetZivApp(), nullptr);
        ASSERT_GT(QxGetZivApp()->GetSharedClassPathCount(), 0);
        const std::string counter = std::string(QxGetZivApp()->GetSharedClassPath(0).GetString()) + "/tools/Counter.as";
        const std::vector<BYTE> good = swftest::ReadAll(counter);
        ASSERT_FALSE(good.empty());

        qxtest::Messages().Clear();
        std::ofstream(counter, std::ios::binary | std::ios::trunc)
            << "package tools {\n  public class Counter {\n    public function next():int { return (1 + ; }\n  }\n}\n";
        EXPECT_TRUE(corpus.Export(version).empty()) << "the class file with a syntax error was exported";
        EXPECT_GT(qxtest::Messages().Count(), 0u) << "the compile error was not shown";
        std::ofstream(counter, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(good.data()),
                                                                        static_cast<std::streamsize>(good.size()));
        EXPECT_EQ(Sha1(corpus.Export(version)), pExpected->sha1) << "after the failed build";

        qxtest::Messages().Clear();
        corpus.Document()->m_strAS3DocClass = "Missing";
        EXPECT_TRUE(corpus.Export(version).empty()) << "a document class that no class path holds was exported";
        EXPECT_GT(qxtest::Messages().Count(), 0u) << "the missing class was not reported";
        corpus.Document()->m_strAS3DocClass = "Main";
        EXPECT_EQ(Sha1(corpus.Export(version)), pExpected->sha1) << "after the missing class";
        qxtest::Messages().Clear();
    }
}

} // namespace exportcorpus
