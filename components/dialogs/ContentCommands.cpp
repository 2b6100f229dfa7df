#include "components/dialogs/ContentCommands.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/ContentPage.h"
#include "components/ScrollPane.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/dialogs/SetContentDlg.h"
#include "model/ShapeByFrame.h"

void QxRunContentCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || frame.m_bPlaying)
        return;
    ShapeByFrame* pShape = frame.TopSelectedShape();
    if (auto* pShow = pShape ? dynamic_cast<CShapeSlideShow*>(pShape->GetParentShape()) : nullptr) {
        // The first slide; a show without slides gets one, kept only when
        // a picture was chosen for it.
        CSlidePage* pSlide = pShow->GetSlidePage(0);
        const BOOL bNew = pSlide == nullptr;
        if (bNew) {
            pSlide = new CSlidePage;
            pShow->AddSlide(pSlide);
        }
        pSlide->EditSlide(pShow, pDoc, &frame);
        if (bNew && pSlide->m_strImage.IsEmpty())
            pShow->RemoveSlide(pSlide);
        frame.RefreshPropertiesPanel();
        pDoc->SetModifiedFlag(TRUE);
        return;
    }
    auto* pPane = pShape ? dynamic_cast<CShapeScrollPane*>(pShape->GetParentShape()) : nullptr;
    if (!pPane)
        return;
    if (!pPane->HasClipMovie()) {
        CScrollPaneImageDlg dlg(pPane->m_strImagePath, pDoc, &frame);
        if (dlg.DoModal() == IDOK)
            pPane->SetSourcePath(dlg.m_strFileName);
    } else {
        CContentPage* pPage = pPane->GetPage(0);
        if (!pPage) {
            pPage = new CContentPage;
            pPane->AddPage(pPage);
        }
        pPage->EditContent(pPane, pDoc);
    }
    frame.RefreshPropertiesPanel();
    pDoc->SetModifiedFlag(TRUE);
}
