// The frames of a preloader taken from another project file: a check frame
// that jumps past the preloader once enough of the file has arrived, and a
// loop frame that goes back to the check and removes the preloader's
// objects. Both can drive a progress bar clip named "barmc".
#include "swf/ExportSwf.h"

#include "model/ZivProject.h"
#include "swf/ExportDriver.h"
#include "swf/SwfActionCodes.h"

void CExportSwf0::AppendDownloadSimulation(CString& text, const CZivProject* pProject) const
{
    if (!pProject || !pProject->m_bSimulateDownload)
        return;
    const BOOL bFast = pProject->m_bCompressSwf && m_nVersion >= 6;
    const BOOL bDialUp = pProject->m_nSimulatedConnection == 1;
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
void CExportSwf0::WriteLoadCheckActions(CSwfActionBuffer& actions, double fraction, int frame)
{
    actions.PushDoubleZero();
    actions.PushPooledStringLiteral("getBytesLoaded");
    actions.WriteAction(kActionCallFunction);
    actions.PushDouble(static_cast<float>(fraction));
    actions.PushDoubleZero();
    actions.PushPooledStringLiteral("getBytesTotal");
    actions.WriteAction(kActionCallFunction);
    actions.WriteAction(kActionMultiply);
    actions.PushInteger(1);
    actions.PushPooledStringLiteral("Math");
    actions.WriteAction(kActionGetVariable);
    actions.PushPooledStringLiteral("floor");
    actions.WriteAction(kActionCallMethod);
    actions.WriteAction(kActionLess2);
    const int branch = actions.WriteBranch(kActionIf);
    // gotoAndPlay counts frames from 1, GotoFrame from 0.
    actions.WriteActionU16(kActionGotoFrame, {frame - 1});
    actions.WriteAction(kActionPlay);
    actions.PatchBranch(branch);
}

// The generated text goes through the script compiler when one is
// installed; otherwise the check is written as its action records.
void CExportSwf0::WriteGeneratedLoadCheck(double fraction, int frame)
{
    CString text;
    AppendDownloadSimulation(text, m_pProject);
    text += MakeLoadCheck(fraction, frame);
    if (QxExport().compileActions) {
        QxExport().compileActions(*this, text);
        return;
    }
    CSwfActionBuffer actions = MakeActionBuffer();
    WriteLoadCheckActions(actions, fraction, frame);
    WriteActionBytes(actions);
}

void CExportSwf0::WriteProgressBarInit(CSwfActionBuffer& actions)
{
    actions.PushPooledStringLiteral("plcount");
    actions.WriteAction(kActionGetVariable);
    actions.PushUndefined();
    actions.WriteAction(kActionEquals2);
    actions.WriteAction(kActionNot);
    const int branch = actions.WriteBranch(kActionIf);
    actions.PushPooledString("barmc");
    actions.WriteAction(kActionGetVariable);
    actions.PushPooledStringLiteral("_xscale");
    actions.PushInteger(1);
    actions.WriteAction(kActionSetMember);
    actions.PatchBranch(branch);
}

void CExportSwf0::WriteProgressBarUpdate(CSwfActionBuffer& actions)
{
    actions.PushPooledStringLiteral("plcount");
    actions.PushInteger(1);
    actions.WriteAction(kActionSetVariable);
    actions.PushPooledString("barmc");
    actions.WriteAction(kActionGetVariable);
    actions.PushPooledStringLiteral("_xscale");
    actions.PushDoubleZero();
    actions.PushPooledStringLiteral("getBytesLoaded");
    actions.WriteAction(kActionCallFunction);
    actions.PushDoubleZero();
    actions.PushPooledStringLiteral("getBytesTotal");
    actions.WriteAction(kActionCallFunction);
    actions.WriteAction(kActionDivide);
    actions.PushInteger(100);
    actions.WriteAction(kActionMultiply);
    actions.WriteAction(kActionSetMember);
}

void CExportSwf0::WriteLoopTail(CSwfActionBuffer& actions)
{
    actions.WriteActionU16(kActionGotoFrame, {0});
    actions.WriteAction(kActionPlay);
}

void CExportSwf0::WriteFilePreloaderCheck(double fraction, BOOL bBar, int n)
{
    BeginDoAction();
    WriteGeneratedLoadCheck(fraction, n + 1);
    if (bBar) {
        CSwfActionBuffer actions = MakeActionBuffer();
        WriteProgressBarInit(actions);
        WriteActionBytes(actions);
    }
    EndActions();
}

void CExportSwf0::WriteFilePreloaderLoop(int depthCount, BOOL bBar)
{
    BeginDoAction();
    CSwfActionBuffer actions = MakeActionBuffer();
    if (bBar)
        WriteProgressBarUpdate(actions);
    WriteLoopTail(actions);
    WriteActionBytes(actions);
    EndActions();
    WriteShowFrame();
    for (int depth = 1; depth <= depthCount; ++depth)
        WriteRemoveObject2(depth);
    if (bBar) {
        WriteRemoveObject2(depthCount + 1);
        WriteRemoveObject2(depthCount + 2);
    }
}
