// CContentPage: one page of a scroll pane's content: what it shows (a text
// or HTML typed by the author, a text, HTML or picture file, or a movie
// clip or bitmap of the library named by its linkage name) and, for a pane
// of several pages, how the pane moves to it (transition and duration).
//
// Record "$cp$" (a child record of the scroll pane it follows): "$bt$",
// "$nt$", "$du$", "$ct$", "$wd$", "$ht$", then "$txm$", the content and
// "$txe$".
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <vector>

class CShapeComponent;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

// Where a page's content comes from, as the content dialog offers it.
enum QxContentSource
{
    kContentSourceFile = 0,       // a file, typed or chosen
    kContentSourceLinkName = 1,   // a library entry by its linkage name
    kContentSourceText = 2,       // text typed in the dialog
};

// What a page's content string holds.
enum QxContentType
{
    kContentText = 0,          // plain text typed in the dialog
    kContentHtml = 1,          // HTML typed in the dialog
    kContentTextFile = 2,      // a ".txt" file
    kContentHtmlFile = 3,      // a ".html" or ".htm" file
    kContentGraphicFile = 4,   // a ".swf", ".gif", ".png" or ".jpg" file
    kContentClip = 5,          // the linkage name of an exported library clip
    kContentBitmap = 6,        // the linkage name of an exported library bitmap
};

class CContentPage : public CObject
{
public:
    CContentPage() = default;
    ~CContentPage() override = default;

    CContentPage* Clone() const { return new CContentPage(*this); }

    // Opens the content dialog on the page (without transition controls for
    // a version-9 component) and takes its values back after OK, through the
    // window's component editor. TRUE after OK.
    BOOL EditContent(CShapeComponent* pComponent, CZivProjectFile* pDoc);
    // The page's type from the dialog's source choice (QxContentSource): a file by its
    // extension, a linkage name by the library entry it names (a bitmap
    // wins over a clip of the same name), typed text by the HTML check box.
    // A choice that fits no type leaves the type as it was.
    void TakeTypeOf(int mode, BOOL bHtml, CZivProjectFile* pDoc);
    // The label of the content type as the page lists show it.
    void GetContentTypeLabel(CString& label) const;

    // "$cp$" and the page's fields, or nothing and FALSE (with the trace
    // line "bad CContentPage pointer") when the page is not valid.
    BOOL Save(ZivOutStream& out) const;
    // Reads the fields after "$cp$"; "$wd$" and "$ht$" from file version 68.
    BOOL Load(ZivInStream& in, char* line);

    int m_nValid = 1;                 // integrity marker
    int m_bApplyTransition = 1;       // "$bt$"
    int m_nTransition = 0;            // "$nt$": index of the dialog's list
    int m_nContentType = kContentText;   // "$ct$"
    int m_nWidth = 0;                 // "$wd$": size of a SWF file shown
    int m_nHeight = 0;                // "$ht$"
    float m_fDuration = 3.0f;         // "$du$": seconds of the transition
    CString m_strContent;             // "$txm$": path, linkage name or text
};

// The linkage names a page can show, in library order: the exported
// library clips that are neither button nor component timelines, and the
// exported library bitmaps (class names in an ActionScript 3 movie).
void QxContentLinkNames(CZivProjectFile* pDoc, std::vector<CString>& clips, std::vector<CString>& bitmaps);
