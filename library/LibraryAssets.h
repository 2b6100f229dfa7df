// The image, sound and binary entries of a project's library, reached by
// their kind: what the library windows' asset lists show and edit of them,
// and taking a file into the library or an entry out of it. The symbol
// library window and the link-name table both work through these.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>

class CObject;
class CSymbolClassDetailsDlg;
class CWnd;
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

// The class details dialog of an asset of the kind, on its fields.
std::unique_ptr<CSymbolClassDetailsDlg> MakeAssetClassDialog(LibraryAssetKind kind, const LibraryLinkFields& f,
                                                             CWnd* pParent);

// Whether a name is one another entry of the list bears.
using LibraryNameTaken = std::function<BOOL(const CString& name)>;

// Shows an entry's class details dialog: TRUE after OK with a class name
// that is not taken; a taken one is refused ("Class name is already
// used."). The caller stores what the dialog holds.
BOOL AskClassDetails(CSymbolClassDetailsDlg& dlg, const LibraryNameTaken& isTaken);

// Asks for an entry's linkage identifier, starting from current: TRUE after
// OK with a name that is empty (it takes the linkage away and clashes with
// nothing) or not taken; a taken one is refused ("Linkage ID is already
// being used."). name is what was typed.
BOOL AskLinkageName(const CString& current, const LibraryNameTaken& isTaken, CWnd* pParent, CString& name);

// Asks for a file of the kind and takes it into the library, stored
// relative to the project where it can be. Answers the new entry, or the
// entry that already has the file; null when the choice was cancelled, an
// image file is not one ("Not a supported image format" is said), the
// sound is not of a taken format (MP3, and WAV where bWaveSounds) or the
// file does not load.
CObject* AddLibraryAssetFile(CZivProject& project, LibraryAssetKind kind, BOOL bWaveSounds, CWnd* pParent);

// Takes the entry out of its library list; it is deleted when nothing else
// uses it. FALSE when the list did not hold it.
BOOL RemoveLibraryAsset(CZivProject& project, LibraryAssetKind kind, CObject* pAsset);
