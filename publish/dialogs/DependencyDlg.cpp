#include "publish/dialogs/DependencyDlg.h"

#include "common/Globals.h"
#include "platform/ListCtrl.h"
#include "platform/StringTable.h"
#include "publish/MovieDependencies.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDependencyDlg, CDialog)

namespace {

constexpr int kWidth = 389, kHeight = 116;
// The column headings (string ids) and their widths in 420ths of the
// list's inner width.
constexpr UINT kHeadings[] = {2467, 2468, 2469, 2470};
constexpr int kColumnShares[] = {60, 200, 60, 100};

} // namespace

CDependencyDlg::CDependencyDlg(CZivProject& project, const CString& traceImageFile, CWnd* pParent)
    : CDialog(IDD, pParent), m_project(project), m_strTraceImage(traceImageFile)
{
}

void CDependencyDlg::BuildControls()
{
    SetTemplate("Dependencies", kWidth, kHeight);
    CRect rect(7, 7, kWidth - 7, kHeight - 7);
    MapDialogRect(&rect);
    auto pList = std::make_unique<CListCtrl>();
    if (pList->Create(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_CHILD
                          | WS_VISIBLE | WS_TABSTOP,
                      rect, this, IDC_LIST))
        AdoptChild(std::move(pList));
    AddTemplateItem(IDC_LIST, 7, 7, kWidth - 14, kHeight - 14);
}

BOOL CDependencyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* pList = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (!pList)
        return TRUE;
    // The jQuery Mobile pages have no key frames to name: no movie column.
    const bool bMovieColumn = QxApp().nSkillLevel != QX_SKILL_HTML5_JQUERY;
    CRect client;
    pList->GetClientRect(&client);
    const int columns = bMovieColumn ? 4 : 3;
    for (int c = 0; c < columns; ++c)
        pList->InsertColumn(c, QxLoadText(kHeadings[c]), LVCFMT_LEFT, client.Width() * kColumnShares[c] / 420);

    for (const QxDependencyRow& row : CMovieDependencies(m_project, m_strTraceImage).ListProject()) {
        // The list keeps its rows sorted by type: the row lands where the
        // sorting puts it.
        const int nRow = pList->InsertItem(pList->GetItemCount(), QxDependencyTypeText(row.type));
        if (nRow < 0)
            continue;
        pList->SetItemText(nRow, 1, row.location);
        pList->SetItemText(nRow, 2, row.object);
        if (bMovieColumn && !row.movie.IsEmpty())
            pList->SetItemText(nRow, 3, row.movie);
    }
    return TRUE;
}
