// Texts cross to Java as UTF-16: the JNI's own "modified UTF-8" differs from real
// UTF-8 for characters beyond the first 65,536 and for NUL, so the bridge
// converts itself. A byte sequence that is not UTF-8, or a lone surrogate,
// becomes U+FFFD: a text from outside never stops a call.
#pragma once

#include <string>
#include <string_view>

namespace Korvath::Engine {

[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace Korvath::Engine
