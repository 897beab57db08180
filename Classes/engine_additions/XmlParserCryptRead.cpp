// The XML parser's file entry reads through the crypt read, so every property list and tile map
// of the package is deciphered and decompressed like the scripts.

#include "engine/files/XmlParser.h"

#include "engine/files/FileUtils.h"

namespace engine {

bool XmlParser::parseFile(const std::string& path) {
    unsigned long size = 0;
    unsigned char* data = FileUtils::getInstance()->getCrpytFileData(path.c_str(), "rb", &size, 3);
    bool parsed = false;
    if (data && size > 0) {
        parsed = parseBuffer(reinterpret_cast<const char*>(data), size);
    } else {
        m_document.Clear();
        FileUtils* files = FileUtils::getInstance();
        if (data)
            m_errorText = "the file is empty";
        else if (!files->isFileExist(path))
            m_errorText = "the file does not exist";
        else
            m_errorText = "the file " + files->fullPathForFilename(path) + " cannot be read";
    }
    delete[] data;
    return parsed;
}

} // namespace engine
