// Loads a content set through the config loader and the registries, the way the start-up and
// the runs load it, and reports every problem: logged load errors and warnings (malformed
// records, dangling references), missing required records, broken id references, rules the
// game relies on, templates that do not read or instantiate (a truncated text, an unknown
// component, an asset key outside the content root), dictionaries the game's reader rejects
// (named by file), and localization keys missing from a dictionary.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config/config_source.h"

struct ContentSet {
  std::shared_ptr<IConfigSource> source;
  // Every record key of the set (each is loaded on its own as well).
  std::vector<std::string> recordKeys;
  // The record files of classes that a framework layer owns (FrameworkRecordTypes): each is
  // read with its owner's parser, not by the config loader.
  std::vector<std::string> frameworkRecordKeys;
  // The object templates ("*.prefab"): each is read and instantiated as the game shows it.
  std::vector<std::string> templateKeys;
  // The dictionary XML texts of each language (member name), every text that the game merges
  // into that language's dictionary, with the key of its file.
  struct Dictionary {
    std::string key;
    std::string text;
  };
  std::map<std::string, std::vector<Dictionary>> dictionaries;
};

struct ContentForm {
  bool development = true;
  std::string language = "ChineseSimplified";
};

// The problems found, one line each; empty for a sound set. Resets the config state first and
// leaves it loaded. The player-name lists of the form's language are required. Templates are
// instantiated in an engine of their own when none runs, with the engine's and the account
// layer's components registered.
std::vector<std::string> ValidateContent(const ContentSet& content, const ContentForm& form);

// The content folder of the source tree, as a set: a directory source with immediate delivery,
// every "*.asset" file (sorted by the owner of its class), and the dictionaries of Chinese and English (the files named
// LocalizationScriptDictionary or LocalizationSceneDictionary whose labels are the language and
// "LocalizationXml").
ContentSet LoadContentFolder(const std::string& root);

// The same files held in memory, so that tests can change them.
std::shared_ptr<MemoryConfigSource> CopyToMemory(const std::string& root,
                                                 const std::vector<std::string>& keys);
