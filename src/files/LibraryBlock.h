#pragma once

#include <string>
#include <vector>

#include "model/LayoutDocument.h"

// Library blocks: a saved selection of pieces and scenery items, in the layout
// file's line format under a `block` root.

// Writes the selected pieces (with every attribute and child) and the selected
// scenery items; "No pieces or scenery selected" when there are none, and then no
// file is touched. Replaces the file atomically. The document is not changed.
std::string WriteLibraryBlock(const LayoutDocument& document, const std::string& path, const std::string& blockName);

// Reads a block (or any file holding piece and sceneryitem lines) for placing:
// pieces keep id, article, pose, level, joints and flex sections; scenery items keep
// all but the selected flag. On failure the name and both lists are left empty.
std::string ReadLibraryBlock(const std::string& path, std::string& blockName, std::vector<Piece>& pieces,
                             std::vector<SceneryItem>& sceneryItems);
