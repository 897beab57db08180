#pragma once

// Test content and the independent container maker: Debian's lzma_alone.

#include "TempFolder.h"

#include <string>
#include <vector>

namespace vorlap_test {

// Script-like text of about `bytes` bytes, the same on every run.
std::string scriptText(std::size_t bytes);
// Bytes that look like machine code (call instructions with relative targets), the same on every run.
Bytes machineCode(std::size_t bytes);
// Bytes that start with the PNG signature, followed by `bytes` - 8 bytes of noise.
Bytes pngLikeBytes(std::size_t bytes);

// Runs a program (found on PATH) with arguments, its output discarded; returns its exit status.
int runProgram(const std::vector<std::string>& argv);

// An Lzma86 container of `content` made by `lzma_alone e IN OUT -f86+`, which always applies the x86 filter (filter byte 1).
Bytes lzmaAloneX86Container(const Bytes& content);
// An Lzma86 container with filter byte 0: a 0 byte before lzma_alone's own .lzma output, whose
// 13-byte header is the container's properties and size.
Bytes lzmaAlonePlainContainer(const Bytes& content);

// One enciphered buffer of `plain` under `key` (32 rounds).
Bytes encipher(const Bytes& plain, const char* key);
// A file of the flags-3 kind: the enciphered buffer of an Lzma86 container of `content`.
Bytes resourceFile(const Bytes& content, const char* key);
// A partly enciphered PNG: header with n, the enciphered first `prefixBytes` bytes, the rest plain.
Bytes partlyEncipheredPng(const Bytes& png, std::size_t prefixBytes, const char* key);

} // namespace vorlap_test
