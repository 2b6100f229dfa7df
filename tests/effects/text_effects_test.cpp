// The by-character text effects: the cards of the catalogue (defaults,
// variable blocks, records, parameter rows), the frame script of an effect
// clip (count line, variable block, engine file), the generated engine of
// the engine-2 effects, and the clips built for a text and for a shape.
#include "script/as3/As3BuildState.h"
#include "../file/ProjectFixtures.h"

#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "effects/described/CodeTemplates.h"
#include "effects/text/ByCharEffect.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "support/MessageLog.h"
#include "swf/SwfActionBuffer.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "model/Gradient.h"
#include "platform/StringTable.h"
#include "effects/ShownRows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace texteffecttest {

std::unique_ptr<CByCharAS> Make(int effectId)
{
    std::unique_ptr<CByCharAS> p(CByCharAS::Create(effectId));
    EXPECT_NE(p, nullptr) << effectId;
    return p;
}

std::string SaveRecord(CEffect& effect)
{
    ZivRecordContext context;
    std::ostringstream text;
    ZivOutStream out(text, context);
    EXPECT_EQ(effect.Save(out, nullptr), 1);
    return text.str();
}

// Reads a record (its tag line included) from a file of the given version.
int LoadRecord(CEffect& effect, const std::string& record, int version = kZivFileVersion,
               const char* loadingClass = "")
{
    ZivRecordContext context;
    context.m_FileVersion = version;
    context.m_LoadingClass = loadingClass;
    std::istringstream text(record);
    ZivInStream in(text, context);
    char line[kZivLineLimit];
    in.ReadLine(line);
    return effect.Load(in, nullptr, line);
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string JoinCrlf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* l : lines)
        text += std::string(l) + "\r\n";
    return text;
}

// The program folder of the application object (made when the test binary
// has none) set to a scratch folder of engine files for the test's time.
class EngineFolder
{
public:
    explicit EngineFolder(const std::string& name) : m_Root(TestFolder("texteffects_" + name))
    {
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        CZivApp* pApp = QxGetZivApp();
        m_strProgram = pApp->m_strProgramFolder;
        m_strWork = pApp->m_strWorkFolder;
        pApp->m_strProgramFolder = m_Root.c_str();
        pApp->m_strWorkFolder.Empty();
    }
    ~EngineFolder()
    {
        CZivApp* pApp = QxGetZivApp();
        pApp->m_strProgramFolder = m_strProgram;
        pApp->m_strWorkFolder = m_strWork;
    }
    // Writes an engine file into the effect folder below the root.
    void Write(const std::string& folder, const std::string& file, const std::string& content) const
    {
        const std::filesystem::path dir = std::filesystem::path(m_Root) / "Motion Scripts" / folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / file, std::ios::binary) << content;
    }
    void Remove(const std::string& folder, const std::string& file) const
    {
        std::filesystem::remove(std::filesystem::path(m_Root) / "Motion Scripts" / folder / file);
    }
    // Uses the engine files shipped with the program.
    void UseShipped() const { QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program"; }
    const std::string& Root() const { return m_Root; }

private:
    std::string m_Root;
    std::unique_ptr<CZivApp> m_pApp;
    CString m_strProgram, m_strWork;
};

// A value of an integer setting other than its default that its row takes.
int OtherValidValue(const QxTextEffectCard& card, const QxTextSetting& s)
{
    const int def = static_cast<int>(s.def);
    if (s.type == QxTextSettingType::Color)
        return def ^ 0x010101;
    for (const QxTextRow& row : card.rows) {
        if (std::string(row.var) != s.var)
            continue;
        switch (row.kind) {
        case QxRowKind::Integer: return static_cast<int>(row.minimum) + 1;
        case QxRowKind::Flow:
        case QxRowKind::SnakeFlow: return (def + 1) % 15;
        case QxRowKind::Choice: return (def + 1) % (static_cast<int>(row.maximum) + 1);
        case QxRowKind::Inverted: return 100 - def == def ? def + 1 : 100 - def;
        case QxRowKind::LoopPair: return def == 5 ? 6 : 5;
        default: break;
        }
    }
    return def + 1;
}

// A value of a real setting other than its default inside its row's range.
float OtherValidReal(const QxTextEffectCard& card, const QxTextSetting& s)
{
    for (const QxTextRow& row : card.rows) {
        if (std::string(row.var) == s.var && (row.kind == QxRowKind::Real || row.kind == QxRowKind::TrimmedReal)) {
            const float middle = static_cast<float>((row.minimum + row.maximum) / 2.0 + 0.25);
            return middle == static_cast<float>(s.def) ? middle + 0.25f : middle;
        }
    }
    return static_cast<float>(s.def) == 0.75f ? 0.25f : 0.75f;
}

} // namespace texteffecttest

using namespace texteffecttest;

// ---------------------------------------------------------------------------
// Cards

TEST(TextEffectCards, DefaultVariableBlocksAsTheCardsQuoteThem)
{
    struct Case
    {
        int effectId;
        int padding;
        std::string block;
    };
    const Case cases[] = {
        {33118, 4,
         JoinCrlf({"", "speed = -0.5;", "numCir = 1;", "axis = \"v\";", "random = 0;", "reverse = 0;", "loop = 1;",
                   "loopDelay = 0;", "waitCharEnd = 0;", "delay = 0;"})},
        {33122, 4,
         JoinCrlf({"", "speed = 30;", "random = 0;", "reverse = 0;", "gravity =  2.0;", "drag = 0.98;",
                   "bounce = 0.90;", "top = 200;", "delay = 0;"})},
        {842, 4,
         JoinCrlf({"", "$padding = 4;", "out_effect = 1;", "lastsubframe = 12;", "sub_delay = 5;", "sub_order = 0;",
                   "glow_delay = 2;", "glow_factor =  0.50;", "loop_delay = -1;"})},
        {845, 8,
         JoinCrlf({"", "$padding = 8;", "out_effect = 0;", "lastsubframe = 12;", "linear_speed = 0;",
                   "vertical_blinds = 0;", "blind_size = 2;", "loop_delay = -1;"})},
        {33140, 4,
         JoinCrlf({"", "increments = 12;", "random = 0;", "reverse = 0;", "alpha = 0;", "delay = 400;", "loop = 0;",
                   "loopDelay = 0;", "waitCharEnd = 0;", "xscale = 0;", "yscale = 0;", "xDis = -80;", "yDis = -30;"})},
        {33147, 0,
         JoinCrlf({"", "increments = 12;", "random = 0;", "reverse = 0;", "alpha = 0;", "delay = 400;", "loop = 0;",
                   "loopDelay = 0;", "waitCharEnd = 0;", "scale = 5000;", "startDelay = 1000;"})},
        {862, 4,
         JoinCrlf({"", "$padding = 4;", "letters = 40;", "start_blank = 1;", "text_visible = 0;",
                   "letter_color = 49152;", "alpha_decrease_speed = 2;", "fall_speed = 6;", "colspace = 30;"})},
        {938, 4,
         JoinCrlf({"", "$padding = 4;", "link_name = \"\";", "emission_order = 0;", "max_particles = 100;",
                   "first_emission =     0.00;", "min_between =     0.15;", "stop_emission =     0.00;",
                   "between_change =  -0.0025;", "min_xvel =   -2.500;", "max_xvel =    2.500;",
                   "min_yvel =   -6.250;", "max_yvel =    0.000;", "zero_gravity = 0;", "nlf = 1;", "min_scale = 10;",
                   "max_scale = 90;", "min_lifetime =    0.250;", "max_lifetime =    1.250;", "one_origin = 1;",
                   "particle_rotation = 1;", "hide_original = 1;", "mp_scale = 64;"})},
        {935, 4,
         JoinCrlf({"", "$padding = 4;", "padding = 10;", "thickness = 5;", "initial_angle = 180;",
                   "rotation_speed = 5;", "color1 = 16744448;", "alpha1 = 100;", "color2 = 16776960;", "alpha2 = 0;",
                   "color3 = 16776960;", "alpha3 = 25;"})},
        {908, 4,
         JoinCrlf({"", "$padding = 4;", "out_effect = 0;", "lastsubframe = 20;", "motion = [180,0,180,0];",
                   "max_radius = 80;", "use_center = 0;", "flip_motion = 0;", "scaling = 1;", "fade = 0;",
                   "sub_delay = 3;", "sub_order = 0;", "glow_delay = 1;", "glow_factor =  0.50;", "loop_delay = -1;"})},
        {905, 4,
         JoinCrlf({"", "$padding = 4;", "lastsubframe = 20;", "out_effect = 0;", "rows = 10;", "cols = 10;",
                   "shape = 1;", "var_size = 1;", "block_order = 6;", "loop_delay = -1;"})},
        {1013, 4,
         JoinCrlf({"", "$padding = 4;", "bars = 3;", "vertical = 1;", "color = 16777215;", "thin_width = 4;",
                   "thin_alpha = 70;", "thick_width = 80;", "thick_alpha = 30;", "blend = 1;",
                   "min_speed =     0.50;", "max_speed =     2.00;"})},
        {954, 4,
         JoinCrlf({"", "$padding = 4;", "original_alpha = 50;", "solid_color_end = 1;", "water_fill_speed =  0.150;",
                   "water_wave_length = 10;", "water_motion_speed = 2;", "water_levels = 3;",
                   "water_line_color = 16777215;", "water_line_alpha = 30;", "water_color1 = 2121983;",
                   "water_alpha1 = 90;", "water_color2 = 2121888;", "water_alpha2 = 80;", "loop_delay = -1;"})},
        {848, 4,
         JoinCrlf({"", "$padding = 4;", "out_effect = 0;", "lastsubframe = 12;", "sub_order = 0;", "sunspeed = 15;",
                   "suncolin = 16777152;", "suncolout = 16744448;", "sunalphain = 50;", "sunalphaout = 50;",
                   "loop_delay = -1;"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        auto p = Make(c.effectId);
        CString out;
        p->WriteScriptVariables(out, c.padding);
        EXPECT_EQ(std::string(out.GetString()), c.block);
    }
}

TEST(TextEffectCards, SpinRecordIsNineteenLinesOfTagsAndDefaults)
{
    auto p = Make(33118);
    const std::vector<std::string> expected = {"$spms$", "$sp$", "-0.5", "$nc$", "1",   "$ra$", "0",
                                               "$re$",   "0",    "$lo$", "1",    "$ld$", "0",   "$ax$",
                                               "v",      "$wc$", "0",    "$de$", "0"};
    EXPECT_EQ(SplitLines(SaveRecord(*p)), expected);
    const std::vector<std::string> highlight = {"$hil$", "$pau$", "0",   "$co$", "16752543", "$so$", "1",
                                                "$rl$",  "0",     "$br$", "30",  "$bw$",     "150",  "$cy$",
                                                "1",     "$cs$",  "10",  "$ld$", "-1"};
    EXPECT_EQ(SplitLines(SaveRecord(*Make(865))), highlight);
}

// Every card: a record saved from settings away from the defaults reads back
// into a new effect that saves the same record and writes the same block.
TEST(TextEffectCards, EveryCardSavesAndReadsBackEqual)
{
    ASSERT_GE(QxTextEffectCards().size(), 16u);
    std::set<std::string> tags;
    std::set<int> ids;
    for (const QxTextEffectCard& card : QxTextEffectCards()) {
        SCOPED_TRACE(card.className);
        if (card.kind == QxCardKind::NoEffect)
            continue;
        EXPECT_TRUE(tags.insert(card.recordTag).second) << "record tag used twice";
        EXPECT_TRUE(ids.insert(card.effectId).second) << "effect id used twice";
        CByCharAS effect(card);
        effect.SetInitialWait(7);
        for (const QxTextSetting& s : card.settings) {
            if (s.type == QxTextSettingType::Text)
                effect.SetText(s.var, "h");
            else if (s.type == QxTextSettingType::Real)
                effect.SetReal(s.var, OtherValidReal(card, s));
            else if (s.type == QxTextSettingType::Flag)
                effect.SetInt(s.var, effect.GetInt(s.var) ? 0 : 1);
            else if (std::string(s.var) != "initial_wait")
                effect.SetInt(s.var, OtherValidValue(card, s));
        }
        const std::string record = SaveRecord(effect);
        CByCharAS read(card);
        Messages().Clear();
        ASSERT_EQ(LoadRecord(read, record), 1) << Messages().Last();
        EXPECT_EQ(SaveRecord(read), record);
        CString a, b;
        effect.WriteScriptVariables(a, 4);
        read.WriteScriptVariables(b, 4);
        EXPECT_EQ(a, b);
        // A clone copies every setting and the pause.
        std::unique_ptr<CEffect> pClone(effect.Clone());
        EXPECT_EQ(SaveRecord(*pClone), record);
        EXPECT_EQ(static_cast<CByCharAS*>(pClone.get())->GetInitialWait(), 7);
    }
}

TEST(TextEffectCards, RecordsStopAtTheFirstWrongTagWithTheCardsClass)
{
    struct Case
    {
        int effectId;
        int badLine;         // the tag line (counted from 0 after the record tag) that is replaced
        int version;
        const char* message;
    };
    const Case cases[] = {
        {33118, 7, kZivFileVersion, "expected $wc$ in CSpinAS"},
        {33151, 1, kZivFileVersion, "expected $ra$ in CDropInAS"},
        {33129, 3, kZivFileVersion, "expected $sx$ in CShakeAS"},
        {33125, 3, kZivFileVersion, "expected $to$ in CSnakeAS"},
        {843, 2, kZivFileVersion, "expected $lsf$ in CFloatToCenterAS"},
        {846, 5, kZivFileVersion, "expected $sho$ in COpposingMotionAS"},
        {842, 0, kZivFileVersion, "expected $pau$"},
        {33123, 2, kZivFileVersion, "expected $re$ in CZoomAS"},
        {33124, 9, kZivFileVersion, "expected $sd$ in CZoomOutAS"},
        {33147, 8, kZivFileVersion, "expected $sc$ in CZoomAS"},
        {33141, 14, kZivFileVersion, "expected $an$ in CWriteOn3AS"},
        {862, 6, 46, "expected $cs$ in CMatrixAS"},
        {851, 0, kZivFileVersion, "expected $sz$ in CRainbowAS"},
        {908, 5, kZivFileVersion, "expected $fa$ in CMotionsAS"},
        {908, 8, kZivFileVersion, "expected $lsf$ in CFloatToCenterAS"},
        {908, 6, 55, "expected $oe$ in CFloatToCenterAS"},   // a file without the pause
        {906, 7, kZivFileVersion, "expected $ew$ in CGrowingMaskAS"},
        {910, 4, kZivFileVersion, "expected $lc$ in CMultiWipeAS"},
        {934, 5, 57, "expected $cr$ in CExplosionAS"},
        {984, 0, 55, "expected $pau$"},
        {950, 2, kZivFileVersion, "expected $ls$ in CMovingBarsAS"},
        {1013, 9, kZivFileVersion, "expected $s2$ in CAlphaBarsAS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto p = Make(c.effectId);
        std::vector<std::string> lines = SplitLines(SaveRecord(*p));
        lines[1 + 2 * c.badLine] = "$zz$";
        std::string record;
        for (const std::string& l : lines)
            record += l + "\r\n";
        auto read = Make(c.effectId);
        Messages().Clear();
        EXPECT_EQ(LoadRecord(*read, record, c.version), 0);
        EXPECT_EQ(Messages().Last().str(), c.message);
    }
}

TEST(TextEffectCards, VersionGatedPairsOfOlderFiles)
{
    // Matrix reads its column space from version 46 on; older files keep 30.
    const std::string matrix = JoinCrlf({"$mat$", "$le$", "50", "$sb$", "0", "$tv$", "1", "$lc$", "255", "$ad$", "3",
                                         "$fs$", "7"});
    auto p = Make(862);
    ASSERT_EQ(LoadRecord(*p, matrix, 45), 1);
    EXPECT_EQ(p->GetInt("colspace"), 30);
    EXPECT_EQ(p->GetInt("letter_color"), 255);
    // The record of a later effect without the pause, as files before 56 hold it.
    const std::string twirl = JoinCrlf({"$wo4$", "$fa$", "0", "$xs$", "300", "$ys$", "-50", "$oe$", "1", "$lsf$",
                                        "4", "$so$", "2", "$gd$", "0", "$gf$", "0.3", "$ld$", "10"});
    auto q = Make(863);
    ASSERT_EQ(LoadRecord(*q, twirl, 55, "CShapeText"), 1);
    EXPECT_EQ(q->GetInt("initial_yscale"), -50);
    Messages().Clear();
    auto r = Make(863);
    EXPECT_EQ(LoadRecord(*r, twirl, 56, "CShapeText"), 0);
    EXPECT_EQ(Messages().Last().str(), "expected $pau$");
    // Its reader leaves the class being read as it was; the message names
    // the effect's own.
    std::string bad = twirl;
    bad.replace(bad.find("$xs$"), 4, "$xx$");
    Messages().Clear();
    ZivRecordContext context;
    context.m_FileVersion = 55;
    context.m_LoadingClass = "CShapeText";
    std::istringstream text(bad);
    ZivInStream in(text, context);
    char line[kZivLineLimit];
    in.ReadLine(line);
    EXPECT_EQ(Make(863)->Load(in, nullptr, line), 0);
    EXPECT_EQ(Messages().Last().str(), "expected $xs$ in CWriteOn4AS");
    EXPECT_EQ(context.m_LoadingClass, CString("CShapeText"));

    // Motion Path 1 names no class of its own to the reader; the pairs of
    // Float to Center that follow its own are read as that class's, in files
    // with and without the pause.
    struct Motion
    {
        int version;
        const char* wrongTag;       // the tag replaced by a wrong one
        const char* readerClass;    // the class being read when the record stops
    };
    const Motion motions[] = {{56, "$uc$", "CShapeText"},
                              {55, "$uc$", "CShapeText"},
                              {56, "$sd$", "CFloatToCenterAS"},
                              {55, "$sd$", "CFloatToCenterAS"}};
    for (const Motion& m : motions) {
        SCOPED_TRACE(std::string(m.wrongTag) + " " + std::to_string(m.version));
        std::string record = SaveRecord(*Make(908));
        if (m.version < 56)
            record.erase(record.find("$pau$\r\n"), std::strlen("$pau$\r\n0\r\n"));
        record.replace(record.find(m.wrongTag), 4, "$zz$");
        ZivRecordContext motionContext;
        motionContext.m_FileVersion = m.version;
        motionContext.m_LoadingClass = "CShapeText";
        std::istringstream motionText(record);
        ZivInStream motionIn(motionText, motionContext);
        motionIn.ReadLine(line);
        Messages().Clear();
        EXPECT_EQ(Make(908)->Load(motionIn, nullptr, line), 0);
        EXPECT_EQ(motionContext.m_LoadingClass, CString(m.readerClass));
        const char* named = std::string(m.readerClass) == "CShapeText" ? "CMotionsAS" : m.readerClass;
        EXPECT_EQ(Messages().Last().str(), std::string("expected ") + m.wrongTag + " in " + named);
    }
}

TEST(TextEffectCards, ThePauseIsReadFromVersion56On)
{
    // A version-55 record begins with "$oe$"; from 56 on the pause comes first.
    const std::string old = JoinCrlf({"$ftc$", "$oe$", "0", "$lsf$", "20", "$sd$", "5", "$so$", "3", "$gd$", "2",
                                      "$gf$", "0.5", "$ld$", "-1"});
    auto p = Make(842);
    ASSERT_EQ(LoadRecord(*p, old, 55), 1);
    EXPECT_EQ(p->GetInitialWait(), 0);
    EXPECT_EQ(p->GetInt("lastsubframe"), 20);
    EXPECT_EQ(p->GetInt("sub_order"), 3);

    auto q = Make(842);
    Messages().Clear();
    EXPECT_EQ(LoadRecord(*q, old, 56), 0);
    EXPECT_EQ(Messages().Last().str(), "expected $pau$");
}

TEST(TextEffectCards, ValueLinesAreNumbersKeptInTheirRowsRanges)
{
    struct Case
    {
        const char* value;      // the value line of the tag
        int effectId;
        const char* tag;
        const char* var;
        double expected;        // NaN: the record is refused
    };
    const double refused = std::nan("");
    const Case cases[] = {
        {"0,75", 842, "$gf$", "glow_factor", 0.75},
        {"2.5", 842, "$gf$", "glow_factor", 1.0},       // 0 to 1
        {"20", 842, "$so$", "sub_order", 0.0},          // not one of the fifteen orders
        {"-7", 33125, "$to$", "height", 1.0},           // 1 to 300
        {"99999", 33118, "$nc$", "numCir", 100.0},
        {"5", 33118, "$lo$", "loop", 1.0},              // a flag
        {"12.7", 33142, "$sp$", "speed", 12.7},         // a speed choice keeps its real
        {"fast", 33118, "$nc$", "numCir", refused},
        {"", 842, "$sd$", "sub_delay", refused},
        {"3x", 33122, "$gr$", "gravity", refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.value);
        auto p = Make(c.effectId);
        std::vector<std::string> lines = SplitLines(SaveRecord(*p));
        for (size_t i = 1; i + 1 < lines.size(); i += 2)
            if (lines[i] == c.tag)
                lines[i + 1] = c.value;
        std::string record;
        for (const std::string& l : lines)
            record += l + "\r\n";
        auto read = Make(c.effectId);
        Messages().Clear();
        const int ok = LoadRecord(*read, record);
        if (std::isnan(c.expected)) {
            EXPECT_EQ(ok, 0);
            EXPECT_NE(Messages().Last().str().find(std::string("bad value for ") + c.tag), std::string::npos);
            continue;
        }
        ASSERT_EQ(ok, 1) << Messages().Last();
        EXPECT_NEAR(read->GetReal(c.var), c.expected, 1e-5);
    }
}

TEST(TextEffectCards, LineLayoutFollowsTheBlockOfTheEnginesThatUseIt)
{
    auto fade = Make(909);
    CString out;
    fade->WriteScriptVariables(out, 8);
    EXPECT_EQ(out.Find("$linebreak"), -1);
    fade->m_strLineBreaks = "2,5";
    fade->m_strLineSpacing = "31";
    out.Empty();
    fade->WriteScriptVariables(out, 8);
    const std::string tail = "loop_delay = -1;\r\n$linebreak = \"2,5\";\r\n$vspacing = 31;\r\n";
    const std::string block = out.GetString();
    ASSERT_GE(block.size(), tail.size());
    EXPECT_EQ(block.substr(block.size() - tail.size()), tail);
    auto blur = Make(907);
    blur->m_strLineBreaks = "2,5";
    out.Empty();
    blur->WriteScriptVariables(out, 8);
    EXPECT_EQ(out.Find("$linebreak"), -1);
}

TEST(TextEffectCards, CatalogueHoldsEveryEffectOnce)
{
    int catalogue = 0, slots = 0, none = 0;
    for (const QxTextEffectCard& card : QxTextEffectCards()) {
        catalogue += card.kind == QxCardKind::Catalogue;
        slots += card.kind == QxCardKind::UserSlot;
        none += card.kind == QxCardKind::NoEffect;
        EXPECT_FALSE(QxLoadText(card.folderId).IsEmpty()) << card.className;
        EXPECT_FALSE(Make(card.effectId)->m_name.IsEmpty() && card.kind == QxCardKind::Catalogue) << card.className;
    }
    EXPECT_EQ(catalogue, 71);
    EXPECT_EQ(slots, 5);
    EXPECT_EQ(none, 1);
}

TEST(TextEffectCards, NoEffectAndUserSlotsCarryNoSettings)
{
    auto none = Make(791);
    EXPECT_TRUE(none->IsNoEffect());
    EXPECT_FALSE(none->HasParameters());
    CString block;
    none->WriteScriptVariables(block, 4);
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_TRUE(SaveRecord(*none).empty());
    CString text;
    none->GetShortName(text);
    EXPECT_TRUE(text.IsEmpty());

    auto slot = Make(33134);
    EXPECT_FALSE(slot->HasParameters());
    EXPECT_EQ(SaveRecord(*slot), "$ms3$\r\n");
    slot->WriteScriptVariables(block, 4);
    EXPECT_EQ(block, CString("\r\n$padding = 4;\r\n"));
    slot->m_strLineBreaks = "5,11";
    slot->m_strLineSpacing = "24";
    block.Empty();
    slot->WriteScriptVariables(block, 4);
    EXPECT_EQ(block, CString("\r\n$padding = 4;\r\n$linebreak = \"5,11\";\r\n$vspacing = 24;\r\n"));
    Make(33136)->GetShortName(text);
    EXPECT_EQ(text, CString("my motion script 5"));
    std::unique_ptr<CEffect> pClone(slot->Clone());
    EXPECT_EQ(pClone->m_nIdentifier, 33134);
}

TEST(TextEffectCards, ShapesKeepTheirGlowColoursAsBands)
{
    auto shapes = Make(983);
    CString block;
    shapes->WriteScriptVariables(block, 4);
    EXPECT_NE(block.Find("glow_colors = [];\r\n"), -1);
    EXPECT_NE(block.Find("shape_id = 0;\r\nshapes_per_char = 7;"), -1);
    ShownRows rows(*shapes);
    ASSERT_EQ(shapes->GetGradientBandCount(), 4);
    const CString defaults = "#4294901760|0#4278255360|3000#4278190335|6000#4294902015|10000";
    EXPECT_EQ(shapes->GradientText(), defaults);
    block.Empty();
    shapes->WriteScriptVariables(block, 4);
    EXPECT_NE(block.Find("base_color = 16777119;\r\nglow_colors = [16711680,65280,255,16711935];\r\n"), -1)
        << block.GetString();
    // A band's transparency is the top byte's complement.
    shapes->SetGradientText("#2131763248|2500");
    ASSERT_EQ(shapes->GetGradientBandCount(), 1);
    EXPECT_EQ(shapes->GetGradientBand(0)->m_nTransparency, 128);
    EXPECT_EQ(shapes->GetGradientBand(0)->m_crColor, RGB(16, 32, 48));
    EXPECT_DOUBLE_EQ(shapes->GetGradientBand(0)->m_fPosition, 0.25);
    EXPECT_EQ(shapes->GradientText(), CString("#2131763248|2500"));
    // The record: the settings, then one band record per band; read back,
    // the reader hands the bands to the effect.
    shapes->SetGradientText(defaults);
    shapes->SetText("shape_id", "heart");
    const std::string record = SaveRecord(*shapes);
    EXPECT_NE(record.find("$ld$\r\n-1\r\n$fbd$\r\n$col$\r\n255\r\n$pos$\r\n0\r\n$tra$\r\n0\r\n$fbd$"),
              std::string::npos);
    auto read = Make(983);
    ASSERT_EQ(LoadRecord(*read, record.substr(0, record.find("$fbd$"))), 1);
    EXPECT_EQ(read->GetText("shape_id"), CString("heart"));
    block.Empty();
    read->WriteScriptVariables(block, 4);
    EXPECT_NE(block.Find("shape_id = 2;"), -1);
    // Copies take clones of the bands.
    auto target = Make(983);
    target->SetGradientText("#1|0#2|1#3|2#4|3#5|4");
    shapes->CopyTo(target.get());
    EXPECT_EQ(target->GradientText(), defaults);
    EXPECT_NE(target->GetGradientBand(0), shapes->GetGradientBand(0));
    // A library clip's name goes as a literal.
    shapes->SetText("shape_id", "Ball");
    block.Empty();
    shapes->WriteScriptVariables(block, 4);
    EXPECT_NE(block.Find("shape_id = \"Ball\";"), -1);
}

TEST(TextEffectCards, TextsAreWrittenAsEscapedLiteralsAndNumbersAtAnyLength)
{
    auto p = Make(33118);
    p->SetText("axis", "a\"b\\c\r\nd");
    p->SetInt("numCir", 2000000000);
    CString out;
    p->WriteScriptVariables(out, 4);
    const std::string block = out.GetString();
    EXPECT_NE(block.find("axis = \"a\\\"b\\\\c\\r\\nd\";\r\n"), std::string::npos) << block;
    EXPECT_NE(block.find("numCir = 2000000000;\r\n"), std::string::npos);
}

TEST(TextEffectCards, RowsShowTheSettingsAndTakeThemBack)
{
    // Spin: its rows in the card's order.
    {
        auto p = Make(33118);
        p->SetReal("speed", -0.55f);
        p->SetInt("random", 1);
        p->SetInt("reverse", 1);
        ShownRows rows(*p);
        std::vector<int> titles;
        for (int i = 0; i < p->GetParameterCount(); ++i)
            titles.push_back(p->GetParameter(i)->GetId());
        EXPECT_EQ(titles, (std::vector<int>{2898, 2899, 2901, 2900, 2902, 2905, 2903, 2904}));
        EXPECT_EQ(rows.Titled(2898)->m_nChoice, 2);   // medium
        EXPECT_EQ(rows.Titled(2900)->m_nChoice, 2);   // random
        rows.Titled(2899)->m_nChoice = 0;              // horizontal
        p->FillPropertyList(&rows.list);
        EXPECT_FLOAT_EQ(p->GetReal("speed"), -0.5f);
        EXPECT_EQ(p->GetInt("random"), 1);
        EXPECT_EQ(p->GetInt("reverse"), 0);
        EXPECT_EQ(p->GetText("axis"), CString("h"));
    }
    // Float to Center: the loop pair, the pause and the after-image real.
    {
        auto p = Make(842);
        ShownRows rows(*p);
        EXPECT_EQ(p->GetParameter(0)->GetId(), 3282);
        EXPECT_EQ(rows.Titled(2903)->m_nChoice, 0);
        EXPECT_EQ(rows.Titled(2996)->m_Value, CString("18"));
        rows.Titled(2903)->m_nChoice = 1;
        rows.Titled(2995)->m_Value = "0,75";
        rows.Titled(3282)->m_Value = "9";
        p->FillPropertyList(&rows.list);
        EXPECT_EQ(p->GetInt("loop_delay"), 18);
        EXPECT_FLOAT_EQ(p->GetReal("glow_factor"), 0.75f);
        EXPECT_EQ(p->GetInitialWait(), 9);
    }
    // Opposing Motion's shadow transparency shows 100 minus the setting.
    {
        auto p = Make(844);
        ShownRows rows(*p);
        EXPECT_EQ(rows.Titled(3000)->m_Value, CString("65"));
        p->FillPropertyList(&rows.list);
        EXPECT_EQ(p->GetInt("shade_alpha"), 35);
    }
    // Rainbow keeps its start and cycle speed below the spectrum size.
    {
        auto p = Make(851);
        p->SetInt("spectrum_size", 10);
        p->SetInt("spectrum_start", 15);
        ShownRows rows(*p);
        EXPECT_EQ(p->GetInt("spectrum_start"), 9);
        EXPECT_EQ(p->GetInt("cycle_speed"), 6);
        rows.Titled(3008)->m_Value = "6";
        rows.Titled(3009)->m_Value = "80";
        p->FillPropertyList(&rows.list);
        EXPECT_EQ(p->GetInt("spectrum_size"), 6);
        EXPECT_EQ(p->GetInt("spectrum_start"), 5);
        EXPECT_EQ(p->GetInt("cycle_speed"), 5);
    }
    // Twirl 2 One by One: a scale is a magnitude and a flip.
    {
        auto p = Make(863);
        ShownRows rows(*p);
        EXPECT_EQ(rows.Titled(2924)->m_Value, CString("400"));
        EXPECT_EQ(rows.Titled(3029)->m_nChoice, 1);
        EXPECT_EQ(rows.Titled(3030)->m_nChoice, 0);
        rows.Titled(3030)->m_nChoice = 1;
        p->FillPropertyList(&rows.list);
        EXPECT_EQ(p->GetInt("initial_xscale"), -400);
        EXPECT_EQ(p->GetInt("initial_yscale"), -100);
    }
    // Tumble In keeps a frame count: 5 shows "fast" and becomes 6.
    {
        auto p = Make(33146);
        p->SetReal("increments", 5.0f);
        ShownRows rows(*p);
        EXPECT_EQ(rows.Titled(2898)->m_nChoice, 3);
        p->FillPropertyList(&rows.list);
        EXPECT_FLOAT_EQ(p->GetReal("increments"), 6.0f);
    }
    // Speeds of five steps of the effects' own: shown by the least step not
    // below the value, stored as the step.
    {
        struct Step
        {
            int effectId;
            const char* var;
            int titleId;
            int value, shown, stored;
        };
        const Step steps[] = {
            {868, "cycle_speed", 2898, 3, 2, 4},   {868, "cycle_speed", 2898, 9, 4, 8},
            {869, "lastsubframe", 2991, 41, 0, 60}, {867, "effectspeed", 3003, 7, 1, 12},
            {875, "lastsubframe", 2898, 5, 2, 6},   {875, "lastsubframe", 2898, 4, 3, 4},
            {870, "lastsubframe", 2991, 20, 2, 20},
        };
        for (const Step& c : steps) {
            SCOPED_TRACE(std::string(c.var) + " " + std::to_string(c.value));
            auto p = Make(c.effectId);
            p->SetInt(c.var, c.value);
            ShownRows rows(*p);
            EXPECT_EQ(rows.Titled(c.titleId)->m_nChoice, c.shown);
            p->FillPropertyList(&rows.list);
            EXPECT_EQ(p->GetInt(c.var), c.stored);
        }
    }
    // Ticker Tape shows its left-to-right flag and its transparency inverted.
    {
        auto p = Make(868);
        ShownRows rows(*p);
        EXPECT_EQ(rows.Titled(2990)->m_nChoice, 0);
        EXPECT_EQ(rows.Titled(3053)->m_Value, CString("100"));
        rows.Titled(2990)->m_nChoice = 1;
        rows.Titled(3053)->m_Value = "30";
        p->FillPropertyList(&rows.list);
        EXPECT_EQ(p->GetInt("ltorlang"), 0);
        EXPECT_EQ(p->GetInt("tickerbox_alpha"), 70);
    }
    // Growing Mask: the degrees count only while "Rotate mask" is "yes".
    {
        auto p = Make(906);
        p->SetInt("rotate", 45);
        ShownRows rows(*p);
        EXPECT_EQ(rows.Titled(3134)->m_nChoice, 1);
        rows.Titled(3134)->m_nChoice = 0;
        p->FillPropertyList(&rows.list);
        EXPECT_EQ(p->GetInt("rotate"), 0);
    }
    // An empty list changes nothing.
    {
        auto p = Make(33122);
        p->SetReal("drag", 0.97f);
        CMotionScriptParmList empty;
        p->FillPropertyList(&empty);
        EXPECT_FLOAT_EQ(p->GetReal("drag"), 0.97f);
    }
}

TEST(TextEffectCards, NamesRandomOrderAndPlayerVersion)
{
    // Some effects need a player version whatever their engine.
    EXPECT_EQ(Make(984)->GetMinPlayerVersion(), 8);
    auto bars = Make(1013);
    EXPECT_EQ(bars->GetMinPlayerVersion(), 6);
    bars->SetInt("blend", 2);
    EXPECT_EQ(bars->GetMinPlayerVersion(), 8);
    auto spiral = Make(33137);
    EXPECT_EQ(spiral->m_name, CString("Spiral in"));   // no name string: its description
    CString shortName;
    Make(844)->GetShortName(shortName);
    EXPECT_EQ(shortName, CString("opposing motion"));
    EXPECT_TRUE(Make(849)->UsesRandomSubOrder());      // From a Distance: random by default
    EXPECT_FALSE(Make(850)->UsesRandomSubOrder());
    EXPECT_FALSE(Make(845)->UsesRandomSubOrder());     // Blinds has no order

    EngineFolder folder("versions");
    EXPECT_EQ(Make(33118)->GetEngineVersion(), 0);
    EXPECT_EQ(Make(33118)->GetMinPlayerVersion(), 5);
    folder.Write("Spin", "effect2.txt", "x = 1;");
    EXPECT_EQ(Make(33118)->GetEngineVersion(), 2);
    EXPECT_EQ(Make(33118)->GetMinPlayerVersion(), 6);
    folder.Write("Spin", "effect.txt", "x = 1;");
    EXPECT_EQ(Make(33118)->GetEngineVersion(), 1);
}

// ---------------------------------------------------------------------------
// The frame script

TEST(TextEffectScript, CountLineBlockAndEngineLines)
{
    TestDocument built;
    EngineFolder folder("assembly");
    auto spin = Make(33118);
    CString block;
    spin->WriteScriptVariables(block, 4);
    struct Case
    {
        const char* text;   // none: a shape
        int engine;
        const char* countLine;
    };
    const Case cases[] = {
        {"Hi you", 1, "numChar = 5"},
        {"a b\r\nc", 1, "numChar = 3"},
        {"a\tb", 1, "numChar = 3"},
        {"a\xE3\x80\x80" "b", 1, "numChar = 2"},
        {nullptr, 1, "numChar = 1"},
        {"Hi you", 2, "initial_wait = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "shape");
        std::unique_ptr<CShapeParent> pObject;
        if (c.text)
            pObject = std::make_unique<CShapeText>("t", c.text, nullptr, 20, 0);
        else
            pObject = std::make_unique<NSidedShape>("s", 1);
        spin->m_nEngineVersion = c.engine;
        for (const char* content : {"a();\r\nb();\r\n", "a();\nb();\n"}) {
            folder.Write("Spin", c.engine == 1 ? "effect.txt" : "effect2.txt", content);
            CString out;
            ASSERT_EQ(spin->WriteTextScript(pObject.get(), out, 4), 1);
            EXPECT_EQ(std::string(out.GetString()), std::string(c.countLine) + block.GetString() + "\r\na();\r\nb();");
        }
    }
    // An empty engine file: the block's last line end closes the script.
    folder.Write("Spin", "effect.txt", "");
    spin->m_nEngineVersion = 1;
    CString out;
    ASSERT_EQ(spin->WriteTextScript(nullptr, out, 4), 1);
    EXPECT_EQ(out, CString("numChar = 1") + block);
}

TEST(TextEffectScript, LongLinesAreKeptWhole)
{
    EngineFolder folder("long");
    const std::string longLine = "s = \"" + std::string(5000, 'x') + "\";";
    folder.Write("Spin", "effect.txt", longLine + "\nt = 1;");
    auto spin = Make(33118);
    spin->m_nEngineVersion = 1;
    CString out;
    ASSERT_EQ(spin->WriteShapeScript(out, 0), 1);
    const std::string script = out.GetString();
    EXPECT_EQ(script.substr(script.size() - longLine.size() - 8), longLine + "\r\nt = 1;");
}

TEST(TextEffectScript, AMissingEngineFileIsNamedAndNothingIsBuilt)
{
    TestDocument built;
    EngineFolder folder("missing");
    auto spin = Make(33118);
    spin->m_nEngineVersion = 1;
    CString out;
    Messages().Clear();
    EXPECT_EQ(spin->WriteTextScript(nullptr, out, 4), 0);
    const std::string message = Messages().Last().str();
    EXPECT_EQ(message.rfind("Could not open the file ", 0), 0u) << message;
    EXPECT_NE(message.find("Motion Scripts/Spin/effect.txt"), std::string::npos) << message;
    EXPECT_EQ(out.Find("numChar = 1"), 0);

    // With no engine file at all the clip is refused at once.
    Messages().Clear();
    float x = 0, y = 0;
    auto* pText = new CShapeText("t", "Hi", nullptr, 20, 0);
    built.doc->AddShapeParent(pText);
    EXPECT_EQ(spin->BuildTextEffectClip(built.doc->GetMainMovie(), pText, &x, &y, 0, 0, nullptr), nullptr);
    EXPECT_EQ(Messages().Last().str(), "Effect uses undefined motion script engine");
}

TEST(TextEffectScript, TheEngineDiffersOnlyInTheRandomOrderLine)
{
    auto a = Make(842);
    auto b = Make(849);
    a->SetInt("sub_order", 3);
    b->SetInt("sub_order", 14);
    b->SetInt("lastsubframe", 30);
    CString ea, eb;
    a->WriteEngineScript(ea);
    b->WriteEngineScript(eb);
    const auto la = SplitLines(ea.GetString());
    const auto lb = SplitLines(eb.GetString());
    ASSERT_EQ(la.size(), lb.size());
    int differing = 0;
    for (size_t i = 0; i < la.size(); ++i) {
        if (la[i] == lb[i])
            continue;
        ++differing;
        EXPECT_EQ(la[i].substr(la[i].size() - 4), ": 1;");
        EXPECT_EQ(lb[i].substr(lb[i].size() - 14), "Math.random();");
    }
    EXPECT_EQ(differing, 1);
    EXPECT_EQ(la.front(), "");   // ends the engine file's last line
    EXPECT_EQ(la.back(), "// " + std::string(40, '*'));
}

// The shipped engine files, each with its effect's script, compile with the
// program's ActionScript compiler.
TEST(TextEffectScript, ShippedEnginesCompile)
{
    TestDocument built;
    EngineFolder folder("shipped");
    folder.UseShipped();
    int engines = 0;
    for (const QxTextEffectCard& card : QxTextEffectCards()) {
        CByCharAS effect(card);
        effect.m_nEngineVersion = effect.GetEngineVersion();
        if (effect.m_nEngineVersion == 0)
            continue;
        SCOPED_TRACE(card.className);
        ++engines;
        CString script;
        CShapeText text("t", "Hi", nullptr, 20, 0);
        ASSERT_EQ(effect.WriteTextScript(&text, script, 4), 1);
        if (effect.m_nEngineVersion == 2)
            effect.WriteEngineScript(script);
        CScriptContext context;
        context.nVersion = 8;
        context.nSourceVersion = 8;
        context.nDocumentVersion = 8;
        CSwfActionBuffer out;
        CActionScriptCompiler compiler;
        Messages().Clear();
        EXPECT_EQ(compiler.CompileActions(script, context, out), 1) << Messages().Last();
        EXPECT_FALSE(out.HasGenerationError());
        // The engine animates with the effect's own settings: each one that
        // the generated frame scripts and engine do not take care of is
        // read by the engine file.
        CString folder = AfxLoadStringOr(card.folderId, "");
        folder.Replace('\\', '/');
        std::ifstream file(std::string(QX_SOURCE_DIR "/resources/program/") + folder.GetString()
                           + (effect.m_nEngineVersion == 1 ? "/effect.txt" : "/effect2.txt"));
        std::stringstream engine;
        engine << file.rdbuf();
        const std::string lines = engine.str();
        static const std::set<std::string> common = {"delay",     "loop",      "loopDelay",   "waitCharEnd",
                                                     "random",    "reverse",   "sub_delay",   "sub_order",
                                                     "glow_delay", "glow_factor", "loop_delay", "initial_wait"};
        const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
        for (const QxTextSetting& s : card.settings) {
            if (common.count(s.var))
                continue;
            bool found = false;
            for (size_t at = lines.find(s.var); at != std::string::npos && !found; at = lines.find(s.var, at + 1))
                found = (at == 0 || !isName(lines[at - 1])) && !isName(lines[at + std::strlen(s.var)]);
            EXPECT_TRUE(found) << s.var;
        }
    }
    // Every engine file shipped belongs to an effect and was compiled.
    int shipped = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QX_SOURCE_DIR
                                                                           "/resources/program/Motion Scripts"))
        shipped += entry.path().filename() == "effect.txt" || entry.path().filename() == "effect2.txt";
    EXPECT_EQ(engines, shipped);
    EXPECT_GE(engines, 2);
}

// ---------------------------------------------------------------------------
// The clips

class TextEffectClips : public ::testing::Test
{
protected:
    TestDocument built;
    CZivDoc& doc = *built.doc;
    CAs3BuildState docState{doc};
    CShapeFont* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
    EngineFolder folder{"clips"};

    void SetUp() override
    {
        Messages().Clear();
        doc.AddFont(pFont);
        folder.Write("Spin", "effect.txt", "mcN = \"letter\";");
        folder.Write("Float to Center", "effect2.txt", "function main_init(mc){}");
    }
    CShapeText* AddText(const CString& text)
    {
        LOGFONT logFont = QxDesignLogFont(*pFont);
        EXPECT_TRUE(QxCreateGlyphs(&doc, logFont, pFont, text, 0));
        auto* pText = new CShapeText(text, text, pFont, 40, 0);
        pText->AssignNextLevelIn(doc.GetCurrentMovie());
        doc.AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(10, 20, 30), 0, 0, 1);
        EXPECT_TRUE(doc.GetKeyFrame(0)->AddShape(pShape));
        return pText;
    }
    static std::vector<std::string> ClipNames(CZivMovie* pMovie, int frame)
    {
        std::vector<std::string> names;
        CKeyFrame* pFrame = pMovie->GetKeyFrame(frame);
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            {
            CString name;
            pFrame->GetShape(i)->GetParentShape()->GetName(name);
            names.push_back(name.GetString());
        }
        return names;
    }
    static CString FrameScript(CZivMovie* pMovie, int frame)
    {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(frame);
        if (pFrame->GetActionCount() == 0)
            return CString();
        auto* pAction = dynamic_cast<CActionScripting*>(pFrame->GetAction(0));
        CString script;
        if (pAction)
            pAction->GetScriptText(script);
        return script;
    }
};

TEST_F(TextEffectClips, HiOnEngineOneIsSevenFramesOfTwoLetterClips)
{
    CShapeText* pText = AddText("Hi");
    auto spin = Make(33118);
    doc.SetModifiedFlag(FALSE);
    float x = -1, y = -1;
    std::unique_ptr<CShapeParent> pClip(spin->BuildTextEffectClip(doc.GetMainMovie(), pText, &x, &y, RGB(1, 2, 3), 30,
                                                                  nullptr));
    ASSERT_NE(pClip, nullptr) << Messages().Last();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    CZivMovie* pMovie = pClip->GetClipMovie();
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(pMovie->GetKeyFrame(k)->GetTweenCount(), 0);
        EXPECT_EQ(ClipNames(pMovie, k), (std::vector<std::string>{"letter0", "letter1"})) << k;
    }
    CString label;
    pMovie->GetKeyFrame(6)->GetName(label);
    EXPECT_EQ(label, CString("end"));
    EXPECT_EQ(FrameScript(pMovie, 0).Find("numChar = 2\r\n"), 0);
    EXPECT_EQ(FrameScript(pMovie, 1), CString("i = 0;\r\nnow = getTimer();\r\nloopNow = 0;\r\n"));
    // A letter clip: six frames around the inner clip holding its letter.
    CShapeParent* pLetter = pMovie->GetKeyFrame(0)->GetShape(1)->GetParentShape();
    CZivMovie* pLetterMovie = pLetter->GetClipMovie();
    ASSERT_EQ(pLetterMovie->GetKeyFrameCount(), 6);
    EXPECT_EQ(FrameScript(pLetterMovie, 3), CString("doEffect();\r\n"));
    CShapeParent* pInner = pLetterMovie->GetKeyFrame(0)->GetShape(0)->GetParentShape();
    CString innerName;
    pInner->GetName(innerName);
    EXPECT_EQ(innerName, CString("letter"));
    ShapeByFrame* pPiece = pInner->GetClipMovie()->GetKeyFrame(0)->GetShape(0);
    CString letter;
    pPiece->GetParentShape()->GetText(letter);
    EXPECT_EQ(letter, CString("i"));
    EXPECT_EQ(pPiece->GetBodyColor(), RGB(1, 2, 3));
    EXPECT_EQ(pPiece->GetBodyTransparency(), 30);
    // "i" stands right of "H".
    EXPECT_GT(pMovie->GetKeyFrame(0)->GetShape(1)->GetX(), pMovie->GetKeyFrame(0)->GetShape(0)->GetX());
}

TEST_F(TextEffectClips, EngineTwoNumbersEveryCharacterAndLeavesNoClipForBlanks)
{
    CShapeText* pText = AddText("a b");
    auto fl = Make(842);
    float x = 0, y = 0;
    std::unique_ptr<CShapeParent> pClip(fl->BuildTextEffectClip(doc.GetMainMovie(), pText, &x, &y, 0, 0, nullptr));
    ASSERT_NE(pClip, nullptr) << Messages().Last();
    CZivMovie* pMovie = pClip->GetClipMovie();
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 1);
    EXPECT_EQ(ClipNames(pMovie, 0), (std::vector<std::string>{"main"}));
    CZivMovie* pMain = pMovie->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetClipMovie();
    EXPECT_EQ(ClipNames(pMain, 0), (std::vector<std::string>{"sub1", "sub3"}));
    const CString script = FrameScript(pMovie, 0);
    EXPECT_EQ(script.Find("initial_wait = 0\r\n$padding = 4;"), 0);
    EXPECT_GT(script.Find("function main_init(mc){}\r\n//*"), 0);

    // Line breaks: the running count before each, and the line height.
    CShapeText* pTwo = AddText("ab\nc");
    std::unique_ptr<CShapeParent> pSecond(fl->BuildTextEffectClip(doc.GetMainMovie(), pTwo, &x, &y, 0, 0, nullptr));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(fl->m_strLineBreaks, CString("2"));
    EXPECT_FALSE(fl->m_strLineSpacing.IsEmpty());
    CZivMovie* pMain2 = pSecond->GetClipMovie()->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetClipMovie();
    EXPECT_EQ(ClipNames(pMain2, 0), (std::vector<std::string>{"sub1", "sub2", "sub3"}));
    EXPECT_EQ(FrameScript(pSecond->GetClipMovie(), 0).Find("initial_wait = 0\r\n$padding = 8;"), 0);
}

// The letters of a text of several lines are written with the wider bounds
// of such a text, on both engines; those of a one-line text are not.
TEST_F(TextEffectClips, LettersOfATextOfSeveralLinesTakeItsWiderBounds)
{
    struct Case
    {
        const char* text;
        int effectId;
        BOOL bWide;
    };
    const Case cases[] = {{"ab\nc", 842, TRUE}, {"ab\nc", 33118, TRUE}, {"a b", 842, FALSE}, {"ab", 33118, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.effectId));
        auto effect = Make(c.effectId);
        float x = 0, y = 0;
        std::unique_ptr<CShapeParent> pClip(
            effect->BuildTextEffectClip(doc.GetMainMovie(), AddText(c.text), &x, &y, 0, 0, nullptr));
        ASSERT_NE(pClip, nullptr) << Messages().Last();
        // Every letter text below the clip, at any depth.
        int letters = 0;
        std::vector<CZivMovie*> movies{pClip->GetClipMovie()};
        while (!movies.empty()) {
            CZivMovie* pMovie = movies.back();
            movies.pop_back();
            for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
                CShapeParent* p = pMovie->GetShapeParent(i);
                if (auto* pLetter = dynamic_cast<CShapeText*>(p)) {
                    ++letters;
                    EXPECT_EQ(c.bWide, pLetter->m_bWideBounds);
                } else if (p->GetClipMovie()) {
                    movies.push_back(p->GetClipMovie());
                }
            }
        }
        EXPECT_GE(letters, 2);
    }
}

TEST_F(TextEffectClips, ALeadingBlankMovesTheClipNotTheLetters)
{
    auto spin = Make(33118);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::unique_ptr<CShapeParent> plain(spin->BuildTextEffectClip(doc.GetMainMovie(), AddText("ab"), &x0, &y0, 0,
                                                                  0, nullptr));
    std::unique_ptr<CShapeParent> led(spin->BuildTextEffectClip(doc.GetMainMovie(), AddText(" ab"), &x1, &y1, 0, 0,
                                                                nullptr));
    ASSERT_TRUE(plain && led);
    EXPECT_EQ(x0, 0.0f);
    EXPECT_GT(x1, 0.0f);
    EXPECT_EQ(ClipNames(led->GetClipMovie(), 0), (std::vector<std::string>{"letter0", "letter1"}));
}

TEST_F(TextEffectClips, AShapeIsBorrowedAndOutlivesItsClip)
{
    for (int engine : {1, 2}) {
        SCOPED_TRACE(engine);
        if (engine == 2)
            folder.Remove("Spin", "effect.txt"), folder.Write("Spin", "effect2.txt", "x = 1;");
        auto* pRect = new NSidedShape("box", 1);
        pRect->AssignNextLevelIn(doc.GetCurrentMovie());
        doc.AddShapeParent(pRect);
        auto* pShape = new NSidedByFrame(pRect, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(100);
        pShape->SetYTranslate(50);
        ASSERT_TRUE(doc.GetKeyFrame(0)->AddShape(pShape));
        const int uses = pRect->GetRefCount();
        auto spin = Make(33118);
        float x = -1, y = -1;
        std::unique_ptr<CShapeParent> pClip(spin->BuildTextEffectClip(doc.GetMainMovie(), pRect, &x, &y, 0, 0,
                                                                      pShape));
        ASSERT_NE(pClip, nullptr) << Messages().Last();
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_EQ(FrameScript(pClip->GetClipMovie(), 0).Find(engine == 1 ? "numChar = 1\r\n" : "initial_wait = 0\r\n"),
                  0);
        pClip.reset();
        // The shape and its object stay the author's.
        EXPECT_EQ(doc.GetKeyFrame(0)->GetShape(doc.GetKeyFrame(0)->GetShapeCount() - 1), pShape);
        EXPECT_EQ(pShape->GetParentShape(), pRect);
        EXPECT_EQ(pRect->GetRefCount(), uses);
    }
}

// Particles draws its own particles in the colour of the object it plays
// on, a text or another shape (200, 16, 32 is 0xc81020): the line follows
// the variable block. An engine that draws nothing of its own gets none.
TEST_F(TextEffectClips, ParticlesTakeTheColourOfTheirObject)
{
    folder.Write("Particles", "effect2.txt", "p.beginFill($text_color, 100);");
    auto* pRect = new NSidedShape("box", 1);
    pRect->AssignNextLevelIn(doc.GetCurrentMovie());
    doc.AddShapeParent(pRect);
    auto* pShape = new NSidedByFrame(pRect, RGB(200, 16, 32), 1, RGB(0, 0, 0), 1);
    for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
        pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
    ASSERT_TRUE(doc.GetKeyFrame(0)->AddShape(pShape));
    CShapeParent* const objects[] = {AddText("ab"), pRect};
    for (CShapeParent* pObject : objects) {
        SCOPED_TRACE(pObject == pRect ? "shape" : "text");
        auto particles = Make(938);
        float x = 0, y = 0;
        std::unique_ptr<CShapeParent> pClip(particles->BuildTextEffectClip(
            doc.GetMainMovie(), pObject, &x, &y, RGB(200, 16, 32), 0, pObject == pRect ? pShape : nullptr));
        ASSERT_NE(pClip, nullptr) << Messages().Last();
        const CString script = FrameScript(pClip->GetClipMovie(), 0);
        const int at = script.Find("mp_scale = 64;\r\n$text_color = 13111328;\r\n");
        EXPECT_GT(at, 0) << script;
        EXPECT_GT(script.Find("p.beginFill($text_color, 100);"), at);
    }
    auto fl = Make(842);
    float x = 0, y = 0;
    std::unique_ptr<CShapeParent> pClip(fl->BuildTextEffectClip(doc.GetMainMovie(), AddText("cd"), &x, &y,
                                                                RGB(200, 16, 32), 0, nullptr));
    ASSERT_NE(pClip, nullptr);
    EXPECT_EQ(FrameScript(pClip->GetClipMovie(), 0).Find("$text_color"), -1);
}

// The clips of an ActionScript 3 motion script: "main__" n holds one
// "sub__" n "_" j per letter, j counting letters and blanks from 1; a
// blank's advance before the first letter moves the clip; a character the
// font has no glyph for gets no clip and takes no room.
TEST_F(TextEffectClips, ScriptClipsNumberLettersAndBlanksByTheirPlace)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> subs;
        const char* lineStarts;
    };
    const Case cases[] = {
        {"ab", {"sub__7_1", "sub__7_2"}, ""},
        {" a", {"sub__7_2"}, ""},
        {"a b", {"sub__7_1", "sub__7_3"}, ""},
        {"ab\nc", {"sub__7_1", "sub__7_2", "sub__7_3"}, "2"},
        {"a'", {"sub__7_1", "sub__7_2"}, ""},
        {"a\xE2\x98\x83" "b", {"sub__7_1", "sub__7_3"}, ""},   // no glyph for the snowman
    };
    AddText("ab c'");   // the glyphs of these characters only
    float plainGap = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        docState.m_AS3GivenInstanceNames.RemoveAll();
        auto* pText = new CShapeText(c.text, c.text, pFont, 40, 0);
        pText->AssignNextLevelIn(doc.GetCurrentMovie());
        doc.AddShapeParent(pText);
        CMotionScriptAS3Parameters script("Bounce");
        script.m_nClipNumber = 7;
        doc.SetModifiedFlag(FALSE);
        float x = -1, y = -1;
        std::unique_ptr<CShapeParent> pClip(
            script.BuildTextEffectClip(doc.GetMainMovie(), pText, &x, &y, RGB(1, 2, 3), 0, nullptr));
        ASSERT_NE(pClip, nullptr);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(script.m_nEngineVersion, 3);
        EXPECT_STREQ(script.m_strLineStarts, c.lineStarts);
        CString outer;
        pClip->GetName(outer);
        EXPECT_EQ(outer.Left(2), CString("mc"));
        CZivMovie* pMovie = pClip->GetClipMovie();
        ASSERT_EQ(pMovie->GetKeyFrameCount(), 1);
        ASSERT_EQ(ClipNames(pMovie, 0), (std::vector<std::string>{"main__7"}));
        ASSERT_EQ(docState.m_AS3GivenInstanceNames.GetSize(), 1);
        EXPECT_STREQ(docState.m_AS3GivenInstanceNames[0], "main__7");
        CZivMovie* pMain = pMovie->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetClipMovie();
        EXPECT_EQ(ClipNames(pMain, 0), c.subs);
        CKeyFrame* pSubs = pMain->GetKeyFrame(0);
        const bool bLeadingBlank = c.text[0] == ' ';
        EXPECT_EQ(x > 0.0f, bLeadingBlank);
        if (std::string(c.text) == "ab\nc") {
            // The third letter stands a line lower than the first.
            EXPECT_GT(pSubs->GetShape(2)->GetY() - pSubs->GetShape(0)->GetY(), 30.0f);
            EXPECT_FALSE(script.m_strLineHeight.IsEmpty());
        }
        if (std::string(c.text) == "a'") {
            ShapeByFrame* pQuote = pSubs->GetShape(1)->GetParentShape()->GetClipMovie()->GetKeyFrame(0)->GetShape(0);
            CString name;
            pQuote->GetParentShape()->GetName(name);
            EXPECT_STREQ(name, "single quote");
            EXPECT_EQ(pQuote->GetBodyColor(), RGB(1, 2, 3));
        }
        if (c.subs.size() == 2 && std::string(c.text) != "a'") {
            // A blank between two letters widens their gap; a character
            // without a glyph takes no room.
            const float gap = pSubs->GetShape(1)->GetX() - pSubs->GetShape(0)->GetX();
            if (std::string(c.text) == "ab")
                plainGap = gap;
            else if (std::string(c.text) == "a b")
                EXPECT_GT(gap, plainGap + 5.0f);
            else
                EXPECT_NEAR(gap, plainGap, 0.5f);
        }
    }
}

// Another shape: a copy of it, moved to the origin, in "sub__" n "_1"; the
// author's shape keeps its place and its object outlives the clip.
TEST_F(TextEffectClips, AScriptClipOfAShapeHoldsACopyOfIt)
{
    auto* pRect = new NSidedShape("box", 1);
    pRect->AssignNextLevelIn(doc.GetCurrentMovie());
    doc.AddShapeParent(pRect);
    auto* pShape = new NSidedByFrame(pRect, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
    for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 20}, {0, 20}})
        pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
    pShape->SetXTranslate(100);
    pShape->SetYTranslate(50);
    ASSERT_TRUE(doc.GetKeyFrame(0)->AddShape(pShape));
    const int uses = pRect->GetRefCount();
    CMotionScriptAS3Parameters script("Bounce");
    script.m_nClipNumber = 3;
    float x = -1, y = -1;
    std::unique_ptr<CShapeParent> pClip(script.BuildTextEffectClip(doc.GetMainMovie(), pRect, &x, &y, 0, 0, pShape));
    ASSERT_NE(pClip, nullptr);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    CZivMovie* pMain = pClip->GetClipMovie()->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetClipMovie();
    ASSERT_EQ(ClipNames(pMain, 0), (std::vector<std::string>{"sub__3_1"}));
    ShapeByFrame* pCopy = pMain->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetClipMovie()->GetKeyFrame(0)->GetShape(0);
    EXPECT_NE(pCopy, pShape);
    EXPECT_EQ(pCopy->GetParentShape(), pRect);
    float l = 0, t = 0, r = 0, b = 0;
    pCopy->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_NEAR((l + r) / 2, 0.0f, 1.0f);
    EXPECT_NEAR((t + b) / 2, 0.0f, 1.0f);
    EXPECT_EQ(pShape->GetX(), 100.0f);
    EXPECT_EQ(pShape->GetY(), 50.0f);
    pClip.reset();
    EXPECT_EQ(doc.GetKeyFrame(0)->GetShape(doc.GetKeyFrame(0)->GetShapeCount() - 1), pShape);
    EXPECT_EQ(pRect->GetRefCount(), uses);
}
