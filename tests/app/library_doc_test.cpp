// The document's side of the symbol library: the library blocks written
// into the project (clips and buttons, never the component clips, which
// take their component kind from their linkage name instead) and finding
// entries by their files.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "media/WavSound.h"
#include "model/ZivMovie.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LibraryDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The main window state is global too; a default one keeps settings of earlier tests out.
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        // The new document is made the current one before OnNewDocument sets it up.
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        // The component clips a new document loads are not this test's.
        while (doc->GetLibMovieClipCount() > 0)
            doc->RemoveLibMovieClip(doc->GetLibMovieClip(0));
    }
    void TearDown() override
    {
        // The document is destroyed while it is still the current one; the global pointer is
        // cleared right after, so it does not dangle into the next test.
        doc.reset();
        QxSetDocument(nullptr);
    }
    // Builds a clip with one key frame and adds it to the library. The component kind is not set
    // here, so tests can see what gives it a value.
    CZivMovie* AddClip(BOOL bComponent, BOOL bButton, const char* linkage)
    {
        auto* pMovie = new CZivMovie;
        pMovie->SetDocument(doc.get());
        pMovie->m_bMainMovie = 0;
        pMovie->AppendNewKeyFrame();
        pMovie->m_bComponentMovie = bComponent;
        pMovie->m_bButtonMovie = bButton;
        pMovie->m_LinkageName = linkage;
        doc->AddLibMovieClip(pMovie);
        return pMovie;
    }
    // The tag lines of the written text that open or close a library clip.
    static std::vector<std::string> ClipTags(const std::string& text)
    {
        std::vector<std::string> tags;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // getline cuts at the line feed only; dropping a trailing carriage return lets both
            // kinds of line ending match the tags.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Whole lines are compared, so a tag inside a longer line is not counted. $mcel$
            // closes clips and buttons alike.
            if (line == "$mcl$" || line == "$btl$" || line == "$mcel$")
                tags.push_back(line);
        }
        return tags;
    }

    std::unique_ptr<CZivDoc> doc;
};

TEST_F(LibraryDocTest, ClipAndButtonBlocksAreWrittenAndComponentClipsAreNot)
{
    CZivMovie* pSlider = AddClip(1, 0, "ZC8_Slider");
    AddClip(0, 0, "clipA");
    CZivMovie* pOther = AddClip(1, 0, "MyComponent");
    // The 7 is no kind from the table, so finding it unchanged after the save shows that an
    // unknown linkage name does not overwrite the kind.
    pOther->m_nComponentKind = 7;
    AddClip(0, 1, "");
    CZivMovie* pPlayer = AddClip(1, 0, "ZC8_MediaPlayer");

    std::ostringstream text;
    ZivOutStream out(text, *doc);
    ASSERT_TRUE(doc->SaveLibMovieClips(out));
    // Of the five entries only the second and fourth are written, in library order: the plain clip
    // as $mcl$ and the button as $btl$.
    EXPECT_EQ(ClipTags(text.str()), (std::vector<std::string>{"$mcl$", "$mcel$", "$btl$", "$mcel$"}));
    EXPECT_EQ(pSlider->m_nComponentKind, 16005);
    EXPECT_EQ(pPlayer->m_nComponentKind, 16009);
    EXPECT_EQ(pOther->m_nComponentKind, 7) << "a name outside the table leaves the kind";
}

TEST_F(LibraryDocTest, ComponentKindsOfTheLinkageNames)
{
    // Names match with their case, so "zc8_button" gives 0, as the empty name does. The numbers
    // are not consecutive: 16007 is followed by 16009.
    const std::pair<const char*, int> cases[] = {
        {"ZC8_Button", 16001},    {"ZC8_ComboBox", 16002}, {"ZC8_ContentPane", 16003},
        {"ZC8_Object", 16004},    {"ZC8_Slider", 16005},   {"ZC8_Switch", 16006},
        {"ZC8_SlideShow", 16007}, {"ZC8_MediaPlayer", 16009}, {"zc8_button", 0}, {"", 0},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(CZivDoc::ComponentKindOfLinkage(name), kind) << name;
}

TEST_F(LibraryDocTest, EntriesAreFoundByTheirExactFile)
{
    auto* pDrum = new CWavSound("/sounds/drum.wav");
    auto* pBell = new CWavSound("/sounds/bell.wav");
    doc->AddLibSound(pDrum);
    doc->AddLibSound(pBell);
    auto* pSky = new CShapeBitmap("sky.png");
    doc->AddLibBitmap(pSky);
    // The second sound is looked up, so the search has to go past an entry that does not match.
    EXPECT_EQ(doc->FindLibSound("/sounds/bell.wav"), pBell);
    EXPECT_EQ(doc->FindLibSound("/sounds/Bell.wav"), nullptr);
    EXPECT_EQ(doc->FindLibBitmap("sky.png"), pSky);
    // The extension belongs to the name: "sky" does not find "sky.png".
    EXPECT_EQ(doc->FindLibBitmap("sky"), nullptr);
}

TEST_F(LibraryDocTest, WhetherAClipIsExportedDependsOnTheScriptVersion)
{
    struct Case
    {
        int version;
        const char* linkage;
        const char* className;
        BOOL include;
        BOOL exported;
    };
    // In version 9 a clip is exported when it has a class name and its include flag is set; a
    // linkage name alone gives 0. In versions 8 and 6 the linkage name decides: "ball" is exported
    // with the flag at 0, while "qx.Ball" without a linkage name is not.
    const Case cases[] = {
        {9, "", "qx.Ball", 1, 1},   {9, "", "qx.Ball", 0, 0}, {9, "ball", "", 1, 0},
        {8, "", "qx.Ball", 1, 0},   {8, "ball", "", 0, 1},    {6, "ball", "qx.Ball", 1, 1},
    };
    for (const Case& c : cases) {
        // The version belongs to the document, so it is set anew for each case before the clip is
        // asked.
        doc->m_nSwfVersion = c.version;
        CZivMovie* pClip = AddClip(0, 0, c.linkage);
        pClip->SetClassNames(c.className, "", 0, c.include);
        EXPECT_EQ(pClip->IsExported(), c.exported) << c.version << " " << c.linkage << " " << c.className;
    }
    // Setting the name in an ActionScript 3 movie leaves the linkage name.
    doc->m_nSwfVersion = 9;
    CZivMovie* pClip = AddClip(0, 0, "ball");
    // In version 9 the name goes to the class instead: m_ClassName becomes "qx.Other" while "ball"
    // stays.
    pClip->SetLinkageName("qx.Other");
    EXPECT_EQ(pClip->m_LinkageName, "ball");
    EXPECT_EQ(pClip->m_ClassName, "qx.Other");
}

} // namespace
