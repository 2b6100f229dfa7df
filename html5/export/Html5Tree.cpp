/*
 * Visits the movies nested in a movie and turns the media paths a project stores into the
 * addresses a page uses. Addresses come from two parallel lists in the project, which hold only
 * the files that had to be renamed; all others keep their web path. QxBuildPublishedMediaNames
 * fills these lists and so has to run before the lookups, or files sharing a bare name get the
 * same address.
 */
#include "html5/export/Html5Tree.h"

#include "import/ShapeBitmap.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
// Goes depth first, handling a movie before the clips inside it. The vector inside holds just the
// chain from the root to the current movie, so a clip that contains itself is not entered again,
// while one used in two separate places is visited twice.
void WalkMovieTree(CZivMovie* pMovie, std::vector<const CZivMovie*>& inside,
                   const std::function<void(CZivMovie&)>& operation)
{
    operation(*pMovie);
    inside.push_back(pMovie);
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
    {
        CShapeParent* pDef = pMovie->GetShapeParent(i);
        // A button's state movies are not visited, so an operation that needs them has to look
        // into the button itself, as QxCollectHtml5PreloadList does.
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

// Stored and looked-up paths both pass through here, which lets them be compared as plain text.
CString AbsoluteOf(CZivProject& project, const CString& path)
{
    CString absolute = path;
    project.MakeAbsolutePath(absolute);
    absolute.Replace('\\', '/');
    return absolute;
}

CString WebAddressOf(CZivProject& project, const CString& path)
{
    CString web;
    project.MakeWebPath(path, web);
    // An apostrophe escaped as \' would leave QxHtml5Url as "%5C%27", naming another file; without
    // the backslash it becomes "%27".
    web.Replace("\\'", "'");
    return web;
}

}

void QxApplyToMovieTree(CZivMovie* pMovie, const std::function<void(CZivMovie&)>& operation)
{
    if (!pMovie)
        return;
    std::vector<const CZivMovie*> inside;
    WalkMovieTree(pMovie, inside, operation);
}

CString QxGetPublishedMediaPath(CZivProject& project, const CString& path)
{
    const CString absolute = AbsoluteOf(project, path);
    // The shorter length bounds the search, so an index is valid in both lists.
    const int count = std::min(project.m_PublishedPaths.GetSize(), project.m_PublishedNames.GetSize());
    for (int i = 0; i < count; ++i)
        if (project.m_PublishedPaths[i] == absolute)
            return project.m_PublishedNames[i];
    return WebAddressOf(project, path);
}

CString QxHtml5Url(const CString& path)
{
    static const char kDigits[] = "0123456789ABCDEF";
    CString url;
    for (int i = 0; i < path.GetLength(); ++i)
    {
        // Without the unsigned cast a byte above 127 could be negative, and the shift below would
        // index before kDigits. A space, 0x20, becomes "%20"; a multi-byte character is encoded
        // byte by byte.
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~' || c == '/')
            url += static_cast<char>(c);
        else
        {
            url += '%';
            url += kDigits[c >> 4];
            url += kDigits[c & 15];
        }
    }
    return url;
}

CString QxGetPublishedMediaUrl(CZivProject& project, const CString& path)
{
    return QxHtml5Url(QxGetPublishedMediaPath(project, path));
}

void QxBuildPublishedMediaNames(CZivProject& project, const CStringArray& paths)
{
    // The lists are rebuilt from nothing, so names given in an earlier run do not linger.
    project.m_PublishedPaths.RemoveAll();
    project.m_PublishedNames.RemoveAll();
    // Each file once, with the address its web path gives it.
    std::vector<CString> files, addresses;
    std::unordered_set<std::string> seen;
    for (int i = 0; i < paths.GetSize(); ++i)
    {
        // A path met before names the same file.
        if (!seen.insert(paths[i].str()).second)
            continue;
        const CString absolute = AbsoluteOf(project, paths[i]);
        // Two spellings of one file, say with "\" and with "/", meet in the same absolute path;
        // the first one supplies the address.
        if (std::find(files.begin(), files.end(), absolute) != files.end())
            continue;
        files.push_back(absolute);
        addresses.push_back(WebAddressOf(project, paths[i]));
    }
    // Case is ignored, so "Pic.png" and "pic.png" count as a clash. Only earlier entries are
    // checked here, which lets the first file keep its name.
    auto usedBefore = [&](const CString& name, size_t before) {
        for (size_t i = 0; i < before; ++i)
            if (addresses[i].CompareNoCase(name) == 0)
                return true;
        return false;
    };
    auto usedElsewhere = [&](const CString& name, size_t self) {
        for (size_t i = 0; i < addresses.size(); ++i)
            if (i != self && addresses[i].CompareNoCase(name) == 0)
                return true;
        return false;
    };
    for (size_t j = 0; j < files.size(); ++j)
    {
        // An address with folders is the file's own place below the
        // project's folder; a bare name may be any folder's file.
        if (addresses[j].Find('/') >= 0 || !usedBefore(addresses[j], j))
            continue;
        const int dot = addresses[j].ReverseFind('.');
        const CString title = dot >= 0 ? addresses[j].Left(dot) : addresses[j];
        const CString ext = dot >= 0 ? addresses[j].Mid(dot) : CString();
        // The candidate is checked against later files too. With "pic.png" twice and a "pic_1.png"
        // further on, the second file becomes "pic_2.png".
        for (size_t n = 1;; ++n)
        {
            CString candidate;
            candidate.Format("%s_%d%s", static_cast<LPCTSTR>(title), static_cast<int>(n), static_cast<LPCTSTR>(ext));
            if (!usedElsewhere(candidate, j))
            {
                addresses[j] = candidate;
                project.m_PublishedPaths.Add(files[j]);
                project.m_PublishedNames.Add(candidate);
                break;
            }
        }
    }
}

CString QxHtml5FileName(const CString& path)
{
    // With neither separator both searches give -1 and the path is returned whole; a path ending
    // in a separator gives an empty name.
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return cut >= 0 ? path.Mid(cut + 1) : path;
}

const CShapeBitmap* QxHtml5ImageOf(const CShapeParent* pDef)
{
    const CShapeBitmap* pBitmap = pDef && pDef->HasShapeBitmap() ? pDef->GetShapeBitmap() : nullptr;
    return pBitmap && pBitmap->IsImageFile() ? pBitmap : nullptr;
}
