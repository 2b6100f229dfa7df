// CDocument: the base of the program's document: the open file's path and
// title, the modified flag, and the new-document sequence that empties the
// document through DeleteContents. It is a command target: the commands that
// reach its view and are not the view's own come to it.
//
// It handles the framework's File > Save (ID_FILE_SAVE), Save As
// (ID_FILE_SAVE_AS) and Close (ID_FILE_CLOSE). Save writes to the document's
// path, or asks for one (Save As) while it has none; the file chooser of
// Save As uses the template's filter and default extension. SaveModified
// asks "Save changes to <title>?" when the document is modified: Yes saves
// (a cancelled or failed save answers FALSE), No answers TRUE, Cancel FALSE.
//
// The caption of the document's window follows the title and the modified
// flag ("movie.ziv* - Mervolanth", see CSingleDocTemplate::UpdateFrameTitle).
#pragma once

#include "platform/CmdTarget.h"
#include "platform/String.h"

class CSingleDocTemplate;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override = default;

    // The file commands come after the handlers of the derived class: an
    // entry of a derived class for one of them replaces the document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    virtual BOOL IsModified() { return m_bModified; }
    // A change of the flag shows in the window's caption.
    virtual void SetModifiedFlag(BOOL bModified = TRUE);
    // Empties the document's content; the base has none.
    virtual void DeleteContents() {}
    // The framework's new-document step: empties the document, clears the
    // modified flag and the path. Answers TRUE.
    virtual BOOL OnNewDocument();
    // The framework's open step: reads the file into the document. The base
    // reads nothing and answers FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // The framework's save step: writes the document to the file and clears
    // the modified flag. The base writes nothing and answers FALSE.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Closes the document: its window goes (for the one document of the
    // program, the main window, which ends the program).
    virtual void OnCloseDocument();

    // Asks to save a modified document; FALSE when the action that asked is
    // to stop (Cancel, or a save that was cancelled or failed).
    virtual BOOL SaveModified();
    // Saves to lpszPathName, or to a name the user chooses when it is null
    // or empty. With bReplace the document takes the new name as its path.
    // FALSE when the choice was cancelled or the save failed.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Saves to the document's path, or asks for one when it has none.
    virtual BOOL DoFileSave();

    const CString& GetPathName() const { return m_strPathName; }
    // The path, and the file name as the title (an empty path keeps the title).
    virtual void SetPathName(const CString& path);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& title);

    // The template that made the document (or uses it), or null.
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CSingleDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }
    // Sets the caption of the document's window from its title and flag.
    void UpdateFrameTitle();

protected:
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

private:
    BOOL m_bModified = FALSE;
    CString m_strPathName;
    CString m_strTitle;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
};
