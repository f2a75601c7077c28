/*
 * Saves the screen's picture as a new PNG file; a failed write leaves the last name unchanged.
 */
#include "ScreenCopies.h"

#include "Files.h"
#include "Png.h"

namespace console {

bool ScreenCopies::write(const Screen& screen) {
    const auto written = writeNewFile(dir_, "PANT", ".PNG", encodePng(screen.picture()));
    if (!written)
        return false;
    last_ = *written;
    return true;
}

} // namespace console
