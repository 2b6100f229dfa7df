// CWindowsVersion: the version of the desktop platform the program was first
// written for, read once at program load, and the questions the program asks
// about it. On a system that is not that platform the query refuses: the
// record stays zero and every question answers code 0 or false.
#pragma once

#include "platform/String.h"
#include "platform/SystemInfo.h"

class CWindowsVersion
{
public:
    // Reads the system's version (see Read).
    CWindowsVersion();
    // Takes the given record as the system's answer (tests, and the reading).
    explicit CWindowsVersion(const OSVERSIONINFOEX& info);

    // Asks the system once; does nothing when the record was already read.
    void Read();

    int GetVersionCode() const;
    CString GetVersionName() const;
    int GetServicePack() const;
    bool IsXP() const;
    bool IsXPHome() const;
    bool IsXPProfessional() const;
    bool IsXPSP2() const;
    bool IsServer2003() const;
    bool IsNT5OrLater() const;
    bool IsXPOrLater() const;

private:
    bool IsNT() const { return m_bRead && m_info.dwPlatformId == VER_PLATFORM_WIN32_NT; }

    OSVERSIONINFOEX m_info;
    bool m_bRead = false;
};

// The program-wide version record.
extern CWindowsVersion g_WindowsVersion;
