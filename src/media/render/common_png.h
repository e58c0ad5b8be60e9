#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <span>

namespace plk {

// The PNG layouts nearly every picture an author brings has: 8 bits a channel, not
// interlaced; RGB, RGBA, grey, grey with alpha, or a palette with or without its
// transparency chunk. Such a file is inflated in one piece with libdeflate, which takes
// about 0.6 times as long as zlib's stream inflater, and each row is unfiltered straight
// into the image. The result holds the file's pixels as they stand: RGB888 for RGB,
// Grayscale8 for grey, RGBA8888 for the others.
//
// Any other layout, and anything this reader cannot take (a chunk that runs past the end, a
// stream that does not inflate to exactly the picture, an unknown critical chunk, a
// transparency key, an index past the palette), gives nothing: the caller then hands the
// file to libspng, whose verdict stands.
std::optional<QImage> DecodeCommonPng(std::span<const std::uint8_t> bytes);

}  // namespace plk
