// CMediaPlayerStyle: one style (skin) of the media player component, read
// from its folder under the program's "Bin/media player" folder: its title,
// its load script, its options and size limits and its skin images. The
// document keeps the list of styles (CZivDoc::LoadMediaPlayerStyles).
//
// The catalogue files (of the styles and of the ActionScript 3 skins) are
// plain text lines of at most QX_CATALOGUE_LINE characters.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <functional>
#include <initializer_list>
#include <vector>

constexpr int QX_CATALOGUE_LINE = 2559;

// Reads the lines of a catalogue file (carriage returns removed). A line
// longer than the limit ends the reading: it is the last line handed over,
// cut to the limit, and bLastCut tells so. FALSE, after the message "Could
// not open the file" and the path, when the file cannot be opened.
BOOL QxReadCatalogueLines(const CString& path, std::vector<CString>& lines, bool& bLastCut);
// The lines of a script file joined with CR LF; each line is preceded by a
// line break only when text came before it (a cut last line is left out).
CString QxJoinCatalogueScript(const std::vector<CString>& lines, bool bLastCut);
// The number at the start of a value line (0 without leading digits).
int QxCatalogueNumber(const CString& line);
// A key of an info or size file and the field its value line goes to.
struct QxCatalogueKey
{
    const char* pszKey;
    int* pField;
};
// Reads the lines as key lines each followed by its value line into the
// fields of the keys; other lines are passed over. Reading the key
// pszFlagKey also sets *pFlag to 1 (when pFlag is given).
void QxReadCatalogueKeys(const std::vector<CString>& lines, std::initializer_list<QxCatalogueKey> keys,
                         int* pFlag = nullptr, const char* pszFlagKey = "");
// Calls fn with the name and path of every folder inside the folder.
void QxForEachCatalogueFolder(const CString& folder,
                              const std::function<void(const CString& name, const CString& path)>& fn);
// Whether a file name ends in exactly three letters after its last dot that
// are one of the image extensions gif, jpg, png (letter case ignored).
bool QxIsSkinImage(const CString& fileName);

class CMediaPlayerStyle : public CObject
{
    DECLARE_DYNAMIC(CMediaPlayerStyle)
public:
    explicit CMediaPlayerStyle(const CString& name) : m_strName(name) {}

    int GetFileCount() const { return m_Files.GetSize(); }
    void GetFile(int index, CString& out) const { out = m_Files[index]; }
    void AddFile(const CString& path) { m_Files.Add(path); }

    // Reads the style's folder: name.txt, load.as, info.txt and the images.
    void ReadFolder(const CString& folder);
    // The keys of an info.txt.
    void ReadInfo(const std::vector<CString>& lines);

    CStringArray m_Files;
    int m_bUsed = 0;
    int m_bPlaylist = 0;
    int m_bFrequencyData = 0;
    int m_bShadow = 0;
    int m_bSizeLimits = 0;
    int m_bDraggable = 0;
    int m_bArgb = 0;
    int m_nMedia = 3;
    int m_nColors = 0;
    int m_nMinWidth = 100, m_nMaxWidth = 600;
    int m_nMinHeight = 100, m_nMaxHeight = 400;
    CString m_strName;
    CString m_strTitle;
    CString m_strScript;
};

// A list of catalogue entries (styles, skins, component kinds) that owns
// them and deletes them when it goes.
template <class T>
class CCatalogueList : public CTypedPtrArray<CObArray, T*>
{
public:
    CCatalogueList() = default;
    CCatalogueList(const CCatalogueList&) = delete;
    CCatalogueList& operator=(const CCatalogueList&) = delete;
    ~CCatalogueList() { DeleteAll(); }
    // Deletes every entry, last first, and empties the list.
    void DeleteAll()
    {
        for (int i = this->GetSize() - 1; i >= 0; --i)
            delete this->GetAt(i);
        this->RemoveAll();
    }
    // The entry at the index, or null outside the list.
    T* GetSafe(int index) const { return index >= 0 && index < this->GetSize() ? this->GetAt(index) : nullptr; }
    // The first entry whose member field equals value, or null.
    T* FindFirst(CString T::*field, const CString& value) const
    {
        for (int i = 0; i < this->GetSize(); ++i)
            if (this->GetAt(i)->*field == value)
                return this->GetAt(i);
        return nullptr;
    }
};

// The document's list of styles.
class CMediaPlayerStyleList : public CCatalogueList<CMediaPlayerStyle>
{
};
