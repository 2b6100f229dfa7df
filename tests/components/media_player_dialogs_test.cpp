// The media player's dialogs as the properties panel's rows reach them
// (commands 6083 and 6097 to the window): the playlist with its entry
// editor and the entry's text overlays, the version-8 form of the entry
// editor, the HTML5 levels' video sources, and the six skin colours.
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentTestText.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "components/dialogs/MediaPlayerDlgs.h"
#include "components/dialogs/SlideContentDlg.h"
#include "model/KeyFrame.h"
#include "panels/FillDlg.h"
#include "platform/IdleUpdate.h"
#include "support/ComponentFixtures.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace media_player_dialogs_test {

using qxtest::Messages;
using qxtest::PumpEvents;
using qxtest::S;
using L = CMediaPlayerContent;
using E = CMediaContentDlg;

// Gives a test a program window with a new document and a temporary folder. A test places a
// selected player with PlaceSelected, then Run sends the window command and hands the dialogs that
// open to the test's lambda, which tells them apart by caption, count or type. The dialogs act on
// the selected player, so it must be placed before Run.
class MediaPlayerDialogs : public ::testing::Test
{
protected:
    // The messages are cleared last, so that what making the document logged does not enter the
    // counts a test checks.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        ASSERT_TRUE(dir.isValid());
        doc->m_nSwfVersion = 9;
        Messages().Clear();
    }
    // This also runs after an ASSERT has ended a test early. The driver refers to locals of Run
    // and of the test, so it must not outlast them, and the skill level belongs to the application
    // object, which later tests share.
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp())
            pApp->nSkillLevel = keptLevel;
    }

    // A player of the version, placed and selected.
    CShapeMediaPlayer* PlaceSelected(int version)
    {
        // The document takes over the definition and the frame takes over the shape. The test only
        // borrows the returned pointer and must not delete it.
        auto* pPlayer = new CShapeMediaPlayer;
        pPlayer->SetName("player");
        pPlayer->SetComponentVersion(version);
        doc->AddShapeParent(pPlayer);
        auto* pShape = new CMediaPlayerByFrame(pPlayer);
        pShape->SetWidth(400);
        pShape->SetHeight(300);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        return pPlayer;
    }
    // Sends the row's command; each dialog that opens goes to drive, which
    // sees it and how deep it is. Answers how many dialogs opened.
    int Run(UINT nCommand, const std::function<void(CDialog&)>& drive)
    {
        int nShown = 0;
        // The driver is entered again when drive clicks a button that opens another dialog, so
        // nShown counts nested dialogs too. The outer call goes on once the inner dialog has
        // closed.
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nShown;
            PumpEvents();
            drive(d);
        });
        // SendMessage returns only when the command has been handled, so the locals captured by
        // reference are still alive while the dialogs run.
        window.Frame()->SendMessage(WM_COMMAND, nCommand, 0);
        CDialog::SetModalDriver(nullptr);
        return nShown;
    }
    std::string File(const char* name)
    {
        // Makes a real file in the temporary folder. The stream is a temporary and closes at the
        // end of its statement, so the content is on disk before the path is returned.
        const std::string path = (dir.path() + "/" + name).toStdString();
        std::ofstream(path, std::ios::binary) << "data";
        return path;
    }
    // Here and in Shown, nID must be a control that the dialog has, even if hidden, because the
    // result of GetDlgItem is used directly.
    static bool Enabled(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }
    static bool Shown(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowVisible(); }
    static std::string Caption(CDialog& d)
    {
        CString caption;
        d.GetWindowText(caption);
        return S(caption);
    }
    // The buttons edit, Del, up and down as enabled after an idle pass.
    static std::string Buttons(CDialog& d)
    {
        // The states are refreshed in the idle pass, so without this message they could still be
        // those from before the last click. The digits stand for edit, Del, up and down: "1101" is
        // the first of several rows, where only up is disabled.
        d.SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        std::string states;
        for (UINT nID : {L::IDC_EDIT, L::IDC_DELETE, L::IDC_UP, L::IDC_DOWN})
            states += Enabled(d, nID) ? '1' : '0';
        return states;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    // Removes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;
    // Read while the fixture is constructed, before a test body can change the level, so TearDown
    // restores the value from before the test.
    int keptLevel = QxGetZivApp() ? QxGetZivApp()->nSkillLevel : 0;
};

TEST_F(MediaPlayerDialogs, ThePlaylistAddsEditsDeletesAndMovesEntries)
{
    CShapeMediaPlayer* pPlayer = PlaceSelected(kComponentVersion9);
    const std::string song = File("song.mp3");
    // Only its presence beside song.mp3 matters: it makes the editor offer frequency data for that
    // entry.
    File("song.fd");
    const std::string film = File("film.mov");
    const std::string picture = File("sea.jpg");
    std::vector<std::string> seen;
    // Three entries added, a fourth cancelled; the H.264 note for the film.
    Messages().QueueAnswer(IDOK);
    // Five dialogs are expected: the list itself and four entry editors, the last of which is
    // cancelled. The answer queued above is for the message that choosing the film raises.
    ASSERT_EQ(Run(kCmdMediaPlaylist,
                  [&](CDialog& d) {
                      seen.push_back(Caption(d));
                      if (Caption(d) == "Play List") {
                          EXPECT_FALSE(Shown(d, L::IDC_NOTE));
                          EXPECT_EQ(Buttons(d), "0000");
                          // A click on add returns after its entry editor has closed, so the four
                          // editors run one after the other inside this loop.
                          for (int i = 0; i < 4; ++i)
                              qxtest::Click(d, L::IDC_ADD);
                          EXPECT_EQ(qxtest::ListEntries(d, L::IDC_LIST).size(), 3u);
                          EXPECT_EQ(S(qxtest::ListSelected(d, L::IDC_LIST)), picture);
                          // The entry added last is selected and is the bottom row, so only down
                          // is disabled.
                          EXPECT_EQ(Buttons(d), "1110");
                          return;
                      }
                      // The entry editor: the file chosen with "...".
                      const int n = static_cast<int>(seen.size()) - 2;
                      // n numbers the entry editors from 0. The list is the first caption seen, so
                      // the first editor makes the size 2 and n 0, and the fourth makes it 5 and n
                      // 3, for which there is no file.
                      if (n == 3) {
                          qxtest::Click(d, IDCANCEL);
                          return;
                      }
                      EXPECT_TRUE(Shown(d, E::IDC_OVERLAYS));
                      const std::string files[] = {song, film, picture};
                      // The path must be queued before the click, since the file chooser takes its
                      // answer from the queue.
                      qxtest::Choosers().QueuePath(files[n].c_str());
                      qxtest::Click(d, E::IDC_BROWSE);
                      // The frequency data file lies beside the MP3 only.
                      EXPECT_EQ(Shown(d, E::IDC_FREQUENCY), n == 0);
                      if (n == 0)
                          qxtest::Click(d, E::IDC_FREQUENCY);
                      d.SetDlgItemText(E::IDC_LABEL, ("entry " + std::to_string(n)).c_str());
                      qxtest::Click(d, IDOK);
                  }),
              5);
    ASSERT_EQ(pPlayer->GetItemCount(), 3);
    EXPECT_EQ(S(pPlayer->GetItem(0)->m_strFile), song);
    EXPECT_EQ(pPlayer->GetItem(0)->m_bFrequencyData, 1);
    EXPECT_EQ(S(pPlayer->GetItem(1)->m_strLabel), "entry 1");
    // Finding the text at position 0 means that the message starts with it.
    EXPECT_EQ(S(Messages().Last()).rfind("If this video doesn't display", 0), 0u);
    // Neither the song, the picture nor the cancelled entry raised a message.
    EXPECT_EQ(Messages().Count(), 1u);
    EXPECT_TRUE(doc->IsModified());

    // The list shows the frequency data; up on the first row and down on
    // the last do nothing; deleting the first leaves no selection.
    Run(kCmdMediaPlaylist, [&](CDialog& d) {
        // The suffix is part of the row's text, so a row with frequency data cannot be chosen by
        // its path alone.
        EXPECT_EQ(S(qxtest::ListEntries(d, L::IDC_LIST)[0]), song + " with frequency data");
        EXPECT_EQ(S(qxtest::ListSelected(d, L::IDC_LIST)), song + " with frequency data");
        EXPECT_EQ(Buttons(d), "1101");
        qxtest::Click(d, L::IDC_UP);
        // The rows are song, film, picture, and the last is now selected. Down leaves it there,
        // and two moves up give picture, song, film. Deleting the picture then leaves song, film,
        // the order checked after the dialog.
        qxtest::ChooseListEntry(d, L::IDC_LIST, picture.c_str());
        EXPECT_EQ(Buttons(d), "1110");
        qxtest::Click(d, L::IDC_DOWN);
        qxtest::Click(d, L::IDC_UP);
        qxtest::Click(d, L::IDC_UP);
        EXPECT_EQ(S(qxtest::ListEntries(d, L::IDC_LIST)[0]), picture);
        qxtest::Click(d, L::IDC_DELETE);
        EXPECT_EQ(S(qxtest::ListSelected(d, L::IDC_LIST)), "");
        EXPECT_EQ(Buttons(d), "0000");
        // With nothing selected, edit must not open an editor. This lambda would treat such a
        // dialog as the list.
        qxtest::Click(d, L::IDC_EDIT);
    });
    ASSERT_EQ(pPlayer->GetItemCount(), 2);
    EXPECT_EQ(S(pPlayer->GetItem(0)->m_strFile), song);
    EXPECT_EQ(S(pPlayer->GetItem(1)->m_strFile), film);
}

TEST_F(MediaPlayerDialogs, AnEntrysOverlaysStartFromTheLastEntryWithOverlays)
{
    CShapeMediaPlayer* pPlayer = PlaceSelected(kComponentVersion9);
    auto entry = [&](const char* file) {
        auto* p = new CPlayerItem;
        p->m_strFile = file;
        pPlayer->AddItem(p);
        return p;
    };
    CPlayerItem* pFirst = entry("a.flv");
    CPlayerItem* pSecond = entry("b.flv");
    // These values must reappear in the overlay added to the first entry, which has none of its
    // own to start from.
    auto* pModel = new CTextOverlayItem;
    pModel->m_nX = 33;
    pModel->m_nHeight = 44;
    pModel->m_bFromBottom = 1;
    pModel->m_crFill = RGB(9, 8, 7);
    pModel->m_strText = "model";
    pSecond->AddOverlay(pModel);
    // Edit the first entry: add an overlay (cancelled once), then Cancel
    // the entry: nothing changes; then the same with OK.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        // Counted anew in both rounds: the first overlay dialog is cancelled and the second is
        // confirmed.
        int nOverlayDialogs = 0;
        Run(kCmdMediaPlaylist, [&](CDialog& d) {
            if (Caption(d) == "Play List") {
                // The first row is selected when the list opens, so this edits a.flv.
                qxtest::Click(d, L::IDC_EDIT);
                return;
            }
            if (Caption(d) == "Text Overlay") {
                ++nOverlayDialogs;
                CString x, height;
                d.GetDlgItemText(CTextOverlay::IDC_X, x);
                d.GetDlgItemText(CTextOverlay::IDC_HEIGHT, height);
                EXPECT_EQ(S(x), "33");
                EXPECT_EQ(S(height), "44");
                if (nOverlayDialogs == 1) {
                    qxtest::Click(d, IDCANCEL);
                    return;
                }
                d.SetDlgItemText(CTextOverlay::IDC_TEXT, "Hello\r\nthere");
                qxtest::Click(d, IDOK);
                return;
            }
            EXPECT_EQ(Caption(d), "Media Player Content");
            qxtest::Click(d, E::IDC_ADD);
            // In the second round this also shows that the cancelled entry editor left no overlay
            // behind.
            EXPECT_TRUE(qxtest::ListEntries(d, E::IDC_OVERLAYS).empty());
            qxtest::Click(d, E::IDC_ADD);
            // The list shows the text on one row with the line break dropped, while the stored
            // text keeps it.
            EXPECT_EQ(S(qxtest::ListSelected(d, E::IDC_OVERLAYS)), "Hellothere");
            qxtest::Choose(d, E::IDC_TRANSITION, "slide in/out from left");
            qxtest::Click(d, answer);
        });
        EXPECT_EQ(nOverlayDialogs, 2);
    }
    // One overlay after two rounds: the round ended with Cancel added none. pFirst is still valid
    // because the editor changes the entry in place.
    ASSERT_EQ(pFirst->GetOverlayCount(), 1);
    const CTextOverlayItem* pAdded = pFirst->GetOverlay(0);
    EXPECT_EQ(S(pAdded->m_strText), "Hello\r\nthere");
    EXPECT_EQ(pAdded->m_nX, 33);
    // The dialog's controls for this and for the fill were not touched, so both values come from
    // the second entry's overlay.
    EXPECT_EQ(pAdded->m_bFromBottom, 1);
    EXPECT_EQ(pAdded->m_crFill, RGB(9, 8, 7));
    // The transition chosen by its name above is stored as this number.
    EXPECT_EQ(pFirst->m_nOverlayTransition, 5);

    // Deleting the first of the overlays leaves none selected; edit and
    // Del then do nothing.
    Run(kCmdMediaPlaylist, [&](CDialog& d) {
        if (Caption(d) == "Play List") {
            qxtest::Click(d, L::IDC_EDIT);
            return;
        }
        qxtest::Click(d, E::IDC_DELETE);
        EXPECT_TRUE(qxtest::ListEntries(d, E::IDC_OVERLAYS).empty());
        qxtest::Click(d, E::IDC_DELETE);
        qxtest::Click(d, E::IDC_EDIT);
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(pFirst->GetOverlayCount(), 0);
    // The new overlay took over values but shares no object with its model, so deleting it leaves
    // the second entry alone.
    EXPECT_EQ(pSecond->GetOverlayCount(), 1);
}

TEST_F(MediaPlayerDialogs, OtherFormsOfTheEntryEditor)
{
    // Version 8: the file, its buttons and the label only.
    CShapeMediaPlayer* pPlayer = PlaceSelected(kComponentVersion8);
    pPlayer->AddItem(new CPlayerItem);
    pPlayer->GetItem(0)->m_strFile = "x.mp3";
    Run(kCmdMediaPlaylist, [&](CDialog& d) {
        if (Caption(d) == "Play List") {
            qxtest::Click(d, L::IDC_EDIT);
            return;
        }
        for (UINT nID : {E::IDC_FILE, E::IDC_BROWSE, E::IDC_LABEL})
            EXPECT_TRUE(Shown(d, nID)) << nID;
        for (UINT nID : {E::IDC_FREQUENCY, E::IDC_SCALE, E::IDC_OVERLAYS, E::IDC_ADD, E::IDC_TRANSITION,
                         E::IDC_OVERLAY_DURATION})
            EXPECT_FALSE(Shown(d, nID)) << nID;
        qxtest::Click(d, IDCANCEL);
    });

    // The HTML5 levels: "Video Sources" with its note; add opens Video
    // Source, whose Cancel adds nothing.
    QxGetZivApp()->nSkillLevel = QX_SKILL_HTML5_KEYFRAMES;
    // TearDown restores the skill level but not this folder, so the test puts it back itself. Keep
    // ASSERTs out of the test body between here and there, or a failure would carry the changed
    // folder into later tests.
    const CString keptFolder = QxGetZivApp()->m_strProgramFolder;
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    const std::string clip = File("clip.webm");
    std::vector<std::string> seen;
    Run(kCmdMediaPlaylist, [&](CDialog& d) {
        seen.push_back(Caption(d));
        if (Caption(d) == "Video Sources") {
            EXPECT_TRUE(Shown(d, L::IDC_NOTE));
            CString note;
            d.GetDlgItemText(L::IDC_NOTE, note);
            EXPECT_NE(S(note).find("WebM"), std::string::npos) << S(Messages().Last());
            // The player is still the version-8 one: at this level the skill level, not the
            // component version, decides which form opens.
            qxtest::Click(d, L::IDC_ADD);
            qxtest::Click(d, L::IDC_ADD);
            return;
        }
        // The list is the first dialog seen, so a size of 2 means the first Video Source. The next
        // one falls through to Cancel.
        if (seen.size() == 2) {
            qxtest::Choosers().QueuePath(clip.c_str());
            qxtest::Click(d, CVideoSource::IDC_BROWSE);
            CString path;
            d.GetDlgItemText(CVideoSource::IDC_PATH, path);
            EXPECT_EQ(S(path), clip);
            qxtest::Click(d, IDOK);
            return;
        }
        qxtest::Click(d, IDCANCEL);
    });
    QxGetZivApp()->m_strProgramFolder = keptFolder;
    EXPECT_EQ(seen, (std::vector<std::string>{"Video Sources", "Video Source", "Video Source"}));
    // x.mp3 from the first half and the confirmed clip. The cancelled source added nothing.
    ASSERT_EQ(pPlayer->GetItemCount(), 2);
    EXPECT_EQ(S(pPlayer->GetItem(1)->m_strFile), clip);
}

TEST_F(MediaPlayerDialogs, TheSixColours)
{
    CShapeMediaPlayer* pPlayer = PlaceSelected(kComponentVersion9);
    for (const int answer : {IDCANCEL, IDOK}) {
        Run(kCmdMediaPlayerColors, [&](CDialog& d) {
            // The click on a colour button opens the picker inside the colours dialog, so the
            // driver comes here for both and tells them apart by type.
            if (auto* pPicker = dynamic_cast<CBasicColorNoTransDlg*>(&d)) {
                (void)pPicker;
                d.SendMessage(WM_COMMAND, IDOK, 0);
                return;
            }
            EXPECT_EQ(Caption(d), "Media Player Color Options");
            auto* pColors = dynamic_cast<CMediaPlayerColors*>(&d);
            // A failure here leaves only the lambda, not the test.
            ASSERT_NE(pColors, nullptr);
            EXPECT_EQ(pColors->m_Colors[0], RGB(223, 231, 241));
            EXPECT_EQ(pColors->m_Colors[5], RGB(215, 223, 233));
            // The click comes before the assignment below, because the picker's OK could otherwise
            // overwrite the colour set there.
            qxtest::Click(d, CMediaPlayerColors::kColorIds[2]);
            // What the picker gave stands for the colour the author chose.
            pColors->m_Colors[2] = RGB(1, 2, 3);
            qxtest::Click(d, answer);
        });
    }
    // The dialog counts its colours from 0 and the player from 1, so m_Colors[2] is skin colour 3
    // and m_Colors[0] is skin colour 1.
    EXPECT_EQ(pPlayer->GetSkinColor(3), RGB(1, 2, 3));
    EXPECT_EQ(pPlayer->GetSkinColor(1), RGB(223, 231, 241));
}

} // namespace media_player_dialogs_test
