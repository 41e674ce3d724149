#pragma once

#include <functional>
#include <utility>

// Include after <wx/testing.h> (and after any wxTEST_DIALOG_HOOK_CLASS of the file).
#include <wx/testing.h>

// Answers one expected dialog of type T with what `act` does and returns.
template <class T>
class Answer : public wxExpectModalBase<T, Answer<T>> {
public:
    explicit Answer(std::function<int(T*)> act) : act_(std::move(act)) {}

protected:
    int OnInvoked(T* dialog) const override { return act_(dialog); }

private:
    std::function<int(T*)> act_;
};
