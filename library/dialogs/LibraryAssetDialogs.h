// The dialogs of the library's asset entries that the symbol library window
// and the link-name table share: the file chooser of a new entry, the class
// details dialog of an entry and the linkage name dialog, each with the
// refusal of a name another entry bears.
#pragma once

#include "library/LibraryAssets.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>

class CObject;
class CSymbolClassDetailsDlg;
class CWnd;
class CZivProject;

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

// Asks for a file of the kind and takes it into the library
// (AddLibraryAsset); null when the choice was cancelled or the file was
// refused.
CObject* AddLibraryAssetFile(CZivProject& project, LibraryAssetKind kind, BOOL bWaveSounds, CWnd* pParent);
