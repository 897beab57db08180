#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text between the engine's standard UTF-8 and the UTF-16 of Java strings. JNI's own UTF
// functions use modified UTF-8 (NUL as two bytes, a character outside the BMP as two encoded
// surrogates), so text crosses as UTF-16 instead.

// Every character of `text`, NUL included, as UTF-16. Bytes that are not well-formed UTF-8 (a
// stray continuation byte, a cut sequence, an overlong form, an encoded surrogate, a value above
// U+10FFFF) become U+FFFD, one for each maximal part of a sequence that could have been valid.
std::u16string utf16FromUtf8(std::string_view text);

// Every character of `units`, NUL included, as UTF-8. A surrogate without its partner becomes
// U+FFFD.
std::string utf8FromUtf16(std::u16string_view units);

} // namespace engine
