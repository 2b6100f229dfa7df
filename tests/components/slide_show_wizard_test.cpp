// The slide show wizard, chosen in the Wizards level's chooser as the author
// does: a folder of pictures made by the test is browsed to, ordered,
// timed and built, as one slide show component or as key frames of drawn
// symbols; the movie takes the size of the largest picture. Cancel before
// the build leaves the movie as it was.
#include "app/TopToolBar.h"
#include "components/ComponentByFrame.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/dialogs/SlideShowWizard.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/FolderBrowser.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

using qxtest::PumpEvents;

constexpr int kSlideShowWizardKind = 4;

class SlideShowWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_w = std::make_unique<qxtest::DocumentWindow>(QX_SKILL_WIZARDS);
        m_pFrame = m_w->Frame();
        m_pDoc = m_w->Doc();
        ASSERT_NE(nullptr, m_pFrame->m_pListsBarW);
        QxSetFolderBrowserResponder(nullptr);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        m_w.reset();
    }

    void Picture(const char* name, int width, int height, QColor colour = Qt::red)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(m_dir.filePath(name)));
    }
    // A file named as a picture that no reader can read.
    void BrokenPicture(const char* name)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }

    // Picks the wizard in the chooser; drive runs its sheet. The folder
    // browser the sheet opens is answered with the test's folder.
    void RunWizard(const std::function<void(CSlideShowWizardSheet&)>& drive)
    {
        bool bShown = false;
        CDialog::SetModalDriver([&](CDialog& dialog) {
            if (auto* pSheet = dynamic_cast<CSlideShowWizardSheet*>(&dialog)) {
                bShown = true;
                PumpEvents();
                drive(*pSheet);
                return;
            }
            // The folder browser: the folder typed, then OK.
            if (CWnd* pEdit = dialog.GetDlgItem(QX_IDC_BROWSE_EDIT)) {
                pEdit->SetWindowText(CString(m_dir.path().toUtf8().constData()));
                dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            }
        });
        auto* pCombo = qobject_cast<QComboBox*>(m_pFrame->m_pListsBarW->GetWizardCombo().GetWidget());
        ASSERT_NE(nullptr, pCombo);
        pCombo->setCurrentIndex(kSlideShowWizardKind);
        Q_EMIT pCombo->activated(kSlideShowWizardKind);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
        PumpEvents();
        ASSERT_TRUE(bShown);
    }
    static void Next(CSlideShowWizardSheet& w)
    {
        qxtest::Click(w, ID_WIZNEXT);
        PumpEvents();
    }
    // Step 1: the test's folder browsed to, the road chosen; on to step 2.
    static void ChooseFolder(CSlideShowWizardSheet& w, UINT nRoad)
    {
        qxtest::Click(w.m_folderPage, CSlideFolderPage::IDC_BROWSE);
        qxtest::Click(w.m_folderPage, nRoad);
        Next(w);
    }
    static std::vector<std::string> Listed(CSlideShowWizardSheet& w)
    {
        std::vector<std::string> names;
        for (int i = 0; i < w.m_arrangePage.m_List.GetItemCount(); ++i)
            names.emplace_back(w.m_arrangePage.m_List.GetItemText(i, 0).GetString());
        return names;
    }
    // Step 5 shown: the build runs by itself after half a second.
    static CString BuildAndFinish(CSlideShowWizardSheet& w)
    {
        EXPECT_EQ(&w.m_finishPage, w.GetActivePage());
        // Every page shown sits inside the wizard's window.
        for (int i = 0; i < w.GetPageCount(); ++i)
            EXPECT_EQ(w.GetWidget(), w.GetPage(i)->GetWidget()->window()) << i;
        qxtest::PumpEventsFor(800);
        CString status;
        w.m_finishPage.GetDlgItemText(CFinishSlideWizardPage::IDC_STATUS, status);
        EXPECT_FALSE(w.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        qxtest::Click(w, ID_WIZFINISH);
        return status;
    }
    CShapeSlideShow* OnlySlideShow() const
    {
        CShapeSlideShow* pFound = nullptr;
        CKeyFrame* pFrame = m_pDoc->GetKeyFrame(m_pFrame->m_nCurrentKeyFrame);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            if (auto* pShow = dynamic_cast<CShapeSlideShow*>(pFrame->GetShape(i)->GetParentShape())) {
                EXPECT_EQ(nullptr, pFound);
                pFound = pShow;
            }
        return pFound;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<qxtest::DocumentWindow> m_w;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
};

// The component road on three pictures and one unreadable file: the list
// is grouped by kind in name order, Up moves the chosen picture, the show
// gets a slide per readable picture in the order made, the movie takes the
// largest width and height, the show fills the stage exactly, and the
// wizard hands over for editing.
TEST_F(SlideShowWizardTest, ComponentRoadMakesASlidePerPictureOnAStageOfTheLargest)
{
    Picture("a.png", 120, 90);
    Picture("b.png", 200, 60);
    Picture("c.jpg", 80, 150);
    BrokenPicture("d.jpg");
    Picture("e.bmp", 300, 300);   // only the key frame road reads these
    std::vector<std::string> listed, reordered;
    CString status;
    RunWizard([&](CSlideShowWizardSheet& w) {
        ChooseFolder(w, CSlideFolderPage::IDC_COMPONENT);
        listed = Listed(w);
        // c.jpg chosen and moved down past the unreadable file.
        w.m_arrangePage.m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        qxtest::Click(w.m_arrangePage, CArrangeSlidesPage::IDC_DOWN);
        reordered = Listed(w);
        Next(w);
        qxtest::Choose(w.m_durationPage, CSlideDurationPage::IDC_DURATION, "5");
        Next(w);
        Next(w);
        status = BuildAndFinish(w);
    });
    EXPECT_EQ((std::vector<std::string>{"c.jpg", "d.jpg", "a.png", "b.png"}), listed);
    EXPECT_EQ((std::vector<std::string>{"d.jpg", "c.jpg", "a.png", "b.png"}), reordered);
    EXPECT_EQ(CString("3 slides created"), status);

    EXPECT_EQ(200, m_pDoc->m_nMovieWidth);
    EXPECT_EQ(150, m_pDoc->m_nMovieHeight);
    EXPECT_TRUE(m_pDoc->IsModified());
    CShapeSlideShow* pShow = OnlySlideShow();
    ASSERT_NE(nullptr, pShow);
    ASSERT_EQ(3, pShow->GetSlideCount());
    const char* const order[] = {"c.jpg", "a.png", "b.png"};
    for (int i = 0; i < 3; ++i) {
        const CSlidePage* pSlide = pShow->GetSlidePage(i);
        EXPECT_TRUE(pSlide->m_strImage.Right(5) == order[i]) << pSlide->m_strImage.GetString();
        EXPECT_EQ(5, pSlide->m_nSlideDuration);
        EXPECT_EQ(CString(kDefaultSlideTransition), pSlide->m_strTransition);
        EXPECT_EQ(2, pSlide->m_nScaleMode);
        EXPECT_EQ(0, pSlide->m_bExternalImage);
    }
    ShapeByFrame* pShape = m_pDoc->GetKeyFrame(m_pFrame->m_nCurrentKeyFrame)->FindShapeByParent(pShow);
    ASSERT_NE(nullptr, pShape);
    EXPECT_TRUE(pShape->IsSelected());
    // The stage of 200 x 150 centred on (304, 203), and the show on it.
    EXPECT_EQ(304 - 100, static_cast<int>(pShape->GetX()));
    EXPECT_EQ(203 - 75, static_cast<int>(pShape->GetY()));
    auto* pComponent = dynamic_cast<CComponentByFrame*>(pShape);
    ASSERT_NE(nullptr, pComponent);
    EXPECT_EQ(200, static_cast<int>(pComponent->GetWidth()));
    EXPECT_EQ(150, static_cast<int>(pComponent->GetHeight()));
    EXPECT_EQ(2, m_pFrame->m_nWizardStep);
}

// The key frame road with the fade on three readable pictures, started on
// the movie's only key frame: five key frames a picture, the current one
// reused, so 14 are added; each picture's first key frame is named after
// its file (blanks made underscores, 18 characters at most) and the fade
// runs invisible, half, opaque for the chosen time, half, invisible.
TEST_F(SlideShowWizardTest, KeyFrameRoadWithFadeGivesFiveKeyFramesAPicture)
{
    Picture("first picture with a long name.png", 40, 30);
    Picture("second.bmp", 60, 20);
    Picture("third.jpg", 10, 50);
    BrokenPicture("zz.png");
    ASSERT_EQ(1, m_pDoc->GetKeyFrameCount());
    std::vector<CString> transitions;
    CString status;
    RunWizard([&](CSlideShowWizardSheet& w) {
        ChooseFolder(w, CSlideFolderPage::IDC_KEY_FRAMES);
        Next(w);
        transitions = qxtest::Entries(w.m_durationPage, CSlideDurationPage::IDC_TRANSITION);
        EXPECT_STREQ("Fade in/fade out", qxtest::Selected(w.m_durationPage, CSlideDurationPage::IDC_TRANSITION));
        EXPECT_FALSE(w.m_durationPage.GetDlgItem(CSlideDurationPage::IDC_EXAMPLES)->IsWindowEnabled());
        Next(w);
        EXPECT_FALSE(w.m_settingsPage.GetDlgItem(CMovieSettingsPage::IDC_EMBED_LOAD)->IsWindowEnabled());
        Next(w);
        status = BuildAndFinish(w);
    });
    EXPECT_EQ((std::vector<CString>{"None", "Fade in/fade out"}), transitions);
    EXPECT_EQ(CString("3 slides created"), status);
    ASSERT_EQ(15, m_pDoc->GetKeyFrameCount());
    EXPECT_EQ(60, m_pDoc->m_nMovieWidth);
    EXPECT_EQ(50, m_pDoc->m_nMovieHeight);

    const int rate = m_pDoc->m_nFrameRate;
    struct Expected
    {
        int transparency, unit, tweens;
    };
    const Expected fade[] = {{255, 0, 6}, {127, 0, 6}, {0, 1, 3 * rate}, {127, 0, 6}, {255, 0, 6}};
    const char* const names[] = {"second", "third", "first_picture_with"};
    const int widths[] = {60, 10, 40};
    for (int picture = 0; picture < 3; ++picture) {
        CShapeParent* pSymbol = nullptr;
        for (int step = 0; step < 5; ++step) {
            CKeyFrame* pFrame = m_pDoc->GetKeyFrame(picture * 5 + step);
            CString name;
            pFrame->GetName(name);
            EXPECT_EQ(CString(step == 0 ? names[picture] : ""), name) << picture << "/" << step;
            ASSERT_EQ(1, pFrame->GetShapeCount()) << picture << "/" << step;
            ShapeByFrame* pShape = pFrame->GetShape(0);
            if (step == 0)
                pSymbol = pShape->GetParentShape();
            EXPECT_EQ(pSymbol, pShape->GetParentShape());
            EXPECT_EQ(fade[step].transparency, pShape->GetBodyTransparency()) << picture << "/" << step;
            EXPECT_EQ(fade[step].unit, pFrame->GetTweenUnit()) << picture << "/" << step;
            EXPECT_EQ(fade[step].tweens, pFrame->GetTweenCount()) << picture << "/" << step;
            EXPECT_EQ(CString("Add slide"), pFrame->GetCurrentMod()->m_strLabel);
            // Centred on the stage centre at its own size.
            float left = 0, top = 0, right = 0, bottom = 0;
            pShape->GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1, 1, 1, 1, 0, 0, 0, 0, 0);
            EXPECT_EQ(widths[picture], static_cast<int>(right - left));
            EXPECT_NEAR(304.0f, (left + right) / 2, 0.6f);
        }
        ASSERT_NE(nullptr, pSymbol);
        CString symbolName;
        pSymbol->GetName(symbolName);
        EXPECT_EQ(CString(names[picture]), symbolName);
        EXPECT_TRUE(pSymbol->HasShapeBitmap());
    }
}

// Cancel on any step before the build changes nothing: not the size, the
// colour, the modified mark nor the objects; the wizard stays at step 1.
TEST_F(SlideShowWizardTest, CancelBeforeTheBuildChangesNothing)
{
    Picture("a.png", 500, 30);
    const int width = m_pDoc->m_nMovieWidth, height = m_pDoc->m_nMovieHeight;
    const COLORREF background = m_pDoc->m_crBackground;
    const int definitions = m_pDoc->GetCurrentMovie()->GetShapeParentCount();
    m_pDoc->SetModifiedFlag(FALSE);
    RunWizard([&](CSlideShowWizardSheet& w) {
        ChooseFolder(w, CSlideFolderPage::IDC_COMPONENT);
        Next(w);
        Next(w);
        qxtest::Click(w, IDCANCEL);
    });
    EXPECT_EQ(width, m_pDoc->m_nMovieWidth);
    EXPECT_EQ(height, m_pDoc->m_nMovieHeight);
    EXPECT_EQ(background, m_pDoc->m_crBackground);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(definitions, m_pDoc->GetCurrentMovie()->GetShapeParentCount());
    EXPECT_EQ(1, m_pFrame->m_nWizardStep);
}

// A picture wider than a movie can be limits only the width; the height
// is still the largest picture's.
TEST_F(SlideShowWizardTest, APictureOverTheLargestMovieLimitsOnlyItsSide)
{
    Picture("wide.png", 3000, 40);
    Picture("tall.png", 50, 70);
    RunWizard([&](CSlideShowWizardSheet& w) {
        ChooseFolder(w, CSlideFolderPage::IDC_COMPONENT);
        Next(w);
        Next(w);
        Next(w);
        BuildAndFinish(w);
    });
    EXPECT_EQ(2880, m_pDoc->m_nMovieWidth);
    EXPECT_EQ(70, m_pDoc->m_nMovieHeight);
}

// Up and Down move the marked pictures as one block.
TEST(SlideShowWizardOrder, MarkedPicturesMoveAsOneBlock)
{
    struct Case
    {
        const char* marked;
        bool bUp;
        const char* expected;
    };
    const Case cases[] = {
        {"CE", true, "ACEBD"},  {"AC", false, "BDACE"}, {"BD", true, "BDACE"},
        {"A", true, "ABCDE"},   {"CE", false, "ABCDE"}, {"", true, "ABCDE"},
        {"", false, "ABCDE"},   {"BC", false, "ADBCE"},
    };
    for (const Case& c : cases) {
        CWizardPropertySheet sheet;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            auto* pItem = new CFrameItem(name);
            pItem->m_bSelected = std::string(c.marked).find(name) != std::string::npos;
            sheet.AddFrameItem(pItem);
        }
        if (c.bUp)
            sheet.MoveSelectedUp();
        else
            sheet.MoveSelectedDown();
        std::string order;
        for (int i = 0; i < sheet.GetFrameItemCount(); ++i)
            order += sheet.GetFrameItem(i)->m_strFileName.GetString();
        EXPECT_EQ(c.expected, order) << c.marked << (c.bUp ? " up" : " down");
    }
}

} // namespace
