// Import SWF from the tool palette's import drawer: the mode dialog, the
// file and the folder dialogs, then the movie from the file in the current
// movie; the report window stays only when it lists something, showing
// "Done" and "Close"; a file that is no SWF is refused.
#include "actions/ScriptActions.h"
#include "app/SwfImportDlgs.h"
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "import/DavBitmap.h"
#include "import/dialogs/SwfImportProgressDlg.h"
#include "media/MP3Sound.h"
#include "model/ShapeButton.h"
#include "model/KeyFrame.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "model/Gradient.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/MotionPath.h"
#include "model/Scene.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "support/SwfFixture.h"
#include "support/SymbolFixtures.h"
#include "support/ToolButtons.h"
#include "swf/bitmap_tags_support.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <QAction>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

using qxtest::Messages;
using qxtest::ProgramWindow;
using qxtest::SwfFixture;

namespace {

constexpr UINT kImportSwf = 635;
constexpr UINT kImportsButton = 1461;

class SwfImportCommand : public qxtest::PaletteWindowTest
{
protected:
    // A 400 x 300 white stage; the canvas position of its corner in pixels
    // (positions of the canvas are measured from there).
    std::pair<float, float> StageCorner()
    {
        Doc()->m_nMovieWidth = 400;
        Doc()->m_nMovieHeight = 300;
        Doc()->m_crBackground = RGB(255, 255, 255);
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
        return {static_cast<float>(f->m_ptFrameTopLeftTwips.x) / 20.0f,
                static_cast<float>(f->m_ptFrameTopLeftTwips.y) / 20.0f};
    }

    std::string Write(const std::string& name, const std::vector<BYTE>& bytes)
    {
        const std::string path = m_dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The drawer's Import SWF button, the editable mode, the file, and the
    // folder typed into the folder dialog.
    void ImportThroughPalette(const std::string& file)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        const CString folder = (m_dir.path().toStdString() + "/extracted").c_str();
        CDialog::SetModalDriver([this, folder](CDialog& d) {
            if (dynamic_cast<CImportSwfWarningsDlg*>(&d)) {
                ++m_nModeDialogs;
                d.GetDlgItem(CImportSwfWarningsDlg::IDC_AS_EDITABLE)->SendMessage(BM_CLICK);
                EXPECT_FALSE(d.GetDlgItem(CImportSwfWarningsDlg::IDC_OBJECT_OPTIONS)->IsWindowEnabled());
                EXPECT_TRUE(d.GetDlgItem(CImportSwfWarningsDlg::IDC_EDITABLE_OPTIONS)->IsWindowEnabled());
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else if (dynamic_cast<CImportedSwfFolder*>(&d)) {
                ++m_nFolderDialogs;
                CString shown;
                d.GetDlgItemText(CImportedSwfFolder::IDC_FOLDER, shown);
                EXPECT_EQ(std::string(shown), m_dir.path().toStdString());
                d.SetDlgItemText(CImportedSwfFolder::IDC_FOLDER, folder);
                m_strFolderTyped = folder;
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            }
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pSwf = qxtest::FindBarButton(f->m_pSubToolBar, kImportSwf);
        ASSERT_NE(pSwf, nullptr);
        ASSERT_TRUE(pSwf->isEnabled());
        pSwf->trigger();
        qxtest::PumpEvents();
    }


    // The canvas's picture of each frame, as Play Once captures them.
    std::vector<QImage> Captured(const std::string& name, int frames)
    {
        return PlayOnceCaptures(m_dir.path().toStdString() + "/" + name + "-", frames);
    }

    // The frames as the canvas paints them; then the movie exported with
    // File > Export and imported through the palette into the empty movie
    // of a new window with a white stage. Answers the original pictures.
    std::vector<QImage> ExportAndImportBack(const std::string& name, int frames)
    {
        Doc()->ResetFrames();
        std::vector<QImage> original = Captured("original", frames);
        const std::string file = m_dir.path().toStdString() + "/" + name + ".swf";
        qxtest::ExportThroughMenu(*m_w, 4000, file);
        EXPECT_TRUE(std::filesystem::exists(file));
        if (const char* keep = std::getenv("QX_SWF_ROUND_KEEP"))
            std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".swf",
                                       std::filesystem::copy_options::overwrite_existing);
        OpenWindow();
        Doc()->m_crBackground = RGB(255, 255, 255);
        ImportThroughPalette(file);
        return original;
    }
    // Each frame of the imported movie paints within a small mean
    // difference of the original's; the differences are printed.
    void ExpectPaintsAsOriginal(const std::vector<QImage>& original, const char* label)
    {
        Doc()->ResetFrames();
        const std::vector<QImage> imported = Captured("imported", static_cast<int>(original.size()));
        for (size_t i = 0; i < original.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_FALSE(original[i].isNull());
            const double difference = qxtest::MeanDifference(original[i], imported[i]);
            EXPECT_GE(difference, 0.0);
            EXPECT_LE(difference, 1.5);
            std::printf("[ round    ] %s, frame %d, mean difference %.4f\n", label, static_cast<int>(i) + 1,
                        difference);
            if (const char* keep = std::getenv("QX_SWF_ROUND_KEEP")) {
                original[i].save(QString(keep) + "/" + label + "-original" + QString::number(i) + ".png");
                imported[i].save(QString(keep) + "/" + label + "-imported" + QString::number(i) + ".png");
            }
        }
    }

    // Key frames of n, n and 0 in-between frames, the object of the first
    // in the others moved by the offsets.
    void InThreeKeyFrames(ShapeByFrame* pFirst, std::pair<float, float> second, std::pair<float, float> third,
                          int n = 3)
    {
        Doc()->AppendNewKeyFrame();
        Doc()->AppendNewKeyFrame();
        Doc()->GetScene(0)->SetFrameCount(3);
        for (int k = 0; k < 3; ++k)
            Doc()->GetKeyFrame(k)->SetTweenCountRaw(k < 2 ? n : 0);
        for (auto [k, by] : {std::pair{1, second}, {2, third}}) {
            ShapeByFrame* pShape = pFirst->CloneFrame();
            pShape->MoveBy(by.first, by.second);
            ASSERT_TRUE(Doc()->GetKeyFrame(k)->AddShape(pShape));
        }
    }

    QTemporaryDir m_dir;
    int m_nModeDialogs = 0;
    int m_nFolderDialogs = 0;
    CString m_strFolderTyped;
};

SwfFixture TwoFrames(bool bMissing)
{
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 400, 400, 0x00FF00FF);
    swf.Place(1, 1, 1000, 1000);
    if (bMissing)
        swf.Place(2, 7, 0, 0);
    swf.ShowFrame();
    swf.Place(1, 0, 2000, 1000);
    swf.ShowFrame();
    swf.ShowFrame();
    swf.End();
    return swf;
}

TEST_F(SwfImportCommand, TheFileBecomesKeyFramesAndAQuietImportLeavesNoReport)
{
    ImportThroughPalette(Write("two.swf", TwoFrames(false).File(true, 11000, 8000, 0x0C80, 3)));
    EXPECT_EQ(m_nModeDialogs, 1);
    EXPECT_EQ(m_nFolderDialogs, 1);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    EXPECT_EQ(f->m_nCurrentTool, 32882);
    EXPECT_EQ(Doc()->m_nMovieWidth, 550);
    EXPECT_EQ(Doc()->m_nFrameRate, 12);
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    ASSERT_GE(pMovie->GetKeyFrameCount(), 2);
    for (int k = 0; k < 2; ++k) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
        ASSERT_EQ(pFrame->GetShapeCount(), 1) << k;
        auto* pInstance = dynamic_cast<CNonTextByFrame*>(pFrame->GetShape(0));
        ASSERT_NE(pInstance, nullptr);
        // Measured from the stage's corner on the canvas.
        const float x0 = static_cast<float>(f->m_ptFrameTopLeftTwips.x) / 20.0f;
        EXPECT_FLOAT_EQ(pInstance->GetX(), x0 + 50.0f + 50.0f * static_cast<float>(k));
    }
    // The third frame, where the square stands still, is a key frame of its
    // own (the last of several key frames plays no in-between frames).
    EXPECT_EQ(pMovie->GetKeyFrame(1)->GetTweenCount(Doc()), 0);
    ASSERT_GE(pMovie->GetKeyFrameCount(), 3);
    EXPECT_EQ(pMovie->GetKeyFrame(2)->GetShapeCount(), 1);
    EXPECT_TRUE(Doc()->IsModified());
    // Nothing to report: no report window stays.
    EXPECT_EQ(f->m_pSwfImportProgress, nullptr);
    // Each imported frame is one undo step: Edit > Undo takes back the
    // current frame's import only.
    EXPECT_TRUE(m_w->ChooseMenu(57643));
    qxtest::PumpEvents();
    EXPECT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), 0);
    EXPECT_EQ(pMovie->GetKeyFrame(1)->GetShapeCount(), 1);
}

// With "Use height and width of SWF" on, the window takes the SWF's stage:
// new movies get its size, and the canvas shows it at zoom 1, centred,
// the zoom box saying 1x.
TEST_F(SwfImportCommand, TheSwfsStageSizeBringsTheCanvasHomeAtZoomOne)
{
    ASSERT_TRUE(f->m_bImportSwfUseSize);
    // Zoomed in with the wheel, away from home.
    for (int i = 0; i < 4 && f->m_fZoom <= 1.0f; ++i) {
        QWheelEvent event(QPointF(20, 20), QPointF(m_w->Canvas()->mapToGlobal(QPoint(20, 20))), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_w->Canvas(), &event);
        qxtest::PumpEvents();
    }
    ASSERT_GT(f->m_fZoom, 1.0f);
    ASSERT_FALSE(f->IsMovieFrameCentered());
    auto* pZoomBar = dynamic_cast<CZoomBar*>(f->GetZoomBar());
    ASSERT_NE(pZoomBar, nullptr);
    const int nHomeIndex = pZoomBar->FindZoomIndex(1.0f);
    ASSERT_NE(pZoomBar->GetZoomCombo().GetCurSel(), nHomeIndex);

    const int nAppWidth = QxGetZivApp()->nMovieWidth, nAppHeight = QxGetZivApp()->nMovieHeight;
    // 500 x 250 pixels.
    ImportThroughPalette(Write("stage.swf", TwoFrames(false).File(false, 10000, 5000, 0x0C00, 3)));
    EXPECT_EQ(Doc()->m_nMovieWidth, 500);
    EXPECT_EQ(Doc()->m_nMovieHeight, 250);
    EXPECT_EQ(QxGetZivApp()->nMovieWidth, 500);
    EXPECT_EQ(QxGetZivApp()->nMovieHeight, 250);
    QxGetZivApp()->nMovieWidth = nAppWidth;
    QxGetZivApp()->nMovieHeight = nAppHeight;
    EXPECT_EQ(f->m_fZoom, 1.0f);
    EXPECT_TRUE(f->IsMovieFrameCentered());
    EXPECT_EQ(f->m_rcMovieFrame.Width(), 500);
    EXPECT_EQ(f->m_rcMovieFrame.Height(), 250);
    EXPECT_EQ(pZoomBar->GetZoomCombo().GetCurSel(), nHomeIndex);
    // Placed from the centred stage's corner.
    auto* pInstance = dynamic_cast<CNonTextByFrame*>(Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShape(0));
    ASSERT_NE(pInstance, nullptr);
    EXPECT_FLOAT_EQ(pInstance->GetX(), static_cast<float>(f->m_ptFrameTopLeftTwips.x) / 20.0f + 50.0f);
}

TEST_F(SwfImportCommand, AReportWithLinesStaysDoneAndClosesSafely)
{
    ImportThroughPalette(Write("missing.swf", TwoFrames(true).File(false)));
    auto* pReport = dynamic_cast<CSwfImportProgressDlg*>(f->m_pSwfImportProgress);
    ASSERT_NE(pReport, nullptr);
    EXPECT_TRUE(pReport->IsOpen());
    EXPECT_TRUE(pReport->HasLines());
    CString status, button;
    pReport->GetDlgItemText(CSwfImportProgressDlg::IDC_STATUS, status);
    pReport->GetDlgItemText(IDCANCEL, button);
    EXPECT_EQ(std::string(status), "Done");
    EXPECT_EQ(std::string(button), "Close");
    auto* pList = dynamic_cast<CListBox*>(pReport->GetDlgItem(CSwfImportProgressDlg::IDC_LINES));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 1);
    CString line;
    pList->GetText(0, line);
    EXPECT_EQ(std::string(line), "Missing shape/text");
    // Closing it after the import touches nothing of the run: the main
    // window destroys it and its slot is empty.
    EXPECT_FALSE(pReport->IsStopped());
    pReport->GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    qxtest::PumpEvents();
    qxtest::PumpEvents();
    EXPECT_EQ(f->m_pSwfImportProgress, nullptr);
    // The object that is defined was imported.
    EXPECT_EQ(Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShapeCount(), 1);
}

// Stop while the import runs: the run ends after its current tag, and the
// report, listing something or not, goes once the run is over.
TEST_F(SwfImportCommand, StopDuringTheImportEndsTheRunAndItsReport)
{
    int nStops = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* pReport = dynamic_cast<CSwfImportProgressDlg*>(f->m_pSwfImportProgress);
        if (!pReport || !f->m_bSwfImportRunning || nStops > 0)
            return;
        ++nStops;
        pReport->GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    watch.start();
    ImportThroughPalette(Write("stopped.swf", TwoFrames(true).File(false)));
    watch.stop();
    EXPECT_EQ(nStops, 1);
    qxtest::PumpEvents();
    EXPECT_EQ(f->m_pSwfImportProgress, nullptr);
    // The second frame of the file was never reached.
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    EXPECT_TRUE(pMovie->GetKeyFrameCount() < 2 || pMovie->GetKeyFrame(1)->GetShapeCount() == 0);
}

// A rectangle of its own definition in the key frame.
NSidedByFrame* AddRect(CZivMovie* pMovie, CKeyFrame* pFrame, float x, float y, float w, float h, COLORREF body)
{
    auto* pDef = new NSidedShape("r", 1);
    pDef->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pDef);
    auto* pShape = new NSidedByFrame(pDef, body, 0, RGB(0, 0, 0), 1);
    for (auto [vx, vy] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}})
        pShape->AddLineVertex(vx, vy, 0);
    pShape->SetXTranslate(x);
    pShape->SetYTranslate(y);
    EXPECT_TRUE(pFrame->AddShape(pShape));
    return pShape;
}

// A clip of its own definition holding a green rectangle, at (x, y) in
// the key frame.
CSpriteByFrame* AddClip(CZivDoc* pDoc, CZivMovie* pMovie, CKeyFrame* pFrame, float x, float y)
{
    auto* pClip = new CShapeSprite;
    pClip->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pClip);
    pClip->InitMovie(pDoc);
    CZivMovie* pInner = pClip->GetClipMovie();
    pInner->AppendNewKeyFrame();
    AddRect(pInner, pInner->GetKeyFrame(0), 0, 0, 80, 60, RGB(20, 160, 40));
    auto* pClipShape = new CSpriteByFrame(pClip);
    pClipShape->SetXTranslate(x);
    pClipShape->SetYTranslate(y);
    EXPECT_TRUE(pFrame->AddShape(pClipShape));
    return pClipShape;
}

// A project of a solid and a gradient rectangle and a movie clip holding a
// rectangle, over two key frames, the solid one moving, exported with
// File > Export and imported into an empty movie: each frame paints as the
// original does.
TEST_F(SwfImportCommand, AnExportedMovieImportsBackAndPaintsAsTheOriginal)
{
    const auto [x0, y0] = StageCorner();
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    CKeyFrame* pFirst = pMovie->GetKeyFrame(0);
    NSidedByFrame* pSolid = AddRect(pMovie, pFirst, x0 + 40, y0 + 50, 120, 80, RGB(200, 30, 30));
    NSidedByFrame* pShaded = AddRect(pMovie, pFirst, x0 + 200, y0 + 120, 160, 100, RGB(255, 255, 255));
    CGradient gradient;
    for (auto [position, color] : {std::pair{0.0, RGB(0, 0, 200)}, {1.0, RGB(250, 250, 0)}}) {
        auto* pBand = new CGradientBand;
        pBand->m_fPosition = position;
        pBand->m_crColor = color;
        gradient.AddBand(pBand);
    }
    pShaded->SetGradient(gradient.Clone());
    CSpriteByFrame* pClipShape = AddClip(Doc(), pMovie, pFirst, x0 + 60, y0 + 180);
    pFirst->SetTweenCount(0);
    auto* pSecond = new CKeyFrame;
    pSecond->InitHistory();
    pMovie->AddKeyFrame(pSecond);
    ShapeByFrame* pMoved = pSolid->CloneFrame();
    pMoved->SetXTranslate(x0 + 100);
    ASSERT_TRUE(pSecond->AddShape(pMoved));
    ASSERT_TRUE(pSecond->AddShape(pShaded->CloneFrame()));
    ASSERT_TRUE(pSecond->AddShape(pClipShape->CloneFrame()));
    pSecond->SetTweenCount(0);
    Doc()->ResetFrames();
    const std::vector<QImage> original = Captured("original", 2);
    const std::string file = m_dir.path().toStdString() + "/round.swf";
    qxtest::ExportThroughMenu(*m_w, 4000, file);
    ASSERT_TRUE(std::filesystem::exists(file));

    OpenWindow();
    Doc()->m_nMovieWidth = 640;
    Doc()->m_nMovieHeight = 480;
    Doc()->m_crBackground = RGB(255, 255, 255);
    ImportThroughPalette(file);
    EXPECT_EQ(Doc()->m_nMovieWidth, 400);
    ASSERT_EQ(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 2);
    // The clip came back as a clip.
    int clips = 0;
    CKeyFrame* pImported = Doc()->GetCurrentMovie()->GetKeyFrame(0);
    for (int i = 0; i < pImported->GetShapeCount(); ++i)
        clips += dynamic_cast<CSpriteByFrame*>(pImported->GetShape(i)) != nullptr;
    EXPECT_EQ(clips, 1);
    Doc()->ResetFrames();
    const std::vector<QImage> imported = Captured("imported", 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(original[i].isNull());
        QImage blank(original[i].size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_GT(qxtest::MeanDifference(original[i], blank), 10.0) << "the shapes show";
        const double difference = qxtest::MeanDifference(original[i], imported[i]);
        EXPECT_GE(difference, 0.0);
        EXPECT_LE(difference, 1.5);
        std::printf("[ round    ] frame %d, mean difference %.4f\n", i + 1, difference);
        if (const char* keep = std::getenv("QX_SWF_ROUND_KEEP")) {
            original[i].save(QString(keep) + "/original" + QString::number(i) + ".png");
            imported[i].save(QString(keep) + "/imported" + QString::number(i) + ".png");
        }
    }
}

// A placement that clips the depths above it comes in as a mask that shows
// its masking, handed over as a vector import hands over its masks: Options
// > Show All Masking turns on with it, so that the first Ctrl+M shows the
// mask as a shape and the second masks again.
TEST_F(SwfImportCommand, AClipDepthsMaskTurnsShowAllMaskingOnSoThatCtrlMShowsIt)
{
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 200, 200, 0x00FF00FF);
    swf.RectangleShape(2, 0, 0, 400, 400, 0xFF0000FF);
    swf.PlaceClip(1, 1, 2, 1000, 1000);
    swf.Place(2, 2, 0, 0);
    swf.ShowFrame();
    swf.End();
    ImportThroughPalette(Write("clipped.swf", swf.File(true)));
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    CKeyFrame* pFrame = Doc()->GetCurrentMovie()->GetKeyFrame(0);
    ASSERT_EQ(pFrame->GetShapeCount(), 2);
    const CShapeParent* pMask = pFrame->GetShape(1)->GetParentShape();
    ASSERT_TRUE(pMask->IsMask());
    EXPECT_TRUE(pMask->IsShowingMasking());
    EXPECT_TRUE(f->m_bShowAllMasking);
    QAction* pEntry = qxtest::FindMenuEntry(f, 33005);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_TRUE(pEntry->isChecked());
    for (bool bShowing : {false, true}) {
        SCOPED_TRACE(bShowing);
        qxtest::PressKeyOn(m_w->Canvas(), Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(f->m_bShowAllMasking != 0, bShowing);
        EXPECT_EQ(pMask->IsShowingMasking() != 0, bShowing);
    }
}

TEST_F(SwfImportCommand, AFileThatIsNoSwfIsRefused)
{
    ImportThroughPalette(Write("picture.png", {0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(m_nFolderDialogs, 0);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(std::string(Messages().Last()), "Not a swf file.");
    EXPECT_EQ(Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShapeCount(), 0);
}

} // namespace

// Frame scripts and a clip's event handlers, exported with File > Export
// and imported into an empty movie, come back as script actions of the key
// frames and of the clip; the frames still paint as the original's.
TEST_F(SwfImportCommand, ExportedScriptsImportBackAsScriptActions)
{
    const auto [x0, y0] = StageCorner();
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    CKeyFrame* pFirst = pMovie->GetKeyFrame(0);
    NSidedByFrame* pSolid = AddRect(pMovie, pFirst, x0 + 40, y0 + 50, 120, 80, RGB(200, 30, 30));
    CSpriteByFrame* pClipShape = AddClip(Doc(), pMovie, pFirst, x0 + 220, y0 + 180);
    pClipShape->GetParentShape()->AddAction(new CSpriteActionScripting("onClipEvent (load) {\r\n   speed = 4;\r\n}"));
    pFirst->AddAction(new CActionScripting("count = 1;"));
    pFirst->SetTweenCount(0);
    auto* pSecond = new CKeyFrame;
    pSecond->InitHistory();
    pMovie->AddKeyFrame(pSecond);
    ASSERT_TRUE(pSecond->AddShape(pSolid->CloneFrame()));
    ASSERT_TRUE(pSecond->AddShape(pClipShape->CloneFrame()));
    pSecond->AddAction(new CActionScripting("stop();"));
    pSecond->SetTweenCount(0);
    const std::vector<QImage> original = ExportAndImportBack("scripts", 2);
    CZivMovie* pImportedMovie = Doc()->GetCurrentMovie();
    // The second frame changes nothing but its script: still a key frame.
    ASSERT_EQ(pImportedMovie->GetKeyFrameCount(), 2);
    auto scriptOf = [](CKeyFrame* pFrame) {
        std::string text;
        for (int i = 0; pFrame && i < pFrame->GetActionCount(); ++i)
            if (auto* pScript = dynamic_cast<CActionScripting*>(pFrame->GetAction(i)))
                text += std::string(pScript->m_strScript);
        return text;
    };
    EXPECT_NE(scriptOf(pImportedMovie->GetKeyFrame(0)).find("count = 1;"), std::string::npos)
        << scriptOf(pImportedMovie->GetKeyFrame(0));
    EXPECT_EQ(scriptOf(pImportedMovie->GetKeyFrame(1)), "stop();");
    CShapeSprite* pImportedClip = nullptr;
    CKeyFrame* pImported = pImportedMovie->GetKeyFrame(0);
    for (int i = 0; i < pImported->GetShapeCount(); ++i)
        if (auto* pShape = dynamic_cast<CSpriteByFrame*>(pImported->GetShape(i)))
            pImportedClip = dynamic_cast<CShapeSprite*>(pShape->GetParentShape());
    ASSERT_NE(pImportedClip, nullptr);
    ASSERT_EQ(pImportedClip->GetActionCount(), 1);
    auto* pHandlers = dynamic_cast<CSpriteActionScripting*>(pImportedClip->GetAction(0));
    ASSERT_NE(pHandlers, nullptr);
    EXPECT_EQ(std::string(pHandlers->m_strScript), "onClipEvent (load) {\r\n   speed = 4;\r\n}");
    ExpectPaintsAsOriginal(original, "scripts");
}

// A static text, a text field and a square that changes its outline over
// five tween frames (a morph in the export), exported with File > Export
// and imported into an empty movie: the text and the field come back as a
// text and a field, the square as one n-sided object, and each frame
// paints as the original does.
TEST_F(SwfImportCommand, ExportedTextsFieldsAndShapeTweensImportBackAndPaintAsTheOriginal)
{
    const auto [x0, y0] = StageCorner();
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    CKeyFrame* pFirst = pMovie->GetKeyFrame(0);
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
    Doc()->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    ASSERT_TRUE(QxCreateGlyphs(Doc(), logFont, pFont, "Hello", 0));
    pFont->MeasureLineHeight();
    auto* pText = new CShapeText("Hello", "Hello", pFont, 30, 0);
    pText->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pText);
    auto* pTextShape = new CTextByFrame(pText, RGB(20, 40, 200), 0, 0, 1);
    pTextShape->SetXTranslate(x0 + 40);
    pTextShape->SetYTranslate(y0 + 60);
    ASSERT_TRUE(pFirst->AddShape(pTextShape));
    auto* pField = new CTextField("field", "typed", nullptr, 14, 0);
    pField->SetFontName("DejaVu Sans");
    pField->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pField);
    auto* pBox = new CTextFieldByFrame(pField);
    pBox->SetWidth(120);
    pBox->SetHeight(30);
    pBox->SetXTranslate(x0 + 220);
    pBox->SetYTranslate(y0 + 40);
    ASSERT_TRUE(pFirst->AddShape(pBox));
    NSidedByFrame* pSquare = AddRect(pMovie, pFirst, x0 + 40, y0 + 150, 60, 60, RGB(200, 30, 30));
    pSquare->GetParentShape()->SetMotionPath(new CLinearMotionPath);
    pFirst->SetTweenCount(5);
    auto* pSecond = new CKeyFrame;
    pSecond->InitHistory();
    pMovie->AddKeyFrame(pSecond);
    ASSERT_TRUE(pSecond->AddShape(pTextShape->CloneFrame()));
    ASSERT_TRUE(pSecond->AddShape(pBox->CloneFrame()));
    ShapeByFrame* pWide = pSquare->CloneFrame();
    for (int i : {1, 2})
        pWide->GetVertex(i)->SetX(180.0f);
    ASSERT_TRUE(pSecond->AddShape(pWide));
    pSecond->SetTweenCount(0);
    // The two key frames and the five tween frames between them.
    const std::vector<QImage> original = ExportAndImportBack("texts", 7);
    CZivMovie* pImportedMovie = Doc()->GetCurrentMovie();
    CKeyFrame* pImported = pImportedMovie->GetKeyFrame(0);
    ASSERT_NE(pImported, nullptr);
    CTextByFrame* pImportedText = nullptr;
    CTextFieldByFrame* pImportedBox = nullptr;
    NSidedByFrame* pImportedSquare = nullptr;
    for (int i = 0; i < pImported->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pImported->GetShape(i);
        if (auto* p = dynamic_cast<CTextByFrame*>(pShape))
            pImportedText = p;
        if (auto* p = dynamic_cast<CTextFieldByFrame*>(pShape))
            pImportedBox = p;
        if (auto* p = dynamic_cast<NSidedByFrame*>(pShape))
            pImportedSquare = p;
    }
    ASSERT_NE(pImportedText, nullptr);
    EXPECT_EQ(std::string(pImportedText->GetText()->GetStoredText()), "Hello");
    ASSERT_NE(pImportedBox, nullptr);
    EXPECT_EQ(std::string(pImportedBox->GetTextField()->GetStoredText()), "typed");
    EXPECT_FLOAT_EQ(pImportedBox->GetWidth(), 120.0f);
    ASSERT_NE(pImportedSquare, nullptr);
    // The shape tween comes back as a tween: the morph's key frame with its
    // five steps as tween frames, then the last key frame, both frames of
    // one object.
    EXPECT_EQ(pImportedMovie->GetKeyFrameCount(), 2);
    EXPECT_EQ(pImportedMovie->GetKeyFrame(0)->GetTweenCount(Doc()), 5);
    for (int k = 1; k < pImportedMovie->GetKeyFrameCount(); ++k) {
        CKeyFrame* pFrame = pImportedMovie->GetKeyFrame(k);
        int squares = 0;
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
            if (auto* p = dynamic_cast<NSidedByFrame*>(pFrame->GetShape(i))) {
                EXPECT_EQ(p->GetParentShape(), pImportedSquare->GetParentShape()) << k;
                ++squares;
            }
        }
        EXPECT_EQ(squares, 1) << k;
    }
    ExpectPaintsAsOriginal(original, "texts");
}

// A button with a release handler, a rectangle filled with a picture and an
// MP3 sound that the first key frame starts, exported with File > Export
// and imported into an empty movie: the file holds a DefineButton2, the
// picture and the sound (read by the independent reader); the import gives
// a button with its handler, the picture as a bitmap asset of the movie
// filling the rectangle, the sound's frames as its file, started by the
// first key frame, and the frame paints as the original's.
TEST_F(SwfImportCommand, AnExportedButtonBitmapAndSoundImportBack)
{
    const auto [x0, y0] = StageCorner();
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    CKeyFrame* pFirst = pMovie->GetKeyFrame(0);
    pFirst->SetTweenCount(0);

    auto* pButton = new CShapeButton("knob");
    pButton->InitMovie(Doc());
    pButton->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pButton);
    CZivMovie* pStates = pButton->GetClipMovie();
    ASSERT_NE(pStates, nullptr);
    if (pStates->GetKeyFrameCount() == 0)
        pStates->AppendNewKeyFrame();
    AddRect(pStates, pStates->GetKeyFrame(0), 0, 0, 80, 40, RGB(0, 160, 0));
    pButton->AddAction(new CBtnActionScripting("on (release) {\r\n   n = n + 1;\r\n}"));
    auto* pButtonShape = new CButtonByFrame(pButton);
    pButtonShape->SetXTranslate(x0 + 40);
    pButtonShape->SetYTranslate(y0 + 40);
    ASSERT_TRUE(pFirst->AddShape(pButtonShape));

    // A 60 x 40 picture of four colour quarters, filling a rectangle of its
    // size.
    QImage picture(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            picture.setPixel(x, y, x < 30 ? (y < 20 ? qRgb(220, 30, 30) : qRgb(30, 30, 220))
                                          : (y < 20 ? qRgb(30, 200, 30) : qRgb(240, 200, 20)));
    const std::string picturePath = m_dir.path().toStdString() + "/picture.png";
    ASSERT_TRUE(picture.save(picturePath.c_str(), "PNG"));
    auto* pBitmap = new CDavBitmap(picturePath.c_str());
    ASSERT_TRUE(pBitmap->LoadImage(Doc(), 1, 1, 0));
    pMovie->AddShapeBitmap(pBitmap);
    NSidedByFrame* pPicture = AddRect(pMovie, pFirst, x0 + 200, y0 + 120, 60, 40, RGB(255, 255, 255));
    pPicture->GetParentShape()->SetShapeBitmap(pBitmap);

    const std::vector<BYTE> mp3 = mediatest::MakeMpeg1Mp3(6);
    auto* pSound = new CMP3Sound(Write("music.mp3", mp3).c_str());
    pSound->AddRef();
    pMovie->AddSound(pSound);
    pFirst->AddSound(pSound);

    // The folder the import writes the picture and the sound into.
    std::filesystem::create_directories(m_dir.path().toStdString() + "/extracted");
    const std::vector<QImage> original = ExportAndImportBack("media", 1);
    EXPECT_EQ(f->m_pSwfImportProgress, nullptr) << "a quiet import";
    // What the file holds, as the independent reader sees it.
    const swftest::ReaderResult read =
        swftest::ReadWithIndependentReader(m_dir.path().toStdString() + "/media.swf");
    ASSERT_EQ(read.status, 0);
    std::map<std::string, int> tags;
    for (int i = 0; i < std::stoi(read.Get("tags")); ++i) {
        const std::string name = read.Get("tag[" + std::to_string(i) + "]");
        ++tags[name.substr(0, name.find('/'))];
    }
    EXPECT_EQ(tags["DefineButton2"], 1);
    EXPECT_EQ(tags["DefineBitsLossless"] + tags["DefineBitsLossless2"] + tags["DefineBitsJPEG2"], 1);
    EXPECT_EQ(tags["DefineSound"], 1);
    EXPECT_EQ(tags["StartSound"], 1);

    CZivMovie* pImportedMovie = Doc()->GetCurrentMovie();
    CKeyFrame* pImported = pImportedMovie->GetKeyFrame(0);
    ASSERT_NE(pImported, nullptr);
    ShapeByFrame* pImportedButton = nullptr;
    CShapeBitmap* pFill = nullptr;
    for (int i = 0; i < pImported->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pImported->GetShape(i);
        if (pShape->GetParentShape()->m_bBt)
            pImportedButton = pShape;
        if (auto* pInstance = dynamic_cast<CNonTextByFrame*>(pShape); pInstance && pInstance->GetMaster())
            pFill = pFill ? pFill : pInstance->GetMaster()->GetParentShape()->GetShapeBitmap();
    }
    ASSERT_NE(pImportedButton, nullptr);
    CShapeParent* pButtonDef = pImportedButton->GetParentShape();
    ASSERT_EQ(pButtonDef->GetActionCount(), 1);
    auto* pHandler = dynamic_cast<CBtnActionScripting*>(pButtonDef->GetAction(0));
    ASSERT_NE(pHandler, nullptr);
    EXPECT_NE(std::string(pHandler->m_strScript).find("on (release) {"), std::string::npos) << pHandler->m_strScript;
    EXPECT_NE(std::string(pHandler->m_strScript).find("n = n + 1;"), std::string::npos) << pHandler->m_strScript;
    ASSERT_EQ(pImportedMovie->GetShapeBitmapCount(), 1);
    EXPECT_EQ(pFill, pImportedMovie->GetShapeBitmap(0));
    EXPECT_EQ(pFill->GetWidth(), 60);
    EXPECT_EQ(pFill->GetHeight(), 40);
    CString picturePathImported = pFill->GetFileName();
    Doc()->MakeAbsolutePath(picturePathImported);
    EXPECT_TRUE(std::filesystem::exists(picturePathImported.GetString())) << picturePathImported;
    ASSERT_EQ(pImported->GetSoundCount(), 1);
    CString soundPath = pImported->GetSound(0)->GetFileName();
    Doc()->MakeAbsolutePath(soundPath);
    std::ifstream in(soundPath.GetString(), std::ios::binary);
    EXPECT_EQ(std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), mp3)
        << soundPath;
    // The frame paints as the original's but for the picture's rectangle,
    // whose repeating image lands elsewhere in the imported fill (its
    // difference is printed).
    Doc()->ResetFrames();
    const std::vector<QImage> imported = Captured("imported", 1);
    ASSERT_FALSE(original[0].isNull());
    ASSERT_EQ(original[0].size(), imported[0].size());
    const double whole = qxtest::MeanDifference(original[0], imported[0]);
    QImage a = original[0].convertToFormat(QImage::Format_RGB32), b = imported[0].convertToFormat(QImage::Format_RGB32);
    for (QImage* pImage : {&a, &b})
        for (int y = 119; y < 162; ++y)
            for (int x = 199; x < 262; ++x)
                if (pImage->rect().contains(x, y))
                    pImage->setPixel(x, y, qRgb(255, 255, 255));
    const double rest = qxtest::MeanDifference(a, b);
    std::printf("[ round    ] media, mean difference %.4f, without the picture %.4f\n", whole, rest);
    EXPECT_GT(qxtest::MeanDifference(original[0], a), 0.5) << "the picture shows";
    EXPECT_LE(rest, 0.5);
}

// A picture of one-pixel columns and rows (every pixel's neighbours differ
// from it in colour) filling a rectangle of its size on the stage, exported
// with File > Export at each SWF version the export offers, played in the
// independent player and imported back: the canvas shows the picture in the
// columns and rows where the player shows it. Of the shifts of up to two
// pixels either way, the one that matches best must be none: 0.16 then; the
// origin one pixel right and down gave 9.4 (25 for one down only), the best
// at one across and one down. The same picture in a clip showed nothing in
// the player and is not compared here.
TEST_F(SwfImportCommand, AnExportedPictureImportsBackInThePlayersColumnsAndRows)
{
    constexpr int kW = 20, kH = 12;   // the picture's pixels
    constexpr int kX = 100, kY = 80;  // where it stands on the stage
    QImage picture(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            picture.setPixel(x, y, qRgb(30 + 10 * x, 40 + 15 * y, (x + y) % 2 ? 230 : 20));
    const std::string picturePath = m_dir.path().toStdString() + "/columns.png";
    ASSERT_TRUE(picture.save(picturePath.c_str(), "PNG"));
    std::filesystem::create_directories(m_dir.path().toStdString() + "/extracted");

    struct Case
    {
        int version;
        std::string name;
        QImage original, imported;
    };
    std::vector<Case> cases;
    for (int version : {5, 6, 7, 8, 9, 10, 16})
        cases.push_back({version, "v" + std::to_string(version), {}, {}});
    std::vector<std::string> movies;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        const auto [x0, y0] = StageCorner();
        Doc()->m_nSwfVersion = c.version;
        CZivMovie* pMovie = Doc()->GetCurrentMovie();
        CKeyFrame* pFirst = pMovie->GetKeyFrame(0);
        pFirst->SetTweenCount(0);
        auto* pBitmap = new CDavBitmap(picturePath.c_str());
        ASSERT_TRUE(pBitmap->LoadImage(Doc(), 1, 1, 0));
        pMovie->AddShapeBitmap(pBitmap);
        NSidedByFrame* pPicture = AddRect(pMovie, pFirst, x0 + kX, y0 + kY, kW, kH, RGB(255, 255, 255));
        pPicture->GetParentShape()->SetShapeBitmap(pBitmap);
        pPicture->SetBitmapTx(x0 + kX);
        pPicture->SetBitmapTy(y0 + kY);
        // The export's file chooser answers from the queue (the import before
        // left its own answer).
        CFileDialog::SetResponder([](CFileDialog& d) { return qxtest::Choosers().Answer(d); });
        c.original = ExportAndImportBack(c.name, 1)[0];
        ASSERT_TRUE(std::filesystem::exists(movies.emplace_back(m_dir.path().toStdString() + "/" + c.name + ".swf")))
            << Messages().Texts();
        Doc()->ResetFrames();
        c.imported = Captured("imported-" + c.name, 1)[0];
    }
    const std::string played = m_dir.path().toStdString() + "/played";
    ASSERT_EQ(qxtest::PlayInPlayer(movies, "1", played), "");
    // The mean difference per channel inside the picture, two pixels in
    // from its outline (which stays where it is), with a's pixels taken
    // (dx, dy) away.
    const auto difference = [&](const QImage& a, const QImage& b, int dx, int dy) {
        double sum = 0.0;
        int n = 0;
        for (int y = kY + 2; y < kY + kH - 2; ++y)
            for (int x = kX + 2; x < kX + kW - 2; ++x) {
                const QRgb p = a.pixel(x + dx, y + dy), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
                n += 3;
            }
        return sum / n;
    };
    // The shift of a that matches b best.
    const auto bestShift = [&](const QImage& a, const QImage& b) {
        std::pair<int, int> best{0, 0};
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (difference(a, b, dx, dy) < difference(a, b, best.first, best.second))
                    best = {dx, dy};
        return best;
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage player = QImage(QString::fromStdString(played + "/" + c.name + "-f1.png"))
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(player.isNull());
        const QImage canvas = c.imported.convertToFormat(QImage::Format_RGB32);
        const QImage original = c.original.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(canvas.size(), player.size());
        ASSERT_EQ(original.size(), player.size());
        QImage blank(player.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_GT(difference(player, blank, 0, 0), 20.0) << "the picture shows";
        const auto [dx, dy] = bestShift(canvas, player);
        const auto [ox, oy] = bestShift(original, player);
        std::printf("[ columns  ] %s: canvas against player %.3f, best at (%d, %d) %.3f; original against "
                    "player best at (%d, %d)\n",
                    c.name.c_str(), difference(canvas, player, 0, 0), dx, dy, difference(canvas, player, dx, dy),
                    ox, oy);
        if (const char* keep = std::getenv("QX_SWF_ROUND_KEEP")) {
            canvas.save(QString(keep) + "/" + c.name.c_str() + "-canvas.png");
            player.save(QString(keep) + "/" + c.name.c_str() + "-player.png");
        }
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
        EXPECT_LE(difference(canvas, player, 0, 0), 2.0);
    }
}

// Exported movies imported back through the palette show each chosen
// frame as the tests' player shows the file: within 1.0 (0.01 to 0.32 as
// they are; their few plain shapes give smaller figures than the corpus's
// pictures). The cases, with what they gave before: a symbol that stands
// still over a key frame's in-between frames and then moves (the still
// frames came in as in-between frames carrying it toward the move: 1.2 to
// 2.5 at frames 3 to 5); a border of 3 pixels without a fill and a filled
// rectangle with a border of 1, which the movie writes as a fill and a
// border of its own half a pixel right and down (the border's path, which
// selects no fill, came in filled, and a border on its own lay half a pixel
// off the player's: 2.7); a clip that fades (each frame's fade came in
// taken off the one before: 3.6 and 5.8 at frames 5 and 9); a rectangle with a border of 1 on a motion
// path (its last key frame, the drawing's fill and border after the morph,
// lost its fill: 2.2); an open line of three sides with a border of 8,
// which the movie writes as a path back to its start with no line on the
// way back (that way came in as a side of the border: 4.2).
TEST_F(SwfImportCommand, ExportedMoviesImportBackAsThePlayerShowsThem)
{
    struct Case
    {
        const char* name;
        std::function<void(CZivMovie*, float, float)> build;
        std::vector<int> frames;
    };
    const std::vector<Case> cases = {
        {"held",
         [this](CZivMovie* pMovie, float x0, float y0) {
             // A symbol still over the first key frame's, then 90 pixels
             // right.
             NSidedByFrame* pDrawn = AddRect(pMovie, Doc()->GetKeyFrame(0), x0 + 40, y0 + 60, 60, 60, RGB(200, 30, 120));
             pDrawn->Select();
             ShapeByFrame* pShape = qxtest::ConvertToSymbolInPlace(*Doc(), Doc()->GetKeyFrame(0), pDrawn);
             ASSERT_NE(pShape, nullptr);
             pShape->Deselect();
             InThreeKeyFrames(pShape, {0, 0}, {90, 0});
         },
         {1, 3, 4, 5, 7, 9}},
        {"borders",
         [](CZivMovie* pMovie, float x0, float y0) {
             CKeyFrame* pFirst = pMovie->GetKeyFrame(0);
             pFirst->SetTweenCount(0);
             NSidedByFrame* pFrame = AddRect(pMovie, pFirst, x0 + 40, y0 + 40, 120, 80, RGB(0, 150, 0));
             pFrame->SetBorderThickness(3);
             pFrame->SetUnfilled();
             NSidedByFrame* pFilled = AddRect(pMovie, pFirst, x0 + 200, y0 + 40, 120, 80, RGB(0, 150, 200));
             pFilled->SetBorderThickness(1);
         },
         {1}},
        {"clipfade",
         [this](CZivMovie* pMovie, float x0, float y0) {
             // A clip opaque, half see-through, then a fifth see-through.
             CSpriteByFrame* pClip = AddClip(Doc(), pMovie, Doc()->GetKeyFrame(0), x0 + 40, y0 + 60);
             InThreeKeyFrames(pClip, {40, 0}, {80, 0});
             for (auto [k, transparency] : {std::pair{1, 128}, {2, 51}})
                 Doc()->GetKeyFrame(k)->GetShape(0)->SetBodyTransparency(transparency);
         },
         {1, 3, 5, 9}},
        {"onpath",
         [this](CZivMovie* pMovie, float x0, float y0) {
             // A rectangle with a border of 1 on a straight motion path,
             // moving by whole pixels a frame (a morph for each key
             // frame).
             NSidedByFrame* pMoving = AddRect(pMovie, Doc()->GetKeyFrame(0), x0 + 40, y0 + 40, 50, 40, RGB(0, 150, 200));
             pMoving->SetBorderThickness(1);
             pMoving->GetParentShape()->SetMotionPath(new CLinearMotionPath);
             InThreeKeyFrames(pMoving, {42, 7}, {84, 14}, 6);
         },
         {1, 8, 15}},
        {"openline",
         [](CZivMovie* pMovie, float x0, float y0) {
             // A rectangle's outline left open (three of its sides), a
             // border of 8 without a fill.
             CKeyFrame* pFirst = pMovie->GetKeyFrame(0);
             pFirst->SetTweenCount(0);
             NSidedByFrame* pLine = AddRect(pMovie, pFirst, x0 + 40, y0 + 40, 360, 240, RGB(0, 0, 160));
             pLine->SetOpen();
             pLine->SetUnfilled();
             pLine->SetBorderThickness(8);
         },
         {1}},
    };
    std::filesystem::create_directories(m_dir.path().toStdString() + "/extracted");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        CFileDialog::SetResponder([](CFileDialog& d) { return qxtest::Choosers().Answer(d); });
        const auto [x0, y0] = StageCorner();
        ASSERT_NO_FATAL_FAILURE(c.build(Doc()->GetCurrentMovie(), x0, y0));
        ExportAndImportBack(c.name, 1);
        const std::string file = m_dir.path().toStdString() + "/" + c.name + ".swf";
        ASSERT_TRUE(std::filesystem::exists(file)) << Messages().Texts();
        std::string shown;
        for (int frame : c.frames)
            shown += (shown.empty() ? "" : ",") + std::to_string(frame);
        const std::string played = m_dir.path().toStdString() + "/played-" + c.name;
        ASSERT_EQ(qxtest::PlayInPlayer({file}, shown, played), "");
        Doc()->ResetFrames();
        const std::vector<QImage> imported = Captured(std::string("back-") + c.name, c.frames.back());
        for (int frame : c.frames) {
            SCOPED_TRACE(frame);
            const QImage player(QString::fromStdString(played + "/" + c.name + "-f" + std::to_string(frame) + ".png"));
            ASSERT_FALSE(player.isNull());
            const double difference = qxtest::MeanDifference(imported[static_cast<size_t>(frame - 1)], player);
            std::printf("[ player   ] %s, frame %d, mean difference %.3f\n", c.name, frame, difference);
            EXPECT_GE(difference, 0.0) << "the pictures differ in size";
            EXPECT_LE(difference, 1.0);
        }
    }
}
