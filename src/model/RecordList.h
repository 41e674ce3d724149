#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/SharedRecords.h"
#include "model/TrackedEdits.h"

// One of the document's record lists: a vector of records that remembers
// which of them were edited since the last undo step, so a step costs the
// records edited, not the layout.
//
// It reads like a vector. Writing goes through calls it can log: mutable
// element access (operator[], at, front, back, Edit) marks that record,
// push_back, emplace_back, insert, erase, EraseIf and clear log their change.
// Iterating reads only; EditAll() hands out the vector itself for code that
// rewrites many records, and the next two steps then compare the whole list.
// A reference taken before a step and written after it is still seen: the
// records touched before a step stay marked until the step after.
template <typename T>
class RecordList {
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    RecordList() = default;
    RecordList(std::initializer_list<T> records) : records_(records) { edits_.Replaced(); }
    explicit RecordList(std::vector<T> records) : records_(std::move(records)) { edits_.Replaced(); }
    RecordList(const RecordList&) = default;
    RecordList(RecordList&& other) noexcept : records_(std::move(other.records_)), edits_(std::move(other.edits_)) {
        other.records_.clear();
        other.edits_.Replaced();
    }
    // The assigned records' edits belong to another history.
    RecordList& operator=(const RecordList& other) {
        if (this != &other) Replace(other.records_);
        return *this;
    }
    RecordList& operator=(RecordList&& other) noexcept {
        if (this != &other) {
            records_ = std::move(other.records_);
            edits_.Replaced();
            other.records_.clear();
            other.edits_.Replaced();
        }
        return *this;
    }
    RecordList& operator=(std::vector<T> records) {
        Replace(std::move(records));
        return *this;
    }
    RecordList& operator=(std::initializer_list<T> records) {
        Replace(std::vector<T>(records));
        return *this;
    }

    // Reading.
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    size_t capacity() const { return records_.capacity(); }
    const T& operator[](size_t index) const { return records_[index]; }
    const T& at(size_t index) const { return records_.at(index); }
    const T& front() const { return records_.front(); }
    const T& back() const { return records_.back(); }
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    const_iterator cbegin() const { return records_.cbegin(); }
    const_iterator cend() const { return records_.cend(); }
    const_reverse_iterator rbegin() const { return records_.rbegin(); }
    const_reverse_iterator rend() const { return records_.rend(); }
    const T* data() const { return records_.data(); }
    const std::vector<T>& Records() const { return records_; }
    operator const std::vector<T>&() const { return records_; }

    // Writing one record.
    T& operator[](size_t index) { return Edit(index); }
    T& at(size_t index) {
        T& record = records_.at(index);
        edits_.Touch(index);
        return record;
    }
    T& front() { return Edit(0); }
    T& back() { return Edit(records_.size() - 1); }
    T& Edit(size_t index) {
        edits_.Touch(index);
        return records_[index];
    }
    // The same for a record of this list reached by a read-only loop.
    T& Edit(const T& record) {
        const T* first = records_.data();
        if (std::less<const T*>{}(&record, first) || !std::less<const T*>{}(&record, first + records_.size()))
            throw std::out_of_range("RecordList::Edit: not a record of this list");
        return Edit(static_cast<size_t>(&record - first));
    }
    // Calls edit on every record pred holds for, in order, marking only
    // those; returns how many.
    template <typename Pred, typename Edit>
    size_t EditIf(Pred pred, Edit edit) {
        size_t count = 0;
        for (size_t i = 0; i < records_.size(); ++i) {
            if (!pred(std::as_const(records_[i]))) continue;
            edits_.Touch(i);
            edit(records_[i]);
            ++count;
        }
        return count;
    }

    // Adding and removing.
    void reserve(size_t count) { records_.reserve(count); }
    void push_back(const T& record) {
        records_.push_back(record);
        edits_.Insert(records_.size() - 1, 1);
    }
    void push_back(T&& record) {
        records_.push_back(std::move(record));
        edits_.Insert(records_.size() - 1, 1);
    }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        T& record = records_.emplace_back(std::forward<Args>(args)...);
        edits_.Insert(records_.size() - 1, 1);
        edits_.Touch(records_.size() - 1);  // the caller holds a reference to it
        return record;
    }
    const_iterator insert(const_iterator place, const T& record) {
        const size_t index = Index(place);
        const auto inserted = records_.insert(place, record);
        edits_.Insert(index, 1);
        return inserted;
    }
    const_iterator insert(const_iterator place, T&& record) {
        const size_t index = Index(place);
        const auto inserted = records_.insert(place, std::move(record));
        edits_.Insert(index, 1);
        return inserted;
    }
    template <std::input_iterator It>
    const_iterator insert(const_iterator place, It first, It last) {
        const size_t index = Index(place), before = records_.size();
        const auto inserted = records_.insert(place, first, last);
        edits_.Insert(index, records_.size() - before);
        return inserted;
    }
    const_iterator erase(const_iterator place) { return erase(place, place + 1); }
    const_iterator erase(const_iterator first, const_iterator last) {
        const size_t index = Index(first), count = static_cast<size_t>(last - first);
        const auto next = records_.erase(first, last);
        edits_.Erase(index, count);
        return next;
    }
    void pop_back() {
        records_.pop_back();
        edits_.Erase(records_.size(), 1);
    }
    void resize(size_t count) {
        const size_t before = records_.size();
        records_.resize(count);
        if (count < before)
            edits_.Erase(count, before - count);
        else
            edits_.Insert(before, count - before);
    }
    void clear() {
        edits_.Erase(0, records_.size());
        records_.clear();
    }
    // Removes the records pred holds for, keeping the order of the rest;
    // returns how many went.
    template <typename Pred>
    size_t EraseIf(Pred pred) {
        std::vector<TrackedEdits::Range> gone;
        size_t out = 0;
        for (size_t i = 0; i < records_.size(); ++i) {
            if (pred(std::as_const(records_[i]))) {
                if (!gone.empty() && gone.back().end == i)
                    ++gone.back().end;
                else
                    gone.push_back({i, i + 1});
                continue;
            }
            if (out != i) records_[out] = std::move(records_[i]);
            ++out;
        }
        const size_t count = records_.size() - out;
        records_.resize(out);
        edits_.EraseRanges(gone);
        return count;
    }

    // The vector itself, for code that rewrites many records or needs a
    // std::vector<T>&: the whole list is compared at the next two steps.
    std::vector<T>& EditAll() {
        edits_.TouchAll();
        return records_;
    }

    // Undo's side.
    // The records as a step keeps them, sharing base's chunks that no logged
    // edit reached. name is the list's, for the check's message.
    SharedRecords<T> Share(const SharedRecords<T>& base, const char* name) const {
        SharedRecords<T> shared;
        bool tracked = true;
        if (edits_.Clean() && base.size() == records_.size()) {
            shared = base;  // no edit reached the list
        } else {
            const TrackedEdits::Plan plan = edits_.MakePlan(typename SharedRecords<T>::EndsView(base), records_.size());
            if (plan.wrongSize && TrackedEdits::Checking()) TrackedEdits::ReportWrongSize(name, records_.size());
            shared = SharedRecords<T>::Share(records_, base, plan);
            tracked = !plan.full;
        }
        if (tracked && TrackedEdits::Checking()) {
            const size_t index = shared.FirstDifference(records_);
            if (index != SharedRecords<T>::npos)
                TrackedEdits::ReportMissedEdit(name, index, index < records_.size() ? records_[index].id : -1);
        }
        return shared;
    }
    // A step was taken from these records.
    void StepTaken() { edits_.NextInterval(); }
    // Makes the list hold snapshot's records, which become its base (see
    // SharedRecords::RestoreInto for now and changedIds).
    void Restore(const SharedRecords<T>& snapshot, const SharedRecords<T>& now, std::vector<int32_t>& changedIds) {
        snapshot.RestoreInto(records_, now, changedIds);
        edits_.Reset();
    }
    // The next step has no base to share with.
    void BaseDropped() { edits_.BaseDropped(); }
    const TrackedEdits& Edits() const { return edits_; }

private:
    size_t Index(const_iterator place) const { return static_cast<size_t>(place - records_.cbegin()); }
    void Replace(std::vector<T> records) {
        records_ = std::move(records);
        edits_.Replaced();
    }

    std::vector<T> records_;
    TrackedEdits edits_;
};
