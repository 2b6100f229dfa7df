// Time limits of the tests that guard against work growing out of proportion.
// The sanitizer build runs unoptimised with every access checked, several
// times slower than the normal one; its limits stretch by this factor.
#pragma once

namespace qxtest {

#ifdef QX_SANITIZED_BUILD
inline constexpr double kTimeLimitScale = 5.0;
#else
inline constexpr double kTimeLimitScale = 1.0;
#endif

} // namespace qxtest
