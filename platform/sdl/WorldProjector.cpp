#include "platform/sdl/WorldProjector.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr float kAmbient = 0.38f;
constexpr int kFillId = ShaderProperties::PropertyToID("_Fill");
constexpr int kEmptyColorId = ShaderProperties::PropertyToID("_EmptyColor");
constexpr int kColorId = ShaderProperties::PropertyToID("_Color");
constexpr int kTintId = ShaderProperties::PropertyToID(WorldProjector::kTintProperty);

// The sides are a hair outside the window, so the rasteriser's edge rule never leaves the last row or
// column of pixels uncovered.
constexpr float kGuard = 1.004f;

// Signed distance of a clip-space point to each clipping plane; inside when >= 0.
float PlaneDistance(const Vector4& p, int plane) {
    switch (plane) {
        case 0: return p.w + p.z;  // near
        case 1: return p.w * kGuard + p.x;
        case 2: return p.w * kGuard - p.x;
        case 3: return p.w * kGuard + p.y;
        default: return p.w * kGuard - p.y;
    }
}

Vector4 Lerp4(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// One Sutherland-Hodgman pass: the part of a polygon on the inside of one plane.
template <class Point, class Distance, class Mix>
void ClipAgainst(const std::vector<Point>& in, std::vector<Point>& out, Distance distance, Mix mix) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& current = in[i];
        const Point& next = in[(i + 1) % n];
        const float dc = distance(current);
        const float dn = distance(next);
        if (dc >= 0.0f) out.push_back(current);
        // Cut from the inside end, so the two triangles sharing an edge cut it at the very same point
        // and no seam opens between them.
        if (dc >= 0.0f && dn < 0.0f) out.push_back(mix(current, next, dc / (dc - dn)));
        if (dc < 0.0f && dn >= 0.0f) out.push_back(mix(next, current, dn / (dn - dc)));
    }
}

Color Premixed(const ShaderProperties& material, const ShaderProperties* block, int id, bool& found) {
    if (block && block->HasProperty(id)) {
        found = true;
        return block->GetColor(id);
    }
    found = material.HasProperty(id);
    return material.GetColor(id);
}

float FloatOf(const Material& material, const MaterialPropertyBlock& block, int id) {
    if (block.HasProperty(id)) return block.GetFloat(id);
    return material.GetFloat(id);
}

}  // namespace

void WorldProjector::Begin(const Matrix4x4& viewProjection, const Vector3& eye, const Rect& pixelRect,
                           int windowHeight) {
    viewProjection_ = viewProjection;
    eye_ = eye;
    pixelRect_ = pixelRect;
    windowHeight_ = windowHeight;
    pending_.clear();
    sorted_.clear();
    dirty_ = false;
    UpdateFogGradient();
}

void WorldProjector::Begin(const Camera& camera, int windowHeight) {
    Begin(camera.projectionMatrix() * camera.worldToCameraMatrix(), camera.transform()->position(),
          camera.pixelRect(), windowHeight);
}

void WorldProjector::SetDirectionalLight(const Vector3& direction, const Color& color) {
    hasLight_ = true;
    lightDirection_ = direction.normalized();
    lightColor_ = color;
}

void WorldProjector::SetFog(const Fog& fog, const Color& color) {
    fog_ = fog;
    fogColor_ = color;
    UpdateFogGradient();
}

// The density ramp is affine in the world point, and a world point is the inverse view-projection
// of its clip coordinates, so the ramp is one dot product with the clip coordinates: corners the
// clipping makes get their haze without going back to the world.
void WorldProjector::UpdateFogGradient() {
    if (!fog_.enabled || fog_.endDistance <= fog_.startDistance) {
        fogGradient_ = Vector4();
        return;
    }
    const float span = fog_.endDistance - fog_.startDistance;
    const Vector3 d = fog_.direction.normalized() / span;
    const Vector4 world(d.x, d.y, d.z, -fog_.startDistance / span);
    fogGradient_ = viewProjection_.inverse().transpose() * world;
}

void WorldProjector::ClipPolygon(const std::vector<Vector4>& in, std::vector<Vector4>& out) {
    std::vector<Vector4> work = in;
    ClipInPlace(work, out);
    out.swap(work);
}

void WorldProjector::ClipInPlace(std::vector<Vector4>& work, std::vector<Vector4>& spare) {
    for (int plane = 0; plane < 5 && !work.empty(); ++plane) {
        ClipAgainst(work, spare, [plane](const Vector4& p) { return PlaneDistance(p, plane); }, Lerp4);
        work.swap(spare);
    }
}

Color WorldProjector::Shade(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) const {
    if (!hasLight_) return color;
    const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    const float lambert = std::max(0.0f, Vector3::Dot(normal, -lightDirection_));
    const float light = kAmbient + (1.0f - kAmbient) * lambert;
    Color lit = color * lightColor_ * light;
    lit.a = color.a;
    return {Mathf::Clamp01(lit.r), Mathf::Clamp01(lit.g), Mathf::Clamp01(lit.b), Mathf::Clamp01(lit.a)};
}

ScreenVertex WorldProjector::ToScreen(const Vector4& clip, const Color& color) const {
    const float inv = 1.0f / clip.w;
    const float nx = clip.x * inv * 0.5f + 0.5f;
    const float ny = clip.y * inv * 0.5f + 0.5f;
    ScreenVertex v;
    v.x = pixelRect_.x + nx * pixelRect_.width;
    v.y = static_cast<float>(windowHeight_) - (pixelRect_.y + ny * pixelRect_.height);
    if (fog_.enabled) {
        const float haze = Mathf::Clamp01(Vector4::Dot(fogGradient_, clip)) * Mathf::Clamp01(fog_.maxDensity);
        Color hazed = Color::LerpUnclamped(color, fogColor_, haze);
        hazed.a = color.a;
        v.color = hazed;
    } else {
        v.color = color;
    }
    return v;
}

int WorldProjector::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color,
                                bool ground, int sortingOrder, const Color& tint) {
    const Vector3 normal = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(normal, a - eye_) >= 0.0f) return 0;  // facing away (or edge-on)
    if (color.a <= 0.0f) return 0;
    Color shaded = Shade(a, b, c, color);
    if (tint.a > 0.0f) {
        const float alpha = shaded.a;
        shaded = Color::Lerp(shaded, tint, Mathf::Clamp01(tint.a));
        shaded.a = alpha;
    }
    // Ground keeps the order it was added in, below everything; the rest sorts by layer, then depth.
    const int layer = ground ? INT32_MIN : sortingOrder;
    return AddPiece(a, b, c, shaded, layer, ground ? kMaxSplits : 0);
}

// Painting sorts whole triangles by their mean depth, so a large face (the wall, 8 m by 5 m) would be
// painted over small things standing just in front of its far half. A piece that spans more depth than
// a zombie is deep is cut in four at its edges' midpoints, a few times at most.
int WorldProjector::AddPiece(const Vector3& a, const Vector3& b, const Vector3& c, const Color& shaded,
                             int layer, int splits) {
    const Vector4 ca = viewProjection_ * Vector4(a.x, a.y, a.z, 1.0f);
    const Vector4 cb = viewProjection_ * Vector4(b.x, b.y, b.z, 1.0f);
    const Vector4 cc = viewProjection_ * Vector4(c.x, c.y, c.z, 1.0f);
    const float spread = std::max({ca.w, cb.w, cc.w}) - std::min({ca.w, cb.w, cc.w});
    if (splits < kMaxSplits && spread > kMaxDepthSpread) {
        const Vector3 ab = (a + b) * 0.5f;
        const Vector3 bc = (b + c) * 0.5f;
        const Vector3 ca3 = (c + a) * 0.5f;
        return AddPiece(a, ab, ca3, shaded, layer, splits + 1) + AddPiece(ab, b, bc, shaded, layer, splits + 1) +
               AddPiece(ca3, bc, c, shaded, layer, splits + 1) + AddPiece(ab, bc, ca3, shaded, layer, splits + 1);
    }

    scratchIn_.clear();
    scratchIn_.push_back(ca);
    scratchIn_.push_back(cb);
    scratchIn_.push_back(cc);
    const float depth = (ca.w + cb.w + cc.w) / 3.0f;
    ClipInPlace(scratchIn_, scratchOut_);
    const std::vector<Vector4>& clipped = scratchIn_;
    if (clipped.size() < 3) return 0;

    const ScreenVertex first = ToScreen(clipped[0], shaded);
    ScreenVertex previous = ToScreen(clipped[1], shaded);
    for (size_t i = 2; i < clipped.size(); ++i) {
        const ScreenVertex current = ToScreen(clipped[i], shaded);
        pending_.push_back(
            {{{first, previous, current}}, depth, layer, static_cast<uint32_t>(pending_.size())});
        previous = current;
    }
    dirty_ = true;
    return static_cast<int>(clipped.size()) - 2;
}

int WorldProjector::AddRenderer(const Renderer& renderer) {
    const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer);
    if (!meshRenderer) return 0;
    const std::shared_ptr<const Mesh> mesh = meshRenderer->mesh();
    if (!mesh) return 0;
    static const std::shared_ptr<Material> fallback = std::make_shared<Material>();
    const Material& material = renderer.sharedMaterial() ? *renderer.sharedMaterial() : *fallback;
    const MaterialPropertyBlock& block = renderer.propertyBlock();

    bool hasColor = false;
    Color color = Premixed(material.properties(), &block.properties(), kColorId, hasColor);
    if (!hasColor) color = Color::white();
    bool hasEmpty = false;
    const Color emptyColor = Premixed(material.properties(), &block.properties(), kEmptyColorId, hasEmpty);
    const Color tint = block.HasProperty(kTintId) ? block.GetColor(kTintId) : Color::clear();

    const bool fillBar = material.shader == kFillBarShader;
    const Bounds& local = mesh->bounds();
    const float fill = Mathf::Clamp01(FloatOf(material, block, kFillId));
    const float cut = local.min().x + fill * local.size().x;

    const Transform* t = renderer.transform();
    const Matrix4x4 model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    const auto& vertices = mesh->vertices();
    const auto& indices = mesh->triangles();
    int added = 0;
    std::vector<Vector3>& polygon = polygon_;
    std::vector<Vector3>& clipped = clipped_;
    auto mixPoint = [](const Vector3& p, const Vector3& q, float s) {
        return Vector3::LerpUnclamped(p, q, s);
    };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& la = vertices[static_cast<size_t>(indices[i])];
        const Vector3& lb = vertices[static_cast<size_t>(indices[i + 1])];
        const Vector3& lc = vertices[static_cast<size_t>(indices[i + 2])];
        if (!fillBar) {
            added += AddTriangle(model.MultiplyPoint3x4(la), model.MultiplyPoint3x4(lb),
                                 model.MultiplyPoint3x4(lc), color, renderer.isGroundLike,
                                 renderer.sortingOrder, tint);
            continue;
        }
        // The fill bar: the part left of the cut in the main colour, the rest in the empty colour.
        for (int side = 0; side < 2; ++side) {
            if (side == 1 && !hasEmpty) break;
            polygon.clear();
            polygon.push_back(la);
            polygon.push_back(lb);
            polygon.push_back(lc);
            const float sign = side == 0 ? 1.0f : -1.0f;
            ClipAgainst(
                polygon, clipped, [cut, sign](const Vector3& p) { return sign * (cut - p.x); }, mixPoint);
            for (size_t k = 2; k < clipped.size(); ++k)
                added +=
                    AddTriangle(model.MultiplyPoint3x4(clipped[0]), model.MultiplyPoint3x4(clipped[k - 1]),
                                model.MultiplyPoint3x4(clipped[k]), side == 0 ? color : emptyColor,
                                renderer.isGroundLike, renderer.sortingOrder, tint);
        }
    }
    return added;
}

const std::vector<WorldProjector::Triangle>& WorldProjector::Finish() {
    if (!dirty_) return sorted_;
    // Stable by construction: ties keep the order triangles were added in.
    std::sort(pending_.begin(), pending_.end(), [](const Pending& x, const Pending& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.layer != INT32_MIN && x.depth != y.depth) return x.depth > y.depth;
        return x.sequence < y.sequence;
    });
    sorted_.clear();
    sorted_.reserve(pending_.size());
    for (const Pending& p : pending_) sorted_.push_back(p.triangle);
    dirty_ = false;
    return sorted_;
}

}  // namespace engine
