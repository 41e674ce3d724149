#pragma once

// Makes every wxWidgets assertion fail the running test instead of opening a
// dialog or passing unnoticed.
void InstallWxAssertFailure();

// Including this header installs the handler before any test runs.
inline const bool kWxAssertsFailTests = (InstallWxAssertFailure(), true);
