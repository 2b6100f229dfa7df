// CReplaceLibMovieClip: "Replace Occurrences of" a library clip or button
// with another library symbol of the same kind. The list offers the other
// library timelines that neither place the replaced one nor are placed by
// it, and that are buttons, components or plain clips as it is; the caller
// reads the one chosen (none when nothing was) after OK.
#pragma once

#include "platform/Dialog.h"

class CZivMovie;
class CZivProject;

class CReplaceLibMovieClip : public CDialog
{
    DECLARE_DYNAMIC(CReplaceLibMovieClip)
public:
    static constexpr UINT IDD = 4629;
    static constexpr UINT IDC_WITH = 1897;

    CReplaceLibMovieClip(CZivProject* pProject, CZivMovie* pMovie, CWnd* pParentWnd = nullptr);

    // Whether the library timeline can stand in for the replaced one.
    static BOOL CanReplace(const CZivMovie& replaced, const CZivMovie& candidate);

    CZivMovie* m_pReplacement = nullptr;   // not owned

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnChoose();

    CZivProject* m_pProject;   // not owned
    CZivMovie* m_pMovie;       // not owned
};
