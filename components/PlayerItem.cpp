#include "components/PlayerItem.h"

#include "components/ComponentEditor.h"
#include "components/SlidePage.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CPlayerItem, CObject)

CPlayerItem::CPlayerItem() = default;

CPlayerItem::~CPlayerItem() = default;

CPlayerItem* CPlayerItem::Clone() const
{
    auto* p = new CPlayerItem;
    p->m_bFrequencyData = m_bFrequencyData;
    p->m_strLabel = m_strLabel;
    p->m_strFile = m_strFile;
    p->m_nOverlayTransition = m_nOverlayTransition;
    p->m_nScaleMode = m_nScaleMode;
    p->m_nOverlayDuration = m_nOverlayDuration;
    p->m_nOverlayTransitionTime = m_nOverlayTransitionTime;
    for (const auto& pOverlay : m_Overlays)
        p->AddOverlay(pOverlay->Clone());
    return p;
}

// ---------------------------------------------------------------------------
// Overlays

CTextOverlayItem* CPlayerItem::GetOverlay(int index) const
{
    return index >= 0 && index < GetOverlayCount() ? m_Overlays[static_cast<size_t>(index)].get() : nullptr;
}

void CPlayerItem::AddOverlay(CTextOverlayItem* pOverlay)
{
    if (pOverlay)
        m_Overlays.emplace_back(pOverlay);
}

BOOL CPlayerItem::RemoveOverlay(CTextOverlayItem* pOverlay)
{
    for (size_t i = 0; i < m_Overlays.size(); ++i)
        if (m_Overlays[i].get() == pOverlay)
            return RemoveOverlayAt(static_cast<int>(i));
    return FALSE;
}

BOOL CPlayerItem::RemoveOverlayAt(int index)
{
    if (index < 0 || index >= GetOverlayCount())
        return FALSE;
    m_Overlays.erase(m_Overlays.begin() + index);
    return TRUE;
}

void CPlayerItem::DeleteAllOverlays()
{
    m_Overlays.clear();
}

// ---------------------------------------------------------------------------
// Lists, editing and the missing-file check

void CPlayerItem::GetDisplayText(CString& text) const
{
    text = m_strFile;
    if (m_bFrequencyData)
        text += " " + AfxLoadStringOr(3788, "with frequency data");
}

BOOL CPlayerItem::Edit(CShapeMediaPlayer* pPlayer)
{
    QxComponentEditor().EditPlayerItem(*this, pPlayer);
    return TRUE;
}

BOOL CPlayerItem::LocateFile(CZivProjectFile* pDoc)
{
    if (QxComponentEditor().LocateStoredPath(pDoc, CComponentEditor::StoredFile::kMediaFile, m_strFile))
        return TRUE;
    m_bFileMissing = 1;
    return FALSE;
}

// ---------------------------------------------------------------------------
// Record

BOOL CPlayerItem::Save(ZivOutStream& out) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CPlayerItem pointer");
        return FALSE;
    }
    out.Line("$pli$");
    out.Item("$la$", m_strLabel);
    out.Item("$fi$", m_strFile);
    out.Item("$fd$", m_bFrequencyData);
    out.Item("$sm$", m_nScaleMode);
    out.Item("$tt$", m_nOverlayTransition);
    out.Item("$ot1$", m_nOverlayDuration);
    out.Item("$ot2$", m_nOverlayTransitionTime);
    for (const auto& pOverlay : m_Overlays)
        if (!pOverlay->Save(out))
            return FALSE;
    return out.Good() ? TRUE : FALSE;
}

BOOL CPlayerItem::Load(ZivInStream& in, char* line)
{
    in.Context().m_LoadingClass = "CPlayerItem";
    if (!in.ExpectTag(line, "$la$"))
        return FALSE;
    m_strLabel = in.ReadText(line);
    if (!in.ExpectTag(line, "$fi$"))
        return FALSE;
    m_strFile = in.ReadText(line);
    if (!in.ReadIntItem(line, "$fd$", nullptr, nullptr, m_bFrequencyData, 1))
        return FALSE;
    if (in.Version() >= 97
        && (!in.ReadIntItem(line, "$sm$", nullptr, nullptr, m_nScaleMode)
            || !in.ReadIntItem(line, "$tt$", nullptr, nullptr, m_nOverlayTransition)
            || !in.ReadIntItem(line, "$ot1$", nullptr, nullptr, m_nOverlayDuration)
            || !in.ReadIntItem(line, "$ot2$", nullptr, nullptr, m_nOverlayTransitionTime)))
        return FALSE;
    return in.Failed() ? FALSE : TRUE;
}
