// The user defaults: a store file read at first use, every getter on the keys it may hold, then
// values set, flushed, and read back by a fresh store from the file that the flush wrote.
//
// Input: the store file ("UserDefault.xml"), optionally followed by "\n--set--\n" and the bytes that
// choose the values set (kind, key and value, over and over).
#include "FuzzSupport.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Keys the seeds hold, read with every getter.
const char* const kKeys[] = {"sound", "music", "score", "best", "volume", "name", "first", "", "a", "k"};

struct Reading {
    bool boolean;
    int integer;
    float real;
    double precise;
    std::string text;
    bool operator==(const Reading& o) const {
        const bool sameReal = std::memcmp(&real, &o.real, sizeof real) == 0 || (std::isnan(real) && std::isnan(o.real));
        const bool samePrecise =
            std::memcmp(&precise, &o.precise, sizeof precise) == 0 || (std::isnan(precise) && std::isnan(o.precise));
        return boolean == o.boolean && integer == o.integer && sameReal && samePrecise && text == o.text;
    }
};

Reading read(const char* key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    return Reading{store->getBoolForKey(key, true), store->getIntegerForKey(key, -7), store->getFloatForKey(key, 0.5f),
                   store->getDoubleForKey(key, 0.25), store->getStringForKey(key, "none")};
}

// A value as the setters store it, to compare with what a reload gives.
struct Set {
    int kind; // 0 bool, 1 integer, 2 float, 3 double, 4 string
    bool boolean = false;
    int integer = 0;
    float real = 0;
    double precise = 0;
    std::string text;
};

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    const std::vector<std::string_view> parts = fuzz::splitInput(data, size, "\n--set--\n", 2);
    const std::string path = engine::UserDefault::getXMLFilePath();
    fuzz::writeFile(path, parts[0]);
    engine::UserDefault::purgeSharedUserDefault();
    // The purge of the last input's store wrote nothing over the new file: it had nothing unsaved.

    std::map<std::string, Reading> before;
    for (const char* key : kKeys) before[key] = read(key);

    std::map<std::string, Set> sets;
    if (parts.size() > 1) {
        FuzzedDataProvider choices(reinterpret_cast<const uint8_t*>(parts[1].data()), parts[1].size());
        engine::UserDefault* store = engine::UserDefault::getInstance();
        while (choices.remaining_bytes() > 0 && sets.size() < 64) {
            Set set;
            set.kind = choices.ConsumeIntegralInRange(0, 4);
            // Keys and texts are C strings to the store's file.
            std::string key = choices.ConsumeRandomLengthString(24);
            key = key.substr(0, std::strlen(key.c_str()));
            switch (set.kind) {
            case 0: store->setBoolForKey(key.c_str(), set.boolean = choices.ConsumeBool()); break;
            case 1: store->setIntegerForKey(key.c_str(), set.integer = choices.ConsumeIntegral<int>()); break;
            case 2: store->setFloatForKey(key.c_str(), set.real = choices.ConsumeFloatingPoint<float>()); break;
            case 3: store->setDoubleForKey(key.c_str(), set.precise = choices.ConsumeFloatingPoint<double>()); break;
            default:
                set.text = choices.ConsumeRandomLengthString(64);
                set.text = set.text.substr(0, std::strlen(set.text.c_str()));
                store->setStringForKey(key.c_str(), set.text);
                break;
            }
            sets[key] = set;
        }
    }
    FUZZ_CHECK(engine::UserDefault::getInstance()->flush());
    engine::UserDefault::purgeSharedUserDefault();

    // A fresh store reads back every value set, and every value of the file that was not set over.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const auto& [key, set] : sets) {
        switch (set.kind) {
        case 0: FUZZ_CHECK(store->getBoolForKey(key.c_str(), !set.boolean) == set.boolean); break;
        case 1: FUZZ_CHECK(store->getIntegerForKey(key.c_str(), ~set.integer) == set.integer); break;
        case 2: FUZZ_CHECK(sameBits(store->getFloatForKey(key.c_str(), 0.5f), set.real)); break;
        case 3: FUZZ_CHECK(sameBits(store->getDoubleForKey(key.c_str(), 0.25), set.precise)); break;
        default: FUZZ_CHECK(store->getStringForKey(key.c_str(), set.text + "x") == set.text); break;
        }
    }
    for (const auto& [key, reading] : before) {
        if (!sets.count(key)) FUZZ_CHECK(read(key.c_str()) == reading);
    }
    return 0;
}
