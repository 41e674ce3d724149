#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a record list's editors did to it since the last undo step, so that the
// next step can share every chunk of the last one the edits did not reach
// without comparing the whole list.
//
// Positions are those of the list as it is now: an insert or erase shifts the
// touched positions after it. Anything the log cannot describe cheaply makes
// the next step compare the whole list, as every step once did.
class TrackedEdits {
public:
    // Positions [begin, end) of the list.
    struct Range {
        size_t begin = 0;
        size_t end = 0;
    };

    // How the next step is built from the last one's chunks and the list.
    struct Plan {
        enum class Kind : uint8_t {
            kShare,   // keep base chunks [chunk, chunk + chunks) as they are
            kVerify,  // keep base chunk `chunk` if its touched records, dirty[dirtyFrom, dirtyTo), are unchanged
            kCopy,    // make new chunks of the list's records [begin, end)
        };
        struct Step {
            Kind kind;
            size_t chunk = 0, chunks = 0;   // kShare, kVerify
            size_t begin = 0, end = 0;      // positions in the list of the records the step covers
            size_t dirtyFrom = 0, dirtyTo = 0;  // kVerify
        };
        bool full = false;        // the log cannot tell: compare the whole list
        bool wrongSize = false;   // replaying the log does not give the list's length (a fault)
        std::vector<Step> steps;
        std::vector<Range> dirty;
    };

    // More entries than these make the log give up (the whole list is compared).
    static constexpr size_t kMaxRanges = 1024;
    static constexpr size_t kMaxOps = 64;

    // The record at index may have changed (a mutable reference was handed out).
    void Touch(size_t index) {
        if (everything_) return;
        if (!dirty_.empty()) {
            Range& last = dirty_.back();
            if (index >= last.begin && index <= last.end) {
                if (index == last.end) ++last.end;
                return;
            }
        }
        dirty_.push_back({index, index + 1});
        if (dirty_.size() > kMaxRanges) Compact();
    }
    void Touch(size_t begin, size_t end);
    void Insert(size_t at, size_t count);
    void Erase(size_t at, size_t count);
    // Erases the sorted, disjoint ranges of the list at once.
    void EraseRanges(const std::vector<Range>& ranges);
    // A change the log cannot describe, through references that may outlive
    // the step (the whole vector handed out): this step and the next compare
    // the whole list.
    void TouchAll();
    // The whole list was replaced: this step compares it whole.
    void Replaced();
    // The list now holds exactly its base's records (restored by Undo or Redo).
    void Reset();
    // The base is gone (the history was emptied): this step compares the
    // whole list; what was touched is still carried.
    void BaseDropped();
    // Records the next step will look at: touched in this interval or the one
    // before, whether or not they changed (inserted ones are always new).
    size_t TouchedCount() const;

    bool Full() const { return everything_ || fullCompare_; }
    // Nothing was logged: the list still holds its base's records.
    bool Clean() const { return !Full() && ops_.empty() && dirty_.empty() && carried_.empty(); }
    // Where the base's chunks end, as positions of the base (ascending; the
    // last is the base's size), read without building a list of them.
    class ChunkEnds {
    public:
        virtual size_t Count() const = 0;
        virtual size_t End(size_t chunk) const = 0;
        // The first chunk at or after from that ends beyond position (Count() if none).
        virtual size_t FirstEndingAfter(size_t from, size_t position) const = 0;

    protected:
        ~ChunkEnds() = default;
    };
    // The plan for a base whose chunks end at chunkEnds, for a list of listSize.
    Plan MakePlan(const ChunkEnds& chunkEnds, size_t listSize) const;
    // The step was taken: a reference handed out before it may still be
    // written after it, so what this interval touched is touched in the next.
    void NextInterval();

    // Process-wide check: every tracked step is compared with the whole list
    // and a difference stops the program (the tests switch it on).
    static void SetChecking(bool on);
    static bool Checking();
    [[noreturn]] static void ReportMissedEdit(const char* listName, size_t index, int32_t id);
    [[noreturn]] static void ReportWrongSize(const char* listName, size_t size);

private:
    struct Op {
        size_t at;
        size_t count;
        bool insert;
    };

    void Compact();
    void AddOp(const Op& op);
    static void Normalise(std::vector<Range>& ranges);

    std::vector<Op> ops_;
    std::vector<Range> dirty_;    // touched in this interval
    std::vector<Range> carried_;  // touched in the interval before
    bool everything_ = false;     // this interval touched what the log cannot name
    bool fullCompare_ = false;    // this step compares the whole list
};
