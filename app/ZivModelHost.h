// The window's answers to what the model asks of it (model/ModelHost.h): each
// goes to the document or the main window of the moment, and does nothing
// while neither exists.
#pragma once

#include "model/ModelHost.h"

class CZivModelHost : public CModelHost
{
public:
    // --- waiting events and progress
    int PumpMessages(BOOL bIdle) override;
    void WriteBugReport(CZivProject* pProject, const CString& text) override;

    // --- panels and lists
    void SetModifiedFlag(CZivProject* pProject, BOOL bModified) override;
    void AfterKeyFramesChanged(int first, int count) override;
    void InsertKeyFrames(int first, int count) override;
    BOOL GetSelectionStagePosition(double& left, double& top) override;

    // --- canvas, overlays and play

    // --- editing state

    // --- text and fonts

    // --- scripts and export

    // --- controls, library and media
    const CBitmap* SharedButtonImages(int n) override;
    BOOL GetStageFrame(CRect& rcStage, CPoint& ptOrigin) override;
    void SetCurrentKeyFrame(int nFrame) override;
    BOOL IsInstanceNameFree(const CString& name) override;
};
