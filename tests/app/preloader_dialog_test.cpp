// Movie > Preloader... as the author uses it: the styles offered for the
// movie's kind, a chosen style's rows, Cancel putting the opening preloader
// back, OK keeping the chosen one (saved as its record) and the menu entry's
// check mark, and the slowed-down preview written into the run's private
// temporary folder.
#include "app/PreviewPages.h"
#include "effects/Parameter.h"
#include "effects/Preloader.h"
#include "effects/dialogs/PreloaderDlg.h"
#include "file/ZivTagStream.h"
#include "support/DialogControls.h"
#include "support/HelpPage.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;
using D = CPreloaderDlg;

constexpr UINT kPreloaderCommand = 32933;

CMotionScriptParmList* Parameters(CDialog& d)
{
    return dynamic_cast<CMotionScriptParmList*>(d.GetDlgItem(D::IDC_PARAMETERS));
}

std::vector<std::string> RowNames(CDialog& d)
{
    std::vector<std::string> names;
    CMotionScriptParmList* pList = Parameters(d);
    for (int i = 0; pList && i < pList->GetRowCount(); ++i) {
        CString name;
        pList->GetRow(i)->m_pParameter->GetName(name);
        names.push_back(name.GetString());
    }
    return names;
}

int RowNamed(CDialog& d, const char* name)
{
    const std::vector<std::string> names = RowNames(d);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    ADD_FAILURE() << "no row " << name;
    return -1;
}

// Types the text into the open line editor of the row and presses Enter.
void TypeIntoRow(CDialog& d, const char* row, const char* text)
{
    CMotionScriptParmList* pList = Parameters(d);
    ASSERT_NE(nullptr, pList);
    const int nRow = RowNamed(d, row);
    ASSERT_GE(nRow, 0);
    pList->SelectRow(nRow);
    PumpEvents();
    auto* pEdit = qobject_cast<QLineEdit*>(pList->GetEditor()->GetWidget());
    ASSERT_NE(nullptr, pEdit);
    pEdit->setText(text);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(pEdit, &e);
    }
    PumpEvents();
}

class PreloaderDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWindow = std::make_unique<qxtest::ProgramWindow>();
        m_program = std::filesystem::path(QxPreviewFolder().GetString()) / "preloader_dialog_program";
        std::filesystem::remove_all(m_program);
        std::filesystem::create_directories(m_program / "Bin/AS3/Classes/qx/preloaders");
        for (const char* name : {"GlowBarPreloader", "GradientBarPreloader", "MyLoader", "TextMessagePreloader"})
            std::ofstream(m_program / "Bin/AS3/Classes/qx/preloaders" / (std::string(name) + ".as")) << "// class\n";
        m_savedProgram = QxGetZivApp()->m_strProgramFolder;
        QxGetZivApp()->m_strProgramFolder = m_program.string().c_str();
        Doc()->LoadAS3PreloaderClasses(QxGetZivApp());
        Doc()->SetPreloader(nullptr);
        Doc()->m_bHasPreloader = FALSE;
        Doc()->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        QxGetZivApp()->m_strProgramFolder = m_savedProgram;
        m_pWindow.reset();
        std::filesystem::remove_all(m_program);
    }
    CZivDoc* Doc() const { return m_pWindow->Doc(); }
    // Opens the dialog through the menu and lets the driver work in it.
    void RunDialog(const std::function<void(D&)>& drive)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_EQ(D::IDD, d.GetTemplateID());
            PumpEvents();
            drive(static_cast<D&>(d));
        });
        ASSERT_TRUE(m_pWindow->ChooseMenu(kPreloaderCommand));
        CDialog::SetModalDriver(nullptr);
    }
    CEffect* Preloader() const { return dynamic_cast<CEffect*>(Doc()->GetPreloader()); }
    std::string Record() const
    {
        std::ostringstream text;
        ZivOutStream out(text, *Doc());
        if (CEffect* p = Preloader())
            p->Save(out, Doc());
        return text.str();
    }

    std::unique_ptr<qxtest::ProgramWindow> m_pWindow;
    std::filesystem::path m_program;
    CString m_savedProgram;
};

// A text message chosen and its size edited: Cancel (or the close box)
// leaves the preloader of the opening as it was, OK keeps the text message
// with the new size, marks the document and checks the menu entry.
TEST_F(PreloaderDialogTest, CancelKeepsTheOpeningPreloaderAndOkTheChosenOne)
{
    struct Case
    {
        const char* name;
        bool openWithGlow;
        UINT button;   // IDOK, IDCANCEL or WM_CLOSE
    };
    const Case cases[] = {
        {"none, cancel", false, IDCANCEL},
        {"glow bar, close box", true, WM_CLOSE},
        {"none, ok", false, IDOK},
        {"glow bar, ok", true, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openWithGlow) {
            auto* pGlow = new CGlowBarPreloader;
            pGlow->m_nBarWidth = 77;
            Doc()->SetPreloader(pGlow);
            Doc()->m_bHasPreloader = TRUE;
        } else {
            Doc()->SetPreloader(nullptr);
            Doc()->m_bHasPreloader = FALSE;
        }
        Doc()->SetModifiedFlag(FALSE);
        const std::string before = Record();
        CEffect* pWhileOpen = nullptr;
        RunDialog([&](D& d) {
            // A glow bar makes the movie a version 9 one, whose list holds
            // the preloader classes.
            EXPECT_EQ(CString(c.openWithGlow ? "Glow Bar" : "No Preloader"), qxtest::ListSelected(d, D::IDC_STYLES));
            EXPECT_EQ(CString("DSL"), qxtest::Selected(d, D::IDC_CONNECTION));
            qxtest::ChooseListEntry(d, D::IDC_STYLES, "Text Message");
            PumpEvents();
            pWhileOpen = Preloader();
            EXPECT_EQ(RowNames(d).front(), "Text message");
            TypeIntoRow(d, "Font size", "24");
            if (c.button == WM_CLOSE)
                d.SendMessage(WM_CLOSE);
            else
                qxtest::Click(d, c.button);
        });
        ASSERT_NE(nullptr, pWhileOpen);
        if (c.button == IDOK) {
            auto* pText = dynamic_cast<CTextPreloader*>(Preloader());
            ASSERT_NE(nullptr, pText);
            EXPECT_EQ(pText->m_nFontSize, 24);
            EXPECT_EQ(pText->GetParameterCount(), 0) << "OK frees the rows' parameters";
            EXPECT_EQ(Record().rfind("$tpr$\r\n$pm$\r\nLoading\r\n", 0), 0u) << Record();
            EXPECT_TRUE(Doc()->IsModified());
            EXPECT_TRUE(Doc()->m_bHasPreloader);
            EXPECT_TRUE(m_pWindow->MenuEntry(kPreloaderCommand)->isChecked());
        } else {
            EXPECT_EQ(before, Record());
            EXPECT_EQ(Doc()->m_bHasPreloader != FALSE, c.openWithGlow);
            EXPECT_FALSE(Doc()->IsModified());
            PumpEvents();
            EXPECT_EQ(m_pWindow->MenuEntry(kPreloaderCommand)->isChecked(), c.openWithGlow);
        }
    }
}

// The menu entry says what it does; the help button shows the preloader's
// page.
TEST_F(PreloaderDialogTest, TheEntryTellsWhatItDoesAndHelpShowsThePage)
{
    EXPECT_EQ("Preload all or part of the movie before it plays and display a message or movie",
              m_pWindow->MenuEntry(kPreloaderCommand)->statusTip().toStdString());
    EXPECT_EQ(CString("Context Help/preload.htm"),
              qxtest::HelpPageOpenedBy([&] { ASSERT_TRUE(m_pWindow->ChooseMenu(kPreloaderCommand)); }));
}

// The styles of an ActionScript 1/2 movie, and those of an ActionScript 3
// movie from the classes folder: a class of the author's own is offered by
// its name and makes a preloader of that class without rows. A style chosen
// again starts from its defaults; "No Preloader" takes the preloader away.
TEST_F(PreloaderDialogTest, TheStylesFollowTheMovieKind)
{
    std::vector<CString> entries;
    std::vector<std::string> gradientRows;
    CString topGradient;
    RunDialog([&](D& d) {
        entries = qxtest::ListEntries(d, D::IDC_STYLES);
        qxtest::ChooseListEntry(d, D::IDC_STYLES, "Gradient Bar");
        PumpEvents();
        gradientRows = RowNames(d);
        topGradient = Parameters(d)->GetRow(RowNamed(d, "Gradient fill top"))->m_Value;
        TypeIntoRow(d, "Width bottom", "300");
        EXPECT_EQ(dynamic_cast<CCorvelPreloader*>(Preloader())->m_nBottomWidth, 300);
        qxtest::ChooseListEntry(d, D::IDC_STYLES, "Text Message");
        PumpEvents();
        qxtest::ChooseListEntry(d, D::IDC_STYLES, "Gradient Bar");
        PumpEvents();
        EXPECT_EQ(dynamic_cast<CCorvelPreloader*>(Preloader())->m_nBottomWidth, 100);
        qxtest::ChooseListEntry(d, D::IDC_STYLES, "No Preloader");
        PumpEvents();
        EXPECT_EQ(nullptr, Preloader());
        EXPECT_TRUE(RowNames(d).empty());
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(entries, (std::vector<CString>{"No Preloader", "Gradient Bar", "Text Message", "Mervolanth Movie (.ziv)"}));
    ASSERT_EQ(gradientRows.size(), 23u);
    EXPECT_EQ(gradientRows.front(), "X offset");
    EXPECT_EQ(gradientRows.back(), "Gradient fill bottom");
    EXPECT_EQ(std::string(topGradient), "#4281677109|0#4294967295|10000");
    EXPECT_FALSE(Doc()->m_bHasPreloader);

    Doc()->m_nSwfVersion = 10;
    std::vector<std::string> rows = {"not read"};
    RunDialog([&](D& d) {
        entries = qxtest::ListEntries(d, D::IDC_STYLES);
        qxtest::ChooseListEntry(d, D::IDC_STYLES, "MyLoader");
        PumpEvents();
        rows = RowNames(d);
        qxtest::Click(d, IDOK);
    });
    std::sort(entries.begin() + 1, entries.end());
    EXPECT_EQ(entries, (std::vector<CString>{"No Preloader", "Glow Bar", "Gradient Bar", "MyLoader", "Text Message"}));
    EXPECT_TRUE(rows.empty());
    auto* pMine = dynamic_cast<CUserDefinedPreloader*>(Preloader());
    ASSERT_NE(nullptr, pMine);
    CString name;
    pMine->GetClassName(name);
    EXPECT_EQ(std::string(name), "MyLoader");
}

// Each change exports the preview with the download pretended at the
// connection's speed; the preview files go to the run's private folder.
TEST_F(PreloaderDialogTest, ThePreviewPretendsTheChosenConnection)
{
    Doc()->SetPreloader(new CTextPreloader);
    Doc()->m_bHasPreloader = TRUE;
    int built = 0;
    int connectionSeen = -1;
    RunDialog([&](D& d) {
        PumpEvents();
        EXPECT_GE(d.m_nPreviewsBuilt, 1);
        qxtest::Choose(d, D::IDC_CONNECTION, "Dial-up");
        PumpEvents();
        connectionSeen = Doc()->m_nSimulatedConnection;
        built = d.m_nPreviewsBuilt;
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_GE(built, 2);
    EXPECT_EQ(connectionSeen, 1);
    EXPECT_FALSE(Doc()->m_bSimulateDownload);
    EXPECT_EQ(Doc()->m_strPreviewPage, QxPreviewPagePath());
    EXPECT_TRUE(std::filesystem::exists(QxPreviewMoviePath().GetString()));
}

} // namespace
