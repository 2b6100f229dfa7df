// The tag objects of the bitmaps and sounds a SWF import extracts. Each
// bitmap and sound becomes an asset of the movie it is imported into, with
// its file written into the folder of extracted files.
#pragma once

#include "import/swf/TagObjects.h"

class CShapeBitmap;
class CSwfSound;

// A bitmap definition: the asset it became (the movie owns it).
class CImageTagObject : public CTagObject
{
public:
    CImageTagObject(int id, CShapeBitmap* pBitmap) : CTagObject(id), m_pBitmap(pBitmap) {}
    // Bitmaps are not placed by themselves.
    ShapeByFrame* Place(CExtractSwf&, CPlaceObject&, const SwfPlacement&) override { return nullptr; }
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
