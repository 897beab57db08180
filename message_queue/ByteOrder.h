#pragma once

// Byte reversal of 16-, 32- and 64-bit values. On the little-endian hosts the library is built
// for these turn a value into its big-endian form and back; the field codec (CodeEngine.h) does
// not need them, as it writes each byte itself.

// The two bytes swapped.
short BigtoLittle16(short value);
// The four bytes reversed.
int BigtoLittle32(int value);
// The eight bytes reversed: byte 0 becomes byte 7, byte 1 becomes byte 6, and so on.
long long BigtoLittle64(long long value);
