// The exported bytes of a few small movies, kept as checksums: shapes and a
// tween; frame, button and clip scripts; sounds and a bitmap; static texts.
// Each movie is exported at versions 4 to 8 through the document's export
// entry, and the SHA-1 and size of every file must match the table below, so
// that a change to the export that alters a single byte of these files shows
// here. The same movie exported twice, or built twice in other folders,
// gives the same bytes. The texts' glyphs come from the installed
// "DejaVu Sans", so another version of that font changes the texts' rows.
//
// When a change is meant to alter the files, print today's table with
//   QX_EXPORT_CORPUS_PRINT=1 build/test_swf --gtest_filter=ExportCorpus.*
// and replace the table with it.
#include "actions/ButtonMovieControl.h"
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "bitmap_tags_support.h"
#include "common/Globals.h"
#include "import/DavBitmap.h"
#include "media/MP3Sound.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "export_hooks_kept.h"
#include "export_document.h"
#include "swf_test_support.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace exportcorpus {

// One exported file as the table keeps it.
struct Expected
{
    const char* fixture;
    int version;
    const char* sha1;
    size_t size;
};

// Today's files. A movie whose export fails at a version has the size 0.
const Expected kTable[] = {
    {"shapes", 4, "de4971954058255b74893e7a30ccd8898c1191e1", 398},
    {"shapes", 5, "26d1df95c691ade9762bbc7b535246e0698f1eb0", 398},
    {"shapes", 6, "fe5bab0f79c3045412ca2b7454baf15cf4ddd148", 398},
    {"shapes", 7, "87178498be7cc0e8dc7abaf0f919a777d09b5e9f", 398},
    {"shapes", 8, "60d5d95cc9168f0fe88c7f306f8ef6995e662b44", 404},
    {"scripts", 4, "6ddb5b0c4050d42e142396431e8f64f45622c219", 693},
    {"scripts", 5, "a7ce6ca54978939e7927c385c2d35148f43b4719", 693},
    {"scripts", 6, "354a52dcf09136eeb8ac9dffea4fa7ae4568bfe3", 705},
    {"scripts", 7, "a742140a9cc77de2519c9ef988fed18d2cff73bc", 705},
    {"scripts", 8, "1ae2225cb5a004c2bd4abde0f41e816c6ffed65b", 711},
    {"media", 4, "2ec8299a83a61582a2d59cf81dec43b8fb92a943", 3338},
    {"media", 5, "8f71be78aadfeeaf6227306f2decf28a53e96364", 3338},
    {"media", 6, "c8b40406f8ab48bdf017a1bd75bef7c2d3f52c5d", 3338},
    {"media", 7, "072bdb69592a1d9cc607d2036488d84bc56d87f5", 3338},
    {"media", 8, "689341ff4d78f45ee8655e6543cae563dd6231f3", 3344},
    {"texts", 4, "d183927c9d104aed69e01acaf6a1ee15b37f03b0", 1229},
    {"texts", 5, "620454c86ef8acb8ab26d8f164a2c33090eece0a", 1229},
    {"texts", 6, "7dc1a43799854a2be44b2e03ce93c5cfad5a8a65", 1244},
    {"texts", 7, "b3aeb7575a06c1e8961b47e502622f3ebedb8bb3", 1244},
    {"texts", 8, "28cd51649c33b4281e3004c196ba10bf4d199086", 1250},
};

const char* const kFixtures[] = {"shapes", "scripts", "media", "texts"};
const int kVersions[] = {4, 5, 6, 7, 8};

std::string Sha1(const std::vector<BYTE>& bytes)
{
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().toStdString();
}

// A document holding one of the movies, with the media files it names in a
// folder of its own.
class Corpus
{
public:
    explicit Corpus(const std::string& fixture)
    {
        QxMainWindow() = QxMainWindowState();
        doc = swftest::NewEmptyExportDocument();
        ok = doc != nullptr;
        if (!ok)
            return;
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        movie = doc->GetMainMovie();
        if (fixture == "shapes")
            BuildShapes();
        else if (fixture == "scripts")
            BuildScripts();
        else if (fixture == "media")
            BuildMedia();
        else if (fixture == "texts")
            BuildTexts();
        else
            ok = false;
    }
    ~Corpus() { QxSetDocument(nullptr); }

    // The file exported at the version, empty when the export failed.
    std::vector<BYTE> Export(int version)
    {
        doc->m_nSwfVersion = version;
        const std::string path = folder.File("movie.swf");
        std::filesystem::remove(path);
        if (!doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE))
            return {};
        return swftest::ReadAll(path);
    }

    bool ok = true;

private:
    void MakeKeyFrames(CZivMovie* pMovie, const std::vector<int>& tweens)
    {
        for (int t : tweens) {
            pMovie->AppendNewKeyFrame();
            pMovie->GetKeyFrame(pMovie->GetKeyFrameCount() - 1)->SetTweenCountRaw(t);
        }
    }
    // A rectangle of its own definition at (x, y) in every key frame of the
    // movie, moved by dx in each later key frame.
    void AddRect(CZivMovie* pMovie, const char* name, float x, float y, float dx, COLORREF fill)
    {
        auto* pParent = new NSidedShape(name, 1);
        pMovie->AddShapeParent(pParent);
        ShapeByFrame* pFirst = nullptr;
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            ShapeByFrame* pShape = nullptr;
            if (pFirst) {
                pShape = pFirst->CloneFrame();
            } else {
                pShape = pFirst = new NSidedByFrame(pParent, fill, 1, RGB(0, 0, 0), 1);
                for (auto [px, py] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
                    pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
            }
            pShape->SetXTranslate(x + dx * static_cast<float>(k));
            pShape->SetYTranslate(y);
            pMovie->GetKeyFrame(k)->AddShape(pShape);
        }
    }

    // A still rectangle and a moving one over key frames of 4, 0 and 6 tweens.
    void BuildShapes()
    {
        MakeKeyFrames(movie, {4, 0, 6});
        AddRect(movie, "still", 10, 20, 0, RGB(255, 0, 0));
        AddRect(movie, "mover", 40, 200, 120, RGB(0, 128, 255));
    }

    // A frame script with a label, a button with two handlers and a clip
    // with two clip events.
    void BuildScripts()
    {
        MakeKeyFrames(movie, {0, 0});
        AddRect(movie, "box", 40, 30, 0, RGB(255, 0, 0));
        movie->GetKeyFrame(0)->SetName("intro");
        movie->GetKeyFrame(0)->AddAction(new CActionScripting(
            "stop();\r\nx = _alpha + 1;\r\nif (x > 3) {\r\n  y = \"big\";\r\n} else {\r\n  y = \"small\";\r\n}\r\n"));
        movie->GetKeyFrame(1)->AddAction(new CPlayMovie);

        auto* pButton = new CShapeButton("knob");
        pButton->InitMovie(doc.get());
        pButton->AssignNextLevelIn(movie);
        doc->AddShapeParent(pButton);
        MakeKeyFrames(pButton->GetClipMovie(), {0});
        AddRect(pButton->GetClipMovie(), "face", 0, 0, 0, RGB(0, 200, 0));
        pButton->AddAction(new CBtnActionScripting(
            "on (press) {\r\n  play();\r\n}\r\non (release, rollOver) {\r\n  n = n + 2;\r\n}\r\n"));
        movie->GetKeyFrame(0)->AddShape(new CButtonByFrame(pButton));

        auto* pClip = new CShapeSprite("spinner");
        pClip->InitMovie(doc.get());
        pClip->AssignNextLevelIn(movie);
        doc->AddShapeParent(pClip);
        MakeKeyFrames(pClip->GetClipMovie(), {3, 0});
        AddRect(pClip->GetClipMovie(), "blade", 0, 0, 30, RGB(200, 0, 200));
        pClip->AddAction(new CSpriteActionScripting(
            "onClipEvent (load) {\r\n  n = 0;\r\n}\r\nonClipEvent (enterFrame) {\r\n  n = n + 1;\r\n"
            "  if (n > 10) {\r\n    n = 0;\r\n  }\r\n}\r\n"));
        auto* pPlaced = new CSpriteByFrame(pClip);
        pPlaced->SetXTranslate(200);
        pPlaced->SetYTranslate(150);
        movie->GetKeyFrame(0)->AddShape(pPlaced);
    }

    // A WAV and an MP3 sound, the WAV started by the first key frame, and a
    // bitmap of the movie.
    void BuildMedia()
    {
        MakeKeyFrames(movie, {0, 0});
        AddRect(movie, "box", 40, 30, 0, RGB(255, 0, 0));
        doc->m_bLoadDefinitionsFirst = 1;
        mediatest::WavFormat format;
        format.frames = 3000;
        const std::string wav = folder.File("tone.wav");
        mediatest::WriteBytes(wav, mediatest::MakeWav(format, mediatest::Tone(8000, 500, format.rate)));
        const std::string mp3 = folder.File("music.mp3");
        mediatest::WriteBytes(mp3, mediatest::MakeMpeg1Mp3(4));
        auto* pWav = new CWavSound(wav.c_str());
        pWav->AddRef();
        movie->AddSound(pWav);
        movie->GetKeyFrame(0)->AddSound(pWav);
        auto* pMp3 = new CMP3Sound(mp3.c_str());
        pMp3->AddRef();
        movie->AddSound(pMp3);
        const std::string png = folder.File("alpha_4x2.png");
        std::filesystem::copy_file(std::string(QX_SOURCE_DIR) + "/tests/data/media/alpha_4x2.png", png);
        auto* pBitmap = new CDavBitmap(png.c_str());
        pBitmap->AddRef();
        movie->AddShapeBitmap(pBitmap);
    }

    // Static texts in one font, one with a drop shadow, and a second key
    // frame.
    void BuildTexts()
    {
        MakeKeyFrames(movie, {0, 0});
        auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
        doc->AddFont(pFont);
        const char* texts[] = {"Hello", "Caf\xC3\xA9 two\r\nlines"};
        for (size_t i = 0; i < std::size(texts); ++i) {
            LOGFONT logFont = QxDesignLogFont(*pFont);
            ok = ok && QxCreateGlyphs(doc.get(), logFont, pFont, texts[i], 0);
            pFont->MeasureLineHeight();
            auto* pText = new CShapeText(texts[i], texts[i], pFont, 24, 0);
            pText->AssignNextLevelIn(movie);
            movie->AddShapeParent(pText);
            if (i == 1) {
                pText->SetShadow(TRUE);
                pText->SetShadowColor(RGB(90, 90, 90));
                pText->SetShadowTransparency(128);
            }
            auto* pShape = new CTextByFrame(pText, RGB(20, 40, 200), 0, 0, 1);
            pShape->SetXTranslate(40);
            pShape->SetYTranslate(60 + 80 * static_cast<float>(i));
            ok = ok && movie->GetKeyFrame(0)->AddShape(pShape);
        }
    }

    swftest::ScratchFolder folder;
    std::unique_ptr<CZivDoc> doc;
    CZivMovie* movie = nullptr;
};

class ExportCorpus : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;

    void SetUp() override
    {
        // Other tests of this program may have emptied or replaced the hooks.
        QxInstallMediaExportHooks();
        QxInstallSymbolExportHooks();
        QxInstallFontExportHooks();
        QxInstallClipExportHooks();
        QxInstallPreloaderExportHooks();
        qxtest::Messages().Clear();
    }
};

// A movie exported twice gives the same bytes, and so does the same movie
// built again in another document with its files in another folder.
TEST_F(ExportCorpus, ExportingAgainGivesTheSameBytes)
{
    for (const char* fixture : kFixtures) {
        Corpus first(fixture);
        ASSERT_TRUE(first.ok) << fixture;
        std::vector<std::vector<BYTE>> files;
        for (int version : kVersions) {
            files.push_back(first.Export(version));
            EXPECT_FALSE(files.back().empty()) << fixture << " at version " << version << " was not exported";
        }
        for (size_t v = 0; v < std::size(kVersions); ++v)
            EXPECT_TRUE(first.Export(kVersions[v]) == files[v])
                << fixture << " at version " << kVersions[v] << " exported a second time";
        Corpus second(fixture);
        ASSERT_TRUE(second.ok) << fixture;
        for (size_t v = 0; v < std::size(kVersions); ++v)
            EXPECT_TRUE(second.Export(kVersions[v]) == files[v])
                << fixture << " at version " << kVersions[v] << " built a second time";
    }
}

// Every movie at every version gives the file of the table.
TEST_F(ExportCorpus, ExportedBytesMatchTheTable)
{
    const bool print = std::getenv("QX_EXPORT_CORPUS_PRINT") != nullptr;
    size_t checked = 0;
    for (const char* fixture : kFixtures) {
        Corpus corpus(fixture);
        ASSERT_TRUE(corpus.ok) << fixture;
        for (int version : kVersions) {
            const std::vector<BYTE> bytes = corpus.Export(version);
            const std::string sha1 = bytes.empty() ? std::string() : Sha1(bytes);
            if (print)
                std::printf("    {\"%s\", %d, \"%s\", %zu},\n", fixture, version, sha1.c_str(), bytes.size());
            const Expected* pExpected = nullptr;
            for (const Expected& e : kTable)
                if (fixture == std::string(e.fixture) && e.version == version)
                    pExpected = &e;
            if (!pExpected) {
                ADD_FAILURE() << fixture << " at version " << version << " has no entry in the table";
                continue;
            }
            ++checked;
            EXPECT_EQ(bytes.size(), pExpected->size) << fixture << " at version " << version;
            EXPECT_EQ(sha1, pExpected->sha1) << fixture << " at version " << version;
        }
    }
    EXPECT_EQ(checked, std::size(kTable));
}

} // namespace exportcorpus
