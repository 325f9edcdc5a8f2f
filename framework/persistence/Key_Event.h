#pragma once

#include <string_view>

namespace Fenn {

// Analytics event names that the framework's debug widgets send.
struct Key_Event {
    static constexpr std::string_view test_event = "test_event";

    // The counter test event and the name of its parameter.
    struct test_counter {
        static constexpr std::string_view eventName = "test_counter";
        static constexpr std::string_view value = "value";
    };
};

}  // namespace Fenn
