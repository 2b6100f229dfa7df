// Effects > Motion Script... as the author uses it on a text: the list of
// by-character scripts (with the user's slots that have a script file), the
// chosen script's parameter rows, the delayed preview written into the
// run's private temporary folder, OK as one step of the undo history and
// Cancel putting the object's scripts back as they were.
#include "app/PreviewPages.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "effects/described/CodeTemplates.h"
#include "effects/SimpleTransition.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "effects/text/ByCharEffect.h"
#include "platform/WebBrowserCtrl.h"
#include "platform/SafeFile.h"
#include "support/DialogControls.h"
#include "app/TextEffectDialogFixture.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/ZivMovie.h"
#include "model/SpriteByFrame.h"
#include "platform/UserFolders.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kMotionScript = 731;
constexpr int kNoEffect = 791, kSpin = 33118, kBounce = 33122;
using D = CMotionScriptDlg;

CMotionScriptParmList* Parameters(CDialog& d)
{
    return dynamic_cast<CMotionScriptParmList*>(d.GetDlgItem(D::IDC_PARAMETERS));
}

std::vector<int> RowTitles(CDialog& d)
{
    std::vector<int> titles;
    CMotionScriptParmList* pList = Parameters(d);
    for (int i = 0; pList && i < pList->GetRowCount(); ++i)
        titles.push_back(pList->GetRow(i)->m_pParameter->GetId());
    return titles;
}

// Types the text into the open line editor of the parameter list and
// presses Enter, as the author does.
void TypeIntoRow(CDialog& d, int nRow, const char* text)
{
    CMotionScriptParmList* pList = Parameters(d);
    ASSERT_NE(nullptr, pList);
    pList->SelectRow(nRow);
    PumpEvents();
    auto* pEdit = qobject_cast<QLineEdit*>(pList->GetEditor()->GetWidget());
    ASSERT_NE(nullptr, pEdit);
    ASSERT_TRUE(pEdit->isVisible());
    pEdit->setText(text);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(pEdit, &e);
    }
    PumpEvents();
}

// The effect ids of the object's motion scripts.
std::vector<int> ScriptIds(const CShapeParent* pDef)
{
    std::vector<int> ids;
    for (int i = 0; i < pDef->GetMotionScriptCount(); ++i) {
        const auto* p = dynamic_cast<const CByCharAS*>(pDef->GetMotionScript(i));
        ids.push_back(p ? p->Card().effectId : -1);
    }
    return ids;
}

class MotionScriptDialogTest : public qxtest::TextEffectDialogTest<D, kMotionScript>
{
protected:
    // The text with the motion scripts given, and the program's engine
    // files (and the base class of the clips that ActionScript 3 scripts
    // drive) in a program folder of the test's own.
    CShapeText* OpenWithText(const std::string& name, std::vector<int> scripts)
    {
        return OpenTextWith("motion_dialog_", name,
                            {"Motion Scripts", "Motion Scripts AS3", "Bin/AS3/Classes/qx/motion"}, {}, scripts);
    }
};

// Whatever the object held at opening, OK leaves the chosen script (or
// none for "No effect") as one undoable step, and Cancel or the close box
// leaves exactly the script the object kept: the first of several.
TEST_F(MotionScriptDialogTest, OkIsOneUndoStepAndCancelPutsTheScriptsBack)
{
    struct Case
    {
        const char* name;
        std::vector<int> opening;
        const char* shown;       // the entry selected at opening
        const char* choose;      // null: nothing chosen
        UINT button;             // IDOK, IDCANCEL or WM_CLOSE
        std::vector<int> after;
    };
    const Case cases[] = {
        {"spin_ok", {}, "No effect", "Spin", IDOK, {kSpin}},
        {"spin_cancel", {}, "No effect", "Spin", IDCANCEL, {}},
        {"close_box", {kBounce}, "Bounce", "Spin", WM_CLOSE, {kBounce}},
        {"first_of_two", {kBounce, kSpin}, "Bounce", "Spin", IDCANCEL, {kBounce}},
        {"none_ok", {kNoEffect}, "No effect", nullptr, IDOK, {}},
        {"to_none", {kBounce}, "Bounce", "No effect", IDOK, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeText* pText = OpenWithText(c.name, c.opening);
        const size_t undos = m_pFrame->m_DefinitionUndos.size();
        std::vector<int> whileOpen;
        RunDialog([&](D& d) {
            EXPECT_EQ(CString(c.shown), qxtest::ListSelected(d, D::IDC_LIST));
            EXPECT_EQ(CString("Action script 1 based"), qxtest::Selected(d, D::IDC_FAMILY));
            if (c.choose) {
                qxtest::ChooseListEntry(d, D::IDC_LIST, c.choose);
                PumpEvents();
            }
            whileOpen = ScriptIds(pText);
            if (c.button == WM_CLOSE)
                d.SendMessage(WM_CLOSE);
            else
                qxtest::Click(d, c.button);
        });
        if (c.choose && std::string(c.choose) == "Spin")
            EXPECT_EQ(whileOpen, std::vector<int>{kSpin});
        EXPECT_EQ(c.after, ScriptIds(pText));
        EXPECT_EQ(c.button == IDOK, m_pDoc->IsModified() != FALSE);
        ASSERT_EQ(undos + (c.button == IDOK ? 1 : 0), m_pFrame->m_DefinitionUndos.size());
        if (c.button == IDOK) {
            std::vector<int> before = c.opening;
            if (before.size() > 1)
                before.resize(1);
            ASSERT_TRUE(ChooseMenu(kEditUndo));
            EXPECT_EQ(before, ScriptIds(pText));
            ASSERT_TRUE(ChooseMenu(kEditRedo));
            EXPECT_EQ(c.after, ScriptIds(pText));
        }
        TearDown();
    }
}

// The list holds "No effect" and the 71 scripts, and a user slot only when
// its folder has an engine file; a chosen script shows its rows, and its
// edits reach the object's script.
TEST_F(MotionScriptDialogTest, TheListOffersTheScriptsAndTheSlotsWithAFile)
{
    CShapeText* pText = OpenWithText("list", {});
    std::vector<CString> entries;
    std::vector<int> spinRows;
    RunDialog([&](D& d) {
        entries = qxtest::ListEntries(d, D::IDC_LIST);
        EXPECT_TRUE(RowTitles(d).empty());
        qxtest::ChooseListEntry(d, D::IDC_LIST, "Spin");
        PumpEvents();
        spinRows = RowTitles(d);
        TypeIntoRow(d, 2, "3");   // spins per character
        qxtest::Click(d, IDOK);
    });
    ASSERT_EQ(72u, entries.size());
    EXPECT_EQ(CString("No effect"), entries.front());
    EXPECT_EQ(CString("Write On with Bar"), entries.back());
    EXPECT_EQ((std::vector<int>{2898, 2899, 2901, 2900, 2902, 2905, 2903, 2904}), spinRows);
    auto* pSpin = dynamic_cast<CByCharAS*>(pText->GetMotionScript(0));
    ASSERT_NE(nullptr, pSpin);
    EXPECT_EQ(3, pSpin->GetInt("numCir"));
    TearDown();

    // Slots 2 and 4 have a script of each engine; slot 5's folder is empty;
    // slot 1 lies in the user's own data folder.
    OpenWithText("slots", {});
    const std::filesystem::path slots = m_program / "Motion Scripts/My Scripts";
    for (const auto& [folder, file] : {std::pair{"Motion Script 2", "effect2.txt"}, {"Motion Script 4", "effect.txt"},
                                       {"Motion Script 5", ""}}) {
        std::filesystem::create_directories(slots / folder);
        if (*file)
            std::ofstream(slots / folder / file) << "// mine\r\n";
    }
    const CString data = UserFolders::DataFolder();
    ASSERT_FALSE(data.IsEmpty());
    const std::filesystem::path own = std::filesystem::path(data.GetString()) / "Motion Scripts/My Scripts";
    std::filesystem::create_directories(own / "Motion Script 1");
    std::ofstream(own / "Motion Script 1" / "effect.txt") << "// mine\r\n";
    RunDialog([&](D& d) {
        entries = qxtest::ListEntries(d, D::IDC_LIST);
        qxtest::Click(d, IDCANCEL);
    });
    std::filesystem::remove_all(own);
    ASSERT_EQ(75u, entries.size());
    EXPECT_EQ(CString("My Motion Script 1"), entries[72]);
    EXPECT_EQ(CString("My Motion Script 2"), entries[73]);
    EXPECT_EQ(CString("My Motion Script 4"), entries[74]);
}

// A chosen script shows its rows in the order its card gives them, a shared
// row or a row of its own under each title, where the order differs from
// that of the script's record.
TEST_F(MotionScriptDialogTest, AChosenScriptShowsItsRowsInItsOwnOrder)
{
    OpenWithText("row_orders", {});
    // The rows the later scripts share: the pause, the reverse choice, the
    // speed choice, the pause between characters, the direction choice, the
    // after-image pair and the loop pair.
    constexpr int P = 3282, R = 2990, S = 2991, SD = 2992, O = 2993, GD = 2994, GF = 2995, L = 2903, LP = 2996;
    const std::vector<std::pair<const char*, std::vector<int>>> cases = {
        {"Vanish", {P, R, 3017, S, SD, O, GD, GF, L, LP}},
        {"Twirl 2 One by One", {P, R, 2921, 3030, 2924, 3029, 3031, S, O, GD, GF, L, LP}},
        {"Elastic", {P, R, 3003, 2930, 3062, 3038, L, LP}},
        {"Ticker Tape", {2898, R, 3039, 3051, 3052, 3053, L, LP}},
        {"Flames", {P, R, 3056, 3057, S, SD, O, L, LP}},
        {"Block Mask", {P, R, S, 3097, 3098, 3099, 3103, 3104, L, LP}},
        {"Growing Mask", {P, R, S, 3097, 3098, 3099, 3152, 3134, 3081, L, LP}},
        {"Motion Path 1", {P, R, S, 3107, 3113, 3114, 3115, 3120, 3031, SD, O, GD, GF, L, LP}},
        {"Sweeping Arc", {S, 3031, 3135, 3136, 3137, L, LP}},
        {"Blur and Fade", {P, R, S, 2997, 3227, L, LP}},
        {"Mouse Trail", {3249, 3135, 2898, 3252, 3258, 3259}},
        {"Explosion", {P, R, S, 3270, 3068, 3271, 3272, 3273, O, SD, L, LP}},
        {"Cursor Write On", {3295, 3296, 3297, 3298, 3305, 3300, 3299, 3301, L, LP}},
        {"Bar Slide In **", {P, R, S, 3001, 3068, 3321, 3322, 3288, 3271, SD, L, LP}},
        {"Line Dissolve", {P, R, S, 3388, 3389, 3390, L, LP}},
        {"Alpha Letters", {P, R, S, 3510, 3511, O, L, LP}},
        {"Alpha Bars", {3512, 3513, 2231, 3514, 3516, 3515, 3517, 3518, 3519, 3520}},
    };
    RunDialog([&](D& d) {
        for (const auto& [name, titles] : cases) {
            SCOPED_TRACE(name);
            qxtest::ChooseListEntry(d, D::IDC_LIST, name);
            PumpEvents();
            EXPECT_EQ(titles, RowTitles(d));
        }
        qxtest::Click(d, IDCANCEL);
    });
}

// An object with a fade refuses a script with string 2820; the previous
// entry stays selected and the object gets no script.
TEST_F(MotionScriptDialogTest, AnObjectWithATransitionRefusesAScript)
{
    CShapeText* pText = OpenWithText("fade", {});
    pText->AddTransition(new CFadeIn);
    CString selected;
    std::vector<int> whileOpen;
    RunDialog([&](D& d) {
        qxtest::ChooseListEntry(d, D::IDC_LIST, "Spin");
        PumpEvents();
        selected = qxtest::ListSelected(d, D::IDC_LIST);
        whileOpen = ScriptIds(pText);
        EXPECT_TRUE(RowTitles(d).empty());
        qxtest::Click(d, IDOK);
    });
    // The previews of the object with "No effect" show it as it is.
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_STREQ("Motion scripts cannot be used with regular fade, size, rotate, or spin effects.",
                 Messages().Last());
    EXPECT_EQ(CString("No effect"), selected);
    EXPECT_EQ(whileOpen, std::vector<int>{kNoEffect});
    EXPECT_TRUE(ScriptIds(pText).empty());
}

// Changes only schedule a preview: three edits within a second build one,
// a second after the last; it is a movie and its page in the run's private
// temporary folder, shown in the dialog's browser.
TEST_F(MotionScriptDialogTest, EditsWithinASecondBuildOnePreview)
{
    OpenWithText("preview", {kSpin});
    SafeFile::Remove(QxPreviewMoviePath());
    int opened = -1, afterEdits = -1, settled = -1;
    CString shown;
    RunDialog([&](D& d) {
        PumpEvents();   // the preview the opening posts
        opened = d.m_nPreviewsBuilt;
        for (const char* spins : {"2", "3", "4"}) {
            TypeIntoRow(d, 2, spins);
            RunFor(200);
        }
        afterEdits = d.m_nPreviewsBuilt;
        RunFor(1300);
        settled = d.m_nPreviewsBuilt;
        if (auto* pBrowser = dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(D::IDC_BROWSER)))
            shown = pBrowser->GetLocationPath();
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(1, opened);
    EXPECT_EQ(opened, afterEdits);
    EXPECT_EQ(opened + 1, settled);
    EXPECT_EQ(QxPreviewPagePath(), shown);
    EXPECT_EQ(0, QxPreviewPagePath().Find(QxPreviewFolder()));
    EXPECT_TRUE(SafeFile::Exists(QxPreviewMoviePath()));
}

// The ActionScript 3 family lists the scripts beside the program and
// always previews the whole movie; its chosen script, with the values of
// its rows, is the object's on OK. Back in the ActionScript 1/2 family
// "Preview all" is as it was.
TEST_F(MotionScriptDialogTest, TheActionScript3FamilyListsItsScriptsAndPreviewsTheMovie)
{
    CShapeText* pText = OpenWithText("as3", {});
    ASSERT_FALSE(m_pDoc->IsAS3());
    std::vector<CString> entries;
    std::vector<int> rows;
    BOOL bAllChecked = FALSE, bAllEnabled = TRUE, bBackChecked = TRUE, bBackEnabled = FALSE;
    int nVersionAfterYes = 0;
    RunDialog([&](D& d) {
        // Yes to the version question makes the movie ActionScript 3.
        qxtest::Choose(d, D::IDC_FAMILY, "Action script 3 based");
        PumpEvents();
        nVersionAfterYes = m_pDoc->m_nSwfVersion;
        entries = qxtest::ListEntries(d, D::IDC_LIST);
        bAllChecked = d.IsDlgButtonChecked(D::IDC_PREVIEW_ALL) == BST_CHECKED;
        bAllEnabled = d.GetDlgItem(D::IDC_PREVIEW_ALL)->IsWindowEnabled();
        qxtest::Choose(d, D::IDC_FAMILY, "Action script 1 based");
        PumpEvents();
        bBackChecked = d.IsDlgButtonChecked(D::IDC_PREVIEW_ALL) == BST_CHECKED;
        bBackEnabled = d.GetDlgItem(D::IDC_PREVIEW_ALL)->IsWindowEnabled();
        qxtest::Choose(d, D::IDC_FAMILY, "Action script 3 based");
        PumpEvents();
        qxtest::ChooseListEntry(d, D::IDC_LIST, "spin");
        PumpEvents();
        rows = RowTitles(d);
        TypeIntoRow(d, 0, "20");   // frames per letter
        qxtest::Click(d, IDOK);
    });
    ASSERT_EQ(9u, entries.size());
    EXPECT_EQ(9, nVersionAfterYes);
    EXPECT_TRUE(m_pDoc->IsAS3());
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(CString("No effect"), entries.front());
    EXPECT_TRUE(bAllChecked);
    EXPECT_FALSE(bAllEnabled);
    EXPECT_FALSE(bBackChecked);
    EXPECT_TRUE(bBackEnabled);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), rows);
    ASSERT_EQ(1, pText->GetMotionScriptCount());
    auto* pScript = dynamic_cast<CMotionScriptAS3Parameters*>(pText->GetMotionScript(0));
    ASSERT_NE(nullptr, pScript);
    EXPECT_STREQ("as3-spin-1", pScript->GetId());
    CString frames;
    ASSERT_TRUE(pScript->FindValue("#frames", frames));
    EXPECT_STREQ("20", frames);
}

// A script that needs a version-10 player is previewed in one, though the
// movie is set to version 9; the movie keeps its version until OK.
TEST_F(MotionScriptDialogTest, AVersion10ScriptIsPreviewedInAVersion10Movie)
{
    OpenWithText("as3_v10", {});
    {
        std::ifstream in(m_program / "Motion Scripts AS3" / "spin.xml");
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"as3-spin-1", "as3-spin-10"},
                                       {"flash_required=\"9\"", "flash_required=\"10\""}})
            xml.replace(xml.find(from), from.size(), to);
        std::ofstream(m_program / "Motion Scripts AS3" / "spin ten.xml") << xml;
    }
    m_pDoc->m_nSwfVersion = 9;
    // The preview's clip class is built on the program's own base class.
    CZivApp* pApp = QxGetZivApp();
    const CString savedClasses = pApp->m_strCoreClassesFolder;
    pApp->m_strCoreClassesFolder = (m_program / "Bin/AS3/Classes").string().c_str();
    SafeFile::Remove(QxPreviewMoviePath());
    int versionWhileOpen = 0;
    RunDialog([&](D& d) {
        qxtest::Choose(d, D::IDC_FAMILY, "Action script 3 based");
        PumpEvents();
        const int before = d.m_nPreviewsBuilt;
        qxtest::ChooseListEntry(d, D::IDC_LIST, "spin ten");
        RunFor(1700);
        EXPECT_EQ(before + 1, d.m_nPreviewsBuilt);
        versionWhileOpen = m_pDoc->m_nSwfVersion;
        qxtest::Click(d, IDCANCEL);
    });
    pApp->m_strCoreClassesFolder = savedClasses;
    EXPECT_EQ(9, versionWhileOpen);
    EXPECT_TRUE(Messages().Messages().empty());
    std::ifstream movie(QxPreviewMoviePath().GetString(), std::ios::binary);
    char header[4] = {};
    ASSERT_TRUE(movie.read(header, 4));
    EXPECT_EQ(10, header[3]);
}

// A clip whose timeline holds an ActionScript 3 script takes no motion
// script of its own; one holding an ActionScript 1/2 script opens the
// dialog, which warns when the ActionScript 3 family is chosen and goes on.
TEST_F(MotionScriptDialogTest, AClipWithScriptsInsideRefusesOrWarns)
{
    struct Case
    {
        const char* name;
        bool bInnerAS3;
        bool bDialog;
        const char* message;
    };
    const Case cases[] = {
        {"inner_as3", true, false,
         "A motion script effect cannot be applied to the movie clip because there is an AS3 motion script within "
         "the movie clip."},
        {"inner_as1", false, true,
         "An AS3 motion script effect should not be applied to this movie clip because there is a motion script "
         "within the movie clip."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithText(c.name, {});
        auto* pClip = new CShapeSprite("mc1");
        pClip->InitMovie(m_pDoc);
        pClip->AssignNextLevelIn(m_pDoc->GetCurrentMovie());
        m_pDoc->AddShapeParent(pClip);
        auto* pInner = new NSidedShape("E", 1);
        pClip->GetClipMovie()->AddShapeParent(pInner);
        if (c.bInnerAS3) {
            auto* pScript = new CMotionScriptAS3Parameters("spin");
            pScript->SetId("as3-spin-1");
            pInner->AddMotionScript(pScript);
        } else {
            pInner->AddMotionScript(CByCharAS::Create(kSpin));
        }
        auto* pShape = new CSpriteByFrame(pClip);
        ASSERT_TRUE(Frame(0)->AddShape(pShape));
        for (int i = 0; i < Frame(0)->GetShapeCount(); ++i)
            Frame(0)->GetShape(i)->Deselect();
        pShape->Select();
        m_pFrame->m_bObjectsSelected = 1;
        Messages().Clear();
        bool bOpened = false;
        size_t entries = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            bOpened = true;
            qxtest::Choose(d, D::IDC_FAMILY, "Action script 3 based");
            PumpEvents();
            entries = qxtest::ListEntries(d, D::IDC_LIST).size();
            qxtest::Click(d, IDCANCEL);
        });
        ASSERT_TRUE(ChooseMenu(kMotionScript));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(c.bDialog, bOpened);
        ASSERT_GE(Messages().Count(), 1u);
        EXPECT_STREQ(c.message, Messages().Messages().front().text);
        EXPECT_EQ(c.bDialog ? 9u : 0u, entries);
        EXPECT_EQ(0, pClip->GetMotionScriptCount());
        TearDown();
    }
}

// A colour row opens the colour picker on its colour; what the picker
// answers comes back with alpha 255, whatever alpha the row held, and
// reaches the script.
TEST_F(MotionScriptDialogTest, AColourRowTakesThePickersColourOpaque)
{
    constexpr int kStarburst = 848;
    CShapeText* pText = OpenWithText("colour", {kStarburst});
    CString shown;
    std::vector<UINT> opened;
    CDialog::SetModalDriver([&](CDialog& d) {
        opened.push_back(d.GetTemplateID());
        if (d.GetTemplateID() != D::IDD) {
            qxtest::Click(d, IDOK);   // the picker: its colour as it opened
            return;
        }
        CMotionScriptParmList* pList = Parameters(d);
        ASSERT_EQ(3004, pList->GetRow(5)->m_pParameter->GetId());
        pList->SelectRow(5);
        PumpEvents();
        pList->GetRow(5)->m_Value = "#255";   // blue, without alpha
        pList->GetRow(5)->Apply();   // what the row's "..." button does
        PumpEvents();
        shown = pList->GetRow(5)->m_Value;
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(ChooseMenu(kMotionScript));
    CDialog::SetModalDriver(nullptr);
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(D::IDD, opened[0]);
    EXPECT_STREQ("#4278190335", shown);
    auto* pScript = dynamic_cast<CByCharAS*>(pText->GetMotionScript(0));
    ASSERT_NE(nullptr, pScript);
    EXPECT_EQ(255, pScript->GetInt("suncolin"));
}

// Particles offers "default_particle", then the library's clips that scripts
// can reach and that are not component clips, in library order; it opens on
// the clip its link_name names, and an entry chosen stores that clip's name.
TEST_F(MotionScriptDialogTest, ParticlesOfferTheExportedLibraryClips)
{
    constexpr int kParticles = 938;
    constexpr UINT kLinkageRow = 3232;
    struct Case
    {
        const char* linkName;
        int chosen;   // -1: left as it opened
        int opened;
        const char* stored;
    };
    int n = 0;
    for (const Case& c : {Case{"fourth", -1, 2, "fourth"}, Case{"fourth", 1, 2, "first"}, Case{"third", -1, 0, ""},
                          Case{"first", 0, 1, ""}}) {
        SCOPED_TRACE(c.linkName);
        if (n > 0)
            TearDown();
        CShapeText* pText = OpenWithText("particles" + std::to_string(n++), {kParticles});
        while (m_pDoc->GetLibMovieClipCount() > 0)
            m_pDoc->RemoveLibMovieClip(m_pDoc->GetLibMovieClip(0));
        for (const auto& [linkage, bComponent] :
             {std::pair{"first", FALSE}, {"", FALSE}, {"third", TRUE}, {"fourth", FALSE}}) {
            auto* pMovie = new CZivMovie;
            pMovie->SetDocument(m_pDoc);
            pMovie->m_bMainMovie = 0;
            pMovie->AppendNewKeyFrame();
            pMovie->m_bComponentMovie = bComponent;
            pMovie->m_LinkageName = linkage;
            m_pDoc->AddLibMovieClip(pMovie);
        }
        auto* pScript = dynamic_cast<CByCharAS*>(pText->GetMotionScript(0));
        ASSERT_NE(nullptr, pScript);
        pScript->SetText("link_name", c.linkName);
        std::vector<CString> items;
        int opened = -1;
        RunDialog([&](D& d) {
            CMotionScriptParmList* pList = Parameters(d);
            ASSERT_NE(nullptr, pList);
            CParameterRow* pRow = pList->FindRowByParameterId(kLinkageRow);
            ASSERT_NE(nullptr, pRow);
            items = pRow->m_Choices;
            opened = pRow->m_nChoice;
            if (c.chosen >= 0)
                pRow->m_nChoice = c.chosen;
            qxtest::Click(d, IDOK);
        });
        EXPECT_EQ((std::vector<CString>{"default_particle", "first", "fourth"}), items);
        EXPECT_EQ(c.opened, opened);
        pScript = dynamic_cast<CByCharAS*>(pText->GetMotionScript(0));
        ASSERT_NE(nullptr, pScript);
        EXPECT_STREQ(c.stored, pScript->GetText("link_name"));
    }
}

} // namespace
