/*
 * Turns a row's bytes into typed values and back, one call per column. When reading, fixed-size
 * values and string text go through Take, which checks the remaining bytes before moving the
 * shared offset, while Int walks its bytes itself. Both raise the column counter that Fail
 * reports, so calls must follow the order in which the columns were written. The writer just
 * appends to its own buffer.
 */
#include "game/data/BinaryRowReader.h"

#include "game/data/DataTableExtension.h"

#include <bit>

namespace Korvath {

BinaryRowReader::BinaryRowReader(std::span<const std::uint8_t> bytes, Framework::DataRowParseError& error)
    : m_Bytes(bytes), m_Error(error) {}

// The counter has already moved past the column being read, so one is taken off: a failure in the
// first column reports 0. The false result lets callers return it directly.
bool BinaryRowReader::Fail(std::string message, std::string_view text) {
    m_Error.column = m_Column - 1;
    m_Error.text = std::string(text);
    m_Error.message = std::move(message);
    return false;
}

bool BinaryRowReader::Take(std::size_t count, const std::uint8_t*& out) {
    ++m_Column;
    // Comparing against the difference keeps a huge count from wrapping a sum; m_Offset never
    // exceeds the size, so the subtraction cannot go below zero.
    if (m_Bytes.size() - m_Offset < count) return Fail("row ends early", "byte " + std::to_string(m_Offset));
    out = m_Bytes.data() + m_Offset;
    m_Offset += count;
    return true;
}

// Seven bits per byte, lowest group first, with the top bit set while more follow: AC 02 gives 44
// + (2 << 7) = 300. value is written only on success.
bool BinaryRowReader::Int(int& value) {
    ++m_Column;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (m_Offset >= m_Bytes.size()) return Fail("row ends early", "byte " + std::to_string(m_Offset));
        const std::uint8_t b = m_Bytes[m_Offset++];
        // The fifth byte has room for bits 28 to 31 only, so its high nibble must be clear.
        if (shift == 28 && (b & 0xf0) != 0) return Fail("7-bit integer too long", "byte " + std::to_string(m_Offset - 1));
        result |= static_cast<std::uint32_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) {
            value = static_cast<int>(result);
            return true;
        }
    }
    return Fail("7-bit integer too long", "byte " + std::to_string(m_Offset - 1));
}

bool BinaryRowReader::Float(float& value) {
    const std::uint8_t* p = nullptr;
    if (!Take(4, p)) return false;
    std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    value = std::bit_cast<float>(bits);
    return true;
}

bool BinaryRowReader::Double(double& value) {
    const std::uint8_t* p = nullptr;
    if (!Take(8, p)) return false;
    std::uint64_t bits = 0;
    // Starts from the last byte so that p[0] ends up lowest.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    value = std::bit_cast<double>(bits);
    return true;
}

bool BinaryRowReader::Bool(bool& value) {
    const std::uint8_t* p = nullptr;
    if (!Take(1, p)) return false;
    value = *p != 0;
    return true;
}

bool BinaryRowReader::String(std::string& value) {
    int length = 0;
    if (!Int(length)) return false;
    --m_Column;  // the length and its text are one column
    if (length < 0) return Fail("negative string length", std::to_string(length));
    const std::uint8_t* p = nullptr;
    if (!Take(static_cast<std::size_t>(length), p)) return false;
    value.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
    return true;
}

bool BinaryRowReader::List(std::vector<std::string>& value) {
    std::string text;
    if (!String(text)) return false;
    value = DataTableExtension::SplitList(text);
    return true;
}

// The unsigned copy makes the shift bring in zeros, so -1 ends after five bytes: FF FF FF FF 0F.
bool BinaryRowWriter::Int(const int& value) {
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        m_Bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    m_Bytes.push_back(static_cast<std::uint8_t>(v));
    return true;
}

bool BinaryRowWriter::Float(const float& value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) m_Bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return true;
}

bool BinaryRowWriter::Double(const double& value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) m_Bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return true;
}

bool BinaryRowWriter::Bool(const bool& value) {
    m_Bytes.push_back(value ? 1 : 0);
    return true;
}

bool BinaryRowWriter::String(std::string_view value) {
    Int(static_cast<int>(value.size()));
    m_Bytes.insert(m_Bytes.end(), value.begin(), value.end());
    return true;
}

bool BinaryRowWriter::List(const std::vector<std::string>& value) {
    std::string joined;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) joined += ',';
        joined += value[i];
    }
    // An empty list becomes an empty string, stored as the single length byte 0.
    return String(joined);
}

}  // namespace Korvath
