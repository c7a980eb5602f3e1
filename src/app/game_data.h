#pragma once
// Loading the game's data into an asset database, the same way for every kind of run: the
// sprite folder, the assets and templates (every template built once to surface bad data), and
// the languages. Throws DataError naming the file and the place.

#include <string>

namespace ink {
class AssetDatabase;
}

namespace inkguard {

void LoadGameData(const std::string& dataDir, ink::AssetDatabase& db);

}  // namespace inkguard
