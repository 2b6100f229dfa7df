// The scripts of imported GIF and 3D model clips: at publish time each such
// clip's first frame runs a script written from a template beside the
// program (Bin/AS3/Import scripts), with the object's settings put in place
// of the template's placeholders. The GIF template needs the GIFPlayer
// classes in Bin/AS3/Classes/org/bytearray/gif; when they are missing the
// author is told once a build how to install them, and the clip gets no
// script.
#pragma once

#include "common/HyperlinkStatic.h"
#include "platform/Dialog.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CShapeParent;
class CZivDoc;

// Text as it stands between single quotes of a script: "./" and ".\"
// removed, every "\" doubled, a "\" before every "'".
CString QxScriptStringLiteral(CString text);

// The script of the clip of a GIF or 3D model; empty when the object is
// neither, its template cannot be read, its model kind is not known or the
// GIF player is missing. For a preview a relative source path is made
// absolute under the project folder. bNoticeShown keeps the missing
// player's notice to once a build.
CString QxImportedClipScript(CZivDoc& doc, const CShapeParent& object, BOOL bPreview, BOOL& bNoticeShown);

// Whether the GIF player class the animated GIFs need is beside the program.
BOOL QxGifPlayerInstalled(const CZivDoc& doc);

// "Install GIFPlayer classes": where to download the GIFPlayer classes the
// animated GIFs need (a link) and where to copy them.
class CInstallOrgGifDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4753;
    static constexpr UINT IDC_LINK = 30089;
    explicit CInstallOrgGifDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CHyperlinkStatic m_link;
};
