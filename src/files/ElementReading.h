#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "files/LineReader.h"

// Attribute values of one element line, converted by the file format's rules. An
// attribute is absent when its name is missing, its value empty or unterminated.
// Required values that are absent or not a number of their kind throw MalformedLine;
// optional ones that are not a number read as absent.

int32_t RequiredInt(std::string_view line, std::string_view name);
double RequiredNumber(std::string_view line, std::string_view name);
std::optional<int32_t> OptionalInt(std::string_view line, std::string_view name);
std::optional<double> OptionalNumber(std::string_view line, std::string_view name);

// A record id: required, and at most kMaxRecordId, so the counter that hands out
// the next ids cannot overflow.
int32_t RequiredRecordId(std::string_view line, std::string_view name);

// Elements are recognised by a text anywhere in their line.
inline bool LineHolds(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// True only when the value is exactly "1".
bool FlagIsSet(std::string_view line, std::string_view name);

// Colour components keep the low eight bits of the number read.
inline uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }
