/*
 * Builds the framework's log and exception texts. Environment::editor is a constant false, so
 * Prefix and Green take their plain branches: the name "Shop" gives "Shop: ".
 */
#include "framework/core/Core.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "framework/core/Environment.h"

namespace Fenn::Internal {

std::string Core::Prefix(std::string_view name) {
    if (Environment::editor)
        return "<color=" + std::string(logColor) + ">[" + std::string(name) + "] </color>";
    return std::string(name) + ": ";
}

void Core::LogEditor(std::string_view message) {
    // The colour tags are added whatever Environment::editor says, unlike in Prefix and Green.
    engine::Debug::Log("<color=" + std::string(editorDebugColor) + ">Editor mode: </color>" +
                       std::string(message));
}

std::string Core::Green(std::string_view message) {
    if (Environment::editor) return "<color=green>" + std::string(message) + "</color>";
    return std::string(message);
}

// Never returns, so a caller may rely on its checked condition afterwards.
void Core::Error::NoSupportedService(std::string_view managerName) {
    throw std::runtime_error(Prefix(managerName) + "No supported service.");
}

void Core::Error::ProductDoesNotExists(std::string_view managerName, std::string_view key_product) {
    // For manager "Shop" and key "coins" the text reads: Shop: Product "coins" does not exists!
    throw std::runtime_error(Prefix(managerName) + "Product \"" + std::string(key_product) +
                             "\" does not exists!");
}

std::string Core::Message::Initialized(std::string_view /*managerName*/) { return "Initialized."; }

}  // namespace Fenn::Internal
