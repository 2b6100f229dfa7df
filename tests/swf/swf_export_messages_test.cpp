// What the SWF export tells about the projects of the fuzz seeds (their
// missing media and scripts among them) and about movies crafted to stop it
// or to leave something out (more frames than a SWF file takes, more objects
// than it can number, a script with errors, motion scripts it cannot write,
// a go-to frame past the end, a destination that cannot take the file): each
// export runs with no main window, no document and no application object,
// its messages in the run's report as the boxes showed them, and the list of
// the motion scripts it took off as the window would show it, kept in
// swf-export-messages.txt beside this test (support/RoadReplay.h).
#include "actions/GoToFrame.h"
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/MotionScriptEffect.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "export_hooks_kept.h"
#include "support/ProjectSeeds.h"
#include "support/RoadReplay.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportAS12.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swf_export_messages {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QX_SOURCE_DIR);

// What the window would show of an export beside its messages.
class ListingHost : public CModelHost
{
public:
    std::string removed;
    void ShowRemovedMotionScripts(const CStringArray& lines) override
    {
        removed += "removed motion scripts:";
        for (int i = 0; i < lines.GetSize(); ++i)
            removed += " [" + std::string(lines[i].GetString()) + "]";
        removed += "\n";
    }
};

class HtmlOnlyScript : public CMotionScriptEffect
{
public:
    BOOL IsHtml5Only() const override { return 1; }
    void GetScriptName(CString& name) const override { name = "wobble"; }
};

class MissingScript : public CMotionScriptEffect
{
public:
    BOOL IsScriptFileMissing() override { return 1; }
    void GetScriptName(CString& name) const override { name = "gone"; }
};

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A document that no window knows: it is nobody's current document.
struct LoneDocument
{
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    LoneDocument() { EXPECT_TRUE(doc->OnNewDocument()); }
};

class SwfExportMessages : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;
    swftest::ScratchFolder scratch;
    ListingHost host;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
        swftest::InstallProgramExportHooks();
        QxSetModelHost(&host);
    }
    void TearDown() override
    {
        QxSetModelHost(nullptr);
        QxSetProject(nullptr);
    }

    // Exports the project to path as the export command does; what came of it.
    std::string Export(CZivProject& project, const std::string& path)
    {
        host.removed.clear();
        fs::remove(path);
        QxSetProject(&project);
        const BOOL bWritten = QxExportProjectSwf(project, path.c_str(), FALSE, TRUE, FALSE);
        QxSetProject(nullptr);
        return host.removed + "written " + std::to_string(bWritten) + (fs::exists(path) ? ", a file" : ", no file");
    }
};

// A movie of its own: key frames of the tween counts, each holding a
// rectangle of one definition; more definitions on the first key frame.
struct Movie
{
    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;
    NSidedShape* pDefinition = nullptr;

    Movie(const std::vector<int>& tweens, int extraObjects = 0)
    {
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        pMovie->m_bMainMovie = TRUE;
        project.m_nMovieWidth = 550;
        project.m_nMovieHeight = 400;
        project.m_nFrameRate = 12;
        project.m_bCompressSwf = 0;
        project.m_nSwfVersion = 6;
        pDefinition = AddDefinition("R1");
        for (const int count : tweens) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            pFrame->SetTweenCountRaw(count);
            pMovie->AddKeyFrame(pFrame);
            AddRectangle(pFrame, pDefinition);
        }
        // Added together: one at a time, each add would look through all
        // those before it.
        std::vector<ShapeByFrame*> extras;
        for (int i = 0; i < extraObjects; ++i)
            extras.push_back(Rectangle(AddDefinition(("S" + std::to_string(i)).c_str())));
        EXPECT_TRUE(pMovie->GetKeyFrame(0)->AddDistinctShapes(extras).empty());
    }
    ~Movie()
    {
        pMovie->DeleteContents();
        delete pMovie;
    }
    NSidedShape* AddDefinition(const char* name)
    {
        auto* pShape = new NSidedShape(name, 1);
        pMovie->AddShapeParent(pShape);
        return pShape;
    }
    static NSidedByFrame* Rectangle(NSidedShape* pDefinition)
    {
        auto* pShape = new NSidedByFrame(pDefinition, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
        for (auto [px, py] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
            pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
        pShape->SetYTranslate(30);
        return pShape;
    }
    static void AddRectangle(CKeyFrame* pFrame, NSidedShape* pDefinition)
    {
        EXPECT_TRUE(pFrame->AddShape(Rectangle(pDefinition)));
    }
};

TEST_F(SwfExportMessages, TheExportTellsWhatItsBoxesToldBefore)
{
    qxtest::RoadReplay replay((kSource / "tests" / "swf" / "swf-export-messages.txt").string(),
                              {fs::path(scratch.File("x")).parent_path().string()});
    const std::string path = scratch.File("movie.swf");

    // Every seed of the project fuzz target, opened as it is and exported
    // with its own settings, its media looked for where it names them.
    for (const fs::path& seed : qxtest::ProjectSeeds()) {
        const std::string copy = scratch.File(seed.filename().string());
        std::ofstream(copy, std::ios::binary) << ReadBytes(seed);
        LoneDocument opened;
        {
            // The open's own messages are the open's replay.
            CScriptedAsker asker;
            CRunReport report(&asker);
            CRunScope scope(report);
            const CDialog::ModalDriver former = CDialog::SetModalDriver([](CDialog&) {});
            ASSERT_EQ(opened.doc->OpenProject(copy.c_str()), 1) << seed;
            CDialog::SetModalDriver(former);
        }
        replay.Row("export " + fs::relative(seed, kSource).generic_string(), {},
                   [&] { return Export(*opened.doc, path); });
    }

    // Movies crafted to stop the export or to have it leave something out.
    replay.Row("export crafted/16000 frames", {}, [&] {
        Movie movie({15999, 0});
        return Export(movie.project, path);
    });
    replay.Row("export crafted/65536 objects", {}, [&] {
        Movie movie({0}, 65536);
        return Export(movie.project, path);
    });
    replay.Row("export crafted/a script with errors", {}, [&] {
        Movie movie({0, 0});
        auto* pScript = new CActionScripting("stop();\r\n");
        pScript->SetHasErrors(1);
        movie.pMovie->GetKeyFrame(0)->AddAction(pScript);
        return Export(movie.project, path);
    });
    replay.Row("export crafted/motion scripts it cannot write", {}, [&] {
        Movie movie({0});
        movie.pDefinition->AddMotionScript(new HtmlOnlyScript);
        movie.pDefinition->AddMotionScript(new MissingScript);
        const std::string outcome = Export(movie.project, path);
        return outcome + ", " + std::to_string(movie.pDefinition->GetMotionScriptCount()) + " motion scripts kept";
    });
    replay.Row("export crafted/a go-to frame past the last", {}, [&] {
        Movie movie({0, 0});
        auto* pGoTo = new CGoToFrame(1, 1, 0, 0, 7);
        movie.pMovie->GetKeyFrame(0)->AddAction(pGoTo);
        const std::string outcome = Export(movie.project, path);
        return outcome + ", go to frame " + std::to_string(pGoTo->GetGoToFrame());
    });
    replay.Row("export crafted/a destination with no folder", {}, [&] {
        Movie movie({0});
        return Export(movie.project, scratch.File("no folder/movie.swf"));
    });
    replay.Row("export crafted/a destination in a folder that takes no file", {}, [&] {
        Movie movie({0});
        return Export(movie.project, "/proc/movie.swf");
    });
    replay.Check();
}

} // namespace swf_export_messages
