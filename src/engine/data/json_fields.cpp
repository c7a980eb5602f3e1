/*
 * Turns the members of a JSON object into typed C++ values, checking each value before it is
 * converted and throwing a DataError that gives the file and the JSON path of a bad one. A caller
 * makes a JsonFields over an object, calls the readers for the members it knows, then
 * CheckAllRead, which relies on Get having noted the keys it found. A member that is absent or
 * null leaves its target as it was. Asset and template names resolve at once, while object paths
 * are queued with LoadContext::Defer, because the object may not be built yet. Setters for object
 * references can therefore run after the reader is gone, so whatever they capture must live until
 * the fix-ups have run.
 */
#include "engine/data/json_fields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/core/bound_event.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace ink {

bool IsIntegerIn(const Json& j, long long lo, long long hi) {
  if (j.is_number_unsigned()) {
    // Compared as unsigned, because a value above LLONG_MAX would turn negative in a long long. A
    // negative hi admits nothing here, and the test of its sign has to come before the cast, which
    // would make it huge.
    unsigned long long v = j.get<unsigned long long>();
    return hi >= 0 && v <= static_cast<unsigned long long>(hi) &&
           (lo <= 0 || v >= static_cast<unsigned long long>(lo));
  }
  if (!j.is_number_integer()) return false;
  long long v = j.get<long long>();
  return v >= lo && v <= hi;
}

bool IsFloat(const Json& j) {
  return j.is_number() && std::isfinite(j.get<float>());
}

// A leading "/" searches the whole world, whatever the root. Otherwise a template clone searches
// below its own root, and a scene matches the first segment against its own roots. Returns null
// when nothing matches, and the caller decides whether that is an error.
SceneObject* Resolver::ResolvePath(const std::string& path) const {
  if (!path.empty() && path.front() == '/') return world ? world->FindByPath(path) : nullptr;
  if (root) {
    if (path.empty() || path == ".") return root;
    return root->Find(path);
  }
  // For "Hive/Door", head is "Hive" and the rest, "Door", is searched below that root. Without a
  // slash, substr(0, npos) makes head the whole path.
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (SceneObject* r : sceneRoots) {
    if (r->Name() != head) continue;
    if (slash == std::string::npos) return r;
    // Roots may share a name, so a root that lacks the rest of the path does not end the search:
    // the next one of that name is tried.
    if (SceneObject* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Asset* Resolver::ResolveAsset(const std::string& name) const {
  if (!db) return nullptr;
  // The place a name was last found; checked on every use, so a database that changed since
  // (assets added, cleared, another one at the same address) only costs a fresh search. Names
  // are unique in a database, so the asset found there is the one.
  thread_local std::unordered_map<std::string, size_t> lastIndex;
  const auto& all = db->Assets();
  // The bound is tested before the name, since the remembered index may come from a longer
  // database. The map is shared by the resolvers of a thread and keyed by name alone, so a hit
  // counts only once the name at that index matches.
  if (auto it = lastIndex.find(name); it != lastIndex.end())
    if (it->second < all.size() && all[it->second]->Name() == name) return all[it->second].get();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->Name() == name) {
      // Only hits are remembered; an unknown name walks the whole list each time it is asked for.
      lastIndex[name] = i;
      return all[i].get();
    }
  return nullptr;
}

// obj and ctx are held by reference and the skip names as views, so all of them must outlive this
// reader.
JsonFields::JsonFields(const Json& obj, std::string path, LoadContext& ctx,
                       std::initializer_list<std::string_view> skip)
    : obj_(obj), path_(std::move(path)), ctx_(ctx), skip_(skip) {}

std::string JsonFields::Sub(std::string_view name) const {
  return path_ + "." + std::string(name);
}

std::string JsonFields::Where(std::string_view name) const {
  return ctx_.file + ": " + Sub(name);
}

void JsonFields::Fail(std::string_view name, const std::string& expected) const {
  throw DataError(Where(name) + ": expected " + expected);
}

// Does not mark the key as read: a member that is only asked about here still fails CheckAllRead.
// It also answers true for a null member, for which Get returns null.
bool JsonFields::Has(std::string_view name) const {
  return obj_.is_object() && obj_.contains(std::string(name));
}

const Json* JsonFields::Get(std::string_view name) {
  if (!obj_.is_object()) return nullptr;
  auto it = obj_.find(name);
  if (it == obj_.end()) return nullptr;
  // Noted before the null test, so that an explicit null counts as a known field and merely keeps
  // the default. The address of the key is enough, because obj_ is const here and its keys stay
  // where they are.
  read_.push_back(&it.key());
  if (it->is_null()) return nullptr;
  return &*it;
}

// Must run after the last read of the object. Skipped keys are compared by text, read ones by
// address, which works because both addresses come from the keys of the same obj_.
void JsonFields::CheckAllRead(const std::string& what) const {
  if (!obj_.is_object()) return;
  for (auto it = obj_.begin(); it != obj_.end(); ++it)
    if (std::find(skip_.begin(), skip_.end(), it.key()) == skip_.end() &&
        std::find(read_.begin(), read_.end(), &it.key()) == read_.end())
      throw DataError(ctx_.file + ": " + Sub(it.key()) + ": unknown field of " + what);
}

void JsonFields::Field(std::string_view name, bool& v) {
  if (const Json* j = Get(name)) {
    if (!j->is_boolean()) Fail(name, "true or false");
    v = j->get<bool>();
  }
}

void JsonFields::Field(std::string_view name, int& v) {
  if (const Json* j = Get(name)) {
    // Two tests for two messages: 1.5 is not an integer at all, while 3000000000 is one that does
    // not fit in 32 bits.
    if (!j->is_number_integer()) Fail(name, "an integer");
    if (!IsIntegerIn(*j, INT_MIN, INT_MAX)) Fail(name, "a 32-bit integer");
    v = j->get<int>();
  }
}

void JsonFields::Field(std::string_view name, long long& v) {
  if (const Json* j = Get(name)) {
    if (!j->is_number_integer()) Fail(name, "an integer");
    // Can only fail for a value stored as unsigned, from 9223372036854775808 upwards.
    if (!IsIntegerIn(*j, LLONG_MIN, LLONG_MAX)) Fail(name, "a 64-bit integer");
    v = j->get<long long>();
  }
}

void JsonFields::Field(std::string_view name, float& v) {
  if (const Json* j = Get(name)) {
    if (!j->is_number()) Fail(name, "a number");
    if (!IsFloat(*j)) Fail(name, "a number within the range of a float");
    v = j->get<float>();
  }
}

void JsonFields::Field(std::string_view name, double& v) {
  if (const Json* j = Get(name)) {
    if (!j->is_number()) Fail(name, "a number");
    v = j->get<double>();
  }
}

void JsonFields::Field(std::string_view name, std::string& v) {
  if (const Json* j = Get(name)) {
    if (!j->is_string()) Fail(name, "a text");
    v = j->get<std::string>();
  }
}

Vec2 ReadVec2(const Json& j, const std::string& where) {
  if (j.is_array() && j.size() == 2 && IsFloat(j[0]) && IsFloat(j[1]))
    return {j[0].get<float>(), j[1].get<float>()};
  // contains comes before j["x"], because operator[] on a const JSON object requires the key to
  // exist.
  if (j.is_object() && j.contains("x") && j.contains("y") && IsFloat(j["x"]) && IsFloat(j["y"]))
    return {j["x"].get<float>(), j["y"].get<float>()};
  throw DataError(where + ": expected a 2D vector [x, y]");
}

Vec3 ReadVec3(const Json& j, const std::string& where) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    for (auto& e : j)
      if (!IsFloat(e)) throw DataError(where + ": expected a vector [x, y] or [x, y, z]");
    // Two numbers are enough: [3, 4] gives (3, 4, 0).
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  }
  throw DataError(where + ": expected a vector [x, y] or [x, y, z]");
}

Color ReadColor(const Json& j, const std::string& where) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length picks the form and sscanf must fill every channel of it. "#FF8000" loses its "#",
    // reads as 255, 128, 0 and becomes about (1, 0.502, 0), with alpha left at 255, that is 1.
    bool ok = (s.size() == 6 && std::sscanf(s.c_str(), "%2x%2x%2x", &r, &g, &b) == 3) ||
              (s.size() == 8 && std::sscanf(s.c_str(), "%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (ok) return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    bool numbers = true;
    for (auto& e : j) numbers = numbers && IsFloat(e);
    // Array channels are taken as they stand, neither divided by 255 nor clamped; a missing fourth
    // one means opaque.
    if (numbers)
      return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
              j.size() == 4 ? j[3].get<float>() : 1.0f};
  }
  throw DataError(where + ": expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

namespace {
/// Runs `read(where)` without building the place's text, which only a bad value needs: on
/// failure it reads again with the place, to throw the message that names it.
template <class Read>
auto ReadNamingPlaceOnFailure(const JsonFields& f, std::string_view name, Read read) {
  try {
    return read(std::string());
  } catch (const DataError&) {
    // The same value fails the same way again, so this call ends in a throw; the return keeps both
    // paths of one type. Read must therefore depend on nothing but its input and have no side
    // effects.
    return read(f.Where(name));
  }
}
}  // namespace

void JsonFields::Field(std::string_view name, Vec2& v) {
  if (const Json* j = Get(name))
    v = ReadNamingPlaceOnFailure(*this, name,
                                 [j](const std::string& w) { return ReadVec2(*j, w); });
}

void JsonFields::Field(std::string_view name, Vec3& v) {
  if (const Json* j = Get(name))
    v = ReadNamingPlaceOnFailure(*this, name,
                                 [j](const std::string& w) { return ReadVec3(*j, w); });
}

void JsonFields::Field(std::string_view name, Color& v) {
  if (const Json* j = Get(name))
    v = ReadNamingPlaceOnFailure(*this, name,
                                 [j](const std::string& w) { return ReadColor(*j, w); });
}

// Collects into a separate list and moves it over v at the end, so a bad element leaves v
// untouched. The result replaces what v held, and an empty JSON list empties it.
template <class T, class Check>
static void ReadList(JsonFields& f, const Json* j, std::string_view name, std::vector<T>& v,
                     Check ok, const char* expected) {
  if (!j) return;
  if (!j->is_array()) f.Fail(name, std::string("a list of ") + expected);
  std::vector<T> out;
  for (auto& e : *j) {
    if (!ok(e)) f.Fail(name, std::string("a list of ") + expected);
    out.push_back(e.template get<T>());
  }
  v = std::move(out);
}

void JsonFields::Field(std::string_view name, std::vector<int>& v) {
  ReadList(
      *this, Get(name), name, v, [](const Json& e) { return IsIntegerIn(e, INT_MIN, INT_MAX); },
      "32-bit integers");
}

void JsonFields::Field(std::string_view name, std::vector<float>& v) {
  ReadList(
      *this, Get(name), name, v, [](const Json& e) { return IsFloat(e); }, "numbers");
}

void JsonFields::Field(std::string_view name, std::vector<std::string>& v) {
  ReadList(
      *this, Get(name), name, v, [](const Json& e) { return e.is_string(); }, "texts");
}

void JsonFields::Field(std::string_view name, std::vector<Vec2>& v) {
  const Json* j = Get(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "a list of 2D vectors");
  std::vector<Vec2> out;
  // Read by index so that the message can name the element, as in "$.points[2]".
  for (size_t i = 0; i < j->size(); ++i)
    out.push_back(ReadVec2((*j)[i], Where(name) + "[" + std::to_string(i) + "]"));
  v = std::move(out);
}

void JsonFields::Field(std::string_view name, std::map<std::string, int>& v) {
  const Json* j = Get(name);
  if (!j) return;
  if (!j->is_object()) Fail(name, "an object of integers");
  std::map<std::string, int> out;
  for (auto it = j->begin(); it != j->end(); ++it) {
    if (!IsIntegerIn(*it, INT_MIN, INT_MAX)) Fail(name, "an object of 32-bit integers");
    out[it.key()] = it->get<int>();
  }
  v = std::move(out);
}

// Accepts either the index or the exact name. With names {"Box", "Circle"}, both 1 and "Circle"
// store 1; a 1.0 is neither an integer nor a text and fails.
void JsonFields::Enum(std::string_view name, int& v, const std::vector<std::string>& names) {
  const Json* j = Get(name);
  if (!j) return;
  std::string choices;
  for (auto& n : names) choices += (choices.empty() ? "" : ", ") + n;
  if (j->is_number_integer()) {
    // With an empty names list the upper bound is -1, so every index is refused.
    if (!IsIntegerIn(*j, 0, static_cast<long long>(names.size()) - 1))
      Fail(name, "one of " + choices);
    v = j->get<int>();
    return;
  }
  if (j->is_string())
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == j->get<std::string>()) return void(v = static_cast<int>(i));
  Fail(name, "one of " + choices);
}

// Calls set with a Ref<EngineObject> in every case, which is why callers can use std::get on it.
// For a name, set runs before this returns, so the asset must already be in the database; for an
// object path it runs with the fix-ups.
void ReadValueRef(const Json& j, const std::string& where, LoadContext& ctx,
                  std::function<void(Value)> set) {
  if (j.is_object() && j.contains("object")) {
    if (!j["object"].is_string()) throw DataError(where + ": expected an object path");
    std::string path = j["object"].get<std::string>();
    std::string type = j.contains("component") && j["component"].is_string()
                           ? j["component"].get<std::string>()
                           : "";
    // The fix-up shares ownership of the resolver and copies its texts, so it depends on neither
    // ctx nor the JSON still being there.
    std::shared_ptr<Resolver> r = ctx.resolver;
    ctx.Defer([r, path, type, where, set] {
      SceneObject* o = r->ResolvePath(path);
      // set is not called in this case, so the target keeps the value it had.
      if (!o && r->skipAbsolute && !path.empty() && path.front() == '/') return;
      if (!o) throw DataError(where + ": no object at path '" + path + "'");
      if (type.empty()) return set(Ref<EngineObject>(o));
      Component* comp = o->GetComponentByType(type);
      if (!comp) throw DataError(where + ": object '" + path + "' has no " + type);
      set(Ref<EngineObject>(comp));
    });
    return;
  }
  std::string name;
  if (j.is_string())
    name = j.get<std::string>();
  else if (j.is_object() && j.contains("asset") && j["asset"].is_string())
    name = j["asset"].get<std::string>();
  else if (j.is_object() && j.contains("template") && j["template"].is_string())
    name = j["template"].get<std::string>();
  else
    throw DataError(where + ": expected {\"object\": path}, {\"asset\": name} or a name");
  Asset* a = ctx.ResolveAsset(name);
  if (!a) throw DataError(where + ": no asset or template named '" + name + "'");
  set(Ref<EngineObject>(a));
}

void JsonFields::ObjectRef(std::string_view name, std::function<void(SceneObject*)> set) {
  const Json* j = Get(name);
  if (!j) return;
  if (!j->is_object() || !j->contains("object")) Fail(name, "{\"object\": path}");
  ReadValueRef(*j, Where(name), ctx_, [set](Value v) {
    set(dynamic_cast<SceneObject*>(std::get<Ref<EngineObject>>(v).Get()));
  });
}

void JsonFields::ComponentRef(std::string_view name, std::string_view type,
                              std::function<void(EngineObject*)> set) {
  const Json* j = Get(name);
  if (!j) return;
  if (!j->is_object() || !j->contains("object")) Fail(name, "{\"object\": path}");
  // Works on a copy because the loaded JSON is const. A "component" given in the data is kept;
  // otherwise the type the field expects is filled in, so that the object's component is looked up
  // and not the object itself.
  Json ref = *j;
  if (!ref.contains("component")) ref["component"] = std::string(type);
  ReadValueRef(ref, Where(name), ctx_,
               [set](Value v) { set(std::get<Ref<EngineObject>>(v).Get()); });
}

void JsonFields::AssetRef(std::string_view name, std::function<void(Asset*)> set) {
  const Json* j = Get(name);
  if (!j) return;
  if (j->is_string()) {  // a bare name, the common case: no message text unless it fails
    const std::string& assetName = j->get_ref<const std::string&>();
    Asset* a = ctx_.ResolveAsset(assetName);
    if (!a) throw DataError(Where(name) + ": no asset or template named '" + assetName + "'");
    return set(a);
  }
  std::string where = Where(name);
  ReadValueRef(*j, where, ctx_, [set, where](Value v) {
    // A name always yields an asset, but an {"object": ...} reference gets this far too and is
    // refused here, once the fix-ups run.
    auto* a = dynamic_cast<Asset*>(std::get<Ref<EngineObject>>(v).Get());
    if (!a) throw DataError(where + ": expected an asset");
    set(a);
  });
}

// Entries go to add one at a time as they are read, in list order, and a null keeps its slot so
// that later entries keep their index.
void JsonFields::AssetList(std::string_view name, std::function<void(Asset*)> add) {
  const Json* j = Get(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "a list of asset names");
  for (size_t i = 0; i < j->size(); ++i) {
    const Json& e = (*j)[i];
    std::string where = Where(name) + "[" + std::to_string(i) + "]";
    if (e.is_null()) {
      add(nullptr);  // empty slots are allowed and skipped by users
      continue;
    }
    ReadValueRef(e, where, ctx_, [add, where](Value v) {
      auto* a = dynamic_cast<Asset*>(std::get<Ref<EngineObject>>(v).Get());
      if (!a) throw DataError(where + ": expected an asset");
      add(a);
    });
  }
}

void JsonFields::TemplateRef(std::string_view name, Template*& v) {
  const Json* j = Get(name);
  if (!j) return;
  std::string where = Where(name);
  // v is captured by reference and may be written as late as the fix-ups, so it must not move
  // before then. The name of an asset that is no template resolves but fails the cast.
  ReadValueRef(*j, where, ctx_, [&v, where](Value val) {
    v = dynamic_cast<Template*>(std::get<Ref<EngineObject>>(val).Get());
    if (!v) throw DataError(where + ": expected a template name");
  });
}

// Each item lives for one turn of the loop, while the object references read through it are set
// later. A setter must not point into a vector that can still grow as further items are read.
void JsonFields::List(std::string_view name, const std::function<void(Fields& item)>& each) {
  const Json* j = Get(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "a list of records");
  for (size_t i = 0; i < j->size(); ++i) {
    JsonFields item((*j)[i], Sub(name) + "[" + std::to_string(i) + "]", ctx_);
    each(item);
    item.CheckAllRead("the record");
  }
}

void JsonFields::Record(std::string_view name, const std::function<void(Fields& item)>& read) {
  const Json* j = Get(name);
  if (!j) return;
  if (!j->is_object()) Fail(name, "a record");
  JsonFields item(*j, Sub(name), ctx_);
  read(item);
  item.CheckAllRead("the record");
}

namespace {

/// The reference part of a bound call, without copying its argument (which may be large).
Json CallTarget(const Json& call) {
  Json target = Json::object();
  for (const char* key : {"object", "component", "asset", "template"})
    if (auto it = call.find(key); it != call.end()) target[key] = *it;
  return target;
}

/// Refuses a call whose target has no method of that name, so that a misspelt method fails the
/// load instead of every raise of the event.
void CheckMethod(const BoundCall& call, const std::string& where) {
  // Only the name is checked, not whether the argument suits the method. A null target passes.
  const EngineObject* target = call.target.Get();
  if (target && target->Type().FindMethods(call.method).empty())
    throw DataError(where + ".method: no method '" + call.method + "' on " + target->Type().Name());
}

}  // namespace

void JsonFields::ReadCallArg(const Json& a, const std::string& where, BoundEvent& ev,
                             size_t index) {
  BoundEvent* target = &ev;
  // Holds the event and an index rather than a BoundCall reference, because further calls may be
  // added before a deferred argument is set. The event itself must stay at its address until then.
  auto setArg = [target, index](Value val) {
    BoundCall& c = target->CallAt(index);
    c.arg = std::move(val);
    c.hasArg = true;
  };
  if (a.is_boolean()) {
    setArg(a.get<bool>());
  } else if (a.is_number_integer()) {
    // Integers are tested before numbers in general, since is_number is true for them too: 2 is
    // passed as an int, 2.0 as a float.
    if (!IsIntegerIn(a, INT_MIN, INT_MAX))
      throw DataError(where + ".arg: expected an integer argument of 32 bits");
    setArg(a.get<int>());
  } else if (a.is_number()) {
    if (!IsFloat(a)) throw DataError(where + ".arg: expected a number within the range of a float");
    setArg(a.get<float>());
  } else if (a.is_string()) {
    // A text stays a text, even if an asset has that name; an asset argument has to be written
    // {"asset": name}.
    setArg(a.get<std::string>());
  } else if (a.is_null()) {
    // An explicit null is an argument with an empty value, unlike a missing "arg", which leaves
    // hasArg alone.
    setArg(Value{});
  } else {
    ReadValueRef(a, where + ".arg", ctx_, setArg);
  }
}

void JsonFields::Field(std::string_view name, BoundEvent& v) {
  const Json* j = Get(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "a list of calls");
  for (size_t i = 0; i < j->size(); ++i) {
    const Json& e = (*j)[i];
    std::string where = Where(name) + "[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string())
      throw DataError(where + ": expected a call {\"object\"|\"asset\": ..., \"method\": name}");
    BoundCall call;
    call.method = e["method"].get<std::string>();
    call.targetName =
        e.contains("object") && e["object"].is_string()
            ? e["object"].get<std::string>()
            : (e.contains("asset") && e["asset"].is_string() ? e["asset"].get<std::string>() : "?");
    // Taken before AddCall, so it is the place of the new call. Calls are added to those the event
    // already has: with two present, the first one read here gets index 2.
    size_t index = v.Calls().size();
    v.AddCall(call);
    BoundEvent* ev = &v;
    // The call is already in the event, so calls keep the order of the file even when some targets
    // resolve now and others with the fix-ups. The method can only be checked here, once the
    // target's type is known.
    ReadValueRef(CallTarget(e), where, ctx_, [ev, index, where](Value t) {
      BoundCall& c = ev->CallAt(index);
      c.target = std::get<Ref<EngineObject>>(t);
      CheckMethod(c, where);
    });
    if (e.contains("arg")) ReadCallArg(e["arg"], where, v, index);
  }
}

}  // namespace ink
