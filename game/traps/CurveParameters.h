#pragma once

#include <vector>

// A curve over 0..1 drawn through keys, straight between them and flat beyond the first and last.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}

    // The keys must come in rising time; no keys reads 0.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> keys_;
};

// How the hand's card faces bend: each face rises by positioning(its place along the row) times
// positioningInfluence times the number of gaps between the cards.
struct CurveParameters {
    Curve positioning;
    float positioningInfluence = 0.1f;
    Curve rotation;
    // Kept with the asset; the faces take their tilt from their motion instead.
    float rotationInfluence = 10.0f;

    // An arch: flat at both ends of the row, highest in its middle.
    static CurveParameters Arch(float influence);
};
