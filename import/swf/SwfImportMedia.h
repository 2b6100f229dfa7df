// The tag objects of the bitmaps and sounds a SWF import extracts. Each
// bitmap and sound becomes an asset of the movie it is imported into, with
// its file written into the folder of extracted files.
#pragma once

#include "import/swf/TagObjects.h"

class CShapeBitmap;
class CSwfSound;

// A bitmap definition: the asset it became, owned until a shape that fills
// with it takes it into a movie (the movie owns it from then on). A use
// from a further movie gets a copy there, with a tag object of its own.
class CImageTagObject : public CTagObject
{
public:
    CImageTagObject(int id, CShapeBitmap* pBitmap) : CTagObject(id), m_pBitmap(pBitmap) {}
    // Bitmaps are not placed by themselves.
    ShapeByFrame* Place(CExtractSwf&, CPlaceObject&, const SwfPlacement&) override { return nullptr; }
    // A bitmap no shape took is deleted (its file stays). Only once no
    // definition's fill refers to it any more.
    void ReleaseIfUnused() override;
    CShapeBitmap* GetBitmap() const { return m_pBitmap; }

private:
    CShapeBitmap* m_pBitmap;
};

// A sound definition or stream: its sound, owned until a frame starts it.
class CSoundTagObject : public CTagObject
{
public:
    CSoundTagObject(int id, CSwfSound* pSound) : CTagObject(id), m_pSound(pSound) {}
    ~CSoundTagObject() override;
    ShapeByFrame* Place(CExtractSwf&, CPlaceObject&, const SwfPlacement&) override { return nullptr; }
    // A sound no frame started is deleted (its file stays).
    void ReleaseIfUnused() override;
    CSwfSound* GetSound() const { return m_pSound; }

private:
    CSwfSound* m_pSound;
};
