#include "library/dialogs/LibraryAssetDialogs.h"

#include "import/dialogs/ImportImageDlg.h"
#include "library/LibraryTexts.h"
#include "library/dialogs/LinkNameDlg.h"
#include "library/dialogs/SymbolClassDetailsDlg.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace {

constexpr char kAssetImageFilter[] = "All Formats|*.gif;*.jpg;*.png|GIF (Graphics Interchange Format)|*.gif|JPG "
                                     "(JPEG)|*.jpg|PNG (Portable Network Graphics)|*.png||";
constexpr char kMp3SoundFilter[] = "All Formats|*.mp3|*.mp3|*.mp3||";
constexpr char kMp3WavSoundFilter[] = "All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||";

// The path of the file the user chooses for the kind, or empty.
CString ChooseAssetFile(LibraryAssetKind kind, BOOL bWaveSounds, CWnd* pParent)
{
    if (kind == LibraryAssetKind::Images) {
        CImportImageDlg dialog("Import Image Graphic", TRUE, nullptr, nullptr,
                               OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kAssetImageFilter, pParent);
        return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
    }
    const char* pszFilter = nullptr;
    if (kind == LibraryAssetKind::Sounds)
        pszFilter = bWaveSounds ? kMp3WavSoundFilter : kMp3SoundFilter;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, pszFilter, pParent);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

} // namespace

std::unique_ptr<CSymbolClassDetailsDlg> MakeAssetClassDialog(LibraryAssetKind kind, const LibraryLinkFields& f,
                                                             CWnd* pParent)
{
    const CString& linkage = *f.pLinkage;
    const CString& className = *f.pClassName;
    const CString& baseClass = *f.pBaseClass;
    const BOOL bExport = *f.pExport;
    switch (kind) {
    case LibraryAssetKind::Images:
        return std::make_unique<CBitmapClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
    case LibraryAssetKind::Sounds:
        return std::make_unique<CSoundClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
    case LibraryAssetKind::Binaries: break;
    }
    return std::make_unique<CBinaryClassDetailsDlg>(linkage, className, baseClass, 0, bExport, pParent);
}

BOOL AskClassDetails(CSymbolClassDetailsDlg& dlg, const LibraryNameTaken& isTaken)
{
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (isTaken(dlg.m_strClassName)) {
        AfxMessageBox(qx_library_texts::kClassNameUsed, MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL AskLinkageName(const CString& current, const LibraryNameTaken& isTaken, CWnd* pParent, CString& name)
{
    CLinkNameDlg dlg(current, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (!dlg.m_strName.IsEmpty() && isTaken(dlg.m_strName)) {
        AfxMessageBox(qx_library_texts::kLinkageUsed, MB_OK);
        return FALSE;
    }
    name = dlg.m_strName;
    return TRUE;
}

CObject* AddLibraryAssetFile(CZivProject& project, LibraryAssetKind kind, BOOL bWaveSounds, CWnd* pParent)
{
    const CString chosen = ChooseAssetFile(kind, bWaveSounds, pParent);
    if (chosen.IsEmpty())
        return nullptr;
    return AddLibraryAsset(project, kind, bWaveSounds, chosen);
}
