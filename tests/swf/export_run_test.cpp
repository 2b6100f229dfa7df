// Each export is a run of its own: an export that stops half-way (a frame
// script that does not compile, a destination that cannot take the file, a
// character id past the last, a document class that is not on the class
// path) takes what it gathered with it, so
// the next export of the same document in the same process writes the bytes
// that a new document's first export writes, on both roads (versions 8 and
// 9). Between runs the project keeps only the version word and the program
// folder.
#include "export_corpus.h"
#include "effects/Effect3d.h"
#include "model/ShapeParent.h"
#include "export_hooks_kept.h"
#include "support/MessageLog.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using exportcorpus::Corpus;

class ExportRun : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;
    swftest::ScratchFolder scratch;

    void SetUp() override { exportcorpus::InstallExportHooks(); }
};

// A fault put into a document: what it does, and what puts the document back.
struct Fault
{
    const char* name;
    const char* fixture;
    int version;
    // Makes the fault; answers what undoes it. A fault of the destination
    // leaves the document as it is.
    std::function<std::function<void()>(CZivDoc&)> make;
    bool bUnwritableDestination = false;
};

// A frame script that does not compile, added to the main movie's second key
// frame (the export stops inside the movie's frames).
std::function<std::function<void()>(CZivDoc&)> BrokenFrameScript(const char* source)
{
    return [source](CZivDoc& doc) {
        CKeyFrame* pFrame = doc.GetMainMovie()->GetKeyFrame(1);
        const int kept = pFrame->GetActionCount();
        pFrame->AddAction(new CActionScripting(source));
        return std::function<void()>([&doc, kept]() {
            CKeyFrame* pFrame = doc.GetMainMovie()->GetKeyFrame(1);
            EXPECT_EQ(pFrame->GetActionCount(), kept + 1);
            if (pFrame->GetActionCount() > kept)
                pFrame->RemoveActionAt(kept);
        });
    };
}

// A 3D effect on the main movie's first object whose sprite would take an
// id past 65,535 (its steps are left out: the id is refused first).
class FarIdEffect : public C3dEffect
{
public:
    void WriteSwfClip(CExportSwf0* pWriter, ShapeByFrame*, int* pCounter) override
    {
        pWriter->Write3dEffectSprite(pCounter, 70000, 1, FALSE, "far");
    }
};

std::function<void()> FarCharacterId(CZivDoc& doc)
{
    CShapeParent* pObject = doc.GetMainMovie()->GetShapeParent(0);
    auto* pEffect = new FarIdEffect;
    pObject->Add3dEffect(pEffect);
    return [pObject, pEffect]() {
        EXPECT_TRUE(pObject->Remove3dEffect(pEffect));
    };
}

std::function<void()> Nothing(CZivDoc&)
{
    return [] {};
}

TEST_F(ExportRun, AFailedExportLeavesNothingForTheNextOne)
{
    const Fault faults[] = {
        {"a frame script that does not compile", "scripts", 8,
         BrokenFrameScript("s = \"one\";\r\nt = \"one\" + (2 * ;\r\n")},
        {"a frame script that does not compile", "frames3", 9,
         BrokenFrameScript("var s:String = \"one\";\r\nvar t:int = (2 * ;\r\n")},
        {"a destination that cannot take the file", "scripts", 8, Nothing, true},
        {"a destination that cannot take the file", "frames3", 9, Nothing, true},
        {"a document class that is not on the class path", "classes3", 9,
         [](CZivDoc& doc) {
             const CString kept = doc.m_strAS3DocClass;
             doc.m_strAS3DocClass = "NoSuchMain";
             return std::function<void()>([&doc, kept]() { doc.m_strAS3DocClass = kept; });
         }},
        {"a character id past the last", "scripts", 8, FarCharacterId},
        {"a character id past the last", "frames3", 9, FarCharacterId},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(fault.name) + " at version " + std::to_string(fault.version));
        std::vector<BYTE> fresh;
        {
            Corpus first(fault.fixture);
            ASSERT_TRUE(first.ok);
            fresh = first.Export(fault.version);
            ASSERT_FALSE(fresh.empty()) << qxtest::Messages().Last().str();
        }
        qxtest::Messages().Clear();
        Corpus corpus(fault.fixture);
        ASSERT_TRUE(corpus.ok);
        CZivDoc& doc = *corpus.Document();
        const std::function<void()> undo = fault.make(doc);
        if (fault.bUnwritableDestination) {
            doc.m_nSwfVersion = fault.version;
            const std::string bad = scratch.File("missing/movie.swf");
            EXPECT_FALSE(doc.ExportSwf(bad.c_str(), TRUE, TRUE, FALSE)) << "a file that was not written was reported";
        } else {
            EXPECT_TRUE(corpus.Export(fault.version).empty()) << "the movie was exported with the fault";
        }
        EXPECT_GT(qxtest::Messages().Count(), 0u) << "the failure was not shown";
        undo();
        qxtest::Messages().Clear();
        const std::vector<BYTE> again = corpus.Export(fault.version);
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Last().str();
        EXPECT_EQ(again.size(), fresh.size());
        EXPECT_TRUE(again == fresh) << "the export after the failed one wrote other bytes";
        qxtest::Messages().Clear();
    }
}

// The run the export made is gone with it: a run made afterwards starts
// without a session, from the version the last file was written at, and an
// export inside a run joins it rather than making one of its own.
TEST_F(ExportRun, RunsShareOnlyTheVersionWord)
{
    Corpus corpus("scripts");
    ASSERT_TRUE(corpus.ok);
    CZivDoc& doc = *corpus.Document();
    EXPECT_EQ(CSwfExportRun::Of(&doc), nullptr);
    ASSERT_FALSE(corpus.Export(6).empty());
    EXPECT_EQ(CSwfExportRun::Of(&doc), nullptr) << "the export's run outlived it";
    EXPECT_EQ(doc.m_nSwfVersionWord, 6);
    {
        const CSwfExportRun run(doc);
        EXPECT_FALSE(run.HasSession());
        EXPECT_EQ(run.Writer().GetVersion(), 6);
        EXPECT_EQ(run.Writer().GetProject(), static_cast<CZivProject*>(&doc));
        EXPECT_EQ(CSwfExportRun::Of(&doc), &run);
        ASSERT_FALSE(corpus.Export(8).empty());
        EXPECT_EQ(CSwfExportRun::Of(&doc), &run);
        // The file's counters stay with the run that wrote it.
        EXPECT_GT(run.Writer().GetBytesFlushed(), 0);
        EXPECT_GT(run.Writer().m_nScriptBytes, 0);
    }
    EXPECT_EQ(doc.m_nSwfVersionWord, 8);
}

} // namespace
