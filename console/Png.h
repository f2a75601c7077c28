#pragma once
#include <string>

#include "Framebuffer.h"

namespace console {

// The picture as a PNG file's bytes: 640 x 480, 4-bit indexed with the
// standard 16-colour palette, so every pixel is exactly one of those colours.
std::string encodePng(const Framebuffer& picture);

} // namespace console
