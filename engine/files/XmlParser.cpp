#include "engine/files/XmlParser.h"

namespace engine {

XmlParser::XmlParser() : m_document(true, tinyxml2::PRESERVE_WHITESPACE) {}

bool XmlParser::parseBuffer(const char* data, std::size_t size) {
    m_document.Clear();
    if (!data || size == 0) {
        m_errorText = "no content";
        return false;
    }
    if (m_document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        m_errorText = std::string("not well-formed XML: ") + (m_document.ErrorStr() ? m_document.ErrorStr() : "");
        return false;
    }
    m_errorText.clear();
    return true;
}

} // namespace engine
