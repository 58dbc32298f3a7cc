// The shipped term files against what the game shows: every term has a text in
// every language, the translations fill as many parameters as the English, and
// every term a screen template binds is defined.
#include "../GameTestHost.h"
#include "engine/text/TextLayout.h"
#include "game/util/Utilities.h"

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Korvath {
namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

std::multiset<std::string> ParametersOf(const std::string& text) {
    std::multiset<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1))
        if (const std::size_t close = text.find('}', open); close != std::string::npos) names.insert(text.substr(open, close - open + 1));
    return names;
}

// The terms a template binds: every "term": "<name>" member.
std::vector<std::string> BoundTerms(const std::string& json) {
    std::vector<std::string> terms;
    const std::string key = "\"term\"";
    for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1)) {
        const std::size_t open = json.find('"', json.find(':', at + key.size()));
        const std::size_t close = open == std::string::npos ? open : json.find('"', open + 1);
        if (close != std::string::npos) terms.push_back(json.substr(open + 1, close - open - 1));
    }
    return terms;
}

TEST(ShippedTerms, EveryTermHasEveryLanguageWithTheSameParameters) {
    const std::filesystem::path folder = std::filesystem::path(KORVATH_SOURCE_DIR) / "assets/Game/Localization";
    int files = 0, terms = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        std::ifstream in(entry.path());
        std::vector<std::string> header;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> cells = Split(line);
            if (header.empty()) {
                header = cells;
                EXPECT_EQ(header, (std::vector<std::string>{"Term", "en", "zh-CN", "zh-TW"})) << entry.path().filename();
                continue;
            }
            ++terms;
            const std::string where = entry.path().filename().string() + ":" + std::to_string(number) + " " + cells[0];
            ASSERT_EQ(cells.size(), header.size()) << where;
            for (std::size_t c = 1; c < cells.size(); ++c) {
                EXPECT_FALSE(cells[c].empty()) << where << " has no " << header[c] << " text";
                // The Chinese desk titles take the Chinese numeral ({String}) where
                // English takes the number ({Int}): the counts agree, the names may not.
                EXPECT_EQ(ParametersOf(cells[c]).size(), ParametersOf(cells[1]).size()) << where << " (" << header[c] << ")";
            }
            EXPECT_EQ(ParametersOf(cells[3]), ParametersOf(cells[2])) << where << ": Traditional and Simplified differ";
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_GT(terms, 100);
}

// The shipped fonts are a subset: a character of a translation left out of it
// would show as a box (the Traditional texts are mostly outside GB2312).
TEST(ShippedTerms, TheShippedFontsDrawEveryCharacterOfEveryText) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::filesystem::path root(KORVATH_SOURCE_DIR);
    std::set<char32_t> characters{U'\u2212'};  // the settings' minus
    for (const auto& entry : std::filesystem::directory_iterator(root / "assets/Game/Localization")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        for (std::size_t i = 0; i < all.size();)
            if (const char32_t cp = Engine::TextLayout::NextCodePoint(all, i); cp >= 0x20) characters.insert(cp);
    }
    // The amounts' own units (万, 亿 and their Traditional forms) come from the code, not from a term.
    for (const auto language : {Framework::Language::ChineseSimplified, Framework::Language::ChineseTraditional})
        for (const double amount : {1.5e4, 1.5e8, 1.5e12}) {
            const std::string shown = Utilities::FormatFloatValue(amount, language);
            for (std::size_t i = 0; i < shown.size();)
                if (const char32_t cp = Engine::TextLayout::NextCodePoint(shown, i); cp >= 0x20) characters.insert(cp);
        }
    for (const char* face : {"NotoSansSC-Regular.otf", "NotoSansSC-Bold.otf"}) {
        TTF_Font* font = TTF_OpenFont((root / "assets/fonts" / face).c_str(), 32);
        ASSERT_NE(font, nullptr) << face << ": " << TTF_GetError();
        for (const char32_t cp : characters)
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << face << " has no U+" << std::hex << static_cast<unsigned>(cp);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TEST(ShippedTerms, EveryTermATemplateBindsIsDefined) {
    std::set<std::string> defined;
    const std::filesystem::path root(KORVATH_SOURCE_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(root / "assets/Game/Localization")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') defined.insert(line.substr(0, line.find('\t')));
    }
    int bound = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "assets/Game")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string json = text.str();
        for (const std::string& term : BoundTerms(json)) {
            ++bound;
            EXPECT_TRUE(defined.contains(term)) << entry.path().filename() << " binds '" << term << "'";
        }
    }
    EXPECT_GT(bound, 20);
}

}  // namespace
}  // namespace Korvath
