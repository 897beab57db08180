/*
 * Turns an XML property list into a tree of Dictionary, Array and String objects. readFile and
 * readBuffer parse the XML and hand its root to readRoot, where makeValue builds the tree by
 * recursion through makeDictionary and makeArray. A builder returns an object whose one reference
 * belongs to its caller, or null with `fault` set. A fault at any depth makes the whole read fail,
 * and readRoot logs the reason.
 */
#include "engine/files/PropertyListReader.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/files/XmlParser.h"

#include <cstring>

namespace engine {

namespace {

using tinyxml2::XMLElement;

// Builds the objects of one value element. Returns a new object holding one reference, or null
// with `fault` set.
Ref* makeValue(const XMLElement* element, std::string& fault);

const char* textOf(const XMLElement* element) {
    // GetText gives null for an element without text, which reads as an empty string here.
    const char* text = element->GetText();
    return text ? text : "";
}

Dictionary* makeDictionary(const XMLElement* element, std::string& fault) {
    auto* dictionary = new Dictionary();
    // Each pass takes a key and the element after it: child is moved onto the value at the end,
    // and the loop's own step then reaches the next key.
    for (const XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") != 0) {
            fault = std::string("a dict holds <") + child->Name() + "> where a key belongs";
            dictionary->release();
            return nullptr;
        }
        const std::string key = textOf(child);
        const XMLElement* valueElement = child->NextSiblingElement();
        // Catches both a key at the end of the dict and two keys in a row.
        if (!valueElement || std::strcmp(valueElement->Name(), "key") == 0) {
            fault = "key '" + key + "' has no value";
            dictionary->release();
            return nullptr;
        }
        Ref* value = makeValue(valueElement, fault);
        if (!value) {
            // `fault` already holds the message from the nested value, so it is passed on
            // unchanged.
            dictionary->release();
            return nullptr;
        }
        dictionary->setObject(value, key);
        // Gives up the reference that came from makeValue; without this the value would leak.
        value->release();
        child = valueElement;
    }
    return dictionary;
}

Array* makeArray(const XMLElement* element, std::string& fault) {
    auto* array = new Array();
    for (const XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        Ref* value = makeValue(child, fault);
        if (!value) {
            array->release();
            return nullptr;
        }
        array->addObject(value);
        value->release();
    }
    return array;
}

Ref* makeValue(const XMLElement* element, std::string& fault) {
    const char* name = element->Name();
    if (std::strcmp(name, "dict") == 0) return makeDictionary(element, fault);
    if (std::strcmp(name, "array") == 0) return makeArray(element, fault);
    if (std::strcmp(name, "true") == 0) return new String("1");
    if (std::strcmp(name, "false") == 0) return new String("0");
    // Numbers and unrecognised elements stay text: an integer element holding 42 becomes the
    // String "42".
    return new String(textOf(element));
}

} // namespace

Ref* PropertyListReader::readRoot(const XMLElement* root, const std::string& origin) {
    const XMLElement* top = root;
    if (top && std::strcmp(top->Name(), "plist") == 0) top = top->FirstChildElement();
    if (!top || (std::strcmp(top->Name(), "dict") != 0 && std::strcmp(top->Name(), "array") != 0)) {
        log("PropertyListReader: %s: no dict or array at the top", origin.c_str());
        return nullptr;
    }
    std::string fault;
    Ref* object = makeValue(top, fault);
    if (!object) {
        log("PropertyListReader: %s: %s", origin.c_str(), fault.c_str());
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the object to keep it.
    object->autorelease();
    return object;
}

Ref* PropertyListReader::readFile(const std::string& path) {
    XmlParser parser;
    if (!parser.parseFile(path)) {
        log("PropertyListReader: %s: %s", path.c_str(), parser.errorText().c_str());
        return nullptr;
    }
    return readRoot(parser.rootElement(), path);
}

Ref* PropertyListReader::readBuffer(const char* data, std::size_t size) {
    XmlParser parser;
    if (!parser.parseBuffer(data, size)) {
        log("PropertyListReader: buffer: %s", parser.errorText().c_str());
        return nullptr;
    }
    return readRoot(parser.rootElement(), "buffer");
}

Dictionary* PropertyListReader::dictionaryWithContentsOfFile(const std::string& path) {
    // A file with an array at the top gives null here without a log line; the array is left to the
    // autorelease.
    return dynamic_cast<Dictionary*>(readFile(path));
}

Array* PropertyListReader::arrayWithContentsOfFile(const std::string& path) {
    return dynamic_cast<Array*>(readFile(path));
}

} // namespace engine
