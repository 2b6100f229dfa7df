// The text and font parts of the project: the current movie's fonts and text
// definitions as the text records find them, and the frame labels.
#include "model/ZivProject.h"

#include "model/ZivMovie.h"
#include "text/fonts/ShapeFont.h"

// Forwarders to the movie being edited; without one they answer none or -1.
int CZivProject::GetCopiedFontIndex(const CShapeFont* p) const { return Movie() ? Movie()->FindSelFontIndex(p) : -1; }
CShapeFont* CZivProject::GetNameLabelFont() const { return Movie() ? Movie()->GetNameLabelFont() : nullptr; }
CShapeParent* CZivProject::GetSymbolGlyphParent(int i) const { return Movie() ? Movie()->GetSymbolGlyphParent(i) : nullptr; }
CShapeFont* CZivProject::GetFont(int i) const { return Movie() ? Movie()->GetShapeFont(i) : nullptr; }
int CZivProject::GetFontIndex(const CShapeFont* p) const { return Movie() ? Movie()->FindFontIndex(p) : -1; }
int CZivProject::GetSymbolGlyphParentIndex(const CShapeParent* p) const { return Movie() ? Movie()->FindSymbolGlyphParent(p) : -1; }
void CZivProject::GetNewSpriteName(CString& n) const { if (Movie()) Movie()->MakeDefaultSpriteName(n); }

CShapeFont* CZivProject::FindFont(const CString& faceName, int weight, BOOL bItalic, int charSet, int heightMode,
                                  BOOL bSmallText, int secondFlag) const
{
    return Movie() ? Movie()->FindFont(faceName, weight, bItalic, charSet, heightMode, bSmallText, secondFlag)
                   : nullptr;
}

void CZivProject::SetNameLabelFont(CShapeFont* pFont)
{
    if (Movie())
        Movie()->SetNameLabelFont(pFont);
    else
        delete pFont;
}

// ---------------------------------------------------------------------------
// Frame labels

void CZivProject::AddLabelFrame(CObject* pFrame)
{
    // Into the first empty slot, else at the end.
    for (int i = 0; i < m_LabelFrames.GetSize(); ++i) {
        if (!m_LabelFrames[i]) {
            m_LabelFrames.SetAt(i, pFrame);
            return;
        }
    }
    m_LabelFrames.Add(pFrame);
}

void CZivProject::DeleteLabelFrames()
{
    for (int i = m_LabelFrames.GetSize() - 1; i >= 0; --i)
        delete m_LabelFrames[i];
    m_LabelFrames.RemoveAll();
}
