// Bones: every bone of a skeleton is a per-frame shape of its own.
//
// CBonesShape is the bone's identity across frames: its name ("B" and a
// number), its stacking level written as its save index, and the identities
// of its joints (the vertex parents). It lives in the movie's list of bones
// definitions. A bone is an open polyline: its closed flag stays clear.
//
// CBonesByFrame is the bone in one key frame: its position and its joints
// (the vertices, relative to the position). It is drawn as a chain of narrow
// kites, one per segment, and shows small handles on its joints. Its record
// carries no colours or fill of its own.
#pragma once

#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"

class CBonesShape : public ShapeWV
{
    DECLARE_DYNAMIC(CBonesShape)
public:
    CBonesShape();
    explicit CBonesShape(LPCTSTR name);
    ~CBonesShape() override = default;

    // "$bop$": the name, the save index and the vertex parents.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // The save index becomes one more than the largest among the bones
    // definitions of the movie (0 when there are none).
    void AssignNextLevelIn(CZivMovie* pMovie) override;
    // The same over the document's current movie.
    void AssignNextLevel() override;
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
    void CopyTo(CShapeParent* pTarget) const override;
};

class CBonesByFrame : public ShapeWVByFrame
{
    DECLARE_DYNAMIC(CBonesByFrame)
public:
    // The reader's bone: white body, a black outline one unit thick, no fill.
    CBonesByFrame();
    // The same on the definition (one more reference).
    explicit CBonesByFrame(CShapeParent* pParent);
    ~CBonesByFrame() override = default;

    // "$bs$": the definition's index among the movie's bones definitions
    // (bAllParent set) or among the copied ones (clear), the position and
    // the joints.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    BOOL IsBones() const override { return 1; }
    // The bone glyphs (see the .cpp); in the create-bones mode the bone is
    // drawn as a plain outline.
    void Paint(ShapePaintArgs& args) override;
    // The joint handles: squares on the joints of a selected bone or on
    // selected joints, small triangles elsewhere when all are shown.
    void PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSuppress, BOOL bShowAll, COLORREF crHandle,
                            COLORREF crMark, CPoint origin, float zoom) override;
    // Squares on the joints that selected vertices of the holder follow,
    // coloured by how they are followed.
    void DrawMappedJointMarks(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom);
    // Clears the followed-joint marks of every joint.
    void ClearJointMarks();
    // Adds the definition to the current movie's copied bones definitions
    // when the movie holds it (the second form only once).
    void AddParentToCopied() override;
    void AddParentToCopiedOnce() override;
    // The definition's index among the movie's bones definitions, -1 if
    // absent.
    int FindParentInMovie(const CZivMovie* pMovie) const;
    // Looks each joint's identity up in the definition; changes nothing.
    // Answers the number found.
    int FindVertexParents() const;
    // A new per-frame bone with this bone's state, parent and joints.
    ShapeByFrame* CloneFrame() override;
    // A copy under a new, newly named bones definition registered in the
    // document's current movie (the main window's document when none is
    // given); none without a document or a definition.
    ShapeByFrame* DuplicateAsNewBone(CZivProjectFile* pDoc);
};
