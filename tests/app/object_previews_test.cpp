// The previews of one object that Effects > Motion Script... and Effects >
// 3D... show while "Preview all" is off: the selected text alone, with the
// chosen effect, written into "~player.swf" as the instance "test" (no
// other object of the key frame), at the player version the effect needs,
// and its page "~test.html" beside it; the object keeps its own effects.
#include "app/PreviewPages.h"
#include "effects/dialogs/Effect3dDlg.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "platform/SafeFile.h"
#include "platform/WebBrowserCtrl.h"
#include "support/DialogControls.h"
#include "support/PlayerRun.h"
#include "support/PreviewMovie.h"
#include "app/TextEffectDialogFixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kMotionScript = 731, kEffects3d = 33223;

std::string PageText()
{
    std::ifstream in(QxPreviewPagePath().GetString());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the dialog left: the movie, the page, the page its browser control
// shows and the previews it built after the one of its opening.
struct Shown
{
    qxtest::PreviewMovie movie;
    std::string page;
    CString location;
    int previews = 0;
};

// Opens the dialog of the test, chooses the entry, lets the preview's delay
// pass and cancels; what the preview wrote.
template <typename Test, typename D>
Shown PreviewOf(Test& test, const char* entry)
{
    SafeFile::Remove(QxPreviewMoviePath());
    SafeFile::Remove(QxPreviewPagePath());
    Shown shown;
    test.RunDialog([&](D& d) {
        PumpEvents();
        const int opened = d.m_nPreviewsBuilt;
        qxtest::ChooseListEntry(d, D::IDC_LIST, entry);
        PumpEvents();
        Test::RunFor(1400);
        shown.previews = d.m_nPreviewsBuilt - opened;
        if (auto* pBrowser = dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(D::IDC_BROWSER)))
            shown.location = pBrowser->GetLocationPath();
        qxtest::Click(d, IDCANCEL);
    });
    shown.movie = qxtest::ReadPreviewMovie(QxPreviewMoviePath());
    shown.page = PageText();
    return shown;
}

// The checks every preview of one object passes: one frame of the stage's
// size, the object alone as "test", a character the movie defines, the page
// naming the movie's version in the scroll form and shown by the dialog.
void ExpectObjectAlone(const Shown& shown, const CZivDoc& doc, int version, const char* versionText)
{
    EXPECT_EQ(1, shown.previews);
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().GetString();
    EXPECT_EQ(version, shown.movie.version);
    EXPECT_EQ(1, shown.movie.frames);
    EXPECT_EQ(doc.m_nMovieWidth * 20, shown.movie.width);
    EXPECT_EQ(doc.m_nMovieHeight * 20, shown.movie.height);
    EXPECT_EQ(1, shown.movie.Count("ShowFrame"));
    ASSERT_EQ(1u, shown.movie.placed.size()) << "the object alone, nothing else of the key frame";
    EXPECT_EQ("test", shown.movie.placed[0].name);
    EXPECT_TRUE(shown.movie.defined.count(shown.movie.placed[0].character));
    EXPECT_NE(shown.page.find(std::string("#version=") + versionText + "\""), std::string::npos) << shown.page;
    EXPECT_NE(shown.page.find("<param name=\"movie\" value=\"~player.swf\">"), std::string::npos);
    CString size;
    size.Format(" width=%d height=%d ", doc.m_nMovieWidth, doc.m_nMovieHeight);
    EXPECT_NE(shown.page.find(size.GetString()), std::string::npos) << shown.page;
    EXPECT_EQ(QxPreviewPagePath(), shown.location);
    EXPECT_EQ(QxPreviewPagePath(), doc.m_strPreviewPage);
}

class MotionScriptPreviewTest : public qxtest::TextEffectDialogTest<CMotionScriptDlg, kMotionScript>
{
public:
    using qxtest::TextEffectDialogTest<CMotionScriptDlg, kMotionScript>::RunDialog;
    using qxtest::TextEffectDialogTest<CMotionScriptDlg, kMotionScript>::RunFor;
};

// The script's own player version makes the movie's: a script of the first
// engine plays in version 5, one of the second in 6, one that needs
// filters in 8. The text is the sprite of its script, placed in the middle
// of the stage, and keeps no script of the preview.
TEST_F(MotionScriptPreviewTest, TheObjectPlaysAloneWithTheScriptAtItsVersion)
{
    struct Case
    {
        const char* entry;
        int version;
        const char* versionText;
    };
    const Case cases[] = {
        {"Spin", 5, "5,0,0,0"},
        {"Blur", 6, "6,0,0,0"},
        {"Displacement", 8, "8,0,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        CShapeText* pText = OpenTextWith("object_preview_", c.entry, {"Motion Scripts"}, {}, {});
        const Shown shown = PreviewOf<MotionScriptPreviewTest, CMotionScriptDlg>(*this, c.entry);
        ExpectObjectAlone(shown, *m_pDoc, c.version, c.versionText);
        ASSERT_FALSE(shown.movie.placed.empty());
        EXPECT_EQ(m_pDoc->m_nMovieWidth * 10, shown.movie.placed[0].x);
        EXPECT_EQ(m_pDoc->m_nMovieHeight * 10, shown.movie.placed[0].y);
        EXPECT_EQ(0, pText->GetMotionScriptCount());
        TearDown();
    }
}

// The rows of a picture that hold the text's blue, first and last; -1, -1
// when there is none.
std::pair<int, int> BlueRows(const QImage& picture)
{
    int first = -1, last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    return {first, last};
}

// The preview of Bounce, played in the independent player: the letters
// show, fall from above their places while the first ones bounce, and come
// to rest on one row (the script's letters keep what they need themselves,
// the preview's movie of version 5 giving its functions no closures).
TEST_F(MotionScriptPreviewTest, TheBouncePreviewShowsTheLettersFallingIntoPlace)
{
    OpenTextWith("object_preview_", "Bounce", {"Motion Scripts"}, {}, {});
    const Shown shown = PreviewOf<MotionScriptPreviewTest, CMotionScriptDlg>(*this, "Bounce");
    ASSERT_EQ(1u, shown.movie.placed.size());
    QTemporaryDir played;
    ASSERT_TRUE(played.isValid());
    const std::string movie = played.path().toStdString() + "/bounce.swf";
    std::filesystem::copy_file(QxPreviewMoviePath().GetString(), movie);
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "20,100", played.path().toStdString()));
    const auto rows = [&](int frame) {
        return BlueRows(QImage(QString::fromStdString(played.path().toStdString() + "/bounce-f" +
                                                      std::to_string(frame) + ".png")));
    };
    const std::pair<int, int> falling = rows(20), resting = rows(100);
    ASSERT_GE(resting.first, 0) << "the letters show";
    EXPECT_LT(resting.second - resting.first, 30) << "at rest on one row";
    ASSERT_GE(falling.first, 0) << "the letters show while they fall";
    EXPECT_LT(falling.first, resting.first - 10) << "a letter above its place";
}

class Effect3dPreviewTest : public qxtest::TextEffectDialogTest<CEffect3dDlg, kEffects3d>
{
public:
    using qxtest::TextEffectDialogTest<CEffect3dDlg, kEffects3d>::RunDialog;
    using qxtest::TextEffectDialogTest<CEffect3dDlg, kEffects3d>::RunFor;
};

// A 3D kind is previewed in a version-6 movie that holds the clip the
// effect's script drew, placed as "test"; the object keeps no 3D effect of
// the preview.
TEST_F(Effect3dPreviewTest, TheObjectPlaysAloneAsTheClipOfItsEffect)
{
    CShapeText* pText = OpenTextWith("object_preview_", "tossing", {"3D Scripts"}, {}, {});
    const Shown shown = PreviewOf<Effect3dPreviewTest, CEffect3dDlg>(*this, "Tossing");
    ExpectObjectAlone(shown, *m_pDoc, 6, "6,0,0,0");
    EXPECT_GE(shown.movie.Count("DefineSprite"), 1);
    EXPECT_EQ(0, pText->Get3dEffectCount());
}

} // namespace
