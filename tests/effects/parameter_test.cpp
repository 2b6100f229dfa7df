// The typed parameters: each record kind written, read back and cloned to
// the same bytes, the damaged records refused with their messages, and the
// value texts, ranges, choices and script forms of the kinds.
#include "effects/Parameter.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

std::string Record(CParameter& parameter)
{
    ZivRecordContext context;
    std::ostringstream text;
    ZivOutStream out(text, context);
    EXPECT_TRUE(parameter.Save(out));
    return text.str();
}

int Read(CParameter& parameter, const std::string& record)
{
    ZivRecordContext context;
    std::istringstream text(record);
    ZivInStream in(text, context);
    char line[kZivLineLimit];
    in.ReadLine(line);   // the reader consumes the tag line
    return parameter.Load(in, line);
}

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* l : lines)
        text += std::string(l) + "\r\n";
    return text;
}

CParameter* Named(CParameter* p, const char* value)
{
    p->SetName("speed");
    p->SetHelp("How fast");
    p->SetText(value);
    return p;
}

TEST(ParameterRecords, EachKindIsWrittenReadBackAndClonedToTheSameBytes)
{
    struct Case
    {
        std::function<CParameter*()> make;
        std::string record;
    };
    const Case cases[] = {
        {[] { return Named(new CArrayParm, "[1, 2]"); },
         Lines({"$apm$", "$n$", "speed", "$h$", "How fast", "$v$", "[1, 2]"})},
        {[] { return Named(new CBooleanParm, "false"); },
         Lines({"$bpm$", "$n$", "speed", "$h$", "How fast", "$v$", "1"})},
        {[] { return Named(new CBooleanIntParm, "1"); },
         Lines({"$bipm$", "$n$", "speed", "$h$", "How fast", "$v$", "0"})},
        {[] { return Named(new CColorParm, "#4278190335"); },
         Lines({"$cpm$", "$n$", "speed", "$h$", "How fast", "$v$", "#4278190335"})},
        {[] { return Named(new CFontParm, "DejaVu Sans"); },
         Lines({"$fpm$", "$n$", "speed", "$h$", "How fast", "$v$", "DejaVu Sans"})},
        {[] {
             CParameter* p = Named(new CNumericParm, "2.5");
             p->SetRange(-100.0f, 5000.0f);
             return p;
         },
         Lines({"$npm$", "$n$", "speed", "$h$", "How fast", "$v$", "2.5", "$mn$", "-100.000", "$mx$", "5000.000"})},
        {[] {
             CParameter* p = Named(new CTextParm, "say \"hi\"");
             p->SetHelp("first\r\nsecond");
             return p;
         },
         Lines({"$tpm$", "$n$", "speed", "$hm$", "first", "second", "$hme$", "$v$", "say \"hi\""})},
        {[] { return Named(new CTextParmNoHelp, "value"); },
         Lines({"$tpn$", "$n$", "speed", "$h$", "How fast", "$v$", "value"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.substr(0, c.record.find('\r')));
        std::unique_ptr<CParameter> p(c.make());
        EXPECT_EQ(Record(*p), c.record);
        std::unique_ptr<CParameter> pClone(p->Clone());
        ASSERT_NE(pClone, nullptr);
        EXPECT_EQ(pClone->GetRuntimeClass(), p->GetRuntimeClass());
        EXPECT_EQ(Record(*pClone), c.record);
        std::unique_ptr<CParameter> pRead(static_cast<CParameter*>(p->GetRuntimeClass()->CreateObject()));
        ASSERT_NE(pRead, nullptr);
        ASSERT_EQ(Read(*pRead, c.record), 1) << Messages().Last().str();
        EXPECT_EQ(Record(*pRead), c.record);
    }
}

TEST(ParameterRecords, EveryKindWrittenHasATagTheProjectReaderKnowsAndReadsBack)
{
    // The integer, spread, hex colour, gradient and project-file kinds each
    // write under a tag of their own, which the project reader creates the
    // same kind for; a choice has no record and its save fails with a trace.
    const std::vector<std::string> tags = ZivRecordTags();
    CIntegerParm integer;
    integer.SetName("n");
    integer.SetValue(7000);
    integer.SetRangeText("0", "5000");
    CSpreadIntegerParm spread;
    spread.SetValue(-4);
    spread.SetSpread("#10|0#90|255");
    spread.SetSpreadSigned(1);
    CHexColorParm hex;
    hex.SetText("#fa0");
    CGradientParm gradient;
    gradient.SetText("#4278190335|0#4294967295|255");
    CZivFileParm file;
    file.SetText("intro.ziv");
    struct Case
    {
        CParameter* p;
        std::string record;
    };
    const Case cases[] = {
        {&integer, Lines({"$ipm$", "$n$", "n", "$h$", "", "$v$", "7000", "$mn$", "0", "$mx$", "5000"})},
        {&spread, Lines({"$sipm$", "$n$", "", "$h$", "", "$v$", "-4", "$mn$", "", "$mx$", "", "$sp$", "#10|0#90|255",
                         "$sg$", "1"})},
        {&hex, Lines({"$hpm$", "$n$", "", "$h$", "", "$v$", "#fa0"})},
        {&gradient, Lines({"$gpm$", "$n$", "", "$h$", "", "$v$", "#4278190335|0#4294967295|255"})},
        {&file, Lines({"$zpm$", "$n$", "", "$h$", "", "$v$", "intro.ziv"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.substr(0, c.record.find('\r')));
        EXPECT_EQ(Record(*c.p), c.record);
        EXPECT_NE(std::find(tags.begin(), tags.end(), c.record.substr(0, c.record.find('\r'))), tags.end());
        std::unique_ptr<CParameter> pRead(static_cast<CParameter*>(c.p->GetRuntimeClass()->CreateObject()));
        ASSERT_EQ(Read(*pRead, c.record), 1) << Messages().Last().str();
        EXPECT_EQ(Record(*pRead), c.record);
    }
    CCboParm choice;
    ZivRecordContext context;
    std::ostringstream text;
    ZivOutStream out(text, context);
    EXPECT_FALSE(choice.Save(out));
    EXPECT_NE(context.m_strBugReport.Find("CCboParm"), -1);
}

TEST(ParameterRecords, TextsOfAnyLengthAndHelpLinesThatLookLikeTagsReadBackWhole)
{
    const std::string longText(70000, 'x');
    struct Case
    {
        std::string help;
        std::string value;
    };
    const Case cases[] = {
        {"first\r\n$hme$\r\nlast", "v"},
        {"$hme$", "v"},
        {"a\r\n" + longText + "\r\nb", longText},
        {longText, "say \"hi\"\r\nagain"},
        {"only\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help.substr(0, 20));
        CTextParm p;
        p.SetName("speed");
        p.SetHelp(c.help.c_str());
        p.SetText(c.value.c_str());
        const std::string record = Record(p) + Lines({"$tpm$", "$n$", "next", "$h$", "", "$v$", ""});
        ZivRecordContext context;
        std::istringstream text(record);
        ZivInStream in(text, context);
        char line[kZivLineLimit];
        in.ReadLine(line);
        CTextParm read;
        ASSERT_EQ(read.Load(in, line), 1);
        EXPECT_EQ(read.GetHelp().str(), c.help);
        CString value;
        read.GetText(value);
        EXPECT_EQ(value.str(), c.value);
        // The next record starts where this one ends.
        in.ReadLine(line);
        EXPECT_STREQ(line, "$tpm$");
    }
}

TEST(Parameters, AssignmentsEscapeTextsCheckNumbersAndNames)
{
    struct Case
    {
        std::function<CParameter*()> make;
        const char* name;
        const char* value;
        const char* code;   // nullptr: refused
    };
    const Case cases[] = {
        {[] { return new CNumericParm; }, "speed", "4", "speed = 4;"},
        {[] { return new CNumericParm; }, "speed", " -2.5e3 ", "speed = -2.5e3;"},
        {[] { return new CNumericParm; }, "speed", "4; trace(1)", nullptr},
        {[] { return new CIntegerParm; }, "a b", "4", nullptr},
        {[] { return new CNumericParm; }, "1st", "4", nullptr},
        {[] { return new CTextParm; }, "title", "say \"hi\"\\\r\n", "title = \"say \\\"hi\\\"\\\\\\r\\n\";"},
        {[] { return new CFontParm; }, "face", "Times New Roman", "face = \"Times New Roman\";"},
        {[] { return new CArrayParm; }, "list", "[1, \"a,]\", [true, null], -2]", "list = [1, \"a,]\", [true, null], -2];"},
        {[] { return new CArrayParm; }, "list", "[1]; evil()", nullptr},
        {[] { return new CArrayParm; }, "list", "[x]", nullptr},
        {[] { return new CBooleanParm; }, "$loop_2", "false", "$loop_2 = false;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::unique_ptr<CParameter> p(c.make());
        p->SetName(c.name);
        p->SetText(c.value);
        CString code = "x";
        EXPECT_EQ(p->AppendAssignment(code), c.code ? 1 : 0);
        EXPECT_EQ(code.str(), std::string("x") + (c.code ? c.code : ""));
    }
}

TEST(ParameterRecords, ADamagedRecordIsRefusedWithItsMessage)
{
    struct Case
    {
        std::function<CParameter*()> make;
        std::string record;
        const char* message;
    };
    const Case cases[] = {
        {[] { return new CTextParm; }, Lines({"$tpm$", "$name$", "x"}), "expected $n$ in CParameter"},
        {[] { return new CTextParm; }, Lines({"$tpm$", "$n$", "x", "$help$", "y"}),
         "expected $hm$ or $hme$ in CParameter"},
        {[] { return new CTextParmNoHelp; }, Lines({"$tpn$", "$n$", "x", "$h$", "", "$w$", "y"}),
         "expected $v$ in CTextParm"},
        {[] { return new CBooleanIntParm; }, Lines({"$bipm$", "$n$", "x", "$h$", "", "$val$", "1"}),
         "expected $v$ in CBooleanParm"},
        {[] { return new CColorParm; }, Lines({"$cpm$", "$n$", "x", "$h$", "", "$c$", "1"}),
         "expected $v$ in CColorParm"},
        {[] { return new CArrayParm; }, Lines({"$apm$", "$n$", "x", "$h$", "", "$a$", "1"}),
         "expected $v$ in CArrayParm"},
        {[] { return new CFontParm; }, Lines({"$fpm$", "$n$", "x", "$h$", "", "$f$", "1"}),
         "expected $v$ in CFontParm"},
        {[] { return new CNumericParm; }, Lines({"$npm$", "$n$", "x", "$h$", "", "$v$", "1", "$mx$", "2"}),
         "expected $mn$ in CNumericParm"},
        {[] { return new CNumericParm; },
         Lines({"$npm$", "$n$", "x", "$h$", "", "$v$", "1", "$mn$", "0", "$max$", "2"}),
         "expected $mx$ in CNumericParm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::unique_ptr<CParameter> p(c.make());
        Messages().Clear();
        EXPECT_EQ(Read(*p, c.record), 0);
        EXPECT_STREQ(Messages().Last(), c.message);
    }
}

TEST(Parameters, ValueTextsRangesAndScriptForms)
{
    CBooleanParm flag;
    flag.SetName("loop");
    flag.SetText("TRUE");   // the comparison is exact
    CString text;
    flag.GetText(text);
    EXPECT_STREQ(text, "false");
    CString code;
    flag.AppendAssignment(code);
    EXPECT_STREQ(code, "loop = false;");
    CBooleanIntParm bit;
    bit.SetText("true");
    bit.GetValueText(text);
    EXPECT_STREQ(text, "0");
    bit.SetText("1");
    bit.GetValueText(text);
    EXPECT_STREQ(text, "1");
    int state = -1;
    bit.GetValue(state);
    EXPECT_EQ(state, 0);

    CNumericParm number;
    number.SetRange(0.0f, 5000.0f);
    number.GetMin(text);
    EXPECT_STREQ(text, "0.000");
    number.GetMax(text);
    EXPECT_STREQ(text, "5000.000");

    CColorParm colour;
    colour.GetText(text);
    EXPECT_STREQ(text, "#4294967295");
    colour.SetName("tint");
    colour.SetText("#4294901760");   // opaque red
    code.Empty();
    colour.AppendAssignment(code);
    EXPECT_STREQ(code, "tint = 16711680;");

    CArrayParm list;
    list.GetText(text);
    EXPECT_STREQ(text, "[ ]");
    CNumericParm fresh;
    fresh.GetText(text);
    EXPECT_STREQ(text, "0");

    // A spread integer's clone keeps the curve and the signed flag.
    CSpreadIntegerParm spread;
    spread.SetValue(-4);
    spread.SetSpread("#10|0#90|255");
    spread.SetSpreadSigned(1);
    std::unique_ptr<CParameter> pSpread(spread.Clone());
    pSpread->GetSpread(text);
    EXPECT_STREQ(text, "#10|0#90|255");
    pSpread->GetText(text);
    EXPECT_STREQ(text, "-4");
    EXPECT_EQ(static_cast<CSpreadIntegerParm*>(pSpread.get())->GetSpreadSigned(), 1);
}

TEST(Parameters, AChoiceSelectsByTextAndClonesItsItems)
{
    CCboParm choice;
    choice.AddItem("left");
    choice.AddItemWithValue("centre", 5);
    choice.AddItem("right");
    struct Case { const char* text; int index; };
    for (const Case& c : {Case{"2", 2}, Case{"3", 0}, Case{"middle", 0}, Case{"1px", 1}}) {
        choice.SetText(c.text);
        int index = -1;
        choice.GetValue(index);
        EXPECT_EQ(index, c.index) << c.text;
    }
    CString text;
    choice.GetValueText(text);
    EXPECT_STREQ(text, "1");
    std::unique_ptr<CParameter> pCopy(choice.Clone());
    ASSERT_EQ(pCopy->GetItemCount(), 3);
    EXPECT_EQ(choice.GetItemCount(), 3);
    EXPECT_NE(pCopy->GetItem(1), choice.GetItem(1));
    EXPECT_STREQ(pCopy->GetItem(1)->m_strText, "centre");
    int index = -1;
    pCopy->GetValue(index);
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(choice.RemoveItemAt(3));
    EXPECT_FALSE(choice.RemoveItem(pCopy->GetItem(0)));
    EXPECT_TRUE(choice.RemoveItem(choice.GetItem(0)));
    EXPECT_EQ(choice.GetItemCount(), 2);
    EXPECT_EQ(choice.GetItem(5), nullptr);
}

} // namespace
