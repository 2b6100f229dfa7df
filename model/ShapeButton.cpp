#include "model/ShapeButton.h"

#include "file/ZivTagStream.h"
#include "media/SwfSound.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <cstring>
#include <new>

IMPLEMENT_DYNCREATE(CShapeButton, CShapeSprite)
IMPLEMENT_DYNCREATE(CButtonByFrame, CSpriteByFrame)

// ---------------------------------------------------------------------------
// CShapeButton

CShapeParent* CShapeButton::CloneWithName(LPCTSTR name) const
{
    auto* p = new CShapeButton(name);
    CopyTo(p);
    return p;
}

CShapeParent* CShapeButton::Clone() const
{
    auto* p = new CShapeButton;
    CopyTo(p);
    return p;
}

CTweenShape* CShapeButton::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                       int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeButton(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

CTweenShape* CShapeButton::CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                           ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenMaskButton(pDoc, antiAlias, pStart, tweenCount, pEnd, value);
}

int CShapeButton::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeButton pointer");
        return 0;
    }
    out.Line("$sbu$");
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent) || !SaveClipHead(out))
        return 0;
    out.Item("$os$", StateSoundIndex(pDoc, m_pOverSound, bAllParent));
    out.Item("$ol$", m_nOverSoundLoop);
    out.Item("$ds$", StateSoundIndex(pDoc, m_pDownSound, bAllParent));
    out.Item("$dl$", m_nDownSoundLoop);
    out.Item("$ha$", m_nHitArea);
    // The up sound of a button made from a symbol marked as a button. Only a
    // button that has one writes it, so every other record stays as
    // readers without these two lines expect it.
    if (m_pUpSound != nullptr || m_nUpSoundLoop != 0) {
        out.Item("$us$", StateSoundIndex(pDoc, m_pUpSound, bAllParent));
        out.Item("$ul$", m_nUpSoundLoop);
    }
    return SaveClipTail(out, pDoc, 1);
}

int CShapeButton::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    // A button's "$bc$" line is never left out for "$mci$".
    BOOL bMciRead = 0;
    if (!LoadClipHead(in, line, "CShapeButton", 0, bMciRead))
        return 0;
    ZivRecordContext& ctx = in.Context();
    // Files from version 70 carry the state sounds, also those older than
    // the bitmap-caching flag.
    if (ctx.m_FileVersion >= 70) {
        ctx.m_LoadingClass = "CShapeButton";
        CSwfSound* pSound = nullptr;
        if (!ReadStateSound(in, pDoc, line, "$os$", pSound))
            return 0;
        SetOverSound(pSound);
        if (!in.ReadIntItem(line, "$ol$", nullptr, nullptr, m_nOverSoundLoop))
            return 0;
        if (!ReadStateSound(in, pDoc, line, "$ds$", pSound))
            return 0;
        SetDownSound(pSound);
        if (!in.ReadIntItem(line, "$dl$", nullptr, nullptr, m_nDownSoundLoop)
            || !in.ReadIntItem(line, "$ha$", nullptr, nullptr, m_nHitArea))
            return 0;
        // The up sound and its loops when the button has them; else the
        // clip's "$mci$" comes next.
        in.ReadLine(line);
        if (std::strcmp(line, "$us$") == 0) {
            if (!ReadStateSound(in, pDoc, line, "$us$", pSound, 1))
                return 0;
            SetUpSound(pSound);
            if (!in.ReadIntItem(line, "$ul$", nullptr, nullptr, m_nUpSoundLoop))
                return 0;
        } else if (std::strcmp(line, "$mci$") == 0) {
            bMciRead = 1;
        } else {
            ZivTagStreamError::ExpectedTag("$mci$", "CShapeButton");
            return 0;
        }
    }
    return LoadClipMovie(in, pDoc, line, "CShapeButton", bMciRead);
}

// ---------------------------------------------------------------------------
// CButtonByFrame

int CButtonByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return WriteWithTag(out, pDoc, bAllParent, "$buf$", "bad CButtonByFrame pointer");
}

ShapeByFrame* CButtonByFrame::CloneFrame()
{
    auto* p = new CButtonByFrame;
    CSymbolByFrame::CopyTo(p);
    return p;
}
