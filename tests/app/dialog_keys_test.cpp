// The program's dialogs as a user meets them, each opened through its menu
// entry or key: it opens large enough to show every control it shows, its
// push buttons carry words or a picture, Enter pressed on a typical control
// (an edit, a list, a check box just ticked) presses its default button and
// Escape cancels it.
#include "app/DefaultTweensDlg.h"
#include "app/MovieDlgs.h"
#include "app/ShapeCountDlg.h"
#include "app/SvgOptionsDlg.h"
#include "effects/dialogs/EffectSwitchDlgs.h"
#include "panels/FillBodyDlg.h"
#include "panels/FillColorPage.h"
#include "support/DialogControls.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

namespace {

using qxtest::PumpEvents;

constexpr UINT kStar = 945, kPolygon = 946, kMovieSize = 269, kMovieSpeed = 268, kDefaultTweens = 270,
               kSvg = 33184, kFadeSize = 637, kFill = 113;
constexpr UINT kFadeInEditor = 473;

// What is wrong with the look of a shown dialog: a visible control that
// reaches outside it, a push button with neither words nor a picture.
std::vector<std::string> LookFaults(QWidget* pDialog)
{
    std::vector<std::string> faults;
    const QRect inside = pDialog->rect();
    for (QObject* pObject : pDialog->children()) {
        auto* pChild = qobject_cast<QWidget*>(pObject);
        if (!pChild || pChild->isWindow() || !pChild->isVisible())
            continue;
        if (!inside.contains(pChild->geometry()))
        {
            CWnd* pWnd = CWnd::FromWidget(pChild);
            faults.push_back("control " + std::to_string(pWnd ? pWnd->GetDlgCtrlID() : 0) + " outside the dialog");
        }
    }
    for (QPushButton* pButton : pDialog->findChildren<QPushButton*>())
        if (pButton->isVisible() && pButton->text().trimmed().isEmpty() && pButton->icon().isNull())
            faults.push_back("a push button without words or picture at " + std::to_string(pButton->x()) + ","
                             + std::to_string(pButton->y()));
    return faults;
}

struct KeyCase
{
    const char* name;
    UINT nCommand;    // the menu entry that opens the dialog
    UINT nTemplate;
    UINT nFocus;      // the control that has the keyboard
    bool bTick;       // the control is a check box the user ticks first
    int nKey;
    int nExpected;    // IDOK or IDCANCEL
};

const KeyCase kKeyCases[] = {
    {"StarEnterInList", kStar, CStarDlg::IDD, CShapeCountDlg::IDC_COUNT, false, Qt::Key_Return, IDOK},
    {"StarEscape", kStar, CStarDlg::IDD, CShapeCountDlg::IDC_COUNT, false, Qt::Key_Escape, IDCANCEL},
    {"PolygonEnterInList", kPolygon, CPolygonDlg::IDD, CShapeCountDlg::IDC_COUNT, false, Qt::Key_Enter, IDOK},
    {"MovieSizeEnterInWidth", kMovieSize, CMovieSizeDlg::IDD, CMovieSizeDlg::IDC_WIDTH, false, Qt::Key_Return,
     IDOK},
    {"MovieSizeEnterOnTickedBox", kMovieSize, CMovieSizeDlg::IDD, CMovieSizeDlg::IDC_ADD_RIGHT_BOTTOM, true,
     Qt::Key_Return, IDOK},
    {"MovieSizeEscape", kMovieSize, CMovieSizeDlg::IDD, CMovieSizeDlg::IDC_HEIGHT, false, Qt::Key_Escape, IDCANCEL},
    {"MovieSpeedEnterInRate", kMovieSpeed, CMovieSpeedDlg::IDD, CMovieSpeedDlg::IDC_RATE, false, Qt::Key_Return,
     IDOK},
    {"DefaultTweensEnter", kDefaultTweens, CDefaultTweensDlg::IDD, CDefaultTweensDlg::IDC_TWEENS, false,
     Qt::Key_Return, IDOK},
    {"SvgOptionsEnterOnChoice", kSvg, CSvgOptionsDlg::IDD, CSvgOptionsDlg::IDC_ALL, false, Qt::Key_Return, IDOK},
    {"FadeSizeEnterOnTickedBox", kFadeSize, CFadeSizeTransitionsDlg::IDD, CFadeSizeTransitionsDlg::IDC_FADE_IN,
     true, Qt::Key_Return, IDOK},
    {"FadeSizeEscapeOnTickedBox", kFadeSize, CFadeSizeTransitionsDlg::IDD, CFadeSizeTransitionsDlg::IDC_FADE_IN,
     true, Qt::Key_Escape, IDCANCEL},
};

class DialogKeysTest : public qxtest::EditWindowTest, public ::testing::WithParamInterface<KeyCase>
{
protected:
    void SetUp() override
    {
        OpenMovie("dialog_keys", 2);
        SelectRectangle();
    }
};

TEST_P(DialogKeysTest, OpensWholeAndEnterOrEscapeEndsIt)
{
    const KeyCase& c = GetParam();
    bool bOpened = false, bEnded = false, bKeyInDialog = false;
    int nResult = 0;
    std::vector<std::string> faults;
    qxtest::DialogScript script({
        {c.nTemplate,
         [&](CDialog& d) {
             bOpened = true;
             faults = LookFaults(d.GetWidget());
             CWnd* pControl = d.GetDlgItem(static_cast<int>(c.nFocus));
             ASSERT_NE(nullptr, pControl);
             pControl->SetFocus();
             if (c.bTick)
                 qxtest::Click(d, c.nFocus);
             PumpEvents();
             // The key goes where the keyboard is, as the user's does.
             QWidget* pFocus = QApplication::focusWidget();
             bKeyInDialog = pFocus && d.GetWidget()->isAncestorOf(pFocus);
             ASSERT_NE(nullptr, pFocus);
             qxtest::PressKeyOn(pFocus, c.nKey, c.nKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
             auto* pDialog = qobject_cast<QDialog*>(d.GetWidget());
             bEnded = !pDialog || !pDialog->isVisible();
             nResult = pDialog ? pDialog->result() : 0;
         }},
        // A ticked transition asks for its settings first.
        {kFadeInEditor, [](CDialog& d) { qxtest::Click(d, IDOK); }},
    });
    ASSERT_TRUE(ChooseMenu(c.nCommand));
    ASSERT_TRUE(bOpened);
    EXPECT_EQ(std::vector<std::string>(), faults);
    EXPECT_TRUE(bKeyInDialog) << "the keyboard is not in the dialog";
    EXPECT_TRUE(bEnded) << "the key left the dialog open";
    EXPECT_EQ(c.nExpected, nResult);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Shape Fill stays open beside the canvas: it opens whole, its buttons carry
// words or pictures, and Escape in one of its fields cancels it.
class ShapeFillKeysTest : public qxtest::EditWindowTest
{
protected:
    void SetUp() override
    {
        OpenMovie("fill_keys", 2);
        // The level at which the fill's transform buttons show.
        m_nLevelBefore = std::exchange(QxGetZivApp()->nSkillLevel, QX_SKILL_ADVANCED);
        SelectRectangle();
    }
    void TearDown() override
    {
        QxGetZivApp()->nSkillLevel = m_nLevelBefore;
        qxtest::EditWindowTest::TearDown();
    }
    int m_nLevelBefore = 0;
    CFillBodyDlg* Fill() const { return dynamic_cast<CFillBodyDlg*>(m_pFrame->m_pFillDlg); }
};

TEST_F(ShapeFillKeysTest, OpensWholeWithWordedButtonsAndEscapeCancels)
{
    const COLORREF crBefore = Rect(0)->GetBodyColor();
    qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_F, Qt::NoModifier, "f");
    ASSERT_NE(nullptr, Fill());
    // Every page: the transforms show on the gradient and image pages.
    for (UINT nPage : {CFillBodyDlg::IDC_GRADIENT, CFillBodyDlg::IDC_SOLID}) {
        Fill()->CheckRadioButton(CFillBodyDlg::IDC_SOLID, CFillBodyDlg::IDC_IMAGE, nPage);
        Fill()->SendMessage(WM_COMMAND, MAKEWPARAM(nPage, BN_CLICKED), 0);
        PumpEvents();
        EXPECT_EQ(std::vector<std::string>(), LookFaults(Fill()->GetWidget())) << nPage;
    }
    // The buttons the gradient and image pages add say what they do; the
    // collapse button shows the title bars' picture.
    Fill()->SendMessage(WM_COMMAND, MAKEWPARAM(CFillBodyDlg::IDC_GRADIENT, BN_CLICKED), 0);
    PumpEvents();
    const struct
    {
        UINT nID;
        const char* words;   // null: a picture
    } faces[] = {{CFillBodyDlg::IDC_ROTATE, "Rotate"},
                 {CFillBodyDlg::IDC_SCALE, "Scale"},
                 {CFillBodyDlg::IDC_TRANSLATE, "Move"},
                 {CFillBodyDlg::IDC_COLLAPSE, nullptr}};
    for (const auto& face : faces) {
        auto* pButton = qobject_cast<QPushButton*>(Fill()->GetDlgItem(static_cast<int>(face.nID))->GetWidget());
        ASSERT_NE(nullptr, pButton) << face.nID;
        EXPECT_TRUE(pButton->isVisible()) << face.nID;
        if (face.words)
            EXPECT_EQ(QString(face.words), pButton->text());
        else
            EXPECT_FALSE(pButton->icon().isNull()) << face.nID;
    }
    Fill()->SendMessage(WM_COMMAND, MAKEWPARAM(CFillBodyDlg::IDC_SOLID, BN_CLICKED), 0);
    PumpEvents();
    // A colour typed into the red field and previewed, then Escape there.
    CWnd* pRed = nullptr;
    for (QLineEdit* pEdit : Fill()->GetWidget()->findChildren<QLineEdit*>())
        if (pEdit->isVisible() && !pRed)
            pRed = CWnd::FromWidget(pEdit);
    ASSERT_NE(nullptr, pRed);
    pRed->SetFocus();
    pRed->SetWindowText("17");
    Fill()->SendMessage(WM_COMMAND, MAKEWPARAM(CFillBodyDlg::IDC_PREVIEW, BN_CLICKED), 0);
    PumpEvents();
    qxtest::PressKeyOn(pRed->GetWidget(), Qt::Key_Escape);
    PumpEvents();
    EXPECT_EQ(nullptr, Fill()) << "Escape left Shape Fill open";
    EXPECT_EQ(crBefore, Rect(0)->GetBodyColor());
}

} // namespace

// A dialog whose template is smaller than the controls it lays out opens
// large enough to show them.
class CCrampedDlg : public CDialog
{
public:
    CCrampedDlg() : CDialog(4999) {}

protected:
    void BuildControls() override
    {
        SetTemplate("Cramped", 60, 12);
        AddStatic("Number of points to star", IDC_STATIC, 7, 9, 100, 8);
        AddButton("OK", IDOK, 46, 40, 50, 14, BS_DEFPUSHBUTTON);
    }
};

TEST(DialogSize, ATooSmallTemplateOpensLargeEnoughForItsControls)
{
    CCrampedDlg dialog;
    std::vector<std::string> faults = {"not shown"};
    CDialog::SetModalDriver([&](CDialog& d) { faults = LookFaults(d.GetWidget()); });
    dialog.DoModal();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(std::vector<std::string>(), faults);
}
