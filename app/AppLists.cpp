/*
 * Copies a kernel preset's nine cells into the object and splits a script library path into name
 * and title.
 */
#include "app/AppLists.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTransitionID, CObject)
IMPLEMENT_DYNAMIC(CConvolutionMatrix, CObject)
IMPLEMENT_DYNAMIC(CScriptLibraryTreeItem, CTreeItem)
IMPLEMENT_DYNAMIC(CScriptLibraryIndex, CObject)

CConvolutionMatrix::CConvolutionMatrix(int key, int bias, const float cells[9], const CString& name)
    : m_nKey(key), m_nBias(bias), m_strName(name)
{
    std::copy(cells, cells + 9, m_fCells);
}

CScriptLibraryTreeItem::CScriptLibraryTreeItem(const CString& path) : m_strPath(path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    m_strName = path.Mid(slash + 1);
    // "a/b.txt" gives the title "b"; a dot at index 0 does not count, so ".x" stays whole.
    const int dot = m_strName.ReverseFind('.');
    m_strTitle = dot > 0 ? m_strName.Left(dot) : m_strName;
}
