#pragma once

#include <string>
#include <string_view>

#include "engine/core/Application.h"

namespace Fenn::Internal {

// The framework's version, log prefixes and the texts of its errors and messages.
class Core {
public:
    // "v." and the application's version, whose one source is the build's project version.
    static inline const std::string version = "v." + engine::Application::version();
    static constexpr std::string_view logColor = "#9D68D3";
    static constexpr std::string_view editorDebugColor = "#00B454";

    // "<name>: " in a build; a coloured "[name] " inside the editor.
    static std::string Prefix(std::string_view name);
    // What a test backend would have done, marked as such in the log.
    static void LogEditor(std::string_view message);
    static std::string Green(std::string_view message);

    // Programming errors of the framework: each throws a std::runtime_error whose text starts with the
    // manager's prefix.
    class Error {
    public:
        [[noreturn]] static void NoSupportedService(std::string_view managerName);
        [[noreturn]] static void ProductDoesNotExists(std::string_view managerName,
                                                      std::string_view key_product);
    };

    class Message {
    public:
        // The name is not part of the text: Manager::Log adds the prefix.
        static std::string Initialized(std::string_view managerName);
    };
};

}  // namespace Fenn::Internal
