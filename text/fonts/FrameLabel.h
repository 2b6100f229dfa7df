// CLabelFrame: one frame label, a name attached to a frame number (0 is the
// first frame). The document keeps a list of them in insertion order: the
// SWF import fills it from the frame labels of an imported file, and the
// step that inserts slides marks where the slides begin and end.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CZivProject;

class CLabelFrame : public CObject
{
    DECLARE_DYNAMIC(CLabelFrame)
public:
    CLabelFrame(const CString& name, int frame) : m_nFrame(frame), m_strName(name) {}
    ~CLabelFrame() override { m_nValid = 0; }

    int GetFrame() const { return m_nFrame; }
    const CString& GetName() const { return m_strName; }
    BOOL IsValid() const { return m_nValid == 1; }

private:
    int m_nValid = 1;
    int m_nFrame;
    CString m_strName;
};

// The label of entry i of the document's list; none for an index outside
// it or an entry of another kind.
CLabelFrame* QxGetLabelFrame(const CZivProject& doc, int index);

// A label read from an imported file: appended unless the list already
// labels that frame (the first label of a frame wins). TRUE when added.
BOOL QxAddImportedFrameLabel(CZivProject& doc, const CString& name, int frame);

// The slide boundaries of a movie of frameCount frames: "beginslides" at
// frame 0 in front when the first label lies later, "endslides" at the last
// frame behind when the last label lies earlier. Nothing for an empty list.
void QxAddSlideBoundaryLabels(CZivProject& doc, int frameCount);
