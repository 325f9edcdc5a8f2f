#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// The state a posing layer reads to animate a model: named parameters and the current state.
//
// Parameters are declared (AddParameter, usually by the model's template builder). Setting or
// reading a name that was never declared, or with the wrong type, does nothing (reads give the
// zero value) and logs a warning once per name and animator, e.g. "Parameter 'Spede' does not exist."
// A trigger stays set until ResetTrigger, or until the posing layer takes it with ConsumeTrigger.
class Animator : public Behaviour {
public:
    struct Parameter {
        std::string name;
        int nameHash;
        AnimatorParameterType type;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };

    // The id of a parameter or state name: fixed by the name alone, the same in every run.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    // Declares a parameter with its starting value (taken as a bool for bools; triggers start unset).
    // Declaring a name twice logs an error and keeps the first.
    void AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue = 0.0f);
    std::span<const Parameter> parameters() const { return parameters_; }
    int parameterCount() const { return static_cast<int>(parameters_.size()); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    // True if the trigger was set; it is unset afterwards.
    bool ConsumeTrigger(std::string_view name);
    bool ConsumeTrigger(int id);

    // Playback rate for the posing layer (1 = authored speed).
    float speed = 1.0f;

    // Jumps to a state by name; the posing layer starts it from its beginning.
    void Play(std::string_view stateName);
    const std::string& currentStateName() const { return stateName_; }
    int currentStateHash() const { return stateHash_; }
    // How many times Play was called: a posing layer restarts the state when this changes.
    uint32_t playCount() const { return playCount_; }

    // Parameters back to their declared values; the state to none.
    void Rebind();

private:
    struct Declared {
        float floatValue;
        int intValue;
        bool boolValue;
    };

    // The index of the parameter of that id and type, or -1 after a (once per name) warning.
    int Find(int id, std::string_view name, AnimatorParameterType type) const;
    Parameter* Mutable(int id, std::string_view name, AnimatorParameterType type);
    const Parameter* Read(int id, std::string_view name, AnimatorParameterType type) const;
    void WarnOnce(int id, std::string_view name, std::string_view problem) const;

    std::vector<Parameter> parameters_;
    std::vector<Declared> defaults_;
    mutable std::vector<int> warned_;
    std::string stateName_;
    int stateHash_ = 0;
    uint32_t playCount_ = 0;
};

}  // namespace engine
