/*
 * Reads tab-separated term files into a map from term to one text per language and answers lookups
 * in the current language. ReadData requests the load; when the text arrives, ParseData checks it
 * and merges its terms, and then a success or failure event is fired. GetText falls back to the
 * term itself, so a gap in the data does not stop the caller. Parameters are filled in after the
 * lookup and so apply to a fallback name too.
 */
#include "framework/localization/LocalizationManager.h"

#include "framework/localization/LoadDictionaryFailureEventArgs.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "framework/text/TextLines.h"
#include "framework/resource/TextAssetReader.h"

#include "engine/core/Log.h"

namespace Korvath::Framework {
namespace {

// Keeps empty columns so that positions still line up with the header: "a\t\tb" gives "a", "" and
// "b". The views point into the text behind line and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> columns;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return columns;
        start = tab + 1;
    }
}

}  // namespace

// The handlers run on a later frame and capture this, so the manager must still exist when the
// load is answered.
void LocalizationManager::ReadData(const std::string& assetName, int priority, std::any userData) {
    TextAssetHandlers handlers;
    handlers.parse = [this](std::string_view text, const std::string& name, std::string& error) {
        return ParseData(text, name, error);
    };
    handlers.parsed = [this](const std::string& name, float duration, const std::any& data) {
        auto e = ReferencePool::Acquire<LoadDictionarySuccessEventArgs>();
        e->DictionaryAssetName = name;
        e->Duration = duration;
        e->UserData = data;
        m_Events.Fire(std::move(e));
    };
    handlers.failed = [this](const std::string& name, const std::string& error, const std::any& data) {
        Engine::Log::Error("Term file '{}' failed to load: {}", name, error);
        auto e = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
        e->DictionaryAssetName = name;
        e->ErrorMessage = error;
        e->UserData = data;
        m_Events.Fire(std::move(e));
    };
    ReadTextAsset(m_Resources, assetName, priority, std::move(handlers), std::move(userData));
}

bool LocalizationManager::ParseData(std::string_view text, const std::string& assetName, std::string& error) {
    std::vector<int> columnLanguage;  // language index per column after the term; -1 none
    bool haveHeader = false;
    // Terms gather here first, so an error on a late line returns with m_Terms untouched.
    std::map<std::string, Texts, std::less<>> read;
    for (const TextLine& line : SplitLines(text)) {
        if (IsCommentOrBlank(line.text)) continue;
        const auto columns = SplitTabs(line.text);
        if (!haveHeader) {
            if (columns.size() < 2 || columns[0] != "Term") {
                error = fmt::format("{}: line {}: expected the header Term<TAB>en<TAB>zh-CN", assetName, line.number);
                return false;
            }
            for (std::size_t c = 1; c < columns.size(); ++c) {
                const auto language = ParseLanguage(columns[c]);
                if (!language) {
                    error = fmt::format("{}: line {}, column {} '{}': unknown language", assetName, line.number, c, columns[c]);
                    return false;
                }
                columnLanguage.push_back(static_cast<int>(*language));
            }
            haveHeader = true;
            continue;
        }
        // A row may be shorter than the header; the languages it leaves out keep empty texts,
        // which GetText treats as missing.
        if (columns.size() > columnLanguage.size() + 1) {
            error = fmt::format("{}: line {}, column {} '{}': more columns than languages", assetName, line.number,
                                columnLanguage.size() + 1, columns[columnLanguage.size() + 1]);
            return false;
        }
        const std::string term(columns[0]);
        // HasTerm covers files read earlier, read covers this one. Reading the same file twice
        // therefore fails at its first term.
        if (term.empty() || HasTerm(term) || read.contains(term)) {
            error = fmt::format("{}: line {}, column 0 '{}': {}", assetName, line.number, term,
                                term.empty() ? "empty term name" : "term given twice");
            return false;
        }
        Texts texts;
        // Column 0 is the term, hence c - 1. With the header Term, zh-CN, en, columnLanguage is
        // {1, 0}, so column 1 goes to texts[1] and column 2 to texts[0].
        for (std::size_t c = 1; c < columns.size(); ++c) texts[columnLanguage[c - 1]] = std::string(columns[c]);
        read.emplace(term, std::move(texts));
    }
    // merge would leave behind keys already present, but the HasTerm check has ruled those out.
    m_Terms.merge(read);
    return true;
}

std::string LocalizationManager::GetText(std::string_view term) const {
    const auto it = m_Terms.find(term);
    if (it != m_Terms.end() && !it->second[static_cast<int>(m_Language)].empty())
        return it->second[static_cast<int>(m_Language)];
    // emplace reports true only on first insertion, which keeps a term looked up every frame from
    // flooding the log.
    if (m_Warned.emplace(std::string(term)).second)
        Engine::Log::Warning("Localization term '{}' is missing for language '{}'.", term, LanguageCode(m_Language));
    return std::string(term);
}

std::string LocalizationManager::GetText(std::string_view term, const Parameters& parameters) const {
    return ApplyParameters(GetText(term), parameters);
}

// Works in one pass and does not scan inserted values again, so braces inside a value come out
// literally. With Cur = 5, "HP {Cur}/{Max}" has open 3 and close 7, goes on at 8, and ends as "HP
// 5/{Max}".
std::string LocalizationManager::ApplyParameters(std::string_view text, const Parameters& parameters) {
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        result.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto p = std::find_if(parameters.begin(), parameters.end(), [&](const auto& kv) { return kv.first == name; });
        if (p != parameters.end()) result += p->second;
        else result.append(text.substr(open, close - open + 1));
        i = close + 1;
    }
    // Adds what follows the last placeholder, including a '{' that is never closed.
    result.append(text.substr(i));
    return result;
}

}  // namespace Korvath::Framework
