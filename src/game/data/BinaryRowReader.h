// Reads one binary row in column order: 7-bit encoded integers, length-prefixed
// UTF-8 strings, one-byte flags, little-endian IEEE floats and doubles. Reading
// past the row's bytes fails with the column named.
#pragma once

#include "framework/datatable/DataRowBase.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath {

class BinaryRowReader {
public:
    static constexpr bool IsBinary = true;
    static constexpr bool IsWriter = false;

    BinaryRowReader(std::span<const std::uint8_t> bytes, Framework::DataRowParseError& error);

    [[nodiscard]] bool Int(int& value);  // 7-bit encoded, at most 5 bytes
    [[nodiscard]] bool Float(float& value);
    [[nodiscard]] bool Double(double& value);  // 8 bytes
    [[nodiscard]] bool Bool(bool& value);
    [[nodiscard]] bool String(std::string& value);
    [[nodiscard]] bool List(std::vector<std::string>& value);  // a string split at ','
    [[nodiscard]] bool Fail(std::string message, std::string_view text);
    [[nodiscard]] bool AtEnd() const { return m_Offset == m_Bytes.size(); }

private:
    [[nodiscard]] bool Take(std::size_t count, const std::uint8_t*& out);

    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Offset = 0;
    int m_Column = 0;
    Framework::DataRowParseError& m_Error;
};

// The writer of the same encoding, for tools that store tables as bytes. It has
// the readers' column calls, so a row describes its columns once for all three.
class BinaryRowWriter {
public:
    static constexpr bool IsBinary = true;
    static constexpr bool IsWriter = true;

    bool Int(const int& value);
    bool Float(const float& value);
    bool Double(const double& value);
    bool Bool(const bool& value);
    bool String(std::string_view value);
    bool List(const std::vector<std::string>& value);
    bool Fail(std::string, std::string_view) { return false; }
    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

}  // namespace Korvath
