// The user's settings store, standing in for the registry of the user
// (HKEY_CURRENT_USER). A key "Software\<Name>\<Sub>..." lives in the settings
// file ~/.config/<Maker>/<Name>.conf (the maker is "Tarnwell"), its subkeys
// as groups inside the file.
//
// Values are typed as in the registry: a 32-bit number, a text, or a list of
// texts. The type is kept in the file as a group of its own per type
// ("REG_DWORD", "REG_SZ", "REG_MULTI_SZ"), so that a value read with another
// type than it was written with reads as absent, and the file stays readable
// and editable by hand:
//
//     [REG_DWORD]
//     nFrameRate=16
//     [REG_SZ]
//     ScriptFontName=Arial
//
// A number may be written in the file in decimal or as 0x-prefixed
// hexadecimal; a text that is no number reads as absent.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

// Root keys. Only the current user's exists here; operations on any other
// root fail.
typedef UINT_PTR HKEY;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

namespace Settings {

// The maker's folder under the user's configuration folder.
constexpr const char* MakerName = "Tarnwell";

// The settings file of a key path ("Software\Quillaxon" gives
// <config>/Tarnwell/Quillaxon.conf); empty for a path without a name.
CString FileOfKey(const CString& keyPath);

// The type a value is stored with, or REG_NONE when the key or value is
// missing (or the root is not the current user's).
DWORD ValueType(HKEY root, const CString& keyPath, const CString& name);

// Reads a value of the given type; false when it is missing, has another
// type, or (for a list) holds no text.
bool ReadDword(HKEY root, const CString& keyPath, const CString& name, DWORD& value);
bool ReadString(HKEY root, const CString& keyPath, const CString& name, CString& value);
bool ReadStringList(HKEY root, const CString& keyPath, const CString& name, CStringArray& values);

// Writes a value (a value of the same name and another type is replaced);
// false when the file cannot be written.
bool WriteDword(HKEY root, const CString& keyPath, const CString& name, DWORD value);
bool WriteString(HKEY root, const CString& keyPath, const CString& name, const CString& value);
bool WriteStringList(HKEY root, const CString& keyPath, const CString& name, const CStringArray& values);

// Removes a value of any type; true when it is gone (or was not there).
bool DeleteValue(HKEY root, const CString& keyPath, const CString& name);

// While a batch of a key's file exists, the writes to that file are kept and
// written together when the batch ends (one rewrite of the file instead of
// one a value). Commit answers whether the file could be written.
class Batch
{
public:
    Batch(HKEY root, const CString& keyPath);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    bool Commit();

private:
    CString m_strFile;
    bool m_bActive = false;
};

} // namespace Settings
