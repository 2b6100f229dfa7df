// The records of drawn outlines: the definition's base record and its kinds'
// records, the per-frame record and the vertex, gradient and motion-path
// records that follow, written and read back; version gates, long tags,
// messages and the checks of indexes read from a record.
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/MotionPath.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "platform/LineStreamBuf.h"
#include "support/MessageLog.h"
#include "ShapeFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using qxtest::DrawnShape;
using qxtest::Messages;

namespace {

// A record context over plain lists of definitions and bitmaps.
class ListContext : public ZivRecordContext
{
public:
    // The lists do not own their entries. A position in a list is the index written to a record,
    // so writing and reading back must use lists in the same order.
    std::vector<CShapeParent*> parents;
    std::vector<CShapeBitmap*> bitmaps;

    // The second argument is ignored. An object that is not in the list gives -1, which the
    // writers must handle.
    int GetShapeParentIndex(CShapeParent* p, BOOL) override { return IndexIn(parents, p); }
    CShapeParent* GetShapeParent(int i) override { return At(parents, i); }
    BOOL IsMovieShapeParent(CShapeParent* p) override { return IndexIn(parents, p) >= 0; }
    int GetBitmapIndex(CShapeBitmap* p, BOOL) override { return IndexIn(bitmaps, p); }
    CShapeBitmap* GetBitmap(int i) override { return At(bitmaps, i); }

private:
    template <typename T>
    static int IndexIn(const std::vector<T*>& v, T* p)
    {
        // The search compares addresses and stops at the first match, so an object listed twice
        // would get its lower index.
        auto it = std::find(v.begin(), v.end(), p);
        return it == v.end() ? -1 : static_cast<int>(it - v.begin());
    }
    template <typename T>
    static T* At(const std::vector<T*>& v, int i)
    {
        // The range check makes -1 and indexes past the end give null, so a damaged index cannot
        // read outside the vector.
        return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<size_t>(i)] : nullptr;
    }
};

// Reads the records that follow a definition, as the project reader hands
// them to it.
bool ReadDefinitionFollowers(ZivInStream& in, CShapeParent& definition, char* line)
{
    // Each pass reads one tag line, and the record's Load then consumes the body. A tag that is
    // not handled here ends the loop successfully and stays in the line buffer for the caller.
    while (in.ReadLine(line)) {
        CVertexParent* pVP = nullptr;
        if (std::strcmp(line, "$lmp$") == 0) {
            // The path is attached before it is loaded, so an early return on failure leaves no
            // object that only this function knows of.
            definition.SetMotionPath(new CLinearMotionPath);
            if (!definition.GetMotionPath()->Load(in, nullptr, line))
                return false;
            continue;
        }
        if (std::strcmp(line, "$lv$") == 0)
            pVP = new CLineVertexParent(0);
        else if (std::strcmp(line, "$sv$") == 0)
            pVP = new CSplineVertexParent(0);
        else
            return true;
        // Added before loading for the same reason as the motion path.
        definition.AddVertexParent(pVP);
        if (!pVP->Load(in, nullptr, line))
            return false;
    }
    // The end of the input is a normal end of the followers too.
    return true;
}

// Reads the vertex and gradient records that follow a per-frame shape.
bool ReadShapeFollowers(ZivInStream& in, ShapeByFrame& shape, char* line)
{
    // Remembers the gradient read last, because the bands follow it as records of their own. A
    // band with no gradient before it ends the loop like an unknown tag.
    CGradient* pGradient = nullptr;
    while (in.ReadLine(line)) {
        if (std::strcmp(line, "$pl$") == 0 || std::strcmp(line, "$ps$") == 0) {
            // The third character tells the two vertex tags apart: 'l' in "$pl$" and 's' in
            // "$ps$". The cast gives both branches of the conditional one common pointer type.
            CVertexByFrame* v = line[2] == 'l' ? static_cast<CVertexByFrame*>(new CLineVertexByFrame)
                                               : new CSplineVertexByFrame;
            shape.AddVertex(v);
            // The vertex gets the shape's definition so that it can find its vertex parent there.
            // The shape's own record must therefore have been read first.
            if (!v->Load(in, shape.GetParentShape(), nullptr, line))
                return false;
        } else if (std::strcmp(line, "$gra$") == 0) {
            pGradient = new CGradient;
            shape.SetGradient(pGradient);
            if (!pGradient->Load(in, nullptr, line))
                return false;
        } else if (std::strcmp(line, "$gbd$") == 0 && pGradient) {
            CGradientBand* band = new CGradientBand;
            pGradient->AddBand(band);
            if (!band->Load(in, nullptr, line))
                return false;
        } else {
            return true;
        }
    }
    return true;
}

TEST(ShapeRecordsTest, DrawnOutlineDefinitionRoundTrip)
{
    CShapeBitmap bitmap;
    // The name holds a line break on purpose. Records are made of lines, so the break is dropped
    // on writing and the name comes back as "Star1".
    NSidedShape def("Star\r\n1", 0);
    def.SetLevel(7);
    def.m_bBt = 1;
    def.SetSmoothMotion(1);
    def.SetIsMask(1);
    def.SetMaskDepth(3);
    def.SetShadow(1);
    def.SetShadowX(2);
    def.SetShadowY(-3);
    // Red sits in the low byte of a COLORREF, so these parts make 0x123456, which is written as
    // the decimal 1193046 looked for below.
    def.SetShadowColor(RGB(0x56, 0x34, 0x12));
    def.SetShadowTransparency(100);
    def.SetBlendMode(5);
    def.m_fRx = 1.5f;
    def.SetMorphHintPu(1);
    def.SetShapeBitmap(&bitmap);
    def.SetMotionPath(new CLinearMotionPath);
    def.AddVertexParent(new CLineVertexParent(1));
    def.AddVertexParent(new CSplineVertexParent(0));

    ListContext context;
    // As the only entry the bitmap has index 0, which is the value after the first "$bm$".
    context.bitmaps.push_back(&bitmap);
    std::ostringstream text;
    ZivOutStream out(text, context);
    ASSERT_TRUE(def.SaveParent(out, nullptr, 1));
    // The outline kind's own values, bitmap and morph hints, come before the base record that
    // starts with "$n$". The closed flag is 0, as given to the constructor.
    const std::string head = "$np$\r\n$bm$\r\n0\r\n$pu$\r\n1\r\n$nu$\r\n0\r\n$n$\r\nStar1\r\n$c$\r\n0\r\n$l$\r\n7\r\n";
    EXPECT_EQ(text.str().substr(0, head.size()), head);
    EXPECT_NE(text.str().find("$wc$\r\n1193046\r\n"), std::string::npos);
    // The number of vertices closes the definition's own record; the motion path comes next and
    // the vertex records after it.
    EXPECT_NE(text.str().find("$nvp$\r\n2\r\n$lmp$\r\n$lv$\r\n"), std::string::npos);

    std::istringstream in(text.str());
    // The reader uses the same context, so index 0 leads back to the same bitmap object.
    ZivInStream reader(in, context);
    char line[512];
    // The tag that names the kind is read by the caller; LoadParent starts with the line after it.
    reader.ReadLine(line);
    ASSERT_STREQ(line, "$np$");
    NSidedShape back;
    ASSERT_TRUE(back.LoadParent(reader, nullptr, line));
    ASSERT_TRUE(ReadDefinitionFollowers(reader, back, line));
    CString name;
    back.GetName(name);
    EXPECT_EQ(name, "Star1");
    EXPECT_EQ(back.IsClosed(), 0);
    EXPECT_EQ(back.GetLevel(), 7);
    EXPECT_TRUE(back.IsBt());
    EXPECT_TRUE(back.IsSmoothMotion());
    EXPECT_TRUE(back.IsMask());
    EXPECT_EQ(back.GetMaskDepth(), 3);
    EXPECT_TRUE(back.HasShadow());
    EXPECT_EQ(back.GetShadowY(), -3);
    EXPECT_EQ(back.GetShadowColor(), RGB(0x56, 0x34, 0x12));
    EXPECT_EQ(back.GetShadowTransparency(), 100);
    EXPECT_EQ(back.GetBlendMode(), 5);
    EXPECT_FLOAT_EQ(back.m_fRx, 1.5f);
    // m_fRy was never set, so its default of -1 must survive the round trip.
    EXPECT_FLOAT_EQ(back.m_fRy, -1.0f);
    EXPECT_EQ(back.GetMorphHintPu(), 1);
    EXPECT_EQ(back.GetShapeBitmap(), &bitmap);
    // The written definition and the one read back each hold the bitmap.
    EXPECT_EQ(bitmap.GetUseCount(), 2);
    ASSERT_NE(back.GetMotionPath(), nullptr);
    EXPECT_TRUE(back.GetMotionPath()->IsKindOf(RUNTIME_CLASS(CLinearMotionPath)));
    ASSERT_EQ(back.GetVertexParentCount(), 2);
    EXPECT_TRUE(back.GetVertexParent(0)->IsRestart());
    EXPECT_TRUE(back.GetVertexParent(1)->IsSpline());
    // Both definitions let go of the bitmap before the local objects are destroyed.
    def.SetShapeBitmap(nullptr);
    back.SetShapeBitmap(nullptr);
}

TEST(ShapeRecordsTest, DrawnOutlinePerFrameRoundTrip)
{
    DrawnShape d = qxtest::MakeEllipse();
    NSidedByFrame& s = *d.shape;
    // The values that follow are chosen to differ from one another, so that two fields exchanged
    // between writer and reader would show.
    s.m_nBodyTransparency = 40;
    s.m_nBorderTransparency = 255;
    s.m_nBorderThickness = 3;
    s.SetRotationCentre(10.0f, -1.0f);
    s.m_nEase = 2;
    s.SetBorderScale(0.5f);
    s.SetBorderStyle(2);
    s.SetBorderThickness2(9);
    s.SetBitmapScaleX(2.0f);
    s.SetBitmapTy(-4.0f);
    CGradient* g = new CGradient;
    g->AddBand(new CGradientBand);
    s.SetGradient(g);

    ListContext context;
    // The definition is not written here. The frame record refers to it by its index, 0 in this
    // list.
    context.parents.push_back(d.definition.get());
    std::ostringstream text;
    ZivOutStream out(text, context);
    ASSERT_TRUE(s.Write(out, nullptr, 1));
    // The prefix of 36 characters covers the tag and the first three bitmap values; the untouched
    // vertical scale is written as 1.
    EXPECT_EQ(text.str().substr(0, 36), "$ns$\r\n$bsx$\r\n2\r\n$bsy$\r\n1\r\n$bco$\r\n0\r\n");
    // -1 after "$gp$" means that the shape belongs to no group.
    EXPECT_NE(text.str().find("$p$\r\n0\r\n$gp$\r\n-1\r\n$x$\r\n200\r\n"), std::string::npos);
    EXPECT_NE(text.str().find("$su$\r\n0.5\r\n$bos$\r\n2\r\n$t2$\r\n9\r\n$nv$\r\n4\r\n$ps$"), std::string::npos);

    std::istringstream in(text.str());
    ZivInStream reader(in, context);
    char line[512];
    reader.ReadLine(line);
    ASSERT_STREQ(line, "$ns$");
    {
        // The inner scope destroys the shape read back, so that the checks after it can see its
        // references being given up.
        NSidedByFrame back;
        ASSERT_TRUE(back.Read(reader, nullptr, line));
        ASSERT_TRUE(ReadShapeFollowers(reader, back, line));
        // The original shape and the one read back share one definition, which is found by index
        // and not copied.
        EXPECT_EQ(d.definition->GetRefCount(), 2);
        EXPECT_FLOAT_EQ(back.GetX(), 200.0f);
        EXPECT_EQ(back.GetBodyColor(), RGB(255, 0, 0));
        EXPECT_EQ(back.m_nBodyTransparency, 40);
        EXPECT_EQ(back.m_nBorderTransparency, 255);
        EXPECT_EQ(back.GetBorderThickness(), 3);
        EXPECT_FLOAT_EQ(back.GetRotationCentreX(), 10.0f);
        EXPECT_EQ(back.GetEase(), 2);
        EXPECT_FLOAT_EQ(back.GetBorderScale(), 0.5f);
        EXPECT_EQ(back.GetBorderStyle(), 2);
        EXPECT_EQ(back.GetBorderThickness2(), 9);
        EXPECT_FLOAT_EQ(back.GetBitmapScaleX(), 2.0f);
        EXPECT_FLOAT_EQ(back.GetBitmapTy(), -4.0f);
        ASSERT_EQ(back.GetVertexCount(), 4);
        for (int i = 0; i < 4; ++i) {
            // Vertices must attach to the definition's vertex parents in the same order, not
            // merely be equal in number.
            EXPECT_EQ(back.GetVertex(i)->GetVertexParent(), d.definition->GetVertexParent(i));
            EXPECT_FLOAT_EQ(back.GetVertex(i)->GetXControl(), s.GetVertex(i)->GetXControl());
        }
        EXPECT_EQ(d.definition->GetVertexParent(0)->GetRefCount(), 2);
        ASSERT_NE(back.GetGradient(), nullptr);
        EXPECT_EQ(back.GetGradient()->GetBandCount(), 1);
    }
    // Back to one reference for the definition and for its vertex parent: only the original shape
    // still holds them.
    EXPECT_EQ(d.definition->GetRefCount(), 1);
    EXPECT_EQ(d.definition->GetVertexParent(0)->GetRefCount(), 1);
}

struct BaseRecordCase
{
    const char* name;
    int version;
    const char* text;
    int result;
    // Null stands for a record that must be read without any message.
    const char* message;
    // Level, blend mode and mask depth are checked after failed reads too. They then show what was
    // read before the failure, or the defaults -1, 1 and -1.
    int level;
    int blendMode;
    int maskDepth;
};

TEST(ShapeRecordsTest, BaseRecordVersionsTagsAndValues)
{
    // Thirteen lines that are no known tag. The reader skips that many while it looks for the next
    // tag; one more makes it give up.
    const std::string stray = "$x$\n$x$\n$x$\n$x$\n$x$\n$x$\n$x$\n$x$\n$x$\n$x$\n$x$\n$x$\n$x$\n";
    const std::string tail20 = "$l$\n4\n$bt$\n0\n$nm$\n0\n$md$\n0\n$sw$\n0\n$wx$\n5\n$wy$\n5\n$wc$\n0\n$wt$\n192\n";
    const std::string v1 = "$name$\nA\n$closed$\n1\n";
    const std::string v1stray = "$n$\nA\n" + stray + "$c$\n1\n";
    const std::string v1tooMany = "$n$\nA\n" + stray + "$x$\n$c$\n1\n";
    const std::string v20 = "$n$\nA\n$c$\n1\n" + tail20;
    const std::string mask3 = "$n$\nA\n$c$\n1\n$l$\n4\n$bt$\n0\n$nm$\n0\n$md$\n3\n$sw$\n0\n$wx$\n5\n$wy$\n5\n"
                              "$wc$\n0\n$wt$\n192\n";
    // The tag "$bm$" has two meanings, told apart by position: here, after the shadow values, it
    // is the blend mode, while before the name in an outline definition it is the bitmap index.
    const std::string v71 = v20 + "$bm$\n99\n";
    const BaseRecordCase cases[] = {
        {"long tags, version 1", 1, v1.c_str(), 1, nullptr, -1, 1, -1},
        {"13 stray lines", 1, v1stray.c_str(), 1, nullptr, -1, 1, -1},
        {"14 stray lines", 1, v1tooMany.c_str(), 0, "expected $c$ in CShapeParent", -1, 1, -1},
        {"bad closed flag", 1, "$n$\nA\n$c$\n2\n", 0, "bad value for $c$ in CShapeParent", -1, 1, -1},
        {"no name tag", 1, "$nn$\nA\n", 0, "expected $name$ in CShapeParent", -1, 1, -1},
        {"version 20 has no blend mode", 20, v20.c_str(), 1, nullptr, 4, 1, -1},
        {"mask depth 3", 20, mask3.c_str(), 1, nullptr, 4, 1, 3},
        {"blend mode unchecked", 71, v71.c_str(), 1, nullptr, 4, 99, -1},
        {"missing level", 2, "$n$\nA\n$c$\n0\n$bt$\n0\n", 0, "expected $level$ in CShapeParent", -1, 1, -1},
        {"bad bt flag", 11, "$n$\nA\n$c$\n0\n$l$\n1\n$bt$\n5\n", 0, "bad value for $bt$ in CShapeParent", 1, 1,
         -1},
    };
    for (const BaseRecordCase& c : cases) {
        // The log is shared by the cases, so a message left from the previous one would be taken
        // for this one's.
        Messages().Clear();
        ListContext context;
        context.m_FileVersion = c.version;
        std::istringstream in(c.text);
        ZivInStream reader(in, context);
        char line[512];
        CShapeParent parent;
        // The text starts at the name and not at a kind tag, as LoadParent expects.
        EXPECT_EQ(parent.LoadParent(reader, nullptr, line), c.result) << c.name;
        EXPECT_EQ(Messages().Last(), c.message ? c.message : "") << c.name;
        // With the bad "$bt$" value the level is already 1: values read before a failure stay in
        // the object.
        EXPECT_EQ(parent.GetLevel(), c.level) << c.name;
        // The value 99 comes back as it was stored; the blend mode is not checked against a range.
        EXPECT_EQ(parent.GetBlendMode(), c.blendMode) << c.name;
        // Several records store "$md$" as 0 and expect -1 here. Only a depth above 0 makes a mask,
        // and 0 is turned into the value for no mask.
        EXPECT_EQ(parent.GetMaskDepth(), c.maskDepth) << c.name;
        EXPECT_EQ(parent.IsMask(), c.maskDepth > 0 ? 1 : 0) << c.name;
    }
}

TEST(ShapeRecordsTest, LevelOffsetAppliesWhileInserting)
{
    ListContext context;
    context.m_FileVersion = 2;
    // The offset is added to the stored level, so 3 becomes 13. A version 2 record may end right
    // after the level.
    context.m_nLevelOffset = 10;
    std::istringstream in("$n$\nA\n$c$\n1\n$level$\n3\n");
    ZivInStream reader(in, context);
    char line[512];
    CShapeParent parent;
    ASSERT_TRUE(parent.LoadParent(reader, nullptr, line));
    EXPECT_EQ(parent.GetLevel(), 13);
}

struct FrameRecordCase
{
    const char* name;
    int version;
    std::string text;
    int result;
    const char* message;
};

TEST(ShapeRecordsTest, PerFrameRecordVersionsAndChecks)
{
    // The long forms of the tags are read like the short ones. The colours are COLORREF numbers:
    // 255 is pure red and 65280, or 0xFF00, is pure green.
    const std::string base = "$parent$\n0\n$groupparent$\n-1\n$xtranslate$\n1.5\n$ytranslate$\n2\n$bodycolor$\n255\n"
                             "$fillcolor$\n0\n$borderthickness$\n4\n$bordercolor$\n65280\n";
    const FrameRecordCase cases[] = {
        {"version 2 stops after the border colour", 2, base, 1, nullptr},
        {"version 84 has no ease", 84, base + "$ba$\n1\n$oa$\n2\n$rx$\n3\n$ry$\n4\n", 1, nullptr},
        {"bad fill flag", 2,
         "$p$\n0\n$gp$\n-1\n$x$\n0\n$y$\n0\n$bc$\n0\n$fc$\n2\n", 0, "bad value for $fillcolor$ in ShapeByFrame"},
        {"missing parent tag", 2, "$q$\n0\n", 0, "expected $p$ in ShapeByFrame"},
        {"missing x", 2, "$p$\n0\n$gp$\n-1\n$z$\n0\n", 0, "expected $xtranslate$ in ShapeByFrame"},
        {"missing ease", 85, base + "$ba$\n1\n$oa$\n2\n$rx$\n3\n$ry$\n4\n$xx$\n1\n", 0, "expected $ea$ in ShapeByFrame"},
    };
    // One definition serves all the cases, so the count at the end shows whether any shape, read
    // fully or not, kept its reference.
    NSidedShape def;
    for (const FrameRecordCase& c : cases) {
        Messages().Clear();
        ListContext context;
        context.parents.push_back(&def);
        context.m_FileVersion = c.version;
        std::istringstream in(c.text);
        ZivInStream reader(in, context);
        char line[512];
        NSidedByFrame shape;
        // The qualified call runs the base class reader alone. The override would go on to look
        // for the outline kind's own values, which these texts lack.
        EXPECT_EQ(shape.ShapeByFrame::Read(reader, nullptr, line), c.result) << c.name;
        EXPECT_EQ(Messages().Last(), c.message ? c.message : "") << c.name;
        if (c.result) {
            EXPECT_EQ(shape.GetParentShape(), &def);
            EXPECT_FLOAT_EQ(shape.GetX(), 1.5f);
            EXPECT_EQ(shape.m_bFill, 0);
            EXPECT_EQ(shape.GetBorderColor(), RGB(0, 255, 0));
            // The version 2 text has no "$ba$" line, so the transparency keeps 0; the version 84
            // text sets it to 1.
            EXPECT_EQ(shape.m_nBodyTransparency, c.version > 2 ? 1 : 0) << c.name;
            EXPECT_FLOAT_EQ(shape.GetRotationCentreY(), c.version >= 84 ? 4.0f : -1.0f) << c.name;
            // Neither of the versions that succeed stores an ease, so the default remains.
            EXPECT_EQ(shape.GetEase(), 0);
        }
    }
    EXPECT_EQ(def.GetRefCount(), 0);
}

TEST(ShapeRecordsTest, DefinitionIndexesReadAreOffsetAndChecked)
{
    std::vector<std::unique_ptr<NSidedShape>> defs;
    ListContext context;
    // Twelve definitions make 0 to 11 the valid range once the base has been added.
    for (int i = 0; i < 12; ++i) {
        defs.push_back(std::make_unique<NSidedShape>());
        context.parents.push_back(defs.back().get());
    }
    // An index that names no definition fails the read (expected -2): the
    // shape would otherwise be dropped by the next save.
    struct Case { int index; int base; int expected; };
    // The base is added to the index before the range check: 0 + 10 names definition 10, while 5 +
    // 10 is past the end. -1 is allowed and means no definition, but -7 is an error. The last case
    // would overflow an int if it were simply added.
    const Case cases[] = {{0, 10, 10}, {-1, 0, -1}, {12, 0, -2}, {5, 10, -2}, {-7, 0, -2}, {2147483647, 5, -2}};
    for (const Case& c : cases) {
        context.m_FileVersion = 2;
        context.m_nShapeParentBase = c.base;
        std::ostringstream text;
        // The rest is a complete, valid version 2 record, so the index alone decides the outcome.
        text << "$p$\n" << c.index << "\n$gp$\n-1\n$x$\n0\n$y$\n0\n$bc$\n0\n$fc$\n1\n$ot$\n1\n$oc$\n0\n";
        std::istringstream in(text.str());
        ZivInStream reader(in, context);
        char line[512];
        NSidedByFrame shape;
        Messages().Clear();
        if (c.expected == -2) {
            EXPECT_FALSE(shape.ShapeByFrame::Read(reader, nullptr, line)) << c.index << " + " << c.base;
            EXPECT_EQ(Messages().Last(), "bad value for $p$ in ShapeByFrame");
            // A refused index must leave no definition attached, not even a wrong one.
            EXPECT_EQ(shape.GetParentShape(), nullptr);
            continue;
        }
        ASSERT_TRUE(shape.ShapeByFrame::Read(reader, nullptr, line));
        CShapeParent* expected = c.expected >= 0 ? defs[static_cast<size_t>(c.expected)].get() : nullptr;
        EXPECT_EQ(shape.GetParentShape(), expected) << c.index << " + " << c.base;
    }
    // The shape of each pass is gone by now, so a count above 0 would mean a reference that was
    // not given back.
    for (auto& d : defs)
        EXPECT_EQ(d->GetRefCount(), 0);
}

TEST(ShapeRecordsTest, VertexListCountsReserveEntriesThatRecordsFill)
{
    ListContext context;
    // The count says 2, but only one vertex record follows, so that a filled entry and a reserved
    // one can be told apart.
    std::istringstream in("$n$\nA\n$c$\n1\n$l$\n0\n$bt$\n0\n$nm$\n0\n$md$\n-1\n$sw$\n0\n$wx$\n5\n$wy$\n5\n$wc$\n0\n"
                          "$wt$\n192\n$bm$\n1\n$rx$\n-1\n$ry$\n-1\n$nvp$\n2\n$lv$\n$rn$\n0\n$r$\n0\n");
    ZivInStream reader(in, context);
    char line[512];
    NSidedShape def;
    // The qualified call skips the outline kind's own values, so the text starts at the name
    // without a bitmap index or morph hints.
    ASSERT_TRUE(def.ShapeWV::LoadParent(reader, nullptr, line));
    EXPECT_EQ(def.GetVertexParentCount(), 2);
    // Reserved entries are null until their record is read, and code that walks a list being
    // loaded must allow for that.
    EXPECT_EQ(def.GetVertexParent(0), nullptr);
    ASSERT_TRUE(ReadDefinitionFollowers(reader, def, line));
    EXPECT_NE(def.GetVertexParent(0), nullptr);
    // The missing second record is no error here; its entry just stays null.
    EXPECT_EQ(def.GetVertexParent(1), nullptr);

    // A damaged count does not make the list grow without bound.
    Messages().Clear();
    std::istringstream bad("$n$\nA\n$c$\n1\n$l$\n0\n$bt$\n0\n$nm$\n0\n$md$\n-1\n$sw$\n0\n$wx$\n5\n$wy$\n5\n$wc$\n0\n"
                           "$wt$\n192\n$bm$\n1\n$rx$\n-1\n$ry$\n-1\n$nvp$\n2000000000\n");
    ZivInStream badReader(bad, context);
    NSidedShape damaged;
    EXPECT_FALSE(damaged.ShapeWV::LoadParent(badReader, nullptr, line));
    // The count is refused before any entry is reserved, which is why the list is still empty
    // afterwards.
    EXPECT_EQ(Messages().Last(), "bad value for $nvp$ in ShapeWV");
    EXPECT_EQ(damaged.GetVertexParentCount(), 0);
}

TEST(ShapeRecordsTest, OldPerFrameAndDefinitionRecordsKeepTheirDefaults)
{
    // Declared before the shape that refers to it, so it is destroyed after that shape.
    NSidedShape def;
    ListContext context;
    context.parents.push_back(&def);
    context.m_FileVersion = 17;
    // No bitmap matrix before version 18, no "$su$" before 32, no "$bos$"
    // before 52, no "$t2$" before 59, no "$nv$" before 35.
    std::istringstream in("$p$\n0\n$gp$\n-1\n$x$\n0\n$y$\n0\n$bc$\n0\n$fc$\n1\n$ot$\n1\n$oc$\n0\n$ba$\n0\n$oa$\n0\n");
    ZivInStream reader(in, context);
    char line[512];
    NSidedByFrame shape;
    ASSERT_TRUE(shape.Read(reader, nullptr, line));
    // Values missing from the old record must read as neutral ones: scales of 1, not 0.
    EXPECT_FLOAT_EQ(shape.GetBitmapScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(shape.GetBorderScale(), 1.0f);
    EXPECT_EQ(shape.GetBorderThickness2(), 2);

    context.m_FileVersion = 54;
    // At version 54 the name follows the bitmap index directly, with no morph hints between them.
    // The -1 means no bitmap.
    std::istringstream defText("$bm$\n-1\n$n$\nA\n$c$\n1\n$l$\n0\n$bt$\n0\n$nm$\n0\n$md$\n-1\n$sw$\n0\n$wx$\n5\n"
                               "$wy$\n5\n$wc$\n0\n$wt$\n192\n$nvp$\n0\n");
    ZivInStream defReader(defText, context);
    NSidedShape old;
    ASSERT_TRUE(old.LoadParent(defReader, nullptr, line));
    EXPECT_EQ(old.GetMorphHintNu(), 0);
    EXPECT_EQ(old.GetShapeBitmap(), nullptr);

    Messages().Clear();
    // From this version on "$pu$" is expected after the bitmap index, and 2 is refused as its
    // value. The message names NSidedShape because that class reads the hints.
    context.m_FileVersion = 55;
    std::istringstream badHint("$bm$\n-1\n$pu$\n2\n");
    ZivInStream hintReader(badHint, context);
    NSidedShape hinted;
    EXPECT_FALSE(hinted.LoadParent(hintReader, nullptr, line));
    EXPECT_EQ(Messages().Last(), "bad value for $pu$ in NSidedShape");
}

TEST(ShapeRecordsTest, WritersReportDamagedObjectsAndMissingDefinitions)
{
    DrawnShape d = qxtest::MakeRectangle();
    ListContext context;   // the definition is not in the list
    std::ostringstream text;
    ZivOutStream out(text, context);
    // A missing definition does not stop the write: -1 is stored, and the context receives a
    // report and the save problem flag.
    ASSERT_TRUE(d.shape->ShapeByFrame::Write(out, nullptr, 1));
    EXPECT_EQ(context.m_strBugReport, "NSidedShape, bAllParent = TRUE, Index < 0\r\nname = S1\n");
    EXPECT_TRUE(context.m_bSaveProblem);
    EXPECT_EQ(text.str().substr(0, 12), "$p$\r\n-1\r\n$gp");

    // An enclosing group missing from the list stops the write.
    NSidedShape group;
    d.shape->SetGroupParent(&group);
    // With the definition now listed, the group is the only thing that cannot be found.
    context.parents.push_back(d.definition.get());
    // The report is emptied before each new failure, so that the exact comparison sees one message
    // only.
    context.m_strBugReport.Empty();
    EXPECT_FALSE(d.shape->ShapeByFrame::Write(out, nullptr, 0));
    EXPECT_EQ(context.m_strBugReport,
              "ShapeByFrame: bAllParent = FALSE, finding index for groupparent, Index < 0\n");
    // Written alone, a shape has no group.
    context.m_bSingleShape = 1;
    EXPECT_TRUE(d.shape->ShapeByFrame::Write(out, nullptr, 0));
    // The group is a local declared after the shape and is destroyed first, so the shape must not
    // keep pointing to it.
    d.shape->SetGroupParent(nullptr);

    context.m_strBugReport.Empty();
    // Clearing the mark imitates a damaged object. It is restored after the check, so the shape is
    // whole again for the following steps and its destruction.
    d.shape->m_nValid = 0;
    EXPECT_FALSE(d.shape->Write(out, nullptr, 1));
    EXPECT_EQ(context.m_strBugReport, "bad NSidedByFrame pointer\n");
    d.shape->m_nValid = 1;

    context.m_strBugReport.Empty();
    d.definition->m_nValid = 0;
    EXPECT_FALSE(d.definition->SaveParent(out, nullptr, 1));
    EXPECT_EQ(context.m_strBugReport, "bad NSidedShape pointer\n");
    d.definition->m_nValid = 1;

    // A bitmap fill missing from the bitmap list fails the definition's save.
    CShapeBitmap bitmap;
    d.definition->SetShapeBitmap(&bitmap);
    context.m_strBugReport.Empty();
    EXPECT_FALSE(d.definition->SaveParent(out, nullptr, 0));
    EXPECT_EQ(context.m_strBugReport,
              "NSidedShape: bAllParent = FALSE, finding index for m_pShapeBitmap, Index < 0\n");
    // The bitmap is destroyed before the definition, which therefore has to let go of it here.
    d.definition->SetShapeBitmap(nullptr);
}

// A buffer like a project file's (lines may be put in place) of a given
// room, that hands each full buffer on to a text.
class RoomBuffer : public CLineStreamBuf
{
public:
    explicit RoomBuffer(size_t room) : m_buffer(room) { Reset(); }
    // Characters still waiting in the buffer are handed on first, so the result is complete at any
    // time.
    std::string Text()
    {
        Hand();
        return text;
    }

protected:
    // Called when the put area is full. The full buffer is moved to the text, then the character
    // that did not fit goes into the freed space, or straight into the text when the room is 0.
    int_type overflow(int_type ch) override
    {
        Hand();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            if (m_buffer.empty())
                text += traits_type::to_char_type(ch);
            else
                *pptr() = traits_type::to_char_type(ch), pbump(1);
        }
        // Anything but eof reports success, even when the call was made with eof just to empty the
        // buffer.
        return traits_type::not_eof(ch);
    }

private:
    void Hand()
    {
        text.append(pbase(), pptr());
        Reset();
    }
    // The whole buffer becomes the put area again. With room 0 both ends coincide, so every single
    // character arrives through overflow.
    void Reset() { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }

    std::string text;
    std::vector<char> m_buffer;
};

// An outline's vertex records put straight into a file's buffer are the
// bytes written through the stream, wherever the buffer's end falls among
// them: in the definition's order, out of it, and up to a vertex whose
// parent the definition lacks, where the record stops.
TEST(ShapeRecordsTest, OutlineVerticesPutInTheBufferAreTheBytesOfTheStream)
{
    // A second outline supplies a vertex parent that the tested definition does not contain. It is
    // declared outside the loop and so outlives the shapes that borrow from it.
    DrawnShape other = qxtest::MakeRectangle();
    struct Case
    {
        const char* name;
        void (*change)(NSidedByFrame& shape, CVertexParent* foreign);
        // The expected result of Write. In the failing case the bytes written before the stop are
        // still compared.
        BOOL written;
    };
    const Case cases[] = {
        {"in order", [](NSidedByFrame&, CVertexParent*) {}, 1},
        {"two swapped",
         [](NSidedByFrame& s, CVertexParent*) {
             // Vertices 1 and 4 are both line vertices, so the swap changes the order of the
             // parents but not the sequence of record kinds.
             CVertexByFrame* first = s.m_Vertices.GetAt(1);
             s.m_Vertices.SetAt(1, s.m_Vertices.GetAt(4));
             s.m_Vertices.SetAt(4, first);
         },
         1},
        {"a parent missing",
         [](NSidedByFrame& s, CVertexParent* foreign) { s.m_Vertices.GetAt(3)->SetVertexParent(foreign); }, 0},
    };
    for (const Case& c : cases) {
        DrawnShape d = qxtest::MakeDrawnShape(1, 1, 10.0f, 20.0f);
        NSidedByFrame& s = *d.shape;
        for (int v = 0; v < 7; ++v) {
            // The coordinates give numbers of varying length and sign: x runs from -30.5 to 43.57
            // and y is v * v / 512, so 0.0703125 for the last vertex. Record lengths differ, which
            // spreads the places where a buffer can end.
            const float x = 12.345f * static_cast<float>(v) - 30.5f, y = 0.001953125f * static_cast<float>(v * v);
            if (v % 3 == 1)
                s.AddLineVertex(x, y, 0);
            else
                s.AddCurveVertex(x, y, -x / 7, 99999.5f - y, 0);
        }
        // Remembered before the change, so that vertex 3 can be given back its own parent.
        CVertexParent* own = s.m_Vertices.GetAt(3)->GetVertexParent();
        c.change(s, other.shape->m_Vertices.GetAt(0)->GetVertexParent());
        ListContext context;
        context.parents.push_back(d.definition.get());
        // A plain string stream has no CLineStreamBuf beneath it, so this run takes the ordinary
        // way through the stream and serves as the reference.
        std::ostringstream reference;
        {
            ZivOutStream out(reference, context);
            EXPECT_EQ(s.Write(out, nullptr, 1), c.written) << c.name;
        }
        const std::string expected = reference.str();
        // Makes sure that the reference holds vertex records at all; otherwise equal texts would
        // prove little.
        EXPECT_NE(expected.find("$ps$\r\n$p$\r\n"), std::string::npos) << c.name;
        std::vector<size_t> rooms;
        // Every size from 0 to 400 moves the buffer's end to another place within the records. The
        // large size added afterwards gives the run with ample room.
        for (size_t room = 0; room <= 400; ++room)
            rooms.push_back(room);
        rooms.push_back(1 << 16);
        for (const size_t room : rooms) {
            RoomBuffer buffer(room);
            std::ostream stream(&buffer);
            {
                ZivOutStream out(stream, context);
                EXPECT_EQ(s.Write(out, nullptr, 1), c.written) << c.name << " " << room;
            }
            EXPECT_EQ(buffer.Text(), expected) << c.name << " " << room;
        }
        // Restored before the shape is destroyed at the end of the pass, so the foreign parent is
        // not left attached to it.
        s.m_Vertices.GetAt(3)->SetVertexParent(own);
    }
}

} // namespace
