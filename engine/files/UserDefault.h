#pragma once

#include <map>
#include <string>

namespace engine {

// The engine's persistent key-value store, kept as a small XML file in the writable folder
// (<userDefaults><entry key="...">text</entry>...</userDefaults>; a CR in a text, and every
// character of a text that is only whitespace, are written as character references such as
// "&#13;", so that every value reads back exactly).
// Values live in memory once loaded; `flush` writes them out whole (engine::replaceFile, so a
// crash or a power cut never leaves half a file). Render thread only.
class UserDefault {
public:
    // The store, loaded from its file on first use (missing or unreadable file: empty store).
    static UserDefault* getInstance();
    // Writes unsaved changes, then destroys the store; the next getInstance reads the file again.
    static void purgeSharedUserDefault();
    // Where the store is kept: the writable folder's "UserDefault.xml".
    static std::string getXMLFilePath();

    // Each getter answers `defaultValue` when the key is absent or its text is not of the type.
    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;

    // Setters change memory only; a null key is ignored.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes every value to the file. False, with one log line giving the reason, when the file
    // cannot be written; the file is then as engine::replaceFile leaves it (the old one, unless
    // only the folder's sync failed).
    bool flush();

private:
    explicit UserDefault(std::string filePath);
    void load();
    void store(const char* key, std::string text);
    const std::string* find(const char* key) const;

    std::string m_filePath;
    std::map<std::string, std::string> m_values; // key -> value as text
    bool m_dirty = false;                        // changed since the last flush or load
};

} // namespace engine
