#pragma once

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

/// Limits this process's address space to what it holds now plus `extra` bytes, so that a
/// death test's child fails to allocate rather than grow. Nothing under AddressSanitizer, which
/// reserves terabytes up front.
inline void LimitAddressSpace(rlim_t extra) {
  if (kAddressSanitizer)
    return;
  long pages = 0;
  if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1)
      pages = 0;
    std::fclose(statm);
  }
  const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + extra;
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
}
