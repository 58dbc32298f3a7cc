#include "engine/platform/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvath::Engine;

TEST(Utf16, EveryCharacterCrossesAndComesBack) {
    // One, two, three and four UTF-8 bytes; NUL inside a text; a character
    // beyond the first 65,536 needs a surrogate pair.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"Tovu", u"Tovu"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE6\xAD\xA6\xE9\xA6\x86", u"\u6B66\u9986"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xF0\x9F\x8E\xAF!", u"\U0001F3AF!"},
        {"", u""},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(Utf8ToUtf16(utf8), utf16) << utf8;
        EXPECT_EQ(Utf16ToUtf8(utf16), utf8) << utf8;
    }
}

TEST(Utf16, WhatIsNotUnicodeBecomesTheReplacementCharacter) {
    const std::vector<std::pair<std::string, std::u16string>> broken = {
        {"a\xFF" "b", u"a\uFFFDb"},                 // never a UTF-8 byte
        {"\xC3", u"\uFFFD"},                        // cut short
        {"\xE6\xAD" "x", u"\uFFFDx"},               // continuation missing: one mark for the sequence
        {"\xC0\xAF", u"\uFFFD"},                    // overlong '/'
        {"\xED\xA0\x80" "c", u"\uFFFDc"},           // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD"},            // past U+10FFFF
        {"\xE6\xAD", u"\uFFFD"},                    // cut short at the end
    };
    for (const auto& [utf8, utf16] : broken) EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b") << "a lone high surrogate";
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD") << "a lone low surrogate";
    EXPECT_EQ(Utf16ToUtf8(u"\xD83C\xD83C\xDFAF"), "\xEF\xBF\xBD\xF0\x9F\x8E\xAF") << "a high surrogate before a whole pair";
}
