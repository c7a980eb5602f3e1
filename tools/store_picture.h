#pragma once
// The store picture of a skin, drawn from the skin's own parts as a character wears them: the
// bumps (ears, horns, antennae) behind the body, open eyes, the smiling mouth and the whiskers,
// in the skin's colours, with a dark outline around the silhouette so that pale skins stand out
// from the white store card. tools/store_pictures writes one per skin into
// data/sprites/skins/, where the skin's StoreImage sprite reads it.

#include "engine/render/image.h"

namespace ink {

class PlayerSkin;
class Sprite;

/// The pictures' side in pixels: twice the card's picture box, so the new-skin popup shows them
/// at their own size and the card at exactly half.
constexpr int kStorePictureSize = 340;

/// Draws `skin`'s picture, `size` pixels square, transparent around the outline; `eyes` is the
/// character's open-eyes sprite. Edges are smoothed as the engine smooths shapes.
Image DrawStorePicture(const PlayerSkin& skin, const Sprite& eyes, int size);

}  // namespace ink
