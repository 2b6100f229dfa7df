// CScriptEditCtrl: the text control of the script editor windows. It holds
// lines of plain text (the program sees them joined with CR LF), keeps its
// own undo history and modified flag, cuts, copies and pastes through the
// clipboard, finds and replaces, and colours each line by the answer of
// ParseLine, which a subclass overrides. Colouring runs line by line: the
// state a line ends in is handed to the next line, and a line is coloured
// again only when its text or the state it starts with changes. An edit
// colours its lines and those after them through the screen and for a few
// milliseconds more; lines whose starting state changed further on are
// coloured in short runs while the program is idle (IsColouring says whether
// any wait), and those about to be drawn before they are drawn.
//
// Positions are (line, character) with characters counted as the control
// counts them (UTF-16 units; one per character outside the astral planes).
//
// Enter, Tab and Escape typed into the control stay in it (a line break, a
// tab, nothing) and never press a button of its dialog. The control's own
// keys: Ctrl+C and Ctrl+Insert copy, Ctrl+X and Shift+Delete cut, Ctrl+V and
// Shift+Insert paste, Ctrl+Z and Alt+Backspace undo, Ctrl+Y redo, Ctrl+A
// select all; Ctrl+F, Ctrl+H and F3 post the commands edit-find, edit-replace
// and edit-repeat to the control's parent, whose find and replace windows
// serve them.
#pragma once

#include "platform/Wnd.h"

#include <vector>

class QPlainTextEdit;

// A colour run of one line: from nPos up to the next run's position.
struct QxColourBlock
{
    int nPos;
    int nColour;
};

// The editing commands the control's keys post to its parent.
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;

// Colour indexes of the runs.
constexpr int COLORINDEX_NORMALTEXT = 2;
constexpr int COLORINDEX_KEYWORD = 6;
constexpr int COLORINDEX_COMMENT = 7;
constexpr int COLORINDEX_NUMBER = 8;
constexpr int COLORINDEX_STRING = 10;
constexpr int COLORINDEX_PREPROCESSOR = 11;

// Whether the character code is a letter or a digit (any script).
BOOL QxIsAlnumCode(unsigned code);

// The tip a window shows while the pointer rests on it.
void QxSetToolTip(CWnd* pWnd, LPCTSTR lpszTip);

class CScriptEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CScriptEditCtrl)
public:
    CScriptEditCtrl();
    ~CScriptEditCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // --- the text
    // Replaces the whole text (CR LF, a lone CR or a lone LF each end a
    // line), empties the undo history and clears the modified flag.
    void LoadText(const CString& text);
    // The whole text, lines joined with CR LF; one empty line gives "".
    CString GetText() const;
    int GetLineCount() const;
    int GetLineLength(int nLine) const;
    // Inserts the text at the caret (a selection stays and is not replaced);
    // the caret ends after the inserted text, with no selection, in view.
    void InsertAtCaret(const CString& text);

    // --- caret, flags
    void GetCaret(int& nLine, int& nChar) const;
    void SetCaret(int nLine, int nChar);
    BOOL IsModified() const;
    void SetModified(BOOL bModified = TRUE);
    void EmptyUndoBuffer();

    // --- editing commands and their enable tests
    BOOL HasSelection() const;
    BOOL CanCut() const { return HasSelection(); }
    BOOL CanPaste() const;
    BOOL CanUndo() const;
    BOOL CanRedo() const;
    void Cut();
    void Copy();
    void Paste();
    void Undo();
    void Redo();
    void SelectAll();
    // Finds the text after the caret (wrapping to the start once), or with
    // bBackward before it (wrapping to the end); the find selects it. FALSE
    // when it does not occur.
    BOOL Find(const CString& what, BOOL bMatchCase, BOOL bWholeWord, BOOL bBackward = FALSE);
    // The last search again; FALSE when there was none or nothing is found.
    BOOL FindAgain();
    BOOL HasLastSearch() const { return !m_strLastFind.IsEmpty(); }
    // Replaces every occurrence; answers how many were replaced (one undo step).
    int ReplaceAll(const CString& what, const CString& with, BOOL bMatchCase, BOOL bWholeWord);

    // The display font: face, height in points, weight (400 normal).
    void SetEditFont(const CString& face, int nPointSize, int nWeight);

    // --- colouring
    // The state at the end of a line from the state at the end of the line
    // before it (0 before the first line). With pBlocks, also the colour runs
    // of the line, ascending by position; without, only the state is needed.
    virtual DWORD ParseLine(DWORD dwCookie, const char16_t* pText, int nLength,
                            std::vector<QxColourBlock>* pBlocks);
    // Colours every line again (after the rules changed).
    void Recolour();
    // Whether lines still wait for their colours (see above).
    BOOL IsColouring() const;
    // The colour of a colour index.
    static COLORREF GetColour(int nColourIndex);
    // The colour index of the character (line, character) as it is shown;
    // -1 outside the text.
    int GetColourAt(int nLine, int nChar) const;

    // Layer code.
    QPlainTextEdit* GetEdit() const;

private:
    class Highlighter;
    class KeyRelay;
    Highlighter* m_pHighlighter = nullptr;   // owned by the document
    CString m_strLastFind;
    BOOL m_bLastMatchCase = FALSE;
    BOOL m_bLastWholeWord = FALSE;
    BOOL m_bLastBackward = FALSE;
};
