#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Manager.h"
#include "framework/persistence/SaveService.h"
#include "framework/persistence/SavesData.h"
#include "framework/persistence/StartSaveValues.h"

namespace Fenn {

// The save store: typed items by key over the value tables of Saves::Data, committed as one text
// record through the backend chosen at boot. Tables and items are static, so every part of the game
// reaches a value directly: Saves::Int[Key_Save::money].Value().
class Saves : public Internal::Manager {
public:
    using Data = SavesData;
    using OnCommited = Fenn::OnCommited;

    // A saved value of one type. It holds no copy of the value: Value reads the value table and
    // SetValue writes it, then raises onChanged (also when the value did not change). Writing does not
    // commit.
    template <class T>
    class Item {
    public:
        // Outside a reset the key gets startValue unless the table has it already (a loaded value
        // stays). During Delete the start value is written through SetValue instead.
        Item(std::string saveKey, T startValue) : _saveKey(std::move(saveKey)), startValue_(startValue) {
            if (reseting) {
                SetValue(std::move(startValue));
                return;
            }
            SavesData::TableOf<T>().Add(_saveKey, std::move(startValue));
        }
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;

        const std::string& saveKey() const { return _saveKey; }

        // The start value while the table lacks the key (a load that replaced the tables).
        T Value() const {
            const T* stored = SavesData::TableOf<T>().Find(_saveKey);
            return stored ? *stored : startValue_;
        }
        void SetValue(T value) {
            SavesData::TableOf<T>().Set(_saveKey, std::move(value));
            onChanged.Invoke();
        }

        engine::Event<> onChanged;

    private:
        std::string _saveKey;
        T startValue_;
    };
    using ItemInt = Item<std::int32_t>;
    using ItemFloat = Item<float>;
    using ItemString = Item<std::string>;
    using ItemBool = Item<bool>;

    // The items of one type by key. Looking up a key that was never registered is a programming
    // error: it throws.
    template <class I>
    class Registry {
    public:
        I& operator[](std::string_view key) const {
            if (I* item = Find(key)) return *item;
            MissingItem(key);
        }
        I* Find(std::string_view key) const {
            const auto it = items_.find(key);
            return it == items_.end() ? nullptr : it->second.get();
        }
        bool Contains(std::string_view key) const { return Find(key) != nullptr; }
        // A key is registered once: a second item of that key is dropped and the first one returned,
        // so the handlers on it stay.
        I& Register(std::unique_ptr<I> item) {
            const std::string key = item->saveKey();
            return *items_.try_emplace(key, std::move(item)).first->second;
        }
        size_t size() const { return items_.size(); }
        void Clear() { items_.clear(); }

    private:
        std::map<std::string, std::unique_ptr<I>, std::less<>> items_;
    };

    static inline Registry<ItemInt> Int;
    static inline Registry<ItemFloat> Float;
    static inline Registry<ItemString> String;
    static inline Registry<ItemBool> Bool;

    // The store, once it has initialized.
    static inline engine::Ref<Saves> instance;
    // True only while Delete re-applies the defaults.
    static inline bool reseting = false;
    // After every commit, with the backend's success flag.
    static inline engine::Static<engine::Event<bool>> onCommited;
    // At the end of every Delete.
    static inline engine::Static<engine::Event<>> onDeleted;

    // Set by the scene builder.
    std::shared_ptr<const StartSaveValues> _startValues;

    // The chosen backend, or null before the store has initialized.
    static SaveService* service();
    // True once the store has loaded its record through an initialized backend; never false again.
    static bool Initialized();

    // Hands the record to the backend; onCommited (when given) gets the backend's success flag, then
    // the static onCommited is raised. Before the store has loaded its record nothing is written (that
    // record would lose what is stored) and the commit reports failure. The first commit over a stored
    // record that did not load cleanly first has the backend keep that record aside (logged with where),
    // and reports failure, writing nothing, while it cannot.
    static void Commit(OnCommited onCommited = nullptr);
    // Every defined key back to its default (the stored keys of other versions stay), then a commit.
    // Registered items' onChanged are not raised: listeners refresh on onDeleted.
    static void Delete();

protected:
    std::string managerName() const override { return std::string(SavesData::managerDisplayName); }
    void OnInitialized() override;

private:
    [[noreturn]] static void MissingItem(std::string_view key);
    static void Finish(const OnCommited& onCommited, bool success);
    // Before the first commit over a stored record that did not load cleanly, the backend keeps that
    // record aside; false while it cannot, and nothing may then be written over it.
    static bool KeepUnreadRecord(SaveService& backend);

    bool keepStoredRecord_ = false;
    bool keepFailureLogged_ = false;
};

}  // namespace Fenn
