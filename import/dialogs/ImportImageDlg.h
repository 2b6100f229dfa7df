// CImportImageDlg: the file-open dialog of the image import commands, with
// a caption of the caller's choosing; the caller reads the chosen path.
#pragma once

#include "platform/FileDialog.h"

class CImportImageDlg : public CFileDialog
{
public:
    CImportImageDlg(const CString& caption, BOOL bOpenFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags,
                    LPCTSTR filter, CWnd* pParentWnd = nullptr)
        : CFileDialog(bOpenFileDialog, defaultExt, fileName, flags, filter, pParentWnd), m_strCaption(caption)
    {
        SetTitle(caption);
    }

    const CString& GetCaption() const { return m_strCaption; }

    // What File > Import Image and the image choosers offer.
    static constexpr const char* kImageFilter
        = "All Formats|*.bmp;*.gif;*.jpg;*.pcx;*.png;*.tif|BMP (Windows Bitmap)|*.bmp|GIF (Graphics Interchange "
          "Format)|*.gif|JPG (JPEG)|*.jpg|PCX (PC Paintbrush)|*.pcx|PNG (Portable Network Graphics)|*.png|TIF "
          "(Tagged Image File)|*.tif||";
    static constexpr DWORD kImageFlags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;

private:
    CString m_strCaption;
};
