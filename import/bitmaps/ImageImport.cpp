#include "import/bitmaps/ImageImport.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "import/DavBitmap.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/SystemPath.h"

#include <memory>

namespace {

// Where the rectangle is built before the placement centres it.
constexpr int kBuildCentreX = 319;
constexpr int kBuildCentreY = 203;

} // namespace

BOOL QxIsImageFileName(const CString& path)
{
    for (const char* extension : kImageFileExtensions)
        if (CZivProject::HasExtension(path, extension))
            return TRUE;
    return FALSE;
}

CShapeBitmap* QxGetBitmap(CZivProject& project, CZivMovie& movie, const CString& path)
{
    if (CShapeBitmap* pKnown = movie.FindBitmapByFile(path))
        return pKnown;
    if (!QxIsImageFileName(path)) {
        QxRunReport().Tell("File extension is missing or not supported.", MB_OK, ReportSeverity::kError, path);
        return nullptr;
    }
    auto pBitmap = std::make_unique<CDavBitmap>(path);
    if (!pBitmap->LoadImage(&project, 1, 1, 0)) {
        CString absolute = path;
        project.MakeAbsolutePath(absolute);
        QxRunReport().Tell(CDavBitmap::LoadFailureText(absolute), MB_OK, ReportSeverity::kError, absolute);
        return nullptr;
    }
    CShapeBitmap* pAdded = pBitmap.release();
    movie.AddShapeBitmap(pAdded);
    return pAdded;
}

ShapeByFrame* QxImportImageFile(CZivProject& project, CZivMovie& movie, const CString& path)
{
    CKeyFrame* pFrame = movie.GetCurrentKeyFrame();
    CString stored = project.MakeRelativePath(path);
    if (stored.IsEmpty())
        stored = path;
    CShapeBitmap* pBitmap = pFrame ? QxGetBitmap(project, movie, stored) : nullptr;
    if (!pBitmap)
        return nullptr;
    const int w = pBitmap->GetWidth();
    const int h = pBitmap->GetHeight();

    CString name;
    movie.MakeDefaultShapeName(name);
    auto* pShape = new NSidedShape(name, 1);
    pShape->AssignNextLevelIn(&movie);
    movie.AddShapeParent(pShape);
    pShape->SetShapeBitmap(pBitmap);

    auto* pRectangle = new NSidedByFrame(pShape, RGB(255, 255, 255), 0, RGB(0, 0, 0), 1);
    const int hw = static_cast<int>(w * 0.5), hh = static_cast<int>(h * 0.5);
    const float left = static_cast<float>(kBuildCentreX - hw), top = static_cast<float>(kBuildCentreY - hh);
    const float right = left + static_cast<float>(w), bottom = top + static_cast<float>(h);
    pRectangle->AddLineVertex(left, top, 0);
    pRectangle->AddLineVertex(right, top, 0);
    pRectangle->AddLineVertex(right, bottom, 0);
    pRectangle->AddLineVertex(left, bottom, 0);

    if (!movie.PlaceNewObject(pFrame, pRectangle))
        return nullptr;
    movie.ForEachShapeInFrames(pShape);
    QxModelHost().RefreshListWindows(1);
    pFrame->SelectOnly(pRectangle);
    // An HTML5 movie without a project folder works in its image's folder.
    if (QxIsHtml5Level(QxApp().nSkillLevel) && project.m_strProjectFolder.IsEmpty())
        project.m_strWorkFolder = SystemPath::FolderOf(path);
    return pRectangle;
}
