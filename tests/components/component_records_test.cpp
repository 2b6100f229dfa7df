// The project records of the simple and list components and of their
// per-frame shapes: a project of every kind at every version saves, reopens
// and saves to the same bytes; records of older files read with the fields
// they lacked at their defaults; damaged records fail with their message.
#include "actions/ScriptActions.h"
#include "components/ComponentByFrame.h"
#include "components/ListComponents.h"
#include "components/SimpleComponents.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "support/ComponentFixtures.h"
#include "support/DocumentFixture.h"
#include "components/ComponentTestText.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

using qxtest::S;
using qxtest::Item;

using qxtest::ReadBytes;

// Fixture for the record tests: the document comes from the base class, and on top of it are a
// scratch folder, an empty message log and short calls to write or read the record of one
// definition in memory.
class ComponentRecords : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // A fatal failure here keeps the test body from running, so a test can rely on the folder
        // being there.
        ASSERT_TRUE(dir.isValid());
        // Cleared last, so that the counts a test checks start from zero whatever was logged
        // earlier.
        Messages().Clear();
    }
    // The version-8 clips the kinds attach to, as the components project
    // gives them.
    void AddVersion8Clips()
    {
        // These must be in the document before a push button, slider or combo box is attached at
        // version 8; the round-trip test asserts that the attaching succeeds.
        for (const char* name : {"ZC8_Button", "ZC8_Slider", "ZC8_ComboBox"})
            qxtest::AddReadyMadeComponentClip(*doc, name);
    }
    std::string Path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

    // The record of one definition as the writer writes it now.
    std::string Record(CShapeComponent& c) { return qxtest::DefinitionRecord(*doc, c); }
    // Gives 1 for a record that was read and 0 for one that was refused. The version is that of
    // the file the record is taken to come from, and it decides which tags the reader expects.
    int Read(CShapeComponent& c, const std::string& record, int version)
    {
        return qxtest::ReadDefinitionRecord(*doc, c, record, version);
    }

    // Deletes the folder and the projects saved in it when the fixture is destroyed.
    QTemporaryDir dir;
};

// A text parameter item.
TEST_F(ComponentRecords, EveryKindAtEveryVersionReopensToTheSameBytes)
{
    AddVersion8Clips();
    const CString longText(std::string(3000, 'w').c_str());
    // One row of the round trip: how to make the definition, how to make the per-frame shape that
    // places it, and the component version it is saved with.
    struct Kind
    {
        std::function<CShapeComponent*()> make;
        std::function<CComponentByFrame*(CShapeParent*)> place;
        int version;
    };
    // The order matters: the class names, the count of 6 and the indices 1, 2, 4 and 5 used after
    // reopening refer to positions in this table, so a new row means changing those too.
    const Kind kinds[] = {
        {[] { return new CShapeScrollBar; }, [](CShapeParent* p) { return new CScrollBarByFrame(p); },
         kComponentVersion6},
        {[] { auto* p = new CShapePushButton; p->SetItalic(TRUE); return p; },
         [](CShapeParent* p) { return new CPushButtonByFrame(p); }, kComponentVersion8},
        {[] { return new CShapeCheckBox; }, [](CShapeParent* p) { return new CCheckBoxByFrame(p); },
         kComponentVersion9},
        {[] {
             auto* p = new CShapeSlider;
             p->SetHorizontal(0);
             p->SetMinimum(-4);
             p->SetMaximum(12);
             p->SetPosition(3);
             return p;
         },
         [](CShapeParent* p) { return new CSliderByFrame(p); }, kComponentVersion8},
        {[] {
             auto* p = new CShapeListBox;
             p->SetMultipleSelection(1);
             p->SetAutoHide(0);
             p->SetTextBackgroundColor(RGB(9, 8, 7));
             p->AddParameter(Item("first", "1"));
             // Quotes and a backslash in both the label and the value, to show that such
             // characters survive the trip.
             p->AddParameter(Item("second \"2\"", "two\\2"));
             return p;
         },
         [](CShapeParent* p) { return new CListBoxByFrame(p); }, kComponentVersion9},
        {[] { auto* p = new CShapeComboBox; p->AddParameter(Item("only", "x")); return p; },
         [](CShapeParent* p) { return new CComboBoxByFrame(p); }, kComponentVersion8},
    };
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    int n = 0;
    for (const Kind& k : kinds) {
        CShapeComponent* p = k.make();
        CString name;
        // From here on n counts from 1, giving comp1 to comp6, while the checks after reopening
        // count from 0.
        name.Format("comp%d", ++n);
        p->SetName(name);
        // Texts of any length and with line breaks, a font, colours, bevel,
        // border, shadow and skin away from their defaults.
        p->SetText(n % 2 ? CString("two\r\nlines \"quoted\" \\ back") : longText);
        p->SetFontName("DejaVu Sans");
        p->SetFontAlias("Sans Alias");
        p->SetCharSet(128);
        p->SetFontWeight(700);
        // Several values depend on n, so that the kinds differ from one another: the second gets
        // size 13 and face colour (2, 4, 6).
        p->SetFontSize(11 + n);
        p->SetGradient(1);
        p->SetShaded(1);
        p->SetFaceColor(RGB(n, 2 * n, 3 * n));
        p->SetTextSelectedColor(RGB(200, 100, n));
        p->SetBevelThickness(5);
        p->SetBevelAngle(30);
        p->SetBorder(0);
        p->SetDropShadow(10);
        p->SetAS3SkinName("AzureFade");
        auto* pScript = new CComponentActionScripting;
        // The script has a line break of its own, which the line-based record has to carry inside
        // a value.
        pScript->m_strScript = "trace(\"x\");\r\nstop();";
        p->AddAction(pScript);
        // A version 6 kind takes neither branch and stays without a clip, which is checked again
        // after reopening.
        if (k.version == kComponentVersion8)
            ASSERT_TRUE(p->AttachVersion8Clip(doc.get(), FALSE)) << n;
        else if (k.version == kComponentVersion9)
            ASSERT_TRUE(p->AttachVersion9Clip(doc.get(), TRUE)) << n;
        doc->AddShapeParent(p);
        CComponentByFrame* pShape = k.place(p);
        // Positions and sizes are multiples of a quarter, which a float holds exactly, so rounding
        // cannot make the two saved files differ.
        pShape->SetXTranslate(10.5f * static_cast<float>(n));
        pShape->SetYTranslate(7.25f);
        pShape->SetWidth(100.5f + static_cast<float>(n));
        pShape->SetHeight(22.0f);
        pFrame->AddShape(pShape);
    }
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();

    // The stacking levels follow first use, as the editor keeps them.
    doc->GetMainMovie()->NumberParentsByFirstUse();
    const std::string first = Path("first.ziv");
    // Set once, before the first save. The reopened document has to save in the same way without
    // being told again, or the bytes at the end would not match.
    doc->m_bSaveCompressed = FALSE;
    ASSERT_EQ(doc->OnSave(first.c_str(), 0), 1);
    ASSERT_EQ(doc->OpenProject(first.c_str()), 1) << Messages().Last();
    // The test has no components project beside it: the one notice of that
    // is all that is shown.
    for (const auto& m : Messages().Messages())
        EXPECT_EQ(S(m.text), "Can't load AS1 component library");

    CZivMovie* pMovie = doc->GetMainMovie();
    // Six and not twelve: opening replaces the definitions built above instead of adding to them.
    // The pointers kept while building are not used after this.
    ASSERT_EQ(pMovie->GetShapeParentCount(), 6);
    const char* classes[] = {"CShapeScrollBar", "CShapePushButton", "CShapeCheckBox",
                             "CShapeSlider",    "CShapeListBox",    "CShapeComboBox"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(classes[i]);
        auto* p = dynamic_cast<CShapeComponent*>(pMovie->GetShapeParent(i));
        ASSERT_NE(p, nullptr);
        // The cast only proves the common base; the runtime class name shows that the right kind
        // was made.
        EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, classes[i]);
        EXPECT_EQ(p->GetComponentVersion(), kinds[i].version);
        // Versions 8 and 9 have their clip again; version 6 has none.
        EXPECT_EQ(p->HasClipMovie(), kinds[i].version != kComponentVersion6);
        // An even i is an odd n: i = 0 is comp1 with the two-line text, i = 1 is comp2 with the
        // 3000 characters.
        EXPECT_EQ(S(p->GetText()), i % 2 == 0 ? std::string("two\r\nlines \"quoted\" \\ back")
                                              : std::string(3000, 'w'));
    }
    // The list box and the combo box attached at version 8 share one clip;
    // the version-9 ones have a timeline each.
    auto* pPush = dynamic_cast<CShapeComponent*>(pMovie->GetShapeParent(1));
    // The indices are rows of the table: 1 and 5 were attached at version 8, 2 and 4 at version 9.
    auto* pCombo = dynamic_cast<CShapeComponent*>(pMovie->GetShapeParent(5));
    auto* pCheck = dynamic_cast<CShapeComponent*>(pMovie->GetShapeParent(2));
    auto* pList = dynamic_cast<CShapeComponent*>(pMovie->GetShapeParent(4));
    EXPECT_EQ(pCombo->GetClipMovie()->m_LinkageName, CString("ZC8_ComboBox"));
    EXPECT_EQ(pPush->GetClipMovie()->m_LinkageName, CString("ZC8_Button"));
    EXPECT_NE(pCheck->GetClipMovie(), pList->GetClipMovie());
    EXPECT_EQ(pList->GetClipMovie()->m_ClassName, CString("qx.components.List"));

    const std::string second = Path("second.ziv");
    ASSERT_EQ(doc->OnSave(second.c_str(), 0), 1);
    // Covers the fields not checked one by one, such as bevel, script and position: a value lost
    // in reading would be saved as something else. That works because the values were set away
    // from their defaults, so a new field needs such a value above.
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

// The tag-value pairs an older file does not have.
std::string WithoutItems(const std::string& record, const std::set<std::string>& tags)
{
    // Works on a record as lines of tag and value. With "$bo$" in the set, the lines A, $bo$, 0,
    // $ds$, 30 become A, $ds$, 30. One line is dropped after a tag, so a tag whose value spans
    // several lines cannot be removed this way.
    std::istringstream in(record);
    std::string out, line;
    bool bSkipValue = false;
    bool bFirst = true;
    while (std::getline(in, line)) {
        std::string bare = line;
        // getline takes off the line feed but leaves the carriage return, which would keep the
        // line from matching a tag. The copy is compared; the line itself is written out with its
        // ending intact.
        if (!bare.empty() && bare.back() == '\r')
            bare.pop_back();
        // The value is dropped without being looked at, so one that happens to read like a tag
        // does not start another removal.
        if (bSkipValue) {
            bSkipValue = false;
            continue;
        }
        // The first line is the kind's tag and is always kept.
        if (!bFirst && tags.count(bare)) {
            bSkipValue = true;
            continue;
        }
        bFirst = false;
        out += line + "\n";
    }
    return out;
}

// What files before each version lack of the records.
std::set<std::string> MissingBefore(int version)
{
    // "since" is the first version that has the tag. For 75 the result is $bo$, $ds$, $rx$, $ry$,
    // $fan$ and $sk9$; tags that depend on the kind are added by the caller.
    const struct { int since; const char* tag; } gates[] = {
        {64, "$cv$"}, {64, "$bth$"}, {64, "$ban$"}, {71, "$bm$"}, {76, "$bo$"}, {76, "$ds$"},
        {79, "$rx$"}, {79, "$ry$"}, {86, "$fan$"}, {97, "$sk9$"},
    };
    std::set<std::string> tags;
    for (const auto& g : gates)
        if (version < g.since)
            tags.insert(g.tag);
    return tags;
}

TEST_F(ComponentRecords, OlderFilesGetTheDefaultsOfWhatTheyLack)
{
    // The kind fields' own gates come with each kind below.
    const int versions[] = {63, 64, 65, 66, 68, 72, 75, 85, 96, 105};
    // The versions lie on both sides of each gate tested: 63 and 64 around 64, 66 and 68 around
    // 67, 68 and 72 around 69 and 71, 75 and 85 around 76 and 79, 96 and 105 around 97.
    for (int version : versions) {
        SCOPED_TRACE(version);
        std::set<std::string> missing = MissingBefore(version);

        // Push button: "$it$" from 67.
        CShapePushButton button;
        // Values other than the defaults, so that a field that was read can be told from one that
        // was filled in.
        button.SetItalic(TRUE);
        button.SetFontName("Face");
        button.SetFontAlias("Alias");
        button.SetComponentVersion(kComponentVersion9);
        button.SetBevelAngle(10);
        button.SetBorder(0);
        button.SetDropShadow(30);
        button.SetAS3SkinName("Other");
        // A copy for this kind, because the same "$it$" comes in at a different version for the
        // push button, the check box and the combo box.
        std::set<std::string> tags = missing;
        if (version < 67)
            tags.insert("$it$");
        CShapePushButton readButton;
        // The record is written in today's form, cut down to what the older file had, and read as
        // that version. A reader that still asked for a removed tag would fail here.
        ASSERT_EQ(Read(readButton, WithoutItems(Record(button), tags), version), 1) << Messages().Last();
        EXPECT_EQ(readButton.GetItalic(), version >= 67);
        // The alias has no fixed default: without "$fan$" it takes the font name, here "Face".
        EXPECT_EQ(S(readButton.GetFontAlias()), version >= 86 ? "Alias" : "Face");
        EXPECT_EQ(readButton.GetComponentVersion(), version >= 64 ? kComponentVersion9 : kComponentVersion6);
        EXPECT_EQ(readButton.GetBevelAngle(), version >= 64 ? 10 : 45);
        EXPECT_EQ(readButton.GetBorder(), version >= 76 ? 0 : 1);
        EXPECT_EQ(readButton.GetDropShadow(), version >= 76 ? 30 : 20);
        EXPECT_EQ(S(readButton.GetAS3SkinName()), version >= 97 ? "Other" : "Azure");

        // Check box: "$it$" from 97.
        CShapeCheckBox check;
        check.SetItalic(TRUE);
        tags = missing;
        if (version < 97)
            tags.insert("$it$");
        CShapeCheckBox readCheck;
        ASSERT_EQ(Read(readCheck, WithoutItems(Record(check), tags), version), 1) << Messages().Last();
        EXPECT_EQ(readCheck.GetItalic(), version >= 97);

        // Slider: the range from 69; "$hz$" always.
        CShapeSlider slider;
        slider.SetHorizontal(0);
        slider.SetMaximum(7);
        slider.SetMinimum(2);
        slider.SetPosition(3);
        tags = missing;
        // The three range tags arrive together; without them the slider runs from 0 to 100 and
        // stands at 0.
        if (version < 69)
            tags.insert({"$ma$", "$mi$", "$st$"});
        CShapeSlider readSlider;
        ASSERT_EQ(Read(readSlider, WithoutItems(Record(slider), tags), version), 1) << Messages().Last();
        EXPECT_FALSE(readSlider.IsHorizontal());
        EXPECT_EQ(readSlider.GetMaximum(), version >= 69 ? 7 : 100);
        EXPECT_EQ(readSlider.GetMinimum(), version >= 69 ? 2 : 0);
        EXPECT_EQ(readSlider.GetPosition(), version >= 69 ? 3 : 0);

        // Combo box (read as the list box): text background and italic
        // from 65, multiple selection from 66, auto-hide from 73 (0 before).
        CShapeComboBox combo;
        combo.SetItalic(TRUE);
        combo.SetTextBackgroundColor(RGB(1, 2, 3));
        combo.m_MultipleSelection = 1;
        combo.SetAutoHide(2);
        tags = missing;
        if (version < 65)
            tags.insert({"$tbg$", "$it$"});
        if (version < 66)
            tags.insert("$ms$");
        if (version < 73)
            tags.insert("$ah$");
        CShapeComboBox readCombo;
        ASSERT_EQ(Read(readCombo, WithoutItems(Record(combo), tags), version), 1) << Messages().Last();
        EXPECT_EQ(readCombo.GetTextBackgroundColor(), version >= 65 ? RGB(1, 2, 3) : RGB(255, 252, 240));
        EXPECT_EQ(readCombo.GetItalic(), version >= 65);
        EXPECT_EQ(readCombo.GetMultipleSelection(), version >= 66 ? 1 : 0);
        EXPECT_EQ(readCombo.GetAutoHide(), version >= 73 ? 2 : 0);
    }
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
}

TEST_F(ComponentRecords, TextOfSeveralLinesAndDamagedRecords)
{
    // The older form of a text of several lines: "$txm$" up to "$txe$".
    CShapePushButton button;
    // A text of one line gives the "$tx$" form that is swapped out below.
    button.SetText("placeholder");
    std::string record = Record(button);
    const std::string one = "$tx$\r\nplaceholder\r\n";
    // Has to hold before the replace, which would throw on a position that was not found.
    ASSERT_NE(record.find(one), std::string::npos);
    std::string lines = record;
    lines.replace(lines.find(one), one.size(), "$txm$\r\nfirst\r\nsecond\r\n$txe$\r\n");
    CShapePushButton read;
    ASSERT_EQ(Read(read, lines, kZivFileVersion), 1) << Messages().Last();
    // The lines are joined by a line break, with none after the last one.
    EXPECT_EQ(S(read.GetText()), "first\r\nsecond");

    // One kind of damage: how to spoil a good record, which definition writes and reads it, and
    // the full text of the first message expected.
    struct Case
    {
        const char* name;
        std::function<std::string(std::string)> damage;
        std::function<CShapeComponent*()> make;
        const char* message;
    };
    auto replace = [](const char* from, const char* to) {
        return [from = std::string(from), to = std::string(to)](std::string s) {
            const size_t at = s.find(from);
            // Changes the first match only. If nothing matches, the record stays whole and the
            // case fails because the read succeeds, so a stale pattern does not pass unnoticed.
            if (at != std::string::npos)
                s.replace(at, from.size(), to);
            return s;
        };
    };
    // The patterns with a value name what a newly made definition writes, so a changed default
    // means changing the pattern. The class in a message is the one whose part of the record
    // failed, which need not be the class being read.
    const Case cases[] = {
        {"italic flag out of range", replace("$it$\r\n0", "$it$\r\n2"), [] { return new CShapePushButton; },
         "bad value for $it$ in CShapePushButton"},
        {"slider orientation missing", replace("$hz$", "$hx$"), [] { return new CShapeSlider; },
         "expected $hz$ in CShapeSlider"},
        {"combo box reads as the list box", replace("$ms$", "$mx$"), [] { return new CShapeComboBox; },
         "expected $ms$ in CShapeListBox"},
        {"no text line", replace("$tx$", "$ty$"), [] { return new CShapeScrollBar; },
         "expected $tx$ or $txm$ in ShapeText"},
        {"style flag out of range", replace("$shk$\r\n0", "$shk$\r\n5"), [] { return new CShapeCheckBox; },
         "bad value for $shk$ in CShapeComponent"},
        {"no font", replace("$fn$", "$fx$"), [] { return new CShapeScrollBar; },
         "expected $fn$ in CShapeComponent"},
        {"a version that is none of the three", replace("$cv$\r\n0", "$cv$\r\n7"),
         [] { return new CShapeScrollBar; }, "bad value for $cv$ in CShapeComponent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CShapeComponent> written(c.make());
        std::unique_ptr<CShapeComponent> target(c.make());
        const std::string damaged = c.damage(Record(*written));
        // Cleared after the record is written, so that the first message is from the read.
        Messages().Clear();
        EXPECT_EQ(Read(*target, damaged, kZivFileVersion), 0);
        // Stops the case before front() is called on an empty list. More than one message is
        // allowed, but the first must name the cause.
        ASSERT_GE(Messages().Count(), 1u);
        EXPECT_EQ(S(Messages().Messages().front().text), c.message);
    }
}

TEST_F(ComponentRecords, PerFrameSizeAndItsDamagedRecord)
{
    // The document takes over the definition, while the shape is a local that is never put in a
    // frame and is written directly.
    auto* pDef = new CShapeSlider;
    doc->AddShapeParent(pDef);
    CSliderByFrame shape(pDef);
    shape.SetWidth(123.25f);
    shape.SetHeight(19.0f);
    std::ostringstream text;
    ZivOutStream out(text, *doc);
    ASSERT_EQ(shape.Write(out, doc.get(), TRUE), 1);
    const std::string record = text.str();
    // rfind with position 0 tests whether the record starts with the tag.
    ASSERT_EQ(record.rfind("$sls$\r\n", 0), 0u);
    // Width comes directly before height, and numbers are written without needless decimals: 19.0
    // becomes 19.
    ASSERT_NE(record.find("$wd$\r\n123.25\r\n$ht$\r\n19\r\n"), std::string::npos);

    auto read = [&](const std::string& r, CSliderByFrame& into) {
        // Read starts after the shape's own tag line, so the 7 characters of "$sls$" and its line
        // break are cut off first.
        std::istringstream in(r.substr(std::string("$sls$\r\n").size()));
        ZivInStream stream(in, *doc);
        char line[kZivLineLimit];
        return into.Read(stream, doc.get(), line);
    };
    CSliderByFrame back;
    ASSERT_EQ(read(record, back), 1);
    EXPECT_FLOAT_EQ(back.GetWidth(), 123.25f);
    EXPECT_FLOAT_EQ(back.GetHeight(), 19.0f);

    // "$ht$" before "$wd$".
    std::string swapped = record;
    // Whole pairs change places, so both values stay valid and the order alone is wrong.
    swapped.replace(swapped.find("$wd$\r\n123.25\r\n$ht$\r\n19"), std::string("$wd$\r\n123.25\r\n$ht$\r\n19").size(),
                    "$ht$\r\n19\r\n$wd$\r\n123.25");
    Messages().Clear();
    CSliderByFrame bad;
    // The order of the tags is fixed: the reader refuses the record instead of looking further for
    // "$wd$".
    EXPECT_EQ(read(swapped, bad), 0);
    ASSERT_GE(Messages().Count(), 1u);
    EXPECT_EQ(S(Messages().Messages().front().text), "expected $wd$ in CComponentByFrame");
}

} // namespace
