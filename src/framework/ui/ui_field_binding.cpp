/*
 * Walks an object tree, lets each bindable component declare its fields, and gathers the outcome
 * as rows and error texts. For each field the header's Bind calls Resolve to find the object,
 * picks the component itself, then calls Finish to record whether that worked. BindTree gives each
 * component its own binder and merges the results, so one bad field does not stop the others from
 * being bound.
 */
#include "framework/ui/ui_field_binding.h"

#include "engine/core/log.h"

UIFieldBinder::UIFieldBinder(engine::GameObject* owner, std::string form, std::string prefix, std::string component)
    : owner_(owner), form_(std::move(form)), prefix_(std::move(prefix)), component_(std::move(component)) {}

engine::GameObject* UIFieldBinder::Resolve(std::string_view field, std::string_view path, std::string kind) {
  // The row goes in before the lookup, so a failed field is listed too, with `bound` still false.
  rows_.push_back({std::string(field), std::string(path), std::move(kind), false});
  if (!owner_) return nullptr;
  rows_.back().target = owner_;
  if (path.empty()) return owner_;
  engine::Transform* t = owner_->transform()->Find(path);
  if (!t) {
    std::string full = prefix_.empty() ? std::string(path) : prefix_ + "/" + std::string(path);
    errors_.push_back("UIForm '" + form_ + "': no child '" + full + "' for " + component_ + "." +
                      std::string(field) + " (" + rows_.back().kind + ")");
    return nullptr;
  }
  rows_.back().target = t->gameObject();
  return t->gameObject();
}

// Works on the last row, so it must follow the Resolve of the same field with no other in between.
void UIFieldBinder::Finish(std::string_view field, std::string_view path, bool found) {
  rows_.back().bound = found;
  if (found) return;
  // With prefix "Top", path "Title" reads "Top/Title" and an empty path reads "Top", without a
  // trailing slash.
  std::string full = prefix_.empty() ? std::string(path) : (path.empty() ? prefix_ : prefix_ + "/" + std::string(path));
  errors_.push_back("UIForm '" + form_ + "': child '" + full + "' has no " + rows_.back().kind + " for " +
                    component_ + "." + std::string(field));
}

namespace {

std::string RelativePath(const engine::GameObject* root, const engine::GameObject* obj) {
  std::string path;
  // Climbs from `obj` and puts each name in front; `root` itself is left out, so its own path is
  // "".
  for (const engine::GameObject* o = obj; o && o != root; o = o->parent())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

}  // namespace

UIBinding::Result UIBinding::BindTree(engine::GameObject* root, std::string_view form) {
  Result result;
  if (!root) {
    result.ok = false;
    return result;
  }
  for (UIBindable* b : root->GetComponentsInChildren<UIBindable>(true)) {
    // UIBindable is not a component, so the owner and type name are reached by a cast across to
    // the Component base.
    auto* component = dynamic_cast<engine::Component*>(b);
    if (!component) continue;
    engine::GameObject* owner = component->gameObject();
    UIFieldBinder binder(owner, std::string(form), RelativePath(root, owner),
                         component->typeName() ? std::string(component->typeName()) : std::string());
    b->BindFields(binder);
    for (const std::string& e : binder.errors()) {
      engine::LogError(e);
      result.errors.push_back(e);
    }
    for (auto& row : binder.TakeRows()) result.rows.push_back(std::move(row));
  }
  result.ok = result.errors.empty();
  return result;
}
