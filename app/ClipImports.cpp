/*
 * Puts an animated GIF or a 3D model into the current movie as a clip. Both insert functions first
 * make sure that there is a current key frame, then have QxSwitchToAS3ForImport bring the document
 * to ActionScript 3, and last build the clip object with its instance and pass both to
 * PlaceImportedClip. That helper registers the clip, places the instance and selects it.
 */
#include "app/ClipImports.h"

#include "app/FlashVersionSwitch.h"
#include "app/MainFrame.h"
#include "app/DocMovieCommands.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/DavBitmap.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "swf/ExportSwf.h"

#include <memory>

namespace {

constexpr const char* kAddToMovieLabel = "Add to Movie";
constexpr float kPlaceX = 319.0f, kPlaceY = 203.0f;

// Places the new clip object's instance at (319, 203) of the current key
// frame as one undoable step and selects it alone (the command has turned
// to Select/Move before).
BOOL PlaceImportedClip(CZivDoc& doc, CZivMovie& movie, CShapeSpriteImport* pClip, CSpriteImportByFrame* pInstance)
{
    // Not tested for null: both callers have returned already when there is no current key frame.
    CKeyFrame* pCurrent = movie.GetCurrentKeyFrame();
    pClip->AssignNextLevelIn(&movie);
    movie.AddShapeParent(pClip);
    pClip->InitMovie(&doc);
    if (CZivMovie* pClipMovie = pClip->GetClipMovie())
        pClipMovie->AppendNewKeyFrame();
    pInstance->SetXTranslate(kPlaceX);
    pInstance->SetYTranslate(kPlaceY);
    // Opens the undo step before the instance goes in, so that the insertion belongs to it.
    pCurrent->NewModFrame(FALSE, kAddToMovieLabel, 0);
    pCurrent->InsertShapeByLevel(pInstance);
    movie.MarkFramesChanged();
    if (CMainFrame* f = QxGetMainFrame())
        f->RefreshListWindows(1);
    pCurrent->SelectOnly(pInstance);
    doc.SetModifiedFlag(TRUE);
    return TRUE;
}

} // namespace

BOOL QxSwitchToAS3ForImport(CZivDoc& doc)
{
    // With a main window the frame does the whole switch. Without one the same question is asked
    // here, and nothing in the document is changed before the author agrees.
    if (!doc.IsAS3()) {
        CMainFrame* pFrame = doc.CommandFrame();
        if (pFrame) {
            if (!pFrame->EnsureAS3Movie())
                return FALSE;
        } else {
            if (!QxConfirmFlashVersionSwitch(doc, 8, 9))
                return FALSE;
            doc.m_nSwfVersion = 9;
            doc.m_nSwfVersionWord = 9;
            QxRemoveAS1CodeAfterBackup(doc);
            doc.SetModifiedFlag(TRUE);
        }
    }
    // Also reached by a movie that was ActionScript 3 from the start: a version below 9 is raised
    // to 9, while a higher one such as 10 stays.
    if (doc.GetSwfVersion() < 9) {
        doc.m_nSwfVersion = 9;
        doc.m_nSwfVersionWord = 9;
    }
    doc.UpdateAS3CatalogueForVersion();
    return TRUE;
}

BOOL QxInsertAnimatedGif(CZivDoc& doc, const CString& path)
{
    CZivMovie* pMovie = doc.GetCurrentMovie();
    if (!pMovie || !pMovie->GetCurrentKeyFrame())
        return FALSE;
    CString absolute = path;
    doc.MakeAbsolutePath(absolute);
    int width = 0, height = 0;
    {
        // Loaded only to learn the size, and released at the end of the block. It comes before the
        // switch, so an unreadable file fails before the author is asked anything.
        CDavBitmap bitmap(absolute);
        if (!bitmap.LoadImage(&doc, 1, 1, 1))
            return FALSE;
        width = bitmap.GetWidth();
        height = bitmap.GetHeight();
    }
    if (!QxSwitchToAS3ForImport(doc))
        return FALSE;
    const CString relative = doc.MakeRelativePath(absolute);
    CString name;
    pMovie->MakeAnimatedGifInstanceName(name);
    // An empty relative path means none could be made; the clip then keeps the path as the caller
    // gave it.
    auto* pClip = new CShapeGifSprite(name, relative.IsEmpty() ? path : relative, CRect(0, 0, width, height));
    return PlaceImportedClip(doc, *pMovie, pClip, new CGifSpriteByFrame(pClip));
}

BOOL QxInsert3dModel(CZivDoc& doc, const CString& modelPath, int width, int height, const CString& texturePath)
{
    CZivMovie* pMovie = doc.GetCurrentMovie();
    if (!pMovie || !pMovie->GetCurrentKeyFrame())
        return FALSE;
    if (!QxSwitchToAS3ForImport(doc))
        return FALSE;
    CString textureClass;
    if (!texturePath.IsEmpty()) {
        auto pTexture = std::make_unique<CDavBitmap>(texturePath);
        if (!pTexture->LoadImage(&doc, 1, 1, 1))
            return FALSE;
        // Kept because release() below empties the unique_ptr, while the bitmap still needs its
        // class name.
        CDavBitmap* pBitmap = pTexture.get();
        if (!doc.AddLibBitmap(pTexture.release()))
            return FALSE;
        // The new bitmap is already in the library, so the search leaves it out. For example
        // "wood-1.png" gives "__wood_1", and "__wood_11" if another bitmap has that name.
        textureClass = QxTextureClassName(texturePath, [&doc, pBitmap](const CString& name) {
            for (int i = 0; i < doc.GetLibBitmapCount(); ++i) {
                const CShapeBitmap* pOther = doc.m_LibBitmaps[i];
                if (pOther && pOther != pBitmap && pOther->m_ClassName == name)
                    return true;
            }
            return false;
        });
        pBitmap->m_ClassName = textureClass;
        pBitmap->m_BaseClass = "flash.display.BitmapData";
        pBitmap->m_bExport = 1;
    }
    CString name;
    pMovie->Make3dImportInstanceName(name);
    auto* pClip = new CShapeImported3DSprite(name, modelPath, CRect(0, 0, width, height));
    // Both texture fields stay empty for a model without a texture.
    pClip->m_strTextureClass = textureClass;
    pClip->m_strTextureFile = texturePath;
    return PlaceImportedClip(doc, *pMovie, pClip, new CImported3DSpriteByFrame(pClip));
}
