#include "XfBatch.h"

#include "XfDesignFile.h"
#include "XfProgram.h"

namespace xformer {

console::Expected<bool> runXfBatch(const DesignVariant& variant, std::string_view text,
                                   std::ostream& out, std::ostream& errors) {
    return designer::runBatch<XfDesigner>(text, kXfFileValues, variant, out, errors);
}

} // namespace xformer
