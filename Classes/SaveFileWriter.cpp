/*
 * Gathers a save file in a fixed buffer, then hands it over in one piece; an overflow is
 * remembered and makes each later commit refuse.
 */
#include "Classes/SaveFileWriter.h"

#include "engine/base/Log.h"
#include "engine/files/FileReplace.h"

#include <cstring>

namespace vorlap {

void SaveFileWriter::putInt32(int32_t value) { putBytes(&value, sizeof value); }

void SaveFileWriter::putBytes(const void* data, std::size_t size) {
    // m_size never exceeds kCapacity, so the subtraction cannot wrap: with 2440 of 2443 bytes
    // used, a 4-byte integer keeps three bytes and sets the flag.
    if (size > kCapacity - m_size) {
        m_overflow = true;
        size = kCapacity - m_size;
    }
    std::memcpy(m_bytes + m_size, data, size);
    m_size += size;
}

bool SaveFileWriter::commit(const std::string& path) const {
    const char* refusal = m_overflow ? "more bytes than a save file holds" : path.empty() ? "no path" : nullptr;
    std::string fault;
    if (!refusal && engine::replaceFile(path, m_bytes, m_size, fault)) return true;
    engine::log("save file %s not written: %s", path.c_str(), refusal ? refusal : fault.c_str());
    return false;
}

} // namespace vorlap
