#include "html5/export/Html5Tree.h"

#include "import/ShapeBitmap.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <vector>

namespace
{
void WalkMovieTree(CZivMovie* pMovie, std::vector<const CZivMovie*>& inside,
                   const std::function<void(CZivMovie&)>& operation)
{
    operation(*pMovie);
    inside.push_back(pMovie);
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
    {
        CShapeParent* pDef = pMovie->GetShapeParent(i);
        if (!pDef || pDef->IsButton() || pDef->IsComponentDefinition())
            continue;
        CZivMovie* pClip = pDef->GetClipMovie();
        if (!pClip)
            continue;
        bool bAbove = false;
        for (const CZivMovie* pOuter : inside)
            bAbove = bAbove || pOuter == pClip;
        if (!bAbove)
            WalkMovieTree(pClip, inside, operation);
    }
    inside.pop_back();
}

bool StartsOutside(const CString& path)
{
    return path.Left(3) == "../" || path.Left(3) == "..\\";
}

}

void QxApplyToMovieTree(CZivMovie* pMovie, const std::function<void(CZivMovie&)>& operation)
{
    if (!pMovie)
        return;
    std::vector<const CZivMovie*> inside;
    WalkMovieTree(pMovie, inside, operation);
}

CString QxGetPublishedMediaPath(const CZivProject& project, const CString& path, BOOL bSlashes)
{
    if (!project.m_bPublishRenamed || !StartsOutside(path))
        return path;
    const int count = std::min(project.m_PublishedPaths.GetSize(), project.m_PublishedNames.GetSize());
    for (int i = 0; i < count; ++i)
    {
        CString source = project.m_PublishedPaths[i];
        if (bSlashes)
            source.Replace('\\', '/');
        if (source == path)
            return project.m_PublishedNames[i];
    }
    return QxHtml5FileName(path);
}

void QxBuildPublishedMediaNames(CZivProject& project, const CStringArray& paths)
{
    project.m_PublishedPaths.RemoveAll();
    project.m_PublishedNames.RemoveAll();
    std::vector<CString> selected, names;
    for (int i = 0; i < paths.GetSize(); ++i)
        if (StartsOutside(paths[i]))
        {
            selected.push_back(paths[i]);
            names.push_back(QxHtml5FileName(paths[i]));
        }
    auto isTaken = [&](const CString& candidate) {
        for (const CString& name : names)
            if (name.CompareNoCase(candidate) == 0)
                return true;
        for (int i = 0; i < paths.GetSize(); ++i)
            if (paths[i].CompareNoCase(candidate) == 0)
                return true;
        for (int i = 0; i < project.m_PublishedNames.GetSize(); ++i)
            if (project.m_PublishedNames[i].CompareNoCase(candidate) == 0)
                return true;
        return false;
    };
    for (size_t j = 0; j < selected.size(); ++j)
    {
        // The same file listed again keeps the name it has already.
        bool bClash = false, bListed = false;
        for (size_t i = 0; i < j && !bClash && !bListed; ++i)
        {
            bListed = selected[i].CompareNoCase(selected[j]) == 0;
            bClash = !bListed && names[i].CompareNoCase(names[j]) == 0;
        }
        if (!bClash)
            continue;
        const int dot = names[j].ReverseFind('.');
        const CString title = dot >= 0 ? names[j].Left(dot) : names[j];
        const CString ext = dot >= 0 ? names[j].Mid(dot) : CString();
        for (int n = 1; n <= 99; ++n)
        {
            CString candidate;
            candidate.Format("%s_%d%s", static_cast<LPCTSTR>(title), n, static_cast<LPCTSTR>(ext));
            if (!isTaken(candidate))
            {
                project.m_PublishedPaths.Add(selected[j]);
                project.m_PublishedNames.Add(candidate);
                break;
            }
        }
    }
}

CString QxHtml5FileName(const CString& path)
{
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return cut >= 0 ? path.Mid(cut + 1) : path;
}

const CShapeBitmap* QxHtml5ImageOf(const CShapeParent* pDef)
{
    const CShapeBitmap* pBitmap = pDef && pDef->HasShapeBitmap() ? pDef->GetShapeBitmap() : nullptr;
    return pBitmap && pBitmap->IsImageFile() ? pBitmap : nullptr;
}
