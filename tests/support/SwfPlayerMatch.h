// A fixture for tests that import SWF movies as editable movies from the
// tool palette's import drawer and compare the canvas's frames with the
// tests' player's pictures of the same files.
//
// The limit of the mean difference: hand-checked pairs differ only along
// the outlines (the two renderers smooth edges their own ways, and the
// canvas draws borders in whole pixels), which gives 0.3 to 1.6 per
// channel; a shape missing, misplaced or in the wrong colour gives 6 or
// more. 3.0 lies between.
#pragma once

#include "app/SubMenuBar.h"
#include "app/SwfImportDlgs.h"
#include "app/ToolPalette.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "support/DialogControls.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/SwfFixture.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qxtest {

class SwfPlayerMatchTest : public PaletteWindowTest
{
protected:
    static constexpr UINT kImportSwf = 635;
    static constexpr UINT kImportsButton = 1461;
    static constexpr double kMostMeanDifference = 3.0;

    // The drawer's Import SWF button, the editable mode, the file and a
    // folder for what the import extracts.
    void ImportAsEditableMovie(const std::string& file)
    {
        const size_t choosers = Choosers().Count();
        Choosers().QueuePath(file.c_str());
        CFileDialog::SetResponder([](CFileDialog& d) { return Choosers().Answer(d); });
        int dialogs = 0;
        const CString folder = m_dir.path().toUtf8().constData();
        CDialog::SetModalDriver([folder, &dialogs](CDialog& d) {
            ++dialogs;
            if (dynamic_cast<CImportSwfWarningsDlg*>(&d)) {
                Click(d, CImportSwfWarningsDlg::IDC_AS_EDITABLE);
                Click(d, IDOK);
            } else if (dynamic_cast<CImportedSwfFolder*>(&d)) {
                d.SetDlgItemText(CImportedSwfFolder::IDC_FOLDER, folder);
                Click(d, IDOK);
            }
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        ASSERT_NE(pImports, nullptr);
        OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pSwf = FindBarButton(f->m_pSubToolBar, kImportSwf);
        ASSERT_NE(pSwf, nullptr);
        pSwf->trigger();
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(dialogs, 2) << "the mode and the folder";
        EXPECT_EQ(Choosers().Count(), choosers + 1);
    }

    // The canvas's first frames of what was imported against the player's
    // pictures of the file (kept under $QX_SWF_CORPUS_KEEP when set).
    void ExpectTheCanvasShowsThePlayersFrames(const std::string& name, const std::string& played, int frames = 1,
                                              double most = kMostMeanDifference)
    {
        Doc()->ResetFrames();
        const std::vector<QImage> canvas = PlayOnceCaptures(m_dir.path().toStdString() + "/" + name + "-", frames);
        ASSERT_EQ(canvas.size(), static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const std::string frame = name + "-f" + std::to_string(i + 1);
            const QImage player(QString::fromStdString(played + "/" + frame + ".png"));
            ASSERT_FALSE(player.isNull()) << frame;
            const double difference = MeanDifference(canvas[static_cast<size_t>(i)], player);
            std::printf("[ player   ] %s: mean difference %.3f\n", frame.c_str(), difference);
            if (const char* keep = std::getenv("QX_SWF_CORPUS_KEEP")) {
                canvas[static_cast<size_t>(i)].save(QString(keep) + "/" + frame.c_str() + "-canvas.png");
                player.save(QString(keep) + "/" + frame.c_str() + "-player.png");
            }
            EXPECT_GE(difference, 0.0) << frame << ": the pictures differ in size";
            EXPECT_LE(difference, most) << frame;
        }
    }

    // The test's movie, written into the test's folder as name.swf.
    std::string KeepMovie(const std::string& name, const SwfFixture::Bytes& bytes) const
    {
        const std::string path = m_dir.path().toStdString() + "/" + name + ".swf";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Each of the test's movies (names[i] in movies[i]) played in the
    // player for its first frames, then imported as an editable movie into a
    // new window on white, with no message: the import passes check and the
    // canvas shows each frame as the player did (within most).
    template <typename Name>
    void ExpectEachImportShowsThePlayersFrames(const std::vector<Name>& names, const std::vector<std::string>& movies,
                                               int frames, const std::function<void()>& check,
                                               double most = kMostMeanDifference)
    {
        std::string shown;
        for (int f = 1; f <= frames; ++f)
            shown += (f > 1 ? "," : "") + std::to_string(f);
        const std::string played = m_dir.path().toStdString() + "/played";
        ASSERT_EQ(PlayInPlayer(movies, shown, played), "");
        for (size_t i = 0; i < movies.size(); ++i) {
            const std::string name = names[i];
            SCOPED_TRACE(name);
            ASSERT_NO_FATAL_FAILURE(OpenWindow());
            Doc()->m_crBackground = RGB(255, 255, 255);
            ASSERT_NO_FATAL_FAILURE(ImportAsEditableMovie(movies[i]));
            EXPECT_EQ(Messages().Count(), 0u) << Messages().Texts();
            ASSERT_NO_FATAL_FAILURE(check());
            ExpectTheCanvasShowsThePlayersFrames(name, played, frames, most);
        }
    }

    QTemporaryDir m_dir;
};

// 50 x 40 pixels of red and blue stripes two rows high, as ARGB: a picture
// that changes only from row to row.
inline SwfFixture::Bytes StripesArgb()
{
    SwfFixture::Bytes argb;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            argb.insert(argb.end(), {255, BYTE(y / 2 % 2 ? 0 : 220), 0, BYTE(y / 2 % 2 ? 200 : 0)});
    return argb;
}

} // namespace qxtest
