/*
 * Cuts one node out of an object template and makes it a template of its own. Make finds the node,
 * writes its subtree as JSON with the references rebased, and builds the new template from that.
 * ItemTemplate and PrepareItemTemplate share the cache in MadeItems, PreparedItemTemplate only
 * reads it, and SubTemplate bypasses it.
 */
#include "framework/ui/template_subtree.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

using nlohmann::json;
using Node = engine::ObjectTemplate::Node;

// Follows one name per pass: "List/Item" looks for List among the root's children, then for Item
// beneath it. An empty path gives the root, and among siblings of the same name the first wins.
const Node* FindNode(const Node& root, std::string_view path) {
  const Node* node = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Node* next = nullptr;
    for (const Node& c : node->children)
      if (c.name == name) {
        next = &c;
        break;
      }
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

// Rewrites {"$path": ...} values found anywhere in `v` to be relative to `prefix`.
// `where` null: nothing is logged (a dropped reference only sets `dropped`).
void Rebase(json& v, const std::string& prefix, const std::string* where, bool& dropped) {
  if (v.is_object()) {
    auto it = v.find("$path");
    if (it != v.end() && it->is_string()) {
      const std::string p = it->get<std::string>();
      // An empty prefix means the item is the whole template, so its paths already fit.
      if (prefix.empty()) return;
      // Example with prefix "List/Item": "List/Item" becomes empty, "List/Item/Icon" becomes
      // "Icon", and "List/Items" fails the slash test and is replaced by null.
      if (p == prefix) {
        *it = "";
      } else if (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0 && p[prefix.size()] == '/') {
        *it = p.substr(prefix.size() + 1);
      } else {
        if (where) engine::LogError("Item template ", *where, ": reference to '", p, "' outside the item is dropped");
        v = nullptr;
        dropped = true;
      }
      return;
    }
    for (auto& [k, child] : v.items()) Rebase(child, prefix, where, dropped);
  } else if (v.is_array()) {
    for (auto& child : v) Rebase(child, prefix, where, dropped);
  }
}

json ToJson(const Node& n, const std::string& prefix, const std::string* where, bool& dropped) {
  json j;
  j["name"] = n.name;
  j["active"] = n.active;
  j["layer"] = n.layer;
  j["tag"] = n.tag;
  j["transform"] = {{"position", {n.position.x, n.position.y, n.position.z}},
                    {"euler", {n.euler.x, n.euler.y, n.euler.z}},
                    {"scale", {n.scale.x, n.scale.y, n.scale.z}}};
  json comps = json::array();
  for (const auto& c : n.components) {
    // Rebasing works on a copy, since the source template is shared and must keep its own paths.
    json cj = c.fields;
    Rebase(cj, prefix, where, dropped);
    cj["$type"] = c.type;
    cj["enabled"] = c.enabled;
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  json kids = json::array();
  for (const Node& c : n.children) kids.push_back(ToJson(c, prefix, where, dropped));
  j["children"] = std::move(kids);
  return j;
}

// The item templates made so far, by their source template and path; an entry goes when its
// source does.
struct Made {
  // Weak, so the cache does not keep a source template alive.
  std::weak_ptr<const engine::ObjectTemplate> source;
  std::string path;
  std::shared_ptr<const engine::ObjectTemplate> item;
};
std::vector<Made>& MadeItems() {
  static std::vector<Made> made;
  return made;
}

std::shared_ptr<const engine::ObjectTemplate> Make(const engine::ObjectTemplate& source, std::string_view path,
                                                   bool quiet) {
  const Node* node = FindNode(source.root(), path);
  const std::string where = "'" + source.key() + "#" + std::string(path) + "'";
  if (!node) {
    if (!quiet) engine::LogError("Item template ", where, ": no such node");
    return nullptr;
  }
  bool dropped = false;
  json j = ToJson(*node, std::string(path), quiet ? nullptr : &where, dropped);
  // A quiet run that lost a reference yields nothing and so is not cached; a later ItemTemplate
  // call makes the item again and logs what it drops.
  if (quiet && dropped) return nullptr;
  // Instances start inactive whatever the node's own state was.
  j["active"] = false;
  return engine::ObjectTemplate::FromJson(j, source.key() + "#" + std::string(path));
}

// The returned pointer is into the vector and holds only until the next insertion or erasure, so
// callers copy the item at once.
const Made* FindMade(const std::shared_ptr<const engine::ObjectTemplate>& source, std::string_view path) {
  std::vector<Made>& made = MadeItems();
  std::erase_if(made, [](const Made& m) { return m.source.expired(); });
  for (const Made& m : made)
    if (m.path == path && m.source.lock() == source) return &m;
  return nullptr;
}

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> SubTemplate(const engine::ObjectTemplate& source, std::string_view path) {
  return Make(source, path, false);
}

std::shared_ptr<const engine::ObjectTemplate> ItemTemplate(const std::shared_ptr<const engine::ObjectTemplate>& source,
                                                           std::string_view path) {
  if (!source) return nullptr;
  if (const Made* m = FindMade(source, path)) return m->item;
  auto item = Make(*source, path, false);
  // A failure is not cached: each further call tries, and logs, again.
  if (item) MadeItems().push_back({source, std::string(path), item});
  return item;
}

std::shared_ptr<const engine::ObjectTemplate> PreparedItemTemplate(
    const std::shared_ptr<const engine::ObjectTemplate>& source, std::string_view path) {
  const Made* m = source ? FindMade(source, path) : nullptr;
  return m ? m->item : nullptr;
}

void PrepareItemTemplate(const std::shared_ptr<const engine::ObjectTemplate>& source, std::string_view path) {
  // Nothing is reported to the caller; PreparedItemTemplate returns null if the quiet attempt
  // failed.
  if (!source || FindMade(source, path)) return;
  if (auto item = Make(*source, path, true)) MadeItems().push_back({source, std::string(path), std::move(item)});
}
