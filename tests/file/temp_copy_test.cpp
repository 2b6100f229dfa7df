// A deep copy of one object through the temporary project file in the
// program's private temporary folder: the write is checked, so a buffer
// file that cannot be written makes no copy and leaves nothing read half
// way; once the buffer can be written again the copy is complete.
#include "model/KeyFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace qxtest;

namespace {

TEST(TempCopy, AnUnwritableBufferMakesNoCopyAndSaysSo)
{
    const std::filesystem::path buffer = CZivDoc::GetTempBufferPath().GetString();
    std::filesystem::remove_all(buffer);
    TestDocument built;
    CZivDoc& doc = *built.doc;
    BuildProject(doc, 1, 2);
    CZivMovie* pMovie = doc.GetCurrentMovie();
    ShapeByFrame* pSource = doc.GetKeyFrame(0)->GetShape(0);
    const int definitions = pMovie->GetShapeParentCount();

    // A folder standing where the buffer file goes: the write cannot land.
    std::filesystem::create_directories(buffer / "blocked");
    Messages().Clear();
    EXPECT_EQ(pMovie->CopyShapeThroughTempFile(pSource), nullptr);
    EXPECT_FALSE(Messages().Messages().empty()) << "the failed write is told";
    EXPECT_EQ(pMovie->m_AltKeyFrames.GetSize(), 0);
    EXPECT_EQ(pMovie->GetShapeParentCount(), definitions) << "nothing was read";
    EXPECT_TRUE(std::filesystem::is_directory(buffer / "blocked"));

    std::filesystem::remove_all(buffer);
    Messages().Clear();
    std::unique_ptr<ShapeByFrame> pCopy(pMovie->CopyShapeThroughTempFile(pSource));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last();
    EXPECT_NE(pCopy->GetParentShape(), pSource->GetParentShape()) << "the copy has a definition of its own";
    EXPECT_EQ(pCopy->GetX(), pSource->GetX());
    EXPECT_EQ(pMovie->m_AltKeyFrames.GetSize(), 0);
}

} // namespace
