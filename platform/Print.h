// Printing. CPrintDialog chooses the printer and the page range of a print
// job (the system's print dialog, or the default printer without asking);
// CPrinterDC is the device context of that printer, on which a view draws
// its pages. A job goes: StartDoc, then StartPage / drawing / EndPage for
// each page, then EndDoc (AbortDoc gives up).
//
// Besides a real printer the dialog can send the job to a file: a PDF file
// (a path ending in ".pdf") or one image file per page (a path ending in
// ".png": "name.png" gives "name-1.png", "name-2.png", ...), with a page of
// a given size in printer pixels at a given resolution.
//
// Tests: a responder (SetResponder) answers DoModal, and stands in for the
// preview window, instead of the system's windows: it may set the page
// range, the output file and the page size, and returns IDOK or IDCANCEL.
#pragma once

#include "platform/Collections.h"
#include "platform/DC.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>

class CWnd;
class QPrinter;
class QPainter;
class QImage;

// Flags of the print dialog.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_RETURNDC = 0x00000100;

class CPrinterDC;

class CPrintDialog
{
public:
    CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION,
                 CWnd* pParentWnd = nullptr);
    virtual ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // Shows the print dialog: IDOK with a printer and a range, or IDCANCEL.
    virtual INT_PTR DoModal();
    // Takes the default printer without asking; FALSE when there is none.
    BOOL GetDefaults();

    // The page range the dialog offers and the one chosen.
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;
    BOOL PrintAll() const { return !m_bRange; }
    BOOL PrintRange() const { return m_bRange; }
    int GetFromPage() const { return static_cast<int>(m_bRange ? m_nFromPage : m_nMinPage); }
    int GetToPage() const { return static_cast<int>(m_bRange ? m_nToPage : m_nMaxPage); }
    // Chooses pages nFrom..nTo (both within the offered range).
    void SetPageRange(UINT nFrom, UINT nTo);
    CString GetDeviceName() const;
    BOOL IsPrintSetupOnly() const { return m_bSetupOnly; }

    // Sends the job to a file instead of the printer: PDF or page images
    // by the extension. nWidth x nHeight printer pixels at nDpi per inch.
    void SetOutputFile(const CString& path);
    void SetPagePixels(int nWidth, int nHeight, int nDpi);
    const CString& GetOutputFile() const { return m_strOutputFile; }

    // The device context of the chosen printer (made by DoModal or
    // GetDefaults; null before), owned by the dialog.
    CPrinterDC* GetPrinterDC() const { return m_pDC.get(); }
    // Layer code: the printer of the dialog.
    QPrinter* GetPrinter() const { return m_pPrinter.get(); }
    // Layer code: makes the printer context on the printer as it now stands.
    BOOL MakePrinterDC();

    using Responder = std::function<INT_PTR(CPrintDialog& dialog)>;
    // Installs a responder (or none); answers the previous one.
    static Responder SetResponder(Responder responder);
    // Whether a responder is installed.
    static BOOL HasResponder();
    // Layer code: the responder's answer for this dialog.
    INT_PTR Respond();

private:
    void ApplyOutput();

    BOOL m_bSetupOnly;
    DWORD m_dwFlags;
    CWnd* m_pParent;
    BOOL m_bRange = FALSE;
    CString m_strOutputFile;
    int m_nPageWidth = 0, m_nPageHeight = 0, m_nPageDpi = 0;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<CPrinterDC> m_pDC;
};

// The device context of a printer page: copies (BitBlt) land on the page at
// printer pixels; the page's printable area is its size (GetDeviceCaps).
class CPrinterDC : public CDC
{
public:
    // On a printer (or PDF file); pPrinter must outlive the context.
    explicit CPrinterDC(QPrinter* pPrinter);
    // On page images of nWidth x nHeight pixels written to numbered files.
    CPrinterDC(const CString& imagePath, int nWidth, int nHeight, int nDpi);
    ~CPrinterDC() override;

    // The job: each answers a positive value on success and 0 or less on
    // failure, as the platform's calls do.
    int StartDoc(LPCTSTR lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) override;
    int GetDeviceCaps(int nIndex) const override;
    BOOL IsPrinting() const override { return TRUE; }

    // The number of pages ended so far in this job.
    int GetPagesPrinted() const { return m_nPagesEnded; }
    // The image files written (page images only).
    const CStringArray& GetPageFiles() const { return m_PageFiles; }

private:
    QPrinter* m_pPrinter = nullptr;
    std::unique_ptr<QPainter> m_pPainter;
    std::unique_ptr<QImage> m_pPage;
    CString m_strImagePath;
    int m_nWidth = 0, m_nHeight = 0, m_nDpi = 96;
    BOOL m_bInDoc = FALSE, m_bInPage = FALSE;
    int m_nPagesEnded = 0;
    CStringArray m_PageFiles;
};
