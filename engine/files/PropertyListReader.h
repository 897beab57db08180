#pragma once

#include <cstddef>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

class Array;
class Dictionary;
class Ref;

// Turns a property list into engine objects: <dict> becomes a Dictionary (keys in file order),
// <array> an Array, and every leaf a String: <string>, <integer> and <real> keep their text,
// <true/> and <false/> become "1" and "0", and other leaves (<date>, <data>) keep their text.
// A malformed list (a key without a value, a value without a key, no dict or array at the top)
// yields null and one log line that names the file and the fault.
class PropertyListReader {
public:
    // The top object of the list file `path`, read through the XML parser's crypt read;
    // autoreleased, or null.
    static Ref* readFile(const std::string& path);
    // The top object of a list held in memory; autoreleased, or null.
    static Ref* readBuffer(const char* data, std::size_t size);

    // The top dictionary of the list file, or null when it cannot be read or its top is no dict.
    static Dictionary* dictionaryWithContentsOfFile(const std::string& path);
    // The top array of the list file, or null when it cannot be read or its top is no array.
    static Array* arrayWithContentsOfFile(const std::string& path);

private:
    static Ref* readRoot(const tinyxml2::XMLElement* root, const std::string& origin);
};

} // namespace engine
