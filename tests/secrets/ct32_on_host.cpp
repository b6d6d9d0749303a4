// The 32-bit bitsliced cipher (aes_ct), which 32-bit builds run, built on
// this 64-bit host too, under a name of its own, for the constant-time check.
#define VOK_AES_CT_BITS 32
#define ConstantTimeCipher ConstantTime32Cipher
#include "aes/aes_constant_time.cpp"
