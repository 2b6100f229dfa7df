#include "model/ShapeSprite.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Parameter.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"

IMPLEMENT_DYNCREATE(CShapeSprite, CShapeSymbol)

CShapeSprite::~CShapeSprite()
{
    if (m_pClipHolder) {
        m_pClipHolder->Release();
        if (m_pClipHolder->IsInUse() <= 0)
            delete m_pClipHolder;
        m_pClipHolder = nullptr;
    }
    DeleteParameters();
}

int CShapeSprite::GetClipExportId() const
{
    CZivMovie* pMovie = GetClipMovie();
    return pMovie ? static_cast<int>(pMovie->GetExportId()) : 0;
}

void CShapeSprite::SetClipExportId(int id)
{
    if (CZivMovie* pMovie = GetClipMovie())
        pMovie->SetExportId(static_cast<unsigned>(id));
}

CZivMovie* CShapeSprite::GetClipMovie() const
{
    return m_pClipHolder ? m_pClipHolder->GetMovie() : nullptr;
}

CParameter* CShapeSprite::GetParameter(int index) const
{
    if (index < 0 || index >= m_Parameters.GetSize())
        return nullptr;
    return m_Parameters.GetAt(index);
}

BOOL CShapeSprite::RemoveParameter(CParameter* pParameter)
{
    for (int i = 0; i < m_Parameters.GetSize(); ++i) {
        if (m_Parameters.GetAt(i) == pParameter)
            return RemoveParameterAt(i);
    }
    return 0;
}

BOOL CShapeSprite::RemoveParameterAt(int index)
{
    if (index < 0 || index >= m_Parameters.GetSize())
        return 0;
    CParameter* pParameter = m_Parameters.GetAt(index);
    m_Parameters.RemoveAt(index);
    delete pParameter;
    return 1;
}

void CShapeSprite::AddParameter(CParameter* pParameter)
{
    m_Parameters.Add(pParameter);
}

void CShapeSprite::SwapParameters(int i, int j)
{
    const int count = m_Parameters.GetSize();
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    CParameter* pParameter = m_Parameters.GetAt(i);
    m_Parameters.SetAt(i, m_Parameters.GetAt(j));
    m_Parameters.SetAt(j, pParameter);
}

void CShapeSprite::DeleteParameters()
{
    for (int i = m_Parameters.GetSize() - 1; i >= 0; --i)
        delete m_Parameters.GetAt(i);
    m_Parameters.RemoveAll();
}

void CShapeSprite::SetKindFlags(CZivMovieHolder* pHolder, CZivMovie* pMovie) const
{
    const BOOL bButton = IsButtonGlyphParent() || IsButton();
    const BOOL bVideo = IsVideoClipParent();
    const BOOL bComponent = IsComponentDefinition();
    if (pMovie) {
        pMovie->m_bButtonMovie = bButton;
        pMovie->m_bVideoMovie = bVideo;
        pMovie->m_bComponentMovie = bComponent;
    }
    pHolder->m_bRoot = 0;
    pHolder->m_bButton = bButton;
    pHolder->m_bVideo = bVideo;
    pHolder->m_bComponent = bComponent;
}

void CShapeSprite::InitMovie(CZivDoc* pDoc)
{
    auto* pMovie = new CZivMovie;
    pMovie->SetDocument(pDoc);
    pMovie->m_bMainMovie = 0;
    if (pDoc)
        pMovie->m_nMovieNumber = pDoc->NextMovieNumber();
    m_pClipHolder = new CZivMovieHolder(pMovie);
    m_pClipHolder->AddRef();
    SetKindFlags(m_pClipHolder, pMovie);
    m_pClipHolder->SetParentHolder(pDoc ? pDoc->GetCurrentMovieHolder() : nullptr);
}

void CShapeSprite::InitMovie(CZivMovie* pMovie, CZivMovieHolder* pParentHolder)
{
    m_pClipHolder = new CZivMovieHolder(pMovie);
    m_pClipHolder->AddRef();
    // An attached movie is numbered again; its own kind flags stay.
    CZivDoc* pDoc = pMovie && pMovie->GetDocument() ? pMovie->GetDocument() : QxGetDocument();
    if (pMovie && pDoc)
        pMovie->m_nMovieNumber = pDoc->NextMovieNumber();
    SetKindFlags(m_pClipHolder, nullptr);
    m_pClipHolder->SetParentHolder(pParentHolder);
}
