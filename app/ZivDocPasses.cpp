// The document's forwarders to the whole-movie passes of the movie being
// edited; each resolves the current movie at the moment of the call.
#include "app/ZivDoc.h"

void CZivDoc::ResetFrames() { if (Movie()) Movie()->UnselectAllShapes(); }
void CZivDoc::ResetOtherFrames(CKeyFrame* p) { if (Movie()) Movie()->UnselectShapesOutsideFrame(p); }
void CZivDoc::RefreshFrameShapes(CKeyFrame* p) { if (Movie()) Movie()->UnselectPointsOutsideFrame(p); }
void CZivDoc::InvalidateOtherFrames(CKeyFrame* p) { if (Movie()) Movie()->UnselectBonePointsOutsideFrame(p); }
void CZivDoc::RefreshFrames() { if (Movie()) Movie()->UnselectAllPoints(); }
void CZivDoc::InvalidateFrames() { if (Movie()) Movie()->UnselectAllBonePoints(); }
void CZivDoc::UpdateFramesA() { if (Movie()) Movie()->UnselectAllVertices(); }
void CZivDoc::UpdateFramesB() { if (Movie()) Movie()->UnselectAllControlPoints(); }
void CZivDoc::ForEachShapeInFrames(CShapeParent* p) { if (Movie()) Movie()->ForEachShapeInFrames(p); }
void CZivDoc::PrepareShapesForOldFiles() { if (Movie()) Movie()->UpgradeOldFrameShapes(); }
void CZivDoc::ResetFontUsage() { if (Movie()) Movie()->DiscardGlyphHolderHistory(); }
