#pragma once
// The sprite folder (data/sprites): every PNG there becomes a picture sprite named after its
// file ("bee.png" is the sprite "bee"), and every JSON file there is an asset file of sprites
// (the format of data/assets, shapes or pictures with their own settings). Load it before the
// other assets so their references to sprites resolve.

#include <string>

namespace ink {

class AssetDatabase;

class SpriteLibrary {
 public:
  /// Loads `folder` into `db` and makes it the folder pictures are read from. A missing folder
  /// loads nothing. Throws DataError naming the file on bad data or an unreadable picture.
  static void LoadFolder(const std::string& folder, AssetDatabase& db);
};

}  // namespace ink
