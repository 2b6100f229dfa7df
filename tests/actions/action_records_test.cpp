// Every action kind through a save and a reopen of the project, the records
// of old files, damaged records, and the SWF action records of the
// movie-control, load-movie and get-URL families.
#include "action_builders.h"
#include "action_record_fixture.h"
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/JavascriptActions.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "file/ProjectFixtures.h"
#include "file/ZivTagStream.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "support/MessageLog.h"
#include "swf/ExportSwf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace qxtest;

namespace {

template <typename T>
T* Leveled(T* pAction, int level)
{
    pAction->m_nLevel = level;
    return pAction;
}

template <typename T>
T* Targeted(T* pAction, const char* target)
{
    pAction->SetTarget(target);
    return pAction;
}

template <typename T>
T* Filling(T* pAction, const char* text, const char* object, const char* variable)
{
    pAction->m_strText = text;
    pAction->m_strObjectName = object;
    pAction->m_strVariableName = variable;
    return pAction;
}

template <typename T>
T* Sending(T* pAction, const char* url, const char* window, int bUseGet)
{
    pAction->m_strURL = url;
    pAction->m_strWindow = window;
    pAction->m_bUseGet = bUseGet;
    return pAction;
}

// A frame action of every kind with settings other than the defaults.
std::vector<CAction*> FrameActions()
{
    auto* pLoadText = new CLoadVariables;
    pLoadText->m_strURL = "vars.txt";
    auto* pDefine = Addressed(new CDefineMovie, "clip.mov", "");
    pDefine->m_nLayer = 0;
    auto* pLoad = Leveled(new CLoadMovie, 3);
    pLoad->m_strURL = "other.swf";
    auto* pScript = new CJavascriptHtml5;
    pScript->m_strScript = "\r\nfirst();\r\n\r\nlast();";
    pScript->m_bHasErrors = 1;
    auto* pTextArea = new CLoadTextAreaHtml5;
    pTextArea->m_strObject = "area1";
    pTextArea->m_strTextURL = "notes.txt";
    return {new CPlayMovie,
            new CStopMovie,
            new CStopSounds,
            pLoad,
            Leveled(new CUnloadMovie, -2),
            Addressed(new CGetURL, "index.html", "_blank"),
            Addressed(new CFSCommand, "FScommand:quit", "now"),
            pDefine,
            new CGoToFrame(0, 1, 0, 0, 1),
            new CGoToFrame(1, 0, 1, 0, 0),
            new CActionScripting("x = 1;"),
            Filling(new CSetDynamicText, "Hello", "txt1", "txt1var"),
            Filling(new CSetDynamicText, "\r\nfirst\r\n\r\nlast\r\n", "t", "v"),
            Sending(new CSendVariables, "form.php", "_parent", 1),
            pLoadText,
            Addressed(new CJavascript, "Javascript:go()", "_self"),
            pScript,
            pTextArea};
}

// A button action of every kind, each with its own events.
std::vector<CAction*> ButtonActions()
{
    auto* pLoad = Leveled(new CBtnLoadMovie, 7);
    pLoad->m_strURL = "next.swf";
    auto* pLoadText = Events(new CBtnLoadVariables, {&CAction::m_bRollOver});
    pLoadText->m_strURL = "more.txt";
    auto* pScript = Events(new CBtnJavascriptHtml5, {&CAction::m_bRollOut, &CAction::m_bDoubleClick});
    pScript->m_strScript = "go();";
    auto* pTextArea = Events(new CBtnLoadTextAreaHtml5, {&CAction::m_bPress});
    pTextArea->m_strObject = "area2";
    pTextArea->m_strTextURL = "more.txt";
    return {Events(new CBtnMouseEvent, {&CAction::m_bDragOut}),
            Events(new CBtnPlayMovie, {&CAction::m_bPress, &CAction::m_bDoubleClick}),
            Targeted(Events(new CBtnPlayMovieTellTarget, {&CAction::m_bRollOver}), "_root.a"),
            Events(new CBtnStopMovie, {&CAction::m_bRollOut}),
            Targeted(Events(new CBtnStopMovieTellTarget, {&CAction::m_bDragOver}), "b"),
            Events(new CBtnStopSounds, {&CAction::m_bReleaseOutside}),
            Targeted(new CBtnStopSoundsTellTarget, "c.d"),
            pLoad,
            Leveled(Events(new CBtnUnloadMovie, {&CAction::m_bPress}), 4),
            Addressed(new CBtnGetURL, "http://a.example/?q=1", "_top"),
            Addressed(new CBtnFSCommand, "FScommand:fullscreen", "true"),
            Events(new CBtnPrint, {&CAction::m_bRollOver}),
            new CBtnPrintAsBmp,
            Addressed(new CBtnEmail, "me@a.example", "Hello there"),
            new CBtnActionScripting("on (release) { play(); }"),
            new CClickTagAction,
            Events(new CBtnGoToFrame(1, 0, 0, 1, 3), {&CAction::m_bRollOut}),
            new CJQueryGoToPage(2),
            Events(Filling(new CBtnSetDynamicText, "a\r\nb", "out", "outvar"), {&CAction::m_bPress}),
            Sending(new CBtnSendVariables, "post.php", "w", 0),
            pLoadText,
            Addressed(Events(new CBtnJavascript, {&CAction::m_bDragOver}), "Javascript:a()", ""),
            pScript,
            pTextArea};
}

class ActionKinds : public ActionRecordTest
{
protected:
    // Reopens the file; the actions of the key frame and of the group.
    void Reopen(TestDocument& reopened, const char* name, CKeyFrame*& pFrame, CShapeParent*& pGroup)
    {
        ASSERT_EQ(reopened.doc->OpenProject(Path(name).c_str()), 1) << Messages().Last().str();
        pFrame = reopened.doc->GetKeyFrame(0);
        pGroup = Definition(*reopened.doc, "G1");
        ASSERT_NE(pGroup, nullptr);
    }
};

TEST_F(ActionKinds, EveryKindReopensEqualAndClonesEqual)
{
    std::vector<CAction*> frame = FrameActions();
    std::vector<CAction*> button = ButtonActions();
    std::vector<std::string> frameRecords, buttonRecords;
    std::vector<const CRuntimeClass*> frameKinds, buttonKinds;
    for (CAction* p : frame) {
        frameRecords.push_back(RecordOf(*p));
        frameKinds.push_back(p->GetRuntimeClass());
    }
    for (CAction* p : button) {
        buttonRecords.push_back(RecordOf(*p));
        buttonKinds.push_back(p->GetRuntimeClass());
    }
    // A clone is the same kind with the same record.
    for (CAction* p : frame) {
        std::unique_ptr<CAction> copy(p->Clone());
        EXPECT_EQ(copy->GetRuntimeClass(), p->GetRuntimeClass()) << p->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(RecordOf(*copy), RecordOf(*p));
        EXPECT_EQ(copy->m_nType, p->m_nType);
        EXPECT_EQ(copy->m_strName, p->m_strName);
    }
    for (CAction* p : button) {
        std::unique_ptr<CAction> copy(p->Clone());
        EXPECT_EQ(copy->GetRuntimeClass(), p->GetRuntimeClass()) << p->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(RecordOf(*copy), RecordOf(*p));
    }

    TestDocument built;
    Build(*built.doc, frame, button);
    ASSERT_TRUE(Save(*built.doc, Path("a.ziv")));
    TestDocument reopened;
    CKeyFrame* pFrame = nullptr;
    CShapeParent* pGroup = nullptr;
    Reopen(reopened, "a.ziv", pFrame, pGroup);
    ASSERT_EQ(pFrame->GetActionCount(), static_cast<int>(frame.size()));
    for (int a = 0; a < pFrame->GetActionCount(); ++a) {
        CAction* p = pFrame->GetAction(a);
        EXPECT_EQ(p->GetRuntimeClass(), frameKinds[a]) << a;
        EXPECT_EQ(RecordOf(*p), frameRecords[a]) << a;
    }
    ASSERT_EQ(pGroup->GetActionCount(), static_cast<int>(button.size()));
    for (int a = 0; a < pGroup->GetActionCount(); ++a) {
        CAction* p = pGroup->GetAction(a);
        EXPECT_EQ(p->GetRuntimeClass(), buttonKinds[a]) << a;
        EXPECT_EQ(RecordOf(*p), buttonRecords[a]) << a;
    }
}

TEST_F(ActionKinds, RecordsOfTheFamilies)
{
    CBtnPrint print;
    EXPECT_EQ(RecordOf(print), "$bpr$\r\n$url$\r\nPrint:/\r\n$win$\r\n\r\n$pr$\r\n0\r\n$rl$\r\n1\r\n$ro$\r\n0\r\n"
                               "$rv$\r\n0\r\n$ru$\r\n0\r\n$dv$\r\n0\r\n$du$\r\n0\r\n$dk$\r\n0\r\n");
    CBtnStopSoundsTellTarget tell;
    tell.SetTarget("clip");
    const std::string record = RecordOf(tell);
    EXPECT_EQ(record.substr(0, 11), "$bststt$\r\n$");
    EXPECT_EQ(record.substr(record.size() - 12), "$tt$\r\nclip\r\n") << record;
    CUnloadMovie unload;
    EXPECT_EQ(RecordOf(unload), "$ulm$\r\n$lev$\r\n1\r\n");
    CDefineMovie define;
    EXPECT_EQ(RecordOf(define), "$dm$\r\n$url$\r\n\r\n$la$\r\n1\r\n");
    CGoToFrame go;
    EXPECT_EQ(RecordOf(go), "$go$\r\n$bf$\r\n1\r\n$st$\r\n1\r\n$bp$\r\n0\r\n$bn$\r\n0\r\n$kf$\r\n0\r\n");
    CJQueryGoToPage page(4);
    EXPECT_EQ(RecordOf(page), "$jgp$\r\n$p$\r\n4\r\n");
    // A text of CR LF lines is saved as its lines; one line, or a text whose
    // breaks or lines the lines form would change, as one value.
    const struct
    {
        const char* text;
        const char* saved;
    } texts[] = {
        {"one line", "$tx$\r\none line\r\n"},
        {"a\r\nb", "$txm$\r\na\r\nb\r\n$txe$\r\n"},
        {"a\nb", "$tx$\r\n\x01" "a\\nb\r\n"},
        {"a\r\n$txe$\r\nb", "$tx$\r\n\x01" "a\\r\\n$txe$\\r\\nb\r\n"},
    };
    for (const auto& t : texts) {
        CBtnSetDynamicText text;
        Filling(&text, t.text, "o", "v");
        EXPECT_EQ(RecordOf(text).substr(0, RecordOf(text).find("$obj$")), std::string("$bdyt$\r\n") + t.saved);
    }
    CSendVariables send;
    EXPECT_EQ(RecordOf(send), "$svr$\r\n$url$\r\n\r\n$win$\r\n_self\r\n$su$\r\n0\r\n");
    CLoadVariables loadText;
    EXPECT_EQ(RecordOf(loadText), "$lvr$\r\n$url$\r\n\r\n");
    const struct
    {
        CAction* action;
        int type;
        const char* name;
    } kinds[] = {
        {new CStopSounds, 7, "Stop Sounds"},          {new CLoadMovie, 5, "Load Movie"},
        {new CUnloadMovie, 6, "Unload Movie"},        {new CFSCommand, 13, "FS Command"},
        {new CBtnFSCommand, 8, "Get URL"},            {new CDefineMovie, 17, "Get URL"},
        {new CBtnPrint, 16, "Print Command"},         {new CBtnPrintAsBmp, 16, "Print As Bitmap Command"},
        {new CBtnEmail, 21, "Get URL"},               {new CBtnPlayMovieTellTarget, 3, "Play Movie with Tell Target"},
        {new CBtnStopMovieTellTarget, 4, "Stop Movie with Tell Target"},
        {new CBtnGoToFrame, 10, "Go To Frame"},       {new CJQueryGoToPage, 22, "Go to page"},
        {new CSetDynamicText, 18, "Set Dynamic Text"}, {new CBtnSendVariables, 19, "Send Variables"},
        {new CBtnLoadVariables, 20, "Load Dynamic Text"},
    };
    for (const auto& k : kinds) {
        std::unique_ptr<CAction> action(k.action);
        EXPECT_EQ(action->m_nType, k.type) << k.name;
        EXPECT_STREQ(action->m_strName, k.name);
    }
}

// Old files' release records reopen as their bases and save as them.
TEST_F(ActionKinds, OldReleaseRecordsSaveAsTheirBases)
{
    TestDocument built;
    Build(*built.doc, {}, {new CBtnMouseEvent});
    ASSERT_TRUE(Save(*built.doc, Path("new.ziv")));
    std::string bytes = ReadBytes(Path("new.ziv"));
    const std::string mouse = "$me$\r\n$pr$\r\n0\r\n$rl$\r\n1\r\n$ro$\r\n0\r\n$rv$\r\n0\r\n$ru$\r\n0\r\n$dv$\r\n0\r\n"
                              "$du$\r\n0\r\n$dk$\r\n0\r\n";
    const size_t at = bytes.find(mouse);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, mouse.size(), "$plr$\r\n$str$\r\n$gor$\r\n$url$\r\nold.html\r\n$win$\r\n_parent\r\n");
    WriteBytes(Path("old.ziv"), bytes);

    TestDocument reopened;
    CKeyFrame* pFrame = nullptr;
    CShapeParent* pGroup = nullptr;
    Reopen(reopened, "old.ziv", pFrame, pGroup);
    ASSERT_EQ(pGroup->GetActionCount(), 3);
    ASSERT_TRUE(Save(*reopened.doc, Path("resaved.ziv")));
    const std::string resaved = ReadBytes(Path("resaved.ziv"));
    const std::string events = "$pr$\r\n0\r\n$rl$\r\n1\r\n$ro$\r\n0\r\n$rv$\r\n0\r\n$ru$\r\n0\r\n$dv$\r\n0\r\n"
                               "$du$\r\n0\r\n$dk$\r\n0\r\n";
    EXPECT_NE(resaved.find("$bplm$\r\n" + events + "$bstm$\r\n" + events +
                           "$bgur$\r\n$url$\r\nold.html\r\n$win$\r\n_parent\r\n" + events),
              std::string::npos);
    for (const char* old : {"$plr$", "$str$", "$gor$"})
        EXPECT_EQ(resaved.find(old), std::string::npos) << old;
}

// Records of old files: before version 53 a field's variable is its object
// name and "var"; before version 25 the response of a form goes to a new
// window.
TEST(OldDynamicTextRecords, FillTheFieldsTheyLack)
{
    const struct
    {
        int version;
        const char* record;
        const char* variable;
    } texts[] = {{52, "$tx$\r\nhi\r\n$obj$\r\ntxt1\r\n", "txt1var"},
                 {53, "$tx$\r\nhi\r\n$obj$\r\ntxt1\r\n$vn$\r\nv\r\n", "v"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.version);
        std::istringstream text(t.record);
        ZivRecordContext context;
        context.m_FileVersion = t.version;
        ZivInStream in(text, context);
        char line[kZivShortLineLimit];
        CSetDynamicText action;
        ASSERT_EQ(action.Load(in, nullptr, line), 1);
        EXPECT_STREQ(action.m_strVariableName, t.variable);
        EXPECT_STREQ(action.m_strText, "hi");
    }
    const struct
    {
        int version;
        const char* record;
        const char* window;
    } sends[] = {{24, "$url$\r\nf.php\r\n$su$\r\n1\r\n", "_blank"},
                 {25, "$url$\r\nf.php\r\n$win$\r\n_top\r\n$su$\r\nx\r\n", "_top"}};
    for (const auto& t : sends) {
        SCOPED_TRACE(t.version);
        std::istringstream text(t.record);
        ZivRecordContext context;
        context.m_FileVersion = t.version;
        ZivInStream in(text, context);
        char line[kZivShortLineLimit];
        CSendVariables action;
        ASSERT_EQ(action.Load(in, nullptr, line), 1);
        EXPECT_STREQ(action.m_strWindow, t.window);
        EXPECT_STREQ(action.m_strURL, "f.php");
        // A method that is no number reads as POST.
        EXPECT_EQ(action.m_bUseGet, t.version == 24 ? 1 : 0);
    }
}

// Long texts reopen whole; damaged records fail with their message.
TEST_F(ActionKinds, LongTextsReopenAndDamagedRecordsFail)
{
    const std::string longUrl = "http://a.example/" + std::string(2560, 'u');
    const std::string longTarget(3000, 't');
    auto* pTell = Targeted(new CBtnStopMovieTellTarget, longTarget.c_str());
    TestDocument built;
    const std::string longText = "x\r\n" + std::string(50000, 'y') + "\r\n\r\n$txe$ ";
    Build(*built.doc,
          {Addressed(new CGetURL, longUrl.c_str(), "line\r\nbreak"), Leveled(new CUnloadMovie, 2),
           Filling(new CSetDynamicText, longText.c_str(), "o", "v")},
          {pTell, Addressed(new CBtnEmail, "x@a.example", "$cde$")});
    ASSERT_TRUE(Save(*built.doc, Path("long.ziv")));
    {
        TestDocument reopened;
        CKeyFrame* pFrame = nullptr;
        CShapeParent* pGroup = nullptr;
        Reopen(reopened, "long.ziv", pFrame, pGroup);
        ASSERT_EQ(pFrame->GetActionCount(), 3);
        CString url, window, target;
        pFrame->GetAction(0)->GetURL(url);
        pFrame->GetAction(0)->GetWindow(window);
        EXPECT_EQ(std::string(url), longUrl);
        EXPECT_STREQ(window, "line\r\nbreak");
        EXPECT_EQ(pFrame->GetAction(1)->GetLevel(), 2);
        auto* pText = dynamic_cast<CSetDynamicText*>(pFrame->GetAction(2));
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(std::string(pText->m_strText), longText);
        ASSERT_EQ(pGroup->GetActionCount(), 2);
        pGroup->GetAction(0)->GetTarget(target);
        EXPECT_EQ(std::string(target), longTarget);
        pGroup->GetAction(1)->GetWindow(window);
        EXPECT_STREQ(window, "$cde$");
    }

    TestDocument small;
    Build(*small.doc,
          {new CLoadMovie, Addressed(new CDefineMovie, "m.mov", ""), new CGoToFrame,
           Filling(new CSetDynamicText, "a\r\nb", "o", "v"), new CSendVariables, new CLoadVariables},
          {Targeted(new CBtnStopMovieTellTarget, "t"), new CBtnGoToFrame, Filling(new CBtnSetDynamicText, "c", "p", "w"),
           new CBtnSendVariables, new CBtnLoadVariables});
    ASSERT_TRUE(Save(*small.doc, Path("good.ziv")));
    const std::string good = ReadBytes(Path("good.ziv"));
    const struct
    {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"$lom$\r\n$url$", "$lom$\r\n$lev$", "expected $url$ in CLoadMovie"},
        {"$la$\r\n1", "$la$\r\n2", "bad value for $la$ in CDefineMovie"},
        {"$tt$\r\nt", "$tx$\r\nt", "expected $tt$ in CBtnStopMovieTellTarget"},
        {"$bstmtt$\r\n$pr$\r\n0\r\n$rl$\r\n1", "$bstmtt$\r\n$pr$\r\n0\r\n$rl$\r\n2", "bad value for $rl$ in CAction"},
        {"$go$\r\n$bf$\r\n1", "$go$\r\n$bf$\r\n2", "bad value for $bf$ in CGoToFrame"},
        // A button form missing a field fails on it and reads no events.
        {"$bgo$\r\n$bf$\r\n1\r\n$st$\r\n1\r\n", "$bgo$\r\n$bf$\r\n1\r\n", "expected $st$ in CGoToFrame"},
        {"$bdyt$\r\n$tx$", "$bdyt$\r\n$tt$", "expected $tx$ or $txm$ in CBtnSetDynamicText"},
        // A text without its end line takes the rest of the file.
        {"b\r\n$txe$\r\n", "b\r\n", "expected $obj$ in CSetDynamicText"},
        {"$vn$\r\nw", "$vr$\r\nw", "expected $vn$ in CBtnSetDynamicText"},
        {"$bsvr$\r\n$url$\r\n\r\n$win$", "$bsvr$\r\n$url$\r\n\r\n$wn$", "expected $win$ in CSendVariables"},
        {"$svr$\r\n$url$\r\n\r\n$win$\r\n_self\r\n$su$", "$svr$\r\n$url$\r\n\r\n$win$\r\n_self\r\n$sv$",
         "expected $su$ in CSendVariables"},
        {"$blvr$\r\n$url$", "$blvr$\r\n$urk$", "expected $url$ in CLoadVariables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string damaged = good;
        const size_t at = damaged.find(c.from);
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, std::strlen(c.from), c.to);
        WriteBytes(Path("bad.ziv"), damaged);
        Messages().Clear();
        TestDocument reopened;
        EXPECT_NE(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 1);
        bool shown = false;
        for (const auto& m : Messages().Messages())
            shown = shown || m.text == CString(c.message);
        EXPECT_TRUE(shown) << Messages().Last().str();
    }
}

// ---------------------------------------------------------------------------
// SWF action records

class KindRecords : public ActionBytesTest
{
};

std::vector<BYTE> Bytes(std::initializer_list<int> head, const std::string& text = "",
                        std::initializer_list<int> tail = {})
{
    std::vector<BYTE> bytes(head.begin(), head.end());
    for (char c : text)
        bytes.push_back(static_cast<BYTE>(c == '|' ? 0 : c));
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

TEST_F(KindRecords, RecordsOfEveryWritingKind)
{
    using Make = std::function<CAction*()>;
    const struct
    {
        const char* name;
        Make make;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"stop sounds", [] { return new CStopSounds; }, {0x09}},
        {"button stop sounds, roll over", [] { return Events(new CBtnStopSounds, {&CAction::m_bRollOver}); },
         {0, 0, 0x01, 0, 0x09, 0}},
        {"stop sounds in a six-letter target", [] { return Targeted(new CBtnStopSoundsTellTarget, "ab.cde"); },
         Bytes({0, 0, 0x08, 0, 0x8B, 7, 0}, "ab.cde|", {0x09, 0})},
        {"play in a target", [] { return Targeted(new CBtnPlayMovieTellTarget, "x"); },
         Bytes({0, 0, 0x08, 0, 0x8B, 2, 0}, "x|", {0x06, 0})},
        {"stop in a target, no event", [] { return Targeted(Events(new CBtnStopMovieTellTarget, {}), "x"); },
         Bytes({0, 0, 0x08, 0, 0x8B, 2, 0}, "x|", {0x07, 0})},
        {"get URL", [] { return Addressed(new CGetURL, "index.html", "_blank"); },
         Bytes({0x83, 18, 0}, "index.html|_blank|")},
        {"button get URL, drag over", [] { return Events(Addressed(new CBtnGetURL, "a", ""), {&CAction::m_bDragOver}); },
         Bytes({0, 0, 0xA0, 0, 0x83, 3, 0}, "a||", {0})},
        {"FS command", [] { return Addressed(new CFSCommand, "FScommand:quit", ""); },
         Bytes({0x83, 16, 0}, "FScommand:quit||")},
        {"button FS command", [] { return Addressed(new CBtnFSCommand, "FScommand:f", "1"); },
         Bytes({0, 0, 0x08, 0, 0x83, 14, 0}, "FScommand:f|1|", {0})},
        {"define movie writes nothing", [] { return Addressed(new CDefineMovie, "a.mov", ""); }, {}},
        {"print", [] { return new CBtnPrint; }, Bytes({0, 0, 0x08, 0, 0x83, 9, 0}, "Print:/||", {0})},
        {"print as bitmap", [] { return new CBtnPrintAsBmp; },
         Bytes({0, 0, 0x08, 0, 0x83, 17, 0}, "PrintAsBitmap:/||", {0})},
        {"e-mail without subject", [] { return Addressed(new CBtnEmail, "me@a.b", ""); },
         Bytes({0, 0, 0x08, 0, 0x83, 20, 0}, "mailto:me@a.b|_self|", {0})},
        {"e-mail subject's blank", [] { return Addressed(new CBtnEmail, "me@a.b", "Hi you"); },
         Bytes({0, 0, 0x08, 0, 0x83, 37, 0}, "mailto:me@a.b?subject=Hi%20you|_self|", {0})},
        // A subject cannot add fields to the address.
        {"e-mail subject with fields", [] { return Addressed(new CBtnEmail, "m@a", "a&cc=b%"); },
         Bytes({0, 0, 0x08, 0, 0x83, 39, 0}, "mailto:m@a?subject=a%26cc%3db%25|_self|", {0})},
        {"load movie", [] { auto* p = new CLoadMovie; p->m_strURL = "movie.swf"; return p; },
         Bytes({0x83, 18, 0}, "movie.swf|_level1|")},
        {"unload movie, level 2", [] { return Leveled(new CUnloadMovie, 2); }, Bytes({0x83, 9, 0}, "|_level2|")},
        {"unload movie, level -3", [] { return Leveled(new CUnloadMovie, -3); }, Bytes({0x83, 10, 0}, "|_level-3|")},
        {"button load, press", [] { auto* p = new CBtnLoadMovie; p->m_strURL = "a.swf"; return Events(p, {&CAction::m_bPress}); },
         Bytes({0, 0, 0x04, 0, 0x83, 14, 0}, "a.swf|_level1|", {0})},
        {"button unload", [] { return Leveled(new CBtnUnloadMovie, 0); },
         Bytes({0, 0, 0x08, 0, 0x83, 9, 0}, "|_level0|", {0})},
        {"go to the first key frame", [] { return new CGoToFrame; }, {0x81, 2, 0, 0, 0}},
        {"go to a key frame and play", [] { return new CGoToFrame(0, 1, 0, 0, 0); }, {0x81, 2, 0, 0, 0, 0x06}},
        {"previous frame", [] { return new CGoToFrame(1, 0, 1, 1, 0); }, {0x05}},
        {"next frame", [] { return new CGoToFrame(1, 0, 0, 1, 0); }, {0x04}},
        {"go to nothing", [] { return new CGoToFrame(1, 0, 0, 0, 0); }, {}},
        {"button go to frame, no event", [] { return Events(new CBtnGoToFrame, {}); },
         {0, 0, 0x08, 0, 0x81, 2, 0, 0, 0, 0}},
        {"button next frame, drag out", [] { return Events(new CBtnGoToFrame(1, 0, 0, 1, 0), {&CAction::m_bDragOut}); },
         {0, 0, 0x10, 0x01, 0x04, 0}},
        // The text goes without its CRs into the field's variable.
        {"set dynamic text", [] { return Filling(new CSetDynamicText, "a\r\nb", "obj", "var"); },
         Bytes({0x96, 5, 0, 0}, "var|\x96\x05||a\nb|\x1D")},
        {"button set dynamic text, roll out",
         [] { return Events(Filling(new CBtnSetDynamicText, "", "o", "v"), {&CAction::m_bRollOut}); },
         Bytes({0, 0, 0x02, 0, 0x96, 3, 0, 0}, "v|\x96\x02|||\x1D|")},
        {"send variables with GET", [] { return Sending(new CSendVariables, "u", "_self", 1); },
         Bytes({0x96, 3, 0, 0}, "u|\x96\x07||_self|\x9A\x01|\x01")},
        {"button send variables with POST", [] { return Sending(new CBtnSendVariables, "u", "w", 0); },
         Bytes({0, 0, 0x08, 0, 0x96, 3, 0, 0}, "u|\x96\x03||w|\x9A\x01|\x02|")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CAction> action(c.make());
        Start(8);
        EXPECT_EQ(Written(*action), c.bytes);
        EXPECT_FALSE(writer->HasFailed());
        Start(9);
        EXPECT_TRUE(Written(*action).empty());
    }
}

// Before version 6, or when the project makes a field's object name its
// variable, the text goes to the object name; else to the variable name.
TEST_F(KindRecords, DynamicTextAssignsTheVariableTheVersionKnows)
{
    const struct
    {
        int version;
        int bObjectNameIsVariable;
        const char* variable;
    } cases[] = {{5, 0, "obj"}, {6, 0, "var"}, {6, 1, "obj"}, {8, 0, "var"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.bObjectNameIsVariable);
        Start(c.version);
        doc->m_bTextVariableIsObjectName = c.bObjectNameIsVariable;
        auto* pText = Filling(new CSetDynamicText, "t", "obj", "var");
        std::unique_ptr<CAction> owner(pText);
        EXPECT_EQ(Written(*pText), Bytes({0x96, 5, 0, 0}, std::string(c.variable) + "|\x96\x03||t|\x1D"));
    }
}

// Load variables is the compiled statement; a quote or a backslash in the
// URL stays inside its string, and the button form counts its bytes as
// compiled script.
TEST_F(KindRecords, LoadVariablesCompilesItsStatement)
{
    CLoadVariables load;
    load.m_strURL = "a\"b\\c.txt";
    EXPECT_STREQ(load.GetStatement(), "this.loadVariables(\"a\\\"b\\\\c.txt\");");
    Start(8);
    const std::vector<BYTE> frame = Written(load);
    EXPECT_FALSE(writer->HasFailed());
    const std::string text(frame.begin(), frame.end());
    EXPECT_NE(text.find(std::string("a\"b\\c.txt") + '\0'), std::string::npos);
    EXPECT_NE(text.find(std::string("loadVariables") + '\0'), std::string::npos);

    CBtnLoadVariables button;
    button.m_strURL = load.m_strURL;
    Events(&button, {&CAction::m_bPress});
    const LONGLONG scriptBytes = writer->m_nScriptBytes;
    const std::vector<BYTE> record = Written(button);
    ASSERT_EQ(record.size(), frame.size() + 5);
    EXPECT_EQ(std::vector<BYTE>(record.begin(), record.begin() + 4), (std::vector<BYTE>{0, 0, 0x04, 0}));
    EXPECT_EQ(std::vector<BYTE>(record.begin() + 4, record.end() - 1), frame);
    EXPECT_EQ(record.back(), 0);
    EXPECT_EQ(writer->m_nScriptBytes - scriptBytes, static_cast<LONGLONG>(record.size()));
    EXPECT_FALSE(writer->HasFailed());
    Start(9);
    EXPECT_TRUE(Written(load).empty());
    EXPECT_TRUE(Written(button).empty());
}

// The ActionScript 3 statements of the button forms keep a quote of the URL
// or of the window inside its string.
TEST(DynamicTextAS3, StatementsEscapeTheirStrings)
{
    CBtnSendVariables send;
    Sending(&send, "it's.php", "win'd", 1);
    CString code;
    send.WriteAS3Code(code);
    EXPECT_STREQ(code, "getURL('it\\'s.php', 'win\\'d', 'GET'); \r\n");
    send.m_bUseGet = 0;
    code.Empty();
    send.WriteAS3Code(code);
    EXPECT_STREQ(code, "getURL('it\\'s.php', 'win\\'d', 'POST'); \r\n");
    CBtnLoadVariables load;
    load.m_strURL = "v's.txt";
    code.Empty();
    load.WriteAS3Code(code);
    EXPECT_STREQ(code, "loadVariables('v\\'s.txt'); \r\n");
    CString imports;
    load.WriteAS3Imports(imports);
    EXPECT_STREQ(imports, "import flash.net.*; \r\n");
}

// From version 6 strings are UTF-8, and the lengths count their bytes.
TEST_F(KindRecords, LengthsCountTheBytesAsWritten)
{
    Start(8);
    CLoadMovie load;
    load.m_strURL = "\xC3\xA9.swf";   // é.swf
    EXPECT_EQ(Written(load), Bytes({0x83, 15, 0}, "\xC3\xA9.swf|_level1|"));
}

// A URL beyond a record's 64 KB is reported and the export fails.
TEST_F(KindRecords, AnOversizedRecordFailsTheWriter)
{
    Start(8);
    Messages().Clear();
    CGetURL get;
    get.m_strURL = std::string(70000, 'a').c_str();
    EXPECT_TRUE(Written(get).empty());
    EXPECT_TRUE(writer->HasFailed());
    EXPECT_EQ(Messages().Count(), 1u);
}

// Go-to-frame targets count the tween frames of the key frames before them
// and skip the group entries of the list.
class GoToFrameTargets : public KindRecords
{
protected:
    void SetUp() override
    {
        BuildProject(*project.doc, 4, 0);
        movie = project.doc->GetMainMovie();
        movie->GetKeyFrame(0)->SetTweenCountRaw(4);
        movie->GetKeyFrame(1)->SetTweenCountRaw(9);
        movie->GetKeyFrame(2)->SetTweenCountRaw(2);
        movie->GetKeyFrame(3)->SetTweenCountRaw(0);
        movie->InsertKeyFrameAt(1, new CFrameGroup);
        writer = std::make_unique<CExportSwf0>();
        writer->SetProject(project.doc.get());
        ASSERT_TRUE(writer->Begin(8));
    }

    TestDocument project;
    CZivMovie* movie = nullptr;
};

TEST_F(GoToFrameTargets, FramesSkipGroupEntries)
{
    ASSERT_TRUE(movie->GetKeyFrame(1)->IsMarked());
    CGoToFrame go(1, 1, 0, 0, 2);
    EXPECT_EQ(Written(go), std::vector<BYTE>({0x81, 2, 0, 5, 0}));
    CString code;
    go.WriteAS3Code(code, movie);
    EXPECT_STREQ(code, "gotoAndStop(6); \r\n");
    // The HTML5 lines jump to frame 5 (0-based); previous and next step
    // from the frame that carries the action.
    CString line;
    go.WriteHtml5FrameScript("root", 3, line, movie);
    EXPECT_STREQ(line, "root.action({at:3, gotoframe:5, stop:true});\r\n");
    CBtnGoToFrame button(0, 1, 0, 0, 2);
    line.Empty();
    button.WriteHtml5ButtonScript("b1", line);
    EXPECT_STREQ(line, "b1.action({mouse:\"down\", gotoframe:5, play:true});\r\n");
    EXPECT_EQ(button.m_bPress, 0);
    project.doc->m_OwnHtml5Runtime = 1;
    line.Empty();
    button.WriteHtml5ButtonScript("b1", line);
    EXPECT_STREQ(line, "b1.action = function(){ root.gf(5,0); }\r\n");
    for (auto [previous, next, expected] : {std::tuple{1, 0, "root.gf2(3,2,1);\r\n"}, {0, 1, "root.gf2(3,4,1);\r\n"}}) {
        CGoToFrame step(1, 0, previous, next, 2);
        line.Empty();
        step.WriteHtml5FrameScript("root", 3, line, movie);
        EXPECT_STREQ(line, expected);
    }
    project.doc->m_OwnHtml5Runtime = 0;
    // Past the last key frame the whole list counts.
    EXPECT_EQ(CGoToFrame::FrameNumberOf(movie, 40), 5 + 10 + 3 + 1);

    // The preloader's frames come first in the main movie, not in a clip.
    project.doc->m_bHasPreloader = 1;
    writer->Session().m_nPreloaderFrames = 2;
    EXPECT_EQ(Written(go), std::vector<BYTE>({0x81, 2, 0, 7, 0}));
    movie->m_bMainMovie = 0;
    EXPECT_EQ(Written(go), std::vector<BYTE>({0x81, 2, 0, 5, 0}));
    movie->m_bMainMovie = 1;
}

TEST_F(GoToFrameTargets, TargetsFollowDeletedAndMovedKeyFrames)
{
    const struct
    {
        int target;
        int deleted;
        int after;
    } cases[] = {{5, 3, 4}, {3, 3, 2}, {2, 3, 2}, {0, 0, 0}};
    for (const auto& c : cases) {
        CBtnGoToFrame go(1, 1, 0, 0, c.target);
        go.FrameDeleted(c.deleted);
        EXPECT_EQ(go.GetGoToFrame(), c.after) << c.target << " after deleting " << c.deleted;
    }
    // A previous-frame action keeps its stored index.
    CGoToFrame previous(1, 0, 1, 0, 5);
    previous.FrameDeleted(0);
    EXPECT_EQ(previous.GetGoToFrame(), 5);

    // Key frames remember their places before a move; the target follows its
    // key frame, and one past the list is clamped to the last.
    const int count = movie->GetKeyFrameCount();
    for (int i = 0; i < count; ++i)
        movie->GetKeyFrame(i)->m_nExportIndex = (i + 1) % count;
    CGoToFrame moved(1, 1, 0, 0, 0);
    moved.RetargetFrame(movie);
    EXPECT_EQ(moved.GetGoToFrame(), count - 1);
    CGoToFrame stale(1, 1, 0, 0, 40);
    stale.RetargetFrame(movie);
    EXPECT_EQ(stale.GetGoToFrame(), count - 1);
}

} // namespace
