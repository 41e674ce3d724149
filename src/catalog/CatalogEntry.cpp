/*
 * Turns a track system code into its display name and finds the system that applies at one
 * connector of an entry; codes without a case read "Unknown".
 */
#include "catalog/CatalogEntry.h"

std::string CatalogEntry::SystemShortName(int32_t system) {
    switch (system) {
        case kMarklinC: return "Märklin C";
        case kMarklinK: return "Märklin K";
        case kMarklinZ: return "Märklin Z";
        case kTrixC: return "TRIX C";
        case kRokuhanZ: return "Rokuhan Z";
        case kMinitrixN: return "Minitrix N";
        case kKatoN: return "Kato N";
        case kMarklinGauge1: return "Märklin Gauge 1";
        case kMarklinM: return "Märklin M-Track";
        default: return "Unknown";
    }
}

std::string CatalogEntry::SystemShortName() const { return SystemShortName(system); }

// Any k that is negative or past the end of connectorSystems falls back to the entry's own system,
// so an empty list needs no special case.
int32_t CatalogEntry::ConnectorSystem(int k) const {
    if (k >= 0 && connectorSystems.size() > static_cast<size_t>(k)) {
        return connectorSystems[static_cast<size_t>(k)];
    }
    return system;
}
