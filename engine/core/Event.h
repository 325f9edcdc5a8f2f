#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using HandlerId = uint64_t;

namespace detail {

HandlerId NextHandlerId();

// Identity of an (object, member function) handler, so the same pair can be found again for removal.
struct MethodKey {
    const void* target = nullptr;
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool valid = false;

    template <class M>
    static MethodKey Of(const void* target, M method) {
        static_assert(sizeof(M) <= sizeof(bytes));
        MethodKey key;
        key.target = target;
        std::memcpy(key.bytes, &method, sizeof(M));
        key.valid = true;
        return key;
    }
    bool operator==(const MethodKey& other) const {
        return valid && other.valid && target == other.target && std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
    }
};

// The shared core of Event and UIEvent. Invocation walks a snapshot: the list is copy-on-write, so
// handlers added or removed while it runs take effect from the next invocation, and a steady-state
// invocation allocates nothing.
template <class... Args>
class HandlerList {
public:
    using Function = std::function<void(Args...)>;

    HandlerId Add(Function fn, ObjectKey owner = {}, MethodKey method = {}) {
        const HandlerId id = NextHandlerId();
        auto& list = Mutable();
        PurgeDead(list);
        list.push_back({id, owner, method, std::move(fn)});
        return id;
    }

    // The method may be declared on a base of T (a label's SetColor on Graphic).
    template <class T, class C, class R, class... P>
        requires std::is_base_of_v<C, T>
    HandlerId AddMethod(T* object, R (C::*method)(P...)) {
        return Add([object, method](Args... args) { (object->*method)(args...); }, OwnerOf(object),
                   MethodKey::Of(object, method));
    }
    template <class T, class C, class R, class... P>
        requires std::is_base_of_v<C, T>
    HandlerId AddMethod(const T* object, R (C::*method)(P...) const) {
        return Add([object, method](Args... args) { (object->*method)(args...); }, OwnerOf(object),
                   MethodKey::Of(object, method));
    }

    // Removes the last matching entry (all = false) or every matching entry.
    template <class Match>
    void RemoveWhere(Match match, bool all) {
        if (!handlers_) return;
        const auto& current = *handlers_;
        bool found = false;
        for (const auto& h : current) found = found || match(h);
        if (!found) return;
        auto& list = Mutable();
        for (size_t i = list.size(); i-- > 0;) {
            if (!match(list[i])) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (!all) return;
        }
    }
    void RemoveId(HandlerId id, bool all) {
        RemoveWhere([id](const Entry& e) { return e.id == id; }, all);
    }
    void RemoveMethod(const MethodKey& key, bool all) {
        RemoveWhere([&key](const Entry& e) { return e.method == key; }, all);
    }

    void Invoke(Args... args) const {
        if (!handlers_) return;
        const std::shared_ptr<std::vector<Entry>> snapshot = handlers_;
        for (const Entry& entry : *snapshot) {
            // A handler whose object was destroyed never runs, even inside the snapshot.
            if (!entry.owner.empty() && !entry.owner.alive()) continue;
            entry.fn(args...);
        }
    }

    void Clear() { handlers_.reset(); }

    // Live handlers only (those of destroyed objects do not count).
    int Count() const {
        if (!handlers_) return 0;
        int count = 0;
        for (const auto& h : *handlers_) count += (h.owner.empty() || h.owner.alive()) ? 1 : 0;
        return count;
    }

private:
    struct Entry {
        HandlerId id;
        ObjectKey owner;
        MethodKey method;
        Function fn;
    };

    template <class T>
    static ObjectKey OwnerOf(const T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return ObjectKey::Of(object);
        } else {
            return {};
        }
    }

    // The list to modify: shared with a running invocation, it is copied first.
    std::vector<Entry>& Mutable() {
        if (!handlers_) {
            handlers_ = std::make_shared<std::vector<Entry>>();
        } else if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<std::vector<Entry>>(*handlers_);
        }
        return *handlers_;
    }

    static void PurgeDead(std::vector<Entry>& list) {
        std::erase_if(list, [](const Entry& e) { return !e.owner.empty() && !e.owner.alive(); });
    }

    std::shared_ptr<std::vector<Entry>> handlers_;
};

}  // namespace detail

// A multicast event. Invoked on a snapshot of its handlers, in order. Adding twice runs twice;
// Remove takes the last matching occurrence; removing an absent handler does nothing. Handlers of
// objects derived from Object are dropped when the object is destroyed.
template <class... Args>
class Event {
public:
    // A plain function or lambda; keep the id to remove it.
    HandlerId Add(std::function<void(Args...)> fn) { return list_.Add(std::move(fn)); }
    // A lambda that belongs to an object: it never runs after the object is destroyed.
    HandlerId Add(const Object* owner, std::function<void(Args...)> fn) {
        return list_.Add(std::move(fn), ObjectKey::Of(owner));
    }
    template <class T, class C, class R, class... P>
        requires std::is_base_of_v<C, T>
    HandlerId Add(T* object, R (C::*method)(P...)) {
        return list_.AddMethod(object, method);
    }
    template <class T, class C, class R, class... P>
        requires std::is_base_of_v<C, T>
    HandlerId Add(const T* object, R (C::*method)(P...) const) {
        return list_.AddMethod(object, method);
    }

    void Remove(HandlerId id) { list_.RemoveId(id, false); }
    template <class T, class C, class R, class... P>
        requires std::is_base_of_v<C, T>
    void Remove(T* object, R (C::*method)(P...)) {
        list_.RemoveMethod(detail::MethodKey::Of(object, method), false);
    }
    template <class T, class C, class R, class... P>
        requires std::is_base_of_v<C, T>
    void Remove(const T* object, R (C::*method)(P...) const) {
        list_.RemoveMethod(detail::MethodKey::Of(object, method), false);
    }

    void Invoke(Args... args) const { list_.Invoke(args...); }
    void operator()(Args... args) const { list_.Invoke(args...); }

    int Count() const { return list_.Count(); }
    bool HasHandlers() const { return Count() > 0; }
    void Clear() { list_.Clear(); }

private:
    detail::HandlerList<Args...> list_;
};

// The listener list of UI widgets (a button's onClick): the same snapshot rule, in registration
// order, but RemoveListener removes every matching entry.
template <class... Args>
class UIEvent {
public:
    HandlerId AddListener(std::function<void(Args...)> fn) { return list_.Add(std::move(fn)); }
    HandlerId AddListener(const Object* owner, std::function<void(Args...)> fn) {
        return list_.Add(std::move(fn), ObjectKey::Of(owner));
    }
    template <class T, class C, class R, class... P>
        requires std::is_base_of_v<C, T>
    HandlerId AddListener(T* object, R (C::*method)(P...)) {
        return list_.AddMethod(object, method);
    }

    void RemoveListener(HandlerId id) { list_.RemoveId(id, true); }
    template <class T, class C, class R, class... P>
        requires std::is_base_of_v<C, T>
    void RemoveListener(T* object, R (C::*method)(P...)) {
        list_.RemoveMethod(detail::MethodKey::Of(object, method), true);
    }
    void RemoveAllListeners() { list_.Clear(); }

    void Invoke(Args... args) const { list_.Invoke(args...); }
    int GetListenerCount() const { return list_.Count(); }

private:
    detail::HandlerList<Args...> list_;
};

}  // namespace engine
