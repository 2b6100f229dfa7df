// COggSound: a sound asset of Ogg Vorbis. It is kept only as a file for the
// audio elements of HTML5 pages: it is never written into a SWF file and has
// no entry in the symbol library's records.
#pragma once

#include "media/SwfSound.h"

class COggSound : public CSwfSound
{
    DECLARE_DYNCREATE(COggSound)
public:
    COggSound() = default;
    explicit COggSound(const CString& fileName) : CSwfSound(fileName) {}

    BOOL IsOgg() const override { return 1; }
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    CSwfSound* Clone() const override;
};
