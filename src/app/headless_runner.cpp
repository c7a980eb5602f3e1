/*
 * Plays one level without a window and turns what happened into a JSON report and one outcome
 * line. Signals, log lines and state changes are stored with their frame as they happen, by
 * callbacks that a RunRecord registers. Service calls, sounds, web links and variables are instead
 * read once after the run, from the objects that kept them. The record holds a reference to the
 * session's world, so it must go first, which the declaration order in RunLevelHeadless ensures.
 */
#include "app/headless_runner.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/app_session.h"
#include "app/game_data.h"
#include "app/run_files.h"
#include "app/save_folder.h"
#include "engine/audio/audio_system.h"
#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/data_loader.h"
#include "engine/platform/web_link.h"
#include "engine/ui/screen_flow_graph.h"
#include "engine/ui/ui_signal.h"
#include "engine/vars/observable_variable.h"
#include "game/game_content.h"

namespace inkguard {
using Json = nlohmann::json;

namespace {

constexpr uint32_t kRunSeed = 20261227;

/// Everything the report collects while the level runs.
class RunRecord {
 public:
  // Both callbacks capture this, so the record has to stay at one address and take them back
  // before its arrays go; hence the destructor and the deleted copies.
  explicit RunRecord(ink::World& world) : world_(world) {
    signalObserver_ = ink::UISignalStream::AddSentObserver([this](const ink::UISignal& s) {
      signals_.push_back(
          {{"frame", Frame()}, {"category", s.category}, {"name", s.name}, {"message", s.message}});
    });
    logSink_ = ink::Log::AddSink([this](const ink::LogLine& line) {
      logs_.push_back(
          {{"frame", Frame()}, {"level", ink::Log::LevelName(line.level)}, {"text", line.text}});
    });
  }
  ~RunRecord() {
    ink::UISignalStream::RemoveSentObserver(signalObserver_);
    ink::Log::RemoveSink(logSink_);
  }
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // Stores the current state at once, so states_ has an entry even if nothing changes and
  // PrintOutcome can take the last one. A current state A followed by notices A, B, B gives two
  // entries, A and B.
  void WatchStates(ink::GameContent& content) {
    states_.push_back({{"frame", Frame()}, {"state", ink::GameStateTypeName(content.GameState())}});
    last_ = content.GameState();
    content.AddStateObserver([this](ink::GameStateType s) {
      if (s == last_) return;  // only changes are reported
      last_ = s;
      states_.push_back({{"frame", Frame()}, {"state", ink::GameStateTypeName(s)}});
    });
  }

  Json signals_ = Json::array();
  Json logs_ = Json::array();
  Json states_ = Json::array();

 private:
  long long Frame() const { return world_.GetTime().frameCount; }
  ink::World& world_;
  ink::GameStateType last_ = ink::GameStateType::Draw;
  int signalObserver_ = 0;
  int logSink_ = 0;
};

Json FinalVariables(const ink::AssetDatabase& db) {
  Json out = Json::object();
  for (const char* key : {"GameCountdown", "GameStars", "Coins", "CurrentLevel"}) {
    // A variable missing from the database is reported as null, so its key stays in the report;
    // PrintOutcome then shows "?" for the stars.
    auto* v = db.Get<ink::IntVariable>(key);
    out[key] = v ? Json(v->GetValue()) : Json(nullptr);
  }
  return out;
}

/// One line for a person: how the level ended (the report holds the rest). It goes to `out`.
void PrintOutcome(int level, const Json& report, std::FILE* out) {
  // The last change gives the frame at which the level ended, not where the run stopped: a win at
  // frame 240 of 600 prints 240.
  const Json& last = report["states"].back();
  std::string state = last["state"].get<std::string>();
  long long frame = last["frame"].get<long long>();
  const Json& stars = report["variables"]["GameStars"];
  std::string line = "level " + std::to_string(level) + ": ";
  if (state == "Win")
    line += "won at frame " + std::to_string(frame) + " with " +
            (stars.is_number() ? std::to_string(stars.get<int>()) : std::string("?")) + " stars";
  else if (state == "Loose")
    line += "lost at frame " + std::to_string(frame);
  else
    line += "not over after " + std::to_string(report["frames"].get<long long>()) +
            " frames (state " + state + ")";
  std::fprintf(out, "%s\n", line.c_str());
}

/// The game screen is where a level is played and where its end screen shows.
void EnterGameScreen(ink::World& world) {
  // Without a flow graph or a "Game" node this does nothing, and the scene keeps its own starting
  // screen.
  if (auto* graph = world.FindFirst<ink::ScreenFlowGraph>(); graph && graph->HasNode("Game"))
    graph->GoTo("Game");
}

void WriteReport(const Json& report, const std::string& path) {
  if (path.empty()) return;
  // Log lines are valid UTF-8 already; any other text that is not is replaced, never a throw.
  std::string text = report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (path == kReportToStandardOutput) {
    std::fputs(text.c_str(), stdout);
    return;
  }
  WriteReportFile(path, text);
}

Json ValueJson(const ink::services::ServiceValue& v) {
  return std::visit(
      [](const auto& x) -> Json {
        // Decided at compile time, because std::monostate has no conversion to Json and an
        // ordinary if would not compile for it.
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>)
          return nullptr;
        else
          return x;
      },
      v);
}

Json ArgsJson(const std::vector<ink::services::ServiceArg>& args) {
  Json out = Json::array();
  // As out is an array, each argument becomes a two-element array: an empty value named "x" gives
  // ["x", null]. This keeps the order and repeated names, which an object would lose.
  for (const ink::services::ServiceArg& a : args) out.push_back({a.name, ValueJson(a.value)});
  return out;
}

/// What each simulated service received (and when its own asynchronous work ended), in order,
/// with the frame of each.
Json ServicesJson(ink::services::ServiceClients& services) {
  Json out = Json::array();
  for (const ink::services::ServiceCall& c : services.AllCalls()) {
    Json j = {
        {"frame", c.frame}, {"service", c.service}, {"call", c.op}, {"args", ArgsJson(c.args)}};
    // The key is left out when the call has no params, which differs from params that are present
    // but empty, written as [].
    if (c.params) j["params"] = ArgsJson(*c.params);
    out.push_back(std::move(j));
  }
  return out;
}

Json SoundsJson(const ink::AudioSystem& audio) {
  Json out = Json::array();
  for (const ink::SoundPlay& p : audio.Plays())
    out.push_back({{"frame", p.frame}, {"clip", p.clip}, {"played", p.played}});
  return out;
}

}  // namespace

void SetLevelCounter(ink::AssetDatabase& db, int level) {
  // The counter is a loaded asset, so LoadGameData must come first. FinalVariables tolerates a
  // missing variable, but here the wrong level would be played, so it throws.
  auto* counter = db.Get<ink::IntVariable>("CurrentLevel");
  if (!counter) throw ink::DataError("data/assets: no IntVariable named \"CurrentLevel\"");
  counter->SetValue(level);
}

// A setting added to LevelRunSettings needs its line here too, or the command line's value is
// dropped and the default stands.
LevelRunSettings LevelRunFrom(const Options& opt) {
  LevelRunSettings s;
  s.dataDir = opt.dataDir;
  s.saveDir = opt.saveDir;
  s.scene = opt.scene;
  s.level = opt.level;
  s.stroke = opt.stroke;
  s.frames = opt.frames;
  s.report = opt.report;
  s.screenshot = opt.screenshot;
  s.screenshotFrame = opt.atFrame;
  return s;
}

int RunLevelHeadless(const LevelRunSettings& settings) {
  // Declared before the session and so destroyed after it: a temporary folder is removed only when
  // nothing in the session can still use it.
  SaveFolder saves(settings.saveDir);
  AppSession session(saves.Path());
  ink::World& world = session.world;
  // Seeded ahead of loading, since LoadGameData already builds every template and random draws
  // made there must repeat as well.
  ink::Random::Seed(kRunSeed);
  ink::WebLink::SetRecording(true);
  // Needs the session to exist: the service settings are loaded into Services(), which the
  // AppSession constructor has set to this session's services.
  LoadGameData(settings.dataDir, session.db);
  SetLevelCounter(session.db, settings.level);

  ink::RunSettings run;
  run.headless = true;
  run.frames = settings.frames;
  run.pointerScript = settings.stroke;
  run.screenshotPath = settings.screenshot;
  run.screenshotFrame = settings.screenshotFrame;
  std::string error;
  if (!session.Start(run, settings.dataDir, error)) {
    std::fprintf(stderr, "inkguard: %s\n", error.c_str());
    return 1;
  }
  // Made before the scene loads, so that signals and log lines from building it reach the report.
  RunRecord record(world);
  ink::DataLoader::LoadScene(world, settings.dataDir, settings.scene);
  EnterGameScreen(world);
  // Called once the game screen is entered, so the first entry is the state play begins in;
  // earlier changes are not listed.
  record.WatchStates(*ink::GameContent::Instance());
  long long ran = session.runner.Run();
  // The run is over: nothing may post or log into the report from now on.
  session.services.Shutdown();

  Json report = {{"level", settings.level},
                 {"frames", ran},
                 {"frameTime", run.frameTime},
                 {"signals", record.signals_},
                 {"services", ServicesJson(session.services)},
                 {"states", record.states_},
                 {"logs", record.logs_},
                 {"variables", FinalVariables(session.db)},
                 {"webLinks", ink::WebLink::Opened()},
                 {"sounds", SoundsJson(*session.audio)}};
  WriteReport(report, settings.report);
  // Standard output carries one thing: the outcome line, or the report when it is asked there.
  PrintOutcome(settings.level, report,
               settings.report == kReportToStandardOutput ? stderr : stdout);
  // A lost or unfinished level returns 0 too: the code says that the run worked, not how the level
  // ended.
  return 0;
}

}  // namespace inkguard
