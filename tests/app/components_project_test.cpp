// The components project: its clips join the library as component clips, a
// file that cannot be read leaves the library as it was, and the project
// that ships with the program reads.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ComponentsProjectFile.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>

using qxtest::Messages;

namespace {

class ComponentsProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        QxApp() = QxAppSettings();
        ASSERT_TRUE(dir.isValid());
        doc = NewDocument();
    }
    void TearDown() override { QxSetDocument(nullptr); }

    std::unique_ptr<CZivDoc> NewDocument()
    {
        auto pDoc = std::make_unique<CZivDoc>();
        QxSetDocument(pDoc.get());
        EXPECT_TRUE(pDoc->OnNewDocument());
        return pDoc;
    }
    std::string Path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

    // Saves a project whose library holds clips of the given linkage names.
    std::string SaveComponentsProject(std::initializer_list<const char*> names)
    {
        auto source = NewDocument();
        source->DeleteSamples();
        source->m_bSaveCompressed = FALSE;
        for (const char* name : names) {
            auto* pClip = new CZivMovie;
            pClip->SetDocument(source.get());
            pClip->m_bMainMovie = 0;
            pClip->m_nMovieNumber = source->NextMovieNumber();
            pClip->m_LinkageName = name;
            pClip->AppendNewKeyFrame();
            source->AddLibMovieClip(pClip);
        }
        const std::string path = Path("zc8.ziv");
        EXPECT_EQ(source->OnSave(path.c_str(), 0), 1);
        source.reset();
        QxSetDocument(doc.get());
        return path;
    }

    QTemporaryDir dir;
    std::unique_ptr<CZivDoc> doc;
};

TEST_F(ComponentsProjectTest, ClipsOfTheFileBecomeComponentClipsWithTheirKinds)
{
    const std::string path = SaveComponentsProject({"ZC8_Slider", "Scroller", "ZC8_MediaPlayer"});
    const int framesBefore = doc->GetMainMovie()->GetKeyFrameCount();
    const int samplesBefore = doc->GetSolidSampleCount();
    Messages().Clear();
    ASSERT_EQ(doc->OpenComponentsProject(path.c_str()), 1);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();

    struct Case { const char* name; int kind; };
    const Case cases[] = {{"ZC8_Slider", 16005}, {"Scroller", 0}, {"ZC8_MediaPlayer", 16009}};
    ASSERT_EQ(doc->GetLibMovieClipCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CZivMovie* pClip = doc->GetLibMovieClip(i);
        EXPECT_EQ(pClip->m_LinkageName, cases[i].name);
        EXPECT_TRUE(pClip->m_bComponentMovie) << cases[i].name;
        EXPECT_EQ(pClip->m_nComponentKind, cases[i].kind) << cases[i].name;
    }
    // The components project's own timeline does not reach the movie edited.
    EXPECT_EQ(doc->GetMainMovie()->GetKeyFrameCount(), framesBefore);
    EXPECT_EQ(doc->GetSolidSampleCount(), samplesBefore);
    EXPECT_EQ(doc->GetCurrentMovie(), doc->GetMainMovie());
}

TEST_F(ComponentsProjectTest, AFileThatCannotBeReadLeavesTheLibraryAlone)
{
    const std::string good = SaveComponentsProject({"ZC8_Button", "ZC8_Object"});
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Cut inside the second clip: the first has been read by then.
    const size_t second = bytes.find("ZC8_Object");
    ASSERT_NE(second, std::string::npos);
    {
        std::ofstream out(Path("cut.ziv"), std::ios::binary | std::ios::trunc);
        out << bytes.substr(0, second + 4);
    }
    const int clips = doc->GetLibMovieClipCount();
    const std::string cases[] = {Path("cut.ziv"), Path("missing.ziv")};
    for (const std::string& path : cases) {
        EXPECT_EQ(doc->OpenComponentsProject(path.c_str()), 0) << path;
        EXPECT_EQ(doc->GetLibMovieClipCount(), clips) << path;
        EXPECT_EQ(doc->GetCurrentMovie(), doc->GetMainMovie()) << path;
    }
}

TEST_F(ComponentsProjectTest, TheShippedComponentsProjectReads)
{
    // Written from the clips' scripts as the build writes it.
    const std::string path = Path("shipped.ziv");
    {
        auto source = NewDocument();
        source->DeleteSamples();
        CString error;
        ASSERT_TRUE(QxAddComponentsProjectClips(*source, QX_SOURCE_DIR "/resources/components/zc8", error))
            << error.GetString();
        ASSERT_EQ(source->OnSave(path.c_str(), 0), 1);
    }
    QxSetDocument(doc.get());
    Messages().Clear();
    EXPECT_EQ(doc->OpenComponentsProject(path.c_str()), 1);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    const std::vector<CString>& names = QxComponentsProjectClipNames();
    ASSERT_EQ(doc->GetLibMovieClipCount(), static_cast<int>(names.size()));
    for (int i = 0; i < doc->GetLibMovieClipCount(); ++i) {
        const CZivMovie* pClip = doc->GetLibMovieClip(i);
        EXPECT_EQ(pClip->m_LinkageName, names[static_cast<size_t>(i)]);
        EXPECT_GT(pClip->m_nComponentKind, 16000) << names[static_cast<size_t>(i)];
        EXPECT_GE(pClip->GetKeyFrame(0)->GetActionCount(), 1) << names[static_cast<size_t>(i)];
    }
}

// Without the components project every open goes on; the user is told once,
// and only when a project that uses components is opened.
TEST_F(ComponentsProjectTest, MissingComponentsAreReportedOncePerRunForAMovieThatUsesThem)
{
    const std::string plain = Path("plain.ziv");
    ASSERT_EQ(doc->OnSave(plain.c_str(), 0), 1);
    doc->m_bIncludeVersion8Components = 1;
    const std::string uses = Path("uses.ziv");
    ASSERT_EQ(doc->OnSave(uses.c_str(), 0), 1);
    CZivDoc::s_bComponentsNoticeShown = 0;
    auto countNotices = [] {
        int notices = 0;
        for (const auto& m : Messages().Messages())
            notices += m.text == "Can't load AS1 component library";
        return notices;
    };
    struct Case
    {
        const std::string* pPath;
        int nNotices; // after this open
    };
    const Case cases[] = {{&plain, 0}, {&plain, 0}, {&uses, 1}, {&uses, 1}, {&plain, 1}};
    Messages().Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.pPath);
        auto pOpened = NewDocument();
        EXPECT_EQ(pOpened->OpenProject(c.pPath->c_str()), 1);
        EXPECT_FALSE(pOpened->m_bComponentsLoaded);
        EXPECT_EQ(c.nNotices, countNotices());
    }
    QxSetDocument(doc.get());
}

} // namespace
