#pragma once
#include <optional>

#include "CoilWindow.h"
#include "LaminationDrawing.h"
#include "ScopedViewport.h"
#include "Screen.h"

namespace archive {

// The dimensions of a standard lamination as the archive draws them: the
// catalogue's, but for two rows the archive has always held otherwise
// (lamination 75 with a window 2.8 high, 111 with a window 1.43 wide).
std::optional<designer::LaminationDimensions> archiveLaminationDimensions(int laminationNumber);

// The window of a core of columns, as the workshop sheet fits the coil in it.
using ColumnWindow = designer::CoilWindow;
using designer::columnCoreWindow;

// The E and I of a standard lamination in the left viewport, with its five
// dimensions and the stack height (cm). The viewport stays while the drawing
// is held.
[[nodiscard]] console::ScopedViewport
drawLaminationWithDimensions(console::Screen& screen,
                             const designer::LaminationDimensions& dimensions, float stackHeight);
// The outline of a core of columns with its bolt holes, the window's width and
// height (mm) and the core section (cm2), on a fresh screen, in a viewport
// that stays while the drawing is held.
[[nodiscard]] console::ScopedViewport drawColumnCore(console::Screen& screen, ColumnWindow window,
                                                     float coreSection);

} // namespace archive
