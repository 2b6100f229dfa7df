/*
 * Finds, adds and removes library assets of a project without a window of its own, sending its one
 * message to the run's report. A kind value selects the project's list in every function, and
 * LibraryAssetFields turns the three asset classes into one set of fields. AddLibraryAsset works
 * out the stored path, looks for an entry with that file, and only then lets MakeAsset load a new
 * one. Removal goes through the project first and deletes the object only if no use of it is left.
 */
#include "library/LibraryAssets.h"

#include "common/RunReport.h"
#include "import/DavBitmap.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/MP3Sound.h"
#include "media/SwfSound.h"
#include "media/WavSound.h"
#include "model/ZivProject.h"

#include <memory>

namespace {

constexpr char kAssetNotAnImage[] = "Not a supported image format";

// The entry of the kind's list whose file is the path, or null.
CObject* FindAssetByFile(const CZivProject& project, LibraryAssetKind kind, const CString& path)
{
    for (int i = 0; i < LibraryAssetCount(project, kind); ++i) {
        CObject* pAsset = LibraryAssetAt(project, kind, i);
        const LibraryLinkFields f = LibraryAssetFields(kind, pAsset);
        // A set pLinkage shows that the entry is of the kind's class; without that test an empty
        // description could match an empty path. The comparison is with the path as stored, not as
        // chosen.
        if (f.pLinkage && f.description == path)
            return pAsset;
    }
    return nullptr;
}

// Makes the entry of a chosen file that is not in the library yet and adds
// it; null when the file is refused or does not load.
CObject* MakeAsset(CZivProject& project, LibraryAssetKind kind, BOOL bWaveSounds, const CString& chosen,
                   const CString& stored)
{
    switch (kind) {
    case LibraryAssetKind::Images: {
        // The extension is judged on the chosen path, while the object is made with the stored
        // one.
        if (!CZivProject::HasExtension(chosen, "jpg") && !CZivProject::HasExtension(chosen, "png") &&
            !CZivProject::HasExtension(chosen, "gif")) {
            QxRunReport().Tell(kAssetNotAnImage, MB_OK, chosen);
            return nullptr;
        }
        auto pBitmap = std::make_unique<CDavBitmap>(stored);
        // Loading comes before adding, so an image that cannot be read never enters the list. On
        // either failure the unique_ptr frees the bitmap; once it is added, release leaves it to
        // its list.
        if (!pBitmap->LoadImage(&project, 1, 1, 1) || !project.AddLibBitmap(pBitmap.get()))
            return nullptr;
        return pBitmap.release();
    }
    case LibraryAssetKind::Sounds: {
        // Another file than the taken formats is passed over.
        std::unique_ptr<CSwfSound> pSound;
        // With bWaveSounds FALSE a wav file matches neither branch, so pSound stays null and the
        // result is null, with no message. An mp3 is taken either way.
        if (bWaveSounds && CZivProject::HasExtension(chosen, "wav"))
            pSound = std::make_unique<CWavSound>(stored);
        else if (CZivProject::HasExtension(chosen, "mp3"))
            pSound = std::make_unique<CMP3Sound>(stored);
        if (!pSound || !pSound->Load(&project, 1) || !project.AddLibSound(pSound.get()))
            return nullptr;
        return pSound.release();
    }
    case LibraryAssetKind::Binaries: {
        auto pBinary = std::make_unique<CSwfBinary>(stored);
        // A binary has no format check and no load step here; only the project's refusal makes
        // this fail.
        if (!project.AddLibBinary(pBinary.get()))
            return nullptr;
        return pBinary.release();
    }
    }
    return nullptr;
}

// Takes the removed asset's list use back; it goes when nothing else uses it.
template <class Asset>
BOOL ReleaseRemovedAsset(Asset* pAsset, BOOL bRemoved)
{
    // Runs after the project's removal, which the caller passes in as bRemoved. An asset still in
    // use elsewhere is left alive, yet TRUE is returned because the list did change.
    if (bRemoved && pAsset->GetUseCount() < 1)
        delete pAsset;
    return bRemoved;
}

} // namespace

// The description is the file name, copied; the other fields point into the asset and last only as
// long as it does. A null asset or one of another class gives fields whose pointers are null.
LibraryLinkFields LibraryAssetFields(LibraryAssetKind kind, CObject* pAsset)
{
    LibraryLinkFields f;
    switch (kind) {
    case LibraryAssetKind::Images:
        if (auto* p = dynamic_cast<CShapeBitmap*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    case LibraryAssetKind::Sounds:
        if (auto* p = dynamic_cast<CSwfSound*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    case LibraryAssetKind::Binaries:
        if (auto* p = dynamic_cast<CSwfBinary*>(pAsset))
            f = {p->GetFileName(), &p->m_LinkageName, &p->m_ClassName, &p->m_BaseClass, &p->m_bExport};
        break;
    }
    return f;
}

int LibraryAssetCount(const CZivProject& project, LibraryAssetKind kind)
{
    switch (kind) {
    case LibraryAssetKind::Images: return project.GetLibBitmapCount();
    case LibraryAssetKind::Sounds: return project.GetLibSoundCount();
    case LibraryAssetKind::Binaries: return project.GetLibBinaryCount();
    }
    return 0;
}

// The index is passed on as it is, so the caller keeps it from 0 to LibraryAssetCount - 1 for the
// same kind.
CObject* LibraryAssetAt(const CZivProject& project, LibraryAssetKind kind, int i)
{
    switch (kind) {
    case LibraryAssetKind::Images: return project.GetLibBitmap(i);
    case LibraryAssetKind::Sounds: return project.GetLibSound(i);
    case LibraryAssetKind::Binaries: return project.GetLibBinary(i);
    }
    return nullptr;
}

CObject* AddLibraryAsset(CZivProject& project, LibraryAssetKind kind, BOOL bWaveSounds, const CString& chosen)
{
    // An empty relative path means the chosen path is stored in full. This must be settled before
    // the search, which compares stored paths.
    CString stored = project.MakeRelativePath(chosen);
    if (stored.IsEmpty())
        stored = chosen;
    // The present entry is returned just like a new one, so a caller cannot tell from the result
    // whether anything was added.
    if (CObject* pExisting = FindAssetByFile(project, kind, stored))
        return pExisting;
    return MakeAsset(project, kind, bWaveSounds, chosen, stored);
}

// After TRUE the asset may already be deleted, so the caller must drop its pointer. FALSE covers a
// null asset, one that does not fit the kind, and a removal the project did not make; nothing is
// deleted then.
BOOL RemoveLibraryAsset(CZivProject& project, LibraryAssetKind kind, CObject* pAsset)
{
    switch (kind) {
    case LibraryAssetKind::Images:
        if (auto* p = dynamic_cast<CShapeBitmap*>(pAsset))
            return ReleaseRemovedAsset(p, project.RemoveLibBitmap(p));
        break;
    case LibraryAssetKind::Sounds:
        if (auto* p = dynamic_cast<CSwfSound*>(pAsset))
            return ReleaseRemovedAsset(p, project.RemoveLibSound(p));
        break;
    case LibraryAssetKind::Binaries:
        if (auto* p = dynamic_cast<CSwfBinary*>(pAsset))
            return ReleaseRemovedAsset(p, project.RemoveLibBinary(p));
        break;
    }
    return FALSE;
}
