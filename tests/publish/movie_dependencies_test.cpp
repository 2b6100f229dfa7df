// Movie > Movie Dependencies... from the movie menu of the Movie Overview:
// the rows of the files that pictures, sounds, components, imports and
// loading actions use, where each is used, grouped by type; the trace
// image shown behind the stage; a clip that holds itself ends the walk.
#include "actions/DynamicText.h"
#include "actions/LoadMovie.h"
#include "app/AllObjectsDlg.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ContentPage.h"
#include "components/ScrollPane.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/WavSound.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeSprite.h"
#include "model/ShapeSwf.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/ListCtrl.h"
#include "publish/dialogs/DependencyDlg.h"
#include "support/DialogControls.h"
#include "support/ListWindowClicks.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "swf/swf_test_support.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace MainFrameIds;
// This id is handed to ChooseInPopup as the entry to pick from the tree's popup, while the id
// below goes through the window's own menu.
constexpr UINT kMovieDependencies = 33070;
constexpr UINT kDisplayTraceImage = 32866;

// One row of the list as plain text, its fields in column order: the kind of use, the file, what
// uses it, and the clip or key frame it is used in. A picture fill inside a clip gives "image",
// its path, "pic2" and "clip1/"; the last field is empty for a use directly on the stage.
struct Row
{
    std::string type, location, object, movie;
    // All four texts must match, so comparing two vectors of rows checks the order of the rows as
    // well as their contents.
    bool operator==(const Row&) const = default;
};

// gtest finds this operator when a comparison fails and prints the rows as text instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << row.type << " | " << row.location << " | " << row.object << " | " << row.movie << "}";
}

// Each test builds its movie through the helpers below and then calls ListedRows, which drives the
// real menu and dialog. The raw pointers belong to the window held in pWindow, so OpenWindow
// fetches them again each time; a pointer kept from before that call is stale.
class MovieDependenciesTest : public ::testing::Test
{
protected:
    swftest::ScratchFolder scratch;
    std::unique_ptr<qxtest::ToolWindow> pWindow;
    CMainFrame* f = nullptr;
    CZivDoc* doc = nullptr;
    CZivMovie* main = nullptr;

    void SetUp() override { OpenWindow(); }
    // The driver is static and outlives the test, so it is cleared here as well, whatever way the
    // test ended.
    void TearDown() override { CDialog::SetModalDriver(nullptr); }
    // A new program window with a movie of three key frames.
    void OpenWindow()
    {
        // The old window is destroyed before the new one is constructed. Assigning the new one
        // directly would build it while the old one still existed.
        pWindow.reset();
        pWindow = std::make_unique<qxtest::ToolWindow>();
        f = pWindow->Frame();
        doc = pWindow->Doc();
        main = doc->GetMainMovie();
        // The frames are reached by index 0 to 2, and the tests use the last one, so a smaller
        // number here would break them.
        pWindow->MakeFrames(3);
    }

    // Opens the overview (again, so that its tree shows the movie as built)
    // and chooses Movie Dependencies... in the menu of its movie entry; the
    // rows the list shows, and its column count, before Escape closes it.
    std::vector<Row> ListedRows(int* pColumns = nullptr)
    {
        // A second call within one test can find the overview still open; it is then refreshed
        // instead of being chosen from the menu again.
        if (f->m_pAllObjectsDlg)
            f->RefreshMovieOverview(1);
        else
            EXPECT_TRUE(pWindow->ChooseMenu(kMovieOverview));
        qxtest::PumpPostedAndDeleted();
        auto* pOverview = dynamic_cast<CAllObjectsDlg*>(f->m_pAllObjectsDlg);
        EXPECT_NE(nullptr, pOverview);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so a missing overview is left by hand before it is dereferenced.
        if (!pOverview)
            return {};
        std::vector<Row> rows;
        bool bOpened = false;
        // The driver has to be in place before the menu entry is chosen, because the dialog is
        // modal and its rows can be read only while it is up. It fills the local variables by
        // reference.
        CDialog::SetModalDriver([&](CDialog& d) {
            // This tells an empty list from a dialog that never came up. Without it the empty
            // movie's case would pass even if the menu entry did nothing.
            bOpened = dynamic_cast<CDependencyDlg*>(&d) != nullptr;
            auto* pList = dynamic_cast<CListCtrl*>(d.GetDlgItem(CDependencyDlg::IDC_LIST));
            ASSERT_NE(nullptr, pList);
            if (pColumns)
                *pColumns = pList->GetColumnCount();
            // The fourth text is read only when the list has more than three columns; otherwise it
            // stays empty, so the rows still compare with expected ones that name no movie.
            for (int r = 0; r < pList->GetItemCount(); ++r)
                rows.push_back({pList->GetItemText(r, 0).GetString(), pList->GetItemText(r, 1).GetString(),
                                pList->GetItemText(r, 2).GetString(),
                                pList->GetColumnCount() > 3 ? pList->GetItemText(r, 3).GetString() : ""});
            qxtest::PressKeyOn(d.GetWidget(), Qt::Key_Escape);
        });
        CTreeCtrl& tree = pOverview->GetOverviewTree();
        HTREEITEM hRoot = tree.GetRootItem();
        CRect rc;
        // TRUE asks for the rectangle of the item's text alone, so a point 3 pixels in from its
        // left edge and halfway down lies on the entry itself. With a top of 0 and a bottom of 16
        // the click is at y = 8.
        tree.GetItemRect(hRoot, &rc, TRUE);
        auto* pView = qobject_cast<QTreeWidget*>(tree.GetWidget());
        const QPoint at(rc.left + 3, (rc.top + rc.bottom) / 2);
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] {
                // The item's rectangle is in the viewport's coordinates, so the event goes to the
                // viewport and not to the tree widget; the global position is derived from the
                // same point.
                QContextMenuEvent e(QContextMenuEvent::Mouse, at, pView->viewport()->mapToGlobal(at));
                QApplication::sendEvent(pView->viewport(), &e);
                qxtest::PumpPostedAndDeleted();
            },
            kMovieDependencies);
        EXPECT_TRUE(offered.bChosen);
        // Anything the choice has posted runs while the driver is still set; a dialog opened after
        // the driver was cleared would have nobody to close it.
        qxtest::PumpPostedAndDeleted();
        // The driver refers to local variables of this function and must not stay set once it
        // returns.
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(bOpened);
        return rows;
    }

    // A picture file of the scratch folder (its path), written when missing.
    std::string Picture(const std::string& file)
    {
        // The path is the same whether or not the file was there already, so the tests call this
        // both to build a movie and to write the expected row.
        const std::filesystem::path path = scratch.File(file);
        if (!std::filesystem::exists(path)) {
            std::filesystem::create_directories(path.parent_path());
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::blue);
            // QImage takes the format from the file's extension, so the name must end in one that
            // Qt can write.
            EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
        }
        return path.string();
    }
    // A shape filled with the picture (a file of the scratch folder), in the
    // movie's first key frame unless bPlace is off.
    NSidedShape* Filled(CZivMovie* pMovie, const char* name, const char* file, bool bPlace = true)
    {
        // The shape and its picture are registered with the movie first, and only the placing puts
        // an outline into a key frame. With bPlace off the movie knows both but shows neither,
        // which is the case that expects no row.
        auto* pDef = new NSidedShape(name, TRUE);
        pDef->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pDef);
        auto* pBitmap = new CShapeBitmap(Picture(file).c_str());
        pMovie->AddShapeBitmap(pBitmap);
        pDef->SetShapeBitmap(pBitmap);
        if (bPlace)
            Place(pMovie, new NSidedByFrame(pDef, RGB(0, 0, 200), 0, RGB(0, 0, 200), 1));
        return pDef;
    }
    static void Place(CZivMovie* pMovie, ShapeByFrame* pShape, int frame = 0)
    {
        // Only an NSidedByFrame gets corners here, the triangle (0,0), (30,0), (30,30); clips,
        // buttons and components are added as they come.
        if (auto* pOutline = dynamic_cast<NSidedByFrame*>(pShape))
            for (auto [x, y] : {std::pair{0.f, 0.f}, {30.f, 0.f}, {30.f, 30.f}})
                pOutline->AddLineVertex(x, y, 0);
        EXPECT_TRUE(pMovie->GetKeyFrame(frame)->AddShape(pShape));
    }
    // A clip of one key frame, placed in the movie unless bPlace is off.
    CShapeSprite* Clip(CZivMovie* pMovie, const char* name, bool bPlace = true)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(pMovie);
        pMovie->AddShapeParent(pClip);
        // Callers place shapes and actions in key frame 0 of the clip's movie, so one must exist;
        // it is appended only if InitMovie left none.
        if (pClip->GetClipMovie()->GetKeyFrameCount() == 0)
            pClip->GetClipMovie()->AppendNewKeyFrame();
        if (bPlace)
            Place(pMovie, new CSpriteByFrame(pClip));
        return pClip;
    }
    CWavSound* Sound(CZivMovie* pMovie, const char* file)
    {
        // No file is written for a sound, unlike for a picture, so the expected rows hold the
        // relative path just as it was given.
        auto* pSound = new CWavSound(file);
        pMovie->AddSound(pSound);
        return pSound;
    }
    template <class TAction>
    static void AddLoad(CKeyFrame* pFrame, const char* url)
    {
        // The action type is the template's parameter because loading a movie and loading
        // variables differ in the row's type, "load swf" or "load text", but are set up alike.
        auto* pAction = new TAction;
        pAction->SetURL(url);
        pFrame->AddAction(pAction);
    }
};

// Each kind of use gives its row, the rows grouped by type in the order of
// their texts; a file inside a clip names the clip, one in a key frame the
// key frame's caption.
TEST_F(MovieDependenciesTest, EachUseGivesARowWhereItIsUsed)
{
    struct Case
    {
        const char* name;
        // The build step runs only after OpenWindow and reads main and doc through the fixture at
        // that moment, so it works on the new window and not on the one open when the table was
        // made.
        std::function<void()> build;
        std::vector<Row> rows;
    };
    // The expected rows are evaluated while this table is initialised, so their Picture calls have
    // already written the files before the first build step runs.
    const Case cases[] = {
        {"an empty movie", [] {}, {}},
        {"a picture fill on the stage and inside a clip",
         [&] {
             Filled(main, "pic1", "images/a.png");
             Filled(Clip(main, "clip1")->GetClipMovie(), "pic2", "images/b.png");
         },
         {{"image", Picture("images/a.png"), "pic1", ""}, {"image", Picture("images/b.png"), "pic2", "clip1/"}}},
        {"a picture kept but shown in no key frame",
         [&] { Filled(main, "pic1", "images/a.png", false); },
         {}},
        {"loading actions in key frames, named or not, and in a clip",
         [&] {
             AddLoad<CLoadMovie>(main->GetKeyFrame(2), "intro.swf");
             // An action with an empty address gives no row, so this key frame is listed once
             // although it holds two actions.
             AddLoad<CLoadMovie>(main->GetKeyFrame(2), "");
             // A named key frame is shown by its name. An unnamed one is numbered from 1, so index
             // 2 appears as "Key frame 3".
             main->GetKeyFrame(1)->m_strName = "Menu";
             AddLoad<CLoadVariables>(main->GetKeyFrame(1), "data.txt");
             AddLoad<CLoadMovie>(Clip(main, "clip1")->GetClipMovie()->GetKeyFrame(0), "more.swf");
         },
         {{"load swf", "intro.swf", "", "Key frame 3"},
          {"load swf", "more.swf", "", "clip1/Key frame 1"},
          {"load text", "data.txt", "", "Menu"}}},
        {"a key-frame sound, a button's over sound and the library's exported assets",
         [&] {
             main->GetKeyFrame(1)->AddSound(Sound(main, "sounds/beep.wav"));
             auto* pButton = new CShapeButton("btn1");
             pButton->InitMovie(doc);
             pButton->AssignNextLevelIn(main);
             main->AddShapeParent(pButton);
             pButton->GetClipMovie()->AppendNewKeyFrame();
             // The button's name and the state the sound belongs to share the object column, as
             // "btn1 over".
             pButton->SetOverSound(Sound(main, "sounds/over.wav"));
             Place(main, new CButtonByFrame(pButton));
             auto* pLibSound = new CWavSound("sounds/theme.wav");
             // Library assets are listed only when they have a linkage name; the unlinked sound
             // and binary added below give no rows. Within the sounds the expected order is theme,
             // over, beep, so rows of one type are not sorted by path.
             pLibSound->m_LinkageName = "theme";
             doc->AddLibSound(pLibSound);
             doc->AddLibSound(new CWavSound("sounds/unlinked.wav"));
             auto* pBitmap = new CShapeBitmap("images/lib.png");
             pBitmap->m_LinkageName = "libpic";
             doc->AddLibBitmap(pBitmap);
             auto* pBinary = new CSwfBinary("data/level.bin");
             pBinary->m_LinkageName = "level";
             doc->AddLibBinary(pBinary);
             doc->AddLibBinary(new CSwfBinary("data/unlinked.bin"));
         },
         {{"Binaries", "data/level.bin", "binaries library", ""},
          {"image", "images/lib.png", "bitmap library", ""},
          {"sound", "sounds/theme.wav", "sound library", ""},
          {"sound", "sounds/over.wav", "btn1 over", ""},
          {"sound", "sounds/beep.wav", "", "Key frame 2"}}},
        {"a scroll pane's files by their extension, in any case, and a slide show",
         [&] {
             auto* pPane = new CShapeScrollPane;
             pPane->SetName("pane1");
             main->AddShapeParent(pPane);
             // The extension decides the row's type, not the page's content type alone: Film.SWF
             // is stored as a graphic but listed as "load swf", while pic.bmp is an "image". Typed
             // text and a library clip name no file and give no rows.
             const std::pair<int, const char*> pages[] = {
                 {kContentHtmlFile, "pages/page.HTML"}, {kContentGraphicFile, "pic.bmp"},
                 {kContentGraphicFile, "movies/Film.SWF"}, {kContentText, "typed text"},
                 {kContentClip, "libclip"}};
             for (const auto& [type, content] : pages) {
                 auto* pPage = new CContentPage;
                 pPage->m_nContentType = type;
                 pPage->m_strContent = content;
                 pPane->AddPage(pPage);
             }
             Place(main, new CScrollPaneByFrame(pPane));
             auto* pShow = new CShapeSlideShow;
             pShow->SetName("show1");
             main->AddShapeParent(pShow);
             // An empty sound gives no row, so the two slides make three rows: two images and one
             // sound.
             for (const auto& [image, sound] : {std::pair{"slides/1.jpg", ""}, {"slides/2.jpg", "slides/2.mp3"}}) {
                 auto* pSlide = new CSlidePage;
                 pSlide->m_strImage = image;
                 pSlide->m_strSound = sound;
                 pShow->AddSlide(pSlide);
             }
             Place(main, new CSlideShowByFrame(pShow));
         },
         {{"image", "slides/1.jpg", "show1", ""},
          {"image", "slides/2.jpg", "show1", ""},
          {"image", "pic.bmp", "pane1", ""},
          {"load swf", "movies/Film.SWF", "pane1", ""},
          {"load text", "pages/page.HTML", "pane1", ""},
          {"sound", "slides/2.mp3", "show1", ""}}},
        {"an imported SWF, with web separators",
         [&] {
             auto* pSwf = new CShapeSwf;
             pSwf->SetName("swf1");
             // The stored path has backslashes, but the row is expected with forward slashes, as
             // movies/old/banner.swf.
             pSwf->SetSourcePath("movies\\old\\banner.swf");
             main->AddShapeParent(pSwf);
             Place(main, new CSwfByFrame(pSwf));
         },
         {{"import swf", "movies/old/banner.swf", "swf1", ""}}},
        {"a library clip that is also on the stage, listed for each",
         [&] {
             CShapeSprite* pClip = Clip(main, "clip1");
             // The library's row names the clip by this description and the stage's row by the
             // shape's name, which is how the two rows for one picture can be told apart.
             pClip->GetClipMovie()->m_Description = "Library clip";
             doc->AddLibMovieClip(pClip->GetClipMovie());
             Filled(pClip->GetClipMovie(), "pic1", "images/a.png");
         },
         {{"image", Picture("images/a.png"), "pic1", "Library clip/"},
          {"image", Picture("images/a.png"), "pic1", "clip1/"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new window, so shapes and library entries of one case cannot
        // show up in the next. The scratch folder stays, and its pictures are used again.
        OpenWindow();
        c.build();
        EXPECT_EQ(ListedRows(), c.rows);
    }
}

// A clip that holds itself through another clip is walked once: the walk
// ends where it came round.
TEST_F(MovieDependenciesTest, AClipThatHoldsItselfIsWalkedOnce)
{
    CShapeSprite* pOuter = Clip(main, "outer");
    Filled(pOuter->GetClipMovie(), "pic1", "images/a.png");
    CShapeSprite* pInner = Clip(pOuter->GetClipMovie(), "inner");
    // The circle is closed with a clone of the outer clip placed inside the inner one: outer holds
    // inner, inner holds back, and back shows outer's movie again.
    auto* pBack = dynamic_cast<CShapeSprite*>(pOuter->Clone());
    ASSERT_NE(nullptr, pBack);
    pBack->SetName("back");
    pBack->AssignNextLevelIn(pInner->GetClipMovie());
    pInner->GetClipMovie()->AddShapeParent(pBack);
    Place(pInner->GetClipMovie(), new CSpriteByFrame(pBack));
    // The clone must share the outer clip's movie. With a movie of its own there would be no
    // circle, and the test would prove nothing.
    ASSERT_EQ(pBack->GetClipMovie(), pOuter->GetClipMovie());

    // One row is expected, under the first path that reaches the picture; a second pass would add
    // one that goes through inner and back.
    const std::vector<Row> expected = {{"image", Picture("images/a.png"), "pic1", "outer/"}};
    EXPECT_EQ(ListedRows(), expected);

    // The window takes the clips down once the circle is open again.
    CZivMovieHolder* pHolder = pBack->GetClipHolder();
    // The holder is fetched before this line because pBack no longer gives it afterwards, and
    // Release still has to be called on it.
    pBack->SetClipHolder(nullptr);
    pHolder->Release();
}

// The trace image shown behind the stage is listed, as the background, until
// it is cleared.
TEST_F(MovieDependenciesTest, TheTraceImageShownIsTheBackground)
{
    constexpr UINT kClearTraceImage = 32870;
    const std::string bmp = scratch.File("trace.bmp");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(bmp), "BMP"));
    Filled(main, "pic1", "images/a.png");
    // The path is queued before the command is chosen, so that the file chooser finds its answer
    // waiting.
    qxtest::Choosers().QueuePath(bmp.c_str());
    ASSERT_TRUE(pWindow->ChooseMenu(kDisplayTraceImage));
    // The background comes before the picture fill. It has no object name, and "background" stands
    // in the movie column.
    const std::vector<Row> shown = {{"image", bmp, "", "background"}, {"image", Picture("images/a.png"), "pic1", ""}};
    EXPECT_EQ(ListedRows(), shown);

    ASSERT_TRUE(pWindow->ChooseMenu(kClearTraceImage));
    const std::vector<Row> cleared = {{"image", Picture("images/a.png"), "pic1", ""}};
    // Only the background's row is gone; the picture's row stays, so clearing the trace image
    // leaves the movie's own files listed.
    EXPECT_EQ(ListedRows(), cleared);
}

} // namespace
