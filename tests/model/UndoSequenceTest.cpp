// Random edits run through the document's undo history and, side by side,
// through a history of whole copies of the lists (how undo first worked): after
// every step both documents must hold the same records in the same order. The
// edits reach the lists in every way the program's code does: single records,
// inserts and erases anywhere, appends, loops that read all and write a few,
// the whole vector, and references taken before a push and written after it.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/DocumentEquality.h"
#include "model/LayoutDocument.h"
#include "support/FullCopyHistory.h"

namespace {

// Ids whose records differ between two states: per list, the records holding
// the id, matched one for one regardless of their places.
template <typename T>
void CollectChanged(const std::vector<T>& before, const std::vector<T>& after, std::set<int32_t>& ids) {
    std::map<int32_t, std::vector<const T*>> left;
    for (const T& record : before) left[record.id].push_back(&record);
    for (const T& record : after) {
        std::vector<const T*>& same = left[record.id];
        const auto match = std::find_if(same.begin(), same.end(),
                                        [&](const T* old) { return document_equality::Same(*old, record); });
        if (match == same.end())
            ids.insert(record.id);
        else
            same.erase(match);
    }
    for (const auto& [id, records] : left)
        if (!records.empty()) ids.insert(id);
}

std::vector<int32_t> ChangedIds(const FullState& a, const FullState& b) {
    std::set<int32_t> ids;
    CollectChanged(a.pieces, b.pieces, ids);
    CollectChanged(a.sceneryItems, b.sceneryItems, ids);
    CollectChanged(a.labels, b.labels, ids);
    CollectChanged(a.measurements, b.measurements, ids);
    CollectChanged(a.shapes, b.shapes, ids);
    CollectChanged(a.tunnels, b.tunnels, ids);
    CollectChanged(a.helices, b.helices, ids);
    return {ids.begin(), ids.end()};
}

bool SameRecordsAs(const LayoutDocument& a, const LayoutDocument& b) {
    using namespace document_equality;
    return SameList(a.pieces, b.pieces) && SameList(a.sceneryItems, b.sceneryItems) && SameList(a.labels, b.labels) &&
           SameList(a.measurements, b.measurements) && SameList(a.shapes, b.shapes) &&
           SameList(a.tunnels, b.tunnels) && SameList(a.helices, b.helices) && SameList(a.gradeRuns, b.gradeRuns) &&
           Same(a.currentRun, b.currentRun) && a.nextId == b.nextId;
}

// Drives both documents through the same random edits.
class Sequence {
public:
    explicit Sequence(unsigned seed) : random(seed) {
        for (int i = 0; i < 150; ++i) {
            Piece piece = NewPiece();
            piece.id = doc.nextId++;
            doc.pieces.push_back(piece);
        }
        ref = doc;
    }

    void Step() {
        const int what = Pick(0, 29);
        switch (what) {
            case 0: case 1: case 2: Edit([&](LayoutDocument& d, int32_t i) {
                if (!d.pieces.empty()) d.pieces[Index(d.pieces, i)].x += 12.5;
            }); break;
            case 3: Both([](LayoutDocument& d) { d.AddPiece(Piece{}); }, true); break;
            case 4: {  // a drop joined to a neighbour
                const int32_t at = Pick(0, 1 << 20);
                const Piece drop = NewPiece();
                Both([&](LayoutDocument& d) {
                    Piece piece = drop;
                    if (!d.pieces.empty()) piece.joints[0] = Joint{d.pieces[Index(d.pieces, at)].id, 1};
                    const int32_t id = d.AddPiece(piece);
                    if (d.pieces.size() < 2) return;
                    Piece& neighbour = d.pieces[Index(d.pieces, at)];
                    neighbour.EnsureJointCount(2);
                    neighbour.joints[1] = Joint{id, 0};
                }, true);
                break;
            }
            case 5: case 6: {  // selection changes take no step
                const int32_t at = Pick(0, 1 << 20);
                const bool on = Pick(0, 1) == 1;
                Untracked([&](LayoutDocument& d) {
                    if (!d.pieces.empty()) d.pieces[Index(d.pieces, at)].selected = on;
                    if (!d.shapes.empty()) d.shapes[Index(d.shapes, at)].selected = on;
                });
                break;
            }
            case 7: Both([](LayoutDocument& d) { d.DeleteSelection(); }, true); break;
            case 8: Edit([&, drop = NewPiece()](LayoutDocument& d, int32_t i) {  // a record in the middle of the list
                Piece piece = drop;
                piece.id = d.nextId++;
                const size_t place = d.pieces.empty() ? 0 : Index(d.pieces, i);
                d.pieces.insert(d.pieces.begin() + static_cast<std::ptrdiff_t>(place), piece);
            }); break;
            case 9: Edit([&](LayoutDocument& d, int32_t i) {  // order alone changes
                if (d.pieces.size() > 1) std::swap(d.pieces.front(), d.pieces[Index(d.pieces, i)]);
            }); break;
            case 10: Edit([&](LayoutDocument& d, int32_t i) {
                d.labels.push_back(Label{d.nextId++, "label " + std::to_string(i), 1.0 * i, 2.0, false});
                d.measurements.push_back(Measurement{d.nextId++, 0, 0, 1.0 * i, 5, 1, 1, false});
            }); break;
            case 11: Edit([&](LayoutDocument& d, int32_t i) {
                Shape shape;
                shape.id = i % 3 == 0 ? -1 : d.nextId++;  // records without an id, as files may hold
                shape.vertices = {{0, 0}, {1.0 * i, 0}, {0, 7}};
                d.shapes.push_back(shape);
                SceneryItem item;
                item.id = d.pieces.empty() ? d.nextId++ : d.pieces.front().id;  // a repeated id
                item.item = "tree";
                d.sceneryItems.push_back(item);
            }); break;
            case 12: Edit([&](LayoutDocument& d, int32_t i) {
                if (!d.shapes.empty()) d.shapes[Index(d.shapes, i)].vertices.push_back({3, 3});
                if (!d.labels.empty()) d.labels[Index(d.labels, i)].text += "!";
            }); break;
            case 13: Edit([&](LayoutDocument& d, int32_t i) {
                Tunnel tunnel;
                tunnel.id = d.nextId++;
                tunnel.covers = {i, i + 1};
                d.tunnels.push_back(tunnel);
                Helix helix;
                helix.id = d.nextId++;
                helix.bottomR1 = d.pieces.empty() ? -1 : d.pieces[Index(d.pieces, i)].id;
                d.helices.push_back(helix);
            }); break;
            case 14: Edit([&](LayoutDocument& d, int32_t i) {
                if (!d.pieces.empty()) d.SetGradeRun(0.5 * (i % 7), d.pieces[Index(d.pieces, i)].id, i % 2);
            }); break;
            case 15: Edit([&](LayoutDocument& d, int32_t i) {
                if (!d.gradeRuns.empty()) d.RemoveGradeRun(d.gradeRuns[Index(d.gradeRuns, i)].anchor);
            }); break;
            case 16: if (Pick(0, 9) == 0) Both([](LayoutDocument& d) { d.Clear(); }, true); break;
            case 17: {  // a change outside undo, like the level manager's heights
                const int32_t at = Pick(0, 1 << 20);
                Untracked([&](LayoutDocument& d) {
                    if (!d.pieces.empty()) d.pieces[Index(d.pieces, at)].z += 4;
                });
                break;
            }
            case 18: {  // a refused command takes its step back
                Both([](LayoutDocument&) {}, false);
                doc.undoStack.pop_back();
                reference.undo.pop_back();
                break;
            }
            case 19: case 20: UndoBoth(); break;
            case 21: case 22: UndoBoth(true); break;
            case 23: {  // many edits in one step, through the whole vector
                Edit([&](LayoutDocument& d, int32_t i) {
                    for (Piece& piece : d.pieces.EditAll())
                        if (piece.id % 3 == i % 3) piece.heading += 15;
                });
                break;
            }
            case 24: {  // references taken before a push and written after it
                const int32_t at = Pick(0, 1 << 20);
                if (doc.pieces.empty() || doc.shapes.empty()) break;
                Piece& held = doc.pieces[Index(doc.pieces, at)];
                Piece& heldRef = ref.pieces[Index(ref.pieces, at)];
                Shape* shape = doc.SelectedShapes().empty() ? &doc.shapes.front() : doc.SelectedShapes().front();
                Shape* shapeRef = ref.SelectedShapes().empty() ? &ref.shapes.front() : ref.SelectedShapes().front();
                Both([](LayoutDocument&) {}, false);
                held.y += 3;
                heldRef.y += 3;
                shape->height += 1;
                shapeRef->height += 1;
                break;
            }
            case 25: Edit([&](LayoutDocument& d, int32_t i) {  // a run erased, records removed by a rule
                if (d.pieces.size() > 4) {
                    const size_t from = Index(d.pieces, i) % (d.pieces.size() - 3);
                    d.pieces.erase(d.pieces.begin() + static_cast<std::ptrdiff_t>(from),
                                   d.pieces.begin() + static_cast<std::ptrdiff_t>(from + 3));
                }
                d.sceneryItems.EraseIf([&](const SceneryItem& item) { return item.id % 4 == i % 4; });
            }); break;
            case 26: Edit([&, drop = NewPiece()](LayoutDocument& d, int32_t i) {  // a pasted run
                for (int k = 0; k < 1 + i % 5; ++k) {
                    Piece& piece = d.pieces.emplace_back(drop);
                    piece.id = d.nextId++;
                    piece.x += k;
                }
            }); break;
            case 27: Edit([&](LayoutDocument& d, int32_t i) {  // a loop that reads all and writes a few
                for (const Piece& piece : d.pieces)
                    if (piece.id % 11 == i % 11) d.pieces.Edit(piece).rev = !piece.rev;
                d.pieces.EditIf([&](const Piece& piece) { return piece.id % 13 == i % 13; },
                                [](Piece& piece) { piece.grade += 0.25; });
            }); break;
            case 28: Edit([&](LayoutDocument& d, int32_t i) {  // lists shortened, emptied or replaced whole
                if (i % 3 == 0) d.labels.resize(d.labels.size() / 2);
                if (i % 3 == 1) d.measurements.clear();
                if (i % 3 == 2) d.tunnels = std::vector<Tunnel>(d.tunnels.begin(), d.tunnels.end());
                if (!d.helices.empty()) d.helices.pop_back();
            }); break;
            case 29: {  // selection by the document's own calls, outside undo
                const int32_t at = Pick(0, 1 << 20);
                Untracked([&](LayoutDocument& d) {
                    if (at % 2 == 0) d.ClearSelection();
                    if (!d.pieces.empty()) d.SelectHelixGroup(d.pieces.Records()[Index(d.pieces, at)].id);
                    if (!d.pieces.empty()) d.pieces[Index(d.pieces, at)].selected = true;
                    for (Piece* piece : d.SelectedPieces()) piece->level = 1 + at % 2;
                });
                break;
            }
        }
        Check("after step " + std::to_string(what));
    }

    LayoutDocument doc, ref;
    FullCopyHistory reference;
    int steps = 0, trackedSteps = 0;  // pushes, and those that took the piece list from its edit log

private:
    int32_t Pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); }

    template <typename List>
    static size_t Index(const List& list, int32_t at) {
        return static_cast<size_t>(at) % list.size();
    }

    Piece NewPiece() {
        Piece piece;
        piece.article = Pick(0, 4) == 0 ? "24130" : "24188";
        piece.x = Pick(-2000, 2000);
        piece.y = Pick(-1000, 1000);
        piece.heading = Pick(0, 359);
        piece.joints.assign(2, Joint{});
        if (Pick(0, 9) == 0) piece.helix = Pick(1, 3);
        if (Pick(0, 9) == 0) piece.flex = {FlexSection{false, 80, 0, 0}, FlexSection{true, 52.4, 360, 7.5}};
        return piece;
    }

    // An edit of the lists after its own push, on both documents. Random
    // choices are made before, so both documents get the same edit.
    template <typename F>
    void Edit(F change) {
        const int32_t at = Pick(0, 1 << 20);
        Both([&](LayoutDocument& d) { change(d, at); }, false);
    }

    // edit pushes on its own when pushes is set (AddPiece, DeleteSelection, Clear).
    template <typename F>
    void Both(F edit, bool pushes) {
        ++steps;
        if (!doc.pieces.Edits().Full()) ++trackedSteps;
        if (!pushes) doc.PushUndo();
        reference.Push(ref);
        edit(doc);
        edit(ref);
    }

    template <typename F>
    void Untracked(F edit) {
        edit(doc);
        edit(ref);
    }

    // Undo, or Redo with redo set, on both; also checks what it reports changed.
    void UndoBoth(bool redo = false) {
        const FullState before = Copy(doc);
        if (redo) {
            doc.Redo();
            reference.Redo(ref);
        } else {
            doc.Undo();
            reference.Undo(ref);
        }
        Check(redo ? "after Redo" : "after Undo");
        EXPECT_EQ(doc.LastUndoChange().ids, ChangedIds(before, Copy(doc)));
    }

    void Check(const std::string& when) {
        ASSERT_TRUE(SameRecordsAs(doc, ref)) << when;
        ASSERT_EQ(doc.undoStack.size(), reference.undo.size()) << when;
        ASSERT_EQ(doc.redoStack.size(), reference.redo.size()) << when;
    }

    std::mt19937 random;
};

TEST(UndoSequence, MatchesWholeCopiesAfterEveryStep) {
    // Every step is also checked against the whole lists (see TrackedEditsCheck).
    ASSERT_TRUE(LayoutDocument::CheckTrackedEdits());
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Sequence sequence(seed);
        for (int step = 0; step < 400 && !testing::Test::HasFatalFailure(); ++step) sequence.Step();
        if (testing::Test::HasFatalFailure()) return;
        EXPECT_GT(sequence.trackedSteps, sequence.steps * 3 / 4);
        // Walking the whole history back and forth ends where it started.
        while (!sequence.doc.undoStack.empty()) sequence.doc.Undo(), sequence.reference.Undo(sequence.ref);
        ASSERT_TRUE(SameRecordsAs(sequence.doc, sequence.ref));
        while (!sequence.doc.redoStack.empty()) sequence.doc.Redo(), sequence.reference.Redo(sequence.ref);
        ASSERT_TRUE(SameRecordsAs(sequence.doc, sequence.ref));
    }
}

}  // namespace
