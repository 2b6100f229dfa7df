// ShapeByFrame: moving shapes between movies. A shape (or the whole current
// movie) becomes the content of a movie clip by way of the temporary
// project file, and a shape is pasted into the current movie under a copy
// of its definition with a new instance name of its kind.
#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "model/ModelHost.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

namespace {

using NameMaker = void (CZivMovie::*)(CString&) const;

// The instance-name makers in the order the kinds are tried; a shape of
// none of them gets a plain shape name.
struct KindNamer
{
    BOOL (ShapeByFrame::*is)() const;
    NameMaker make;
};

const KindNamer kKindNamers[] = {
    {&ShapeByFrame::IsButton, &CZivMovie::MakeButtonInstanceName},
    {&ShapeByFrame::IsSwf, &CZivMovie::MakeSwfInstanceName},
    {&ShapeByFrame::IsFlvSprite, &CZivMovie::MakeVideoInstanceName},
    {&ShapeByFrame::IsGifSprite, &CZivMovie::MakeAnimatedGifInstanceName},
    {&ShapeByFrame::IsImported3DSprite, &CZivMovie::Make3dImportInstanceName},
    {&ShapeByFrame::IsTextField, &CZivMovie::MakeTextInstanceName},
    {&ShapeByFrame::IsScrollBar, &CZivMovie::MakeScrollBarInstanceName},
    {&ShapeByFrame::IsPushButton, &CZivMovie::MakePushButtonInstanceName},
    {&ShapeByFrame::IsCheckBox, &CZivMovie::MakeCheckBoxInstanceName},
    {&ShapeByFrame::IsListBox, &CZivMovie::MakeListBoxInstanceName},
    {&ShapeByFrame::IsComboBox, &CZivMovie::MakeComboBoxInstanceName},
    {&ShapeByFrame::IsScrollPane, &CZivMovie::MakeScrollPaneInstanceName},
    {&ShapeByFrame::IsSlideShow, &CZivMovie::MakeSlideShowInstanceName},
    {&ShapeByFrame::IsMediaPlayer, &CZivMovie::MakeMediaPlayerInstanceName},
    {&ShapeByFrame::IsColorPicker, &CZivMovie::MakeColorPickerInstanceName},
    {&ShapeByFrame::IsDateChooser, &CZivMovie::MakeDateChooserInstanceName},
    {&ShapeByFrame::IsKnob, &CZivMovie::MakeKnobInstanceName},
    {&ShapeByFrame::IsRichTextEditor, &CZivMovie::MakeTextEditorInstanceName},
    {&ShapeByFrame::IsSpectrumAnalyzer, &CZivMovie::MakeSpectrumInstanceName},
    {&ShapeByFrame::IsMenu, &CZivMovie::MakeMenuInstanceName},
    {&ShapeByFrame::IsTree, &CZivMovie::MakeTreeInstanceName},
    {&ShapeByFrame::IsWindow, &CZivMovie::MakeWindowInstanceName},
    {&ShapeByFrame::IsDiv, &CZivMovie::MakeDivInstanceName},
    {&ShapeByFrame::IsJQueryText, &CZivMovie::MakeJqTextInstanceName},
    {&ShapeByFrame::IsJQueryButton, &CZivMovie::MakeJqButtonInstanceName},
    {&ShapeByFrame::IsJQueryToolbar, &CZivMovie::MakeJqToolbarInstanceName},
    {&ShapeByFrame::IsJQueryListView, &CZivMovie::MakeJqListViewInstanceName},
    {&ShapeByFrame::IsJQueryNavbar, &CZivMovie::MakeJqNavbarInstanceName},
    {&ShapeByFrame::IsJQueryTextInput, &CZivMovie::MakeJqTextInputInstanceName},
    {&ShapeByFrame::IsJQueryCheckBox, &CZivMovie::MakeJqCheckBoxInstanceName},
    {&ShapeByFrame::IsJQueryRadioBox, &CZivMovie::MakeJqRadioInstanceName},
    {&ShapeByFrame::IsJQueryContainer, &CZivMovie::MakeJqContainerInstanceName},
    {&ShapeByFrame::IsMovieClip, &CZivMovie::MakeClipInstanceName},
};

// The instance name a copy of the shape gets in the document's current movie.
void NewNameFor(const ShapeByFrame& shape, CZivMovie* pMovie, CString& name)
{
    if (!pMovie)
        return;
    if (shape.IsMarked()) {
        pMovie->MakeDefaultGroupName(name);
        return;
    }
    for (const KindNamer& k : kKindNamers) {
        if ((shape.*k.is)()) {
            (pMovie->*k.make)(name);
            return;
        }
    }
    pMovie->MakeDefaultShapeName(name);
}

} // namespace

ShapeByFrame* ShapeByFrame::PasteIntoMovie(CZivProjectFile* pDoc)
{
    if (!pDoc || !m_pParent)
        return nullptr;
    CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
    CString name;
    NewNameFor(*this, pMovie, name);
    CShapeParent* pDef = m_pParent->CloneWithName(name);
    if (!pDef)
        return nullptr;
    ShapeByFrame* pCopy = CloneUnderParent(pDef);
    if (!pCopy) {
        delete pDef;
        return nullptr;
    }
    pDef->AddToMovie(pMovie);
    return pCopy;
}

void ShapeByFrame::CopyIntoClipMovie(ShapeByFrame* pClip, BOOL bWhole)
{
    CZivProject* pProject = QxGetProject();
    CShapeParent* pClipDef = pClip ? pClip->GetParentShape() : nullptr;
    CZivMovie* pClipMovie = pClipDef ? pClipDef->GetClipMovie() : nullptr;
    CZivMovieHolder* pHolder = pClipDef ? pClipDef->GetClipHolder() : nullptr;
    CZivMovie* pMovie = QxCurrentMovieOf(pProject);
    if (!pClipMovie || !pHolder || !pMovie || pClipMovie == pMovie)
        return;
    QxModelHost().PumpMessages(1);
    const int written = bWhole ? pMovie->WriteSelectionToTempBuffer(0, 0) : pMovie->WriteShapeToTempBuffer(this);
    if (!written)
        return;

    CCurrentMovieSaver saver;
    saver.SetMovie(pHolder);
    QxModelHost().PumpMessages(1);
    // The clip's former content goes; the file's takes its place.
    pClipMovie->DeleteContents();
    if (pClipMovie->ClearForInsert(CZivProject::GetTempBufferPath(), 1, 0, 0, 1, 0))
        pClipMovie->PlaceConvertedFrames(0.0f, 0.0f);
    pClipMovie->DeleteAltKeyFrames();
    if (pClipMovie->GetKeyFrameCount() == 0)
        pClipMovie->AppendNewKeyFrame();
    saver.Restore();
}
