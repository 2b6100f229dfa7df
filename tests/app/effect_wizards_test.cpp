// The text and image effect wizards of the Wizards skill level, chosen in
// the wizards' lists bar as the author does: each makes its object in the
// movie as its dialog opens, remakes it as the choices change, gives it the
// chosen motion script on OK, and is taken out of the movie again on Cancel.
#include "app/TopToolBar.h"
#include "effects/dialogs/MotionScriptWizardDlgs.h"
#include "effects/text/ByCharEffect.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "platform/FileDialog.h"
#include "swf/ExportSwf.h"
#include "support/DialogControls.h"
#include "support/HelpPage.h"
#include "support/MessageLog.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "text/shapes/ShapeText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr int kWzTextWizard = 2, kWzImageWizard = 3;
constexpr UINT kWzBlinds = 845, kWzBuildPreview = 837;

class EffectWizardsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::DocumentWindow>(QX_SKILL_WIZARDS);
        m_pFrame = m_w->Frame();
        ASSERT_NE(nullptr, m_pFrame);
        m_pDoc = m_w->Doc();
        ASSERT_NE(nullptr, m_pFrame->m_pListsBarW);
        if (CZivApp* pApp = QxGetZivApp()) {
            m_savedSuggestions = pApp->bDontAskSuggestions;
            pApp->bDontAskSuggestions = 1;
        }
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder(nullptr);
        if (CZivApp* pApp = QxGetZivApp())
            pApp->bDontAskSuggestions = m_savedSuggestions;
        m_w.reset();
    }
    // The author picks a wizard in the chooser; drive runs its dialog.
    template <typename Dlg>
    void RunWizard(int nKind, const std::function<void(Dlg&)>& drive)
    {
        bool bShown = false;
        CDialog::SetModalDriver([&](CDialog& dialog) {
            auto* pDlg = dynamic_cast<Dlg*>(&dialog);
            ASSERT_NE(nullptr, pDlg);
            bShown = true;
            PumpEvents();
            drive(*pDlg);
        });
        PickWizard(nKind);
        CDialog::SetModalDriver(nullptr);
        PumpEvents();
        ASSERT_TRUE(bShown);
    }
    // The author picks a wizard in the chooser.
    void PickWizard(int nKind)
    {
        auto* pCombo = qobject_cast<QComboBox*>(m_pFrame->m_pListsBarW->GetWizardCombo().GetWidget());
        ASSERT_NE(nullptr, pCombo);
        pCombo->setCurrentIndex(nKind);
        Q_EMIT pCombo->activated(nKind);
        PumpEvents();
    }
    // Saves a red 101 x 75 image there; the file choosers are answered with it.
    void OfferRedImage(const QString& path)
    {
        m_ImagePath = path;
        QImage image(101, 75, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(m_ImagePath));
        CFileDialog::SetResponder([this](CFileDialog& dialog) {
            dialog.SetPathName(CString(m_ImagePath.toUtf8().constData()));
            return IDOK;
        });
    }
    CKeyFrame* CurrentFrame() const { return m_pDoc->GetKeyFrame(m_pFrame->m_nCurrentKeyFrame); }
    ShapeByFrame* ObjectOf(CShapeParent* pDefinition) const
    {
        return CurrentFrame() ? CurrentFrame()->FindShapeByParent(pDefinition) : nullptr;
    }
    // The object's corners as (x, y) pairs, in vertex order.
    static std::vector<std::pair<int, int>> Corners(const ShapeByFrame* pShape)
    {
        std::vector<std::pair<int, int>> corners;
        for (int i = 0; pShape && i < pShape->GetVertexCount(); ++i)
            corners.emplace_back(static_cast<int>(pShape->GetVertex(i)->GetX()),
                                 static_cast<int>(pShape->GetVertex(i)->GetY()));
        return corners;
    }
    static int ScriptId(CShapeParent* pDefinition)
    {
        if (!pDefinition || pDefinition->GetMotionScriptCount() != 1)
            return -1;
        auto* pScript = dynamic_cast<CByCharAS*>(pDefinition->GetMotionScript(0));
        return pScript ? pScript->Card().effectId : -1;
    }

    std::unique_ptr<qxtest::DocumentWindow> m_w;
    CMainFrame* m_pFrame = nullptr;
    CZivDoc* m_pDoc = nullptr;
    BOOL m_savedSuggestions = 0;
    QString m_ImagePath;
};

// Without an image the wizard shows a white 50 x 50 square about (319,
// 203); a chosen 101 x 75 image makes the rectangle its size, filled with
// it, at the transparency typed. OK keeps the chosen script and hands over
// for editing.
TEST_F(EffectWizardsTest, ImageWizardMakesTheRectangleOfTheImage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    OfferRedImage(dir.filePath("photo.png"));

    CShapeParent* pDefinition = nullptr;
    std::vector<std::pair<int, int>> plain, sized;
    COLORREF plainColour = 0;
    int nTransparency = -1;
    CString fileShown;
    RunWizard<CMotionScriptImageDlg>(kWzImageWizard, [&](CMotionScriptImageDlg& d) {
        pDefinition = d.GetObjectDefinition();
        ASSERT_NE(nullptr, pDefinition);
        EXPECT_FALSE(pDefinition->HasShapeBitmap());
        plain = Corners(ObjectOf(pDefinition));
        plainColour = ObjectOf(pDefinition)->GetBodyColor();
        EXPECT_TRUE(ObjectOf(pDefinition)->IsSelected());
        qxtest::Click(d, CMotionScriptImageDlg::IDC_BROWSE);
        d.SetDlgItemText(CMotionScriptImageDlg::IDC_TRANSPARENCY, "50");
        d.GetDlgItemText(CMotionScriptImageDlg::IDC_FILE, fileShown);
        d.SendMessage(WM_COMMAND, kWzBuildPreview);
        PumpEvents();
        sized = Corners(ObjectOf(pDefinition));
        nTransparency = ObjectOf(pDefinition)->GetBodyTransparency();
        qxtest::ChooseListEntry(d, CMotionScriptImageDlg::IDC_LIST, "Blinds");
        PumpEvents();
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ((std::vector<std::pair<int, int>>{{294, 178}, {344, 178}, {344, 228}, {294, 228}}), plain);
    EXPECT_EQ(RGB(255, 255, 255), plainColour);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{269, 166}, {370, 166}, {370, 241}, {269, 241}}), sized);
    EXPECT_EQ(128, nTransparency);
    EXPECT_TRUE(fileShown.Find("photo.png") >= 0);
    ASSERT_TRUE(pDefinition->HasShapeBitmap());
    EXPECT_EQ(101, pDefinition->GetShapeBitmap()->GetWidth());
    EXPECT_EQ(kWzBlinds, static_cast<UINT>(ScriptId(pDefinition)));
    EXPECT_NE(nullptr, ObjectOf(pDefinition));
    EXPECT_EQ(2, m_pFrame->m_nWizardStep);
    EXPECT_FALSE(m_pFrame->m_bConfirmOtherFrames);
}

// Cancel, in either wizard, takes the object it made back out of the movie.
TEST_F(EffectWizardsTest, CancelTakesTheObjectBack)
{
    const int nBefore = CurrentFrame()->GetShapeCount();
    int nWhileOpen = -1;
    RunWizard<CMotionScriptImageDlg>(kWzImageWizard, [&](CMotionScriptImageDlg& d) {
        nWhileOpen = CurrentFrame()->GetShapeCount();
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(nBefore + 1, nWhileOpen);
    EXPECT_EQ(nBefore, CurrentFrame()->GetShapeCount());
    EXPECT_EQ(1, m_pFrame->m_nWizardStep);

    RunWizard<CMotionScriptTextDlg>(kWzTextWizard, [&](CMotionScriptTextDlg& d) {
        nWhileOpen = CurrentFrame()->GetShapeCount();
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(nBefore + 1, nWhileOpen);
    EXPECT_EQ(nBefore, CurrentFrame()->GetShapeCount());
}

// Each wizard's help button shows its own page.
TEST_F(EffectWizardsTest, HelpShowsEachWizardsPage)
{
    EXPECT_EQ(CString("Context Help/textmotionscripts.htm"),
              qxtest::HelpPageOpenedBy([&] { PickWizard(kWzTextWizard); }));
    PumpEvents();
    EXPECT_EQ(CString("Context Help/imagemotionscripts.htm"),
              qxtest::HelpPageOpenedBy([&] { PickWizard(kWzImageWizard); }));
}

// The text wizard opens on "Enter Text Here"; the typed text replaces it a
// moment later, an emptied box is refused at the preview, the colour goes to
// the object, and OK keeps the chosen script and the font used.
TEST_F(EffectWizardsTest, TextWizardMakesTheTypedText)
{
    CShapeParent* pDefinition = nullptr;
    CString opening, typed, afterEmpty;
    RunWizard<CMotionScriptTextDlg>(kWzTextWizard, [&](CMotionScriptTextDlg& d) {
        pDefinition = d.GetObjectDefinition();
        ASSERT_NE(nullptr, dynamic_cast<CShapeText*>(pDefinition));
        pDefinition->GetText(opening);
        d.SetDlgItemText(CMotionScriptTextDlg::IDC_TEXT, "Hello");
        qxtest::PumpEventsFor(1700);
        pDefinition->GetText(typed);
        Messages().Clear();
        d.SetDlgItemText(CMotionScriptTextDlg::IDC_TEXT, "");
        d.SendMessage(WM_COMMAND, kWzBuildPreview);
        PumpEvents();
        EXPECT_STREQ("Text string cannot be empty.", Messages().Last());
        pDefinition->GetText(afterEmpty);
        d.SetDlgItemText(CMotionScriptTextDlg::IDC_TEXT, "Hello");
        qxtest::ChooseListEntry(d, CMotionScriptTextDlg::IDC_LIST, "Blinds");
        PumpEvents();
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(CString("Enter Text Here"), opening);
    EXPECT_EQ(CString("Hello"), typed);
    EXPECT_EQ(CString("Hello"), afterEmpty);
    EXPECT_EQ(kWzBlinds, static_cast<UINT>(ScriptId(pDefinition)));
    ASSERT_NE(nullptr, ObjectOf(pDefinition));
    EXPECT_EQ(2, m_pFrame->m_nWizardStep);
}

} // namespace

namespace {

// The player run in a suite of its own, as it takes half a minute.
class EffectWizardPlayTest : public EffectWizardsTest
{
protected:
    // The image wizard made on a red 101 x 75 image, given the script named
    // (none when null) and OK'd; the movie exported as its export writes it
    // and played: the red pixels of each played frame (1, 30, 60).
    std::vector<int> PlayImageWizard(const char* script)
    {
        QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        OfferRedImage(dir.filePath("red.png"));
        RunWizard<CMotionScriptImageDlg>(kWzImageWizard, [&](CMotionScriptImageDlg& d) {
            qxtest::Click(d, CMotionScriptImageDlg::IDC_BROWSE);
            d.SendMessage(WM_COMMAND, kWzBuildPreview);
            PumpEvents();
            if (script) {
                qxtest::ChooseListEntry(d, CMotionScriptImageDlg::IDC_LIST, script);
                PumpEvents();
            }
            qxtest::Click(d, IDOK);
        });
        // The program folder holds the scripts' engines, as beside the program.
        const std::filesystem::path program = dir.filePath("program").toStdString();
        std::filesystem::create_directories(program);
        for (const char* folder : {"Motion Scripts", "Bin"})
            std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "resources/program" / folder,
                                  program / folder, std::filesystem::copy_options::recursive);
        CZivApp* pApp = QxGetZivApp();
        const CString savedProgram = pApp->m_strProgramFolder;
        pApp->m_strProgramFolder = program.string().c_str();
        m_pDoc->m_strExportProgramFolder = pApp->m_strProgramFolder;
        m_pDoc->m_nSwfVersion = 8;
        m_pDoc->m_bCompressSwf = 0;
        const std::string movie = dir.filePath("wizard.swf").toStdString();
        // The Wizards level publishes through its own wizard: the movie is
        // written as its export writes it.
        const BOOL bWritten = m_pDoc->ExportSwf(movie.c_str(), 0, 1, 0);
        pApp->m_strProgramFolder = savedProgram;
        m_pDoc->m_strExportProgramFolder = savedProgram;
        EXPECT_TRUE(bWritten) << Messages().Last();
        EXPECT_TRUE(std::filesystem::exists(movie));
        const std::string out = dir.filePath("played").toStdString();
        const std::string failure = qxtest::PlayInPlayer({movie}, "1,30,60", out);
        EXPECT_EQ("", failure);
        if (!failure.empty())
            return {};
        QFile report(QString::fromStdString(out + "/wizard.json"));
        EXPECT_TRUE(report.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QJsonDocument::fromJson(report.readAll()).object()["errors"].toArray().isEmpty());
        std::vector<int> red;
        for (int frame : {1, 30, 60}) {
            const QImage picture(QString::fromStdString(out + "/wizard-f" + std::to_string(frame) + ".png"));
            int n = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    n += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
                }
            red.push_back(n);
        }
        return red;
    }
};

// The image wizard's rectangle, exported by the SWF export and played in
// the independent player: the image shows, without an error.
TEST_F(EffectWizardPlayTest, TheImageRectanglePlays)
{
    const std::vector<int> red = PlayImageWizard(nullptr);
    ASSERT_EQ(3u, red.size());
    EXPECT_GT(red[0] + red[1] + red[2], 0);
}

// The Blinds script draws the rectangle inside the clip it builds for its
// strips: played, the image's pixels show by the end of the effect.
class EffectWizardBlindsPlayTest : public EffectWizardPlayTest
{
};

TEST_F(EffectWizardBlindsPlayTest, TheImageRectangleGivenBlindsPlays)
{
    const std::vector<int> red = PlayImageWizard("Blinds");
    ASSERT_EQ(3u, red.size());
    EXPECT_GT(red[2], 0);
}

} // namespace
