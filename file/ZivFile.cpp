#include "file/ZivFile.h"

#include "app/ZivDoc.h"
#include "effects/Preloader.h"
#include "file/EditFile.h"
#include "file/HsBuffer.h"
#include "file/OpenFile.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/Skeleton.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <type_traits>
#include <utility>

long long CZivFile::s_nMaxExpandedSize = 1LL << 30;

namespace {

// The header items in their order: tag, long form, least version, the name
// its message gives, and the range of its value: what the program lets the
// author set (the frame rate up to what the preferences and the SWF format
// take). A value outside it is no file of the program's and would overflow
// the arithmetic of the stage, the timing and the export.
struct HeaderItem
{
    enum Field { Width, Height, FrameRate, Background, TraceImage, ImageX, ImageY, Quality, SoundQuality, SoundBits,
                 DefaultTweens };
    Field field;
    const char* tag;
    const char* longTag;
    int version;
    const char* shown;
    long long least;
    long long most;
};

constexpr long long kAnyInt = 1LL << 32;
// How far the trace image may lie from the stage: far beyond any screen,
// well within the arithmetic that places it.
constexpr long long kMaxImageOffset = 1000000;

const HeaderItem kHeader[] = {
    {HeaderItem::Width, "$mw$", "$moviewidth$", 0, "$mw$", 1, 2880},
    {HeaderItem::Height, "$mh$", "$movieheight$", 0, "$mh$", 1, 2880},
    {HeaderItem::FrameRate, "$fr$", "$framerate$", 0, "$framerate$", 1, 255},
    {HeaderItem::Background, "$bgc$", "$bgcolor$", 0, "$bgcolor$", -kAnyInt, kAnyInt},
    {HeaderItem::TraceImage, "$jpeg$", nullptr, 3, "$jpeg$", 0, 0},
    {HeaderItem::ImageX, "$xi$", "$ximage$", 4, "$ximage$", -kMaxImageOffset, kMaxImageOffset},
    {HeaderItem::ImageY, "$yi$", "$yimage$", 4, "$yimage$", -kMaxImageOffset, kMaxImageOffset},
    {HeaderItem::Quality, "$q$", "$quality$", 6, "$quality$", 0, 100},
    {HeaderItem::SoundQuality, "$sq$", nullptr, 8, "$sq$", 0, 100},
    {HeaderItem::SoundBits, "$sb$", nullptr, 16, "$sb$", -kAnyInt, kAnyInt},
    {HeaderItem::DefaultTweens, "$dt$", "$defaulttweens$", 0, "$defaulttweens$", 0, 10000},
};

} // namespace

CZivFile::CZivFile(CZivDoc* pDoc, const CString& path)
    : m_pDoc(pDoc), m_strPath(path), m_pMovie(pDoc ? pDoc->GetCurrentMovie() : nullptr),
      m_pMovieHolder(pDoc ? pDoc->GetCurrentMovieHolder() : nullptr),
      m_Line(std::make_unique_for_overwrite<char[]>(kZivLineBufferSize))
{
    m_Line[0] = '\0';
}

CZivFile::~CZivFile() = default;

void CZivFile::RestoreCurrentMovie()
{
    if (m_pDoc)
        CCurrentMovieSaver(m_pDoc).SetMovie(m_pMovieHolder);
}

int CZivFile::ExpandInto(const CString& source, std::ostream& out, const CString& writeFailed)
{
    CHsBuffer buffer(kZivGzBufferSize);
    if (!buffer.IsValid()) {
        AfxMessageBox("Out of memory");
        return 0;
    }
    CGzFile gz;
    if (!gz.Open(source, "rb")) {
        AfxMessageBox("Unable to open zlib file in CZivDoc::OnOpen\r\n" + source);
        return 0;
    }
    // A failure names the file and what failed: reading the compressed
    // data, or writing its expanded copy.
    const CString readFailed = "Unable to expand data using gzread\r\n" + source;
    long long total = 0;
    for (;;) {
        const int count = gz.Read(buffer.GetData(), static_cast<unsigned>(buffer.GetSize()));
        total += count > 0 ? count : 0;
        // A damaged stream, or more than a project can be.
        if (count < 0 || total > s_nMaxExpandedSize) {
            AfxMessageBox(readFailed);
            return 0;
        }
        if (!out.write(reinterpret_cast<char*>(buffer.GetData()), count)) {
            AfxMessageBox(writeFailed);
            return 0;
        }
        if (count < buffer.GetSize())
            break;
    }
    gz.Close();
    return 1;
}

int CZivFile::Expand(CString& path)
{
    const CString folder = UserFolders::TempFolder();
    const CString temp = folder + "/~temp.ziv";
    SafeFile::CAtomicFile out;
    if (folder.IsEmpty() || !out.Open(temp)) {
        CString text;
        text.Format("CZivFile: unable to open for writing file\r\n%s\r\nError number = %d", static_cast<LPCTSTR>(temp),
                    errno);
        AfxMessageBox(text);
        return 0;
    }
    const CString writeFailed = "CZivFile: unable to write the expanded copy\r\n" + temp + "\r\nof\r\n" + m_strPath;
    if (!ExpandInto(m_strPath, out.Stream(), writeFailed))
        return 0;
    // The expanded copy is read once, now: it need not reach the disk. The
    // former copy (of the project opened before) goes first: a file put in
    // place of another one has its data written out at once by the file
    // system, which costs more than the rest of the copy's writing, while
    // one put under a free name stays in memory.
    SafeFile::Remove(temp);
    if (!out.Commit(false)) {
        AfxMessageBox(writeFailed);
        return 0;
    }
    path = temp;
    return 1;
}

int CZivFile::Recognise(const CString& path, SafeFile::CInputFile& file)
{
    char head[9] = {};
    if (!file.Open(path)) {
        const int error = errno;
        AfxMessageBox("Unable to open sFile in CZivDoc before expansion\r\n" + path);
        CString text;
        text.Format("Error number = %d", error);
        AfxMessageBox(text);
        return 0;
    }
    const int read = file.ReadHead(head, sizeof(head));
    if ((read >= 3 && std::memcmp(head, "$v$", 3) == 0) || (read >= 9 && std::memcmp(head, "$version$", 9) == 0))
        return 1;
    if (read >= 3 && static_cast<unsigned char>(head[0]) == 0x1F && static_cast<unsigned char>(head[1]) == 0x8B
        && head[2] == 0x08)
        return 2;
    AfxMessageBox(QxLoadText(3652) + "\r\n" + path);
    return 0;
}

int CZivFile::ReadWhole(const CString& path, std::string& content)
{
    content.clear();
    SafeFile::CInputFile file;
    const int kind = Recognise(path, file);
    if (kind == 0)
        return 0;
    std::ostringstream text;
    if (kind == 2) {
        file.Close();
        if (!ExpandInto(path, text, "Out of memory"))
            return 0;
    } else if (!(text << file.Stream().rdbuf())) {
        AfxMessageBox(QxLoadText(2038) + " " + path);
        return 0;
    }
    content = std::move(text).str();
    return 1;
}

int CZivFile::Open()
{
    if (!m_pDoc)
        return 0;
    // Nothing of an earlier read (its line count, the class it was in)
    // may reach the messages about this file.
    m_pDoc->m_FileLineNumber = 0;
    m_pDoc->m_LoadingClass.Empty();
    m_bParsing = 0;
    int ok = 0;
    try {
        ok = OpenAndRead();
    } catch (const std::bad_alloc&) {
        // Counts that passed every check can still ask for more memory than
        // there is: the read ends as a damaged file's does.
        AfxMessageBox("Out of memory while reading the file\r\n" + m_strPath);
        ok = 0;
    }
    if (!ok)
        RestoreCurrentMovie();
    m_pReadPreloader.reset();
    m_pReadJQueryScript.reset();
    return ok;
}

namespace {

// The innermost content held on this thread.
thread_local CZivFile::CHeldContent* t_pHeldContent = nullptr;

} // namespace

CZivFile::CHeldContent::CHeldContent(const CString& path) : m_strPath(path), m_pOuter(t_pHeldContent)
{
    m_bHeld = ReadWhole(path, m_Content) ? TRUE : FALSE;
    t_pHeldContent = this;
}

CZivFile::CHeldContent::~CHeldContent()
{
    // Holders usually end innermost first; one that ends earlier is taken
    // out of the chain where it stands.
    if (t_pHeldContent == this) {
        t_pHeldContent = m_pOuter;
        return;
    }
    for (CHeldContent* p = t_pHeldContent; p; p = p->m_pOuter) {
        if (p->m_pOuter == this) {
            p->m_pOuter = m_pOuter;
            return;
        }
    }
}

BOOL CZivFile::CHeldContent::IsHeldFor(const CString& path)
{
    for (const CHeldContent* p = t_pHeldContent; p; p = p->m_pOuter)
        if (p->m_bHeld && p->m_strPath == path)
            return TRUE;
    return FALSE;
}

int CZivFile::OpenAndRead()
{
    SafeFile::CInputFile file;
    // Made only for content held in memory: a stream costs more to make
    // than a small project takes to read.
    std::optional<std::istringstream> held;
    std::istream* pSource = nullptr;
    CString path = m_strPath;
    const CHeldContent* pHeld = t_pHeldContent;
    while (pHeld && !(pHeld->m_bHeld && pHeld->m_strPath == m_strPath))
        pHeld = pHeld->m_pOuter;
    if (pHeld) {
        held.emplace(pHeld->m_Content);
        pSource = &*held;
        m_nStreamSize = static_cast<long long>(pHeld->m_Content.size());
    } else {
        // The project is opened once: its first bytes tell its kind, and a
        // plain one is read from there. A compressed one is read from its
        // expanded copy.
        const int kind = Recognise(m_strPath, file);
        if (kind == 0)
            return 0;
        if (kind == 2) {
            file.Close();
            if (!Expand(path))
                return 0;
            if (!file.Open(path)) {
                AfxMessageBox(QxLoadText(2038) + " " + path);
                return 0;
            }
        }
        pSource = &file.Stream();
        m_nStreamSize = file.Size();
    }
    // Every count of this read, in the reader and in the records' own
    // readers, reserves from one budget; a read inside this one (the
    // components project) has its own, and this one's comes back after it.
    struct BudgetScope
    {
        ZivRecordContext& context;
        long long former;
        BudgetScope(ZivRecordContext& c, long long budget) : context(c), former(c.m_nSlotBudget)
        {
            context.m_nSlotBudget = budget;
        }
        ~BudgetScope() { context.m_nSlotBudget = former; }
    } budget(*m_pDoc, MaxCount());
    if (IsOpenFile()) {
        // The files that the project refers to (sounds, bitmaps) are looked
        // for while it is read, relative to the project's own folder.
        const int slash = std::max(m_strPath.ReverseFind('/'), m_strPath.ReverseFind('\\'));
        if (slash >= 0)
            m_pDoc->m_strProjectFolder = m_strPath.Left(slash + 1);
    }
    ZivInStream in(*pSource, *m_pDoc, m_nStreamSize);
    m_pDoc->m_bOldBones = 0;
    m_bParsing = 1;
    int ok = ReadHeader(in) && ReadBody(in);
    if (m_pDoc->m_bOldBones)
        m_pDoc->m_bOldBonesFlag = 1;
    // An opened project brings its own preloader and page script, or none;
    // a failed read leaves the document's.
    if (ok && IsOpenFile()) {
        m_pDoc->SetPreloader(m_pReadPreloader.release());
        m_pDoc->SetJQueryScript(m_pReadJQueryScript.release());
    }
    return ok;
}

bool CZivFile::TakeSlots(long long n)
{
    return m_pDoc->TakeSlots(n);
}

int CZivFile::ReadHeader(ZivInStream& in)
{
    CZivDoc& doc = *m_pDoc;
    char* line = m_Line.get();
    doc.m_FileLineNumber = 0;
    doc.m_LoadingClass = "CZivDoc";
    in.ReadLine(line, kZivLineLimit);
    if (std::strcmp(line, "$v$") != 0 && std::strcmp(line, "$version$") != 0) {
        AfxMessageBox(QxLoadText(2586));
        return 0;
    }
    doc.m_FileVersion = in.ReadInt(line, kZivLineLimit);
    if (doc.m_FileVersion > doc.m_nProjectFileVersion)
        AfxMessageBox(QxLoadText(2044));
    in.ReadLine(line, kZivLineLimit);
    if (std::strcmp(line, "$lang$") == 0) {
        in.ReadLine(line, kZivLineLimit);
        in.ReadLine(line, kZivLineLimit);
    }
    const bool apply = IsOpenFile() != 0;
    bool first = true;
    for (const HeaderItem& item : kHeader) {
        if (item.version > doc.m_FileVersion)
            continue;
        if (!first)
            in.ReadLine(line, kZivLineLimit);
        first = false;
        if (std::strcmp(line, item.tag) != 0 && !(item.longTag && std::strcmp(line, item.longTag) == 0)) {
            ZivTagStreamError::ExpectedTag(item.shown, "CZivDoc");
            return 0;
        }
        if (item.field == HeaderItem::TraceImage) {
            CString file = in.ReadText(line, kZivLineLimit);
            // Written relative to the project's folder where it could be;
            // the document keeps the full path.
            if (apply && !file.IsEmpty())
                doc.MakeAbsolutePath(file);
            if (apply)
                doc.m_strBackgroundImageFile = file;
            continue;
        }
        const int v = in.ReadInt(line, kZivLineLimit);
        if (v < item.least || v > item.most) {
            ZivTagStreamError::BadValue(item.shown, "CZivDoc");
            return 0;
        }
        switch (item.field) {
        case HeaderItem::Width:
            doc.m_FileMovieWidth = v;
            if (apply)
                doc.m_nMovieWidth = v;
            break;
        case HeaderItem::Height:
            doc.m_FileMovieHeight = v;
            if (apply)
                doc.m_nMovieHeight = v;
            break;
        case HeaderItem::Background:
            doc.m_FileBackgroundColor = static_cast<COLORREF>(v);
            if (apply)
                doc.m_crBackground = static_cast<COLORREF>(v);
            break;
        case HeaderItem::FrameRate:
            if (apply)
                doc.m_nFrameRate = v;
            break;
        case HeaderItem::ImageX:
            if (apply)
                doc.m_TraceImageX = doc.m_BackgroundImageOffset.x = v;
            break;
        case HeaderItem::ImageY:
            if (apply)
                doc.m_TraceImageY = doc.m_BackgroundImageOffset.y = v;
            break;
        case HeaderItem::Quality:
            if (apply)
                doc.m_Quality = doc.m_nBackgroundJpegQuality = v > 95 ? 95 : v;
            break;
        case HeaderItem::SoundQuality:
            if (apply)
                doc.m_JpegQuality = v;
            break;
        case HeaderItem::SoundBits:
            if (apply)
                doc.m_WavCompressionBits = v;
            break;
        case HeaderItem::DefaultTweens:
            if (apply)
                doc.m_nDefaultTweens = v;
            break;
        case HeaderItem::TraceImage:
            break;
        }
    }
    if (doc.m_FileVersion < 72)
        return ReadLegacyPreloader(in);
    return 1;
}

int CZivFile::ReadLegacyPreloader(ZivInStream& in)
{
    // Old files keep the preloader's settings in the header. Only a project
    // being opened takes them; every other reader reads them past.
    const int version = m_pDoc->m_FileVersion;
    const bool apply = IsOpenFile() != 0;
    char* line = m_Line.get();
    int percent = 100;
    bool on = false;
    int style = 0;
    CString file;
    CString message = QxLoadText(2255);   // "Loading"
    COLORREF textColor = 0;
    int fontSize = 10;
    BYTE charSet = 0;
    CString fontFace;
    int weight = 500;
    int italic = 0;
    int bar = 0;
    COLORREF barColor = 0;
    int barTransparency = 0;
    int barWidth = 80;
    int barHeight = 6;
    int barX = 0;
    int barY = 0;

    auto intItem = [&](const char* tag, auto& value) {
        if (!in.ExpectTag(line, tag))
            return false;
        const int v = in.ReadInt(line, kZivLineLimit);
        if (apply)
            value = static_cast<std::remove_reference_t<decltype(value)>>(v);
        return true;
    };
    auto textItem = [&](const char* tag, CString& value, bool bAsWritten = false) {
        if (!in.ExpectTag(line, tag))
            return false;
        CString v = bAsWritten ? in.ReadTextAsWritten(line, kZivLineLimit) : in.ReadText(line, kZivLineLimit);
        if (apply)
            value = v;
        return true;
    };

    m_pDoc->m_LoadingClass = "CZivDoc";
    if (version >= 10) {
        int loaded = 100;
        if (!intItem("$ldp$", loaded))
            return 0;
        // From version 12 on, 0 says there is no preloader; before, there
        // never was one.
        if (version >= 12) {
            on = loaded != 0;
            percent = loaded != 0 ? loaded : 100;
        } else {
            percent = loaded;
        }
    }
    if (version >= 17 && !intItem("$sty$", style))
        return 0;
    // Files before the style item knew only the text message.
    std::unique_ptr<CEffect> pPreloader;
    if (apply && on) {
        if (style == 0)
            pPreloader = std::make_unique<CTextPreloader>();
        else if (style == 1)
            pPreloader = std::make_unique<CZivFilePreloader>();
    }
    if (version >= 17) {
        if (!textItem("$pf$", file))
            return 0;
        if (pPreloader && pPreloader->IsZivFilePreloader() && !file.IsEmpty()) {
            if (pPreloader->CheckPreloaderFile(file, m_pDoc))
                m_pDoc->MakeAbsolutePath(file);
            else
                file = CZivFilePreloader::AskForPreloaderFile();
        }
    }
    if (version >= 10
        && (!textItem("$lds$", message, true) || !intItem("$ldc$", textColor) || !intItem("$ldz$", fontSize)))
        return 0;
    if (version >= 34) {
        m_pDoc->m_LoadingClass = "CZivFile";
        if (!in.ExpectTag(line, "$lcs$"))
            return 0;
        // The character set's value line may be missing: the next line is
        // then already the font name's tag.
        in.ReadLine(line, kZivLineLimit);
        if (std::strcmp(line, "$ltf$") != 0) {
            if (apply)
                charSet = static_cast<BYTE>(ZivAtoi(line));
            if (!in.ExpectTag(line, "$ltf$"))
                return 0;
        } else if (apply) {
            charSet = 0;
        }
        CString face = in.ReadTextAsWritten(line, kZivLineLimit);
        if (apply)
            fontFace = face;
        if (!intItem("$ltw$", weight) || !intItem("$lti$", italic))
            return 0;
        m_pDoc->m_LoadingClass = "CZivDoc";
    }
    // The message shows in the preloader's face: both are in the code page
    // of its character set.
    message = ZivTextFromCodePage(message, charSet);
    fontFace = ZivTextFromCodePage(fontFace, charSet);
    if (version >= 24) {
        // The switch decides whether its items follow in every reader.
        if (!in.ExpectTag(line, "$pb$"))
            return 0;
        const int hasBar = in.ReadInt(line, kZivLineLimit);
        if (apply)
            bar = hasBar;
        if (hasBar != 0
            && (!intItem("$pbc$", barColor) || !intItem("$pbt$", barTransparency) || !intItem("$pbw$", barWidth)
                || !intItem("$pbh$", barHeight) || !intItem("$pbx$", barX) || !intItem("$pby$", barY)))
            return 0;
    }

    if (!pPreloader)
        return 1;
    if (pPreloader->IsTextPreloader()) {
        pPreloader->SetTextPreloaderValues(percent, message, fontSize, textColor, fontFace, weight, italic, charSet,
                                           bar, barWidth, barHeight, barColor, barTransparency, barX, barY);
    } else if (!file.IsEmpty()) {
        pPreloader->SetZivFilePreloaderValues(percent, file, bar, barWidth, barHeight, barColor, barTransparency,
                                              barX, barY);
    } else {
        // A project-file preloader without its file is no preloader.
        return 1;
    }
    KeepReadPreloader(pPreloader.release());
    return 1;
}

// ---------------------------------------------------------------------------
// Context operations

int CZivFile::ParseKeyFrameDetails(ZivInStream& in)
{
    char line[kZivLineLimit];
    const int version = m_pDoc->m_FileVersion;
    struct Field { const char* tag; const char* longTag; const char* shown; int version; int limit; };
    const Field fields[] = {
        {"$n$", "$name$", "$name$", 0, kZivLineLimit},  {"$g$", "$group$", "$group$", 0, kZivLineLimit},
        {"$t$", "$ntweens$", "$t$", 0, kZivLineLimit},  {"$tu$", nullptr, "$tu$", 43, kZivLineLimit},
        {"$sl$", nullptr, "$sl$", 13, kZivLineLimit},   {"$ss$", nullptr, "$ss$", 39, kZivShortLineLimit},
        {"$nsh$", nullptr, "$nsh$", 35, kZivShortLineLimit},
    };
    for (const Field& f : fields) {
        if (version < f.version)
            continue;
        in.ReadLine(line, f.limit);
        if (std::strcmp(line, f.tag) != 0 && !(f.longTag && std::strcmp(line, f.longTag) == 0)) {
            ZivTagStreamError::ExpectedTag(f.shown, "ParseKeyFrameDetails");
            return 0;
        }
        in.ReadText(line, f.limit);
    }
    return 1;
}

int CZivFile::AddShapeToGroup(ShapeByFrame* pShape, CKeyFrame* pFrame)
{
    CShapeParent* pGroup = pShape ? pShape->GetGroupParent() : nullptr;
    if (!pGroup || !pFrame)
        return 0;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pEach = pFrame->GetShape(i);
        if (ShapeByFrame* pFound = pEach ? pEach->FindGroupOfParent(pGroup) : nullptr) {
            pFound->AddGroupMember(pShape);
            return 1;
        }
    }
    return 0;
}

int CZivFile::AddShape(ShapeByFrame* pShape, CKeyFrame* pFrame)
{
    return pFrame && pFrame->AddShape(pShape) ? 1 : 0;
}

void CZivFile::AddBoneToSkeleton(ShapeByFrame* pShape, CSkeleton* pSkeleton)
{
    if (pSkeleton)
        pSkeleton->AddBone(pShape);
}

void CZivFile::ReserveKeyFrames(int n)
{
    (void)n;
}

CKeyFrame* CZivFile::ReadKeyFrame(ZivInStream& in, int& ok)
{
    (void)in;
    ok = 1;
    return nullptr;
}

CKeyFrame* CZivFile::LoadKeyFrame(ZivInStream& in, int& ok, BOOL bAlternate)
{
    ok = 1;
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    if (bAlternate) {
        m_pDoc->AddAltKeyFrame(pFrame);
    } else if (CZivMovie* pMovie = m_pDoc->GetCurrentMovie()) {
        // Each movie's key frames fill its reserved entries in order: the
        // next one is looked for after the last one this read filled.
        int& nNext = m_KeyFrameFill[pMovie];
        nNext = pMovie->AddKeyFrameFrom(nNext, pFrame) + 1;
    } else {
        m_pDoc->AddKeyFrame(pFrame);
    }
    if (!pFrame->Load(in, m_pDoc)) {
        RestoreCurrentMovie();
        return nullptr;
    }
    // A frame-group index names a key frame read before this one; anything
    // else (a damaged file) leaves the frame ungrouped.
    return pFrame;
}

int COpenFile::ParseKeyFrameDetails(ZivInStream& in)
{
    (void)in;
    return 1;
}

void COpenFile::ReserveKeyFrames(int n)
{
    // Only grows the list: key frames already read are never dropped.
    if (m_pDoc && n > 0 && n > m_pDoc->GetKeyFrameCount())
        m_pDoc->SetKeyFrameArraySize(n);
}

CKeyFrame* COpenFile::ReadKeyFrame(ZivInStream& in, int& ok)
{
    return LoadKeyFrame(in, ok, 0);
}

CKeyFrame* CPreviewMovie::ReadKeyFrame(ZivInStream& in, int& ok)
{
    return LoadKeyFrame(in, ok, m_pDoc->GetCurrentMovie() == m_pMovie);
}

BOOL CIntermovieShapeEditFile::IntoClipboard() const
{
    return m_pDoc->GetCurrentMovie() == m_pMovie;
}

int CIntermovieShapeEditFile::AddShapeToGroup(ShapeByFrame* pShape, CKeyFrame* pFrame)
{
    if (!IntoClipboard())
        return CEditFile::AddShapeToGroup(pShape, pFrame);
    CShapeParent* pGroup = pShape ? pShape->GetGroupParent() : nullptr;
    if (!pGroup)
        return 0;
    for (int i = 0; i < m_pDoc->GetCopiedShapeCount(); ++i) {
        ShapeByFrame* pEach = m_pDoc->GetCopiedShape(i);
        if (ShapeByFrame* pFound = pEach ? pEach->FindGroupOfParent(pGroup) : nullptr) {
            pFound->AddGroupMember(pShape);
            return 1;
        }
    }
    return 0;
}

int CIntermovieShapeEditFile::AddShape(ShapeByFrame* pShape, CKeyFrame* pFrame)
{
    if (!IntoClipboard())
        return CEditFile::AddShape(pShape, pFrame);
    m_pDoc->AddCopiedShape(pShape);
    return 1;
}

CKeyFrame* CIntermovieShapeEditFile::ReadKeyFrame(ZivInStream& in, int& ok)
{
    if (IntoClipboard()) {
        ParseKeyFrameDetails(in);
        ok = 0;
        return nullptr;
    }
    return LoadKeyFrame(in, ok, 0);
}

CKeyFrame* CIntermovieFrameEditFile::ReadKeyFrame(ZivInStream& in, int& ok)
{
    if (m_pDoc->GetCurrentMovie() == m_pMovie) {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        m_pDoc->AddCopiedKeyFrame(pFrame);
        ParseKeyFrameDetails(in);
        ok = 1;
        return pFrame;
    }
    return LoadKeyFrame(in, ok, 0);
}

BOOL ZivHasExtension(const CString& path, LPCTSTR extension)
{
    const std::string& s = path.str();
    const size_t dot = s.find_last_of('.');
    if (dot == std::string::npos || s.size() - dot - 1 != 3 || std::strlen(extension) != 3)
        return 0;
    for (size_t i = 0; i < 3; ++i) {
        const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(s[dot + 1 + i])));
        const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(extension[i])));
        if (a != b)
            return 0;
    }
    return 1;
}
