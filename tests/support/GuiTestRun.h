#pragma once

// Starts the toolkit and runs the tests. With failOnAsserts a wx assertion fails
// the test; without it assertions are off, as in the shipped program.
int RunGuiTests(int argc, char** argv, bool failOnAsserts);
