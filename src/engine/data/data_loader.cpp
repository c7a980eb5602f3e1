/*
 * Turns parsed JSON into live scene objects, components and assets, and reports bad data as a
 * DataError that carries the file and JSON path. A scene or clone is built in two phases under
 * BuildAll: the tree is created while hooks are held back, the deferred references are run by
 * RunFixups, and only then does FinishLoad go over the new roots. A LoadContext travels down the
 * recursion with the path buffer, the resolver and the fix-up list, and a nested template gets its
 * own context but shares the list. Assets follow a similar order: they are all created and named
 * before any fields are read, and OnLoaded comes last.
 */
#include "engine/data/data_loader.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/user_files.h"
#include "engine/data/json_fields.h"
#include "engine/data/json_parse.h"

namespace ink {
namespace fs = std::filesystem;

namespace {

// Limit on nested clones. The outermost load has depth 0 and each clone adds 1, so sixteen levels
// pass and the seventeenth is refused. Without it a template that contains itself would recurse
// until the stack ran out.
constexpr int kMaxTemplateDepth = 16;

// Builds the place shown in an error: file "a.json", path "$.objects[0]" and suffix ".layer" give
// "a.json: $.objects[0].layer". The suffix brings its own dot.
std::string At(const LoadContext& ctx, std::string_view suffix = {}) {
  std::string where = ctx.file + ": " + ctx.path;
  where += suffix;
  return where;
}

/// Runs `read` and turns an exception of the JSON library into a DataError naming the place, so
/// that no message of the library reaches the player without its file.
template <class Read>
void AtPlace(const LoadContext& ctx, Read read) {
  try {
    read();
  } catch (const Json::exception& e) {
    throw DataError(At(ctx) + ": " + JsonErrorText(e));
  }
}

// The fallback serves only an absent key; a key that is present with null or a number is an error.
bool ReadBool(const Json& j, const std::string& key, const std::string& where, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) throw DataError(where + "." + key + ": expected true or false");
  return j[key].get<bool>();
}

/// The keys a scene object may have, and where each one's value was found in one pass over the
/// object (an object is read by many lookups otherwise, at every load and every clone).
enum ObjectKey {
  kName,
  kActive,
  kTag,
  kLayer,
  kPosition,
  kRotation,
  kScale,
  kComponents,
  kChildren,
  kTemplate,
  // Not a key but the number of keys, which sizes the tables below; it has to stay last.
  kObjectKeys
};
// Indexed by ObjectKey, so the order here must match the enum. A swapped pair would make ReadKeys
// file values under the wrong key.
constexpr std::string_view kObjectKeyNames[kObjectKeys] = {
    "name",     "active", "tag",        "layer",    "position",
    "rotation", "scale",  "components", "children", "template"};

// Pointers into the JSON object that was read, null for an absent key. They are valid only while
// that JSON lives unchanged.
struct ObjectFields {
  const Json* at[kObjectKeys] = {};
  const Json* operator[](ObjectKey k) const { return at[k]; }
};

/// Finds the object's keys; a key outside `allowed` is an error naming it (the first in the
/// object's order).
ObjectFields ReadKeys(const Json& j, const LoadContext& ctx,
                      std::initializer_list<ObjectKey> allowed) {
  ObjectFields out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string_view key = it.key();
    auto known = std::find_if(allowed.begin(), allowed.end(),
                              [&](ObjectKey k) { return kObjectKeyNames[k] == key; });
    if (known == allowed.end())
      throw DataError(At(ctx, ".") + it.key() + ": unknown key of a scene object");
    out.at[*known] = &*it;
  }
  return out;
}

/// A placement vector; the text of its place is only built when the vector is bad.
Vec3 PlacementVector(const Json& j, const LoadContext& ctx, std::string_view key) {
  try {
    return ReadVec3(j, std::string());
  } catch (const DataError&) {
    return ReadVec3(j, At(ctx, key));
  }
}

// Touches only what the keys mention. A plain object thus keeps its defaults, and a clone keeps
// what its template set, which is what lets BuildFromTemplate use this for overrides.
void ApplyPlacement(const ObjectFields& j, SceneObject& o, LoadContext& ctx) {
  if (j[kPosition]) o.SetLocalPosition(PlacementVector(*j[kPosition], ctx, ".position"));
  if (const Json* r = j[kRotation]) {
    if (!IsFloat(*r)) throw DataError(At(ctx, ".rotation") + ": expected a number of degrees");
    o.SetLocalRotation(r->get<float>());
  }
  if (const Json* sc = j[kScale]) {
    Vec3 s = PlacementVector(*sc, ctx, ".scale");
    // Two numbers leave depth unscaled: [2, 3] becomes (2, 3, 1). Three numbers are taken as
    // written, even a z of 0.
    if (sc->size() == 2) s.z = 1;
    o.SetLocalScale(s);
  }
  if (const Json* a = j[kActive]) {
    if (!a->is_boolean()) throw DataError(At(ctx) + ".active: expected true or false");
    o.SetActive(a->get<bool>());
  }
}

void AddComponent(const Json& c, SceneObject& o, LoadContext& ctx) {
  // The checks rely on short-circuiting: indexing a const JSON object with a missing key is
  // undefined, so contains has to come first.
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    throw DataError(At(ctx) + ": expected a component {\"type\": name, fields...}");
  std::string typeName = c["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  // IsA is what makes the static_cast below valid, and CanCreate has to hold before Create is
  // called.
  if (!type || !type->IsA(Component::StaticType()) || !type->CanCreate())
    throw DataError(At(ctx, ".type") + ": unknown component type '" + typeName + "'");
  std::unique_ptr<EngineObject> made = type->Create();
  std::unique_ptr<Component> comp(static_cast<Component*>(made.release()));
  // The object takes ownership before the fields are read. If Serialize throws, the half-read
  // component goes away with its object when BuildAll discards it.
  Component* raw = o.AttachSilently(std::move(comp));
  raw->SetEnabled(!c.contains("enabled") || ReadBool(c, "enabled", At(ctx), true));
  AtPlace(ctx, [&] {
    // "type" and "enabled" are consumed here and not by the component, so they are skipped;
    // otherwise CheckAllRead would report them as unknown.
    JsonFields fields(c, ctx.path, ctx, {"type", "enabled"});
    raw->Serialize(fields);
    fields.CheckAllRead(typeName);
  });
}

SceneObject* BuildObject(const Json& j, SceneObject* parent, LoadContext& ctx);

/// Clones a template: a new resolver whose relative paths start at the clone's root; its
/// fix-ups join the outer load's.
SceneObject* BuildTemplate(const Template& t, SceneObject* parent, LoadContext& outer,
                           const std::string& where) {
  // A Template can exist without parsed JSON, so this is checked before the root is read.
  if (!t.data) throw DataError(where + ": template '" + t.Name() + "' has no data");
  if (outer.depth >= kMaxTemplateDepth)
    throw DataError(where + ": templates nest too deep (a template that holds itself?)");
  LoadContext inner;
  // Errors inside the clone name the template's file, with the path starting again at "$". The
  // place that asked for the clone is in `where`, used for the two errors above.
  inner.file = t.file;
  inner.resolver = std::make_shared<Resolver>();
  // World, database and skipAbsolute carry over. The root and scene roots do not, so a relative
  // path in the template cannot resolve against the outer scene.
  inner.resolver->world = outer.resolver->world;
  inner.resolver->db = outer.resolver->db;
  inner.resolver->skipAbsolute = outer.resolver->skipAbsolute;
  inner.fixups = outer.fixups;
  inner.depth = outer.depth + 1;
  SceneObject* o = BuildObject(t.data->root, parent, inner);
  // The root is known only now, after its subtree has been built. That is in time for the fix-ups,
  // which the outermost caller runs later.
  inner.resolver->root = o;
  return o;
}

SceneObject* BuildFromTemplate(const Json& j, SceneObject* parent, LoadContext& ctx) {
  // A shorter key list than for a plain object: "tag", "layer", "components" or "children" beside
  // "template" is an error, not an override. The template key itself is present, since BuildObject
  // branches here on it.
  ObjectFields keys = ReadKeys(j, ctx, {kTemplate, kName, kPosition, kRotation, kScale, kActive});
  if (!keys[kTemplate]->is_string())
    throw DataError(At(ctx, ".template") + ": expected a template name");
  std::string name = keys[kTemplate]->get<std::string>();
  // The cast gives null both for a name that is not found and for an asset of another type, so
  // both end in the same error.
  auto* t = dynamic_cast<Template*>(ctx.ResolveAsset(name));
  if (!t) throw DataError(At(ctx, ".template") + ": no template named '" + name + "'");
  SceneObject* o = BuildTemplate(*t, parent, ctx, At(ctx, ".template"));
  // Overrides come after the full clone is built, so they replace the values the template gave its
  // root.
  if (const Json* n = keys[kName]) {
    if (!n->is_string()) throw DataError(At(ctx, ".name") + ": expected a text");
    o->SetName(n->get<std::string>());
  }
  ApplyPlacement(keys, *o, ctx);
  return o;
}

void ReadLayer(const Json& l, SceneObject& o, const LoadContext& ctx) {
  // Checked on the JSON value: converted first, 4294967296 would wrap to layer 0.
  if (!IsIntegerIn(l, 0, 31))
    throw DataError(At(ctx, ".layer") + ": expected a layer number from 0 to 31");
  o.SetLayer(l.get<int>());
}

/// Builds one object at ctx.path (the caller has stepped the path to it).
SceneObject* BuildObject(const Json& j, SceneObject* parent, LoadContext& ctx) {
  if (!j.is_object()) throw DataError(At(ctx) + ": expected a scene object {...}");
  if (j.contains("template")) return BuildFromTemplate(j, parent, ctx);
  ObjectFields keys = ReadKeys(
      j, ctx, {kName, kActive, kTag, kLayer, kPosition, kRotation, kScale, kComponents, kChildren});
  std::string name = "Object";
  if (const Json* n = keys[kName]) {
    if (!n->is_string()) throw DataError(At(ctx, ".name") + ": expected a text");
    name = n->get<std::string>();
  }
  World& world = *ctx.resolver->world;
  // The object joins the world before the rest of its data is checked. A later throw leaves it
  // there, and cleaning up is left to BuildAll.
  SceneObject* o = world.CreateObject(name, parent);
  if (const Json* tag = keys[kTag]) {
    if (!tag->is_string()) throw DataError(At(ctx, ".tag") + ": expected a text");
    o->SetTag(tag->get<std::string>());
  }
  if (keys[kLayer]) ReadLayer(*keys[kLayer], *o, ctx);
  ApplyPlacement(keys, *o, ctx);
  if (const Json* comps = keys[kComponents]) {
    if (!comps->is_array()) throw DataError(At(ctx, ".components") + ": expected a list");
    for (size_t i = 0; i < comps->size(); ++i) {
      // For i = 1 the path "$" becomes "$.components[1]" until the end of this pass. The
      // destructor cuts it back, also when an exception passes through.
      PathStep step(ctx.path, "components", i);
      AddComponent((*comps)[i], *o, ctx);
    }
  }
  if (const Json* kids = keys[kChildren]) {
    if (!kids->is_array()) throw DataError(At(ctx, ".children") + ": expected a list");
    for (size_t i = 0; i < kids->size(); ++i) {
      PathStep step(ctx.path, "children", i);
      // The result is not needed: the child hangs under `o`, and callers collect only the top
      // objects.
      BuildObject((*kids)[i], o, ctx);
    }
  }
  return o;
}

void RunFixups(LoadContext& ctx) {
  // Fix-ups may add none; run by index since a fix-up never adds more.
  for (size_t i = 0; i < ctx.fixups->size(); ++i) (*ctx.fixups)[i]();
}

// Starts a separate load with its own resolver, an empty fix-up list, path "$" and depth 0. The
// world and database are borrowed and must outlive it.
LoadContext NewContext(World& world, const AssetDatabase* db, const std::string& file) {
  LoadContext ctx;
  ctx.file = file;
  ctx.resolver = std::make_shared<Resolver>();
  ctx.resolver->world = &world;
  ctx.resolver->db = db;
  ctx.fixups = std::make_shared<std::vector<std::function<void()>>>();
  return ctx;
}

/// Builds with hooks held back under `parent` (null: the roots); on failure removes every
/// object the build added there and rethrows.
template <class Build>
void BuildAll(World& world, SceneObject* parent, Build build) {
  auto container = [&]() -> const std::vector<std::unique_ptr<SceneObject>>& {
    return parent ? parent->Children() : world.Roots();
  };
  // New objects are told apart by position: with 3 roots before and a failure after 2 more,
  // indices 3 and 4 are removed. This needs the build to append and not to remove or reorder older
  // entries.
  size_t before = container().size();
  std::vector<SceneObject*> made;
  try {
    // Its scope ends with the try block, so hooks are no longer held back when FinishLoad runs
    // below.
    World::SilentLoad silent(world);
    build(made);
  } catch (...) {
    std::vector<SceneObject*> added;
    // The pointers are copied first because discarding changes the container being walked.
    for (size_t i = before; i < container().size(); ++i) added.push_back(container()[i].get());
    for (SceneObject* o : added) world.DiscardUnstarted(o);
    throw;
  }
  // Reached only after the whole build succeeded, so every root of a scene exists before the first
  // one is finished.
  for (SceneObject* o : made)
    if (o) world.FinishLoad(*o);
}

}  // namespace

namespace {
/// Clones `t` under `parent`; `place` runs on the clone before any hook, so that its creation
/// sees where it stands.
SceneObject* Clone(const Template& t, SceneObject* parent,
                   const std::function<void(SceneObject&)>& place) {
  // A clone without a parent becomes a root of the current world, so a world must be current in
  // that case.
  World& world = parent ? parent->GetWorld() : World::Current();
  SceneObject* result = nullptr;
  BuildAll(world, parent, [&](std::vector<SceneObject*>& made) {
    // This context lends the clone its world, database and fix-up list; BuildTemplate makes a
    // second one whose root is the clone.
    LoadContext ctx = NewContext(world, world.assets, t.file);
    result = BuildTemplate(t, parent, ctx, t.file + ": $");
    made.push_back(result);
    // Empty when no position was given, and calling an empty std::function would throw.
    if (place) place(*result);
    RunFixups(ctx);
  });
  return result;
}
}  // namespace

SceneObject* Instantiate(const Template& t, SceneObject* parent) {
  return Clone(t, parent, {});
}

SceneObject* Instantiate(const Template& t, SceneObject* parent, Vec3 position) {
  // Runs once the clone hangs under its parent, and goes through SetPosition, whereas placement
  // from data goes through SetLocalPosition.
  return Clone(t, parent, [position](SceneObject& o) { o.SetPosition(position); });
}

std::string DataLoader::ReadFile(const std::string& path) {
  std::string text, why;
  if (ReadUserFile(path, text, why) != FileRead::kRead)
    throw DataError(path + ": cannot be read (" + why + ")");
  return text;
}

namespace {
void BuildSceneJson(World& world, const Json& j, const std::string& file) {
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw DataError(file + ": $: expected a scene {\"objects\": [...]}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "objects")
      throw DataError(file + ": $." + it.key() + ": unknown key of a scene");
  BuildAll(world, nullptr, [&](std::vector<SceneObject*>& made) {
    LoadContext ctx = NewContext(world, world.assets, file);
    const Json& objs = j["objects"];
    for (size_t i = 0; i < objs.size(); ++i) {
      PathStep step(ctx.path, "objects", i);
      made.push_back(BuildObject(objs[i], nullptr, ctx));
      // Relative paths look among these roots. As the fix-ups run after the loop, an early object
      // can refer to a root listed later.
      ctx.resolver->sceneRoots.push_back(made.back());
    }
    RunFixups(ctx);
  });
}
}  // namespace

void DataLoader::BuildSceneText(World& world, std::string_view text, const std::string& file) {
  // The parsed JSON is a temporary that lives until the call returns, which is enough because the
  // build and its fix-ups finish inside it.
  BuildSceneJson(world, ParseJson(text, file), file);
}

void DataLoader::BuildSceneFile(World& world, const std::string& path) {
  BuildSceneText(world, ReadFile(path), path);
}

void DataLoader::LoadScene(World& world, const std::string& dataDir, const std::string& name) {
  std::string path = (fs::path(dataDir) / "scenes" / (name + ".json")).string();
  // A missing or unreadable scene fails before anything is unloaded; parsed once, built later.
  auto scene = std::make_shared<const Json>(ParseJson(ReadFile(path), path));
  // The lambda holds the parsed scene and the path itself, so it does not depend on locals of this
  // call. Wrong keys or component types inside the scene still surface only when it runs.
  world.LoadScene(name, [scene, path](World& w) { BuildSceneJson(w, *scene, path); });
}

namespace {

// An asset that is created but not yet filled in. The database owns `asset`, and `fields` points
// into the parsed document, which must outlive the list; it is null when the entry has no
// "fields".
struct PendingAsset {
  Asset* asset;
  const Json* fields;
  std::string where;
  std::string file;
};

// First pass: adds the assets by name and leaves their fields alone, so that a reference can name
// an asset further down or in another file.
void CreateAssets(const Json& j, const std::string& file, AssetDatabase& db,
                  std::vector<PendingAsset>& pending) {
  if (!j.is_object() || !j.contains("assets") || !j["assets"].is_array())
    throw DataError(file + ": $: expected {\"assets\": [...]}");
  const Json& list = j["assets"];
  // A list emptied by mistake would surface only at the first reference to what it held, in
  // another file: refuse it here.
  if (list.empty()) throw DataError(file + ": $.assets: expected at least one asset");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& a = list[i];
    std::string where = "$.assets[" + std::to_string(i) + "]";
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("type") ||
        !a["type"].is_string())
      throw DataError(file + ": " + where + ": expected {\"name\": text, \"type\": text, ...}");
    for (auto it = a.begin(); it != a.end(); ++it)
      if (it.key() != "name" && it.key() != "type" && it.key() != "fields")
        throw DataError(file + ": " + where + "." + it.key() + ": unknown key of an asset");
    std::string type = a["type"].get<std::string>();
    const TypeInfo* t = TypeRegistry::Find(type);
    if (!t || !t->IsA(Asset::StaticType()) || !t->CanCreate())
      throw DataError(file + ": " + where + ".type: unknown asset type '" + type + "'");
    std::unique_ptr<Asset> asset(static_cast<Asset*>(t->Create().release()));
    asset->SetName(a["name"].get<std::string>());
    // Copied before the move below, because on a refused duplicate the error still needs the name.
    std::string name = asset->Name();
    Asset* raw = db.Add(std::move(asset));
    if (!raw) throw DataError(file + ": " + where + ".name: a second asset named '" + name + "'");
    pending.push_back(
        {raw, a.contains("fields") ? &a["fields"] : nullptr, where + ".fields", file});
  }
}

void ReadAssetFields(std::vector<PendingAsset>& pending, AssetDatabase& db) {
  // The game's data folder carries over: OnLoaded of persisting variables reads the stored
  // settings there while the scratch world is the current one.
  std::string folder = World::HasCurrent() ? World::Current().dataFolder : ".";
  World scratch;  // asset fields never reference scene objects; the resolver needs a world
  scratch.dataFolder = folder;
  for (PendingAsset& p : pending) {
    // An asset without fields keeps its defaults but still gets its OnLoaded call in the last
    // loop.
    if (!p.fields) continue;
    if (!p.fields->is_object())
      throw DataError(p.file + ": " + p.where + ": expected an object of fields");
    LoadContext ctx = NewContext(scratch, &db, p.file);
    ctx.path = p.where;
    AtPlace(ctx, [&] {
      JsonFields f(*p.fields, p.where, ctx);
      p.asset->Serialize(f);
      f.CheckAllRead(p.asset->Type().Name());
    });
    // A deferred fix-up here means that a field asked for a scene object, and there is no scene
    // for it to point into. The list is fresh for each asset, so the error names the right one.
    if (!ctx.fixups->empty())
      throw DataError(p.file + ": " + p.where + ": assets cannot reference scene objects");
  }
  // A separate loop, so that OnLoaded sees the other assets of the batch with their fields already
  // read.
  for (PendingAsset& p : pending) p.asset->OnLoaded();
}

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  // A missing folder counts as an empty one, so a game without templates or assets still loads.
  if (!fs::exists(dir)) return files;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());  // a stable order on every machine
  return files;
}

}  // namespace

Template* DataLoader::AddTemplateText(std::string_view text, const std::string& name,
                                      const std::string& file, AssetDatabase& db) {
  auto t = std::make_unique<Template>();
  t->SetName(name);
  t->file = file;
  t->data = std::make_shared<Template::Data>();
  t->data->root = ParseJson(text, file);
  // Only the outer shape is checked here; keys, types and paths inside are checked when the
  // template is built.
  if (!t->data->root.is_object()) throw DataError(file + ": $: expected a scene object {...}");
  Template* raw = static_cast<Template*>(db.Add(std::move(t)));
  // Templates and assets share one set of names, so a template "Coins" and an asset "Coins" clash.
  if (!raw) throw DataError(file + ": a second template or asset named '" + name + "'");
  return raw;
}

void DataLoader::LoadAssetsText(std::string_view text, const std::string& file, AssetDatabase& db) {
  // Must stay alive until ReadAssetFields returns, as the pending entries point into it.
  Json j = ParseJson(text, file);
  std::vector<PendingAsset> pending;
  CreateAssets(j, file, db, pending);
  ReadAssetFields(pending, db);
}

void DataLoader::LoadAll(const std::string& dataDir, AssetDatabase& db) {
  // The name is the bare stem, without folders: "a/Bee.json" and "b/Bee.json" would both be "Bee",
  // and the second is refused.
  for (const fs::path& p : JsonFilesUnder(fs::path(dataDir) / "templates"))
    AddTemplateText(ReadFile(p.string()), p.stem().string(), p.string(), db);
  std::vector<Json> docs;
  std::vector<std::string> files;
  for (const fs::path& p : JsonFilesUnder(fs::path(dataDir) / "assets")) {
    files.push_back(p.string());
    docs.push_back(ParseJson(ReadFile(p.string()), p.string()));
  }
  std::vector<PendingAsset> pending;
  // Every document goes through creation before any fields are read, so references between files
  // do not depend on their order. `docs` keeps the JSON alive for both passes.
  for (size_t i = 0; i < docs.size(); ++i) CreateAssets(docs[i], files[i], db, pending);
  ReadAssetFields(pending, db);
}

void DataLoader::CheckTemplates(const AssetDatabase& db) {
  for (auto& a : db.Assets()) {
    auto* t = dynamic_cast<Template*>(a.get());
    if (!t) continue;
    // A new world for each template keeps the trial objects apart from the live scene and from
    // each other.
    World scratch;
    scratch.assets = const_cast<AssetDatabase*>(&db);
    World::SilentLoad silent(scratch);
    LoadContext ctx = NewContext(scratch, &db, t->file);
    // Absolute paths point into the live scene, which a scratch world lacks: check the rest.
    ctx.resolver->skipAbsolute = true;
    SceneObject* o = BuildTemplate(*t, nullptr, ctx, t->file + ": $");
    // Running the fix-ups is what tests the references; building the tree alone would only defer
    // them.
    RunFixups(ctx);
    // FinishLoad was not called, so the trial tree is removed as one that never started.
    scratch.DiscardUnstarted(o);
  }
}

}  // namespace ink
