/*
 * Checks how sprites get from JSON text or a folder of pictures to drawable pixels and outlines,
 * and how gradients, lines and frame animations behave once built. The fixtures build on one
 * another: WorldTest supplies the world, database, log and temporary folder, SpriteLibraryTest
 * adds writing files there, and PictureBudgetTest adds a limit on decoded bytes. Loading a folder
 * reads only the pictures' sizes, and the first call to Pixels() decodes and charges the budget.
 * The sprite folder and the budget are shared by the whole process, so tests that change the
 * budget's limit put it back, and byte counts are compared with what was in use at the start.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "engine/data/data_loader.h"
#include "engine/render/gradient.h"
#include "engine/render/line_renderer.h"
#include "engine/render/picture_budget.h"
#include "engine/render/png_codec.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "support/world_fixture.h"

namespace ink::test {
namespace {

class SpriteDataTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Image names in the asset text are looked up from this folder, so "test_bee.png" finds the
    // real picture and a name with "../" climbs out of it.
    Sprite::folder = std::string(INKGUARD_DATA_DIR) + "/sprites";
  }
  // Wraps one or more comma-separated asset objects into a whole document. The first object is
  // therefore $.assets[0] in an error's path, and "sprites.json" is only the name that errors
  // report, since the text comes from memory.
  void Load(const std::string& assets) {
    DataLoader::LoadAssetsText("{\"assets\": [" + assets + "]}", "sprites.json", db);
  }
};

TEST_F(SpriteDataTest, PicturesAndShapesLoadFromAssetData) {
  Load(
      R"({"name": "Bee", "type": "Sprite", "fields": {"image": "test_bee.png", "pixelsPerUnit": 48}},
          {"name": "Ball", "type": "Sprite",
           "fields": {"shape": "circle", "size": [2, 1], "color": "#FF000080"}})");
  Sprite* bee = db.Get<Sprite>("Bee");
  ASSERT_NE(bee, nullptr);
  ASSERT_NE(bee->Pixels(), nullptr);
  EXPECT_EQ(bee->Pixels()->width, 96);
  // 96 pixels at 48 pixels a unit make 2 units.
  EXPECT_FLOAT_EQ(bee->WorldSize().x, 2.0f);
  EXPECT_EQ(bee->Mesh().positions.size(), 6u);  // one quad
  Sprite* ball = db.Get<Sprite>("Ball");
  EXPECT_EQ(ball->shape, SpriteShape::Circle);
  // The last two hex digits are alpha: 0x80 is 128 of 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(ball->color.a, 0.5f, 0.01f);
  for (Vec2 p : ball->Mesh().positions)  // an ellipse 2 wide, 1 high, centred on the pivot
    EXPECT_LE((p.x / 1) * (p.x / 1) + (p.y / 0.5f) * (p.y / 0.5f), 1.0001f);
}

// One asset that must be refused: fields is the JSON object placed in the asset as it stands, and
// expectedPart is a piece of the error message, either the path of the faulty field or the reason.
struct BadSprite {
  const char* name;
  const char* fields;
  const char* expectedPart;
};

void PrintTo(const BadSprite& c, std::ostream* os) {
  *os << c.name << " " << c.fields;
}

class BadSpriteData : public SpriteDataTest, public ::testing::WithParamInterface<BadSprite> {};

// Only a DataError counts as a refusal; another exception type escapes the handler and fails the
// test. The message is searched for a part rather than compared whole, so its wording can change
// as long as it still names the place.
TEST_P(BadSpriteData, IsRefusedNamingTheFileAndField) {
  try {
    Load(std::string(R"({"name": "S", "type": "Sprite", "fields": )") + GetParam().fields + "}");
    FAIL() << "accepted";
  } catch (const DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(GetParam().expectedPart), std::string::npos) << what;
  }
}

// The crossed polygon has enough points, but its edges (0,0)-(1,1) and (1,0)-(0,1) meet at (0.5,
// 0.5). The last two rows differ in kind: one picture does not exist, the other is a file that
// exists but holds text. The names become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sprites, BadSpriteData,
    ::testing::Values(
        BadSprite{"NoPictureNorShape", R"({})", "sprites.json: $.assets[0].fields.image"},
        BadSprite{"UnknownShape", R"({"shape": "star"})", "fields.shape"},
        BadSprite{"FlatBox", R"({"shape": "box", "size": [0, 1]})", "fields.size"},
        BadSprite{"TwoPointPolygon", R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})",
                  "fields.points"},
        BadSprite{"CrossedPolygon",
                  R"({"shape": "polygon", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]})",
                  "fields.points"},
        BadSprite{"MissingPicture", R"({"image": "nope.png"})", "nope.png"},
        BadSprite{"NotAPicture", R"({"image": "../../CMakeLists.txt"})", "not a PNG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gradient, BlendsBetweenSortedKeysAndClampsOutside) {
  Gradient g;
  EXPECT_EQ(g.Evaluate(0.3f), Color{});  // no keys: white
  // The keys are given out of order on purpose, at 1, 0 and 0.5, so Evaluate is right only if they
  // get sorted. At 0.25, halfway from opaque red to clear green, each channel is averaged on its
  // own, alpha too: (0.5, 0.5, 0, 0.5). Times -1 and 2 take the colour of the nearest end key.
  g.SetKeys({{1, {0, 0, 1, 1}}, {0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 0}}});
  struct Case {
    float t;
    Color want;
  };
  for (Case c :
       {Case{-1, {1, 0, 0, 1}}, Case{0.25f, {0.5f, 0.5f, 0, 0.5f}}, Case{0.5f, {0, 1, 0, 0}},
        Case{0.75f, {0, 0.5f, 0.5f, 0.5f}}, Case{2, {0, 0, 1, 1}}}) {
    Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.t;
    EXPECT_NEAR(got.g, c.want.g, 1e-5f) << c.t;
    EXPECT_NEAR(got.b, c.want.b, 1e-5f) << c.t;
    EXPECT_NEAR(got.a, c.want.a, 1e-5f) << c.t;
  }
}

class LineDataTest : public WorldTest {};

TEST_F(LineDataTest, SceneDataSetsEveryLineField) {
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Line", "components": [
      {"type": "LineRenderer", "positions": [[0, 0], [1, 2]], "startWidth": 0.3,
       "endWidth": 0.1, "useWorldSpace": false, "numCapVertices": 5, "sortingOrder": 4,
       "colorGradient": [{"time": 1, "color": "#0000FF"}, {"time": 0, "color": "#FF0000"}]}]}]})",
                             "line.json");
  auto* line = world->FindByPath("/Line")->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->PositionCount(), 2);
  // A position given with two numbers gets z 0.
  EXPECT_EQ(line->GetPosition(1), (Vec3{1, 2, 0}));
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_EQ(line->numCapVertices, 5);
  EXPECT_EQ(line->sortingOrder, 4);
  // The data lists the key at time 1 first, so red at time 0 shows that loaded keys are sorted as
  // well.
  EXPECT_EQ(line->colorGradient.Evaluate(0), (Color{1, 0, 0, 1}));
  line->SetPosition(2, {5, 5, 0});  // out of range: refused, said, nothing changes
  EXPECT_EQ(line->PositionCount(), 2);
  EXPECT_TRUE(log.Contains("out of range"));
}

// Three named circles stand in for animation frames, so a test can tell by name which one is
// shown. The database owns the sprites, and the fixture and the animator hold plain pointers to
// them.
class AnimatorTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (const char* n : {"A", "B", "C"})
      frames.push_back(
          static_cast<Sprite*>(db.Add(Sprite::FromShape(n, SpriteShape::Circle, {1, 1}, {}))));
    SceneObject* o = world->CreateObject("Animated");
    target = o->AddComponent<SpriteRenderer>();
    anim = o->AddComponent<SpriteAnimator>();
    anim->frames = frames;
    anim->frameRate = 10;  // 0.1 s a frame: 6 frames of 1/60 s
  }
  std::string Shown() const { return target->sprite ? target->sprite->Name() : "none"; }
  std::vector<Sprite*> frames;
  SpriteRenderer* target = nullptr;
  SpriteAnimator* anim = nullptr;
};

// The first frame already counts towards A's 0.1 s, so 1 + 5 frames reach B, 12 reach C and 18
// wrap round to A.
TEST_F(AnimatorTest, PlaysOnStartAtItsFrameRateAndLoops) {
  Frames(1);
  EXPECT_EQ(Shown(), "A");
  Frames(5);  // 0.1 s in all
  EXPECT_EQ(Shown(), "B");
  Frames(6);
  EXPECT_EQ(Shown(), "C");
  Frames(6);
  EXPECT_EQ(Shown(), "A");
}

// One frame leaves 1/60 s on the clock, and thirty frames at scale 0 add nothing. Three frames at
// scale 2 add 6/60 s, which makes 7/60 s: past the change to B at 6/60 and short of the one to C
// at 12/60.
TEST_F(AnimatorTest, CountsScaledTime) {
  Frames(1);
  world->SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(Shown(), "A");
  world->SetTimeScale(2);
  Frames(3);
  EXPECT_EQ(Shown(), "B");
}

TEST_F(AnimatorTest, StopKeepsTheShownSpriteAndSetSpriteShowsAnother) {
  Frames(7);
  EXPECT_EQ(Shown(), "B");
  anim->Stop();
  Frames(30);
  EXPECT_EQ(Shown(), "B");
  EXPECT_FALSE(anim->IsPlaying());
  // No frame runs between this call and the check, so the sprite has to change at once even though
  // the animator is stopped.
  anim->SetSprite(frames[2]);
  EXPECT_EQ(Shown(), "C");
}

// The new list is C, A, so six frames lead to its second entry, A. Thirty more would be five
// changes, and a looping list of two would then show C; A still showing means the animation held
// its last frame.
TEST_F(AnimatorTest, NewFramesPlayFromTheirStartAndAOnceOnlyAnimationStopsAtItsEnd) {
  Frames(7);
  anim->SetFrames({frames[2], frames[0]});
  anim->loop = false;
  EXPECT_TRUE(anim->IsPlaying());
  Frames(6);
  EXPECT_EQ(Shown(), "A");  // the second of the new list
  Frames(30);
  EXPECT_EQ(Shown(), "A");
  EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace
}  // namespace ink::test

namespace ink::test {
namespace {

class SpriteLibraryTest : public WorldTest {
 protected:
  // The folder is a static member, so a value left by one test would carry over into the next one
  // in the same process.
  void TearDown() override {
    Sprite::folder = "data/sprites";
    WorldTest::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before a test loads the folder. Binary mode keeps PNG bytes from being changed as line ends on
  // platforms that translate them.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(tempDir / name, std::ios::binary) << bytes;
  }
  /// The same picture with its pixel data spoiled: the header still reads, the pixels do not.
  static std::vector<std::uint8_t> Spoiled(std::vector<std::uint8_t> png) {
    // The four letters name the chunk that holds the compressed pixels. The loop skips them and
    // alters the first six bytes of data behind them; the header chunk comes earlier in the file
    // and stays whole, so the size can still be read.
    size_t data = std::string(png.begin(), png.end()).find("IDAT");
    EXPECT_NE(data, std::string::npos);
    for (size_t i = data + 4; i < data + 10 && i < png.size(); ++i) png[i] ^= 0x5A;
    return png;
  }
};

TEST_F(SpriteLibraryTest, TheGamesSpriteFolderLoads) {
  SpriteLibrary::LoadFolder(std::string(INKGUARD_DATA_DIR) + "/sprites", db);
  Sprite* bee = db.Get<Sprite>("test_bee");
  ASSERT_NE(bee, nullptr);
  ASSERT_NE(bee->Pixels(), nullptr);
  EXPECT_EQ(bee->Pixels()->height, 96);
  Sprite* star = db.Get<Sprite>("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->shape, SpriteShape::Polygon);
  EXPECT_FALSE(star->Mesh().positions.empty());  // the outline cuts into triangles
}

TEST_F(SpriteLibraryTest, ADescriptionTakesItsPicturesNameAndBrokenPicturesNameTheirFile) {
  std::string error;
  // The picture and the description both yield an asset called "dot". The description must win
  // without a clash: 4 pixels at its 2 pixels a unit make 2 units.
  ASSERT_TRUE(WritePngFile((tempDir / "dot.png").string(), Image(4, 2), error));
  Write("dot.json", R"({"assets": [{"name": "dot", "type": "Sprite",
                         "fields": {"image": "dot.png", "pixelsPerUnit": 2}}]})");
  SpriteLibrary::LoadFolder(tempDir.string(), db);
  EXPECT_FLOAT_EQ(db.Get<Sprite>("dot")->WorldSize().x, 2.0f);  // the description's scale

  // A second database is needed because the first already holds "dot", whose files are still in
  // the folder and load again here.
  AssetDatabase other;
  Write("broken.png", "not a picture");
  try {
    SpriteLibrary::LoadFolder(tempDir.string(), other);
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
  }
}

TEST_F(SpriteLibraryTest, APictureThatCannotBeReadNamesTheDescriptionThatNamesIt) {
  // The fault is in the description (a wrong or broken file named there): the message leads
  // to its line as well as to the picture.
  Write("broken.png", "not a picture");
  struct Case {
    const char* image;
    const char* fault;
  };
  // The unreadable broken.png lies in the folder in both cases. In the first one no description
  // names it, yet the error has to be the description's own, so that must be reported ahead of the
  // loose picture.
  for (Case c : {Case{"missing.png", "cannot open"}, Case{"broken.png", "not a PNG"}}) {
    Write("shapes.json", std::string(R"({"assets": [
        {"name": "Ball", "type": "Sprite", "fields": {"shape": "circle"}},
        {"name": "Icon", "type": "Sprite", "fields": {"image": ")") +
                             c.image + R"("}}]})");
    AssetDatabase fresh;
    try {
      SpriteLibrary::LoadFolder(tempDir.string(), fresh);
      // Records the failure without leaving the test, so the other case still runs.
      ADD_FAILURE() << c.image << " accepted";
    } catch (const DataError& e) {
      std::string what = e.what();
      std::string declared = (tempDir / "shapes.json").string() + ": $.assets[1].fields.image: ";
      // Searching backwards from position 0 can match only there, so this asks whether the message
      // starts with the description's path and field. The index is 1 because the valid Ball comes
      // first.
      EXPECT_EQ(what.rfind(declared, 0), 0u) << what;
      EXPECT_NE(what.find("sprite 'Icon'"), std::string::npos) << what;
      EXPECT_NE(what.find((tempDir / c.image).string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
    }
  }
}

TEST_F(SpriteLibraryTest, PicturesKeepTheirSizeUntilDrawnAndDamagedPixelsAreLoggedOnce) {
  Image dots(3, 5);
  dots.Pixel(1, 2)[0] = 200;
  dots.Pixel(1, 2)[3] = 255;
  std::vector<std::uint8_t> good = EncodePng(dots);
  std::vector<std::uint8_t> spoiled = Spoiled(good);
  Write("dots.png", std::string(good.begin(), good.end()));
  Write("spoiled.png", std::string(spoiled.begin(), spoiled.end()));
  SpriteLibrary::LoadFolder(tempDir.string(), db);

  Sprite* fine = db.Get<Sprite>("dots");
  Sprite* damaged = db.Get<Sprite>("spoiled");
  ASSERT_NE(fine, nullptr);
  ASSERT_NE(damaged, nullptr);
  // Sizes are asked for before any call to Pixels(), so they must come from the header, which the
  // damaged file still has intact.
  for (Sprite* s : {fine, damaged}) {
    EXPECT_FLOAT_EQ(s->PixelSize().x, 3.0f) << s->Name();
    EXPECT_FLOAT_EQ(s->PixelSize().y, 5.0f) << s->Name();
  }
  const Image* shown = fine->Pixels();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->rgba, dots.rgba);
  EXPECT_EQ(fine->Pixels(), shown) << "decoded once and kept";

  // Still no error here: neither loading the folder nor asking for the size has touched the
  // damaged pixels. The two calls below then log a single error between them, so the failure is
  // remembered, not tried and reported again each time.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(damaged->Pixels(), nullptr);
  EXPECT_EQ(damaged->Pixels(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("sprite 'spoiled'")) << "names the sprite";
  EXPECT_TRUE(log.Contains("spoiled.png")) << "names the file";
}

// Tests set a low limit of their own, so that filling the budget takes no gigabytes.
class PictureBudgetTest : public SpriteLibraryTest {
 protected:
  void SetUp() override {
    SpriteLibraryTest::SetUp();
    // Pictures decoded elsewhere in the process may already be charged, so the tests measure from
    // this figure, not from zero.
    before = PictureBudget::Used();
  }
  void TearDown() override {
    PictureBudget::SetLimit(PictureBudget::kDefaultLimit);
    SpriteLibraryTest::TearDown();
  }
  void WritePicture(const std::string& name, int w, int h) {
    std::vector<std::uint8_t> png = EncodePng(Image(w, h));
    Write(name, std::string(png.begin(), png.end()));
  }
  static constexpr size_t kDots = 3 * 5 * 4;  // the bytes of a decoded 3 x 5 picture
  size_t before = 0;
};

TEST_F(PictureBudgetTest, APicturePastTheBudgetIsNotDecodedIsLoggedOnceAndDrawsNothing) {
  for (const char* name : {"a.png", "b.png", "c.png"}) WritePicture(name, 3, 5);
  SpriteLibrary::LoadFolder(tempDir.string(), db);
  EXPECT_EQ(PictureBudget::Used(), before) << "nothing is decoded before it is drawn";
  // Room for two and a half pictures: 150 bytes at 60 each. Two take 120, and the third would need
  // 180, so it is refused while 30 bytes are still free.
  PictureBudget::SetLimit(before + 2 * kDots + kDots / 2);

  EXPECT_NE(db.Get<Sprite>("a")->Pixels(), nullptr);
  EXPECT_NE(db.Get<Sprite>("b")->Pixels(), nullptr);
  EXPECT_EQ(PictureBudget::Used(), before + 2 * kDots);
  Sprite* c = db.Get<Sprite>("c");
  EXPECT_EQ(c->Pixels(), nullptr);
  EXPECT_EQ(c->Pixels(), nullptr);
  EXPECT_EQ(PictureBudget::Used(), before + 2 * kDots);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("sprite 'c'")) << "names the sprite";
  EXPECT_TRUE(log.Contains((tempDir / "c.png").string())) << "names the file";
  EXPECT_TRUE(log.Contains("budget of decoded pictures"));
  // It keeps its size: what is laid out around it does not move.
  EXPECT_FLOAT_EQ(c->PixelSize().x, 3.0f);
  EXPECT_NE(db.Get<Sprite>("a")->Pixels(), nullptr) << "the pictures decoded stay";
}

TEST_F(PictureBudgetTest, PixelsThatGoGiveTheirBytesBack) {
  WritePicture("a.png", 3, 5);
  std::vector<std::uint8_t> spoiled = Spoiled(EncodePng(Image(3, 5)));
  Write("spoiled.png", std::string(spoiled.begin(), spoiled.end()));
  SpriteLibrary::LoadFolder(tempDir.string(), db);

  EXPECT_EQ(db.Get<Sprite>("spoiled")->Pixels(), nullptr);
  EXPECT_EQ(PictureBudget::Used(), before) << "a picture that fails to decode takes nothing";
  Sprite* a = db.Get<Sprite>("a");
  ASSERT_NE(a->Pixels(), nullptr);
  EXPECT_EQ(PictureBudget::Used(), before + kDots);
  // A cleared database, as a benchmark or a reload clears it, holds nothing of the budget.
  db.Clear();
  EXPECT_EQ(PictureBudget::Used(), before);
  AssetDatabase again;
  SpriteLibrary::LoadFolder(tempDir.string(), again);
  // The limit leaves room for exactly one such picture, so decoding succeeds only if the cleared
  // database returned its 60 bytes. Reaching the limit exactly is allowed.
  PictureBudget::SetLimit(before + kDots);
  EXPECT_NE(again.Get<Sprite>("a")->Pixels(), nullptr) << "the bytes given back serve again";
}

TEST_F(PictureBudgetTest, ALargeHeaderIsRefusedBeforeItsPixelsAreDecoded) {
  // A 4096 x 1 picture whose header says 4096 x 4096: 64 MiB to decode, and its data would
  // fail as cut short if it were decoded at all.
  std::vector<std::uint8_t> png = EncodePng(Image(4096, 1));
  ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  // In a PNG the height is stored high byte first in bytes 20 to 23. 4096 is 0x1000, so byte 22
  // becomes 0x10 and byte 23 becomes 0; the two above are already 0 because the height was 1.
  png[22] = 4096 >> 8;
  png[23] = 4096 & 0xFF;
  // The header's checksum covers its 4-byte name and 13 bytes of data, 17 bytes from offset 12,
  // and follows them at offset 29, high byte first. It is computed again so that the altered
  // height does not make the header itself invalid.
  std::uint32_t crc = crc32(0, png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  Write("huge.png", std::string(png.begin(), png.end()));
  WritePicture("small.png", 3, 5);
  SpriteLibrary::LoadFolder(tempDir.string(), db);
  Sprite* huge = db.Get<Sprite>("huge");
  ASSERT_NE(huge, nullptr);
  EXPECT_FLOAT_EQ(huge->PixelSize().y, 4096.0f);

  // Other pictures hold all of the game's own budget but 1 MiB.
  size_t others = PictureBudget::kDefaultLimit - before - (size_t{1} << 20);
  // Takes bytes without any picture behind them. With 1 MiB left, the 64 MiB picture cannot fit
  // while the 60-byte one still does; the same amount must be given back afterwards, or the shared
  // count would stay high for later tests.
  ASSERT_TRUE(PictureBudget::Take(others));
  EXPECT_EQ(huge->Pixels(), nullptr);
  EXPECT_NE(db.Get<Sprite>("small")->Pixels(), nullptr);
  PictureBudget::Give(others);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(
      log.Contains("huge.png: not decoded: its 4096 x 4096 pixels would pass the 256.0 MiB"))
      << "refused for its size, not for its data";
}

TEST(PictureBudget, TakesWhatFitsAndNeverWrapsPastTheLimit) {
  // SetLimit hands back the previous limit, which is restored at the end. The new one leaves 100
  // bytes free whatever is already in use.
  size_t saved = PictureBudget::SetLimit(PictureBudget::Used() + 100);
  size_t base = PictureBudget::Used();
  struct Case {
    size_t bytes;
    bool taken;
  };
  // The cases build on each other: 60 fits, 41 would make 101 and is refused without being
  // counted, and 40 fills the limit exactly. After that even 1 is refused, while 0 still fits.
  // Adding SIZE_MAX to the bytes in use would wrap round to one less than they are and look as if
  // it fitted, so the check must not rely on that sum.
  for (Case c : {Case{60, true}, Case{41, false}, Case{40, true}, Case{1, false},
                 Case{SIZE_MAX, false}, Case{0, true}}) {
    EXPECT_EQ(PictureBudget::Take(c.bytes), c.taken) << c.bytes;
  }
  EXPECT_EQ(PictureBudget::Used(), base + 100);
  PictureBudget::Give(100);
  EXPECT_EQ(PictureBudget::Used(), base);
  PictureBudget::SetLimit(saved);
}

}  // namespace
}  // namespace ink::test
