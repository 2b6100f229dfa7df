// WMF and EMF files written by other programs (tests/data/metafiles, their
// origins in the README there), each imported through the tool palette's
// Import Vector Graphic and what the canvas then shows compared with
// another renderer's picture of the same file, kept beside it (the README
// says which renderer drew each).
// Both pictures are cut to their ink (what is not white) and the renderer's
// is scaled to the import's before the mean difference per channel is
// taken.
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ToolbarBtn.h"
#include "import/dialogs/ImportedSwfFolder.h"
#include "import/dialogs/WmfOptionsDlg.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeParent.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using qxtest::Messages;

namespace {

constexpr UINT kImportVectorGraphic = 32978;
constexpr UINT kImportsButton = 1461;
constexpr UINT kUndo = 57643;
constexpr UINT kShowAllMasking = 33005;

const std::string kCorpus = std::string(QX_TEST_DATA_DIR) + "/metafiles/";

// The part of the picture that is not white (or near it), on white.
QImage Ink(const QImage& picture)
{
    const QImage p = picture.convertToFormat(QImage::Format_RGB32);
    int left = p.width(), top = p.height(), right = -1, bottom = -1;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const QRgb c = p.pixel(x, y);
            if (std::min({qRed(c), qGreen(c), qBlue(c)}) < 225) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    if (right < left)
        return {};
    return p.copy(left, top, right - left + 1, bottom - top + 1);
}

// The WMF without the comment records that carry the enhanced metafile it
// was made from (the escapes of "WMFC" pieces): only its own records, as
// a reader that leaves the pieces aside draws it.
QByteArray WithoutEnhancedPieces(const QByteArray& wmf)
{
    const auto word = [&](int at) {
        return static_cast<unsigned>(static_cast<unsigned char>(wmf[at]))
               | static_cast<unsigned>(static_cast<unsigned char>(wmf[at + 1])) << 8;
    };
    const int header = wmf.startsWith("\xD7\xCD\xC6\x9A") ? 22 : 0;
    QByteArray kept = wmf.left(header + 18);
    for (int at = header + 18; at + 6 <= wmf.size();) {
        const int size = 2 * static_cast<int>(word(at) | word(at + 2) << 16);
        if (size < 6 || at + size > wmf.size())
            break;
        const bool bPiece =
            word(at + 4) == 0x0626 && size >= 14 && word(at + 6) == 0x000F && wmf.mid(at + 10, 4) == "WMFC";
        if (!bPiece)
            kept += wmf.mid(at, size);
        at += size;
    }
    // The file's size in the header, in words.
    const quint32 words = static_cast<quint32>(kept.size() / 2);
    for (int i = 0; i < 4; ++i)
        kept[header + 6 + i] = static_cast<char>(words >> (8 * i) & 0xFF);
    return kept;
}

class MetafileCorpus : public qxtest::PaletteWindowTest
{
protected:
    void SetUp() override
    {
        PaletteWindowTest::SetUp();
        Doc()->m_nMovieWidth = 550;
        Doc()->m_nMovieHeight = 400;
        Doc()->m_crBackground = RGB(255, 255, 255);
    }
    CKeyFrame* Frame() const { return Doc()->GetCurrentMovie()->GetCurrentKeyFrame(); }

    // The drawer's Import Vector Graphic with the file; OK in the image
    // folder and point reduction dialogs.
    // bOwnRecords: a WMF without the enhanced metafile it carries.
    void Import(const std::string& given, bool bOwnRecords = false)
    {
        // The WMF import writes its pictures beside the file: a copy of it
        // in the test's folder, so that none lands in the corpus.
        std::string file = given;
        if (QString::fromStdString(given).endsWith(".wmf")) {
            const QString copy = dir.path() + "/" + QFileInfo(QString::fromStdString(given)).fileName();
            QFile original(QString::fromStdString(given));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            const QByteArray bytes = original.readAll();
            QFile written(copy);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
            written.write(bOwnRecords ? WithoutEnhancedPieces(bytes) : bytes);
            written.close();
            file = copy.toStdString();
        }
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CImportedSwfFolder*>(&d)) {
                d.SetDlgItemText(CImportedSwfFolder::IDC_FOLDER, dir.path().toStdString().c_str());
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else if (dynamic_cast<CWmfOptions*>(&d)) {
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            }
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pVector = qxtest::FindBarButton(f->m_pSubToolBar, kImportVectorGraphic);
        ASSERT_NE(pVector, nullptr);
        pVector->trigger();
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
    }
    // What the canvas shows of the stage, without the selection's marks.
    QImage Stage()
    {
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
        Frame()->SelectOnly(nullptr);
        m_w->View()->Invalidate();
        qxtest::PumpEvents();
        const QImage canvas = m_w->View()->GetWidget()->grab().toImage();
        return canvas.copy(f->m_ptFrameTopLeftTwips.x / 20, f->m_ptFrameTopLeftTwips.y / 20, Doc()->m_nMovieWidth,
                           Doc()->m_nMovieHeight);
    }

    // Imports the file, compares what the canvas shows with the picture
    // kept beside it (<file>.png, or the one named) and undoes the import;
    // counts the masks and the pictures among the shapes. 255 when either
    // draws nothing.
    double ImportAndCompare(const std::string& file, int& masks, int& pictures, const std::string& reference = {},
                            bool bOwnRecords = false)
    {
        Messages().Clear();
        Import(file, bOwnRecords);
        masks = 0, pictures = 0;
        EXPECT_GT(Frame()->GetShapeCount(), 0);
        if (Frame()->GetShapeCount() == 0)
            return 255.0;
        for (int i = 0; i < Frame()->GetShapeCount(); ++i) {
            masks += Frame()->GetShape(i)->IsMask() ? 1 : 0;
            pictures += Frame()->GetShape(i)->GetParentShape()->HasShapeBitmap() ? 1 : 0;
        }
        // The import shows its masks' masking: Options > Show All Masking
        // is on with them.
        if (masks > 0) {
            const QAction* pEntry = m_w->MenuEntry(kShowAllMasking);
            EXPECT_TRUE(pEntry && pEntry->isChecked());
        }
        const QImage shown = Ink(Stage());
        const QImage expected = Ink(QImage(QString::fromStdString(reference.empty() ? file + ".png" : reference)));
        EXPECT_TRUE(m_w->ChooseMenu(kUndo));
        EXPECT_EQ(0, Frame()->GetShapeCount());
        EXPECT_FALSE(shown.isNull());
        EXPECT_FALSE(expected.isNull());
        if (shown.isNull() || expected.isNull())
            return 255.0;
        // Alike in shape: the two pictures' sides in about the same ratio.
        const double ratio = static_cast<double>(shown.width()) / shown.height();
        const double expectedRatio = static_cast<double>(expected.width()) / expected.height();
        EXPECT_NEAR(expectedRatio, ratio, 0.06 * expectedRatio);
        const QImage scaled = expected.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString name = QFileInfo(QString::fromStdString(file)).fileName();
        shown.save(dir.path() + "/" + name + ".shown.png");
        scaled.save(dir.path() + "/" + name + ".expected.png");
        if (const char* keep = std::getenv("QX_KEEP_CORPUS_PICTURES")) {
            shown.save(QString(keep) + "/" + name + ".shown.png");
            scaled.save(QString(keep) + "/" + name + ".expected.png");
        }
        return qxtest::MeanDifference(shown, scaled);
    }

    QTemporaryDir dir;
};

// Every file of the corpus, its producer named: the import shows what the
// independent renderer shows, within the limit (see the README for the
// hand-checked pairs it comes from).
TEST_F(MetafileCorpus, ImportsLookAsAnotherRendererDrawsThem)
{
    struct Case
    {
        const char* file;
        const char* producer;
        // The clipping path became a mask: shown masking under Options >
        // Show All Masking, as the mask command's masks are.
        bool bMasks = false;
        // The pictures (bitmap-filled shapes) among the shapes: one is too
        // small a part of the drawing for the difference to miss it
        // reliably.
        int nPictures = 0;
        // Right imports differ by up to this much (see the README).
        double limit = 12.0;
        // The picture to compare with, when not <file>.png.
        const char* reference = nullptr;
        // A WMF drawn from its own records, the enhanced metafile it
        // carries left out.
        bool bOwnRecords = false;
    };
    const Case cases[] = {
        {"libreoffice-drawing.emf", "LibreOffice Draw"},
        {"libreoffice-drawing.wmf", "LibreOffice Draw"},
        // The WMFs that carry the enhanced metafile they were made from are
        // drawn from it; their own records, as a file without it is drawn,
        // come in right as well.
        {.file = "libreoffice-drawing.wmf", .producer = "LibreOffice Draw", .bOwnRecords = true},
        {"inkscape-drawing.emf", "Inkscape"},
        {"inkscape-drawing.wmf", "Inkscape"},
        // A filled and outlined circle under a clipping rectangle that cuts
        // it: no border along the cuts.
        {"inkscape-clip.emf", "Inkscape"},
        {"gnuplot-plot.emf", "gnuplot"},
        {"fig2dev-figure.emf", "fig2dev"},
        {"pstoedit-art.emf", "pstoedit"},
        {"freehep-chart.emf", "FreeHEP VectorGraphics (Java)"},
        // A gradient and a picture as blended copies (ALPHABLEND).
        {"freehep-blend.emf", "FreeHEP VectorGraphics (Java)", false, 2},
        // Arcs, pies, chords, rounded rectangles, turned text, a clipped
        // ellipse and (WMF) a palette-indexed brush.
        {"hand-curves.emf", "records written by sources/curves.py"},
        {"hand-curves.wmf", "records written by sources/curves.py"},
        // Excluded rectangles, clipping regions (EMF region records, a WMF
        // region object), a clipping path, moved clips and POLYDRAW.
        {"hand-clips.emf", "records written by sources/clips.py", true},
        {"hand-clips.wmf", "records written by sources/clips.py"},
        // Clipping paths joined, either-but-not-both, a path and a region
        // joined, a rectangle excluded under a turn, a region of 300
        // squares and a picture in a region of two rectangles.
        {"hand-combined.emf", "records written by sources/combined.py", true, true},
        // A picture between two shapes, at its place and size.
        {"libreoffice-picture.emf", "LibreOffice Draw", false, true},
        {"inkscape-picture.emf", "Inkscape", false, true},
        {"libreoffice-picture.wmf", "LibreOffice Draw", false, true},
        {.file = "libreoffice-picture.wmf", .producer = "LibreOffice Draw", .nPictures = 1, .bOwnRecords = true},
        {"inkscape-picture.wmf", "Inkscape", false, true},
        // Pictures turned and sheared by the world transform, copied onto
        // a parallelogram through a mask and through a mask over a
        // rectangle, an ellipse under a clipping path of more points than
        // one shape holds; the drawing fitted to the stage.
        {"hand-pictures.emf", "records written by sources/pictures.py", true, 4},
        // The GDI's own records, with no placeable header: an anisotropic
        // mapping, a poly-polygon of two holes, pens of three widths and a
        // shape drawn in a saved state with the window origin moved.
        {"wine-gdi-drawing.wmf", "Wine's GDI (CreateMetaFile)"},
        // Tenths of a millimetre with y up: a poly-polygon under the
        // winding rule (an overlap filled, a hole turning back), states
        // saved twice and given back at once.
        {"wine-gdi-lometric.wmf", "Wine's GDI (CreateMetaFile)"},
        // Bezier segments shaped like an S, stroked and as a filled path.
        {"wine-gdi-curves.emf", "Wine's GDI (CreateEnhMetaFile)"},
        // What the GDI converts an enhanced metafile to: the EMF in a
        // comment escape before the records, drawn with the Bezier curve
        // the conversion leaves out; its own records an anisotropic window
        // of no viewport, objects deleted only at the end.
        {.file = "wine-gdi-converted.wmf",
         .producer = "Wine's GDI (GetWinMetaFileBits)",
         .reference = "wine-gdi-converted.wmf.enhanced.png"},
        {.file = "wine-gdi-converted.wmf", .producer = "Wine's GDI (GetWinMetaFileBits)", .bOwnRecords = true},
        // A table of placeholder objects written first, each pen and brush
        // deleted from its slot before the next takes it; a rounded
        // rectangle, pie, chord and arc, a poly-polygon with holes, and a
        // window moved in a saved state given back by RESTOREDC of the
        // state's number.
        {"calligra-drawing.wmf", "Calligra's WMF writer (libkovectorimage)"},
        // An anisotropic mapping with no viewport, line-join escapes, a
        // star of one polygon under the winding rule, a dashed pen.
        {"libuemf-drawing.wmf", "libUEMF's WMF records"},
        // A picture alone in a file of no placeable header and no mapping
        // mode: a STRETCHDIB of one bit a pixel over the whole window.
        {"epstool-preview.wmf", "epstool's metafile preview", false, 1},
        // The old copies of bitmaps of 4, 8 and 24 bits a pixel, stretched,
        // and copies without a bitmap of their own painting with the brush,
        // black and white.
        {"hand-copies.wmf", "records written by sources/copies.py", false, 3},
        // See-through fills, their alpha only in the EMF+ records beside the
        // opaque EMF ones.
        {"libreoffice-see-through.emf", "LibreOffice Draw"},
        // EMF+ records alone: fills of a colour and of a linear gradient,
        // lines of pens, paths, a world transform in a saved state and a
        // picture in an image object.
        {"wine-gdiplus-drawing.emf", "Wine's GDI+ (GdipRecordMetafileFileName)", false, 1},
        // EMF+ records in a file of both kinds, their EMF stand-ins left out:
        // a path gradient, a text, transforms set, multiplied, scaled and
        // given back, relative points, a page in millimetres; then, after
        // the GetDC, EMF records and a masked copy through a run-length
        // coded mask.
        {"hand-plus.emf", "records written by sources/plus.py", false, 1},
        // EMF+ records alone: a region of a rectangle joined with an
        // ellipse less a rectangle, filled; clips of a rectangle, a path
        // within it and a region excluded, moved, then reset; a driver
        // string's glyphs at their positions; pies and curves as paths.
        {"wine-gdiplus-shapes.emf", "Wine's GDI+ (GdipRecordMetafileFileName)", true},
        // A pie filled and one drawn, an arc, cardinal curves open and
        // closed, a texture brush flipped along x, a path gradient along
        // its triangle with blend factors, a picture whose object is
        // continued over three records.
        {"hand-plus-shapes.emf", "records written by sources/plus-shapes.py", false, 2},
        // A clear of the whole picture, an infinite region less a rectangle
        // filled within a clip, a star of one closed curve filled by the
        // winding rule, a linear gradient of blend factors flipped over three
        // periods, a path gradient of a colour at each corner with focus
        // scales, and an image object holding an enhanced metafile drawn onto
        // a parallelogram.
        {"hand-plus-more.emf", "records written by sources/plus-more.py", true},
        // Lines, a curve, a filled rectangle's border and a circle drawn by
        // pens of their own dash patterns: thin lines on much white, whose
        // dashes drawn whole differ by 7.1, so its limit is 5.
        {"inkscape-dashes.emf", "Inkscape", false, 0, 5.0},
        // Bands whose sides are single Bezier segments bent deep: each
        // side as curves that keep to it.
        {"inkscape-crescents.emf", "Inkscape"},
        // A picture with see-through parts over two rectangles, as a copy
        // ORing a mask onto them and one ANDing the picture: one picture.
        {"libreoffice-see-through-picture.emf", "LibreOffice Draw", false, 1},
        // Shapes filled by a brush their saved state gives back, deleted
        // from its slot (and the slot taken again) while they drew.
        {"libreoffice-saved-brush.wmf", "LibreOffice Draw"},
        {.file = "libreoffice-saved-brush.wmf", .producer = "LibreOffice Draw", .bOwnRecords = true},
        // A picture of graded transparency as a copy ORing its alpha and one
        // ANDing its colours.
        {"libreoffice-graded-shadow.emf", "LibreOffice Draw", false, 1},
        // Gradients cut to an ellipse and a triangle as LibreOffice writes
        // them: the bands drawn in XOR, the shape in black, the bands in XOR
        // again (drawn as they are, a square of bands over the black).
        {"libreoffice-cut-gradients.wmf", "LibreOffice Draw", true},
        {.file = "libreoffice-cut-gradients.wmf", .producer = "LibreOffice Draw", .bMasks = true, .bOwnRecords = true},
        {"libreoffice-cut-gradients.emf", "LibreOffice Draw", true},
        // A small drawing far from the origin, outlined in thin black lines:
        // moved to the middle of the stage at its own size.
        {"pstoedit-far-drawing.emf", "pstoedit"},
        // See-through fills, which the WMF's own records give opaque: drawn
        // from the enhanced metafile the file carries.
        {.file = "libreoffice-see-through.wmf",
         .producer = "LibreOffice Draw",
         .reference = "libreoffice-see-through.emf.png"},
        // A plot's own dashes, a move and a line record for each segment
        // (gnuplot's EMF as Inkscape writes it in WMF), more of them than a
        // key frame holds shapes: all of the plot, its last curve included.
        {"inkscape-plot-dashes.wmf", "Inkscape, of a plot gnuplot wrote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.bOwnRecords ? " (its own records)" : "") + " (" + c.producer + ")");
        int masks = 0, pictures = 0;
        const double difference = ImportAndCompare(kCorpus + c.file, masks, pictures,
                                                   c.reference ? kCorpus + c.reference : std::string(), c.bOwnRecords);
        EXPECT_EQ(c.bMasks, masks > 0);
        EXPECT_EQ(c.nPictures, pictures);
        // All of the drawing came in: none of it was left out at the
        // shapes a key frame holds.
        EXPECT_EQ(std::string::npos, Messages().Texts().find("Too many shapes")) << Messages().Texts();
        std::printf("%s%s (%s): mean difference %.2f\n", c.file, c.bOwnRecords ? " (its own records)" : "", c.producer,
                    difference);
        EXPECT_GE(difference, 0.0);
        EXPECT_LT(difference, c.limit);
    }
}

// Not a test of its own: QX_METAFILE_SWEEP names a file listing metafiles
// (one path a line), each with another renderer's picture beside it as
// <file>.png; every one is imported and compared as the corpus is, and the
// mean differences are printed, worst first, for a look at the worst pairs.
// Without it (as in CI) nothing runs.
TEST_F(MetafileCorpus, SweepOfListedFiles)
{
    const char* list = std::getenv("QX_METAFILE_SWEEP");
    if (list == nullptr)
        GTEST_SKIP() << "QX_METAFILE_SWEEP names no list of files";
    // The EMF import fits a large drawing into 600 by 400 from the stage's
    // corner: a stage of that size, with a little room for the strokes
    // along its edges, shows all of it.
    Doc()->m_nMovieWidth = 608;
    Doc()->m_nMovieHeight = 406;
    QFile listed(list);
    ASSERT_TRUE(listed.open(QIODevice::ReadOnly | QIODevice::Text)) << list;
    std::vector<std::pair<double, std::string>> results;
    while (!listed.atEnd()) {
        const std::string file = listed.readLine().trimmed().toStdString();
        if (file.empty() || file[0] == '#')
            continue;
        SCOPED_TRACE(file);
        int masks = 0, pictures = 0;
        const double difference = ImportAndCompare(file, masks, pictures);
        std::printf("swept %s: mean difference %.2f\n", file.c_str(), difference);
        if (Messages().Count() > 0)
            std::printf("  said: %s", Messages().Texts().c_str());
        std::fflush(stdout);
        results.emplace_back(difference, file);
    }
    std::sort(results.rbegin(), results.rend());
    for (const auto& [difference, file] : results)
        std::printf("%7.2f %s\n", difference, file.c_str());
}

} // namespace
