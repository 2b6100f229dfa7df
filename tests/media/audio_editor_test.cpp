// An outside audio editor started from the Sound page of the frame events
// dialog (F8), as the author starts it with Edit: when the editor ends, the
// page reads the edited file again and the program is free for the next
// outside program, also when the dialog was closed first; a second editor
// asked for while one runs is refused with a word.
#include "actions/dialogs/FrameActionsDlg.h"
#include "app/OutsideEditor.h"
#include "common/ProcessWatcher.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "platform/Time.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;
using Page = CFrameSoundPage;

class AudioEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        m_pApp->m_bEditorRunning = FALSE;
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        m_folder = fs::temp_directory_path() / ("qx_audio_editor_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        // The sound lasts 1 s; the editor makes it 2 s, after a while.
        m_sound = m_folder / "drum.wav";
        std::ofstream(m_sound, std::ios::binary) << qxtest::WavBytes(1, 2, 44100, 16, 176400);
        std::ofstream(m_folder / "long.wav", std::ios::binary) << qxtest::WavBytes(1, 2, 44100, 16, 352800);
        const fs::path editor = m_folder / "editor.sh";
        std::ofstream(editor) << "#!/bin/sh\nsleep 0.3\ncp '" << (m_folder / "long.wav").string() << "' \"$1\"\n";
        fs::permissions(editor, fs::perms::owner_all);
        m_pApp->AddAudioEditor(new CAudioEditor("Stretcher", editor.string().c_str()));
        // The sound was read a while ago.
        m_w->Doc()->m_ReferenceTime = CTime(CTime::GetCurrentTime().GetTime() - 60);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        qxtest::Choosers().Clear();
        m_pApp->DeleteAudioEditors();
        m_pApp->m_bEditorRunning = FALSE;
        m_w.reset();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Opens the Sound page with F8, chooses the sound, presses Edit and
    // picks the editor; then does what remains with the page.
    void EditOnPage(const std::function<void(Page&)>& then)
    {
        qxtest::Choosers().QueuePath(m_sound.string().c_str());
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& events = dynamic_cast<CFrameEvents&>(d);
            events.m_Sheet.SetActivePage(1);
            Page& page = events.m_Sheet.m_SoundPage;
            qxtest::Click(page, Page::IDC_CHOOSE);
            qxtest::ChooseInPopup([&] { qxtest::Click(page, Page::IDC_EDIT); }, Page::kFirstEditorCommand);
            then(page);
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        m_w->PressKey(Qt::Key_F8);
        CDialog::SetModalDriver(nullptr);
    }

    // Lets events through until the condition holds (10 s at most).
    static bool WaitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    CSwfSound* Sound() const
    {
        CKeyFrame* pFrame = m_w->Doc()->GetKeyFrame(0);
        return pFrame && pFrame->GetSoundCount() > 0 ? pFrame->GetSound(0) : nullptr;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CZivApp* m_pApp = nullptr;
    fs::path m_folder, m_sound;
};

TEST_F(AudioEditor, TheEditorsEndReloadsTheSoundAndFreesTheProgram)
{
    CString before, after;
    bool bRunning = false;
    EditOnPage([&](Page& page) {
        page.GetDlgItemText(Page::IDC_LENGTH, before);
        bRunning = m_pApp->m_bEditorRunning != FALSE;
        WaitFor([&] { return !m_pApp->m_bEditorRunning; });
        page.GetDlgItemText(Page::IDC_LENGTH, after);
    });
    EXPECT_TRUE(bRunning);
    EXPECT_EQ(before, CString("  1.0 s, 44.1 kHz"));
    EXPECT_EQ(after, CString("  2.0 s, 44.1 kHz"));
    EXPECT_FALSE(m_pApp->m_bEditorRunning);
    ASSERT_NE(nullptr, Sound());
    EXPECT_FLOAT_EQ(Sound()->m_fDuration, 2.0f);
}

TEST_F(AudioEditor, ClosingTheDialogFirstStillFreesTheProgramWhenTheEditorEnds)
{
    EditOnPage([](Page&) {});
    EXPECT_TRUE(m_pApp->m_bEditorRunning);
    EXPECT_TRUE(WaitFor([&] { return !m_pApp->m_bEditorRunning; }));
}

TEST_F(AudioEditor, ASecondEditorWhileOneRunsIsRefusedWithAWord)
{
    EditOnPage([&](Page& page) {
        Messages().Clear();
        qxtest::ChooseInPopup([&] { qxtest::Click(page, Page::IDC_EDIT); }, Page::kFirstEditorCommand);
        WaitFor([&] { return !m_pApp->m_bEditorRunning; });
    });
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(Messages().Last(), CString(kQxOutsideProgramRunning));
}

} // namespace
