// Text Effects Templates... from the tool palette's libraries pop-up as the
// author uses it: the outdated-library notice, the template list of the
// template folder, the key frames offered, the missing text, the stretch
// chosen through "End at", the preview written for the fitted template, and
// Add inserting the key frames as one undoable step.
#include "app/PreviewPages.h"
#include "app/ViewFrameDlg.h"
#include "common/InfoAskAgain.h"
#include "effects/dialogs/TemplateDlg.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "panels/ColorPickerDlgs.h"
#include "panels/FillColorPage.h"
#include "model/ModelFileFixtures.h"
#include "platform/DC.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/TextTemplates.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace qxtest;
using D = CTemplateDlg;

constexpr UINT kTemplatesCommand = 32951, kTemplateUndo = 57643, kLibrariesButton = 1520;

class TextTemplatesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The basic level, whose palette offers the libraries in a pop-up.
        m_pWindow = std::make_unique<ProgramWindow>(QX_SKILL_BASIC);
        // As at start-up: the palette of the level.
        m_pWindow->Frame()->CreateToolPalette();
        PumpEvents();
        m_Folder = std::filesystem::path(QxPreviewFolder().GetString()) / "text_templates";
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        // Ten key frames of two letters moving right.
        TextTemplate t{"Slide", "rippleL", {"A", "B"}, 40, 4, {}};
        for (int f = 0; f < 10; ++f) {
            TemplateState s;
            s.dx = 10.0f * f;
            t.frames.push_back({s, s});
        }
        {
            Reopened source;
            BuildTextTemplate(*source.doc, t);
            ASSERT_TRUE(SavePlain(*source.doc, (m_Folder / "Slide.ziv").string()));
        }
        QxSetDocument(Doc());
        std::filesystem::create_directories(m_Folder / "folder.ziv");
        m_SavedFolder = QxGetZivApp()->m_strTextEffectsFolder;
        QxGetZivApp()->m_strTextEffectsFolder = m_Folder.string().c_str();
        QxGetZivApp()->bDontShowTextLibAgain = 0;
        // Three unnamed key frames, the second current.
        Doc()->AppendNewKeyFrame();
        Doc()->AppendNewKeyFrame();
        m_pWindow->Frame()->m_nCurrentKeyFrame = 1;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        QxGetZivApp()->m_strTextEffectsFolder = m_SavedFolder;
        m_pWindow.reset();
        std::filesystem::remove_all(m_Folder);
    }
    CZivDoc* Doc() const { return m_pWindow->Doc(); }
    // Runs the command; the notice is closed with its check box as given,
    // and the dialog is driven by the function.
    void Run(const std::function<void(D&)>& drive, bool bDontShowAgain = true)
    {
        m_Notices = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            if (auto* pView = dynamic_cast<CViewFrame*>(&d)) {
                CString caption;
                d.GetWindowText(caption);
                m_Viewed.emplace_back(caption, pView->GetKeyFrame());
                d.EndDialog(IDCANCEL);
                return;
            }
            if (dynamic_cast<CInfoAskAgain*>(&d)) {
                ++m_Notices;
                if (bDontShowAgain)
                    Click(d, CInfoAskAgain::IDC_DONT_SHOW);
                d.EndDialog(IDCANCEL);
                return;
            }
            ASSERT_EQ(D::IDD, d.GetTemplateID());
            drive(static_cast<D&>(d));
        });
        // The author presses the palette's libraries button and picks the
        // templates in its pop-up.
        CMainFrame* pFrame = m_pWindow->Frame();
        pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        ASSERT_NE(nullptr, pFrame->m_pToolsZ);
        const OfferedPopup offered =
            ChooseInPopup([&] { ClickToolButton(pFrame->m_pToolsZ->GetButton(kLibrariesButton)); }, kTemplatesCommand);
        EXPECT_TRUE(offered.bChosen);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
    }
    static void Type(D& d, UINT nID, const char* text)
    {
        auto* pEdit = qobject_cast<QLineEdit*>(d.GetDlgItem(static_cast<int>(nID))->GetWidget());
        ASSERT_NE(nullptr, pEdit);
        pEdit->setText(QString::fromUtf8(text));
        PumpEvents();
    }
    // Chooses the template and lets the preview be built.
    static void ChooseTemplate(D& d)
    {
        ChooseListEntry(d, D::IDC_TEMPLATES, "Slide");
        PumpEvents();
    }

    std::unique_ptr<ProgramWindow> m_pWindow;
    std::filesystem::path m_Folder;
    CString m_SavedFolder;
    int m_Notices = 0;
    // The key frames the view buttons showed, with their windows' captions.
    std::vector<std::pair<CString, CKeyFrame*>> m_Viewed;
};

// The notice comes until the author has asked not to see it again; the lists
// offer the key frames of the movie and the templates of the folder.
TEST_F(TextTemplatesDialogTest, OpensWithTheNoticeTheKeyFramesAndTheTemplates)
{
    Run(
        [](D& d) {
            EXPECT_EQ(std::vector<CString>{"Slide"}, ListEntries(d, D::IDC_TEMPLATES));
            const std::vector<CString> starts = Entries(d, D::IDC_START);
            ASSERT_EQ(23u, starts.size());
            EXPECT_EQ("Key Frame 1", starts[0]);
            EXPECT_EQ("Key Frame 3", starts[2]);
            EXPECT_EQ("Key Frame 4 (added)", starts[3]);
            EXPECT_EQ("Key Frame 23 (added)", starts[22]);
            EXPECT_EQ("Key Frame 2", Selected(d, D::IDC_START));
            const std::vector<CString> ends = Entries(d, D::IDC_END);
            ASSERT_EQ(51u, ends.size());
            EXPECT_EQ("Key Frame 3", ends[0]);
            EXPECT_EQ("Key Frame 53 (added)", ends[50]);
            EXPECT_EQ("medium", Selected(d, D::IDC_SPEED));
            d.EndDialog(IDCANCEL);
        },
        false);
    EXPECT_EQ(1, m_Notices);
    EXPECT_FALSE(QxGetZivApp()->bDontShowTextLibAgain);
    // Once the author asked not to see it again, it does not come.
    QxGetZivApp()->bDontShowTextLibAgain = 1;
    Run([](D& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(0, m_Notices);
    EXPECT_EQ(3, Doc()->GetCurrentMovie()->GetKeyFrameCount());
}

TEST_F(TextTemplatesDialogTest, ChoosingATemplateWithoutTextSaysSo)
{
    Run([](D& d) {
        Type(d, D::IDC_TEXT, "");
        Messages().Clear();
        ChooseTemplate(d);
        EXPECT_EQ(1u, Messages().Count());
        EXPECT_EQ("Missing 'Your Text'.", Messages().Last());
        EXPECT_EQ(0, d.m_nPreviewsBuilt);
        d.EndDialog(IDCANCEL);
    });
}

// The ten key frames of the template from key frame 0: "End at" key frame
// 27 asks for 28 key frames, three for each step of the template; Add puts
// them into the movie as one step that Undo takes back.
TEST_F(TextTemplatesDialogTest, EndAtStretchesAndAddInsertsAsOneUndoStep)
{
    m_pWindow->Frame()->m_nCurrentKeyFrame = 0;
    Run([this](D& d) {
        Type(d, D::IDC_TEXT, "Hi");
        ChooseTemplate(d);
        EXPECT_EQ(1, d.m_nPreviewsBuilt);
        EXPECT_EQ(10, d.m_EffectLength);
        EXPECT_EQ(9, d.m_EndFrame);
        EXPECT_EQ("Key Frame 10 (added)", Selected(d, D::IDC_END));
        EXPECT_TRUE(std::filesystem::exists(QxPreviewMoviePath().GetString()));
        Choose(d, D::IDC_END, "Key Frame 28 (added)");
        PumpEvents();
        EXPECT_EQ(28, d.m_RequestedLength);
        EXPECT_EQ(3, d.m_Stretch);
        EXPECT_EQ(27, d.m_EndFrame);
        EXPECT_EQ(2, d.m_nPreviewsBuilt);
        EXPECT_EQ(28, Doc()->GetCurrentMovie()->GetAltKeyFrameCount());
        Click(d, D::kAdd);
    });
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    ASSERT_EQ(28, pMovie->GetKeyFrameCount());
    EXPECT_EQ(0, pMovie->GetAltKeyFrameCount());
    EXPECT_EQ("Add Text Effects", pMovie->GetKeyFrame(27)->GetCurrentMod()->m_strLabel);
    EXPECT_EQ(2, pMovie->GetKeyFrame(5)->GetShapeCount());
    ASSERT_TRUE(m_pWindow->ChooseMenu(kTemplateUndo));
    EXPECT_EQ(0, pMovie->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(0, pMovie->GetKeyFrame(5)->GetShapeCount());
}

// The swatches show the template's colours, only the used ones can be
// clicked; a colour picked for one recolours the template in the next
// preview, and Add inserts it in that colour.
TEST_F(TextTemplatesDialogTest, APickedPaletteColourRecoloursTheTemplate)
{
    m_pWindow->Frame()->m_nCurrentKeyFrame = 0;
    Run([this](D& d) {
        Type(d, D::IDC_TEXT, "Hi");
        ChooseTemplate(d);
        for (int i = 0; i < D::kSlotCount; ++i)
            EXPECT_EQ(i == 0, d.GetDlgItem(static_cast<int>(D::kSlotIds[i]))->IsWindowEnabled() != FALSE) << i;
        EXPECT_EQ(RGB(0, 0, 160), d.m_SlotColor[0]);
        Click(d, D::kSlotIds[0]);
        PumpEvents();
        auto* pPicker = dynamic_cast<CPaletteColorDlg*>(m_pWindow->Frame()->m_pFillDlg);
        ASSERT_NE(nullptr, pPicker);
        pPicker->GetFieldsPage()->SetDlgItemText(CFillColorPage::IDC_HEX, "#102030");
        PumpEvents();
        qobject_cast<QAbstractButton*>(pPicker->GetDlgItem(IDOK)->GetWidget())->click();
        PumpEvents();
        EXPECT_EQ(RGB(16, 32, 48), d.m_SlotColor[0]);
        EXPECT_EQ(2, d.m_nPreviewsBuilt);
        Click(d, D::kAdd);
    });
    CKeyFrame* pFirst = Doc()->GetCurrentMovie()->GetKeyFrame(0);
    ASSERT_EQ(2, pFirst->GetShapeCount());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(RGB(16, 32, 48), pFirst->GetShape(i)->GetBodyColor()) << i;
}

// The view buttons show the key frame chosen in "Start at" and in "End at"
// in a small window captioned with the entry; an added key frame shows
// nothing.
TEST_F(TextTemplatesDialogTest, ViewButtonsShowTheChosenKeyFrames)
{
    Run([](D& d) {
        // The timing controls show once the dialog is expanded.
        Click(d, D::IDC_ADVANCED);
        Click(d, D::IDC_VIEW_START);
        Choose(d, D::IDC_END, "Key Frame 3");
        Click(d, D::IDC_VIEW_END);
        Choose(d, D::IDC_END, "Key Frame 4 (added)");
        Click(d, D::IDC_VIEW_END);
        d.EndDialog(IDCANCEL);
    });
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    EXPECT_EQ((std::vector<std::pair<CString, CKeyFrame*>>{{"Key Frame 2", pMovie->GetKeyFrame(1)},
                                                          {"Key Frame 3", pMovie->GetKeyFrame(2)}}),
              m_Viewed);
}

// The text box shows its text in a small font of the interface's face,
// whichever font the author picks for the effect.
TEST_F(TextTemplatesDialogTest, TheTextBoxKeepsItsSmallFont)
{
    CZivApp* pApp = QxGetZivApp();
    const CString savedFace = pApp->m_strUiFontName;
    pApp->m_strUiFontName = "DejaVu Serif";
    CDC screen;
    const int nPixels = (8 * screen.GetDeviceCaps(LOGPIXELSX) + 36) / 72;
    Run([&](D& d) {
        const QWidget* pText = d.GetDlgItem(D::IDC_TEXT)->GetWidget();
        const auto expectSmallFont = [&](const char* when) {
            EXPECT_EQ("DejaVu Serif", pText->font().family().toStdString()) << when;
            EXPECT_EQ(nPixels, pText->font().pixelSize()) << when;
            EXPECT_EQ(QFont::Medium, pText->font().weight()) << when;
        };
        // The interface's face is also the effect's first choice.
        EXPECT_EQ("DejaVu Serif", Selected(d, CFontChoice::IDC_FACE));
        expectSmallFont("opened");
        Choose(d, CFontChoice::IDC_FACE, "DejaVu Sans");
        Choose(d, CFontChoice::IDC_STYLE, "Bold");
        Type(d, D::IDC_TEXT, "Hi");
        expectSmallFont("another face and style chosen");
        d.EndDialog(IDCANCEL);
    });
    pApp->m_strUiFontName = savedFace;
}

// The offset arrows step the number in the box; their own position goes
// back to the middle whenever it nears an end of its range, so that they
// keep stepping the box whatever it holds. Typing in a box previews after a
// pause, a lone minus sign does not. Add checks the box's range.
TEST_F(TextTemplatesDialogTest, OffsetArrowsStepTheBoxes)
{
    Run([](D& d) {
        // The position controls show once the dialog is expanded.
        Click(d, D::IDC_ADVANCED);
        const auto press = [&](UINT nSpin, int nDelta) {
            const auto arrows = d.GetDlgItem(static_cast<int>(nSpin))->GetWidget()->findChildren<QToolButton*>();
            ASSERT_EQ(2, arrows.size());
            arrows[nDelta > 0 ? 0 : 1]->click();
            PumpEvents();
        };
        const auto box = [&](UINT nBox) {
            CString text;
            d.GetDlgItemText(static_cast<int>(nBox), text);
            return std::string(text.GetString());
        };
        const auto spinPos = [&](UINT nSpin) {
            return dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(static_cast<int>(nSpin)))->GetPos();
        };
        const struct
        {
            UINT nSpin, nBox;
            int nDelta;
            const char* shown;
            int nPos; // the arrows' own position afterwards
        } steps[] = {
            {D::IDC_X_SPIN, D::IDC_X_OFFSET, 1, "1", 501},  // from 0: near the lower end
            {D::IDC_X_SPIN, D::IDC_X_OFFSET, 1, "2", 502},
            {D::IDC_X_SPIN, D::IDC_X_OFFSET, -1, "1", 501},
            {D::IDC_Y_SPIN, D::IDC_Y_OFFSET, -1, "-1", -1},
            {D::IDC_Y_SPIN, D::IDC_Y_OFFSET, -1, "-2", 499}, // at -1: near the lower end
        };
        for (const auto& s : steps) {
            press(s.nSpin, s.nDelta);
            EXPECT_EQ(s.shown, box(s.nBox)) << s.shown;
            EXPECT_EQ(s.nPos, spinPos(s.nSpin)) << s.shown;
        }
        EXPECT_EQ(1, d.m_XOffset);
        EXPECT_EQ(-2, d.m_YOffset);
        // With a template chosen, typing waits for a pause before the
        // preview; a lone "-" is no number yet and starts no wait.
        Type(d, D::IDC_TEXT, "Hi");
        ChooseTemplate(d);
        const int built = d.m_nPreviewsBuilt;
        Type(d, D::IDC_X_OFFSET, "-");
        PumpEventsFor(1300);
        EXPECT_EQ(built, d.m_nPreviewsBuilt);
        Type(d, D::IDC_X_OFFSET, "-5");
        PumpEventsFor(1300);
        EXPECT_EQ(built + 1, d.m_nPreviewsBuilt);
        EXPECT_EQ(-5, d.m_XOffset);
        // Beyond the range the arrows still step the box; Add refuses it.
        d.SetDlgItemText(static_cast<int>(D::IDC_X_OFFSET), "1000");
        press(D::IDC_X_SPIN, 1);
        EXPECT_EQ("1001", box(D::IDC_X_OFFSET));
        Messages().Clear();
        Click(d, D::kAdd);
        EXPECT_EQ("Enter an integer between -1000 and 1000.", Messages().Last());
        d.EndDialog(IDCANCEL);
    });
}

} // namespace
