/*
 * Implements selection, deletion and lookup on the document's record lists. Records are read
 * through Records() or iteration and changed through Edit(), which marks them as edited for undo,
 * so loops here test a record first and call Edit() only for a real change. Clear, DeleteSelection
 * and AddPiece call PushUndo before they touch anything, so the snapshot holds the earlier state.
 * ErasePieces and the selection methods take none, which leaves that to their callers.
 */
#include "model/LayoutDocument.h"

#include <algorithm>
#include <unordered_set>

namespace {

template <typename T>
void EraseSelected(RecordList<T>& list) {
    list.EraseIf([](const T& record) { return record.selected; });
}

// Marks as edited only the records whose selection changes.
template <typename T>
void Deselect(RecordList<T>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list.Records()[i].selected) list.Edit(i).selected = false;
}

template <typename T>
bool AnySelected(const RecordList<T>& list) {
    return std::any_of(list.begin(), list.end(), [](const T& record) { return record.selected; });
}

// Calls Edit() for each hit since the caller may write through the pointers. The const overload
// below logs nothing.
template <typename T>
std::vector<T*> Selected(RecordList<T>& list) {
    std::vector<T*> out;
    for (size_t i = 0; i < list.size(); ++i)
        if (list.Records()[i].selected) out.push_back(&list.Edit(i));
    return out;
}

template <typename T>
std::vector<const T*> Selected(const RecordList<T>& list) {
    std::vector<const T*> out;
    for (const T& record : list)
        if (record.selected) out.push_back(&record);
    return out;
}

// A hit counts as an edit even if the caller changes nothing, so code that only reads should use
// the const overload.
template <typename T>
auto FindById(RecordList<T>& list, int32_t id) -> T* {
    for (size_t i = 0; i < list.size(); ++i)
        if (list.Records()[i].id == id) return &list.Edit(i);
    return nullptr;
}

template <typename T>
auto FindById(const RecordList<T>& list, int32_t id) -> const T* {
    for (const T& record : list)
        if (record.id == id) return &record;
    return nullptr;
}

}  // namespace

LayoutDocument::~LayoutDocument() {
    undoStack.clear();
    redoStack.clear();
}

// Levels, the baseboard and the view settings stay. Numbering can restart at 1 because the seven
// lists that take part in it are empty by then.
void LayoutDocument::Clear() {
    PushUndo();
    pieces.clear();
    sceneryItems.clear();
    labels.clear();
    measurements.clear();
    shapes.clear();
    tunnels.clear();
    helices.clear();
    nextId = 1;
    ClearGradeRuns();
}

void LayoutDocument::ClearSelection() {
    Deselect(pieces);
    Deselect(sceneryItems);
    Deselect(labels);
    Deselect(measurements);
    Deselect(shapes);
}

// Selected labels and measurements do not count here, although ClearSelection and DeleteSelection
// handle them.
bool LayoutDocument::HasSelection() const {
    return AnySelected(pieces) || AnySelected(sceneryItems) || AnySelected(shapes);
}

std::vector<Piece*> LayoutDocument::SelectedPieces() { return Selected(pieces); }

std::vector<SceneryItem*> LayoutDocument::SelectedSceneryItems() { return Selected(sceneryItems); }

std::vector<const Piece*> LayoutDocument::SelectedPieces() const { return Selected(pieces); }

std::vector<const SceneryItem*> LayoutDocument::SelectedSceneryItems() const { return Selected(sceneryItems); }

std::vector<const Shape*> LayoutDocument::SelectedShapes() const { return Selected(shapes); }

void LayoutDocument::DeleteSelection() {
    PushUndo();

    // A turntable takes its spoke extensions with it.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& turntable = pieces.Records()[i];
        if (!turntable.selected || turntable.article != "74861") continue;
        // A copy, because marking a spoke goes through Edit() on the same list while these joints
        // are being walked.
        const std::vector<Joint> joints = turntable.joints;
        for (const Joint& joint : joints) {
            if (joint.target < 0) continue;
            if (Piece* spoke = FindPiece(joint.target); spoke && !spoke->selected) spoke->selected = true;
        }
    }

    // Collected after the spokes were marked, so that they are in the set too.
    std::unordered_set<int32_t> deleted;
    for (const Piece& piece : pieces)
        if (piece.selected) deleted.insert(piece.id);

    ErasePieces(deleted);

    // A helix record goes as soon as one of the four pieces it names at its ends is deleted.
    helices.EraseIf([&](const Helix& helix) {
        return deleted.contains(helix.bottomR1) || deleted.contains(helix.bottomR2) ||
               deleted.contains(helix.topR1) || deleted.contains(helix.topR2);
    });

    EraseSelected(sceneryItems);
    EraseSelected(labels);
    EraseSelected(measurements);
    EraseSelected(shapes);
}

// The order matters: runs are moved while the joints still point at the deleted pieces, since
// those joints show which survivors touched one. Only then are the joints opened and the pieces
// removed.
void LayoutDocument::ErasePieces(const std::unordered_set<int32_t>& deleted) {
    // A run whose anchor goes moves to the first survivor that touched a deleted piece.
    for (GradeRun& run : gradeRuns) {
        if (!deleted.contains(run.anchor)) continue;
        // An anchor of -1 stands for "no survivor found"; runs that still have it after the search
        // are erased below.
        run.anchor = -1;
        run.conn = 1;
        for (const Piece& piece : pieces) {
            if (deleted.contains(piece.id)) continue;
            auto joint = std::find_if(piece.joints.begin(), piece.joints.end(),
                                      [&](const Joint& j) { return deleted.contains(j.target); });
            if (joint == piece.joints.end()) continue;
            run.anchor = piece.id;
            // The run takes the end facing away from the gap: if joint 0 touched the deleted
            // piece, conn becomes 1, and for joint 1 or higher it becomes 0.
            run.conn = (joint - piece.joints.begin()) == 0 ? 1 : 0;
            break;
        }
    }
    std::erase_if(gradeRuns, [](const GradeRun& run) { return run.anchor < 0; });
    // The last run may have moved or gone, and currentRun has to follow it.
    SyncGradeState();

    const auto joinsDeleted = [&](const Joint& joint) { return deleted.contains(joint.target); };
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Looked at through the read-only view first, so that pieces without such a joint are not
        // marked as edited.
        const std::vector<Joint>& joints = pieces.Records()[i].joints;
        if (std::none_of(joints.begin(), joints.end(), joinsDeleted)) continue;
        for (Joint& joint : pieces.Edit(i).joints)
            if (joinsDeleted(joint)) joint = Joint{};
    }
    pieces.EraseIf([&](const Piece& piece) { return deleted.contains(piece.id); });
}

std::vector<Shape*> LayoutDocument::SelectedShapes() { return Selected(shapes); }

bool LayoutDocument::SelectHelixGroup(int32_t pieceId) {
    const Piece* piece = FindPiece(pieceId);
    if (!piece || piece->helix < 0) return false;
    const int32_t helix = piece->helix;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces.Records()[i].helix == helix && !pieces.Records()[i].selected) pieces.Edit(i).selected = true;
    return true;
}

// The first selected piece sets the helix and the others must agree. Selected pieces of helices 2
// and 2 give 2, while 2 and 3, or 2 and a piece without a helix, give -1.
int32_t LayoutDocument::SelectedHelixId() const {
    if (AnySelected(sceneryItems)) return -1;
    int32_t helix = -1;
    for (const Piece& p : pieces) {
        if (!p.selected) continue;
        if (p.helix < 0 || (helix >= 0 && p.helix != helix)) return -1;
        helix = p.helix;
    }
    return helix;
}

bool LayoutDocument::ExpandHelixSelection() {
    std::unordered_set<int32_t> helixIds;
    for (const Piece& p : pieces)
        if (p.selected && p.helix != -1) helixIds.insert(p.helix);
    bool selectedMore = false;
    if (helixIds.empty()) return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces.Records()[i];
        // Pieces without a helix hold -1, which was kept out of the set, so they are not drawn in.
        if (p.selected || !helixIds.contains(p.helix)) continue;
        pieces.Edit(i).selected = true;
        selectedMore = true;
    }
    return selectedMore;
}

// Any id the caller put in the piece is replaced by the next free number, which is returned.
int32_t LayoutDocument::AddPiece(Piece piece) {
    PushUndo();
    piece.id = nextId++;
    pieces.push_back(std::move(piece));
    return pieces.Records().back().id;
}

Level* LayoutDocument::FindLevel(int32_t id) {
    for (Level& level : levels)
        if (level.id == id) return &level;
    return nullptr;
}

// The cast is sound because the other overload only reads, and its result goes back to being const
// here. Levels are a plain vector, so no edit is logged either way.
const Level* LayoutDocument::FindLevel(int32_t id) const {
    return const_cast<LayoutDocument*>(this)->FindLevel(id);
}

// Fills in a level only when there is none; apart from the colour it keeps the defaults of Level.
void LayoutDocument::EnsureDefaultLevel() {
    if (!levels.empty()) return;
    Level level;
    level.r = 180;
    level.g = 200;
    level.b = 220;
    levels.push_back(level);
}

Piece* LayoutDocument::FindPiece(int32_t id) { return FindById(pieces, id); }

const Piece* LayoutDocument::FindPiece(int32_t id) const { return FindById(pieces, id); }

SceneryItem* LayoutDocument::FindSceneryItem(int32_t id) { return FindById(sceneryItems, id); }

// Levels are numbered apart from these records and are not scanned.
int32_t LayoutDocument::LargestRecordId() const {
    int32_t largest = 0;
    auto scan = [&largest](const auto& list) {
        for (const auto& record : list) largest = std::max(largest, record.id);
    };
    scan(pieces);
    scan(sceneryItems);
    scan(labels);
    scan(measurements);
    scan(shapes);
    scan(tunnels);
    scan(helices);
    return largest;
}
