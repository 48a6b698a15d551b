// QO_POISON / QO_UNPOISON mark a region that a free list holds as out of bounds for the address
// sanitizer, so that a use after it was given back is still reported; nothing otherwise.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QO_ASAN 1
#endif
#ifdef QO_ASAN
#include <sanitizer/asan_interface.h>
#define QO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QO_POISON(p, n) ((void)(p), (void)(n))
#define QO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
