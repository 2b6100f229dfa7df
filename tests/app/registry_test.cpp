// The preferences in the user's settings store: typed values, the defaults
// of a fresh store, the ranges a stored value is kept in, and values that
// survive to the next start.
#include "app/Registry.h"
#include "app/WindowsVersion.h"
#include "app/ZivApp.h"
#include "support/MessageLog.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <functional>

namespace {

// Checks how CZivApp loads and saves its preferences by looking at both ends: raw values in the
// store under kKey, and the application's fields. Most tests write values through the fixture's
// registry, build an application with ReadApp and compare its fields, while the round-trip tests
// run WritePreferences and read the result again. The store is the only thing that passes from one
// application object to the next, so it has to be empty before a test begins. The last preference
// test uses CRegistry without an application, and the version test needs no store because it fills
// its records by hand.
const char* const kKey = QX_PREFERENCES_KEY;

// Every test starts from an empty store in the test location.
class PreferencesTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, and is also called directly by the range test, which
    // needs an empty store for each of its rows. It must therefore stay repeatable within one
    // test.
    void SetUp() override
    {
        const CString file = Settings::FileOfKey(kKey);
        // This check has to come before the clear below. A fatal assertion returns from SetUp at
        // once, so a key that resolves to a file outside the test folder is reported and that file
        // is not emptied.
        ASSERT_NE(file.Find(qxtest::ConfigFolder().c_str()), -1) << "settings must stay in the test location: " << file.GetString();
        QSettings store(QString::fromUtf8(file.GetString()), QSettings::IniFormat);
        store.clear();
        // Writes the cleared state to the file now, so that what the test reads next starts from
        // an empty file and not from a pending change.
        store.sync();
    }

    // A fresh application that read the store on a screen of cx x cy.
    std::unique_ptr<CZivApp> ReadApp(int cx = 1280, int cy = 1024)
    {
        // Each call builds a new object, so a value seen in a later application must have come
        // from the store and not from memory.
        auto pApp = std::make_unique<CZivApp>();
        // The screen size is passed in, not queried, which keeps defaults and limits that depend
        // on it the same on any machine. With cx = 1280, for example, nXPropertyDlg defaults to
        // 1280 - 280 = 1000.
        pApp->ReadPreferences(CRegistry(HKEY_CURRENT_USER), cx, cy);
        return pApp;
    }

    // Puts raw values into the store and reads them back. ReadApp opens its own CRegistry on the
    // same root, so the two meet only in the stored data.
    CRegistry registry{HKEY_CURRENT_USER};
};

// One row of the defaults table. The getter lets fields of the application itself and of its
// nested m_FramePrefs and m_DocPrefs share one table.
struct Expectation
{
    const char* name;
    // Returns int for flags, numbers and colours alike. A colour fits because RGB leaves the top
    // byte zero: RGB(159, 0, 48) is 159 + 48 * 65536 = 3145887, which stays positive as an int.
    std::function<int(const CZivApp&)> get;
    int expected;
};

TEST_F(PreferencesTest, FreshStoreGivesTheDefaults)
{
    auto pApp = ReadApp(1280, 1024);
    // Expected positions written as a subtraction follow the right or bottom edge of the screen
    // given to ReadApp, so they change with its arguments. Plain ones such as nXToolsDlg at 15 are
    // given as fixed numbers.
    const Expectation table[] = {
        {"bLargeIconToolbar", [](const CZivApp& a) { return a.bLargeIconToolbar; }, 1},
        {"bStatusBarOn", [](const CZivApp& a) { return a.bStatusBarOn; }, 1},
        {"bDrawModeAfter", [](const CZivApp& a) { return a.bDrawModeAfter; }, 0},
        {"bRetainSelection", [](const CZivApp& a) { return a.bRetainSelection; }, 1},
        {"bMarkOfWeb", [](const CZivApp& a) { return a.bMarkOfWeb; }, 1},
        {"bEnableOpenGL", [](const CZivApp& a) { return a.bEnableOpenGL; }, 0},
        {"bNotifySwfHtmlExport", [](const CZivApp& a) { return a.bNotifySwfHtmlExport; }, 1},
        {"bLimitCheckPopups", [](const CZivApp& a) { return a.bLimitCheckPopups; }, 1},
        {"bDragResizingMovieFrame", [](const CZivApp& a) { return a.bDragResizingMovieFrame; }, 1},
        {"nIconSpacing", [](const CZivApp& a) { return a.nIconSpacing; }, 1},
        {"nIconSize", [](const CZivApp& a) { return a.nIconSize; }, 1},
        {"nIconColumns", [](const CZivApp& a) { return a.nIconColumns; }, 0},
        {"nTweenUnit", [](const CZivApp& a) { return a.nTweenUnit; }, 1},
        {"nSkillLevel", [](const CZivApp& a) { return a.nSkillLevel; }, 33095},
        {"nMovieWidth", [](const CZivApp& a) { return a.nMovieWidth; }, 550},
        {"nMovieHeight", [](const CZivApp& a) { return a.nMovieHeight; }, 300},
        {"nFrameRate", [](const CZivApp& a) { return a.nFrameRate; }, 16},
        {"nDefaultTweens", [](const CZivApp& a) { return a.nDefaultTweens; }, 6},
        {"nFontSize", [](const CZivApp& a) { return a.nFontSize; }, 8},
        {"cBonesColor", [](const CZivApp& a) { return static_cast<int>(a.cBonesColor); }, RGB(159, 0, 48)},
        {"cGridColor", [](const CZivApp& a) { return static_cast<int>(a.cGridColor); }, RGB(200, 200, 200)},
        {"cCanvasColor", [](const CZivApp& a) { return static_cast<int>(a.cCanvasColor); }, RGB(150, 150, 150)},
        {"nXPropertyDlg", [](const CZivApp& a) { return a.nXPropertyDlg; }, 1280 - 280},
        {"nYScoreDlg", [](const CZivApp& a) { return a.nYScoreDlg; }, 1024 - 185},
        {"nXExplorerFindDlg", [](const CZivApp& a) { return a.nXExplorerFindDlg; }, 1280 - 300},
        {"nXToolsDlg", [](const CZivApp& a) { return a.nXToolsDlg; }, 15},
        {"nNavToolBarPos", [](const CZivApp& a) { return a.nNavToolBarPos; }, 33280},
        {"nMaxHScroll", [](const CZivApp& a) { return a.nMaxHScroll; }, 3000},
        {"nScriptFontWeight", [](const CZivApp& a) { return a.nScriptFontWeight; }, 500},
        {"nPrevFontSize", [](const CZivApp& a) { return a.nPrevFontSize; }, 24},
        {"nViewSpriteParentTrans", [](const CZivApp& a) { return a.nViewSpriteParentTrans; }, 210},
        {"nBorderThickDef", [](const CZivApp& a) { return a.m_FramePrefs.nBorderThickDef; }, 1},
        {"nFillColorDef", [](const CZivApp& a) { return static_cast<int>(a.m_FramePrefs.nFillColorDef); },
         RGB(255, 255, 207)},
        {"nUnselPointColorCustom",
         [](const CZivApp& a) { return static_cast<int>(a.m_FramePrefs.nUnselPointColorCustom); }, RGB(51, 51, 51)},
        {"nAutoSaveMinutes", [](const CZivApp& a) { return a.m_FramePrefs.nAutoSaveMinutes; }, 2},
        {"nLocalUndos", [](const CZivApp& a) { return a.m_DocPrefs.nLocalUndos; }, 3},
        {"nGlobalUndos", [](const CZivApp& a) { return a.m_DocPrefs.nGlobalUndos; }, 2},
        {"bSaveCompressed", [](const CZivApp& a) { return a.m_DocPrefs.bSaveCompressed; }, 1},
        {"nHtml5UseSubdir", [](const CZivApp& a) { return a.m_DocPrefs.nHtml5UseSubdir; }, 1},
        {"bCanvasResponsive", [](const CZivApp& a) { return a.m_DocPrefs.bCanvasResponsive; }, 0},
    };
    // A mismatch does not end the loop, so one run reports each wrong default by its name.
    for (const Expectation& row : table)
        EXPECT_EQ(row.get(*pApp), row.expected) << row.name;
    EXPECT_EQ(pApp->m_DocPrefs.sHtml5Subdir, "js");
    EXPECT_EQ(pApp->m_strScriptFontName, "Arial");
    EXPECT_TRUE(pApp->m_bShowAnimationHint);
    EXPECT_FALSE(pApp->m_bScenesIconEffective);   // the basic level has no scene buttons
    EXPECT_FLOAT_EQ(pApp->m_fToolPaletteWidth, 160.0f);
    EXPECT_EQ(pApp->m_AudioEditors.GetSize(), 0);

    // A narrow screen has small palette icons.
    EXPECT_EQ(ReadApp(1024, 768)->nIconSize, 0);
}

// Every number of the preferences as a fresh store gives it on a screen of
// 1280 x 1024, seen through what the application writes back.
TEST_F(PreferencesTest, EveryDefaultIsWrittenBackUnchanged)
{
    // The positions here are already worked out for 1280 x 1024: nXPropertyDlg is 1280 - 280 =
    // 1000 and nYScoreDlg is 1024 - 185 = 839. If the size passed to ReadApp below changes, these
    // numbers must change too.
    const std::pair<const char*, DWORD> defaults[] = {
        {"bLargeIconToolbar", 1}, {"bStatusBarOn", 1}, {"bDrawModeAfter", 0}, {"bScenesIconPref", 1},
        {"bRetainSelection", 1}, {"bGridOnTop", 0}, {"bMFCYieldExtra", 1}, {"bMarkOfWeb", 1},
        {"bEnableOpenGL", 0}, {"bDrawSymbolsPref", 1}, {"bDontAskSkillLevel", 0}, {"bDontAskGuideWizard", 0},
        {"bDontAskSuggestions", 0}, {"bDontShowHtml5Video", 0}, {"bDontShowCSS3Compat", 0},
        {"bDontAskLocalHttp", 0}, {"bDontSurveyAgain", 0}, {"bDontShowTextLibAgain", 0},
        {"bDontShowClipLibAgain", 0}, {"bDontResponsiveAgain", 0}, {"bDontResponsive2Again", 0},
        {"bDontAskSaveClass", 0}, {"bNotifySwfHtmlExport", 1}, {"bChangeAllInstances", 0},
        {"bAddToMovieMsg", 1}, {"bShowScore", 0}, {"bShowShapes", 0}, {"bShowFrames", 0}, {"bShowExplorer", 0},
        {"bPreviewEntireMovie", 0}, {"bLimitCheckPopups", 1}, {"bAddToSymbolLibrary", 0}, {"bLargeIcons1", 1},
        {"bLargeIcons2", 1}, {"bDragResizingMovieFrame", 1}, {"bViewSounds", 0}, {"bViewActions", 0},
        {"bViewSprites", 0}, {"bDefaultAS3", 0}, {"bDefaultAS3v10", 0}, {"bVerticalScroll", 0},
        {"bHorizontalScroll", 0}, {"nIconSpacing", 1}, {"nIconSize", 1}, {"nIconColumns", 0},
        {"nIconSubmenu", 0}, {"nMouseWheel", 0}, {"nTweenUnit", 1}, {"nSkillLevel", 33095}, {"nBrowser", 0},
        {"nMovieWidth", 550}, {"nMovieHeight", 300}, {"nFrameRate", 16}, {"nDefaultTweens", 6},
        {"nFontSize", 8}, {"cBonesColor", RGB(159, 0, 48)}, {"cGridColor", RGB(200, 200, 200)},
        {"cCanvasColor", RGB(150, 150, 150)}, {"nXPropertyDlg", 1000}, {"nYPropertyDlg", 70},
        {"nXFramesDlg", 1130}, {"nYFramesDlg", 70}, {"nXScenesDlg", 1030}, {"nYScenesDlg", 70},
        {"nXSymbolsDlg", 150}, {"nYSymbolsDlg", 70}, {"nXShapesDlg", 1030}, {"nYShapesDlg", 70},
        {"nXScoreDlg", 120}, {"nYScoreDlg", 839}, {"nXExplorerDlg", 1080}, {"nYExplorerDlg", 70},
        {"nXExplorerFindDlg", 980}, {"nYExplorerFindDlg", 270}, {"nXFillDlg", 60}, {"nYFillDlg", 15},
        {"nXNumericDlg", 980}, {"nYNumericDlg", 70}, {"nXToolsDlg", 15}, {"nYToolsDlg", 90},
        {"nNavToolBarPos", 33280}, {"nGridTrans", 0}, {"nMaxHScroll", 3000}, {"nMaxVScroll", 3000},
        {"nScriptFontWeight", 500}, {"nScriptFontSize", 10}, {"nScriptCharSet", 0}, {"bScriptItalic", 0},
        {"nPrevFontSize", 24}, {"nPrevFontCharSet", 0}, {"nPrevFontSizeUnit", 0},
        {"nViewSpriteParentTrans", 210}, {"nGridSize", 0}, {"bGrid", 0}, {"bSnapToGrid", 0},
        {"nBorderThickDef", 1}, {"nFillTransDef", 0}, {"nBorderTransDef", 0},
        {"nFillColorDef", RGB(255, 255, 207)}, {"nBorderColorDef", RGB(0, 0, 0)},
        {"nUnselPointColorCustom", RGB(51, 51, 51)}, {"nViewOffsetX", 0}, {"nViewOffsetY", 0},
        {"nAutoSaveMinutes", 2}, {"bAutoSave", 0}, {"nLocalUndos", 3}, {"nGlobalUndos", 2},
        {"bSaveCompressed", 1}, {"bTraceOutput", 1}, {"nHtml5UseSubdir", 1}, {"nHtml5Onload", 0},
        {"nPrecision", 0}, {"bLoadJavascript", 1}, {"bPreloadHtml5Images", 1}, {"bCenterDiv", 1},
        {"bCanvasAbsolute", 1}, {"bCanvasResponsive", 0},
    };
    // The store is empty when the application reads it, so whatever is found in it afterwards was
    // put there by this one write. The write is asserted because the reads below mean nothing if
    // it failed.
    ASSERT_TRUE(ReadApp(1280, 1024)->WritePreferences(registry));
    for (const auto& [name, expected] : defaults) {
        // The start value equals none of the expected defaults, so a read that reports success
        // without setting the variable still fails the comparison.
        DWORD value = 0xDEADBEEF;
        EXPECT_TRUE(registry.ReadDword(kKey, name, value)) << name;
        EXPECT_EQ(value, expected) << name;
    }
    const std::pair<const char*, const char*> texts[] = {
        {"ScriptFontName", "Arial"}, {"sHtml5Subdir", "js"}, {"Clip Art Path", ""}, {"Insert Movie Path", ""}};
    for (const auto& [name, expected] : texts) {
        // Two of the expected texts are empty. Starting from a text that is not empty shows that
        // the read really replaced it.
        CString value = "?";
        EXPECT_TRUE(registry.ReadString(kKey, name, value)) << name;
        EXPECT_EQ(value, expected) << name;
    }
    // This name must stay absent while the hint is on, because its presence alone turns the hint
    // off at the next start, whatever text it holds.
    EXPECT_FALSE(registry.ValueExists(kKey, "bAnimationMissing"));
}

TEST_F(PreferencesTest, StoredValuesLandWhereTheyBelong)
{
    registry.WriteDword(kKey, "bStatusBarOn", 0);
    registry.WriteDword(kKey, "nMovieWidth", 800);
    registry.WriteDword(kKey, "cGridColor", RGB(1, 2, 3));
    // The store holds unsigned numbers, so -20 goes in as 4294967276. The signed field has to give
    // -20 again, which a view offset needs because it may be negative.
    registry.WriteDword(kKey, "nViewOffsetX", static_cast<DWORD>(-20));
    registry.WriteDword(kKey, "nLocalUndos", 7);
    registry.WriteString(kKey, "ScriptFontName", "Courier New");
    registry.WriteString(kKey, "sHtml5Subdir", "scripts");
    // A text stored under a number's name is not a number.
    registry.WriteString(kKey, "nFrameRate", "30");

    auto pApp = ReadApp();
    EXPECT_EQ(pApp->bStatusBarOn, 0);
    EXPECT_EQ(pApp->nMovieWidth, 800);
    EXPECT_EQ(pApp->cGridColor, RGB(1, 2, 3));
    EXPECT_EQ(pApp->m_FramePrefs.nViewOffsetX, -20);
    EXPECT_EQ(pApp->m_DocPrefs.nLocalUndos, 7);
    EXPECT_EQ(pApp->m_strScriptFontName, "Courier New");
    EXPECT_EQ(pApp->m_DocPrefs.sHtml5Subdir, "scripts");
    // The stored text "30" is not converted. The read of a number fails and the field keeps its
    // default of 16.
    EXPECT_EQ(pApp->nFrameRate, 16);
}

// One stored number and the value the application should hold after reading it. The stored side is
// a DWORD, so negative cases are cast on the way in.
struct ClampCase
{
    const char* name;
    DWORD stored;
    std::function<int(const CZivApp&)> get;
    int expected;
};

TEST_F(PreferencesTest, StoredValuesOutsideTheirRangeAreReplaced)
{
    // The replacement follows the field, not one common rule. Some values move to the nearest
    // limit: nGridTrans 250 becomes 100 and nGlobalUndos 9 becomes 4. An unknown nSkillLevel
    // returns to its default, while nIconSize 3 becomes 0 although the default on this screen is
    // 1. Positions keep a margin, so nXFillDlg 5000 becomes 1280 - 50 = 1230. For nScriptCharSet
    // only the low byte remains, 0x1CC giving 0xCC.
    const ClampCase cases[] = {
        {"nIconSpacing", 5, [](const CZivApp& a) { return a.nIconSpacing; }, 1},
        {"nIconSize", 3, [](const CZivApp& a) { return a.nIconSize; }, 0},
        {"nIconColumns", static_cast<DWORD>(-1), [](const CZivApp& a) { return a.nIconColumns; }, 0},
        {"nIconSubmenu", 9, [](const CZivApp& a) { return a.nIconSubmenu; }, 0},
        {"nSkillLevel", 12345, [](const CZivApp& a) { return a.nSkillLevel; }, 33095},
        {"nFrameRate", 0, [](const CZivApp& a) { return a.nFrameRate; }, 1},
        {"nMovieWidth", 0, [](const CZivApp& a) { return a.nMovieWidth; }, 1},
        {"nGridTrans", 250, [](const CZivApp& a) { return a.nGridTrans; }, 100},
        {"nLocalUndos", 0, [](const CZivApp& a) { return a.m_DocPrefs.nLocalUndos; }, 1},
        {"nGlobalUndos", 9, [](const CZivApp& a) { return a.m_DocPrefs.nGlobalUndos; }, 4},
        {"nXFillDlg", 5000, [](const CZivApp& a) { return a.nXFillDlg; }, 1280 - 50},
        {"nXToolsDlg", 5000, [](const CZivApp& a) { return a.nXToolsDlg; }, 1280 - 30},
        {"nYToolsDlg", static_cast<DWORD>(-40), [](const CZivApp& a) { return a.nYToolsDlg; }, 0},
        {"nYScoreDlg", 5000, [](const CZivApp& a) { return a.nYScoreDlg; }, 1024 - 50},
        {"nScriptCharSet", 0x1CC, [](const CZivApp& a) { return a.nScriptCharSet; }, 0xCC},
    };
    for (const ClampCase& c : cases) {
        // Empties the store between rows, so that each application sees a single stored value.
        // Without this the values of earlier rows would stay and could influence the one being
        // checked.
        SetUp();
        registry.WriteDword(kKey, c.name, c.stored);
        // The temporary application lives until the end of the full expression, so the reference
        // handed to the getter is valid while it runs. The getter returns an int, and nothing
        // refers to the application afterwards.
        EXPECT_EQ(c.get(*ReadApp(1280, 1024)), c.expected) << c.name;
    }
}

// Uses the same 5000 and -40 that the range test sees changed to 1230 and 0. The only difference
// is bLimitCheckPopups, which is 1 in a fresh store and has to be stored as 0 to switch the limits
// off.
TEST_F(PreferencesTest, PositionsStayAsStoredWithoutTheLimits)
{
    registry.WriteDword(kKey, "bLimitCheckPopups", 0);
    registry.WriteDword(kKey, "nXFillDlg", 5000);
    registry.WriteDword(kKey, "nYToolsDlg", static_cast<DWORD>(-40));
    auto pApp = ReadApp();
    EXPECT_EQ(pApp->nXFillDlg, 5000);
    EXPECT_EQ(pApp->nYToolsDlg, -40);
}

TEST_F(PreferencesTest, EverySkillLevelIsKept)
{
    // The store is not emptied between levels, since each write replaces the level before it. A
    // number outside the known levels, such as 12345 in the range test, would come back as 33095.
    for (int level : {779, 33095, 33096, 773, 6196, 6213}) {
        registry.WriteDword(kKey, "nSkillLevel", static_cast<DWORD>(level));
        EXPECT_EQ(ReadApp()->nSkillLevel, level);
    }
    // The store still holds 6213, the last level of the loop. The preference is 1 in a fresh store
    // as well, so it is the level that makes the buttons effective here and not at 33095.
    registry.WriteDword(kKey, "bScenesIconPref", 1);
    EXPECT_TRUE(ReadApp()->m_bScenesIconEffective);
}

TEST_F(PreferencesTest, ValuesThatChangeOtherDefaults)
{
    // The mere presence of these values matters.
    registry.WriteString(kKey, "bAnimationMissing", "0");
    // Zero is also what a fresh store gives for this flag, so the value itself changes nothing.
    // What differs is that the name now exists.
    registry.WriteDword(kKey, "bViewSprites", 0);
    registry.WriteDword(kKey, "nIconSize", 0);
    registry.WriteDword(kKey, "nIconSpacing", 0);
    auto pApp = ReadApp();
    EXPECT_FALSE(pApp->m_bShowAnimationHint);
    // Neither nTweenUnit nor nIconColumns was stored, yet both leave their usual defaults: 0 in
    // place of 1, and 1 in place of 0. The palette width likewise drops from 160 to 120.
    EXPECT_EQ(pApp->nTweenUnit, 0);
    EXPECT_EQ(pApp->nIconColumns, 1);
    EXPECT_FLOAT_EQ(pApp->m_fToolPaletteWidth, 120.0f);
}

TEST_F(PreferencesTest, EditorsComeInPairs)
{
    CStringArray names, places;
    for (const char* name : {"Sound A", "Sound B", "Sound C"})
        names.Add(name);
    for (const char* place : {"/usr/bin/a", "/usr/bin/b"})
        places.Add(place);
    // Names and locations are two separate lists joined by index. With three names and two
    // locations only two editors result, and "Sound C" is dropped because it has no partner.
    registry.WriteStringArray(kKey, "AudEditors", names);
    registry.WriteStringArray(kKey, "AudEditorLocs", places);
    registry.WriteStringArray(kKey, "ImgEditors", names);   // no locations: no image editors
    auto pApp = ReadApp();
    ASSERT_EQ(pApp->m_AudioEditors.GetSize(), 2);
    EXPECT_EQ(pApp->m_AudioEditors[1]->m_strName, "Sound B");
    EXPECT_EQ(pApp->m_AudioEditors[1]->m_strLocation, "/usr/bin/b");
    EXPECT_EQ(pApp->m_ImageEditors.GetSize(), 0);
}

TEST_F(PreferencesTest, ChangesDuringARunAreThereAtTheNextStart)
{
    {
        // The inner block destroys this application before the next one is built, so the values
        // compared below can only have travelled through the store.
        auto pApp = ReadApp();
        pApp->bStatusBarOn = 0;                  // a value the main window does not write
        pApp->nMovieWidth = 640;
        pApp->nSkillLevel = 33096;
        pApp->m_FramePrefs.nGridSize = 12;
        pApp->m_DocPrefs.nGlobalUndos = 3;
        pApp->m_DocPrefs.sHtml5Subdir = "lib";
        pApp->m_bShowAnimationHint = 0;
        pApp->m_AudioEditors.Add(new CAudioEditor("Editor", "/opt/editor"));
        ASSERT_TRUE(pApp->WritePreferences(registry));
    }
    auto pNext = ReadApp();
    EXPECT_EQ(pNext->bStatusBarOn, 0);
    EXPECT_EQ(pNext->nMovieWidth, 640);
    EXPECT_EQ(pNext->nSkillLevel, 33096);
    EXPECT_EQ(pNext->m_FramePrefs.nGridSize, 12);
    EXPECT_EQ(pNext->m_DocPrefs.nGlobalUndos, 3);
    EXPECT_EQ(pNext->m_DocPrefs.sHtml5Subdir, "lib");
    EXPECT_FALSE(pNext->m_bShowAnimationHint);
    ASSERT_EQ(pNext->m_AudioEditors.GetSize(), 1);
    EXPECT_EQ(pNext->m_AudioEditors[0]->m_strLocation, "/opt/editor");
    // The version is recorded, so the galleries keep their folders.
    CString version;
    EXPECT_TRUE(registry.ReadString(kKey, "Last Version", version));
    EXPECT_EQ(version, "7.0");
}

TEST_F(PreferencesTest, RegistryValuesKeepTheirType)
{
    // The three variables start with recognisable contents because a failed read must leave the
    // caller's variable alone. Callers can thus preset a default and ignore the result.
    DWORD number = 42;
    CString text = "unchanged";
    CStringArray list;
    list.Add("stays");

    EXPECT_FALSE(registry.ReadDword(kKey, "missing", number));
    EXPECT_EQ(number, 42u);

    ASSERT_TRUE(registry.WriteString(kKey, "value", "text"));
    EXPECT_FALSE(registry.ReadDword(kKey, "value", number));
    EXPECT_TRUE(registry.ReadString(kKey, "value", text));
    EXPECT_EQ(text, "text");

    // Writing another type replaces the value.
    ASSERT_TRUE(registry.WriteDword(kKey, "value", 0xFFFFFFFFu));
    EXPECT_TRUE(registry.ReadDword(kKey, "value", number));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    // The type check works in both directions: a number is not handed out as text, just as the
    // text above was not handed out as a number.
    EXPECT_FALSE(registry.ReadString(kKey, "value", text));

    // A list of no texts is no list; a list replaces the array's content.
    ASSERT_TRUE(registry.WriteStringArray(kKey, "list", CStringArray()));
    // Writing the empty list succeeds, but reading it reports failure. The array therefore keeps
    // its one element, "stays", and is not emptied.
    EXPECT_FALSE(registry.ReadStringArray(kKey, "list", list));
    EXPECT_EQ(list.GetSize(), 1);
    CStringArray written;
    // An INI file separates the items of a list with commas, so an item that contains one shows
    // whether the items are kept apart. A plain split would give three texts, not two.
    written.Add("a,b");
    written.Add("c");
    ASSERT_TRUE(registry.WriteStringArray(kKey, "list", written));
    ASSERT_TRUE(registry.ReadStringArray(kKey, "list", list));
    // Two elements, not three: the earlier "stays" is gone, so the read replaces the content and
    // does not append to it.
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[0], "a,b");

    // Only the user's own root exists.
    EXPECT_FALSE(CRegistry(HKEY_LOCAL_MACHINE).WriteDword(kKey, "value", 1));
}

// One version record with the answers expected for it. The code, the name and the NT5 answer are
// listed separately because none of them can be derived from another.
struct VersionCase
{
    DWORD platform, major, minor, build;
    const char* servicePack;
    int code;
    const char* name;
    bool nt5OrLater;
};

TEST(WindowsVersionTest, ClassifiesVersionRecords)
{
    // The first three rows differ only in build number and fix the borders: 950, 1080 and 1081
    // give codes 1, 2 and 3. Version 6.1 on platform 2 has no code of its own and gets 0, yet
    // still counts as NT5 or later, so code 0 alone does not mean an old system. Windows CE has a
    // code but does not count.
    const VersionCase cases[] = {
        {1, 4, 0, 950, "", 1, "Windows 95", false},
        {1, 4, 0, 1080, "", 2, "Windows 95 SP1", false},
        {1, 4, 0, 1081, "", 3, "Windows 95 OSR2", false},
        {1, 4, 10, 2222, "", 6, "Windows 98 SE", false},
        {1, 4, 90, 3000, "", 7, "Windows ME", false},
        {2, 5, 1, 2600, "Service Pack 2", 104, "Windows XP", true},
        {2, 5, 2, 3790, "", 105, "Windows Server 2003", true},
        {2, 6, 1, 7601, "", 0, "unknown Windows version", true},
        {3, 4, 0, 0, "", 201, "Windows CE", false},
    };
    for (const VersionCase& c : cases) {
        OSVERSIONINFOEX info;
        info.dwPlatformId = c.platform;
        info.dwMajorVersion = c.major;
        info.dwMinorVersion = c.minor;
        info.dwBuildNumber = c.build;
        // The size limit keeps the text within the fixed array of the record and always leaves it
        // terminated.
        std::snprintf(info.szCSDVersion, sizeof(info.szCSDVersion), "%s", c.servicePack);
        const CWindowsVersion version(info);
        EXPECT_EQ(version.GetVersionCode(), c.code) << c.name;
        EXPECT_EQ(version.GetVersionName(), c.name);
        EXPECT_EQ(version.IsNT5OrLater(), c.nt5OrLater) << c.name;
    }
    OSVERSIONINFOEX xp;
    xp.dwPlatformId = 2;
    xp.dwMajorVersion = 5;
    xp.dwMinorVersion = 1;
    std::snprintf(xp.szCSDVersion, sizeof(xp.szCSDVersion), "Service Pack 2");
    EXPECT_TRUE(CWindowsVersion(xp).IsXPSP2());
    // The test supplies the service pack only as text, so the number 2 has to be taken from
    // "Service Pack 2".
    EXPECT_EQ(CWindowsVersion(xp).GetServicePack(), 2);

    // This system is not that platform: nothing is known about it.
    EXPECT_EQ(g_WindowsVersion.GetVersionCode(), 0);
    // Unlike the 6.1 row above, which also has code 0, the global object must answer no here, so
    // code that branches on NT5 does not take that branch.
    EXPECT_FALSE(g_WindowsVersion.IsNT5OrLater());
}

} // namespace
