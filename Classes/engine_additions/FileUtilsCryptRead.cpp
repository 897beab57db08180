// The file utilities' crypt read: every script, data file, property list and tile map of the
// package is read here, deciphered and then decompressed as its flags ask.

#include "engine/files/FileUtils.h"

#include "Classes/crypt/CryptRead.h"

namespace engine {

unsigned char* FileUtils::getCrpytFileData(const char* path, const char* mode, unsigned long* size, int flags) {
    unsigned long length = 0;
    unsigned char* data = getFileData(path, mode, &length);
    if (m_fileFlag != -1) flags = m_fileFlag;
    if (data) vorlap::applyCryptReadSteps(data, length, flags);
    if (size) *size = length;
    return data;
}

} // namespace engine
