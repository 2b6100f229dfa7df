// The sound of a key frame as the author edits it on the "Sound" page of the
// frame events dialog (F8): a chosen file becomes the key frame's sound at
// once (the same file again changes nothing, another key frame choosing it
// shares the one sound), the loop count goes into the key frame as it is
// typed, the Stream box follows what the sound can do, and Remove asks
// first.
#include "actions/dialogs/FrameActionsDlg.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "media/SwfSound.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/SoundFiles.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <string>

namespace frame_sound_test {

using qxtest::Click;
using qxtest::Messages;
using Page = CFrameSoundPage;

// A sound that plays and streams, as an MP3 sound does once its file was read.
class StreamingSound : public CSwfSound
{
public:
    explicit StreamingSound(const CString& path) : CSwfSound(path) {}
    BOOL CanPlay() const override { return 1; }
    BOOL CanStream() const override { return 1; }
};

class FrameSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        m_w->Doc()->AppendNewKeyFrame();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        qxtest::Choosers().Clear();
        m_w.reset();
    }
    CZivDoc* Doc() { return m_w->Doc(); }
    CKeyFrame* KeyFrame(int i) { return Doc()->GetKeyFrame(i); }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
};

// Each step on a fresh dialog: what the author chose or typed, and what the
// key frame and the document hold afterwards.
TEST_F(FrameSoundTest, AChosenFileIsTheKeyFrameSoundAtOnce)
{
    const CString path = "/tmp/qx-frame-sound/drum.wav";
    // The page reads the file it is given.
    qxtest::WriteWavFile(path.GetString());
    struct Step
    {
        const char* name;
        int nFrame;
        const char* chosen; // null: the file chooser is cancelled
        const char* loops;  // typed after choosing, or null
        bool bChanged;
        bool bHasSound;
        int nLoops;
        int nSoundUses;
    };
    const Step steps[] = {
        {"cancelled", 0, nullptr, nullptr, false, false, 0, 0},
        {"chosen", 0, "/tmp/qx-frame-sound/drum.wav", nullptr, true, true, 0, 1},
        {"the same file again", 0, "/tmp/qx-frame-sound/drum.wav", nullptr, false, true, 0, 1},
        {"cancelled with a sound", 0, nullptr, nullptr, false, true, 0, 1},
        {"loops typed", 0, nullptr, "3", true, true, 3, 1},
        {"the same count typed", 0, nullptr, "3", false, true, 3, 1},
        {"another key frame", 1, "/tmp/qx-frame-sound/drum.wav", nullptr, true, true, 0, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Doc()->SetModifiedFlag(FALSE);
        if (step.chosen)
            qxtest::Choosers().QueuePath(step.chosen);
        CString file, loops;
        int nChanged = -1;
        m_w->Frame()->m_nCurrentKeyFrame = step.nFrame;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& events = dynamic_cast<CFrameEvents&>(d);
            ASSERT_EQ(2, events.m_Sheet.GetPageCount());
            EXPECT_EQ(CString("Sound"), events.m_Sheet.GetPage(1)->GetCaption());
            events.m_Sheet.SetActivePage(1);
            Page& page = events.m_Sheet.m_SoundPage;
            if (step.chosen || !step.loops)
                Click(page, Page::IDC_CHOOSE);
            if (step.loops)
                page.SetDlgItemText(Page::IDC_LOOPS, step.loops);
            page.GetDlgItemText(Page::IDC_FILE, file);
            page.GetDlgItemText(Page::IDC_LOOPS, loops);
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        CFrameEvents dialog;
        dialog.DoModal();
        nChanged = dialog.m_bChanged;
        EXPECT_EQ(step.bChanged ? 1 : 0, nChanged);
        EXPECT_EQ(step.bChanged, Doc()->IsModified() != FALSE);
        CKeyFrame* pFrame = KeyFrame(step.nFrame);
        ASSERT_EQ(step.bHasSound ? 1 : 0, pFrame->GetSoundCount());
        EXPECT_EQ(step.nLoops, pFrame->m_nSoundLoops);
        EXPECT_EQ(step.bHasSound ? path : CString(), file);
        EXPECT_EQ(CString(std::to_string(step.nLoops).c_str()), loops);
        // One sound in the movie, whichever key frames play it.
        ASSERT_EQ(step.bHasSound ? 1 : 0, Doc()->GetCurrentMovie()->GetSoundCount());
        if (step.bHasSound) {
            CSwfSound* pSound = pFrame->GetSound(0);
            EXPECT_EQ(Doc()->GetCurrentMovie()->GetSound(0), pSound);
            EXPECT_TRUE(pSound->IsKindOf(RUNTIME_CLASS(CWavSound)));
            EXPECT_EQ(step.nSoundUses, pSound->GetUseCount());
        }
    }
    // The two typing steps chose nothing.
    ASSERT_EQ(5u, qxtest::Choosers().Count());
    EXPECT_EQ(CString("All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||"), qxtest::Choosers().Choosers()[0].filter);
}

// The Stream box and Play follow what the sound can do; a key frame without
// a sound shows no loops and takes none. Checking Stream sets the key
// frame's flag and marks the document, which the opener does not refill for.
TEST_F(FrameSoundTest, StreamAndPlayFollowTheSound)
{
    struct Case
    {
        const char* name;
        int nKind; // 0 none, 1 WAV, 2 a streaming sound
        bool bStreamEnabled;
        bool bPlayEnabled;
        bool bRemoveEnabled;
    };
    const Case cases[] = {
        {"no sound", 0, false, false, false},
        {"WAV", 1, false, false, true},
        {"streaming", 2, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeyFrame* pFrame = KeyFrame(0);
        CSwfSound* pSound = nullptr;
        if (c.nKind == 1)
            pSound = new CWavSound("/tmp/qx-frame-sound/a.wav");
        else if (c.nKind == 2)
            pSound = new StreamingSound("/tmp/qx-frame-sound/a.mp3");
        if (pSound) {
            Doc()->AddSound(pSound);
            pFrame->AddSound(pSound);
        }
        Doc()->SetModifiedFlag(FALSE);
        bool bStreamEnabled = !c.bStreamEnabled, bPlay = !c.bPlayEnabled, bRemove = !c.bRemoveEnabled;
        CString loops;
        int nChecked = -1;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& events = dynamic_cast<CFrameEvents&>(d);
            events.m_Sheet.SetActivePage(1);
            Page& page = events.m_Sheet.m_SoundPage;
            CWnd* pStream = page.GetDlgItem(Page::IDC_STREAM);
            EXPECT_TRUE(pStream->IsWindowVisible());
            bStreamEnabled = pStream->IsWindowEnabled() != FALSE;
            bPlay = page.GetDlgItem(Page::IDC_PLAY)->IsWindowEnabled() != FALSE;
            bRemove = page.GetDlgItem(Page::IDC_REMOVE)->IsWindowEnabled() != FALSE;
            // Typing a count without a sound takes nothing.
            page.SetDlgItemText(Page::IDC_LOOPS, c.nKind == 0 ? "5" : "2");
            page.GetDlgItemText(Page::IDC_LOOPS, loops);
            if (bStreamEnabled)
                Click(page, Page::IDC_STREAM);
            nChecked = static_cast<CButton*>(pStream)->GetCheck();
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        CFrameEvents dialog;
        dialog.DoModal();
        EXPECT_EQ(c.bStreamEnabled, bStreamEnabled);
        EXPECT_EQ(c.bPlayEnabled, bPlay);
        EXPECT_EQ(c.bRemoveEnabled, bRemove);
        EXPECT_EQ(c.nKind == 0 ? 0 : 2, pFrame->m_nSoundLoops);
        EXPECT_EQ(c.bStreamEnabled ? BST_CHECKED : BST_UNCHECKED, nChecked);
        EXPECT_EQ(c.bStreamEnabled ? 1 : 0, pFrame->m_bStreamSound);
        EXPECT_EQ(c.nKind != 0, Doc()->IsModified() != FALSE);
        EXPECT_EQ(c.nKind != 0 ? 1 : 0, dialog.m_bChanged);
        if (pSound)
            pFrame->RemoveSoundAt(0, Doc()->GetCurrentMovie());
        pFrame->m_nSoundLoops = 0;
        pFrame->m_bStreamSound = 0;
    }
}

// The HTML5 levels offer OGG files and have neither loops nor Stream.
TEST_F(FrameSoundTest, TheHtml5LevelsOfferOggAndNoLoopsOrStream)
{
    struct Case
    {
        int nLevel;
        const char* filter;
        bool bShown;
    };
    const Case cases[] = {
        {QX_SKILL_BASIC, "All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||", true},
        {QX_SKILL_HTML5_KEYFRAMES, "All Formats|*.mp3;*.ogg;*.wav|*.mp3|*.mp3|*.ogg|*.ogg|*.wav|*.wav||", false},
        {QX_SKILL_JQUERY_MOBILE, "All Formats|*.mp3;*.ogg;*.wav|*.mp3|*.mp3|*.ogg|*.ogg|*.wav|*.wav||", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLevel);
        m_w.reset();
        m_w = std::make_unique<qxtest::ProgramWindow>(c.nLevel);
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        qxtest::Choosers().Clear();
        std::vector<bool> shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& events = dynamic_cast<CFrameEvents&>(d);
            events.m_Sheet.SetActivePage(1);
            Page& page = events.m_Sheet.m_SoundPage;
            for (UINT nID : {Page::IDC_LOOPS, Page::IDC_LOOPS_LABEL, Page::IDC_STREAM})
                shown.push_back(page.GetDlgItem(nID)->IsWindowVisible() != FALSE);
            Click(page, Page::IDC_CHOOSE);
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        CFrameEvents dialog;
        dialog.DoModal();
        EXPECT_EQ(std::vector<bool>(3, c.bShown), shown);
        ASSERT_EQ(1u, qxtest::Choosers().Count());
        EXPECT_EQ(CString(c.filter), qxtest::Choosers().Choosers()[0].filter);
    }
}

// Remove asks first: No keeps the sound, Yes takes it out of the key frame.
TEST_F(FrameSoundTest, RemoveAsksFirst)
{
    auto* pSound = new CWavSound("/tmp/qx-frame-sound/a.wav");
    Doc()->AddSound(pSound);
    KeyFrame(0)->AddSound(pSound);
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        Messages().Clear();
        Messages().QueueAnswer(answer);
        Doc()->SetModifiedFlag(FALSE);
        CString file;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& events = dynamic_cast<CFrameEvents&>(d);
            events.m_Sheet.SetActivePage(1);
            Click(events.m_Sheet.m_SoundPage, Page::IDC_REMOVE);
            events.m_Sheet.m_SoundPage.GetDlgItemText(Page::IDC_FILE, file);
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        CFrameEvents dialog;
        dialog.DoModal();
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_EQ(CString("Are you sure you want to remove the sound?"), Messages().Last());
        EXPECT_EQ(answer == IDNO ? 1 : 0, KeyFrame(0)->GetSoundCount());
        EXPECT_EQ(answer == IDNO ? CString("/tmp/qx-frame-sound/a.wav") : CString(), file);
        EXPECT_EQ(answer == IDYES, Doc()->IsModified() != FALSE);
        EXPECT_EQ(answer == IDYES ? 1 : 0, dialog.m_bChanged);
    }
}

} // namespace frame_sound_test
