// CGradientSample: a gradient swatch of the project, kept by the project
// and offered in the fill editor. It owns its gradient.
#pragma once

#include "platform/Object.h"

#include <memory>

class CGradient;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

class CGradientSample : public CObject
{
    DECLARE_DYNCREATE(CGradientSample)
public:
    CGradientSample();
    explicit CGradientSample(CGradient* pGradient);
    ~CGradientSample() override;

    CGradient* GetGradient() const { return m_pGradient.get(); }
    // Takes the gradient; the previous one is deleted.
    void SetGradient(CGradient* pGradient);

    // "$gsam$", then the gradient's own record ("$gsa$" and its bands).
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) const;
    // The record is its tag alone: nothing is read.
    BOOL Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);

private:
    std::unique_ptr<CGradient> m_pGradient;
};
