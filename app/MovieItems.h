// The entries of the Movie Overview's tree (CMovieItem and its kinds). Each
// entry that stands for something of the model carries one item: the
// document (the root), a timeline, a scene, a key frame with its actions,
// sounds and objects, an object, an action or a sound. The tree
// (CTreeCtrlAllObjects) owns the items and deletes them all before every
// rebuild, so no item outlives one fill of the tree; what has to survive a
// rebuild (which branches were open) lives on the model objects.
//
// An item never keeps a bare pointer to a model object: it keeps the
// object's tree id and finds the object again through it, so an object
// deleted while the overview still lists it is seen as gone (null) and
// never read.
#pragma once

#include "model/TreeItem.h"
#include "platform/String.h"

#include <cstdint>

class CAction;
class CKeyFrame;
class CScene;
class CShapeParent;
class CZivMovieHolder;
class ShapeByFrame;

// The kinds of entries, as the overview's list model tells them apart.
enum QxMovieItemKind
{
    kMovieItemNone = 0,
    kMovieItemObject = 1,
    kMovieItemActionText = 2,
    kMovieItemSoundText = 3,
    kMovieItemObjectsBlock = 4,
    kMovieItemFrameBlock = 5,
    kMovieItemFrameActions = 6,
    kMovieItemFrameSounds = 7,
    kMovieItemButtonBlock = 8,
    kMovieItemButtonActions = 9,
    kMovieItemButtonSounds = 10,
    kMovieItemClip = 11,
    kMovieItemFile = 12,
    kMovieItemButtonState = 13,
    kMovieItemSceneBlock = 14,
    kMovieItemComponentBlock = 15,
    kMovieItemComponentActions = 16,
};

class CMainFrame;
class CWnd;

class CMovieItem : public CTreeItem
{
    DECLARE_DYNAMIC(CMovieItem)
public:
    explicit CMovieItem(CZivMovieHolder* pHolder = nullptr) : m_pHolder(pHolder) {}
    // Checks the live marker: a bad one is reported and destruction goes on.
    ~CMovieItem() override;

    virtual int GetItemKind() const { return kMovieItemNone; }
    BOOL IsAlive() const { return m_nAlive == 1; }

    // Kind queries.
    BOOL IsShape() const { return GetItemKind() == kMovieItemObject; }
    BOOL IsFrameBlock() const { return GetItemKind() == kMovieItemFrameBlock; }
    BOOL IsButtonStateBlock() const { return GetItemKind() == kMovieItemButtonState; }
    BOOL IsSceneBlock() const { return GetItemKind() == kMovieItemSceneBlock; }
    BOOL IsSoundText() const { return GetItemKind() == kMovieItemSoundText; }
    BOOL IsShapeBlock() const { return GetItemKind() == kMovieItemObjectsBlock; }
    BOOL IsFrameSoundBlock() const { return GetItemKind() == kMovieItemFrameSounds; }
    BOOL IsButtonSoundBlock() const { return GetItemKind() == kMovieItemButtonSounds; }
    BOOL IsButtonBlock() const { return GetItemKind() == kMovieItemButtonBlock; }
    BOOL IsClipItem() const { return GetItemKind() == kMovieItemClip; }
    BOOL IsFileItem() const { return GetItemKind() == kMovieItemFile; }
    BOOL IsComponentBlock() const { return GetItemKind() == kMovieItemComponentBlock; }
    BOOL IsComponentActionBlock() const { return GetItemKind() == kMovieItemComponentActions; }
    BOOL IsFrameActionBlock() const override { return GetItemKind() == kMovieItemFrameActions; }
    BOOL IsButtonActionBlock() const override { return GetItemKind() == kMovieItemButtonActions; }
    BOOL IsActionText() const override { return GetItemKind() == kMovieItemActionText; }
    // A group of objects: its members are the entry's children.
    virtual BOOL IsGroup() const { return 0; }

    // The model objects the entry stands for, found again by their ids;
    // null when the entry has none or the object is gone.
    virtual CKeyFrame* GetKeyFrame() const;
    virtual ShapeByFrame* GetShape() const { return nullptr; }
    virtual CScene* GetScene() const { return nullptr; }
    virtual CShapeParent* GetDefinition() const { return nullptr; }
    CZivMovieHolder* GetMovieHolder() const { return m_pHolder; }
    // Whether the object is selected on the canvas.
    virtual BOOL IsSelectedObject() const { return 0; }
    // What the overview's "edit" does with the entry: opens the window or
    // dialog that edits what the entry shows. TRUE asks the overview to
    // rebuild. pBrowser is the overview (it owns the movie menu's commands).
    virtual BOOL Edit(CMainFrame* pMainFrame, CWnd* pBrowser);
    // The overview's "Rename...": objects, key frames and scenes are named
    // through their rename dialogs.
    virtual void Rename(CMainFrame* pMainFrame, CWnd* pBrowser);

    // Whether the entry matches a search text (objects by name, frames by
    // the name the author gave, action lines by a whole word).
    BOOL MatchesText(const CString& searchText) const override { (void)searchText; return 0; }

    // The key frame the entry belongs to, by id (0 for none).
    void SetKeyFrame(const CKeyFrame* pFrame);

    int m_nAlive = 1;          // 1 while the item is alive
    BOOL m_bClipboard = 0;     // listed under "Paste clipboard"
    int m_nImage = 14;         // the entry's image in the tree's strip
    BOOL m_bHit = 0;           // matches the search text of the last fill
    BOOL m_bShow = 0;          // the search hit to bring into view
    CZivMovieHolder* m_pHolder = nullptr;   // the timeline's holder; not owned

protected:
    std::uint64_t m_nFrameId = 0;
};

// The document: the root of the tree.
class CZivFileItem : public CMovieItem
{
public:
    CZivFileItem() { m_nImage = 37; }
    int GetItemKind() const override { return kMovieItemFile; }
};

// A timeline: the main movie or a clip's.
class CMovieClipItem : public CMovieItem
{
public:
    CMovieClipItem(CZivMovieHolder* pHolder, int nImage) : CMovieItem(pHolder) { m_nImage = nImage; }
    int GetItemKind() const override { return kMovieItemClip; }
};

// A scene with the key frame at its first frame number.
class CMovieSceneBlock : public CMovieItem
{
public:
    CMovieSceneBlock(CZivMovieHolder* pHolder, CScene* pScene, CKeyFrame* pFirstFrame);
    int GetItemKind() const override { return kMovieItemSceneBlock; }
    CScene* GetScene() const override;

private:
    std::uint64_t m_nSceneId = 0;
};

// A key frame, and its Actions, Sounds and Objects blocks.
class CMovieFrameBlock : public CMovieItem
{
public:
    CMovieFrameBlock(CZivMovieHolder* pHolder, CKeyFrame* pFrame, int nKind = kMovieItemFrameBlock);
    int GetItemKind() const override { return m_nKind; }
    // A frame block matches when the name the author gave equals the text
    // in any letter case; the number shown for an unnamed frame is no name.
    BOOL MatchesText(const CString& searchText) const override;

private:
    int m_nKind;
};

// A button definition of the movie, and its Actions and Sounds blocks (the
// Actions block also stands for a clip's clip-event actions).
class CMovieButtonBlock : public CMovieItem
{
public:
    CMovieButtonBlock(CZivMovieHolder* pHolder, CShapeParent* pDefinition, int nKind = kMovieItemButtonBlock);
    int GetItemKind() const override { return m_nKind; }
    // The definition while the timeline still holds it; else null.
    CShapeParent* GetDefinition() const override;
    // The button's name equals the text in any letter case.
    BOOL MatchesText(const CString& searchText) const override;

private:
    CShapeParent* m_pDefinition;   // compared only, read once found in the movie
    int m_nKind;
};

// A component definition of the movie (with its kind's picture), and the
// block of its change script's lines.
class CMovieComponentBlock : public CMovieButtonBlock
{
public:
    CMovieComponentBlock(CZivMovieHolder* pHolder, CShapeParent* pDefinition, int nKind, int nImage)
        : CMovieButtonBlock(pHolder, pDefinition, nKind)
    {
        m_nImage = nImage;
    }
};

// One object of a key frame (or of the clipboard).
class CMovieShape : public CMovieItem
{
public:
    CMovieShape(CZivMovieHolder* pHolder, ShapeByFrame* pShape, CKeyFrame* pFrame, int nImage, BOOL bGroup);
    int GetItemKind() const override { return kMovieItemObject; }
    BOOL IsGroup() const override { return m_bGroup; }
    ShapeByFrame* GetShape() const override;
    std::uint64_t GetShapeId() const { return m_nShapeId; }
    BOOL IsSelectedObject() const override;
    // The object's definition name equals the text in any letter case.
    BOOL MatchesText(const CString& searchText) const override;

private:
    std::uint64_t m_nShapeId = 0;
    BOOL m_bGroup = 0;
};

// One action of a frame (its display text), or a sound's name.
class CMovieActionText : public CMovieItem
{
public:
    CMovieActionText(CZivMovieHolder* pHolder, CKeyFrame* pFrame, const CString& text, BOOL bSound);
    int GetItemKind() const override { return m_bSound ? kMovieItemSoundText : kMovieItemActionText; }
    // The text occurs in the line as a whole word, in any letter case.
    BOOL MatchesText(const CString& searchText) const override;
    const CString& GetText() const { return m_strText; }

    // The action the line shows: action nAction of the key frame, or, with
    // a definition (a button, a clip with clip events) of the timeline of
    // pOwnerHolder, of that definition.
    void SetAction(int nAction, CShapeParent* pOwner = nullptr, CZivMovieHolder* pOwnerHolder = nullptr);
    // That action while its key frame or definition still holds it; else null.
    CAction* GetAction() const;

private:
    CString m_strText;
    BOOL m_bSound;
    int m_nAction = -1;
    CShapeParent* m_pOwner = nullptr;            // compared only, read once found in the movie
    CZivMovieHolder* m_pOwnerHolder = nullptr;   // not owned
};
