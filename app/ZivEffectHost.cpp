#include "app/ZivEffectHost.h"

#include "app/AppLists.h"
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "common/Globals.h"
#include "effects/dialogs/EffectEditors.h"

#include <cstring>

namespace {

void CopyPreset(const CConvolutionMatrix& matrix, QxConvolutionPreset& preset)
{
    preset.key = matrix.m_nKey;
    preset.bias = matrix.m_nBias;
    std::memcpy(preset.cells, matrix.m_fCells, sizeof preset.cells);
    preset.name = matrix.m_strName;
}

class CZivEffectHost : public CDialogEffectHost
{
public:
    int ConvolutionPresetCount() const override
    {
        const CZivApp* pApp = QxGetZivApp();
        return pApp ? pApp->GetConvolutionMatrixCount() : 0;
    }

    BOOL GetConvolutionPreset(int index, QxConvolutionPreset& preset) const override
    {
        const CZivApp* pApp = QxGetZivApp();
        const CConvolutionMatrix* pMatrix =
            pApp && index >= 0 && index < pApp->GetConvolutionMatrixCount() ? pApp->GetConvolutionMatrix(index) : nullptr;
        if (!pMatrix)
            return FALSE;
        CopyPreset(*pMatrix, preset);
        return TRUE;
    }

    BOOL FindConvolutionPreset(int key, QxConvolutionPreset& preset) const override
    {
        const CZivApp* pApp = QxGetZivApp();
        const CConvolutionMatrix* pMatrix = pApp ? pApp->FindConvolutionMatrix(key) : nullptr;
        if (!pMatrix)
            return FALSE;
        CopyPreset(*pMatrix, preset);
        return TRUE;
    }

    int SortedFontCount() const override
    {
        const CMainFrame* pFrame = QxGetMainFrame();
        return pFrame ? pFrame->GetSortedFontCount() : 0;
    }

    CFontName* SortedFontName(int index) const override
    {
        const CMainFrame* pFrame = QxGetMainFrame();
        return pFrame && index >= 0 && index < pFrame->GetSortedFontCount() ? pFrame->GetSortedFontName(index)
                                                                             : nullptr;
    }

    BOOL GetCanvasStageShift(float& x, float& y) const override
    {
        const CMainFrame* pFrame = QxGetMainFrame();
        if (!pFrame)
            return FALSE;
        const CPoint grid = pFrame->GetGridOrigin();
        const float zoom = pFrame->m_fZoom > 0.0f ? pFrame->m_fZoom : 1.0f;
        x = static_cast<float>(pFrame->m_ptMovieOrigin.x - grid.x) / zoom;
        y = static_cast<float>(pFrame->m_ptMovieOrigin.y - grid.y) / zoom;
        return TRUE;
    }
};

} // namespace

CEffectHost& QxZivEffectHost()
{
    static CZivEffectHost host;
    return host;
}
