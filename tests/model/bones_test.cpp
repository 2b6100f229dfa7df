// Bones frames: joints kept in the history versions, and the joint upkeep.
// Bones shapes: their records in a saved project, copies under new bones,
// the copied-definition lists, the bone glyphs, handles and joint marks.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/BoneMapping.h"
#include "model/BonesShape.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/KeyFramePaint.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "support/BoneFixtures.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using qxtest::PolyShape;
using qxtest::TestParent;

namespace {

// Bones and the skeletons that hold them are built by hand on a new document, then changed, saved,
// copied or painted, and the result is checked by pointer, file text or pixel. Four fixtures share
// the work: this one drives a bare bones frame with simple shapes, and BonesShapeTest adds real
// bones and drawn outlines in a document. BonesPaintTest extends that one with a small white
// surface, and BonesCanvasTest goes on to paint the whole key frame. The current document, the
// main window state and the canvas state are global, so the fixtures set them up before a test and
// put them back afterwards. Bones, joints and mappings refer to each other by plain pointers,
// which makes the order of deletion matter throughout.
class BonesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        // The document is made the current one before OnNewDocument runs, so code that asks for
        // the current document during set-up finds this one.
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        frame = std::make_unique<CBonesFrame>();
        // The history has to exist before shapes are added, because the versions that NewModFrame
        // and Undo work on are kept there.
        frame->InitHistory();
    }
    void TearDown() override
    {
        // The frame goes first: its shapes have vertices standing on the identities deleted next,
        // and shapes standing on parent, a member that would otherwise be destroyed before the
        // frame.
        frame.reset();
        for (auto* p : identities)
            delete p;
        QxSetDocument(nullptr);
    }
    std::unique_ptr<CZivDoc> doc;
    std::unique_ptr<CBonesFrame> frame;
    TestParent parent;
    // Identities made by the tests for their vertices. The shapes do not own them, so TearDown
    // deletes them once the frame and its shapes are gone.
    std::vector<CVertexParent*> identities;
};

TEST_F(BonesTest, VersionsCopyJointsOntoTheCopiedShapes)
{
    EXPECT_TRUE(frame->GetCurrentMod()->IsKindOf(RUNTIME_CLASS(CModifiedBonesFrame)));
    // One definition per bone: a frame holds a definition once.
    TestParent second;
    auto* pA = new PolyShape(&parent);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVa = pA->AddPoint(identities.back(), 1, 1);
    auto* pB = new PolyShape(&second);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVb = pB->AddPoint(identities.back(), 2, 2);
    frame->AddShape(pA);
    frame->AddShape(pB);
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pA, pVa);
    pJoint->AddPoint(pB, pVb);
    frame->AddJoint(pJoint);

    // Starting a new version clones the shapes and the joint. A joint copied as it stands would
    // still point at the shapes of the older version, so each of its points has to be moved onto
    // the clone of its shape and vertex.
    frame->NewModFrame(0, "Move bone", 0);
    ASSERT_EQ(frame->GetJointCount(), 1);
    CSharedJoint* pCopy = frame->GetJoint(0);
    EXPECT_NE(pCopy, pJoint);
    for (int p = 0; p < 2; ++p) {
        CSharedJoint::Point* pPoint = pCopy->GetPoint(p);
        // Position ties old to new: point 0 stood on pA, the frame's shape 0, so its copy must
        // stand on the clone now at index 0, and point 1 on the clone at index 1.
        EXPECT_EQ(pPoint->pShape, frame->GetShape(p));
        EXPECT_NE(pPoint->pShape, p == 0 ? static_cast<ShapeByFrame*>(pA) : pB);
        EXPECT_EQ(pPoint->pVertex, frame->GetShape(p)->GetVertex(0));
    }
    // Undo brings back the joint of the older version.
    frame->Undo(1);
    // The very same joint object returns, not an equal one, which shows that the older version
    // kept its own joint while the newer one worked on a copy.
    EXPECT_EQ(frame->GetJoint(0), pJoint);
    // The shape pB stands on the local definition second, which is destroyed when the test
    // returns, before TearDown. The frame therefore has to be released here.
    frame.reset();
}

TEST_F(BonesTest, StaleJointPointsAndSinglePointJointsGo)
{
    TestParent second, third;
    auto* pA = new PolyShape(&parent);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVa = pA->AddPoint(identities.back(), 0, 0);
    auto* pB = new PolyShape(&second);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVb = pB->AddPoint(identities.back(), 0, 0);
    auto* pC = new PolyShape(&third);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVc = pC->AddPoint(identities.back(), 0, 0);
    frame->AddShape(pA);
    frame->AddShape(pB);
    frame->AddShape(pC);
    auto* pKept = new CSharedJoint;
    pKept->AddPoint(pA, pVa);
    pKept->AddPoint(pB, pVb);
    pKept->AddPoint(pC, pVc);
    auto* pGoes = new CSharedJoint;
    pGoes->AddPoint(pC, pVc);
    pGoes->AddPoint(pB, pVb);
    frame->AddJoint(pKept);
    frame->AddJoint(pGoes);
    // Shape B leaves the frame, but both joints still hold a point on it until the stale points
    // are removed. The first joint then drops from three points to two and stays; the second drops
    // from two to one and goes, as a single point joins nothing.
    frame->RemoveShape(pB);
    frame->RemoveStaleJointPoints();
    ASSERT_EQ(frame->GetJointCount(), 1);
    EXPECT_EQ(frame->GetJoint(0), pKept);
    EXPECT_EQ(pKept->GetPointCount(), 2);
    // RemoveShape hands the shape back to the caller, so the test deletes it, and does so after
    // the joints have let go of it.
    delete pB;
    frame.reset();
}

TEST_F(BonesTest, UnjoiningSpreadsThePointsApart)
{
    TestParent second, third;
    std::vector<CVertexByFrame*> vertices;
    TestParent* defs[] = {&parent, &second, &third};
    auto* pJoint = new CSharedJoint;
    for (TestParent* pDef : defs) {
        auto* pBone = new PolyShape(pDef);
        identities.push_back(new CVertexParent);
        vertices.push_back(pBone->AddPoint(identities.back(), 10, 10));
        frame->AddShape(pBone);
        pJoint->AddPoint(pBone, vertices.back());
    }
    frame->AddJoint(pJoint);
    // One selected point is enough to take the whole joint apart; the other two points are not
    // flagged, yet the first of them moves as well.
    vertices[1]->SetFlagged();
    frame->UnjoinSelectedJoints();
    EXPECT_EQ(frame->GetJointCount(), 0);
    // The three points start together at (10, 10). The first ends 6 to the right at x = 16, the
    // second 3 lower at y = 13, and the third keeps x = 10, so they can be picked apart on the
    // canvas.
    EXPECT_FLOAT_EQ(vertices[0]->GetX(), 16.0f);
    EXPECT_FLOAT_EQ(vertices[1]->GetY(), 13.0f);
    EXPECT_FLOAT_EQ(vertices[2]->GetX(), 10.0f);
    frame.reset();
}

TEST_F(BonesTest, AligningPullsThePointsOntoTheFirst)
{
    TestParent second;
    auto* pA = new PolyShape(&parent);
    pA->SetXTranslate(100);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVa = pA->AddPoint(identities.back(), 5, 5);
    auto* pB = new PolyShape(&second);
    pB->SetXTranslate(50);
    identities.push_back(new CVertexParent);
    CVertexByFrame* pVb = pB->AddPoint(identities.back(), 0, 0);
    frame->AddShape(pA);
    frame->AddShape(pB);
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pA, pVa);
    pJoint->AddPoint(pB, pVb);
    frame->AddJoint(pJoint);
    frame->AlignJointPoints(FALSE);
    // Vertices are relative to their shape, so the two shape offsets count. The first point lies
    // at 100 + 5 = 105; with its bone still at 50, the second vertex has to end at x = 55. In y
    // neither shape is offset, so the vertex takes 5 directly.
    EXPECT_FLOAT_EQ(pB->GetX() + pVb->GetX(), 105.0f);
    EXPECT_FLOAT_EQ(pVb->GetY(), 5.0f);
    frame.reset();
}

// ---------------------------------------------------------------------------
// Bones shapes

class BonesShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        qxtest::Messages().Clear();
        doc = NewDocument();
    }
    void TearDown() override
    {
        QxMainWindow() = QxMainWindowState();
        // The document is destroyed while it is still the current one, so code run by its
        // destructor can still reach it; the global pointer is cleared after that.
        doc.reset();
        QxSetDocument(nullptr);
    }
    // Makes a document and, as a side effect, the current one. A test that opens further documents
    // has to set its own back before it ends. EXPECT is used because the ASSERT macros cannot
    // stand in a function that returns a value.
    static std::unique_ptr<CZivDoc> NewDocument()
    {
        auto pDoc = std::make_unique<CZivDoc>();
        QxSetDocument(pDoc.get());
        EXPECT_TRUE(pDoc->OnNewDocument());
        return pDoc;
    }
    // A bone on a new bones definition of the current movie, at (x, y), with
    // line joints at the points given.
    CBonesByFrame* MakeBone(float x, float y, std::initializer_list<std::pair<float, float>> joints)
    {
        return qxtest::NewBone(*doc, x, y, joints);
    }
    // A drawn outline of the current movie in key frame 0.
    NSidedByFrame* MakeHolder(std::initializer_list<std::pair<float, float>> points)
    {
        // Each call makes a new definition, even though the name is the same, so several outlines
        // can stand in one key frame. The document takes the definition and the key frame takes
        // the shape.
        auto* pDef = new NSidedShape("S1", 1);
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 10, 10), 1, 0, 1);
        for (auto [x, y] : points)
            pShape->AddLineVertex(x, y, 0);
        doc->GetKeyFrame(0)->AddShape(pShape);
        return pShape;
    }
    static std::string Folder()
    {
        return std::string(::testing::TempDir()) + "qx_bones_records";
    }
    static std::string ReadBytes(const std::string& path)
    {
        // Binary mode keeps the \r\n line ends as they are in the file; the searches and the byte
        // comparison depend on them.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<CZivDoc> doc;
};

TEST_F(BonesShapeTest, SkeletonOfBonesSavesOpensAndSavesToTheSameBytes)
{
    NSidedByFrame* pHolder = MakeHolder({{0, 0}, {120, 0}, {120, 40}});
    auto* pSkeleton = new CSkeleton;
    CBonesByFrame* pArm = MakeBone(10.5f, 20, {{0, 0}, {50, 0}, {50, 30}});
    CBonesByFrame* pHand = MakeBone(60.5f, 50, {{0, 0}, {20, 5}});
    pArm->GetVertex(1)->GetVertexParent()->SetBoneOrientation(1);
    pSkeleton->AddBone(pArm);
    pSkeleton->AddBone(pHand);
    auto* pJoint = new CSharedJoint;
    // The two joined points coincide: the arm's joint 2 lies at (10.5 + 50, 20 + 30) = (60.5, 50),
    // which is where the hand's joint 0 lies.
    pJoint->AddPoint(pArm, pArm->GetVertex(2));
    pJoint->AddPoint(pHand, pHand->GetVertex(0));
    pSkeleton->AddJoint(pJoint);
    pHolder->SetSkeleton(pSkeleton);

    const std::string folder = Folder();
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string first = folder + "/bones_a.ziv", second = folder + "/bones_b.ziv";
    // Uncompressed saving leaves the records as plain text in the file, so they can be searched
    // for and, further down, cut.
    doc->m_bSaveCompressed = 0;
    // The definitions' levels follow their use, as the editor keeps them.
    doc->GetMainMovie()->NumberParentsByFirstUse();
    ASSERT_EQ(doc->OnSave(first.c_str(), 0), 1);
    const std::string bytes = ReadBytes(first);
    // The hand's definition is the second one listed: name B2, level 1 and two vertex identities.
    EXPECT_NE(bytes.find("$bop$\r\n$n$\r\nB2\r\n$l$\r\n1\r\n$nvp$\r\n2\r\n$lv$\r\n"), std::string::npos);
    // The skeleton record gives its counts first, two bones and one joint. The arm then names its
    // definition by index 0 and carries its position and its three vertices.
    EXPECT_NE(bytes.find("$sk$\r\n$nb$\r\n2\r\n$nj$\r\n1\r\n$bs$\r\n$p$\r\n0\r\n$x$\r\n10.5\r\n$y$\r\n20\r\n$nv$\r\n3\r\n"
                         "$pl$\r\n"),
              std::string::npos);
    // Joint points are written as numbers, not pointers: bone 0 with vertex 2, then bone 1 with
    // vertex 0. Both count within this skeleton, so the order in which the bones are written
    // decides what a joint means on reading.
    EXPECT_NE(bytes.find("$sj$\r\n$sbp$\r\n$sh$\r\n0\r\n$ve$\r\n2\r\n$sbp$\r\n$sh$\r\n1\r\n$ve$\r\n0\r\n"),
              std::string::npos);

    auto reopened = NewDocument();
    ASSERT_EQ(reopened->OpenProject(first.c_str()), 1);
    ASSERT_EQ(reopened->GetBonesShapeCount(), 2);
    ShapeByFrame* pShape = reopened->GetKeyFrame(0)->GetShape(0);
    ASSERT_NE(pShape, nullptr);
    CSkeleton* pRead = pShape->GetSkeleton();
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetBoneCount(), 2);
    auto* pReadArm = dynamic_cast<CBonesByFrame*>(pRead->GetBone(0));
    auto* pReadHand = dynamic_cast<CBonesByFrame*>(pRead->GetBone(1));
    ASSERT_TRUE(pReadArm && pReadHand);
    EXPECT_EQ(pReadArm->GetParentShape(), reopened->GetBonesParent(0));
    // One bone uses the definition after reading, so its count is 1; a higher count would mean
    // that the read had counted the same use again.
    EXPECT_EQ(pReadArm->GetParentShape()->GetRefCount(), 1);
    EXPECT_FLOAT_EQ(pReadArm->GetX(), 10.5f);
    EXPECT_FLOAT_EQ(pReadHand->GetVertex(1)->GetY(), 5.0f);
    EXPECT_EQ(pReadArm->GetVertex(1)->GetVertexParent()->GetBoneOrientation(), 1);
    ASSERT_EQ(pRead->GetJointCount(), 1);
    // The pointers are rebuilt from the written indexes, so they must lead to the bones and
    // vertices just read.
    EXPECT_EQ(pRead->GetJoint(0)->GetPoint(0)->pVertex, pReadArm->GetVertex(2));
    EXPECT_EQ(pRead->GetJoint(0)->GetPoint(1)->pShape, pReadHand);

    reopened->m_bSaveCompressed = 0;
    ASSERT_EQ(reopened->OnSave(second.c_str(), 0), 1);
    // Equal bytes show that opening the project neither lost nor changed anything that is written.
    EXPECT_EQ(ReadBytes(second), bytes);

    // Bones with no skeleton before them end the read.
    std::string orphan = bytes;
    const std::string skeleton = "$sk$\r\n$nb$\r\n2\r\n$nj$\r\n1\r\n";
    // The skeleton's header is cut out with its two counts while the bone records stay, so the
    // reader meets $bs$ without having made a skeleton to put the bone in.
    orphan.erase(orphan.find(skeleton), skeleton.size());
    {
        std::ofstream out(second, std::ios::binary | std::ios::trunc);
        out << orphan;
    }
    qxtest::Messages().Clear();
    auto refused = NewDocument();
    EXPECT_EQ(refused->OpenProject(second.c_str()), 0);
    bool shown = false;
    // The whole log is searched because the refusal may not be the last message shown.
    for (const auto& m : qxtest::Messages().Messages())
        shown = shown || std::string(m.text.str()) == "bad value for $bs$ in CZivFile";
    EXPECT_TRUE(shown);
    refused.reset();
    std::remove(first.c_str());
    std::remove(second.c_str());
    reopened.reset();
    // NewDocument made the later documents current, and these are gone now. The fixture's document
    // is put back so that TearDown destroys it as the current one.
    QxSetDocument(doc.get());
}

// The points of the joints are written by looking their bones and vertices
// up in an index made for the write: every answer must be the walk's, with
// empty bone slots, a bone listed twice, bones and vertices the skeleton
// does not hold, and the index made again after the skeleton changed.
TEST_F(BonesShapeTest, WrittenPointsAnswerAsAWalkOfTheBones)
{
    CSkeleton skeleton;
    CBonesByFrame* pArm = MakeBone(0, 0, {{0, 0}, {50, 0}, {50, 30}});
    CBonesByFrame* pHand = MakeBone(10, 0, {{0, 0}, {20, 5}});
    CBonesByFrame* pLeg = MakeBone(20, 0, {{0, 0}, {5, 5}, {9, 9}, {12, 3}});
    std::unique_ptr<CBonesByFrame> pStray(MakeBone(30, 0, {{0, 0}, {1, 1}}));
    // Written indexes skip empty slots but count a repeated entry. The slots are empty, empty,
    // arm, empty, hand, arm, leg, so the arm is written as 0, the hand as 1, the arm again as 2
    // and the leg as 3.
    skeleton.m_Bones.SetSize(2);   // two empty slots ahead of the bones
    skeleton.m_Bones.Add(pArm);
    skeleton.m_Bones.Add(nullptr);
    skeleton.m_Bones.Add(pHand);
    skeleton.m_Bones.Add(pArm);     // listed twice: the first entry counts
    skeleton.m_Bones.Add(pLeg);

    const std::vector<const ShapeByFrame*> bones = {pArm, pHand, pLeg, pStray.get(), nullptr};
    // Builds a new index from the skeleton as it stands and compares it with the plain search for
    // each bone, including the stray one and null. Each bone is also asked about the vertices of
    // the other bones, which must not be found in it.
    auto compare = [&](const char* when) {
        const CSkeletonWrittenPoints points(skeleton);
        for (const ShapeByFrame* pBone : bones) {
            SCOPED_TRACE(when);
            EXPECT_EQ(points.BoneIndex(pBone), skeleton.WrittenIndexOfBone(pBone));
            for (const ShapeByFrame* pOwner : bones) {
                // The pass with v = -1 asks for a null vertex. A null owner has no vertices to ask
                // for and is skipped.
                for (int v = -1; pOwner && v < pOwner->GetVertexCount(); ++v) {
                    const CVertexByFrame* pVertex = v < 0 ? nullptr : pOwner->GetVertex(v);
                    // For a bone that the skeleton does not hold, the index answers -1 even when
                    // the vertex does belong to that bone, since such a point cannot be written.
                    if (skeleton.WrittenIndexOfBone(pBone) >= 0)
                        EXPECT_EQ(points.VertexIndex(pBone, pVertex), CSkeleton::IndexOfVertexIn(pBone, pVertex)) << v;
                    else
                        EXPECT_EQ(points.VertexIndex(pBone, pVertex), -1) << v;
                }
            }
        }
    };
    compare("as built");
    // The three entries written before the leg are arm, hand and arm, so the repeated arm does
    // move the leg's index on by one.
    EXPECT_EQ(CSkeletonWrittenPoints(skeleton).BoneIndex(pLeg), 3);

    // The arm's first entry goes (so that the skeleton holds it once): its
    // second entry counts, and the bones behind the empty slot move up.
    skeleton.m_Bones[2] = nullptr;
    compare("first arm removed");
    // With slot 2 empty the order is hand, arm, leg, so the arm's answer changes from 0 to 1. An
    // index built before the change would still say 0.
    EXPECT_EQ(CSkeletonWrittenPoints(skeleton).BoneIndex(pArm), 1);

    // A joint added to the hand, and the leg's last one removed.
    pHand->AddLineVertex(40, 8, 0);
    pLeg->RemoveVertex(3);
    compare("joints added and removed");
    // The hand had joints 0 and 1, so the vertex just added is found at 2.
    EXPECT_EQ(CSkeletonWrittenPoints(skeleton).VertexIndex(pHand, pHand->GetVertex(2)), 2);
    // The arm's one entry left is the skeleton's to delete.
}

TEST_F(BonesShapeTest, RecordsThatDoNotMatchStopTheRead)
{
    struct Case
    {
        // Chooses the reader: true for the record of a bone in a frame, false for the record of a
        // bones definition.
        bool bone;
        // The count of vertices or identities is expected in version 110 and absent in version 34,
        // so the same short text that is complete for 34 would be cut off for 110.
        int version;
        const char* text;
        int result;
        // The message shown when the read is refused, or null when the record is accepted.
        const char* message;
    };
    // Each refused record has one tag missing, renamed or out of order, and the message names the
    // tag that was expected. One definition has the right tags but a count of 2000000000, which is
    // refused as a value instead of being used as a size.
    const Case cases[] = {
        {false, 110, "$n$\nB1\n$l$\n3\n$nvp$\n2\n", 1, nullptr},
        {false, 34, "$n$\nB1\n$l$\n3\n", 1, nullptr},
        {false, 110, "$name$\nB1\n", 0, "expected $n$ in CBonesShape"},
        {false, 110, "$n$\nB1\n$c$\n0\n", 0, "expected $l$ in CBonesShape"},
        {false, 110, "$n$\nB1\n$l$\n3\n$nv$\n2\n", 0, "expected $nvp$ in CBonesShape"},
        {false, 110, "$n$\nB1\n$l$\n3\n$nvp$\n2000000000\n", 0, "bad value for $nvp$ in CBonesShape"},
        {true, 110, "$p$\n0\n$x$\n1.5\n$y$\n2\n$nv$\n4\n", 1, nullptr},
        {true, 34, "$p$\n0\n$x$\n1.5\n$y$\n2\n", 1, nullptr},
        {true, 110, "$gp$\n0\n", 0, "expected $p$ in CBonesByFrame"},
        {true, 110, "$p$\n0\n$y$\n1\n", 0, "expected $x$ in CBonesByFrame"},
        {true, 110, "$p$\n0\n$x$\n1\n$x$\n1\n", 0, "expected $y$ in CBonesByFrame"},
        {true, 110, "$p$\n0\n$x$\n1\n$y$\n2\n$nvp$\n1\n", 0, "expected $nv$ in CBonesByFrame"},
    };
    // The bone records refer to definition 0, so the document needs one. This bone is made to
    // supply it and has no joints of its own.
    CBonesByFrame* pBone = MakeBone(0, 0, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qxtest::Messages().Clear();
        std::istringstream text(c.text);
        ZivRecordContext ctx;
        ctx.m_FileVersion = c.version;
        // The offset is added to the level that is read: 3 in the text becomes 3 + 10 = 13.
        ctx.m_nLevelOffset = 10;
        ZivInStream in(text, ctx);
        char line[256];
        if (c.bone) {
            CBonesByFrame read;
            EXPECT_EQ(read.Read(in, doc.get(), line), c.result);
            if (c.result) {
                EXPECT_EQ(read.GetParentShape(), pBone->GetParentShape());
                EXPECT_FLOAT_EQ(read.GetX(), 1.5f);
                // The count alone decides the size of the vertex list here, as the text ends after
                // it; version 34 has no count, so the list stays empty.
                EXPECT_EQ(read.GetVertexCount(), c.version > 34 ? 4 : 0);
            }
        } else {
            CBonesShape read;
            EXPECT_EQ(read.LoadParent(in, doc.get(), line), c.result);
            if (c.result) {
                EXPECT_EQ(std::string(read.m_strName.str()), "B1");
                EXPECT_EQ(read.m_nLevel, 13);
                EXPECT_EQ(read.GetVertexParentCount(), c.version > 34 ? 2 : 0);
            }
        }
        if (c.message) {
            EXPECT_EQ(std::string(qxtest::Messages().Last().str()), c.message);
        }
    }
    delete pBone;
}

TEST_F(BonesShapeTest, BoneWhoseDefinitionIsNotListedIsNotWritten)
{
    CBonesByFrame* pBone = MakeBone(0, 0, {{0, 0}});
    // A definition the document does not list, so a bone standing on it has no index that could be
    // written.
    CBonesShape stray("stray");
    CBonesByFrame strayBone(&stray);
    struct Case
    {
        CBonesByFrame* bone;
        BOOL bAllParent;
        int result;
        const char* report;
    };
    // bAllParent chooses the list that is searched: 1 for the document's definitions, 0 for the
    // copied ones. The first bone is found in the former but not in the latter, as nothing has
    // been copied yet.
    const Case cases[] = {
        {pBone, 1, 1, ""},
        {pBone, 0, 0, "CBonesByFrame: bAllParent = FALSE, finding index for m_pShapeParent, Index < 0\n"},
        {&strayBone, 1, 0, "CBonesByFrame: bAllParent = TRUE, finding index for m_pShapeParent, Index < 0\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream text;
        ZivRecordContext ctx;
        ZivOutStream out(text, ctx);
        EXPECT_EQ(c.bone->Write(out, doc.get(), c.bAllParent), c.result);
        EXPECT_EQ(std::string(ctx.m_strBugReport.str()), c.report);
        if (!c.result) {
            // The record's opening tag is already in the stream when the search fails. A result of
            // 0 therefore leaves a started record behind, and the output cannot be used as it is.
            EXPECT_EQ(text.str(), "$bs$\r\n");
        }
    }
    // Once copied, the definition is found among the copied ones.
    pBone->AddParentToCopied();
    std::ostringstream text;
    ZivRecordContext ctx;
    ZivOutStream out(text, ctx);
    EXPECT_EQ(pBone->Write(out, doc.get(), 0), 1);
    delete pBone;
}

TEST_F(BonesShapeTest, CopiedShapeOffersTheDefinitionsOfItsBones)
{
    NSidedByFrame* pHolder = MakeHolder({{0, 0}, {10, 0}, {10, 10}});
    auto* pSkeleton = new CSkeleton;
    CBonesByFrame* pFirst = MakeBone(0, 0, {{0, 0}, {5, 5}});
    CBonesByFrame* pSecond = MakeBone(0, 0, {{5, 5}, {9, 9}});
    pSkeleton->AddBone(pFirst);
    pSkeleton->AddBone(pSecond);
    pHolder->SetSkeleton(pSkeleton);
    CZivMovie* pMovie = doc->GetCurrentMovie();

    pHolder->AddParentToCopiedOnce();
    // The repeated call must change nothing: one definition for the outline and two for its bones,
    // listed in the order of the bones.
    pHolder->AddParentToCopiedOnce();
    EXPECT_EQ(pMovie->GetSelParentCount(), 1);
    ASSERT_EQ(pMovie->GetSelBonesParentCount(), 2);
    EXPECT_EQ(pMovie->GetSelBonesParent(0), pFirst->GetParentShape());
    EXPECT_EQ(pMovie->GetSelBonesParent(1), pSecond->GetParentShape());
    // Unlike the call above, this one does not look for entries already present, so the two bone
    // definitions are listed a second time and the count goes from 2 to 4.
    pHolder->AddParentToCopied();
    EXPECT_EQ(pMovie->GetSelBonesParentCount(), 4);

    // Deleting the holder deletes its bones, not their definitions.
    CShapeParent* pDef = pFirst->GetParentShape();
    doc->GetKeyFrame(0)->RemoveShape(pHolder);
    delete pHolder;
    EXPECT_EQ(pMovie->FindBonesParent(pDef), 0);
    // The deleted bone gave up its use of the definition, which stays listed in the movie with
    // nothing using it.
    EXPECT_EQ(pDef->GetRefCount(), 0);
}

// A shape taken out of a key frame is forgotten by the skeletons of the
// frame's other shapes: a mapping onto it and a joint point on it go, so
// that nothing is left pointing at it once it is deleted. The shape's own
// skeleton keeps its bindings (it may live on in a group).
TEST_F(BonesShapeTest, RemovedShapeIsForgottenByTheFramesSkeletons)
{
    enum Removed { kTheBone, kTheHolder, kAnother };
    struct Case
    {
        Removed removed;
        // What the holder's skeleton keeps afterwards, out of one mapping and one joint with two
        // points.
        int mappingsLeft, jointPointsLeft;
    };
    // Taking the bone away removes the mapping onto it and its joint point, which leaves the point
    // on the holder's own bone. Taking the holder or an unrelated outline away leaves the mapping
    // and both points.
    const Case cases[] = {{kTheBone, 0, 1}, {kTheHolder, 1, 2}, {kAnother, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.removed));
        // Each case needs an untouched document, and the old one is destroyed before NewDocument
        // makes the next one current.
        doc.reset();
        doc = NewDocument();
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        NSidedByFrame* pHolder = MakeHolder({{0, 0}, {10, 0}, {10, 10}});
        NSidedByFrame* pOther = MakeHolder({{50, 0}, {60, 0}, {60, 10}});
        // A bone of the frame itself, and one of the holder's skeleton glued
        // to it by a shared joint; the holder's vertex 0 follows the frame's
        // bone.
        CBonesByFrame* pBone = MakeBone(20, 30, {{0, 0}, {40, 0}});
        // This bone belongs to the key frame, not to the skeleton, so it can be removed while the
        // holder's mapping and joint still refer to it.
        ASSERT_TRUE(pFrame->AddShape(pBone));
        CBonesByFrame* pOwn = MakeBone(60, 30, {{0, 0}, {20, 0}});
        auto* pSkeleton = new CSkeleton;
        pSkeleton->AddBone(pOwn);
        auto* pMap = new CLineBonesMapping;
        pMap->m_pShape = pHolder;
        pMap->m_pShapeVertex = pHolder->GetVertex(0);
        pMap->m_pBoneA = pMap->m_pBoneB = pBone;
        pMap->m_pJointA = pBone->GetVertex(1);
        pMap->m_pJointB = pBone->GetVertex(0);
        pSkeleton->AddMapping(pMap);
        auto* pJoint = new CSharedJoint;
        pJoint->AddPoint(pBone, pBone->GetVertex(1));
        pJoint->AddPoint(pOwn, pOwn->GetVertex(0));
        pSkeleton->AddJoint(pJoint);
        pHolder->SetSkeleton(pSkeleton);

        ShapeByFrame* pRemoved = c.removed == kTheBone ? static_cast<ShapeByFrame*>(pBone)
                                 : c.removed == kTheHolder ? static_cast<ShapeByFrame*>(pHolder)
                                                           : pOther;
        ASSERT_TRUE(pFrame->RemoveShape(pRemoved));
        // The counts are read before the delete, because in the holder's case the skeleton and its
        // joint are deleted together with it.
        EXPECT_EQ(pSkeleton->GetMappingCount(), c.mappingsLeft);
        EXPECT_EQ(pJoint->GetPointCount(), c.jointPointsLeft);
        delete pRemoved;
        if (pRemoved == pHolder)
            continue;
        // The joint marks walk the mappings: nothing may reach the deleted bone.
        pHolder->GetVertex(0)->SetFlagged();
        pHolder->SetSkeletonMarks(1);
        // The vertex 0 selected here is mapped onto the frame's bone, or onto nothing once that
        // bone is gone. The skeleton's own bone must stay unmarked in both cases.
        EXPECT_EQ(pOwn->GetVertex(0)->m_nJointMarks, 0);
    }
}

TEST_F(BonesShapeTest, CopyWithNewBonesMapsEverythingByPosition)
{
    NSidedByFrame* pHolder = MakeHolder({{0, 0}, {100, 0}, {100, 60}});
    auto* pSkeleton = new CSkeleton;
    CBonesByFrame* pUpper = MakeBone(10, 10, {{0, 0}, {40, 0}});
    CBonesByFrame* pLower = MakeBone(50, 10, {{0, 0}, {0, 30}, {10, 40}});
    pSkeleton->AddBone(pUpper);
    pSkeleton->AddBone(pLower);
    auto* pJoint = new CSharedJoint;
    pJoint->AddPoint(pUpper, pUpper->GetVertex(1));
    pJoint->AddPoint(pLower, pLower->GetVertex(0));
    pSkeleton->AddJoint(pJoint);
    auto* pMap = new CSplineBonesMapping;
    pMap->m_pShape = pHolder;
    pMap->m_pShapeVertex = pHolder->GetVertex(2);
    // The mapping leads with the second bone and follows with the first, so a copy that mixed up
    // the bones, or reused one for both, would show in the checks below.
    pMap->m_pBoneA = pLower;
    pMap->m_pJointA = pLower->GetVertex(2);
    pMap->m_pBoneB = pUpper;
    pMap->m_pJointB = pUpper->GetVertex(1);
    pSkeleton->AddMapping(pMap);
    pHolder->SetSkeleton(pSkeleton);

    auto* pNewDef = new NSidedShape("S2", 1);
    doc->AddShapeParent(pNewDef);
    // The copy of the holder under a new definition carries the new bones.
    std::unique_ptr<ShapeByFrame> pCopy(pHolder->CloneUnderParent(pNewDef));
    ASSERT_NE(pCopy, nullptr);
    CSkeleton* pNew = pCopy->GetSkeleton();
    ASSERT_NE(pNew, nullptr);

    ASSERT_EQ(pNew->GetBoneCount(), 2);
    // The two bones of the original keep their definitions and the copy adds two more, 2 + 2 = 4.
    // The names go on from there as B3 and B4, with levels 2 and 3.
    ASSERT_EQ(doc->GetBonesShapeCount(), 4);
    const char* names[] = {"B3", "B4"};
    for (int b = 0; b < 2; ++b) {
        auto* pBone = dynamic_cast<CBonesByFrame*>(pNew->GetBone(b));
        ASSERT_NE(pBone, nullptr);
        const ShapeByFrame* pOld = pSkeleton->GetBone(b);
        EXPECT_EQ(pBone->GetParentShape(), doc->GetBonesParent(2 + b));
        EXPECT_EQ(std::string(pBone->GetParentShape()->m_strName.str()), names[b]);
        EXPECT_EQ(pBone->GetParentShape()->m_nLevel, 2 + b);
        EXPECT_EQ(pBone->GetVertexCount(), pOld->GetVertexCount());
        EXPECT_FLOAT_EQ(pBone->GetX(), pOld->GetX());
        // The joints stand on identities of the new definition.
        EXPECT_GE(pBone->GetParentShape()->FindVertexParent(pBone->GetVertex(0)->GetVertexParent()), 0);
    }
    ShapeByFrame* pNewUpper = pNew->GetBone(0);
    ShapeByFrame* pNewLower = pNew->GetBone(1);
    ASSERT_EQ(pNew->GetMappingCount(), 1);
    const CBonesMapping* pNewMap = pNew->GetMapping(0);
    EXPECT_EQ(pNewMap->IsSpline(), 1);
    EXPECT_EQ(pNewMap->m_pShape, pCopy.get());
    // References are carried over by position: the mapping on the holder's vertex 2 becomes one on
    // the copy's vertex 2, and the same goes for bones and joints.
    EXPECT_EQ(pNewMap->m_pShapeVertex, pCopy->GetVertex(2));
    EXPECT_EQ(pNewMap->m_pBoneA, pNewLower);
    EXPECT_EQ(pNewMap->m_pJointA, pNewLower->GetVertex(2));
    EXPECT_EQ(pNewMap->m_pBoneB, pNewUpper);
    EXPECT_EQ(pNewMap->m_pJointB, pNewUpper->GetVertex(1));
    ASSERT_EQ(pNew->GetJointCount(), 1);
    const CSharedJoint* pNewJoint = pNew->GetJoint(0);
    ASSERT_EQ(pNewJoint->GetPointCount(), 2);
    EXPECT_EQ(pNewJoint->GetPoint(0)->pShape, pNewUpper);
    EXPECT_EQ(pNewJoint->GetPoint(0)->pVertex, pNewUpper->GetVertex(1));
    EXPECT_EQ(pNewJoint->GetPoint(1)->pShape, pNewLower);
    EXPECT_EQ(pNewJoint->GetPoint(1)->pVertex, pNewLower->GetVertex(0));
    // The original keeps its own bones and references.
    EXPECT_EQ(pMap->m_pBoneA, pLower);
    EXPECT_EQ(pJoint->GetPoint(0)->pShape, pUpper);
}

// The bone glyphs, handles and joint marks on a white surface.
class BonesPaintTest : public BonesShapeTest
{
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 48;
    void SetUp() override
    {
        // The base set-up comes first since it makes the document; the surface and mask are then
        // made in the same size, as painting uses them together.
        BonesShapeTest::SetUp();
        ASSERT_TRUE(surface.Create(kWidth, kHeight));
        surface.FillColor(kWhite);
        mask.Create(kWidth, kHeight);
    }
    // Paints one shape directly, without its key frame. Left unset, the body transparency has no
    // say and the glyph's own value applies.
    void Paint(ShapeByFrame& shape, int bodyTransparency = kUnsetInt)
    {
        ShapePaintArgs a;
        a.pSurface = &surface;
        a.pMask = &mask;
        a.nBodyTransparency = bodyTransparency;
        shape.Paint(a);
    }
    // White seen through a glyph colour of the given transparency.
    static COLORREF Through(COLORREF color, int transparency)
    {
        // The weight of the colour is 255 - transparency. For transparency 75 it is 180, so a
        // channel of 235 becomes (-20 * 180 + 65280) >> 8 = 240, while a channel of 255 stays 255.
        const int w = 255 - transparency;
        auto channel = [w](int v) { return ((v - 255) * w + 255 * 256) >> 8; };
        return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
    }
    static bool Near(COLORREF a, COLORREF b)
    {
        // One step per channel is allowed for rounding. The blended short and long colours differ
        // by 15 in green, so they are still told apart.
        return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1
            && std::abs(GetBValue(a) - GetBValue(b)) <= 1;
    }
    int CountNonWhite() const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += surface.GetPixel(x, y) != kWhite;
        return n;
    }

    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    // The colour of the short triangle, between the starting joint and the widest point; kLong is
    // the colour of the rest, up to the other joint.
    static constexpr COLORREF kShort = RGB(235, 255, 245);
    static constexpr COLORREF kLong = RGB(235, 235, 255);
    CDibSurface surface;
    CMask mask;
};

TEST_F(BonesPaintTest, KiteWidensEightPixelsFromItsStartJointAndPaler)
{
    // A bone along y = 20 from x = 10 to x = 110: its widest point is 8
    // pixels from the start joint, or from the end joint when the start
    // joint is a rotation joint.
    struct Case
    {
        BOOL rotation;
        int bodyTransparency;
        int x;
        COLORREF colour;
        bool shown;   // the pixel has that colour, or not
    };
    // The widest point is at x = 18, or at 110 - 8 = 102 when the bone is turned round. So 16 and
    // 104 each lie in the short triangle in one of the directions, and the cases that expect no
    // match check that it is not drawn at the wrong end.
    const Case cases[] = {
        {0, kUnsetInt, 16, Through(kShort, 75), true},
        {0, kUnsetInt, 40, Through(kLong, 75), true},
        {0, kUnsetInt, 104, Through(kShort, 75), false},
        {1, kUnsetInt, 104, Through(kShort, 75), true},
        {1, kUnsetInt, 60, Through(kLong, 75), true},
        {1, kUnsetInt, 16, Through(kShort, 75), false},
        // The fade raises the transparency: 200 gives 200 + 55 * 76 / 256.
        {0, 200, 40, Through(kLong, 216), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        surface.FillColor(kWhite);
        std::unique_ptr<CBonesByFrame> pBone(MakeBone(10, 20, {{0, 0}, {100, 0}}));
        // The orientation is kept on the vertex identity, not on the vertex of this frame, so it
        // belongs to the definition.
        pBone->GetVertex(0)->GetVertexParent()->SetBoneOrientation(c.rotation);
        Paint(*pBone, c.bodyTransparency);
        const COLORREF pixel = surface.GetPixel(c.x, 20);
        EXPECT_EQ(Near(pixel, c.colour), c.shown) << std::hex << pixel << " " << c.colour;
    }
}

TEST_F(BonesPaintTest, WhatIsNotDrawn)
{
    // A single joint has no segment; an invisible definition and a bone
    // without fill or outline draw nothing.
    std::unique_ptr<CBonesByFrame> pSingle(MakeBone(10, 20, {{0, 0}}));
    Paint(*pSingle);
    EXPECT_EQ(CountNonWhite(), 0);
    std::unique_ptr<CBonesByFrame> pBone(MakeBone(10, 20, {{0, 0}, {100, 0}}));
    pBone->GetParentShape()->m_bVisible = 0;
    Paint(*pBone);
    EXPECT_EQ(CountNonWhite(), 0);
    pBone->GetParentShape()->m_bVisible = 1;
    pBone->SetBorderThickness(0);
    Paint(*pBone);
    EXPECT_EQ(CountNonWhite(), 0);
    // The bone that just drew nothing paints again once the thickness is back, which shows that
    // the empty results came from the two settings and not from a bone that could not be painted
    // at all.
    pBone->SetBorderThickness(1);
    Paint(*pBone);
    EXPECT_GT(CountNonWhite(), 0);
}

TEST_F(BonesPaintTest, HandlesOnSelectedJointsAndMarksElsewhere)
{
    const COLORREF kHandle = RGB(0, 0, 255), kMark = RGB(255, 0, 0);
    const int r = ShapeByFrame::GetHandleHalfSize();
    struct Case
    {
        BOOL selected;
        BOOL showAll;
        BOOL suppress;
        BOOL rotationMode;
        COLORREF atCorner;   // pixel at (x - r, y) of joint 1
        COLORREF atMark;     // pixel at (x, y - 2) of joint 1
    };
    // A selected bone shows the square handle, an unselected one shows marks when they are asked
    // for. Suppression and the rotation joint mode each hide both, even with the bone selected and
    // showAll on.
    const Case cases[] = {
        {1, 0, 0, 0, kHandle, kWhite},
        {0, 1, 0, 0, kWhite, kMark},
        {0, 0, 0, 0, kWhite, kWhite},
        {1, 1, 1, 0, kWhite, kWhite},
        {1, 1, 0, 1, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        surface.FillColor(kWhite);
        // This mode is global state; it is set anew for each case and reset in TearDown.
        QxMainWindow().bRotationJointMode = c.rotationMode;
        std::unique_ptr<CBonesByFrame> pBone(MakeBone(10, 20, {{0, 0}, {50, 0}}));
        pBone->m_bSelected = c.selected;
        pBone->PaintVertexHandles(doc.get(), &surface, c.suppress, c.showAll, kHandle, kMark, CPoint(0, 0), 1.0f);
        // Joint 1 lies at x = 10 + 50 = 60, so x = 60 - r is the left edge of its square handle.
        EXPECT_EQ(surface.GetPixel(60 - r, 20), c.atCorner);
        EXPECT_EQ(surface.GetPixel(60, 18), c.atMark);
        // The centre stays white in each case, as handle and mark are both hollow there.
        EXPECT_EQ(surface.GetPixel(60, 20), kWhite);
    }
}

TEST_F(BonesPaintTest, HolderPaintsTheBonesOfItsSkeleton)
{
    // The holder lies in the top left corner; its bone runs along y = 30
    // from x = 40 to x = 90, its short triangle ending 8 pixels in.
    NSidedByFrame* pHolder = MakeHolder({{0, 0}, {10, 0}, {10, 6}});
    Paint(*pHolder);
    EXPECT_TRUE(Near(surface.GetPixel(8, 2), RGB(200, 10, 10)));
    // A control before the skeleton is attached: x = 44 lies between the joint at 40 and the
    // widest point at 48, where the short triangle is going to appear.
    EXPECT_EQ(surface.GetPixel(44, 30), kWhite);
    auto* pSkeleton = new CSkeleton;
    pSkeleton->AddBone(MakeBone(40, 30, {{0, 0}, {50, 0}}));
    pHolder->SetSkeleton(pSkeleton);
    surface.FillColor(kWhite);
    Paint(*pHolder);
    EXPECT_TRUE(Near(surface.GetPixel(44, 30), Through(kShort, 75))) << std::hex << surface.GetPixel(44, 30);
    // The outline must still be painted in its own colour when there are bones to draw as well.
    EXPECT_TRUE(Near(surface.GetPixel(8, 2), RGB(200, 10, 10)));
}

TEST_F(BonesPaintTest, FollowedJointsAreMarkedByHowTheyAreFollowed)
{
    NSidedByFrame* pHolder = MakeHolder({{0, 0}, {100, 0}, {100, 40}});
    auto* pSkeleton = new CSkeleton;
    CBonesByFrame* pBone = MakeBone(10, 20, {{0, 0}, {40, 0}, {80, 0}});
    pSkeleton->AddBone(pBone);
    // Vertex 0 follows joints 0 and 1, vertex 1 joints 1 and 1; vertex 2
    // follows joint 2 but is not selected.
    const int follows[3][2] = {{0, 1}, {1, 1}, {2, 2}};
    for (int v = 0; v < 3; ++v) {
        auto* pMap = new CLineBonesMapping;
        pMap->m_pShape = pHolder;
        pMap->m_pShapeVertex = pHolder->GetVertex(v);
        pMap->m_pBoneA = pMap->m_pBoneB = pBone;
        pMap->m_pJointA = pBone->GetVertex(follows[v][0]);
        pMap->m_pJointB = pBone->GetVertex(follows[v][1]);
        pSkeleton->AddMapping(pMap);
    }
    pHolder->SetSkeleton(pSkeleton);
    pHolder->GetVertex(0)->SetFlagged();
    pHolder->GetVertex(1)->SetFlagged();

    const int r = ShapeByFrame::GetHandleHalfSize();
    // Marking and drawing are two steps: the first goes from the selected vertices through their
    // mappings and sets marks on the joints, the second draws from these marks.
    pSkeleton->MarkFollowedJoints();
    pSkeleton->DrawMappedJoints(doc.get(), &surface, CPoint(0, 0), 1.0f);
    // The joints lie at x = 10, 50 and 90. Joint 0 is followed as a first joint and gets one
    // colour; joint 1 is followed both as first and as second and gets another; joint 2 belongs to
    // an unselected vertex and stays plain.
    EXPECT_EQ(surface.GetPixel(10 - r, 20), RGB(122, 60, 40));
    EXPECT_EQ(surface.GetPixel(50 - r, 20), RGB(60, 122, 40));
    EXPECT_EQ(surface.GetPixel(90 - r, 20), kWhite);

    surface.FillColor(kWhite);
    // The mappings and the selection are unchanged, yet nothing is drawn afterwards, so the
    // drawing depends on the marks alone.
    pSkeleton->ClearJointMarks();
    pSkeleton->DrawMappedJoints(doc.get(), &surface, CPoint(0, 0), 1.0f);
    EXPECT_EQ(CountNonWhite(), 0);
}

// The bones on the canvas: the key frame's paint shows joint handles in the
// bones mode and for a selected skeleton holder, and the joints that
// selected points follow while the joint display is on.
class BonesCanvasTest : public BonesPaintTest
{
protected:
    void SetUp() override
    {
        BonesPaintTest::SetUp();
        QxCanvasPaint() = QxCanvasPaintState();
    }
    void TearDown() override
    {
        // The canvas state can hold a plain pointer to a posed shape, so it is reset before the
        // base class takes the document down.
        QxCanvasPaint() = QxCanvasPaintState();
        BonesPaintTest::TearDown();
    }
    void PaintFrame()
    {
        // The surface is cleared on each call so that pixels of an earlier case cannot pass for
        // the current one.
        surface.FillColor(kWhite);
        doc->GetKeyFrame(0)->Paint(&surface, &mask, CRect(0, 0, kWidth, kHeight), nullptr, CPoint(0, 0), 1.0f);
    }
    // A skeleton of one bone at (40, 30) with joints at (40, 30) and
    // (90, 30); the holder's vertex 0 follows joint 0 first and joint 1
    // second.
    CBonesByFrame* GiveSkeleton(NSidedByFrame* pHolder)
    {
        auto* pSkeleton = new CSkeleton;
        CBonesByFrame* pBone = MakeBone(40, 30, {{0, 0}, {50, 0}});
        pSkeleton->AddBone(pBone);
        // The mapping is added before the skeleton is handed to the holder, which owns it from
        // then on together with the bone. The returned pointer is therefore valid for as long as
        // the holder is.
        pSkeleton->AddMapping(Mapping(pHolder, 0, pBone, 0, 1));
        pHolder->SetSkeleton(pSkeleton);
        return pBone;
    }
    // Makes a mapping with its two joints on the same bone and gives it to the caller, who must
    // add it to a skeleton.
    static CBonesMapping* Mapping(ShapeByFrame* pHolder, int vertex, ShapeByFrame* pBone, int jointA, int jointB)
    {
        auto* pMap = new CLineBonesMapping;
        pMap->m_pShape = pHolder;
        pMap->m_pShapeVertex = pHolder->GetVertex(vertex);
        pMap->m_pBoneA = pMap->m_pBoneB = pBone;
        pMap->m_pJointA = pBone->GetVertex(jointA);
        pMap->m_pJointB = pBone->GetVertex(jointB);
        return pMap;
    }

    // The frame's point colours: selected points and the unselected marks.
    static constexpr COLORREF kHandle = RGB(204, 51, 204);
    static constexpr COLORREF kMark = RGB(51, 51, 51);
    // The colours of a joint followed as first joint and, below, of one followed as second joint.
    static constexpr COLORREF kFirstJoint = RGB(122, 60, 40);
    static constexpr COLORREF kSecondJoint = RGB(40, 60, 122);
};

TEST_F(BonesCanvasTest, BonesOfTheFrameShowHandlesInTheBonesModeOnly)
{
    // A bone of the frame with joints at (20, 24) and (80, 24); joint 0 is
    // selected, joint 1 is not.
    CBonesByFrame* pBone = MakeBone(20, 24, {{0, 0}, {60, 0}});
    // The bone is a shape of the key frame itself here, without any skeleton or holder around it.
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pBone));
    pBone->GetVertex(0)->SetFlagged();
    const int r = ShapeByFrame::GetHandleHalfSize();
    for (BOOL bBonesMode : {1, 0}) {
        SCOPED_TRACE(bBonesMode);
        QxMainWindow().bBonesMode = bBonesMode;
        PaintFrame();
        // Joint 0 is selected and shows the left edge of its handle; the unselected joint 1 shows
        // its mark two pixels above its centre.
        const COLORREF square = surface.GetPixel(20 - r, 24);
        const COLORREF mark = surface.GetPixel(80, 22);
        // Comparing the match with the mode checks both passes at once: the colour must be there
        // with the mode on and must be missing with it off.
        EXPECT_EQ(square == kHandle, bBonesMode == 1) << std::hex << square;
        EXPECT_EQ(mark == kMark, bBonesMode == 1) << std::hex << mark;
    }
}

TEST_F(BonesCanvasTest, SelectedEditableHolderShowsTheHandlesOfItsBones)
{
    struct Case
    {
        const char* what;
        BOOL selected;
        BOOL locked;
        BOOL bonesMode;
        bool shown;
    };
    // The handles need three things together: the holder selected, its definition unlocked and the
    // bones mode off. The first case meets them and each of the others breaks one.
    const Case cases[] = {
        {"selected", 1, 0, 0, true},
        {"not selected", 0, 0, 0, false},
        {"locked", 1, 1, 0, false},
        {"bones mode", 1, 0, 1, false},
    };
    NSidedByFrame* pHolder = MakeHolder({{0, 0}, {10, 0}, {10, 6}});
    CBonesByFrame* pBone = GiveSkeleton(pHolder);
    pBone->GetVertex(0)->SetFlagged();
    const int r = ShapeByFrame::GetHandleHalfSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pHolder->m_bSelected = c.selected;
        // The lock is kept on the definition, the selection on the shape in the frame.
        pHolder->GetParentShape()->m_bLocked = c.locked;
        QxMainWindow().bBonesMode = c.bonesMode;
        PaintFrame();
        EXPECT_EQ(surface.GetPixel(40 - r, 30) == kHandle, c.shown);
        EXPECT_EQ(surface.GetPixel(90, 28) == kMark, c.shown);
    }
}

TEST_F(BonesCanvasTest, JointDisplayMarksTheJointsThatSelectedPointsFollow)
{
    struct Case
    {
        const char* what;
        BOOL view;
        BOOL flagged;   // the holder's vertex 0
        bool shown;
    };
    // The last case follows a shown one: marks of a point no longer
    // selected must not stay.
    const Case cases[] = {
        {"display off", 0, 1, false},
        {"display on", 1, 1, true},
        {"point deselected", 1, 0, false},
    };
    NSidedByFrame* pHolder = MakeHolder({{0, 0}, {10, 0}, {10, 6}});
    GiveSkeleton(pHolder);
    // The outline stays selected through the three cases, so the display switch and the flag on
    // its vertex decide the result.
    pHolder->m_bSelected = 1;
    const int r = ShapeByFrame::GetHandleHalfSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QxCanvasPaint().bViewBonesJoints = c.view;
        if (c.flagged)
            pHolder->GetVertex(0)->SetFlagged();
        else
            pHolder->GetVertex(0)->ClearFlagged();
        PaintFrame();
        // Vertex 0 follows the joint at x = 40 first and the one at x = 90 second, so the two must
        // show different colours.
        EXPECT_EQ(surface.GetPixel(40 - r, 30) == kFirstJoint, c.shown);
        EXPECT_EQ(surface.GetPixel(90 - r, 30) == kSecondJoint, c.shown);
    }
}

TEST_F(BonesCanvasTest, BonesModeMarksTheJointsThatThePosedShapeFollows)
{
    // The frame holds the pose's bone; the posed shape's skeleton maps its
    // vertex 0 onto the bone's joints.
    CBonesByFrame* pBone = MakeBone(20, 24, {{0, 0}, {60, 0}});
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pBone));
    auto* pDef = new NSidedShape("P", 1);
    doc->AddShapeParent(pDef);
    // The posed shape is not added to the key frame. The test owns it, and painting reaches it
    // through the canvas state.
    auto pPose = std::make_unique<NSidedByFrame>(pDef, RGB(0, 0, 0), 1, 0, 1);
    pPose->AddLineVertex(0, 0, 0);
    pPose->AddLineVertex(5, 0, 0);
    auto* pSkeleton = new CSkeleton;
    // Joint 1 comes first in this mapping, so the first colour is expected at x = 80 and the
    // second at x = 20. The skeleton lists no bones itself; its mapping leads to the bone of the
    // frame.
    pSkeleton->AddMapping(Mapping(pPose.get(), 0, pBone, 1, 0));
    pPose->SetSkeleton(pSkeleton);
    pPose->GetVertex(0)->SetFlagged();
    QxMainWindow().bBonesMode = 1;
    QxCanvasPaint().pPoseShape = pPose.get();
    const int r = ShapeByFrame::GetHandleHalfSize();
    for (BOOL bView : {1, 0}) {
        SCOPED_TRACE(bView);
        QxCanvasPaint().bViewBonesJoints = bView;
        PaintFrame();
        EXPECT_EQ(surface.GetPixel(80 - r, 24) == kFirstJoint, bView == 1);
        EXPECT_EQ(surface.GetPixel(20 - r, 24) == kSecondJoint, bView == 1);
    }
    // The state holds a plain pointer, which has to be cleared before pPose deletes the shape at
    // the end of the test.
    QxCanvasPaint().pPoseShape = nullptr;
}

TEST_F(BonesCanvasTest, HolderMarksReachItsSkeletonAndReplaceTheOldMarks)
{
    NSidedByFrame* pHolder = MakeHolder({{0, 0}, {10, 0}, {10, 6}});
    CBonesByFrame* pBone = GiveSkeleton(pHolder);
    // Vertex 1 follows joint 1 as first and as second joint.
    pHolder->GetSkeleton()->AddMapping(Mapping(pHolder, 1, pBone, 1, 1));
    struct Case
    {
        const char* what;
        int flagged;     // the holder's selected vertex
        BOOL mark;
        int joint0;      // the marks of the bone's joints afterwards
        int joint1;
    };
    // Marks are bits, so a joint can carry both. After the first case joint 0 must drop back to 0,
    // which shows that old marks are replaced and not added to. In the last case vertex 1 is still
    // selected, but marking is off and both joints end at 0.
    const Case cases[] = {
        {"vertex 0", 0, 1, kFirstJointMark, kSecondJointMark},
        {"vertex 1", 1, 1, 0, kFirstJointMark | kSecondJointMark},
        {"cleared", 1, 0, 0, 0},
    };
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags of the previous case are taken off first, so that a single vertex is selected
        // when the marks are set.
        for (int v = 0; v < pHolder->GetVertexCount(); ++v)
            pHolder->GetVertex(v)->ClearFlagged();
        pHolder->GetVertex(c.flagged)->SetFlagged();
        // The call goes to the key frame, which has to pass it on to the skeleton of its outline;
        // the test does not touch that skeleton here.
        pFrame->SetSkeletonMarks(c.mark);
        EXPECT_EQ(pBone->GetVertex(0)->m_nJointMarks, c.joint0);
        EXPECT_EQ(pBone->GetVertex(1)->m_nJointMarks, c.joint1);
    }
}

} // namespace
