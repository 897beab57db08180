#pragma once

#include <tinyxml2.h>

#include <cstddef>
#include <string>

namespace engine {

// The engine's XML parser: one document, parsed from a package file through the crypt read or
// from a buffer. Entities are processed and whitespace is preserved, so text comes back as
// written. Property lists, tile maps and other XML data of the package all come through here.
class XmlParser {
public:
    XmlParser();

    // Reads `path` with the crypt read (mode "rb", flags 3: deciphered, then decompressed) and
    // parses it. False when the file cannot be read, is empty or is not well-formed XML.
    bool parseFile(const std::string& path);
    // Parses `size` bytes of `data`; false when the text is not well-formed XML or size is 0.
    bool parseBuffer(const char* data, std::size_t size);

    // The parsed document; empty before a successful parse.
    const tinyxml2::XMLDocument& document() const { return m_document; }
    // The document's root element, or null.
    const tinyxml2::XMLElement* rootElement() const { return m_document.RootElement(); }
    // Why the last parse failed ("" after a success): the file does not exist, cannot be read or is
    // empty, or the text is not well-formed XML (with the line of the fault when there is one).
    const std::string& errorText() const { return m_errorText; }

private:
    tinyxml2::XMLDocument m_document;
    std::string m_errorText;
};

} // namespace engine
