#pragma once

#include <string>

#include "model/LayoutDocument.h"

// What the writers check before they write, so that no save succeeds into a file
// the reader would refuse: every number written is finite, every record id is at
// most kMaxRecordId and unique within its kind, no
// joint names a connector beyond kMaxJointConnector and no piece has more than
// kMaxFlexSections flex sections or one longer than kMaxFlexSectionLength. Each returns the first problem found, ready to
// follow the file name in an error text, or the empty text.

// The whole document, as a layout file holds it (measurements are not written).
std::string UnwritableLayoutValue(const LayoutDocument& document);
// The selected pieces and scenery items, as a library block holds them.
std::string UnwritableBlockValue(const LayoutDocument& document);
