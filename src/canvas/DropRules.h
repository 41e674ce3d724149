#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/CatalogEntry.h"
#include "model/LayoutRecords.h"
#include "model/Pose.h"

class LayoutDocument;

// Placement and drop rules over the document and the catalogs; no window.

inline constexpr const char* kTurntableArticle = "74861";
inline constexpr const char* kTurntableStubArticle = "74871";
inline constexpr int kTurntableStubConnectors[] = {29, 0, 1, 14, 15, 16};
inline constexpr const char* kRoundhouseItem = "72886";
inline constexpr const char* kTurntableItem = "74861";
inline constexpr double kRoundhouseReach = 700.0;
inline constexpr double kRoundhouseStep = 12.0;
inline constexpr double kRoundhouseOffset = 349.6;

// Writes joint `connector` of a piece, first growing a joint list that is too
// short (lists read from a file may be).
void SetJoint(Piece& piece, int connector, int32_t target, int32_t targetConnector);

// Level for something placed without a neighbour: the visible level with the
// greatest deck height (the first of equal ones), else the active level.
int32_t PlacementLevelId(const LayoutDocument& doc);

// The connector of a selected piece that the palette extends: 1 when open,
// else the first open one of 0, 2, 3, ...; -1 when all are joined. The joint
// list must already have one entry per connector.
int ExtendConnector(const Piece& target, const CatalogEntry& entry);
// The new piece's connector that meets connector d of the target: a piece
// hung on connector 0 meets it backwards with its connector 1.
int MeetingConnector(int d, const CatalogEntry& newEntry);

// The message of a refused joint between two track systems.
std::string IncompatibleSystemsMessage(int32_t newSystem, int32_t otherSystem);

// The six extension stubs of a turntable just placed, joined to it on both
// sides, with ids from the document's counter. A connector that is already
// joined keeps its joint and gets no stub. Empty when the turntable or the stub
// article is missing from the catalog. The stubs are not yet in the document.
std::vector<Piece> MakeTurntableStubs(LayoutDocument& doc, Piece& turntable);

// A roundhouse dropped near a turntable item lines up with it: heading rounded
// to the turntable's 12 degree step and centre on that spoke. Other items, and
// a roundhouse with no turntable within reach, keep their pose.
void AlignRoundhouse(const std::vector<SceneryItem>& placed, SceneryItem& item, double roundhouseDepth);

// Level ids a block uses that the document lacks, ascending.
std::vector<int32_t> MissingBlockLevels(const LayoutDocument& doc, const std::vector<Piece>& pieces,
                                        const std::vector<SceneryItem>& items);
// Whether a pose can be stored: a drop of a pose that is not finite is refused.
bool IsFinitePose(const Pose& pose);

// Copies a block into the document at a pose: missing levels added first, one
// undo step, new ids, joints renumbered (those leading out of the block open),
// the pieces selected and the scenery items not. False, with nothing changed, when
// a placed position or heading would not be a finite number.
bool AddBlock(LayoutDocument& doc, const std::vector<Piece>& pieces, const std::vector<SceneryItem>& items,
              const Pose& at);
