// CMainFrame: Import Animated Gif (6176) and Import 3D Model (6177). Both
// need an ActionScript 3 movie: the movie changes road first when the
// author agrees. The GIF is chosen with a file dialog, the model with its
// own dialog (model file, optional texture, size). Whatever the answer, the
// tool ends with Select/Move.
#include "app/MainFrame.h"

#include "app/ClipImports.h"
#include "app/Import3DDlg.h"
#include "app/ImportClipScripts.h"
#include "app/ZivDoc.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kImportAnimatedGif = 6176;
constexpr UINT kImport3DModel = 6177;
constexpr UINT kGifTitle = 21021, kGifFilter = 21023;
constexpr UINT kNotAnImage = 2169, kNot3DFormat = 21019;
const char* const kModelExtensions[] = {"3ds", "ase", "obj", "md2"};

} // namespace

void CMainFrame::MapClipImportCommands()
{
    const auto enable = [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    };
    MapCommand(kImportAnimatedGif, [this] { RunClipImport(kImportAnimatedGif); });
    MapUpdate(kImportAnimatedGif, enable);
    MapCommand(kImport3DModel, [this] { RunClipImport(kImport3DModel); });
    MapUpdate(kImport3DModel, enable);
}

void CMainFrame::RunClipImport(UINT nID)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !BeginPaletteImport(nID))
        return;
    // Select/Move takes over before the clip is placed: choosing the tool
    // clears the selection, and the new clip is to be left selected.
    bool bToolSwitched = false;
    const auto toSelectMove = [this, &bToolSwitched] {
        m_nCurrentTool = 0;
        SendMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
        bToolSwitched = true;
    };
    if (EnsureAS3Movie()) {
        if (nID == kImportAnimatedGif) {
            CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER,
                               AfxLoadStringOr(kGifFilter, "GIF (*.gif)|*.gif||"), this);
            dialog.SetTitle(AfxLoadStringOr(kGifTitle, "Import Animated Gif"));
            if (dialog.DoModal() == IDOK) {
                if (CZivDoc::HasExtension(dialog.GetPathName(), "gif")) {
                    toSelectMove();
                    // The clip plays in a published movie only with the GIF
                    // player class beside the program: the author is told
                    // now when it is missing.
                    if (QxInsertAnimatedGif(*pDoc, dialog.GetPathName()) && !QxGifPlayerInstalled(*pDoc)) {
                        CInstallOrgGifDlg notice(this);
                        notice.DoModal();
                    }
                } else {
                    AfxMessageBox(AfxLoadStringOr(kNotAnImage, "Not a supported image format"), MB_OK);
                }
            }
        } else {
            CImport3DDlg dialog(this, pDoc);
            if (dialog.DoModal() == IDOK) {
                bool bModel = false;
                for (const char* ext : kModelExtensions)
                    bModel = bModel || CZivDoc::HasExtension(dialog.m_strModelFile, ext);
                if (bModel) {
                    toSelectMove();
                    QxInsert3dModel(*pDoc, dialog.m_strModelFile, dialog.m_nWidth, dialog.m_nHeight,
                                    dialog.m_strTextureFile);
                } else {
                    AfxMessageBox(AfxLoadStringOr(kNot3DFormat, "Not a supported 3D format"), MB_OK);
                }
            }
            m_nPropertiesTimer = StartPropertiesRefreshTimer();
        }
    }
    if (!bToolSwitched) {
        m_nCurrentTool = 0;
        PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects);
    }
}
