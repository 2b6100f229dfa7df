// CBlankOptions: the options pane a tool palette shows for a tool that has
// no options of its own: a small empty page in the pane's place.
#pragma once

#include "common/StackedDialog.h"

class CBlankOptions : public TStackedSetDpiPage
{
public:
    static constexpr UINT IDD = 4330;

    explicit CBlankOptions(CWnd* pParent = nullptr) : TStackedSetDpiPage(IDD, pParent) {}

protected:
    void BuildControls() override;
};
