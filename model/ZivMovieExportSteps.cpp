// Steps that the exports and the publishing commands run on one timeline:
// the script that plays the video of a video-holder clip, the probe for web
// addresses, the loading of media files (a missing file is marked and its
// references kept: the export leaves it out), and the list of files that a
// published page needs on the server.
#include "actions/Action.h"
#include "common/Globals.h"
#include "common/TextEscape.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeFlv.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/UrlOpen.h"

#include <cctype>

namespace {

constexpr int kAddressActionType = 8;

// A name that ActionScript reads as one identifier.
bool IsPlainIdentifier(const CString& name)
{
    const std::string& s = name.str();
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_' || s[0] == '$'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'))
            return false;
    return true;
}


// An address that names a file beside the movie rather than a page of the
// web, a mail address or a script.
bool IsFileAddress(const CString& address)
{
    if (address.IsEmpty())
        return false;
    const int colon = address.Find(':');
    const int slash = address.FindOneOf("/\\");
    // "scheme:" before any folder separator; a drive letter is a file.
    return colon < 0 || (slash >= 0 && slash < colon) || colon == 1;
}

bool IsHtml5Mode()
{
    const int level = QxApp().nSkillLevel;
    return level == 6196 || level == 6213;
}

} // namespace

int CZivMovie::WriteVideoHolderScript(CString& text, int frameIndex)
{
    if (!m_bVideoMovie || frameIndex != 0 || GetKeyFrameCount() < 1)
        return 0;
    CKeyFrame* pFrame = GetKeyFrame(0);
    if (!pFrame || pFrame->GetShapeCount() != 1)
        return 0;
    ShapeByFrame* pShape = pFrame->GetShape(0);
    const auto* pVideo = pShape ? dynamic_cast<const CShapeFlv*>(pShape->GetParentShape()) : nullptr;
    if (!pVideo || pVideo->m_strSourcePath.IsEmpty())
        return 0;
    CString file = pVideo->m_strSourcePath;
    file.Replace("\\", "/");
    CString name;
    pVideo->GetName(name);
    // The instance is reached by name; a name that is not an identifier is
    // looked up as a property, so that it stays one name in the script.
    const CString target = IsPlainIdentifier(name) ? name : "this[\"" + QxEscapeScriptString(name) + "\"]";
    text.Empty();
    text += "var netConn = new NetConnection();";
    text += "netConn.connect(null);";
    text += "var netStream = new NetStream(netConn);";
    text += target;
    text += ".attachVideo(netStream);";
    text += "netStream.setBufferTime(5);";
    text += "netStream.play(\"";
    text += QxEscapeScriptString(file);
    text += "\");";
    return 1;
}

int CZivMovie::HasWebLinks() const
{
    const auto isLink = [](const CAction* pAction) {
        if (!pAction || pAction->m_nType != kAddressActionType)
            return false;
        CString address;
        pAction->GetURL(address);
        return QxIsWebAddress(address) != FALSE;
    };
    for (int k = 0; k < GetKeyFrameCount(); ++k)
        if (const CKeyFrame* pFrame = GetKeyFrame(k))
            for (int a = 0; a < pFrame->GetActionCount(); ++a)
                if (isLink(pFrame->GetAction(a)))
                    return 1;
    for (int i = 0; i < GetShapeParentCount(); ++i)
        if (const CShapeParent* pParent = GetShapeParent(i))
            for (int a = 0; a < pParent->GetActionCount(); ++a)
                if (isLink(pParent->GetAction(a)))
                    return 1;
    return 0;
}

void CZivMovie::LoadMediaFiles(int bImagesOnly, int loadArgument)
{
    CZivProjectFile* pDoc = QxProjectFileOf(GetDocument() ? GetDocument() : QxGetProject());
    for (int i = 0; i < GetShapeBitmapCount(); ++i) {
        CShapeBitmap* pBitmap = GetShapeBitmap(i);
        if (!pBitmap || pBitmap->GetDib() || !pBitmap->IsImageFile() || pBitmap->m_bFileMissing
            || pBitmap->m_bLoadFailed)
            continue;
        if (!pBitmap->LocateFile(pDoc)) {
            pBitmap->m_bFileMissing = 1;
            continue;
        }
        if (!pBitmap->LoadImage(QxProjectOf(pDoc), loadArgument, 1, 0)) {
            pBitmap->m_bLoadFailed = 1;
            pBitmap->m_bFileMissing = 1;
        }
    }
    if (bImagesOnly)
        return;
    // A sound that cannot be found or read stays where it is used, marked;
    // the export leaves it out and a later load may find it again.
    for (int i = 0; i < GetSoundCount(); ++i) {
        CSwfSound* pSound = GetSound(i);
        if (!pSound || pSound->IsMissing())
            continue;
        // For its information only: opening a project plays nothing, and a
        // sound this machine cannot play is still exported.
        if (!pSound->LocateFile(pDoc) || !pSound->Load(QxProjectOf(pDoc), CSwfSound::kLoadInfoWithoutOutput))
            pSound->SetMissing(1);
    }
}

void CZivMovie::AddUploadFile(CStringArray& list, const CString& path)
{
    if (path.IsEmpty())
        return;
    // Web paths use forward slashes, as the server's folders do.
    CString entry = path;
    entry.Replace("\\", "/");
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == entry)
            return;
    list.Add(entry);
}

void CZivMovie::CollectUploadFiles(CStringArray& list)
{
    const CZivProject* pDoc = QxProjectOf(GetDocument());
    const bool bHtml5 = IsHtml5Mode();
    const auto add = [&](const CString& path) {
        AddUploadFile(list, pDoc ? pDoc->MakeRelativePath(path) : path);
    };
    const auto addFileActions = [&](auto& owner) {
        for (int a = 0; a < owner.GetActionCount(); ++a) {
            const CAction* pAction = owner.GetAction(a);
            if (!pAction || !pAction->IsGetURL())
                continue;
            CString address;
            pAction->GetURL(address);
            if (IsFileAddress(address))
                add(address);
        }
    };
    if (bHtml5 && pDoc && pDoc->GetMainMovie() == this && !pDoc->m_strBackgroundImageFile.IsEmpty())
        add(pDoc->m_strBackgroundImageFile);
    for (int i = 0; i < GetShapeParentCount(); ++i) {
        CShapeParent* pParent = GetShapeParent(i);
        if (!pParent)
            continue;
        if (const auto* pVideo = dynamic_cast<const CShapeFlv*>(pParent)) {
            add(pVideo->m_strSourcePath);
        } else if (pParent->IsSwfDefinition() || pParent->IsGifClipParent() || pParent->Is3DClipParent()
                   || pParent->IsVideoClipParent()) {
            CString path;
            pParent->GetFilePath(path);
            add(path);
        } else if (pParent->IsButton()) {
            // An HTML5 page plays the button's sounds and shows the bitmaps
            // of its up, over and down states from files of their own.
            if (bHtml5) {
                for (const CSwfSound* pSound : {pParent->GetOverSound(), pParent->GetDownSound()})
                    if (pSound)
                        add(pSound->GetFileName());
                const CZivMovie* pStates = pParent->GetClipMovie();
                for (int k = 0; pStates && pStates->GetKeyFrameCount() > 0 && k < 3; ++k) {
                    const CKeyFrame* pState = pStates->GetKeyFrame(k);
                    for (int n = 0; pState && n < pState->GetShapeCount(); ++n) {
                        const ShapeByFrame* pShape = pState->GetShape(n);
                        const CShapeParent* pDef = pShape ? pShape->GetParentShape() : nullptr;
                        if (const CShapeBitmap* pBitmap = pDef ? pDef->GetShapeBitmap() : nullptr)
                            add(pBitmap->GetFileName());
                    }
                    if (k + 1 >= pStates->GetKeyFrameCount())
                        break;   // fewer states repeat the last
                }
            }
            addFileActions(*pParent);
        } else if (bHtml5) {
            if (const CShapeBitmap* pBitmap = pParent->GetShapeBitmap())
                add(pBitmap->GetFileName());
        }
    }
    for (int k = 0; k < GetKeyFrameCount(); ++k) {
        CKeyFrame* pFrame = GetKeyFrame(k);
        if (!pFrame)
            continue;
        addFileActions(*pFrame);
        if (bHtml5)
            for (int s = 0; s < pFrame->GetSoundCount(); ++s)
                if (const CSwfSound* pSound = pFrame->GetSound(s))
                    add(pSound->GetFileName());
    }
}
