// CSingleDocTemplate: ties the one document, its frame window and its view
// together. Opening a document makes the document object (the first time),
// the frame with the view as its client area (the first time, through the
// frame's LoadFrame with the template's resource id), runs the document's
// new or open step and then the frame's first update, which shows it.
//
// The template's string resource holds, separated by line breaks, the
// window title, the document name, the new-file name, the file chooser's
// filter name and extension, and the file type's id and name
// ("Mervolanth\n\nMervolanth\nMervolanth Files (*.ziv)\n.ziv\n..."). They give
// the caption ("movie.ziv - Mervolanth", "Untitled - Mervolanth" for a new
// document, a "*" after the name while it is modified) and the filter and
// default extension of the Open and Save As choosers.
//
// Opening a document (new or a file) while one is shown first asks to save
// it when it is modified (CDocument::SaveModified); Cancel keeps it.
//
// The template owns the document it made: its destructor destroys the frame
// window if it is still there (its view shows the document) and then deletes
// the document. A document handed in with SetDocument stays its maker's.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/String.h"

#include <memory>

class CDocument;
class CFrameWnd;
struct QxFrameWatch;

class CSingleDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    // The classes must be made dynamically (DECLARE_DYNCREATE).
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    // Null path: a new document. Answers the document, or null when the
    // document, frame or view cannot be made or the document's step fails
    // (a failed open of a file leaves the previous document shown).
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE);
    // Uses a document made elsewhere instead of making one (before the first
    // open); a document the template made before is deleted.
    void SetDocument(CDocument* pDoc);
    CDocument* GetDocument() const { return m_pOnlyDoc; }
    // The frame window, or null once it has been destroyed.
    CFrameWnd* GetFrame() const;
    UINT GetResourceId() const { return m_nIDResource; }

    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    // One part of the template's string resource; FALSE when it is empty.
    BOOL GetDocString(CString& rString, DocStringIndex index) const;
    // The title of a document that has no file: the document name, or "Untitled".
    CString GetDefaultTitle() const;
    // The file chooser for Open (bOpen) or Save As, with the template's
    // filter and default extension, starting from fileName; the chosen path
    // comes back in fileName. FALSE when cancelled.
    BOOL DoPromptFileName(CString& fileName, BOOL bOpen) const;
    // The frame's caption from the document's title and modified flag.
    void UpdateFrameTitle(CDocument* pDoc) const;

private:
    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CDocument* m_pOnlyDoc = nullptr;
    BOOL m_bOwnsDocument = FALSE;
    // The frame and whether its window still exists (the frame deletes
    // itself when its window is destroyed).
    std::unique_ptr<QxFrameWatch> m_pFrameWatch;
};
