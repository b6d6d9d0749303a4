// Internal, not exported.
//
// VOK_DECLASSIFY(p, n): the n bytes at p, derived from secrets, become public
// here on purpose: the one place where the ECB layer lets a secret decide a
// branch (the final byte of a decryption with padding, whose value says how
// many bytes to remove). In the constant-time check's build of these files
// (tests/secrets, VOK_CT_VALGRIND) it tells valgrind's memcheck that the bytes
// are defined, so that every other dependence on a secret is still reported;
// in the library it is nothing.
#ifndef VOK_AES_DECLASSIFY_H
#define VOK_AES_DECLASSIFY_H

#if defined(VOK_CT_VALGRIND)
#include <valgrind/memcheck.h>
#define VOK_DECLASSIFY(p, n) VALGRIND_MAKE_MEM_DEFINED((p), (n))
#else
#define VOK_DECLASSIFY(p, n) ((void)(p), (void)(n))
#endif

#endif  // VOK_AES_DECLASSIFY_H
