#pragma once

namespace vorlap {

// The partly enciphered image rule, for a file the image loaders took for PNG by its name.
// `data` is the whole file (a new[] array of `size` bytes) as read plain.
// - A file that starts with the PNG signature, or has 8 bytes or fewer, is left as it is: true.
// - Otherwise the file is a 2-byte big-endian header whose low 10 bits are n, an enciphered
//   buffer of n bytes holding the PNG's first bytes, and the rest of the PNG plain. When the
//   prefix deciphers, `data` and `size` are replaced by the whole PNG (the old array released): true.
// - When it does not, or the header claims more than the file holds, `data` is released and set
//   to null: false (no image).
// Stateless, so the asynchronous image loader may call it beside the render thread.
bool applyImageFileRule(unsigned char*& data, unsigned long& size);

} // namespace vorlap
