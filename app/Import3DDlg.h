// CImport3DDlg: "Import 3D Model as an Object". The author names the model
// file (3DS, ASE, OBJ or MD2), an optional texture image (GIF, JPEG or PNG)
// and the size the model is shown at (1 to 2000 pixels each way). Both
// files can be typed or chosen with their browse buttons; a chosen file is
// kept relative to the project's folder where it can be, and a chosen
// model's folder becomes the document's media folder. OK needs a model.
#pragma once

#include "platform/Dialog.h"

class CZivDoc;

class CImport3DDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4754;
    static constexpr UINT IDC_MODEL_FILE = 1794, IDC_MODEL_BROWSE = 1155, IDC_TEXTURE_FILE = 1634,
                          IDC_TEXTURE_BROWSE = 30091, IDC_WIDTH = 1444, IDC_HEIGHT = 1445;
    static constexpr int kMinSize = 1, kMaxSize = 2000;

    explicit CImport3DDlg(CWnd* pParent = nullptr, CZivDoc* pDoc = nullptr);

    CString m_strModelFile;
    CString m_strTextureFile;
    int m_nWidth = 300;
    int m_nHeight = 300;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnBrowseModel();
    void OnBrowseTexture();
    // The chosen file relative to the project where it can be.
    CString Stored(const CString& path) const;
    CZivDoc* m_pDoc;
};
