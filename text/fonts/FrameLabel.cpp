#include "text/fonts/FrameLabel.h"

#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(CLabelFrame, CObject)

CLabelFrame* QxGetLabelFrame(const CZivProject& doc, int index)
{
    if (index < 0 || index >= doc.GetLabelFrameCount())
        return nullptr;
    return DYNAMIC_DOWNCAST(CLabelFrame, doc.GetLabelFrame(index));
}

BOOL QxAddImportedFrameLabel(CZivProject& doc, const CString& name, int frame)
{
    for (int i = 0; i < doc.GetLabelFrameCount(); ++i) {
        CLabelFrame* pLabel = QxGetLabelFrame(doc, i);
        if (pLabel && pLabel->GetFrame() == frame)
            return FALSE;
    }
    doc.AddLabelFrame(new CLabelFrame(name, frame));
    return TRUE;
}

void QxAddSlideBoundaryLabels(CZivProject& doc, int frameCount)
{
    const int count = doc.GetLabelFrameCount();
    if (count == 0)
        return;
    CLabelFrame* pFirst = QxGetLabelFrame(doc, 0);
    if (pFirst && pFirst->GetFrame() > 0)
        doc.InsertLabelFrame(0, new CLabelFrame("beginslides", 0));
    CLabelFrame* pLast = QxGetLabelFrame(doc, doc.GetLabelFrameCount() - 1);
    if (pLast && pLast->GetFrame() < frameCount - 1)
        doc.AddLabelFrame(new CLabelFrame("endslides", frameCount - 1));
}
