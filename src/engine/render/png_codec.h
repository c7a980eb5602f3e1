#pragma once
// PNG reading and writing for sprites and screen captures, by libpng: every PNG an artist's tool
// writes is read (any bit depth, palette, greyscale, interlaced) into 8-bit RGBA; RGBA is written.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace ink {

/// The PNG bytes of an image (RGBA, 8 bits per channel); empty for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);
/// Decodes PNG bytes; false with `error` saying what is wrong when they are not a PNG it reads.
bool DecodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error);
/// Checks PNG bytes as far as the pixels (signature, header, size, a format it turns into RGBA)
/// without decoding them, and gives the picture's size; false with `error` saying what is wrong.
/// A picture that passes may still fail DecodePng on damaged pixel data.
bool ReadPngHeader(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                   std::string& error);
/// Writes the PNG to `path` by WriteUserFile: a regular file there is replaced whole through a
/// new file beside it, so a failed write leaves it whole; a device, a FIFO or a link stays what
/// it is. Creates missing folders. False with `error` naming `path` when it cannot.
bool WritePngFile(const std::string& path, const Image& image, std::string& error);
/// Reads a regular file's bytes by ReadUserFile; false with `error` naming the file when it
/// cannot, or when a folder, a FIFO or a device stands there.
bool ReadPngBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
/// Reads and decodes a PNG file; false with `error` naming the file and the fault.
bool ReadPngFile(const std::string& path, Image& out, std::string& error);

}  // namespace ink
