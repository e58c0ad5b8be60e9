#include <gtest/gtest.h>
#include <spng.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "media/render/common_png.h"
#include "media/render/image_decoder.h"
#include "media/render/test_images.h"

namespace plk {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct SpngContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// A picture as a file holds it, and the RGBA pixels it stands for.
struct Picture {
    int width = 0;
    int height = 0;
    std::uint8_t colourType = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    Bytes samples;  // rows of the colour type's channels
    spng_plte palette{};
    spng_trns transparency{};  // palette alphas only
    Bytes rgba;
};

int ChannelsOf(std::uint8_t colourType) {
    switch (colourType) {
        case SPNG_COLOR_TYPE_TRUECOLOR:
            return 3;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
            return 2;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
            return 4;
        default:
            return 1;
    }
}

// Samples with every channel varied, from a fixed seed; a palette of 200 colours, the first
// 150 of them with their own alpha.
Picture NoisePicture(int width, int height, std::uint8_t colourType, unsigned seed) {
    Picture picture{width, height, colourType};
    const auto pixels = static_cast<std::size_t>(width * height);
    picture.samples.resize(pixels * static_cast<std::size_t>(ChannelsOf(colourType)));
    std::mt19937 random(seed);
    for (std::uint8_t& byte : picture.samples) {
        byte = static_cast<std::uint8_t>(random());
    }
    const Bytes& in = picture.samples;
    Bytes& rgba = picture.rgba;
    rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t* out = rgba.data() + 4 * i;
        switch (colourType) {
            case SPNG_COLOR_TYPE_GRAYSCALE:
                out[0] = out[1] = out[2] = in[i];
                out[3] = 255;
                break;
            case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
                out[0] = out[1] = out[2] = in[2 * i];
                out[3] = in[2 * i + 1];
                break;
            case SPNG_COLOR_TYPE_TRUECOLOR:
                std::copy_n(in.data() + 3 * i, 3, out);
                out[3] = 255;
                break;
            case SPNG_COLOR_TYPE_INDEXED:
                break;
            default:
                std::copy_n(in.data() + 4 * i, 4, out);
        }
    }
    if (colourType == SPNG_COLOR_TYPE_INDEXED) {
        constexpr unsigned kEntries = 200;
        constexpr unsigned kWithAlpha = 150;
        picture.palette.n_entries = kEntries;
        picture.transparency.n_type3_entries = kWithAlpha;
        for (unsigned e = 0; e < kEntries; ++e) {
            picture.palette.entries[e] = {static_cast<std::uint8_t>(random()),
                                          static_cast<std::uint8_t>(random()),
                                          static_cast<std::uint8_t>(random()), 0};
            if (e < kWithAlpha) {
                picture.transparency.type3_alpha[e] = static_cast<std::uint8_t>(random());
            }
        }
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint8_t index = picture.samples[i] % kEntries;
            picture.samples[i] = index;
            const spng_plte_entry& entry = picture.palette.entries[index];
            const std::uint8_t alpha =
                index < kWithAlpha ? picture.transparency.type3_alpha[index] : 255;
            const std::uint8_t colour[4] = {entry.red, entry.green, entry.blue, alpha};
            std::copy_n(colour, 4, rgba.data() + 4 * i);
        }
    }
    return picture;
}

// The picture's file written by libspng with only the filters of `filterChoice`.
Bytes EncodeWithSpng(Picture picture, int filterChoice,
                     std::uint8_t interlace = SPNG_INTERLACE_NONE) {
    std::unique_ptr<spng_ctx, SpngContextDeleter> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, filterChoice);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(picture.width);
    header.height = static_cast<std::uint32_t>(picture.height);
    header.bit_depth = 8;
    header.color_type = picture.colourType;
    header.interlace_method = interlace;
    spng_set_ihdr(ctx.get(), &header);
    if (picture.colourType == SPNG_COLOR_TYPE_INDEXED) {
        spng_set_plte(ctx.get(), &picture.palette);
        spng_set_trns(ctx.get(), &picture.transparency);
    }
    if (spng_encode_image(ctx.get(), picture.samples.data(), picture.samples.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        ADD_FAILURE() << "libspng could not write the test picture";
        return {};
    }
    std::size_t length = 0;
    int error = 0;
    auto* png = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx.get(), &length, &error));
    Bytes bytes(png, png + length);
    std::free(png);
    return bytes;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void AppendChunk(Bytes& png, const std::string& type, const Bytes& data) {
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        png.push_back(static_cast<std::uint8_t>(length >> shift));
    }
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8) {
        png.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
}

struct Chunk {
    std::string type;
    Bytes data;
};

std::vector<Chunk> ChunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = BigEndian32(png.data() + at);
        chunks.push_back({std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                      png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                          Bytes(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))});
        at += 12 + length;
    }
    return chunks;
}

struct Rewrite {
    std::size_t dataParts = 1;             // IDAT chunks the stream is cut into
    std::vector<Chunk> beforeData;         // chunks put in front of the image data
    std::function<void(Bytes&)> inflated;  // changes the rows before they are packed again
    bool end = true;                       // whether IEND closes the file
};

// The file again, with its image data re-packed as `rewrite` asks; CRCs stay right.
Bytes Rewritten(const Bytes& png, const Rewrite& rewrite) {
    Bytes stream;
    Bytes out(png.begin(), png.begin() + 8);
    for (const Chunk& chunk : ChunksOf(png)) {
        if (chunk.type == "IDAT") {
            stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
        } else if (chunk.type != "IEND") {
            AppendChunk(out, chunk.type, chunk.data);
        }
    }
    if (rewrite.inflated) {
        const std::uint32_t width = BigEndian32(png.data() + 16);
        const std::uint32_t height = BigEndian32(png.data() + 20);
        uLongf size = (width * 8 + 1) * height;
        Bytes rows(size);
        EXPECT_EQ(uncompress(rows.data(), &size, stream.data(), stream.size()), Z_OK);
        rows.resize(size);
        rewrite.inflated(rows);
        uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
        stream.assign(packedSize, 0);
        EXPECT_EQ(compress(stream.data(), &packedSize, rows.data(), rows.size()), Z_OK);
        stream.resize(packedSize);
    }
    for (const Chunk& chunk : rewrite.beforeData) {
        AppendChunk(out, chunk.type, chunk.data);
    }
    const std::size_t part = (stream.size() + rewrite.dataParts - 1) / rewrite.dataParts;
    for (std::size_t at = 0; at < stream.size(); at += part) {
        const std::size_t end = std::min(stream.size(), at + part);
        AppendChunk(out, "IDAT",
                    Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                          stream.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    if (rewrite.end) {
        AppendChunk(out, "IEND", {});
    }
    return out;
}

// The pixels as the editor holds them, by Qt's own conversion from RGBA.
QImage Premultiplied(const Picture& picture) {
    const QImage image(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                       QImage::Format_RGBA8888);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct FilterCase {
    std::uint8_t colourType;
    int filterChoice;
    std::size_t dataParts;
    int width;
    int height;
};

TEST(CommonPngTest, EveryLayoutFilterAndSplitGivesTheFilesPixels) {
    constexpr std::uint8_t kRgba = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    constexpr std::uint8_t kRgb = SPNG_COLOR_TYPE_TRUECOLOR;
    constexpr std::uint8_t kGrey = SPNG_COLOR_TYPE_GRAYSCALE;
    constexpr std::uint8_t kGreyAlpha = SPNG_COLOR_TYPE_GRAYSCALE_ALPHA;
    constexpr std::uint8_t kIndexed = SPNG_COLOR_TYPE_INDEXED;
    constexpr int kNone = SPNG_FILTER_CHOICE_NONE;
    constexpr int kSub = SPNG_FILTER_CHOICE_SUB;
    constexpr int kUp = SPNG_FILTER_CHOICE_UP;
    constexpr int kAverage = SPNG_FILTER_CHOICE_AVG;
    constexpr int kPaeth = SPNG_FILTER_CHOICE_PAETH;
    constexpr int kAll = SPNG_FILTER_CHOICE_ALL;
    const FilterCase cases[] = {
        {kRgba, kNone, 1, 13, 7},
        {kRgba, kSub, 1, 13, 7},
        {kRgba, kUp, 1, 13, 7},
        {kRgba, kAverage, 1, 13, 7},
        {kRgba, kPaeth, 1, 13, 7},
        {kRgba, kAll, 3, 61, 29},
        {kRgb, kNone, 1, 13, 7},
        {kRgb, kSub, 2, 13, 7},
        {kRgb, kUp, 1, 13, 7},
        {kRgb, kAverage, 1, 13, 7},
        {kRgb, kPaeth, 1, 13, 7},
        {kRgb, kAll, 4, 61, 29},
        {kGrey, kPaeth, 1, 13, 7},
        {kGrey, kSub, 2, 13, 7},
        {kGreyAlpha, kAverage, 1, 13, 7},
        {kGreyAlpha, kPaeth, 2, 13, 7},
        {kIndexed, kPaeth, 1, 13, 7},
        {kIndexed, kAll, 3, 61, 29},
        {kRgba, kPaeth, 1, 1, 1},
        {kRgb, kAverage, 1, 1, 5},
        {kRgba, kSub, 7, 5, 1},
        {kIndexed, kUp, 1, 1, 1},
    };
    unsigned seed = 1;
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "colour type " << int{c.colourType} << ", filters " << c.filterChoice
                     << ", " << c.width << " x " << c.height << " in " << c.dataParts << " parts");
        const Picture picture = NoisePicture(c.width, c.height, c.colourType, seed++);
        const Bytes png =
            Rewritten(EncodeWithSpng(picture, c.filterChoice), {.dataParts = c.dataParts});

        const std::optional<QImage> common = DecodeCommonPng(png);
        ASSERT_TRUE(common);
        const QImage rgba = common->convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(rgba.size(), QSize(c.width, c.height));
        const auto rowBytes = static_cast<std::size_t>(c.width * 4);
        for (int y = 0; y < c.height; ++y) {
            ASSERT_EQ(
                std::memcmp(rgba.constScanLine(y),
                            picture.rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes),
                0)
                << "row " << y;
        }
        // What the editor holds is what it held when libspng decoded every file.
        EXPECT_EQ(DecodeImage(png, 0), Premultiplied(picture));
    }
}

TEST(CommonPngTest, OtherLayoutsAreLeftToLibspng) {
    // Written by Qt: one bit a pixel, and 16-bit channels.
    const QImage twoColours = testing_support::TwoTone(9, 4).convertToFormat(QImage::Format_Mono);
    const QImage deep = testing_support::TwoTone(9, 4).convertToFormat(QImage::Format_RGBA64);
    for (const QImage& image : {twoColours, deep}) {
        SCOPED_TRACE(image.format());
        const Bytes png = testing_support::PngBytes(image);
        EXPECT_FALSE(DecodeCommonPng(png));
        EXPECT_EQ(DecodeImage(png, 0), image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    const Picture rgb = NoisePicture(6, 3, SPNG_COLOR_TYPE_TRUECOLOR, 9);
    const Bytes interlaced = EncodeWithSpng(rgb, SPNG_FILTER_CHOICE_ALL, SPNG_INTERLACE_ADAM7);
    EXPECT_FALSE(DecodeCommonPng(interlaced));
    EXPECT_EQ(DecodeImage(interlaced, 0), Premultiplied(rgb));

    // A transparency key in an RGB file makes the pixels of the first one's colour clear.
    const Bytes key = {0, rgb.samples[0], 0, rgb.samples[1], 0, rgb.samples[2]};
    const Bytes keyed =
        Rewritten(EncodeWithSpng(rgb, SPNG_FILTER_CHOICE_ALL), {.beforeData = {{"tRNS", key}}});
    EXPECT_FALSE(DecodeCommonPng(keyed));
    const std::optional<QImage> decoded = DecodeImage(keyed, 0);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixel(0, 0), 0u);
    EXPECT_EQ(decoded->pixel(1, 0), Premultiplied(rgb).pixel(1, 0));

    // Chunks a reader may skip are skipped.
    const Bytes annotated = Rewritten(EncodeWithSpng(rgb, SPNG_FILTER_CHOICE_ALL),
                                      {.beforeData = {{"tEXt", {'a', 0, 'b'}}}});
    EXPECT_EQ(DecodeCommonPng(annotated),
              QImage(rgb.samples.data(), 6, 3, 18, QImage::Format_RGB888));
}

TEST(CommonPngTest, DamagedFilesGiveNothingHere) {
    const Picture picture = NoisePicture(8, 6, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 3);
    const Bytes png = Rewritten(EncodeWithSpng(picture, SPNG_FILTER_CHOICE_ALL), {.dataParts = 2});
    ASSERT_TRUE(DecodeCommonPng(png));
    const Picture indexed = NoisePicture(8, 6, SPNG_COLOR_TYPE_INDEXED, 4);
    const Bytes indexedPng = EncodeWithSpng(indexed, SPNG_FILTER_CHOICE_ALL);
    ASSERT_TRUE(DecodeCommonPng(indexedPng));

    const Picture grey = NoisePicture(8, 6, SPNG_COLOR_TYPE_GRAYSCALE, 5);
    struct Damage {
        const char* what;
        Bytes bytes;
        bool libspngDecodes;
        const Picture* decodesAs = nullptr;  // when libspng's pixels are known
    };
    Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    Bytes flipped = png;
    // The stream's checksum, just before the last IDAT's CRC and the end chunk: libspng does
    // not check it, libdeflate does.
    flipped[png.size() - 12 - 4 - 1] ^= 0x5A;
    Bytes huge = png;
    huge[18] = 0x40;
    huge[19] = 0x00;  // width 16384 from a stream of a few hundred bytes
    Bytes beyondLimit = png;
    beyondLimit[18] = 0x40;
    beyondLimit[19] = 0x01;  // width 16385
    Bytes lyingLength = png;
    lyingLength[8 + 25] = 0x7F;  // the first IDAT claims more than the file holds
    const Damage damages[] = {
        {"cut in half", truncated, false},
        {"cut inside the header's CRC", Bytes(png.begin(), png.begin() + 31), false},
        {"a wrong stream checksum", flipped, true, &picture},
        {"a huge size claimed", huge, false},
        {"a side beyond the limit", beyondLimit, false},
        {"a chunk longer than the file", lyingLength, false},
        {"an unknown filter", Rewritten(png, {.inflated = [](Bytes& rows) { rows[0] = 5; }}),
         false},
        {"an unknown critical chunk", Rewritten(png, {.beforeData = {{"ZZZZ", {1, 2}}}}), false},
        {"rows missing", Rewritten(png, {.inflated = [](Bytes& rows) { rows.resize(33 * 5); }}),
         false},
        {"no end chunk", Rewritten(png, {.end = false}), true, &picture},
        {"an index past the palette",
         Rewritten(indexedPng, {.inflated = [](Bytes& rows) { rows[1] = 250; }}), true},
        {"a second palette", Rewritten(indexedPng, {.beforeData = {{"PLTE", {1, 2, 3}}}}), false},
        {"a palette in a grey picture",
         Rewritten(EncodeWithSpng(grey, SPNG_FILTER_CHOICE_ALL),
                   {.beforeData = {{"PLTE", {1, 2, 3}}}}),
         true, &grey},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        EXPECT_FALSE(DecodeCommonPng(damage.bytes));
        const std::optional<QImage> decoded = DecodeImage(damage.bytes, 0);
        EXPECT_EQ(decoded.has_value(), damage.libspngDecodes);
        if (decoded && damage.decodesAs != nullptr) {
            EXPECT_EQ(*decoded, Premultiplied(*damage.decodesAs));
        }
    }
}

}  // namespace
}  // namespace plk
