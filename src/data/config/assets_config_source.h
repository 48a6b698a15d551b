// The config source of the running game: record texts come through the asset loader
// (AssetsManager), so they are recorded for the loading progress and complete on the main
// thread on a later frame.
#pragma once

#include "data/config/config_source.h"

class AssetsConfigSource : public IConfigSource {
 public:
  bool Contains(const std::string& key) const override;
  void LoadText(const std::string& key, TextCallback done) override;
  // Reads the file of the key past the asset loader: no load is recorded.
  std::shared_ptr<const std::string> ReadNow(const std::string& key) const override;
};
