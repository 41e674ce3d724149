/*
 * Each reader here fetches the attribute text with GetAttributeValue and converts it, so the
 * required and optional versions differ just in whether a failed conversion throws MalformedLine
 * or comes back as nullopt.
 */
#include "files/ElementReading.h"

#include <string>

#include "files/NumberText.h"
#include "files/XmlLine.h"
#include "model/RecordLimits.h"

int32_t RequiredInt(std::string_view line, std::string_view name) {
    const std::optional<int32_t> value = ParseInteger(GetAttributeValue(line, name));
    if (!value) throw MalformedLine{};
    return *value;
}

double RequiredNumber(std::string_view line, std::string_view name) {
    const std::optional<double> value = ParseNumber(GetAttributeValue(line, name));
    if (!value) throw MalformedLine{};
    return *value;
}

std::optional<int32_t> OptionalInt(std::string_view line, std::string_view name) {
    return ParseInteger(GetAttributeValue(line, name));
}

std::optional<double> OptionalNumber(std::string_view line, std::string_view name) {
    return ParseNumber(GetAttributeValue(line, name));
}

int32_t RequiredRecordId(std::string_view line, std::string_view name) {
    const int32_t id = RequiredInt(line, name);
    // An id equal to kMaxRecordId still passes; the first one above it is malformed, even though
    // it fits an int32_t.
    if (id > kMaxRecordId) throw MalformedLine{};
    return id;
}

bool FlagIsSet(std::string_view line, std::string_view name) { return GetAttributeValue(line, name) == "1"; }
