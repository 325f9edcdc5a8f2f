#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Fog.h"

namespace engine {

class Camera;
class Renderer;

// A corner of a triangle ready for the window: pixels from the top-left of the window.
struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color;
};

// Turns the world as the main camera sees it into flat-shaded screen triangles, in the order they
// must be painted. Everything is clipped in clip space, before the perspective divide, against the
// near plane and the four sides of the view: the software renderer misdraws triangles whose
// corners lie far off screen, and a corner behind the camera would fold through the view.
class WorldProjector {
public:
    struct Triangle {
        ScreenVertex v[3];
    };

    // Starts a frame seen through viewProjection (projection * world-to-camera), drawn into pixelRect
    // (origin bottom-left, as the camera gives it) of a window windowHeight pixels high.
    void Begin(const Matrix4x4& viewProjection, const Vector3& eye, const Rect& pixelRect, int windowHeight);
    // Begin with a camera's own matrices and pixel rectangle.
    void Begin(const Camera& camera, int windowHeight);

    // The light of the frame: direction it travels, colour times intensity. Without one, faces are
    // drawn in their plain colour.
    void SetDirectionalLight(const Vector3& direction, const Color& color);
    void ClearLight() { hasLight_ = false; }

    // The haze of the frame and the colour it fades to (the sky behind the world). Kept across
    // Begin, like the light.
    void SetFog(const Fog& fog, const Color& color);
    void ClearFog() { fog_.enabled = false; }

    // One world-space triangle, front face clockwise as the mesh defines it. Back faces are skipped;
    // ground triangles are painted before every other one, the rest back to front (the layer orders
    // first: a higher sortingOrder is painted later). The lit colour is mixed towards tint's colour by
    // tint's alpha (a hit flash). Returns how many screen triangles it became.
    int AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color, bool ground,
                    int sortingOrder = 0, const Color& tint = Color::clear());

    // Every triangle of one renderer that draws a mesh (with its material or property block colour,
    // the property block's "_Tint" and, for the fill-bar shader, only the filled part). Returns screen
    // triangles added.
    int AddRenderer(const Renderer& renderer);

    // The painting order, built by the first call after the last Add.
    const std::vector<Triangle>& Finish();
    size_t triangleCount() const { return pending_.size(); }

    // The shader name whose "_Fill" (0..1) cuts the mesh along its local x axis, drawing the rest
    // in "_EmptyColor" when that is set.
    static constexpr const char* kFillBarShader = "FillBar";
    // The per-renderer property (a colour, its alpha how strongly) that lit faces are mixed towards.
    static constexpr const char* kTintProperty = "_Tint";

    // Clips a polygon given in clip space (x, y, z, w) to -w <= x, y <= w (widened by under half a
    // percent, so edge pixels are covered) and z >= -w (in front of the near plane). Exposed for
    // tests; out receives the clipped polygon (possibly empty).
    static void ClipPolygon(const std::vector<Vector4>& in, std::vector<Vector4>& out);

private:
    struct Pending {
        Triangle triangle;
        float depth;
        int layer;
        uint32_t sequence;
    };

    // Deeper pieces are split (see AddPiece), at most this many times (64 pieces of one triangle).
    static constexpr int kMaxSplits = 3;
    static constexpr float kMaxDepthSpread = 0.5f;

    int AddPiece(const Vector3& a, const Vector3& b, const Vector3& c, const Color& shaded, int layer,
                 int splits);
    Color Shade(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) const;
    ScreenVertex ToScreen(const Vector4& clip, const Color& color) const;
    // Clips work in place (spare is scratch), with no allocation once both have grown.
    static void ClipInPlace(std::vector<Vector4>& work, std::vector<Vector4>& spare);
    void UpdateFogGradient();

    Matrix4x4 viewProjection_ = Matrix4x4::identity();
    Vector3 eye_;
    Rect pixelRect_;
    int windowHeight_ = 0;
    bool hasLight_ = false;
    Vector3 lightDirection_;
    Color lightColor_;
    Fog fog_;
    Color fogColor_;
    // The fog's density before clamping is linear in clip space: dot(fogGradient_, clip).
    Vector4 fogGradient_;
    std::vector<Pending> pending_;
    std::vector<Triangle> sorted_;
    bool dirty_ = false;
    std::vector<Vector4> scratchIn_;
    std::vector<Vector4> scratchOut_;
    std::vector<Vector3> polygon_;
    std::vector<Vector3> clipped_;
};

}  // namespace engine
