/*
 * Turns wx assertions into non-fatal GoogleTest failures, so the code that asserted carries on
 * afterwards.
 */
#include "support/WxAssertFailure.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    // The failure carries the assertion's own file and line, not this handler's.
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion failed in " << func.utf8_str() << ": " << cond.utf8_str()
                                          << " " << msg.utf8_str();
}

}  // namespace

void InstallWxAssertFailure() { wxSetAssertHandler(&FailOnAssert); }
