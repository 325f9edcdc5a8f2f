// The stored save record is outside input. Any bytes must load without a crash or a sanitizer report,
// and whatever loads must commit to a record that loads back cleanly (nothing logged) to exactly the
// same tables. The first byte picks the locale numbers are read and written in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "framework/persistence/SavesData.h"

namespace {

int loggedLines = 0;

void CountLogLines() {
    // A sink keeps the log off stderr; it only counts.
    static const int sink = engine::Debug::AddSink([](engine::LogType, std::string_view) { ++loggedLines; });
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CountLogLines();
    static constexpr const char* kCultures[] = {"en-US", "ru-RU", "tr-TR"};
    if (size == 0) return 0;
    engine::Locale::SetCurrent(kCultures[data[0] % 3]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Fenn::SavesData::Load(text);
    const std::string record = Fenn::SavesData::Get();

    loggedLines = 0;
    Fenn::SavesData::Load(record);
    if (loggedLines != 0) std::abort();  // a record we wrote must follow the format
    if (Fenn::SavesData::Get() != record) std::abort();
    return 0;
}
