#include "SheetPdf.h"

#include "ModuleLoader.h"
#include "PdfModule.h"
#include "TrustedFile.h"

namespace designer {
namespace {

// The module's function, loaded at the first sheet and kept: beside the
// program and by the rule the window module is loaded by, else none.
WriteSheetPdfFunction pdfWriter() {
    static const WriteSheetPdfFunction writer = []() -> WriteSheetPdfFunction {
        const console::TrustedFile module =
            console::TrustedFile::open(console::programDirectory(), kPdfModuleFile);
        const auto function = console::loadModuleFunction(module, kWriteSheetPdfFunction);
        return function ? reinterpret_cast<WriteSheetPdfFunction>(*function) : nullptr;
    }();
    return writer;
}

} // namespace

std::optional<std::string> workshopSheetPdf(const WorkshopSheet& sheet) {
    const WriteSheetPdfFunction write = pdfWriter();
    std::string pdf;
    if (!write || !write(sheet, pdf))
        return std::nullopt;
    return pdf;
}

bool canWritePdf() {
    return pdfWriter() != nullptr;
}

} // namespace designer
