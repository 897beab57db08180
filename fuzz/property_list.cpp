// The property-list reader: a list read through the XML parser's crypt read (packed or plain) and
// the same bytes read from memory, as a tree of dictionaries, arrays and strings; the typed file
// entries agree with the tree's top.
//
// Input: the list file ("list.plist").
#include "FuzzSupport.h"
#include "PlistTree.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/PropertyListReader.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    const std::string path = fuzz::scratchFolder() + "list.plist";
    fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    engine::Ref* fromFile = engine::PropertyListReader::readFile(path);
    engine::Ref* fromMemory = engine::PropertyListReader::readBuffer(reinterpret_cast<const char*>(data), size);
    // A plain list reads alike from its file and from memory (a packed one only from its file).
    if (fromMemory) FUZZ_CHECK(fuzz::describeTree(fromFile) == fuzz::describeTree(fromMemory));

    engine::Dictionary* dictionary = engine::PropertyListReader::dictionaryWithContentsOfFile(path);
    engine::Array* array = engine::PropertyListReader::arrayWithContentsOfFile(path);
    FUZZ_CHECK((dictionary != nullptr) == (dynamic_cast<engine::Dictionary*>(fromFile) != nullptr));
    FUZZ_CHECK((array != nullptr) == (dynamic_cast<engine::Array*>(fromFile) != nullptr));
    if (dictionary) FUZZ_CHECK(fuzz::describeTree(dictionary) == fuzz::describeTree(fromFile));
    if (array) FUZZ_CHECK(fuzz::describeTree(array) == fuzz::describeTree(fromFile));
    engine::PoolManager::instance().currentPool().clear();
    return 0;
}
