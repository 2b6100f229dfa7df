// A slide show's export steps without the window: no main window, no
// document; what the message boxes said of a slide's missing or refused
// file goes to the run's report, with the file it concerns.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "model/ZivProject.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "swf/SwfExportRun.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

enum class Step { kImages, kSounds, kAS3Images };

TEST(SlideShowWithoutWindowTest, ASlidesMissingOrRefusedFileIsToldInTheRunsReport)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString folder = dir.path().toUtf8().constData();
    QFile tune(dir.filePath("tune.ogg"));
    ASSERT_TRUE(tune.open(QIODevice::WriteOnly));
    tune.write("OggS");
    tune.close();

    struct Case
    {
        Step step;
        const char* file;
        const char* told;   // the words before the path
    };
    const Case cases[] = {
        {Step::kImages, "/gone.png", "Can't find slide image "},
        {Step::kSounds, "/gone.mp3", "Can't find slide sound "},
        {Step::kSounds, "/tune.ogg",
         "Only WAV and MP3 sounds can be embedded in the movie: the slide plays no sound -- "},
        {Step::kAS3Images, "/gone.jpg", "Can't find slide image "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CString path = folder + c.file;
        CZivProject project;
        CShapeSlideShow show;
        auto* pSlide = new CSlidePage;
        pSlide->m_bExternalImage = pSlide->m_bExternalSound = 0;   // both embedded
        (c.step == Step::kSounds ? pSlide->m_strSound : pSlide->m_strImage) = path;
        show.AddSlide(pSlide);

        CScriptedAsker asker;
        CRunReport report(&asker);
        std::vector<std::pair<int, CString>> entries;
        std::vector<CString> paths, names;
        {
            CRunScope scope(report);
            const CSwfExportRun run(project);
            int counter = 0, next = 1;
            switch (c.step) {
            case Step::kImages:
                EXPECT_TRUE(show.ExportSlideImages(nullptr, run.Writer(), &counter, next, entries));
                break;
            case Step::kSounds:
                EXPECT_TRUE(show.ExportSlideSounds(nullptr, run.Writer(), &counter, next, entries));
                break;
            case Step::kAS3Images:
                show.CollectAS3SlideImages(&project, paths, names, counter);
                break;
            }
            EXPECT_EQ(counter, 0);
        }
        // Nothing was defined or named for the slide.
        EXPECT_TRUE(entries.empty());
        EXPECT_TRUE(paths.empty());
        EXPECT_EQ(pSlide->m_nImageId, 0);
        EXPECT_EQ(pSlide->m_nSoundId, 0);
        ASSERT_EQ(report.GetEntries().size(), 1u);
        const ReportEntry& entry = report.GetEntries()[0];
        EXPECT_EQ(entry.text, CString(c.told) + path);
        EXPECT_EQ(entry.type, UINT(MB_OK));
        EXPECT_EQ(entry.severity, ReportSeverity::kWarning);
        EXPECT_EQ(entry.subject, path);
    }
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

// A slide's picture that is not where it was stored stays missing when no
// document is there to look elsewhere; an address needs no file.
TEST(SlideShowWithoutWindowTest, ASlidesPictureIsCheckedWithoutADocument)
{
    QTemporaryDir dir;
    const CString gone = CString(dir.path().toUtf8().constData()) + "/gone.png";
    struct Case
    {
        CString image;
        BOOL found;
    };
    for (const Case& c : {Case{gone, FALSE}, Case{"http://example.com/a.png", TRUE}}) {
        CSlidePage slide;
        slide.m_strImage = c.image;
        EXPECT_EQ(slide.CheckImageFile(nullptr), c.found);
        EXPECT_EQ(slide.m_bImageMissing, c.found ? 0 : 1);
        EXPECT_EQ(slide.m_strImage, c.image);
    }
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

} // namespace
