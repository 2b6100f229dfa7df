// A movie exported the way the user exports it (File > Export/Publish Movie
// > As SWF in the program's window) and read back with the independent
// reader: the tag names in file order, the action names of a DoAction, and
// the media fields that bitmap_tags_read.py decodes (stream heads and
// blocks, StartSound). The program folder is a scratch folder, so a test can
// put the files shipped beside the program ("Bin/...") there.
#pragma once

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "bitmap_tags_support.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/ExportSwf.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace preloadertest {

constexpr UINT kExportSwf = 4000;   // File > Export/Publish Movie > As SWF (Flash Movie)...

class MenuExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        programFolder = std::filesystem::path(scratch.File("program"));
        std::filesystem::create_directories(programFolder / "Bin");
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strProgramFolder = programFolder.string().c_str();
            // The writer finds the program's files in the application's
            // folder, as the application's start-up gives its first document.
            doc->m_strExportProgramFolder = pApp->m_strProgramFolder;
        }
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        movie = doc->GetMainMovie();
        qxtest::Messages().Clear();
    }

    // Key frames with the given tween counts, the first replacing the
    // document's own empty key frame.
    void MakeKeyFrames(const std::vector<int>& tweens)
    {
        while (movie->GetKeyFrameCount() < static_cast<int>(tweens.size()))
            movie->AppendNewKeyFrame();
        for (size_t k = 0; k < tweens.size(); ++k)
            movie->GetKeyFrame(static_cast<int>(k))->SetTweenCountRaw(tweens[k]);
    }

    // Exports through the menu entry; the path written, or empty when the
    // export left no file.
    std::string ExportThroughMenu(const char* name = "movie.swf")
    {
        const std::string path = scratch.File(name);
        std::filesystem::remove(path);
        qxtest::Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(window.ChooseMenu(kExportSwf));
        return std::filesystem::exists(path) ? path : std::string();
    }

    static std::vector<std::string> Tags(const swftest::ReaderResult& read)
    {
        std::vector<std::string> names;
        if (read.status != 0 || read.Get("tags") == "<none>")
            return names;
        const int count = std::stoi(read.Get("tags"));
        for (int i = 0; i < count; ++i) {
            const std::string name = read.Get("tag[" + std::to_string(i) + "]");
            names.push_back(name.substr(0, name.find('/')));
        }
        return names;
    }
    // The action names of tag i's action list, in order.
    static std::vector<std::string> ActionNames(const swftest::ReaderResult& read, size_t tag)
    {
        const std::string list = "tag[" + std::to_string(tag) + "].Actions";
        std::vector<std::string> names;
        const std::string count = read.Get(list + ".count");
        if (count == "<none>")
            return names;
        for (int i = 0; i < std::stoi(count); ++i)
            names.push_back(read.Get(list + "[" + std::to_string(i) + "].ActionName"));
        return names;
    }
    static std::string Field(const swftest::ReaderResult& read, size_t tag, const std::string& field)
    {
        return read.Get("tag[" + std::to_string(tag) + "]." + field);
    }
    static int Count(const std::vector<std::string>& tags, const std::string& name)
    {
        int n = 0;
        for (const auto& tag : tags)
            n += tag == name;
        return n;
    }
    static std::vector<size_t> Indexes(const std::vector<std::string>& tags, const std::string& name)
    {
        std::vector<size_t> at;
        for (size_t i = 0; i < tags.size(); ++i)
            if (tags[i] == name)
                at.push_back(i);
        return at;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    CZivMovie* movie = nullptr;
    swftest::ScratchFolder scratch;
    std::filesystem::path programFolder;
};

} // namespace preloadertest
