// File > Insert from Animation Libraries > Clip Art..., Buttons... and Web
// Interfaces..., as the author uses them: a gallery folder of categories of
// project files (a button's movie beside it), a category chosen, an item
// picked in the grid, Add answered in the "Add to" dialog; the button's
// movie played in the "Play" window; a web interface chosen, previewed at
// its fitted size and inserted with its stage size.
#include "app/LibraryGalleries.h"
#include "app/WebInterfacesDlg.h"
#include "common/WebBrowserDlg.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeGroup.h"
#include "app/PreviewPages.h"
#include "support/DialogControls.h"
#include "../file/ProjectFixtures.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "common/ContextHelpDlg.h"
#include "tools/AddToMovieDlg.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace library_galleries_test {

using namespace qxtest;
namespace fs = std::filesystem;

constexpr UINT kClipArt = 33066, kButtons = 33085, kWebInterfaces = 33117;

// A press and release of the left button at the point of the widget.
void ClickAt(QWidget* pWidget, QPoint point)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(point), QPointF(pWidget->mapToGlobal(point)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &event);
    }
}

class LibraryGalleriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path().toStdString();
        m_pWindow = std::make_unique<ProgramWindow>(QX_SKILL_ADVANCED);
        CZivApp* pApp = QxGetZivApp();
        m_saved[0] = pApp->m_strClipArtFolder;
        m_saved[1] = pApp->m_strButtonsFolder;
        m_saved[2] = pApp->m_strWebInterfacesFolder;
        m_bSavedNotice = pApp->bDontShowClipLibAgain;
        m_nSavedBrowser = pApp->nBrowser;
        pApp->m_strClipArtFolder = (m_root + "/Clip Art").c_str();
        pApp->m_strButtonsFolder = (m_root + "/Buttons").c_str();
        pApp->m_strWebInterfacesFolder = (m_root + "/Web Interfaces").c_str();
        pApp->bDontShowClipLibAgain = 1;
        pApp->nBrowser = 0;
        Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strClipArtFolder = m_saved[0];
            pApp->m_strButtonsFolder = m_saved[1];
            pApp->m_strWebInterfacesFolder = m_saved[2];
            pApp->bDontShowClipLibAgain = m_bSavedNotice;
            pApp->nBrowser = m_nSavedBrowser;
        }
        m_pWindow.reset();
    }
    CZivDoc* Doc() const { return m_pWindow->Doc(); }
    CZivMovie* Movie() const { return Doc()->GetCurrentMovie(); }

    // A project of one red 40 x 30 rectangle per key frame, at a stage of
    // width x height, written as folder/name.
    void SaveItem(const fs::path& folder, const std::string& name, int width = 550, int height = 400)
    {
        fs::create_directories(folder);
        {
            TestDocument source;
            CZivDoc& d = *source.doc;
            d.m_nMovieWidth = width;
            d.m_nMovieHeight = height;
            auto* pDef = new NSidedShape(name.c_str(), 1);
            pDef->AssignNextLevelIn(d.GetCurrentMovie());
            d.AddShapeParent(pDef);
            auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 1, RGB(200, 0, 0), 1);
            for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
                pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            EXPECT_TRUE(d.GetKeyFrame(0)->AddShape(pShape));
            d.m_bSaveCompressed = FALSE;
            ASSERT_EQ(1, d.OnSave((folder / name).string().c_str(), 0));
        }
        QxSetDocument(Doc());
    }
    void NewKeyFrames(int n)
    {
        for (int i = Doc()->GetKeyFrameCount(); i < n; ++i)
            Doc()->AppendNewKeyFrame();
        Doc()->GetScene(0)->SetFrameCount(n);
    }
    // Runs the menu entry; each dialog that opens goes to the handler of its
    // template (a dialog with none is left alone, which cancels it).
    void Run(UINT nCommand, const std::map<UINT, std::function<void(CDialog&)>>& handlers)
    {
        m_opened.clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            m_opened.push_back(d.GetTemplateID());
            if (auto it = handlers.find(d.GetTemplateID()); it != handlers.end())
                it->second(d);
        });
        ASSERT_TRUE(m_pWindow->ChooseMenu(nCommand));
        CDialog::SetModalDriver(nullptr);
        PumpEvents();
    }

    QTemporaryDir m_dir;
    std::string m_root;
    std::unique_ptr<ProgramWindow> m_pWindow;
    std::vector<UINT> m_opened;
    CString m_saved[3];
    BOOL m_bSavedNotice = 0;
    int m_nSavedBrowser = 0;
};

// The categories are the gallery's subfolders, sorted, each by its whole
// name (a folder "Animals.old" is listed so and loads its item); the grid
// shows twelve items at most, the rest never drawn;
// a click picks the item under the mouse; Add with one key frame asks
// nothing and puts that item into it, and the preview items are gone
// afterwards.
TEST_F(LibraryGalleriesTest, ACategoryShowsTwelveItemsAtMostAndAddsIntoTheOnlyKeyFrame)
{
    const fs::path art = m_root + "/Clip Art";
    for (int i = 0; i < 13; ++i)
        SaveItem(art / "Shapes", "item " + std::to_string(100 + i) + ".ziv");
    SaveItem(art / "Animals.old", "cat.ziv");
    fs::create_directories(art / "Boxes");
    std::ofstream(art / "loose.ziv") << "not a category";
    struct Seen
    {
        std::vector<CString> categories;
        int items = -1, itemsAfterOld = -1, picked = -1;
        CString pickedName;
        bool bFourthRowBlank = false, bThirdRowDrawn = false;
    } seen;
    Run(kClipArt, {{CClipartGalleryDlg::IDD, [&](CDialog& d) {
                        auto& g = static_cast<CClipartGalleryDlg&>(d);
                        seen.categories = ListEntries(d, g.IDC_CATEGORIES);
                        ChooseListEntry(d, g.IDC_CATEGORIES, "Animals.old");
                        PumpEvents();
                        seen.itemsAfterOld = Movie()->GetAltKeyFrameCount();
                        ChooseListEntry(d, g.IDC_CATEGORIES, "Shapes");
                        PumpEvents();
                        seen.items = Movie()->GetAltKeyFrameCount();
                        // The grid painted: the cells are squares of a quarter
                        // of its width; a fourth row would start at 3 cells.
                        auto* pGrid = dynamic_cast<CPreviewMovieBtn*>(d.GetDlgItem(g.IDC_GRID));
                        ASSERT_NE(nullptr, pGrid);
                        pGrid->GetWidget()->repaint();
                        const CDibSurface& s = pGrid->GetSurface();
                        const int cell = s.GetWidth() / 4;
                        ASSERT_GT(s.GetHeight(), 3 * cell + 2) << "the grid has room for part of a fourth row";
                        auto redIn = [&](int top, int bottom) {
                            for (int y = top; y < bottom && y < s.GetHeight(); ++y)
                                for (int x = 0; x < cell; ++x)
                                    if (s.GetPixel(x, y) != RGB(255, 255, 255))
                                        return true;
                            return false;
                        };
                        seen.bThirdRowDrawn = redIn(2 * cell, 3 * cell);
                        seen.bFourthRowBlank = !redIn(3 * cell, s.GetHeight());
                        // Row 1, column 2: item 6.
                        ClickAt(pGrid->GetWidget(), QPoint(2 * cell + cell / 2, cell + cell / 2));
                        seen.picked = g.m_nSelected;
                        Movie()->GetAltKeyFrame(6)->GetShape(0)->GetParentShape()->GetName(seen.pickedName);
                        Click(d, IDOK);
                    }}});
    EXPECT_EQ((std::vector<CString>{"Animals.old", "Boxes", "Shapes"}), seen.categories);
    EXPECT_EQ(1, seen.itemsAfterOld);
    EXPECT_EQ(13, seen.items);
    EXPECT_TRUE(seen.bThirdRowDrawn);
    EXPECT_TRUE(seen.bFourthRowBlank);
    EXPECT_EQ(6, seen.picked);
    EXPECT_EQ((std::vector<UINT>{CClipartGalleryDlg::IDD}), m_opened) << "one key frame: no scope question";
    ASSERT_EQ(1, Doc()->GetKeyFrame(0)->GetShapeCount());
    auto* pGroup = dynamic_cast<CShapeGroup*>(Doc()->GetKeyFrame(0)->GetShape(0));
    ASSERT_NE(nullptr, pGroup);
    ASSERT_EQ(1, pGroup->GetMemberCount());
    CString addedName;
    pGroup->GetMember(0)->GetParentShape()->GetName(addedName);
    EXPECT_EQ(seen.pickedName, addedName);
    EXPECT_EQ(0, Movie()->GetAltKeyFrameCount());
}

// With several key frames Add asks where the item goes, starting at
// "Current frame to last"; "All frames" puts one group into every key frame,
// each under the undo step "Add Clip Art"; Cancel there adds nothing.
TEST_F(LibraryGalleriesTest, TheScopeDialogChoosesTheKeyFramesThatGetTheItem)
{
    SaveItem(m_root + "/Clip Art/Shapes", "star.ziv");
    NewKeyFrames(3);
    for (bool bCancel : {true, false}) {
        SCOPED_TRACE(bCancel);
        int initialChoice = -1;
        CString helpPage;
        Run(kClipArt,
            {{CClipartGalleryDlg::IDD,
              [&](CDialog& d) {
                  ChooseListEntry(d, CLibraryGalleryDlg::IDC_CATEGORIES, "Shapes");
                  PumpEvents();
                  Click(d, IDOK);
              }},
             {CContextHelpDlg::IDD, [&](CDialog& d) { helpPage = static_cast<CContextHelpDlg&>(d).GetPagePath(); }},
             {CAddClipartOptionsDlg::IDD, [&](CDialog& d) {
                  initialChoice = static_cast<CAddClipartOptionsDlg&>(d).m_nChoice;
                  if (bCancel)
                      return;
                  // The help button shows the page about the choices.
                  Click(d, CAddClipartOptionsDlg::IDC_HELP);
                  Click(d, CAddClipartOptionsDlg::IDC_FIRST_CHOICE + CAddClipartOptionsDlg::kAllFrames);
                  Click(d, IDOK);
              }}});
        EXPECT_EQ(CAddClipartOptionsDlg::kCurrentToLast, initialChoice);
        if (!bCancel)
            EXPECT_TRUE(helpPage.Right(16) == "/addtocanvas.htm") << helpPage.GetString();
        for (int k = 0; k < 3; ++k) {
            CKeyFrame* pFrame = Doc()->GetKeyFrame(k);
            ASSERT_EQ(bCancel ? 0 : 1, pFrame->GetShapeCount()) << k;
            if (bCancel)
                continue;
            EXPECT_NE(nullptr, dynamic_cast<CShapeGroup*>(pFrame->GetShape(0))) << k;
            EXPECT_EQ(CString("Add Clip Art"), pFrame->GetCurrentMod()->m_strLabel) << k;
        }
        EXPECT_EQ(0, Movie()->GetAltKeyFrameCount());
    }
}

// Play shows the button's own movie, the project file's name without its
// blanks: "My Button.ziv" plays "MyButton.swf" in the "Play" window; a
// missing movie is reported by its path and nothing plays.
TEST_F(LibraryGalleriesTest, PlayShowsTheButtonsMovieNamedWithoutBlanks)
{
    const fs::path folder = m_root + "/Buttons/Round";
    SaveItem(folder, "My Button.ziv", 120, 60);
    SaveItem(folder, "Lost One.ziv");
    // A movie of the button: the program's own export of a 120 x 60 stage.
    {
        TestDocument source;
        source.doc->m_nMovieWidth = 120;
        source.doc->m_nMovieHeight = 60;
        ASSERT_TRUE(source.doc->ExportSwf((folder / "MyButton.swf").string().c_str(), 0, 1, 0));
    }
    QxSetDocument(Doc());
    for (const char* item : {"MyButton", "LostOne"}) {
        SCOPED_TRACE(item);
        Messages().Clear();
        CString page;
        Run(kButtons, {{CButtonGalleryDlg::IDD,
                        [&](CDialog& d) {
                            auto& g = static_cast<CButtonGalleryDlg&>(d);
                            ChooseListEntry(d, g.IDC_CATEGORIES, "Round");
                            PumpEvents();
                            for (int i = 0; i < Movie()->GetAltKeyFrameCount(); ++i) {
                                CString name;
                                Movie()->GetAltKeyFrame(i)->GetName(name);
                                if (name == item)
                                    g.m_nSelected = i;
                            }
                            Click(d, g.IDC_PLAY);
                        }},
                       {CWebBrowserDlg::IDD, [&](CDialog& d) {
                            page = static_cast<CWebBrowserDlg&>(d).m_Browser.GetLocationURL();
                        }}});
        if (std::string(item) == "MyButton") {
            EXPECT_EQ(QxFileAddress(QxPreviewPagePath()), page);
            EXPECT_EQ(fs::file_size(folder / "MyButton.swf"), fs::file_size(QxPreviewMoviePath().GetString()));
            EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
        } else {
            EXPECT_TRUE(page.IsEmpty());
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_NE(-1, Messages().Last().Find("LostOne.swf")) << Messages().Last();
        }
    }
}

TEST(WebInterfaceFit, TheMovieTakesTheSmallerRatioOfTheBox)
{
    struct Case
    {
        int boxW, boxH, w, h, fitW, fitH;
    };
    for (const Case& c : {Case{500, 300, 100, 50, 500, 250},   // width ratio 5 below height ratio 6
                          Case{500, 300, 1000, 300, 500, 150}, // reduced
                          Case{400, 200, 200, 100, 400, 200},  // equal ratios
                          Case{500, 300, 0, 50, 0, 0}}) {      // no movie
        const CSize fit = QxFitMovieInBox(c.boxW, c.boxH, c.w, c.h);
        EXPECT_EQ(c.fitW, fit.cx) << c.w << " x " << c.h;
        EXPECT_EQ(c.fitH, fit.cy) << c.w << " x " << c.h;
    }
}

// The interfaces are the folder's project files by title, sorted (a folder
// named like one is not listed); one without its movie is reported, yet Add
// inserts it: its key frames go in, the movie takes its stage size and
// loops no more.
TEST_F(LibraryGalleriesTest, AnInterfaceIsInsertedWithItsStageSize)
{
    const fs::path folder = m_root + "/Web Interfaces";
    SaveItem(folder, "menu.blue.ziv", 320, 200);
    SaveItem(folder, "Aqua.ziv", 300, 300);
    fs::create_directories(folder / "folder.ziv");
    Doc()->m_bLoop = 1;
    std::vector<CString> entries;
    Run(kWebInterfaces, {{CWebInterfacesDlg::IDD, [&](CDialog& d) {
                              entries = ListEntries(d, CWebInterfacesDlg::IDC_LIST);
                              ChooseListEntry(d, CWebInterfacesDlg::IDC_LIST, "menu.blue");
                              PumpEvents();
                              Click(d, CWebInterfacesDlg::kAdd);
                          }}});
    PumpEvents();
    EXPECT_EQ((std::vector<CString>{"Aqua", "menu.blue"}), entries);
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_NE(-1, Messages().Last().Find("menu.blue.swf")) << Messages().Last();
    EXPECT_EQ(320, Doc()->m_nMovieWidth);
    EXPECT_EQ(200, Doc()->m_nMovieHeight);
    EXPECT_EQ(0, Doc()->m_bLoop);
    EXPECT_EQ(1, Doc()->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(0, Movie()->GetAltKeyFrameCount());
}

} // namespace library_galleries_test
