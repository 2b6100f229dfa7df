// The document's forwarders to the whole-movie passes of the movie being
// edited (selection resets and refreshes); each resolves the current movie
// at the moment of the call.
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
void CZivDoc::UpdateAllFrames() { if (Movie()) Movie()->UpdateAllFrames(); }
void CZivDoc::UpdateAllFramesB() { if (Movie()) Movie()->UpdateAllFramesB(); }
void CZivDoc::UpdateBonesFrames() { if (Movie()) Movie()->UpdateBonesFrames(); }
void CZivDoc::ResetShapeCaches() { if (Movie()) Movie()->ResetShapeCaches(); }
void CZivDoc::ResetEffectCachesA() { if (Movie()) Movie()->ResetEffectCachesA(); }
void CZivDoc::ResetEffectCachesB() { if (Movie()) Movie()->ResetEffectCachesB(); }
void CZivDoc::SetFramesValue(int value) { if (Movie()) Movie()->SetFramesValue(value); }
void CZivDoc::NotifyFrames() { if (Movie()) Movie()->NotifyFrames(); }
