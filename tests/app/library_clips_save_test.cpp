// The library's clips are written the same whatever timeline is open for
// editing, and the open timeline is still the one being edited afterwards.
#include "app/ZivDoc.h"
#include "file/ZivTagStream.h"
#include "model/Scene.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class LibraryClipsSaveTest : public qxtest::DocumentTest
{
protected:
    std::string SaveClips()
    {
        doc->m_nMovieSaveCounter = 0;   // as the project writer starts it
        std::ostringstream text;
        ZivOutStream out(text, *doc);
        EXPECT_TRUE(doc->SaveLibMovieClips(out));
        return text.str();
    }
};

TEST_F(LibraryClipsSaveTest, AnOpenClipChangesNeitherTheTextNorWhatIsEdited)
{
    while (doc->GetLibMovieClipCount() > 0)
        doc->RemoveLibMovieClip(doc->GetLibMovieClip(0));
    CZivMovieHolder* pFirst = NewClipHolder(doc->m_pMainMovieHolder);
    CZivMovieHolder* pSecond = NewClipHolder(doc->m_pMainMovieHolder);
    pSecond->GetMovie()->m_bButtonMovie = 1;
    doc->AddLibMovieClip(pFirst->GetMovie());
    doc->AddLibMovieClip(pSecond->GetMovie());

    const std::string withMainOpen = SaveClips();
    ASSERT_NE(withMainOpen.find("$btl$"), std::string::npos);
    EXPECT_EQ(doc->GetCurrentMovieHolder(), doc->m_pMainMovieHolder);

    CCurrentMovieSaver(doc.get()).SetMovie(pSecond);
    EXPECT_EQ(SaveClips(), withMainOpen);
    EXPECT_EQ(doc->GetCurrentMovieHolder(), pSecond);
    EXPECT_EQ(doc->GetCurrentMovie(), pSecond->GetMovie());
    CCurrentMovieSaver(doc.get()).SetMovie(doc->m_pMainMovieHolder);
}

} // namespace
