/*
 * Converts a moment, kept as seconds since 1970, to and from calendar parts, file times and text.
 * The part getters and GetAsSystemTime each break the moment down afresh through GetLocalTm, while
 * the text methods pass the result of GetLocalTm or GetGmtTm to FormatTm. A breakdown that fails
 * travels as a null pointer and ends as 0, FALSE or an empty text.
 */
#include "platform/Time.h"

#include <string>

namespace {

// Seconds from 1601-01-01 to 1970-01-01, both UTC.
constexpr long long kFileTimeEpochOffset = 11644473600LL;
constexpr long long kFileTimeTicksPerSecond = 10000000LL;

CString FormatTm(const struct tm* ptm, LPCTSTR pszFormat)
{
    if (ptm == nullptr || pszFormat == nullptr || *pszFormat == '\0')
        return CString();
    // strftime answers 0 both for an empty result and for a buffer that is
    // too small: grow the buffer a few times before taking 0 as empty.
    std::string buffer(128, '\0');
    // The sizes tried are 128, 512, 2048, 8192, 32768 and 131072 bytes; a result that really is
    // empty goes through all six.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const size_t n = std::strftime(buffer.data(), buffer.size(), pszFormat, ptm);
        if (n > 0) {
            buffer.resize(n);
            return CString(std::move(buffer));
        }
        buffer.assign(buffer.size() * 4, '\0');
    }
    return CString();
}

} // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // mktime takes years from 1900 and months from 0, so March 2024 goes in as 124 and 2. If it
    // cannot express the date, m_time becomes -1.
    struct tm t = {};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    m_time = std::mktime(&t);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

CTime::CTime(const FILETIME& ft, int)
{
    const unsigned long long ticks =
        (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // The count turns signed before the offset comes off, so moments before 1970 become negative.
    // 116444736000000000 ticks are 11644473600 seconds, which gives 0; fractions of a second are
    // dropped.
    m_time = static_cast<time_t>(static_cast<long long>(ticks / kFileTimeTicksPerSecond) - kFileTimeEpochOffset);
}

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(nullptr));
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (ptm == nullptr)
        return nullptr;
    return localtime_r(&m_time, ptm);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    if (ptm == nullptr)
        return nullptr;
    return gmtime_r(&m_time, ptm);
}

int CTime::GetYear() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_year + 1900 : 0;
}

int CTime::GetMonth() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mon + 1 : 0;
}

int CTime::GetDay() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mday : 0;
}

int CTime::GetHour() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_hour : 0;
}

int CTime::GetMinute() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_min : 0;
}

int CTime::GetSecond() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_sec : 0;
}

int CTime::GetDayOfWeek() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_wday + 1 : 0;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm t;
    // The year must fit the unsigned 16-bit wYear. On failure st is left untouched.
    if (GetLocalTm(&t) == nullptr || t.tm_year + 1900 < 0 || t.tm_year + 1900 > 0xFFFF)
        return FALSE;
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    // Both sides count from 0 for Sunday, so no 1 is added here, unlike in GetDayOfWeek.
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm t;
    return FormatTm(GetLocalTm(&t), pszFormat);
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    struct tm t;
    return FormatTm(GetGmtTm(&t), pszFormat);
}
