// File > Insert from Animation Libraries > Text Effects Templates... with the
// templates the program ships, as the author uses it: the text typed, a
// template chosen, its preview built and Add pressed; the inserted key
// frames looked at, the movie exported through File > Export/Publish Movie
// > As SWF, read by the independent reader and played.
#include "effects/dialogs/TemplateDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/SystemInfo.h"
#include "support/DialogControls.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace text_templates_file_menu_test {

using namespace qxtest;
using D = CTemplateDlg;

constexpr UINT kTemplatesMenuEntry = 32951, kExportSwfCommand = 4000;
const std::filesystem::path kShippedFolder = std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Text Effects";

class TemplatesFileMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        NewWindow();
    }
    // A program window with a new document of version 8, written plain; the
    // template folder is the shipped one, the outdated-library notice was
    // asked not to come again, and the interface's face (the dialog's first
    // choice of face) is the system's, as the program takes it at its start.
    void NewWindow()
    {
        m_pWindow.reset();
        m_pWindow = std::make_unique<ProgramWindow>(QX_SKILL_ADVANCED);
        CZivApp* pApp = QxGetZivApp();
        if (!m_bSaved) {
            m_SavedFolder = pApp->m_strTextEffectsFolder;
            m_bSavedNotice = pApp->bDontShowTextLibAgain;
            m_SavedUiFont = pApp->m_strUiFontName;
            m_bSaved = true;
        }
        pApp->m_strTextEffectsFolder = kShippedFolder.string().c_str();
        pApp->bDontShowTextLibAgain = 1;
        if (const CString face = GetMessageFontFaceName(); !face.IsEmpty())
            pApp->m_strUiFontName = face;
        Doc()->m_nSwfVersion = 8;
        Doc()->m_bCompressSwf = 0;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp(); pApp && m_bSaved) {
            pApp->m_strTextEffectsFolder = m_SavedFolder;
            pApp->bDontShowTextLibAgain = m_bSavedNotice;
            pApp->m_strUiFontName = m_SavedUiFont;
        }
        m_pWindow.reset();
    }
    CZivDoc* Doc() const { return m_pWindow->Doc(); }
    CZivMovie* Movie() const { return Doc()->GetCurrentMovie(); }

    // The command chosen in the File menu; the text typed, the template
    // chosen (its preview built), the X offset typed when one is given; then
    // Add.
    void Insert(const char* templateName, const char* text, const char* xOffset = nullptr)
    {
        int previews = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            ASSERT_EQ(D::IDD, d.GetTemplateID());
            auto& dlg = static_cast<D&>(d);
            auto* pText = qobject_cast<QLineEdit*>(d.GetDlgItem(D::IDC_TEXT)->GetWidget());
            ASSERT_NE(nullptr, pText);
            pText->setText(QString::fromUtf8(text));
            PumpEvents();
            ChooseListEntry(d, D::IDC_TEMPLATES, templateName);
            PumpEvents();
            // The offset typed and Add pressed at once, before the
            // preview's delay is over.
            if (xOffset)
                d.SetDlgItemText(D::IDC_X_OFFSET, xOffset);
            previews = dlg.m_nPreviewsBuilt;
            Click(d, D::kAdd);
        });
        ASSERT_TRUE(m_pWindow->ChooseMenu(kTemplatesMenuEntry));
        CDialog::SetModalDriver(nullptr);
        EXPECT_GE(previews, 1);
        EXPECT_EQ(0, Movie()->GetAltKeyFrameCount());
    }
    // The movie exported through the File menu; the file's path.
    std::string Export(const char* name)
    {
        const std::string path = m_dir.filePath(name).toStdString();
        Choosers().QueuePath(path.c_str());
        EXPECT_TRUE(m_pWindow->ChooseMenu(kExportSwfCommand));
        EXPECT_TRUE(std::filesystem::exists(path)) << Messages().Last();
        return path;
    }
    // The texts of the shapes of a key frame, in their order.
    static std::vector<std::string> Texts(CKeyFrame* pFrame)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            CString text;
            pFrame->GetShape(i)->GetParentShape()->GetText(text);
            texts.emplace_back(text.GetString());
        }
        return texts;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramWindow> m_pWindow;
    CString m_SavedFolder;
    CString m_SavedUiFont;
    BOOL m_bSavedNotice = 0;
    bool m_bSaved = false;
};

// The ink's middle of a key frame: its pieces' bounds on the stage, those
// that cover nothing left out.
int InkMiddle(CKeyFrame* pFrame)
{
    int least = INT_MAX, greatest = INT_MIN;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        CRect r;
        pFrame->GetShape(i)->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        if (r.IsRectEmpty())
            continue;
        least = std::min(least, static_cast<int>(r.left));
        greatest = std::max(greatest, static_cast<int>(r.right));
    }
    return (least + greatest) / 2;
}

// A text with blanks, letter by letter, word by word and whole: the ink of
// the last inserted key frame stands on the middle of the stage, moved by
// the X offset typed (a blank letter covers nothing and does not count).
TEST_F(TemplatesFileMenuTest, TheInsertedInkIsCentredOnTheStage)
{
    struct Case
    {
        const char* templateName;
        const char* text;
        const char* xOffset;
        int middle;
    } cases[] = {
        {"Drop In", "Hello big world", nullptr, 304},
        {"Drop In", "Hello big world", "-40", 264},
        {"Words Pop", "one two three", "25", 329},
        {"Grow", "A whole line", nullptr, 304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + " " + c.text);
        NewWindow();
        Insert(c.templateName, c.text, c.xOffset);
        ASSERT_GT(Movie()->GetKeyFrameCount(), 1);
        EXPECT_NEAR(c.middle, InkMiddle(Movie()->GetKeyFrame(Movie()->GetKeyFrameCount() - 1)), 1);
    }
}

// "Shadow Slide" is two layers of three letters, a grey shadow under blue
// letters. A text of 15 characters repeats each layer on its own: every
// inserted key frame holds the whole text in the shadow layer and again in
// the letter layer, each shadow 4 pixels right of and below its letter.
TEST_F(TemplatesFileMenuTest, ALongTextFillsBothLayersOfATwoLayerTemplate)
{
    const std::string text = "Layered letters";
    Insert("Shadow Slide", text.c_str());
    const int frames = Movie()->GetKeyFrameCount();
    ASSERT_GE(frames, 3);
    // A blank letter's object holds no text.
    std::vector<std::string> letters;
    for (char c : text)
        letters.push_back(c == ' ' ? std::string() : std::string(1, c));
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE(f);
        CKeyFrame* pFrame = Movie()->GetKeyFrame(f);
        ASSERT_EQ(2 * static_cast<int>(text.size()), pFrame->GetShapeCount());
        const std::vector<std::string> shown = Texts(pFrame);
        const std::vector<std::string> shadows(shown.begin(), shown.begin() + static_cast<long>(text.size()));
        const std::vector<std::string> fronts(shown.begin() + static_cast<long>(text.size()), shown.end());
        EXPECT_EQ(letters, shadows);
        EXPECT_EQ(letters, fronts);
        if (f != frames - 1)
            continue;
        for (size_t i = 0; i < text.size(); ++i) {
            ShapeByFrame* pShadow = pFrame->GetShape(static_cast<int>(i));
            ShapeByFrame* pFront = pFrame->GetShape(static_cast<int>(i + text.size()));
            EXPECT_NEAR(4.0f, pShadow->GetX() - pFront->GetX(), 0.01f) << i;
            EXPECT_NEAR(4.0f, pShadow->GetY() - pFront->GetY(), 0.01f) << i;
        }
    }
}

// The letters of a movie of one-letter texts as the independent reader finds
// them: for each text colour ("r,g,b"), the letters of the texts placed, in
// the order of their depths. The glyphs' codes come from the font's code
// table (its DefineFontInfo, which the reader leaves raw: font id, name
// length and name, flags, in the second form a language byte, then one
// two-byte code per glyph).
std::map<std::string, std::string> PlacedLettersByColour(const swftest::ReaderResult& read)
{
    std::vector<int> codes;
    for (const auto& [key, value] : read.values) {
        if (key.find(".raw_payload") == std::string::npos || value.size() < 8)
            continue;
        std::vector<int> bytes;
        for (size_t i = 0; i + 1 < value.size(); i += 2)
            bytes.push_back(std::stoi(value.substr(i, 2), nullptr, 16));
        const size_t nameEnd = 3 + static_cast<size_t>(bytes[2]);
        if (nameEnd >= bytes.size() || (bytes[nameEnd] & 1) == 0)
            continue;
        // The second form of the record has a language byte after the flags.
        const size_t first = nameEnd + 1 + (bytes.size() - nameEnd - 1) % 2;
        codes.clear();
        for (size_t i = first; i + 1 < bytes.size(); i += 2)
            codes.push_back(bytes[i] | (bytes[i + 1] << 8));
    }
    std::map<std::string, std::pair<std::string, char>> texts;   // character id: colour and letter
    std::map<int, std::string> placed;                           // depth: character id
    for (int t = 0;; ++t) {
        const std::string tag = "tag[" + std::to_string(t) + "].";
        const auto it = read.values.lower_bound(tag);
        if (it == read.values.end() || it->first.rfind(tag, 0) != 0)
            break;
        const std::string glyph = read.Get(tag + "TextRecords[0].GlyphEntries[0].GlyphIndex");
        if (glyph != "<none>") {
            const std::string colour = read.Get(tag + "TextRecords[0].TextColor[0]") + ","
                                       + read.Get(tag + "TextRecords[0].TextColor[1]") + ","
                                       + read.Get(tag + "TextRecords[0].TextColor[2]");
            const size_t index = static_cast<size_t>(std::atoi(glyph.c_str()));
            texts[read.Get(tag + "CharacterID")] = {colour, index < codes.size() ? static_cast<char>(codes[index]) : '?'};
        }
        const std::string character = read.Get(tag + "CharacterId");
        if (character != "<none>")
            placed[std::atoi(read.Get(tag + "Depth").c_str())] = character;
    }
    std::map<std::string, std::string> letters;
    for (const auto& [depth, character] : placed)
        if (const auto it = texts.find(character); it != texts.end())
            letters[it->second.first] += it->second.second;
    return letters;
}

// The player runs in a suite of its own, as it takes a while.
class TemplatesFileMenuPlayTest : public TemplatesFileMenuTest
{
};

// The two-layer template fitted to a long text, exported and read by the
// independent reader: the grey shadows and the blue letters each place every
// letter of the text (a blank has none). Played to its end, the shadows
// reach as far as the letters, and the text stands in the middle of the
// stage.
TEST_F(TemplatesFileMenuPlayTest, ALongTwoLayerTextExportsAndPlaysInFull)
{
    Insert("Shadow Slide", "Layered letters");
    const std::string movie = Export("layers.swf");
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(movie);
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(0, read.status);
    const std::map<std::string, std::string> letters = PlacedLettersByColour(read);
    EXPECT_EQ((std::map<std::string, std::string>{{"0,70,170", "Layeredletters"}, {"120,120,120", "Layeredletters"}}),
              letters);

    const int last = std::atoi(read.Get("header.FrameCount").c_str());
    const std::string out = m_dir.filePath("played").toStdString();
    ASSERT_EQ("", PlayInPlayer({movie}, std::to_string(last), out));
    const QImage picture(QString::fromStdString(out + "/layers-f" + std::to_string(last) + ".png"));
    ASSERT_FALSE(picture.isNull());
    // The columns of blue ink, and of the shadows' grey.
    int blueLeft = INT_MAX, blueRight = INT_MIN, greyLeft = INT_MAX, greyRight = INT_MIN;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (c.blue() > c.red() + 80) {
                blueLeft = std::min(blueLeft, x);
                blueRight = std::max(blueRight, x);
            } else if (std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 && c.red() < 230) {
                greyLeft = std::min(greyLeft, x);
                greyRight = std::max(greyRight, x);
            }
        }
    ASSERT_GT(blueRight - blueLeft, 200);
    EXPECT_NEAR(blueRight - blueLeft, greyRight - greyLeft, 8);
    EXPECT_NEAR(Doc()->m_nMovieWidth / 2, (blueLeft + blueRight) / 2, 6);
}

} // namespace text_templates_file_menu_test
