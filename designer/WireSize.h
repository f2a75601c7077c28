#pragma once

namespace designer {

// A computed wire section (mm2) or diameter (mm) as the wire used: rounded to
// thousandths, then to a multiple of 0.05 (halves to even both times), never
// below 0.05.
float roundWireSize(float x);

} // namespace designer
