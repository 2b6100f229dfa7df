// The reading contexts that read a whole project: opening it into the
// document, loading a preloader project and loading another project's movie.
#pragma once

#include "file/ZivFile.h"

class COpenFile : public CZivFile
{
public:
    using CZivFile::CZivFile;
    int IsOpenFile() const override { return 1; }
    int ParseKeyFrameDetails(ZivInStream& in) override;
    void ReserveKeyFrames(int n) override;
    CKeyFrame* ReadKeyFrame(ZivInStream& in, int& ok) override;
};

class CPreloaderFile : public COpenFile
{
public:
    using COpenFile::COpenFile;
    int IsOpenFile() const override { return 0; }
    void ReserveKeyFrames(int n) override { (void)n; }
};

class CPreviewMovie : public COpenFile
{
public:
    using COpenFile::COpenFile;
    int IsOpenFile() const override { return 0; }
    void ReserveKeyFrames(int n) override { (void)n; }
    CKeyFrame* ReadKeyFrame(ZivInStream& in, int& ok) override;
};
