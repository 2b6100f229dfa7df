// SWF files another program wrote (tests/data/import/swf-corpus, whose
// README gives each file's origin and licence), each imported as an
// editable movie from the tool palette's import drawer into a window of the
// file's stage size, and its first frame as the canvas paints it compared
// with the independent player's picture of the file.
//
// The limit of the mean difference: hand-checked pairs of these files
// differ only along the outlines (the two renderers smooth edges their own
// ways, and the canvas draws borders in whole pixels), which gives 0.3 to
// 1.6 per channel (2.1 for the picture of ffmpeg-picture, one pixel right
// of the player's, as the README says); a shape missing, misplaced or in the
// wrong colour gives 6 or more. 3.0 lies between.
#include "app/SubMenuBar.h"
#include "app/SwfImportDlgs.h"
#include "app/ToolPalette.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace swf_corpus {

constexpr UINT kImportSwf = 635;
constexpr UINT kImportsButton = 1461;
constexpr double kMostMeanDifference = 3.0;

class SwfCorpus : public qxtest::PaletteWindowTest
{
protected:
    // The drawer's Import SWF button, the editable mode, the file and a
    // folder for what the import extracts.
    void ImportAsEditableMovie(const std::string& file)
    {
        const size_t choosers = qxtest::Choosers().Count();
        qxtest::Choosers().QueuePath(file.c_str());
        CFileDialog::SetResponder([](CFileDialog& d) { return qxtest::Choosers().Answer(d); });
        int dialogs = 0;
        const CString folder = m_dir.path().toUtf8().constData();
        CDialog::SetModalDriver([folder, &dialogs](CDialog& d) {
            ++dialogs;
            if (dynamic_cast<CImportSwfWarningsDlg*>(&d)) {
                qxtest::Click(d, CImportSwfWarningsDlg::IDC_AS_EDITABLE);
                qxtest::Click(d, IDOK);
            } else if (dynamic_cast<CImportedSwfFolder*>(&d)) {
                d.SetDlgItemText(CImportedSwfFolder::IDC_FOLDER, folder);
                qxtest::Click(d, IDOK);
            }
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pSwf = qxtest::FindBarButton(f->m_pSubToolBar, kImportSwf);
        ASSERT_NE(pSwf, nullptr);
        pSwf->trigger();
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(dialogs, 2) << "the mode and the folder";
        EXPECT_EQ(qxtest::Choosers().Count(), choosers + 1);
    }

    QTemporaryDir m_dir;
};

TEST_F(SwfCorpus, EachFileOfAnotherProgramPaintsAsThePlayerShowsIt)
{
    const std::string corpus = std::string(QX_SOURCE_DIR) + "/tests/data/import/swf-corpus/";
    const char* const files[] = {"freehep-filled", "freehep-strokes", "freehep-curves", "ffmpeg-picture"};
    std::vector<std::string> movies;
    for (const char* name : files)
        movies.push_back(corpus + name + ".swf");
    const std::string played = m_dir.path().toStdString() + "/played";
    // Waits for the player to have shown frame 1 of each file.
    ASSERT_EQ(qxtest::PlayInPlayer(movies, "1", played), "");
    for (const char* name : files) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        // Every file has a 400 x 300 white stage; the import takes its size.
        Doc()->m_crBackground = RGB(255, 255, 255);
        ASSERT_NO_FATAL_FAILURE(ImportAsEditableMovie(corpus + name + ".swf"));
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        EXPECT_EQ(Doc()->m_nMovieWidth, 400);
        EXPECT_EQ(Doc()->m_nMovieHeight, 300);
        ASSERT_GE(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 1);
        EXPECT_GT(Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShapeCount(), 0);
        Doc()->ResetFrames();
        const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/" + name + "-", 1);
        const QImage player(QString::fromStdString(played + "/" + name + "-f1.png"));
        ASSERT_FALSE(player.isNull());
        const double difference = qxtest::MeanDifference(canvas[0], player);
        std::printf("[ corpus   ] %s: mean difference %.3f\n", name, difference);
        if (const char* keep = std::getenv("QX_SWF_CORPUS_KEEP")) {
            canvas[0].save(QString(keep) + "/" + name + "-canvas.png");
            player.save(QString(keep) + "/" + name + "-player.png");
        }
        EXPECT_GE(difference, 0.0) << "the pictures differ in size";
        EXPECT_LE(difference, kMostMeanDifference);
    }
}

} // namespace swf_corpus
