#pragma once

#include <js/CallArgs.h>

#include <string>

// What a bound script function takes and gives, kept per native so that the script API reference
// is made from what is bound and cannot drift from it. The templates of BindingThunks.h record
// theirs from the native function's C++ signature; a hand-written native declares its own next to
// its definition with VORLAP_DECLARE_SIGNATURE.
namespace engine::script {

// Makes the text of a signature, e.g. "(Point) -> Sprite". Called only when asked: the names of
// bound classes are known once the script host has defined them.
using SignatureText = std::string (*)();

// One native's signature, a static of its own. When the program starts the records are linked
// into one list, a link each with nothing allocated or looked up, so that loading the library
// costs next to nothing; the list is read only when a signature is asked for.
struct SignatureNode {
    JSNative native;
    SignatureText describe;
    const SignatureNode* next;
};

// Puts `node` on the list of records. Returns true, so that it can initialise a static.
bool recordSignature(SignatureNode& node);
// The signature text of `native`; empty when none was recorded.
std::string signatureOf(JSNative native);

// The script class name of the bound class with type id `type`, or "object" when none is bound.
std::string boundClassName(std::size_t type);

// A static whose initialiser records `Describe` for `Native` when the program starts. A template
// that names SignatureRecord<...>::recorded is recorded as soon as it is instantiated.
template <JSNative Native, SignatureText Describe>
struct SignatureRecord {
    static inline SignatureNode node{Native, Describe, nullptr};
    static inline const bool recorded = recordSignature(node);
};

} // namespace engine::script

// Declares the signature text of a hand-written native, at namespace scope beside it:
//     VORLAP_DECLARE_SIGNATURE(createMenu, "(MenuItem...) -> Menu");
#define VORLAP_DECLARE_SIGNATURE(native, text)                                                       \
    static ::engine::script::SignatureNode native##Signature{                                         \
        native, [] { return std::string(text); }, nullptr};                                           \
    [[maybe_unused]] static const bool native##SignatureRecorded =                                    \
        ::engine::script::recordSignature(native##Signature)
