// The properties panel's dialog of objects imported from files: SWF
// movies, animated GIFs, videos and 3D models. They share the position,
// the effects they can carry, the file path and, at the advanced levels,
// the ease in/out and the motion path; a SWF object adds how it is loaded
// and the parameters it passes, a 3D model its rotation, camera, scaling,
// texture and (MD2 models) its animation.
#pragma once

#include "panels/PropertiesDlg.h"

class CImportedPropertiesDlg : public CPropertiesDlg
{
public:
    CImportedPropertiesDlg(const CString& name, const CPropertyValues& values, BOOL bButtonTimeline,
                           CMainFrame* pMainFrame, int nSummaryKind);
    int GetSummaryKind() const override { return m_nKind; }
    BOOL IsSwfPropertiesDlg() const override { return m_nKind == QxSummaryKind::kSwf; }
    BOOL IsFlvPropertiesDlg() const override { return m_nKind == QxSummaryKind::kFlv; }
    BOOL IsAnimatedGifPropertiesDlg() const override { return m_nKind == QxSummaryKind::kGif; }
    BOOL IsImported3DPropertiesDlg() const override { return m_nKind == QxSummaryKind::k3D; }
    // Whether a dialog kind flag of the summary is an imported object's.
    static BOOL IsImportedKind(int nSummaryKind);

protected:
    std::vector<QxDialogRow> GetRows() const override;
    CString MakeCaption(const CPropertyValues& values) const override;

private:
    int m_nKind;
};
