// Every reader of a file the game is pointed at refuses a FIFO, a folder or a device in its
// place at once, with one line naming the file: none waits on a FIFO's writer, none sizes an
// allocation by what a folder reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/data/data_loader.h"
#include "engine/render/font.h"
#include "engine/render/png_codec.h"
#include "engine/services/service_clients.h"
#include "engine/store/save_store.h"
#include "support/special_files.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// The one error line the log holds, or a note that it holds none or several.
std::string OnlyError(const LogCapture& log) {
  if (log.Count(LogLevel::Error) != 1)
    return "expected one error line, found " + std::to_string(log.Count(LogLevel::Error));
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) return line.text;
  return {};
}

struct Reader {
  const char* name;
  const char* file;  // the name the file has in a data folder
  // Reads the file at `path` as the game does; returns the error line the user sees.
  std::function<std::string(const std::string& path, const LogCapture& log,
                            services::ServiceClients& clients)>
      read;
};

const Reader kReaders[] = {
    {"DataFile", "Main.json",
     [](const std::string& path, const LogCapture&, services::ServiceClients&) -> std::string {
       try {
         DataLoader::ReadFile(path);
         return "read without an error";
       } catch (const DataError& e) {
         return e.what();
       }
     }},
    {"Picture", "level_01.png",
     [](const std::string& path, const LogCapture&, services::ServiceClients&) {
       Image out;
       std::string error;
       return ReadPngFile(path, out, error) ? "read without an error" : error;
     }},
    {"Sound", "pop.wav",
     [](const std::string& path, const LogCapture&, services::ServiceClients&) {
       AudioClip clip;
       std::string error;
       // The audio system names the file before the reason, as here.
       return LoadWavClip(path, clip, error) ? "read without an error" : path + ": " + error;
     }},
    {"Font", "font.ttf",
     [](const std::string& path, const LogCapture& log, services::ServiceClients&) {
       Font::SetPath(path);
       bool available = Font::Available();
       Font::SetPath(Font::kDefaultPath);
       return available ? "read without an error" : OnlyError(log);
     }},
    {"ServicesFile", "services.json",
     [](const std::string& path, const LogCapture&,
        services::ServiceClients& clients) -> std::string {
       try {
         services::LoadServiceSettings(path, clients);
         return "read without an error";
       } catch (const DataError& e) {
         return e.what();
       }
     }},
    {"RemoteConfigFile", "remote_config.json",
     [](const std::string& path, const LogCapture& log, services::ServiceClients& clients) {
       clients.remoteConfig.settings.fetchFile = path;
       clients.remoteConfig.FetchAndActivateAsync([](bool, bool) {});
       clients.Join();
       return OnlyError(log);
     }},
    {"SaveFile", "save.json",
     [](const std::string& path, const LogCapture& log, services::ServiceClients&) {
       SaveStore store(path);
       return OnlyError(log);
     }},
};

struct ReaderCase {
  Reader reader;
  ::test::Planted kind;
};
void PrintTo(const ReaderCase& c, std::ostream* os) {
  *os << c.reader.name << " x " << ::test::NameOf(c.kind);
}

class PlantedFileReaders : public test::WorldTest,
                           public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(PlantedFileReaders, RefuseAtOnceWithOneLineNamingTheFile) {
  const ReaderCase& c = GetParam();
  if (c.kind == ::test::Planted::kDevice && !::test::MayMakeDevices())
    GTEST_SKIP() << "only root may make a device node";
  std::string path = (tempDir / "data" / c.reader.file).string();
  ASSERT_NO_FATAL_FAILURE(::test::Plant(c.kind, path));
  std::string line = c.reader.read(path, log, *serviceClients);
  EXPECT_NE(line.find(path), std::string::npos) << line;
  EXPECT_NE(line.find(::test::KindText(c.kind)), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

std::vector<ReaderCase> AllCases() {
  std::vector<ReaderCase> out;
  for (const Reader& r : kReaders)
    for (::test::Planted kind : {::test::Planted::kFifo, ::test::Planted::kFolder,
                                 ::test::Planted::kDevice, ::test::Planted::kLinkToFifo})
      out.push_back({r, kind});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Readers, PlantedFileReaders, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                           return std::string(info.param.reader.name) + "_" +
                                  ::test::NameOf(info.param.kind);
                         });

}  // namespace
}  // namespace ink
