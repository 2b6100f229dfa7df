/*
 * Asks the system for its version while the program's static objects are built, then turns the
 * stored numbers into a product code, a name, a service pack number and yes/no answers. The name
 * and the XP tests go through GetVersionCode, where 0 means unknown. The remaining tests compare
 * the raw major and minor numbers, so the "or later" ones also accept releases that have no code
 * here.
 */
#include "app/WindowsVersion.h"

#include <cstring>

CWindowsVersion g_WindowsVersion;

namespace {

constexpr WORD VER_SUITE_PERSONAL = 0x0200;
constexpr BYTE VER_NT_WORKSTATION = 1;

struct VersionName
{
    int code;
    const char* name;
};

const VersionName kNames[] = {
    {1, "Windows 95"},        {2, "Windows 95 SP1"},    {3, "Windows 95 OSR2"},
    {4, "Windows 98"},        {5, "Windows 98 SP1"},    {6, "Windows 98 SE"},
    {7, "Windows ME"},        {101, "Windows NT 3.51"}, {102, "Windows NT 4"},
    {103, "Windows 2000"},    {104, "Windows XP"},      {105, "Windows Server 2003"},
    {201, "Windows CE"},
};

} // namespace

CWindowsVersion::CWindowsVersion()
{
    Read();
}

CWindowsVersion::CWindowsVersion(const OSVERSIONINFOEX& info) : m_info(info), m_bRead(true) {}

void CWindowsVersion::Read()
{
    if (m_bRead)
        return;
    m_info = OSVERSIONINFOEX();
    // GetVersionEx looks at this size to decide which form of the record to fill; 148 is the short
    // form, without suite mask and product type.
    m_info.dwOSVersionInfoSize = 148;
    if (!GetVersionEx(&m_info)) {
        // m_bRead stays false here, so the version code is 0 and a later Read asks again.
        m_info = OSVERSIONINFOEX();
        return;
    }
    m_bRead = true;
    if (m_info.dwPlatformId == VER_PLATFORM_WIN32_NT && m_info.dwMajorVersion > 4) {
        // The longer form goes into a separate record, so a refusal keeps the short answer. Suite
        // mask and product type are then zero, and an XP system counts as neither Home nor
        // Professional.
        OSVERSIONINFOEX extended;
        extended.dwOSVersionInfoSize = 156;
        if (GetVersionEx(&extended))
            m_info = extended;
    }
}

int CWindowsVersion::GetVersionCode() const
{
    if (!m_bRead)
        return 0;
    const DWORD major = m_info.dwMajorVersion;
    const DWORD minor = m_info.dwMinorVersion;
    // Windows 9x repeats major and minor in the high word: 0x040A07CE must become 1998 to match
    // code 4 below.
    const DWORD build = m_info.dwBuildNumber & 0xFFFF;
    switch (m_info.dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
        if (major != 4)
            return 0;
        if (minor < 10) {
            if (build == 950)
                return 1;
            if (build >= 951 && build <= 1080)
                return 2;
            if (build > 1080)
                return 3;
            return 0;
        }
        if (minor == 10) {
            if (build == 1998)
                return 4;
            if (build >= 1999 && build <= 2182)
                return 5;
            if (build >= 2183)
                return 6;
            return 0;
        }
        return minor == 90 ? 7 : 0;
    case VER_PLATFORM_WIN32_NT:
        if (major == 3 && minor == 51)
            return 101;
        if (major == 4 && minor == 0)
            return 102;
        // Minor 0, 1 and 2 give 103, 104 and 105, so these codes must stay consecutive in kNames.
        if (major == 5 && minor <= 2)
            return static_cast<int>(103 + minor);
        return 0;
    case VER_PLATFORM_WIN32_CE:
        return 201;
    default:
        return 0;
    }
}

CString CWindowsVersion::GetVersionName() const
{
    const int code = GetVersionCode();
    for (const VersionName& entry : kNames) {
        if (entry.code == code)
            return entry.name;
    }
    return "unknown Windows version";
}

int CWindowsVersion::GetServicePack() const
{
    // Takes the first run of digits: "Service Pack 2" gives 2, and a text without digits gives 0.
    const char* text = m_info.szCSDVersion;
    const size_t length = strnlen(text, sizeof(m_info.szCSDVersion));
    size_t i = 0;
    while (i < length && !(text[i] >= '0' && text[i] <= '9'))
        ++i;
    int number = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Stopping before the multiplication keeps the number at 1000009 or less, within an int.
        if (number > 100000)
            break;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

bool CWindowsVersion::IsXP() const
{
    return GetVersionCode() == 104;
}

bool CWindowsVersion::IsXPHome() const
{
    return IsXP() && (m_info.wSuiteMask & VER_SUITE_PERSONAL) != 0;
}

bool CWindowsVersion::IsXPProfessional() const
{
    return IsXP() && m_info.wProductType == VER_NT_WORKSTATION && (m_info.wSuiteMask & VER_SUITE_PERSONAL) == 0;
}

bool CWindowsVersion::IsXPSP2() const
{
    return IsXP() && GetServicePack() == 2;
}

bool CWindowsVersion::IsServer2003() const
{
    return IsNT() && m_info.dwMajorVersion == 5 && m_info.dwMinorVersion == 2;
}

bool CWindowsVersion::IsNT5OrLater() const
{
    return IsNT() && m_info.dwMajorVersion > 4;
}

bool CWindowsVersion::IsXPOrLater() const
{
    // 5.0 is refused; 5.1, 5.2 and 6.0 pass.
    return IsNT() && ((m_info.dwMajorVersion == 5 && m_info.dwMinorVersion > 0) || m_info.dwMajorVersion > 5);
}
