#pragma once

#include <string>

namespace Moxitune {

// What the ad network tells about one advertisement.
struct MXAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;
    std::string RevenuePrecision;
};

} // namespace Moxitune
