// CAS3ComponentSkin and CAS3ComponentInfo: the skins that the ready-made
// components of an ActionScript 3 movie draw themselves from, read from the
// folders under the program's "Bin/AS3/Skins" folder. A skin holds one
// entry per component kind it provides: the kind's set-up, import and event
// code, its size limits and its images. The document keeps the list of
// skins (CZivDoc::LoadAS3ComponentSkins).
#pragma once

#include "components/MediaPlayerStyle.h"

#include <vector>

class CAS3ComponentSkin;

class CAS3ComponentInfo : public CObject
{
    DECLARE_DYNAMIC(CAS3ComponentInfo)
public:
    CAS3ComponentInfo(const CString& component, CAS3ComponentSkin* pSkin) : m_strComponent(component), m_pSkin(pSkin) {}

    int GetImageCount() const { return m_Images.GetSize(); }
    void GetImage(int index, CString& out) const { out = m_Images[index]; }
    void AddImage(const CString& image) { m_Images.Add(image); }

    // Reads the kind's folder: setup.as, imports.as, events.as, size.txt and
    // imagelist.txt (other files are ignored).
    void ReadFolder(const CString& folder);

    int m_bSizeLimits = 0;
    int m_nMinWidth = 100, m_nMaxWidth = 600;
    int m_nMinHeight = 100, m_nMaxHeight = 400;
    CString m_strComponent;
    CString m_strSetup;
    CString m_strImports;
    CString m_strEvents;
    CStringArray m_Images;
    CAS3ComponentSkin* m_pSkin;
};

class CAS3ComponentSkin : public CObject
{
    DECLARE_DYNAMIC(CAS3ComponentSkin)
public:
    CAS3ComponentSkin(const CString& name, const CString& folder) : m_strName(name), m_strFolder(folder) {}
    ~CAS3ComponentSkin() override;

    int GetComponentInfoCount() const { return m_Components.GetSize(); }
    CAS3ComponentInfo* GetComponentInfo(int index) const;
    void AddComponentInfo(CAS3ComponentInfo* pInfo) { m_Components.Add(pInfo); }
    // The first entry of the kind (exact name), or null.
    CAS3ComponentInfo* FindComponentInfo(const CString& component) const;

    // Reads the skin's folder: name.txt, info.txt and the kinds' folders.
    void ReadFolder(const CString& folder);
    void ReadInfo(const std::vector<CString>& lines);

    CCatalogueList<CAS3ComponentInfo> m_Components;
    int m_bPlaylist = 0;
    int m_bFrequencyData = 0;
    int m_bShadow = 0;
    int m_bDraggable = 0;
    int m_bArgb = 0;
    int m_nMedia = 3;
    int m_nColors = 0;
    int m_nFlashVersion = 9;
    CString m_strName;
    CString m_strTitle;
    CString m_strFolder;
};

// The document's list of skins.
class CAS3ComponentSkinList : public CCatalogueList<CAS3ComponentSkin>
{
};

class CZivMovie;
class CZivProject;

// One image that a component of a movie takes from its skin: its file in
// the skin's folder, the skin and the class that embeds it (the file name
// with every "." made "_", in the package "qx.skins." + the skin).
struct QxSkinImage
{
    CString path;
    CString skin;
    CString className;
};

// The images that the kind takes from its skin, in list order: only plain
// file names of the skin's own folder are taken (a name with a folder part,
// "..", or one that makes no class name is passed over), and none from a
// skin whose key is no package name.
std::vector<QxSkinImage> QxSkinImagesOf(const CAS3ComponentSkin& skin, const CAS3ComponentInfo& info);

// The images that the version-9 components and the scroll bars of text
// fields of the movies (and of the clips in them) take from their skins'
// image lists, each file once, in the order met. A component whose skin is
// not installed takes the images of "Azure", as its class does. Only plain
// file names of the skin's own folder are taken: a name with a folder
// part, "..", or one that makes no class name is passed over, and so is a
// skin whose key is no package name.
std::vector<QxSkinImage> QxCollectSkinImages(const CZivProject& project, const std::vector<CZivMovie*>& movies);
