// The text dialogs driven through their controls: the font choice (faces,
// device fonts, styles, scripts, sizes), the add-text and plain-text
// dialogs, the font embedding dialog and its command, and the pages of the
// library fonts.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "library/dialogs/LibraryExportDlg.h"
#include "library/dialogs/LinkNameDlg.h"
#include "library/dialogs/LinkNameTable.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "library/dialogs/SymbolLibrary.h"
#include "model/KeyFrame.h"
#include "platform/IdleUpdate.h"
#include "platform/ListCtrl.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "text/dialogs/AddNonRichTextDlg.h"
#include "text/dialogs/AddTextDlg.h"
#include "text/dialogs/EmbedFontDlg.h"
#include "text/dialogs/FontsLibraryPage.h"
#include "text/dialogs/FontsPage.h"
#include "text/fonts/FontName.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"
#include "tools/FontLibraryText.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

using qxtest::Messages;

namespace {

// The template decides more than the layout: the static one sizes in pixels or points and lists
// installed faces only, while the text-field one sizes in points and can list the device fonts.
constexpr UINT kStatic = CAddTextDlg::IDD_TEXT_AND_FONT;
constexpr UINT kDynamic = CAddTextDlg::IDD_DYNAMIC_TEXT;

// Gives each test a fresh application object, a main frame whose face list is filled by hand with
// six families, and a LOGFONT for the dialogs to fill. Tests install a modal driver, a callback
// that works the controls while DoModal runs. A driver that clicks neither OK nor Cancel leaves
// DoModal to return IDCANCEL, which several tests rely on to look at a dialog and change nothing.
class TextDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxApp().nSkillLevel = QX_SKILL_ADVANCED;
        app = std::make_unique<CZivApp>();
        // Tests that need another default character set overwrite this value. It needs no
        // restoring, because the next test makes a new application object.
        app->m_nFontCharSet = 0;
        frame = std::make_unique<CMainFrame>();
        // Faces that ./setup installs, and the three the device fonts stand
        // for under their own names.
        AddFace("Liberation Sans", {0, 238, 204, 161});
        AddFace("DejaVu Sans", {0, 204});
        AddFace("Arial", {0});
        AddFace("Arial Black", {0});
        AddFace("Times New Roman", {0});
        AddFace("Courier New", {0});
        std::memset(&logFont, 0, sizeof logFont);
        logFont.lfWeight = 400;
        logFont.lfQuality = 2;
        std::strcpy(logFont.lfFaceName, "Liberation Sans");
    }
    // The driver goes first, because the lambdas the tests install capture their locals by
    // reference and those are gone by now. The global main frame pointer is cleared before the
    // frame is destroyed, and only if it still points to this frame. The skill level is global
    // too, so a test that changed it would otherwise affect the next one.
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (QxGetMainFrame() == frame.get())
            QxSetMainFrame(nullptr);
        frame.reset();
        app.reset();
        QxApp().nSkillLevel = QX_SKILL_ADVANCED;
    }
    // Adds the family once per character set, the way a system enumeration reports it, so a face
    // with four sets takes four calls but is one family. The zeroed record and the LF_FACESIZE - 1
    // limit keep the copied name terminated.
    void AddFace(const char* face, std::initializer_list<int> charSets)
    {
        for (int charSet : charSets) {
            LOGFONT lf{};
            std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
            lf.lfCharSet = static_cast<BYTE>(charSet);
            frame->AddEnumeratedFont(lf, TRUETYPE_FONTTYPE, FALSE);
        }
    }

    std::unique_ptr<CZivApp> app;
    std::unique_ptr<CMainFrame> frame;
    // The dialogs write here on OK. Within one test the values stay from one dialog to the next,
    // so a later case starts with what an earlier OK left behind unless the test resets them.
    LOGFONT logFont{};
};

using qxtest::Choose;
using qxtest::Click;
using qxtest::Combo;
using qxtest::Entries;
using qxtest::Selected;

// A count tells a face listed twice from one listed once, which a plain search would not.
int Count(const std::vector<CString>& texts, const char* text)
{
    int n = 0;
    for (const CString& t : texts)
        n += t == text ? 1 : 0;
    return n;
}

// The last constructor argument is true just for the text-field template, so template and mode
// cannot disagree. The face the dialog opens on comes from the face parameter here, not from the
// name in pLogFont.
std::unique_ptr<CAddTextDlg> MakeAddText(UINT nTemplate, CMainFrame* pFrame, LOGFONT* pLogFont,
                                         const char* face = "Liberation Sans", LONG nWeight = 400,
                                         BOOL bItalic = FALSE, int nSize = 24, int nUnit = 0, int nSpacing = 0)
{
    return std::make_unique<CAddTextDlg>(nTemplate, pFrame, "", face, nWeight, bItalic, nSize, nUnit, nSpacing, 0,
                                         pLogFont, nTemplate == kDynamic);
}

// --- the face list -----------------------------------------------------------

TEST_F(TextDialogsTest, DeviceFontsAreListedOnceSortedAndStandForTheirFaces)
{
    // nExpected serves twice: as the number of times each device name appears, and as a factor in
    // the list length. For text fields that makes 6 + 3 * 1 = 9 entries, for the other two cases 6
    // + 3 * 0 = 6.
    struct Case { UINT nTemplate; BYTE nDefaultCharSet; int nExpected; };
    const Case cases[] = {
        {kStatic, 0, 0},            // static text: installed faces only
        {kDynamic, 0, 1},           // text fields: the player's device fonts too
        {kDynamic, 128, 0},         // never with the Japanese default set
    };
    for (const Case& c : cases) {
        // Set before the dialog is made, so that the list it builds already goes by this default
        // set.
        app->m_nFontCharSet = c.nDefaultCharSet;
        auto dlg = MakeAddText(c.nTemplate, frame.get(), &logFont);
        CDialog::SetModalDriver([&](CDialog& d) {
            const std::vector<CString> faces = Entries(d, CAddTextDlg::IDC_FACE);
            EXPECT_EQ(6u + 3u * c.nExpected, faces.size());
            for (const char* device : {"_sans", "_serif", "_typewriter"})
                EXPECT_EQ(c.nExpected, Count(faces, device)) << device << " " << c.nTemplate;
            // The order holds without regard to letter case, so a check with a case-sensitive
            // comparison could fail on a correctly sorted list.
            for (size_t i = 1; i < faces.size(); ++i)
                EXPECT_LE(faces[i - 1].CompareNoCase(faces[i]), 0) << faces[i].GetString();
        });
        EXPECT_EQ(IDCANCEL, dlg->DoModal());
    }
}

TEST_F(TextDialogsTest, ChosenDeviceFontGivesItsNameAndTheInstalledFace)
{
    CAddNonRichTextDlg dlg(CAddNonRichTextDlg::IDD_LABEL_TEXT, frame.get(), "Label", "Liberation Sans", 400, FALSE,
                           12, 0, 0, &logFont);
    CDialog::SetModalDriver([&](CDialog& d) {
        Choose(d, CAddNonRichTextDlg::IDC_FACE, "_typewriter");
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    CString face, name;
    LONG nWeight = 0;
    BOOL bItalic = TRUE;
    int nSize = 0, nSpacing = 1;
    // Starts at a value no check expects, so the 0 found below can only have been written by
    // GetFontSettings.
    BYTE nCharSet = 9;
    dlg.GetFontSettings(face, nWeight, bItalic, nSize, nSpacing, nCharSet);
    dlg.GetFontName(name);
    // A device font has two names. GetFontSettings and the caller's record give the installed face
    // that stands for it, here Courier New, while GetFontName gives the name that was picked from
    // the list, _typewriter.
    EXPECT_EQ(CString("Courier New"), face);
    EXPECT_EQ(CString("_typewriter"), name);
    EXPECT_STREQ("Courier New", logFont.lfFaceName);
    EXPECT_EQ(0, nCharSet);

    auto dynamic = MakeAddText(kDynamic, frame.get(), &logFont);
    CDialog::SetModalDriver([&](CDialog& d) {
        Choose(d, CAddTextDlg::IDC_FACE, "_sans");
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dynamic->DoModal());
    dynamic->GetFontName(name);
    dynamic->GetFontSettings(face, nWeight, bItalic, nSize, nSpacing, nCharSet);
    EXPECT_EQ(CString("_sans"), name);
    EXPECT_EQ(CString("Arial"), face);
}

TEST_F(TextDialogsTest, RequestedFaceIsFoundByItsBeginning)
{
    // This is the one face in the list with set 128, so the last case has a single possible
    // answer. With default set 0 the same unknown name falls back to the first entry of the sorted
    // list, Arial.
    AddFace("Droid Sans Fallback", {128});
    struct Case { const char* requested; BYTE nDefaultCharSet; const char* expected; };
    const Case cases[] = {
        {"Arial", 0, "Arial"},                    // before "Arial Black" in the sorted list
        {"liberation s", 0, "Liberation Sans"},   // any case, a beginning
        {"No Such Face", 0, "Arial"},             // the first face
        {"No Such Face", 128, "Droid Sans Fallback"}, // the first face offered in Japanese
    };
    for (const Case& c : cases) {
        app->m_nFontCharSet = c.nDefaultCharSet;
        auto dlg = MakeAddText(kStatic, frame.get(), &logFont, c.requested);
        CDialog::SetModalDriver([&](CDialog& d) { EXPECT_EQ(CString(c.expected), Selected(d, CAddTextDlg::IDC_FACE)); });
        dlg->DoModal();
    }
}

// --- sizes, styles, scripts ----------------------------------------------------

TEST_F(TextDialogsTest, SizeAndUnitMakeTheRecordHeight)
{
    // The sign of the height carries the unit: pixels give a positive cell height, points a
    // negative character height. So 20 px becomes 20 and 20 pt becomes -20, while a size of 3 px
    // is raised to 6 both in the record and in what GetFontSettings returns. In the text-field
    // case nUnit stays 0 although the height is negative, so the unit alone does not tell the sign
    // there.
    struct Case { UINT nTemplate; const char* unit; const char* size; LONG height; int nUnit; int nSize; };
    const Case cases[] = {
        {kStatic, "px", "20", 20, 0, 20},
        {kStatic, "pt", "20", -20, 1, 20},
        {kDynamic, nullptr, "20", -20, 0, 20},  // text fields always size in points
        {kStatic, "px", "3", 6, 0, 6},          // never below 6
        {kStatic, "pt", "", -6, 1, 6},
        {kStatic, "px", "12", 12, 0, 12},
    };
    for (const Case& c : cases) {
        auto dlg = MakeAddText(c.nTemplate, frame.get(), &logFont);
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(CAddTextDlg::IDC_SIZE, c.size);
            // The text-field case has no unit to choose, so its unit control is left alone.
            if (c.unit)
                Choose(d, CAddTextDlg::IDC_UNIT, c.unit);
            Click(d, IDOK);
        });
        ASSERT_EQ(IDOK, dlg->DoModal());
        EXPECT_EQ(c.height, logFont.lfHeight) << c.size << " " << (c.unit ? c.unit : "dynamic");
        EXPECT_EQ(c.nUnit, dlg->m_SizeUnit);
        CString face;
        LONG nWeight;
        BOOL bItalic;
        int nSize, nSpacing;
        BYTE nCharSet;
        dlg->GetFontSettings(face, nWeight, bItalic, nSize, nSpacing, nCharSet);
        EXPECT_EQ(c.nSize, nSize);
    }
}

// Follows the style from 400 upright through 700 upright and 700 italic to 400 italic: the second
// press of Bold takes back the weight and keeps the italic. One dialog takes all three presses to
// show that the record waits for OK. Then new dialogs take one, two and three presses, so that
// each state in between is also confirmed and read back.
TEST_F(TextDialogsTest, BoldAndItalicButtonsChooseAmongTheFacesStyles)
{
    auto dlg = MakeAddText(kStatic, frame.get(), &logFont);
    struct Step { UINT nButton; LONG nWeight; BYTE nItalic; };
    const Step steps[] = {
        {CAddTextDlg::IDC_BOLD, 700, 0},
        {CAddTextDlg::IDC_ITALIC, 700, 1},
        {CAddTextDlg::IDC_BOLD, 400, 1},
    };
    LOGFONT seen[3] = {};
    BOOL bBoldEnabled = FALSE, bItalicEnabled = FALSE;
    CDialog::SetModalDriver([&](CDialog& d) {
        // Sent by hand so that the enabled states are read after a command update, without waiting
        // for the event loop to become idle.
        d.SendMessage(WM_IDLEUPDATECMDUI);
        bBoldEnabled = d.GetDlgItem(CAddTextDlg::IDC_BOLD)->IsWindowEnabled();
        bItalicEnabled = d.GetDlgItem(CAddTextDlg::IDC_ITALIC)->IsWindowEnabled();
        for (int i = 0; i < 3; ++i) {
            Click(d, steps[i].nButton);
            // The caller's record follows only on OK.
            seen[i] = logFont;
        }
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg->DoModal());
    EXPECT_TRUE(bBoldEnabled);
    EXPECT_TRUE(bItalicEnabled);
    // The first two presses choose 700, so a dialog that wrote straight through to the caller's
    // record would show 700 in the first two copies. After the third press the weight is 400
    // either way.
    for (const LOGFONT& lf : seen)
        EXPECT_EQ(400, lf.lfWeight);
    EXPECT_EQ(400, logFont.lfWeight);
    EXPECT_EQ(1, logFont.lfItalic);

    // Each step, confirmed on its own.
    for (int n = 1; n <= 3; ++n) {
        // The OK of the dialog before has changed the record, so it is put back to match the
        // regular upright style the new dialog is opened with.
        std::strcpy(logFont.lfFaceName, "Liberation Sans");
        logFont.lfWeight = 400;
        logFont.lfItalic = 0;
        auto one = MakeAddText(kStatic, frame.get(), &logFont);
        CDialog::SetModalDriver([&](CDialog& d) {
            for (int i = 0; i < n; ++i)
                Click(d, steps[i].nButton);
            Click(d, IDOK);
        });
        ASSERT_EQ(IDOK, one->DoModal());
        CString face;
        LONG nWeight;
        BOOL bItalic;
        int nSize, nSpacing;
        BYTE nCharSet;
        one->GetFontSettings(face, nWeight, bItalic, nSize, nSpacing, nCharSet);
        // After n presses the state is that of steps[n - 1]: two presses, for example, give weight
        // 700 and italic.
        EXPECT_EQ(steps[n - 1].nWeight, nWeight) << n;
        EXPECT_EQ(steps[n - 1].nItalic != 0, bItalic != 0) << n;
        EXPECT_EQ(CString("Liberation Sans"), face);
    }
}

// Compares two views of one family. The add-text dialog's style set holds the weights the family
// really has, so 200 is in it, while the plain-text dialog's list shows four fixed names in a
// fixed order and has no entry for the extra weight.
TEST_F(TextDialogsTest, StyleSetHoldsTheFacesOwnWeightsAndTheStyleListOnlyTheFourNames)
{
    // DejaVu Sans has an extra-light face beside its four standard ones.
    std::strcpy(logFont.lfFaceName, "DejaVu Sans");
    auto dlg = MakeAddText(kStatic, frame.get(), &logFont, "DejaVu Sans");
    std::vector<DWORD> styles;
    CDialog::SetModalDriver([&](CDialog&) { styles = dlg->GetStyles(); });
    dlg->DoModal();
    auto has = [&](DWORD v) { return std::find(styles.begin(), styles.end(), v) != styles.end(); };
    EXPECT_TRUE(has(400));
    EXPECT_TRUE(has(700));
    // Weight and a flag share one DWORD: 0x190 is 400 and 0x2BC is 700, each here with bit
    // 0x10000000 added. A search for a plain 400 therefore does not match this entry.
    EXPECT_TRUE(has(0x10000190));
    EXPECT_TRUE(has(0x100002BC));
    EXPECT_TRUE(has(200));

    CAddNonRichTextDlg plain(CAddNonRichTextDlg::IDD_LABEL_TEXT, frame.get(), "x", "DejaVu Sans", 400, FALSE, 12, 0,
                             0, &logFont);
    CDialog::SetModalDriver([&](CDialog& d) {
        const std::vector<CString> names = Entries(d, CAddNonRichTextDlg::IDC_STYLE);
        // Stops the driver before names[0] to names[3] are read from a list that is too short. It
        // leaves only the lambda; DoModal still returns in the ordinary way.
        ASSERT_EQ(4u, names.size());
        EXPECT_EQ(CString("Regular"), names[0]);
        EXPECT_EQ(CString("Italic"), names[1]);
        EXPECT_EQ(CString("Bold"), names[2]);
        EXPECT_EQ(CString("Bold Italic"), names[3]);
    });
    plain.DoModal();
}

// The list knows just four names, so a weight is reduced to regular or bold on its way through the
// dialog. A caller's 600 opens as Bold and comes back as 700 even though nothing was chosen, and
// choosing Italic for a 700 caller gives 400, because that name stands for both values at once.
TEST_F(TextDialogsTest, StyleListGivesWeightAndItalic)
{
    struct Case { LONG nCallerWeight; const char* choose; const char* shown; LONG nWeight; BOOL bItalic; };
    const Case cases[] = {
        {600, nullptr, "Bold", 700, FALSE},          // a bold caller weight comes back as 700
        {400, "Bold Italic", "Bold Italic", 700, TRUE},
        {700, "Italic", "Italic", 400, TRUE},
        {400, nullptr, "Regular", 400, FALSE},
    };
    for (const Case& c : cases) {
        CAddNonRichTextDlg dlg(CAddNonRichTextDlg::IDD_LABEL_TEXT, frame.get(), "x", "Liberation Sans",
                               c.nCallerWeight, FALSE, 12, 0, 0, &logFont);
        CString shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (c.choose)
                Choose(d, CAddNonRichTextDlg::IDC_STYLE, c.choose);
            shown = Selected(d, CAddNonRichTextDlg::IDC_STYLE);
            Click(d, IDOK);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(CString(c.shown), shown);
        CString face;
        LONG nWeight;
        BOOL bItalic;
        int nSize, nSpacing;
        BYTE nCharSet;
        dlg.GetFontSettings(face, nWeight, bItalic, nSize, nSpacing, nCharSet);
        EXPECT_EQ(c.nWeight, nWeight) << c.nCallerWeight;
        EXPECT_EQ(c.bItalic, bItalic) << c.nCallerWeight;
        EXPECT_EQ(-12, logFont.lfHeight); // the plain-text dialog always gives a character height
    }
}

// Sets turn into script names, sorted by name and not by the order they were added in: 0, 238, 204
// and 161 appear as Central European, Cyrillic, Greek, Western. Mixed has 255, 0 and 1 but shows
// Western alone, while Terminal keeps OEM/DOS because leaving it out would empty the list.
TEST_F(TextDialogsTest, ScriptListShowsTheFacesCharacterSets)
{
    AddFace("Terminal", {255});
    AddFace("Mixed", {255, 0, 1});
    struct Case { const char* face; std::vector<const char*> scripts; };
    const Case cases[] = {
        {"Liberation Sans", {"Central European", "Cyrillic", "Greek", "Western"}},
        {"Terminal", {"OEM/DOS"}},   // a face that has nothing else keeps its one script
        {"Mixed", {"Western"}},      // OEM and "Other" are left out beside others
    };
    for (const Case& c : cases) {
        CAddNonRichTextDlg dlg(CAddNonRichTextDlg::IDD_LABEL_TEXT, frame.get(), "x", c.face, 400, FALSE, 12, 0, 0,
                               &logFont);
        CDialog::SetModalDriver([&](CDialog& d) {
            const std::vector<CString> scripts = Entries(d, CAddNonRichTextDlg::IDC_SCRIPT);
            ASSERT_EQ(c.scripts.size(), scripts.size()) << c.face;
            for (size_t i = 0; i < scripts.size(); ++i)
                EXPECT_EQ(CString(c.scripts[i]), scripts[i]);
        });
        dlg.DoModal();
    }

    CAddNonRichTextDlg dlg(CAddNonRichTextDlg::IDD_LABEL_TEXT, frame.get(), "x", "Liberation Sans", 400, FALSE, 12, 0,
                           0, &logFont);
    CDialog::SetModalDriver([&](CDialog& d) {
        EXPECT_EQ(CString("Western"), Selected(d, CAddNonRichTextDlg::IDC_SCRIPT));
        Choose(d, CAddNonRichTextDlg::IDC_SCRIPT, "Cyrillic");
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    // The chosen name is turned back into its set number on OK, so Cyrillic reaches the record as
    // 204.
    EXPECT_EQ(204, logFont.lfCharSet);
}

// --- the add-text dialog -----------------------------------------------------------

TEST_F(TextDialogsTest, AddTextGivesTheTypedTextAndCancelChangesNothing)
{
    // A copy of the whole record, compared byte by byte after Cancel. The driver changes face,
    // weight, size, unit and text first, so any of them written too early would show.
    const LOGFONT before = logFont;
    CAddTextDlg dlg(kStatic, frame.get(), "old", "Liberation Sans", 400, FALSE, 24, 0, 3, 0, &logFont, FALSE);
    CString shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        // The edit field belongs to a page inside the dialog, so it is reached through that page
        // and not by a control ID of the dialog.
        dlg.GetTextPage()->GetEdit()->GetWindowText(shown);
        Choose(d, CAddTextDlg::IDC_FACE, "DejaVu Sans");
        Click(d, CAddTextDlg::IDC_BOLD);
        d.SetDlgItemText(CAddTextDlg::IDC_SIZE, "40");
        Choose(d, CAddTextDlg::IDC_UNIT, "pt");
        dlg.GetTextPage()->GetEdit()->SetWindowText("changed");
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(CString("old"), shown);
    EXPECT_EQ(0, std::memcmp(&before, &logFont, sizeof logFont));
    CString text;
    dlg.GetText(text);
    EXPECT_EQ(CString("old"), text);

    CAddTextDlg typed(kStatic, frame.get(), "", "Liberation Sans", 400, FALSE, 24, 0, 3, 0, &logFont, FALSE);
    // Both start at the opposite of what is expected, so neither check can pass unless the driver
    // really read the timer before and after the tick.
    UINT_PTR nTimer = 0, nTimerAfterTick = 1;
    CDialog::SetModalDriver([&](CDialog& d) {
        nTimer = typed.GetFocusTimer();
        // The tick is delivered directly, so the test does not depend on real time passing.
        d.SendMessage(WM_TIMER, CAddTextDlg::kFocusTimerId);
        nTimerAfterTick = typed.GetFocusTimer();
        typed.GetTextPage()->GetEdit()->SetWindowText("first line\r\nsecond line");
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, typed.DoModal());
    EXPECT_NE(0u, nTimer);          // the caret goes into the text once the timer ticks
    EXPECT_EQ(0u, nTimerAfterTick);
    typed.GetText(text);
    EXPECT_EQ(CString("first line\r\nsecond line"), text);
    EXPECT_EQ(3, typed.m_LetterSpacing);
    EXPECT_STREQ("Liberation Sans", logFont.lfFaceName);
}

// The limits themselves are allowed: -50 and 50 are taken, -51 and 51 are refused. A refused OK
// leaves the dialog open, and since the driver does nothing more, DoModal then returns IDCANCEL
// and the spacing keeps the 0 the dialog was opened with. Text that is no number gets a message of
// its own.
TEST_F(TextDialogsTest, LetterSpacingOutsideItsRangeKeepsTheDialogOpen)
{
    struct Case { const char* spacing; const char* message; INT_PTR result; int nSpacing; };
    const Case cases[] = {
        {"51", "Enter an integer between -50 and 50.", IDCANCEL, 0},
        {"-51", "Enter an integer between -50 and 50.", IDCANCEL, 0},
        {"x", "Enter an integer.", IDCANCEL, 0},
        {"-50", "", IDOK, -50},
        {"50", "", IDOK, 50},
    };
    for (const Case& c : cases) {
        // The log is shared by all the cases. Without this, a message from a refused case would
        // still be the last one when an accepted case looks for none.
        Messages().Clear();
        auto dlg = MakeAddText(kStatic, frame.get(), &logFont);
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(CAddTextDlg::IDC_LETTER_SPACING, c.spacing);
            Click(d, IDOK);
        });
        EXPECT_EQ(c.result, dlg->DoModal()) << c.spacing;
        EXPECT_EQ(CString(c.message), Messages().Last()) << c.spacing;
        EXPECT_EQ(c.nSpacing, dlg->m_LetterSpacing);
    }
}

// A hidden field must not lose its value: the dialog is opened with a spacing of 7, the user
// cannot see or change it, and OK has to give back 7 and not 0. The mode is a global setting made
// before the dialog, and TearDown puts it back.
TEST_F(TextDialogsTest, Html5ModesHideScriptAndLetterSpacingAndPassThemThrough)
{
    QxApp().nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    auto dlg = MakeAddText(kStatic, frame.get(), &logFont, "Liberation Sans", 400, FALSE, 24, 0, 7);
    BOOL bScriptShown = TRUE, bSpacingShown = TRUE;
    CDialog::SetModalDriver([&](CDialog& d) {
        bScriptShown = d.GetDlgItem(CAddTextDlg::IDC_SCRIPT)->IsWindowVisible();
        bSpacingShown = d.GetDlgItem(CAddTextDlg::IDC_LETTER_SPACING)->IsWindowVisible();
        Click(d, IDOK);
    });
    ASSERT_EQ(IDOK, dlg->DoModal());
    EXPECT_FALSE(bScriptShown);
    EXPECT_FALSE(bSpacingShown);
    EXPECT_EQ(7, dlg->m_LetterSpacing);
}

// --- the plain-text dialog ---------------------------------------------------------

TEST_F(TextDialogsTest, PlainTextTemplatesShowWhatTheyEdit)
{
    // One flag covers two controls, since text and size are shown or hidden together. Only the
    // template that adds a font hides them, and the item's text is still in the hidden field. Each
    // dialog is opened with size 3, which is below the minimum, so the 6 checked at the end holds
    // for the hidden size field as well.
    struct Case { UINT nTemplate; const char* caption; BOOL bTextShown; BOOL bReadOnly; };
    const Case cases[] = {
        {CAddNonRichTextDlg::IDD_LABEL_TEXT, "Label Text", TRUE, FALSE},
        {CAddNonRichTextDlg::IDD_RICH_TEXT, "Rich Text Component", TRUE, FALSE},
        {CAddNonRichTextDlg::IDD_LIST_BOX_TEXT, "List Box Text", TRUE, TRUE},
        {CAddNonRichTextDlg::IDD_SLIDE_SHOW_CAPTIONS, "Font Details for Slide Show Captions", TRUE, FALSE},
        {CAddNonRichTextDlg::IDD_ADD_FONT, "Add Font", FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CAddNonRichTextDlg dlg(c.nTemplate, frame.get(), "Item 1", "Liberation Sans", 400, FALSE, 3, 0, 0, &logFont);
        // Filled inside the driver, where the controls exist, and checked after DoModal has
        // returned.
        CString caption, text;
        BOOL bTextShown = FALSE, bSizeShown = FALSE;
        DWORD dwStyle = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetWindowText(caption);
            d.GetDlgItemText(CAddNonRichTextDlg::IDC_TEXT, text);
            bTextShown = d.GetDlgItem(CAddNonRichTextDlg::IDC_TEXT)->IsWindowVisible();
            bSizeShown = d.GetDlgItem(CAddNonRichTextDlg::IDC_SIZE)->IsWindowVisible();
            dwStyle = d.GetDlgItem(CAddNonRichTextDlg::IDC_TEXT)->GetStyle();
            Click(d, IDOK);
        });
        ASSERT_EQ(IDOK, dlg.DoModal()) << c.caption;
        EXPECT_EQ(CString(c.caption), caption);
        EXPECT_EQ(CString("Item 1"), text);
        EXPECT_EQ(c.bTextShown, bTextShown) << c.caption;
        EXPECT_EQ(c.bTextShown, bSizeShown) << c.caption;
        EXPECT_EQ(c.bReadOnly, (dwStyle & ES_READONLY) != 0) << c.caption;
        CString face;
        LONG nWeight;
        BOOL bItalic;
        int nSize, nSpacing;
        BYTE nCharSet;
        dlg.GetFontSettings(face, nWeight, bItalic, nSize, nSpacing, nCharSet);
        EXPECT_EQ(6, nSize) << c.caption; // raised to 6, else unchanged
    }
}

// --- the font embedding dialog -------------------------------------------------------

TEST(EmbedFontDialog, ModesAndCharacterChoicesGiveTheEmbedFlags)
{
    // The flags combine as bits: 1 is all characters, 2 uppercase, 4 lowercase, 8 numbers, 32 the
    // other characters typed in the field. The opening mode follows from them: 1 wins over the
    // rest, any other bit opens the choice of characters, and 0 opens as not embedded. So 1 | 2
    // opens in mode 1 and returns just 1, and choosing uppercase and numbers from 0 returns 2 | 8
    // = 10.
    struct Case
    {
        int nFlags;
        const char* other;
        std::vector<UINT> clicks;
        int nMode;        // as opened
        // The field depends on bit 32, not on the mode alone: flags of 8 open in mode 2 with the
        // field still disabled.
        BOOL bFieldOpen;  // the other-characters field as opened
        int nResult;
        const char* resultOther;
    };
    using D = CEmbedFontDlg;
    const Case cases[] = {
        {1 | 2, "", {}, 1, FALSE, 1, ""},                                     // all characters; uppercase ignored
        {4 | 32, "xyz", {D::IDC_DONT_EMBED}, 2, TRUE, 0, ""},                 // don't embed empties the characters
        {4 | 32, "xyz", {}, 2, TRUE, 4 | 32, "xyz"},
        {0, "", {D::IDC_EMBED_FOLLOWING}, 0, FALSE, 0, ""},                   // nothing ticked: the same as none
        {4 | 32, "xyz", {D::IDC_OTHER}, 2, TRUE, 4, "xyz"},                   // unticked, the typed text still returns
        {0, "", {D::IDC_EMBED_FOLLOWING, D::IDC_UPPERCASE, D::IDC_NUMBERS}, 0, FALSE, 2 | 8, ""},
        {8, "", {D::IDC_EMBED_ALL}, 2, FALSE, 1, ""},
    };
    for (const Case& c : cases) {
        CEmbedFontDlg dlg(c.nFlags, c.other);
        int nOpenedMode = -1;
        BOOL bFieldOpen = FALSE, bChecksOpen = FALSE;
        CDialog::SetModalDriver([&](CDialog& d) {
            // Turns the three radio buttons into the numbers used in the table. A result of -1
            // means that none was checked and fails the comparison with nMode.
            nOpenedMode = d.IsDlgButtonChecked(D::IDC_DONT_EMBED)            ? 0
                          : d.IsDlgButtonChecked(D::IDC_EMBED_ALL)                 ? 1
                          : d.IsDlgButtonChecked(D::IDC_EMBED_FOLLOWING)           ? 2
                                                                                    : -1;
            bFieldOpen = d.GetDlgItem(D::IDC_OTHER_CHARS)->IsWindowEnabled();
            bChecksOpen = d.GetDlgItem(D::IDC_UPPERCASE)->IsWindowEnabled();
            for (UINT nID : c.clicks)
                Click(d, nID);
            Click(d, IDOK);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(c.nMode, nOpenedMode) << c.nFlags;
        EXPECT_EQ(c.bFieldOpen, bFieldOpen) << c.nFlags;
        // The character check boxes can be used in mode 2 alone, whatever flags were passed in.
        EXPECT_EQ(c.nMode == 2, bChecksOpen != 0) << c.nFlags;
        EXPECT_EQ(c.nResult, dlg.m_EmbedFlags) << c.nFlags;
        EXPECT_EQ(CString(c.resultOther), dlg.m_OtherChars) << c.nFlags;
    }
    // These tests have no fixture to clear the driver, and the lambda refers to variables of the
    // loop above, so it must not stay installed.
    CDialog::SetModalDriver(nullptr);
}

// Uppercase keeps its check mark when all characters are embedded, so the flag stays visible
// although the box is disabled. OK would drop it, as the first case of the table above shows; this
// dialog is cancelled and only its opening state is read.
TEST(EmbedFontDialog, FlagsAllOpenWithUppercaseCheckedButDisabled)
{
    CEmbedFontDlg dlg(1 | 2, "");
    CString helpTip;
    UINT nChecked = 0;
    BOOL bEnabled = TRUE;
    CDialog::SetModalDriver([&](CDialog& d) {
        nChecked = d.IsDlgButtonChecked(CEmbedFontDlg::IDC_UPPERCASE);
        bEnabled = d.GetDlgItem(CEmbedFontDlg::IDC_UPPERCASE)->IsWindowEnabled();
        helpTip = static_cast<CButton*>(d.GetDlgItem(CEmbedFontDlg::IDC_HELP))->GetTip();
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(BST_CHECKED, nChecked);
    EXPECT_FALSE(bEnabled);
    EXPECT_EQ(CString("Help"), helpTip);
    CDialog::SetModalDriver(nullptr);
}

} // namespace

namespace {

// Without the faces of their own names, the device fonts stand for the faces
// the system uses in their place.
TEST_F(TextDialogsTest, DeviceFontsStandForTheSubstitutesOfTheirFaces)
{
    // A second frame with a face list of its own. The fixture's list has Arial, Times New Roman
    // and Courier New, and with those present the device fonts would resolve to them and the
    // substitutes would never be tried.
    CMainFrame liberation;
    for (const char* face : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans"}) {
        LOGFONT lf{};
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        liberation.AddEnumeratedFont(lf, TRUETYPE_FONTTYPE, FALSE);
    }
    struct Case { const char* device; const char* face; };
    const Case cases[] = {{"_sans", "Liberation Sans"}, {"_serif", "Liberation Serif"}, {"_typewriter", "Liberation Mono"}};
    for (const Case& c : cases) {
        // The device name itself is the requested face, so OK without any choice already has to
        // give the device name and the face behind it.
        CAddNonRichTextDlg dlg(CAddNonRichTextDlg::IDD_LABEL_TEXT, &liberation, "x", c.device, 400, FALSE, 12, 0, 0,
                               &logFont);
        CDialog::SetModalDriver([&](CDialog& d) {
            EXPECT_EQ(1, Count(Entries(d, CAddNonRichTextDlg::IDC_FACE), c.device));
            Click(d, IDOK);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        CString face, name;
        LONG nWeight;
        BOOL bItalic;
        int nSize, nSpacing;
        BYTE nCharSet;
        dlg.GetFontSettings(face, nWeight, bItalic, nSize, nSpacing, nCharSet);
        dlg.GetFontName(name);
        EXPECT_EQ(CString(c.face), face);
        EXPECT_EQ(CString(c.device), name);
    }
}

// The tool keeps its own copy of the font, and a cancelled dialog changes neither the face nor the
// chosen flag. After OK it holds both names of a device font: Times New Roman as the face and
// _serif as the second name. It starts with size 3 and ends with 6, the smallest size the dialog
// gives, even though that dialog hides its size field.
TEST_F(TextDialogsTest, FontLibraryToolTakesTheChosenFontOnlyAfterOk)
{
    CFontLibraryText tool("Liberation Sans", "Liberation Sans", 400, FALSE, 3, 0, frame.get());
    CString caption;
    CDialog::SetModalDriver([&](CDialog& d) {
        d.GetWindowText(caption);
        Choose(d, CAddNonRichTextDlg::IDC_FACE, "DejaVu Sans");
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(tool.ChooseFont());
    EXPECT_EQ(CString("Add Font"), caption);
    EXPECT_FALSE(tool.IsChosen());
    EXPECT_EQ(CString("Liberation Sans"), tool.GetFaceName());

    CDialog::SetModalDriver([&](CDialog& d) {
        Choose(d, CAddNonRichTextDlg::IDC_FACE, "_serif");
        Choose(d, CAddNonRichTextDlg::IDC_STYLE, "Bold Italic");
        Click(d, IDOK);
    });
    ASSERT_TRUE(tool.ChooseFont());
    EXPECT_TRUE(tool.IsChosen());
    EXPECT_EQ(CString("Times New Roman"), tool.GetFaceName());
    EXPECT_EQ(CString("_serif"), tool.GetSecondName());
    EXPECT_EQ(700, tool.GetWeight());
    EXPECT_TRUE(tool.IsItalic());
    EXPECT_EQ(6, tool.GetSize());
    EXPECT_EQ(0, tool.GetCharSet());
}

} // namespace


namespace {

// --- the pages of the library fonts --------------------------------------------

// A symbol library window that only hosts the fonts page: it answers the
// page's questions and passes its Linkage ID command to it.
class TestSymbolLibrary : public CSymbolLibrary
{
public:
    // The page is kept by reference, so it has to outlive this window; a test declares the page
    // first. The command mapping closes the circle: the page sends its linkage command to its
    // window, and the window calls back into the page.
    TestSymbolLibrary(BOOL bAS3, CFontsLibraryPage& page) : m_bAS3(bAS3), m_page(page)
    {
        MapCommand(IDC_LINKAGE, [this] { m_page.OnLinkage(); });
    }
    BOOL IsAS3() const override { return m_bAS3; }
    // Counts the calls and does nothing else, so a test can tell when the page asks for the
    // preview to be cleared.
    void ClearLibraryPreview() override { ++m_nCleared; }
    int m_nCleared = 0;

private:
    BOOL m_bAS3;
    CFontsLibraryPage& m_page;
};

// Adds a document and one driver for all the dialogs a page can open. Such dialogs nest, the
// classes table staying open while the face and class dialogs come up over it, so the driver is
// entered again for each one and picks its answer by the template ID. Tests steer it through face,
// name and onTable, and read back what it saw in shownBase and orderShown.
class FontsPageTest : public TextDialogsTest
{
protected:
    void SetUp() override
    {
        TextDialogsTest::SetUp();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        AddFace("Liberation Serif", {0});
        // The dialogs the pages open, answered as the test says.
        CDialog::SetModalDriver([this](CDialog& d) {
            switch (d.GetTemplateID()) {
            case CLinkNameTable::IDD:
                onTable(d);
                break;
            case CAddNonRichTextDlg::IDD_ADD_FONT:
                // Without a face no button is clicked, and the dialog then ends as cancelled.
                if (face) {
                    Choose(d, CAddNonRichTextDlg::IDC_FACE, face);
                    Click(d, IDOK);
                }
                break;
            case CSymbolClassDetailsDlg::IDD:
                // Read before OK is clicked, since the controls belong to the open dialog.
                shownBase = Selected(d, CSymbolClassDetailsDlg::IDC_BASE);
                orderShown = d.GetDlgItem(CSymbolClassDetailsDlg::IDC_ORDER)->IsWindowVisible();
                d.SetDlgItemText(CSymbolClassDetailsDlg::IDC_CLASS, name);
                Click(d, IDOK);
                break;
            case CLinkNameDlg::IDD:
                d.SetDlgItemText(CLinkNameDlg::IDC_NAME, name);
                Click(d, IDOK);
                break;
            case CLibraryExportDlg::IDD:
                orderShown = d.GetDlgItem(CLibraryExportDlg::IDC_ORDER)->IsWindowVisible();
                Click(d, CLibraryExportDlg::IDC_INCLUDE);
                Click(d, IDOK);
                break;
            default:
                // An unplanned dialog is reported with its template ID; no button is clicked in
                // it, so it ends as cancelled and the test goes on.
                ADD_FAILURE() << "unexpected dialog " << d.GetTemplateID();
            }
        });
    }
    void TearDown() override
    {
        // The base class removes the driver, which captures this fixture, and destroys the frame
        // while the document still exists.
        TextDialogsTest::TearDown();
        doc.reset();
        QxSetDocument(nullptr);
    }
    // Presses the button; a face of null cancels the face dialog; the name
    // goes into the linkage or class dialog that follows.
    void Press(CDialog& page, UINT nID, const char* pszFace = nullptr, const char* pszName = "")
    {
        // Both values are set on each press, so an omitted argument means null or an empty name
        // and nothing is left over from the press before. Pumping events afterwards lets work that
        // was posted during the click finish before the test looks at the result.
        face = pszFace;
        name = pszName;
        Click(page, nID);
        qxtest::PumpEvents();
    }
    static std::vector<CString> Headings(CFontListPage& page)
    {
        std::vector<CString> headings;
        for (int i = 0; i < page.GetList()->GetColumnCount(); ++i)
            headings.push_back(page.GetList()->GetColumnHeading(i));
        return headings;
    }
    // Reads as many cells as the list has columns, so comparing the result with a vector checks
    // the number of columns too.
    static std::vector<CString> Row(CFontListPage& page, int nRow)
    {
        std::vector<CString> texts;
        for (int i = 0; i < page.GetList()->GetColumnCount(); ++i)
            texts.push_back(page.GetRowText(nRow, i));
        return texts;
    }

    std::unique_ptr<CZivDoc> doc;
    std::function<void(CDialog&)> onTable = [](CDialog&) {};
    const char* face = nullptr;
    const char* name = "";
    CString shownBase;
    // Starts as TRUE, so FALSE can only come from a dialog that was really shown.
    BOOL orderShown = TRUE;
};

// The sheet exists while the table's DoModal runs, so the whole test happens inside onTable, which
// the driver calls for the table's template. Each press opens further dialogs over the table,
// answered by the same driver, and the last click closes the table so that DoModal returns.
TEST_F(FontsPageTest, ClassesTableAddsFontsWithUniqueClassNamesAndSwitchesTheirExport)
{
    CLinkNameTableAS3 table(doc.get());
    onTable = [&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(CString("Classes"), caption);
        CLinkNameSheet& sheet = *table.GetSheet();
        ASSERT_EQ(7, sheet.GetPageCount());
        EXPECT_EQ(CString("Fonts"), sheet.GetTabCtrl().GetItemText(3));
        // The checks inside ClickTab end only that function when they fail. This wrapper stops the
        // test as well, so it does not go on with a page that was never brought to the front.
        ASSERT_NO_FATAL_FAILURE(qxtest::ClickTab(d, CLinkNameSheet::IDC_TABS, "Fonts"));
        CFontsPage& page = sheet.m_fontsPage;
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_EQ((std::vector<CString>{"Symbol Description", "Class Name", "Export"}), Headings(page));
        CString linkage;
        page.GetDlgItemText(CFontsPage::IDC_LINKAGE, linkage);
        EXPECT_EQ(CString("Class Name"), linkage);
        EXPECT_TRUE(page.GetDlgItem(CFontsPage::IDC_EXPORT)->IsWindowVisible());

        // Add opens the class details of the new font at once.
        Press(page, CFontsPage::IDC_ADD, "Liberation Serif", "TitleFont");
        ASSERT_EQ(1, page.GetRowCount());
        EXPECT_EQ((std::vector<CString>{"Liberation Serif", "TitleFont", "yes"}), Row(page, 0));
        EXPECT_EQ(CString("flash.text.Font"), shownBase);
        EXPECT_FALSE(orderShown);
        EXPECT_EQ(CString("flash.text.Font"), doc->GetLibFont(0)->GetBaseClass());

        // Another font may not take that class name; the font's own may be confirmed.
        Press(page, CFontsPage::IDC_ADD, "Liberation Serif", "TitleFont");
        // The font is added before its name is asked for, so a refused name leaves a second font
        // without a class name and does not undo the addition.
        ASSERT_EQ(2, page.GetRowCount());
        EXPECT_EQ(CString("Class name is already used."), Messages().Last());
        EXPECT_EQ(CString(), doc->GetLibFont(1)->GetClassName());
        EXPECT_EQ(CString("TitleFont"), doc->GetLibFont(0)->GetClassName());
        // Adding has moved the selection on to the new font. The linkage, export and delete
        // presses that follow work on the selected row, so the first font is selected again.
        page.GetList()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Messages().Clear();
        // Cleared so that the check below shows what the press alone does: confirming the font's
        // own unchanged name still marks the document as modified.
        doc->SetModifiedFlag(FALSE);
        Press(page, CFontsPage::IDC_LINKAGE, nullptr, "TitleFont");
        EXPECT_EQ(0u, Messages().Count());
        EXPECT_TRUE(doc->IsModified());

        // Export switches the inclusion of the selected font.
        Press(page, CFontsPage::IDC_EXPORT);
        EXPECT_FALSE(orderShown);
        EXPECT_FALSE(doc->GetLibFont(0)->IsIncludedInExport());
        EXPECT_EQ((std::vector<CString>{"Liberation Serif", "TitleFont", "no"}), Row(page, 0));

        Press(page, CFontsPage::IDC_DELETE);
        ASSERT_EQ(1, doc->GetLibFontCount());
        EXPECT_EQ(1, page.GetRowCount());
        // With the first font deleted, the second has moved to index 0, which its missing class
        // name confirms.
        EXPECT_EQ(CString(), doc->GetLibFont(0)->GetClassName());
        Click(d, IDCANCEL);
    };
    table.DoModal();
}

TEST_F(FontsPageTest, LinkageModeAddsWholeCharacterSetsWithUniqueLinkageIds)
{
    // The page under an ActionScript 1/2 owner.
    CLinkNameTableAS1 owner(doc.get());
    // Created on its own, without the table's sheet. It takes its mode from the owner, which is
    // declared before it and therefore lives longer.
    CFontsPage page(doc.get());
    page.SetOwner(&owner);
    ASSERT_TRUE(page.Create(CFontsPage::IDD));
    // There is no sheet to size the page, so the call is made by hand. The column widths checked
    // below depend on it.
    page.OnSheetSize(600, 300);
    EXPECT_FALSE(page.GetDlgItem(CFontsPage::IDC_EXPORT)->IsWindowVisible());
    EXPECT_EQ((std::vector<CString>{"Symbol Description", "Linkage ID"}), Headings(page));
    CRect button;
    page.GetDlgItem(CFontsPage::IDC_LINKAGE)->GetWindowRect(&button);
    const int listWidth = 600 - button.Width() - 22;
    // The column is scaled by the list's width relative to 423 and cut down to a whole number.
    // With a button 75 wide, for example, the list is 600 - 75 - 22 = 503 wide and the column 235
    // * 503 / 423 = 279.4, so 279. The expected value uses float in the same way, because other
    // rounding could give a neighbouring number.
    EXPECT_EQ(static_cast<int>(235.0f * (static_cast<float>(listWidth) / 423.0f)), page.GetList()->GetColumnWidth(0));

    Press(page, CFontsPage::IDC_ADD);   // the face dialog cancelled
    EXPECT_EQ(0, doc->GetLibFontCount());
    EXPECT_FALSE(doc->IsModified());

    Press(page, CFontsPage::IDC_ADD, "Liberation Serif", "serif");
    Press(page, CFontsPage::IDC_ADD, "Liberation Serif", "serif");
    ASSERT_EQ(2, doc->GetLibFontCount());
    EXPECT_EQ(CString("Linkage ID is already being used."), Messages().Last());
    EXPECT_NE(doc->GetLibFont(0), doc->GetLibFont(1));   // the same face twice: two assets
    EXPECT_EQ((std::vector<CString>{"Liberation Serif", "serif"}), Row(page, 0));
    EXPECT_EQ((std::vector<CString>{"Liberation Serif", ""}), Row(page, 1));
    EXPECT_EQ(doc->GetLibFont(1), page.GetSelectedFont());   // the new font's row is selected
    // Goes to the second font, whose row is still selected. Linkage IDs are compared with letter
    // case, so Serif is free although the first font has serif.
    Press(page, CFontsPage::IDC_LINKAGE, nullptr, "Serif");   // letter case makes another name
    EXPECT_EQ(CString("Serif"), doc->GetLibFont(1)->GetLinkageName());
    for (int i = 0; i < 2; ++i) {
        CShapeFont* pFont = doc->GetLibFont(i);
        EXPECT_EQ(1, pFont->GetFlag2());
        EXPECT_EQ(1, pFont->GetHeightMode());
        EXPECT_EQ(1, pFont->GetUseCount());
        // Every character of the set: letters, digits, punctuation.
        for (UINT code : {UINT('A'), UINT('z'), UINT('7'), UINT('?'), UINT('~')})
            EXPECT_TRUE(pFont->HasGlyph(code)) << code;
    }
}

TEST_F(FontsPageTest, LibraryWindowPageAsksItsWindowForTheNewFontsClassName)
{
    // Declared before the window because the window keeps a reference to it. The window in turn
    // must be created before the page, which takes it as its parent.
    CFontsLibraryPage page(doc.get());
    TestSymbolLibrary window(TRUE, page);
    ASSERT_TRUE(window.Create(CSymbolLibrary::IDD));
    page.SetOwner(&window);
    ASSERT_TRUE(page.Create(CFontsLibraryPage::IDD, &window));
    page.OnSheetSize(500, 300);
    EXPECT_EQ((std::vector<CString>{"Symbol Description", "Class Name"}), Headings(page));
    // Here the list is 6 narrower than the page: 500 - 6 = 494, and 270 * 494 / 423 = 315.3 is cut
    // to 315.
    EXPECT_EQ(static_cast<int>(270.0f * (494.0f / 423.0f)), page.GetList()->GetColumnWidth(1));

    // OnNew is called directly and not through Press, so the answers for the face and class
    // dialogs are set by hand and the events pumped afterwards.
    face = "Liberation Serif";
    name = "Body";
    page.OnNew();
    qxtest::PumpEvents();
    ASSERT_EQ(1, page.GetRowCount());
    EXPECT_EQ(0, page.GetRememberedRow());
    EXPECT_EQ((std::vector<CString>{"Liberation Serif", "Body"}), Row(page, 0));

    // The page remembers that it has been active before: the first activation leaves the count at
    // 0, the second raises it to 1.
    page.OnSetActive();
    EXPECT_EQ(0, window.m_nCleared);   // not at the first activation
    page.OnSetActive();
    EXPECT_EQ(1, window.m_nCleared);

    page.OnDelete();
    EXPECT_EQ(0, doc->GetLibFontCount());
    EXPECT_EQ(0, page.GetRowCount());
}

} // namespace

namespace {

// --- the embedding command of the selected text fields ---------------------------

TEST(EmbedFontsCommand, SelectedTextFieldsTakeTheChosenCharacters)
{
    CZivDoc* pDoc = nullptr;
    CMainFrame* pFrame = nullptr;
    auto pTemplate = qxtest::OpenProgramWindow(pDoc, pFrame);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pDoc, nullptr);
    // Two selected fields and one that is not selected.
    std::vector<CTextField*> fields;
    // The fields and their shapes are handed to the document and its key frame; the test keeps
    // plain pointers to the fields to read them later. All three start with the same flags and
    // characters, so whatever differs at the end comes from the selection.
    for (const char* pszName : {"first", "second", "other"}) {
        auto* pField = new CTextField(pszName, "text", nullptr, 12, 0);
        pField->SetEmbedFlags(4 | 32);
        pField->SetOtherCharacters("xyz");
        pDoc->AddShapeParent(pField);
        auto* pShape = new CTextFieldByFrame(pField);
        pDoc->GetKeyFrame(0)->AddShape(pShape);
        if (std::strcmp(pszName, "other") != 0)
            pShape->Select();
        fields.push_back(pField);
    }
    // Cleared after the fields were added, so that the flag read after Cancel tells about the
    // command alone.
    pDoc->SetModifiedFlag(FALSE);

    // Cancel changes nothing; the dialog opens on the top field's values.
    int nMode = -1, nOther = -1;
    CString shownChars;
    CDialog::SetModalDriver([&](CDialog& d) {
        // The command opens no other dialog here, so the cast to the embedding dialog holds.
        auto& dlg = static_cast<CEmbedFontDlg&>(d);
        nMode = dlg.m_Mode;
        nOther = dlg.m_Other;
        d.GetDlgItemText(CEmbedFontDlg::IDC_OTHER_CHARS, shownChars);
        Click(d, IDCANCEL);
    });
    // Posted, so the command runs when the events are pumped. The modal dialog opens and closes
    // inside that call, and its results are there once it returns.
    pFrame->PostMessage(WM_COMMAND, 955);
    qxtest::PumpEvents();
    EXPECT_EQ(2, nMode);
    EXPECT_EQ(1, nOther);
    EXPECT_EQ(CString("xyz"), shownChars);
    EXPECT_FALSE(pDoc->IsModified());

    CDialog::SetModalDriver([](CDialog& d) {
        // The dialog opens on flags 4 | 32 = 36. This click ticks uppercase and adds 2, the next
        // one unticks lowercase and removes 4, which leaves 2 | 32 = 34 for both selected fields.
        Click(d, CEmbedFontDlg::IDC_UPPERCASE);
        Click(d, CEmbedFontDlg::IDC_LOWERCASE);
        d.SetDlgItemText(CEmbedFontDlg::IDC_OTHER_CHARS, "#%");
        Click(d, IDOK);
    });
    pFrame->PostMessage(WM_COMMAND, 955);
    qxtest::PumpEvents();
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(pDoc->IsModified());
    for (CTextField* pField : {fields[0], fields[1]}) {
        EXPECT_EQ(2 | 32, pField->GetEmbedFlags());
        EXPECT_EQ(CString("#%"), pField->GetOtherCharacters());
    }
    // The field that was not selected keeps its flags and characters, so the command goes by the
    // selection and not by all the text fields of the key frame.
    EXPECT_EQ(4 | 32, fields[2]->GetEmbedFlags());
    EXPECT_EQ(CString("xyz"), fields[2]->GetOtherCharacters());
    pFrame->DestroyWindow();
}

} // namespace
