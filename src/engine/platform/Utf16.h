// Texts cross to Java as UTF-16: the JNI's own "modified UTF-8" differs from real
// UTF-8 for characters beyond the first 65,536 and for NUL, so the bridge
// converts itself (utfcpp). Each byte sequence that is not UTF-8 (cut short,
// overlong, a surrogate, past U+10FFFF), and each lone surrogate, becomes one
// U+FFFD: a text from outside never stops a call.
#pragma once

#include <string>
#include <string_view>

namespace Korvath::Engine {

[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace Korvath::Engine
