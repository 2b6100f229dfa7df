// Every text-effect template the program ships ("Text Effects" beside the
// program), fitted to a text as the templates dialog fits it, its key frames
// added to the movie and the movie exported: the template's objects take the
// text (letters, words or the whole), the independent reader reads the
// movie, and a few of them, played in the independent player, end on the
// text in the middle of the stage.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/PlayerRun.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

namespace {

const std::filesystem::path kShippedFolder = std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Text Effects";
const char kFittedText[] = "Hello big world";

// How a template divides a text among its objects.
enum class TemplateSplit { Letters, Words, Whole };

struct ShippedTemplate
{
    const char* name;
    TemplateSplit split;
    int layers;     // layers of objects, each given the text from its start
    bool bPlayed;   // also played in the independent player
};

const ShippedTemplate kShippedTemplates[] = {
    {"Bounce", TemplateSplit::Letters, 1, false},        {"Colour Cycle", TemplateSplit::Whole, 1, false},
    {"Drop In", TemplateSplit::Letters, 1, true},        {"Fade In Letters", TemplateSplit::Letters, 1, false},
    {"Fade In and Out", TemplateSplit::Whole, 1, false}, {"Grow", TemplateSplit::Whole, 1, false},
    {"Rise Up", TemplateSplit::Letters, 1, false},       {"Shadow Slide", TemplateSplit::Letters, 2, true},
    {"Spin Out", TemplateSplit::Letters, 1, false},      {"Wave", TemplateSplit::Letters, 1, false},
    {"Words Pop", TemplateSplit::Words, 1, false},       {"Words Slide In", TemplateSplit::Words, 1, true},
    {"Zoom Letters", TemplateSplit::Letters, 1, false},
};

class ShippedTextTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        qxtest::Messages().Clear();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        QxSetDocument(nullptr);
        m_doc.reset();
    }

    // A new document with the template fitted to the text and its key frames
    // added to the movie; the text each object that shows holds, in the
    // order of the objects.
    std::vector<std::string> Fit(const ShippedTemplate& t)
    {
        QxSetDocument(nullptr);
        m_doc.reset();
        m_doc = std::make_unique<CZivDoc>();
        QxSetDocument(m_doc.get());
        m_doc->OnNewDocument();
        m_doc->m_nSwfVersion = 8;
        m_doc->m_bCompressSwf = 0;
        const std::string path = (kShippedFolder / (std::string(t.name) + ".ziv")).string();
        m_doc->ClearTemplateSlots();
        EXPECT_EQ(1, m_doc->LoadFileForInsert(path.c_str()));
        const int first = m_doc->m_InsertOffsets[0];
        const int frames =
            m_doc->GenerateTextEffect(kFittedText, "DejaVu Sans", 400, FALSE, 0, 30, 1, 0, 0, 2, 1000, path.c_str());
        EXPECT_GT(frames, 0);
        CZivMovie* pMovie = m_doc->GetCurrentMovie();
        std::vector<std::string> shown;
        for (int i = first; i < pMovie->GetShapeParentCount(); ++i) {
            CShapeParent* pObject = pMovie->GetShapeParent(i);
            bool bShows = false;
            for (int f = 0; f < pMovie->GetAltKeyFrameCount() && !bShows; ++f)
                bShows = pMovie->m_AltKeyFrames[f]->FindShapeByParent(pObject) != nullptr;
            if (!bShows || !pObject->IsText())
                continue;
            CString text;
            pObject->GetText(text);
            shown.push_back(text.GetString());
        }
        pMovie->InsertMovieFramesAtSelection(0, frames - 1, "Add Text Effects", FALSE);
        pMovie->DeleteAltKeyFrames();
        return shown;
    }
    std::string Export(const ShippedTemplate& t)
    {
        const std::string movie = m_dir.filePath(QString(t.name).replace(' ', '_') + ".swf").toStdString();
        EXPECT_TRUE(m_doc->ExportSwf(movie.c_str(), TRUE, TRUE, FALSE)) << qxtest::Messages().Last();
        return movie;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CZivDoc> m_doc;
};

// What the objects together show, put back together as the template
// divided it. A template of two layers gives each layer the text from its
// start: each layer's letters must make the beginning of the text, and the
// answer is the shorter layer's.
std::string JoinedPieces(const std::vector<std::string>& shown, TemplateSplit split, int layers)
{
    if (split == TemplateSplit::Whole) {
        for (const std::string& piece : shown)
            if (piece != kFittedText)
                return "a piece of the text: " + piece;
        return shown.empty() ? std::string() : std::string(kFittedText);
    }
    const size_t each = shown.size() / static_cast<size_t>(layers);
    std::string shortest;
    for (size_t layer = 0; layer < static_cast<size_t>(layers); ++layer) {
        std::string joined;
        for (size_t i = layer * each; i < (layer + 1) * each; ++i) {
            if (split == TemplateSplit::Words && i > layer * each)
                joined += ' ';
            joined += shown[i];
        }
        std::string text = kFittedText;
        if (split == TemplateSplit::Letters)
            std::erase(text, ' ');
        if (text.rfind(joined, 0) != 0)
            return "layer " + std::to_string(layer) + " shows " + joined;
        shortest = layer == 0 || joined.size() < shortest.size() ? joined : shortest;
    }
    return shortest;
}

// The ink of a picture: the columns that hold a pixel not near white.
struct TemplateInk
{
    int left = -1, right = -1, pixels = 0;
};

TemplateInk TemplateInkOf(const QImage& picture)
{
    TemplateInk ink;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > 600)
                continue;
            ++ink.pixels;
            ink.left = ink.left < 0 ? x : ink.left;
            ink.right = x;
        }
    return ink;
}

TEST_F(ShippedTextTemplatesTest, EveryTemplateTakesTheTextAndExports)
{
    std::set<std::string> listed;
    for (const ShippedTemplate& t : kShippedTemplates)
        listed.insert(t.name);
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(kShippedFolder))
        if (entry.path().extension() == ".ziv")
            found.insert(entry.path().stem().string());
    EXPECT_EQ(listed, found);

    for (const ShippedTemplate& t : kShippedTemplates) {
        SCOPED_TRACE(t.name);
        const std::vector<std::string> shown = Fit(t);
        const std::string joined = JoinedPieces(shown, t.split, t.layers);
        // A letter object given a blank has nothing to show.
        std::string expected = kFittedText;
        if (t.split == TemplateSplit::Letters)
            std::erase(expected, ' ');
        EXPECT_EQ(expected, joined);
        const std::string movie = Export(t);
        const swftest::ReaderResult read = swftest::ReadWithIndependentReader(movie);
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        ASSERT_EQ(0, read.status);
        EXPECT_GT(std::atoi(read.Get("header.FrameCount").c_str()), 1);
        for (const auto& [key, value] : read.values)
            EXPECT_EQ(std::string::npos, value.find("FailingObject")) << key << "=" << value;
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last();
    }
}

// The player runs in a suite of its own, as it takes a while.
class ShippedTextTemplatesPlayTest : public ShippedTextTemplatesTest
{
};

// Played to their last frame, the movies show the text (the ink of a
// 15-character text at size 30 is wider than a hundred pixels) about the
// middle of the stage: without a main window the stage's corner is the
// canvas's origin, so the stage's middle, x 304 on the canvas, is x 304 of
// the picture.
TEST_F(ShippedTextTemplatesPlayTest, PlayedMoviesEndOnTheText)
{
    std::vector<std::string> movies;
    std::vector<std::string> names;
    std::vector<int> lastFrames;
    for (const ShippedTemplate& t : kShippedTemplates) {
        if (!t.bPlayed)
            continue;
        Fit(t);
        movies.push_back(Export(t));
        names.push_back(std::filesystem::path(movies.back()).stem().string());
        const swftest::ReaderResult read = swftest::ReadWithIndependentReader(movies.back());
        if (read.status == 3)
            GTEST_SKIP() << "python3-yaswfp is not installed";
        lastFrames.push_back(std::atoi(read.Get("header.FrameCount").c_str()));
    }
    ASSERT_FALSE(movies.empty());
    const std::string out = m_dir.filePath("played").toStdString();
    // Every movie's pictures are taken at each movie's last frame; each is
    // looked at on its own.
    std::string frames = "1";
    for (int frame : lastFrames)
        frames += "," + std::to_string(frame);
    ASSERT_EQ("", qxtest::PlayInPlayer(movies, frames, out));
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string picture = out + "/" + names[i] + "-f" + std::to_string(lastFrames[i]) + ".png";
        const TemplateInk ink = TemplateInkOf(QImage(QString::fromStdString(picture)));
        ASSERT_GT(ink.pixels, 0);
        EXPECT_GT(ink.right - ink.left, 100);
        EXPECT_NEAR(304, (ink.left + ink.right) / 2, 8);
    }
}

} // namespace
