#pragma once
// A level asset: its number, its card icon, the templates of its content and its tip, the ink
// spent per stroke point, and its best stars (kept in the save store under "Level" + number).
//
// In data: {"name": "Level 01", "type": "Level", "fields": {"number": 1, "icon": "Level01Icon",
//           "LevelTemplate": "levels/level_01", "TipTemplate": "levels/level_01_tip"}}

#include <string>

#include "engine/core/asset.h"
#include "engine/data/template.h"
#include "framework/data_getter.h"

namespace ink {

class Sprite;

class Level : public Asset, public IGetter {
  INK_OBJECT(Level, Asset)
 public:
  int number = 0;
  /// The picture on the level card.
  Sprite* icon = nullptr;
  Template* LevelTemplate = nullptr;
  Template* TipTemplate = nullptr;
  /// Ink spent per accepted stroke point.
  float DecrementStarsFactor = 0.005f;
  /// Best stars held in memory: -1 until Load found a stored value in this run.
  int StarsGet = -1;

  /// "Level" + number.
  std::string SaveKey() const;
  /// Stores StarsGet; a failing store is ignored (the stars of one run are not worth a crash).
  void Save();
  /// Reads the stored best into StarsGet when the key exists; failures leave it unchanged.
  void Load();

  void Serialize(Fields& f) override;
};

}  // namespace ink
