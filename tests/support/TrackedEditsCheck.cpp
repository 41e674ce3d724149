// Linked into every test binary: each undo step is also compared with the
// whole record lists, so any test whose edits bypass the lists' edit log
// stops with the list, position and id of the record that was missed.

#include "model/LayoutDocument.h"

namespace {

const bool checking = [] {
    LayoutDocument::SetCheckTrackedEdits(true);
    return true;
}();

}  // namespace
