// CCantFindFile: the "Cannot Find File" dialog. An asset whose file is not
// found asks the user to locate it or to skip it; a file picked with the
// browse button can make its folder the document's moved-files folder, where
// the project's other missing files are looked for first.
#pragma once

#include "platform/Dialog.h"

class CZivProjectFile;
class CZivProject;

class CCantFindFile : public CDialog
{
public:
    static constexpr UINT IDD = 4422;
    static constexpr UINT IDC_MESSAGE = 1633;
    static constexpr UINT IDC_NEW_PATH = 1634;
    static constexpr UINT IDC_BROWSE = 1635;
    static constexpr UINT IDC_LOOK_FIRST = 1695;

    // bImageFile / bSoundFile choose what the browse button offers (neither:
    // it does nothing); bLookFirst is the check box's first state.
    CCantFindFile(CZivProjectFile* pDoc, const CString& missingPath, int bImageFile, int bSoundFile,
                  const CString& message, int bLookFirst, CWnd* pParentWnd = nullptr);

    // What an asset's loader looks for.
    enum FileKind { kImageFile, kSoundFile, kBinaryFile, kMediaFile };

    // The loaders' search for an asset's file: the stored path made absolute
    // against the project folder, then the moved-files folder, then the user.
    // 1 and the path to use in usePath, or 0 when the file stays missing.
    static int LocateFile(CZivProjectFile* pDoc, FileKind kind, const CString& storedPath, CString& usePath);
    // The same for a caller that has made the stored path absolute already
    // (CZivProject::MakeAbsolutePath): absolutePath is that path.
    static int LocateFile(CZivProjectFile* pDoc, FileKind kind, const CString& storedPath, const CString& absolutePath,
                          CString& usePath);
    // The same for a path that the object keeps as stored: 1 when its file
    // exists as stored (the path stays as it is) or was found or chosen
    // elsewhere (the path becomes that one); 0 when it stays missing. An
    // address beginning "http:" needs no file.
    static int LocateStoredPath(CZivProjectFile* pDoc, FileKind kind, CString& storedPath);

    CString m_strMissingPath;
    CString m_strChosenPath;   // full path picked with the browse button
    CString m_strNewPath;      // the path box: the dialog's result
    CString m_strMessage;
    int m_bLookFirst;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The search once the stored path is known to name no file.
    static int LocateElsewhere(CZivProjectFile* pDoc, FileKind kind, const CString& storedPath, CString& usePath);
    void OnBrowse();
    void OnLookFirst();

    CZivProject* m_pProject;   // the project of the document given
    int m_bImageFile;
    int m_bSoundFile;
};
