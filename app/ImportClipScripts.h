// The scripts of imported GIF and 3D model clips: at publish time each such
// clip's first frame runs a script written from a template beside the
// program (Bin/AS3/Import scripts), with the object's settings put in place
// of the template's placeholders. The GIF template needs the GIF player
// class shipped in Bin/AS3/Classes/qx/gif; when it has been removed the
// author is told once a build, and the clip gets no script.
#pragma once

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

// "Install GIFPlayer classes": the notice that the GIF player class the
// animated GIFs need is no longer beside the program.
class CInstallGifPlayerDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4753;
    explicit CInstallGifPlayerDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

protected:
    void BuildControls() override;
};
