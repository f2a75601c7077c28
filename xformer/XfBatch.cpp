/*
 * Hands the batch to the shared runner, with the transformer's designer and file values fixed as
 * template arguments.
 */
#include "XfBatch.h"

#include "XfDesignFile.h"
#include "XfProgram.h"

namespace xformer {

console::Expected<bool> runXfBatch(const DesignVariant& variant, const designer::BatchRead& read,
                                   std::ostream& out, std::ostream& errors, unsigned jobs) {
    return designer::runBatch<XfDesigner, kXfFileValues>(read, variant, out, errors, jobs);
}

} // namespace xformer
