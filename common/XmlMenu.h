// CXmlMenu: a popup menu built from an XML file, answering the label of the
// entry the user chose. Every element below the root becomes an entry in
// document order; an element with children becomes a sub-menu of them. An
// entry's label is the element's label attribute (its name given by the
// caller), else its text, else its tag name. The script editor offers the
// language elements of "language.xml" this way.
//
// CXmlMenuCSSEfects: the same for "cssmenuitems.xml" of the CSS3 animation
// dialogs; it also answers the "file" attribute that goes with the choice.
#pragma once

#include "common/XmlDocument.h"
#include "platform/Collections.h"
#include "platform/MenuTracking.h"

class CWnd;

class CXmlMenu : public CMenu
{
public:
    CXmlMenu() = default;
    ~CXmlMenu() override = default;

    // Loads the file, builds the menu and shows it at the pointer (which
    // the right button may choose from too); the owner is told nothing. The
    // chosen entry's label, or the empty string when the menu was dismissed
    // or the file could not be read. Commands are numbered from nFirstCmd.
    virtual CString TrackAtCursor(CWnd* pOwner, LPCTSTR lpszPath, LPCTSTR lpszAttribute, UINT nFirstCmd);
    // The same at the screen point (x, y).
    virtual CString TrackAt(CWnd* pOwner, LPCTSTR lpszPath, LPCTSTR lpszAttribute, int x, int y, UINT nFirstCmd);
    // Appends the children of the element to the menu (see the top).
    virtual void AddMenuItems(HMENU hMenu, CXmlElement* pElement);

protected:
    // Forgets the earlier menu and labels, keeps the attribute name and the
    // first command number and loads the file. FALSE when it cannot be read.
    BOOL Prepare(LPCTSTR lpszPath, LPCTSTR lpszAttribute, UINT nFirstCmd);
    // Shows the built menu; the chosen command id, or 0.
    UINT Track(CWnd* pOwner, int x, int y, UINT nFlags);
    // The label of an entry made from the element.
    CString LabelOf(const CXmlElement* pElement) const;
    // Appends a command entry with the label and answers its command id.
    UINT AppendCommand(HMENU hMenu, const CString& label);
    // The label stored for a command id, or the empty string.
    CString LabelForCommand(UINT nCmd) const;
    int IndexOfCommand(UINT nCmd) const;

    CXmlDocument m_XmlDoc;
    // The labels of the command entries, in the order they were added.
    CStringArray m_Labels;
    CString m_strAttribute;
    UINT m_nFirstCmd = 0;
    UINT m_nNextCmd = 0;
};

class CXmlMenuCSSEfects : public CXmlMenu
{
public:
    // As CXmlMenu::TrackAt; GetChosenFile then gives the chosen entry's file.
    CString TrackAt(CWnd* pOwner, LPCTSTR lpszPath, LPCTSTR lpszAttribute, int x, int y, UINT nFirstCmd) override;
    // As AddMenuItems; while strFile is empty each element visited sets it
    // to its "file" attribute, and every command entry records the file
    // text it was made under.
    virtual void AddMenuItemsWithFiles(HMENU hMenu, CXmlElement* pElement, CString& strFile);

    const CString& GetChosenFile() const { return m_strChosenFile; }

protected:
    CString m_strChosenFile;
    // The file texts of the command entries, parallel to m_Labels.
    CStringArray m_Files;
};
