#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The save record the crash writer stores each round: a few kilobytes whose length and content depend
// on the round, ending in a checksum of everything before it, so a torn or mixed record shows.
struct CrashRecord {
    static std::string Make(int round) {
        std::string text = "round=" + std::to_string(round) + "\n";
        uint64_t seed = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(round + 1);
        const size_t length = 3000 + static_cast<size_t>(round) * 7919 % 3000;
        for (size_t i = 0; i < length; ++i) {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            text += static_cast<char>('!' + seed % 90);
        }
        return text + "\nsum=" + Hex(Checksum(text)) + "\n";
    }

    // The round of a complete record, or nullopt when the text is not one.
    static std::optional<int> Parse(std::string_view text) {
        const size_t sum = text.rfind("\nsum=");
        if (sum == std::string_view::npos || text.substr(0, 6) != "round=") return std::nullopt;
        const std::string_view body = text.substr(0, sum);
        if (text.substr(sum + 5) != Hex(Checksum(body)) + "\n") return std::nullopt;
        int round = 0;
        if (std::sscanf(std::string(body.substr(6, 12)).c_str(), "%d", &round) != 1) return std::nullopt;
        return round;
    }

private:
    // FNV-1a, 64-bit.
    static uint64_t Checksum(std::string_view text) {
        uint64_t hash = 14695981039346656037ull;
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return hash;
    }
    static std::string Hex(uint64_t value) {
        char buffer[17];
        std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
        return buffer;
    }
};
