#pragma once

#include <js/CallArgs.h>

#include <cstddef>
#include <string>

namespace engine::script {

// One script function of a bound class: the name scripts call, the native that runs it (usually
// made by the templates of BindingThunks.h) and its declared argument count (the smallest count it
// accepts). `nativeName` names the native method in error lines when it differs from `name`.
struct FunctionEntry {
    const char* name;
    JSNative native;
    unsigned nargs;
    const char* nativeName = nullptr;
};

// One accessor property of a bound class; read-only when `setter` is null.
struct PropertyEntry {
    const char* name;
    JSNative getter;
    JSNative setter = nullptr;
};

// A table of entries, as a class's bindings are written: a plain array of entries.
template <class Entry>
struct EntryTable {
    constexpr EntryTable() = default;
    template <std::size_t N>
    constexpr EntryTable(const Entry (&table)[N]) : entries(table), count(N) {}
    const Entry* begin() const { return entries; }
    const Entry* end() const { return entries + count; }

    const Entry* entries = nullptr;
    std::size_t count = 0;
};
using FunctionTable = EntryTable<FunctionEntry>;
using PropertyTable = EntryTable<PropertyEntry>;

// Where a defined function came from, kept in the function's reserved slot so that a failing call
// can name its binding in the error line.
struct BindingSite {
    std::string bindingName; // "js_<prefix>_<class>_<native method>"
    JSNative native = nullptr; // what the function runs: its signature is found by it
};

// The function reserved slot that holds PrivateValue(const BindingSite*).
inline constexpr std::size_t kFunctionSlotSite = 0;

} // namespace engine::script
