/*
 * Writes a movie's sounds and media players into the page as audio and video tags. One walk over
 * button and key frame sounds serves both numbering and writing: the first stores a number in each
 * sound and clears its written mark, the second writes the sounds whose mark is still clear and
 * sets it. NumberHtml5Sounds therefore has to run before WriteHtml5AudioElements in an export, or
 * ids would be stale and sounds marked earlier would be left out. Videos go through the shared
 * walk over appearances instead, which supplies the shape that gives the tag its place.
 */
#include "html5/elements/Html5MediaElements.h"

#include "common/Numbers.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "html5/elements/Html5Placement.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/SystemPath.h"

namespace
{
// The type of a video source by its extension; none for a kind a page
// does not play.
const char* VideoType(const CString& ext)
{
    if (ext == "mp4")
        return "video/mp4";
    if (ext == "ogv")
        return "video/ogg";
    if (ext == "webm")
        return "video/webm";
    if (ext == "3gp")
        return "video/3gp";
    // The null tells WriteHtml5VideoElements to pass over the item.
    return nullptr;
}

const char* AudioType(const CString& ext)
{
    if (ext == "mp3")
        return "audio/mpeg";
    if (ext == "wav")
        return "audio/wav";
    if (ext == "ogg")
        return "audio/ogg";
    // Unlike a video, a sound of another kind is still written, only without a type attribute and
    // without sibling sources.
    return nullptr;
}
}

void QxForEachHtml5Sound(CZivMovie& movie, const std::function<void(CSwfSound&)>& visit)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
    {
        CShapeParent* pDef = movie.GetShapeParent(i);
        if (!pDef || !pDef->IsButton() || pDef->IsUnusedInMovie(&movie))
            continue;
        // Either sound may be null. A sound shared by both states or by several buttons is visited
        // once for each use, so visitors have to cope with repeats.
        for (CSwfSound* pSound : {pDef->GetDownSound(), pDef->GetOverSound()})
            if (pSound)
                visit(*pSound);
    }
    for (int k = 0; k < movie.GetKeyFrameCount(); ++k)
    {
        const CKeyFrame* pFrame = movie.GetKeyFrame(k);
        // The loop condition also tests the frame, so a null key frame is passed over.
        for (int i = 0; pFrame && i < pFrame->GetSoundCount(); ++i)
            if (CSwfSound* pSound = pFrame->GetSound(i))
                visit(*pSound);
    }
}

void QxForEachHtml5SoundFile(const CString& absolutePath, const std::function<void(const CString&)>& visit)
{
    const CString ext = QxHtml5Extension(absolutePath);
    // Both entries stay null for any other extension, and then nothing is visited.
    const char* siblings[2] = {nullptr, nullptr};
    if (ext == "mp3")
        siblings[0] = "wav", siblings[1] = "ogg";
    else if (ext == "wav")
        siblings[0] = "mp3", siblings[1] = "ogg";
    else if (ext == "ogg")
        siblings[0] = "mp3", siblings[1] = "wav";
    for (const char* sibling : siblings)
    {
        if (!sibling || absolutePath.GetLength() < 3)
            continue;
        // The known extensions all have three letters, so cutting three characters keeps the dot:
        // "C:\a\ding.mp3" becomes "C:\a\ding." and then "C:\a\ding.wav".
        const CString path = absolutePath.Left(absolutePath.GetLength() - 3) + sibling;
        if (SystemPath::TargetIsFile(path))
            visit(path);
    }
}

void CHtml5MediaElements::NumberHtml5Sounds(int& counter)
{
    // The counter moves on at every visit, not for every distinct sound. Starting from 5 with the
    // visits A, B, A, sound A ends with 7 and B with 6; 5 is used by no element and the counter
    // leaves at 8.
    QxForEachHtml5Sound(m_movie, [&](CSwfSound& sound) {
        sound.m_Html5Written = 0;
        sound.m_Html5Number = counter++;
    });
}

void CHtml5MediaElements::WriteHtml5AudioElements()
{
    QxForEachHtml5Sound(m_movie, [&](CSwfSound& sound) {
        // The mark keeps a sound met again in the walk from getting a second element with the same
        // id.
        if (!sound.m_Html5Written)
            WriteHtml5AudioElement(sound);
    });
}

void CHtml5MediaElements::WriteHtml5AudioElement(CSwfSound& sound)
{
    // This method sets the mark but does not test it, so a direct call writes the element whatever
    // the mark says.
    sound.m_Html5Written = 1;
    CString path = sound.GetFileName();
    m_project.MakeAbsolutePath(path);
    const CString ext = QxHtml5Extension(path);
    // The address is made from the stored file name, while the absolute path above serves only to
    // find the extension and the sibling files on disk.
    const CString address = QxHtml5MediaAddress(m_project, sound.GetFileName());
    m_out.WriteLine("<audio preload=\"auto\" id=\"aud" + IntToString(sound.m_Html5Number) + "\">");
    const char* type = AudioType(ext);
    m_out.WriteLine("  <source src=\"" + address + (type ? "\" type=\"" + CString(type) + "\" />" : CString("\" />")));
    if (type)
        QxForEachHtml5SoundFile(path, [&](const CString& sibling) {
            // Siblings end in one of the three known extensions, so AudioType gives no null here.
            // Their address is the sound's own with the last three characters exchanged.
            const CString siblingExt = sibling.Right(3);
            m_out.WriteLine("  <source src=\"" + address.Left(address.GetLength() - 3) + siblingExt + "\" type=\""
                            + AudioType(siblingExt) + "\" />");
        });
    m_out.WriteLine("  If you are reading this, it is because your browser does not support the HTML5 audio element.");
    m_out.WriteLine("</audio>");
}

void CHtml5MediaElements::WriteHtml5VideoElements(CScene* pScene, int offset)
{
    QxForEachHtml5Appearance(
        m_project, m_movie, pScene, [](CShapeParent& def) { return def.IsMediaPlayerDefinition(); },
        [&](CShapeParent& def, ShapeByFrame& shape) {
            const auto* pPlayer = dynamic_cast<const CShapeMediaPlayer*>(&def);
            if (!pPlayer)
                return;
            const CString id = QxHtml5ElementId(def);
            const CHtml5Placement place = QxPlaceHtml5Element(shape);
            // The tag is opened at the first item a page can play, so a player without one leaves
            // no empty video element. With the items avi, mp4 and webm it opens at the mp4 and
            // gets two sources.
            BOOL bOpen = FALSE;
            for (int i = 0; i < pPlayer->GetItemCount(); ++i)
            {
                const CPlayerItem* pItem = pPlayer->GetItem(i);
                if (!pItem)
                    continue;
                CString path = pItem->m_strFile;
                m_project.MakeAbsolutePath(path);
                const char* type = VideoType(QxHtml5Extension(path));
                if (!type)
                    continue;
                if (!bOpen)
                {
                    m_out.WriteLine("  <video id=\"" + id + "\"" + QxHtml5AnimClass(def) + " controls width=\""
                                    + IntToString(place.width) + "\" height=\"" + IntToString(place.height) + "\" style=\""
                                    + QxHtml5AbsoluteStyle(offset, place.top, place.left) + "\">");
                    // Inside the opening branch, so that the page notes the element once however
                    // many sources follow.
                    QxRecordHtml5PageElement(pScene, id, place);
                    bOpen = TRUE;
                }
                m_out.WriteLine("    <source  src=\"" + QxHtml5MediaAddress(m_project, pItem->m_strFile) + "\" type=\""
                                + type + "\" />");
            }
            if (bOpen)
            {
                m_out.WriteLine("    If you are reading this, it is because your browser does not support the HTML5 "
                                "video element.");
                m_out.WriteLine("  </video>");
            }
        });
}
