#include "engine/files/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/files/FileReplace.h"
#include "engine/files/FileUtils.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

UserDefault* g_instance = nullptr;

constexpr const char* kRootName = "userDefaults";
constexpr const char* kEntryName = "entry";
constexpr const char* kKeyAttribute = "key";

std::string formatNumber(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool isXmlSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Prints entry texts so that a parser gives back exactly what was stored. XML parsers turn a CR
// (and CR LF) into LF, and the parser drops a text that is nothing but whitespace; so a CR is
// written as "&#13;", and every character of a whitespace-only text as a character reference.
// Markup, attributes and other texts print as the plain printer prints them.
class ExactTextPrinter : public tinyxml2::XMLPrinter {
public:
    bool Visit(const tinyxml2::XMLText& node) override {
        PushText("");  // seals the open element and marks it as holding text
        const char* text = node.Value();
        bool onlySpace = *text != '\0';
        for (const char* c = text; *c && onlySpace; ++c) onlySpace = isXmlSpace(static_cast<unsigned char>(*c));
        std::string out;
        for (const char* c = text; *c; ++c) {
            const unsigned char byte = static_cast<unsigned char>(*c);
            if (byte == '&') out += "&amp;";
            else if (byte == '<') out += "&lt;";
            else if (byte == '>') out += "&gt;";
            else if (byte == '\r' || onlySpace) out += "&#" + std::to_string(byte) + ";";
            else out += *c;
        }
        Write(out.data(), out.size());
        return true;
    }
};

// The printed document with each carriage return left in it written as a character reference:
// the text printer writes none, but a key (an attribute) may hold one, and a reader would turn it
// into a line feed.
std::string withCarriageReturnsAsReferences(const char* printed) {
    std::string text;
    for (const char* c = printed; *c; ++c) {
        if (*c == '\r') text += "&#13;";
        else text += *c;
    }
    return text;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_instance) {
        g_instance = new UserDefault(getXMLFilePath());
        g_instance->load();
    }
    return g_instance;
}

void UserDefault::purgeSharedUserDefault() {
    if (!g_instance) return;
    if (g_instance->m_dirty) g_instance->flush();
    delete g_instance;
    g_instance = nullptr;
}

std::string UserDefault::getXMLFilePath() { return FileUtils::getInstance()->getWritablePath() + "UserDefault.xml"; }

UserDefault::UserDefault(std::string filePath) : m_filePath(std::move(filePath)) {}

void UserDefault::load() {
    unsigned long size = 0;
    unsigned char* data = FileUtils::getInstance()->getFileData(m_filePath.c_str(), "rb", &size);
    if (!data) return; // first run: no file yet
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const bool parsed = size > 0 && document.Parse(reinterpret_cast<const char*>(data), size) == tinyxml2::XML_SUCCESS;
    delete[] data;
    const tinyxml2::XMLElement* root = parsed ? document.RootElement() : nullptr;
    if (!root || std::strcmp(root->Name(), kRootName) != 0) {
        log("UserDefault: %s is not a user-default file; starting empty", m_filePath.c_str());
        return;
    }
    for (auto* entry = root->FirstChildElement(kEntryName); entry; entry = entry->NextSiblingElement(kEntryName)) {
        const char* key = entry->Attribute(kKeyAttribute);
        if (!key) continue;
        const char* text = entry->GetText();
        m_values[key] = text ? text : "";
    }
}

const std::string* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::store(const char* key, std::string text) {
    if (!key) return;
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == text) return;
    m_values[key] = std::move(text);
    m_dirty = true;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const std::string* text = find(key);
    if (!text || text->empty()) return defaultValue;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    const std::string* text = find(key);
    if (!text || text->empty()) return defaultValue;
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    return *end == '\0' ? value : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const std::string* text = find(key);
    if (!text || text->empty()) return defaultValue;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    return *end == '\0' ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { store(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const char* key, int value) { store(key, std::to_string(value)); }

// Nine and seventeen significant digits bring a float and a double back bit for bit.
void UserDefault::setFloatForKey(const char* key, float value) { store(key, formatNumber("%.9g", value)); }

void UserDefault::setDoubleForKey(const char* key, double value) { store(key, formatNumber("%.17g", value)); }

void UserDefault::setStringForKey(const char* key, const std::string& value) { store(key, value); }

bool UserDefault::flush() {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    auto* root = document.NewElement(kRootName);
    document.InsertEndChild(root);
    for (const auto& [key, text] : m_values) {
        auto* entry = document.NewElement(kEntryName);
        entry->SetAttribute(kKeyAttribute, key.c_str());
        entry->SetText(text.c_str());
        root->InsertEndChild(entry);
    }
    ExactTextPrinter printer;
    document.Print(&printer);
    const std::string text = withCarriageReturnsAsReferences(printer.CStr());
    std::string fault;
    if (!replaceFile(m_filePath, text.data(), text.size(), fault)) {
        log("UserDefault: cannot write %s: %s", m_filePath.c_str(), fault.c_str());
        return false;
    }
    m_dirty = false;
    return true;
}

} // namespace engine
