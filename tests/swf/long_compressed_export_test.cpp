// A long movie exported compressed through File > Export SWF: its body is
// compressed in blocks on the cores, and the file still expands to exactly
// the plain export's bytes and imports into the program as the plain export
// does. (The writer's own tests read such files with the independent reader.)
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/Zlib.h"
#include "support/ColourStarsMovie.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "support/SwfImportProject.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kExportSwf = 4000;

// Key frames of 4 tween frames with the colour stars.
void MakeColourStarsMovie(CZivMovie& movie, int keyFrames)
{
    while (movie.GetKeyFrameCount() > 0) {
        CKeyFrame* pFrame = movie.GetKeyFrame(0);
        movie.RemoveKeyFrame(pFrame);
        delete pFrame;
    }
    for (int k = 0; k < keyFrames; ++k) {
        movie.AppendNewKeyFrame();
        movie.GetKeyFrame(k)->SetTweenCountRaw(4);
    }
    qxtest::AddColourStars(movie, 500, 350);
}

class LongCompressedExport : public qxtest::SwfImportProject
{
protected:
    // What the program's own import makes of a file, into a fresh movie of
    // the fixture's project: the key frames and the objects each holds;
    // empty when the import failed.
    std::vector<int> ImportedObjects(const std::vector<BYTE>& file)
    {
        FreshMovie();
        QxSetProject(&project);
        std::vector<int> objects;
        if (Import(file))
            for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k)
                objects.push_back(pMovie->GetKeyFrame(k)->GetShapeCount());
        return objects;
    }
};

TEST_F(LongCompressedExport, ExpandsToThePlainExportAndImportsAsIt)
{
    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
    doc->m_nSwfVersion = 8;
    MakeColourStarsMovie(*doc->GetMainMovie(), 25);
    swftest::ScratchFolder folder;
    qxtest::Messages().Clear();
    doc->m_bCompressSwf = 0;
    const std::vector<BYTE> plain =
        swftest::ReadAll(qxtest::ExportThroughMenu(window, kExportSwf, folder.File("plain.swf")));
    doc->m_bCompressSwf = 1;
    const std::string packedPath = qxtest::ExportThroughMenu(window, kExportSwf, folder.File("packed.swf"));
    const std::vector<BYTE> packed = swftest::ReadAll(packedPath);
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
    QxSetDocument(doc);

    // Long enough to be compressed in several blocks.
    ASSERT_GT(plain.size(), 8 + 4 * kZlibBlockSize);
    ASSERT_GT(packed.size(), 8u);
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 3), "CWS");
    EXPECT_TRUE(std::equal(packed.begin() + 3, packed.begin() + 8, plain.begin() + 3));
    std::vector<BYTE> body;
    ASSERT_EQ(ZlibInflate(packed.data() + 8, static_cast<ULONG>(packed.size() - 8), body, 1 << 26), ZLIB_OK);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), plain.begin() + 8, plain.end()));

    const std::vector<int> fromPlain = ImportedObjects(plain);
    ASSERT_GT(fromPlain.size(), 1u);
    EXPECT_EQ(ImportedObjects(packed), fromPlain);
    QxSetDocument(doc);
}

} // namespace
