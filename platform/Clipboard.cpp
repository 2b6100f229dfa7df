/*
 * Implements global memory blocks on the C heap and, on top of them, a Windows-style clipboard
 * over Qt's. SetClipboardData keeps the program's block and publishes a copy of all its blocks as
 * one Qt data object; GetClipboardData returns the kept block, or builds a new one from what the
 * system clipboard holds. One shared state records who has the clipboard open, the blocks kept and
 * handed out, and the registered formats. Setting, getting and emptying need a successful
 * OpenClipboard first, while asking whether a format is available does not.
 */
#include "platform/Clipboard.h"

#include "platform/Wnd.h"
#include "platform/WndQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Global memory blocks: a header in front of the bytes; the handle points
// at the bytes.

namespace {

constexpr std::uint64_t kBlockMagic = 0x51584D454D424C4BULL;

// The alignment rounds the header's size up to a multiple of 16, so the bytes behind it keep a
// 16-byte alignment if the heap gave one.
struct alignas(16) BlockHeader
{
    std::uint64_t magic;
    size_t size;
    int lockCount;
    UINT flags;
};

// Steps back from the bytes to the header and accepts it only with the marker in place; the
// functions below treat a null answer as an invalid handle.
BlockHeader* HeaderOf(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    auto* pHeader = reinterpret_cast<BlockHeader*>(static_cast<char*>(hMem) - sizeof(BlockHeader));
    return pHeader->magic == kBlockMagic ? pHeader : nullptr;
}

HGLOBAL FreeBlock(HGLOBAL hMem)
{
    BlockHeader* pHeader = HeaderOf(hMem);
    if (!pHeader)
        return hMem;
    pHeader->magic = 0;
    std::free(pHeader);
    return nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes)
{
    // Without this test the sum could wrap round to a small number, and the block would be shorter
    // than the size written in its header.
    if (dwBytes > SIZE_MAX - sizeof(BlockHeader))
        return nullptr;
    // calloc zero-fills whatever the flags say; BlockOfBytes relies on that for its terminators. A
    // request for 0 bytes still yields a usable handle, as the header is there.
    void* pBlock = std::calloc(1, sizeof(BlockHeader) + dwBytes);
    if (!pBlock)
        return nullptr;
    auto* pHeader = static_cast<BlockHeader*>(pBlock);
    pHeader->magic = kBlockMagic;
    pHeader->size = dwBytes;
    pHeader->lockCount = 0;
    pHeader->flags = uFlags;
    return pHeader + 1;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    BlockHeader* pHeader = HeaderOf(hMem);
    if (!pHeader)
        return nullptr;
    ++pHeader->lockCount;
    return hMem;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    BlockHeader* pHeader = HeaderOf(hMem);
    if (!pHeader)
        return FALSE;
    // The count stops at 0. After two locks the first unlock answers TRUE and the second FALSE; an
    // invalid handle also answers FALSE.
    if (pHeader->lockCount > 0)
        --pHeader->lockCount;
    return pHeader->lockCount > 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    return FreeBlock(hMem);
}

size_t GlobalSize(HGLOBAL hMem)
{
    BlockHeader* pHeader = HeaderOf(hMem);
    return pHeader ? pHeader->size : 0;
}

// ---------------------------------------------------------------------------
// Clipboard

namespace {

struct ClipboardState
{
    // The blocks still held go with the state at exit.
    ~ClipboardState()
    {
        // Works on the members directly, because FreeOwned and FreeHandedOut go through State(),
        // whose object is being destroyed at this point.
        for (auto& [format, hMem] : owned)
            FreeBlock(hMem);
        for (HGLOBAL hMem : handedOut)
            FreeBlock(hMem);
    }

    // Kept apart from hOwner because a null owner may open the clipboard too.
    bool bOpen = false;
    HWND hOwner = nullptr;
    // The blocks the program put on the clipboard, by format.
    std::map<UINT, HGLOBAL> owned;
    // The data object that holds them on the system clipboard.
    const QMimeData* pPublished = nullptr;
    // Blocks made to answer GetClipboardData from the system clipboard.
    std::vector<HGLOBAL> handedOut;
    // Registered formats: id to name, lower-case name to id.
    std::map<UINT, std::string> names;
    std::map<std::string, UINT> ids;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

QClipboard* SystemClipboard()
{
    // Null without a GUI application object; the clipboard calls then answer failure.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Empty for an id that was not registered, text formats included, which callers use as their test.
// Percent encoding keeps the type well formed: a name "my format" ends in "my%20format".
QString MimeTypeOf(UINT uFormat)
{
    auto it = State().names.find(uFormat);
    if (it == State().names.end())
        return QString();
    return QStringLiteral("application/x-quillaxon-") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(it->second.c_str())));
}

void FreeOwned()
{
    for (auto& [format, hMem] : State().owned)
        GlobalFree(hMem);
    State().owned.clear();
}

void FreeHandedOut()
{
    for (HGLOBAL hMem : State().handedOut)
        GlobalFree(hMem);
    State().handedOut.clear();
}

// When another program has taken the clipboard, the program's blocks are gone.
void ForgetIfReplaced(QClipboard* pClipboard)
{
    // Qt owns the published object and may have deleted it, so the pointer is only compared and
    // not followed.
    if (State().pPublished && pClipboard->mimeData() != State().pPublished) {
        State().pPublished = nullptr;
        FreeOwned();
    }
}

QString TextOfBlock(UINT uFormat, HGLOBAL hMem)
{
    size_t nSize = GlobalSize(hMem);
    if (uFormat == CF_UNICODETEXT) {
        const auto* pText = static_cast<const char16_t*>(hMem);
        size_t n = 0;
        // Stops at the first zero or at the end of the block, so a block without a terminator is
        // not overrun. A 5-byte wide block holds at most 2 units.
        while (n < nSize / sizeof(char16_t) && pText[n])
            ++n;
        return QString::fromUtf16(pText, static_cast<qsizetype>(n));
    }
    const auto* pText = static_cast<const char*>(hMem);
    size_t n = 0;
    while (n < nSize && pText[n])
        ++n;
    return QString::fromUtf8(pText, static_cast<qsizetype>(n));
}

// Setting the clipboard replaces its whole contents, so the data object is rebuilt from all owned
// blocks each time. Qt takes ownership of it.
void Publish(QClipboard* pClipboard)
{
    auto* pMime = new QMimeData;
    // The wide text, when both are given, is the more faithful.
    for (UINT uFormat : {CF_TEXT, CF_UNICODETEXT}) {
        auto it = State().owned.find(uFormat);
        if (it != State().owned.end())
            pMime->setText(TextOfBlock(uFormat, it->second));
    }
    for (auto& [uFormat, hMem] : State().owned) {
        QString mimeType = MimeTypeOf(uFormat);
        // Text formats have no private type and are skipped here. Other blocks are copied at full
        // size, zero bytes included.
        if (!mimeType.isEmpty())
            pMime->setData(mimeType, QByteArray(static_cast<const char*>(hMem), static_cast<qsizetype>(GlobalSize(hMem))));
    }
    pClipboard->setMimeData(pMime);
    State().pPublished = pMime;
}

HGLOBAL BlockOfBytes(const QByteArray& bytes, size_t nTerminator)
{
    // The terminator is the zero-filled tail of the block: "ab" takes 3 bytes as CF_TEXT and 6 as
    // CF_UNICODETEXT.
    size_t nSize = static_cast<size_t>(bytes.size()) + nTerminator;
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (hMem && !bytes.isEmpty())
        std::memcpy(hMem, bytes.constData(), static_cast<size_t>(bytes.size()));
    return hMem;
}

} // namespace

BOOL OpenClipboard(HWND hWndNewOwner)
{
    if (!SystemClipboard())
        return FALSE;
    ClipboardState& state = State();
    // The same owner may open again, but opens are not counted: one close ends them all.
    if (state.bOpen)
        return state.hOwner == hWndNewOwner;
    // Blocks handed out earlier stay valid until this point, the next fresh opening.
    FreeHandedOut();
    state.bOpen = true;
    state.hOwner = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!State().bOpen)
        return FALSE;
    State().bOpen = false;
    State().hOwner = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    QClipboard* pClipboard = SystemClipboard();
    if (!State().bOpen || !pClipboard)
        return FALSE;
    FreeOwned();
    // Cleared before Qt drops the data object, so no later comparison uses a stale pointer.
    State().pPublished = nullptr;
    pClipboard->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    QClipboard* pClipboard = SystemClipboard();
    // Only live blocks can be handed over.
    if (!State().bOpen || !pClipboard || !GlobalLock(hMem))
        return nullptr;
    GlobalUnlock(hMem);
    // An unregistered format could not be published. On this and the failure above, the caller
    // still owns the block.
    if (uFormat != CF_TEXT && uFormat != CF_UNICODETEXT && MimeTypeOf(uFormat).isEmpty())
        return nullptr;
    // Must come before the new block is stored: otherwise blocks from before another program's
    // copy would be published again beside it.
    ForgetIfReplaced(pClipboard);
    HGLOBAL& hSlot = State().owned[uFormat];
    // Handing over the same block twice must not free it, as it is about to be stored again.
    if (hSlot && hSlot != hMem)
        GlobalFree(hSlot);
    hSlot = hMem;
    Publish(pClipboard);
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    QClipboard* pClipboard = SystemClipboard();
    if (!State().bOpen || !pClipboard)
        return nullptr;
    ForgetIfReplaced(pClipboard);
    auto it = State().owned.find(uFormat);
    // The program's own block is returned as it is. If it supplied just one text format, a request
    // for the other goes on to Qt's text and is converted there.
    if (it != State().owned.end())
        return it->second;
    const QMimeData* pMime = pClipboard->mimeData();
    if (!pMime)
        return nullptr;
    HGLOBAL hMem = nullptr;
    if (uFormat == CF_TEXT || uFormat == CF_UNICODETEXT) {
        if (!pMime->hasText())
            return nullptr;
        QString text = pMime->text();
        if (uFormat == CF_TEXT)
            hMem = BlockOfBytes(text.toUtf8(), 1);
        else
            hMem = BlockOfBytes(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2), 2);
    } else {
        QString mimeType = MimeTypeOf(uFormat);
        if (mimeType.isEmpty() || !pMime->hasFormat(mimeType))
            return nullptr;
        hMem = BlockOfBytes(pMime->data(mimeType), 0);
    }
    // The state keeps ownership, so the caller must not free the block. Each such call makes a new
    // one.
    if (hMem)
        State().handedOut.push_back(hMem);
    return hMem;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    QClipboard* pClipboard = SystemClipboard();
    if (!pClipboard)
        return FALSE;
    // Drops stale blocks first, so a format replaced by another program is not reported. The
    // lookups then follow the order of GetClipboardData.
    ForgetIfReplaced(pClipboard);
    if (State().owned.count(format))
        return TRUE;
    const QMimeData* pMime = pClipboard->mimeData();
    if (!pMime)
        return FALSE;
    if (format == CF_TEXT || format == CF_UNICODETEXT)
        return pMime->hasText();
    QString mimeType = MimeTypeOf(format);
    return !mimeType.isEmpty() && pMime->hasFormat(mimeType);
}

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat)
        return 0;
    std::string key = QxFromQString(QString::fromUtf8(lpszFormat).toLower()).str();
    ClipboardState& state = State();
    auto it = state.ids.find(key);
    if (it != state.ids.end())
        return it->second;
    // Entries are not removed, so the count gives a fresh id: 0xC000 for the first name, 0xC001
    // for the second. The id can differ between runs; the lower-case name is what the MIME type
    // carries.
    UINT id = static_cast<UINT>(0xC000 + state.ids.size());
    state.ids[key] = id;
    state.names[id] = key;
    return id;
}

BOOL CWnd::OpenClipboard()
{
    // The leading :: is needed, since the plain name would find this member function.
    return ::OpenClipboard(this);
}
