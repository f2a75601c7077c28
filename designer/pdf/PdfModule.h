#pragma once
#include <string>

#include "WorkshopSheet.h"

namespace designer {

// The PDF writer is built as a module of its own, loaded only when a sheet is
// written, so that no designer starts with cairo and the many libraries
// behind it. What the module and the programs agree on: its file, beside the
// programs, and its one function.
inline constexpr const char* kPdfModuleFile = "suite_pdf.so";
inline constexpr const char* kWriteSheetPdfFunction = "suiteWriteSheetPdf";

} // namespace designer

// The module's function: the sheet as one A4 page of PDF into `pdf`; false
// when the library could not make it. Both sides are built together from
// this header, so C++ types may cross.
extern "C" bool suiteWriteSheetPdf(const designer::WorkshopSheet& sheet, std::string& pdf);
using WriteSheetPdfFunction = decltype(&suiteWriteSheetPdf);
