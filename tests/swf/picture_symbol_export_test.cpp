// A picture imported with File > Import... and made a symbol with Convert to
// Symbol (the properties panel's command), or put in a movie clip (Convert
// to Movie Clip, or imported inside a clip's own timeline after Add Movie
// Clip, plain or made a symbol there), exported as SWF through the File
// menu and played in the tests' player, shows where and as the canvas shows
// it, filled as the plain picture is.
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/CoverageProfile.h"
#include "support/ImageImportWindow.h"
#include "support/NewDocument.h"
#include "support/PaletteWindow.h"
#include "support/PictureFixture.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace picture_symbol_export
{
namespace fs = std::filesystem;

constexpr UINT kConvertToSymbol = 508, kExportMovieSwf = 4000;
constexpr UINT kAddClip = 33082, kConvertToClip = 33081, kExitClip = 703;
constexpr int kWidth = 200, kHeight = 100;

class PictureSymbolExport : public qxtest::PaletteWindowTest
{
protected:
    void ImportThroughMenu(const std::string& path) { qxtest::ImportImageThroughMenu(*m_w, path.c_str()); }

    QTemporaryDir m_dir;
};

// The bitmap fill of each DefineShape3 and where each PlaceObject2 puts its
// character: the fill's bitmap, terms and translation, and the placement's
// translation, by character id.
struct Fill
{
    int type = 0;
    int bitmap = 0;
    int terms[4] = {};
    int tx = 0, ty = 0;
};
struct Read
{
    std::map<int, Fill> fills;
    std::map<int, std::pair<int, int>> placed;
    std::map<int, int> placedInClip;   // character: the clip's id
};

void ReadMatrix(swftest::BitReader& bits, int terms[4], int& tx, int& ty)
{
    terms[0] = terms[3] = 65536;
    terms[1] = terms[2] = 0;
    if (bits.U(1)) {
        const int n = static_cast<int>(bits.U(5));
        terms[0] = bits.S(n);
        terms[3] = bits.S(n);
    }
    if (bits.U(1)) {
        const int n = static_cast<int>(bits.U(5));
        terms[1] = bits.S(n);
        terms[2] = bits.S(n);
    }
    const int n = static_cast<int>(bits.U(5));
    tx = bits.S(n);
    ty = bits.S(n);
}

Read ReadMovie(const std::string& path)
{
    std::vector<BYTE> file = swftest::ReadAll(path);
    if (file.size() > 8 && file[0] == 'C') {
        // The compressed body, with the length qUncompress looks for first.
        const size_t size = file[4] | file[5] << 8 | file[6] << 16 | static_cast<size_t>(file[7]) << 24;
        QByteArray packed;
        for (int shift = 24; shift >= 0; shift -= 8)
            packed.append(static_cast<char>((size - 8) >> shift & 0xFF));
        packed.append(reinterpret_cast<const char*>(file.data() + 8), static_cast<qsizetype>(file.size() - 8));
        const QByteArray body = qUncompress(packed);
        file.resize(8);
        file.insert(file.end(), body.begin(), body.end());
    }
    Read read;
    int terms[4];
    for (const swftest::SwfTag& tag : swftest::TagListOf(file)) {
        const BYTE* b = tag.body.data();
        if (tag.code == 32 && tag.body.size() > 8) {
            swftest::BitReader bits(b + 2, tag.body.size() - 2);
            const int n = static_cast<int>(bits.U(5));
            for (int i = 0; i < 4; ++i)
                bits.S(n);
            const size_t at = 2 + bits.BytePosition();
            if (b[at] < 1 || (b[at + 1] != 0x40 && b[at + 1] != 0x41))
                continue;
            Fill fill;
            fill.type = b[at + 1];
            fill.bitmap = b[at + 2] | b[at + 3] << 8;
            swftest::BitReader matrix(b + at + 4, tag.body.size() - at - 4);
            ReadMatrix(matrix, fill.terms, fill.tx, fill.ty);
            read.fills[b[0] | b[1] << 8] = fill;
        } else if (tag.code == 26 && tag.body.size() > 5 && (b[0] & 2) && (b[0] & 4)) {
            swftest::BitReader matrix(b + 5, tag.body.size() - 5);
            std::pair<int, int> at;
            ReadMatrix(matrix, terms, at.first, at.second);
            read.placed[b[3] | b[4] << 8] = at;
        } else if (tag.code == 39 && tag.body.size() > 4) {
            // The characters the clip's own timeline places.
            for (size_t at = 4; at + 2 <= tag.body.size();) {
                const int head = b[at] | b[at + 1] << 8;
                size_t length = head & 0x3F;
                at += 2;
                if (length == 0x3F && at + 4 <= tag.body.size()) {
                    length = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<size_t>(b[at + 3]) << 24;
                    at += 4;
                }
                if (head >> 6 == 26 && length > 4 && at + length <= tag.body.size() && (b[at] & 2))
                    read.placedInClip[b[at + 3] | b[at + 4] << 8] = b[0] | b[1] << 8;
                at += length;
            }
        }
    }
    return read;
}

// A 24 x 24 picture imported six times: twice made a symbol (one moved to
// (20, 20), one grown to 1.5 times at (80, 30)), once left a plain picture
// at (140, 20), and three times in a movie clip below them: converted to
// one at (20, 70), imported inside a new clip's own timeline at (140, 70),
// and made a symbol inside one at (80, 72) (the canvas showed that one's
// picture where the clip's origin is, half a picture right of and below
// its outline). In the SWF movie the picture's colour covers
// the rows and columns the canvas shows it on: each line's weight within
// half the picture's width and a pixel of the canvas's, and so does its
// area (a drawing written in its body colour, white, shows none of it; a
// clip without its picture leaves 24 out of each of its lines). The
// drawing of the unscaled symbol is filled with the plain picture's bitmap
// under the plain picture's fill matrix: the same terms, and its origin as
// far from the symbol's corner as the plain picture's from its corner. The
// independent reader finds each clip's timeline placing a drawing filled
// with a bitmap the file defines, and each clip placed on the stage.
TEST_F(PictureSymbolExport, APictureMadeASymbolOrPutInAClipShowsInTheSwfMovieAsOnTheCanvas)
{
    if (!fs::exists("/usr/bin/chromium"))
        GTEST_SKIP() << "needs chromium (./setup installs it)";
    CZivDoc* doc = Doc();
    doc->m_nMovieWidth = kWidth;
    doc->m_nMovieHeight = kHeight;
    doc->m_crBackground = RGB(255, 255, 255);
    doc->m_strProjectFolder = (m_dir.path().toStdString() + "/project/").c_str();
    f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
    POINT corner = {0, 0};
    ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(corner));
    const float left = corner.x / 20.0f, top = corner.y / 20.0f;

    const QRgb colour = qRgb(0, 60, 120);
    const fs::path file = fs::path(m_dir.path().toStdString()) / "project" / "picture.png";
    ASSERT_TRUE(qxtest::WritePicture(file, colour, 24, 24));

    // How the author made each: a plain picture, a symbol, a clip by Convert
    // to Movie Clip, a picture or a symbol in a clip made by Add Movie Clip.
    enum class Made { Picture, Symbol, Converted, InClip, SymbolInClip };
    struct Placed
    {
        float x, y, scale;
        Made made;
    };
    const Placed placed[] = {{20, 20, 1.0f, Made::Symbol},  {80, 30, 1.5f, Made::Symbol},
                             {140, 20, 1.0f, Made::Picture}, {20, 70, 1.0f, Made::Converted},
                             {140, 70, 1.0f, Made::InClip},  {80, 72, 1.0f, Made::SymbolInClip}};
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    for (const Placed& p : placed) {
        SCOPED_TRACE(static_cast<int>(p.made));
        const int before = pFrame->GetShapeCount();
        const bool bInClip = p.made == Made::InClip || p.made == Made::SymbolInClip;
        if (bInClip) {
            ASSERT_TRUE(m_w->ChooseMenu(kAddClip));
        }
        CKeyFrame* pImportFrame = doc->GetCurrentMovie()->GetKeyFrame(0);
        ImportThroughMenu(file.string());
        ASSERT_GE(pImportFrame->GetShapeCount(), 1) << qxtest::Messages().Texts();
        ShapeByFrame* pPicture = pImportFrame->GetShape(pImportFrame->GetShapeCount() - 1);
        if (p.made == Made::Symbol || p.made == Made::SymbolInClip) {
            // The properties panel's "Is a symbol" row posts the command.
            f->SendMessage(WM_COMMAND, kConvertToSymbol, 0);
            qxtest::PumpEvents();
            pPicture = pImportFrame->GetShape(pImportFrame->GetShapeCount() - 1);
            ASSERT_NE(nullptr, dynamic_cast<CNonTextByFrame*>(pPicture));
        }
        ASSERT_NE(nullptr, pPicture->GetParentShape()->GetShapeBitmap());
        if (p.made == Made::Converted) {
            ASSERT_TRUE(m_w->ChooseMenu(kConvertToClip));
        }
        if (bInClip) {
            QAction* pBack = qxtest::FindBarButton(f->m_pSpriteBar, kExitClip);
            ASSERT_NE(nullptr, pBack);
            pBack->trigger();
            qxtest::PumpEvents();
            ASSERT_EQ(doc->GetMainMovie(), doc->GetCurrentMovie());
        }
        ASSERT_EQ(before + 1, pFrame->GetShapeCount()) << qxtest::Messages().Texts();
        ShapeByFrame* pShape = pFrame->GetShape(pFrame->GetShapeCount() - 1);
        ASSERT_EQ(p.made == Made::Symbol, dynamic_cast<CNonTextByFrame*>(pShape) != nullptr);
        ASSERT_EQ(p.made == Made::Converted || bInClip, pShape->IsClipLike() != 0);
        if (pShape->IsClipLike()) {
            // The clip's own timeline holds the picture with a bitmap of the
            // clip's.
            CZivMovie* pClip = pShape->GetParentShape()->GetClipMovie();
            ASSERT_NE(nullptr, pClip);
            ASSERT_EQ(1, pClip->GetKeyFrame(0)->GetShapeCount());
            EXPECT_NE(nullptr, pClip->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetShapeBitmap());
            EXPECT_EQ(1, pClip->GetShapeBitmapCount());
        } else {
            ASSERT_NE(nullptr, pShape->GetParentShape()->GetShapeBitmap());
        }
        pShape->SetScaleX(p.scale);
        pShape->SetScaleY(p.scale);
        float l = 0, t = 0, r = 0, b = 0;
        pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        pShape->MoveBy(left + p.x - l, top + p.y - t);
        if (p.made == Made::Picture) {
            pShape->SetBitmapTx(left + p.x);
            pShape->SetBitmapTy(top + p.y);
        }
        pShape->Deselect();
    }

    const std::string folder = m_dir.path().toStdString();
    const QImage canvas = PlayOnceCaptures(folder + "/canvas-", 1)[0].convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(canvas.isNull());
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportMovieSwf, folder + "/pictures.swf");
    ASSERT_TRUE(fs::exists(movie)) << qxtest::Messages().Texts();
    ASSERT_EQ("", qxtest::PlayInPlayer({movie}, "1", folder + "/played"));
    const QImage shown =
        QImage(QString::fromStdString(folder + "/played/pictures-f1.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(canvas.size(), shown.size());

    const qxtest::CoverageProfile a = qxtest::CoverageOf(canvas, qRed(colour), qGreen(colour), qBlue(colour)),
                                 b = qxtest::CoverageOf(shown, qRed(colour), qGreen(colour), qBlue(colour));
    auto sum = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    const double area = 24.0 * 24 * 5 + 36.0 * 36;
    EXPECT_NEAR(area, sum(a.rows), 0.05 * area) << "on the canvas";
    const double tolerance = 24 / 2.0 + 1.0;
    EXPECT_EQ("", qxtest::LinesApart(a.rows, b.rows, tolerance)) << "rows: canvas/SWF";
    EXPECT_EQ("", qxtest::LinesApart(a.cols, b.cols, tolerance)) << "columns: canvas/SWF";
    // The area of the rows above the clips' and of theirs.
    const auto band = [](const std::vector<double>& rows, size_t from, size_t to) {
        return std::accumulate(rows.begin() + static_cast<std::ptrdiff_t>(from),
                               rows.begin() + static_cast<std::ptrdiff_t>(std::min(to, rows.size())), 0.0);
    };
    EXPECT_NEAR(band(a.rows, 0, 68), band(b.rows, 0, 68), tolerance) << "the area above the clips";
    EXPECT_NEAR(band(a.rows, 68, a.rows.size()), band(b.rows, 68, b.rows.size()), tolerance) << "the clips' area";

    // The fills, by where their shapes stand: the unscaled symbol at
    // (20, 20), the plain picture at (140, 20), in twips of the stage; the
    // drawings in clips stand in their clips' timelines.
    const Read read = ReadMovie(movie);
    const Fill* pSymbol = nullptr;
    const Fill* pPlain = nullptr;
    std::pair<int, int> symbolAt, plainAt;
    for (const auto& [character, fill] : read.fills) {
        const auto at = read.placed.find(character);
        if (at == read.placed.end()) {
            EXPECT_EQ(1u, read.placedInClip.count(character)) << character;
            continue;
        }
        // A placed drawing stands at its corner; a plain shape at the stage's.
        if (at->second == std::pair{400, 400})
            pSymbol = &fill, symbolAt = at->second;
        else if (at->second == std::pair{0, 0})
            pPlain = &fill, plainAt = {2800, 400};
    }
    ASSERT_NE(nullptr, pSymbol);
    ASSERT_NE(nullptr, pPlain);
    EXPECT_EQ(pPlain->bitmap, pSymbol->bitmap);
    // One picture over its own rectangle is clipped, not repeated: the
    // player's smoothing would carry its opposite edges into its edges.
    EXPECT_EQ(0x41, pPlain->type);
    EXPECT_EQ(0x41, pSymbol->type);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pPlain->terms[i], pSymbol->terms[i]) << i;
    EXPECT_EQ(pPlain->tx - plainAt.first, pSymbol->tx + symbolAt.first - 400);
    EXPECT_EQ(pPlain->ty - plainAt.second, pSymbol->ty + symbolAt.second - 400);

    // Each clip's timeline places a drawing filled with a bitmap the file
    // defines, and the stage places the clip.
    const swftest::ReaderResult independent = swftest::ReadWithReaderScript("export_assets_read.py", movie);
    ASSERT_EQ(0, independent.status);
    const int tags = std::stoi(independent.Get("tags"));
    std::map<std::string, std::string> kinds;   // character id: tag name
    std::vector<std::string> stagePlaced;
    for (int i = 0; i < tags; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        const std::string defined = independent.Get(tag + ".DefinedId");
        if (defined != "<none>")
            kinds[defined] = independent.Get(tag);
        if (independent.Get(tag).rfind("PlaceObject", 0) == 0)
            stagePlaced.push_back(independent.Get(tag + ".CharacterId"));
    }
    int clipsWithPictures = 0;
    for (int i = 0; i < tags; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        if (independent.Get(tag) != "DefineSprite")
            continue;
        SCOPED_TRACE(tag);
        const std::string clip = independent.Get(tag + ".CharacterID");
        EXPECT_NE(stagePlaced.end(), std::find(stagePlaced.begin(), stagePlaced.end(), clip)) << clip;
        const std::string drawing = independent.Get(tag + ".ControlTags[0].CharacterId");
        int shapeTag = -1;
        for (int j = 0; j < tags; ++j)
            if (independent.Get("tag[" + std::to_string(j) + "].DefinedId") == drawing)
                shapeTag = j;
        ASSERT_GE(shapeTag, 0) << drawing;
        const std::string style = "tag[" + std::to_string(shapeTag) + "].Shapes.FillStyles.FillStyles[0]";
        const std::string type = independent.Get(style + ".FillStyleType");
        EXPECT_TRUE(type == "64" || type == "65" || type == "66" || type == "67") << type;
        EXPECT_EQ(0u, kinds[independent.Get(style + ".BitmapId")].rfind("DefineBits", 0));
        ++clipsWithPictures;
    }
    EXPECT_EQ(3, clipsWithPictures);
}

} // namespace picture_symbol_export
