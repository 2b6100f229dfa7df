#include "components/dialogs/ContentCommands.h"

#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ContentPage.h"
#include "components/ScrollPane.h"
#include "components/SimpleComponents.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/dialogs/ContentEditors.h"
#include "components/dialogs/PageListDlgs.h"
#include "components/dialogs/SetContentDlg.h"
#include "components/dialogs/SlideContentDlg.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The first entry of a list given to its editor: a list without entries
// gets a new one first, kept only when edit answers that it was filled.
template <class Entry>
void EditFirstEntry(Entry* pFirst, const std::function<void(Entry*)>& add, const std::function<void(Entry*)>& drop,
                    const std::function<BOOL(Entry&)>& edit)
{
    const BOOL bNew = pFirst == nullptr;
    if (bNew) {
        pFirst = new Entry;
        add(pFirst);
    }
    if (!edit(*pFirst) && bNew)
        drop(pFirst);
}

} // namespace

void QxRunContentCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || frame.m_bPlaying)
        return;
    ShapeByFrame* pShape = frame.TopSelectedShape();
    CKeyFrame* pFrame = pDoc->GetCurrentKeyFrameItem();
    // Each road is one undo step when the editor changed something.
    BOOL bChanged = FALSE;
    if (auto* pShow = pShape ? dynamic_cast<CShapeSlideShow*>(pShape->GetParentShape()) : nullptr) {
        bChanged = QxEditContentAsUndoStep(pFrame, pShow, "Slide", [&] {
            // A new first slide is kept when a picture was chosen for it.
            EditFirstEntry<CSlidePage>(
                pShow->GetSlidePage(0), [&](CSlidePage* p) { pShow->AddSlide(p); },
                [&](CSlidePage* p) { pShow->RemoveSlide(p); },
                [&](CSlidePage& slide) {
                    QxEditSlide(slide, pShow, pDoc, &frame);
                    return !slide.m_strImage.IsEmpty();
                });
        });
    } else if (auto* pPane = pShape ? dynamic_cast<CShapeScrollPane*>(pShape->GetParentShape()) : nullptr) {
        if (!pPane->HasClipMovie()) {
            bChanged = QxEditContentAsUndoStep(pFrame, pPane, "Content File for Scroll Pane", [&] {
                CScrollPaneImageDlg dlg(pPane->m_strImagePath, pDoc, &frame);
                if (dlg.DoModal() == IDOK)
                    pPane->SetSourcePath(dlg.m_strFileName);
            });
        } else if (pPane->IsMultiPage() && !pPane->IsVersion9()) {
            bChanged = QxEditContentAsUndoStep(pFrame, pPane, "Multipage Content", [&] {
                CMultiPageDlg dlg(pPane, &frame, pDoc);
                dlg.DoModal();
            });
            frame.RefreshListWindows(FALSE);
        } else {
            bChanged = QxEditContentAsUndoStep(pFrame, pPane, "Content", [&] {
                // A new first page is kept when the editor's OK filled it.
                EditFirstEntry<CContentPage>(
                    pPane->GetPage(0), [&](CContentPage* p) { pPane->AddPage(p); },
                    [&](CContentPage* p) { pPane->RemovePage(p); },
                    [&](CContentPage& page) { return page.EditContent(pPane, pDoc); });
            });
        }
    } else {
        return;
    }
    QxEndContentEdit(frame, bChanged);
}

void QxRunSliderSettingsCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || frame.m_bPlaying)
        return;
    frame.EndCurrentMode(TRUE, TRUE);
    ShapeByFrame* pTarget = frame.TopSelectedShape();
    auto* pSlider = pTarget ? dynamic_cast<CShapeSlider*>(pTarget->GetParentShape()) : nullptr;
    if (!pSlider)
        return;
    CSliderSettingsDlg dlg(pSlider->GetMinimum(), pSlider->GetMaximum(), pSlider->GetPosition());
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->SetModifiedFlag(TRUE);
    // Every selected slider of the key frame (a group's members included)
    // takes the three values, as one undo step.
    std::vector<CShapeParent*> sliders;
    frame.ForEachObjectOfKeyFrame(
        [&](ShapeByFrame* p) {
            p->ForEachSelectedComponent([&](CComponentByFrame& c) {
                CShapeParent* pParent = c.GetParentShape();
                if (dynamic_cast<CShapeSlider*>(pParent) &&
                    std::find(sliders.begin(), sliders.end(), pParent) == sliders.end())
                    sliders.push_back(pParent);
            });
        },
        FALSE);
    QxEditContentAsUndoStep(pDoc->GetCurrentKeyFrameItem(), sliders, "Slider Settings", [&] {
        for (CShapeParent* pParent : sliders) {
            auto* pEach = static_cast<CShapeSlider*>(pParent);
            pEach->SetMinimum(dlg.m_nMinimum);
            pEach->SetMaximum(dlg.m_nMaximum);
            pEach->SetPosition(dlg.m_nInitial);
        }
    });
    frame.RefreshPropertiesPanel();
}

void QxRunSlideShowContentCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    ShapeByFrame* pShape = frame.TopSelectedShape();
    auto* pShow = pShape ? dynamic_cast<CShapeSlideShow*>(pShape->GetParentShape()) : nullptr;
    if (!pDoc || !pShow || frame.m_bPlaying)
        return;
    // Closed without a change, the show keeps its size too.
    const BOOL bChanged =
        QxEditContentAsUndoStep(pDoc->GetCurrentKeyFrameItem(), pShow, "Slide Show Content", [&] {
            CSlideShowContent dlg(pShow, &frame, pDoc);
            dlg.DoModal();
        });
    // The step made a new version of the key frame's objects: the show's
    // object is looked up again.
    pShape = frame.TopSelectedShape();
    if (bChanged && QxAtHtml5Level() && pShape && pShow->GetSlideCount() > 0) {
        // An HTML5 show is as large as its pictures, which should agree.
        int width = 0, height = 0;
        BOOL bTold = FALSE;
        for (int i = 0; i < pShow->GetSlideCount(); ++i) {
            CString path = pShow->GetSlidePage(i)->m_strImage;
            pDoc->MakeAbsolutePath(path);
            // The size from the picture file's head; its pixels are not needed.
            int w = 0, h = 0;
            CShapeBitmap::GetImageSize(path, w, h);
            if (width > 0 && height > 0 && (w != width || h != height) && !bTold) {
                AfxMessageBox("At least one of the slides in the slide show has a different width/height than the "
                              "rest.",
                              MB_OK);
                bTold = TRUE;
            }
            width = w;
            height = h;
        }
        // A last slide whose picture cannot be read leaves the show's size.
        if (width > 0 && height > 0) {
            pShape->SetBoxWidthInAllFrames(static_cast<float>(width));
            pShape->SetBoxHeightInAllFrames(static_cast<float>(height));
        }
        frame.InvalidateView();
    }
    QxEndContentEdit(frame, bChanged);
}
