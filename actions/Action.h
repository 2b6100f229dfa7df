// CAction: the base of every frame and button action. Each kind of action
// copies itself and writes its own project record; the frame-related
// notifications do nothing unless a kind of action refers to frames.
#pragma once

#include "platform/Object.h"

class CZivMovie;
class CZivDoc;
class ZivOutStream;

class CAction : public CObject
{
    DECLARE_DYNAMIC(CAction)
public:
    CAction() = default;
    ~CAction() override = default;

    // A new action of the same kind with the same settings; the caller owns it.
    virtual CAction* Clone() const = 0;
    // Writes the action's own record.
    virtual BOOL Save(ZivOutStream& out, CZivDoc* pDoc) = 0;
    // Key frame d goes away: a go-to-frame action with a numbered target at or
    // after d lowers it by one.
    virtual void FrameDeleted(int d) { (void)d; }
    // The key frames of the movie moved: a go-to-frame action finds its target again.
    virtual void RetargetFrame(CZivMovie* pMovie) { (void)pMovie; }
    // True for the script actions.
    virtual BOOL IsScript() const { return FALSE; }
};
