// Not a check but a tool for looking at many files: with QX_SWF_ROUND_SWEEP
// naming a list (one path a line) of projects (*.ziv) and SWF movies, each
// project is opened with File > Open and exported with File > Export as a
// SWF movie; each movie, exported or listed, is played in the tests' player
// at its first, middle and last frames, then imported as an editable movie
// from the tool palette's import drawer into a new window whose stage has
// the movie's background, and the canvas's pictures of those frames are
// compared with the player's. For each frame a line goes to the file
// QX_SWF_ROUND_SWEEP_OUT names:
//
//   difference <tab> file <tab> frame <tab> shapes of key frame 1 <tab>
//   message boxes <tab> report lines (the first few, joined by " | ")
//
// where the difference is -1 when no pair of pictures could be made (the
// first problem met follows the report lines). Files already in that file
// are passed over, so that a sweep stopped part way goes on where it
// stopped. Rank the lines with sort -rn; QX_SWF_CORPUS_KEEP keeps the
// pictures. It is left out of the suite's runs unless both are set.
#include "app/SwfImportDlgs.h"
#include "import/dialogs/SwfImportProgressDlg.h"
#include "actions/Action.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/DocCommands.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PlayerRun.h"
#include "support/SweepResults.h"
#include "support/SwfPlayerMatch.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace swf_round_sweep {

namespace fs = std::filesystem;

constexpr UINT kExportSwf = 4000;

// What a movie's header and first tags say: its frame count and its
// background (white when it sets none). Compressed movies are inflated;
// an unreadable file gives no frames.
struct MovieFacts
{
    int frames = 0;
    COLORREF background = RGB(255, 255, 255);
};

MovieFacts FactsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MovieFacts facts;
    if (file.size() < 9 || file[1] != 'W' || file[2] != 'S')
        return facts;
    if (file[0] == 'C') {
        uLongf size = file[4] | (file[5] << 8) | (file[6] << 16) | (static_cast<uLongf>(file[7]) << 24);
        if (size > (256u << 20))
            return facts;
        std::vector<unsigned char> whole(size);
        std::copy(file.begin(), file.begin() + 8, whole.begin());
        uLongf body = size - 8;
        if (uncompress(whole.data() + 8, &body, file.data() + 8, static_cast<uLong>(file.size() - 8)) != Z_OK
            && body == 0)
            return facts;
        whole.resize(8 + body);
        file.swap(whole);
    } else if (file[0] != 'F') {
        return facts;
    }
    const size_t rect = (5 + 4 * (file[8] >> 3) + 7) / 8;
    size_t at = 8 + rect + 2;
    if (at + 2 > file.size())
        return facts;
    facts.frames = file[at] | (file[at + 1] << 8);
    at += 2;
    // The first tags, for a SetBackgroundColor before the first frame.
    while (at + 2 <= file.size()) {
        const int head = file[at] | (file[at + 1] << 8);
        at += 2;
        size_t length = head & 0x3F;
        if (length == 0x3F) {
            if (at + 4 > file.size())
                break;
            length = file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (static_cast<size_t>(file[at + 3]) << 24);
            at += 4;
        }
        const int code = head >> 6;
        if (code == 9 && length >= 3 && at + 3 <= file.size()) {
            facts.background = RGB(file[at], file[at + 1], file[at + 2]);
            break;
        }
        if (code == 1 || code == 0)
            break;
        at += length;
    }
    return facts;
}

// The first, middle and last frames, each once.
std::vector<int> ChosenFrames(int frames)
{
    std::vector<int> chosen;
    for (int frame : {1, (frames + 1) / 2, frames})
        if (frame >= 1 && (chosen.empty() || chosen.back() != frame))
            chosen.push_back(frame);
    return chosen;
}

class SwfRoundSweep : public qxtest::SwfPlayerMatchTest
{
protected:
    // The first frame (from 1) of the current movie whose key frame's
    // script stops the movie, or 0: the player stays there, while the
    // canvas plays on without scripts.
    int StoppingFrame() const
    {
        CZivMovie* pMovie = Doc()->GetCurrentMovie();
        int frame = 1;
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            CKeyFrame* pKey = pMovie->GetKeyFrame(k);
            for (int a = 0; a < pKey->GetActionCount(); ++a) {
                CString script;
                pKey->GetAction(a)->GetScriptText(script);
                if (std::string(script).find("stop()") != std::string::npos)
                    return frame;
            }
            frame += 1 + pKey->GetTweenCount(Doc());
        }
        return 0;
    }

    // The import report's lines, the first few joined.
    std::string ReportLines() const
    {
        auto* pReport = dynamic_cast<CSwfImportProgressDlg*>(f->m_pSwfImportProgress);
        if (pReport == nullptr)
            return std::string();
        auto* pList = dynamic_cast<CListBox*>(pReport->GetDlgItem(CSwfImportProgressDlg::IDC_LINES));
        if (pList == nullptr)
            return std::string();
        std::string lines = std::to_string(pList->GetCount()) + ":";
        for (int i = 0; i < pList->GetCount() && i < 6; ++i) {
            CString line;
            pList->GetText(i, line);
            lines += (i ? " | " : " ") + std::string(line);
        }
        return lines;
    }

    // The project opened and exported into folder; the movie's path, or
    // empty with why in `why`.
    std::string Exported(const std::string& project, const std::string& folder, std::string& why)
    {
        // A window the application opens files into, as File > Open does.
        m_w.reset();
        qxtest::DocumentWindow window;
        CFileDialog::SetResponder([](CFileDialog& d) { return qxtest::Choosers().Answer(d); });
        qxtest::Messages().Clear();
        qxtest::Choosers().QueuePath(project.c_str());
        if (!window.ChooseMenu(ID_FILE_OPEN)) {
            why = "File > Open is not there";
            return std::string();
        }
        if (std::string(window.Doc()->GetPathName()) != project) {
            why = "the project did not open: " + qxtest::Messages().Texts();
            return std::string();
        }
        const std::string movie = folder + "/" + fs::path(project).stem().string() + ".swf";
        qxtest::ExportThroughMenu(window, kExportSwf, movie);
        if (!fs::exists(movie))
            why = "the export wrote no movie: " + qxtest::Messages().Texts();
        return fs::exists(movie) ? movie : std::string();
    }
};

TEST_F(SwfRoundSweep, SweepOfListedProjectsAndMovies)
{
    const char* list = std::getenv("QX_SWF_ROUND_SWEEP");
    const char* results = std::getenv("QX_SWF_ROUND_SWEEP_OUT");
    if (!list || !results)
        GTEST_SKIP() << "QX_SWF_ROUND_SWEEP and QX_SWF_ROUND_SWEEP_OUT name no files";
    const std::set<std::string> done = qxtest::SweptFiles(results);
    std::ifstream in(list);
    std::ofstream out(results, std::ios::app);
    int n = 0;
    for (std::string file; std::getline(in, file);) {
        if (file.empty() || done.count(file))
            continue;
        const std::string folder = m_dir.path().toStdString() + "/" + std::to_string(++n);
        fs::create_directories(folder + "/played");
        const std::string name = std::to_string(n) + "-" + fs::path(file).stem().string();
        std::string why, note;
        std::vector<std::string> lines;
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter keep(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            std::string movie = file;
            if (fs::path(file).extension() == ".ziv")
                movie = Exported(file, folder, why);
            else
                fs::copy_file(file, movie = folder + "/" + fs::path(file).filename().string());
            const MovieFacts facts = movie.empty() ? MovieFacts() : FactsOf(movie);
            const std::vector<int> frames = ChosenFrames(facts.frames);
            std::string shown;
            for (int frame : frames)
                shown += (shown.empty() ? "" : ",") + std::to_string(frame);
            if (!movie.empty() && frames.empty())
                why = "the movie has no frames";
            if (why.empty())
                why = qxtest::PlayInPlayer({movie}, shown, folder + "/played");
            if (why.empty()) {
                OpenWindow();
                // Room for a large stage at zoom 1: the canvas's pictures
                // hold only what the window shows.
                if (auto* pWindow = qobject_cast<QMainWindow*>(f->GetWidget()))
                    pWindow->resize(1600, 1200);
                qxtest::PumpEvents();
                Doc()->m_crBackground = facts.background;
                qxtest::Messages().Clear();
                ImportAsEditableMovie(movie);
                const std::string messages = std::to_string(qxtest::Messages().Count());
                const std::string shapes = std::to_string(
                    Doc()->GetCurrentMovie()->GetKeyFrameCount() ? Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShapeCount()
                                                                 : -1);
                const std::string report = ReportLines();
                const int stop = StoppingFrame();
                Doc()->ResetFrames();
                const std::vector<QImage> canvas = PlayOnceCaptures(folder + "/canvas-", frames.back());
                const std::string stem = fs::path(movie).stem().string();
                for (int frame : frames) {
                    const QImage player(QString::fromStdString(folder + "/played/" + stem + "-f"
                                                               + std::to_string(frame) + ".png"));
                    const int at = stop > 0 && frame > stop ? stop : frame;
                    QImage painted = canvas[static_cast<size_t>(at - 1)], shownByPlayer = player;
                    const QSize common = painted.size().boundedTo(player.size());
                    // The canvas shows a stage of an odd size a pixel short;
                    // the rest is compared.
                    if (!player.isNull() && !painted.isNull() && player.size() != painted.size()
                        && (player.size() - common).width() <= 1 && (player.size() - common).height() <= 1
                        && (painted.size() - common).width() <= 1 && (painted.size() - common).height() <= 1) {
                        painted = painted.copy(QRect(QPoint(0, 0), common));
                        shownByPlayer = player.copy(QRect(QPoint(0, 0), common));
                        note = " (odd stage: compared without its last row or column)";
                    }
                    const double difference =
                        player.isNull() || painted.isNull() ? -1.0 : qxtest::MeanDifference(painted, shownByPlayer);
                    if (const char* keepFolder = std::getenv("QX_SWF_CORPUS_KEEP")) {
                        const QString base = QString(keepFolder) + "/" + name.c_str() + "-f" + QString::number(frame);
                        painted.save(base + "-canvas.png");
                        player.save(base + "-player.png");
                    }
                    if (!player.isNull() && !painted.isNull() && shownByPlayer.size() != painted.size() && why.empty())
                        why = "the canvas shows " + std::to_string(painted.width()) + " x "
                              + std::to_string(painted.height()) + ", the player " + std::to_string(player.width())
                              + " x " + std::to_string(player.height());
                    char figure[32];
                    std::snprintf(figure, sizeof figure, "%.3f", difference);
                    lines.push_back(std::string(figure) + '\t' + file + '\t' + std::to_string(frame)
                                    + (at != frame ? " (stopped at " + std::to_string(at) + ")" : "") + '\t' + shapes
                                    + '\t' + messages + '\t' + report + note);
                }
            }
        }
        for (int i = 0; i < failures.size() && why.empty(); ++i)
            why = failures.GetTestPartResult(i).message();
        for (char& c : why)
            c = c == '\n' || c == '\t' ? ' ' : c;
        if (lines.empty())
            lines.push_back("-1\t" + file + "\t0\t-1\t-1\t");
        for (const std::string& line : lines)
            out << line << (why.empty() ? "" : "\t" + why.substr(0, 200)) << std::endl;
        CDialog::SetModalDriver(nullptr);
        m_w.reset();
        fs::remove_all(folder);
    }
}

} // namespace swf_round_sweep
