#pragma once

#include "engine/math/Color.h"
#include "framework/core/ButtonHandler.h"

namespace Fenn {

namespace Internal {

// A hidden developer button: it acts on the click-th click only, then shows it by its colour.
class CountdownButton : public ButtonHandler {
public:
    int click = 8;

protected:
    void OnClick() final;
    virtual void Act() = 0;
    virtual engine::Color ActedColor() const = 0;
};

}  // namespace Internal

// Switches ads off for this player.
class SkipAds_Button : public Internal::CountdownButton {
protected:
    void Act() override;
    engine::Color ActedColor() const override { return {0.0f, 1.0f, 0.0f, 1.0f}; }
};

// Deletes the saves and turns release mode on from the next launch.
class SetRelease_Button : public Internal::CountdownButton {
protected:
    void Act() override;
    engine::Color ActedColor() const override { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
};

// Clears the whole preference store, then deletes the saves. The save store's deletion notice tells
// every holder of progress in memory to read it again, so the next commit cannot write it back.
class DeleteSaves_Button : public Internal::CountdownButton {
protected:
    void Act() override;
    engine::Color ActedColor() const override { return {1.0f, 0.0f, 0.0f, 1.0f}; }
};

}  // namespace Fenn
