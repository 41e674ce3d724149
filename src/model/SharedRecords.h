#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "model/RecordEquality.h"
#include "model/TrackedEdits.h"

// One record list as an undo step keeps it: the records in runs (chunks) that
// are shared, read-only, between every step in which they stayed the same. A
// step that moved one piece costs one new chunk and a list of pointers, not a
// copy of the layout.
//
// A step is built from the last one: normally from the list's edit log
// (RecordList), keeping every chunk no edit reached and comparing only the
// touched records; where the log cannot tell, by trying each chunk of the last
// step where its first record now lies and comparing its records. New chunks
// are cut at ends that depend on the records' ids, not on their places, so
// adding or removing a record disturbs only the chunk it falls in. Sharing is
// never decided by id alone: records with repeated or missing ids are kept
// exactly too, they merely share less.
template <typename T>
class SharedRecords {
public:
    using Chunk = std::vector<T>;

    // About one record in kChunkRecords ends a chunk; none grows past kMaxChunkRecords.
    static constexpr uint32_t kChunkRecords = 16;
    static constexpr size_t kMaxChunkRecords = 64;
    // Chunks are held in pages of at most kPageChunks, shared between steps
    // like the chunks, so a step that changed one chunk costs one new page and
    // a short list of pages rather than a pointer per chunk.
    static constexpr size_t kPageChunks = 32;

    SharedRecords() = default;

    // The records of list, sharing every chunk of base whose records are the same.
    static SharedRecords Share(const std::vector<T>& list, const SharedRecords& base);
    // The same without comparing the whole list: plan (made from the list's
    // edit log against base) names the chunks of base that are kept.
    static SharedRecords Share(const std::vector<T>& list, const SharedRecords& base, const TrackedEdits::Plan& plan);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](size_t index) const;
    std::vector<std::shared_ptr<const Chunk>> Chunks() const;
    // The list position after each chunk's last record.
    std::vector<size_t> ChunkEnds() const;
    // The same, looked up in the pages as an edit plan reads them.
    class EndsView final : public TrackedEdits::ChunkEnds {
    public:
        explicit EndsView(const SharedRecords& records) : records_(records) {}
        size_t Count() const override { return records_.Parts().chunks; }
        size_t End(size_t chunk) const override {
            const Body& parts = records_.Parts();
            const size_t p = records_.PageOf(chunk);
            return (p == 0 ? 0 : parts.ends[p - 1]) + parts.pages[p]->ends[chunk - parts.firsts[p]];
        }
        size_t FirstEndingAfter(size_t from, size_t position) const override {
            const Body& parts = records_.Parts();
            const auto page = std::upper_bound(parts.ends.begin(), parts.ends.end(), position);
            if (page == parts.ends.end()) return parts.chunks;
            const size_t p = static_cast<size_t>(page - parts.ends.begin());
            const std::vector<size_t>& ends = parts.pages[p]->ends;
            const size_t within = position - (p == 0 ? 0 : parts.ends[p - 1]);
            const size_t k = parts.firsts[p] + static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), within) - ends.begin());
            return std::max(k, from);
        }

    private:
        const SharedRecords& records_;
    };
    // The first position where list differs from these records (list.size()
    // when only its length differs), or npos when they are the same.
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t FirstDifference(const std::vector<T>& list) const;

    // Makes list hold this step's records. now must describe list as it is
    // (shared from it, unchanged since): records of chunks both hold are moved,
    // only the others copied. Appends to changedIds the ids of the records
    // that were added, removed or changed.
    void RestoreInto(std::vector<T>& list, const SharedRecords& now, std::vector<int32_t>& changedIds) const;

private:
    static bool EndsChunk(int32_t id) {
        uint32_t h = static_cast<uint32_t>(id) * 0x9E3779B1u;
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        return h % kChunkRecords == 0;
    }

    // A run of chunks; ends are the positions after each chunk's last record,
    // counted from the page's first.
    struct Page {
        std::vector<std::shared_ptr<const Chunk>> chunks;
        std::vector<size_t> ends;
    };
    // The pages, shared by the copies of a step (the undo stack's and the
    // document's own), so copying a step costs one pointer.
    struct Body {
        std::vector<std::shared_ptr<const Page>> pages;
        std::vector<size_t> ends;    // list position after each page's last record
        std::vector<size_t> firsts;  // index of each page's first chunk among all chunks
        size_t chunks = 0;
    };
    // Collects the chunks of a new step into pages.
    struct Builder {
        Body body;
        Page open;  // chunks not yet in a page

        explicit Builder(const SharedRecords& base) {
            const size_t pages = base.Parts().pages.size() + 2;
            body.pages.reserve(pages);
            body.ends.reserve(pages);
            body.firsts.reserve(pages);
            Open();
        }
        void Open() {
            open.chunks.reserve(kPageChunks);
            open.ends.reserve(kPageChunks);
        }
        void Close() {
            if (open.chunks.empty()) return;
            const size_t records = open.ends.back(), chunks = open.chunks.size();
            AddPage(std::make_shared<const Page>(std::move(open)), records, chunks);
            open = Page{};
            Open();
        }
        void AddPage(std::shared_ptr<const Page> page, size_t records, size_t chunks) {
            body.ends.push_back((body.ends.empty() ? 0 : body.ends.back()) + records);
            body.firsts.push_back(body.chunks);
            body.chunks += chunks;
            body.pages.push_back(std::move(page));
        }
        void Append(const std::shared_ptr<const Chunk>& chunk) {
            open.ends.push_back((open.ends.empty() ? 0 : open.ends.back()) + chunk->size());
            open.chunks.push_back(chunk);
            if (open.chunks.size() >= kPageChunks) Close();
        }
        // base's chunks [first, first + count): its whole pages kept as they are.
        void AppendShared(const SharedRecords& base, size_t first, size_t count) {
            const Body& from = base.Parts();
            const size_t last = first + count;
            size_t p = base.PageOf(first);
            for (size_t k = first; k < last; ++p) {
                const Page& page = *from.pages[p];
                const size_t pageFirst = from.firsts[p], pageLast = pageFirst + page.chunks.size();
                if (k == pageFirst && pageLast <= last) {
                    Close();
                    AddPage(from.pages[p], page.ends.back(), page.chunks.size());
                    k = pageLast;
                    continue;
                }
                for (; k < std::min(last, pageLast); ++k) Append(page.chunks[k - pageFirst]);
            }
        }
        // New chunks of list[begin, end), cut where an id ends a chunk.
        void AppendCopies(const std::vector<T>& list, size_t begin, size_t end);
        SharedRecords Finish(size_t size) {
            Close();
            SharedRecords out;
            out.size_ = size;
            if (!body.pages.empty()) out.body_ = std::make_shared<const Body>(std::move(body));
            return out;
        }
    };

    const Body& Parts() const {
        static const Body none;
        return body_ ? *body_ : none;
    }
    // The page holding chunk k (of all chunks).
    size_t PageOf(size_t k) const {
        const std::vector<size_t>& firsts = Parts().firsts;
        return static_cast<size_t>(std::upper_bound(firsts.begin(), firsts.end(), k) - firsts.begin()) - 1;
    }
    const std::shared_ptr<const Chunk>& ChunkAt(size_t k) const {
        const size_t p = PageOf(k);
        return Parts().pages[p]->chunks[k - Parts().firsts[p]];
    }
    template <typename F>
    void ForEachChunk(F f) const {
        for (const auto& page : Parts().pages)
            for (const auto& chunk : page->chunks) f(chunk);
    }

    std::shared_ptr<const Body> body_;
    size_t size_ = 0;
};

template <typename T>
std::vector<std::shared_ptr<const typename SharedRecords<T>::Chunk>> SharedRecords<T>::Chunks() const {
    std::vector<std::shared_ptr<const Chunk>> chunks;
    chunks.reserve(Parts().chunks);
    ForEachChunk([&](const std::shared_ptr<const Chunk>& chunk) { chunks.push_back(chunk); });
    return chunks;
}

template <typename T>
std::vector<size_t> SharedRecords<T>::ChunkEnds() const {
    const Body& parts = Parts();
    std::vector<size_t> ends;
    ends.reserve(parts.chunks);
    for (size_t p = 0; p < parts.pages.size(); ++p) {
        const size_t start = p == 0 ? 0 : parts.ends[p - 1];
        for (const size_t end : parts.pages[p]->ends) ends.push_back(start + end);
    }
    return ends;
}

template <typename T>
void SharedRecords<T>::Builder::AppendCopies(const std::vector<T>& list, size_t begin, size_t end) {
    const auto at = [&](size_t index) { return list.begin() + static_cast<std::ptrdiff_t>(index); };
    while (begin < end) {
        size_t stop = begin + 1;
        while (stop < end && stop - begin < kMaxChunkRecords && !EndsChunk(list[stop - 1].id)) ++stop;
        Append(std::make_shared<const Chunk>(at(begin), at(stop)));
        begin = stop;
    }
}

template <typename T>
SharedRecords<T> SharedRecords<T>::Share(const std::vector<T>& list, const SharedRecords& base) {
    const std::vector<std::shared_ptr<const Chunk>> baseChunks = base.Chunks();
    Builder out(base);
    // The base chunk that follows the last one shared is tried first; the index
    // by first id is built only when that guess fails (a record came or went).
    size_t next = 0;
    std::unordered_map<int32_t, size_t> byFirstId;
    bool indexed = false;
    const auto candidate = [&](int32_t firstId) -> size_t {
        if (next < baseChunks.size() && baseChunks[next]->front().id == firstId) return next;
        if (!indexed) {
            byFirstId.reserve(baseChunks.size());
            for (size_t i = 0; i < baseChunks.size(); ++i) byFirstId.try_emplace(baseChunks[i]->front().id, i);
            indexed = true;
        }
        const auto found = byFirstId.find(firstId);
        return found == byFirstId.end() ? baseChunks.size() : found->second;
    };

    const auto at = [&](size_t index) { return list.begin() + static_cast<std::ptrdiff_t>(index); };
    size_t start = 0;
    while (start < list.size()) {
        const size_t i = candidate(list[start].id);
        if (i < baseChunks.size()) {
            next = i + 1;
            const Chunk& chunk = *baseChunks[i];
            if (chunk.size() <= list.size() - start &&
                std::equal(chunk.begin(), chunk.end(), at(start), [](const T& a, const T& b) { return SameRecord(a, b); })) {
                out.Append(baseChunks[i]);
                start += chunk.size();
                continue;
            }
        }
        size_t end = start + 1;
        while (end < list.size() && end - start < kMaxChunkRecords && !EndsChunk(list[end - 1].id)) ++end;
        out.AppendCopies(list, start, end);
        start = end;
    }
    return out.Finish(list.size());
}

template <typename T>
SharedRecords<T> SharedRecords<T>::Share(const std::vector<T>& list, const SharedRecords& base,
                                         const TrackedEdits::Plan& plan) {
    if (plan.full) return Share(list, base);
    using Kind = TrackedEdits::Plan::Kind;
    // A list the edits did not reach is the base itself.
    if (list.empty()) return SharedRecords{};
    if (plan.steps.size() == 1 && plan.steps.front().kind == Kind::kShare && plan.steps.front().chunk == 0 &&
        plan.steps.front().chunks == base.Parts().chunks)
        return base;
    Builder out(base);
    for (const TrackedEdits::Plan::Step& step : plan.steps) {
        switch (step.kind) {
            case Kind::kShare: out.AppendShared(base, step.chunk, step.chunks); break;
            case Kind::kVerify: {
                // A touched record that is still the same keeps its chunk shared.
                const std::shared_ptr<const Chunk>& kept = base.ChunkAt(step.chunk);
                const Chunk& chunk = *kept;
                bool same = true;
                for (size_t r = step.dirtyFrom; r < step.dirtyTo && same; ++r)
                    for (size_t p = plan.dirty[r].begin; p < plan.dirty[r].end && same; ++p)
                        same = SameRecord(list[p], chunk[p - step.begin]);
                if (same)
                    out.Append(kept);
                else
                    out.AppendCopies(list, step.begin, step.end);
                break;
            }
            case Kind::kCopy: out.AppendCopies(list, step.begin, step.end); break;
        }
    }
    return out.Finish(list.size());
}

template <typename T>
size_t SharedRecords<T>::FirstDifference(const std::vector<T>& list) const {
    size_t index = 0, first = npos;
    ForEachChunk([&](const std::shared_ptr<const Chunk>& chunk) {
        for (const T& record : *chunk) {
            if (first != npos) return;
            if (index >= list.size() || !SameRecord(record, list[index])) first = index;
            ++index;
        }
    });
    if (first != npos) return first;
    return index == list.size() ? npos : index;
}

template <typename T>
const T& SharedRecords<T>::operator[](size_t index) const {
    const Body& parts = Parts();
    const auto pageEnd = std::upper_bound(parts.ends.begin(), parts.ends.end(), index);
    if (pageEnd == parts.ends.end()) throw std::out_of_range("SharedRecords index");
    const size_t p = static_cast<size_t>(pageEnd - parts.ends.begin());
    const Page& page = *parts.pages[p];
    const size_t within = index - (p == 0 ? 0 : parts.ends[p - 1]);
    const size_t k = static_cast<size_t>(std::upper_bound(page.ends.begin(), page.ends.end(), within) - page.ends.begin());
    return (*page.chunks[k])[within - (k == 0 ? 0 : page.ends[k - 1])];
}

template <typename T>
void SharedRecords<T>::RestoreInto(std::vector<T>& list, const SharedRecords& now,
                                   std::vector<int32_t>& changedIds) const {
    // Where each chunk of now lies in list; taken (set to npos) once moved.
    constexpr size_t npos = static_cast<size_t>(-1);
    std::unordered_map<const Chunk*, size_t> placeOf;
    placeOf.reserve(now.Parts().chunks);
    size_t offset = 0;
    now.ForEachChunk([&](const std::shared_ptr<const Chunk>& chunk) {
        placeOf.try_emplace(chunk.get(), offset);
        offset += chunk->size();
    });
    std::vector<bool> moved(list.size(), false);

    std::vector<T> out;
    out.reserve(size_);
    std::vector<size_t> copied;  // places in out of the records taken from chunks
    ForEachChunk([&](const std::shared_ptr<const Chunk>& chunk) {
        const auto place = placeOf.find(chunk.get());
        if (place != placeOf.end() && place->second != npos) {
            for (size_t k = 0; k < chunk->size(); ++k) {
                out.push_back(std::move(list[place->second + k]));
                moved[place->second + k] = true;
            }
            place->second = npos;
        } else {
            for (const T& record : *chunk) {
                copied.push_back(out.size());
                out.push_back(record);
            }
        }
    });

    // A copied record is a change unless the record it replaces is the same;
    // a left record that nothing replaced was removed.
    std::unordered_multimap<int32_t, const T*> left;
    for (size_t i = 0; i < list.size(); ++i)
        if (!moved[i]) left.emplace(list[i].id, &list[i]);
    for (const size_t i : copied) {
        const T& record = out[i];
        const auto [from, to] = left.equal_range(record.id);
        auto same = from;
        while (same != to && !SameRecord(*same->second, record)) ++same;
        if (same != to)
            left.erase(same);
        else
            changedIds.push_back(record.id);
    }
    for (const auto& [id, record] : left) changedIds.push_back(id);
    list = std::move(out);
}
