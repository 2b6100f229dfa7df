// The frames of a preloader taken from another project file: a check frame
// that jumps past the preloader once enough of the file has arrived, and a
// loop frame that goes back to the check and removes the preloader's
// objects. Both can drive a progress bar clip named "barmc".
#include "swf/ExportSwf.h"

#include "app/ZivDoc.h"
#include "swf/ExportDriver.h"
#include "swf/SwfActionCodes.h"

void CExportSwf0::AppendDownloadSimulation(CString& text, const CZivDoc* pDoc) const
{
    if (!pDoc || !pDoc->m_bSimulateDownload)
        return;
    const BOOL bFast = pDoc->m_bCompressSwf && m_nVersion >= 6;
    const BOOL bDialUp = pDoc->m_nSimulatedConnection == 1;
    text += "getBytesLoaded = function(){\r\n";
    if (bFast)
        text += bDialUp ? "   return Math.min(4 * 5.66 * getTimer(), getBytesTotal());}\r\n"
                        : "   return Math.min(4 * 25.6 * getTimer(), getBytesTotal());}\r\n";
    else
        text += bDialUp ? "   return Math.min(5.66 * getTimer(), getBytesTotal());}\r\n"
                        : "   return Math.min(25.6 * getTimer(), getBytesTotal());}\r\n";
}

CString CExportSwf0::MakeLoadCheck(double fraction, int frame)
{
    CString number;
    number.Format("%#6.3f", fraction);
    CString jump;
    jump.Format("   gotoAndPlay(%d);\r\n", frame);
    return "if (getBytesLoaded() >= Math.floor(" + number + " * getBytesTotal()))\r\n{\r\n" + jump + "}\r\n";
}

// The load check as action records, for a movie written without the script
// compiler: loaded < floor(fraction * total) skips the jump to the frame.
void CExportSwf0::WriteLoadCheckActions(double fraction, int frame)
{
    PushZero();
    PushPoolStringLiteral("getBytesLoaded");
    WriteAction(kActionCallFunction);
    PushDouble(static_cast<float>(fraction));
    PushZero();
    PushPoolStringLiteral("getBytesTotal");
    WriteAction(kActionCallFunction);
    WriteAction(kActionMultiply);
    PushInteger(1);
    PushPoolStringLiteral("Math");
    WriteAction(kActionGetVariable);
    PushPoolStringLiteral("floor");
    WriteAction(kActionCallMethod);
    WriteAction(kActionLess2);
    const int branch = WriteBranch(kActionIf);
    // gotoAndPlay counts frames from 1, GotoFrame from 0.
    WriteActionU16(kActionGotoFrame, {frame - 1});
    WriteAction(kActionPlay);
    PatchBranch(branch);
}

// The generated text goes through the script compiler when one is
// installed; otherwise the check is written as its action records.
void CExportSwf0::WriteGeneratedLoadCheck(double fraction, int frame)
{
    CString text;
    AppendDownloadSimulation(text, m_pDoc);
    text += MakeLoadCheck(fraction, frame);
    if (QxExport().compileActions)
        QxExport().compileActions(*this, text);
    else
        WriteLoadCheckActions(fraction, frame);
}

void CExportSwf0::WriteProgressBarInit()
{
    PushPoolStringLiteral("plcount");
    WriteAction(kActionGetVariable);
    PushUndefined();
    WriteAction(kActionEquals2);
    WriteAction(kActionNot);
    const int branch = WriteBranch(kActionIf);
    PushPoolString("barmc");
    WriteAction(kActionGetVariable);
    PushPoolStringLiteral("_xscale");
    PushInteger(1);
    WriteAction(kActionSetMember);
    PatchBranch(branch);
}

void CExportSwf0::WriteProgressBarUpdate()
{
    PushPoolStringLiteral("plcount");
    PushInteger(1);
    WriteAction(kActionSetVariable);
    PushPoolString("barmc");
    WriteAction(kActionGetVariable);
    PushPoolStringLiteral("_xscale");
    PushZero();
    PushPoolStringLiteral("getBytesLoaded");
    WriteAction(kActionCallFunction);
    PushZero();
    PushPoolStringLiteral("getBytesTotal");
    WriteAction(kActionCallFunction);
    WriteAction(kActionDivide);
    PushInteger(100);
    WriteAction(kActionMultiply);
    WriteAction(kActionSetMember);
}

void CExportSwf0::WriteLoopTail()
{
    WriteActionU16(kActionGotoFrame, {0});
    WriteAction(kActionPlay);
}

void CExportSwf0::WriteFilePreloaderCheck(double fraction, BOOL bBar, int n)
{
    BeginDoAction();
    WriteGeneratedLoadCheck(fraction, n + 1);
    if (bBar)
        WriteProgressBarInit();
    EndActions();
}

void CExportSwf0::WriteFilePreloaderLoop(int depthCount, BOOL bBar)
{
    BeginDoAction();
    if (bBar)
        WriteProgressBarUpdate();
    WriteLoopTail();
    EndActions();
    WriteShowFrame();
    for (int depth = 1; depth <= depthCount; ++depth)
        WriteRemoveObject2(depth);
    if (bBar) {
        WriteRemoveObject2(depthCount + 1);
        WriteRemoveObject2(depthCount + 2);
    }
}
