/*
 * Changes the document for colouring, labelling and moving records between levels. Each edit first
 * checks that there is something to change, then calls PushUndo, and only then sets fields, so a
 * refused edit leaves the undo history alone. Pointers found before the snapshot are not written
 * through after it. Moving a helix also carries along the track reached from its top ends, using a
 * stack and a visited set instead of recursion.
 */
#include "panels/PropertiesEdits.h"

#include <cmath>

#include "catalog/HelixKit.h"
#include "model/EnteredText.h"

namespace {

// Grades closer to zero than this count as flat, uphill or downhill: 0.0005 is flat, 0.03 is not.
constexpr double kFlatGrade = 0.001;

// Searches through const references and calls Edit for the matching record alone; null when no
// record has the id.
template <class Record>
Record* FindRecord(RecordList<Record>& records, int32_t id) {
    for (const Record& record : records)
        if (record.id == id)
            return &records.Edit(record);
    return nullptr;
}

double LevelHeight(const LayoutDocument& document, int32_t levelId) {
    const Level* level = document.FindLevel(levelId);
    return level ? level->height : 0.0;
}

// Puts the two bottom pieces at the deck height and the two top pieces one kit rise above it, then
// floods outward from the top. With a deck at 100 and a rise of 80, the top and the flat track
// beyond it end at 180.
bool MoveHelix(LayoutDocument& document, int32_t helixId, int32_t levelId, double deck) {
    const Helix* found = FindRecord(document.helices, helixId);
    if (!found)
        return false;
    // A copy, so the end piece ids below do not depend on a pointer taken before the snapshot.
    const Helix helix = *found;
    // An unknown variant falls back to the default kit; without that one too, the rise is 0 and
    // the top lies at deck height.
    const HelixKit* kit = FindHelixKit(helix.variant);
    if (!kit)
        kit = FindHelixKit(GetDefaultHelixKitId());
    const double top = deck + (kit ? kit->rise : 0.0);

    document.PushUndo();
    JoinedTrackFlood flood;
    flood.byId.reserve(document.pieces.size());
    // One pass places the four end pieces and also indexes every piece by id, which the flood
    // needs complete before it starts.
    for (const Piece& record : document.pieces) {
        flood.byId.emplace(record.id, &record);
        if (record.id == helix.bottomR1 || record.id == helix.bottomR2) {
            Piece& piece = document.pieces.Edit(record);
            piece.z = deck;
            piece.level = levelId;
        } else if (record.id == helix.topR1 || record.id == helix.topR2) {
            Piece& piece = document.pieces.Edit(record);
            piece.z = top;
            piece.level = levelId;
        }
    }
    QueueJoinedTrack(flood, helix.topR1);
    QueueJoinedTrack(flood, helix.topR2);
    while (!flood.stack.empty()) {
        const int32_t id = flood.stack.back();
        flood.stack.pop_back();
        const auto it = flood.byId.find(id);
        if (it == flood.byId.end())
            continue;
        Piece& piece = document.pieces.Edit(*it->second);
        piece.level = levelId;
        // Sloped track changes its level but keeps its height; only flat pieces are set to the
        // helix's top.
        if (std::fabs(piece.grade) < kFlatGrade)
            piece.z = top;
        QueueJoinedTrack(flood, id);
    }
    document.activeLevel = levelId;
    return true;
}

}  // namespace

const std::vector<PieceColour>& PieceColours() {
    static const std::vector<PieceColour> colours = {
        {"Default", false, 0, 0, 0},      {"Red", true, 220, 60, 60},     {"Orange", true, 230, 140, 40},
        {"Yellow", true, 220, 200, 50},   {"Green", true, 60, 170, 60},   {"Blue", true, 60, 100, 200},
        {"Purple", true, 140, 60, 180},   {"Pink", true, 210, 90, 150},   {"White", true, 240, 240, 240},
    };
    return colours;
}

bool ApplyColourToSelection(LayoutDocument& document, int index) {
    // The sign is tested before the cast: -1, a choice's value for no selection, would otherwise
    // become a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= PieceColours().size())
        return false;
    const std::vector<Piece*> selected = document.SelectedPieces();
    if (selected.empty())
        return false;
    const PieceColour& colour = PieceColours()[static_cast<size_t>(index)];
    document.PushUndo();
    // The selection is fetched anew because the pointers in `selected` date from before the
    // snapshot.
    for (Piece* piece : document.SelectedPieces()) {
        piece->hasColor = colour.hasColour;
        piece->r = colour.r;
        piece->g = colour.g;
        piece->b = colour.b;
    }
    return true;
}

std::string TrimLabelText(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r' || text.back() == '\v' || text.back() == '\f'))
        text.pop_back();
    return text;
}

bool AddLabel(LayoutDocument& document, const std::string& text, double x, double y) {
    // Only a truly empty text is refused here; one made of blanks would pass, so callers trim
    // first.
    if (text.empty())
        return false;
    document.PushUndo();
    Label label;
    label.id = document.nextId++;
    label.text = BlankControlCharacters(text);
    label.x = x;
    label.y = y;
    document.labels.push_back(std::move(label));
    return true;
}

void QueueJoinedTrack(JoinedTrackFlood& flood, int32_t pieceId) {
    const auto it = flood.byId.find(pieceId);
    if (it == flood.byId.end())
        return;
    for (const Joint& joint : it->second->joints) {
        if (joint.target < 0)
            continue;
        const auto target = flood.byId.find(joint.target);
        if (target == flood.byId.end() || target->second->helix != -1)
            continue;
        // insert reports true only for a new id, so a piece is pushed at most once and a closed
        // loop of track ends the flood.
        if (flood.visited.insert(joint.target).second)
            flood.stack.push_back(joint.target);
    }
}

bool MoveToLevel(LayoutDocument& document, const ShownRecords& shown, int32_t levelId) {
    // A level offered by a stale choice: moving there, and making it active,
    // would put records and new pieces on a level that does not exist.
    if (levelId < 0 || !document.FindLevel(levelId))
        return false;
    const double deck = LevelHeight(document, levelId);

    // The order decides what moves: scenery, then shape, then helix, and the selected pieces only
    // when none of these is shown. The shown piece id plays no part.
    if (shown.scenery != -1) {
        SceneryItem* item = document.FindSceneryItem(shown.scenery);
        if (!item)
            return false;
        const int32_t id = item->id;
        document.PushUndo();
        document.FindSceneryItem(id)->level = levelId;
        document.activeLevel = levelId;
        return true;
    }
    if (shown.shape != -1) {
        if (!FindRecord(document.shapes, shown.shape))
            return false;
        document.PushUndo();
        FindRecord(document.shapes, shown.shape)->level = levelId;
        document.activeLevel = levelId;
        return true;
    }
    if (shown.helix != -1)
        return MoveHelix(document, shown.helix, levelId, deck);

    // Helix pieces keep their level; a selection of nothing else changes nothing
    // and so takes no snapshot (redo and the oldest undo step survive).
    bool any = false;
    for (const Piece* piece : document.SelectedPieces())
        any = any || piece->helix == -1;
    if (!any)
        return false;
    document.PushUndo();
    // In a mixed selection the helix pieces are passed over while the rest move.
    for (Piece* piece : document.SelectedPieces()) {
        if (piece->helix != -1)
            continue;
        piece->level = levelId;
        if (std::fabs(piece->grade) < kFlatGrade)
            piece->z = deck;
    }
    document.activeLevel = levelId;
    return true;
}
