// Placed media: loaded SWF objects, video objects and HTML divs. Their
// definitions' records (file versions, long and multi-line texts, bad
// values), copies, bounds, the div's resizing across key frames, the
// crossed boxes they show on the canvas (reference images under
// tests/data/view/) and a project holding all three saved and reopened.
//
// QX_UPDATE_REFERENCE_IMAGES=1 rewrites the references from the current code.
#include "../file/ProjectFixtures.h"

#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "model/ModelFileFixtures.h"
#include "model/RectFloat.h"
#include "model/ShapeDiv.h"
#include "model/ShapeFlv.h"
#include "model/ShapeSwf.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "view/DibSurface.h"
#include "view/SurfaceImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace placed_media_test {

using namespace qxtest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// An effect of one list, writing a line of its own so that a record shows
// whether it was kept; a transition halves the opacity of what it touches.
class ListEffect : public CEffect
{
public:
    // kTransition is 0, so the paint cases further down, which keep a kind in a plain int, mark
    // "no effect" with -1 rather than 0.
    enum Kind { kTransition, kCss, kFilter };
    explicit ListEffect(Kind kind) : m_kind(kind) {}
    // The clone has the same kind and so writes the same line, which lets the copy tests compare
    // records of a source and its copy that both hold effects.
    CEffect* Clone() const override { return new ListEffect(m_kind); }
    int Save(ZivOutStream& out, CZivProjectFile*) override
    {
        // The three lines share no text with each other, so a plain find in the record tells which
        // list was written and where.
        out.Line(m_kind == kTransition ? "#transition" : m_kind == kCss ? "#css" : "#filter");
        return 1;
    }
    // Exactly one of the three questions is answered with yes for a kind.
    BOOL IsTransition() const override { return m_kind == kTransition; }
    BOOL IsCssEffect() const override { return m_kind == kCss; }
    BOOL IsFilter() const override { return m_kind == kFilter; }
    // For the other two kinds the answer is 0 and *pBody is left untouched. For a transition only
    // the body value is written, 128 out of 255, and 1 reports the change; the second output
    // pointer is ignored.
    int AdjustColors(int, int, int, int, int* pBody, int*) override
    {
        if (m_kind != kTransition)
            return 0;
        *pBody = 128;
        return 1;
    }

private:
    Kind m_kind;
};

// A definition's record written on its own (no document).
std::string SaveRecord(CShapeParent& definition)
{
    std::ostringstream s;
    ZivRecordContext ctx;
    ZivOutStream out(s, ctx);
    // EXPECT rather than ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns a string. The null document means a definition must be able to write
    // itself without one.
    EXPECT_EQ(definition.SaveParent(out, nullptr, 1), 1);
    return s.str();
}

// Reads a record written by SaveRecord at a file version (the dispatcher
// takes the tag line); answers the load's result.
int LoadRecord(CShapeParent& definition, const std::string& record, int version = kZivFileVersion)
{
    // Drops the record's first line, its tag. The record must hold a CRLF: without one find gives
    // npos, npos + 2 wraps to 1, and only a single character would be cut.
    std::istringstream s(record.substr(record.find("\r\n") + 2));
    ZivRecordContext ctx;
    // The version must be in the context before LoadParent runs, as it decides which lines are
    // expected. The record itself is not changed by it, so older versions need a record with the
    // newer lines taken out.
    ctx.m_FileVersion = version;
    ZivInStream in(s, ctx);
    // The reader's line buffer: 20,480 characters.
    std::vector<char> line(20480);
    // LoadParent gets only a pointer and no length, so the buffer above has to have the size the
    // reader counts on.
    return definition.LoadParent(in, nullptr, line.data());
}

// A path and an HTML text that a plain line could not hold: line breaks, a
// record tag at a line start, and lengths beyond every limit the original
// records read with.
std::string LongPath()
{
    // Relative, as the project keeps the paths of its files.
    return "media/" + std::string(300, 'p') + "\r\n$end$\n" + std::string(6000, 'q') + ".swf";
}

// The text starts with 29 characters and grows by 22 at a time until it reaches 30,000, which
// gives 30,015 after 1,363 rounds. That is well above the 20,480 characters of the line buffer in
// LoadRecord.
std::string LongHtml()
{
    // A CRLF, a lone line feed and a backslash are mixed on purpose: a round trip that evened out
    // line ends or swallowed a backslash would give back a different text.
    std::string html = "<p>first</p>\r\n<p>\\second</p>\n";
    while (html.size() < 30000)
        html += "<span>more text</span>";
    return html;
}

// ---------------------------------------------------------------------------
// Definitions: records and copies

TEST(PlacedMediaRecords, TextsOfAnyLengthReadBackWholeAndRecordsRepeat)
{
    // The left side is negative so that the sign has to survive the record as well.
    auto* pSwf = CShapeSwf::CShapeSwfFor("movie1", LongPath().c_str(), CRect(-5, 10, 320, 240));
    pSwf->SetSwfParameters("a=1&b=2\r\nc=3");
    pSwf->SetSwfEm(1);
    auto* pFlv = CShapeFlv::CShapeFlvFor("video1", LongPath().c_str(), 640, 360);
    auto* pDiv = CShapeDiv::CShapeDivNamed("div1");
    pDiv->SetText(LongHtml().c_str());
    // The array takes ownership, while pSwf and pDiv stay usable below because it lives to the end
    // of the test.
    std::unique_ptr<CShapeParent> owned[] = {std::unique_ptr<CShapeParent>(pSwf), std::unique_ptr<CShapeParent>(pFlv),
                                             std::unique_ptr<CShapeParent>(pDiv)};
    for (auto& p : owned) {
        SCOPED_TRACE(p->GetRuntimeClass()->m_lpszClassName);
        const std::string record = SaveRecord(*p);
        // Every text stays on its line: the record has no bare line feed.
        for (size_t at = record.find('\n'); at != std::string::npos; at = record.find('\n', at + 1))
            ASSERT_EQ(record[at - 1], '\r') << at;
        // The runtime class makes an empty object of the same kind, so one loop serves all three
        // classes and nothing but the record can fill the copy.
        std::unique_ptr<CShapeParent> pRead(static_cast<CShapeParent*>(p->GetRuntimeClass()->CreateObject()));
        ASSERT_EQ(LoadRecord(*pRead, record), 1) << Messages().Last();
        // Equal bytes show that whatever is written is also read. They cannot show a setting that
        // the save leaves out on both sides, which is why the getters are asked one by one after
        // the loop.
        EXPECT_EQ(SaveRecord(*pRead), record);
    }
    CShapeSwf swf;
    ASSERT_EQ(LoadRecord(swf, SaveRecord(*pSwf)), 1);
    CString text;
    swf.GetSourcePath(text);
    EXPECT_EQ(text.str(), LongPath());
    swf.GetSwfParameters(text);
    EXPECT_EQ(text.str(), "a=1&b=2\r\nc=3");
    CRect rect;
    swf.GetImportRect(rect);
    EXPECT_EQ(rect, CRect(-5, 10, 320, 240));
    EXPECT_EQ(swf.GetSwfEm(), 1);
    CShapeDiv div;
    ASSERT_EQ(LoadRecord(div, SaveRecord(*pDiv)), 1);
    div.GetText(text);
    EXPECT_EQ(text.str(), LongHtml());
}

// Lines that came with later versions must not be demanded from older records: version 82 loads
// with neither $parm$ nor $em$, version 103 loads without $em$, and a setting that is not in the
// record keeps the value of a new object.
TEST(PlacedMediaRecords, LoadedSwfFollowsTheFileVersion)
{
    std::unique_ptr<CShapeSwf> pSwf(CShapeSwf::CShapeSwfFor("movie1", "/a/b.swf", CRect(0, 0, 100, 80)));
    pSwf->SetSwfParameters("x=1");
    pSwf->SetSwfEm(1);
    const std::string record = SaveRecord(*pSwf);
    struct Case
    {
        const char* name;
        std::string record;
        int version;
        const char* parameters;
        int embed;
    };
    // The third case puts a line break into the parameter value, so the reader meets $parm$, x=1
    // and then $other$ where $em$ would stand. At version 104 that line is used up and the load
    // still succeeds with the flag at 0.
    const Case cases[] = {
        {"before parameters", Without(Without(record, "$em$"), "$parm$"), 82, "", 0},
        {"before the embed flag", Without(record, "$em$"), 103, "x=1", 0},
        // Another line in the flag's place is taken; the flag stays off.
        {"another line for the flag", WithValue(Without(record, "$em$"), "$parm$", "x=1\r\n$other$"), 104,
         "x=1", 0},
        {"current", record, kZivFileVersion, "x=1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, otherwise the flag or parameters of an earlier case could
        // pass for a default.
        CShapeSwf read;
        ASSERT_EQ(LoadRecord(read, c.record, c.version), 1) << Messages().Last();
        CString text;
        read.GetSwfParameters(text);
        EXPECT_EQ(text.str(), c.parameters);
        EXPECT_EQ(read.GetSwfEm(), c.embed);
        // The path has to come through in all four cases, so leaving out or replacing a later
        // setting may not disturb the rest of the record.
        read.GetSourcePath(text);
        EXPECT_EQ(text.str(), "/a/b.swf");
    }
}

TEST(PlacedMediaRecords, BadRecordsFailWithTheReadersMessage)
{
    std::unique_ptr<CShapeSwf> pSwf(CShapeSwf::CShapeSwfFor("m", "/a.swf", CRect(0, 0, 10, 10)));
    std::unique_ptr<CShapeFlv> pFlv(CShapeFlv::CShapeFlvFor("v", "/a.flv", 10, 10));
    std::unique_ptr<CShapeDiv> pDiv(CShapeDiv::CShapeDivNamed("d"));
    const std::string swf = SaveRecord(*pSwf), flv = SaveRecord(*pFlv), div = SaveRecord(*pDiv);
    struct Case
    {
        // A factory instead of an object: each case loads into a new definition of its own class,
        // and a failed load may leave that definition half filled.
        std::function<CShapeParent*()> make;
        std::string record;
        const char* message;
    };
    auto newSwf = [] { return new CShapeSwf; };
    auto newFlv = [] { return new CShapeFlv; };
    auto newDiv = [] { return new CShapeDiv; };
    // The records are read at the current version, so $parm$ is required here although older
    // versions do without it. Values are checked for range and not just for being numbers:
    // 2000000000 fits a 32-bit int and is still refused, and the embed flag does not take 2. The
    // message is compared letter by letter, including $Flp$, which is spelled unlike the record's
    // $flp$.
    const Case cases[] = {
        {newSwf, Without(swf, "$lef$"), "expected $lef$ in CShapeSwf"},
        {newSwf, Without(swf, "$bot$"), "expected $bot$ in CShapeSwf"},
        {newSwf, Without(swf, "$swfp$"), "expected $swfp$ in CShapeSwf"},
        {newSwf, Without(swf, "$parm$"), "expected $parm$ in CShapeSwf"},
        {newSwf, WithValue(swf, "$em$", "2"), "bad value for $em$ in CShapeSwf"},
        {newSwf, WithValue(swf, "$rig$", "2000000000"), "bad value for $rig$ in CShapeSwf"},
        {newFlv, Without(flv, "$h$"), "expected $h$ in CShapeFlv"},
        {newFlv, Without(flv, "$flp$"), "expected $Flp$ in CShapeFlv"},
        {newFlv, WithValue(flv, "$w$", "-2147483648"), "bad value for $w$ in CShapeFlv"},
        {newDiv, Without(div, "$h$"), "expected $h$ in CShapeDiv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The log is shared between cases; clearing it keeps a message of the previous case from
        // being taken for this one's.
        Messages().Clear();
        std::unique_ptr<CShapeParent> p(c.make());
        EXPECT_EQ(LoadRecord(*p, c.record), 0);
        EXPECT_EQ(std::string(Messages().Last().str()), c.message);
    }
}

// The three kinds keep every effect list and the motion path: none is lost
// by a save. A dead definition writes nothing and says so in the trace.
TEST(PlacedMediaRecords, EveryEffectListIsSavedAndDeadObjectsAreRefused)
{
    std::unique_ptr<CShapeParent> kinds[] = {
        std::unique_ptr<CShapeParent>(CShapeSwf::CShapeSwfFor("m", "/a.swf", CRect(0, 0, 10, 10))),
        std::unique_ptr<CShapeParent>(CShapeFlv::CShapeFlvFor("v", "/a.flv", 10, 10)),
        std::unique_ptr<CShapeParent>(CShapeDiv::CShapeDivNamed("d"))};
    // Runs parallel to kinds: index k picks both the definition and the text expected for it, so
    // the two arrays must keep the same order.
    const char* bugs[] = {"bad CShapeSwf pointer", "bad CShapeFlv pointer", "bad CShapeDiv pointer"};
    for (int k = 0; k < 3; ++k) {
        CShapeParent& p = *kinds[k];
        SCOPED_TRACE(bugs[k]);
        // The effects sit in three separate lists, so the order checked below is the order in
        // which SaveParent writes the lists and does not come from the order of these calls.
        p.m_Transitions.Add(new ListEffect(ListEffect::kTransition));
        p.m_Filters.Add(new ListEffect(ListEffect::kFilter));
        p.m_CssEffects.Add(new ListEffect(ListEffect::kCss));
        const std::string record = SaveRecord(p);
        const size_t transition = record.find("#transition"), filter = record.find("#filter"),
                     css = record.find("#css");
        // The npos checks have to come before the order checks. npos is the largest size_t, so a
        // missing #css would still satisfy filter < css.
        ASSERT_NE(transition, std::string::npos);
        ASSERT_NE(filter, std::string::npos);
        ASSERT_NE(css, std::string::npos);
        EXPECT_LT(transition, filter);
        EXPECT_LT(filter, css);

        // Marks the definition as dead without destroying it. The flag is put back at the end of
        // the round, so the object is valid again when its owner deletes it.
        p.m_nValid = 0;
        std::ostringstream s;
        ZivRecordContext ctx;
        ZivOutStream out(s, ctx);
        // Called directly because SaveRecord expects a 1 and keeps its context to itself, while
        // here the result 0, the empty output and the bug report are all of interest.
        EXPECT_EQ(p.SaveParent(out, nullptr, 1), 0);
        EXPECT_EQ(s.str(), "");
        // Position 0 means that the report begins with this text; whatever follows it is left
        // open.
        EXPECT_EQ(std::string(ctx.m_strBugReport.str()).find(bugs[k]), 0u);
        p.m_nValid = 1;
    }
}

TEST(PlacedMediaCopies, CopiesCarryTheirSettingsAndTheSymbolState)
{
    std::unique_ptr<CShapeSwf> pSwf(CShapeSwf::CShapeSwfFor("m", "/a.swf", CRect(1, 2, 3, 4)));
    pSwf->SetSwfParameters("p=1");
    pSwf->SetSwfEm(1);
    std::unique_ptr<CShapeFlv> pFlv(CShapeFlv::CShapeFlvFor("v", "/a.flv", 64, 48));
    std::unique_ptr<CShapeDiv> pDiv(CShapeDiv::CShapeDivNamed("d"));
    pDiv->SetText("<b>x</b>");
    CShapeParent* sources[] = {pSwf.get(), pFlv.get(), pDiv.get()};
    for (CShapeParent* pSource : sources) {
        SCOPED_TRACE(pSource->GetRuntimeClass()->m_lpszClassName);
        // The effect, the blend mode and the morph hint are given values before copying, so a copy
        // that fell back to the defaults would stand out.
        pSource->m_Transitions.Add(new ListEffect(ListEffect::kTransition));
        pSource->m_nBlendMode = 3;
        pSource->SetMorphHintNu(1);
        // Three ways of copying are held to the same result: a clone with a new name, a plain
        // clone, and CopyTo into an object that already exists.
        std::unique_ptr<CShapeParent> pNamed(pSource->CloneWithName("copy"));
        std::unique_ptr<CShapeParent> pPlain(pSource->Clone());
        std::unique_ptr<CShapeParent> pTarget(static_cast<CShapeParent*>(pSource->GetRuntimeClass()->CreateObject()));
        pSource->CopyTo(pTarget.get());
        EXPECT_EQ(std::string(pNamed->m_strName.str()), "copy");
        for (CShapeParent* pCopy : {pNamed.get(), pPlain.get(), pTarget.get()}) {
            EXPECT_EQ(pCopy->GetRuntimeClass(), pSource->GetRuntimeClass());
            // The record shows every own field; the name aside, they match.
            pCopy->m_strName = pSource->m_strName;
            EXPECT_EQ(SaveRecord(*pCopy), SaveRecord(*pSource));
            // Asked through the getter, so the check holds whether or not the record contains the
            // hint.
            EXPECT_EQ(pCopy->GetMorphHintNu(), 1);
        }
    }
}

TEST(PlacedMediaCopies, KindsAndTweens)
{
    CShapeSwf swf;
    CShapeFlv flv;
    CShapeDiv div;
    // The casts give the list a single element type; three different pointer types would not form
    // one initializer list.
    for (CShapeParent* p : {static_cast<CShapeParent*>(&swf), static_cast<CShapeParent*>(&flv),
                            static_cast<CShapeParent*>(&div)}) {
        EXPECT_TRUE(p->IsSymbolDefinition());
        EXPECT_TRUE(p->IsClipLikeDefinition());
        // The video definition is let through whatever it answers, so this line requires a unique
        // name only of the other two.
        EXPECT_TRUE(p->NeedsUniqueName() || p == &flv);
        // Never a button, even when asked to have states.
        p->SetHasStates(1);
        EXPECT_FALSE(p->HasStates());
        EXPECT_EQ(p->CreateMaskTween(nullptr, 0, nullptr, 2, nullptr, 0), nullptr);
    }
    EXPECT_TRUE(swf.IsSwfDefinition());
    EXPECT_TRUE(div.IsDivDefinition());
    // Instances are declared before the tween made from them, so they are destroyed after it and
    // its pointers cannot dangle. The same order is kept for the video and the div.
    CSwfByFrame a(&swf), b(&swf);
    std::unique_ptr<CTweenShape> pSwfTween(swf.CreateTween(nullptr, 0, kWhite, &a, 3, &b, 0));
    ASSERT_NE(pSwfTween, nullptr);
    EXPECT_TRUE(pSwfTween->IsSwf());
    CFlvByFrame c(&flv), d(&flv);
    std::unique_ptr<CTweenShape> pFlvTween(flv.CreateCubicTween(nullptr, 0, 0, kWhite, &c, 1, &c, 3, &d, 1, &d, 0));
    ASSERT_NE(pFlvTween, nullptr);
    EXPECT_TRUE(pFlvTween->IsFlv());
    CDivByFrame e(&div), f(&div);
    std::unique_ptr<CTweenShape> pDivTween(div.CreateTween(nullptr, 0, kWhite, &e, 3, &f, 0));
    // Needs no null check of its own: a dynamic_cast of a null pointer gives null, which fails
    // here too.
    EXPECT_NE(dynamic_cast<CTweenShapeDiv*>(pDivTween.get()), nullptr);
}

// ---------------------------------------------------------------------------
// Instances: bounds, settings passed on, the div's box

TEST(PlacedMediaBounds, BoxesThroughZoomMatrixAndTranslation)
{
    std::unique_ptr<CShapeSwf> pSwf(CShapeSwf::CShapeSwfFor("m", "/a.swf", CRect(10, 20, 110, 70)));
    // Left and right are equal, so this box has no width; its bounds are expected to be one pixel
    // wide instead of empty.
    std::unique_ptr<CShapeSwf> pLine(CShapeSwf::CShapeSwfFor("n", "/b.swf", CRect(10, 20, 10, 70)));
    std::unique_ptr<CShapeFlv> pFlv(CShapeFlv::CShapeFlvFor("v", "/a.flv", 64, 48));
    std::unique_ptr<CShapeDiv> pDiv(CShapeDiv::CShapeDivNamed("d"));
    auto place = [](ShapeByFrame* p, float x, float y, float sx = 1.0f, float sy = 1.0f) {
        p->SetXTranslate(x);
        p->SetYTranslate(y);
        p->SetScaleX(sx);
        p->SetScaleY(sy);
        return p;
    };
    CSwfByFrame swf(pSwf.get()), scaled(pSwf.get()), line(pLine.get());
    CFlvByFrame flv(pFlv.get());
    CDivByFrame div(pDiv.get()), empty(pDiv.get());
    // The fraction shows where rounding happens. The width is cut to 30 before zooming while the
    // position keeps its half: at zoom 2 from origin 1 the left is 12.5 * 2 + 1 = 26 and the right
    // (12.5 + 30) * 2 + 1 = 86. Zooming 30.7 itself would end at 87.
    div.SetBoxWidth(30.7f);
    div.SetBoxHeight(20.0f);
    place(&swf, 5, 6);
    place(&scaled, 5, 6, 2.0f, 0.5f);
    place(&line, 0, 0);
    place(&flv, 100, 50);
    place(&div, 12.5f, 8.0f, 3.0f, 3.0f);   // the div keeps the identity
    place(&empty, 1, 1);
    struct Case
    {
        const char* name;
        ShapeByFrame* pShape;
        CPoint origin;
        float zoom;
        float g, h;
        CRect expected;
    };
    // A point goes through the instance's scale, its translation, the translation argument, the
    // zoom and the origin, in that order. For the left side of the swf: 10 + 5 = 15; zoomed by 2
    // from origin 3 it is 15 * 2 + 3 = 33; with the argument 7 it is 22; scaled by 2 it is 10 * 2
    // + 5 = 25. A div without a size still gets one pixel each way.
    const Case cases[] = {
        {"swf", &swf, CPoint(0, 0), 1.0f, 0, 0, CRect(15, 26, 115, 76)},
        {"swf zoomed from an origin", &swf, CPoint(3, 4), 2.0f, 0, 0, CRect(33, 56, 233, 156)},
        {"swf with a translation argument", &swf, CPoint(0, 0), 1.0f, 7, 1, CRect(22, 27, 122, 77)},
        {"swf scaled", &scaled, CPoint(0, 0), 1.0f, 0, 0, CRect(25, 16, 225, 41)},
        {"swf of no width", &line, CPoint(0, 0), 1.0f, 0, 0, CRect(10, 20, 11, 70)},
        {"video", &flv, CPoint(0, 0), 1.0f, 0, 0, CRect(100, 50, 164, 98)},
        {"video zoomed", &flv, CPoint(0, 0), 2.0f, 0, 0, CRect(200, 100, 328, 196)},
        {"div", &div, CPoint(0, 0), 1.0f, 0, 0, CRect(12, 8, 42, 28)},
        {"div zoomed", &div, CPoint(1, 1), 2.0f, 0, 0, CRect(26, 17, 86, 57)},
        {"div of no size", &empty, CPoint(0, 0), 1.0f, 0, 0, CRect(1, 1, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect r;
        // The caller's matrix is the identity here, and the last argument 0 asks for the unfolded
        // form; the folded one is tried after the loop.
        c.pShape->GetBounds(r, c.origin, c.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, c.g, c.h, 0);
        EXPECT_EQ(r, c.expected);
        float l = 0, t = 0, rr = 0, b = 0;
        c.pShape->GetBoundsF(l, t, rr, b, c.origin, c.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, c.g, c.h, 0);
        // The float bounds may carry fractions, which the casts cut off toward zero; they must
        // then agree with the whole-number box, the one-pixel minimum included.
        EXPECT_EQ(CRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(rr), static_cast<int>(b)),
                  c.expected);
        CRect control;
        c.pShape->GetControlBounds(control, c.origin, c.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, c.g, c.h, 0);
        EXPECT_EQ(control, c.expected);
    }
    // Folded: the instance's translation joins the argument before the
    // caller's matrix (here a doubling).
    CRect folded;
    // The left side becomes (10 + 5) * 2 = 30 and the top (20 + 6) * 2 = 52. Were the instance's
    // translation added after the doubling, the left would be 10 * 2 + 5 = 25.
    swf.GetBounds(folded, CPoint(0, 0), 1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1);
    EXPECT_EQ(folded, CRect(30, 52, 230, 152));
}

// A selected div in each of three key frames of the document.
struct DivFrames : ::testing::Test
{
    TestDocument d;
    CShapeDiv* pDiv = CShapeDiv::CShapeDivNamed("box");
    CDivByFrame* shapes[3] = {};

    void SetUp() override
    {
        // This switch lives in the main window and not in the fixture, so it is set to a known
        // state before each test; while it is on, the div ignores drags.
        QxMainWindow().bPointEditMode = 0;
        d.doc->AddShapeParent(pDiv);
        // A key frame is appended only from the second round on, since the document already has
        // its first one.
        for (int k = 0; k < 3; ++k) {
            if (k > 0)
                d.doc->AppendNewKeyFrame();
            shapes[k] = CDivByFrame::CDivByFrameFor(pDiv);
            // The boxes start at x = 10, 20 and 30 with equal sizes, so a change that reaches the
            // other key frames can be told apart from one that only shifts them.
            shapes[k]->SetXTranslate(10.0f + 10 * k);
            shapes[k]->SetYTranslate(20.0f);
            shapes[k]->SetBoxWidth(100.0f);
            shapes[k]->SetBoxHeight(40.0f);
            d.doc->GetKeyFrame(k)->AddShape(shapes[k]);
            shapes[k]->Select();
        }
    }
};

TEST_F(DivFrames, StretchAndScaleReachEveryKeyFrameAndTurnsChangeNothing)
{
    // The clone keeps the box as it was before the drag. StretchFrom works from this source: 100
    // wide, stretched by 0.5, gives 150. The other two frames end at x = 20 as well, so they take
    // over the dragged box itself and not just the difference.
    std::unique_ptr<ShapeByFrame> pSource(shapes[1]->CloneFrame());
    EXPECT_EQ(pSource->GetBoxWidth(), 100.0f);
    // The right side dragged by half the width: every key frame follows.
    shapes[1]->StretchFrom(pSource.get(), 20.0f, 120.0f, 20.0f, 60.0f, 0.0f, 0.5f, 0.0f, 0.0f);
    for (CDivByFrame* p : shapes) {
        EXPECT_FLOAT_EQ(p->GetX(), 20.0f);
        EXPECT_FLOAT_EQ(p->GetBoxWidth(), 150.0f);
        EXPECT_FLOAT_EQ(p->GetBoxHeight(), 40.0f);
    }
    // Scaling by 2 about the origin takes x from 20 to 40, the width from 150 to 300 and the
    // height from 40 to 80. The step counts once although three frames follow it.
    shapes[0]->ScaleAbout(2.0f, 0.0f, 0.0f);
    for (CDivByFrame* p : shapes) {
        EXPECT_FLOAT_EQ(p->GetX(), 40.0f);
        EXPECT_FLOAT_EQ(p->GetY(), 40.0f);
        EXPECT_FLOAT_EQ(p->GetBoxWidth(), 300.0f);
        EXPECT_FLOAT_EQ(p->GetBoxHeight(), 80.0f);
    }
    // Called on the last key frame and read from the first, so the change has to travel backward
    // too. Only y and the height are halved; x = 40 and the width 300 are still expected below.
    shapes[2]->ScaleYAbout(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(shapes[0]->GetY(), 20.0f);
    EXPECT_FLOAT_EQ(shapes[0]->GetBoxHeight(), 40.0f);

    // Mirror, turn and squeeze leave the box as it is; the matrix stays
    // the identity.
    std::unique_ptr<ShapeByFrame> pBefore(shapes[0]->CloneFrame());
    shapes[0]->MirrorX(500.0f);
    shapes[0]->MirrorY(500.0f);
    shapes[0]->RotateFrom(pBefore.get(), 0, 100, 0, 100, 1.0f, 0.0f, 0.5f, 0.5f);
    shapes[0]->StretchVerticesFrom(pBefore.get(), 0, 100, 0, 100, 0.0f, 0.5f, 0.0f, 0.0f);
    shapes[0]->SetScaleX(4.0f);
    shapes[0]->SetRotateSkew1(1.0f);
    EXPECT_FLOAT_EQ(shapes[0]->GetX(), 40.0f);
    EXPECT_FLOAT_EQ(shapes[0]->GetBoxWidth(), 300.0f);
    // Compared exactly, as nothing may have been calculated here: A and B are the two scales and C
    // and D the two skews, so 1, 1, 0, 0 is the identity, even after the scale and skew setters
    // above.
    EXPECT_EQ(shapes[0]->GetMatrixA(), 1.0f);
    EXPECT_EQ(shapes[0]->GetMatrixB(), 1.0f);
    EXPECT_EQ(shapes[0]->GetMatrixC(), 0.0f);
    EXPECT_EQ(shapes[0]->GetMatrixD(), 0.0f);

    // Not selected, or while points are selected: the drag does nothing.
    shapes[1]->Deselect();
    // The old source is 100 wide, so a drag that went through would set all widths to 150 and be
    // seen against the 300 expected at the end.
    shapes[1]->StretchFrom(pSource.get(), 20.0f, 120.0f, 20.0f, 60.0f, 0.0f, 0.5f, 0.0f, 0.0f);
    // Selected again before points are switched on, so the point mode is the only thing left that
    // can stop the second drag.
    shapes[2]->Select();
    QxMainWindow().bPointEditMode = 1;
    shapes[2]->StretchFrom(pSource.get(), 20.0f, 120.0f, 20.0f, 60.0f, 0.0f, 0.5f, 0.0f, 0.0f);
    QxMainWindow().bPointEditMode = 0;
    EXPECT_FLOAT_EQ(shapes[1]->GetBoxWidth(), 300.0f);
}

TEST_F(DivFrames, InstancesPassTheirSettingsToTheDefinition)
{
    // The text belongs to the definition and not to the key frame, so setting it on one instance
    // changes it for the instances in the other two frames as well.
    shapes[0]->SetDivText("<i>hi</i>");
    CString text;
    pDiv->GetText(text);
    EXPECT_EQ(std::string(text.str()), "<i>hi</i>");

    auto* pSwf = CShapeSwf::CShapeSwfFor("m", "/a.swf", CRect(0, 0, 10, 10));
    d.doc->AddShapeParent(pSwf);
    auto* pInstance = CSwfByFrame::CSwfByFrameFor(pSwf);
    d.doc->GetKeyFrame(0)->AddShape(pInstance);
    pInstance->SetSwfParameters("q=2");
    pInstance->SetSwfEm(1);
    pSwf->GetSwfParameters(text);
    EXPECT_EQ(std::string(text.str()), "q=2");
    EXPECT_EQ(pSwf->GetSwfEm(), 1);
    // A locked definition takes nothing through its instances.
    pSwf->m_bLocked = 1;
    // The flag is 1 at this point; asking for 0 makes a setter that ignored the lock visible.
    pInstance->SetSwfEm(0);
    EXPECT_EQ(pSwf->GetSwfEm(), 1);
}

// ---------------------------------------------------------------------------
// Painting

struct MediaPaint : ::testing::Test
{
    TestDocument d;
    CDibSurface surface;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test paints on a
        // surface that could not be created.
        ASSERT_TRUE(surface.Create(160, 120));
        surface.FillColor(kWhite);
    }

    // The dirty rectangle is optional: tests that do not look at it leave the pointer null, and
    // Paint has to cope with that.
    ShapePaintArgs Args(CRectFloat* pDirty = nullptr)
    {
        ShapePaintArgs a;
        a.pDoc = d.doc.get();
        a.pSurface = &surface;
        a.pDirty = pDirty;
        return a;
    }

    void ExpectReference(const char* name)
    {
        const ImageDifference diff = CompareWithReference(surface, name, 2);
        // A reference that is missing or has another size is reported apart from differing pixels,
        // so the cause of a failure can be read from the message.
        EXPECT_TRUE(diff.bLoaded && diff.bSameSize) << name;
        EXPECT_EQ(diff.nPixelsOver, 0) << name << " first at " << diff.xFirst << ", " << diff.yFirst;
    }
};

TEST_F(MediaPaint, LoadedSwfDrawsItsCrossedBoxSkewed)
{
    auto* pSwf = CShapeSwf::CShapeSwfFor("clip1", "/a.swf", CRect(0, 0, 100, 60));
    d.doc->AddShapeParent(pSwf);
    CSwfByFrame shape(pSwf);
    shape.SetXTranslate(20.0f);
    shape.SetYTranslate(30.0f);
    shape.SetRotateSkew0(0.2f);
    CRectFloat dirty;
    ShapePaintArgs a = Args(&dirty);
    shape.Paint(a);
    // The skew adds 0.2 * x to y, so the box keeps its 100 pixels of width and grows downward: 30
    // + 60 + 0.2 * 100 = 110. The left, right and top sides stay where the translation put them.
    EXPECT_EQ(dirty.left, 20.0f);
    EXPECT_EQ(dirty.right, 120.0f);
    EXPECT_EQ(dirty.top, 30.0f);
    EXPECT_EQ(dirty.bottom, 110.0f);
    ExpectReference("media_swf_box.png");
}

TEST_F(MediaPaint, VideoDrawsABoxOfItsSize)
{
    auto* pFlv = CShapeFlv::CShapeFlvFor("video1", "/a.mp4", 96, 54);
    d.doc->AddShapeParent(pFlv);
    CFlvByFrame shape(pFlv);
    shape.SetXTranslate(30.0f);
    shape.SetYTranslate(30.0f);
    ShapePaintArgs a = Args();
    shape.Paint(a);
    ExpectReference("media_video_box.png");
}

TEST_F(MediaPaint, DivDrawsItsBoxWithDiagonals)
{
    auto* pDiv = CShapeDiv::CShapeDivNamed("div1");
    d.doc->AddShapeParent(pDiv);
    CDivByFrame shape(pDiv);
    shape.SetXTranslate(15.0f);
    shape.SetYTranslate(25.0f);
    // The size comes from the instance, as a div definition is created without one; the right side
    // is 15 + 120 = 135.
    shape.SetBoxWidth(120.0f);
    shape.SetBoxHeight(70.0f);
    CRectFloat dirty;
    ShapePaintArgs a = Args(&dirty);
    shape.Paint(a);
    EXPECT_EQ(dirty.left, 15.0f);
    EXPECT_EQ(dirty.right, 135.0f);
    ExpectReference("media_div_box.png");
}

// What the definition's effects and the paint's arguments change: the line
// transparency, the effect frame and its colour, and whether marks are drawn.
TEST_F(MediaPaint, EffectsFadeTheLinesAndFrameTheBox)
{
    struct Case
    {
        const char* name;
        int kind;                 // 0 swf, 1 div
        int effect;               // -1 none, else a ListEffect kind
        int blend;
        int fade;
        BOOL bNoMarks;
        int line;                 // the grey level of a pixel of the top side
        COLORREF frame;           // a pixel of the effect frame, white for none
    };
    const int black = 0, half = 128;
    const COLORREF blue = RGB(150, 130, 255), green = RGB(0, 155, 70);
    // The kinds react differently: a transition halves the lines of a swf and frames it in green,
    // but neither fades nor frames a div. A blend mode or a CSS3 effect brings the blue frame and
    // leaves the lines black. bNoMarks drops the frame even when an effect is there.
    const Case cases[] = {
        {"swf plain", 0, -1, 0, 0, 0, black, kWhite},
        {"swf faded by its transition", 0, ListEffect::kTransition, 0, 0, 0, half, green},
        {"swf faded by the paint", 0, -1, 0, 128, 0, half, kWhite},
        {"swf with a blend mode", 0, -1, 2, 0, 0, black, blue},
        {"swf with a filter, no marks", 0, ListEffect::kFilter, 0, 0, 1, black, kWhite},
        {"div with a CSS3 effect", 1, ListEffect::kCss, 0, 0, 0, black, blue},
        {"div with a transition", 1, ListEffect::kTransition, 0, 0, 0, black, kWhite},
        {"div with a CSS3 effect, no marks", 1, ListEffect::kCss, 0, 0, 1, black, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one surface, so it is wiped first. The definitions do pile up in the
        // document, but only the shape of the current case is painted.
        surface.FillColor(kWhite);
        CShapeParent* pDefinition = nullptr;
        std::unique_ptr<ShapeByFrame> pShape;
        if (c.kind == 0) {
            pDefinition = CShapeSwf::CShapeSwfFor("", "/a.swf", CRect(0, 0, 80, 40));
            pShape = std::make_unique<CSwfByFrame>(pDefinition);
        } else {
            pDefinition = CShapeDiv::CShapeDivNamed("");
            auto pDiv = std::make_unique<CDivByFrame>(pDefinition);
            pDiv->SetBoxWidth(80.0f);
            pDiv->SetBoxHeight(40.0f);
            pShape = std::move(pDiv);
        }
        d.doc->AddShapeParent(pDefinition);
        // The value -1 matches none of the branches and leaves the definition without effects.
        if (c.effect == ListEffect::kTransition)
            pDefinition->m_Transitions.Add(new ListEffect(ListEffect::kTransition));
        else if (c.effect == ListEffect::kFilter)
            pDefinition->m_Filters.Add(new ListEffect(ListEffect::kFilter));
        else if (c.effect == ListEffect::kCss)
            pDefinition->m_CssEffects.Add(new ListEffect(ListEffect::kCss));
        pDefinition->m_nBlendMode = c.blend;
        pShape->SetXTranslate(40.0f);
        pShape->SetYTranslate(40.0f);
        ShapePaintArgs a = Args();
        a.nFade = c.fade;
        a.bNoMarks = c.bNoMarks;
        pShape->Paint(a);
        // The one-pixel line may be a little lighter than its colour.
        const COLORREF line = surface.GetPixel(60, 40);
        // Equal red and blue show that the pixel is grey. It belongs to the top side of a box from
        // (40, 40) to (120, 80); the diagonals pass x = 60 at y = 50 and y = 70, well away from
        // it.
        EXPECT_EQ(GetRValue(line), GetBValue(line));
        EXPECT_NEAR(GetRValue(line), c.line, 20);
        // The frame lies 4 pixels outside the box; its dots every other pixel.
        bool framed = false;
        // Row 36 is 40 - 4. Ten neighbouring pixels are searched because only every other one is
        // dotted, and the test does not fix which; one match is enough.
        for (int x = 50; x < 60; ++x)
            framed = framed || surface.GetPixel(x, 36) == c.frame;
        EXPECT_TRUE(framed || c.frame == kWhite);
        // The check above lets the cases without a frame pass, so here all ten pixels must still
        // be white.
        if (c.frame == kWhite) {
            for (int x = 50; x < 60; ++x)
                EXPECT_EQ(surface.GetPixel(x, 36), kWhite) << x;
        }
    }
}

TEST_F(MediaPaint, HiddenAndMaskingDefinitionsDrawNothing)
{
    auto* pSwf = CShapeSwf::CShapeSwfFor("", "/a.swf", CRect(0, 0, 50, 50));
    d.doc->AddShapeParent(pSwf);
    CSwfByFrame shape(pSwf);
    ShapePaintArgs a = Args();
    pSwf->m_bVisible = 0;
    shape.Paint(a);
    pSwf->m_bVisible = 1;
    pSwf->SetIsMask(1);
    pSwf->m_bShowMasking = 1;
    shape.Paint(a);
    // One look covers both paints above, since either of them would have left a dark top side at y
    // = 0. The mask pass that follows does draw there, which proves that the pixel was the right
    // place to look.
    EXPECT_EQ(surface.GetPixel(25, 0), kWhite);
    a.bMaskPass = 1;
    shape.Paint(a);
    EXPECT_LT(GetRValue(surface.GetPixel(25, 0)), 20);
}

// ---------------------------------------------------------------------------
// A project with all three kinds

TEST(PlacedMediaProject, SavesAndReopensToIdenticalBytesPlainAndCompressed)
{
    const std::string folder = TestFolder("placed_media_project");
    TestDocument built;
    CZivDoc& doc = *built.doc;
    auto* pSwf = CShapeSwf::CShapeSwfFor("movie1", LongPath().c_str(), CRect(0, 0, 320, 240));
    pSwf->SetSwfParameters("a=1\r\nb=2");
    pSwf->SetSwfEm(1);
    auto* pFlv = CShapeFlv::CShapeFlvFor("video1", LongPath().c_str(), 640, 360);
    auto* pDiv = CShapeDiv::CShapeDivNamed("div1");
    pDiv->SetText(LongHtml().c_str());
    for (CShapeParent* p : {static_cast<CShapeParent*>(pSwf), static_cast<CShapeParent*>(pFlv),
                            static_cast<CShapeParent*>(pDiv)})
        doc.AddShapeParent(p);
    // The x position and the div's width depend on k, so the two key frames differ and a mix-up
    // between them would show after reopening.
    for (int k = 0; k < 2; ++k) {
        if (k > 0)
            doc.AppendNewKeyFrame();
        CKeyFrame* pFrame = doc.GetKeyFrame(k);
        auto* pSwfShape = CSwfByFrame::CSwfByFrameFor(pSwf);
        pSwfShape->SetXTranslate(10.0f + k);
        pSwfShape->SetScaleX(1.5f);
        pFrame->AddShape(pSwfShape);
        auto* pFlvShape = CFlvByFrame::CFlvByFrameFor(pFlv);
        pFlvShape->SetYTranslate(33.25f);
        pFlvShape->SetRotateSkew0(0.25f);
        pFrame->AddShape(pFlvShape);
        auto* pDivShape = CDivByFrame::CDivByFrameFor(pDiv);
        pDivShape->SetXTranslate(5.5f);
        pDivShape->SetBoxWidth(200.5f + k);
        pDivShape->SetBoxHeight(80.0f);
        pFrame->AddShape(pDivShape);
    }
    // Done before the first save, because the bytes of that save are the measure for both later
    // ones.
    doc.GetMainMovie()->NumberParentsByFirstUse();
    doc.m_bSaveCompressed = FALSE;
    const std::string plain = folder + "/a.ziv", packed = folder + "/b.ziv", again = folder + "/c.ziv";
    ASSERT_EQ(doc.OnSave(plain.c_str(), 0), 1);
    const std::string bytes = ReadBytes(plain);
    // Each tag is searched with a line break on both sides, so it counts only as a whole line.
    // This works because the first save is not compressed.
    for (const char* tag : {"$swp$", "$sws$", "$flv$", "$fls$", "$div$", "$dvf$"})
        EXPECT_NE(bytes.find(std::string("\r\n") + tag + "\r\n"), std::string::npos) << tag;
    doc.m_bSaveCompressed = TRUE;
    ASSERT_EQ(doc.OnSave(packed.c_str(), 0), 1);
    // Shows that the compression switch had an effect; otherwise the second round below would
    // merely repeat the first.
    EXPECT_NE(ReadBytes(packed), bytes);

    for (const std::string& path : {plain, packed}) {
        SCOPED_TRACE(path);
        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(path.c_str()), 1) << Messages().Last();
        CKeyFrame* pFrame = reopened.doc->GetKeyFrame(1);
        // Fatal on failure, as the indexes 0 to 2 are used next. The shapes are expected in the
        // order they were added: swf, video, div.
        ASSERT_EQ(pFrame->GetShapeCount(), 3);
        ShapeByFrame* pSwfShape = pFrame->GetShape(0);
        ASSERT_TRUE(pSwfShape->IsSwf());
        EXPECT_FLOAT_EQ(pSwfShape->GetMatrixA(), 1.5f);
        CString text;
        pSwfShape->GetParentShape()->GetSourcePath(text);
        EXPECT_EQ(text.str(), LongPath());
        auto* pFlvShape = dynamic_cast<CFlvByFrame*>(pFrame->GetShape(1));
        ASSERT_NE(pFlvShape, nullptr);
        EXPECT_EQ(pFlvShape->GetParentShape()->GetContentWidth(), 640);
        ShapeByFrame* pDivShape = pFrame->GetShape(2);
        ASSERT_TRUE(pDivShape->IsDiv());
        // The second key frame was built with k = 1, hence 200.5 + 1.
        EXPECT_FLOAT_EQ(pDivShape->GetBoxWidth(), 201.5f);
        pDivShape->GetParentShape()->GetText(text);
        EXPECT_EQ(text.str(), LongHtml());
        // Instances of one definition share it across key frames.
        EXPECT_EQ(reopened.doc->GetKeyFrame(0)->GetShape(2)->GetParentShape(), pDivShape->GetParentShape());
        // The copy is written without compression whichever file was opened, so both rounds can be
        // compared with the same plain bytes. The second round overwrites the file of the first.
        reopened.doc->m_bSaveCompressed = FALSE;
        ASSERT_EQ(reopened.doc->OnSave(again.c_str(), 0), 1);
        EXPECT_EQ(ReadBytes(again), bytes);
    }
}

} // namespace

}  // namespace placed_media_test
