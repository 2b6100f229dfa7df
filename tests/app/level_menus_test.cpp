// The main menus of the basic and HTML5 levels: which pop-up offers the
// imports, the effects, the components and the dynamic text, under which
// text; and File > Import SVG Graphic of the HTML5 levels, which takes an
// SVG drawing only.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

// The first id serves twice: as a menu command to look up, and as the tool number that the import
// test expects while the file dialog is open.
constexpr UINT kImportVectorGraphic = 32978, kImportSvgGraphic = 33291;

// The entries of each top-level pop-up of the menu bar, sub-menus
// included: pop-up title (without its mnemonic) -> command id -> text.
std::map<std::string, std::map<UINT, std::string>> MenuBarEntries(CMainFrame* f)
{
    std::map<std::string, std::map<UINT, std::string>> entries;
    // A std::function rather than auto, because the lambda calls itself for sub-menus. Emitting
    // aboutToShow runs whatever is connected to a menu's opening, so the entries are read as a
    // user would find them, without the menu being shown.
    std::function<void(QMenu*, std::map<UINT, std::string>&)> collect = [&](QMenu* pMenu, auto& into) {
        Q_EMIT pMenu->aboutToShow();
        for (QAction* pAction : pMenu->actions()) {
            // Entries of a sub-menu go into the same map as their parent's, so a command nested at
            // any depth counts for its top-level pop-up. If one pop-up holds an id twice, the
            // later text replaces the earlier.
            if (QMenu* pSub = pAction->menu())
                collect(pSub, into);
            else if (!pAction->isSeparator())
                into[pAction->data().toUInt()] = pAction->text().remove('&').toStdString();
        }
    };
    auto* pWindow = qobject_cast<QMainWindow*>(f->GetWidget());
    // The entries[...] lookup creates the pop-up's map even when the pop-up has no entries, so its
    // title can still be counted. Top-level actions without a menu are left out.
    for (QAction* pTop : pWindow->menuBar()->actions())
        if (pTop->menu())
            collect(pTop->menu(), entries[pTop->text().remove('&').toStdString()]);
    return entries;
}

// One expectation for one level. A row with a pop-up demands the command there and in no other
// pop-up; a row without one demands that it is nowhere in the menu bar.
struct MenuEntryCase
{
    int nLevel;
    const char* pszPopup;  // nullptr: no menu of the level offers the command
    UINT nID;
    // Compared without the '&' of the mnemonic but with the tab and shortcut, as in "Show All
    // Masking\tCtrl+M". Not read when pszPopup is null.
    const char* pszText;
};

// One id can have several rows, since place and text depend on the level: 33063 reads "Add Dynamic
// Text" at the basic level and "Add Dynamic Text Box..." at the other two, while 637 is under
// Effects at one HTML5 level and absent from the other.
const MenuEntryCase kEntries[] = {
    {QX_SKILL_BASIC, "File", kImportVectorGraphic, "Import Vector Graphic (Clip Art)..."},
    {QX_SKILL_BASIC, nullptr, kImportSvgGraphic, nullptr},
    {QX_SKILL_BASIC, "Objects", 33063, "Add Dynamic Text"},
    // An imported drawing's masks show their masking: the level can switch it.
    {QX_SKILL_BASIC, "Options", 33005, "Show All Masking\tCtrl+M"},
    {QX_SKILL_HTML5_KEYFRAMES, "File", kImportSvgGraphic, "Import SVG Graphic..."},
    {QX_SKILL_HTML5_KEYFRAMES, nullptr, kImportVectorGraphic, nullptr},
    {QX_SKILL_HTML5_KEYFRAMES, "Effects", 637, "Fade/Size..."},
    {QX_SKILL_HTML5_KEYFRAMES, "Effects", 730, "Spin/Rotate..."},
    {QX_SKILL_HTML5_KEYFRAMES, "Effects", 731, "Motion Script..."},
    {QX_SKILL_HTML5_KEYFRAMES, "Effects", 33306, "CSS3 Animation..."},
    {QX_SKILL_HTML5_KEYFRAMES, "Effects", 33333, "CSS3 Animation (Text Character)..."},
    {QX_SKILL_HTML5_KEYFRAMES, "Objects", 33063, "Add Dynamic Text Box..."},
    {QX_SKILL_JQUERY_MOBILE, "File", kImportSvgGraphic, "Import SVG Graphic..."},
    {QX_SKILL_JQUERY_MOBILE, nullptr, 637, nullptr},
    {QX_SKILL_JQUERY_MOBILE, nullptr, 730, nullptr},
    {QX_SKILL_JQUERY_MOBILE, "Effects", 731, "Motion Script..."},
    {QX_SKILL_JQUERY_MOBILE, "Effects", 33306, "CSS3 Animation..."},
    {QX_SKILL_JQUERY_MOBILE, "Effects", 33333, "CSS3 Animation (Text Character)..."},
    {QX_SKILL_JQUERY_MOBILE, "Objects", 33233, "Slide Show/Rotating Images"},
    {QX_SKILL_JQUERY_MOBILE, "Objects", 6084, "Media Player"},
    {QX_SKILL_JQUERY_MOBILE, "Objects", 6229, "Div Element with Custom Html"},
    {QX_SKILL_JQUERY_MOBILE, "Objects", 33063, "Add Dynamic Text Box..."},
};

TEST(LevelMenus, EachLevelOffersItsImportsEffectsComponentsAndTextWhereItsMenuPutsThem)
{
    for (int nLevel : {QX_SKILL_BASIC, QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_JQUERY_MOBILE}) {
        // Each level gets its own window, and the menus are read once for all rows of that level.
        qxtest::ProgramWindow w(nLevel);
        ASSERT_NE(w.Frame(), nullptr);
        const auto entries = MenuBarEntries(w.Frame());
        for (const MenuEntryCase& c : kEntries) {
            if (c.nLevel != nLevel)
                continue;
            SCOPED_TRACE(std::to_string(nLevel) + " " + std::to_string(c.nID));
            // Every pop-up is checked, not only the named one. For 32978 at the basic level,
            // "File" gives true and must hold the id; "Objects" gives false and must not, so a
            // command offered in two places fails.
            for (const auto& [popup, items] : entries) {
                const bool bHere = c.pszPopup && popup == c.pszPopup;
                const auto it = items.find(c.nID);
                EXPECT_EQ(bHere, it != items.end()) << popup;
                // EXPECT_EQ lets the test run on after a failure, so the iterator is tested again
                // before it is read.
                if (bHere && it != items.end())
                    EXPECT_EQ(c.pszText, it->second);
            }
            // With the named pop-up missing, bHere would be false throughout the loop above and an
            // absent command would pass; this count catches that.
            if (c.pszPopup)
                EXPECT_EQ(1u, entries.count(c.pszPopup)) << c.pszPopup;
        }
    }
}

// File > Import SVG Graphic: the dialog asks for an SVG file while the tool
// is the vector graphic's; an SVG drawing enters the key frame, any other
// file is refused and nothing is imported.
TEST(LevelMenus, ImportSvgGraphicTakesAnSvgDrawingAndRefusesOtherFiles)
{
    QTemporaryDir dir;
    const std::string svg = dir.path().toStdString() + "/box.svg";
    const std::string emf = dir.path().toStdString() + "/box.emf";
    // The temporary stream is closed at the end of the statement, so the drawing is completely
    // written before any import reads it.
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='80'>"
                          "<rect x='10' y='10' width='50' height='40' fill='red'/></svg>";
    // The file exists, so the refusal cannot be put down to a missing one.
    std::ofstream(emf) << "not read";
    struct Case
    {
        std::string path;
        int nShapes;
        // Null where the import is expected to raise no message at all.
        const char* pszRefusal;
    };
    for (const Case& c : {Case{svg, 1, nullptr}, Case{emf, 0, "Not a supported vector format"}}) {
        SCOPED_TRACE(c.path);
        for (int nLevel : {QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_JQUERY_MOBILE}) {
            SCOPED_TRACE(nLevel);
            // A new window for each path and level, so the shapes counted below come from this one
            // import.
            qxtest::DocumentWindow w(nLevel);
            CMainFrame* f = w.Frame();
            ASSERT_NE(f, nullptr);
            // Drops messages from opening the window, which would upset the counts below.
            Messages().Clear();
            CString filter, title;
            // Stays -1 if the dialog never opens, which then fails the comparison with 32978.
            int nToolDuringDialog = -1;
            // Answers the dialog in the user's place: it notes what the dialog was given and which
            // tool was set at that moment, then picks the path of the case.
            CFileDialog::SetResponder([&](CFileDialog& d) {
                filter = d.GetFilter();
                title = d.GetTitle();
                nToolDuringDialog = f->m_nCurrentTool;
                d.SetPathName(c.path.c_str());
                return IDOK;
            });
            EXPECT_TRUE(w.ChooseMenu(kImportSvgGraphic));
            PumpEvents();
            // The responder refers to locals of this round, so it is removed before they go out of
            // scope.
            CFileDialog::SetResponder(nullptr);
            EXPECT_STREQ("SVG (*.svg)|*.svg||", filter.GetString());
            EXPECT_STREQ("Import Vector Graphic (Clip Art)", title.GetString());
            EXPECT_EQ(static_cast<int>(kImportVectorGraphic), nToolDuringDialog);
            CKeyFrame* pFrame = w.Doc()->GetCurrentMovie()->GetCurrentKeyFrame();
            ASSERT_NE(pFrame, nullptr);
            EXPECT_EQ(c.nShapes, pFrame->GetShapeCount());
            if (c.pszRefusal) {
                // ASSERT, because Last() on the next line needs a message to return.
                ASSERT_EQ(1u, Messages().Count());
                EXPECT_STREQ(c.pszRefusal, Messages().Last().GetString());
            } else {
                EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
            }
            // Holds after a refusal as well as after an import: the tool set for the dialog does
            // not remain.
            EXPECT_EQ(static_cast<int>(MainFrameIds::kSelectObjects), f->m_nCurrentTool);
        }
    }
}

} // namespace
