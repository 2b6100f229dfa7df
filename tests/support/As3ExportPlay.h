// ActionScript 3 programs built as a user builds a movie and played: a new
// project in the program window, its key frames added by the window's Add
// Blank Key Frame command, each key frame's script, class files beside the
// saved project, exported by File > Export SWF at the version asked, the ABC
// block checked by the independent verifier, and every movie of the batch
// played in one player run. Unlike support/As3Harness.h, the timeline's
// class is the one the export makes (in the project's package).
#pragma once

#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "text/fonts/ShapeFont.h"
#include "platform/Dialog.h"
#include "support/As3Harness.h"
#include "support/As3TestRun.h"
#include "support/Halves.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace as3test {

struct ExportedProgram
{
    std::string label;                       // names the project, the movie and the failures
    std::vector<std::string> frameScripts;   // one a key frame, the first key frame's first
    std::vector<ClassFile> classFiles;       // written beside the project
    int version = 9;
    // Puts the program's library assets into the new document, their files
    // in the project's folder.
    std::function<void(CZivDoc&, const std::filesystem::path&)> library = {};
};

// The classes (package.Name) of the class files among the files: those that
// begin with a package block, named by their path.
inline std::vector<std::string> ClassFileClasses(const std::vector<ClassFile>& files)
{
    std::vector<std::string> classes;
    for (const ClassFile& file : files) {
        const size_t start = file.source.find_first_not_of(" \t\r\n");
        if (start == std::string::npos || file.source.compare(start, 7, "package") != 0)
            continue;
        std::filesystem::path path(file.path);
        std::string name = path.replace_extension().generic_string();
        std::replace(name.begin(), name.end(), '/', '.');
        classes.push_back(name);
    }
    return classes;
}

// The classes the project's library symbols carry (clips, bitmaps, sounds,
// binary data, fonts).
inline std::vector<std::string> LibraryClasses(const CZivDoc& doc)
{
    std::vector<std::string> classes;
    const auto add = [&](const CString& name) {
        if (!name.IsEmpty())
            classes.push_back(name.GetString());
    };
    for (int i = 0; i < doc.m_LibMovieClips.GetSize(); ++i)
        if (const CZivMovie* pClip = doc.m_LibMovieClips[i]; pClip && !pClip->m_bComponentMovie)
            add(pClip->m_ClassName);
    for (int i = 0; i < doc.m_LibBitmaps.GetSize(); ++i)
        add(doc.m_LibBitmaps[i]->m_ClassName);
    for (int i = 0; i < doc.m_LibSounds.GetSize(); ++i)
        add(doc.m_LibSounds[i]->GetLinkageOrClass(TRUE));
    for (int i = 0; i < doc.m_LibBinaries.GetSize(); ++i)
        if (const auto* pBinary = dynamic_cast<const CSwfBinary*>(doc.m_LibBinaries[i]))
            add(pBinary->GetClassName());
    for (int i = 0; i < doc.m_LibFonts.GetSize(); ++i)
        add(doc.m_LibFonts[i]->GetClassName());
    return classes;
}

// Exports each program and plays them all for `frames` frames (at least
// up to the last key frame's, however many frames the key frames last); the answer
// holds what each traced, in order, or is empty when a program did not
// export cleanly or the player did not run (the test has failed then,
// saying why).
// While it lives, a modal dialog that no driver of the test answers fails
// the test (naming its caption) and closes at once.
class UnansweredDialogsFail
{
public:
    UnansweredDialogsFail() : m_Previous(CDialog::SetModalDriver(nullptr))
    {
        CDialog::SetModalDriver(m_Previous ? m_Previous : [](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            ADD_FAILURE() << "the dialog \"" << caption.GetString() << "\" opened and nothing answered it";
        });
    }
    ~UnansweredDialogsFail() { CDialog::SetModalDriver(m_Previous); }
    UnansweredDialogsFail(const UnansweredDialogsFail&) = delete;
    UnansweredDialogsFail& operator=(const UnansweredDialogsFail&) = delete;

private:
    CDialog::ModalDriver m_Previous;
};

inline std::vector<Played> ExportVerifyAndPlay(qxtest::ProgramWindow& window,
                                               const std::vector<ExportedProgram>& programs, int frames = 2)
{
    constexpr UINT kAddBlankToEnd = 4001, kExportSwf = 4000;
    if (!PlayerInstalled())
        return {};
    // A dialog the export opens that no test answers (a report of warnings)
    // would wait for ever in its modal loop: it fails the program and closes.
    const UnansweredDialogsFail unanswered;
    swftest::ScratchFolder scratch;
    std::vector<std::string> movies;
    int framesToPlay = frames;
    for (const ExportedProgram& program : programs) {
        SCOPED_TRACE(program.label);
        CZivDoc* doc = nullptr;
        qxtest::NewWindowDocument(window, doc);
        if (!doc)
            return {};
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = program.version;
        CZivMovie* movie = doc->GetMainMovie();
        for (size_t k = 0; k < program.frameScripts.size(); ++k) {
            if (k > 0 && !window.ChooseMenu(kAddBlankToEnd)) {
                ADD_FAILURE() << "Add Blank Key Frame was not offered";
                return {};
            }
            if (movie->GetKeyFrameCount() != static_cast<int>(k + 1)) {
                ADD_FAILURE() << "the movie has " << movie->GetKeyFrameCount() << " key frames, not " << k + 1;
                return {};
            }
            if (!program.frameScripts[k].empty())
                movie->GetKeyFrame(static_cast<int>(k))->AddAction(new CActionScripting(program.frameScripts[k].c_str()));
        }
        const std::filesystem::path folder = scratch.File(program.label);
        std::filesystem::create_directories(folder);
        for (const ClassFile& file : program.classFiles) {
            const std::filesystem::path path = folder / file.path;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << file.source;
        }
        if (program.library)
            program.library(*doc, folder);
        if (!doc->OnSaveDocument((folder / (program.label + ".ziv")).string().c_str())) {
            ADD_FAILURE() << "the project was not saved";
            return {};
        }
        qxtest::Messages().Clear();
        const std::string movieFile = (folder / (program.label + ".swf")).string();
        qxtest::ExportThroughMenu(window, kExportSwf, movieFile);
        if (qxtest::Messages().Count() != 0) {
            ADD_FAILURE() << "the export said: " << qxtest::Messages().Texts();
            return {};
        }
        if (!std::filesystem::exists(movieFile)) {
            ADD_FAILURE() << "the export wrote no movie";
            return {};
        }
        EXPECT_EQ("", VerifyAbc(movieFile));
        // Haxe, where it is installed, takes the movie as a library of the
        // class files' and the library symbols' classes.
        std::vector<std::string> classes = ClassFileClasses(program.classFiles);
        for (const std::string& name : LibraryClasses(*doc))
            if (std::find(classes.begin(), classes.end(), name) == classes.end())
                classes.push_back(name);
        if (!classes.empty() && !QStandardPaths::findExecutable("haxe").isEmpty())
            EXPECT_EQ("", HaxeSwfLibCheck(movieFile, classes));
        framesToPlay = std::max(framesToPlay, movie->GetTotalFrameCount() + 1);
        movies.push_back(movieFile);
    }
    // The checked half of a test run exports and verifies every program and
    // leaves their playing to the normal half (support/Halves.h): it answers
    // no movie played.
    if (!qxtest::PlaysInThisHalf("the ActionScript 3 programs"))
        return {};
    std::string failure;
    std::vector<Played> traced = PlayMovies(movies, scratch.File("played"), failure, framesToPlay);
    if (traced.size() != movies.size()) {
        ADD_FAILURE() << "the player ran " << traced.size() << " of " << movies.size() << " movies\n" << failure;
        return {};
    }
    return traced;
}

} // namespace as3test
