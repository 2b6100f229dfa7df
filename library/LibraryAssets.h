// The image, sound and binary entries of a project's library, reached by
// their kind: what the library windows' asset lists show and edit of them,
// and taking a file into the library or an entry out of it. The symbol
// library window and the link-name table both work through these (their
// choosers and dialogs in library/dialogs/LibraryAssetDialogs.h); what an
// addition has to tell goes to the run's report.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CObject;
class CZivProject;

enum class LibraryAssetKind { Images, Sounds, Binaries };

// The fields of a library entry that hold the names scripts reach it by,
// with what its row shows first: a clip's description, an asset's file as
// stored. The pointers are null when the entry is not of the kind asked for.
struct LibraryLinkFields
{
    CString description;
    CString* pLinkage = nullptr;
    CString* pClassName = nullptr;
    CString* pBaseClass = nullptr;
    BOOL* pExport = nullptr;
    int* pExportOrder = nullptr;   // clips only
};

LibraryLinkFields LibraryAssetFields(LibraryAssetKind kind, CObject* pAsset);

// The library's list of the kind: its length and its entries.
int LibraryAssetCount(const CZivProject& project, LibraryAssetKind kind);
CObject* LibraryAssetAt(const CZivProject& project, LibraryAssetKind kind, int i);

// Takes the chosen file into the library, stored relative to the project
// where it can be. Answers the new entry, or the entry that already has the
// file; null when an image file is not one ("Not a supported image format"
// is told), the sound is not of a taken format (MP3, and WAV where
// bWaveSounds) or the file does not load.
CObject* AddLibraryAsset(CZivProject& project, LibraryAssetKind kind, BOOL bWaveSounds, const CString& chosen);

// Takes the entry out of its library list; it is deleted when nothing else
// uses it. FALSE when the list did not hold it.
BOOL RemoveLibraryAsset(CZivProject& project, LibraryAssetKind kind, CObject* pAsset);
