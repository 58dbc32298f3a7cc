// Base of every row class. A row lists its columns once, in Columns(io, self),
// and the same list serves the text reader, the binary reader and the binary
// writer; the parse entry points of the framework's row contract are here.
#pragma once

#include "framework/datatable/DataRowBase.h"
#include "game/data/BinaryRowReader.h"
#include "game/data/TextRowReader.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Korvath {

template <typename Derived>
class DataRow : public Framework::DataRowBase {
public:
    [[nodiscard]] int Id() const override { return m_Id; }

    [[nodiscard]] bool ParseDataRow(std::string_view line, Framework::DataRowParseError& error) override {
        TextRowReader reader(line, error);
        return Derived::Columns(reader, static_cast<Derived&>(*this));
    }

    [[nodiscard]] bool ParseDataRow(std::span<const std::uint8_t> bytes, Framework::DataRowParseError& error) override {
        BinaryRowReader reader(bytes, error);
        if (!Derived::Columns(reader, static_cast<Derived&>(*this))) return false;
        if (!reader.AtEnd()) return reader.Fail("bytes left after the last column", "");
        return true;
    }

    // The row in the binary encoding.
    [[nodiscard]] std::vector<std::uint8_t> ToBytes() const {
        BinaryRowWriter writer;
        Derived::Columns(writer, static_cast<const Derived&>(*this));
        return writer.Bytes();
    }

protected:
    int m_Id = 0;
};

}  // namespace Korvath
