// The ActionScript 3 declaration nodes: import, use namespace, metadata
// ([Embed(...)] and other bracketed lists), package, class, interface and
// namespace. They compile to no code of their own; the class model reads
// them through the query operations of Cstmt. Each owns its name
// expression, metadata list or body.
#pragma once

#include "script/tree/Statements.h"

// import a.b.C;  (pPath: an identifier or a member access a.b.c)
class Cstmt_import : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_import)
public:
    const char* LabelText() const override { return "import"; }
    Cstmt_import(int nLine, Cexpr* pPath);
    ~Cstmt_import() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsImport() const override { return 1; }
    // flash.display.Sprite: the parts flash, display; the name Sprite.
    void GetImportNameParts(CStringArray& parts, CString& strName) const override;
    // The package parts appended to the text with "." between them.
    void GetImportPackage(CString& strPackage, CString& strName) const override;

    Cexpr* GetPath() const { return m_pPath; }

private:
    Cexpr* m_pPath;
};

// package a.b { body }  (pName null for the anonymous package; pBody may be null)
class Cstmt_package : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_package)
public:
    const char* LabelText() const override { return "package"; }
    Cstmt_package(int nLine, Cstmt_list* pBody, Cexpr* pName);
    ~Cstmt_package() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsPackage() const override { return 1; }
    int GetMemberCount() const override;
    Cstmt* GetMember(int nIndex) const override;
    void GetPackageNameParts(CStringArray& parts) const override;
    // The name of the first class or function declaration of the body.
    void GetMainDefinitionName(CString& strName) const override;

    Cstmt_list* GetBody() const { return m_pBody; }
    Cexpr* GetPackageName() const { return m_pName; }

private:
    Cstmt_list* m_pBody;
    Cexpr* m_pName;
};

// The base of a class and an interface: the name, attributes and base
// type they are declared with, and the body of their members. Shows its
// label, the name and the members below it.
class Cstmt_type : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_type)
public:
    ~Cstmt_type() override;

    void GetName(CString& strName) const override { strName = m_strName; }
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int GetMemberCount() const override;
    Cstmt* GetMember(int nIndex) const override;
    void GetBaseClass(CString& strName, CString& strPackage) const override;
    void GetAttributes(CString& strAttributes) const override { strAttributes = m_strAttributes; }

    Cstmt_list* GetBody() const { return m_pBody; }

    CString m_strName;
    CString m_strAttributes;
    CString m_strBaseName;
    CString m_strBaseQualifier;

protected:
    Cstmt_type(int nLine, int nKind, Cstmt_list* pBody, const CString& strName, const CString& strAttributes,
               const CString& strBaseName, const CString& strBaseQualifier);

private:
    Cstmt_list* m_pBody;
};

// attributes class Name extends Base implements I1, I2 { body }
class Cstmt_class : public Cstmt_type
{
    DECLARE_DYNAMIC(Cstmt_class)
public:
    const char* LabelText() const override { return "class"; }
    Cstmt_class(int nLine, Cstmt_list* pBody, const CString& strName, const CString& strAttributes,
                const CString& strBaseName, const CString& strBaseQualifier, const CStringArray& interfaceNames,
                const CStringArray& interfaceQualifiers);

    int IsClass() const override { return 1; }
    void GetInterfaceLists(CStringArray& names, CStringArray& packages) const override;
    // Owned by the body from then on; without a body nothing happens and
    // the statement stays the caller's.
    void InsertMember(int nIndex, Cstmt* pStatement) override;
    void ClearFileClassFlag() override { m_nFileClassFlag = 0; }
    void SetFileClassName(const CString& strName) override { m_strFileClassName = strName; }
    void SetFilePackageName(const CString& strName) override { m_strFilePackageName = strName; }

    int m_nFileClassFlag = 0;
    CString m_strFileClassName;
    CString m_strFilePackageName;
    CStringArray m_InterfaceNames;
    CStringArray m_InterfaceQualifiers;
};

// [Embed(source="pic.png")] and any other bracketed metadata: the list of
// its expression statements.
class Cstmt_embed : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_embed)
public:
    const char* LabelText() const override { return "embed"; }
    Cstmt_embed(int nLine, Cstmt_list* pArguments);
    ~Cstmt_embed() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsEmbed() const override { return 1; }
    void GetEmbedSource(CString& strSource) const override;
    void GetEmbedFontName(CString& strFontName) const override;

    Cstmt_list* GetArguments() const { return m_pArguments; }

private:
    // The value of the name = "string" argument; a bare string argument
    // answers itself when bBareStringAnswers, else ends the search empty.
    CString FindArgument(const char* pszName, bool bBareStringAnswers) const;
    Cstmt_list* m_pArguments;
};

// attributes interface Name extends Base { body }
class Cstmt_interface : public Cstmt_type
{
    DECLARE_DYNAMIC(Cstmt_interface)
public:
    const char* LabelText() const override { return "interface"; }
    Cstmt_interface(int nLine, Cstmt_list* pBody, const CString& strName, const CString& strAttributes,
                    const CString& strBaseName, const CString& strBaseQualifier,
                    const CStringArray& moreNames = CStringArray(),
                    const CStringArray& moreQualifiers = CStringArray());

    int IsInterface() const override { return 1; }
    // The interfaces extended after the first (the base).
    void GetInterfaceLists(CStringArray& names, CStringArray& packages) const override;

    CStringArray m_MoreNames;
    CStringArray m_MoreQualifiers;
};

// attributes namespace name = "value";
class Cstmt_namespace : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_namespace)
public:
    const char* LabelText() const override { return "namespace"; }
    Cstmt_namespace(int nLine, const CString& strName, const CString& strAttributes, const CString& strValue);

    void GetName(CString& strName) const override { strName = m_strName; }
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsNamespace() const override { return 1; }
    void GetAttributes(CString& strAttributes) const override { strAttributes = m_strAttributes; }
    void GetNamespaceValue(CString& strValue) const override { strValue = m_strValue; }

    CString m_strName;
    CString m_strAttributes;
    CString m_strValue;   // empty when none
};

// use namespace name;  (with the package that declares it)
class Cstmt_usenamespace : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_usenamespace)
public:
    const char* LabelText() const override { return "use namespace"; }
    Cstmt_usenamespace(int nLine, const CString& strName, const CString& strQualifier);

    int IsUseNamespace() const override { return 1; }
    void GetNamespaceUse(CString& strName, CString& strPackage) const override;

    CString m_strName;
    CString m_strQualifier;
};
