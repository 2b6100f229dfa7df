// File > New and File > Open start the author on the first key frame of the
// project that stands afterwards, whatever key frame of the project before
// was current: the navigation bar (with the scene it names), the Frames and
// Edit menus, the frame script editor and its ActionScript 3 check, the
// frame-duration dialog and Text Effects Templates' Add all act on that
// first key frame, and nothing of the project before is left to undo or
// redo.
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/ScriptEditorDlg.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/dialogs/TemplateDlg.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/FrameDurationDlg.h"
#include "platform/DocCommands.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace new_open_first_key_frame_test {

using namespace qxtest;

constexpr UINT kUndo = 57643, kRedo = 57644, kPrevFrame = 33212, kNextFrame = 33211, kAddBlankToEnd = 4001,
               kDeleteFrame = 4143, kEditFrameScript = 33243, kTextTemplates = 32951, kFrameDuration = 826;
const std::filesystem::path kShippedTemplates = std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Text Effects";

class NewOpenFirstKeyFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_NE(nullptr, w.Frame());
        CZivApp* pApp = QxGetZivApp();
        ASSERT_NE(nullptr, pApp);
        m_savedTemplates = pApp->m_strTextEffectsFolder;
        m_bSavedNotice = pApp->bDontShowTextLibAgain;
        pApp->m_strTextEffectsFolder = kShippedTemplates.string().c_str();
        pApp->bDontShowTextLibAgain = 1;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strTextEffectsFolder = m_savedTemplates;
            pApp->bDontShowTextLibAgain = m_bSavedNotice;
        }
    }
    CZivDoc* Doc() const { return w.Doc(); }
    CMainFrame* Frame() const { return w.Frame(); }
    CNavBar* Nav() const { return Frame()->m_pNavBar; }
    CString Path(const char* name) const { return CString(m_dir.filePath(name).toUtf8().constData()); }
    bool Enabled(UINT nID) const
    {
        QAction* pEntry = w.MenuEntry(nID);
        EXPECT_NE(nullptr, pEntry) << nID;
        return pEntry && pEntry->isEnabled();
    }
    // The changes of the project before are given up when asked.
    void Choose(UINT nID)
    {
        if (Doc()->IsModified())
            Messages().QueueAnswer(IDNO);
        ASSERT_TRUE(w.ChooseMenu(nID));
    }
    void Open(const CString& path)
    {
        Choosers().QueuePath(path);
        Choose(ID_FILE_OPEN);
        ASSERT_EQ(path, Doc()->GetPathName());
    }
    // Six key frames made with Add Blank Frame to End, the last one current
    // and the frame it added left for Undo to take back.
    void MakeSixFrames()
    {
        while (Doc()->GetKeyFrameCount() < 6)
            ASSERT_TRUE(w.ChooseMenu(kAddBlankToEnd));
        while (Enabled(kNextFrame))
            ASSERT_TRUE(w.ChooseMenu(kNextFrame));
        ASSERT_EQ(5, Frame()->m_nCurrentKeyFrame);
        ASSERT_EQ(CString(" Key frame 6"), Nav()->GetFrameText());
    }
    // The last key frame of a saved six-frame project current, with an edit
    // of the key-frame list to undo and another to redo: a frame deleted
    // and put back, then a blank frame added at the end and taken back.
    void StandOnTheLastOfSix(const CString& six)
    {
        Open(six);
        while (Enabled(kNextFrame))
            ASSERT_TRUE(w.ChooseMenu(kNextFrame));
        ASSERT_EQ(5, Frame()->m_nCurrentKeyFrame);
        Messages().QueueAnswer(IDYES);
        ASSERT_TRUE(w.ChooseMenu(kDeleteFrame));
        ASSERT_TRUE(w.ChooseMenu(kUndo));
        ASSERT_EQ(6, Doc()->GetKeyFrameCount());
        ASSERT_TRUE(Enabled(kRedo));
        ASSERT_TRUE(w.ChooseMenu(kAddBlankToEnd));
        ASSERT_TRUE(Enabled(kUndo));
    }

    // What the frame script editor, opened from the Frames menu, shows as
    // its key frame, and the first words of its check of the text.
    struct ScriptCheck
    {
        std::string label, text, check;
    };
    ScriptCheck CheckFrameScript()
    {
        ScriptCheck seen;
        Messages().Clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pEditor = dynamic_cast<CScriptEditorWithNavigationDlg*>(&d);
            if (!pEditor)
                return;
            CString label;
            d.GetDlgItemText(CScriptEditorDlg::IDC_KEYFRAME_LABEL, label);
            seen.label = label.GetString();
            seen.text = pEditor->GetEditCtrl().GetText().GetString();
            Click(d, CScriptEditorDlg::IDC_CHECK);
            seen.check = Messages().Count() > 0 ? Messages().Last().str() : std::string();
            Click(d, IDCANCEL);
        });
        EXPECT_TRUE(w.ChooseMenu(kEditFrameScript));
        CDialog::SetModalDriver(nullptr);
        return seen;
    }
    // The value the navigation bar's frame-duration button shows in its
    // dialog (closed with Cancel).
    std::string DurationDialogValue()
    {
        QAction* pButton = FindBarButton(Nav(), kFrameDuration);
        EXPECT_NE(nullptr, pButton);
        if (!pButton)
            return std::string();
        CString value;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetDlgItem(CFrameDurationDlg::IDC_VALUE)->GetWindowText(value);
            Click(d, IDCANCEL);
        });
        pButton->trigger();
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
        value.Trim();
        return value.GetString();
    }
    // File > Insert from Animation Libraries > Text Effects Templates...:
    // the text typed, "Drop In" chosen, Add. The letters of the text objects
    // the movie's key frames hold afterwards.
    std::vector<std::string> AddTemplateLetters(const char* text)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() != CTemplateDlg::IDD)
                return;
            PumpEvents();
            auto* pText = qobject_cast<QLineEdit*>(d.GetDlgItem(CTemplateDlg::IDC_TEXT)->GetWidget());
            pText->setText(text);
            PumpEvents();
            ChooseListEntry(d, CTemplateDlg::IDC_TEMPLATES, "Drop In");
            PumpEvents();
            Click(d, CTemplateDlg::kAdd);
        });
        EXPECT_TRUE(w.ChooseMenu(kTextTemplates));
        CDialog::SetModalDriver(nullptr);
        std::vector<std::string> letters;
        CKeyFrame* pLast = Doc()->GetKeyFrame(Doc()->GetKeyFrameCount() - 1);
        for (int i = 0; pLast && i < pLast->GetShapeCount(); ++i) {
            CString letter;
            pLast->GetShape(i)->GetParentShape()->GetText(letter);
            letters.emplace_back(letter.GetString());
        }
        return letters;
    }

    QTemporaryDir m_dir;
    DocumentWindow w;
    CString m_savedTemplates;
    BOOL m_bSavedNotice = 0;
};

TEST_F(NewOpenFirstKeyFrameTest, NewAndOpenShowTheFirstKeyFrameOfTheProjectThatStands)
{
    // A saved six-frame project, and a saved one-frame ActionScript 3
    // project whose key frame declares a variable and lasts two seconds.
    MakeSixFrames();
    ASSERT_NE(nullptr, Doc()->GetScene(0));
    Doc()->GetScene(0)->SetName("Six");
    const CString six = Path("six.ziv");
    ASSERT_TRUE(Doc()->DoSave(six));
    ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
    const CString newScene = Doc()->GetScene(0) ? Doc()->GetScene(0)->GetSceneName() : CString("?");
    ASSERT_NE(nullptr, Doc()->GetScene(0));
    Doc()->GetScene(0)->SetName("One");
    Doc()->m_nSwfVersion = 9;
    Doc()->m_nFrameRate = 16;
    CKeyFrame* pOnly = Doc()->GetKeyFrame(0);
    pOnly->AddAction(new CActionScripting("var a:int = 1;"));
    pOnly->SetTweenCountRaw(31);
    pOnly->SetTweenUnit(1);
    const CString one = Path("one.ziv");
    ASSERT_TRUE(Doc()->DoSave(one));

    struct Case
    {
        const char* name;
        std::function<void()> replace;   // after standing on the last of six
        int nFrames;
        const char* script;              // the first key frame's script
        const char* duration;            // the duration dialog's value
        CString scene;                   // the scene the bar names
    };
    const Case cases[] = {
        {"File > New", [&] { Choose(ID_FILE_NEW); }, 1, "", nullptr, newScene},
        {"File > Open of the six", [&] { Open(six); }, 6, "", nullptr, "Six"},
        {"File > Open of the one", [&] { Open(one); }, 1, "var a:int = 1;", "2.000", "One"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandOnTheLastOfSix(six);
        c.replace();
        ASSERT_EQ(c.nFrames, Doc()->GetKeyFrameCount());
        EXPECT_EQ(0, Frame()->m_nCurrentKeyFrame);
        // The navigation bar: the first of the key frames, at 0 seconds.
        EXPECT_EQ(CString(" Key frame 1"), Nav()->GetFrameText());
        EXPECT_EQ(CString(" 0.0 sec"), Nav()->GetElapsedText());
        EXPECT_EQ(1, Nav()->GetFramePos());
        EXPECT_EQ(c.nFrames, Nav()->GetFrameLimit());
        EXPECT_EQ(" " + c.scene, Nav()->GetSceneText()) << "the scene of the project that stands";
        // The menus: no key frame before it, the others to go to and to
        // delete, nothing of the former project to undo or redo.
        EXPECT_FALSE(Enabled(kPrevFrame));
        EXPECT_EQ(c.nFrames > 1, Enabled(kNextFrame));
        EXPECT_EQ(c.nFrames > 1, Enabled(kDeleteFrame));
        EXPECT_FALSE(Enabled(kUndo));
        EXPECT_FALSE(Enabled(kRedo));
        // The tween length shown is the one the frame-duration dialog edits.
        const std::string value = DurationDialogValue();
        if (c.duration)
            EXPECT_EQ(c.duration, value);
        CString shown = Nav()->GetTweenText();
        shown.Trim();
        EXPECT_EQ(0, shown.Find(value.c_str())) << shown.GetString() << " / " << value;
        // The frame script editor edits the first key frame, and a script
        // that declares its variable once checks without an error.
        Doc()->m_nSwfVersion = 9;
        const ScriptCheck check = CheckFrameScript();
        EXPECT_EQ("Key frame 1", check.label);
        EXPECT_EQ(c.script, check.text);
        EXPECT_EQ(0u, check.check.find("No errors.")) << check.check;
    }

    // A text-effect template added right after File > New brings its letters.
    StandOnTheLastOfSix(six);
    Choose(ID_FILE_NEW);
    EXPECT_EQ((std::vector<std::string>{"H", "i"}), AddTemplateLetters("Hi"));
    EXPECT_GT(Doc()->GetKeyFrameCount(), 1);
}

} // namespace new_open_first_key_frame_test
