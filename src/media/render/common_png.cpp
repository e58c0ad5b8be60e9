#include "media/render/common_png.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/check/resource_files.h"
#include "media/render/image_decoder.h"

namespace plk {
namespace {

// A chunk's length, type and CRC around its data.
constexpr std::size_t kChunkOverhead = 12;
constexpr std::size_t kChunkCrc = 4;
// Colour types.
constexpr std::uint8_t kGrey = 0;
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kIndexed = 3;
constexpr std::uint8_t kGreyAlpha = 4;
constexpr std::uint8_t kTruecolourAlpha = 6;
// Deflate cannot shrink data by more than about 1032 to 1.
constexpr std::size_t kMostDeflateShrinks = 1032;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool IsType(const std::uint8_t* chunk, const char (&type)[5]) {
    return std::memcmp(chunk + 4, type, 4) == 0;
}

// A lower-case first letter marks a chunk that a reader may skip.
bool IsCritical(const std::uint8_t* chunk) {
    return (chunk[4] & 0x20) == 0;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

// Inflates the pictures decoded on this thread. A palette's pictures are decoded one after
// another on the same few threads, so the decompressor and the buffer of inflated rows are
// made (and the buffer faulted in) once rather than for every picture. A buffer beyond a
// full-HD picture's is not kept.
class ThreadInflater {
public:
    ThreadInflater() = default;
    ~ThreadInflater() {
        if (s_capacity > kKeptBytes) {
            s_bytes.reset();
            s_capacity = 0;
        }
    }
    ThreadInflater(const ThreadInflater&) = delete;
    ThreadInflater& operator=(const ThreadInflater&) = delete;

    // The zlib stream inflated to exactly `size` bytes; nothing when it does not inflate to
    // that or the memory could not be had. Valid until this object goes.
    const std::uint8_t* Inflate(std::span<const std::uint8_t> stream, std::size_t size) {
        if (s_capacity < size) {
            s_bytes.reset();
            s_bytes.reset(new (std::nothrow) std::uint8_t[size]);
            s_capacity = s_bytes ? size : 0;
        }
        if (!s_decompressor) {
            s_decompressor.reset(libdeflate_alloc_decompressor());
        }
        if (!s_bytes || !s_decompressor ||
            libdeflate_zlib_decompress(s_decompressor.get(), stream.data(), stream.size(),
                                       s_bytes.get(), size, nullptr) != LIBDEFLATE_SUCCESS) {
            return nullptr;
        }
        return s_bytes.get();
    }

private:
    static constexpr std::size_t kKeptBytes = std::size_t{16} << 20;
    static thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter>
        s_decompressor;
    static thread_local std::unique_ptr<std::uint8_t[]> s_bytes;
    static thread_local std::size_t s_capacity;
};

thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter>
    ThreadInflater::s_decompressor;
thread_local std::unique_ptr<std::uint8_t[]> ThreadInflater::s_bytes;
thread_local std::size_t ThreadInflater::s_capacity = 0;

enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

std::uint8_t PaethPredictor(int left, int above, int aboveLeft) {
    // Distances from left + above - aboveLeft to each of the three.
    const int toLeft = std::abs(above - aboveLeft);
    const int toAbove = std::abs(left - aboveLeft);
    const int toAboveLeft = std::abs(left + above - 2 * aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// Unfilters one row of `length` bytes into `out`; `above` is the row before, already
// unfiltered (zeros for the first row). Pixels are `Bpp` bytes. False for an unknown filter.
template <std::size_t Bpp>
bool UnfilterRow(std::uint8_t filter, const std::uint8_t* __restrict filtered,
                 const std::uint8_t* __restrict above, std::uint8_t* __restrict out,
                 std::size_t length) {
    switch (filter) {
        case kNone:
            std::memcpy(out, filtered, length);
            return true;
        case kSub:
            for (std::size_t i = 0; i < Bpp; ++i) {
                out[i] = filtered[i];
            }
            for (std::size_t i = Bpp; i < length; ++i) {
                out[i] = static_cast<std::uint8_t>(filtered[i] + out[i - Bpp]);
            }
            return true;
        case kUp:
            for (std::size_t i = 0; i < length; ++i) {
                out[i] = static_cast<std::uint8_t>(filtered[i] + above[i]);
            }
            return true;
        case kAverage:
            for (std::size_t i = 0; i < Bpp; ++i) {
                out[i] = static_cast<std::uint8_t>(filtered[i] + (above[i] >> 1));
            }
            for (std::size_t i = Bpp; i < length; ++i) {
                out[i] = static_cast<std::uint8_t>(filtered[i] + ((out[i - Bpp] + above[i]) >> 1));
            }
            return true;
        case kPaeth:
            // With nothing to the left the predictor is the byte above.
            for (std::size_t i = 0; i < Bpp; ++i) {
                out[i] = static_cast<std::uint8_t>(filtered[i] + above[i]);
            }
            for (std::size_t i = Bpp; i < length; ++i) {
                out[i] = static_cast<std::uint8_t>(
                    filtered[i] + PaethPredictor(out[i - Bpp], above[i], above[i - Bpp]));
            }
            return true;
        default:
            return false;
    }
}

// The chunks a picture is made of. The image data may be split over consecutive IDAT
// chunks; a single one is read in place.
struct PictureChunks {
    std::span<const std::uint8_t> data;
    std::span<const std::uint8_t> palette;
    std::span<const std::uint8_t> transparency;
};

// False when a chunk runs past the end, a palette or transparency chunk comes twice, or one
// this reader does not know how to skip comes before the image data.
bool FindChunks(std::span<const std::uint8_t> bytes, std::size_t at,
                std::vector<std::uint8_t>& joined, PictureChunks& found) {
    bool inData = false;
    bool split = false;
    for (;;) {
        // `at` may lie past the end: a file cut inside the header's CRC.
        if (at > bytes.size() || bytes.size() - at < kChunkOverhead) {
            return false;
        }
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t length = BigEndian32(chunk);
        if (length > bytes.size() - at - kChunkOverhead) {
            return false;
        }
        const std::span<const std::uint8_t> data(chunk + 8, length);
        if (IsType(chunk, "IDAT")) {
            if (!inData) {
                found.data = data;
                inData = true;
            } else {
                if (!split) {
                    joined.assign(found.data.begin(), found.data.end());
                    split = true;
                }
                joined.insert(joined.end(), data.begin(), data.end());
                found.data = joined;
            }
        } else if (inData) {
            return true;
        } else if (const bool palette = IsType(chunk, "PLTE"); palette || IsType(chunk, "tRNS")) {
            std::span<const std::uint8_t>& kept = palette ? found.palette : found.transparency;
            if (kept.data() != nullptr) {
                return false;
            }
            kept = data;
        } else if (IsCritical(chunk)) {
            return false;
        }
        at += kChunkOverhead + length;
    }
}

using UnfilterFunction = bool (*)(std::uint8_t, const std::uint8_t*, const std::uint8_t*,
                                  std::uint8_t*, std::size_t);

UnfilterFunction UnfilterFor(std::size_t channels) {
    switch (channels) {
        case 1:
            return &UnfilterRow<1>;
        case 2:
            return &UnfilterRow<2>;
        case 3:
            return &UnfilterRow<3>;
        default:
            return &UnfilterRow<4>;
    }
}

// A palette with its transparency, as RGBA in memory order; entries past the palette's
// stay 0 and are never used.
struct RgbaPalette {
    std::array<std::uint32_t, 256> colours{};
    std::size_t entries = 0;
};

std::optional<RgbaPalette> ReadPalette(const PictureChunks& chunks) {
    const std::size_t entries = chunks.palette.size() / 3;
    if (entries == 0 || entries > 256 || chunks.palette.size() % 3 != 0 ||
        chunks.transparency.size() > entries) {
        return std::nullopt;
    }
    RgbaPalette palette;
    palette.entries = entries;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t rgba[4] = {
            chunks.palette[3 * i], chunks.palette[3 * i + 1], chunks.palette[3 * i + 2],
            i < chunks.transparency.size() ? chunks.transparency[i] : std::uint8_t{255}};
        std::memcpy(&palette.colours[i], rgba, 4);
    }
    return palette;
}

// An index past the palette gives false; libspng then decides what such a file is.
bool ExpandIndices(const std::uint8_t* indices, std::uint8_t* out, std::size_t width,
                   const RgbaPalette& palette) {
    unsigned highest = 0;
    for (std::size_t x = 0; x < width; ++x) {
        highest = std::max<unsigned>(highest, indices[x]);
        std::memcpy(out + 4 * x, &palette.colours[indices[x]], 4);
    }
    return highest < palette.entries;
}

void ExpandGreyAlpha(const std::uint8_t* greyAlpha, std::uint8_t* out, std::size_t width) {
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t grey = greyAlpha[2 * x];
        out[4 * x] = grey;
        out[4 * x + 1] = grey;
        out[4 * x + 2] = grey;
        out[4 * x + 3] = greyAlpha[2 * x + 1];
    }
}

}  // namespace

std::optional<QImage> DecodeCommonPng(std::span<const std::uint8_t> bytes) {
    // The signature, then a header chunk of the right length with both sides non-zero.
    if (!HasPngHeader(bytes)) {
        return std::nullopt;
    }
    // The header's fields follow the signature and the chunk's length and type.
    const std::uint8_t* fields = bytes.data() + 16;
    const std::uint32_t width = BigEndian32(fields);
    const std::uint32_t height = BigEndian32(fields + 4);
    const std::uint8_t depth = fields[8];
    const std::uint8_t colourType = fields[9];
    // Compression, filter method and interlacing must all be 0.
    if (width > kMaxImageSide || height > kMaxImageSide || depth != 8 || fields[10] != 0 ||
        fields[11] != 0 || fields[12] != 0) {
        return std::nullopt;
    }
    std::size_t channels = 0;
    QImage::Format format = QImage::Format_RGBA8888;
    switch (colourType) {
        case kGrey:
            channels = 1;
            format = QImage::Format_Grayscale8;
            break;
        case kTruecolour:
            channels = 3;
            format = QImage::Format_RGB888;
            break;
        case kIndexed:
            channels = 1;
            break;
        case kGreyAlpha:
            channels = 2;
            break;
        case kTruecolourAlpha:
            channels = 4;
            break;
        default:
            return std::nullopt;
    }
    std::vector<std::uint8_t> joined;
    PictureChunks chunks;
    if (!FindChunks(bytes, kPngHeadBytes + kChunkCrc, joined, chunks)) {
        return std::nullopt;
    }
    std::optional<RgbaPalette> palette;
    if (colourType == kIndexed) {
        palette = ReadPalette(chunks);
        if (!palette) {
            return std::nullopt;
        }
    } else if (chunks.transparency.data() != nullptr ||
               (chunks.palette.data() != nullptr && colourType != kTruecolour &&
                colourType != kTruecolourAlpha)) {
        // A transparency key is libspng's to apply; a palette is only a suggestion for
        // truecolour and wrong elsewhere.
        return std::nullopt;
    }

    const std::size_t rowBytes = std::size_t{width} * channels;
    // Each row starts with its filter byte.
    const std::size_t inflatedSize = (rowBytes + 1) * height;
    // A short stream that claims a large picture is left to libspng without allocating here.
    if (inflatedSize / kMostDeflateShrinks > chunks.data.size()) {
        return std::nullopt;
    }
    ThreadInflater inflater;
    const std::uint8_t* const inflated = inflater.Inflate(chunks.data, inflatedSize);
    if (inflated == nullptr) {
        return std::nullopt;
    }

    QImage image(static_cast<int>(width), static_cast<int>(height), format);
    if (image.isNull()) {
        return std::nullopt;
    }
    const UnfilterFunction unfilter = UnfilterFor(channels);
    // Rows whose channels are the image's own are unfiltered straight into it; the others
    // go through two rows of their own and are expanded to RGBA.
    const bool expands = colourType == kIndexed || colourType == kGreyAlpha;
    std::vector<std::uint8_t> rows(expands ? 2 * rowBytes : 0);
    std::uint8_t* above = rows.data();
    std::uint8_t* current = rows.data() + rows.size() / 2;
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    std::uint8_t* pixels = image.bits();
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = inflated + y * (rowBytes + 1);
        std::uint8_t* out = pixels + y * stride;
        if (!expands) {
            const std::uint8_t* previous = y == 0 ? zeros.data() : out - stride;
            if (!unfilter(row[0], row + 1, previous, out, rowBytes)) {
                return std::nullopt;
            }
            continue;
        }
        if (!unfilter(row[0], row + 1, y == 0 ? zeros.data() : above, current, rowBytes)) {
            return std::nullopt;
        }
        if (colourType == kGreyAlpha) {
            ExpandGreyAlpha(current, out, width);
        } else if (!ExpandIndices(current, out, width, *palette)) {
            return std::nullopt;
        }
        std::swap(above, current);
    }
    return image;
}

}  // namespace plk
