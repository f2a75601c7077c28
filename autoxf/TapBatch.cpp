/*
 * Binds the shared batch runner to the autotransformer designer and its table of file values,
 * whichever variant is passed.
 */
#include "TapBatch.h"

#include "TapDesignFile.h"
#include "TapProgram.h"

namespace autoxf {

console::Expected<bool> runTapBatch(const TapVariant& variant, const designer::BatchRead& read,
                                    std::ostream& out, std::ostream& errors, unsigned jobs) {
    return designer::runBatch<TapDesigner, kTapFileValues>(read, variant, out, errors, jobs);
}

} // namespace autoxf
