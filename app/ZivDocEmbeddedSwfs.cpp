// SWF files kept as bytes in an ActionScript 3 movie (see app/EmbeddedSwfs.h):
// the records made before the file is begun, and the classes and reserved
// characters that the program build makes of them.
#include "app/EmbeddedSwfs.h"

#include "app/ZivDoc.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/SystemPath.h"
#include "swf/ExportSession.h"
#include "swf/ExportSwf.h"
#include "swf/SymbolClass.h"

namespace {

// Both classes of a record get the same class name, so these two packages are what keeps their
// qualified names apart.
const char* const kSwfBytesPackage = "qx.swfbytes";
const char* const kSwfInstancesPackage = "qx.swfinstances";

} // namespace

void CZivDoc::AddSwfFileMovie(CSwfFileMovieID* pRecord)
{
    m_SwfFileMovieIds.Add(pRecord);
}

// The counter is passed by reference through the whole recursion, so numbering goes on from one
// timeline to the next. A timeline's own SWF objects are numbered first, then those of the clips
// it shows; objects the timeline doesn't use are skipped in both loops, together with whatever
// their clips hold.
void CZivDoc::RegisterEmbeddedSwfsOfTree(CZivMovie* pTimeline, int& counter)
{
    if (!pTimeline)
        return;
    for (int i = 0; i < pTimeline->GetShapeParentCount(); ++i) {
        CShapeParent* pObject = pTimeline->GetShapeParent(i);
        if (pObject && pObject->IsSwfDefinition() && pObject->GetSwfEm() && !pObject->IsUnusedInMovie(pTimeline))
            RegisterEmbeddedSwf(pObject, counter);
    }
    for (int i = 0; i < pTimeline->GetShapeParentCount(); ++i) {
        CShapeParent* pObject = pTimeline->GetShapeParent(i);
        CZivMovie* pClip = pObject ? pObject->GetClipMovie() : nullptr;
        // A clip that shows itself is not entered again.
        if (pClip && pClip != pTimeline && !pObject->IsComponentDefinition() && !pObject->IsUnusedInMovie(pTimeline))
            RegisterEmbeddedSwfsOfTree(pClip, counter);
    }
}

// With the counter at 3 the name starts as "__EmbedSwf3" and the counter is left at 4. The name is
// made unique before it is copied, so both class fields hold the same final name.
void CZivDoc::RegisterEmbeddedSwf(CShapeParent* pObject, int& counter)
{
    CString number;
    number.Format("%d", counter++);
    CString file;
    pObject->GetSourcePath(file);
    // The stored path is the one the class declaration later tests for existence and embeds, so it
    // is made absolute first.
    MakeAbsolutePath(file);
    auto* pRecord = new CSwfFileMovieID(pObject, file);
    CString name = "__EmbedSwf" + number;
    MakeUniqueInstanceName(name);
    pRecord->m_strBytesClass = name;
    pRecord->m_strInstanceClass = name;
    pRecord->m_strBytesPackage = kSwfBytesPackage;
    pRecord->m_strInstancePackage = kSwfInstancesPackage;
    AddSwfFileMovie(pRecord);
}

// Stops at the first missing file or refused id, and the records handled before it stay declared.
// With no records it returns TRUE and leaves the counter alone.
BOOL QxDeclareEmbeddedSwfClasses(CZivDoc& doc, CExportSwf0& writer, int* pCounter)
{
    CSwfExportSession& session = writer.Session();
    for (int i = 0; i < doc.m_SwfFileMovieIds.GetSize(); ++i) {
        const auto* pRecord = dynamic_cast<const CSwfFileMovieID*>(doc.m_SwfFileMovieIds[i]);
        if (!pRecord)
            continue;
        // A file that is not there would leave a loader of nothing.
        if (!SystemPath::Exists(pRecord->m_strFile) || SystemPath::IsDirectory(pRecord->m_strFile)) {
            AfxMessageBox("Can't find binary file " + pRecord->m_strFile, MB_OK);
            return FALSE;
        }
        // The counter holds the last id taken: at 10, the first record gets 11, and 11 is left for
        // the caller to go on from.
        const int id = ++*pCounter;
        if (!writer.CheckCharacterId(id))
            return FALSE;
        session.m_ReservedIds.push_back(id);
        // Filed under the object as well, so that its id can be looked up from the object itself.
        session.m_ReservedObjectIds[pRecord->m_pObject] = id;
        doc.DeclareEmbeddedByteArrayClass(pRecord->m_strBytesClass, pRecord->m_strFile, pRecord->m_strBytesPackage);
        doc.DeclareSwfInstanceClass(pRecord->m_strInstanceClass, pRecord->m_strInstancePackage,
                                    pRecord->m_strBytesClass, pRecord->m_strBytesPackage);
        // Ties the reserved id to the qualified instance class, such as
        // "qx.swfinstances.__EmbedSwf3".
        doc.AddSymbolClass(new CPackageSymbolClass(pRecord->m_strInstanceClass, pRecord->m_strInstanceClass,
                                                   pRecord->m_strInstancePackage + "." + pRecord->m_strInstanceClass,
                                                   id));
    }
    return TRUE;
}
