// Time limits of the tests that guard against work growing out of proportion.
// The binaries linked with the sanitizers run the program unoptimised with
// every access checked, several times slower than the normal one; their
// limits stretch by this factor. The test code is the same in both, so the
// sanitizer's own start-up function tells them apart.
#pragma once

extern "C" void __asan_init() __attribute__((weak));

namespace qxtest {

inline const double kTimeLimitScale = __asan_init != nullptr ? 5.0 : 1.0;

} // namespace qxtest
