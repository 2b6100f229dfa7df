// The reading contexts of the temporary copies that carry shapes and frames
// between movies: in the movie they were copied from, the shapes go to the
// object clipboard and the frames to the frame buffer.
#pragma once

#include "file/ZivFile.h"

class CEditFile : public CZivFile
{
public:
    using CZivFile::CZivFile;
    int IsEditFile() const override { return 1; }
};

class CIntermovieShapeEditFile : public CEditFile
{
public:
    using CEditFile::CEditFile;
    int AddShapeToGroup(ShapeByFrame* pShape, CKeyFrame* pFrame) override;
    int AddShape(ShapeByFrame* pShape, CKeyFrame* pFrame) override;
    CKeyFrame* ReadKeyFrame(ZivInStream& in, int& ok) override;

private:
    BOOL IntoClipboard() const;
};

class CIntermovieFrameEditFile : public CEditFile
{
public:
    using CEditFile::CEditFile;
    CKeyFrame* ReadKeyFrame(ZivInStream& in, int& ok) override;
};
