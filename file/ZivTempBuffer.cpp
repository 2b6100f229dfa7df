// The temporary project files that carry the object clipboard and the frame
// buffer between movies and documents: the copied objects, and only the
// definitions they use, written as a small project and read back through
// the paste contexts.
#include "app/ZivDoc.h"
#include "file/EditFile.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"

namespace {

void CollectOnce(CZivMovie& movie, ShapeByFrame* pShape)
{
    CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent || movie.FindShapeParent(pParent) < 0 || movie.FindSelParent(pParent) >= 0)
        return;
    movie.AddSelParent(pParent);
}

} // namespace

int CZivMovie::WriteClipboardToFile(const CString& path, BOOL bRenumber)
{
    (void)bRenumber;
    CZivDoc* pDoc = m_pDocument;
    if (!pDoc || GetShapeParentCount() == 0 || (GetWorkShapeCount() == 0 && GetFrameBufferCount() == 0))
        return 0;
    SafeFile::CAtomicFile file;
    if (!file.Open(path)) {
        CString text;
        AfxLoadString(2007, text);
        AfxMessageBox(text + " " + path);
        return 0;
    }
    // The callers make this movie the document's current one, so every
    // index written refers to its lists.
    pDoc->m_nMovieSaveCounter = 0;
    ZivOutStream out(file.Stream(), *pDoc);
    ZivWriteHeader(out, pDoc, FALSE);
    ZivWriteSettings(out, pDoc, FALSE);
    out.Line("$sam$");
    out.Item("$nss$", 0);
    out.Item("$ngs$", 0);
    out.Line("$esa$");

    m_SelParents.RemoveAll();
    const BOOL bFrames = GetFrameBufferCount() > 0;
    if (bFrames) {
        for (int f = 0; f < GetFrameBufferCount(); ++f) {
            CKeyFrame* pFrame = GetFrameBufferFrame(f);
            for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
                CollectOnce(*this, pFrame->GetShape(i));
        }
    } else {
        for (int i = 0; i < GetWorkShapeCount(); ++i)
            CollectOnce(*this, GetWorkShape(i));
    }
    for (const char* tag : {"$nso$", "$nbi$", "$ncp$", "$nfo$", "$ngp$", "$nho$", "$nbp$"})
        out.Item(tag, 0);
    out.Item("$nsp$", GetSelParentCount());
    out.Item("$nfr$", 0);
    BOOL ok = 1;
    for (int i = 0; ok && i < GetSelParentCount(); ++i)
        ok = GetSelParent(i)->SaveParent(out, pDoc, 0);
    if (ok && bFrames) {
        for (int f = 0; ok && f < GetFrameBufferCount(); ++f)
            ok = GetFrameBufferFrame(f) && GetFrameBufferFrame(f)->Save(out, pDoc, 1);
    } else if (ok) {
        out.Line("$kf$");
        out.Item("$n$", "");
        out.Item("$g$", -1);
        out.Item("$t$", 0);
        out.Item("$tu$", 0);
        out.Item("$sl$", 0);
        out.Item("$ss$", 0);
        out.Item("$nsh$", GetWorkShapeCount());
        for (int i = 0; ok && i < GetWorkShapeCount(); ++i)
            ok = GetWorkShape(i) && GetWorkShape(i)->Write(out, pDoc, 0);
    }
    out.Line("$end$");
    m_SelParents.RemoveAll();
    if (!ok || !file.Commit()) {
        file.Abandon();
        if (bFrames || !ok) {
            CString text;
            AfxLoadString(2027, text);
            AfxMessageBox(text);
        }
        return 0;
    }
    return bFrames ? 2 : 1;
}

int CZivMovie::PasteFromTempBuffer(const CString& path, int kind, int dx, int dy)
{
    CZivDoc* pDoc = m_pDocument;
    if (!pDoc)
        return 1;
    const int bases[8] = {GetShapeParentCount(),  GetBonesParentCount(),      GetShapeFontCount(),
                          GetGlyphHolderCount(),  GetCharGlyphParentCount(), GetSymbolGlyphParentCount(),
                          GetSoundCount(),        GetShapeBitmapCount()};
    for (int i = 0; i < 8; ++i)
        pDoc->m_InsertOffsets[i] = bases[i];
    const int version = pDoc->m_FileVersion;
    if (kind == 1) {
        CIntermovieShapeEditFile file(pDoc, path);
        file.Open();
    } else {
        CIntermovieFrameEditFile file(pDoc, path);
        file.Open();
    }
    pDoc->m_FileVersion = version;
    if (dx != 0 || dy != 0) {
        if (kind == 1) {
            for (int i = 0; i < GetWorkShapeCount(); ++i)
                if (ShapeByFrame* pShape = GetWorkShape(i))
                    pShape->MoveBy(static_cast<float>(dx), static_cast<float>(dy));
        } else {
            for (int f = 0; f < GetFrameBufferCount(); ++f) {
                CKeyFrame* pFrame = GetFrameBufferFrame(f);
                for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
                    if (ShapeByFrame* pShape = pFrame->GetShape(i))
                        pShape->MoveBy(static_cast<float>(dx), static_cast<float>(dy));
            }
        }
    }
    RepairLevelOrder();
    return 1;
}
