#include "app/MovieItems.h"

#include "common/MbcsString.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNAMIC(CMovieItem, CTreeItem)

namespace {

// The live object of the id, as the kind asked for; null when it is gone.
template <class T>
T* Find(std::uint64_t nId)
{
    return nId ? dynamic_cast<T*>(CTreeItem::FindByTreeId(nId)) : nullptr;
}

std::uint64_t IdOf(const CTreeItem* pObject)
{
    return pObject ? pObject->GetTreeId() : 0;
}

} // namespace

CMovieItem::~CMovieItem()
{
    if (m_nAlive != 1)
        AfxMessageBox("CMovieItem: bad pointer");
    m_nAlive = 0;
}

CKeyFrame* CMovieItem::GetKeyFrame() const
{
    return Find<CKeyFrame>(m_nFrameId);
}

void CMovieItem::SetKeyFrame(const CKeyFrame* pFrame)
{
    m_nFrameId = IdOf(pFrame);
}

CMovieSceneBlock::CMovieSceneBlock(CZivMovieHolder* pHolder, CScene* pScene, CKeyFrame* pFirstFrame)
    : CMovieItem(pHolder), m_nSceneId(IdOf(pScene))
{
    m_nImage = 40;
    SetKeyFrame(pFirstFrame);
}

CScene* CMovieSceneBlock::GetScene() const
{
    return Find<CScene>(m_nSceneId);
}

CMovieFrameBlock::CMovieFrameBlock(CZivMovieHolder* pHolder, CKeyFrame* pFrame, int nKind)
    : CMovieItem(pHolder), m_nKind(nKind)
{
    SetKeyFrame(pFrame);
    switch (nKind) {
    case kMovieItemFrameActions: m_nImage = 12; break;
    case kMovieItemFrameSounds: m_nImage = 11; break;
    case kMovieItemObjectsBlock: m_nImage = 13; break;
    case kMovieItemButtonState: m_nImage = 0; break;
    default: m_nImage = 10; break;
    }
}

BOOL CMovieFrameBlock::MatchesText(const CString& searchText) const
{
    if (m_nKind != kMovieItemFrameBlock)
        return 0;
    const CKeyFrame* pFrame = GetKeyFrame();
    return pFrame && !pFrame->GetUserName().IsEmpty() && pFrame->GetUserName().CompareNoCase(searchText) == 0;
}

CMovieButtonBlock::CMovieButtonBlock(CZivMovieHolder* pHolder, CShapeParent* pDefinition, int nKind)
    : CMovieItem(pHolder), m_pDefinition(pDefinition), m_nKind(nKind)
{
    m_nImage = nKind == kMovieItemButtonActions ? 12 : nKind == kMovieItemButtonSounds ? 11 : 0;
}

CShapeParent* CMovieButtonBlock::GetDefinition() const
{
    // Found among the definitions the timeline holds now, by address alone,
    // so that a definition that went is never read.
    const CZivMovie* pMovie = m_pHolder ? m_pHolder->GetMovie() : nullptr;
    for (int i = 0; pMovie && i < pMovie->GetShapeParentCount(); ++i)
        if (pMovie->GetShapeParent(i) == m_pDefinition)
            return m_pDefinition;
    return nullptr;
}

BOOL CMovieButtonBlock::MatchesText(const CString& searchText) const
{
    const CShapeParent* pDefinition = m_nKind == kMovieItemButtonBlock ? GetDefinition() : nullptr;
    if (!pDefinition || searchText.IsEmpty())
        return 0;
    CString name;
    pDefinition->GetName(name);
    return name.CompareNoCase(searchText) == 0;
}

CMovieShape::CMovieShape(CZivMovieHolder* pHolder, ShapeByFrame* pShape, CKeyFrame* pFrame, int nImage, BOOL bGroup)
    : CMovieItem(pHolder), m_nShapeId(IdOf(pShape)), m_bGroup(bGroup)
{
    m_nImage = nImage;
    SetKeyFrame(pFrame);
}

ShapeByFrame* CMovieShape::GetShape() const
{
    return Find<ShapeByFrame>(m_nShapeId);
}

BOOL CMovieShape::IsSelectedObject() const
{
    const ShapeByFrame* pShape = GetShape();
    return pShape && pShape->IsSelected();
}

BOOL CMovieShape::MatchesText(const CString& searchText) const
{
    const ShapeByFrame* pShape = GetShape();
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent || searchText.IsEmpty())
        return 0;
    CString name;
    pParent->GetName(name);
    return name.CompareNoCase(searchText) == 0;
}

CMovieActionText::CMovieActionText(CZivMovieHolder* pHolder, CKeyFrame* pFrame, const CString& text, BOOL bSound)
    : CMovieItem(pHolder), m_strText(text), m_bSound(bSound)
{
    m_nImage = 14;
    SetKeyFrame(pFrame);
}

BOOL CMovieActionText::MatchesText(const CString& searchText) const
{
    if (m_bSound || searchText.IsEmpty())
        return 0;
    CString line = m_strText, word = searchText;
    line.MakeLower();
    word.MakeLower();
    return FindWholeWord(line, word, 0) >= 0;
}
