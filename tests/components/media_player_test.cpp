// The media player and the spectrum analyser: their records (with the
// playlist entries and their text overlays) reopen to the same values and
// bytes, older files get the defaults of what they lack, damaged or
// misplaced records fail with their message, and the code of an exported
// instance: the ActionScript 3 set-up with its playlist XML, the clip
// events of the version-8 clip and the analyser's set-up.
#include "components/ComponentByFrame.h"
#include "components/ComponentFileTest.h"
#include "components/ComponentTestText.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "model/KeyFrame.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace media_player_test {

using qxtest::Messages;
using qxtest::MakeOverlay;
using qxtest::S;

// Makes an entry for AddItem, which takes it over, so callers do not delete it. Fields that are
// not passed keep the constructor's defaults, and tests change them through the pointer.
CPlayerItem* Entry(const char* label, const char* file, int bFrequencyData = 0)
{
    auto* p = new CPlayerItem;
    p->m_strLabel = label;
    p->m_strFile = file;
    p->m_bFrequencyData = bFrequencyData;
    return p;
}

// Adds to the file fixture a view of the logged messages in which the first one is about the file
// just opened.
class MediaPlayerRecords : public qxtest::ComponentFileTest
{
protected:
    // The messages of the open besides the missing library's.
    std::vector<std::string> OpenMessages() const
    {
        // The library message depends on the test's surroundings, not on the records. Left in, it
        // could take the place of the first message that the damaged files are checked by, or make
        // a good file look faulty.
        std::vector<std::string> texts;
        for (const auto& m : Messages().Messages())
            if (S(m.text) != "Can't load AS1 component library")
                texts.push_back(S(m.text));
        return texts;
    }
};

TEST_F(MediaPlayerRecords, PlayersEntriesOverlaysAndAnalysersReopenToTheSameBytes)
{
    // The fields get values other than the defaults where these are known from the code tests,
    // such as volume 55 for 70, repeat 1 for 2 and buffer time 4 for 3. A field that was not saved
    // or not read would then show up as its default.
    auto* pPlayer = new CShapeMediaPlayer;
    pPlayer->SetName("player");
    pPlayer->SetStyleName("Mid night");
    pPlayer->m_nRepeat = 1;
    pPlayer->m_bStartPaused = 1;
    pPlayer->m_bShuffle = 1;
    pPlayer->m_bItalic = 1;
    pPlayer->m_nStillsDuration = 9;
    pPlayer->m_nBufferTime = 4;
    pPlayer->m_nVolume = 55;
    pPlayer->m_nScaleMode = 1;
    // A different colour for each index shows a swapped or shifted one: number 6 becomes RGB(6,
    // 60, 240). The blue part stays within a byte up to this index.
    for (int n = 1; n <= 6; ++n)
        pPlayer->SetSkinColor(n, RGB(n, 10 * n, 40 * n));
    // Quotes, a line break and an apostrophe must survive in a record format that is itself made
    // of lines.
    CPlayerItem* pFirst = Entry("Song \"one\"\r\nsecond line", "music/it's.mp3", 1);
    pFirst->m_nScaleMode = 0;
    pFirst->m_nOverlayTransition = 4;
    pFirst->m_nOverlayDuration = 8;
    pFirst->m_nOverlayTransitionTime = 2;
    // The numbers are x, y and height, and the last argument tells whether y is measured from the
    // bottom.
    pFirst->AddOverlay(MakeOverlay("Caption\r\nwith two lines", 30, 12, 40, 1));
    CTextOverlayItem* pLinked = MakeOverlay("Linked", 5, 6, 20, 0);
    pLinked->m_strLink = "https://example.org/a?b=1&c=2";
    pLinked->m_crFill = RGB(1, 2, 3);
    pLinked->m_crBorder = RGB(200, 100, 50);
    pFirst->AddOverlay(pLinked);
    pPlayer->AddItem(pFirst);
    // An empty label and an entry without overlays, next to one that has two, show that overlays
    // return to the entry they belong to.
    pPlayer->AddItem(Entry("", "http://example.org/clip.flv"));
    pPlayer->AddItem(Entry("Still", "C:\\pictures\\sea.JPG"));
    doc->AddShapeParent(pPlayer);
    // A player without entries after one with three: the reader must not carry entries over from
    // one definition to the next.
    auto* pEmpty = new CShapeMediaPlayer;
    pEmpty->SetName("empty");
    doc->AddShapeParent(pEmpty);
    auto* pAnalyzer = new CShapeSpectrumAnalyzer;
    pAnalyzer->SetName("bars");
    pAnalyzer->m_bSolidBars = 1;
    pAnalyzer->m_bAfterglow = 0;
    pAnalyzer->m_crBar = RGB(255, 0, 0);
    pAnalyzer->m_crPeak = RGB(0, 0, 255);
    pAnalyzer->m_nBarTransparency = 40;
    // Beyond the range that the set-up code can express. The record must keep the number as it is,
    // since limiting it is left to WriteAS3Setup.
    pAnalyzer->m_nPeakTransparency = 300;
    doc->AddShapeParent(pAnalyzer);
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    // The ASSERT ends only this lambda, so a failure is recorded but the test goes on to the next
    // shape.
    auto place = [&](CComponentByFrame* pShape, float x) {
        pShape->SetXTranslate(x);
        pShape->SetWidth(320.5f);
        pShape->SetHeight(240.0f);
        ASSERT_TRUE(pFrame->AddShape(pShape));
    };
    place(new CMediaPlayerByFrame(pPlayer), 10);
    place(new CMediaPlayerByFrame(pEmpty), 20);
    place(new CSpectrumAnalyzerByFrame(pAnalyzer), 30);

    // Done before saving. The definitions were added in the same order as their shapes were
    // placed, so they are expected back as parents 0, 1 and 2.
    doc->GetMainMovie()->NumberParentsByFirstUse();
    const std::string first = Save("first.ziv");
    // Opening replaces the document's content, so the pointers made above are not used from here
    // on. Definitions, entries and shapes are fetched again.
    ASSERT_EQ(doc->OpenProject(Path("first.ziv").c_str()), 1) << S(Messages().Last());
    EXPECT_TRUE(OpenMessages().empty());

    CZivMovie* pMovie = doc->GetMainMovie();
    ASSERT_EQ(pMovie->GetShapeParentCount(), 3);
    auto* pReadPlayer = dynamic_cast<CShapeMediaPlayer*>(pMovie->GetShapeParent(0));
    ASSERT_NE(pReadPlayer, nullptr);
    EXPECT_EQ(S(pReadPlayer->GetStyleName()), "Mid night");
    EXPECT_EQ(pReadPlayer->m_nRepeat, 1);
    // One sum checks three flags that were each set to 1.
    EXPECT_EQ(pReadPlayer->m_bStartPaused + pReadPlayer->m_bShuffle + pReadPlayer->m_bItalic, 3);
    EXPECT_EQ(pReadPlayer->m_nVolume, 55);
    EXPECT_EQ(pReadPlayer->GetSkinColor(6), RGB(6, 60, 240));
    ASSERT_EQ(pReadPlayer->GetItemCount(), 3);
    const CPlayerItem* pReadFirst = pReadPlayer->GetItem(0);
    EXPECT_EQ(S(pReadFirst->m_strLabel), "Song \"one\"\r\nsecond line");
    EXPECT_EQ(S(pReadFirst->m_strFile), "music/it's.mp3");
    EXPECT_EQ(pReadFirst->m_bFrequencyData, 1);
    EXPECT_EQ(pReadFirst->m_nOverlayTransitionTime, 2);
    ASSERT_EQ(pReadFirst->GetOverlayCount(), 2);
    EXPECT_EQ(S(pReadFirst->GetOverlay(0)->m_strText), "Caption\r\nwith two lines");
    EXPECT_EQ(S(pReadFirst->GetOverlay(1)->m_strLink), "https://example.org/a?b=1&c=2");
    EXPECT_EQ(pReadPlayer->GetItem(1)->GetOverlayCount(), 0);
    auto* pReadEmpty = dynamic_cast<CShapeMediaPlayer*>(pMovie->GetShapeParent(1));
    ASSERT_NE(pReadEmpty, nullptr);
    EXPECT_EQ(pReadEmpty->GetItemCount(), 0);
    auto* pReadAnalyzer = dynamic_cast<CShapeSpectrumAnalyzer*>(pMovie->GetShapeParent(2));
    ASSERT_NE(pReadAnalyzer, nullptr);
    EXPECT_EQ(pReadAnalyzer->m_nPeakTransparency, 300);
    EXPECT_EQ(pReadAnalyzer->m_crPeak, RGB(0, 0, 255));
    EXPECT_EQ(pReadAnalyzer->m_bAfterglow, 0);
    // The shapes keep their order on the frame as well: the analyser was placed third.
    EXPECT_TRUE(doc->GetKeyFrame(0)->GetShape(2)->IsSpectrumAnalyzer());

    // A named copy owns copies of every entry and overlay.
    std::unique_ptr<CShapeParent> pCopy(pReadPlayer->CloneWithName("copy"));
    auto* pCopied = dynamic_cast<CShapeMediaPlayer*>(pCopy.get());
    ASSERT_NE(pCopied, nullptr);
    ASSERT_EQ(pCopied->GetItemCount(), 3);
    // Different addresses prove a deep copy. If entries or overlays were shared, destroying the
    // copy would destroy those of the player in the document.
    EXPECT_NE(pCopied->GetItem(0), pReadPlayer->GetItem(0));
    EXPECT_NE(pCopied->GetItem(0)->GetOverlay(0), pReadFirst->GetOverlay(0));
    EXPECT_EQ(S(pCopied->GetItem(0)->GetOverlay(1)->m_strLink), "https://example.org/a?b=1&c=2");
    EXPECT_EQ(pCopied->m_nVolume, 55);

    // Comparing whole files also covers fields that have no check of their own above, such as the
    // stills duration or the overlay colours.
    EXPECT_EQ(Save("second.ziv"), first);
}

TEST_F(MediaPlayerRecords, OlderFilesDamagedAndMisplacedRecords)
{
    // The player's record today: its own fields, then the component record
    // from "$n$".
    CShapeMediaPlayer written;
    written.SetName("p");
    written.SetStyleName("Plain");
    written.m_nRepeat = 0;
    written.m_nVolume = 20;
    // The cases below are cut and rearranged from this one record, so they follow the current
    // format without spelling it out.
    const std::string record = qxtest::DefinitionRecord(*doc, written);
    const size_t base = record.find("$n$\r\n");
    // The split relies on the component record coming after the player's own fields, so a missing
    // tag must stop the test here.
    ASSERT_NE(base, std::string::npos);
    const std::string own = record.substr(7, base - 7);   // after "$smp$\r\n"
    const std::string component = record.substr(base);
    // Before version 97 the component record has no skin.
    std::string oldComponent = component;
    oldComponent.erase(oldComponent.find("$sk9$\r\nAzure\r\n"), 15);
    struct Case
    {
        const char* name;
        std::string text;
        int version;
        const char* message;   // none: it reads
        // Used only where message is null. A case that fails leaves them at 0 unchecked.
        int volume, repeat;
    };
    // The version-90 text holds no volume, so 70, the default, is expected although 20 was
    // written. Its repeat mode 0 is in the text and is read. The later forms carry both values.
    const Case cases[] = {
        // Version 90: the component record first, then the style and the
        // repeat mode only.
        {"version 90", "$smp$\r\n" + oldComponent + "$st$\r\nPlain\r\n$r$\r\n0\r\n", 90, nullptr, 70, 0},
        // From 102 the record may still start with the component's.
        {"version 105 starting with the name", "$smp$\r\n" + component + own, 105, nullptr, 20, 0},
        {"today", record, kZivFileVersion, nullptr, 20, 0},
        {"no style", "$smp$\r\n$sx$\r\n", kZivFileVersion, "expected $st$ in CShapeMediaPlayer", 0, 0},
        {"start paused 2", [&] {
             // Built by a lambda called on the spot. The tag, the line break and the digit are 7
             // characters, replaced by as many, so only the flag's value changes.
             std::string s = record;
             s.replace(s.find("$sb$\r\n0"), 7, "$sb$\r\n2");
             return s;
         }(), kZivFileVersion, "bad value for $sb$ in CShapeMediaPlayer", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh player for each case, so that a value left by an earlier record cannot pass for
        // one that was read.
        CShapeMediaPlayer read;
        Messages().Clear();
        const int ok = qxtest::ReadDefinitionRecord(*doc, read, c.text, c.version);
        if (!c.message) {
            EXPECT_EQ(ok, 1) << S(Messages().Last());
            EXPECT_EQ(S(read.m_strName), "p");
            EXPECT_EQ(S(read.GetStyleName()), "Plain");
            EXPECT_EQ(read.m_nVolume, c.volume);
            EXPECT_EQ(read.m_nRepeat, c.repeat);
            continue;
        }
        EXPECT_EQ(ok, 0);
        ASSERT_GE(Messages().Count(), 1u);
        // The first message names the tag and class at fault. Others may follow it, so neither the
        // last one nor the exact count is checked.
        EXPECT_EQ(S(Messages().Messages().front().text), c.message);
    }

    // In a project: an entry with a bad flag, an entry after a definition
    // that keeps none, an overlay with no entry before it.
    auto* pPlayer = new CShapeMediaPlayer;
    pPlayer->SetName("player");
    // One entry with one overlay, so the first match of either tag in the saved text is the record
    // wanted.
    pPlayer->AddItem(Entry("a", "a.mp3"));
    pPlayer->GetItem(0)->AddOverlay(MakeOverlay("over", 1, 2, 30, 0));
    doc->AddShapeParent(pPlayer);
    auto* pAnalyzer = new CShapeSpectrumAnalyzer;
    pAnalyzer->SetName("bars");
    doc->AddShapeParent(pAnalyzer);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CMediaPlayerByFrame(pPlayer)));
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CSpectrumAnalyzerByFrame(pAnalyzer)));
    doc->GetMainMovie()->NumberParentsByFirstUse();
    const std::string project = Save("good.ziv");
    // The definitions are saved in this order: the player's entry, its overlay, then the analyser.
    // The text from one tag to the next is therefore one whole record, and the lengths below
    // depend on that order.
    const size_t entry = project.find("$pli$\r\n");
    const size_t overlay = project.find("$toi$\r\n");
    const size_t analyzer = project.find("$ssz$\r\n");
    ASSERT_TRUE(entry != std::string::npos && overlay != std::string::npos && analyzer != std::string::npos);
    const std::string entryRecord = project.substr(entry, overlay - entry);
    const std::string overlayRecord = project.substr(overlay, analyzer - overlay);
    std::string badFlag = project;
    // The flag must be 0 or 1. The 7 characters replaced hold the tag, the line break and the
    // digit.
    badFlag.replace(badFlag.find("$fd$\r\n0"), 7, "$fd$\r\n3");
    // Inserted before the first key frame's objects, after the analyser.
    const size_t frames = project.find("$mps$");
    ASSERT_NE(frames, std::string::npos);
    std::string orphanEntry = project;
    orphanEntry.insert(frames, entryRecord);
    std::string orphanOverlay = project;
    orphanOverlay.insert(frames, overlayRecord);
    struct FileCase
    {
        const char* name;
        std::string text;
        const char* message;
    };
    const FileCase files[] = {
        {"an entry whose frequency flag is 3", badFlag, "bad value for $fd$ in CPlayerItem"},
        {"an entry after the analyser", orphanEntry, "bad value for $pli$ in CZivFile"},
        {"an overlay after the analyser", orphanOverlay, "bad value for $toi$ in CZivFile"},
    };
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.name);
        // Writes the text to the file and opens it; 0 means that the open failed.
        EXPECT_EQ(Open(Path("damaged.ziv"), c.text), 0);
        // The filtered list is used because the library message could otherwise come first.
        const std::vector<std::string> messages = OpenMessages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), c.message);
    }
}

// ---------------------------------------------------------------------------
// Code

class MediaPlayerCode : public qxtest::DocumentTest
{
};

TEST_F(MediaPlayerCode, SetUpOfAnEmptyPlayerAndItsHeaders)
{
    // The players in these tests stand alone and are not added to the document, since the code is
    // written from their fields and the size passed in.
    CShapeMediaPlayer player;
    player.SetFontAlias("Ar'ial");
    player.SetFontSize(12);
    player.SetTextColor(RGB(255, 0, 16));
    CString text;
    // The size is cut to whole numbers, not rounded: 300.7 gives 300. The caller's script goes in
    // after the arrays it may use. The volume 70 becomes 0.70, RGB(255, 0, 16) becomes 0xff0010,
    // and the apostrophe in the font name is escaped because the name stands in single quotes.
    player.WriteAS3Setup(text, 300.7f, 200.2f, "colors = c;");
    EXPECT_EQ(S(text), "setSize(300,200); \r\n"
                       "var s:Array = [2,45, 0.20];\r\n"
                       "var c:Array = [0xfcfcfc,0x8399bb,0x8399bb,0xd7dfe9,0xd7dfe9,0xdfe7f1];\r\n"
                       "colors = c; \r\n"
                       "videoBufferTime = 3; \r\n"
                       "soundTransform = new SoundTransform(  0.70); \r\n"
                       "defaultTextFormat = new TextFormat('Ar\\'ial',12,0xff0010,0,0);\r\n"
                       "var plist:XML = <playlist start='0' repeat='true' shuffle='false'>\r\n"
                       "</playlist>;\r\n"
                       "setXMLPlaylist(plist);\r\n");
    struct Header
    {
        int repeat, paused, shuffle;
        const char* line;
    };
    // Only repeat mode 2 writes repeat='true'. Start paused adds the pause attribute with modes 0
    // and 2 but not with mode 1, which the second row shows.
    const Header headers[] = {
        {0, 1, 0, "var plist:XML = <playlist start='0' pause ='init' repeat='false' shuffle='false'>"},
        {1, 1, 0, "var plist:XML = <playlist start='0' repeat='false' shuffle='false'>"},
        {2, 1, 1, "var plist:XML = <playlist start='0' pause ='init' repeat='true' shuffle='true'>"},
        {1, 0, 1, "var plist:XML = <playlist start='0' repeat='false' shuffle='true'>"},
    };
    for (const Header& h : headers) {
        player.m_nRepeat = h.repeat;
        player.m_bStartPaused = h.paused;
        player.m_bShuffle = h.shuffle;
        // Emptied so that a header left from an earlier round cannot satisfy the search.
        text.Empty();
        player.WriteAS3Setup(text, 10, 10, "");
        EXPECT_NE(S(text).find(std::string(h.line) + "\r\n"), std::string::npos) << h.line;
    }
    // The clip events of an empty playlist: the colours, the style script
    // (none: the document has no such style) and no calls.
    player.SetStyleName("my style");
    // The text still holds the last set-up, and the comparison is exact, so this call must replace
    // the old content and not append to it. The prefix is the style name without its space.
    player.WriteAS2ClipEvents(text, 320, 240);
    EXPECT_EQ(S(text), "onClipEvent(construct){\r\nwidth = 320;\r\nheight = 240;\r\n"
                       "s = [2,45, 0.20];\r\n"
                       "prefix = 'mystyle_';\r\n}\r\n"
                       "onClipEvent(load){\r\n"
                       "c = [0xfcfcfc,0x8399bb,0x8399bb,0xd7dfe9,0xd7dfe9,0xdfe7f1];\r\n"
                       "\r\n}\r\n");
}

TEST_F(MediaPlayerCode, EntriesByKindInBothForms)
{
    CShapeMediaPlayer player;
    player.m_nStillsDuration = 5;
    // The label has both kinds of quotes and XML's special characters. The path loses its leading
    // ".\" and gets forward slashes in both forms.
    player.AddItem(Entry("It's \"it\" <b>&", ".\\music\\song.MP3", 1));
    // The ActionScript 3 playlist leaves this entry out, while the version-8 list keeps it.
    player.AddItem(Entry("ogv", "film.OGV"));
    // Written as a video element with a scale mode, whereas the ".JPG" entry below becomes a still
    // with the player's stills duration of 5 as its time.
    player.AddItem(Entry("jpeg", "pictures/sea.jpeg"));
    CPlayerItem* pStill = Entry("still", "pictures/sea.JPG");
    pStill->m_nScaleMode = 1;
    pStill->m_nOverlayTransition = 2;
    pStill->m_nOverlayDuration = 6;
    pStill->m_nOverlayTransitionTime = 1;
    // An overlay is inset by x on both sides: 400 - 2 * 20 gives the width 360.
    pStill->AddOverlay(MakeOverlay("top 'a'", 20, 10, 30, 0));
    // Measured from the bottom, so its y is 300 - 10 - 30 = 260. With an empty text the text
    // attribute is left out, and the link is written in its own attribute.
    CTextOverlayItem* pBottom = MakeOverlay("", 20, 10, 30, 1);
    pBottom->m_strLink = "http://x.org/?a=1&b='2'";
    pStill->AddOverlay(pBottom);
    player.AddItem(pStill);
    CPlayerItem* pVideo = Entry("clip", "http://example.org/clip.flv");
    // This scale mode writes no scalemode attribute, unlike the jpeg entry's, which appears as 2.
    pVideo->m_nScaleMode = 3;
    // Without a transition the overlays element carries neither the transition nor the timeframe
    // attribute. The entry above, with transition 2, writes transition='1' and a timeframe that
    // ends at its overlay duration of 6.
    pVideo->m_nOverlayTransition = 0;
    pVideo->AddOverlay(MakeOverlay("plain", 0, 0, 10, 0));
    player.AddItem(pVideo);

    CString text;
    player.WriteAS3Setup(text, 400, 300, "");
    const std::string setup = S(text);
    // The 18 is the length of the text searched for, so the comparison starts after the header
    // line, which the previous test covers.
    const size_t start = setup.find("shuffle='false'>\r\n") + 18;
    // The label is escaped twice: for XML, where < becomes &lt;, and for the script, where quotes
    // get a backslash. In the link too, & becomes &amp; and the quotes are escaped.
    EXPECT_EQ(setup.substr(start),
              "  <item label='It\\'s \\\"it\\\" &lt;b&gt;&amp;'>\r\n"
              "    <audio src='music/song.MP3'/>\r\n"
              "  </item>\r\n"
              "  <item label='jpeg'>\r\n"
              "    <video src='pictures/sea.jpeg' scalemode='2'/>\r\n"
              "  </item>\r\n"
              "  <item label='still' timing='still'>\r\n"
              "    <still src='pictures/sea.JPG' scalemode='1' itime='5'/>\r\n"
              "    <overlays transition='1' timeframe='0,2,4,6'>"
              "        <overlay x='20' y='10' width='360' height='30' text='top \\'a\\'' cradius='6' "
              "line='0x000000' fill='0xffffff' />\r\n"
              "        <overlay x='20' y='260' width='360' height='30' link='http://x.org/?a=1&amp;b=\\'2\\'' "
              "cradius='6' line='0x000000' fill='0xffffff' />\r\n"
              "    </overlays>\r\n"
              "  </item>\r\n"
              "  <item label='clip'>\r\n"
              "    <video src='http://example.org/clip.flv'/>\r\n"
              "    <overlays>        <overlay x='0' y='0' width='400' height='10' text='plain' cradius='6' "
              "line='0x000000' fill='0xffffff' />\r\n"
              "    </overlays>\r\n"
              "  </item>\r\n"
              "</playlist>;\r\n"
              "setXMLPlaylist(plist);\r\n");

    // Version 8: every entry listed; the MP3's extension is not "mp3" as
    // written, so it keeps its path.
    player.m_nScaleMode = 2;
    player.m_bStartPaused = 1;
    // The same entries go through the other writer, which uses neither overlays nor the entries'
    // own scale modes. The player's scale mode 2 is set for all of them.
    player.WriteAS2ClipEvents(text, 400, 300);
    const std::string events = S(text);
    // Skips the size, colours and style part that the previous test compares in full.
    const size_t items = events.find("items = new Array();");
    ASSERT_NE(items, std::string::npos);
    // No XML here, so & stays as it is and < is written as \x3C. The stills duration of 5 becomes
    // 5000 in the call.
    EXPECT_EQ(events.substr(items),
              "items = new Array();\r\n"
              "items.push({label: 'It\\'s \\\"it\\\" \\x3Cb>&', value:'music/song.MP3'});\r\n"
              "items.push({label: 'ogv', value:'film.OGV'});\r\n"
              "items.push({label: 'jpeg', value:'pictures/sea.jpeg'});\r\n"
              "items.push({label: 'still', value:'pictures/sea.JPG'});\r\n"
              "items.push({label: 'clip', value:'http://example.org/clip.flv'});\r\n"
              "setScaleMode(2,true);\r\n"
              "setBufferTime(3);\r\n"
              "setStillsDuration(5000);\r\n"
              "setVolume(70);\r\n"
              "setRepeat(2);\r\n"
              "setPlaylist(items,0,true);\r\n"
              "}\r\n");

    // An MP3 with frequency data plays from its ".fd" file, in a project
    // never saved whether or not it exists.
    CShapeMediaPlayer fd;
    fd.AddItem(Entry("fd", "song.mp3", 1));
    fd.WriteAS2ClipEvents(text, 100, 100);
    // The search shows that the extension was replaced; the upper-case MP3 above kept its path
    // although its flag is set too.
    EXPECT_NE(S(text).find("value:'song.fd'"), std::string::npos);
}

TEST_F(MediaPlayerCode, AnalyserSetUp)
{
    // The values lie outside the range of a transparency on both sides, to show how the writer
    // limits them.
    CShapeSpectrumAnalyzer analyzer;
    analyzer.m_crBar = RGB(255, 0, 0);
    analyzer.m_nBarTransparency = 300;
    analyzer.m_crPeak = RGB(0, 128, 255);
    analyzer.m_nPeakTransparency = -5;
    analyzer.m_bSolidBars = 1;
    CString text;
    // Transparency is turned round into the leading alpha byte: 300 is limited to fully
    // transparent, 00, and -5 to fully opaque, ff. The colour follows as red, green, blue, so
    // RGB(0, 128, 255) gives 0xff0080ff. The width 120.9 is cut to 120, and the afterglow is on by
    // default.
    analyzer.WriteAS3Setup(text, 120.9f, 60.0f, "barCount = 24;");
    EXPECT_EQ(S(text), "barCount = 24; \r\n"
                       "setSize(120,60); \r\n"
                       "barColor = 0x00ff0000; \r\n"
                       "peakColor = 0xff0080ff; \r\n"
                       "solidBars = true; \r\n"
                       "afterglow = true; \r\n");
    CString none;
    // The analyser has no version-8 form: it writes no clip events and answers -1 as its highest
    // version of that kind.
    analyzer.WriteAS2ClipEvents(none, 10, 10);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(analyzer.GetHighestAS2Version(), -1);
}

} // namespace media_player_test
