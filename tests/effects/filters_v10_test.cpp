// The version-10 filters: their statements and construct code, their rows,
// project records and copies, and records the reader refuses.
#include "effects/filters/FilterEffectV10.h"

#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "model/NSidedShape.h"
#include "script/as3/GeneratedClasses.h"
#include "script/abc/AbcNames.h"
#include "script/abc/AbcPools.h"
#include "support/EffectRecordText.h"
#include "support/MessageLog.h"
#include "swf/Avm2Opcodes.h"
#include "support/As3Passes.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Its own namespace: in a unity build this file shares a unit with others.
namespace filters_v10_test {
namespace {

using qxtest::Messages;

// Returns a std::string because gtest can compare and print one directly. The const reference
// means writing the statement can't alter the filter, so a test may call this before and after
// reading the record.
std::string Statement(const CFilterEffectV10& filter)
{
    CString text;
    filter.WriteAS3Source(text);
    return std::string(text);
}

// The rows are dropped before they are built, so the ids are those of a single build even when the
// filter already had rows. That changes the filter, which is why the reference isn't const. The
// ids come back in row order.
std::vector<int> RowTitles(CFilterEffectV10& filter)
{
    filter.DeleteParameters();
    filter.BuildParameters();
    std::vector<int> titles;
    for (int i = 0; i < filter.GetParameterCount(); ++i)
        titles.push_back(filter.GetParameter(i)->GetId());
    return titles;
}

// One decoded instruction of a construct sequence: its opcode and what its
// operand stands for (a name, a pooled number or an immediate value).
struct Instruction
{
    int op;
    std::string name;   // findpropstrict, constructprop: namespace "::" name
    // A double holds each 32-bit int exactly, so this one field serves the byte, short, int and
    // double pushes alike.
    double value = 0;   // pushes
    int count = 0;      // constructprop's arguments
    // All four members are compared, and the value exactly. A decoded instruction has to leave the
    // members its opcode doesn't use at their defaults, or it won't match an expected one.
    bool operator==(const Instruction&) const = default;
};

// gtest finds this operator when it prints a failed comparison. The stream keeps std::hex until
// told otherwise, so std::dec is needed before the count, which would otherwise come out in hex
// too.
std::ostream& operator<<(std::ostream& os, const Instruction& i)
{
    return os << "{0x" << std::hex << i.op << std::dec << " " << i.name << " " << i.value << " " << i.count << "}";
}

// The code a body writes, on a first pass and a writing pass as an export
// does, decoded against the pools.
std::vector<Instruction> Code(const std::function<void(CAbcModule&)>& body)
{
    // Both passes work on the same pools, and the decoder below looks up names and numbers in them
    // by the indices found in the code.
    CAbcConstantPools pools;
    as3test::CollectingModule first;
    as3test::WritingModule writer;
    first.SetAbcPools(&pools);
    writer.SetAbcPools(&pools);
    for (CAbcModule* pPass : {static_cast<CAbcModule*>(&first), static_cast<CAbcModule*>(&writer)}) {
        pPass->ResetMethodState();
        pPass->BeginLocals(1, nullptr, nullptr);
        body(*pPass);
    }
    // The two passes must give the same bytes. This is an EXPECT because gtest's ASSERT macros
    // return without a value, which a function returning a vector can't do.
    EXPECT_EQ(first.GetAbcCode(), writer.GetAbcCode());
    const auto& code = writer.GetAbcCode();
    size_t at = 0;
    // Reads a variable-length number, seven bits a byte with the lowest first, where a set high
    // bit means another byte follows. 300 is stored as AC 02: 0x2C is 44, and 2 shifted by 7 is
    // 256. The end of the code also ends the number.
    const auto u30 = [&] {
        unsigned value = 0;
        for (int shift = 0; at < code.size(); shift += 7) {
            const BYTE b = code[at++];
            value |= static_cast<unsigned>(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        return value;
    };
    // Joins namespace and name with "::". A name whose namespace is empty therefore starts with
    // "::", which is the form Named builds for the expected code.
    const auto name = [&](unsigned index) {
        const CQNameAS3* p = pools.GetName(static_cast<int>(index));
        return std::string(p->m_Ns.m_strName) + "::" + std::string(p->m_strName);
    };
    std::vector<Instruction> out;
    while (at < code.size()) {
        Instruction i{code[at++], ""};
        // Each opcode with an operand that a tested body writes needs a case here. One that falls
        // to the default is taken to have no operand, so its operand bytes would be decoded as
        // further instructions.
        switch (i.op) {
        case kAvm2FindPropStrict:
        case kAvm2FindProperty:
        case kAvm2GetLex:
        case kAvm2SetProperty:
        case kAvm2InitProperty:
        case kAvm2Coerce:
            i.name = name(u30());
            break;
        case kAvm2ConstructProp:
        case kAvm2CallPropVoid:
            i.name = name(u30());
            i.count = static_cast<int>(u30());
            break;
        // The operand is one plain signed byte, not a variable-length number, so it is taken
        // straight from the code.
        case kAvm2PushByte:
            i.value = static_cast<signed char>(code[at++]);
            break;
        // The operand has the variable-length form, and the cast keeps its low 16 bits with their
        // sign: 300 stays 300, while 0xFFFF reads as -1.
        case kAvm2PushShort:
            i.value = static_cast<short>(u30());
            break;
        // Here and for doubles the operand is an index into a pool, so the value compared is the
        // pooled number and the tests don't depend on pool positions.
        case kAvm2PushInt:
            i.value = pools.GetInt(static_cast<int>(u30()));
            break;
        case kAvm2PushDouble:
            i.value = pools.GetDouble(static_cast<int>(u30()));
            break;
        default:
            break;
        }
        out.push_back(i);
    }
    return out;
}

std::vector<Instruction> Construct(const CFilterEffectV10& filter)
{
    return Code([&](CAbcModule& w) { filter.WriteAS3Construct(w); });
}

Instruction Find(const char* cls) { return {kAvm2FindPropStrict, std::string("qx.filters::") + cls}; }
// The count is the number of arguments the construct call takes from the stack. It has to equal
// the number of pushes between Find and Make.
Instruction Make(const char* cls, int count) { return {kAvm2ConstructProp, std::string("qx.filters::") + cls, 0, count}; }
Instruction Op(int op, double value = 0) { return {op, "", value}; }
Instruction Named(int op, const char* name, int count = 0) { return {op, std::string("::") + name, 0, count}; }
// getlocal_n and setlocal_n of the first four registers.
Instruction GetLocal(int r) { return {0xD0 + r, ""}; }
// Both helpers hold for registers 0 to 3 only: GetLocal(4) would give 0xD4, which is SetLocal(0).
Instruction SetLocal(int r) { return {0xD4 + r, ""}; }
std::vector<Instruction> Cat(std::initializer_list<std::vector<Instruction>> parts)
{
    std::vector<Instruction> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

// Takes each kind from its name id with its default values and checks its text, rows and record,
// then goes from the record tag back to the same class.
TEST(FiltersV10, NewFiltersWriteTheirStatementsRowsAndRecords)
{
    struct Case
    {
        int nameId;
        const char* shortName;
        const char* statement;
        std::vector<int> rows;
        // '|' stands for a line end; the loop below turns it into CR LF and adds one after the
        // last line.
        const char* record;
    };
    // Arguments, rows and record lines each have their own order. The sketch filter writes its
    // arguments as 0.50, 3.00, 5, 2 but its record as 5, 2, 0.5, 3, and the reflection filter
    // shows row 21004 before 21003. Changing one order must not carry over to the others, least of
    // all to the record, which is read tag by tag.
    const Case cases[] = {
        {6165, "desaturation", "filter = new DesaturationFilter( 1.00); \r\n", {21006}, "$def$|$am$|1"},
        {6166, "halftone", "filter = new HalftoneFilter(2); \r\n", {21017}, "$htf$|$ds$|1"},
        {6167, "posterize", "filter = new PosterizeFilter(8, 8, 4); \r\n", {21000, 21001, 21002},
         "$pzf$|$rl$|8|$gl$|8|$bl$|4"},
        {6168, "reflection", "filter = new ReflectionFilter(128, 64,  0.40); \r\n", {21004, 21003, 21005},
         "$rff$|$sl$|128|$rl$|64|$ra$|0.4"},
        {6169, "scanlines", "filter = new ScanlinesFilter( 0.50, 0); \r\n", {21007, 21006},
         "$slf$|$di$|0|$am$|0.5"},
        {6170, "sharpen", "filter = new SharpenFilter(0.250); \r\n", {21006}, "$shf$|$am$|0.25"},
        {6171, "sketch", "filter = new SketchFilter( 0.50,  3.00, 5, 2); \r\n", {21008, 21009, 21006, 21010},
         "$skf$|$to$|5|$sh$|2|$st$|0.5|$da$|3"},
        {6172, "tritone", "filter = new TritoneFilter(16777215, 8421504, 0,  0.50,  0.00); \r\n",
         {21011, 21012, 21013, 21014, 21015}, "$trf$|$hi$|16777215|$mt$|8421504|$sh$|0|$mi$|0.5|$bl$|0"},
        {6173, "vignet", "filter = new VignetFilter( 1.00); \r\n", {21006}, "$vgf$|$am$|1"},
        {6174, "fractionalclone", "filter = new ZoomFilter(  0.330); \r\n", {21016}, "$zmf$|$am$|0.33"},
        {6205, "chromakey", "filter = new KeyFilter(65280,   0.400,   1.000,   0.000, true, false); \r\n",
         {21120, 21121, 21122, 21125, 21123, 21124}, "$chf$|$kc$|65280|$ct$|0.4|$lt$|1|$tr$|0|$pb$|1|$im$|0"},
    };
    // Ties the table to the list of name ids, so a kind added to that list fails here until it has
    // a case.
    ASSERT_EQ(QxFilterV10NameIds().size(), std::size(cases));
    for (const Case& c : cases) {
        std::unique_ptr<CFilterEffectV10> p(QxNewFilterV10ByName(c.nameId));
        ASSERT_NE(p, nullptr) << c.nameId;
        EXPECT_TRUE(p->IsFilterV10());
        EXPECT_FALSE(p->IsMotionScript());
        EXPECT_EQ(p->GetMinPlayerVersion(), 10);
        CString text;
        p->GetShortName(text);
        EXPECT_EQ(std::string(text), c.shortName);
        EXPECT_EQ(Statement(*p), c.statement);
        EXPECT_EQ(RowTitles(*p), c.rows) << c.shortName;
        // Each row stands for one constructor argument, so the two counts have to move together.
        EXPECT_EQ(p->GetAS3ArgumentCount(), static_cast<int>(c.rows.size()));

        std::string record;
        for (const char* s = c.record; *s; ++s)
            record += *s == '|' ? std::string("\r\n") : std::string(1, *s);
        record += "\r\n";
        EXPECT_EQ(qxtest::Record(*p), record) << c.shortName;
        // The record tag makes the same kind again.
        std::unique_ptr<CFilterEffectV10> pSame(QxNewFilterV10ByTag(p->GetRecordTag()));
        ASSERT_NE(pSame, nullptr);
        EXPECT_EQ(pSame->GetRuntimeClass(), p->GetRuntimeClass());
    }
}

// Sends changed values along three ways: through the record into a new filter, through Clone, and
// through the rows into another new filter. After each one the statement, record or rows are
// compared with those of the source.
TEST(FiltersV10, ChangedValuesSurviveRecordCopyAndRows)
{
    auto halftone = std::make_unique<CHalftoneFilter>();
    // The field counts from 0 and the argument from 1, so 3 is written as HalftoneFilter(4), just
    // as the default 1 is written as 2.
    halftone->m_nDither = 3;   // "default"
    auto reflection = std::make_unique<CReflectionFilter>();
    reflection->m_nStartLine = 300;
    reflection->m_fMaxAlpha = 0.75f;
    auto scan = std::make_unique<CScanLinesFilter>();
    scan->m_nVertical = 1;
    auto key = std::make_unique<CKeyFilter>();
    key->m_nPreBlur = 0;
    key->m_nInvertMask = 1;
    key->m_nKeyColor = 0x0000FF;
    // 0.125, like the 0.75 and 1.5 used here, is exact in binary, so the record's decimal text
    // brings back the same float.
    key->m_fToleranceRange = 0.125f;
    auto tritone = std::make_unique<CTritoneFilter>();
    tritone->m_nMidtones = 0x123456;
    tritone->m_fBlend = 1.5f;
    struct Case
    {
        // A reference, since the table mixes classes; the filters above must outlive it. It isn't
        // const because the rows are rebuilt on the filter itself.
        CFilterEffectV10& filter;
        const char* statement;
    };
    const Case cases[] = {
        {*halftone, "filter = new HalftoneFilter(4); \r\n"},
        {*reflection, "filter = new ReflectionFilter(300, 64,  0.75); \r\n"},
        {*scan, "filter = new ScanlinesFilter( 0.50, 1); \r\n"},
        {*key, "filter = new KeyFilter(255,   0.400,   1.000,   0.125, false, true); \r\n"},
        {*tritone, "filter = new TritoneFilter(16777215, 1193046, 0,  0.50,  1.50); \r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Statement(c.filter), c.statement);
        const std::string record = qxtest::Record(c.filter);
        std::unique_ptr<CFilterEffectV10> pRead(QxNewFilterV10ByTag(c.filter.GetRecordTag()));
        // Cleared so that the message printed if the read fails comes from this read and not from
        // an earlier case.
        Messages().Clear();
        ASSERT_EQ(qxtest::Read(*pRead, record), 1) << record << Messages().Last().str();
        EXPECT_EQ(qxtest::Record(*pRead), record);
        EXPECT_EQ(Statement(*pRead), c.statement);
        // Clone hands back a CEffect, so the cast is needed to reach the filter's own methods. The
        // unique_ptr frees the copy.
        std::unique_ptr<CEffect> pCopy(c.filter.Clone());
        auto* pFilter = dynamic_cast<CFilterEffectV10*>(pCopy.get());
        ASSERT_NE(pFilter, nullptr);
        EXPECT_EQ(qxtest::Record(*pFilter), record);
        EXPECT_EQ(RowTitles(*pFilter), RowTitles(c.filter));

        // The rows shown and read back give the same values.
        auto pFresh = std::unique_ptr<CFilterEffectV10>(QxNewFilterV10ByTag(c.filter.GetRecordTag()));
        CMotionScriptParmList list;
        // The rows are built anew from the current values. The fresh filter starts with defaults,
        // so the changed values can reach it only through this list.
        c.filter.DeleteParameters();
        c.filter.BuildParameters();
        for (int i = 0; i < c.filter.GetParameterCount(); ++i)
            list.AddRow(QxCreateParameterRow(c.filter.GetParameter(i), nullptr));
        pFresh->FillPropertyList(&list);
        EXPECT_EQ(Statement(*pFresh), c.statement);
    }

    // A halftone shows its choice by name; rows typed beyond their range
    // come back within it.
    CHalftoneFilter diagonal;
    diagonal.BuildParameters();
    CMotionScriptParmList list;
    list.AddRow(QxCreateParameterRow(diagonal.GetParameter(0), nullptr));
    // The default choice has index 1, the same value its record holds and one less than the 2 in
    // its statement.
    EXPECT_EQ(list.GetRow(0)->m_nChoice, 1);
    CPosterizeFilter posterize;
    posterize.BuildParameters();
    CMotionScriptParmList levels;
    for (int i = 0; i < posterize.GetParameterCount(); ++i)
        levels.AddRow(QxCreateParameterRow(posterize.GetParameter(i), nullptr));
    // The rows take the text as typed, and FillPropertyList brings it into range: 40 becomes 16
    // and 2 stays. The second row is left alone and gives back its 8.
    levels.FindRowByParameterId(21000)->m_Value = "40";
    levels.FindRowByParameterId(21002)->m_Value = "2";
    posterize.FillPropertyList(&levels);
    EXPECT_EQ(Statement(posterize), "filter = new PosterizeFilter(16, 8, 2); \r\n");
}

// Checks which push each argument gets. Whole numbers take the shortest push that holds them, such
// as a byte for 64, a short for 300 and an int for 16777215. Fractional arguments are pushed as
// doubles even when they are 0 or 1.
TEST(FiltersV10, ConstructSequencesPushTheArgumentsInTheirOrder)
{
    CPosterizeFilter posterize;
    CReflectionFilter reflection;
    reflection.m_nStartLine = 300;
    CTritoneFilter tritone;
    tritone.m_nShadows = 16;
    CKeyFilter key;
    key.m_nKeyColor = 16;   // pushed as an int whatever its size
    CSketchFilter sketch;
    CHalftoneFilter halftone;
    struct Case
    {
        const CFilterEffectV10& filter;
        std::vector<Instruction> code;
    };
    // The doubles must match exactly. The expected 0.4 is the nearest double, while a float 0.4
    // merely widened would be about 0.400000006 and fail.
    const Case cases[] = {
        {posterize, {Find("PosterizeFilter"), Op(kAvm2PushByte, 8), Op(kAvm2PushByte, 8), Op(kAvm2PushByte, 4),
                     Make("PosterizeFilter", 3)}},
        {reflection, {Find("ReflectionFilter"), Op(kAvm2PushShort, 300), Op(kAvm2PushByte, 64),
                      Op(kAvm2PushDouble, 0.4), Make("ReflectionFilter", 3)}},
        {tritone, {Find("TritoneFilter"), Op(kAvm2PushInt, 16777215), Op(kAvm2PushInt, 8421504),
                   Op(kAvm2PushByte, 16), Op(kAvm2PushDouble, 0.5), Op(kAvm2PushDouble, 0),
                   Make("TritoneFilter", 5)}},
        {key, {Find("KeyFilter"), Op(kAvm2PushInt, 16), Op(kAvm2PushDouble, 0.4), Op(kAvm2PushDouble, 1),
               Op(kAvm2PushDouble, 0), Op(kAvm2PushTrue), Op(kAvm2PushFalse), Make("KeyFilter", 6)}},
        {sketch, {Find("SketchFilter"), Op(kAvm2PushDouble, 0.5), Op(kAvm2PushDouble, 3), Op(kAvm2PushByte, 5),
                  Op(kAvm2PushByte, 2), Make("SketchFilter", 4)}},
        {halftone, {Find("HalftoneFilter"), Op(kAvm2PushByte, 2), Make("HalftoneFilter", 1)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Construct(c.filter), c.code) << Statement(c.filter);
}

// Two kinds of bad input are told apart: a wrong tag or a switch that is neither 0 nor 1 stops the
// read with a message, while a number out of range is brought to the nearest bound.
TEST(FiltersV10, RecordsOutOfOrderOrOutOfRangeAreHandled)
{
    struct Case
    {
        const char* tag;
        std::vector<std::string> lines;
        // Null means that the tag itself makes no filter.
        const char* message;   // empty: read, and the statement below
        const char* statement;
    };
    // "$sl$" is a field tag inside the reflection record, not a record tag, so no filter comes of
    // it. In the cases that read, 400 becomes 16, -3 becomes 0 and 99999999 becomes 16777215. The
    // dither -5 becomes index 0, written as 1, and "nan" ends at the lower bound, 0.01.
    const Case cases[] = {
        {"$trf$", {"$mt$", "1"}, "expected $hi$ in CTritoneFilter", ""},
        {"$pzf$", {"$rl$", "3", "$bl$", "4"}, "expected $gl$ in CPosterizeFilter", ""},
        {"$chf$", {"$kc$", "1", "$ct$", "0", "$lt$", "0", "$tr$", "0", "$pb$", "2"},
         "bad value for $pb$ in CKeyFilter", ""},
        {"$sl$", {}, nullptr, ""},
        // Values beyond their rows are kept within them, so no argument
        // outgrows its push.
        {"$pzf$", {"$rl$", "400", "$gl$", "-3", "$bl$", "16"}, "", "filter = new PosterizeFilter(16, 0, 16); \r\n"},
        {"$htf$", {"$ds$", "-5"}, "", "filter = new HalftoneFilter(1); \r\n"},
        {"$zmf$", {"$am$", "1e30"}, "", "filter = new ZoomFilter(  1.000); \r\n"},
        {"$def$", {"$am$", "nan"}, "", "filter = new DesaturationFilter( 0.01); \r\n"},
        {"$trf$", {"$hi$", "-1", "$mt$", "99999999", "$sh$", "5", "$mi$", "0.25", "$bl$", "3"}, "",
         "filter = new TritoneFilter(0, 16777215, 5,  0.25,  2.00); \r\n"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CFilterEffectV10> p(QxNewFilterV10ByTag(c.tag));
        if (!c.message) {
            EXPECT_EQ(p, nullptr) << c.tag;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.tag;
        std::string record = std::string(c.tag) + "\r\n";
        for (const std::string& l : c.lines)
            record += l + "\r\n";
        Messages().Clear();
        const int ok = qxtest::Read(*p, record);
        // Null was dealt with above, so the pointer can be dereferenced; what remains is a message
        // or the empty text.
        if (*c.message) {
            EXPECT_EQ(ok, 0) << c.message;
            EXPECT_EQ(Messages().Last().str(), c.message);
        } else {
            EXPECT_EQ(ok, 1) << record;
            EXPECT_EQ(Statement(*p), c.statement);
        }
    }
}

// The object's filters in its generated class: each filter's statement in
// list order, and in code the list taken, one new filter object appended per
// filter (sized or told to measure the object) and the list set back.
TEST(FiltersV10, AnObjectsFiltersGoIntoItsClassInListOrder)
{
    NSidedShape plain("plain", 1);
    std::vector<QxAS3FilterSource> sources;
    QxAppendAS3FilterSources(plain, sources);
    EXPECT_TRUE(sources.empty());
    // An object without filters gets no code at all and a result of 0. Code runs the body on both
    // passes, so the inner check is made twice.
    EXPECT_TRUE(Code([&](CAbcModule& w) { EXPECT_EQ(QxWriteAS3FiltersBlock(w, plain, 10, 10), 0); }).empty());

    NSidedShape def("filtered", 1);
    def.AddFilterEffectV10(new CPosterizeFilter);
    def.AddFilterEffectV10(new CZoomFilter);
    // The same kind a second time shows that each list entry gets its own object and that the
    // order is kept.
    def.AddFilterEffectV10(new CPosterizeFilter);
    QxAppendAS3FilterSources(def, sources);
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(std::string(sources[0].creation), "filter = new PosterizeFilter(8, 8, 4); \r\n");
    EXPECT_FALSE(sources[0].bWantsObjectSize);
    EXPECT_EQ(std::string(sources[1].creation), "filter = new ZoomFilter(  0.330); \r\n");
    EXPECT_TRUE(sources[1].bWantsObjectSize);

    const std::vector<Instruction> head = {Named(kAvm2GetLex, "filters"), Named(kAvm2Coerce, "Array"), SetLocal(1)};
    const std::vector<Instruction> posterize = Construct(CPosterizeFilter());
    const std::vector<Instruction> zoom = Construct(CZoomFilter());
    // Register 1 holds the list throughout, while register 2 is used again for each filter in
    // turn.
    const std::vector<Instruction> keep = {Op(kAvm2CoerceA), SetLocal(2)};
    // push is named in the AS3 namespace, unlike the other names in this block, whose namespace is
    // empty.
    const std::vector<Instruction> push = {
        GetLocal(1), GetLocal(2), {kAvm2CallPropVoid, "http://adobe.com/AS3/2006/builtin::push", 0, 1}};
    const std::vector<Instruction> tail = {Named(kAvm2FindProperty, "filters"), GetLocal(1),
                                           Named(kAvm2InitProperty, "filters")};
    struct Case
    {
        float width, height;
        std::vector<Instruction> sizing;
    };
    // Sizes lose their fraction, so 120.9 is written as 120. When both come to 0 the filter is
    // given the object in register 0 to measure. One side of at least 1 is enough for fixed
    // numbers, and the other is then written as 0.
    const Case cases[] = {
        {0.4f, 0.7f, {GetLocal(2), GetLocal(0), Named(kAvm2CallPropVoid, "sizeTo", 1)}},
        {120.9f, 0, {GetLocal(2), Op(kAvm2PushByte, 120), Named(kAvm2SetProperty, "objectWidth"), GetLocal(2),
                     Op(kAvm2PushByte, 0), Named(kAvm2SetProperty, "objectHeight")}},
        {640, 480, {GetLocal(2), Op(kAvm2PushShort, 640), Named(kAvm2SetProperty, "objectWidth"), GetLocal(2),
                    Op(kAvm2PushShort, 480), Named(kAvm2SetProperty, "objectHeight")}},
    };
    for (const Case& c : cases) {
        int most = 0;
        // The sizing stands between storing the zoom filter and pushing it, so the filter has its
        // size before it joins the list. The posterize filters, which don't ask for a size, get
        // none.
        EXPECT_EQ(Code([&](CAbcModule& w) { most = QxWriteAS3FiltersBlock(w, def, c.width, c.height); }),
                  Cat({head, posterize, keep, push, zoom, keep, c.sizing, push, posterize, keep, push, tail}))
            << c.width << " by " << c.height;
        EXPECT_EQ(most, 3);
    }
}

} // namespace filters_v10_test
