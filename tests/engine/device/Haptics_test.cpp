/*
 * Checks that haptic requests made through Haptics and Handheld reach whichever HapticDevice is
 * installed at that moment. Without an Install call this is a NullHapticDevice, which counts and
 * lists what it is asked to play. A device handed to Install replaces it until
 * Engine::ResetProcessState puts a null device back, so the second test depends on the order
 * install, reject, reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/device/Handheld.h"
#include "engine/device/Haptics.h"
#include "engine/device/NullHapticDevice.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class HapticFeedback : public testing::EngineTest {};

// A platform device of the game's own.
class RecordingMotor : public HapticDevice {
public:
    explicit RecordingMotor(std::vector<HapticKind>* felt) : felt_(felt) {}
    void Play(HapticKind kind) override { felt_->push_back(kind); }

private:
    // Borrowed from the test, so the vector has to outlive every Play call on this device.
    std::vector<HapticKind>* felt_;
};

TEST_F(HapticFeedback, TapsAndVibrationsReachTheNullDeviceByDefault) {
    NullHapticDevice* motor = NullHapticDevice::Installed();
    ASSERT_NE(motor, nullptr);
    Haptics::LightTap();
    Haptics::LightTap();
    Handheld::Vibrate();
    EXPECT_EQ(motor->lightTaps(), 2);
    EXPECT_EQ(motor->vibrations(), 1);
    EXPECT_EQ(motor->played(), (std::vector<HapticKind>{HapticKind::LightTap, HapticKind::LightTap,
                                                        HapticKind::Vibrate}));
}

TEST_F(HapticFeedback, AnInstalledDeviceServesUntilTheReset) {
    Haptics::LightTap();
    std::vector<HapticKind> felt;
    Haptics::Install(std::make_unique<RecordingMotor>(&felt));
    EXPECT_EQ(NullHapticDevice::Installed(), nullptr);
    Haptics::LightTap();
    EXPECT_EQ(felt, (std::vector<HapticKind>{HapticKind::LightTap}));

    LogCapture log;
    Haptics::Install(nullptr);
    EXPECT_TRUE(log.Contains("Haptics::Install: no device given; the current one stays."));
    Handheld::Vibrate();
    // One tap before the rejected Install plus this vibration: the motor was not dropped by the
    // null argument.
    EXPECT_EQ(felt.size(), 2u);

    Engine::ResetProcessState();
    ASSERT_NE(NullHapticDevice::Installed(), nullptr);
    EXPECT_EQ(NullHapticDevice::Installed()->lightTaps(), 0) << "a fresh null device, not the old counts";
}

}  // namespace
}  // namespace engine
