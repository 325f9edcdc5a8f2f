#pragma once

namespace HV {

// Build facts of the publisher SDK.
struct HVConfig {
    static constexpr const char* VERSION = "1.4.0-desktop";
};

}  // namespace HV
