#pragma once

#include <cstdint>
#include <string>

// Display name of a TrackSystem code ("Unknown" for codes without pieces).
std::string TrackSystemName(int32_t system);
// Which adapter track joins two track systems; the order does not matter.
std::string AdapterAdvice(int32_t systemA, int32_t systemB);
