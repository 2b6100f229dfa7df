// The small kinds that the project reader creates by class name: they must
// be registered under their names with the right base, start from the
// defaults that an older or shorter record leaves in place, and answer
// their kind queries.
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/MenuPopup.h"
#include "effects/Parameter.h"
#include "effects/Preloader.h"
#include "file/ZivTagStream.h"
#include "import/ResBitmap.h"
#include "media/WavSound.h"
#include "model/GlyphParent.h"
#include "model/MovieHolder.h"
#include "model/NSidedShape.h"
#include "model/ShapeWHole.h"
#include "model/ShapeWV.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/TestFolders.h"
#include "text/fonts/CharGlyph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A new object of the class, made the way the reader makes it: by name.
template <typename T>
std::unique_ptr<T> Create(const char* className)
{
    CObject* pObject = CRuntimeClass::CreateObject(className);
    T* pTyped = dynamic_cast<T*>(pObject);
    if (!pTyped)
        delete pObject;
    return std::unique_ptr<T>(pTyped);
}

// The lines a record writer produced.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// ---------------------------------------------------------------------------
// Registration: every class is found by its name, can be created, and
// derives from the base the reader and the other subsystems rely on.

struct RegistrationCase
{
    const char* className;
    const CRuntimeClass* base;
};

TEST(KindsDefaults, EveryKindIsCreatedByNameWithItsBase)
{
    const RegistrationCase cases[] = {
        {"CTextGlyphParent", RUNTIME_CLASS(CShapeText)},
        {"CSpriteGlyphParent", RUNTIME_CLASS(CShapeSprite)},
        {"CShapeText", RUNTIME_CLASS(CShapeSymbol)},
        {"CShapeSprite", RUNTIME_CLASS(CShapeSymbol)},
        {"CUserDefinedPreloader", RUNTIME_CLASS(CPreloaderEffect)},
        {"CSubmenuPopup", RUNTIME_CLASS(CMenuPopup)},
        {"CMainmenuPopup", RUNTIME_CLASS(CMenuPopup)},
        {"CWavSound", RUNTIME_CLASS(CSwfSound)},
        {"CResBitmap", RUNTIME_CLASS(CDavBitmap)},
        {"CDavBitmap", RUNTIME_CLASS(CShapeBitmap)},
        {"CPlayOnRelease", RUNTIME_CLASS(CBtnPlayMovie)},
        {"CStopOnRelease", RUNTIME_CLASS(CBtnStopMovie)},
        {"CGoToUrlOnRelease", RUNTIME_CLASS(CBtnGetURL)},
        {"CBtnPlayMovie", RUNTIME_CLASS(CPlayMovie)},
        {"CBtnStopMovie", RUNTIME_CLASS(CStopMovie)},
        {"CBtnGetURL", RUNTIME_CLASS(CGetURL)},
        {"CArrayParm", RUNTIME_CLASS(CParameter)},
        {"CFontParm", RUNTIME_CLASS(CParameter)},
        {"CTextParmNoHelp", RUNTIME_CLASS(CTextParm)},
    };
    // Referencing the classes keeps their registrations in the program.
    (void)RUNTIME_CLASS(CTextGlyphParent);
    (void)RUNTIME_CLASS(CSpriteGlyphParent);
    (void)RUNTIME_CLASS(CUserDefinedPreloader);
    (void)RUNTIME_CLASS(CSubmenuPopup);
    (void)RUNTIME_CLASS(CMainmenuPopup);
    (void)RUNTIME_CLASS(CWavSound);
    (void)RUNTIME_CLASS(CResBitmap);
    (void)RUNTIME_CLASS(CPlayOnRelease);
    (void)RUNTIME_CLASS(CStopOnRelease);
    (void)RUNTIME_CLASS(CGoToUrlOnRelease);
    (void)RUNTIME_CLASS(CArrayParm);
    (void)RUNTIME_CLASS(CFontParm);
    (void)RUNTIME_CLASS(CTextParmNoHelp);
    for (const RegistrationCase& c : cases) {
        SCOPED_TRACE(c.className);
        const CRuntimeClass* pClass = CRuntimeClass::FromName(c.className);
        ASSERT_NE(pClass, nullptr);
        EXPECT_STREQ(pClass->m_lpszClassName, c.className);
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
        EXPECT_TRUE(pObject->IsKindOf(c.base));
    }
}

// ---------------------------------------------------------------------------
// Definitions: kind answers and the defaults of a new object.

struct DefinitionCase
{
    const char* className;
    BOOL symbolGlyph;
    BOOL text;
    BOOL movieClip;
    BOOL clipLike;
    BOOL symbol;
};

TEST(KindsDefaults, DefinitionKindsAnswerTheirQueries)
{
    const DefinitionCase cases[] = {
        // class                symbol glyph  text  clip  clip-like  symbol
        {"CTextGlyphParent",   1,            1,    0,    0,         1},
        {"CSpriteGlyphParent", 1,            0,    1,    1,         1},
        {"CShapeText",         0,            1,    0,    0,         1},
        {"CShapeSprite",       0,            0,    1,    1,         1},
    };
    for (const DefinitionCase& c : cases) {
        SCOPED_TRACE(c.className);
        auto pParent = Create<CShapeParent>(c.className);
        ASSERT_NE(pParent, nullptr);
        EXPECT_EQ(pParent->IsSymbolGlyphParent(), c.symbolGlyph);
        EXPECT_EQ(pParent->IsText(), c.text);
        EXPECT_EQ(pParent->IsMovieClipParent(), c.movieClip);
        EXPECT_EQ(pParent->IsClipLikeDefinition(), c.clipLike);
        EXPECT_EQ(pParent->IsSymbolDefinition(), c.symbol);
        // Common symbol defaults: no states, no button glyph, full hit area,
        // no actions or parameters.
        EXPECT_EQ(pParent->HasStates(), 0);
        EXPECT_EQ(pParent->IsButtonGlyphParent(), 0);
        EXPECT_EQ(pParent->GetHitArea(), 100);
        EXPECT_EQ(pParent->GetActionCount(), 0);
        EXPECT_EQ(pParent->GetParameterCount(), 0);
        EXPECT_EQ(pParent->GetKpFlag(), 0);
        EXPECT_EQ(pParent->HasVertices(), 0);
        if (c.text) {
            // A text read from a file too old to carry pitch, alignment and
            // leading keeps these.
            EXPECT_EQ(pParent->GetLineSpacing(), 100);
            EXPECT_EQ(pParent->GetAlignment(), 0);
            EXPECT_EQ(pParent->IsAlignLeft(), 1);
            EXPECT_EQ(pParent->GetTextLineCount(), 1);
            EXPECT_EQ(pParent->GetTextFont(), nullptr);
        }
        if (c.movieClip) {
            EXPECT_EQ(pParent->GetClipHolder(), nullptr);
            EXPECT_EQ(pParent->GetClipMovie(), nullptr);
        }
    }
}

// The outline kinds built directly on shapes with vertices answer as
// outlines; of them only the drawn master of a symbol is a symbol glyph.
struct OutlineCase
{
    const char* label;
    std::unique_ptr<CShapeParent> (*make)();
    BOOL symbolGlyph;
};

TEST(KindsDefaults, OutlineKindsAnswerAsShapesWithVertices)
{
    const OutlineCase cases[] = {
        {"CShapeWHole", [] { return std::unique_ptr<CShapeParent>(new CShapeWHole); }, 0},
        {"CGlyphParent", [] { return std::unique_ptr<CShapeParent>(new CGlyphParent); }, 0},
        {"CLibFontGlyphParent", [] { return std::unique_ptr<CShapeParent>(new CLibFontGlyphParent); }, 0},
        {"CNonTextGlyphParent", [] { return std::unique_ptr<CShapeParent>(new CNonTextGlyphParent); }, 1},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CShapeParent> pParent = c.make();
        EXPECT_STREQ(pParent->GetRuntimeClass()->m_lpszClassName, c.label);
        EXPECT_EQ(pParent->HasVertices(), 1);
        EXPECT_EQ(pParent->IsSymbolGlyphParent(), c.symbolGlyph);
        EXPECT_EQ(pParent->IsButtonGlyphParent(), 0);
        for (int closed : {0, 1}) {
            pParent->m_bClosed = closed;
            EXPECT_EQ(pParent->IsClosed(), closed);
        }
    }
}

TEST(KindsDefaults, SpriteGlyphButtonFlagReachesItsMovie)
{
    // A new clip glyph is no button until its "$sf$" value is set.
    auto pGlyph = Create<CSpriteGlyphParent>("CSpriteGlyphParent");
    ASSERT_NE(pGlyph, nullptr);
    EXPECT_EQ(pGlyph->IsButtonGlyphParent(), 0);
    pGlyph->SetButtonGlyph(1);   // no movie yet: only the flag
    EXPECT_EQ(pGlyph->IsButtonGlyphParent(), 1);

    // The movie made for a button glyph is a button's movie.
    pGlyph->InitMovie(static_cast<CZivDoc*>(nullptr));
    CZivMovieHolder* pHolder = pGlyph->GetClipHolder();
    ASSERT_NE(pHolder, nullptr);
    ASSERT_NE(pGlyph->GetClipMovie(), nullptr);
    EXPECT_EQ(pHolder->IsInUse(), 1);
    EXPECT_EQ(pHolder->GetIsButton(), 1);
    EXPECT_EQ(pGlyph->GetClipMovie()->m_bButtonMovie, 1);
    EXPECT_EQ(pGlyph->GetClipMovie()->m_bMainMovie, 0);

    // Clearing the flag clears both copies of it.
    pGlyph->SetButtonGlyph(0);
    EXPECT_EQ(pHolder->GetIsButton(), 0);
    EXPECT_EQ(pGlyph->GetClipMovie()->m_bButtonMovie, 0);

    // A plain clip's movie is no button's.
    CShapeSprite clip("clip");
    clip.InitMovie(static_cast<CZivDoc*>(nullptr));
    ASSERT_NE(clip.GetClipMovie(), nullptr);
    EXPECT_EQ(clip.GetClipMovie()->m_bButtonMovie, 0);
}

TEST(KindsDefaults, ClipOwnsItsParameters)
{
    CShapeSprite clip;
    auto* pFirst = new CArrayParm;
    auto* pSecond = new CFontParm;
    clip.AddParameter(pFirst);
    clip.AddParameter(pSecond);
    clip.SwapParameters(0, 5);   // out of range: nothing changes
    EXPECT_EQ(clip.GetParameter(0), pFirst);
    clip.SwapParameters(0, 1);
    EXPECT_EQ(clip.GetParameter(0), pSecond);
    EXPECT_EQ(clip.RemoveParameterAt(2), 0);
    EXPECT_EQ(clip.RemoveParameter(pFirst), 1);
    EXPECT_EQ(clip.RemoveParameter(pFirst), 0);   // already gone
    EXPECT_EQ(clip.GetParameterCount(), 1);
    EXPECT_EQ(clip.GetParameter(1), nullptr);
}

struct TextCase
{
    const char* stored;
    const char* measured;
    int lines;
};

TEST(KindsDefaults, TextMeasuresWithoutBlanksBeforeLineBreaks)
{
    const TextCase cases[] = {
        {"", "", 1},
        {"A\r\nB", "A\r\nB", 2},
        {"A   \r\nB", "A\r\nB", 2},           // three blanks go
        {"A       \r\nB", "A \r\nB", 2},      // seven blanks leave one
        {"A\r\n\r\n  ", "A", 1},              // trailing white space goes
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.stored);
        CShapeText text("name", c.stored, nullptr, 20, 0);
        CString measured;
        text.GetText(measured);
        EXPECT_STREQ(measured, c.measured);
        EXPECT_EQ(text.GetTextLineCount(), c.lines);
    }
    // The instance name loses its CRs and turns its LFs into blanks.
    CShapeText named("two\r\nlines", "x", nullptr, 20, 0);
    CString name;
    named.GetName(name);
    EXPECT_STREQ(name, "two lines");
}

// ---------------------------------------------------------------------------
// Actions: name, type code and kind answers of a new action.

struct ActionCase
{
    const char* className;
    int type;
    const char* name;
    BOOL stopMovie;
    BOOL getUrl;
    BOOL buttonGetUrl;
    BOOL addressesTarget;
};

TEST(KindsDefaults, ActionKindsAnswerTheirQueries)
{
    const ActionCase cases[] = {
        // class               type  name          stop  getURL  button getURL  target
        {"CPlayOnRelease",    3,    "Play Movie", 0,    0,      0,             0},
        {"CStopOnRelease",    4,    "Stop Movie", 1,    0,      0,             0},
        {"CGoToUrlOnRelease", 8,    "Get URL",    0,    1,      1,             1},
        {"CBtnPlayMovie",     3,    "Play Movie", 0,    0,      0,             0},
        {"CBtnStopMovie",     4,    "Stop Movie", 1,    0,      0,             0},
        {"CBtnGetURL",        8,    "Get URL",    0,    1,      1,             1},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.className);
        auto pAction = Create<CAction>(c.className);
        ASSERT_NE(pAction, nullptr);
        EXPECT_EQ(pAction->m_nType, c.type);
        EXPECT_STREQ(pAction->m_strName, c.name);
        EXPECT_EQ(pAction->IsStopMovie(), c.stopMovie);
        EXPECT_EQ(pAction->IsGetURL(), c.getUrl);
        EXPECT_EQ(pAction->IsButtonGetURL(), c.buttonGetUrl);
        EXPECT_EQ(pAction->AddressesTarget(), c.addressesTarget);
        EXPECT_EQ(pAction->HasAS3Code(), TRUE);
        EXPECT_EQ(pAction->IsScript(), FALSE);
        // A button action runs on release until its events say otherwise.
        EXPECT_EQ(pAction->m_bRelease, 1);
        EXPECT_EQ(pAction->m_bPress + pAction->m_bDoubleClick + pAction->m_bReleaseOutside +
                      pAction->m_bRollOver + pAction->m_bRollOut + pAction->m_bDragOver +
                      pAction->m_bDragOut,
                  0);
        // A copy is an action of the same kind with the same events.
        pAction->m_bRollOver = 1;
        std::unique_ptr<CAction> pCopy(pAction->Clone());
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(pCopy->m_nType, c.type);
        EXPECT_EQ(pCopy->m_bRollOver, 1);
        EXPECT_EQ(pCopy->m_bRelease, 1);
    }
}

TEST(KindsDefaults, MovieControlButtonsHaveNothingToEditAtTheHtml5Levels)
{
    const int saved = QxApp().nSkillLevel;
    CBtnPlayMovie play;
    CBtnStopMovie stop;
    CBtnGetURL url;
    const struct
    {
        int level;
        BOOL editable;
    } cases[] = {{QX_SKILL_ADVANCED, 1}, {QX_SKILL_HTML5_KEYFRAMES, 0}, {QX_SKILL_HTML5_JQUERY, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        QxApp().nSkillLevel = c.level;
        EXPECT_EQ(play.HasEditor(), c.editable);
        EXPECT_EQ(stop.HasEditor(), c.editable);
        EXPECT_EQ(url.HasEditor(), TRUE);   // the URL is edited at every level
    }
    QxApp().nSkillLevel = saved;
}

struct OldRecordCase
{
    const char* className;
    std::vector<std::string> record;      // what follows the old tag line
    std::vector<std::string> saved;       // the record the action writes then
};

TEST(KindsDefaults, OldReleaseRecordsReadBackAsTheirBases)
{
    const std::vector<std::string> releaseEvents = {"$pr$", "0", "$rl$", "1", "$ro$", "0", "$rv$", "0",
                                                    "$ru$", "0", "$dv$", "0", "$du$", "0", "$dk$", "0"};
    auto withEvents = [&](std::vector<std::string> head) {
        head.insert(head.end(), releaseEvents.begin(), releaseEvents.end());
        return head;
    };
    const OldRecordCase cases[] = {
        // The tag alone, directly followed by the next record's tag.
        {"CPlayOnRelease", {"$kf$"}, withEvents({"$bplm$"})},
        {"CStopOnRelease", {"$kf$"}, withEvents({"$bstm$"})},
        {"CGoToUrlOnRelease", {"$url$", "http://example.org/a b", "$win$", "_blank"},
         withEvents({"$bgur$", "$url$", "http://example.org/a b", "$win$", "_blank"})},
    };
    for (const OldRecordCase& c : cases) {
        SCOPED_TRACE(c.className);
        auto pAction = Create<CAction>(c.className);
        ASSERT_NE(pAction, nullptr);
        pAction->m_bRelease = 0;   // the read itself sets release
        ZivRecordContext context;
        std::istringstream text(Joined(c.record));
        ZivInStream in(text, context);
        char line[kZivLineLimit];
        ASSERT_EQ(pAction->Load(in, nullptr, line), 1);
        EXPECT_EQ(pAction->m_bRelease, 1);
        EXPECT_STREQ(context.m_LoadingClass, c.className);

        std::ostringstream written;
        ZivOutStream out(written, context);
        ASSERT_TRUE(pAction->Save(out, nullptr));
        EXPECT_EQ(Lines(written.str()), c.saved);
    }
}

struct EventsCase
{
    const char* label;
    int version;
    std::vector<std::string> record;
    int result;
    const char* message;
};

TEST(KindsDefaults, ButtonEventsRecordIsChecked)
{
    const std::vector<std::string> head = {"$url$", "u", "$win$", "w"};
    auto record = [&](std::vector<std::string> events) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), events.begin(), events.end());
        return lines;
    };
    const EventsCase cases[] = {
        {"double click from version 97", 110,
         record({"$pr$", "1", "$rl$", "0", "$ro$", "0", "$rv$", "0", "$ru$", "0", "$dv$", "0", "$du$", "0",
                 "$dk$", "1"}),
         1, ""},
        {"no double click in version 96", 96,
         record({"$pr$", "1", "$rl$", "0", "$ro$", "0", "$rv$", "0", "$ru$", "0", "$dv$", "0", "$du$", "0"}), 1,
         ""},
        {"flag other than 0 or 1", 110, record({"$pr$", "0", "$rl$", "2"}), 0, "bad value for $rl$ in CAction"},
        {"double click where drag out belongs", 110,
         record({"$pr$", "0", "$rl$", "1", "$ro$", "0", "$rv$", "0", "$ru$", "0", "$dv$", "0", "$dk$", "0"}), 0,
         "expected $du$ in CAction"},
        {"missing window", 110, {"$url$", "u", "$pr$", "0"}, 0, "expected $win$ in CBtnGetURL"},
    };
    for (const EventsCase& c : cases) {
        SCOPED_TRACE(c.label);
        qxtest::Messages().Clear();
        CBtnGetURL action;
        ZivRecordContext context;
        context.m_FileVersion = c.version;
        std::istringstream text(Joined(c.record));
        ZivInStream in(text, context);
        char line[kZivLineLimit];
        EXPECT_EQ(action.Load(in, nullptr, line), c.result);
        EXPECT_STREQ(qxtest::Messages().Last(), c.message);
        if (c.result) {
            EXPECT_EQ(action.m_bPress, 1);
            EXPECT_EQ(action.m_bRelease, 0);
            EXPECT_EQ(action.m_bDoubleClick, c.version > 96 ? 1 : 0);
            CString url;
            action.GetURL(url);
            EXPECT_STREQ(url, "u");
        }
    }
}

// ---------------------------------------------------------------------------
// Parameters: kind answers, starting values and records.

struct ParameterCase
{
    const char* className;
    BOOL array;
    BOOL font;
    BOOL text;
    const char* value;
    const char* kindTitle;
    const char* tag;
};

TEST(KindsDefaults, ParameterKindsStartFromTheirValues)
{
    const ParameterCase cases[] = {
        {"CArrayParm", 1, 0, 0, "[ ]", "Array Parameter", "$apm$"},
        {"CFontParm", 0, 1, 0, "", "Font Parameter", "$fpm$"},
        {"CTextParmNoHelp", 0, 0, 1, "", "String Parameter", "$tpn$"},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.className);
        auto pParameter = Create<CParameter>(c.className);
        ASSERT_NE(pParameter, nullptr);
        EXPECT_EQ(pParameter->IsArray(), c.array);
        EXPECT_EQ(pParameter->IsFont(), c.font);
        EXPECT_EQ(pParameter->IsText(), c.text);
        EXPECT_EQ(pParameter->IsNumber() + pParameter->IsBoolean() + pParameter->IsColor() +
                      pParameter->IsChoice() + pParameter->IsGradient(),
                  0);
        EXPECT_EQ(pParameter->IsNameEditable(), 1);
        EXPECT_EQ(pParameter->GetId(), 0);
        CString value = "unchanged";
        pParameter->GetText(value);
        EXPECT_STREQ(value, c.value);
        CString title;
        pParameter->GetKindTitle(title);
        EXPECT_STREQ(title, c.kindTitle);

        // The record carries the value under the kind's own tag, and a
        // several-line help text between "$hm$" and "$hme$".
        pParameter->SetName("items");
        pParameter->SetHelp("first line\r\nsecond line");
        pParameter->SetText("[1, \"two\"]");
        ZivRecordContext context;
        std::ostringstream written;
        ZivOutStream out(written, context);
        ASSERT_TRUE(pParameter->Save(out));
        const std::vector<std::string> expected = {c.tag,       "$n$",         "items", "$hm$", "first line",
                                                   "second line", "$hme$", "$v$",   "[1, \"two\"]"};
        EXPECT_EQ(Lines(written.str()), expected);

        auto pRead = Create<CParameter>(c.className);
        ASSERT_NE(pRead, nullptr);
        std::istringstream text(written.str());
        ZivInStream in(text, context);
        char line[kZivLineLimit];
        in.ReadLine(line);   // the reader consumes the tag line
        ASSERT_TRUE(pRead->Load(in, line));
        EXPECT_STREQ(pRead->GetHelp(), "first line\r\nsecond line");
        pRead->GetText(value);
        EXPECT_STREQ(value, "[1, \"two\"]");
    }
}

TEST(KindsDefaults, ParameterScriptForms)
{
    CTextParmNoHelp item;
    item.SetName("a\"b\\c");
    item.SetText("say \"hi\"");
    CString escaped;
    item.GetEscapedName(escaped);
    EXPECT_STREQ(escaped, "a\\\"b\\\\c");
    item.GetEscapedText(escaped);
    EXPECT_STREQ(escaped, "say \\\"hi\\\"");
    // A name that is no identifier writes no assignment; a text value is
    // quoted and escaped; an array value is not quoted.
    CString code;
    EXPECT_FALSE(item.AppendAssignment(code));
    EXPECT_STREQ(code, "");
    item.SetName("label");
    EXPECT_TRUE(item.AppendAssignment(code));
    EXPECT_STREQ(code, "label = \"say \\\"hi\\\"\";");
    CArrayParm list;
    list.SetName("list");
    code.Empty();
    list.AppendAssignment(code);
    EXPECT_STREQ(code, "list = [ ];");
    // A copy keeps its kind, name and value.
    std::unique_ptr<CParameter> pCopy(item.Clone());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CTextParmNoHelp)));
    CString value;
    pCopy->GetText(value);
    EXPECT_STREQ(value, "say \"hi\"");
}

// ---------------------------------------------------------------------------
// Preloader, menu, sound and bitmap kinds.

TEST(KindsDefaults, UserDefinedPreloaderHasNoSettings)
{
    auto pPreloader = Create<CEffect>("CUserDefinedPreloader");
    ASSERT_NE(pPreloader, nullptr);
    EXPECT_EQ(pPreloader->IsPreloader(), 1);
    EXPECT_EQ(pPreloader->IsUserDefinedPreloader(), 1);
    EXPECT_EQ(pPreloader->IsTextPreloader() + pPreloader->IsGlowBarPreloader() +
                  pPreloader->IsMovingLinesPreloader() + pPreloader->IsZivFilePreloader() +
                  pPreloader->IsCorvelPreloader(),
              0);
    EXPECT_EQ(pPreloader->IsMotionScript(), 0);
    EXPECT_EQ(pPreloader->HasParameters(), 0);
    EXPECT_EQ(pPreloader->GetMinPlayerVersion(), 9);
    CString name = "unchanged";
    pPreloader->GetClassName(name);
    EXPECT_STREQ(name, "");

    // Named by its class; a copy keeps the name; the record holds only it.
    CUserDefinedPreloader named("qx.preloaders.Dots");
    std::unique_ptr<CEffect> pCopy(named.Clone());
    ASSERT_NE(pCopy, nullptr);
    pCopy->GetClassName(name);
    EXPECT_STREQ(name, "qx.preloaders.Dots");
    ZivRecordContext context;
    std::ostringstream written;
    ZivOutStream out(written, context);
    ASSERT_EQ(named.Save(out, nullptr), 1);
    EXPECT_EQ(Lines(written.str()), (std::vector<std::string>{"$upr$", "$cl$", "qx.preloaders.Dots"}));

    qxtest::Messages().Clear();
    std::istringstream text("$n$\r\nqx.preloaders.Dots\r\n");
    ZivInStream in(text, context);
    char line[kZivLineLimit];
    EXPECT_EQ(pPreloader->Load(in, nullptr, line), 0);
    EXPECT_STREQ(qxtest::Messages().Last(), "expected $cl$ in CUserDefinedPreloader");
}

TEST(KindsDefaults, SubmenuCopiesAreDeep)
{
    auto pSubmenu = Create<CMenuPopup>("CSubmenuPopup");
    ASSERT_NE(pSubmenu, nullptr);
    EXPECT_EQ(pSubmenu->GetOrientation(), 0);
    EXPECT_EQ(pSubmenu->m_ItemWidth, 100);
    EXPECT_EQ(pSubmenu->GetCount(), 0);
    EXPECT_EQ(pSubmenu->m_Parent, nullptr);

    // A level with a plain item and an item that opens a nested level.
    pSubmenu->m_Orientation = 1;
    pSubmenu->m_ItemWidth = 140;
    pSubmenu->Add(new CMenuTextItem);
    auto* pNested = new CSubmenuPopup;
    pNested->Add(new CMenuTextItem);
    auto* pOpener = new CMenuPopupItem(pNested);
    pOpener->m_Value = "_self";
    pSubmenu->Add(pOpener);

    std::unique_ptr<CMenuPopup> pCopy(pSubmenu->Clone());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CSubmenuPopup)));
    EXPECT_EQ(pCopy->GetOrientation(), 1);
    EXPECT_EQ(pCopy->m_ItemWidth, 140);
    ASSERT_EQ(pCopy->GetCount(), 2);
    EXPECT_STREQ(pCopy->GetAt(0)->m_Label, "label");
    CMenuItem* pCopiedOpener = pCopy->GetAt(1);
    EXPECT_STREQ(pCopiedOpener->m_Label, "submenu");
    EXPECT_STREQ(pCopiedOpener->m_Value, "_self");
    ASSERT_NE(pCopiedOpener->GetSubmenu(), nullptr);
    EXPECT_NE(pCopiedOpener->GetSubmenu(), pNested);
    EXPECT_EQ(pCopiedOpener->GetSubmenu()->GetCount(), 1);

    // The original goes; the copy stands on its own.
    pSubmenu.reset();
    EXPECT_EQ(pCopiedOpener->GetSubmenu()->GetCount(), 1);
    EXPECT_EQ(pCopy->RemoveAt(2), 0);
    EXPECT_EQ(pCopy->RemoveAt(1), 1);
    EXPECT_EQ(pCopy->GetCount(), 1);
}

TEST(KindsDefaults, WavSoundIsAnEventSound)
{
    auto pSound = Create<CSwfSound>("CWavSound");
    ASSERT_NE(pSound, nullptr);
    EXPECT_EQ(pSound->CanPlay(), 0);
    EXPECT_EQ(pSound->CanStream(), 0);
    EXPECT_EQ(pSound->IsOgg(), 0);
    EXPECT_EQ(pSound->GetRefCount(), 0);
    pSound->SetFileName("beep.wav");
    pSound->SetName("beep");
    std::unique_ptr<CSwfSound> pCopy(pSound->Clone());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CWavSound)));
    EXPECT_STREQ(pCopy->GetFileName(), "beep.wav");

    ZivRecordContext context;
    std::ostringstream movie;
    std::ostringstream library;
    ZivOutStream outMovie(movie, context);
    ZivOutStream outLibrary(library, context);
    ASSERT_TRUE(pSound->Save(outMovie, nullptr));
    ASSERT_TRUE(pSound->SaveLibrary(outLibrary, nullptr));
    EXPECT_EQ(Lines(movie.str()).front(), "$s$");
    EXPECT_EQ(Lines(library.str()).front(), "$slb$");
}

TEST(KindsDefaults, ResourceBitmapNeverLooksForAFile)
{
    // An image file written after the document's reference time.
    const std::string path = qxtest::ConfigFolder() + "kinds_newer_image.png";
    {
        std::ofstream file(path, std::ios::binary);
        file << "not really an image";
    }
    CZivDoc doc;
    doc.m_ReferenceTime = CTime(static_cast<time_t>(1000));

    CDavBitmap fileImage(path.c_str());
    EXPECT_EQ(fileImage.IsDavBitmap(), 1);
    EXPECT_EQ(fileImage.IsFileNewer(&doc), 1);

    auto pResource = Create<CShapeBitmap>("CResBitmap");
    ASSERT_NE(pResource, nullptr);
    pResource->SetFileName(path.c_str());
    EXPECT_EQ(pResource->IsDavBitmap(), 1);
    EXPECT_EQ(pResource->HasAlphaPlane() + pResource->IsColorMapped() + pResource->HasTransparentIndex() +
                  pResource->HasTransparency(),
              0);
    EXPECT_EQ(pResource->IsFileNewer(&doc), 0);

    // A resource that names no file on disk is still there, and nobody is
    // asked to find it.
    qxtest::Messages().Clear();
    pResource->SetFileName("toolbar/arrow.bmp");
    EXPECT_EQ(pResource->LocateFile(&doc), 1);
    EXPECT_EQ(pResource->m_bFileMissing, 0);
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
    std::filesystem::remove(path);
}

} // namespace
