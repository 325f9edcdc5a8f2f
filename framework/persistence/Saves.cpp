/*
 * Runs the life of the save store: it loads the record through the chosen backend, defines the
 * items, and writes the tables back as one text at a commit. When the loaded record was unreadable
 * or malformed, the backend must first keep it aside, or the commit is refused. Refused commits
 * and backend results alike end in Finish, which tells the caller first and then the static event.
 */
#include "framework/persistence/Saves.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "framework/core/Core.h"
#include "framework/persistence/SaveCreator.h"

namespace Fenn {
namespace {

using Internal::Core;

// Returns the registries and flags to their starting state; the value tables have a routine of
// their own in SavesData.cpp.
[[maybe_unused]] const bool registered = engine::ProcessState::Register([] {
    Saves::Int.Clear();
    Saves::Float.Clear();
    Saves::String.Clear();
    Saves::Bool.Clear();
    Saves::instance = nullptr;
    Saves::reseting = false;
});

std::string Prefix() { return Core::Prefix(SavesData::managerDisplayName); }

}  // namespace

// Must not return: Registry's operator[] has no item to give back after this call.
void Saves::MissingItem(std::string_view key) {
    throw std::runtime_error(Prefix() + "No save item is registered under \"" + std::string(key) + "\".");
}

SaveService* Saves::service() {
    Saves* store = instance.Get();
    return store ? dynamic_cast<SaveService*>(store->supportedService()) : nullptr;
}

bool Saves::Initialized() {
    const SaveService* backend = service();
    return backend && backend->initialized();
}

void Saves::OnInitialized() {
    // Comes first, because service() finds the backend through instance.
    instance = this;
    SaveService* backend = service();
    if (!backend) {
        engine::Debug::LogError(Prefix() +
                                "The chosen backend is not a save service; starting from defaults.");
    }
    const std::string record = backend ? backend->GetData() : std::string();
    Log(Core::Message::Initialized(managerName()) + " Data: \n" + record);
    // A record of another type arrives as the empty text, which Load accepts as clean, so only
    // this answer tells it from a first start.
    const bool readable = !backend || backend->storedRecordReadable();
    if (!readable) {
        engine::Debug::LogError(Prefix() + "The stored record is not a text; the game starts from defaults and the "
                                           "record is kept aside before the first save.");
    }
    const bool clean = Data::Load(record);
    keepStoredRecord_ = !readable || !clean;
    SaveCreator::Create(_startValues.get());
}

void Saves::Commit(OnCommited callback) {
    SaveService* backend = service();
    if (!backend || !Initialized()) {
        engine::Debug::LogError(Prefix() +
                                "Commit before the store has loaded its record; nothing was written.");
        Finish(callback, false);
        return;
    }
    if (!KeepUnreadRecord(*backend)) {
        Finish(callback, false);
        return;
    }
    // The text is built now, so a backend that answers later still stores the values of this
    // moment. The callback moves into the lambda to outlive this call.
    backend->Commit(Data::Get(),
                    [callback = std::move(callback)](bool success) { Finish(callback, success); });
}

bool Saves::KeepUnreadRecord(SaveService& backend) {
    Saves* store = instance.Get();
    if (!store || !store->keepStoredRecord_) return true;
    std::string where;
    if (!backend.KeepStoredRecord(where)) {
        // The copy is tried again at each commit but the error is logged once; with Autosave's
        // default interval it would otherwise repeat every second.
        if (!store->keepFailureLogged_) {
            engine::Debug::LogError(Prefix() + "The stored record that could not be read cannot be kept aside, so "
                                               "nothing is saved over it; saving is tried again at the next commit.");
        }
        store->keepFailureLogged_ = true;
        return false;
    }
    // Cleared as soon as the copy exists, so later commits make no further copies even if this
    // write fails.
    store->keepStoredRecord_ = false;
    engine::Debug::LogWarning(Prefix() + "The stored record that could not be read is kept unchanged as " + where +
                              "; this save replaces it.");
    return true;
}

void Saves::Finish(const OnCommited& callback, bool success) {
    if (callback) callback(success);
    onCommited->Invoke(success);
    if (Saves* store = instance.Get()) store->Log(success ? "Saves commited." : "Saves not commited.");
}

void Saves::Delete() {
    // While this is set, item constructors overwrite the table and Define drops the new items, so
    // the registered ones keep their handlers.
    reseting = true;
    const Saves* store = instance.Get();
    SaveCreator::Create(store ? store->_startValues.get() : nullptr);
    reseting = false;
    Commit([](bool success) {
        Saves* current = instance.Get();
        if (success && current) current->Log("Saves deleted.");
    });
    // Raised whether or not the commit succeeded, since the tables already hold the defaults.
    onDeleted->Invoke();
}

}  // namespace Fenn
