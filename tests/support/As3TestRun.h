// What the ActionScript 3 tests do with compiled programs, beside the
// harness that compiles them (support/As3Harness.h): the code as hex text,
// traced lines as one text, a batch of programs compiled, verified and
// played in one player run, and the Haxe check of a movie's classes.
#pragma once

#include "support/As3Harness.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <string>
#include <vector>

namespace as3test {

// "D0 30 47": the bytes as two hex digits each, blank-separated.
inline std::string Hex(const std::vector<BYTE>& bytes)
{
    std::string text;
    char digits[4];
    for (BYTE b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

// Each line followed by "\n".
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

struct ProgramSource
{
    std::string label;    // names the movie and the failures
    std::string source;   // the main timeline's frame script
};

// Compiles each program into a movie of its own, checks each with the ABC
// verifier and plays them all in one player run. The answer holds what each
// traced, in order; it is empty when a program did not compile or the
// player did not run (the test has failed then, saying why).
inline std::vector<Played> CompileVerifyAndPlay(const std::vector<ProgramSource>& programs)
{
    if (!PlayerInstalled())
        return {};
    swftest::ScratchFolder scratch;
    std::vector<std::string> movies;
    for (const ProgramSource& program : programs) {
        const std::string movie = scratch.File(program.label + ".swf");
        const Compiled compiled = CompileFrameScript(program.source, movie);
        if (!compiled.ok) {
            ADD_FAILURE() << program.label << ": " << compiled.error;
            return {};
        }
        EXPECT_EQ("", VerifyAbc(movie)) << program.label;
        movies.push_back(movie);
    }
    std::string failure;
    std::vector<Played> played = PlayMovies(movies, scratch.File("played"), failure);
    if (played.size() != movies.size()) {
        ADD_FAILURE() << "the player ran " << played.size() << " of " << movies.size() << " movies\n" << failure;
        return {};
    }
    return played;
}

// "" when haxe, given the movie as a SWF library, compiles a program that
// constructs each class and calls each member named (CLASS or
// CLASS:MEMBER,MEMBER...; tests/tools/haxe_swflib_check.py), else what went
// wrong.
inline std::string HaxeSwfLibCheck(const std::string& swfPath, const std::vector<std::string>& classes)
{
    if (QStandardPaths::findExecutable("haxe").isEmpty())
        return "haxe is not installed (Debian package haxe)";
    QStringList arguments{QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/tools/haxe_swflib_check.py"),
                          QString::fromStdString(swfPath)};
    for (const std::string& entry : classes)
        arguments << QString::fromStdString(entry);
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QString::fromStdString(qxtest::PythonProgram()), arguments);
    if (!check.waitForStarted(10000) || !check.waitForFinished(300000))
        return "haxe_swflib_check.py did not run";
    const std::string output = check.readAll().toStdString();
    return check.exitCode() == 0 ? std::string() : output;
}

} // namespace as3test
