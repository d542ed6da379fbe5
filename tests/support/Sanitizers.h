#pragma once

// Whether the test runs under AddressSanitizer or ThreadSanitizer, where
// heavy tables are cut down to what still shows each fault.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THUDROKKA_TEST_ASAN 1
#endif
#if __has_feature(thread_sanitizer)
#define THUDROKKA_TEST_TSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define THUDROKKA_TEST_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__)
#define THUDROKKA_TEST_TSAN 1
#endif

#if defined(THUDROKKA_TEST_ASAN) || defined(THUDROKKA_TEST_TSAN)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif
