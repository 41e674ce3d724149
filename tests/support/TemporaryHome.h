#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Points HOME and the XDG folders into a fresh temporary folder, so that tests and
// benchmarks that start the program never touch the real user's files. The pattern
// ends in "XXXXXX"; returns the folder, or an empty text when it could not be made.
inline std::string UseTemporaryHome(const char* pattern) {
    std::vector<char> name(pattern, pattern + std::string(pattern).size() + 1);
    if (!mkdtemp(name.data())) {
        std::perror("mkdtemp");
        return {};
    }
    const std::string home = name.data();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    return home;
}
