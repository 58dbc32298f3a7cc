/*
 * Turns an SVG file into a sprite: its metadata comes from a light text scan of the root tag, its
 * pixels from librsvg drawing on a cairo surface. LoadSvgSprite reads the file once and gives the
 * same text to ReadSpriteMeta and to librsvg. CollectSvgFiles supplies the paths and makes sure
 * that file stems can serve as unique sprite names. Problems are reported as exceptions that name
 * the file or folder concerned.
 */
#include "SvgSprite.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Korvath::AtlasTool {

namespace {

std::runtime_error FileError(const std::filesystem::path& file, const std::string& what) {
    return std::runtime_error(file.string() + ": " + what);
}

// The text of the root element's start tag: "<svg" up to its closing '>'. Comments,
// the XML declaration and a doctype may come first.
std::string_view RootStartTag(std::string_view text, const std::filesystem::path& file) {
    // The result is a view into text without the closing '>', so it is valid only as long as the
    // caller's text. Every break below leads to the "no root element" error.
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        // Tested before the general "<!" case because a comment may contain '>' and ends only at
        // "-->".
        if (text.substr(at, 4) == "<!--") {
            const std::size_t end = text.find("-->", at);
            if (end == std::string_view::npos) break;
            at = end + 3;
        } else if (text.substr(at, 2) == "<?" || text.substr(at, 2) == "<!") {
            at = text.find('>', at);
            if (at == std::string_view::npos) break;
        } else {
            const std::size_t end = text.find('>', at);
            if (end == std::string_view::npos) break;
            return text.substr(at, end - at);
        }
    }
    throw FileError(file, "no root element");
}

// Finds name as a whole word: whitespace must precede it and '=' must follow, so looking for
// data-pivot passes over data-pivot-x="1". A missing attribute and one without a complete quoted
// value both give nullopt, and ReadSpriteMeta then keeps its defaults.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t pos = at + name.size();
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos]))) ++pos;
        if (!startsWord || pos >= tag.size() || tag[pos] != '=') {
            at += name.size();
            continue;
        }
        ++pos;
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos]))) ++pos;
        if (pos >= tag.size() || (tag[pos] != '"' && tag[pos] != '\'')) return std::nullopt;
        const char quote = tag[pos];
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const std::size_t end = tag.find(quote, pos + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(pos + 1, end - pos - 1));
    }
    return std::nullopt;
}

std::vector<float> Numbers(const std::string& text, std::size_t count, const std::filesystem::path& file,
                           std::string_view attribute) {
    std::istringstream in(text);
    // The classic locale fixes '.' as the decimal point.
    in.imbue(std::locale::classic());
    std::vector<float> values;
    float v = 0;
    while (in >> v) {
        if (!std::isfinite(v)) break;
        values.push_back(v);
    }
    // Reading must have stopped at the end of the text with exactly count values. "0.5 0.5" passes
    // for two; "0.5,0.5" stops at the comma before the end, and "1 2 3" yields one value too many,
    // so both throw.
    if (!in.eof() || values.size() != count) {
        throw FileError(file, std::string(attribute) + "=\"" + text + "\" needs " + std::to_string(count) +
                                  " numbers");
    }
    return values;
}

}  // namespace

SpriteMeta ReadSpriteMeta(std::string_view svgText, const std::filesystem::path& file) {
    const std::string_view tag = RootStartTag(svgText, file);
    // Only the first four characters are compared, so a root with a namespace prefix, such as
    // <x:svg>, is rejected.
    if (tag.substr(0, 4) != "<svg") throw FileError(file, "root element is not <svg>");
    SpriteMeta meta;
    if (const auto pivot = Attribute(tag, "data-pivot")) {
        const auto v = Numbers(*pivot, 2, file, "data-pivot");
        meta.pivotX = v[0];
        meta.pivotY = v[1];
    }
    if (const auto border = Attribute(tag, "data-border")) {
        const auto v = Numbers(*border, 4, file, "data-border");
        if (std::any_of(v.begin(), v.end(), [](float x) { return x < 0; })) {
            throw FileError(file, "data-border=\"" + *border + "\" must not be negative");
        }
        // The order is left, bottom, right, top: "1 2 3 4" gives a bottom border of 2 and a top
        // border of 4.
        meta.borderLeft = v[0];
        meta.borderBottom = v[1];
        meta.borderRight = v[2];
        meta.borderTop = v[3];
    }
    return meta;
}

SvgSprite LoadSvgSprite(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, "cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();

    SvgSprite sprite;
    sprite.name = file.stem().string();
    sprite.file = file;
    // Done before any librsvg or cairo object exists, so a metadata error has nothing to release.
    // From here on each error path must free the C objects by hand before it throws.
    sprite.meta = ReadSpriteMeta(svg, file);

    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        const std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw FileError(file, "librsvg: " + message);
    }
    rsvg_handle_set_dpi(handle, 96.0);  // 1 user unit ("px") = 1 design pixel
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        g_object_unref(handle);
        throw FileError(file, "needs an absolute width and height on <svg>");
    }
    // Fractional sizes round up so that the last partial pixel is kept, while the small tolerance
    // absorbs conversion noise: 32.5 becomes 33, but 32.0004 stays 32.
    sprite.width = static_cast<int>(std::ceil(w - 1e-3));
    sprite.height = static_cast<int>(std::ceil(h - 1e-3));
    // Checked before the surface is created, which bounds the memory one file can ask for.
    if (sprite.width > 4096 || sprite.height > 4096) {
        g_object_unref(handle);
        throw FileError(file, "is larger than 4096 pixels");
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.width, sprite.height);
    cairo_t* cr = cairo_create(surface);
    // The viewport keeps the unrounded size; using the rounded one would stretch the drawing
    // slightly.
    const RsvgRectangle viewport{0, 0, w, h};
    const bool rendered = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The surface holds its own reference count, so it outlives the context and the handle and is
    // destroyed separately.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!rendered) {
        const std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        throw FileError(file, "librsvg: " + message);
    }
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);

    // Cairo's ARGB32 is premultiplied, one native-endian 32-bit word per pixel.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so the source advances by stride while the output is tightly packed.
    const int stride = cairo_image_surface_get_stride(surface);
    sprite.rgba.resize(static_cast<std::size_t>(sprite.width) * sprite.height * 4);
    for (int y = 0; y < sprite.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < sprite.width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint8_t* out = &sprite.rgba[(static_cast<std::size_t>(y) * sprite.width + x) * 4];
            // Fully transparent pixels have no colour to recover, and dividing by their alpha
            // would be a division by zero.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            const auto unpremultiply = [a](std::uint32_t c) {
                // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 =
                // 128. The cap guards the narrowing to a byte should a colour exceed its alpha.
                return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            out[0] = unpremultiply((p >> 16) & 0xFF);
            out[1] = unpremultiply((p >> 8) & 0xFF);
            out[2] = unpremultiply(p & 0xFF);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return sprite;
}

std::vector<std::filesystem::path> CollectSvgFiles(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) throw FileError(folder, "is not a folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The match is case-sensitive: a file ending in ".SVG" is not collected.
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // Directory iteration order is unspecified; sorting fixes the order of the sprites and also
    // which file of a clashing pair is named first.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::filesystem::path> byStem;
    for (const auto& file : files) {
        // Names leave out the folder, so a/Hat.svg and b/Hat.svg clash although their paths
        // differ.
        const auto [it, added] = byStem.emplace(file.stem().string(), file);
        if (!added) {
            throw std::runtime_error("sprite name \"" + it->first + "\" is used by both " + it->second.string() +
                                     " and " + file.string());
        }
    }
    return files;
}

}  // namespace Korvath::AtlasTool
