#pragma once
// The end-of-level interstitial rule, one table for the game's own suite and the executable's:
// an ad when the level asset's number is above start_ads_level and a multiple of
// ads_each_x_levels (0: never). Until the remote-services start-up has ended, the built-in 3 and
// 1 decide whatever the remote values say.

#include <ostream>
#include <string>

namespace test {

struct InterstitialCase {
  const char* name;
  long long startAdsLevel;  // the remote values handed out
  long long adsEachXLevels;
  int level;                 // the level asset's number
  bool asked;                // whether the end of the level asks for an interstitial
  bool lateStartUp = false;  // the start-up ends after the level: the built-in values decide
};
inline void PrintTo(const InterstitialCase& c, std::ostream* os) {
  *os << c.name;
}

inline const InterstitialCase kInterstitialCases[] = {
    {"From3Each1Level3None", 3, 1, 3, false},
    {"From3Each1Level4Asked", 3, 1, 4, true},
    {"From3Each2Level1None", 3, 2, 1, false},
    {"From3Each2Level3None", 3, 2, 3, false},
    {"From3Each2Level4Asked", 3, 2, 4, true},
    {"From3Each2Level5None", 3, 2, 5, false},
    {"From3Each2Level6Asked", 3, 2, 6, true},
    {"From3Each0Level4None", 3, 0, 4, false},
    {"From3Each0Level6None", 3, 0, 6, false},
    {"From5Each3Level5None", 5, 3, 5, false},
    {"From5Each3Level6Asked", 5, 3, 6, true},
    {"From5Each3Level7None", 5, 3, 7, false},
    {"From5Each3Level8None", 5, 3, 8, false},
    {"From5Each3Level9Asked", 5, 3, 9, true},
    {"From5Each0Level6None", 5, 0, 6, false},
    {"From5Each0Level9None", 5, 0, 9, false},
    {"From5Each0Level12None", 5, 0, 12, false},
    {"From0Each2Level1None", 0, 2, 1, false},
    {"From0Each2Level2Asked", 0, 2, 2, true},
    {"LateStartUpLevel1None", 5, 3, 1, false, true},
    {"LateStartUpLevel3None", 5, 3, 3, false, true},
    {"LateStartUpLevel4Asked", 5, 3, 4, true, true},
    {"LateStartUpLevel5Asked", 5, 3, 5, true, true},
    {"LateStartUpLevel7Asked", 5, 3, 7, true, true},
    {"LateStartUpLevel9Asked", 5, 3, 9, true, true},
};

}  // namespace test
