/*
 * Runs a view's print job from the choice of printer to the last page, on a QPrinter or as one PNG
 * file a page. A CPrintInfo goes from the view's print commands to RunPrintJob; DoPreparePrinting
 * gives it a CPrintDialog, which settles printer and range and then makes the CPrinterDC that
 * PrintPages draws on. The context keeps a strict order: StartDoc, then StartPage and EndPage for
 * each page, then EndDoc or AbortDoc; calls out of turn return 0. A responder, shared by all print
 * dialogs, can answer in place of the real dialog.
 */
#include "platform/Print.h"
#include "platform/ModalGate.h"

#include "platform/Dib.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

CPrintDialog::Responder& TheResponder()
{
    static CPrintDialog::Responder responder;
    return responder;
}

QString Utf8(const CString& text)
{
    return QString::fromUtf8(text.GetString());
}

bool EndsWithNoCase(const CString& text, const char* suffix)
{
    return Utf8(text).endsWith(QString::fromLatin1(suffix), Qt::CaseInsensitive);
}

} // namespace

// ---------------------------------------------------------------------------
// CPrintDialog

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_bSetupOnly(bPrintSetupOnly), m_dwFlags(dwFlags), m_pParent(pParentWnd),
      m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

CPrintDialog::~CPrintDialog()
{
    // The context paints on the printer: it goes first.
    m_pDC.reset();
}

CPrintDialog::Responder CPrintDialog::SetResponder(Responder responder)
{
    Responder previous = std::move(TheResponder());
    TheResponder() = std::move(responder);
    return previous;
}

BOOL CPrintDialog::HasResponder()
{
    return TheResponder() ? TRUE : FALSE;
}

INT_PTR CPrintDialog::Respond()
{
    return TheResponder() ? TheResponder()(*this) : IDCANCEL;
}

// The inner std::max keeps the bounds in order, as std::clamp needs, when the last page is below
// the first. With pages 1 to 5, a range of 0 to 9 becomes 1 to 5, and 4 to 2 becomes 4 to 4.
void CPrintDialog::SetPageRange(UINT nFrom, UINT nTo)
{
    m_nFromPage = std::clamp(nFrom, m_nMinPage, std::max(m_nMinPage, m_nMaxPage));
    m_nToPage = std::clamp(nTo, m_nFromPage, std::max(m_nMinPage, m_nMaxPage));
    m_bRange = TRUE;
}

void CPrintDialog::SetOutputFile(const CString& path)
{
    m_strOutputFile = path;
}

// Negative values become 0, which counts as not given: ApplyOutput needs all three, while the PNG
// branch of MakePrinterDC fills in each missing one by itself.
void CPrintDialog::SetPagePixels(int nWidth, int nHeight, int nDpi)
{
    m_nPageWidth = std::max(0, nWidth);
    m_nPageHeight = std::max(0, nHeight);
    m_nPageDpi = std::max(0, nDpi);
}

CString CPrintDialog::GetDeviceName() const
{
    if (!m_strOutputFile.IsEmpty())
        return m_strOutputFile;
    return CString(m_pPrinter->printerName().toUtf8().constData());
}

void CPrintDialog::ApplyOutput()
{
    if (m_nPageWidth > 0 && m_nPageHeight > 0 && m_nPageDpi > 0) {
        m_pPrinter->setResolution(m_nPageDpi);
        // Qt takes the page size in inches: 1654 x 2339 pixels at 200 dpi make about 8.27 x 11.7.
        // Without margins the whole page can be drawn on.
        const QSizeF inches(static_cast<double>(m_nPageWidth) / m_nPageDpi,
                            static_cast<double>(m_nPageHeight) / m_nPageDpi);
        m_pPrinter->setFullPage(true);
        m_pPrinter->setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                              QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
    if (!m_strOutputFile.IsEmpty() && EndsWithNoCase(m_strOutputFile, ".pdf")) {
        m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
        m_pPrinter->setOutputFileName(Utf8(m_strOutputFile));
    }
}

BOOL CPrintDialog::MakePrinterDC()
{
    // An unfinished job on the old context is aborted by its destructor before the printer's
    // settings change, as Qt does not accept such changes while a job runs.
    m_pDC.reset();
    ApplyOutput();
    if (!m_strOutputFile.IsEmpty() && EndsWithNoCase(m_strOutputFile, ".png")) {
        // Page images: the size given, or A4 at 96 pixels per inch.
        const int dpi = m_nPageDpi > 0 ? m_nPageDpi : 96;
        const int w = m_nPageWidth > 0 ? m_nPageWidth : 794;
        const int h = m_nPageHeight > 0 ? m_nPageHeight : 1123;
        m_pDC = std::make_unique<CPrinterDC>(m_strOutputFile, w, h, dpi);
        return TRUE;
    }
    if (m_pPrinter->outputFormat() == QPrinter::PdfFormat && m_pPrinter->outputFileName().isEmpty())
        return FALSE; // no printer and no file
    m_pDC = std::make_unique<CPrinterDC>(m_pPrinter.get());
    return TRUE;
}

// With a responder its answer decides and no default printer is looked up. Otherwise a new
// QPrinter replaces the old one, to which a context made earlier still points, so MakePrinterDC
// has to follow.
BOOL CPrintDialog::GetDefaults()
{
    if (TheResponder())
        return Respond() == IDOK;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return FALSE;
    m_pPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return TRUE;
}

INT_PTR CPrintDialog::DoModal()
{
    if (!QxModalGatePass())
        return IDCANCEL;
    if (TheResponder())
        return Respond();
    QPrintDialog dialog(m_pPrinter.get(), m_pParent ? m_pParent->GetWidget() : nullptr);
    if (m_bSetupOnly)
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, (m_dwFlags & PD_NOSELECTION) == 0);
    dialog.setMinMax(static_cast<int>(m_nMinPage), static_cast<int>(std::max(m_nMinPage, m_nMaxPage)));
    dialog.setFromTo(static_cast<int>(m_nMinPage), static_cast<int>(std::max(m_nMinPage, m_nMaxPage)));
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // A range counts only with a first page above 0; otherwise one set earlier is dropped, and
    // CPrintInfo falls back to its full span of pages.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange && dialog.fromPage() > 0)
        SetPageRange(static_cast<UINT>(dialog.fromPage()), static_cast<UINT>(dialog.toPage()));
    else
        m_bRange = FALSE;
    return IDOK;
}

// ---------------------------------------------------------------------------
// CPrinterDC

CPrinterDC::CPrinterDC(QPrinter* pPrinter) : m_pPrinter(pPrinter)
{
}

CPrinterDC::CPrinterDC(const CString& imagePath, int nWidth, int nHeight, int nDpi)
    : m_strImagePath(imagePath), m_nWidth(std::max(1, nWidth)), m_nHeight(std::max(1, nHeight)),
      m_nDpi(std::max(1, nDpi))
{
}

CPrinterDC::~CPrinterDC()
{
    if (m_bInDoc)
        AbortDoc();
}

int CPrinterDC::GetDeviceCaps(int nIndex) const
{
    if (!m_pPrinter) {
        switch (nIndex) {
        case HORZRES: return m_nWidth;
        case VERTRES: return m_nHeight;
        case LOGPIXELSX:
        case LOGPIXELSY: return m_nDpi;
        default: return 0;
        }
    }
    const int dpi = m_pPrinter->resolution();
    const QRect area = m_pPrinter->pageLayout().paintRectPixels(dpi);
    switch (nIndex) {
    case HORZRES: return area.width();
    case VERTRES: return area.height();
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    default: return 0;
    }
}

int CPrinterDC::StartDoc(LPCTSTR lpszDocName)
{
    if (m_bInDoc)
        return 0;
    m_nPagesEnded = 0;
    m_PageFiles.RemoveAll();
    if (m_pPrinter) {
        m_pPrinter->setDocName(QString::fromUtf8(lpszDocName ? lpszDocName : ""));
        m_pPainter = std::make_unique<QPainter>();
        // One painter stays active over all pages of a printer job; if it cannot begin, the job
        // does not count as started and StartPage returns 0.
        if (!m_pPainter->begin(m_pPrinter)) {
            m_pPainter.reset();
            return 0;
        }
    }
    m_bInDoc = TRUE;
    return 1;
}

int CPrinterDC::StartPage()
{
    if (!m_bInDoc || m_bInPage)
        return 0;
    if (m_pPrinter) {
        // The printer's first page is there once the job has begun.
        if (m_nPagesEnded > 0 && !m_pPrinter->newPage())
            return 0;
    } else {
        m_pPage = std::make_unique<QImage>(m_nWidth, m_nHeight, QImage::Format_RGB32);
        if (m_pPage->isNull())
            return 0;
        m_pPage->fill(Qt::white);
        m_pPainter = std::make_unique<QPainter>();
        if (!m_pPainter->begin(m_pPage.get()))
            return 0;
    }
    m_bInPage = TRUE;
    return 1;
}

int CPrinterDC::EndPage()
{
    if (!m_bInPage)
        return 0;
    m_bInPage = FALSE;
    if (!m_pPrinter) {
        // The painter has to end before the image is saved and released, since a QPainter must not
        // outlive the device it paints on.
        m_pPainter->end();
        m_pPainter.reset();
        // "name.png" gives "name-1.png", "name-2.png", ...
        const QString path = Utf8(m_strImagePath);
        const QFileInfo info(path);
        // completeBaseName() strips only the last suffix, so page 2 of "out/a.b.png" becomes
        // "out/a.b-2.png". The number follows the pages ended so far, so a page that failed to
        // save does not use one up.
        const QString pagePath = info.path() + "/" + info.completeBaseName() + "-" +
                                 QString::number(m_nPagesEnded + 1) + "." + info.suffix();
        const bool bSaved = m_pPage->save(pagePath, "PNG");
        m_pPage.reset();
        if (!bSaved)
            return 0;
        m_PageFiles.Add(CString(pagePath.toUtf8().constData()));
    }
    ++m_nPagesEnded;
    return 1;
}

int CPrinterDC::EndDoc()
{
    if (!m_bInDoc)
        return 0;
    if (m_bInPage)
        EndPage();
    m_bInDoc = FALSE;
    // Ending the printer's painter finishes the job; with page images each page had its own
    // painter, ended in EndPage.
    if (m_pPrinter && m_pPainter) {
        const bool bEnded = m_pPainter->end();
        m_pPainter.reset();
        return bEnded ? 1 : 0;
    }
    return 1;
}

int CPrinterDC::AbortDoc()
{
    if (!m_bInDoc)
        return 0;
    m_bInDoc = FALSE;
    m_bInPage = FALSE;
    if (m_pPrinter)
        m_pPrinter->abort();
    if (m_pPainter && m_pPainter->isActive())
        m_pPainter->end();
    m_pPainter.reset();
    m_pPage.reset();
    return 1;
}

BOOL CPrinterDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (dwRop != SRCCOPY || !pSrcDC || !m_bInPage || !m_pPainter || !m_pPainter->isActive())
        return FALSE;
    const CDibSection* pSrc = pSrcDC->GetSelectedBitmap();
    if (!pSrc || !pSrc->GetBits())
        return FALSE;
    const QImage image(reinterpret_cast<const uchar*>(pSrc->GetBits()), pSrc->GetWidth(), pSrc->GetHeight(),
                       pSrc->GetWidth() * 4, QImage::Format_RGB32);
    // One source pixel a printer pixel, clipped to the source.
    const QRect from = QRect(xSrc, ySrc, nWidth, nHeight).intersected(image.rect());
    if (from.isEmpty())
        return TRUE;
    // The target moves by what was clipped on the left and top: xSrc -10, width 100 and x 50 leave
    // source columns 0 to 89 of a wide enough source, drawn from x 60.
    m_pPainter->drawImage(QPoint(x + (from.x() - xSrc), y + (from.y() - ySrc)), image, from);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The print job of a view

CPrintInfo::CPrintInfo() = default;

// The dialog belongs to this object: one that a view sets itself must come from new and must not
// be deleted elsewhere.
CPrintInfo::~CPrintInfo()
{
    delete m_pPD;
}

// The dialog's range is clamped again, to this object's own limits, as the view can change those
// after the dialog has closed.
UINT CPrintInfo::GetFromPage() const
{
    const UINT nMax = std::max(m_nMinPage, m_nMaxPage);
    if (m_pPD && m_pPD->PrintRange())
        return std::clamp(static_cast<UINT>(m_pPD->GetFromPage()), m_nMinPage, nMax);
    return m_nMinPage;
}

UINT CPrintInfo::GetToPage() const
{
    const UINT nMax = std::max(m_nMinPage, m_nMaxPage);
    if (m_pPD && m_pPD->PrintRange())
        return std::clamp(static_cast<UINT>(m_pPD->GetToPage()), m_nMinPage, nMax);
    return nMax;
}

namespace {

// The pages of the job on the context: begin, every page, end.
void PrintPages(CView* pView, CPrinterDC* pDC, CPrintInfo& info)
{
    CString title;
    if (CDocument* pDoc = pView->GetDocument())
        title = pDoc->GetTitle();
    if (title.IsEmpty())
        title = AfxGetAppName();
    // Neither OnBeginPrinting nor OnEndPrinting is called for a job that did not start; once it
    // has, both are, even when a page fails.
    if (pDC->StartDoc(title) <= 0) {
        AfxMessageBox("The document could not be printed.");
        return;
    }
    pView->OnBeginPrinting(pDC, &info);
    BOOL bFailed = FALSE;
    // The last page is asked for again on each pass, so a view that changes m_nMaxPage while
    // printing can move the end of the loop.
    for (UINT nPage = info.GetFromPage(); nPage <= info.GetToPage(); ++nPage) {
        info.m_nCurPage = nPage;
        pView->OnPrepareDC(pDC, &info);
        // The view can end the job early by clearing the flag in OnPrepareDC; that comes before
        // StartPage, so no blank page is added, and the job still ends through EndDoc.
        if (!info.m_bContinuePrinting)
            break;
        if (pDC->StartPage() <= 0) {
            bFailed = TRUE;
            break;
        }
        info.m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pView->OnPrint(pDC, &info);
        if (pDC->EndPage() <= 0) {
            bFailed = TRUE;
            break;
        }
    }
    pView->OnEndPrinting(pDC, &info);
    if (bFailed) {
        pDC->AbortDoc();
        AfxMessageBox("The document could not be printed.");
    } else if (pDC->EndDoc() <= 0) {
        AfxMessageBox("The document could not be printed.");
    }
}

void RunPrintJob(CView* pView, CPrintInfo& info)
{
    if (!pView->OnPreparePrinting(&info))
        return;
    CPrinterDC* pDC = info.m_pPD ? info.m_pPD->GetPrinterDC() : nullptr;
    if (!pDC)
        return;
    // A responder also replaces the preview window: the pages then go straight to the context that
    // MakePrinterDC made.
    if (info.m_bPreview && !CPrintDialog::HasResponder()) {
        if (!QxModalGatePass())
            return;
        // The preview window asks for the pages on its own printer.
        QPrintPreviewDialog preview(info.m_pPD->GetPrinter(), pView->GetWidget());
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* pPrinter) {
            CPrinterDC previewDC(pPrinter);
            // The preview may ask for the pages more than once, and an earlier run may have left
            // the flag cleared, which would stop this one before its first page.
            info.m_bContinuePrinting = TRUE;
            PrintPages(pView, &previewDC, info);
        });
        preview.exec();
        return;
    }
    PrintPages(pView, pDC, info);
}

} // namespace

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo)
        return FALSE;
    if (!pInfo->m_pPD)
        pInfo->m_pPD = new CPrintDialog(FALSE);
    CPrintDialog* pPD = pInfo->m_pPD;
    pPD->m_nMinPage = pInfo->m_nMinPage;
    pPD->m_nMaxPage = pInfo->m_nMaxPage;
    pPD->m_nFromPage = pInfo->m_nMinPage;
    pPD->m_nToPage = pInfo->m_nMaxPage;
    // Direct printing and preview take the default printer without showing a dialog; a preview
    // therefore needs one too.
    if (pInfo->m_bDirect || pInfo->m_bPreview) {
        if (!pPD->GetDefaults()) {
            // A responder's refusal is a cancel and not a lack of printers, so it brings no
            // message.
            if (!CPrintDialog::HasResponder())
                AfxMessageBox("No printer is available.");
            return FALSE;
        }
    } else if (pPD->DoModal() != IDOK) {
        return FALSE;
    }
    if (!pPD->MakePrinterDC()) {
        AfxMessageBox("No printer is available.");
        return FALSE;
    }
    return TRUE;
}

// The page number plays no part here, so a view with several pages draws the same on each unless
// it overrides this and looks at m_nCurPage.
void CView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/)
{
    OnDraw(pDC);
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    RunPrintJob(this, info);
}

void CView::OnFilePrintDirect()
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    RunPrintJob(this, info);
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    RunPrintJob(this, info);
}
