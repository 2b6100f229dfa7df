// The project's catalogue of the names the player defines for ActionScript
// 3: each built-in class or package-level function of a flash.* package,
// mapped to its package. Names that came with version 10 of the player are
// in it only while the movie is exported for version 10 or later. The
// tables themselves are script/abc/ApiCatalog.cpp's.
#include "model/ZivProject.h"
#include "script/abc/ApiCatalog.h"

void CZivProject::BuildAS3Catalogue()
{
    m_AS3CatalogueVersion = QxAS3CatalogueVersion(GetSwfVersion());
    m_AS3ApiCatalogue.RemoveAll();
    m_AS3ApiCatalogue.InitHashTable(QxAS3CatalogueHashSize(m_AS3CatalogueVersion));
    QxForEachAS3CatalogueName(m_AS3CatalogueVersion, [this](const char* pszName, const char* pszPackage) {
        m_AS3ApiCatalogue.SetAt(pszName, pszPackage);
    });
}

void CZivProject::ClearAS3Catalogue()
{
    m_AS3ApiCatalogue.RemoveAll();
}

void CZivProject::UpdateAS3CatalogueForVersion()
{
    // Only a move across 9 and 10 changes the names; a move down to an
    // ActionScript 1/2 version keeps the catalogue as it is.
    const int version = GetSwfVersion();
    if ((m_AS3CatalogueVersion == 9 && version > 9) || (m_AS3CatalogueVersion > 9 && version == 9)) {
        ClearAS3Catalogue();
        BuildAS3Catalogue();
    }
}

BOOL CZivProject::LookupAS3Catalogue(const CString& name, CString& package) const
{
    CString found;
    if (m_AS3ApiCatalogue.IsEmpty()) {
        // A project whose catalogue was never built (a new document whose
        // version was never moved across 9 and 10) answers from the tables.
        BOOL bFound = FALSE;
        QxForEachAS3CatalogueName(QxAS3CatalogueVersion(m_nSwfVersion),
                                  [&](const char* pszName, const char* pszPackage) {
                                      // The last of a name, as the built map keeps it.
                                      if (name == pszName) {
                                          found = pszPackage;
                                          bFound = TRUE;
                                      }
                                  });
        if (!bFound)
            return FALSE;
    } else if (!m_AS3ApiCatalogue.Lookup(name, found)) {
        return FALSE;
    }
    package = found;
    return TRUE;
}
