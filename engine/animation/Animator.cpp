/*
 * Keeps an animator's named parameters and current state in plain vectors and fields. Setters and
 * getters turn a name into its hash, or take the hash directly, and go through Find, which checks
 * the type and returns an index or -1. On -1 a write is dropped and a read gives zero or false,
 * after a warning logged once per id. The defaults saved at declaration are what Rebind later
 * restores, so parameters must be declared before they are used.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

}  // namespace

void Animator::AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue) {
    const int id = StringToHash(name);
    // Names are compared by hash, since every later lookup uses only the hash; two parameters
    // sharing one could not be told apart.
    if (name.empty() || std::any_of(parameters_.begin(), parameters_.end(),
                                    [&](const Parameter& p) { return p.nameHash == id; })) {
        Debug::LogError(fmt::format("Animator: the parameter '{}' is empty or already declared.", name));
        return;
    }
    Parameter p{std::string(name), id, type};
    p.floatValue = defaultValue;
    // The default is kept in each form, whatever the type: 2.5 gives the int 3, as lround rounds
    // halves away from zero. The bool is true only for a Bool with a nonzero default, so a Trigger
    // declared with 1 still starts unset.
    p.intValue = static_cast<int>(std::lround(defaultValue));
    p.boolValue = type == AnimatorParameterType::Bool && defaultValue != 0.0f;
    parameters_.push_back(p);
    // Pushed together with the parameter, so index i in both vectors means the same parameter.
    // Rebind relies on this.
    defaults_.push_back({p.floatValue, p.intValue, p.boolValue});
}

// Const because the getters are const and warn too, which is why warned_ is mutable. Only the id
// is remembered, not the problem: after a wrong-type warning, other misuse of that id stays
// silent.
void Animator::WarnOnce(int id, std::string_view name, std::string_view problem) const {
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    const std::string shown = name.empty() ? fmt::format("Hash {}", id) : std::string(name);
    Debug::LogWarning(fmt::format("Parameter '{}' {}.", shown, problem));
}

int Animator::Find(int id, std::string_view name, AnimatorParameterType type) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const Parameter& p = parameters_[i];
        if (p.nameHash != id) continue;
        // Bool reads and writes also reach triggers, as a posing layer sees both as flags.
        const bool flags = type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger;
        // The exception goes one way: GetBool and SetBool accept a Trigger, but SetTrigger,
        // ResetTrigger and ConsumeTrigger on a Bool end here with a warning. When the caller
        // passed only an id, the declared name is used in the message.
        if (p.type != type && !flags) {
            WarnOnce(id, name.empty() ? std::string_view(p.name) : name,
                     fmt::format("is a {}, not a {}", TypeName(p.type), TypeName(type)));
            return -1;
        }
        return static_cast<int>(i);
    }
    WarnOnce(id, name, "does not exist");
    return -1;
}

// The pointer leads into the parameters_ vector, so it must not be held across AddParameter, which
// may reallocate the storage.
Animator::Parameter* Animator::Mutable(int id, std::string_view name, AnimatorParameterType type) {
    const int index = Find(id, name, type);
    return index >= 0 ? &parameters_[index] : nullptr;
}

const Animator::Parameter* Animator::Read(int id, std::string_view name, AnimatorParameterType type) const {
    const int index = Find(id, name, type);
    return index >= 0 ? &parameters_[index] : nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Mutable(StringToHash(name), name, AnimatorParameterType::Float)) p->floatValue = value;
}
void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Mutable(id, {}, AnimatorParameterType::Float)) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Read(StringToHash(name), name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Parameter* p = Read(id, {}, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Mutable(StringToHash(name), name, AnimatorParameterType::Int)) p->intValue = value;
}
void Animator::SetInteger(int id, int value) {
    if (Parameter* p = Mutable(id, {}, AnimatorParameterType::Int)) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Read(StringToHash(name), name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}
int Animator::GetInteger(int id) const {
    const Parameter* p = Read(id, {}, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Mutable(StringToHash(name), name, AnimatorParameterType::Bool)) p->boolValue = value;
}
void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Mutable(id, {}, AnimatorParameterType::Bool)) p->boolValue = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Read(StringToHash(name), name, AnimatorParameterType::Bool);
    return p && p->boolValue;
}
bool Animator::GetBool(int id) const {
    const Parameter* p = Read(id, {}, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Mutable(StringToHash(name), name, AnimatorParameterType::Trigger)) p->boolValue = true;
}
void Animator::SetTrigger(int id) {
    if (Parameter* p = Mutable(id, {}, AnimatorParameterType::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    Parameter* p = Mutable(StringToHash(name), name, AnimatorParameterType::Trigger);
    if (p) p->boolValue = false;
}
void Animator::ResetTrigger(int id) {
    if (Parameter* p = Mutable(id, {}, AnimatorParameterType::Trigger)) p->boolValue = false;
}
// Reads and clears in one call, so of several callers only the first gets true for one SetTrigger.
// Setting a trigger twice before it is consumed still counts once.
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Mutable(StringToHash(name), name, AnimatorParameterType::Trigger);
    if (!p || !p->boolValue) return false;
    p->boolValue = false;
    return true;
}
bool Animator::ConsumeTrigger(int id) {
    Parameter* p = Mutable(id, {}, AnimatorParameterType::Trigger);
    if (!p || !p->boolValue) return false;
    p->boolValue = false;
    return true;
}

void Animator::Play(std::string_view stateName) {
    stateName_ = stateName;
    stateHash_ = StringToHash(stateName);
    // Counts even when the same state is played again, which the name and hash alone would not
    // show.
    ++playCount_;
}

// Restores values by index and keeps the declarations. The play count is left alone, so a reader
// watching only that count sees no change here.
void Animator::Rebind() {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        parameters_[i].floatValue = defaults_[i].floatValue;
        parameters_[i].intValue = defaults_[i].intValue;
        parameters_[i].boolValue = defaults_[i].boolValue;
    }
    stateName_.clear();
    stateHash_ = 0;
}

}  // namespace engine
