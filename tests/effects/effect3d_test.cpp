// The 3D effects: the common settings and their record, the ready-made
// kinds' defaults, rows, script variables and records, copies, and the
// loading of damaged or old records.
#include "effects/3d/Builtin3dEffect.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "file/ZivTagStream.h"
#include "support/MessageLog.h"
#include "effects/ShownRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace effect3dtest {

// Creation goes through the factory by name id, the same number the effect later carries in
// m_nIdentifier. The null check is an EXPECT and does not stop the test, so an unknown id is
// reported here and the null pointer still goes back to a caller that will dereference it. The id
// is streamed into the message to show which table entry failed.
std::unique_ptr<CBuiltIn3dEffect> Make(UINT nameId)
{
    std::unique_ptr<CBuiltIn3dEffect> p(CBuiltIn3dEffect::Create(nameId));
    EXPECT_NE(p, nullptr) << nameId;
    return p;
}

// The whole record as text, class tag line first and "\r\n" after each line, so tests can compare
// it as one string or cut a line out and replace it. Each call has a context of its own, so no
// state passes from one saved record to the next.
std::string SaveRecord(CEffect& effect)
{
    ZivRecordContext context;
    std::ostringstream text;
    ZivOutStream out(text, context);
    EXPECT_EQ(effect.Save(out, nullptr), 1);
    return text.str();
}

// Reads a record whose tag line comes first, from a file of the version;
// the next line after the record goes to *pRest.
int LoadRecord(CEffect& effect, const std::string& record, int version = kZivFileVersion,
               std::string* pRest = nullptr)
{
    ZivRecordContext context;
    // The version sits in the context, not in the record text, so the same saved text can be read
    // as if it came from an older file.
    context.m_FileVersion = version;
    std::istringstream text(record);
    ZivInStream in(text, context);
    char line[kZivLineLimit];
    // Load expects its caller to have read the class tag line already and gets it as an argument;
    // reading therefore goes on at the line behind the tag.
    in.ReadLine(line);
    const int result = effect.Load(in, nullptr, line);
    // One more line is read after Load returns. It shows exactly where Load stopped: a pair too
    // many or too few read would change this line.
    if (pRest) {
        in.ReadLine(line);
        *pRest = line;
    }
    return result;
}

// Builds the expected text of a record. The last line also gets its "\r\n", as in the saved text,
// so the result can be compared whole with SaveRecord or fed to LoadRecord.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The common record of a new effect, after the class tag.
const std::vector<std::string> kDefaultCommon = {"$nf$", "50",  "$lo$", "1",   "$fl$", "200", "$t$",  "20",
                                                 "$lt$", "0",   "$pa$", "37",  "$lx$", "0",   "$ly$", "276",
                                                 "$lz$", "155", "$ms$", "1",   "$hf$", "0"};

// The ids of the rows in the order the effect builds them. Rows left from an earlier build are
// deleted first, because BuildParameters appends to what is there.
std::vector<int> RowTitles(CEffect& effect)
{
    effect.DeleteParameters();
    effect.BuildParameters();
    std::vector<int> titles;
    for (int i = 0; i < effect.GetParameterCount(); ++i)
        titles.push_back(static_cast<int>(effect.GetParameter(i)->GetId()));
    return titles;
}

// The base block of rows from focal length to hue cycles.
const std::vector<int> kBaseBlock = {3587, 3588, 3589, 3604, 3590, 3591, 3592, 3593, 3605};
// Takes the head by value, so the shared base block is copied behind it and stays unchanged for
// the next table entry.
std::vector<int> Join(std::vector<int> head, const std::vector<int>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}
// Works on a copy of the block; the remaining ids keep their order, which the row comparison
// depends on.
std::vector<int> Without(std::vector<int> v, int id)
{
    v.erase(std::remove(v.begin(), v.end(), id), v.end());
    return v;
}

// Walks the whole catalogue of cards: 43 scripted kinds and one plain kind make the 44, and the 5
// user slots come on top, 49 cards in all. Each card must be reachable by its record tag and have
// a name and a script folder.
TEST(Effect3dCatalogue, FortyFourKindsAndFiveSlotsEachOnce)
{
    // insert().second is false for something already in the set, so each insertion below doubles
    // as the check for duplicates.
    std::set<std::string> tags, classes;
    std::set<UINT> names;
    int scripted = 0, slots = 0, plain = 0;
    for (const Qx3dEffectCard& card : Qx3dEffectCards()) {
        SCOPED_TRACE(card.className);
        EXPECT_TRUE(tags.insert(card.recordTag).second);
        EXPECT_TRUE(classes.insert(card.className).second);
        EXPECT_TRUE(names.insert(card.nameId).second);
        std::unique_ptr<CBuiltIn3dEffect> p(CBuiltIn3dEffect::CreateForTag(card.recordTag));
        ASSERT_NE(p, nullptr);
        CString name, folder = p->GetScriptFolder();
        p->GetDescription(name);
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_EQ(folder.Left(11), CString("3D Scripts\\"));
        // Each comparison adds 1 or 0, so a card raises just the counter of its own kind.
        scripted += card.kind == Qx3dCardKind::Scripted;
        slots += card.kind == Qx3dCardKind::UserSlot;
        plain += card.kind == Qx3dCardKind::Plain;
        // Every own value that has a row starts inside it, and tags are unique in the record.
        std::set<std::string> own;
        for (const Qx3dValue& v : card.values) {
            EXPECT_TRUE(own.insert(v.tag).second) << v.tag;
            EXPECT_GE(v.def, v.minimum) << v.tag;
            EXPECT_LE(v.def, v.maximum) << v.tag;
        }
    }
    EXPECT_EQ(scripted, 43);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(slots, 5);
    EXPECT_EQ(CBuiltIn3dEffect::Create(12345), nullptr);
    // Tossing's tag is "$ts3d$"; a shorter tag that merely resembles it must find no card, so the
    // lookup has to compare whole tags.
    EXPECT_EQ(CBuiltIn3dEffect::CreateForTag("$ts$"), nullptr);
}

// The folder cannot be worked out from the name: "Roll Over" lives in "Newton", "T-Birds" in
// "Tbirds", and the slot "My 3D Effect 2" in "My Scripts\3D Script 2". The short name is the name
// in lower case.
TEST(Effect3dCatalogue, NamesAndFolders)
{
    struct Case
    {
        UINT id;
        const char* name;
        const char* shortName;
        const char* folder;
    };
    const Case cases[] = {
        {3577, "Tossing", "tossing", "3D Scripts\\Tossing"},
        {3579, "Tumbling In", "tumbling in", "3D Scripts\\Tumbling In"},
        {6042, "Roll Over", "roll over", "3D Scripts\\Newton"},
        {991, "Test 3D", "test 3d", "3D Scripts\\Test"},
        {6056, "Interlace", "interlace", "3D Scripts\\Interlace"},
        {6079, "T-Birds", "t-birds", "3D Scripts\\Tbirds"},
        {6015, "My 3D Effect 2", "my 3d effect 2", "3D Scripts\\My Scripts\\3D Script 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Make(c.id);
        CString name, shortName;
        p->GetDescription(name);
        p->GetShortName(shortName);
        EXPECT_EQ(name, CString(c.name));
        EXPECT_EQ(shortName, CString(c.shortName));
        EXPECT_EQ(p->GetScriptFolder(), CString(c.folder));
        EXPECT_EQ(p->m_nIdentifier, static_cast<int>(c.id));
    }
}

// Kinds start from the base's settings and change some of them. Test 3D and the user slot show the
// base unchanged: looping, 50 frames, focal length 200, thickness 20. Line thickness, point
// removal distance and the player version have no column because they are the same for all cases.
TEST(Effect3dCatalogue, NewEffectsStartWithTheirCommonSettings)
{
    struct Case
    {
        UINT id;
        int loop, frames, focal, thickness, ambient, lx, ly, lz;
        float hue;
    };
    const Case cases[] = {
        {3577, 0, 40, 200, 10, 37, 0, 276, 155, 0.0f},   // Tossing
        {3579, 0, 50, 200, 10, 37, 0, 276, 155, 0.0f},   // Tumbling In keeps 50 frames
        {6022, 1, 50, 200, 10, 37, 0, 276, 155, 0.0f},   // Boomerang keeps looping
        {991, 1, 50, 200, 20, 37, 0, 276, 155, 0.0f},    // Test 3D: the base's defaults
        {6054, 0, 30, 300, 20, 37, 0, 276, 155, 0.3f},   // Disco Lights
        {6055, 1, 60, 300, 10, 37, 0, 276, 155, 0.0f},   // Dragon
        {6057, 0, 30, 200, 10, 37, 20, 0, 0, 0.0f},      // Light Beam
        {6070, 0, 50, 200, 10, 37, 150, 180, 180, 0.0f}, // Highway
        {6073, 0, 50, 200, 10, 30, 150, 180, 180, 0.0f}, // Retroscope
        {6076, 0, 50, 200, 16, 30, 150, 180, 180, 0.0f}, // Roll In
        {6068, 0, 40, 200, 20, 37, 0, 276, 155, 0.0f},   // Bullet
        {6014, 1, 50, 200, 20, 37, 0, 276, 155, 0.0f},   // a user slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto p = Make(c.id);
        EXPECT_EQ(p->GetLoop(), c.loop);
        EXPECT_EQ(p->IsLooping(), c.loop == 1);
        EXPECT_EQ(p->GetFrameCount(), c.frames);
        EXPECT_EQ(p->GetFocalLength(), c.focal);
        EXPECT_EQ(p->GetThickness(), c.thickness);
        EXPECT_EQ(p->GetLineThickness(), 0);
        EXPECT_EQ(p->GetPercentAmbient(), c.ambient);
        EXPECT_EQ(p->GetLightAngleX(), c.lx);
        EXPECT_EQ(p->GetLightAngleY(), c.ly);
        EXPECT_EQ(p->GetLightAngleZ(), c.lz);
        EXPECT_EQ(p->GetPointRemovalDistance(), 1);
        EXPECT_FLOAT_EQ(p->GetHueCycles(), c.hue);
        EXPECT_EQ(p->GetMinPlayerVersion(), 6);
        EXPECT_TRUE(p->Is3dEffect());
        EXPECT_FALSE(p->IsMotionScript());
    }
}

// Compares whole lists of title ids, so a row that is missing, added or moved fails. Most kinds
// have loop, their reverse and direction rows and the frames first, then their own values, then
// the nine rows of the base block; the table holds the exceptions.
TEST(Effect3dCatalogue, RowsInTheirOrder)
{
    struct Case
    {
        UINT id;
        std::vector<int> titles;
    };
    const Case cases[] = {
        // Tossing: the head, its own rows, the base block.
        {3577, Join({2903, 2990, 2993, 3583, 3584, 3585, 3586}, kBaseBlock)},
        // Boomerang: no direction row; the frames follow "Reverse effect".
        {6022, Join({2903, 2990, 3583, 3584, 3598}, kBaseBlock)},
        // Krazy's second row is "Finish with original alignment".
        {6029, Join({2903, 3624, 2993, 3583, 3044, 3598}, kBaseBlock)},
        // Ascension: "Descend".
        {6052, Join({2903, 3718, 2993, 3583, 3586, 3230, 3598}, kBaseBlock)},
        // Disco Lights: "Alternate" before "Use scaling", no thickness row.
        {6054, Join({2903, 2990, 2993, 3583, 3723, 3724, 3725, 3598}, Without(kBaseBlock, 3588))},
        // Dragon: no direction, "Invert wave" last.
        {6055, Join({2903, 2990, 3583, 3726, 3720, 3722, 3727, 3735}, kBaseBlock)},
        // Interlace: no focal length row.
        {6056, Join({2903, 2990, 2993, 3583, 3584, 3728, 3729, 3598}, Without(kBaseBlock, 3587))},
        {6058, Join({2903, 2990, 2993, 3583, 3726, 3720, 3722, 3721, 3736}, kBaseBlock)},
        {6060, Join({2903, 2990, 2993, 3583, 3733, 3734, 3598}, kBaseBlock)},
        {6062, Join({2903, 2990, 2993, 3583, 3729, 3230}, kBaseBlock)},
        // Badge: "Strength" before scaling and transparency.
        {6067, Join({2903, 2990, 2993, 3583, 3584, 3597, 3758, 3598, 3230}, kBaseBlock)},
        {6070, Join({2903, 2990, 2993, 3583, 3597, 3598, 3230}, Without(kBaseBlock, 3588))},
        {6076, Join({2903, 2990, 2993, 3583, 3584, 3597, 3598, 3230}, Without(kBaseBlock, 3587))},
        // Test 3D and the user slots have none.
        {991, {}},
        {6018, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto p = Make(c.id);
        EXPECT_EQ(RowTitles(*p), c.titles);
        // The effect's own answer about having rows must agree with the rows actually built,
        // including the kinds that build none.
        EXPECT_EQ(p->HasParameters(), !c.titles.empty());
    }
    // Building again without deleting appends a second full set.
    auto p = Make(3577);
    p->BuildParameters();
    p->BuildParameters();
    // Tossing has seven rows of its own in front of the nine of the base block, 16 in all, so two
    // builds without a delete give 32.
    EXPECT_EQ(p->GetParameterCount(), 32);
}

// Loop, frames and the nine base rows make 11 rows; the own values come on top. Tossing's five
// give 16, for example. Disco Lights has six own values but lacks the thickness row, so it is also
// listed under 16.
TEST(Effect3dCatalogue, RowCountsOfEveryScriptedKind)
{
    // Four own values give 15 rows; Boomerang's three 14 (it has no
    // direction); a missing base row one less.
    const std::vector<std::pair<int, std::vector<UINT>>> counts = {
        {14, {6022, 6057}},
        {15, {6029, 6040, 6020, 6025, 6041, 6061, 6062, 6071, 6074, 6075, 6079, 6070}},
        {16, {3577, 3579, 3581, 6028, 6034, 6035, 6042, 6044, 6038, 6039, 6021, 6052, 6059, 6060, 6068, 6069, 6072,
              6076, 6077, 6078, 6054, 6056}},
        {17, {6066, 6073, 6080, 6055}},
        {18, {6067, 6058}},
        {19, {6053}},
    };
    // Counts the ids checked, so that a kind dropped from the table is noticed at the end: 2 + 12
    // + 22 + 4 + 2 + 1 = 43 scripted kinds.
    size_t seen = 0;
    for (const auto& [rows, ids] : counts)
        for (UINT id : ids) {
            SCOPED_TRACE(id);
            auto p = Make(id);
            EXPECT_EQ(RowTitles(*p).size(), static_cast<size_t>(rows));
            ++seen;
        }
    EXPECT_EQ(seen + 1, 44u);   // and Test 3D, which has none
}

// The row offers five orders, numbered 0 to 4. A stored value outside them, such as 5, 7 or -1, is
// shown as the first order, "left to right", and not as the nearest one.
TEST(Effect3dCatalogue, DirectionRowShowsFiveOrders)
{
    const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {4, 4}, {5, 0}, {-1, 0}, {7, 0}};
    for (const auto& [value, shown] : cases) {
        SCOPED_TRACE(value);
        auto p = Make(3577);
        // Set before the rows are made, so that the choice shown comes from this value. SetValue
        // itself takes numbers outside the five orders.
        p->SetValue("$so$", value);
        ShownRows rows(*p);
        CParameterRow* pRow = rows.Titled(2993);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->m_nChoice, shown);
        EXPECT_EQ(pRow->m_Choices, (std::vector<CString>{"left to right", "right to left", "first/last to middle",
                                                         "middle to first/last", "all at once"}));
    }
}

// Names, order and values of the variables handed to a kind's script. This order is separate from
// the order of the rows and from that of the record, so changing one of the three does not call
// for changing the others.
TEST(Effect3dCatalogue, ScriptVariablesInTheirOrder)
{
    struct Case
    {
        UINT id;
        std::vector<std::pair<std::string, float>> vars;
    };
    const Case cases[] = {
        {3577, {{"sub_order", 0}, {"reverse_sub_effect", 0}, {"x_rotations", 1}, {"z_rotations", 1},
                {"max_delta_y", 50}}},
        // Krazy: "$rs$" holds end_seated.
        {6029, {{"sub_order", 0}, {"end_seated", 1}, {"rotations", 6}, {"use_scaling", 1}}},
        // Boomerang hands no sub-order.
        {6022, {{"reverse_sub_effect", 0}, {"x_rotations", 0}, {"use_scaling", 0}}},
        // Disco: alternate before use_scaling, though saved the other way.
        {6054, {{"sub_order", 0}, {"reverse_sub_effect", 0}, {"beam_spread", 4}, {"beam_height", 100},
                {"alternate", 1}, {"use_scaling", 1}}},
        // Dragon: no sub-order.
        {6055, {{"reverse_sub_effect", 0}, {"invert_wave", 0}, {"dia", 10}, {"spacing", 10}, {"end_pos", 200},
                {"wave_height", 30}}},
        // Orbital: reverse first.
        {6058, {{"reverse_sub_effect", 0}, {"sub_order", 4}, {"dia", 10}, {"spacing", 10}, {"end_pos", 200},
                {"twist", 0}, {"letter_scale", 100}}},
        // Trail Blazer: scaling before depth and jumble.
        {6060, {{"sub_order", 4}, {"reverse_sub_effect", 0}, {"use_scaling", 1}, {"wave_depth", 30}, {"jumble", 0}}},
        // Helicopter's "Maximum y distance" is max_delta_z; Bullet's x distance max_delta_x.
        {6069, {{"sub_order", 4}, {"reverse_sub_effect", 0}, {"max_delta_z", 100}, {"use_scaling", 1},
                {"use_alpha", 0}}},
        {6068, {{"sub_order", 0}, {"reverse_sub_effect", 0}, {"max_delta_x", 400}, {"use_scaling", 1},
                {"use_alpha", 0}}},
        {6067, {{"sub_order", 4}, {"reverse_sub_effect", 0}, {"x_rotations", 1}, {"max_delta_z", 400},
                {"use_scaling", 1}, {"use_alpha", 0}, {"strength", 8}}},
        {991, {}},
        {6016, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto p = Make(c.id);
        // A variable that is there beforehand. SetEffectParms must keep it and append its own
        // behind it.
        p->SetParm("moviewidth", 550.0f);
        p->SetEffectParms();
        // The extra one is "moviewidth", which stays at index 0; the effect's variables therefore
        // start at index 1. For Test 3D and the user slot it is the only one. The check is an
        // ASSERT because the loop below indexes up to this count.
        ASSERT_EQ(p->GetParmCount(), static_cast<int>(c.vars.size()) + 1);
        for (size_t i = 0; i < c.vars.size(); ++i) {
            EXPECT_EQ(std::string(p->GetParmAt(static_cast<int>(i) + 1)->m_strName.GetString()), c.vars[i].first);
            EXPECT_FLOAT_EQ(p->GetParmAt(static_cast<int>(i) + 1)->m_fValue, c.vars[i].second);
        }
    }
}

// A record is the class tag, the common pairs and then the kind's own pairs, each tag and each
// value on a line of its own. Test 3D ends after the common pairs, and a user slot writes its tag
// alone.
TEST(Effect3dRecord, RecordsOfNewEffects)
{
    std::vector<std::string> tossing = {"$ts3d$"};
    tossing.insert(tossing.end(), kDefaultCommon.begin(), kDefaultCommon.end());
    // Index 0 is the class tag, so the common values stand at the even indexes: 2 is "$nf$"
    // (frames), 4 is "$lo$" (loop) and 8 is "$t$" (thickness). These are the three settings in
    // which Tossing differs from the base.
    tossing[2] = "40", tossing[4] = "0", tossing[8] = "10";
    for (const char* s : {"$so$", "0", "$rs$", "0", "$xr$", "1", "$zr$", "1", "$my$", "50"})
        tossing.push_back(s);
    std::vector<std::string> test3d = {"$t3d$"};
    test3d.insert(test3d.end(), kDefaultCommon.begin(), kDefaultCommon.end());
    const std::pair<UINT, std::string> cases[] = {
        {3577, Lines(tossing)},
        {991, Lines(test3d)},
        {6015, "$3d2$\r\n"},
    };
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        auto p = Make(id);
        EXPECT_EQ(SaveRecord(*p), expected);
    }
    // Badge saves its strength last, after the transparency.
    auto pBadge = Make(6067);
    const std::string badge = SaveRecord(*pBadge);
    EXPECT_NE(badge.find("$us$\r\n1\r\n$ua$\r\n0\r\n$st$\r\n8\r\n"), std::string::npos) << badge;
    // Hue cycles of 0.3 are written as such and read back.
    auto pDisco = Make(6054);
    EXPECT_NE(SaveRecord(*pDisco).find("$hf$\r\n0.3\r\n"), std::string::npos);
}

// Up to version 81 the light is converted while reading: the x angle becomes 0 and y turns back by
// 90 degrees, with 360 added when the result is not above 0. So 100 gives 10, 80 gives -10 and
// then 350, and 90 gives 0 and then 360. From version 82 on both angles are taken as written.
TEST(Effect3dRecord, OldFilesTurnTheLightAndLackTheLastPairs)
{
    struct Case
    {
        int version;
        int lx, ly;     // written
        int x, y;       // read
    };
    const Case cases[] = {{81, 30, 100, 0, 10}, {81, 30, 80, 0, 350}, {81, 0, 90, 0, 360}, {82, 30, 100, 30, 100}};
    for (const Case& c : cases) {
        // Version and y angle in one number, 81080 for example, since the version alone would not
        // tell the first three cases apart.
        SCOPED_TRACE(c.version * 1000 + c.ly);
        auto p = Make(3577);
        p->SetLightAngleX(c.lx);
        p->SetLightAngleY(c.ly);
        auto q = Make(3577);
        ASSERT_EQ(LoadRecord(*q, SaveRecord(*p), c.version), 1) << Messages().Last();
        EXPECT_EQ(q->GetLightAngleX(), c.x);
        EXPECT_EQ(q->GetLightAngleY(), c.y);
    }
    // Version 77: the common record ends after "$lz$"; the next line is the
    // class's own, and point removal and hue keep the new effect's values.
    std::vector<std::string> old = {"$di3d$"};
    // The common list ends with the pairs "$ms$" and "$hf$"; leaving out its last four lines drops
    // both.
    old.insert(old.end(), kDefaultCommon.begin(), kDefaultCommon.end() - 4);
    for (const char* s : {"$so$", "1", "$rs$", "1", "$bs$", "2", "$bh$", "3", "$us$", "0", "$al$", "0", "next"})
        old.push_back(s);
    auto pDisco = Make(6054);
    // Differs from the default of 1, so finding 5 after the load proves that the field was left
    // alone and not reset. The hue needs no such step: Disco Lights starts at 0.3, where the base
    // has 0.
    pDisco->SetPointRemovalDistance(5);
    std::string rest;
    ASSERT_EQ(LoadRecord(*pDisco, Lines(old), 77, &rest), 1) << Messages().Last();
    EXPECT_EQ(pDisco->GetPointRemovalDistance(), 5);
    EXPECT_FLOAT_EQ(pDisco->GetHueCycles(), 0.3f);
    EXPECT_EQ(pDisco->GetValue("$bh$"), 3);
    // Had the reader still looked for the two late pairs, it would have stopped at "$so$";
    // reaching "next" shows that all six own pairs were read and nothing beyond them.
    EXPECT_EQ(rest, "next");
}

// Each case damages one tag line of a good record. Load must then return 0 and leave a message
// with the tag it expected. For an own value the message names the kind's class; for a common one
// it names C3dEffect, whatever the kind.
TEST(Effect3dRecord, WrongTagsStopTheReadNamingTagAndClass)
{
    struct Case
    {
        UINT id;
        const char* replaced;   // the tag whose line is replaced
        const char* by;
        const char* message;
    };
    const Case cases[] = {
        {3577, "$rs$", "$xr$", "expected $rs$ in CTossing3d"},
        {6066, "$mz$", "$xr$", "expected $mz$ in CArch3d"},
        {6060, "$us$", "$wd$", "expected $us$ in CTrailBlazer3d"},
        {6055, "$rs$", "$so$", "expected $rs$ in CDragon3d"},
        {6029, "$so$", "", "expected $so$ in CKrazy3d"},
        {3577, "$nf$", "$lo$", "expected $nf$ in C3dEffect"},
        {6054, "$ly$", "$lz$", "expected $ly$ in C3dEffect"},
        {991, "$hf$", "$ms$", "expected $hf$ in C3dEffect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto p = Make(c.id);
        std::string record = SaveRecord(*p);
        // The line ends on both sides make the search match a complete line, and they go back in
        // with the replacement, so the number of lines stays the same even when the new line is
        // empty.
        const std::string from = std::string("\r\n") + c.replaced + "\r\n";
        const size_t at = record.find(from);
        ASSERT_NE(at, std::string::npos);
        record.replace(at, from.size(), std::string("\r\n") + c.by + "\r\n");
        auto q = Make(c.id);
        // Clears messages of earlier cases, so that the last one can only come from this load.
        Messages().Clear();
        EXPECT_EQ(LoadRecord(*q, record), 0);
        EXPECT_EQ(Messages().Last().str(), c.message);
    }
}

// Damaged values, unlike damaged tags, do not stop the load: it returns 1 and the value is brought
// into range. A line "12abc" reads as 12, which "$my$" keeps but "$xr$" cuts to 10. Frames end up
// within 5 to 200. Choices are not cut to the nearest: order 7 becomes 0, and loop 2 becomes 0.
TEST(Effect3dRecord, ValueLinesReadAsNumbersAndKeptInTheirRows)
{
    struct Case
    {
        const char* tag;
        const char* line;
        int value;
    };
    const Case cases[] = {
        {"$my$", "12abc", 12},  // the leading digits
        {"$xr$", "12abc", 10},  // then kept to the row's maximum
        {"$zr$", "abc", 0},
        {"$zr$", " 7", 7},
        {"$my$", "-5", 0},
        {"$so$", "7", 0},       // an order outside the five is the first
        {"$so$", "3", 3},
        {"$rs$", "2", 1},       // any other yes is yes
        {"$nf$", "100000", 200},
        {"$nf$", "0", 5},
        {"$lo$", "2", 0},       // only 1 loops
        {"$fl$", "0", 100},
        {"$t$", "-3", 1},
        {"$pa$", "250", 100},
        {"$lz$", "400", 360},
        {"$ms$", "-1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.line);
        auto p = Make(3577);
        std::string record = SaveRecord(*p);
        const std::string from = std::string("\r\n") + c.tag + "\r\n";
        const size_t at = record.find(from);
        ASSERT_NE(at, std::string::npos);
        // The value line runs from behind the tag's line end to the next "\r\n"; just that span is
        // replaced, so the tags before and after it stay intact.
        const size_t end = record.find("\r\n", at + from.size());
        record.replace(at + from.size(), end - at - from.size(), c.line);
        auto q = Make(3577);
        ASSERT_EQ(LoadRecord(*q, record), 1) << Messages().Last();
        // The tags of Tossing's own values, which are read through GetValue. The common settings
        // each have a getter, and "$ms$", the last one left, falls through to the point removal
        // distance.
        const std::string own = "$so$ $rs$ $xr$ $zr$ $my$";
        const int read = own.find(c.tag) != std::string::npos ? q->GetValue(c.tag)
                         : std::string(c.tag) == "$nf$"       ? q->GetFrameCount()
                         : std::string(c.tag) == "$lo$"       ? q->GetLoop()
                         : std::string(c.tag) == "$fl$"       ? q->GetFocalLength()
                         : std::string(c.tag) == "$t$"        ? q->GetThickness()
                         : std::string(c.tag) == "$pa$"       ? q->GetPercentAmbient()
                         : std::string(c.tag) == "$lz$"       ? q->GetLightAngleZ()
                                                              : q->GetPointRemovalDistance();
        EXPECT_EQ(read, c.value);
    }
    // Hue cycles: a real within -5 to 5; no number is 0.
    const std::pair<const char*, float> hues[] = {{"0.3", 0.3f}, {"-7.5", -5.0f}, {"x", 0.0f}, {"nan", 0.0f}};
    for (const auto& [line, hue] : hues) {
        SCOPED_TRACE(line);
        auto p = Make(991);
        std::string record = SaveRecord(*p);
        // Test 3D's record ends with the hue pair, so the last "0" before a line end is the hue
        // value; one character is replaced by the new text.
        record.replace(record.rfind("0\r\n"), 1, line);
        auto q = Make(991);
        // A new effect already has hue 0. Starting from 1 shows that the 0 expected for "x" and
        // "nan" was set by the load.
        q->SetHueCycles(1.0f);
        ASSERT_EQ(LoadRecord(*q, record), 1);
        EXPECT_FLOAT_EQ(q->GetHueCycles(), hue);
    }
}

// A user slot's record is its tag line alone, so Load must take no further line. The "$nf$" here
// stands for whatever follows in the file; if the slot read it, the records behind it would be out
// of step.
TEST(Effect3dRecord, UserSlotsReadNothingAfterTheirTag)
{
    auto p = Make(6015);
    // Not the default of 50, so a load that reset the common settings would be noticed as well.
    p->SetFrameCount(80);
    std::string rest;
    ASSERT_EQ(LoadRecord(*p, "$3d2$\r\n$nf$\r\n", kZivFileVersion, &rest), 1);
    EXPECT_EQ(rest, "$nf$");
    EXPECT_EQ(p->GetFrameCount(), 80);
}

// Clone makes a new object that the caller owns; CopyTo writes into an existing one. Comparing the
// saved records afterwards covers all saved settings at once, not just those changed here.
TEST(Effect3dCopies, CloneAndCopyCarryCommonAndOwnValues)
{
    // Swarm: 7 rotations and a focal length of 500 go into the clone.
    auto pSwarm = Make(6039);
    pSwarm->SetValue("$xr$", 7);
    pSwarm->SetFocalLength(500);
    pSwarm->SetHueCycles(-1.5f);
    std::unique_ptr<CEffect> pClone(pSwarm->Clone());
    auto* pCopy = dynamic_cast<CBuiltIn3dEffect*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    // The addresses are compared: original and clone refer to the same card of the catalogue, and
    // neither has a card of its own.
    EXPECT_EQ(&pCopy->Card(), &pSwarm->Card());
    EXPECT_EQ(pCopy->GetValue("$xr$"), 7);
    EXPECT_EQ(SaveRecord(*pCopy), SaveRecord(*pSwarm));

    // Between two Rods 2 effects twist and transparency go each to its own field.
    auto pFrom = Make(6075), pTo = Make(6075);
    // The two values differ on purpose. If the copy mixed up the fields, the target would end with
    // twist 1 and transparency 0 and both checks would fail.
    pFrom->SetValue("$tw$", 0);
    pFrom->SetValue("$ua$", 1);
    pTo->SetValue("$ua$", 0);
    pFrom->CopyTo(pTo.get());
    EXPECT_EQ(pTo->GetValue("$tw$"), 0);
    EXPECT_EQ(pTo->GetValue("$ua$"), 1);

    // The target keeps its script variables, its points and its identity;
    // a target of another kind takes the common settings only.
    auto pKrazy = Make(6029), pOther = Make(6029), pTossing = Make(3577);
    pKrazy->SetLoop(1);
    pKrazy->SetLightAngleZ(12);
    pKrazy->SetValue("$rs$", 0);
    // Set with a capital letter and read back below as "scale": the lookup of script variables
    // ignores case. The copy must neither remove nor change it.
    pOther->SetParm("Scale", 2.0f);
    pOther->SetClipOrigin(POINT{4, 5});
    pKrazy->CopyTo(pOther.get());
    pKrazy->CopyTo(pTossing.get());
    EXPECT_EQ(SaveRecord(*pOther), SaveRecord(*pKrazy));
    EXPECT_FLOAT_EQ(pOther->GetParm("scale"), 2.0f);
    EXPECT_EQ(pOther->GetClipOrigin().x, 4);
    EXPECT_EQ(pTossing->GetLightAngleZ(), 12);
    EXPECT_EQ(pTossing->GetLoop(), 1);
    EXPECT_EQ(pTossing->GetValue("$rs$"), 0);
    // Tossing's own default. The copy from Krazy brought light angle and loop across but left this
    // value, which Krazy does not have, as it was.
    EXPECT_EQ(pTossing->GetValue("$my$"), 50);
    CString name;
    pTossing->GetDescription(name);
    EXPECT_EQ(name, CString("Tossing"));

    // A user slot's clone is the same slot.
    auto pSlot = Make(6017);
    std::unique_ptr<CEffect> pSlotClone(pSlot->Clone());
    auto* pSlotCopy = dynamic_cast<CBuiltIn3dEffect*>(pSlotClone.get());
    ASSERT_NE(pSlotCopy, nullptr);
    EXPECT_EQ(pSlotCopy->GetScriptFolder(), CString("3D Scripts\\My Scripts\\3D Script 4"));
    EXPECT_EQ(SaveRecord(*pSlotCopy), "$3d4$\r\n");
}

// The way from the dialog back to the effect: rows are made from the effect, edited, and handed to
// FillPropertyList. Choice rows carry an index in m_nChoice, the others a text in m_Value that is
// turned into a number and kept within the row's limits, so "5000" for the y distance becomes 500.
TEST(Effect3dRows, RowsTakeTheirValuesBack)
{
    auto p = Make(3577);
    p->SetValue("$xr$", 3);
    ShownRows rows(*p);
    EXPECT_EQ(rows.Titled(3584)->GetValueText(), CString("3"));
    EXPECT_EQ(rows.Titled(2903)->m_nChoice, 0);
    rows.Titled(2903)->m_nChoice = 1;                  // loop
    rows.Titled(2990)->m_nChoice = 1;                  // reverse
    rows.Titled(2993)->m_nChoice = 3;                  // middle to first/last
    rows.Titled(3583)->m_Value = "120";                // frames
    rows.Titled(3586)->m_Value = "5000";               // beyond the row: its maximum
    rows.Titled(3592)->m_Value = "45";
    rows.Titled(3605)->m_Value = "2.5";
    // Despite its name, this call reads the list and stores the rows' values in the effect. Until
    // then the edits exist in the rows alone.
    p->FillPropertyList(&rows.list);
    EXPECT_EQ(p->GetLoop(), 1);
    EXPECT_EQ(p->GetValue("$rs$"), 1);
    EXPECT_EQ(p->GetValue("$so$"), 3);
    EXPECT_EQ(p->GetFrameCount(), 120);
    EXPECT_EQ(p->GetValue("$my$"), 500);
    // This row was not edited, so the value it was made with must come back unchanged.
    EXPECT_EQ(p->GetValue("$xr$"), 3);
    EXPECT_EQ(p->GetLightAngleY(), 45);
    EXPECT_FLOAT_EQ(p->GetHueCycles(), 2.5f);

    // Highway has no thickness row: a thickness from its record stays.
    auto pHighway = Make(6070);
    // Not Highway's default of 10, so a thickness reset or overwritten by the fill would show.
    pHighway->SetThickness(33);
    ShownRows highway(*pHighway);
    pHighway->FillPropertyList(&highway.list);
    EXPECT_EQ(pHighway->GetThickness(), 33);

    // An empty list changes nothing.
    auto pEmpty = Make(3577);
    // An order outside the five. It must still be 7 afterwards: with no row to read from, the fill
    // neither resets the value nor brings it into range.
    pEmpty->SetValue("$so$", 7);
    CMotionScriptParmList none;
    pEmpty->FillPropertyList(&none);
    EXPECT_EQ(pEmpty->GetValue("$so$"), 7);
}

} // namespace effect3dtest
