#pragma once

#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace GameAssets::Scripts::Shop {
class ShopCard;
}

namespace content::game {

// The size of a card face at scale 1 (the battle shop's cards).
inline constexpr engine::Vector2 kCardFaceSize{250.0f, 350.0f};

// Draws a trap card on the rectangle (sized kCardFaceSize times scale): the grade's frame, the name
// across the top, the trap's picture, the grade stars, the footprint, the element and the power line.
// The returned ShopCard fills them in for a trap type and grade.
GameAssets::Scripts::Shop::ShopCard* CardFace(engine::RectTransform* card, float scale);

// The face of a hand card under the card faces' layer: its shadow, the leaning card and the refund
// tooltip shown over the trash bin.
engine::Prefab HandCardFaceTemplate(engine::Vector2 size);

}  // namespace content::game
