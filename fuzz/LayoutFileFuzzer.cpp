/*
 * Passes each libFuzzer input to the layout check, which aborts on failure.
 */
#include "FilesFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReadLayoutFile(data, size);
    return 0;
}
