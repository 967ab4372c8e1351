// The main window with a script set of the title entry and a few levels,
// for the level list and level page tests: level k is named by string k
// (modulo the string count) and carries k as its audio track, so a test can
// tell records apart after they move.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/editor_fixture.h"
#include "support/level_bytes.h"
#include "support/list_entries.h"

namespace testsupport {

inline const std::vector<std::string>& LevelNames() {
  static const std::vector<std::string> names = {"Zero", "Alpha", "Bravo", "Charlie", "Delta",
                                                 "Echo", "Foxtrot", "Golf", "Hotel", "India",
                                                 "Juliet", "Kilo"};
  return names;
}

// Counts the runs of the controls' handlers, each still chained to the
// handler the window wired.
class HandlerRuns {
 public:
  void Watch(const std::string& name, std::function<void()>& handler) {
    handler = [this, name, original = handler] {
      ++runs_[name];
      if (original) original();
    };
  }
  // The runs since the last call, by handler name.
  std::map<std::string, int> Take() { return std::exchange(runs_, {}); }

 private:
  std::map<std::string, int> runs_;
};

class LevelTest : public EditorTest {
 protected:
  // Title entry and `levels` levels; file names TITLE, ONE, TWO.
  void LoadLevels(int levels, qm::Edition edition = qm::Edition::VD4,
                  const std::vector<std::string>& strings = LevelNames(), int audioBase = 0) {
    std::vector<std::vector<std::uint8_t>> streams = {LevelBytes().Title(0, 0, 0).End().bytes()};
    for (int k = 1; k <= levels; ++k) {
      const auto name = static_cast<std::uint8_t>(k % static_cast<int>(strings.size()));
      streams.push_back(LevelBytes().Level(name, 0, 1, static_cast<std::uint8_t>(audioBase + k)).End().bytes());
    }
    LoadSet(WellFormedScript({"DATA\\TITLE", "DATA\\ONE", "DATA\\TWO"}, streams), WellFormedLanguage(strings),
            edition);
    ASSERT_EQ(TakeMessages(), std::vector<std::string>{});
  }

  qm::VDScript& Script() { return app->script; }
  qm::LevelRecord& Level(int k) { return app->script.Levels.at(static_cast<std::size_t>(k)); }

  std::vector<std::string> ListTexts() { return Entries(*Editor().lstLevels); }

  // The audio tracks of the listed levels, title entry included: which
  // record stands where.
  std::vector<int> Tracks() {
    std::vector<int> tracks;
    for (int k = 0; k < Script().NumLevels; ++k) tracks.push_back(Level(k).AudioTrack);
    return tracks;
  }

  // The handlers that a display sets off, counted from here on.
  void WatchHandlers() {
    qm::frmEditor& e = Editor();
    runs.Watch("lstLevels", e.lstLevels->Click);
    runs.Watch("cmbName", e.cmbName->Click);
    runs.Watch("cmbFN", e.cmbFN->Click);
    runs.Watch("cmbCut", e.cmbCut->Click);
    runs.Watch("cmbFMV", e.cmbFMV->Click);
    runs.Watch("cmbLegend", e.cmbLegend->Click);
    runs.Watch("cmbType", e.cmbType->Click);
    runs.Watch("txtMirrorValue", e.txtMirrorValue->Change);
  }

  HandlerRuns runs;
};

}  // namespace testsupport
