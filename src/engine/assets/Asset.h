// A loaded asset and the handle that holds it. The asset manager frees an asset in
// UnloadUnused() once no handle, atlas, sprite or texture pointer taken from it is
// held anywhere; Release() (or destroying the handle) gives a reference back.
#pragma once

#include "engine/assets/AssetType.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Korvath::Engine {

class Asset {
public:
    using Content = std::variant<std::string, std::vector<std::uint8_t>, std::shared_ptr<const SpriteAtlas>,
                                 std::shared_ptr<const Texture>, std::filesystem::path>;

    Asset(std::string name, AssetType type, Content content)
        : m_Name(std::move(name)), m_Type(type), m_Content(std::move(content)) {}

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] AssetType Type() const { return m_Type; }
    // Each accessor belongs to one type; asking another type's content is a programmer
    // error (std::bad_variant_access).
    [[nodiscard]] const std::string& Text() const { return std::get<std::string>(m_Content); }
    [[nodiscard]] std::span<const std::uint8_t> Bytes() const { return std::get<std::vector<std::uint8_t>>(m_Content); }
    [[nodiscard]] const std::shared_ptr<const SpriteAtlas>& Atlas() const {
        return std::get<std::shared_ptr<const SpriteAtlas>>(m_Content);
    }
    [[nodiscard]] const std::shared_ptr<const Texture>& GetTexture() const {
        return std::get<std::shared_ptr<const Texture>>(m_Content);
    }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return std::get<std::filesystem::path>(m_Content); }

    // Whether an atlas or texture pointer taken from this asset is still held elsewhere.
    [[nodiscard]] bool ContentHeldElsewhere() const;

private:
    std::string m_Name;
    AssetType m_Type;
    Content m_Content;
};

class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<const Asset> asset) : m_Asset(std::move(asset)) {}

    [[nodiscard]] explicit operator bool() const { return m_Asset != nullptr; }
    [[nodiscard]] const Asset& operator*() const { return *m_Asset; }
    [[nodiscard]] const Asset* operator->() const { return m_Asset.get(); }
    void Release() { m_Asset.reset(); }

private:
    std::shared_ptr<const Asset> m_Asset;
};

}  // namespace Korvath::Engine
