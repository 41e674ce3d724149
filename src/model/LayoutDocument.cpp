#include "model/LayoutDocument.h"

#include <algorithm>
#include <unordered_set>

namespace {

template <typename T>
void EraseSelected(std::vector<T>& list) {
    std::erase_if(list, [](const T& record) { return record.selected; });
}

template <typename T>
void Deselect(std::vector<T>& list) {
    for (T& record : list) record.selected = false;
}

template <typename T>
bool AnySelected(const std::vector<T>& list) {
    return std::any_of(list.begin(), list.end(), [](const T& record) { return record.selected; });
}

template <typename T>
std::vector<T*> Selected(std::vector<T>& list) {
    std::vector<T*> out;
    for (T& record : list)
        if (record.selected) out.push_back(&record);
    return out;
}

template <typename T>
auto FindById(std::vector<T>& list, int32_t id) -> T* {
    for (T& record : list)
        if (record.id == id) return &record;
    return nullptr;
}

}  // namespace

LayoutDocument::~LayoutDocument() {
    undoStack.clear();
    redoStack.clear();
}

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

bool LayoutDocument::HasSelection() const {
    return AnySelected(pieces) || AnySelected(sceneryItems) || AnySelected(shapes);
}

std::vector<Piece*> LayoutDocument::SelectedPieces() { return Selected(pieces); }

std::vector<SceneryItem*> LayoutDocument::SelectedSceneryItems() { return Selected(sceneryItems); }

void LayoutDocument::DeleteSelection() {
    PushUndo();

    // A turntable takes its spoke extensions with it.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].selected || pieces[i].article != "74861") continue;
        const std::vector<Joint> joints = pieces[i].joints;
        for (const Joint& joint : joints) {
            if (joint.target < 0) continue;
            if (Piece* spoke = FindPiece(joint.target)) spoke->selected = true;
        }
    }

    std::unordered_set<int32_t> deleted;
    for (const Piece& piece : pieces)
        if (piece.selected) deleted.insert(piece.id);

    ErasePieces(deleted);

    std::erase_if(helices, [&](const Helix& helix) {
        return deleted.contains(helix.bottomR1) || deleted.contains(helix.bottomR2) ||
               deleted.contains(helix.topR1) || deleted.contains(helix.topR2);
    });

    EraseSelected(sceneryItems);
    EraseSelected(labels);
    EraseSelected(measurements);
    EraseSelected(shapes);
}

void LayoutDocument::ErasePieces(const std::unordered_set<int32_t>& deleted) {
    // A run whose anchor goes moves to the first survivor that touched a deleted piece.
    for (GradeRun& run : gradeRuns) {
        if (!deleted.contains(run.anchor)) continue;
        run.anchor = -1;
        run.conn = 1;
        for (const Piece& piece : pieces) {
            if (deleted.contains(piece.id)) continue;
            auto joint = std::find_if(piece.joints.begin(), piece.joints.end(),
                                      [&](const Joint& j) { return deleted.contains(j.target); });
            if (joint == piece.joints.end()) continue;
            run.anchor = piece.id;
            run.conn = (joint - piece.joints.begin()) == 0 ? 1 : 0;
            break;
        }
    }
    std::erase_if(gradeRuns, [](const GradeRun& run) { return run.anchor < 0; });
    SyncGradeState();

    for (Piece& piece : pieces) {
        for (Joint& joint : piece.joints) {
            if (deleted.contains(joint.target)) joint = Joint{};
        }
    }
    std::erase_if(pieces, [&](const Piece& piece) { return deleted.contains(piece.id); });
}

std::vector<Shape*> LayoutDocument::SelectedShapes() { return Selected(shapes); }

bool LayoutDocument::SelectHelixGroup(int32_t pieceId) {
    const Piece* piece = FindPiece(pieceId);
    if (!piece || piece->helix < 0) return false;
    const int32_t helix = piece->helix;
    for (Piece& p : pieces)
        if (p.helix == helix) p.selected = true;
    return true;
}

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
    for (Piece& p : pieces) {
        if (p.selected || !helixIds.contains(p.helix)) continue;
        p.selected = true;
        selectedMore = true;
    }
    return selectedMore;
}

int32_t LayoutDocument::AddPiece(Piece piece) {
    PushUndo();
    piece.id = nextId++;
    pieces.push_back(std::move(piece));
    return pieces.back().id;
}

Level* LayoutDocument::FindLevel(int32_t id) {
    for (Level& level : levels)
        if (level.id == id) return &level;
    return nullptr;
}

const Level* LayoutDocument::FindLevel(int32_t id) const {
    return const_cast<LayoutDocument*>(this)->FindLevel(id);
}

void LayoutDocument::EnsureDefaultLevel() {
    if (!levels.empty()) return;
    Level level;
    level.r = 180;
    level.g = 200;
    level.b = 220;
    levels.push_back(level);
}

Piece* LayoutDocument::FindPiece(int32_t id) { return FindById(pieces, id); }

const Piece* LayoutDocument::FindPiece(int32_t id) const {
    return const_cast<LayoutDocument*>(this)->FindPiece(id);
}

SceneryItem* LayoutDocument::FindSceneryItem(int32_t id) { return FindById(sceneryItems, id); }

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
